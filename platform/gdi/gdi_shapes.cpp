// Closed figures (polygons, rectangles, ellipses, arcs, pies, chords) and the
// rectangle helpers of USER that paint with brushes.
#include <cmath>

#include "paint.h"

using namespace platform::gdi;

namespace {

// No check for room here: a box 3 wide inset by 2 comes out with left 2 and right 1. Callers rely
// on `Empty` to catch such an inverted box.
RECT Inset(RECT r, int d) { return RECT{r.left + d, r.top + d, r.right - d, r.bottom - d}; }
bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

void AddRect(cairo_t* cr, const RECT& r) {
  // An inverted box must be dropped here, since cairo takes negative sizes and would still enclose
  // an area with them, cutting a hole into a ring that should be solid.
  if (!Empty(r)) cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
}

void AddEllipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  // A zero radius would give a matrix that cannot be inverted, which puts the cairo context into
  // an error state.
  if (rx <= 0 || ry <= 0) return;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  // Without a new sub-path, cairo_arc would draw a line from the current point, here the end of
  // the ring's other outline, to its own start.
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_close_path(cr);
  cairo_restore(cr);
}

void AddEllipseIn(cairo_t* cr, const RECT& r) {
  AddEllipse(cr, (r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0, (r.right - r.left) / 2.0,
             (r.bottom - r.top) / 2.0);
}

// `ew` and `eh` are the whole width and height of the corner ellipse. Half of each is the radius,
// limited to half the side, so oversized corners turn the figure into an ellipse.
void AddRoundRect(cairo_t* cr, const RECT& r, double ew, double eh) {
  if (Empty(r)) return;
  const double rx = std::min(ew / 2, (r.right - r.left) / 2.0), ry = std::min(eh / 2, (r.bottom - r.top) / 2.0);
  if (rx <= 0 || ry <= 0) {
    AddRect(cr, r);
    return;
  }
  // Each corner is a quarter turn, clockwise on the screen. The straight sides are not drawn
  // explicitly: cairo_arc joins its start to the end of the previous corner, so the order of the
  // four calls matters.
  auto corner = [&](double cx, double cy, double a0) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, a0, a0 + M_PI / 2);
    cairo_restore(cr);
  };
  cairo_new_sub_path(cr);
  corner(r.right - rx, r.top + ry, -M_PI / 2);
  corner(r.right - rx, r.bottom - ry, 0);
  corner(r.left + rx, r.bottom - ry, M_PI / 2);
  corner(r.left + rx, r.top + ry, M_PI);
  cairo_close_path(cr);
}

// The box the pen's outline covers: inside-frame and thin pens stay within the
// figure's box, wider pens straddle its edge.
RECT OuterBox(const Dc& dc, RECT box, int width) {
  // The box grows by width - 1 in each direction, the odd pixel going right and down: 10..20
  // becomes 9..21 for width 3 and 9..22 for width 4. A missing pen has width 0, so the first test
  // keeps it from being dereferenced.
  if (width <= 1 || dc.s.pen->style == PS_INSIDEFRAME) return box;
  const int half = (width - 1) / 2;
  return RECT{box.left - half, box.top - half, box.right - half + width - 1, box.bottom - half + width - 1};
}

// Outline width in device pixels; 0 means there is no outline to paint.
int OutlineWidth(const Dc& dc) {
  if (!dc.s.pen || dc.s.pen->style == PS_NULL) return 0;
  return ThinPen(dc) ? 1 : dc.ScaleX(dc.s.pen->width);
}

// A figure given by its box: filled inside the pen's ring, ring painted with the pen.
template <class AddShape>
void RingFigure(Dc& dc, RECT box, AddShape add) {
  // `add` is called with differing boxes and must add nothing for an empty one. With a box 3 wide
  // and a pen of 5, outer is -2..5 and inner is 3..0, so the ring has no hole and the pen covers
  // all of outer.
  const int width = OutlineWidth(dc);
  if (width == 0) {
    // With no pen, GDI fills one pixel less to the right and below.
    const RECT inner{box.left, box.top, box.right - 1, box.bottom - 1};
    FillPath(dc, inner, [&](cairo_t* cr) { add(cr, inner); }, false);
    return;
  }
  const RECT outer = OuterBox(dc, box, width);
  const RECT inner = Inset(outer, width);
  FillPath(dc, inner, [&](cairo_t* cr) { add(cr, inner); }, false);
  FillWithPen(dc, outer, [&](cairo_t* cr) {
    add(cr, outer);
    add(cr, inner);
  });
}

// A rectangle on a raster DC as RingFigure paints it, its inside and each band of its
// ring filled as the rectangles they are instead of rasterised over the whole box: the
// same pixels, painted once each, in the same order. An inside the ring leaves no room
// for is left out of the ring too, as the even-odd ring of an empty inside leaves it.
void RectangleOnPixels(Dc& dc, RECT box) {
  const int width = OutlineWidth(dc);
  const RECT outer = width == 0 ? box : OuterBox(dc, box, width);
  const RECT inner = width == 0 ? RECT{box.left, box.top, box.right - 1, box.bottom - 1} : Inset(outer, width);
  PaintSource fill;
  if (!Empty(inner) && dc.s.brush && BrushSource(dc, *dc.s.brush, fill)) FillDeviceRect(dc, inner, fill, dc.s.rop2);
  PaintSource pen;
  if (width == 0 || !PenSource(dc, pen)) return;
  if (Empty(inner)) {
    FillDeviceRect(dc, outer, pen, dc.s.rop2);
    return;
  }
  // The top and bottom bands take the full width and the side bands only the inner height.
  // Overlapping corners would be combined twice, which shows with raster operations such as XOR.
  FillDeviceRect(dc, RECT{outer.left, outer.top, outer.right, inner.top}, pen, dc.s.rop2);
  FillDeviceRect(dc, RECT{outer.left, inner.top, inner.left, inner.bottom}, pen, dc.s.rop2);
  FillDeviceRect(dc, RECT{inner.right, inner.top, outer.right, inner.bottom}, pen, dc.s.rop2);
  FillDeviceRect(dc, RECT{outer.left, inner.bottom, outer.right, outer.bottom}, pen, dc.s.rop2);
}

// Centre and radii are in device pixels. `a1` and `a2` are radians on the unit circle that is
// scaled to the ellipse, not angles measured on the screen.
struct ArcGeometry {
  double cx, cy, rx, ry, a1, a2;
  bool clockwise;
  POINT start, end;
};

// The ellipse of a box with the start and end radials through two points; the curve
// runs through pixel centres.
ArcGeometry MakeArc(const Dc& dc, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) {
  const RECT box = DeviceBox(dc, left, top, right, bottom);
  const POINT p1 = dc.ToDevice(x1, y1), p2 = dc.ToDevice(x2, y2);
  ArcGeometry g{};
  g.cx = (box.left + box.right) / 2.0;
  g.cy = (box.top + box.bottom) / 2.0;
  // One pixel less than the box, because the curve joins pixel centres: a box 0..11 has centre 5.5
  // and radius 5, reaching from 0.5 to 10.5. The minimum of 0.5 keeps the divisions below and the
  // later scaling away from zero.
  g.rx = std::max(0.5, (box.right - box.left - 1) / 2.0);
  g.ry = std::max(0.5, (box.bottom - box.top - 1) / 2.0);
  // Dividing by the radii first turns the ellipse into a circle, so the angle found is where the
  // radial crosses the curve. The point itself may lie anywhere along that radial.
  g.a1 = std::atan2((p1.y + 0.5 - g.cy) / g.ry, (p1.x + 0.5 - g.cx) / g.rx);
  g.a2 = std::atan2((p2.y + 0.5 - g.cy) / g.ry, (p2.x + 0.5 - g.cx) / g.rx);
  g.clockwise = dc.s.arcDirection == AD_CLOCKWISE;
  auto at = [&](double a) {
    return POINT{LONG(std::floor(g.cx + g.rx * std::cos(a))), LONG(std::floor(g.cy + g.ry * std::sin(a)))};
  };
  g.start = at(g.a1);
  g.end = at(g.a2);
  return g;
}

// Counter-clockwise on the screen is the negative direction of cairo's angles (y down).
void AddArc(cairo_t* cr, const ArcGeometry& g, bool moveFirst) {
  // Both angles come from atan2, so the end may lie on the wrong side of the start for the chosen
  // direction. Going counter-clockwise from 0, an end of pi/2 becomes -3pi/2, three quarters of a
  // turn. Equal angles must be moved too: they mean the whole ellipse, where cairo would draw
  // nothing.
  double a2 = g.a2;
  if (g.clockwise) {
    if (a2 <= g.a1) a2 += 2 * M_PI;
  } else if (a2 >= g.a1) {
    a2 -= 2 * M_PI;
  }
  cairo_save(cr);
  cairo_translate(cr, g.cx, g.cy);
  cairo_scale(cr, g.rx, g.ry);
  // Without the new sub-path, cairo adds a line from the current point to the start of the arc. A
  // pie's first radial and the joining line of `ArcTo` come from this.
  if (moveFirst) cairo_new_sub_path(cr);
  if (g.clockwise)
    cairo_arc(cr, 0, 0, 1, g.a1, a2);
  else
    cairo_arc_negative(cr, 0, 0, 1, g.a1, a2);
  cairo_restore(cr);
}

// Casting to LONG cuts towards zero, so the margins cover lost fractions on either side of the
// origin as well as the exclusive right and bottom edges. Centre 5.5 with radius 5 gives -1..12.
// The pen's width is not included.
RECT ArcBox(const ArcGeometry& g) {
  return RECT{LONG(g.cx - g.rx) - 1, LONG(g.cy - g.ry) - 1, LONG(g.cx + g.rx) + 2, LONG(g.cy + g.ry) + 2};
}

// Open is stroked only; Chord closes the curve straight from end to start; Pie closes it through
// the centre.
enum class ArcKind { Open, Chord, Pie };

BOOL ArcFigure(HDC hdc, int l, int t, int r, int b, int x1, int y1, int x2, int y2, ArcKind kind) {
  return DrawOn(hdc, [&](Dc& dc) {
    const ArcGeometry g = MakeArc(dc, l, t, r, b, x1, y1, x2, y2);
    auto path = [&](cairo_t* cr) {
      // Starting at the centre makes closing the path draw the second radial back to it.
      if (kind == ArcKind::Pie) cairo_move_to(cr, g.cx, g.cy);
      AddArc(cr, g, kind != ArcKind::Pie);
      if (kind != ArcKind::Open) cairo_close_path(cr);
    };
    // The same path serves both steps, and the fill comes first so that the outline lies over its
    // edge.
    if (kind != ArcKind::Open) FillPath(dc, ArcBox(g), path, false);
    StrokePath(dc, ArcBox(g), path);
    return TRUE;
  });
}

// The one-pixel frame of a rectangle as up to four disjoint strips.
int FrameSides(const RECT& r, RECT out[4]) {
  // Expects a non-empty rectangle and returns the number of strips written. A height of 1 gives
  // one strip and a height of 2 gives two; the side strips appear from 3 on and leave out the
  // corner pixels.
  int n = 0;
  out[n++] = RECT{r.left, r.top, r.right, r.top + 1};
  if (r.bottom - r.top > 1) out[n++] = RECT{r.left, r.bottom - 1, r.right, r.bottom};
  if (r.bottom - r.top > 2) {
    out[n++] = RECT{r.left, r.top + 1, r.left + 1, r.bottom - 1};
    if (r.right - r.left > 1) out[n++] = RECT{r.right - 1, r.top + 1, r.right, r.bottom - 1};
  }
  return n;
}

HBRUSH BrushOrSysColor(HBRUSH hbr) {
  // (HBRUSH)(COLOR_xxx + 1) names a system colour, as USER accepts it.
  const auto value = reinterpret_cast<uintptr_t>(hbr);
  // Values 1 to 31 are taken as colours before any handle lookup: 6 asks for colour index 5. Null
  // passes through unchanged.
  if (value > 0 && value <= 31) return GetSysColorBrush(int(value - 1));
  return hbr;
}

// Paints a device rectangle with a brush handle in copy mode; false for a bad brush.
bool PaintWithBrush(Dc& dc, const RECT& r, HBRUSH hbr) {
  auto brush = Lookup<Brush>(BrushOrSysColor(hbr), ObjKind::Brush);
  if (!brush) return false;
  PaintSource src;
  // A valid brush that yields no paint source still counts as success. The DC's own raster
  // operation is not used.
  if (BrushSource(dc, *brush, src)) PaintDeviceRect(dc, r, src, R2_COPYPEN);
  return true;
}

}  // namespace

TARVO_EXPORT BOOL Polygon(HDC hdc, const POINT* apt, int cpt) {
  if (!apt || cpt < 2) return FALSE;
  return DrawOn(hdc, [&](Dc& dc) {
    const std::vector<POINT> points = DevicePoints(dc, apt, cpt);
    FillPath(
        dc, PointsBox(points, 1),
        [&](cairo_t* cr) {
          cairo_move_to(cr, points[0].x, points[0].y);
          for (const POINT& p : points) cairo_line_to(cr, p.x, p.y);
          cairo_close_path(cr);
        },
        dc.s.polyFillMode == WINDING);
    // The dash pattern starts afresh at the first vertex instead of continuing from an earlier
    // line.
    dc.styleCounter = 0;
    StrokePoints(dc, points.data(), cpt, true);
    return TRUE;
  });
}

TARVO_EXPORT BOOL PolyPolygon(HDC hdc, const POINT* apt, const INT* asz, int csz) {
  if (!apt || !asz || csz <= 0) return FALSE;
  int total = 0;
  for (int i = 0; i < csz; ++i) {
    // All counts are checked before drawing starts, so one bad count leaves the DC untouched.
    if (asz[i] < 2 || asz[i] > 0x1000000) return FALSE;
    total += asz[i];
  }
  return DrawOn(hdc, [&](Dc& dc) {
    const std::vector<POINT> points = DevicePoints(dc, apt, total);
    // All polygons go into one path, so the fill mode works across them: in ALTERNATE mode, a
    // polygon inside another becomes a hole.
    FillPath(
        dc, PointsBox(points, 1),
        [&](cairo_t* cr) {
          size_t k = 0;
          for (int i = 0; i < csz; ++i) {
            cairo_move_to(cr, points[k].x, points[k].y);
            for (int j = 1; j < asz[i]; ++j) cairo_line_to(cr, points[k + j].x, points[k + j].y);
            cairo_close_path(cr);
            k += size_t(asz[i]);
          }
        },
        dc.s.polyFillMode == WINDING);
    // `k` is the index of the current polygon's first point in the shared array; with counts 4 and
    // 3 the second starts at points[4]. Each outline is closed on its own and restarts its dashes.
    size_t k = 0;
    for (int i = 0; i < csz; ++i) {
      dc.styleCounter = 0;
      StrokePoints(dc, points.data() + k, asz[i], true);
      k += size_t(asz[i]);
    }
    return TRUE;
  });
}

TARVO_EXPORT BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
  return DrawOn(hdc, [&](Dc& dc) {
    const RECT box = DeviceBox(dc, left, top, right, bottom);
    if (Empty(box)) return TRUE;
    if (OutlineWidth(dc) == 1) {
      // A thin outline is a closed run of thin lines, so styled pens dash it and every
      // pixel is drawn once.
      const RECT inner = Inset(box, 1);
      PaintSource fill;
      if (dc.vectorCr) FillPath(dc, inner, [&](cairo_t* cr) { AddRect(cr, inner); }, false);
      else if (!Empty(inner) && dc.s.brush && BrushSource(dc, *dc.s.brush, fill)) FillDeviceRect(dc, inner, fill, dc.s.rop2);
      // The right and bottom edges are exclusive, so the line runs through the last pixels inside:
      // a box 0..10 has corners at 0 and 9.
      const POINT corners[4] = {{box.left, box.top},
                                {box.right - 1, box.top},
                                {box.right - 1, box.bottom - 1},
                                {box.left, box.bottom - 1}};
      dc.styleCounter = 0;
      StrokePoints(dc, corners, 4, true);
      return TRUE;
    }
    if (dc.vectorCr) RingFigure(dc, box, AddRect);
    else RectangleOnPixels(dc, box);
    return TRUE;
  });
}

TARVO_EXPORT BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int width, int height) {
  return DrawOn(hdc, [&](Dc& dc) {
    const RECT box = DeviceBox(dc, left, top, right, bottom);
    // The difference of two mapped points cancels the origins and leaves a plain length.
    const double ew = dc.ScaleX(width), eh = std::abs(dc.ToDeviceY(height) - dc.ToDeviceY(0));
    RingFigure(dc, box, [&](cairo_t* cr, const RECT& r) {
      // The corners shrink or grow as much as the sides, which keeps both edges of the ring
      // concentric. For a box 100 wide, a pen of 4 and corners of 20, outer is 103 wide with
      // corners of 23 and inner 95 with 15: the radii 11.5 and 7.5 differ by the pen's width. One
      // value serves both axes, as the insets are equal on all sides.
      const double shrink = (box.right - box.left) - (r.right - r.left);
      AddRoundRect(cr, r, std::max(0.0, ew - shrink), std::max(0.0, eh - shrink));
    });
    return TRUE;
  });
}

TARVO_EXPORT BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom) {
  return DrawOn(hdc, [&](Dc& dc) {
    RingFigure(dc, DeviceBox(dc, left, top, right, bottom), AddEllipseIn);
    return TRUE;
  });
}

// The first two points give the ellipse's box; the last two fix the radials where the curve starts
// and ends. The current position is neither read nor moved, unlike in `ArcTo`.
TARVO_EXPORT BOOL Arc(HDC hdc, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  return ArcFigure(hdc, x1, y1, x2, y2, x3, y3, x4, y4, ArcKind::Open);
}

TARVO_EXPORT BOOL Chord(HDC hdc, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  return ArcFigure(hdc, x1, y1, x2, y2, x3, y3, x4, y4, ArcKind::Chord);
}

TARVO_EXPORT BOOL Pie(HDC hdc, int left, int top, int right, int bottom, int xr1, int yr1, int xr2, int yr2) {
  return ArcFigure(hdc, left, top, right, bottom, xr1, yr1, xr2, yr2, ArcKind::Pie);
}

TARVO_EXPORT BOOL ArcTo(HDC hdc, int left, int top, int right, int bottom, int xr1, int yr1, int xr2, int yr2) {
  return DrawOn(hdc, [&](Dc& dc) {
    const ArcGeometry g = MakeArc(dc, left, top, right, bottom, xr1, yr1, xr2, yr2);
    const POINT from = dc.ToDevice(dc.s.position.x, dc.s.position.y);
    RECT box = ArcBox(g);
    // The box must also take in the pixel at the current position, where the joining line begins;
    // the + 1 makes the exclusive edges include it.
    box = RECT{std::min(box.left, from.x), std::min(box.top, from.y), std::max(box.right, from.x + 1),
               std::max(box.bottom, from.y + 1)};
    StrokePath(dc, box, [&](cairo_t* cr) {
      // The half pixel aims at the pixel's centre, where the arc's own geometry runs.
      cairo_move_to(cr, from.x + 0.5, from.y + 0.5);
      AddArc(cr, g, false);
    });
    POINT end = g.end;
    // The position is kept in logical units, so the arc's end pixel is mapped back before it is
    // stored.
    dc.ToLogical(&end, 1);
    dc.s.position = end;
    return TRUE;
  });
}

TARVO_EXPORT int FillRect(HDC hDC, const RECT* lprc, HBRUSH hbr) {
  if (!lprc) return FALSE;
  return DrawOn(hDC, [&](Dc& dc) {
    return BOOL(PaintWithBrush(dc, DeviceBox(dc, lprc->left, lprc->top, lprc->right, lprc->bottom), hbr));
  });
}

// The strips are cut after mapping to the device, so the frame stays one pixel thick at any scale.
// An empty rectangle succeeds without the brush being looked at.
TARVO_EXPORT int FrameRect(HDC hDC, const RECT* lprc, HBRUSH hbr) {
  if (!lprc) return FALSE;
  return DrawOn(hDC, [&](Dc& dc) {
    const RECT r = DeviceBox(dc, lprc->left, lprc->top, lprc->right, lprc->bottom);
    if (Empty(r)) return TRUE;
    RECT sides[4];
    const int n = FrameSides(r, sides);
    for (int i = 0; i < n; ++i)
      if (!PaintWithBrush(dc, sides[i], hbr)) return FALSE;
    return TRUE;
  });
}

TARVO_EXPORT BOOL InvertRect(HDC hDC, const RECT* lprc) {
  if (!lprc) return FALSE;
  return DrawOn(hDC, [&](Dc& dc) {
    // R2_NOT uses only the pixels already there, so an empty paint source is enough.
    PaintDeviceRect(dc, DeviceBox(dc, lprc->left, lprc->top, lprc->right, lprc->bottom), PaintSource{}, R2_NOT);
    return TRUE;
  });
}

TARVO_EXPORT BOOL DrawFocusRect(HDC hDC, const RECT* lprc) {
  if (!lprc) return FALSE;
  return DrawOn(hDC, [&](Dc& dc) {
    const RECT r = DeviceBox(dc, lprc->left, lprc->top, lprc->right, lprc->bottom);
    // A printer page gets no focus frame, and the call still reports success.
    if (Empty(r) || dc.vectorCr) return TRUE;
    // Every other pixel of the frame is inverted, so a second call removes it.
    PaintSource dots{};
    dots.brush = true;
    // Bit i stands for row i / 8 and column i % 8 of an 8x8 tile, and a set bit leaves the pixel
    // alone. Bit 1 (row 0, column 1) has an odd sum and is skipped; bit 9 (row 1, column 1) is
    // even and is inverted.
    for (int i = 0; i < 64; ++i)
      if (((i / 8) + (i % 8)) % 2) dots.transparent |= uint64_t(1) << i;
    RECT sides[4];
    const int n = FrameSides(r, sides);
    // This relies on the strips being disjoint: a corner inverted twice would vanish from the
    // frame.
    for (int i = 0; i < n; ++i) FillDeviceRect(dc, sides[i], dots, R2_NOT);
    return TRUE;
  });
}
