// Printer device contexts: each printer is a PDF file; a print job turns the pages
// drawn between StartPage and EndPage into pages of that file.
#pragma once

#include "gdi_objects.h"

namespace platform::gdi {

int PrintDeviceCaps(const Dc& dc, int index);
// Ends an unfinished job of a printer DC that is being deleted.
void PrintDcDeleted(Dc& dc);

}  // namespace platform::gdi
