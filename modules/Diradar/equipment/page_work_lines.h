// The per-page work files' lines applied to the page's logical raster, and the number
// write-back phase of the analysis run.
#pragma once

#include <cstdint>

// Applies the page's work lines to the loaded logical page (a page whose mark is -1 has
// none); the count of lines applied.
int32_t ApplyPageWorkLines(int32_t page);
// The number write-back of one page: the progress information line, the page's lines
// applied, the progress advanced by 1.
int32_t WriteBackNumbers(int32_t page, int32_t argument);
