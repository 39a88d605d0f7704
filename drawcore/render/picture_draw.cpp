// Pictures on the screen: the visible part of the work-area picture stretched from the
// picture memory into its rectangle, from the reduced screen image when the view
// shrinks the picture strongly, from the full one when it exists, else band by band
// from the picture rows, decoding only the bands that reach the window.
#include <cmath>
#include <cstring>

#include "../base/base_messages.h"
#include "../base/context.h"
#include "coordinates.h"
#include "picture.h"
#include "render_state.h"
#include "shape_draw.h"

namespace drawrender {
namespace {

using drawbase::Host;
using drawbase::State;

// The largest signed 16-bit value, applied to both signs.
constexpr double kCoordinateLimit = 32767;

// Rounds halves upward, so 2.5 gives 3 and -2.5 gives -2. The negated range test also refuses NaN.
// On false, *out keeps its old value.
bool ToCoordinate(double v, int32_t* out) {
  const double r = std::floor(v + 0.5);
  if (!(r >= -kCoordinateLimit && r <= kCoordinateLimit)) return false;
  *out = static_cast<int32_t>(r);
  return true;
}

// Used with two y directions: a destination's y runs down from its top edge, a source's y counts
// picture rows up from the bottom.
struct PixelRect {
  int32_t x, y, width, height;
};

// factor is how many picture pixels one image pixel stands for, 1.0 for the full image. With
// pictureHeight 1000, source.y 100, source.height 300 and factor 4, the top is 600, so the copy
// starts at image row 150 and takes 75 rows.
void StretchFromImage(HDC dc, const BitmapScreenCacheRec& image, double factor, int32_t pictureHeight,
                      const PixelRect& dest, const PixelRect& source, DWORD rop) {
  // Source rows are counted from the bottom; the image's rows run from the top.
  const double top = pictureHeight - source.y - source.height;
  // When a monochrome image goes to a colour DC, GDI paints its 0 bits in the text colour and its
  // 1 bits in the background colour, so these two keep black black and white white.
  const COLORREF text = SetTextColor(dc, RGB(0, 0, 0));
  const COLORREF back = SetBkColor(dc, RGB(255, 255, 255));
  const int mode = SetStretchBltMode(dc, BLACKONWHITE);
  StretchBlt(dc, dest.x, dest.y, dest.width, dest.height, image.dc, static_cast<int>(std::lround(source.x / factor)),
             static_cast<int>(std::lround(top / factor)), static_cast<int>(std::lround(source.width / factor)),
             static_cast<int>(std::lround(source.height / factor)), rop);
  SetStretchBltMode(dc, mode);
  SetBkColor(dc, back);
  SetTextColor(dc, text);
}

void StretchFromBands(HDC dc, BitmapInfoBlock* info, BitmapStripTable* strips, const PixelRect& dest,
                      const PixelRect& source, DWORD rop) {
  BITMAPINFOHEADER& header = info->header;
  // The loop writes each band's height into the shared header in the locked picture memory, so the
  // picture's own height has to be put back after each draw.
  const LONG savedHeight = header.biHeight;
  const bool topDown = savedHeight < 0;
  const int64_t height = topDown ? -int64_t{savedHeight} : savedHeight;
  const int mode = SetStretchBltMode(dc, BLACKONWHITE);
  const int64_t visibleFrom = source.y, visibleTo = int64_t{source.y} + source.height;
  // The bands in the order that walks the picture from its bottom row upwards.
  int64_t bandBottom = 0;
  for (int32_t k = 0; k < strips->stripCount; ++k) {
    // A top-down picture stores its top band first, so its table is read backwards; bandBottom
    // then counts rows up from the bottom in both layouts.
    const int32_t index = topDown ? strips->stripCount - 1 - k : k;
    const BitmapStrip& strip = strips->strips[index];
    const int32_t rows = strip.rowCount;
    if (rows <= 0) continue;
    const int64_t from = bandBottom, to = bandBottom + rows;
    bandBottom = to;
    // Bands only go upwards from here, so no later one can reach the visible rows.
    if (from >= visibleTo || from >= height) break;
    // bandBottom has already advanced, so a band without rows leaves a gap and does not shift
    // those above it.
    if (to <= visibleFrom || !strip.rows) continue;
    const int64_t lo = from > visibleFrom ? from : visibleFrom;
    const int64_t hi = to < visibleTo ? to : visibleTo;
    // The band's share of the destination: the destination's bottom edge shows the
    // lowest visible row.
    const double perRow = static_cast<double>(dest.height) / source.height;
    // Both edges are rounded from the same origin, so neighbouring bands meet without gap or
    // overlap. With 300 visible rows on 100 pixels from dest.y 0, rows 0 to 128 cover pixels 57 to
    // 100 and rows 128 to 256 cover 15 to 57.
    const int32_t destTop = dest.y + static_cast<int32_t>(std::lround((visibleTo - hi) * perRow));
    const int32_t destBottom = dest.y + static_cast<int32_t>(std::lround((visibleTo - lo) * perRow));
    if (destBottom <= destTop) continue;
    const void* bits = GlobalLock(strip.rows);
    if (!bits) continue;
    header.biHeight = topDown ? -rows : rows;
    // Counts from the band's first stored row. For a band of rows 128 to 256 showing 150 to 200,
    // top-down gives 56 and bottom-up gives 22.
    const int32_t ySource = topDown ? static_cast<int32_t>(to - hi) : static_cast<int32_t>(lo - from);
    StretchDIBits(dc, dest.x, destTop, dest.width, destBottom - destTop, source.x, ySource, source.width,
                  static_cast<int>(hi - lo), bits, reinterpret_cast<const BITMAPINFO*>(&header), DIB_RGB_COLORS, rop);
    header.biHeight = savedHeight;
    GlobalUnlock(strip.rows);
  }
  header.biHeight = savedHeight;
  SetStretchBltMode(dc, mode);
}

// -1 when no picture is loaded (nothing drawn), else 0.
int32_t PictureOnCurrentDc() {
  // Tested before the picture slot, so without a DC the result is 0 even when no picture is
  // loaded.
  HDC dc = g_Out.CurrentDC;
  if (!dc) return 0;
  const int32_t slot = BitmapMemInd(1);
  if (slot < 0) return -1;
  const BaseState& s = State();
  const PictureBlock picture = s.Picture;
  if (!(picture.width > 0) || !(picture.height > 0)) return 0;

  double wx1 = 0, wy1 = 0, wx2 = 0, wy2 = 0;
  PointFromSreenToUser(s.WindowRect[0], s.WindowRect[3], &wx1, &wy1, 0);
  PointFromSreenToUser(s.WindowRect[2], s.WindowRect[1], &wx2, &wy2, 0);
  const double left = picture.refX, bottom = picture.refY;
  // Clips the picture to the window in user coordinates; fmin and fmax make the order of the
  // window corners irrelevant.
  const double visLeft = std::fmax(left, std::fmin(wx1, wx2));
  const double visRight = std::fmin(left + picture.width, std::fmax(wx1, wx2));
  const double visBottom = std::fmax(bottom, std::fmin(wy1, wy2));
  const double visTop = std::fmin(bottom + picture.height, std::fmax(wy1, wy2));
  if (!(visLeft < visRight) || !(visBottom < visTop)) return 0;

  double px1 = 0, py1 = 0, px2 = 0, py2 = 0;
  UserToScreenExact(&visLeft, &visTop, &px1, &py1);
  UserToScreenExact(&visRight, &visBottom, &px2, &py2);
  // The exact pixel positions carry their half pixel already.
  px1 -= 0.5, py1 -= 0.5, px2 -= 0.5, py2 -= 0.5;
  PixelRect dest{};
  int32_t destRight = 0, destBottom = 0;
  if (!ToCoordinate(px1, &dest.x) || !ToCoordinate(py1, &dest.y) || !ToCoordinate(px2, &destRight) ||
      !ToCoordinate(py2, &destBottom))
    return 0;
  dest.width = destRight - dest.x;
  dest.height = destBottom - dest.y;
  if (dest.width <= 0 || dest.height <= 0) return 0;

  int32_t pixelWidth = 0, pixelHeight = 0;
  BitmapMemSize(slot, &pixelWidth, &pixelHeight);
  if (pixelHeight < 0) pixelHeight = -pixelHeight;
  if (pixelWidth <= 0 || pixelHeight <= 0) return 0;
  // Picture pixels per user unit: 1000 pixels over a width of 200 give 5, so a visible part
  // starting 50 units in starts at pixel 250.
  const double sx = pixelWidth / picture.width, sy = pixelHeight / picture.height;
  PixelRect source{};
  if (!ToCoordinate((visLeft - left) * sx, &source.x) || !ToCoordinate((visBottom - bottom) * sy, &source.y) ||
      !ToCoordinate((visRight - visLeft) * sx, &source.width) ||
      !ToCoordinate((visTop - visBottom) * sy, &source.height))
    return 0;
  if (source.width <= 0 || source.height <= 0) return 0;

  if (s.DrawMode == R2_WHITE) {
    FillRectBackground(dest.x, dest.y, dest.width, dest.height);
    return 0;
  }
  // SRCINVERT combines by XOR, so drawing the same picture again in the same place restores what
  // was there.
  const DWORD rop = s.DrawMode == R2_NOT ? SRCINVERT : SRCCOPY;

  // The strip table's handle is stored inside the info block, so info is locked first and unlocked
  // last.
  HGLOBAL infoHandle = Host()->BitmapMemTable[slot].InfoHandle;
  auto* info = static_cast<BitmapInfoBlock*>(GlobalLock(infoHandle));
  if (!info) return 0;
  auto* strips = static_cast<BitmapStripTable*>(GlobalLock(info->stripTable));
  if (!strips) {
    GlobalUnlock(infoHandle);
    return 0;
  }
  const BitmapScreenCacheRec& reduced = strips->cache[1];
  const BitmapScreenCacheRec& full = strips->cache[0];
  // With 4000 source pixels on 500 screen pixels the ratio is 8, so an image reduced by 4 is used;
  // a ratio of exactly 4 goes on to the full image or the bands.
  if (reduced.valid && reduced.reduction > 0 &&
      static_cast<double>(source.width) / dest.width > reduced.reduction) {
    StretchFromImage(dc, reduced, reduced.reduction, pixelHeight, dest, source, rop);
  } else if (full.valid) {
    StretchFromImage(dc, full, 1.0, pixelHeight, dest, source, rop);
  } else {
    StretchFromBands(dc, info, strips, dest, source, rop);
  }
  GlobalUnlock(info->stripTable);
  GlobalUnlock(infoHandle);
  return 0;
}

// Drops the result to fit the plain callback that DrawOnTarget takes.
void DrawPicture() { PictureOnCurrentDc(); }

}  // namespace
}  // namespace drawrender

using namespace drawrender;

TARVO_EXPORT void BitmapDraw(int8_t target) { DrawOnTarget(target, DrawPicture, TargetRule::Plain); }

// Draws on whatever DC is current, without choosing a target, and passes the result on to the
// caller.
TARVO_EXPORT int32_t PictureDrawScreen(void) { return PictureOnCurrentDc(); }
