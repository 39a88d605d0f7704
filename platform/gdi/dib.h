// Device-independent bitmaps: the layouts of BITMAPINFO pixel rows (1, 4, 8, 16, 24
// and 32 bits, uncompressed or with bit fields), checked before any row is touched.
#pragma once

#include <vector>

#include "gdi_objects.h"

namespace platform::gdi {

struct DibFormat {
  int width = 0;
  int height = 0;  // rows, always positive
  bool topDown = false;
  int bpp = 0;
  DWORD masks[3] = {0, 0, 0};  // red, green, blue for 16 and 32 bits
  std::vector<RGBQUAD> palette;
  size_t stride = 0;
  size_t imageSize = 0;
  size_t headerBytes = 0;  // header and colour table

  // Memory row of the image row y (0 = top).
  size_t RowOffset(int y) const { return stride * size_t(topDown ? y : height - 1 - y); }
};

// Reads and checks the header and colour table. `available` bounds how many bytes of
// the BITMAPINFO may be read (SIZE_MAX when the caller vouches for it). False, with the
// Windows error set, for anything we cannot draw or that is beyond limits.
bool DibParse(const BITMAPINFO* info, size_t available, DibFormat& out);

void DibDecodeRow(const DibFormat& f, const uint8_t* row, uint32_t* out);
void DibEncodeRow(const DibFormat& f, const uint32_t* in, uint8_t* row);

// A DIB (header, colour table, rows) as a new bitmap of 1 or 32 bits; null when it is
// malformed or its rows are shorter than `bitsBytes` says.
std::shared_ptr<Bitmap> BitmapFromDib(const BITMAPINFO* info, size_t infoBytes, const uint8_t* bits,
                                      size_t bitsBytes, int bpp);

// The colour table GDI hands out for 1, 4 and 8 bit rows.
std::vector<RGBQUAD> DefaultPalette(int bpp);

}  // namespace platform::gdi
