// The base's own shape commands: circles and arcs from points, the ellipse and the
// elliptic arc in a rectangle, the regular polygon and the fill of a closed element.
// Each set-up arms point steps with their rubber bands; the last step builds the shape
// in the work area, writes it on the current layer as one undo step, draws it and arms
// the same command again. The polyline and the text commands live beside it.
#include "drawing_commands.h"

#include "../base/base_messages.h"
#include "../base/context.h"
#include "../database/database.h"
#include "command_sequencer.h"
#include "db_elem.h"
#include "drawing_commands_internal.h"
#include "identify.h"
#include "line_draw.h"
#include "point_input.h"
#include "record_api.h"
#include "record_render.h"
#include "rubber_bands.h"
#include "shape_builders.h"
#include "shape_draw.h"
#include "toolbar_state.h"
#include "undo.h"
#include "../base/base.h"
#include "command.h"
#include "../render/render.h"
#include "base_command_ids.h"

using drawbase::Host;
using drawbase::State;

int32_t BuiltinToolbarId = 0;

namespace drawcmd {
namespace {

constexpr int32_t kOutlineKind = 1;
constexpr int32_t kFillKind = 2;
constexpr uint32_t kArcThroughThirdBit = 0x80000000u;
// Bits of the construction flag word.
constexpr int32_t kConstructionOutline = 2;
constexpr int32_t kConstructionFill = 4;
// Entries of the point-input floating menu: line, text and fill attributes, the
// command of CommandMenuId, and the polygon's two settings.
constexpr int32_t kMenuLineAttrib = 1;
constexpr int32_t kMenuFillAttrib = 4;
constexpr int32_t kMenuCommandId = 64;
constexpr int32_t kMenuPolygon = 512 | 1024;
constexpr int32_t kPolygonDialogId = 513;
constexpr int32_t kFillCommandId = IDM_BASE_FILLED_AREA;

struct PointStepSpec {
  int32_t prompt;
  RubberBandProc rubber;
};

// The toolbar id of each kind 1..3 of a circle or arc command.
struct KindIds {
  int32_t ids[3];
  int32_t Of(int32_t kind) const {
    const int32_t k = static_cast<int32_t>(static_cast<uint32_t>(kind) & 3u);
    return k >= 1 ? ids[k - 1] : ids[0];
  }
};
constexpr KindIds kDiameterIds{{316, 630, 634}};
constexpr KindIds kCentreIds{{304, 629, 633}};
constexpr KindIds kArcIds{{315, 632, 636}};
constexpr KindIds kThreePointIds{{318, 631, 635}};
constexpr int32_t kThreePointArcId = 319;

// Clears the command, presses the toolbar button and arms one point step with its
// escape check per entry, then the last step.
void ArmPointSteps(int32_t toolbarId, int32_t parameter, const PointStepSpec* steps, int count,
                   CommandStepProc last, int32_t flag = 0) {
  ProcessClear();
  BuiltinToolbarId = toolbarId;
  PressedToolBar(toolbarId);
  ProcessParam(parameter);
  for (int i = 0; i < count; ++i) {
    ProcessItem(Point, steps[i].rubber, steps[i].prompt, nullptr, flag);
    ProcessItem(EscapeCommandProcessing, nullptr, 0, nullptr, 0);
  }
  ProcessItem(last, nullptr, 0, nullptr, 0);
}

// The entered points, the first entered first: the point history holds the newest
// first.
struct EnteredPoints {
  double x[4];
  double y[4];
  explicit EnteredPoints(int count) {
    const BaseState& s = State();
    for (int i = 0; i < count; ++i) {
      x[i] = s.PointHistory[2 * (count - 1 - i)];
      y[i] = s.PointHistory[2 * (count - 1 - i) + 1];
    }
  }
};

bool PointGiven() { return State().PointStatus == 1; }

// The shape's work line and fill from the current settings, drawn normally.
void TakeCurrentAttributes() {
  ResetWorkLine();
  BaseState& s = State();
  s.ElementBrushAttrib = s.BrushAttribSetting;
}

// The work-area arc written and drawn filled and/or outlined by the kind bits.
void WriteArcByKind(int32_t kind) {
  set_draw_maszk(1);
  CommandTypeChange();
  if (kind & kFillKind) {
    record_write(REC_FILLED_ARC);
    DrawWorkElement(FillArcDrawScreen);
  }
  if (kind & kOutlineKind) {
    record_write(REC_ARC);
    DrawWorkElement(ArcDrawScreen);
  }
}

using BuildProc = bool (*)(const EnteredPoints& p, int32_t parameter);
using RearmProc = void (*)(int32_t parameter);

// The common last step of the circles and arcs: the work line and fill from the
// current settings, the arc built from the points, written, drawn and re-armed.
int32_t ArcLastStep(int pointCount, BuildProc build, RearmProc rearm) {
  SetWriteLayer(ActiveLayerGet());
  if (!PointGiven()) return ProcessClear();
  const int32_t parameter = Process().Parameter;
  TakeCurrentAttributes();
  if (build(EnteredPoints(pointCount), parameter)) WriteArcByKind(parameter);
  rearm(parameter);
  return CommandProcessing();
}

int32_t CircleDiameterStep() {
  return ArcLastStep(
      2,
      [](const EnteredPoints& p, int32_t) {
        CircleOnDiameter(&p.x[0], &p.y[0], &p.x[1], &p.y[1]);
        return true;
      },
      CircleDiameterCommand);
}

int32_t CircleCentreStep() {
  return ArcLastStep(
      2,
      [](const EnteredPoints& p, int32_t) {
        CircleThroughPoint(&p.x[0], &p.y[0], &p.x[1], &p.y[1]);
        return true;
      },
      CircleCentreCommand);
}

int32_t ArcCentreStep() {
  return ArcLastStep(
      4,
      [](const EnteredPoints& p, int32_t) {
        CircleThroughPoint(&p.x[0], &p.y[0], &p.x[1], &p.y[1]);
        BaseState& s = State();
        ArcBlock a = s.Arc;
        a.startX = p.x[2];
        a.startY = p.y[2];
        a.endX = p.x[3];
        a.endY = p.y[3];
        s.Arc = a;
        return true;
      },
      ArcCentreCommand);
}

int32_t CircleThreePointStep() {
  return ArcLastStep(
      3,
      [](const EnteredPoints& p, int32_t parameter) {
        const int32_t arc = (static_cast<uint32_t>(parameter) & kArcThroughThirdBit) ? 1 : 0;
        if (ArcThroughThreePoints(&p.x[0], &p.y[0], &p.x[1], &p.y[1], &p.x[2], &p.y[2], arc)) return true;
        // The points lie on one line: no circle passes them.
        MessageBeep(MB_OK);
        return false;
      },
      CircleThreePointCommand);
}

int32_t EllipseStep() {
  SetWriteLayer(ActiveLayerGet());
  if (!PointGiven()) return ProcessClear();
  const int32_t partial = Process().Parameter;
  TakeCurrentAttributes();
  const EnteredPoints p(partial ? 4 : 2);
  EllipseFromRectangle(p.x[0], p.y[0], p.x[1], p.y[1]);
  if (partial) {
    EllipseBlock e = State().Ellipse;
    double angle = 0;
    if (EllipseAngleAt(p.x[2], p.y[2], &angle)) {
      e.flags |= 1;
      e.startAngle = angle;
    }
    if (EllipseAngleAt(p.x[3], p.y[3], &angle)) {
      e.flags |= 1;
      e.endAngle = angle;
    }
    State().Ellipse = e;
  }
  set_draw_maszk(1);
  CommandTypeChange();
  DrawWorkElement(EllipseDrawScreen);
  record_write(REC_ELLIPSE);
  EllipseCommand(partial);
  return CommandProcessing();
}

// The toolbar id the polygon command was started by: 308, 310 or the dialog's 513.
int32_t g_PolygonId = 308;

void PolygonSetUp(int32_t toolbarId, int32_t sides);

int32_t PolygonStep() {
  SetWriteLayer(ActiveLayerGet());
  if (!PointGiven()) return ProcessClear();
  const int32_t sides = Process().Parameter;
  const EnteredPoints p(2);
  RegularPolygonLine(&p.x[0], &p.y[0], &p.x[1], &p.y[1]);
  // A polygon whose closing point would not fit in a record is not written.
  if (State().PointCount > MAX_POLYLINE_POINTS) {
    MessageBeep(MB_ICONEXCLAMATION);
    PolygonSetUp(g_PolygonId, sides);
    return CommandProcessing();
  }
  set_draw_maszk(1);
  CommandTypeChange();
  const int32_t bits = State().ConstructionFlags;
  if (bits & kConstructionFill) {
    DrawWorkElement(FillLineDrawScreen);
    record_write(REC_FILLED_POLYLINE);
  }
  if (bits & kConstructionOutline) {
    DrawWorkElement(LineDrawScreen);
    record_write(REC_POLYLINE);
  }
  PolygonSetUp(g_PolygonId, sides);
  return CommandProcessing();
}

void PolygonSetUp(int32_t toolbarId, int32_t sides) {
  static const PointStepSpec steps[] = {{29, nullptr}, {30, rubber_polygon}};
  g_PolygonId = toolbarId;
  ArmPointSteps(toolbarId, sides, steps, 2, PolygonStep);
  ApplDllVezMu* host = Host();
  const int32_t bits = State().ConstructionFlags;
  int32_t menu = kMenuPolygon;
  if (bits & kConstructionFill) menu |= kMenuFillAttrib;
  if (bits & kConstructionOutline) menu |= kMenuLineAttrib;
  if (toolbarId == kPolygonDialogId) {
    menu |= kMenuCommandId;
    host->CommandMenuId = kPolygonDialogId;
  }
  host->CommandMenuBits |= menu;
}

// The outline found at the point, and the filled type it gets.
struct FillTarget {
  int32_t type;
  int32_t filledType;
  void (*draw)();
};
constexpr FillTarget kFillTargets[] = {
    {REC_POLYLINE, REC_FILLED_POLYLINE, FillLineDrawScreen},
    {REC_ARC, REC_FILLED_ARC, FillArcDrawScreen},
    {REC_ELLIPSE, REC_FILLED_ELLIPSE, FillEllipseDrawScreen},
};

int32_t FillStep() {
  if (!PointGiven()) return ProcessClear();
  const FillTarget* found = nullptr;
  for (const FillTarget& t : kFillTargets) {
    if (SearchExistItem(t.type)) {
      found = &t;
      break;
    }
  }
  if (found) {
    CommandTypeChange();
    BaseState& s = State();
    s.ElementBrushAttrib = s.BrushAttribSetting;
    SetWriteLayer(ActiveLayerGet());
    // The outline stays; the filled element is written beside it.
    record_write(found->filledType);
    set_draw_maszk(1);
    DrawWorkElement(found->draw);
  } else {
    MessageBeep(MB_OK);
  }
  FillElementCommand();
  return CommandProcessing();
}

}  // namespace

void DrawWorkElement(void (*draw)()) { drawrender::DrawOnTarget(3, draw, drawrender::TargetRule::CaptureOnScreenOnly); }

void RegularPolygonFromDialog(int32_t sides) { PolygonSetUp(kPolygonDialogId, sides); }

}  // namespace drawcmd

using namespace drawcmd;

TARVO_EXPORT void RegularPolygonLine(const double* cx, const double* cy, const double* x, const double* y) {
  drawdb::RegularPolygonPoints(cx, cy, x, y, Process().Parameter);
}

TARVO_EXPORT void CircleDiameterCommand(int32_t kind) {
  static const PointStepSpec steps[] = {{19, nullptr}, {20, rubber_circle_diameter}};
  ArmPointSteps(kDiameterIds.Of(kind), kind, steps, 2, CircleDiameterStep);
}

TARVO_EXPORT void CircleCentreCommand(int32_t kind) {
  static const PointStepSpec steps[] = {{157, nullptr}, {158, rubber_circle_centre}};
  ArmPointSteps(kCentreIds.Of(kind), kind, steps, 2, CircleCentreStep);
}

TARVO_EXPORT void ArcCentreCommand(int32_t kind) {
  static const PointStepSpec steps[] = {
      {157, nullptr}, {158, rubber_circle_centre}, {33, rubber_arc_start}, {34, rubber_arc_end}};
  ArmPointSteps(kArcIds.Of(kind), kind, steps, 4, ArcCentreStep);
}

TARVO_EXPORT void CircleThreePointCommand(int32_t kind) {
  static const PointStepSpec circle[] = {{19, nullptr}, {20, rubber_circle_diameter}, {35, rubber_circle_3pt}};
  // The arc runs from its first point to its second through the third, and its
  // prompts say so: the circle's would ask for the points of a circle.
  static const PointStepSpec arcSteps[] = {{72, nullptr}, {73, rubber_circle_diameter}, {74, rubber_circle_3pt}};
  const bool arc = (static_cast<uint32_t>(kind) & kArcThroughThirdBit) != 0;
  ArmPointSteps(arc ? kThreePointArcId : kThreePointIds.Of(kind), kind, arc ? arcSteps : circle, 3,
                CircleThreePointStep);
}

TARVO_EXPORT void EllipseCommand(int32_t partial) {
  static const PointStepSpec steps[] = {
      {31, nullptr}, {32, rubber_ellipse}, {33, rubber_ellipse_start}, {34, rubber_ellipse_end}};
  ArmPointSteps(partial ? 317 : 314, partial ? 1 : 0, steps, partial ? 4 : 2, EllipseStep);
  Host()->CommandMenuBits |= kMenuLineAttrib;
}

TARVO_EXPORT void RegularPolygonCommand(int32_t sides) { PolygonSetUp(sides == 3 ? 308 : 310, sides); }

TARVO_EXPORT void FillElementCommand(void) {
  static const PointStepSpec steps[] = {{28, nullptr}};
  ArmPointSteps(kFillCommandId, 0, steps, 1, FillStep, POINT_MODE_PICK);
  Host()->CommandMenuBits |= kMenuFillAttrib;
}
