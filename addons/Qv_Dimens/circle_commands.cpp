// The circle constructions (19061-19066): circles touching picked circles and lines and
// passing through entered points. Each pick that succeeds builds the next part of the
// step table itself, so that a missed later pick repeats only itself; every construction
// writes its circles in one undo step and the command starts again.
#include <cmath>

#include "construction_commands.h"
#include "construction_solvers.h"
#include "coordinates.h"
#include "dimens_module.h"
#include "highlight.h"
#include "identify.h"
#include "output_targets.h"
#include "point_input.h"
#include "record_api.h"
#include "record_render.h"
#include "rubber_bands.h"
#include "shape_draw.h"
#include "undo.h"
#include "db_elem_group.h"
#include "work_area.h"

using namespace qvdimens;

namespace {

constexpr int32_t kPick = 11;

struct CircleCommand {
  Circle circles[3];
  int32_t addresses[3] = {};
  int32_t picked = 0;  // elements picked so far, kept highlighted
  Segment line;
  SolutionStore store;
  Circle single;
  bool singleFound = false;
  Pt lastRubber;
  bool rubberDrawn = false;
};

CircleCommand g_Circle;

void HighlightPicked() {
  for (int32_t i = 0; i < g_Circle.picked; ++i) SetHighLightElemAdress(g_Circle.addresses[i]);
  DrawHighLightElem(2, 3);
}

// The element under the last point as picked element n (highlighted with the earlier ones).
void KeepPicked(int32_t n) {
  g_Circle.addresses[n] = GetIndentJel();
  g_Circle.picked = n + 1;
  SetHighLightElem();
  HighlightPicked();
}

bool PickCircle(int32_t n) {
  if (!SearchExistItem(REC_ARC)) return false;
  LineAttrib attrib{};
  double arc8[8];
  GetArc(&attrib, arc8);
  g_Circle.circles[n] = CircleOfArc(arc8);
  KeepPicked(n);
  return true;
}

bool PickLine(int32_t n) {
  if (!SearchExistItem(REC_POLYLINE)) return false;
  int32_t index = 0;
  double seg[4];
  GetIndentLine(&index, seg);
  g_Circle.line = Segment{{seg[0], seg[1]}, {seg[2], seg[3]}};
  KeepPicked(n);
  return true;
}

// A part of the step table: the pick or point steps given, each followed by the abort step.
struct Step {
  int32_t prompt;
  int32_t flag;
  RubberBandProc rubber;
  CommandStepProc then;
};

void Steps(std::initializer_list<Step> steps) {
  StepTable table(SzerkEscapeCommandProcessing);
  for (const Step& s : steps) table.Point(s.prompt, s.rubber, s.flag).Then(s.then);
  table.Run(0x1);
}

// A later pick missed: beep and ask for it again, the earlier picks highlighted.
int32_t Again(std::initializer_list<Step> steps) {
  MessageBeep(MB_OK);
  Steps(steps);
  HighlightPicked();
  return 0;
}

// A first pick missed, or a construction ended: the command starts again.
int32_t Restart(CommandStepProc ini, bool beep) {
  if (beep) MessageBeep(MB_OK);
  g_Circle.picked = 0;
  g_Circle.rubberDrawn = false;
  return ini();
}

void DrawCircle(const Circle& c, int8_t target) {
  double arc8[8];
  ArcOfCircle(c, arc8);
  SetArc(&State().LineAttribSetting, arc8);
  ArcDraw(target);
}

void WriteCircles(const Circle* circles, int32_t count) {
  SetWriteLayer(ActiveLayerGet());
  set_draw_maszk(1);
  CommandTypeChange();
  for (int32_t i = 0; i < count; ++i) {
    double arc8[8];
    ArcOfCircle(circles[i], arc8);
    SetArc(&State().LineAttribSetting, arc8);
    record_write(REC_ARC);
    ArcDraw(3);
  }
}

// Writes what the solver found, or beeps; the command starts again.
int32_t Construct(bool found, const Circle* circles, int32_t count, CommandStepProc ini) {
  if (found && count > 0) WriteCircles(circles, count);
  return Restart(ini, !(found && count > 0));
}

Pt Entered() {
  double p[8];
  GetPoint(p);
  return Pt{p[0], p[1]};
}

Pt RubberPoint() {
  double p[2];
  GetRubPoint(p);
  return Pt{p[0], p[1]};
}

// The rubber-band protocol over a construction of the cursor point: the erase pass draws
// the last construction again (the inverting mode takes it off), the draw pass computes
// and draws it for the cursor.
template <typename Compute>
void ConstructionRubber(int32_t flags, const char* id, Compute compute) {
  if ((flags & 6) == 0) {
    GumiModHiba(id);
    return;
  }
  CircleCommand& c = g_Circle;
  if ((flags & 4) && c.rubberDrawn) compute(c.lastRubber, true);
  if ((flags & 2) == 0) return;
  rubber_no(flags);
  c.lastRubber = RubberPoint();
  c.rubberDrawn = true;
  compute(c.lastRubber, false);
}

void DrawStore() {
  for (int32_t i = 0; i < g_Circle.store.count; ++i) DrawCircle(g_Circle.store.circles[i], 1);
}

void Marker(Pt p) {
  ScreenON();
  DrawUserPointMarker(&p.x, &p.y, 0);
  ScreenOFF();
}

}  // namespace

// Circle with its diameter on the ray from a picked circle's centre (19064).
TARVO_EXPORT int32_t CircSzerkAtloPontKorIni(void) {
  Steps({{44, kPick, nullptr, CircSzerkAtloPontKor}});
  return 0;
}

TARVO_EXPORT int32_t CircSzerkAtloPontKor(void) {
  if (!PickCircle(0)) return Restart(CircSzerkAtloPontKorIni, true);
  Steps({{45, 0, CircSzerkAtloPontKorRubber, CircSzerkAtloPontKorKesz}});
  return 0;
}

TARVO_EXPORT void CircSzerkAtloPontKorRubber(int32_t flags) {
  ConstructionRubber(flags, "002.004", [](Pt p, bool) {
    Circle z;
    if (AtloPontKorSzamol(g_Circle.circles[0], p, &z)) DrawCircle(z, 1);
  });
}

TARVO_EXPORT int32_t CircSzerkAtloPontKorKesz(void) {
  Circle z;
  const bool found = AtloPontKorSzamol(g_Circle.circles[0], Entered(), &z);
  return Construct(found, &z, 1, CircSzerkAtloPontKorIni);
}

// Circle about an entered point touching a picked circle (19063).
TARVO_EXPORT int32_t CircSzerkKozepPontKorIni(void) {
  Steps({{44, kPick, nullptr, CircSzerkKozepPontKor}});
  return 0;
}

TARVO_EXPORT int32_t CircSzerkKozepPontKor(void) {
  if (!PickCircle(0)) return Restart(CircSzerkKozepPontKorIni, true);
  Steps({{50, 0, CircSzerkKozepPontKorRubber, CircSzerkKozepPontKorKesz}});
  return 0;
}

TARVO_EXPORT void CircSzerkKozepPontKorRubber(int32_t flags) {
  ConstructionRubber(flags, "002.003", [](Pt p, bool) {
    Circle z;
    if (KozepPontKorSzamol(g_Circle.circles[0], p, &z)) DrawCircle(z, 1);
  });
}

TARVO_EXPORT int32_t CircSzerkKozepPontKorKesz(void) {
  Circle z;
  const bool found = KozepPontKorSzamol(g_Circle.circles[0], Entered(), &z);
  return Construct(found, &z, 1, CircSzerkKozepPontKorIni);
}

// Circles touching three picked circles (19066).
TARVO_EXPORT int32_t CircSzerkHaromKorIni(void) {
  Steps({{47, kPick, nullptr, CircSzerkHaromKorEgy}});
  return 0;
}

TARVO_EXPORT int32_t CircSzerkHaromKorEgy(void) {
  if (!PickCircle(0)) return Restart(CircSzerkHaromKorIni, true);
  Steps({{48, kPick, nullptr, CircSzerkHaromKorKetto}});
  return 0;
}

TARVO_EXPORT int32_t CircSzerkHaromKorKetto(void) {
  if (!PickCircle(1)) return Again({{48, kPick, nullptr, CircSzerkHaromKorKetto}});
  Steps({{49, kPick, nullptr, CircSzerkHaromKor}});
  return 0;
}

TARVO_EXPORT int32_t CircSzerkHaromKor(void) {
  if (!PickCircle(2)) return Again({{49, kPick, nullptr, CircSzerkHaromKor}});
  CircleCommand& c = g_Circle;
  const bool found = HaromKorSzamol(c.circles[0], c.circles[1], c.circles[2], &c.store);
  return Construct(found, c.store.circles, c.store.count, CircSzerkHaromKorIni);
}

// Circles touching two picked circles and a picked line (19065).
TARVO_EXPORT int32_t CircSzerkKetKorEgyenesIni(void) {
  Steps({{47, kPick, nullptr, CircSzerkKetKorEgyenesEgy}});
  return 0;
}

TARVO_EXPORT int32_t CircSzerkKetKorEgyenesEgy(void) {
  if (!PickCircle(0)) return Restart(CircSzerkKetKorEgyenesIni, true);
  Steps({{48, kPick, nullptr, CircSzerkKetKorEgyenesKetto}});
  return 0;
}

TARVO_EXPORT int32_t CircSzerkKetKorEgyenesKetto(void) {
  if (!PickCircle(1)) return Again({{48, kPick, nullptr, CircSzerkKetKorEgyenesKetto}});
  Steps({{43, kPick, nullptr, CircSzerkKetKorEgyenes}});
  return 0;
}

TARVO_EXPORT int32_t CircSzerkKetKorEgyenes(void) {
  if (!PickLine(2)) return Again({{43, kPick, nullptr, CircSzerkKetKorEgyenes}});
  CircleCommand& c = g_Circle;
  const bool found = KetKorEgyenesSzamol(c.circles[0], c.circles[1], c.line, &c.store);
  return Construct(found, c.store.circles, c.store.count, CircSzerkKetKorEgyenesIni);
}

// Circles through two entered points touching a picked line (19061).
TARVO_EXPORT int32_t CircSzerkKetPontEgyIni(void) {
  Steps({{43, kPick, nullptr, CircSzerkKetPontEgyA}});
  return 0;
}

TARVO_EXPORT int32_t CircSzerkKetPontEgyA(void) {
  if (!PickLine(0)) return Restart(CircSzerkKetPontEgyIni, true);
  StepTable(SzerkEscapeCommandProcessing)
      .Point(41)
      .Then(PointOk)
      .Point(42, KetPontEgyenestKorRubber)
      .Then(PointOk)
      .Then(CircSzerkKetPontEgyB)
      .Run(0x1);
  return 0;
}

TARVO_EXPORT void KetPontEgyenestKorRubber(int32_t flags) {
  ConstructionRubber(flags, "002.001", [](Pt p, bool erase) {
    CircleCommand& c = g_Circle;
    const Pt first = LastPoint();
    if (erase) {
      if (c.store.count > 0) DrawStore();
    } else {
      KetPontEgyenesKorSzamol(p, first, c.line, &c.store);
      DrawStore();
    }
    Marker(first);
  });
}

TARVO_EXPORT int32_t CircSzerkKetPontEgyB(void) {
  CircleCommand& c = g_Circle;
  const bool found = KetPontEgyenesKorSzamol(LastPoint(), PreviousPoint(), c.line, &c.store);
  return Construct(found, c.store.circles, c.store.count, CircSzerkKetPontEgyIni);
}

// Circles through an entered point touching a picked circle and a picked line (19062).
TARVO_EXPORT int32_t CircSzerkPontKorEgyIni(void) {
  Steps({{44, kPick, nullptr, CircSzerkPontKorEgyA}});
  return 0;
}

TARVO_EXPORT int32_t CircSzerkPontKorEgyA(void) {
  if (!PickCircle(0)) return Restart(CircSzerkPontKorEgyIni, true);
  Steps({{43, kPick, nullptr, CircSzerkPontKorEgyB}});
  return 0;
}

TARVO_EXPORT int32_t CircSzerkPontKorEgyB(void) {
  if (!PickLine(1)) return Again({{43, kPick, nullptr, CircSzerkPontKorEgyB}});
  StepTable(SzerkEscapeCommandProcessing).Point(45, CircSzerkPontKorEgyRubber).Then(PointOk).Then(CircSzerkPontKorEgyC).Run(0x1);
  return 0;
}

TARVO_EXPORT void CircSzerkPontKorEgyRubber(int32_t flags) {
  ConstructionRubber(flags, "002.002", [](Pt p, bool erase) {
    CircleCommand& c = g_Circle;
    if (erase) {
      if (c.store.count > 0) DrawStore();
      return;
    }
    PontKorEgyenesSzamol(p, c.circles[0], c.line, &c.store);
    DrawStore();
  });
}

TARVO_EXPORT int32_t CircSzerkPontKorEgyC(void) {
  CircleCommand& c = g_Circle;
  const bool found = PontKorEgyenesSzamol(LastPoint(), c.circles[0], c.line, &c.store);
  return Construct(found, c.store.circles, c.store.count, CircSzerkPontKorEgyIni);
}
