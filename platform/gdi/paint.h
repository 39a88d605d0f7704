// Painting figures with the pen and brush of a DC: on raster DCs through the pixel
// engine, on printer DCs as vector paths into the page.
#pragma once

#include "raster.h"

namespace platform::gdi {

using PathFn = std::function<void(cairo_t*)>;

// The pen is one pixel wide and follows GDI's thin-line pixel rules.
bool ThinPen(const Dc& dc);
// Half the pen's width in device pixels, rounded up (for bounding boxes).
int PenReach(const Dc& dc);

// Outline of the device points with the DC's pen; thin pens skip each segment's last
// pixel (the next segment or nobody draws it).
void StrokePoints(Dc& dc, const POINT* points, int count, bool closed);
// Outline of any path (device coordinates) with the DC's pen.
void StrokePath(Dc& dc, RECT box, const PathFn& path);
// Interior of a path with the DC's brush.
void FillPath(Dc& dc, RECT box, const PathFn& path, bool winding);
// A path filled with the pen's colour (rings of rectangles and ellipses).
void FillWithPen(Dc& dc, RECT box, const PathFn& path);

// Paints the strokes a printer page holds gathered; whatever draws on a page by other
// means than the painting here calls it first, so that the page keeps its order.
void VectorFlush(Dc& dc);

// A device rectangle painted with a source by a mix mode (raster or page).
void PaintDeviceRect(Dc& dc, RECT r, const PaintSource& src, int rop2);

// Logical points of a call to device points.
std::vector<POINT> DevicePoints(const Dc& dc, const POINT* points, int count);
RECT DeviceBox(const Dc& dc, int left, int top, int right, int bottom);
RECT PointsBox(const std::vector<POINT>& points, int reach);

// Runs a drawing call on a DC with its pixels ready; FALSE for a bad handle.
template <class F>
BOOL DrawOn(HDC hdc, F f) {
  return WithDc(hdc, FALSE, [&](Dc& dc) {
    BeginPixels(dc);
    const BOOL ok = f(dc);
    EndPixels(dc);
    return ok;
  });
}

}  // namespace platform::gdi
