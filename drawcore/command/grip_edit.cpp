// Grip editing: one selected element changed by moving one of its grips. Each edit is
// a two-step command: a point input whose rubber band shows the element as it would
// become, then the step that writes the edited element in one undo step and puts it
// into the selection in place of the old one.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "designation.h"
#include "identify.h"
#include "line_draw.h"
#include "output_targets.h"
#include "message_box.h"
#include "packed_field.h"
#include "point_input.h"
#include "record_api.h"
#include "record_render.h"
#include "rubber_tool.h"
#include "selection_lists.h"
#include "shape_draw.h"
#include "toolbar_state.h"
#include "undo.h"
#include "window_redraw.h"
#include "work_area.h"
#include "../base/context.h"
#include "../render/render_state.h"
#include "command.h"
#include "designation_internal.h"
#include "menus_internal.h"
#include "rounding_dialog.h"

using drawbase::Host;
using drawbase::State;

namespace drawcmd {
namespace {

constexpr double kTwoPi = 6.283185005187988;
constexpr double kEpsilon = 1.1920928955078125e-07;
constexpr int32_t kMaxVertices = 255;

enum class GripEdit { VertexDrag, InsertVertex, Extend, Arc, Ellipse, Picture, TextAnchor, TangentLine, EndArc };

struct GripCommand {
  GripEdit edit = GripEdit::VertexDrag;
  int32_t address = 0;
  int32_t grip = 0;
  int32_t unfilled = 1;
  uint8_t type = 0;
  int32_t command = 0;
  double gripPoint[2] = {};
  // The text anchor's candidates: the text's frame grips and its main point.
  int32_t candidateCount = 0;
  double candidates[8][2] = {};
  int32_t candidateKinds[8] = {};
  double mainPoint[2] = {};
  // The tangent line: its base point and unit direction; the end arc: the end vertex
  // and the unit direction of the last segment towards it.
  double base[2] = {};
  double direction[2] = {};
  // The end arc of the fillet command: its radius (0 for the arc through the point).
  double filletRadius = 0;
};
GripCommand g_Grip;

// The help topic of the radius dialog of the fillet end arc (no measure button).
constexpr int32_t kFilletEndArcTopic = 291;

struct Pt {
  double x, y;
};

Pt Moving() {
  const PointInputState* pi = PointInputStateRecord();
  return Pt{pi->RubOldPoint[0], pi->RubOldPoint[1]};
}

double Distance(double ax, double ay, double bx, double by) { return std::hypot(ax - bx, ay - by); }

// The element of the running edit read into the work area.
void ReadElement() { ReadRecordAdress(g_Grip.address); }

// The edits: the work-area element changed for the point p; the reference the edit
// leaves, by out-parameters.
void EditVertex(Pt p, double* ref, int32_t* refIndex) {
  BaseState& s = State();
  const int32_t n = s.PointCount, i = g_Grip.grip;
  const bool closed = PolylineClosed(s.PointList, n);
  s.PointList[i][0] = p.x;
  s.PointList[i][1] = p.y;
  if (closed && (i == 0 || i == n - 1)) {
    const int32_t other = i == 0 ? n - 1 : 0;
    s.PointList[other][0] = p.x;
    s.PointList[other][1] = p.y;
  }
  ref[0] = p.x;
  ref[1] = p.y;
  *refIndex = i;
}

int32_t InsertSegment() {
  const int32_t n = State().PointCount;
  int32_t segment = g_Grip.command == 8026 ? g_Grip.grip - 1 : g_Grip.grip;
  if (segment > n - 2) segment = n - 2;
  if (segment < 0) segment = 0;
  return segment;
}

void EditInsert(Pt p, double* ref, int32_t* refIndex) {
  BaseState& s = State();
  const int32_t at = InsertSegment() + 1;
  for (int32_t k = s.PointCount; k > at; --k) {
    s.PointList[k][0] = s.PointList[k - 1][0];
    s.PointList[k][1] = s.PointList[k - 1][1];
  }
  s.PointList[at][0] = p.x;
  s.PointList[at][1] = p.y;
  ++s.PointCount;
  ref[0] = p.x;
  ref[1] = p.y;
  *refIndex = at;
}

void EditExtend(Pt p, double* ref, int32_t* refIndex) {
  BaseState& s = State();
  if (g_Grip.grip == 0) {
    for (int32_t k = s.PointCount; k > 0; --k) {
      s.PointList[k][0] = s.PointList[k - 1][0];
      s.PointList[k][1] = s.PointList[k - 1][1];
    }
    s.PointList[0][0] = p.x;
    s.PointList[0][1] = p.y;
    *refIndex = 0;
  } else {
    s.PointList[s.PointCount][0] = p.x;
    s.PointList[s.PointCount][1] = p.y;
    *refIndex = s.PointCount;
  }
  ++s.PointCount;
  ref[0] = p.x;
  ref[1] = p.y;
}

void EditArc(Pt p, double* ref, int32_t* refIndex) {
  ArcBlock& a = State().Arc;
  const double cx = (a.x1 + a.x2) / 2, cy = (a.y1 + a.y2) / 2;
  if (g_Grip.grip == 5) {
    a.startX = p.x;
    a.startY = p.y;
  } else if (g_Grip.grip == 6) {
    a.endX = p.x;
    a.endY = p.y;
  } else {
    const double r = Distance(cx, cy, p.x, p.y);
    a.x1 = cx - r;
    a.y1 = cy + r;
    a.x2 = cx + r;
    a.y2 = cy - r;
  }
  ref[0] = cx;
  ref[1] = cy;
  *refIndex = 0;
}

void EditEllipse(Pt p, double* ref, int32_t* refIndex) {
  EllipseBlock& e = State().Ellipse;
  const double dx = p.x - e.centerX, dy = p.y - e.centerY;
  if (g_Grip.grip == 1) {
    const double a = std::hypot(dx, dy);
    if (a > 0) {
      e.axisRatio = e.semiAxisA * e.axisRatio / a;
      e.semiAxisA = a;
    }
  } else if (g_Grip.grip == 7) {
    if (e.semiAxisA > 0) e.axisRatio = std::hypot(dx, dy) / e.semiAxisA;
  } else if (std::fabs(dx) >= kEpsilon || std::fabs(dy) >= kEpsilon) {
    double angle = std::atan2(dy, dx) + e.rotation;
    if (angle < 0) angle += kTwoPi;
    e.flags |= 1;
    if (g_Grip.grip == 5) e.startAngle = angle;
    else e.endAngle = angle;
  }
  ref[0] = e.centerX;
  ref[1] = e.centerY;
  *refIndex = 0;
}

// One side of a box follows the grip; the opposite edge stays where it was. lowEdge: the
// grip holds the low edge (left or bottom). The edges are fields of the packed picture
// block: they are copied by their bytes.
void EdgeFollow(double p, bool lowEdge, void* originField, void* sizeField) {
  const double origin = PackedLoad<double>(originField), size = PackedLoad<double>(sizeField);
  const double fixed = lowEdge ? origin + size : origin;
  PackedStore<double>(originField, std::min(p, fixed));
  PackedStore<double>(sizeField, std::fabs(p - fixed));
}

void EditPicture(Pt p, double* ref, int32_t* refIndex) {
  PictureBlock& b = State().Picture;
  const int32_t g = g_Grip.grip;
  EdgeFollow(p.x, g == 0 || g == 1, &b.refX, &b.width);
  EdgeFollow(p.y, g == 0 || g == 3, &b.refY, &b.height);
  ref[0] = b.refX;
  ref[1] = b.refY;
  *refIndex = 0;
}

// The text anchor candidate nearest the point when it is nearer than the text's
// position; -1 when none is.
int32_t NearestCandidate(Pt p) {
  const BaseState& s = State();
  double best = Distance(p.x, p.y, s.TextPosition[0], s.TextPosition[1]);
  int32_t chosen = -1;
  for (int32_t k = 0; k < g_Grip.candidateCount; ++k) {
    const double d = Distance(p.x, p.y, g_Grip.candidates[k][0], g_Grip.candidates[k][1]);
    if (d < best) {
      best = d;
      chosen = k;
    }
  }
  return chosen;
}

void EditTextAnchor(Pt p, double* ref, int32_t* refIndex) {
  BaseState& s = State();
  ref[0] = s.TextPosition[0];
  ref[1] = s.TextPosition[1];
  *refIndex = 0;
  const int32_t k = NearestCandidate(p);
  if (k < 0) return;
  s.ElementTextAttrib.alignment = g_Grip.candidateKinds[k] - 1;
  s.TextPosition[0] = g_Grip.candidates[k][0];
  s.TextPosition[1] = g_Grip.candidates[k][1];
  ref[0] = s.TextPosition[0];
  ref[1] = s.TextPosition[1];
}

// The polyline from the tangent's base point to the foot of the perpendicular from p,
// in the current line attribute.
void BuildTangentLine(Pt p, double* ref, int32_t* refIndex) {
  const double bx = g_Grip.base[0], by = g_Grip.base[1], dx = g_Grip.direction[0], dy = g_Grip.direction[1];
  const double t = (p.x - bx) * dx + (p.y - by) * dy;
  const double points[4] = {bx, by, bx + t * dx, by + t * dy};
  const LineAttrib line = State().LineAttribSetting;
  SetLine(&line, 2, points);
  ref[0] = points[2];
  ref[1] = points[3];
  *refIndex = 1;
}

// The arc that leaves the end vertex along the last segment and passes through p, in
// the polyline's own line attribute; false when p lies on the segment's line.
bool BuildEndArc(Pt p, double* ref, int32_t* refIndex) {
  if (g_Grip.filletRadius > 0) {
    const double point[2] = {p.x, p.y};
    double arc8[8];
    if (!FilletEndArc(g_Grip.base, g_Grip.direction, point, g_Grip.filletRadius, arc8, ref)) return false;
    const LineAttrib line = State().ElementLineAttrib;
    SetArc(&line, arc8);
    *refIndex = 6;
    return true;
  }
  const double ex = g_Grip.base[0], ey = g_Grip.base[1];
  const double nx = -g_Grip.direction[1], ny = g_Grip.direction[0];
  const double wx = p.x - ex, wy = p.y - ey;
  const double along = nx * wx + ny * wy;
  if (std::fabs(along) < kEpsilon) return false;
  const double t = (wx * wx + wy * wy) / (2.0 * along);
  const double cx = ex + t * nx, cy = ey + t * ny, r = std::fabs(t);
  ArcBlock a{cx - r, cy + r, cx + r, cy - r, ex, ey, p.x, p.y};
  if (t < 0) {
    a.startX = p.x;
    a.startY = p.y;
    a.endX = ex;
    a.endY = ey;
  }
  double arc8[8];
  std::memcpy(arc8, &a, sizeof arc8);
  const LineAttrib line = State().ElementLineAttrib;
  SetArc(&line, arc8);
  ref[0] = p.x;
  ref[1] = p.y;
  *refIndex = 6;
  return true;
}

void ApplyEdit(Pt p, double* ref, int32_t* refIndex) {
  switch (g_Grip.edit) {
    case GripEdit::VertexDrag: EditVertex(p, ref, refIndex); break;
    case GripEdit::InsertVertex: EditInsert(p, ref, refIndex); break;
    case GripEdit::Extend: EditExtend(p, ref, refIndex); break;
    case GripEdit::Arc: EditArc(p, ref, refIndex); break;
    case GripEdit::Ellipse: EditEllipse(p, ref, refIndex); break;
    case GripEdit::Picture: EditPicture(p, ref, refIndex); break;
    case GripEdit::TextAnchor: EditTextAnchor(p, ref, refIndex); break;
    case GripEdit::TangentLine: BuildTangentLine(p, ref, refIndex); break;
    case GripEdit::EndArc: BuildEndArc(p, ref, refIndex); break;
  }
}

// The edited element drawn inverting on the screen for the moving point.
void EditedFigure() {
  ReadElement();
  double ref[2];
  int32_t refIndex = 0;
  const Pt p = Moving();
  BaseState& s = State();
  if (g_Grip.edit == GripEdit::TextAnchor) {
    const int32_t k = NearestCandidate(p);
    if (k >= 0) TwoPointGuideLine(s.TextPosition[0], s.TextPosition[1], g_Grip.candidates[k][0], g_Grip.candidates[k][1]);
    else TwoPointGuideLine(s.TextPosition[0], s.TextPosition[1], s.TextPosition[0], s.TextPosition[1]);
    LineDrawScreen();
    return;
  }
  if (g_Grip.edit == GripEdit::TangentLine) {
    BuildTangentLine(p, ref, &refIndex);
    LineDrawScreen();
    return;
  }
  if (g_Grip.edit == GripEdit::EndArc) {
    if (BuildEndArc(p, ref, &refIndex)) ArcDrawScreen();
    return;
  }
  ApplyEdit(p, ref, &refIndex);
  switch (g_Grip.type) {
    case REC_POLYLINE:
    case REC_FILLED_POLYLINE:
      LineDrawScreen();
      break;
    case REC_ARC:
    case REC_FILLED_ARC:
      ArcDrawScreen();
      break;
    case REC_ELLIPSE:
    case REC_FILLED_ELLIPSE:
      EllipseDrawScreen();
      break;
    case REC_PICTURE: {
      const PictureBlock& b = s.Picture;
      const double box[10] = {b.refX, b.refY, b.refX + b.width, b.refY, b.refX + b.width, b.refY + b.height,
                              b.refX, b.refY + b.height, b.refX, b.refY};
      const LineAttrib thin{0, 0, 1};
      SetLine(&thin, 5, box);
      LineDrawScreen();
      break;
    }
    default:
      break;
  }
}

void GripRubber(int32_t flags, const char* tag) {
  if (!(flags & 6)) {
    GumiModHiba(tag);
    return;
  }
  ScreenON();
  if (flags & 4) EditedFigure();
  if (flags & 2) {
    rubber_no(2);
    EditedFigure();
  }
  ScreenOFF();
}

void RubberPolyline(int32_t flags) { GripRubber(flags, g_Grip.unfilled ? "Flt.000" : "Flt.001"); }
void RubberInsert(int32_t flags) { GripRubber(flags, "Flt.006"); }
void RubberExtend(int32_t flags) { GripRubber(flags, "Flt.007"); }
void RubberArc(int32_t flags) { GripRubber(flags, "Flt.003"); }
void RubberEllipse(int32_t flags) { GripRubber(flags, "Flt.004"); }
void RubberPicture(int32_t flags) { GripRubber(flags, "Flt.005"); }
void RubberTextAnchor(int32_t flags) { GripRubber(flags, "Flt.002"); }
void RubberTangent(int32_t flags) { GripRubber(flags, "Flt.008"); }
void RubberEndArc(int32_t flags) { GripRubber(flags, "Flt.009"); }

// A new element built from the selected one: written as newType, the selected element
// stays in the drawing and leaves the selection for the new one.
void CommitNewElement(Pt p, uint8_t newType) {
  ReadElement();
  double ref[2] = {};
  int32_t refIndex = 0;
  if (g_Grip.edit == GripEdit::EndArc) {
    if (!BuildEndArc(p, ref, &refIndex)) {
      WarningBeep();
      return;
    }
  } else {
    BuildTangentLine(p, ref, &refIndex);
  }
  const int32_t end = DrawingEndAddress();
  CommandTypeChange();
  set_draw_maszk(1);
  if (record_write(newType) <= 0) {
    WarningBeep();
    return;
  }
  ReplaceSelected(g_Grip.type, g_Grip.address, newType, end);
  SetDesignationReference(ref[0], ref[1], refIndex);
  WindowRedraw();
  SetEnabledToolBar(0);
}

void Start(CommandStepProc step, RubberBandProc rubber, int32_t prompt) {
  ApplDllVezMu* host = Host();
  host->InteractionBits |= kSelectionRunsBit;
  ProcessClear();
  ProcessItem(Point, rubber, prompt, nullptr, 0);
  ProcessItem(step, nullptr, 0, nullptr, 0);
  host->InteractionBits |= kSelectionRunsBit;
  State().PointHistory[0] = g_Grip.gripPoint[0];
  State().PointHistory[1] = g_Grip.gripPoint[1];
  host->InteractionBits &= ~kPreviousPointSetBit;
  host->CommandMenuBits |= kCommandMenuSelectionBit;
  DeleteFloatingDesignationCursor();
  CommandProcessing();
}

void End() {
  Host()->InteractionBits &= ~kSelectionRunsBit;
  ProcessClear();
  MessageLine(kCommandEndedPrompt, Host()->BaseResourceInstance);
}

// The edited element written before the old record is deleted, so that a full buffer
// loses nothing; the selection then holds the new record.
void Commit(Pt p) {
  ReadElement();
  double ref[2] = {};
  int32_t refIndex = 0;
  ApplyEdit(p, ref, &refIndex);
  const int32_t end = DrawingEndAddress();
  CommandTypeChange();
  set_draw_maszk(1);
  if (record_write(g_Grip.type) <= 0) {
    WarningBeep();
    return;
  }
  set_record_sign(0, g_Grip.address);
  set_command_arrow();
  ReplaceSelected(g_Grip.type, g_Grip.address, g_Grip.type, end);
  SetDesignationReference(ref[0], ref[1], refIndex);
  WindowRedraw();
  SetEnabledToolBar(0);
}

int32_t CommonStep() {
  double history[8] = {};
  if (GetPoint(history) == POINT_RESULT_POINT) Commit(Pt{history[0], history[1]});
  End();
  return 0;
}

// The grip's point from the grip list; false (warning beep) when it is not listed.
bool GripPointOf(int32_t address, int32_t grip) {
  if (!GetAdressIndentPoint(address, grip, g_Grip.gripPoint)) {
    WarningBeep();
    return false;
  }
  return true;
}

bool Begin(GripEdit edit, int32_t address, int32_t grip, int32_t unfilled) {
  if (address < 0) return false;
  g_Grip = GripCommand{};
  g_Grip.edit = edit;
  g_Grip.address = address;
  g_Grip.grip = grip;
  g_Grip.unfilled = unfilled;
  g_Grip.type = get_record_type(address);
  ReadElement();
  return true;
}

}  // namespace
}  // namespace drawcmd

using namespace drawcmd;

TARVO_EXPORT void TwoPointGuideLine(double x1, double y1, double x2, double y2) {
  const LineAttrib guide{0, 0, 1};
  const double points[4] = {x1, y1, x2, y2};
  SetLine(&guide, 2, points);
}

TARVO_EXPORT void PolylineVertexDrag(int32_t address, int32_t grip, int32_t unfilled) {
  if (!Begin(GripEdit::VertexDrag, address, grip, unfilled)) return;
  const BaseState& s = State();
  if (grip < 0 || grip >= s.PointCount) return;
  g_Grip.gripPoint[0] = s.PointList[grip][0];
  g_Grip.gripPoint[1] = s.PointList[grip][1];
  Start(PolylineVertexDragStep, RubberPolyline, 109);
}

TARVO_EXPORT int32_t PolylineVertexDragStep(void) { return CommonStep(); }

TARVO_EXPORT void PolylineInsertVertex(int32_t command, int32_t address, int32_t grip) {
  if (!Begin(GripEdit::InsertVertex, address, grip, 1)) return;
  const BaseState& s = State();
  if (s.PointCount >= kMaxVertices || s.PointCount < 2 || grip < 0 || grip >= s.PointCount) {
    WarningBeep();
    return;
  }
  g_Grip.command = command;
  g_Grip.unfilled = g_Grip.type == REC_POLYLINE;
  g_Grip.gripPoint[0] = s.PointList[grip][0];
  g_Grip.gripPoint[1] = s.PointList[grip][1];
  Start(PolylineInsertVertexStep, RubberInsert, 97);
}

TARVO_EXPORT int32_t PolylineInsertVertexStep(void) { return CommonStep(); }

TARVO_EXPORT void PolylineExtend(int32_t address, int32_t grip) {
  if (!Begin(GripEdit::Extend, address, grip, 1)) return;
  const BaseState& s = State();
  if (s.PointCount >= kMaxVertices || s.PointCount < 1) {
    WarningBeep();
    return;
  }
  g_Grip.grip = grip < s.PointCount / 2 ? 0 : s.PointCount - 1;
  g_Grip.gripPoint[0] = s.PointList[g_Grip.grip][0];
  g_Grip.gripPoint[1] = s.PointList[g_Grip.grip][1];
  Start(PolylineExtendStep, RubberExtend, 4);
}

TARVO_EXPORT int32_t PolylineExtendStep(void) { return CommonStep(); }

TARVO_EXPORT void ArcGripDrag(int32_t address, int32_t grip, int32_t unfilled) {
  if (grip == 2 || grip == 3 || grip == 4) grip = 1;
  if (!Begin(GripEdit::Arc, address, grip, unfilled)) return;
  if (grip == 0 || !GripPointOf(address, grip)) return;
  if (grip != 1 && grip != 5 && grip != 6) {
    WarningBeep();
    return;
  }
  Start(ArcGripDragStep, RubberArc, grip == 1 ? 158 : grip == 5 ? 33 : 34);
}

TARVO_EXPORT int32_t ArcGripDragStep(void) { return CommonStep(); }

TARVO_EXPORT void EllipseGripDrag(int32_t address, int32_t grip, int32_t unfilled) {
  if (grip == 2) grip = 1;
  if (grip == 8) grip = 7;
  if (!Begin(GripEdit::Ellipse, address, grip, unfilled)) return;
  if (grip == 0) return;
  if (!GetAdressIndentPoint(address, grip, g_Grip.gripPoint)) {
    if (grip == 1) EllipseParameterPoint(0.0, g_Grip.gripPoint);
    else if (grip == 7) EllipseParameterPoint(1.570796251296997, g_Grip.gripPoint);
    else {
      WarningBeep();
      return;
    }
  }
  const int32_t prompt = grip == 1 ? 184 : grip == 7 ? 185 : grip == 5 ? 33 : 34;
  Start(EllipseGripDragStep, RubberEllipse, prompt);
}

TARVO_EXPORT int32_t EllipseGripDragStep(void) { return CommonStep(); }

TARVO_EXPORT void PictureCornerDrag(int32_t address, int32_t grip) {
  if (!Begin(GripEdit::Picture, address, grip, 1)) return;
  if (grip < 0 || grip > 3 || !GripPointOf(address, grip)) return;
  Start(PictureCornerDragStep, RubberPicture, 118);
}

TARVO_EXPORT int32_t PictureCornerDragStep(void) { return CommonStep(); }

TARVO_EXPORT void TextAnchor(int32_t address, int32_t grip) {
  if (!Begin(GripEdit::TextAnchor, address, grip, 1)) return;
  if (g_Grip.type != REC_TEXT) return;
  BaseState& s = State();
  if (grip != 0) {
    // A frame grip: the alignment changes at once and the text stays where it is.
    if (grip < 1 || grip > 9) return;
    s.ElementTextAttrib.alignment = grip - 1;
    const double x = s.TextPosition[0], y = s.TextPosition[1];
    const int32_t end = DrawingEndAddress();
    CommandTypeChange();
    set_draw_maszk(1);
    if (record_write(REC_TEXT) <= 0) {
      WarningBeep();
      return;
    }
    set_record_sign(0, address);
    set_command_arrow();
    ReplaceSelected(REC_TEXT, address, REC_TEXT, end);
    SetDesignationReference(x, y, 0);
    WindowRedraw();
    SetEnabledToolBar(0);
    return;
  }
  double points[2 * 8];
  int32_t kinds[8];
  GetElemDesignationPoints(address, points, kinds, 8, g_Grip.mainPoint);
  for (int32_t k = 0; k < 8; ++k) {
    if (kinds[k] < 1 || kinds[k] > 9) continue;
    g_Grip.candidates[g_Grip.candidateCount][0] = points[2 * k];
    g_Grip.candidates[g_Grip.candidateCount][1] = points[2 * k + 1];
    g_Grip.candidateKinds[g_Grip.candidateCount] = kinds[k];
    ++g_Grip.candidateCount;
  }
  if (g_Grip.candidateCount == 0) {
    DefaultBeep();
    return;
  }
  g_Grip.gripPoint[0] = s.TextPosition[0];
  g_Grip.gripPoint[1] = s.TextPosition[1];
  Start(TextAnchorStep, RubberTextAnchor, 176);
}

TARVO_EXPORT void ArcTangentLine(uint8_t type, int32_t address, int32_t grip, const double* gripPoint) {
  if (!gripPoint || (grip != 5 && grip != 6)) {
    WarningBeep();
    return;
  }
  if (!Begin(GripEdit::TangentLine, address, grip, 1)) return;
  if (g_Grip.type != type || (type != REC_ARC && type != REC_ELLIPSE)) {
    WarningBeep();
    return;
  }
  const BaseState& s = State();
  g_Grip.base[0] = g_Grip.gripPoint[0] = gripPoint[0];
  g_Grip.base[1] = g_Grip.gripPoint[1] = gripPoint[1];
  double dx = 0, dy = 0;
  if (type == REC_ARC) {
    const double cx = (s.Arc.x1 + s.Arc.x2) / 2, cy = (s.Arc.y1 + s.Arc.y2) / 2;
    dx = -(gripPoint[1] - cy);
    dy = gripPoint[0] - cx;
  } else {
    const EllipseBlock& e = s.Ellipse;
    const double angle = grip == 5 ? e.startAngle : e.endAngle;
    const double t = std::atan2(std::sin(angle) * e.semiAxisA / e.axisRatio, std::cos(angle) * e.semiAxisA);
    double before[2], after[2];
    EllipseParameterPoint(t - 0.017453291681077746, before);
    EllipseParameterPoint(t + 0.017453291681077746, after);
    dx = after[0] - before[0];
    dy = after[1] - before[1];
  }
  const double length = std::hypot(dx, dy);
  if (length <= 0) {
    WarningBeep();
    return;
  }
  g_Grip.direction[0] = dx / length;
  g_Grip.direction[1] = dy / length;
  Start(ArcTangentLineStep, RubberTangent, 4);
}

TARVO_EXPORT int32_t ArcTangentLineStep(void) {
  double history[8] = {};
  if (GetPoint(history) == POINT_RESULT_POINT) CommitNewElement(Pt{history[0], history[1]}, REC_POLYLINE);
  End();
  return 0;
}

TARVO_EXPORT void PolylineEndArc(int32_t address, int32_t grip, int32_t command) {
  if (!Begin(GripEdit::EndArc, address, grip, 1)) return;
  const BaseState& s = State();
  if (g_Grip.type != REC_POLYLINE || s.PointCount < 2 || (command != 8031 && command != 8032)) {
    WarningBeep();
    return;
  }
  const int32_t n = s.PointCount;
  const bool atStart = grip < n / 2;
  const int32_t e = atStart ? 0 : n - 1, k = atStart ? 1 : n - 2;
  const double dx = s.PointList[e][0] - s.PointList[k][0], dy = s.PointList[e][1] - s.PointList[k][1];
  const double length = std::hypot(dx, dy);
  if (length <= 0) {
    WarningBeep();
    return;
  }
  g_Grip.base[0] = g_Grip.gripPoint[0] = s.PointList[e][0];
  g_Grip.base[1] = g_Grip.gripPoint[1] = s.PointList[e][1];
  g_Grip.direction[0] = dx / length;
  g_Grip.direction[1] = dy / length;
  if (command == 8032) {
    // The dialog reads the element again for its own preview: the grip state keeps
    // what the arc needs, and the polyline is read again when the arc is built.
    if (RoundingDialogOpen(kFilletEndArcTopic) != 1) return;
    g_Grip.filletRadius = StoredRoundRadius();
    if (!(g_Grip.filletRadius > 0)) {
      WarningBeep();
      return;
    }
  }
  Start(PolylineEndArcStep, RubberEndArc, 34);
}

TARVO_EXPORT int32_t PolylineEndArcStep(void) {
  double history[8] = {};
  if (GetPoint(history) == POINT_RESULT_POINT) CommitNewElement(Pt{history[0], history[1]}, REC_ARC);
  End();
  return 0;
}

TARVO_EXPORT int32_t TextAnchorStep(void) {
  double history[8] = {};
  if (GetPoint(history) == POINT_RESULT_POINT) {
    ReadElement();
    if (NearestCandidate(Pt{history[0], history[1]}) >= 0) Commit(Pt{history[0], history[1]});
  }
  End();
  return 0;
}
