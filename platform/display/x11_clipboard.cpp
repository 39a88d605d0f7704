// The X11 clipboard (filled in by the clipboard step).
#include "x11_display.h"

namespace platform::display {

bool X11ClipboardEvent(Display*, XEvent&) { return false; }

}  // namespace platform::display
