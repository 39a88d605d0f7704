// The private clipboard of the base: until it is built, copying the selection to it
// is refused with the warning beep and the drawing stays as it is.
#include "clipboard.h"

TARVO_EXPORT void CopyDataToClipboard(int32_t cut) {
  (void)cut;
  MessageBeep(MB_ICONEXCLAMATION);
}
