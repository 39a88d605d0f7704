// Start-up steps whose units follow.
#include "shell_internal.h"

namespace drawshell {
void SymbolTableDefaults() {}
void SymbolTableStartLoad() {}
void RootIconScreenFit() {}
void RootIconButtonsCreate() {}
}  // namespace drawshell

TARVO_EXPORT HCURSOR SetRubberCoursor(int32_t) { return nullptr; }
