// Until the private clipboard is built the base knows of no drawing data in it, so
// the paste entries of the menus stay greyed.
#include "base_clipboard.h"

TARVO_EXPORT int32_t IsDataInBaseClipboard(void) { return 0; }
