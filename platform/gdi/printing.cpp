// Printer device contexts over cairo PDF surfaces.
#include "printing.h"

namespace platform::gdi {

int PrintDeviceCaps(const Dc&, int) { return 0; }
void PrintDcDeleted(Dc&) {}

}  // namespace platform::gdi
