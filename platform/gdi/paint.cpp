// Pen and brush painting of paths, shared by lines, figures and printer pages.
#include "paint.h"

#include <algorithm>

namespace platform::gdi {
namespace {

void SetPenStyle(const Dc& dc, cairo_t* cr, double width) {
  const Pen& pen = *dc.s.pen;
  cairo_set_line_width(cr, width);
  const DWORD cap = pen.fullStyle & PS_ENDCAP_MASK;
  const DWORD join = pen.fullStyle & PS_JOIN_MASK;
  cairo_set_line_cap(cr, cap == PS_ENDCAP_SQUARE ? CAIRO_LINE_CAP_SQUARE
                         : cap == PS_ENDCAP_FLAT ? CAIRO_LINE_CAP_BUTT
                                                 : CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, join == PS_JOIN_BEVEL ? CAIRO_LINE_JOIN_BEVEL
                          : join == PS_JOIN_MITER ? CAIRO_LINE_JOIN_MITER
                                                  : CAIRO_LINE_JOIN_ROUND);
  // Dashes of wide pens scale with the width.
  std::vector<double> dashes;
  switch (pen.style) {
    case PS_DASH:
      dashes = {3, 1};
      break;
    case PS_DOT:
      dashes = {1, 1};
      break;
    case PS_DASHDOT:
      dashes = {3, 1, 1, 1};
      break;
    case PS_DASHDOTDOT:
      dashes = {3, 1, 1, 1, 1, 1};
      break;
    case PS_USERSTYLE:
      for (DWORD d : pen.userStyle) dashes.push_back(d);
      break;
    default:
      break;
  }
  const double unit = (pen.fullStyle & PS_TYPE_MASK) == PS_GEOMETRIC ? width : 1.0;
  for (double& d : dashes) d *= unit;
  if (!dashes.empty()) cairo_set_dash(cr, dashes.data(), int(dashes.size()), 0);
}

int PenWidth(const Dc& dc) {
  const Pen& pen = *dc.s.pen;
  const bool geometric = (pen.fullStyle & PS_TYPE_MASK) == PS_GEOMETRIC || !pen.extended;
  return std::max(1, geometric ? dc.ScaleX(pen.width) : 1);
}

void SetVectorSource(Dc& dc, cairo_t* cr, const PaintSource& src) {
  auto rgb = [&](uint32_t p) {
    cairo_set_source_rgb(cr, ((p >> 16) & 0xFF) / 255.0, ((p >> 8) & 0xFF) / 255.0, (p & 0xFF) / 255.0);
  };
  if (!src.brush) {
    rgb(src.color);
    return;
  }
  cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
  auto* data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(tile));
  const int stride = cairo_image_surface_get_stride(tile) / 4;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const size_t i = size_t(y * 8 + x);
      data[y * stride + x] = ((src.transparent >> i) & 1) ? 0u : (0xFF000000u | src.pattern[i]);
    }
  cairo_surface_mark_dirty(tile);
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(tile);
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
  cairo_matrix_t m;
  cairo_matrix_init_translate(&m, -dc.s.brushOrg.x, -dc.s.brushOrg.y);
  cairo_pattern_set_matrix(pattern, &m);
  cairo_set_source(cr, pattern);
  cairo_pattern_destroy(pattern);
  cairo_surface_destroy(tile);
}

bool SameRects(const std::vector<RECT>& a, const std::vector<RECT>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const RECT& x, const RECT& y) {
    return x.left == y.left && x.top == y.top && x.right == y.right && x.bottom == y.bottom;
  });
}

// Whether a stroke with a solid source goes into the strokes gathered on the page.
bool JoinsStrokes(const Dc& dc, const PaintSource& src, int width) {
  const Dc::StrokeBatch& b = dc.strokes;
  const Pen& pen = *dc.s.pen;
  return b.open && b.color == src.color && b.width == width && b.style == pen.style &&
         b.fullStyle == pen.fullStyle && b.userStyle == pen.userStyle && b.hasClip == dc.s.hasClip &&
         (!b.hasClip || SameRects(b.clip, dc.s.clip));
}

void ClipToState(Dc& dc, cairo_t* cr) {
  if (!dc.s.hasClip) return;
  for (const RECT& r : dc.s.clip) cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
  cairo_clip(cr);
}

// A stroke of the pen's solid colour on a printer page: gathered with the strokes before
// it while pen, colour and clip stay the same, so that the page gets one path for them.
// Each path the caller adds begins with a move, so the strokes stay apart as sub-paths,
// their dashes started afresh as a stroke of their own starts them.
void VectorStroke(Dc& dc, const PathFn& path, const PaintSource& src) {
  cairo_t* cr = dc.vectorCr;
  const int width = PenWidth(dc);
  if (!JoinsStrokes(dc, src, width)) {
    VectorFlush(dc);
    cairo_save(cr);
    ClipToState(dc, cr);
    SetVectorSource(dc, cr, src);
    SetPenStyle(dc, cr, width);
    Dc::StrokeBatch& b = dc.strokes;
    const Pen& pen = *dc.s.pen;
    b.open = true;
    b.color = src.color;
    b.width = width;
    b.style = pen.style;
    b.fullStyle = pen.fullStyle;
    b.userStyle = pen.userStyle;
    b.hasClip = dc.s.hasClip;
    b.clip = dc.s.hasClip ? dc.s.clip : std::vector<RECT>{};
  }
  path(cr);
}

// Paints a path on a printer page: fill or stroke with a source.
void VectorPaint(Dc& dc, const PathFn& path, const PaintSource& src, bool stroke, bool winding) {
  if (stroke && !src.brush) return VectorStroke(dc, path, src);
  VectorFlush(dc);
  cairo_t* cr = dc.vectorCr;
  cairo_save(cr);
  if (dc.s.hasClip) {
    for (const RECT& r : dc.s.clip) cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
    cairo_clip(cr);
  }
  SetVectorSource(dc, cr, src);
  path(cr);
  if (stroke) {
    SetPenStyle(dc, cr, PenWidth(dc));
    cairo_stroke(cr);
  } else {
    cairo_set_fill_rule(cr, winding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

}  // namespace

void VectorFlush(Dc& dc) {
  if (!dc.strokes.open) return;
  dc.strokes.open = false;
  if (!dc.vectorCr) return;
  cairo_stroke(dc.vectorCr);
  cairo_restore(dc.vectorCr);
}

bool ThinPen(const Dc& dc) { return PenWidth(dc) <= 1; }

int PenReach(const Dc& dc) { return PenWidth(dc) / 2 + 2; }

std::vector<POINT> DevicePoints(const Dc& dc, const POINT* points, int count) {
  std::vector<POINT> out(size_t(std::max(count, 0)));
  for (int i = 0; i < count; ++i) out[size_t(i)] = dc.ToDevice(points[i].x, points[i].y);
  return out;
}

RECT DeviceBox(const Dc& dc, int left, int top, int right, int bottom) {
  const POINT a = dc.ToDevice(left, top), b = dc.ToDevice(right, bottom);
  return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

RECT PointsBox(const std::vector<POINT>& points, int reach) {
  RECT box{0, 0, 0, 0};
  if (points.empty()) return box;
  box = RECT{points[0].x, points[0].y, points[0].x, points[0].y};
  for (const POINT& p : points) {
    box.left = std::min(box.left, p.x);
    box.top = std::min(box.top, p.y);
    box.right = std::max(box.right, p.x);
    box.bottom = std::max(box.bottom, p.y);
  }
  // Kept within a range where growing it cannot overflow; clipping cuts it down anyway.
  auto bound = [](int64_t v) { return LONG(std::clamp<int64_t>(v, -(int64_t(1) << 30), int64_t(1) << 30)); };
  return RECT{bound(int64_t(box.left) - reach), bound(int64_t(box.top) - reach), bound(int64_t(box.right) + reach + 1),
              bound(int64_t(box.bottom) + reach + 1)};
}

void StrokePath(Dc& dc, RECT box, const PathFn& path) {
  PaintSource src;
  if (!PenSource(dc, src)) return;
  if (dc.vectorCr) {
    VectorPaint(dc, path, src, true, false);
    return;
  }
  const int width = PenWidth(dc);
  const int reach = width / 2 + 2;
  box = RECT{box.left - reach, box.top - reach, box.right + reach, box.bottom + reach};
  PaintFigure(
      dc, box,
      [&](cairo_t* cr) {
        path(cr);
        SetPenStyle(dc, cr, width);
        cairo_stroke(cr);
      },
      src, dc.s.rop2);
}

void StrokePoints(Dc& dc, const POINT* points, int count, bool closed) {
  if (count < 2 || !dc.s.pen || dc.s.pen->style == PS_NULL) return;
  if (dc.vectorCr || !ThinPen(dc)) {
    std::vector<POINT> list(points, points + count);
    StrokePath(dc, PointsBox(list, 0), [&](cairo_t* cr) {
      cairo_move_to(cr, points[0].x + 0.5, points[0].y + 0.5);
      for (int i = 1; i < count; ++i) cairo_line_to(cr, points[i].x + 0.5, points[i].y + 0.5);
      if (closed) cairo_close_path(cr);
    });
    return;
  }
  PaintSource src;
  PenSource(dc, src);
  for (int i = 1; i < count; ++i) ThinLine(dc, points[i - 1], points[i], src, dc.s.rop2);
  if (closed) ThinLine(dc, points[count - 1], points[0], src, dc.s.rop2);
}

void FillPath(Dc& dc, RECT box, const PathFn& path, bool winding) {
  PaintSource src;
  if (!dc.s.brush || !BrushSource(dc, *dc.s.brush, src)) return;
  if (dc.vectorCr) {
    VectorPaint(dc, path, src, false, winding);
    return;
  }
  PaintFigure(
      dc, box,
      [&](cairo_t* cr) {
        path(cr);
        cairo_set_fill_rule(cr, winding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
        cairo_fill(cr);
      },
      src, dc.s.rop2);
}

void FillWithPen(Dc& dc, RECT box, const PathFn& path) {
  PaintSource src;
  if (!PenSource(dc, src)) return;
  if (dc.vectorCr) {
    VectorPaint(dc, path, src, false, false);
    return;
  }
  PaintFigure(
      dc, box,
      [&](cairo_t* cr) {
        path(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_fill(cr);
      },
      src, dc.s.rop2);
}

void PaintDeviceRect(Dc& dc, RECT r, const PaintSource& src, int rop2) {
  if (r.right <= r.left || r.bottom <= r.top) return;
  if (dc.vectorCr) {
    VectorPaint(
        dc, [&](cairo_t* cr) { cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top); }, src,
        false, false);
    return;
  }
  FillDeviceRect(dc, r, src, rop2);
}

}  // namespace platform::gdi
