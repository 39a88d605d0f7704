// The GDI object model: pens, brushes, fonts, bitmaps, regions and device contexts
// behind HGDIOBJ handles, and the one lock that serialises GDI calls of all threads.
#pragma once

#include <cairo.h>

#include <array>
#include <memory>
#include <mutex>
#include <vector>

#include "win32_gdi.h"

namespace platform::gdi {

// Every exported GDI function holds this while it works: a worker may draw while the
// window thread does, and the object table and pixels are shared.
std::recursive_mutex& GdiMutex();
using GdiLock = std::lock_guard<std::recursive_mutex>;

enum class ObjKind { Pen, Brush, Font, Bitmap, Region, Dc };

struct GdiObject {
  explicit GdiObject(ObjKind k) : kind(k) {}
  virtual ~GdiObject() = default;
  ObjKind kind;
  bool stock = false;
  HGDIOBJ handle = nullptr;  // cleared when the handle is deleted
};

// Pixels are 0x00RRGGBB words (cairo's RGB24); COLORREF is 0x00BBGGRR.
inline uint32_t PixelFromColor(COLORREF c) {
  return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
inline COLORREF ColorFromPixel(uint32_t p) {
  return ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
}
// A monochrome bitmap knows black and white only: a colour becomes the nearer one.
inline uint32_t MonoPixel(uint32_t p) {
  const unsigned sum = ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF);
  return sum >= 384 ? 0xFFFFFFu : 0u;
}

struct Pen : GdiObject {
  Pen() : GdiObject(ObjKind::Pen) {}
  int style = PS_SOLID;       // PS_STYLE_MASK part
  DWORD fullStyle = PS_SOLID;  // with type, cap and join bits
  int width = 1;
  COLORREF color = 0;
  bool extended = false;
  std::vector<DWORD> userStyle;
};

struct Bitmap;

struct Brush : GdiObject {
  Brush() : GdiObject(ObjKind::Brush) {}
  UINT style = BS_SOLID;
  COLORREF color = 0;
  int hatch = 0;
  // BS_PATTERN: the 8x8 pixels taken from the bitmap when the brush was made.
  std::array<uint32_t, 64> pattern{};
  bool monoPattern = false;  // 0 bits draw in the text colour, 1 bits in the background colour
  HBITMAP patternBitmap = nullptr;
};

struct FontData;  // resolved face, metrics and glyph table (fonts.cpp)

struct Font : GdiObject {
  Font() : GdiObject(ObjKind::Font) {}
  LOGFONTA log{};
  std::shared_ptr<FontData> data;  // resolved on first use, shared by equal fonts
};

// `count` pixels from `to` on set to `value`.
void FillPixels(uint32_t* to, size_t count, uint32_t value);

// A device-dependent bitmap, a DIB section or a window's client image. Colour bitmaps
// hold 32-bit pixels; monochrome ones the same words, only black or white.
struct Bitmap : GdiObject {
  Bitmap() : GdiObject(ObjKind::Bitmap) {}
  ~Bitmap() override;
  int width = 0;
  int height = 0;
  int bpp = 32;  // 1 or 32
  std::vector<uint32_t> pixels;
  cairo_surface_t* surface = nullptr;
  cairo_t* context = nullptr;  // kept for text, which draws through cairo
  int selectedCount = 0;
  // DIB section: the caller's view of the pixels, in its own format.
  bool dib = false;
  BITMAPINFOHEADER dibHeader{};
  std::vector<RGBQUAD> dibPalette;
  DWORD dibMasks[3] = {0, 0, 0};
  std::vector<uint8_t> dibBits;

  // Allocates width x height pixels filled with `fill`; false when the size is beyond limits.
  bool Allocate(int w, int h, uint32_t fill);
  cairo_surface_t* Surface();
  cairo_t* Context();
  void DropSurface();
  // Bring the pixels up to date with a DIB section's bits before reading them, and
  // the bits after drawing.
  void Pull();
  void Push();
};

struct Region : GdiObject {
  Region() : GdiObject(ObjKind::Region) {}
  std::vector<RECT> rects;  // disjoint, non-empty
};

struct DcState {
  std::shared_ptr<Pen> pen;
  std::shared_ptr<Brush> brush;
  std::shared_ptr<Font> font;
  std::shared_ptr<Bitmap> bitmap;
  int rop2 = R2_COPYPEN;
  int bkMode = OPAQUE;
  COLORREF bkColor = 0xFFFFFF;
  COLORREF textColor = 0;
  UINT textAlign = 0;
  int polyFillMode = ALTERNATE;
  int stretchMode = BLACKONWHITE;
  int arcDirection = AD_COUNTERCLOCKWISE;
  POINT brushOrg{0, 0};
  int mapMode = MM_TEXT;
  POINT windowOrg{0, 0};
  POINT viewportOrg{0, 0};
  SIZE windowExt{1, 1};
  SIZE viewportExt{1, 1};
  POINT position{0, 0};
  bool hasClip = false;
  std::vector<RECT> clip;  // device coordinates
};

struct PrintJob;  // printing.cpp

struct Dc : GdiObject {
  Dc() : GdiObject(ObjKind::Dc) {}
  ~Dc() override;
  bool memory = false;
  HWND window = nullptr;
  DcState s;
  std::vector<DcState> saved;
  int styleCounter = 0;  // position in the pen's dash pattern along a path
  PrintJob* print = nullptr;
  cairo_surface_t* vector = nullptr;  // printer page surface, when printing
  cairo_t* vectorCr = nullptr;
  // Strokes of one pen in one clip, gathered on a printer page into one path that is
  // painted when anything else is to be drawn there (VectorFlush in paint.h): one
  // stroke of a thousand segments is far cheaper for the PDF surface than a thousand.
  struct StrokeBatch {
    bool open = false;
    uint32_t color = 0;
    int width = 0;
    int style = 0;
    DWORD fullStyle = 0;
    std::vector<DWORD> userStyle;
    bool hasClip = false;
    std::vector<RECT> clip;
  } strokes;

  int pageWidth = 0, pageHeight = 0;  // a printer's page in dots (no bitmap)
  int Width() const { return s.bitmap ? s.bitmap->width : pageWidth; }
  int Height() const { return s.bitmap ? s.bitmap->height : pageHeight; }
  bool Mono() const { return s.bitmap && s.bitmap->bpp == 1; }
  // Device pixel of a logical point.
  POINT ToDevice(int x, int y) const;
  // Logical points are device pixels.
  bool IdentityMapping() const {
    return s.windowOrg.x == 0 && s.windowOrg.y == 0 && s.viewportOrg.x == 0 && s.viewportOrg.y == 0 &&
           s.windowExt.cx == s.viewportExt.cx && s.windowExt.cy == s.viewportExt.cy;
  }
  double ToDeviceX(double x) const;
  double ToDeviceY(double y) const;
  int ScaleX(int dx) const;  // a logical length along x in device pixels
  void ToLogical(POINT* points, int count) const;
  // Clip rectangles in device pixels, within the surface.
  const std::vector<RECT>& Clip();
  // The box around Clip(), kept with it.
  const RECT& ClipBox() {
    Clip();
    return clipBoxCache;
  }
  std::vector<RECT> clipCache;
  RECT clipBoxCache{0, 0, 0, 0};
  bool clipValid = false;
  int clipWidth = -1, clipHeight = -1;  // surface size the cache was made for
};

// Handle table, used under the GDI lock.
HGDIOBJ ObjectInsert(std::shared_ptr<GdiObject> object);
std::shared_ptr<GdiObject> ObjectLookup(HGDIOBJ handle);
inline HGDIOBJ ObjectHandle(const GdiObject* object) { return object ? object->handle : nullptr; }
bool ObjectErase(HGDIOBJ handle);

template <class T>
std::shared_ptr<T> Lookup(HGDIOBJ handle, ObjKind kind) {
  auto o = ObjectLookup(handle);
  if (!o || o->kind != kind) return nullptr;
  return std::static_pointer_cast<T>(o);
}
inline std::shared_ptr<Dc> LookupDc(HDC hdc) { return Lookup<Dc>(hdc, ObjKind::Dc); }

// Runs `f` on a DC under the GDI lock; `fail` when the handle is not a DC.
template <class R, class F>
R WithDc(HDC hdc, R fail, F f) {
  GdiLock lock(GdiMutex());
  auto dc = LookupDc(hdc);
  if (!dc) {
    SetLastError(ERROR_INVALID_HANDLE);
    return fail;
  }
  return f(*dc);
}

// The stock objects that a fresh device context selects.
std::shared_ptr<Pen> StockPen(int which);
std::shared_ptr<Brush> StockBrush(int which);
std::shared_ptr<Font> StockFont();
std::shared_ptr<Bitmap> StockBitmap();  // the 1x1 monochrome bitmap of a new memory DC

// Region arithmetic over disjoint rectangle lists.
std::vector<RECT> RegionCombine(const std::vector<RECT>& a, const std::vector<RECT>& b, int mode);
int RegionComplexity(const std::vector<RECT>& rects);
RECT BoundingBox(const std::vector<RECT>& rects);

// Fresh device context on a bitmap (memory DCs, window DCs).
HDC DcCreate(std::shared_ptr<Bitmap> bitmap, bool memory, HWND window);

// Largest bitmap we allocate: any one side and the whole pixel count.
constexpr int kMaxBitmapSide = 32767;
constexpr int64_t kMaxBitmapPixels = int64_t(1) << 26;

}  // namespace platform::gdi
