// Stand-in of the stored measurements until the measurement commands are built: no
// value is stored yet, so the choice is refused with the beep.
#include "measurement.h"

TARVO_EXPORT int32_t MeresBufferLekerdezes(HWND, int32_t, double*, int32_t) {
  MessageBeep(MB_OK);
  return 0;
}
