// Until the attribute dialogs are part of the base, their buttons change nothing: the
// attributes in use stay as they are, as after a cancelled dialog.
#include "attribute_dialogs.h"

TARVO_EXPORT int32_t SetLineAttrib(HWND) {
  MessageBeep(MB_ICONEXCLAMATION);
  return 0;
}

TARVO_EXPORT int32_t SetTextAttrib(HWND) {
  MessageBeep(MB_ICONEXCLAMATION);
  return 0;
}

TARVO_EXPORT int32_t SetFilling(HWND) {
  MessageBeep(MB_ICONEXCLAMATION);
  return 0;
}
