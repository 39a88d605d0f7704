// The X11 display backend's pieces: keyboard translation and the X11 clipboard, used
// by the backend's pump on the thread that owns the windows.
#pragma once

#include <X11/Xlib.h>

#include "win32.h"

namespace platform::display {

// The virtual key of an X key symbol, 0 for none.
int X11VirtualKey(KeySym sym);
// The Unicode character an X key symbol types, 0 for none.
char32_t X11KeysymCharacter(KeySym sym);

// An X cursor drawn from a cursor of the system's own (its mask and colour bitmaps),
// or None.
Cursor X11CursorFromIcon(Display* dpy, HCURSOR cursor);

// Handles an event of the X11 clipboard (selection requests and replies); false for
// any other event.
bool X11ClipboardEvent(Display* dpy, XEvent& event);
// The seam's clipboard calls.
void X11ClipboardChanged(const char* text, void* context);
int X11ClipboardForeignText(char* buffer, int size, void* context);

// The calling thread's connection (made on first use), or null when the display is
// closed or lost.
Display* X11ThreadConnection();

}  // namespace platform::display
