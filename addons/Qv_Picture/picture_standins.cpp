// Stand-ins for what the graphic base does not export yet (see picture_standins.h).
#include "picture_standins.h"

#include <cmath>

#include "picture_load.h"

void BlokkExamplePaint(HWND dialog, int32_t controlId, int32_t) {
  HWND control = GetDlgItem(dialog, controlId);
  if (!control) return;
  RECT r;
  GetClientRect(control, &r);
  HDC dc = GetDC(control);
  if (!dc) return;
  FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  const PictureModuleState& p = Picture();
  const double w = std::fabs(p.rubber[2] - p.rubber[0]), h = std::fabs(p.rubber[3] - p.rubber[1]);
  if (p.loaded && w > 0 && h > 0) {
    // The picture's outline, as large as the control allows at its own proportions.
    const double side = std::fmin((r.right - 8) / w, (r.bottom - 8) / h);
    const int cw = int(w * side), ch = int(h * side);
    const int x = (r.right - cw) / 2, y = (r.bottom - ch) / 2;
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, x, y, x + cw, y + ch);
  }
  ReleaseDC(control, dc);
}
