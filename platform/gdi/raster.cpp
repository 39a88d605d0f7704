// Pixel engine: sources, mix modes, thin lines and masked figures.
#include "raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform::gdi {
namespace {

// Hatch patterns, one byte per row, the high bit the leftmost pixel.
constexpr uint8_t kHatches[6][8] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF},  // HS_HORIZONTAL
    {0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01},  // HS_VERTICAL
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // HS_FDIAGONAL
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // HS_BDIAGONAL
    {0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0xFF},  // HS_CROSS
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // HS_DIAGCROSS
};

// Dash patterns of cosmetic pens in pixels: on, off, on, off...
const std::vector<int>& CosmeticDashes(int style) {
  static const std::vector<int> none;
  static const std::vector<int> dash{18, 6};
  static const std::vector<int> dot{3, 3};
  static const std::vector<int> dashDot{9, 6, 3, 6};
  static const std::vector<int> dashDotDot{9, 3, 3, 3, 3, 3};
  static const std::vector<int> alternate{1, 1};
  switch (style) {
    case PS_DASH:
      return dash;
    case PS_DOT:
      return dot;
    case PS_DASHDOT:
      return dashDot;
    case PS_DASHDOTDOT:
      return dashDotDot;
    case PS_ALTERNATE:
      return alternate;
    default:
      return none;
  }
}

inline void Put(uint32_t& d, uint32_t s, int rop2) { d = rop2 == R2_COPYPEN ? s : Rop2(rop2, s, d); }

uint32_t DeviceColor(const Dc& dc, COLORREF c) {
  const uint32_t p = PixelFromColor(c);
  return dc.Mono() ? MonoPixel(p) : p;
}

RECT Intersect(const RECT& a, const RECT& b) {
  return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
}

}  // namespace

void BeginPixels(Dc& dc) {
  Bitmap* b = dc.s.bitmap.get();
  if (!b) return;
  b->Pull();
  if (b->surface) cairo_surface_flush(b->surface);
}

void EndPixels(Dc& dc) {
  Bitmap* b = dc.s.bitmap.get();
  if (!b) return;
  if (b->surface) cairo_surface_mark_dirty(b->surface);
  b->Push();
}

PaintSource SolidSource(Dc& dc, COLORREF color) {
  PaintSource s;
  s.color = DeviceColor(dc, color);
  return s;
}

bool PenSource(Dc& dc, PaintSource& out) {
  if (!dc.s.pen || dc.s.pen->style == PS_NULL) return false;
  // Every line and figure asks for it: only the fields of a solid source are set.
  out.brush = false;
  out.color = DeviceColor(dc, dc.s.pen->color);
  out.transparent = 0;
  out.origin = POINT{0, 0};
  return true;
}

bool BrushSource(Dc& dc, const Brush& brush, PaintSource& out) {
  out = PaintSource{};
  out.origin = dc.s.brushOrg;
  switch (brush.style) {
    case BS_SOLID:
      out = SolidSource(dc, brush.color);
      return true;
    case BS_HATCHED: {
      out.brush = true;
      const uint32_t fg = DeviceColor(dc, brush.color);
      const uint32_t bg = DeviceColor(dc, dc.s.bkColor);
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
          const bool on = (kHatches[brush.hatch][y] >> (7 - x)) & 1;
          out.pattern[size_t(y * 8 + x)] = on ? fg : bg;
          if (!on && dc.s.bkMode == TRANSPARENT) out.transparent |= uint64_t(1) << (y * 8 + x);
        }
      return true;
    }
    case BS_PATTERN: {
      out.brush = true;
      const uint32_t fg = DeviceColor(dc, dc.s.textColor);
      const uint32_t bg = DeviceColor(dc, dc.s.bkColor);
      for (size_t i = 0; i < 64; ++i) {
        const uint32_t p = brush.pattern[i];
        if (brush.monoPattern)
          out.pattern[i] = p ? bg : fg;
        else
          out.pattern[i] = dc.Mono() ? MonoPixel(p) : p;
      }
      return true;
    }
    default:
      return false;
  }
}

void FillDeviceRect(Dc& dc, RECT r, const PaintSource& src, int rop2) {
  Bitmap* b = dc.s.bitmap.get();
  if (!b || rop2 == R2_NOP) return;
  for (const RECT& c : dc.Clip()) {
    const RECT q = Intersect(r, c);
    // A clip rectangle beside the area (above or below is caught by the rows).
    if (q.right <= q.left) continue;
    // Whole rows lie one after the other: one run.
    if (!src.brush && rop2 == R2_COPYPEN && q.left == 0 && q.right == b->width && q.bottom > q.top) {
      FillPixels(b->pixels.data() + size_t(q.top) * b->width, size_t(q.bottom - q.top) * b->width, src.color);
      continue;
    }
    for (LONG y = q.top; y < q.bottom; ++y) {
      uint32_t* row = b->pixels.data() + size_t(y) * b->width;
      if (!src.brush && rop2 == R2_COPYPEN) {
        FillPixels(row + q.left, size_t(q.right - q.left), src.color);
        continue;
      }
      for (LONG x = q.left; x < q.right; ++x) {
        if (!src.brush) {
          Put(row[x], src.color, rop2);
        } else if (!src.Skips(x, y)) {
          Put(row[x], src.At(x, y), rop2);
        }
      }
    }
  }
}

namespace {

bool InClip(const std::vector<RECT>& clip, const RECT& box, LONG x, LONG y) {
  if (x < box.left || x >= box.right || y < box.top || y >= box.bottom) return false;
  if (clip.size() == 1) return true;
  for (const RECT& r : clip)
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
  return false;
}

// A solid thin level line (the runs of scan fills are many and short): the pixels from a
// towards b, b left out, as the walk of ThinLineIn would put them.
void LevelRun(Bitmap* bm, const std::vector<RECT>& clip, const RECT& box, POINT a, POINT b, const PaintSource& src,
              int rop2) {
  if (a.y < box.top || a.y >= box.bottom) return;
  const LONG lo = std::max<LONG>(a.x <= b.x ? a.x : b.x + 1, box.left);
  const LONG hi = std::min<LONG>(a.x <= b.x ? b.x : a.x + 1, box.right);
  if (lo >= hi) return;
  uint32_t* row = bm->pixels.data() + size_t(a.y) * bm->width;
  // One clip rectangle is the box itself: the run is one stretch of the row.
  if (clip.size() == 1) {
    if (rop2 == R2_COPYPEN) {
      FillPixels(row + lo, size_t(hi - lo), src.color);
      return;
    }
    for (LONG x = lo; x < hi; ++x) row[x] = Rop2(rop2, src.color, row[x]);
    return;
  }
  for (LONG x = lo; x < hi; ++x)
    if (InClip(clip, box, x, a.y)) Put(row[x], src.color, rop2);
}

bool SolidPen(const Pen& pen) {
  if (pen.style == PS_USERSTYLE) return pen.userStyle.empty();
  return CosmeticDashes(pen.style).empty();
}

// A thin line within the DC's clip, which the caller looked up.
void ThinLineIn(Dc& dc, const std::vector<RECT>& clip, const RECT& box, POINT a, POINT b, const PaintSource& src,
                int rop2) {
  Bitmap* bm = dc.s.bitmap.get();
  auto inside = [&](LONG x, LONG y) { return InClip(clip, box, x, y); };

  const Pen& pen = *dc.s.pen;
  std::vector<int> userDashes;
  if (pen.style == PS_USERSTYLE)
    for (DWORD d : pen.userStyle) userDashes.push_back(std::max<int>(1, int(d)));
  const std::vector<int>& dashes = pen.style == PS_USERSTYLE ? userDashes : CosmeticDashes(pen.style);
  int period = 0;
  for (int d : dashes) period += d;
  if (period == 0 && a.y == b.y) return LevelRun(bm, clip, box, a, b, src, rop2);
  const bool opaqueGaps = dc.s.bkMode == OPAQUE;
  const uint32_t gapColor = DeviceColor(dc, dc.s.bkColor);

  // Bresenham's walk along the major axis; `minor` steps of the other axis are spread
  // by an error term that starts at half the major length.
  const int64_t dx = std::llabs(int64_t(b.x) - a.x), dy = std::llabs(int64_t(b.y) - a.y);
  const int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
  const bool xMajor = dx >= dy;
  const int64_t major = xMajor ? dx : dy, minor = xMajor ? dy : dx;
  const int smajor = xMajor ? sx : sy, sminor = xMajor ? sy : sx;
  const int64_t amajor = xMajor ? a.x : a.y, aminor = xMajor ? a.y : a.x;
  const int64_t e0 = major / 2;

  // Only the steps near the clip box are walked: a line far longer than the surface
  // costs no more than one across it.
  const int64_t loMajor = (xMajor ? box.left : box.top) - 2, hiMajor = (xMajor ? box.right : box.bottom) + 2;
  const int64_t loMinor = (xMajor ? box.top : box.left) - 2, hiMinor = (xMajor ? box.bottom : box.right) + 2;
  double t0 = 0, t1 = double(major);
  auto limit = [&](double start, double slope, double lo, double hi) {
    if (slope == 0) {
      if (start < lo || start > hi) t1 = -1;
      return;
    }
    double u = (lo - start) / slope, v = (hi - start) / slope;
    if (u > v) std::swap(u, v);
    t0 = std::max(t0, u);
    t1 = std::min(t1, v);
  };
  limit(double(amajor), double(smajor), double(loMajor), double(hiMajor));
  if (major > 0) limit(double(aminor), double(sminor) * double(minor) / double(major), double(loMinor), double(hiMinor));
  if (t1 < t0) {
    if (period) dc.styleCounter += int(major % period);
    return;
  }
  const int64_t first = std::clamp<int64_t>(int64_t(std::floor(t0)) - 2, 0, major);
  const int64_t last = std::clamp<int64_t>(int64_t(std::ceil(t1)) + 2, first, major);

  // The state after `first` steps, exactly as the walk would have reached it.
  const int64_t q = first * minor - e0;
  const int64_t k = q <= 0 ? 0 : (q + major - 1) / major;
  int64_t err = e0 - first * minor + k * major;
  int64_t pmajor = amajor + smajor * first, pminor = aminor + sminor * k;
  if (period) dc.styleCounter = int((dc.styleCounter + first) % period);
  for (int64_t i = first; i < last; ++i) {
    bool on = true;
    if (period) {
      int pos = dc.styleCounter % period;
      size_t d = 0;
      while (pos >= dashes[d]) pos -= dashes[d++];
      on = (d % 2) == 0;
      dc.styleCounter = (dc.styleCounter + 1) % period;
    }
    const int64_t x = xMajor ? pmajor : pminor, y = xMajor ? pminor : pmajor;
    if ((on || opaqueGaps) && inside(LONG(x), LONG(y)))
      Put(bm->pixels[size_t(y) * bm->width + size_t(x)], on ? src.color : gapColor, rop2);
    pmajor += smajor;
    err -= minor;
    if (err < 0) {
      pminor += sminor;
      err += major;
    }
  }
  if (period) dc.styleCounter = int((dc.styleCounter + (major - last)) % period);
}

}  // namespace

void ThinLine(Dc& dc, POINT a, POINT b, const PaintSource& src, int rop2) {
  if (!dc.s.bitmap || rop2 == R2_NOP) return;
  const std::vector<RECT>& clip = dc.Clip();
  if (clip.empty()) return;
  ThinLineIn(dc, clip, dc.ClipBox(), a, b, src, rop2);
}

void ThinPolylines(Dc& dc, const POINT* points, const DWORD* counts, DWORD polylines, const PaintSource& src,
                   int rop2) {
  if (!dc.s.bitmap || rop2 == R2_NOP) return;
  const std::vector<RECT>& clip = dc.Clip();
  if (clip.empty()) return;
  const RECT box = dc.ClipBox();
  const bool solid = SolidPen(*dc.s.pen);
  // The runs of a scan fill: level two-point lines of a solid pen copied into one clip
  // rectangle, each a stretch of its row, without a call per run.
  if (solid && clip.size() == 1 && rop2 == R2_COPYPEN) {
    Bitmap* bm = dc.s.bitmap.get();
    // Every polyline starts the pen's style afresh, as below.
    if (polylines) dc.styleCounter = 0;
    for (DWORD i = 0; i < polylines; points += counts[i++]) {
      const POINT a = points[0], b = points[1];
      if (counts[i] != 2 || a.y != b.y) {
        dc.styleCounter = 0;
        for (DWORD j = 1; j < counts[i]; ++j) {
          if (points[j - 1].y == points[j].y) LevelRun(bm, clip, box, points[j - 1], points[j], src, rop2);
          else ThinLineIn(dc, clip, box, points[j - 1], points[j], src, rop2);
        }
        continue;
      }
      if (a.y < box.top || a.y >= box.bottom) continue;
      const LONG lo = std::max<LONG>(a.x <= b.x ? a.x : b.x + 1, box.left);
      const LONG hi = std::min<LONG>(a.x <= b.x ? b.x : a.x + 1, box.right);
      uint32_t* row = bm->pixels.data() + size_t(a.y) * bm->width;
      for (LONG x = lo; x < hi; ++x) row[x] = src.color;
    }
    return;
  }
  for (DWORD i = 0; i < polylines; points += counts[i++]) {
    dc.styleCounter = 0;
    for (DWORD j = 1; j < counts[i]; ++j) {
      const POINT a = points[j - 1], b = points[j];
      if (solid && a.y == b.y) LevelRun(dc.s.bitmap.get(), clip, box, a, b, src, rop2);
      else ThinLineIn(dc, clip, box, a, b, src, rop2);
    }
  }
}

void PaintFigure(Dc& dc, RECT box, const std::function<void(cairo_t*)>& draw, const PaintSource& src,
                 int rop2) {
  Bitmap* bm = dc.s.bitmap.get();
  if (!bm || rop2 == R2_NOP) return;
  const std::vector<RECT>& clip = dc.Clip();
  box = Intersect(box, dc.ClipBox());
  const int w = box.right - box.left, h = box.bottom - box.top;
  if (w <= 0 || h <= 0) return;
  const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_A8, w);
  thread_local std::vector<uint8_t> mask;
  mask.assign(size_t(stride) * h, 0);
  cairo_surface_t* surface = cairo_image_surface_create_for_data(mask.data(), CAIRO_FORMAT_A8, w, h, stride);
  cairo_t* cr = cairo_create(surface);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_translate(cr, -box.left, -box.top);
  draw(cr);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  cairo_surface_destroy(surface);

  for (const RECT& c : clip) {
    const RECT q = Intersect(box, c);
    for (LONG y = q.top; y < q.bottom; ++y) {
      const uint8_t* m = mask.data() + size_t(y - box.top) * stride - box.left;
      uint32_t* row = bm->pixels.data() + size_t(y) * bm->width;
      for (LONG x = q.left; x < q.right; ++x) {
        if (m[x] < 128) continue;
        if (!src.brush) {
          Put(row[x], src.color, rop2);
        } else if (!src.Skips(x, y)) {
          Put(row[x], src.At(x, y), rop2);
        }
      }
    }
  }
}

}  // namespace platform::gdi
