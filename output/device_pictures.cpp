// Pictures on the output device: the part of a picture of the base's picture memory
// that falls on the page, sent strip by strip to the printer driver, which stretches it.
#include <cmath>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "host_base_state.h"
#include "output_engine.h"
#include "picture.h"
#include "win32.h"

namespace {

OutputState& Out() { return OutputStateRecord; }
ApplDllVezMu& Host() { return *OutputHostRecord(); }

// Writing the range test as a negation also rejects NaN, which fails both comparisons. Accepted
// values are truncated toward zero, so 12.9 gives 12.
bool ToInt(double v, int32_t* out) {
  if (!(v > -32767.0 && v < 32767.0)) return false;
  *out = static_cast<int32_t>(v);
  return true;
}

}  // namespace

void DrawPictureToDevice(void) {
  OutputState& o = Out();
  const PictureBlock& pic = HostBaseState(&Host())->Picture;
  const int32_t slot = BitmapMemInd(1);
  if (slot < 0 || slot >= 128) return;
  double left, top, right, bottom;
  DeviceToUserPoint(0, 0, &left, &top);
  DeviceToUserPoint(o.horzRes, o.vertRes, &right, &bottom);
  int32_t destLeft = 0, destTop = 0, destRight = o.horzRes, destBottom = o.vertRes;
  const double pl = pic.refX, pr = pic.refX + pic.width, pb = pic.refY, pt = pic.refY + pic.height;
  const double wl = std::fmax(left, pl), wr = std::fmin(right, pr);
  const double wb = std::fmax(bottom, pb), wt = std::fmin(top, pt);
  if (!(wr > wl) || !(wt > wb)) return;
  // A picture that covers the page keeps the exact page rectangle. Otherwise the clipped edges are
  // converted back to pixels.
  if (wl != left || wr != right || wb != bottom || wt != top) {
    UserToDevicePixel(&wl, &wt, &destLeft, &destTop);
    UserToDevicePixel(&wr, &wb, &destRight, &destBottom);
  }
  int32_t W = 0, H = 0;
  BitmapMemSize(slot, &W, &H);
  if (W <= 0 || H <= 0 || !(pic.width > 0) || !(pic.height > 0)) return;
  int32_t sx, sy, sw, sh;
  // Source rectangle in bitmap pixels, with sy counted upwards from the picture's bottom edge. For
  // width 200, W 1000 and a visible part from 50 to 150, sx is 250 and sw is 500. A zero sh must
  // stop here because the band heights below divide by it.
  if (!ToInt((wl - pl) * W / pic.width, &sx) || !ToInt((wb - pb) * H / pic.height, &sy) ||
      !ToInt((wr - wl) * W / pic.width, &sw) || !ToInt((wt - wb) * H / pic.height, &sh) || sh == 0)
    return;

  HGLOBAL infoHandle = Host().BitmapMemTable[slot].InfoHandle;
  auto* info = infoHandle ? static_cast<BitmapInfoBlock*>(GlobalLock(infoHandle)) : nullptr;
  if (!info) return;
  auto* strips = info->stripTable ? static_cast<BitmapStripTable*>(GlobalLock(info->stripTable)) : nullptr;
  if (!strips) {
    GlobalUnlock(infoHandle);
    return;
  }
  BITMAPINFOHEADER& header = info->header;
  // The shared header carries the height of one strip during each draw call, so the full height is
  // kept for restoring after the loop.
  const LONG savedHeight = header.biHeight;
  const bool topDown = savedHeight < 0;
  const int32_t destHeight = destBottom - destTop, destWidth = destRight - destLeft;
  int64_t L = 0;
  int64_t drawn = 0;
  int32_t bandTop = destBottom;
  bool any = false;
  for (int32_t k = 0; k < strips->stripCount; ++k) {
    // The strips in the order that walks the picture from its bottom row upwards.
    const int32_t index = topDown ? strips->stripCount - 1 - k : k;
    const BitmapStrip& strip = strips->strips[index];
    // L and R bound the strip's rows, counted from the bottom of the whole picture, R excluded.
    const int64_t R = L + strip.rowCount;
    if (R <= sy) {
      L = R;
      continue;
    }
    if (L >= int64_t{sy} + sh) break;
    const int64_t from = std::max<int64_t>(L, sy), to = std::min<int64_t>(R, int64_t{sy} + sh);
    if (to > from && strip.rows) {
      auto* rows = static_cast<uint8_t*>(GlobalLock(strip.rows));
      if (rows) {
        header.biHeight = topDown ? -strip.rowCount : strip.rowCount;
        drawn += to - from;
        // The edge comes from the running row total, so rounding does not add up and neighbouring
        // bands share an edge. With destBottom 100, destHeight 100 and three one-row strips out of
        // sh 3, the edges are 67, 34 and 0.
        const int32_t bandBottom = destBottom - static_cast<int32_t>(drawn * destHeight / sh);
        // Rows of a bottom-up strip count from its lowest row.
        const int32_t firstRow = static_cast<int32_t>(from - L);
        // SRCAND leaves the page as it is under white pixels. In a top-down strip of 100 rows, 30
        // rows starting 20 above its bottom are read from row 50.
        StretchDIBits(o.dc, destLeft, bandBottom, destWidth, bandTop - bandBottom, sx,
                      topDown ? strip.rowCount - firstRow - int32_t(to - from) : firstRow, sw, int32_t(to - from),
                      rows, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, SRCAND);
        bandTop = bandBottom;
        GlobalUnlock(strip.rows);
        any = true;
      }
    }
    L = R;
    (void)any;
  }
  header.biHeight = savedHeight;
  GlobalUnlock(info->stripTable);
  GlobalUnlock(infoHandle);
}
