// The rectangle and rounded-rectangle commands with their rubber bands, the obround a
// too large radius turns the shape into, and the rounding dialog that asks the radius.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "../base/base_messages.h"
#include "../base/context.h"
#include "base_utils.h"
#include "coordinates.h"
#include "rubber_tool.h"
#include "command.h"
#include "db_elem.h"
#include "line_draw.h"
#include "measurement.h"
#include "menus_internal.h"
#include "message_box.h"
#include "point_state_seam.h"
#include "../render/view_state.h"
#include "output_targets.h"
#include "record_api.h"
#include "record_render.h"
#include "corner_commands.h"
#include "rounding_dialog.h"
#include "shape_builders.h"
#include "shape_draw.h"
#include "spin_buttons.h"
#include "toolbar_state.h"
#include "undo.h"
#include "user_transform.h"
#include "work_area.h"
#include "../render/render.h"

using drawbase::Host;
using drawbase::State;

// The corner radius asked for. RoundingDialogOpen sets it on OK and RoundRadiusStep sets it from a
// dragged preview; RubberShapeDraw reads it without changing it.
double RoundRadius = 0.0;
// The radius used by the last rounded shape or obround, which can be smaller than RoundRadius when
// the box is too small. RoundRadiusStep takes its value from here, so drawing has a lasting side
// effect.
double ShapeRadius = 0.0;

namespace {

// About 3e-7 below 2 pi, so computed arc ends miss the exact point slightly; the shape builders
// add exact points around the arcs.
constexpr double kTwoPiSingle = 6.283185005187988;
// Bits of the construct flags; a value of 3 draws the filling first and the outline over it.
constexpr int32_t kOutline = 1;
constexpr int32_t kFill = 2;
constexpr int32_t kSwitchesBit = 4;
constexpr int32_t kPromptFirstCorner = 6;
constexpr int32_t kPromptSecondCorner = 7;
constexpr int32_t kPromptRadius = 182;
constexpr int32_t kAlreadyOpen = 121;

int32_t g_ConstructFlags = 0;
// Set while the rounding dialog is up, so that a second request is refused.
int32_t g_DialogOpen = 0;

struct Pt {
  double x, y;
};

// Index 0 is the newest point. Coordinates are stored in pairs, so index 2 reads elements 4 and 5.
Pt History(int index) {
  const BaseState& s = State();
  return Pt{s.PointHistory[2 * index], s.PointHistory[2 * index + 1]};
}

bool PointTaken() { return State().PointStatus == POINT_RESULT_POINT; }

// --- drawing in the local frame ---------------------------------------------------

struct LocalBox {
  // Both sides are zero or more. The swapped flags remember that the first point had the larger
  // coordinate, which sorting would otherwise lose.
  double w = 0, h = 0;
  bool swappedX = false, swappedY = false;
};

// Sorts the two points into a box whose sides follow the user axes, and sets the
// transformation that carries the box's local frame (origin at its smaller corner)
// into place.
LocalBox LocalFrameSet(Pt p, Pt q) {
  const OrthoFrame o = OrthoOf(State());
  const bool turned = o.on && o.angle != 0;
  if (turned) {
    // Turns both points by minus the axis angle about the user origin, so that the sides can be
    // sorted along the axes. With the origin at 0,0 and an angle of 90, the point (0, 5) becomes
    // (5, 0).
    const double a = -o.angle * kTwoPiSingle / 360.0;
    for (Pt* v : {&p, &q}) {
      const double dx = v->x - o.originX, dy = v->y - o.originY;
      *v = Pt{dx * std::cos(a) - dy * std::sin(a), dx * std::sin(a) + dy * std::cos(a)};
    }
  }
  LocalBox box;
  // Must be read before the points are reduced to a minimum and a size. For p = (10, 2) and q =
  // (4, 7), swappedX is true, swappedY is false, and the box is 6 by 5 with its corner at (4, 2).
  box.swappedX = p.x > q.x;
  box.swappedY = p.y > q.y;
  const double x1 = std::fmin(p.x, q.x), y1 = std::fmin(p.y, q.y);
  box.w = std::fmax(p.x, q.x) - x1;
  box.h = std::fmax(p.y, q.y) - y1;
  ResetWorkLine();
  BaseState& s = State();
  s.ElementBrushAttrib = s.BrushAttribSetting;
  const double zero = 0.0;
  // In the turned case x1 and y1 are measured from the user origin along the turned axes, so the
  // origin and angle go into one transformation and the corner into a second. Without a turn the
  // corner alone is enough.
  if (turned) {
    const double angle = -o.angle;
    SetTranszform(0, &o.originX, &o.originY, &angle);
    SetTranszform(1, &x1, &y1, &zero);
  } else {
    SetTranszform(0, &x1, &y1, &zero);
  }
  return box;
}

// Ends what LocalFrameSet began. Both shape functions call it last, so that later drawing is not
// placed in the box's frame.
void TransformReset() {
  const double zero = 0.0;
  SetTranszform(0, &zero, &zero, &zero);
}

void PolylineBegin() { State().PointCount = 0; }

void PolylineAdd(double x, double y) {
  BaseState& s = State();
  // Points past the capacity of the list are dropped without a message and the count stays put, so
  // a long outline loses its end instead of writing beyond the array.
  if (s.PointCount < 0 || s.PointCount >= MAX_WORK_POINTS) return;
  s.PointList[s.PointCount][0] = x;
  s.PointList[s.PointCount][1] = y;
  ++s.PointCount;
}

// The filled polyline of the work area: written for target 3, drawn to the target.
void FillOut(int32_t target) {
  // The transformation rewrites PointList in place, so it must run once per list and before the
  // record is written or the line drawn.
  LineTranszformacio();
  if (target == 3) record_write(REC_FILLED_POLYLINE);
  FillLineDraw(static_cast<int8_t>(target));
}

void SegmentOut(int32_t target, double x0, double y0, double x1, double y1) {
  // Reuses the one shared work polyline, so any list under construction must be put out before a
  // segment is drawn.
  PolylineBegin();
  PolylineAdd(x0, y0);
  PolylineAdd(x1, y1);
  LineTranszformacio();
  if (target == 3) record_write(REC_POLYLINE);
  LineDraw(static_cast<int8_t>(target));
}

// A counterclockwise arc of its box from its start to its end point.
void ArcOut(int32_t target, double bx1, double by1, double bx2, double by2, double sx, double sy, double ex, double ey,
            bool filled) {
  // Box corners come first, then the start and end points, all in the local frame. They are
  // transformed before the record is written.
  BaseState& s = State();
  s.Arc = ArcBlock{bx1, by1, bx2, by2, sx, sy, ex, ey};
  ArcTranszformacio();
  if (target == 3) record_write(filled ? REC_FILLED_ARC : REC_ARC);
  if (filled) FillArcDraw(static_cast<int8_t>(target));
  else ArcDraw(static_cast<int8_t>(target));
}

int32_t Parameter() { return drawcmd::ConstructFlags(); }

std::string Figure(const char* label, double value) { return drawcmd::RubberFigureText(label, value); }

}  // namespace

// Angles are in degrees. The step comes before the point, so the start point is left out and the
// caller adds it. From -90 to 0 it appends 45 points, at -88, -86 and so on up to 0; an odd span
// would run one degree past b.
TARVO_EXPORT void ArcPointsAppend(double a, double b, double r, double cx, double cy) {
  while (b > a) {
    a += 2;
    const double phi = a * kTwoPiSingle / 360.0;
    PolylineAdd(cx + r * std::cos(phi), cy + r * std::sin(phi));
  }
}

// Expects rw and rh to be half of w and h. Every branch stores its radius in ShapeRadius, even
// when the flags ask for neither filling nor outline, because the callers read it afterwards.
TARVO_EXPORT void ObroundDraw(int32_t target, double w, double h, double rw, double rh) {
  const int32_t p = Parameter();
  if (w == h) {
    ShapeRadius = w / 2;
    // A square box gives a circle: start and end coincide at the middle of the right side.
    if (p & kFill) ArcOut(target, 0, 0, w, w, w, w / 2, w, w / 2, true);
    if (p & kOutline) ArcOut(target, 0, 0, w, w, w, w / 2, w, w / 2, false);
    return;
  }
  if (w < h) {
    ShapeRadius = rw;
    // An upright shape is closed by half circles at both ends. With w = 4 and h = 10, rw is 2, the
    // centres are (2, 2) and (2, 8), and the straight sides run from y = 2 to y = 8.
    if (p & kFill) {
      PolylineBegin();
      PolylineAdd(0, rw);
      ArcPointsAppend(180, 360, rw, rw, rw);
      // Nearly repeats the arc's last point, but with exact coordinates, so the straight side
      // starts precisely on the box.
      PolylineAdd(w, rw);
      PolylineAdd(w, h - rw);
      ArcPointsAppend(0, 180, rw, rw, h - rw);
      PolylineAdd(0, h - rw);
      FillOut(target);
    }
    if (p & kOutline) {
      SegmentOut(target, 0, rw, 0, h - rw);
      SegmentOut(target, w, rw, w, h - rw);
      // Start and end are ordered for a counterclockwise arc: from the left side through y = 0 to
      // the right side. Swapping them would draw the other half of the circle.
      ArcOut(target, 0, 0, w, 2 * rw, 0, rw, w, rw, false);
      ArcOut(target, 0, h - 2 * rw, w, h, w, h - rw, 0, h - rw, false);
    }
    return;
  }
  ShapeRadius = rh;
  if (p & kFill) {
    PolylineBegin();
    PolylineAdd(rh, h);
    ArcPointsAppend(90, 270, rh, rh, rh);
    PolylineAdd(rh, 0);
    PolylineAdd(w - rh, 0);
    ArcPointsAppend(-90, 90, rh, w - rh, rh);
    PolylineAdd(w - rh, h);
    FillOut(target);
  }
  if (p & kOutline) {
    SegmentOut(target, rh, 0, w - rh, 0);
    SegmentOut(target, rh, h, w - rh, h);
    ArcOut(target, 0, 0, 2 * rh, h, rh, h, rh, 0, false);
    ArcOut(target, w - 2 * rh, 0, w, h, w - rh, 0, w - rh, h, false);
  }
}

TARVO_EXPORT int32_t RubberShapeDraw(int32_t target, const double* first, const double* second, int32_t withText) {
  const LocalBox box = LocalFrameSet(Pt{first[0], first[1]}, Pt{second[0], second[1]});
  const double w = box.w, h = box.h, r = RoundRadius;
  const int32_t p = Parameter();
  // A radius of exactly half a side still takes the rounded branch. In a 10 by 6 box a radius of 3
  // gives rounded corners, while 4 gives an obround with radius 3.
  if (r > w / 2 || r > h / 2) {
    ObroundDraw(target, w, h, w / 2, h / 2);
  } else if (r <= 0) {
    PolylineBegin();
    for (const Pt c : {Pt{0, 0}, Pt{w, 0}, Pt{w, h}, Pt{0, h}, Pt{0, 0}}) PolylineAdd(c.x, c.y);
    // Filling and outline share this one transformed list; transforming again for the outline
    // would displace it.
    LineTranszformacio();
    if (p & kFill) {
      if (target == 3) record_write(REC_FILLED_POLYLINE);
      FillLineDraw(static_cast<int8_t>(target));
    }
    if (p & kOutline) {
      if (target == 3) record_write(REC_POLYLINE);
      LineDraw(static_cast<int8_t>(target));
    }
  } else {
    ShapeRadius = r;
    if (p & kFill) {
      // Runs counterclockwise from the left end of the y = 0 side. The last arc ends at 270
      // degrees, back at the starting point (r, 0).
      PolylineBegin();
      PolylineAdd(r, 0);
      PolylineAdd(w - r, 0);
      ArcPointsAppend(-90, 0, r, w - r, r);
      PolylineAdd(w, r);
      PolylineAdd(w, h - r);
      ArcPointsAppend(0, 90, r, w - r, h - r);
      PolylineAdd(w - r, h);
      PolylineAdd(r, h);
      ArcPointsAppend(90, 180, r, r, h - r);
      PolylineAdd(0, h - r);
      PolylineAdd(0, r);
      ArcPointsAppend(180, 270, r, r, r);
      FillOut(target);
    }
    // The outline consists of four segments and four arcs, each put out by itself, so for target 3
    // it becomes eight separate records.
    if (p & kOutline) {
      SegmentOut(target, r, 0, w - r, 0);
      ArcOut(target, w - 2 * r, 0, w, 2 * r, w - r, 0, w, r, false);
      SegmentOut(target, w, r, w, h - r);
      ArcOut(target, w - 2 * r, h - 2 * r, w, h, w, h - r, w - r, h, false);
      SegmentOut(target, w - r, h, r, h);
      ArcOut(target, 0, h - 2 * r, 2 * r, h, r, h, 0, h - r, false);
      SegmentOut(target, 0, h - r, 0, r);
      ArcOut(target, 0, 0, 2 * r, 2 * r, 0, r, r, 0, false);
    }
  }
  TransformReset();
  if (withText) {
    std::string text = Figure("dX", w) + "\n" + Figure("dY", h);
    // Shows the radius really drawn, not the one asked for: a 10 by 6 box with RoundRadius 4 reads
    // 3.
    if (ShapeRadius > 0) text += "\n" + Figure("R", ShapeRadius);
    SetPointRubberToolText(text.c_str());
  }
  return 1;
}

TARVO_EXPORT void RoundRadiusPreview(int32_t target, const double* first, const double* second, int32_t withText) {
  const LocalBox box = LocalFrameSet(Pt{first[0], first[1]}, Pt{second[0], second[1]});
  const double w = box.w, h = box.h;
  // Draws the largest rounding the box allows, which leaves half the shorter side in ShapeRadius.
  // RoundRadiusStep later takes that value as the chosen radius.
  ObroundDraw(target, w, h, w / 2, h / 2);
  const std::string text = Figure("R", ShapeRadius);
  SIZE size{};
  {
    HDC dc = drawrender::g_Out.CurrentDC;
    HGDIOBJ old = Host()->MenuFont && dc ? SelectObject(dc, Host()->MenuFont) : nullptr;
    // The text is measured in the menu font because the pointer line is made long enough to carry
    // the label. Without a device context the size stays zero and only the padding counts.
    if (dc) GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    if (old) SelectObject(dc, old);
  }
  const double tw = size.cx + 8, th = size.cy + 6;
  BaseState& s = State();
  const double u = s.XScale;
  const int32_t slot = s.ElementLineAttrib.width;
  // Read before the line attributes are reset below, since the shape was drawn with this pen
  // width. A slot outside 0 to 7 counts as one pixel.
  const double d = slot >= 0 && slot < 8 ? s.ScreenPenWidths[slot] : 1;
  s.ElementLineAttrib = LineAttrib{0, 0, 0};
  const double reach = d * u / 2 + 15 * u;
  Pt from, to, tip, side;
  Pt label;
  // The pointer leaves the centre of an end cap along the longer side, towards the second point.
  // With u = 1, pen width 2, th = 20 and an unswapped 40 by 100 box, it runs from (20, 80) to (20,
  // 136) with the arrow tip at (20, 101).
  if (h >= w) {
    const bool down = box.swappedY;
    from = down ? Pt{w / 2, w / 2} : Pt{w / 2, h - w / 2};
    to = down ? Pt{w / 2, -th * u - reach} : Pt{w / 2, h + th * u + reach};
    tip = down ? Pt{w / 2, -d * u / 2} : Pt{w / 2, h + d * u / 2};
    side = Pt{3 * u, down ? -15 * u : 15 * u};
    label = Pt{w / 2 + 6 * u, (to.y + tip.y) / 2};
    SegmentOut(target, from.x, from.y, to.x, to.y);
    PolylineBegin();
    PolylineAdd(tip.x - side.x, tip.y + side.y);
    PolylineAdd(tip.x, tip.y);
    PolylineAdd(tip.x + side.x, tip.y + side.y);
  } else {
    const bool left = box.swappedX;
    from = left ? Pt{h / 2, h / 2} : Pt{w - h / 2, h / 2};
    to = left ? Pt{-tw * u - reach, h / 2} : Pt{w + tw * u + reach, h / 2};
    tip = left ? Pt{-d * u / 2, h / 2} : Pt{w + d * u / 2, h / 2};
    side = Pt{left ? -15 * u : 15 * u, 3 * u};
    label = Pt{(to.x + tip.x) / 2, h / 2 + 6 * u + th * u};
    SegmentOut(target, from.x, from.y, to.x, to.y);
    PolylineBegin();
    PolylineAdd(tip.x + side.x, tip.y - side.y);
    PolylineAdd(tip.x, tip.y);
    PolylineAdd(tip.x + side.x, tip.y + side.y);
  }
  LineTranszformacio();
  LineDraw(static_cast<int8_t>(target));
  if (withText) {
    // The label's point through the same transformation as the shape.
    PolylineBegin();
    PolylineAdd(label.x, label.y);
    LineTranszformacio();
    int32_t px = 0, py = 0;
    // PointList[0] now holds the transformed label point, ready for conversion to screen pixels.
    PointFromUserToSreen(&s.PointList[0][0], &s.PointList[0][1], &px, &py);
    SetPointRubberToolTextPont(text.c_str(), px, py);
  }
  TransformReset();
}

namespace {

// --- rubber bands -------------------------------------------------------------------

Pt g_From;

void RectangleFigure() {
  const Pt a = g_From;
  double m[2];
  GetRubPoint(m);
  ResetWorkLine();
  BaseState& s = State();
  s.ElementBrushAttrib = s.BrushAttribSetting;
  RectangleLineFromTwoPoint(&a.x, &a.y, &m[0], &m[1]);
  if (Parameter() & kFill) FillLineDrawScreen();
  if (Parameter() & kOutline) LineDrawScreen();
  // The sides measured along the user axes.
  const OrthoFrame o = OrthoOf(s);
  // Only the difference is turned, so the user origin drops out. With axes at 90 degrees a move of
  // (3, 4) reads dX 4 and dY 3.
  double dx = m[0] - a.x, dy = m[1] - a.y;
  if (o.on && o.angle != 0) {
    const double t = -o.angle * kTwoPiSingle / 360.0;
    const double rx = dx * std::cos(t) - dy * std::sin(t), ry = dx * std::sin(t) + dy * std::cos(t);
    dx = rx;
    dy = ry;
  }
  const std::string text = Figure("dX", std::fabs(dx)) + "\n" + Figure("dY", std::fabs(dy));
  SetPointRubberToolText(text.c_str());
}

void ShapeFigure() {
  double m[2];
  GetRubPoint(m);
  const double from[2] = {g_From.x, g_From.y};
  RubberShapeDraw(0, from, m, 1);
}

void RadiusFigure() {
  double m[2];
  GetRubPoint(m);
  const double from[2] = {g_From.x, g_From.y};
  RoundRadiusPreview(0, from, m, 1);
}

void Band(int32_t flags, const char* code, int history, void (*figure)()) {
  // Without either of these two flag bits the call just reports its code. Otherwise the first
  // corner goes into g_From, because the figure functions take no arguments.
  if (!(flags & 6)) {
    GumiModHiba(code);
    return;
  }
  g_From = History(history);
  drawcmd::RubberVirtualRegime(flags, figure);
}

}  // namespace

extern "C" {

TARVO_EXPORT void RubberRectangle(int32_t flags) { Band(flags, "006.001", 0, RectangleFigure); }
TARVO_EXPORT void RubberRoundRadius(int32_t flags) { Band(flags, "006.002", 0, RadiusFigure); }
// Uses history index 1 because the radius point was picked after the first corner, which is
// therefore one place further back.
TARVO_EXPORT void RubberRoundRect2(int32_t flags) { Band(flags, "006.003", 1, ShapeFigure); }
TARVO_EXPORT void RubberRoundRect(int32_t flags) { Band(flags, "006.004", 0, ShapeFigure); }

}  // extern "C"

namespace {

// --- steps --------------------------------------------------------------------------

void StepsBegin() {
  // Clears the step list before the caller adds its items, and reads the command and flags, which
  // must be stored by then.
  ProcessClear();
  PressedToolBar(drawcmd::ConstructCommand());
  ProcessParam(drawcmd::ConstructFlags());
}

void MenuBits(int32_t parameter, bool switches) {
  // Translates flags to menu bits and adds them without clearing others: flags 7 give 0x205 with
  // switches and 0x5 without.
  int32_t bits = 0;
  if (parameter & kOutline) bits |= 0x1;
  if (parameter & kFill) bits |= 0x4;
  if (switches && (parameter & kSwitchesBit)) bits |= 0x200;
  Host()->CommandMenuBits |= bits;
}

int32_t RectangleStep();
int32_t RoundRectStep();
int32_t RoundRadiusStep();
int32_t RoundRectDragStep();

void RectangleSteps() {
  StepsBegin();
  // The items are worked in this order: first corner, escape check, second corner with its band,
  // then the step that writes the rectangle and rebuilds the list for the next one.
  ProcessItem(Point, nullptr, kPromptFirstCorner, nullptr, 0);
  ProcessItem(EscapeCommandProcessing, nullptr, 0, nullptr, 0);
  ProcessItem(Point, RubberRectangle, kPromptSecondCorner, nullptr, 0);
  ProcessItem(RectangleStep, nullptr, 0, nullptr, 0);
  MenuBits(drawcmd::ConstructFlags(), true);
}

void RoundRectSteps() {
  StepsBegin();
  ProcessItem(Point, nullptr, kPromptFirstCorner, nullptr, 0);
  ProcessItem(EscapeCommandProcessing, nullptr, 0, nullptr, 0);
  ProcessItem(Point, RubberRoundRect, kPromptSecondCorner, nullptr, 0);
  ProcessItem(RoundRectStep, nullptr, 0, nullptr, 0);
  MenuBits(drawcmd::ConstructFlags(), false);
}

void RoundRectDragSteps() {
  // Drops the radius of an earlier shape, so that RoundRadiusStep cannot take it over from a
  // previous command.
  ShapeRadius = 0;
  StepsBegin();
  ProcessItem(Point, nullptr, kPromptFirstCorner, nullptr, 0);
  ProcessItem(EscapeCommandProcessing, nullptr, 0, nullptr, 0);
  ProcessItem(Point, RubberRoundRadius, kPromptRadius, nullptr, 0);
  ProcessItem(RoundRadiusStep, nullptr, 0, nullptr, 0);
  ProcessItem(Point, RubberRoundRect2, kPromptSecondCorner, nullptr, 0);
  ProcessItem(RoundRectDragStep, nullptr, 0, nullptr, 0);
  MenuBits(drawcmd::ConstructFlags(), false);
}

int32_t RectangleStep() {
  SetWriteLayer(ActiveLayerGet());
  // Anything but a point result ends the command by emptying the step list.
  if (!PointTaken()) return ProcessClear();
  BaseState& s = State();
  ResetWorkLine();
  s.ElementBrushAttrib = s.BrushAttribSetting;
  const Pt a = History(1), b = History(0);
  RectangleLineFromTwoPoint(&a.x, &a.y, &b.x, &b.y);
  set_draw_maszk(1);
  CommandTypeChange();
  const int32_t p = drawcmd::CommandParameter();
  if (p & kFill) {
    record_write(REC_FILLED_POLYLINE);
    FillLineDraw(3);
  }
  if (p & kOutline) {
    record_write(REC_POLYLINE);
    LineDraw(3);
  }
  // The line and fill switches of the menu may have changed the parameter.
  drawcmd::ConstructFlags() = (drawcmd::ConstructFlags() & ~3) | (p & 3);
  // Follows the merging of the flags, because the new list reads them: flags 7 with a menu
  // parameter of 1 become 5, keeping the switches bit.
  RectangleSteps();
  return CommandProcessing();
}

int32_t ShapeStep(int from) {
  SetWriteLayer(ActiveLayerGet());
  // The argument is the history index of the first corner: 1 after two points, 2 when a radius
  // point lies between.
  if (!PointTaken()) return ProcessClear();
  set_draw_maszk(1);
  CommandTypeChange();
  const Pt a = History(from), b = History(0);
  const double first[2] = {a.x, a.y}, second[2] = {b.x, b.y};
  RubberShapeDraw(3, first, second, 0);
  // Both variants go on with the two-point list, so a dragged radius is picked once and serves the
  // following rectangles too.
  RoundRectSteps();
  return CommandProcessing();
}

int32_t RoundRectStep() { return ShapeStep(1); }
int32_t RoundRectDragStep() { return ShapeStep(2); }

int32_t RoundRadiusStep() {
  if (!PointTaken()) return ProcessClear();
  // The radius comes from the last preview drawn, not from the picked point. The list is kept, so
  // processing moves on to the second corner.
  RoundRadius = ShapeRadius;
  return CommandProcessing();
}

int32_t HelpTopicOf(int32_t id) {
  switch (id) {
    case 637: return 290;
    case 638: return 287;
    case 639: return 288;
    default: return 0;
  }
}

// The rounding dialog of 637-639, shown again after its measure button measured a
// distance: OK starts the rectangles, measuring comes back here, anything else ends.
int32_t RoundRectRadiusAsk() {
  const int32_t id = drawcmd::ConstructCommand();
  PressedToolBar(id);
  const int32_t result = RoundingDialogOpen(HelpTopicOf(id));
  if (result == 1) {
    RoundRectSteps();
    return CommandProcessing();
  }
  if (result == 2) {
    // Passes this function as the continuation, so the dialog opens again after the measuring.
    DistanceMeasurement(RoundRectRadiusAsk, id);
    return 0;
  }
  EnabledToolBarExact(id);
  return 0;
}

}  // namespace

namespace drawcmd {

// The dialog's starting value. A dragged radius goes to RoundRadius alone and does not alter it.
double StoredRoundRadius() { return State().ConstructionValues[2]; }
void StoredRoundRadiusSet(double radius) { State().ConstructionValues[2] = radius; }
// Returned by reference, so assigning to the result changes the toolbar id itself.
int32_t& ConstructCommand() { return BuiltinToolbarId; }
int32_t& ConstructFlags() { return g_ConstructFlags; }

}  // namespace drawcmd

TARVO_EXPORT int32_t RoundingDialogOpen(int32_t helpTopic) {
  if (g_DialogOpen) {
    // The 0 returned here looks like a cancelled dialog to RoundRectRadiusAsk.
    BoxMessage(kAlreadyOpen);
    return 0;
  }
  g_DialogOpen = 1;
  double radius = drawcmd::StoredRoundRadius();
  const int32_t result = RadiusDialogAsk(drawcmd::WorkAreaWindow(), helpTopic, 1, &radius);
  g_DialogOpen = 0;
  // Only OK stores the radius; on measuring or cancelling, both the stored value and RoundRadius
  // stay as they were.
  if (result == 1) {
    drawcmd::StoredRoundRadiusSet(radius);
    RoundRadius = radius;
  }
  return result;
}

TARVO_EXPORT int32_t CreateRectangleCommand(int32_t commandId, int32_t parameter) {
  drawcmd::ConstructCommand() = commandId;
  drawcmd::ConstructFlags() = parameter;
  RectangleSteps();
  return CommandProcessing();
}

TARVO_EXPORT int32_t RoundRectCommand(int32_t commandId, int32_t parameter) {
  drawcmd::ConstructCommand() = commandId;
  drawcmd::ConstructFlags() = parameter;
  // Ids 637 to 639 ask the radius in the dialog; every other id has it dragged between the two
  // corners.
  if (commandId < 637 || commandId > 639) {
    RoundRectDragSteps();
    return CommandProcessing();
  }
  return RoundRectRadiusAsk();
}
