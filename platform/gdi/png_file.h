// Pictures of 32-bit pixels (0x00RRGGBB, as the bitmaps hold them) written as PNG files:
// 8-bit RGB with a white background chunk, byte for byte what cairo's writer makes of an
// RGB24 surface, so that a reviewed picture stays the same file.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform::gdi {

// Writes the picture to `path` (a Linux path); false when it could not be written whole.
bool PngFileWrite(const uint32_t* pixels, int width, int height, const char* path);

// The PNG filter of a row of RGB bytes under the row above it (zeros above the first):
// 0 none, 1 sub, 2 up, 3 average, 4 Paeth, the one whose bytes, each taken as a distance
// from zero (128 and above below zero), add up to the least, the first of them on a tie.
// It is libpng's choice among all five (none and up only for a row of one pixel), which
// the written bytes depend on.
int PngRowFilter(const uint8_t* row, const uint8_t* above, size_t size);

}  // namespace platform::gdi
