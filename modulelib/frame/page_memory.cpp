// Stand-in of the page memory blocks until they are built: the walk sees the drawing
// that is current, as it does for a field of one page.
#include "frame/page_memory.h"

int PageMemoryInit(HWND dialog, int32_t, PageMemoryFunction function, void* userData) {
  if (function) function(dialog, userData, 0);
  return 0;
}
