// Image lists: rows of equal-sized images with an optional transparency mask, filled
// from bitmaps (whole strips, masked by a colour or by a mask bitmap) and drawn
// through GDI, transparently or over the list's background colour.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "common_controls.h"

struct _IMAGELIST {
  int cx = 0;
  int cy = 0;
  UINT flags = 0;
  COLORREF bk = CLR_NONE;
  // Per image, row by row: the colour (0x00RRGGBB as a DIB holds it) and whether the
  // pixel is transparent.
  std::vector<std::vector<uint32_t>> pixels;
  std::vector<std::vector<uint8_t>> clear;
};

namespace platform::user {
namespace {

struct Registry {
  std::mutex lock;
  std::unordered_map<HIMAGELIST, std::unique_ptr<_IMAGELIST>> lists;
};

Registry& Lists() {
  static Registry* r = new Registry;
  return *r;
}

// The list behind a handle (the registry lock must be held), or null.
_IMAGELIST* Lookup(HIMAGELIST himl) {
  auto it = Lists().lists.find(himl);
  return it == Lists().lists.end() ? nullptr : it->second.get();
}

BITMAPINFO TopDown32(int width, int height) {
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = width;
  bi.bmiHeader.biHeight = -height;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  return bi;
}

// A bitmap's pixels, top row first; empty when the handle is no bitmap.
std::vector<uint32_t> ReadBitmap(HBITMAP bitmap, int& width, int& height) {
  BITMAP bm{};
  if (!bitmap || !GetObjectA(bitmap, sizeof bm, &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0) return {};
  width = bm.bmWidth;
  height = bm.bmHeight;
  std::vector<uint32_t> bits(static_cast<size_t>(width) * static_cast<size_t>(height));
  BITMAPINFO bi = TopDown32(width, height);
  HDC dc = CreateCompatibleDC(nullptr);
  const int lines = GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), bits.data(), &bi, DIB_RGB_COLORS);
  DeleteDC(dc);
  if (lines <= 0) return {};
  return bits;
}

uint32_t DibColour(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

// Cuts a strip into images of the list's size; the mask says which pixels are clear
// (null: none). Returns the index of the first image added, or -1.
int AddStrip(_IMAGELIST& list, const std::vector<uint32_t>& strip, int width, int height,
             const std::vector<uint8_t>* mask) {
  const int count = width / list.cx;
  if (count <= 0) return -1;
  const int first = static_cast<int>(list.pixels.size());
  const int rows = std::min(height, list.cy);
  for (int n = 0; n < count; ++n) {
    std::vector<uint32_t> image(static_cast<size_t>(list.cx) * static_cast<size_t>(list.cy), 0);
    std::vector<uint8_t> clear(image.size(), 0);
    for (int y = 0; y < rows; ++y)
      for (int x = 0; x < list.cx; ++x) {
        const size_t from = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(n * list.cx + x);
        const size_t to = static_cast<size_t>(y) * static_cast<size_t>(list.cx) + static_cast<size_t>(x);
        image[to] = strip[from] & 0xFFFFFF;
        clear[to] = (list.flags & ILC_MASK) && mask ? (*mask)[from] : 0;
      }
    list.pixels.push_back(std::move(image));
    list.clear.push_back(std::move(clear));
  }
  return first;
}

// The bitmap an image is blitted through, one a thread, made again only for another
// size: a toolbar draws its images at every paint, and a bitmap and a device context
// made and freed for each image were most of the draw.
class BlitSource {
 public:
  ~BlitSource() { Drop(); }
  // The context holding a bitmap of the bits, or null when none could be made.
  HDC With(const std::vector<uint32_t>& bits, int width, int height) {
    if (!dc_ || width != width_ || height != height_) {
      Drop();
      BITMAPINFO bi = TopDown32(width, height);
      void* memory = nullptr;
      bitmap_ = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &memory, nullptr, 0);
      if (!bitmap_ || !memory) return Drop();
      dc_ = CreateCompatibleDC(nullptr);
      if (!dc_) return Drop();
      old_ = SelectObject(dc_, bitmap_);
      memory_ = static_cast<uint32_t*>(memory);
      width_ = width;
      height_ = height;
    }
    std::copy(bits.begin(), bits.end(), memory_);
    return dc_;
  }

 private:
  HDC Drop() {
    if (dc_) {
      SelectObject(dc_, old_);
      DeleteDC(dc_);
    }
    if (bitmap_) DeleteObject(bitmap_);
    dc_ = nullptr;
    bitmap_ = nullptr;
    memory_ = nullptr;
    width_ = height_ = 0;
    return nullptr;
  }

  HBITMAP bitmap_ = nullptr;
  HDC dc_ = nullptr;
  HGDIOBJ old_ = nullptr;
  uint32_t* memory_ = nullptr;
  int width_ = 0, height_ = 0;
};

void Blit(HDC target, int x, int y, const std::vector<uint32_t>& bits, int width, int height, DWORD rop) {
  thread_local BlitSource source;
  if (HDC dc = source.With(bits, width, height)) BitBlt(target, x, y, width, height, dc, 0, 0, rop);
}

uint32_t Blend(uint32_t pixel, uint32_t with, int percent) {
  uint32_t out = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const int a = static_cast<int>((pixel >> shift) & 0xFF), b = static_cast<int>((with >> shift) & 0xFF);
    out |= static_cast<uint32_t>((a * (100 - percent) + b * percent) / 100) << shift;
  }
  return out;
}

}  // namespace
}  // namespace platform::user

using platform::user::Lists;
using platform::user::Lookup;

TARVO_EXPORT HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int, int) {
  if (cx <= 0 || cy <= 0 || cx > 4096 || cy > 4096) return nullptr;
  auto list = std::make_unique<_IMAGELIST>();
  list->cx = cx;
  list->cy = cy;
  list->flags = flags;
  HIMAGELIST handle = list.get();
  std::lock_guard<std::mutex> guard(Lists().lock);
  Lists().lists.emplace(handle, std::move(list));
  return handle;
}

TARVO_EXPORT BOOL ImageList_Destroy(HIMAGELIST himl) {
  std::lock_guard<std::mutex> guard(Lists().lock);
  return Lists().lists.erase(himl) ? TRUE : FALSE;
}

TARVO_EXPORT int ImageList_GetImageCount(HIMAGELIST himl) {
  std::lock_guard<std::mutex> guard(Lists().lock);
  _IMAGELIST* list = Lookup(himl);
  return list ? static_cast<int>(list->pixels.size()) : 0;
}

TARVO_EXPORT BOOL ImageList_GetIconSize(HIMAGELIST himl, int* cx, int* cy) {
  std::lock_guard<std::mutex> guard(Lists().lock);
  _IMAGELIST* list = Lookup(himl);
  if (!list || !cx || !cy) return FALSE;
  *cx = list->cx;
  *cy = list->cy;
  return TRUE;
}

TARVO_EXPORT int ImageList_Add(HIMAGELIST himl, HBITMAP hbmImage, HBITMAP hbmMask) {
  int width = 0, height = 0, maskWidth = 0, maskHeight = 0;
  const std::vector<uint32_t> strip = platform::user::ReadBitmap(hbmImage, width, height);
  if (strip.empty()) return -1;
  std::vector<uint8_t> clear;
  if (hbmMask) {
    // White mask pixels are the transparent ones.
    const std::vector<uint32_t> mask = platform::user::ReadBitmap(hbmMask, maskWidth, maskHeight);
    clear.assign(strip.size(), 0);
    for (int y = 0; y < std::min(height, maskHeight); ++y)
      for (int x = 0; x < std::min(width, maskWidth); ++x)
        clear[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
            (mask[static_cast<size_t>(y) * static_cast<size_t>(maskWidth) + static_cast<size_t>(x)] & 0xFFFFFF) != 0;
  }
  std::lock_guard<std::mutex> guard(Lists().lock);
  _IMAGELIST* list = Lookup(himl);
  if (!list) return -1;
  return platform::user::AddStrip(*list, strip, width, height, hbmMask ? &clear : nullptr);
}

TARVO_EXPORT int ImageList_AddMasked(HIMAGELIST himl, HBITMAP hbmImage, COLORREF crMask) {
  int width = 0, height = 0;
  std::vector<uint32_t> strip = platform::user::ReadBitmap(hbmImage, width, height);
  if (strip.empty()) return -1;
  std::vector<uint8_t> clear(strip.size(), 0);
  const uint32_t key = platform::user::DibColour(crMask);
  // The pixels of the mask colour become clear, and black in the list's copy.
  if (crMask != CLR_NONE)
    for (size_t i = 0; i < strip.size(); ++i)
      if ((strip[i] & 0xFFFFFF) == key) {
        clear[i] = 1;
        strip[i] = 0;
      }
  std::lock_guard<std::mutex> guard(Lists().lock);
  _IMAGELIST* list = Lookup(himl);
  if (!list) return -1;
  return platform::user::AddStrip(*list, strip, width, height, &clear);
}

TARVO_EXPORT int ImageList_ReplaceIcon(HIMAGELIST himl, int i, HICON hicon) {
  ICONINFO info{};
  if (!hicon || !GetIconInfo(hicon, &info)) return -1;
  int width = 0, height = 0, maskWidth = 0, maskHeight = 0;
  std::vector<uint32_t> colour;
  if (info.hbmColor) colour = platform::user::ReadBitmap(info.hbmColor, width, height);
  std::vector<uint32_t> mask = platform::user::ReadBitmap(info.hbmMask, maskWidth, maskHeight);
  if (!info.hbmColor && maskHeight >= 2) {
    // A monochrome icon: the AND mask above the XOR image in one bitmap.
    width = maskWidth;
    height = maskHeight = maskHeight / 2;
    const size_t half = static_cast<size_t>(width) * static_cast<size_t>(height);
    colour.assign(mask.begin() + static_cast<ptrdiff_t>(half), mask.begin() + static_cast<ptrdiff_t>(2 * half));
    mask.resize(half);
  }
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  if (colour.empty()) return -1;
  std::lock_guard<std::mutex> guard(Lists().lock);
  _IMAGELIST* list = Lookup(himl);
  if (!list || i < -1 || i >= static_cast<int>(list->pixels.size())) return -1;
  // The icon is scaled to the list's size, nearest pixel.
  const size_t size = static_cast<size_t>(list->cx) * static_cast<size_t>(list->cy);
  std::vector<uint32_t> image(size, 0);
  std::vector<uint8_t> clear(size, 0);
  for (int y = 0; y < list->cy; ++y)
    for (int x = 0; x < list->cx; ++x) {
      const size_t to = static_cast<size_t>(y) * static_cast<size_t>(list->cx) + static_cast<size_t>(x);
      image[to] = colour[static_cast<size_t>(y * height / list->cy) * static_cast<size_t>(width) +
                         static_cast<size_t>(x * width / list->cx)] & 0xFFFFFF;
      if (!mask.empty() && (list->flags & ILC_MASK))
        clear[to] = (mask[static_cast<size_t>(y * maskHeight / list->cy) * static_cast<size_t>(maskWidth) +
                          static_cast<size_t>(x * maskWidth / list->cx)] & 0xFFFFFF) != 0;
      if (clear[to]) image[to] = 0;
    }
  if (i >= 0) {
    list->pixels[static_cast<size_t>(i)] = std::move(image);
    list->clear[static_cast<size_t>(i)] = std::move(clear);
    return i;
  }
  list->pixels.push_back(std::move(image));
  list->clear.push_back(std::move(clear));
  return static_cast<int>(list->pixels.size()) - 1;
}

TARVO_EXPORT COLORREF ImageList_SetBkColor(HIMAGELIST himl, COLORREF clrBk) {
  std::lock_guard<std::mutex> guard(Lists().lock);
  _IMAGELIST* list = Lookup(himl);
  if (!list) return CLR_NONE;
  const COLORREF old = list->bk;
  list->bk = clrBk;
  return old;
}

TARVO_EXPORT COLORREF ImageList_GetBkColor(HIMAGELIST himl) {
  std::lock_guard<std::mutex> guard(Lists().lock);
  _IMAGELIST* list = Lookup(himl);
  return list ? list->bk : CLR_NONE;
}

TARVO_EXPORT BOOL ImageList_Draw(HIMAGELIST himl, int i, HDC hdcDst, int x, int y, UINT fStyle) {
  std::vector<uint32_t> image;
  std::vector<uint8_t> clear;
  int cx = 0, cy = 0;
  COLORREF bk = CLR_NONE;
  bool masked = false;
  {
    std::lock_guard<std::mutex> guard(Lists().lock);
    _IMAGELIST* list = Lookup(himl);
    if (!list || !hdcDst || i < 0 || i >= static_cast<int>(list->pixels.size())) return FALSE;
    image = list->pixels[static_cast<size_t>(i)];
    clear = list->clear[static_cast<size_t>(i)];
    cx = list->cx;
    cy = list->cy;
    bk = list->bk;
    masked = (list->flags & ILC_MASK) != 0;
  }
  using platform::user::Blit;
  if (fStyle & ILD_MASK) {
    std::vector<uint32_t> mask(clear.size());
    for (size_t p = 0; p < clear.size(); ++p) mask[p] = clear[p] ? 0xFFFFFF : 0;
    Blit(hdcDst, x, y, mask, cx, cy, SRCCOPY);
    return TRUE;
  }
  if (fStyle & (ILD_BLEND25 | ILD_BLEND50)) {
    const uint32_t highlight = platform::user::DibColour(GetSysColor(COLOR_HIGHLIGHT));
    const int percent = (fStyle & ILD_BLEND50) ? 50 : 25;
    for (size_t p = 0; p < image.size(); ++p)
      if (!clear[p]) image[p] = platform::user::Blend(image[p], highlight, percent);
  }
  const bool transparent = masked && ((fStyle & ILD_TRANSPARENT) || bk == CLR_NONE);
  if (transparent) {
    // Clear pixels keep what is under them: the mask cuts a hole, the image fills it.
    std::vector<uint32_t> mask(clear.size());
    for (size_t p = 0; p < clear.size(); ++p) {
      mask[p] = clear[p] ? 0xFFFFFF : 0;
      if (clear[p]) image[p] = 0;
    }
    Blit(hdcDst, x, y, mask, cx, cy, SRCAND);
    Blit(hdcDst, x, y, image, cx, cy, SRCPAINT);
    return TRUE;
  }
  if (masked && bk != CLR_NONE) {
    const uint32_t fill = platform::user::DibColour(bk);
    for (size_t p = 0; p < image.size(); ++p)
      if (clear[p]) image[p] = fill;
  }
  Blit(hdcDst, x, y, image, cx, cy, SRCCOPY);
  return TRUE;
}

namespace platform::user {

// The etched look of a disabled button: the image's ink (every pixel that is neither
// clear nor the button face nor white) as one flat shape in the shadow colour, with a
// highlight copy one pixel down and right under it; none of the image's colours stay.
bool ImageListDrawDisabled(HIMAGELIST himl, int i, HDC dc, int x, int y) {
  std::vector<uint32_t> image;
  std::vector<uint8_t> clear;
  int cx = 0, cy = 0;
  {
    std::lock_guard<std::mutex> guard(Lists().lock);
    _IMAGELIST* list = Lookup(himl);
    if (!list || !dc || i < 0 || i >= static_cast<int>(list->pixels.size())) return false;
    image = list->pixels[static_cast<size_t>(i)];
    clear = list->clear[static_cast<size_t>(i)];
    cx = list->cx;
    cy = list->cy;
  }
  const uint32_t face = DibColour(GetSysColor(COLOR_BTNFACE));
  const uint32_t white = 0xFFFFFF;
  std::vector<uint8_t> ink(image.size());
  for (size_t p = 0; p < image.size(); ++p) {
    const uint32_t c = image[p] & 0xFFFFFF;
    ink[p] = !clear[p] && c != face && c != white;
  }
  auto stamp = [&](int dx, int dy, COLORREF colour) {
    std::vector<uint32_t> mask(ink.size()), fill(ink.size());
    const uint32_t dib = DibColour(colour);
    for (size_t p = 0; p < ink.size(); ++p) {
      mask[p] = ink[p] ? 0 : 0xFFFFFF;
      fill[p] = ink[p] ? dib : 0;
    }
    Blit(dc, x + dx, y + dy, mask, cx, cy, SRCAND);
    Blit(dc, x + dx, y + dy, fill, cx, cy, SRCPAINT);
  };
  stamp(1, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
  stamp(0, 0, GetSysColor(COLOR_BTNSHADOW));
  return true;
}

}  // namespace platform::user

TARVO_EXPORT HIMAGELIST ImageList_LoadImageA(HINSTANCE hi, LPCSTR lpbmp, int cx, int cGrow, COLORREF crMask,
                                             UINT uType, UINT uFlags) {
  if (uType != IMAGE_BITMAP) {
    SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    return nullptr;
  }
  auto bitmap = static_cast<HBITMAP>(LoadImageA(hi, lpbmp, IMAGE_BITMAP, 0, 0, uFlags & ~LR_SHARED));
  if (!bitmap) return nullptr;
  BITMAP bm{};
  GetObjectA(bitmap, sizeof bm, &bm);
  if (cx <= 0) cx = bm.bmHeight;
  COLORREF key = crMask;
  if (crMask == CLR_DEFAULT) {
    // The top-left pixel's colour is the clear one.
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    key = GetPixel(dc, 0, 0);
    SelectObject(dc, old);
    DeleteDC(dc);
  }
  HIMAGELIST list = ImageList_Create(cx, bm.bmHeight, crMask == CLR_NONE ? ILC_COLOR : ILC_MASK, 0, cGrow);
  if (list && ImageList_AddMasked(list, bitmap, key) < 0) {
    ImageList_Destroy(list);
    list = nullptr;
  }
  DeleteObject(bitmap);
  return list;
}
