// The base's print view values, which every printing deliverable of the process shares.
#include "print_view.h"

namespace {

PrintViewValues g_PrintView{1, 0, 0, 1.0, 1.0, 0, 0, 0};

}  // namespace

TARVO_EXPORT PrintViewValues* GetPrintViewValues(void) { return &g_PrintView; }
