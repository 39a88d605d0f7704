// Bitmaps: device-dependent and monochrome bitmaps, DIB sections, DIB transfers and
// BMP files.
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

}  // namespace

void Bitmap::Pull() {
  if (!dib) return;
  const DibFormat f = SectionFormat(*this);
  for (int y = 0; y < height; ++y)
    DibDecodeRow(f, dibBits.data() + f.RowOffset(y), pixels.data() + size_t(y) * width);
}

void Bitmap::Push() {
  if (!dib) return;
  const DibFormat f = SectionFormat(*this);
  for (int y = 0; y < height; ++y)
    DibEncodeRow(f, pixels.data() + size_t(y) * width, dibBits.data() + f.RowOffset(y));
}

}  // namespace platform::gdi

using namespace platform::gdi;

namespace {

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
  if (usage != DIB_RGB_COLORS || hSection || !DibParse(pbmi, SIZE_MAX, f)) return nullptr;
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
  if (!LookupDc(hdc) || !b || !lpbmi || usage != DIB_RGB_COLORS) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  BITMAPINFOHEADER& h = lpbmi->bmiHeader;
  if (h.biSize < sizeof(BITMAPINFOHEADER)) return 0;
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
  // GDI describes its pixels in the caller's format, at the bitmap's size.
  h.biWidth = b->width;
  if (h.biHeight == 0) h.biHeight = b->height;
  h.biHeight = h.biHeight < 0 ? -b->height : b->height;
  h.biPlanes = 1;
  if (h.biCompression != BI_RGB) h.biCompression = BI_RGB;
  h.biClrUsed = 0;
  const int bpp = h.biBitCount;
  if (bpp <= 8) {
    const std::vector<RGBQUAD> palette = DefaultPalette(bpp);
    if (palette.empty()) return 0;
    std::memcpy(lpbmi->bmiColors, palette.data(), palette.size() * sizeof(RGBQUAD));
  }
  DibFormat f;
  if (!DibParse(lpbmi, SIZE_MAX, f)) return 0;
  h.biSizeImage = DWORD(f.imageSize);
  if (!lpvBits) return b->height;
  b->Pull();
  if (start >= UINT(f.height)) return 0;
  const int lines = int(std::min<UINT>(cLines, UINT(f.height) - start));
  auto* out = static_cast<uint8_t*>(lpvBits);
  for (int i = 0; i < lines; ++i) {
    const int scan = int(start) + i;
    const int y = f.topDown ? scan : f.height - 1 - scan;
    DibEncodeRow(f, b->pixels.data() + size_t(y) * b->width, out + f.stride * size_t(i));
  }
  return lines;
}

TARVO_EXPORT int SetDIBits(HDC, HBITMAP hbm, UINT start, UINT cLines, const void* lpBits, const BITMAPINFO* lpbmi,
                           UINT ColorUse) {
  GdiLock lock(GdiMutex());
  auto b = Lookup<Bitmap>(hbm, ObjKind::Bitmap);
  DibFormat f;
  if (!b || !lpBits || ColorUse != DIB_RGB_COLORS || !DibParse(lpbmi, SIZE_MAX, f)) return 0;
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
