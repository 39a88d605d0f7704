// The link markers of the cover page.
#include "links/link_markers.h"

#include "appl_dll_vez_mu.h"
#include "frame/module_shell.h"
#include "grafik_record.h"
#include "iec/cross_links.h"
#include "line_draw.h"
#include "shape_draw.h"
#include "stores/project_database.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr double kDotRadius = 0.65;
constexpr double kMarkerLength = 10.0;
constexpr int8_t kScreen = 2;

void Dot(double x, double y) {
  const BrushAttrib brush{};
  SetBrush(&brush);
  const LineAttrib line{};
  const double arc[8] = {x - kDotRadius, y - kDotRadius, x + kDotRadius, y + kDotRadius,
                         x + kDotRadius, y,           x + kDotRadius, y};
  SetArc(&line, arc);
  FillArcDraw(kScreen);
}

void Polyline(const LineAttrib& line, const double (*points)[2], int32_t count) {
  double flat[6] = {};
  for (int32_t i = 0; i < count; ++i) {
    flat[2 * i] = points[i][0];
    flat[2 * i + 1] = points[i][1];
  }
  SetLine(&line, count, flat);
  LineDraw(kScreen);
}

}  // namespace

LinkMarkerShape LinkMarkerShapeOf(int32_t state, double x, double y) {
  const bool output = state & 1;
  const double d = output ? 1 : -1;
  const double y1 = y + kMarkerLength * d;
  LinkMarkerShape s{};
  s.dots[0][0] = x;
  s.dots[0][1] = y;
  s.dots[1][0] = x;
  s.dots[1][1] = y1;
  s.stem[0][0] = x;
  s.stem[0][1] = y1;
  s.stem[1][0] = x;
  s.stem[1][1] = y1 + 3.75 * d;
  // Both heads point towards decreasing y.
  if (output) {
    s.head[0][0] = x - 0.75, s.head[0][1] = y1 + 3.75;
    s.head[1][0] = x, s.head[1][1] = y1 + 1.75;
    s.head[2][0] = x + 0.75, s.head[2][1] = y1 + 3.75;
  } else {
    s.head[0][0] = x - 0.75, s.head[0][1] = y1 - 1.75;
    s.head[1][0] = x, s.head[1][1] = y1 - 3.75;
    s.head[2][0] = x + 0.75, s.head[2][1] = y1 - 1.75;
  }
  return s;
}

void LinkMarkerDraw(int32_t state, double x, double y) {
  const LinkMarkerShape s = LinkMarkerShapeOf(state, x, y);
  Dot(s.dots[0][0], s.dots[0][1]);
  Polyline(LineAttrib{0, 7, 0}, s.stem, 2);
  Polyline(LineAttrib{0, 2, 3}, s.head, 3);
  Dot(s.dots[1][0], s.dots[1][1]);
}

void CoverLinkMarkersDraw(int32_t page) {
  const ApplDllVezMu* host = ModuleHost();
  if (!host || !(host->SystemOptionBits & kOptionProjectSqlOpen)) return;
  const ModuleLinkList& list = LinkList();
  if (!list.loaded) return;
  for (const Link& link : list.links)
    if (link.POS_PAGE == page) LinkMarkerDraw(link.STATE, link.POS_X, link.POS_Y);
}
