// The pixel engine under every raster primitive: figures become masks (or thin lines
// become pixel runs) and each covered pixel is combined with the destination by the
// DC's mix mode on the pixel words themselves, so inversion is exact and reversible.
#pragma once

#include <functional>

#include "gdi_objects.h"

namespace platform::gdi {

// Mixes a pen pixel into a destination pixel by a binary raster operation (R2_*).
inline uint32_t Rop2(int rop, uint32_t pen, uint32_t dst) {
  const unsigned t = unsigned(rop - 1);
  uint32_t r = 0;
  if (t & 1) r |= ~pen & ~dst;
  if (t & 2) r |= ~pen & dst;
  if (t & 4) r |= pen & ~dst;
  if (t & 8) r |= pen & dst;
  return r & 0xFFFFFFu;
}

// Mixes pattern, source and destination by the truth table of a ternary raster
// operation (the third byte of a BitBlt code).
inline uint32_t Rop3(unsigned table, uint32_t pat, uint32_t src, uint32_t dst) {
  uint32_t r = 0;
  for (unsigned i = 0; i < 8; ++i) {
    if (!(table & (1u << i))) continue;
    r |= ((i & 4) ? pat : ~pat) & ((i & 2) ? src : ~src) & ((i & 1) ? dst : ~dst);
  }
  return r & 0xFFFFFFu;
}

// What a figure is painted with: one colour (pens) or a brush.
struct PaintSource {
  bool brush = false;
  uint32_t color = 0;  // pixel value for a solid source
  // Brush sampling: 64 pattern pixels and a mask of those that are transparent. Only
  // a brush source fills the pattern and only a brush source is sampled, so a solid
  // source (every pen, at every line) leaves it unset.
  std::array<uint32_t, 64> pattern;
  uint64_t transparent = 0;
  POINT origin{0, 0};

  uint32_t At(int x, int y) const { return pattern[size_t(((y - origin.y) & 7) * 8 + ((x - origin.x) & 7))]; }
  bool Skips(int x, int y) const { return (transparent >> (((y - origin.y) & 7) * 8 + ((x - origin.x) & 7))) & 1; }
};

// The pen colour of a DC as a source; false for a null pen.
bool PenSource(Dc& dc, PaintSource& out);
// The brush of a DC as a source (hatches and mono patterns take the DC's colours);
// false for a null brush.
bool BrushSource(Dc& dc, const Brush& brush, PaintSource& out);
PaintSource SolidSource(Dc& dc, COLORREF color);

// Fills device rectangles (clipped) with a source by a mix mode.
void FillDeviceRect(Dc& dc, RECT r, const PaintSource& src, int rop2);

// A thin (one-pixel) line from a to b in device pixels, last pixel excluded, with the
// pen's dash style, as GDI draws cosmetic pens.
void ThinLine(Dc& dc, POINT a, POINT b, const PaintSource& src, int rop2);
// Polylines of device points drawn so, each with the pen's dashes started afresh.
void ThinPolylines(Dc& dc, const POINT* points, const DWORD* counts, DWORD polylines, const PaintSource& src,
                   int rop2);

// Renders a cairo path into a coverage mask over the device box (clipped to the DC)
// and paints every covered pixel once. `draw` adds the path and fills or strokes it.
void PaintFigure(Dc& dc, RECT box, const std::function<void(cairo_t*)>& draw, const PaintSource& src,
                 int rop2);

// Before raw pixel access and after drawing into a DC's bitmap.
void BeginPixels(Dc& dc);
void EndPixels(Dc& dc);

}  // namespace platform::gdi
