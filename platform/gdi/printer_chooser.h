// The print set-up on a display: the printers (the PDF printers and the system's CUPS
// printers) in a list, the page's orientation, OK and Cancel.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "automation_log.h"

namespace platform::gdi {

// The user's choice (the printer's name in path, the orientation), or none when the
// user cancelled. Modal to the owner's top-level window.
std::optional<user::CommonDialogAnswer> PrinterChooserRun(HWND owner, const std::vector<std::string>& printers,
                                                          const std::string& current, int16_t orientation);

}  // namespace platform::gdi
