// Fixed global memory blocks, zeroed and locked.
#include "memory_blocks.h"

#include "message_box.h"

namespace drawbase {

uint8_t* MemoryBlockAlloc(int32_t bytes, const char* allocTag, const char* lockTag, HGLOBAL* handle) {
  *handle = GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, static_cast<SIZE_T>(bytes));
  if (!*handle) {
    BoxQuestion(36, allocTag, MB_ICONSTOP);
    return nullptr;
  }
  auto* p = static_cast<uint8_t*>(GlobalLock(*handle));
  if (!p) {
    BoxQuestion(36, lockTag, MB_ICONSTOP);
    GlobalFree(*handle);
    *handle = nullptr;
    return nullptr;
  }
  return p;
}

void MemoryBlockFree(HGLOBAL* handle) {
  if (!*handle) return;
  GlobalUnlock(*handle);
  GlobalFree(*handle);
  *handle = nullptr;
}

}  // namespace drawbase
