// The one request the backend makes of the server's input-faking extension (XTEST): the
// release of a key its device holds. Kept apart from the backend because Xlib's request
// macros and protocol types come with it.
#include "x11_fake_input.h"

#include <X11/Xlibint.h>
#include <X11/extensions/xtestproto.h>

namespace platform::display {

int X11FakeInputOpcode(Display* dpy) {
  int opcode = 0, firstEvent = 0, firstError = 0;
  return XQueryExtension(dpy, "XTEST", &opcode, &firstEvent, &firstError) ? opcode : 0;
}

void X11FakeKeyRelease(Display* dpy, int opcode, unsigned keycode) {
  if (!opcode) return;
  LockDisplay(dpy);
  xXTestFakeInputReq* request;
  GetReq(XTestFakeInput, request);
  request->reqType = static_cast<CARD8>(opcode);
  request->xtReqType = X_XTestFakeInput;
  request->type = KeyRelease;
  request->detail = static_cast<BYTE>(keycode);
  request->time = CurrentTime;
  request->root = None;
  request->rootX = request->rootY = 0;
  request->deviceid = 0;
  UnlockDisplay(dpy);
  SyncHandle();
  XFlush(dpy);
}

}  // namespace platform::display
