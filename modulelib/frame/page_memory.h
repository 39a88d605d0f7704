// Every plan page of the current field held in a page memory block of its own, so that
// a job can run a function over all of them without reading each page file again.
#pragma once

#include <cstdint>

#include "win32.h"

// Called after each page has been loaded, with its index (page number - 1).
typedef int (*PageMemoryFunction)(HWND dialog, void* userData, int32_t pageIndex);

// Loads all pages of the field into memory and calls `function` for each; 0 when done,
// 1 after a memory error.
int PageMemoryInit(HWND dialog, int32_t loadCurrent, PageMemoryFunction function, void* userData);
