// Lines, polylines and single pixels.
#include "paint.h"

using namespace platform::gdi;

namespace {

// Clip rectangles are half-open: one from 0 to 10 holds x = 9 but not x = 10. SetPixel and
// GetPixel index the pixel array directly once this has passed, and an empty clip lets no point
// through.
bool InClip(Dc& dc, POINT p) {
  for (const RECT& r : dc.Clip())
    if (p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom) return true;
  return false;
}

}  // namespace

TARVO_EXPORT BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT lppt) {
  GdiLock lock(GdiMutex());
  auto dc = LookupDc(hdc);
  if (!dc) return FALSE;
  // The old position must be handed out before the next line overwrites it.
  if (lppt) *lppt = dc->s.position;
  dc->s.position = POINT{x, y};
  // A move starts the pen's dash pattern afresh. LineTo leaves the counter alone, so a chain of
  // LineTo calls carries its dashes round the corners.
  dc->styleCounter = 0;
  return TRUE;
}

TARVO_EXPORT BOOL LineTo(HDC hdc, int x, int y) {
  return DrawOn(hdc, [x, y](Dc& dc) {
    // The current position is kept in logical units and converted only here, so a mapping changed
    // since the last move applies to both ends.
    const POINT points[2] = {dc.ToDevice(dc.s.position.x, dc.s.position.y), dc.ToDevice(x, y)};
    StrokePoints(dc, points, 2, false);
    dc.s.position = POINT{x, y};
    return TRUE;
  });
}

TARVO_EXPORT BOOL Polyline(HDC hdc, const POINT* apt, int cpt) {
  if (!apt || cpt < 2) return FALSE;
  return DrawOn(hdc, [&](Dc& dc) {
    const std::vector<POINT> points = DevicePoints(dc, apt, cpt);
    dc.styleCounter = 0;
    StrokePoints(dc, points.data(), cpt, false);
    return TRUE;
  });
}

// Many polylines in one call, each drawn as Polyline draws it; the current position is
// neither used nor moved.
TARVO_EXPORT BOOL PolyPolyline(HDC hdc, const POINT* apt, const DWORD* asz, DWORD csz) {
  if (!apt || !asz || csz == 0) return FALSE;
  size_t total = 0;
  for (DWORD i = 0; i < csz; ++i) {
    // Both each count and the running total are bounded before anything is drawn, so a bad count
    // late in the list leaves no half-drawn figure, and the total fits the int casts below.
    if (asz[i] < 2 || asz[i] > 0x1000000) return FALSE;
    total += asz[i];
    if (total > 0x1000000) return FALSE;
  }
  return DrawOn(hdc, [&](Dc& dc) {
    // A thin pen on pixels: every segment a thin line, the clip and colour looked up
    // once, the caller's points taken as they are where they are device points already.
    PaintSource thin;
    if (!dc.vectorCr && dc.s.pen && dc.s.pen->style != PS_NULL && ThinPen(dc) && PenSource(dc, thin)) {
      if (dc.IdentityMapping()) {
        ThinPolylines(dc, apt, asz, csz, thin, dc.s.rop2);
      } else {
        const std::vector<POINT> device = DevicePoints(dc, apt, int(total));
        ThinPolylines(dc, device.data(), asz, csz, thin, dc.s.rop2);
      }
      return TRUE;
    }
    const std::vector<POINT> points = DevicePoints(dc, apt, int(total));
    // k is where the current polyline starts in the shared point array: counts of 3 and 2 give
    // starts 0 and 3.
    size_t k = 0;
    for (DWORD i = 0; i < csz; ++i) {
      dc.styleCounter = 0;
      StrokePoints(dc, points.data() + k, int(asz[i]), false);
      k += asz[i];
    }
    return TRUE;
  });
}

TARVO_EXPORT BOOL PolylineTo(HDC hdc, const POINT* apt, DWORD cpt) {
  if (!apt || cpt == 0 || cpt > 0x7FFFFFFF) return FALSE;
  return DrawOn(hdc, [&](Dc& dc) {
    // The current position goes in front, so a single point already makes a segment. The dash
    // counter is not reset, unlike in Polyline.
    std::vector<POINT> logical{dc.s.position};
    logical.insert(logical.end(), apt, apt + cpt);
    const std::vector<POINT> points = DevicePoints(dc, logical.data(), int(logical.size()));
    StrokePoints(dc, points.data(), int(points.size()), false);
    dc.s.position = apt[cpt - 1];
    return TRUE;
  });
}

TARVO_EXPORT COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
  // Stays CLR_INVALID when the point is clipped or the DC has no bitmap, which is how SetPixelV
  // tells failure.
  COLORREF result = CLR_INVALID;
  DrawOn(hdc, [&](Dc& dc) {
    const POINT p = dc.ToDevice(x, y);
    if (!dc.s.bitmap || !InClip(dc, p)) return FALSE;
    const uint32_t pixel = SolidSource(dc, color).color;
    dc.s.bitmap->pixels[size_t(p.y) * dc.s.bitmap->width + p.x] = pixel;
    result = ColorFromPixel(pixel);
    return TRUE;
  });
  return result;
}

TARVO_EXPORT BOOL SetPixelV(HDC hdc, int x, int y, COLORREF color) {
  return SetPixel(hdc, x, y, color) != CLR_INVALID;
}

TARVO_EXPORT COLORREF GetPixel(HDC hdc, int x, int y) {
  GdiLock lock(GdiMutex());
  auto dc = LookupDc(hdc);
  if (!dc || !dc->s.bitmap) return CLR_INVALID;
  const POINT p = dc->ToDevice(x, y);
  if (!InClip(*dc, p)) return CLR_INVALID;
  BeginPixels(*dc);
  return ColorFromPixel(dc->s.bitmap->pixels[size_t(p.y) * dc->s.bitmap->width + p.x]);
}
