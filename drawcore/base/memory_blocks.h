// Fixed global memory blocks, zeroed and locked, as the start-up and the database take
// their buffers.
#pragma once

#include <cstdint>

#include "win32.h"

namespace drawbase {

// On failure the box of string 36 with the allocation or lock tag and null (a block
// whose lock failed is freed again).
uint8_t* MemoryBlockAlloc(int32_t bytes, const char* allocTag, const char* lockTag, HGLOBAL* handle);
void MemoryBlockFree(HGLOBAL* handle);

}  // namespace drawbase
