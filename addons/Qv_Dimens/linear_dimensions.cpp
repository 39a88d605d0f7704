// Linear dimensions: the point dimension (19003, 19004) of clicked points and the section
// dimension (19001, 19002) of every crossing of a cutting segment with the drawing, on
// horizontal or vertical dimension lines stacked by chain level; in chain mode the
// overall dimension is added when the command ends.
#include <cmath>
#include <cstring>

#include "designation.h"
#include "dimension_commands.h"
#include "dimens_module.h"
#include "highlight.h"
#include "linear_model.h"
#include "markers.h"
#include "partial_delete.h"
#include "point_input.h"
#include "record_render.h"
#include "rubber_bands.h"
#include "slope_geometry.h"

using namespace qvdimens;

namespace {

constexpr int32_t kPointLimit = 255;

Pt Cursor() {
  double c[2];
  GetRubPoint(c);
  return Pt{c[0], c[1]};
}

// A line of the dimension direction (without the 180 correction) through the point, as
// far as the visible window's diagonal either side; it becomes the current line.
void MeretIranyVonal(Pt through, int32_t type) {
  LinearState& s = Linear();
  const double degrees = (s.horizontal ? 0 : 90) + UserAngle();
  s.current = LineOfDirection(degrees, through);
  s.currentPoint = through;
  double r = VisibleDiagonal();
  Pt q[2];
  if (CircleLineIntersect(&through.x, &through.y, &r, &s.current.m, s.current.vertical, &s.current.k, &q[0].x, &q[0].y,
                          &q[1].x, &q[1].y) == 2)
    GuideLine(q[0], q[1], type);
}

void CurrentLineAcross(int32_t type) {
  LinearState& s = Linear();
  double r = VisibleDiagonal();
  Pt q[2];
  const Pt c = s.currentPoint;
  if (CircleLineIntersect(&c.x, &c.y, &r, &s.current.m, s.current.vertical, &s.current.k, &q[0].x, &q[0].y, &q[1].x,
                          &q[1].y) == 2)
    GuideLine(q[0], q[1], type);
}

}  // namespace

void qvdimens::MeretVonalRajzol() {
  LinearState& s = Linear();
  if (Module().chainMode) {
    const int32_t level = s.chainLevel;
    s.chainLevel = 0;
    MeretVonalSzamol(0);
    s.chainLevel = level;
    CurrentLineAcross(2);
  }
  MeretVonalSzamol(0);
  CurrentLineAcross(1);
}

namespace {

void EraseMarker(Pt p) {
  set_draw_maszk(0);
  PointDraw(&p.x);
  set_draw_maszk(1);
}

void HosszMeretElhelyez() {
  LinearState& s = Linear();
  PlaceDimension(LinearDimension(), s.points[0], -s.direction + UserAngle());
  s.count = 0;
}

// Projection, sort with recording, zero steps out and the placing of the current list.
void PlaceCurrentList() {
  ProjectPoints();
  MeretPontRendez(true);
  ZeroStepRemoval();
  HosszMeretElhelyez();
}

void PontokMeretKesz() {
  if (Linear().count < 2) return;
  MeretVonalSzamol(1);
  PlaceCurrentList();
}

void MeretLancOsszes() {
  LinearState& s = Linear();
  if (s.chainCount < 2) return;
  s.count = s.chainCount;
  for (int32_t i = 0; i < s.count; ++i) s.points[i] = s.chain[i];
  s.chainLevel = 0;
  MeretVonalSzamol(1);
  ProjectPoints();
  MeretPontRendez(true);
  s.points[1] = s.points[s.count - 1];
  s.measured[1] = s.measured[s.count - 1];
  s.ext[1][0] = s.ext[s.count - 1][0];
  s.ext[1][1] = s.ext[s.count - 1][1];
  s.count = 2;
  // The projected feet are the points of the second sort.
  MeretPontRendez(true);
  HosszMeretElhelyez();
}

}  // namespace

TARVO_EXPORT void HosszMeretIni(int32_t horizontal, int32_t section) {
  LinearState& s = Linear();
  s.horizontal = horizontal != 0;
  s.count = s.chainLevel = s.chainCount = 0;
  Module().pointCount = 0;
  Module().chainMode = CurrentStyle().flag148 == 1;
  if (Module().chainMode) s.chainLevel = 1;
  Module().chainTotal = MeretLancOsszes;
  StepTable(DimEscapeCommandProcessing)
      .FromRubberPoint()
      .Point(8, VonalRubber)
      .Then(HosszMeretElsoPont)
      .Point(9, MeretIranyRubber)
      .Then(MetszetEgyenesSzamol)
      .Then(section ? MetszetMeretIni : PontokMeretIni)
      .Run(0x20);
}

TARVO_EXPORT void VonalRubber(int32_t flags) {
  if (!RubberFlags(flags, "004.007")) return;
  RubberErase(flags);
  if (flags & 2) MeretIranyVonal(Cursor(), 0);
}

TARVO_EXPORT int32_t HosszMeretElsoPont(void) {
  Linear().p1 = LastPoint();
  set_draw_maszk(1);
  return CommandProcessing();
}

TARVO_EXPORT void MeretIranyRubber(int32_t flags) {
  if (!RubberFlags(flags, "004.009")) return;
  RubberErase(flags);
  if (flags & 2) MeretIranyVonal(Linear().p1, 1);
}

TARVO_EXPORT int32_t MetszetEgyenesSzamol(void) {
  LinearState& s = Linear();
  s.p2 = LastPoint();
  s.p1 = PreviousPoint();
  s.direction = DimensionDirection(s.horizontal);
  s.base = LineOfDirection(s.direction, s.p1);
  return CommandProcessing();
}

TARVO_EXPORT int32_t PontokMeretIni(void) {
  const LinearState& s = Linear();
  const bool chainUp = Module().chainMode && s.chainLevel > 1;
  StepsBegin();
  ProcessItem(Point, PontokMeretRubber, 10, Module().resources, 0);
  ProcessItem(PontokMeret, nullptr, 0, nullptr, 0);
  uint32_t bits = 0x20 | 0x100;
  if (s.count >= 1) bits |= 0x20000000 | 0x10000000;
  if (s.count >= 2 || chainUp) bits |= 0x4000000;
  if (s.count >= 2) bits |= 0x8000000;
  if (s.count == 0 && chainUp) bits |= 0x20000000;
  if (s.count == 0 && Module().chainMode && !chainUp) RefreshScreenGrafiks();
  CommandBits(bits);
  return CommandProcessing();
}

TARVO_EXPORT void PontokMeretRubber(int32_t flags) {
  if (!RubberFlags(flags, "004.010")) return;
  RubberErase(flags);
  if ((flags & 2) == 0) return;
  LinearState& s = Linear();
  SetNewHighLightColor();
  MeretVonalRajzol();
  const int32_t count = s.count;
  Pt saved[kLinearPoints];
  std::memcpy(saved, s.points, sizeof saved);
  TogglePoint(Cursor());
  if (s.count >= 2) {
    MeretVonalSzamol(0);
    ProjectPoints();
    MeretPontRendez(false);
    DimensionPreview(LinearDimension(), s.points[0], -s.direction + UserAngle());
  }
  s.count = count;
  std::memcpy(s.points, saved, sizeof saved);
  for (int32_t i = 0; i < s.count; ++i) PointDraw(&s.points[i].x);
  SetDrawLight();
}

TARVO_EXPORT int32_t PontokMeret(void) {
  LinearState& s = Linear();
  uint8_t state = ReadPoint();
  if (state == 1) {
    const Pt p = LastPoint();
    const bool last = s.count > 0 && s.points[s.count - 1].x == p.x && s.points[s.count - 1].y == p.y;
    if (!last && !TogglePoint(p)) EraseMarker(p);
    if (s.count < kPointLimit) return PontokMeretIni();
    state = 2;
  }
  if (state == 101) {
    if (s.count > 0) EraseMarker(s.points[--s.count]);
    return PontokMeretIni();
  }
  if (state == 2 || state == 105) {
    PontokMeretKesz();
    s.count = 0;
    if (state == 105) return PontokMeretIni();
    if (Module().chainMode) MeretLancOsszes();
  }
  EndCommand();
  return 0;
}

TARVO_EXPORT int32_t MetszetMeretIni(void) {
  LinearState& s = Linear();
  s.count = 0;
  ApplDllVezMu* host = Module().host;
  if (host->CommandRedrawHook == LineDrawPointRedraw) host->CommandRedrawHook = nullptr;
  uint32_t bits = 0x20 | 0x100;
  if (Module().chainMode && s.chainLevel > 1) bits |= 0x4000000 | 0x20000000;
  return StepTable(DimEscapeCommandProcessing)
      .FromRubberPoint()
      .Point(11, MetszetMeretRubber)
      .Then(LineDrawPoint)
      .Point(12)
      .Then(PontokDrawing)
      .Point(13)
      .Then(PontokDrawing)
      .Then(MetszetMeret)
      .Run(bits);
}

TARVO_EXPORT void MetszetMeretRubber(int32_t flags) {
  if (!RubberFlags(flags, "004.008")) return;
  RubberErase(flags);
  if ((flags & 2) == 0) return;
  MeretVonalRajzol();
  MeretIranyVonal(Cursor(), 0);
}

TARVO_EXPORT void LineDrawPointRedraw(int32_t flag) {
  ApplDllVezMu* host = Module().host;
  if (flag == 0) {
    host->CommandRedrawHook = nullptr;
    RefreshScreenGrafiks();
    host->CommandRedrawHook = LineDrawPointRedraw;
  }
  LinearState& s = Linear();
  MeretVonalRajzol();
  MeretIranyVonal(s.cut, 0);
  if (Module().pointCount == 1 && s.count > 0) PointDraw(&s.points[s.count - 1].x);
}

TARVO_EXPORT int32_t LineDrawPoint(void) {
  Linear().cut = LastPoint();
  Module().pointCount = 0;
  LineDrawPointRedraw(1);
  Module().host->CommandRedrawHook = LineDrawPointRedraw;
  Module().redrawHook = LineDrawPointRedraw;
  return CommandProcessing();
}

TARVO_EXPORT int32_t PontokDrawing(void) {
  LinearState& s = Linear();
  Pt foot = FootOn(s.current, LastPoint());
  PointDraw(&foot.x);
  s.points[0] = foot;
  s.count = 1;
  Module().pointCount = 1;
  return CommandProcessing();
}

TARVO_EXPORT int32_t MetszetMeret(void) {
  LinearState& s = Linear();
  ReadPoint();
  // The cutting line is still the current line: both ends go onto it.
  Pt a = FootOn(s.current, PreviousPoint()), b = FootOn(s.current, LastPoint());
  double crossings[2 * 256] = {};
  int32_t n = SzakaszReszMetszetek(&a.x, &a.y, &b.x, &b.y, crossings);
  if (n > kLinearPoints) n = kLinearPoints;
  s.count = n < 0 ? 0 : n;
  for (int32_t i = 0; i < s.count; ++i) s.points[i] = Pt{crossings[2 * i], crossings[2 * i + 1]};
  if (s.count >= 2) {
    MeretVonalSzamol(1);
    PlaceCurrentList();
  }
  s.count = 0;
  Module().pointCount = 0;
  return MetszetMeretIni();
}
