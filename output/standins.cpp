// Stand-ins for what the graphic base does not export yet (see standins.h).
#include "standins.h"

#include <cmath>

namespace {

// Dash and gap lengths in millimetres of line types 1..7 (5 is drawn by its pen).
struct DashTable {
  int count;
  double lengths[6];
};
const DashTable kDashes[8] = {
    {0, {}},
    {2, {3.0, 1.5}},                       // dashed
    {2, {0.5, 1.0}},                       // dotted
    {4, {6.0, 1.5, 0.5, 1.5}},             // dash dot
    {6, {6.0, 1.5, 0.5, 1.5, 0.5, 1.5}},   // dash dot dot
    {0, {}},
    {2, {12.0, 3.0}},                      // long dash
    {4, {12.0, 2.0, 3.0, 2.0}},            // long and short dash
};
int g_DashIndex = 0;
double g_DashRun = 0;

}  // namespace

void RestartDashedSegment(void) {
  g_DashIndex = 0;
  g_DashRun = 0;
}

void DrawDashedSegmentStandIn(HDC dc, int32_t type, int32_t, double scale, double pixelsPerMm, double x0,
                              double y0, double x1, double y1) {
  const double dx = x1 - x0, dy = y1 - y0;
  const double length = std::sqrt(dx * dx + dy * dy);
  if (type < 1 || type > 7 || kDashes[type].count == 0 || length <= 0 || !(pixelsPerMm > 0)) {
    MoveToEx(dc, int(x0), int(y0), nullptr);
    LineTo(dc, int(x1), int(y1));
    return;
  }
  const DashTable& t = kDashes[type];
  const double unit = pixelsPerMm * (scale > 1 ? scale / (pixelsPerMm * 0.25) : 1.0);
  double at = 0;
  if (g_DashIndex >= t.count) g_DashIndex = 0;
  while (at < length) {
    const double piece = t.lengths[g_DashIndex] * unit - g_DashRun;
    const double end = std::fmin(length, at + piece);
    if (g_DashIndex % 2 == 0) {
      MoveToEx(dc, int(std::floor(x0 + dx * at / length + 0.5)), int(std::floor(y0 + dy * at / length + 0.5)),
               nullptr);
      LineTo(dc, int(std::floor(x0 + dx * end / length + 0.5)), int(std::floor(y0 + dy * end / length + 0.5)));
    }
    if (at + piece > length) {
      g_DashRun += length - at;
      break;
    }
    g_DashRun = 0;
    g_DashIndex = (g_DashIndex + 1) % t.count;
    at = end;
  }
}
