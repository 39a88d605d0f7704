// The flat GDI+ subset: start-up tokens, pictures read whole from JPEG and PNG files, and
// drawing a picture into a rectangle of a device context. Drawing goes through
// StretchDIBits, so a picture lands on windows, memory bitmaps and printer pages alike,
// clipped and mapped as any other block of pixels; a translucent picture is blended over
// the pixels it covers first.
#include <cmath>
#include <memory>
#include <mutex>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "picture_decode.h"
#include "tarvo_export.h"
#include "win32.h"
#include "win32_gdiplus.h"

struct GpImage {
  platform::gdi::DecodedPicture picture;
};

struct GpGraphics {
  HDC dc = nullptr;
};

namespace platform::gdi {
namespace {

// Files above this size are no picture the system shows.
constexpr DWORD kMaxPictureFile = 256u << 20;
constexpr UINT kCodePage = 1250;

struct Session {
  std::mutex lock;
  std::set<ULONG_PTR> tokens;
  ULONG_PTR next = 1;
};
Session& TheSession() {
  static Session session;
  return session;
}

bool Started() {
  Session& s = TheSession();
  std::lock_guard<std::mutex> guard(s.lock);
  return !s.tokens.empty();
}

// The wide name as the system code page, the form the drive's paths take.
bool NarrowPath(const WCHAR* wide, std::string& out) {
  const int length = WideCharToMultiByte(kCodePage, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  if (length <= 1 || length > MAX_PATH) return false;
  out.assign(size_t(length), '\0');
  WideCharToMultiByte(kCodePage, 0, wide, -1, out.data(), length, nullptr, nullptr);
  out.resize(size_t(length - 1));
  return true;
}

GpStatus FileRead(const std::string& path, std::vector<uint8_t>& bytes) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return Win32Error;
  DWORD high = 0;
  const DWORD size = GetFileSize(file, &high);
  GpStatus status = Ok;
  if (size == INVALID_FILE_SIZE || high != 0 || size > kMaxPictureFile) {
    status = OutOfMemory;
  } else {
    bytes.assign(size, 0);
    DWORD read = 0;
    if (size > 0 && (!ReadFile(file, bytes.data(), size, &read, nullptr) || read != size)) status = Win32Error;
  }
  CloseHandle(file);
  return status;
}

// The picture resampled to the rectangle's size, mirrored for a negative side, pixel
// centre to pixel centre.
std::vector<uint32_t> Resampled(const DecodedPicture& p, int width, int height) {
  const int w = std::abs(width), h = std::abs(height);
  std::vector<uint32_t> out(size_t(w) * size_t(h));
  for (int y = 0; y < h; ++y) {
    int sy = static_cast<int>((int64_t(y) * 2 + 1) * p.height / (int64_t(h) * 2));
    if (height < 0) sy = p.height - 1 - sy;
    for (int x = 0; x < w; ++x) {
      int sx = static_cast<int>((int64_t(x) * 2 + 1) * p.width / (int64_t(w) * 2));
      if (width < 0) sx = p.width - 1 - sx;
      out[size_t(y) * size_t(w) + size_t(x)] = p.pixels[size_t(sy) * size_t(p.width) + size_t(sx)];
    }
  }
  return out;
}

uint32_t Blend(uint32_t src, uint32_t dst) {
  const unsigned a = src >> 24;
  auto channel = [&](int shift) {
    const unsigned s = (src >> shift) & 0xFF, d = (dst >> shift) & 0xFF;
    return ((s * a + d * (255 - a) + 127) / 255) << shift;
  };
  return channel(16) | channel(8) | channel(0);
}

BITMAPINFO TopDownInfo(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

// What the rectangle holds now, so that a translucent picture can be laid over it; white
// where the DC gives no pixels back (a printer page).
std::vector<uint32_t> Underlay(HDC dc, int x, int y, int w, int h) {
  std::vector<uint32_t> under(size_t(w) * size_t(h), 0xFFFFFFu);
  HDC copy = CreateCompatibleDC(dc);
  BITMAPINFO info = TopDownInfo(w, h);
  void* bits = nullptr;
  HBITMAP bitmap = copy ? CreateDIBSection(copy, &info, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
  if (bitmap && bits) {
    HGDIOBJ old = SelectObject(copy, bitmap);
    auto* pixels = static_cast<uint32_t*>(bits);
    for (size_t i = 0; i < under.size(); ++i) pixels[i] = 0xFFFFFFu;
    BitBlt(copy, 0, 0, w, h, dc, x, y, SRCCOPY);
    GdiFlush();
    under.assign(pixels, pixels + under.size());
    SelectObject(copy, old);
  }
  if (bitmap) DeleteObject(bitmap);
  if (copy) DeleteDC(copy);
  return under;
}

}  // namespace
}  // namespace platform::gdi

using namespace platform::gdi;

TARVO_EXPORT GpStatus GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input,
                                     GdiplusStartupOutput* output) {
  if (!token || !input) return InvalidParameter;
  if (input->GdiplusVersion != 1) return UnsupportedGdiplusVersion;
  if (input->SuppressBackgroundThread && !output) return InvalidParameter;
  if (output) *output = GdiplusStartupOutput{};
  Session& s = TheSession();
  std::lock_guard<std::mutex> guard(s.lock);
  *token = s.next++;
  s.tokens.insert(*token);
  return Ok;
}

TARVO_EXPORT void GdiplusShutdown(ULONG_PTR token) {
  Session& s = TheSession();
  std::lock_guard<std::mutex> guard(s.lock);
  s.tokens.erase(token);
}

namespace {

GpStatus PictureLoad(const WCHAR* filename, GpImage** image) {
  std::string path;
  if (!NarrowPath(filename, path)) return InvalidParameter;
  std::vector<uint8_t> bytes;
  const GpStatus read = FileRead(path, bytes);
  if (read != Ok) return read;
  auto loaded = std::make_unique<GpImage>();
  bool whole = false;
  switch (PictureFormatOf(bytes.data(), bytes.size())) {
    case PictureFormat::Jpeg: whole = JpegDecode(bytes.data(), bytes.size(), loaded->picture); break;
    case PictureFormat::Png: whole = PngDecode(bytes.data(), bytes.size(), loaded->picture); break;
    case PictureFormat::Unknown: return UnknownImageFormat;
  }
  // GDI+ answers a file it cannot decode with OutOfMemory.
  if (!whole) return OutOfMemory;
  *image = loaded.release();
  return Ok;
}

GpStatus PictureOntoDc(HDC dc, const DecodedPicture& picture, INT x, INT y, INT width, INT height) {
  const int w = std::abs(width), h = std::abs(height);
  std::vector<uint32_t> pixels = Resampled(picture, width, height);
  // The rectangle's corner that the picture's top-left pixel goes to.
  const int left = width < 0 ? x + width : x, top = height < 0 ? y + height : y;
  if (picture.translucent) {
    const std::vector<uint32_t> under = Underlay(dc, left, top, w, h);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = Blend(pixels[i], under[i]);
  } else {
    for (uint32_t& p : pixels) p &= 0xFFFFFFu;
  }
  const BITMAPINFO info = TopDownInfo(w, h);
  if (StretchDIBits(dc, left, top, w, h, 0, 0, w, h, pixels.data(), &info, DIB_RGB_COLORS, SRCCOPY) == 0)
    return GenericError;
  return Ok;
}

}  // namespace

// The flat calls answer a failed allocation as GDI+ does, with OutOfMemory.
TARVO_EXPORT GpStatus GdipLoadImageFromFile(const WCHAR* filename, GpImage** image) {
  if (!filename || !image) return InvalidParameter;
  *image = nullptr;
  if (!Started()) return GdiplusNotInitialized;
  try {
    return PictureLoad(filename, image);
  } catch (const std::bad_alloc&) {
    return OutOfMemory;
  }
}

TARVO_EXPORT GpStatus GdipDisposeImage(GpImage* image) {
  if (!image) return InvalidParameter;
  delete image;
  return Ok;
}

TARVO_EXPORT GpStatus GdipGetImageWidth(GpImage* image, UINT* width) {
  if (!image || !width) return InvalidParameter;
  *width = static_cast<UINT>(image->picture.width);
  return Ok;
}

TARVO_EXPORT GpStatus GdipGetImageHeight(GpImage* image, UINT* height) {
  if (!image || !height) return InvalidParameter;
  *height = static_cast<UINT>(image->picture.height);
  return Ok;
}

TARVO_EXPORT GpStatus GdipCreateFromHDC(HDC hdc, GpGraphics** graphics) {
  if (!graphics) return InvalidParameter;
  *graphics = nullptr;
  if (!Started()) return GdiplusNotInitialized;
  const DWORD kind = GetObjectType(hdc);
  if (kind != OBJ_DC && kind != OBJ_MEMDC) return OutOfMemory;
  *graphics = new GpGraphics{hdc};
  return Ok;
}

TARVO_EXPORT GpStatus GdipDeleteGraphics(GpGraphics* graphics) {
  if (!graphics) return InvalidParameter;
  delete graphics;
  return Ok;
}

TARVO_EXPORT GpStatus GdipDrawImageRectI(GpGraphics* graphics, GpImage* image, INT x, INT y, INT width,
                                         INT height) {
  if (!graphics || !image) return InvalidParameter;
  const DecodedPicture& picture = image->picture;
  if (width == 0 || height == 0 || picture.width <= 0 || picture.height <= 0) return Ok;
  const int w = std::abs(width), h = std::abs(height);
  if (w > kMaxPictureSide || h > kMaxPictureSide || int64_t(w) * h > kMaxPicturePixels) return ValueOverflow;
  try {
    return PictureOntoDc(graphics->dc, picture, x, y, width, height);
  } catch (const std::bad_alloc&) {
    return OutOfMemory;
  }
}
