// The backend's use of the server's input-faking extension (XTEST), apart from the
// system's own types: Xlib's protocol headers define names the Windows ones take.
#pragma once

#include <X11/Xlib.h>

namespace platform::display {

// The major opcode of the server's input-faking extension, 0 when it has none.
int X11FakeInputOpcode(Display* dpy);
// Releases a key that the extension's device holds down; a key it does not hold (one of
// a real keyboard) is left as it is by the server.
void X11FakeKeyRelease(Display* dpy, int opcode, unsigned keycode);

}  // namespace platform::display
