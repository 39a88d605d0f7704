// Bitmaps: device-dependent and monochrome bitmaps, DIB sections, DIB transfers and
// BMP files.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "dib.h"
#include "platform_paths.h"
#include "win32_user_resources.h"

namespace platform::gdi {

namespace {

// The row layout of a DIB section's bits.
DibFormat SectionFormat(const Bitmap& b) {
  DibFormat f;
  f.width = b.width;
  f.height = b.height;
  f.topDown = b.dibHeader.biHeight < 0;
  f.bpp = b.dibHeader.biBitCount;
  std::memcpy(f.masks, b.dibMasks, sizeof f.masks);
  f.palette = b.dibPalette;
  f.stride = size_t((int64_t(b.width) * f.bpp + 31) / 32 * 4);
  f.imageSize = f.stride * size_t(b.height);
  return f;
}

// Copies the bits of pixel x from one row to another (narrow pixels are packed from
// the high bit of each byte).
void CopyPixelBits(const uint8_t* from, uint8_t* to, int x, int bpp) {
  if (bpp >= 8) {
    std::memcpy(to + size_t(x) * (bpp / 8), from + size_t(x) * (bpp / 8), size_t(bpp / 8));
    return;
  }
  const size_t bit = size_t(x) * size_t(bpp);
  const int shift = 8 - bpp - int(bit % 8);
  const uint8_t mask = uint8_t(((1 << bpp) - 1) << shift);
  to[bit / 8] = uint8_t((to[bit / 8] & ~mask) | (from[bit / 8] & mask));
}

}  // namespace

void Bitmap::Pull() {
  if (!dib) return;
  const DibFormat f = SectionFormat(*this);
  for (int y = 0; y < height; ++y)
    DibDecodeRow(f, dibBits.data() + f.RowOffset(y), pixels.data() + size_t(y) * width);
}

// Only pixels whose colour changed are written back: the others keep their exact bits
// (an index among equal colours of the table, bits outside the masks), as drawing on
// Windows leaves them.
void Bitmap::Push() {
  if (!dib) return;
  const DibFormat f = SectionFormat(*this);
  std::vector<uint32_t> shown(static_cast<size_t>(width));
  std::vector<uint8_t> encoded(f.stride);
  for (int y = 0; y < height; ++y) {
    uint8_t* row = dibBits.data() + f.RowOffset(y);
    const uint32_t* want = pixels.data() + size_t(y) * width;
    DibDecodeRow(f, row, shown.data());
    if (std::equal(shown.begin(), shown.end(), want)) continue;
    DibEncodeRow(f, want, encoded.data());
    for (int x = 0; x < width; ++x)
      if (want[x] != shown[size_t(x)]) CopyPixelBits(encoded.data(), row, x, f.bpp);
  }
}

}  // namespace platform::gdi

using namespace platform::gdi;

namespace {

// A caller's BITMAPINFO: a header we cannot honour is a bad parameter (a size beyond
// limits stays a shortage of memory).
bool ParseArgument(const BITMAPINFO* info, DibFormat& f) {
  if (DibParse(info, SIZE_MAX, f)) return true;
  if (GetLastError() != ERROR_NOT_ENOUGH_MEMORY || !info || info->bmiHeader.biWidth <= 0 ||
      info->bmiHeader.biHeight == 0)
    SetLastError(ERROR_INVALID_PARAMETER);
  return false;
}

HBITMAP InsertBitmap(std::shared_ptr<Bitmap> b) { return static_cast<HBITMAP>(ObjectInsert(std::move(b))); }

std::shared_ptr<Bitmap> NewBitmap(int w, int h, int bpp, uint32_t fill) {
  auto b = std::make_shared<Bitmap>();
  b->bpp = bpp;
  if (!b->Allocate(w, h, fill)) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  return b;
}

// Pixels of a decoded DIB as a bitmap (monochrome bitmaps take the nearer of black
// and white).
void StoreRows(Bitmap& b, const DibFormat& f, const uint8_t* bits, int firstRow, int rows) {
  std::vector<uint32_t> line(size_t(f.width));
  for (int i = 0; i < rows; ++i) {
    // Scan lines count from the bottom of a bottom-up DIB.
    const int scan = firstRow + i;
    const int y = f.topDown ? scan : f.height - 1 - scan;
    if (y < 0 || y >= b.height) continue;
    DibDecodeRow(f, bits + f.stride * size_t(i), line.data());
    uint32_t* dst = b.pixels.data() + size_t(y) * b.width;
    for (int x = 0; x < std::min(f.width, b.width); ++x) dst[x] = b.bpp == 1 ? MonoPixel(line[size_t(x)]) : line[size_t(x)];
  }
}

}  // namespace

TARVO_EXPORT HBITMAP CreateCompatibleBitmap(HDC hdc, int cx, int cy) {
  GdiLock lock(GdiMutex());
  auto dc = LookupDc(hdc);
  if (!dc) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (cx == 0 || cy == 0) return InsertBitmap(NewBitmap(1, 1, 1, 0));
  auto b = NewBitmap(cx, cy, dc->Mono() ? 1 : 32, 0);
  return b ? InsertBitmap(b) : nullptr;
}

TARVO_EXPORT HBITMAP CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitCount, const void* lpBits) {
  GdiLock lock(GdiMutex());
  if (nPlanes != 1 || (nBitCount != 1 && nBitCount != 24 && nBitCount != 32 && nBitCount != 16 && nBitCount != 8)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (nWidth == 0 || nHeight == 0) return InsertBitmap(NewBitmap(1, 1, 1, 0));
  auto b = NewBitmap(nWidth, nHeight, nBitCount == 1 ? 1 : 32, 0);
  if (!b) return nullptr;
  if (lpBits && (nBitCount == 1 || nBitCount >= 24)) {
    // Device-dependent rows are padded to 16 bits; 1 bits are white.
    const auto* bytes = static_cast<const uint8_t*>(lpBits);
    const size_t stride = size_t((int64_t(nWidth) * nBitCount + 15) / 16 * 2);
    for (int y = 0; y < nHeight; ++y) {
      const uint8_t* row = bytes + stride * size_t(y);
      uint32_t* dst = b->pixels.data() + size_t(y) * nWidth;
      for (int x = 0; x < nWidth; ++x) {
        if (nBitCount == 1) {
          dst[x] = ((row[x >> 3] >> (7 - (x & 7))) & 1) ? 0xFFFFFFu : 0u;
        } else {
          const uint8_t* p = row + size_t(x) * (nBitCount / 8);
          dst[x] = (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
        }
      }
    }
  }
  return InsertBitmap(b);
}

TARVO_EXPORT HBITMAP CreateDIBSection(HDC, const BITMAPINFO* pbmi, UINT usage, void** ppvBits, HANDLE hSection,
                                      DWORD) {
  GdiLock lock(GdiMutex());
  if (ppvBits) *ppvBits = nullptr;
  DibFormat f;
  if (usage != DIB_RGB_COLORS || hSection) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (!ParseArgument(pbmi, f)) return nullptr;
  auto b = NewBitmap(f.width, f.height, 32, 0);
  if (!b) return nullptr;
  b->dib = true;
  b->dibHeader = pbmi->bmiHeader;
  b->dibHeader.biSizeImage = DWORD(f.imageSize);
  b->dibPalette = f.palette;
  std::memcpy(b->dibMasks, f.masks, sizeof f.masks);
  b->dibBits.assign(f.imageSize, 0);
  b->Pull();
  if (ppvBits) *ppvBits = b->dibBits.data();
  return InsertBitmap(b);
}

TARVO_EXPORT BOOL GdiFlush(void) { return TRUE; }

TARVO_EXPORT int GetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT cLines, LPVOID lpvBits, LPBITMAPINFO lpbmi,
                           UINT usage) {
  GdiLock lock(GdiMutex());
  auto b = Lookup<Bitmap>(hbm, ObjKind::Bitmap);
  if (!LookupDc(hdc) || !b || !lpbmi || usage != DIB_RGB_COLORS ||
      lpbmi->bmiHeader.biSize < sizeof(BITMAPINFOHEADER)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  BITMAPINFOHEADER& h = lpbmi->bmiHeader;
  if (!lpvBits && h.biBitCount == 0) {
    // The caller asks what the bitmap is.
    h.biWidth = b->width;
    h.biHeight = b->height;
    h.biPlanes = 1;
    h.biBitCount = WORD(b->dib ? b->dibHeader.biBitCount : b->bpp);
    h.biCompression = BI_RGB;
    h.biSizeImage = DWORD(((int64_t(b->width) * h.biBitCount + 31) / 32 * 4) * b->height);
    return b->height;
  }
  // The caller's header says the size and format of its DIB, and so how much its buffer
  // holds: we write that, never the bitmap's size. (Only a query may leave the size
  // for us to fill in.)
  if (!lpvBits) {
    if (h.biWidth == 0) h.biWidth = b->width;
    if (h.biHeight == 0) h.biHeight = b->height;
  }
  h.biClrUsed = 0;  // a colour table we hand out is always full
  const int bpp = h.biBitCount;
  const bool bitfields = h.biCompression == BI_BITFIELDS && (bpp == 16 || bpp == 32);
  if ((h.biCompression != BI_RGB && !bitfields) || (bpp <= 8 && DefaultPalette(bpp).empty())) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (bitfields) {
    // Masks the caller left empty are ours to give: 5-6-5, or 8 bits each.
    DWORD masks[3];
    std::memcpy(masks, lpbmi->bmiColors, sizeof masks);
    if (!masks[0] && !masks[1] && !masks[2]) {
      const DWORD ours[2][3] = {{0xF800, 0x07E0, 0x001F}, {0xFF0000, 0x00FF00, 0x0000FF}};
      std::memcpy(lpbmi->bmiColors, ours[bpp == 32], sizeof masks);
    }
  }
  // A section already in the asked depth gives its own colour table and indices; for
  // anything else GDI makes up a table.
  const bool ownIndices = bpp <= 8 && b->dib && b->dibHeader.biBitCount == bpp && h.biWidth == b->width;
  if (bpp <= 8) {
    std::vector<RGBQUAD> palette = DefaultPalette(bpp);
    if (ownIndices) {
      std::fill(palette.begin(), palette.end(), RGBQUAD{0, 0, 0, 0});
      std::copy_n(b->dibPalette.begin(), std::min(b->dibPalette.size(), palette.size()), palette.begin());
    }
    std::memcpy(lpbmi->bmiColors, palette.data(), palette.size() * sizeof(RGBQUAD));
  }
  DibFormat f;
  if (!ParseArgument(lpbmi, f)) return 0;
  h.biSizeImage = DWORD(f.imageSize);
  if (!lpvBits) return b->height;
  b->Pull();
  if (start >= UINT(f.height)) return 0;
  const int lines = int(std::min<UINT>(cLines, UINT(f.height) - start));
  auto* out = static_cast<uint8_t*>(lpvBits);
  // The DIB's rows start at the bitmap's top-left; what lies beyond the bitmap is black.
  std::vector<uint32_t> line(size_t(f.width), 0);
  const DibFormat own = SectionFormat(*b);
  for (int i = 0; i < lines; ++i) {
    const int scan = int(start) + i;
    const int y = f.topDown ? scan : f.height - 1 - scan;
    if (ownIndices) {
      uint8_t* row = out + f.stride * size_t(i);
      if (y < b->height)
        std::memcpy(row, b->dibBits.data() + own.RowOffset(y), f.stride);
      else
        std::memset(row, 0, f.stride);
      continue;
    }
    std::fill(line.begin(), line.end(), 0u);
    if (y < b->height)
      std::copy_n(b->pixels.data() + size_t(y) * b->width, std::min(f.width, b->width), line.begin());
    DibEncodeRow(f, line.data(), out + f.stride * size_t(i));
  }
  return lines;
}

TARVO_EXPORT int SetDIBits(HDC, HBITMAP hbm, UINT start, UINT cLines, const void* lpBits, const BITMAPINFO* lpbmi,
                           UINT ColorUse) {
  GdiLock lock(GdiMutex());
  auto b = Lookup<Bitmap>(hbm, ObjKind::Bitmap);
  DibFormat f;
  if (!b || !lpBits || ColorUse != DIB_RGB_COLORS) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (!ParseArgument(lpbmi, f)) return 0;
  if (start >= UINT(f.height)) return 0;
  const int lines = int(std::min<UINT>(cLines, UINT(f.height) - start));
  b->Pull();
  StoreRows(*b, f, static_cast<const uint8_t*>(lpBits), int(start), lines);
  b->Push();
  return lines;
}

namespace platform::gdi {

std::shared_ptr<Bitmap> BitmapFromDib(const BITMAPINFO* info, size_t infoBytes, const uint8_t* bits,
                                      size_t bitsBytes, int bpp) {
  DibFormat f;
  if (!DibParse(info, infoBytes, f)) return nullptr;
  if (bitsBytes < f.imageSize) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  auto b = NewBitmap(f.width, f.height, bpp, 0);
  if (b) StoreRows(*b, f, bits, 0, f.height);
  return b;
}

}  // namespace platform::gdi

namespace {

// Largest BMP file we read: the biggest bitmap at 32 bits and its headers.
constexpr uintmax_t kMaxBmpFile = uintmax_t(kMaxBitmapPixels) * 4 + 65536;

HBITMAP LoadBmpFile(const char* windowsPath, int cx, int cy, UINT fuLoad) {
  const std::string path = PlatformMapPathStr(windowsPath);
  std::error_code ec;
  const uintmax_t size = path.empty() ? 0 : std::filesystem::file_size(path, ec);
  if (path.empty() || ec) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  if (size < sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) || size > kMaxBmpFile) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  std::vector<uint8_t> file(size);
  std::ifstream in(path, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(file.data()), std::streamsize(size))) {
    SetLastError(ERROR_READ_FAULT);
    return nullptr;
  }
  BITMAPFILEHEADER fh;
  std::memcpy(&fh, file.data(), sizeof fh);
  if (fh.bfType != 0x4D42 || fh.bfOffBits > size || fh.bfOffBits < sizeof fh) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  // The header and colour table, copied where a BITMAPINFO may be read in place.
  // (A header, three masks and 256 colours fit in 2 KB: a gap before the rows is not read.)
  const size_t infoBytes = std::min<size_t>(fh.bfOffBits - sizeof fh, 2048);
  std::vector<uint64_t> aligned((infoBytes + 7) / 8);
  std::memcpy(aligned.data(), file.data() + sizeof fh, infoBytes);
  const auto* info = reinterpret_cast<const BITMAPINFO*>(aligned.data());
  DibFormat f;
  if (!DibParse(info, infoBytes, f)) return nullptr;
  const uint8_t* bits = file.data() + fh.bfOffBits;
  auto b = BitmapFromDib(info, infoBytes, bits, size - fh.bfOffBits, (fuLoad & LR_MONOCHROME) ? 1 : 32);
  if (!b) return nullptr;
  if (fuLoad & LR_CREATEDIBSECTION) {
    b->dib = true;
    std::memcpy(&b->dibHeader, info, sizeof(BITMAPINFOHEADER));
    b->dibHeader.biSize = sizeof(BITMAPINFOHEADER);
    b->dibPalette = f.palette;
    std::memcpy(b->dibMasks, f.masks, sizeof f.masks);
    b->dibBits.assign(bits, bits + f.imageSize);
  } else if ((cx > 0 && cx != b->width) || (cy > 0 && cy != b->height)) {
    // Asked for another size: nearest-pixel scaling, as LoadImage does for bitmaps.
    const int w = cx > 0 ? cx : b->width, h = cy > 0 ? cy : b->height;
    auto scaled = NewBitmap(w, h, b->bpp, 0);
    if (!scaled) return nullptr;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        scaled->pixels[size_t(y) * w + x] =
            b->pixels[size_t(int64_t(y) * b->height / h) * b->width + size_t(int64_t(x) * b->width / w)];
    b = scaled;
  }
  return InsertBitmap(b);
}

}  // namespace

TARVO_EXPORT HANDLE LoadImageA(HINSTANCE hInst, LPCSTR name, UINT type, int cx, int cy, UINT fuLoad) {
  if (type != IMAGE_BITMAP || !name || ((fuLoad & LR_LOADFROMFILE) && IS_INTRESOURCE(name))) {
    SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    return nullptr;
  }
  // A bitmap of a resource library comes from the resource loader (outside our lock:
  // it has its own).
  if (!(fuLoad & LR_LOADFROMFILE)) return LoadBitmapA(hInst, name);
  GdiLock lock(GdiMutex());
  return LoadBmpFile(name, cx, cy, fuLoad);
}
