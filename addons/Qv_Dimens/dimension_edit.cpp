// Editing a selected dimension block through its grips (8210-8216): the block's data and
// its own settings are taken, one point is placed anew with a rubber band showing the
// regenerated dimension, and the block is replaced on its layer by the regenerated one,
// which stays selected.
#include <cmath>
#include <cstring>

#include "coordinates.h"
#include "db_elem_group.h"
#include "designation.h"
#include "dimension_commands.h"
#include "dimension_state.h"
#include "dimens_module.h"
#include "drawing_settings_record.h"
#include "highlight.h"
#include "identify.h"
#include "linear_model.h"
#include "markers.h"
#include "output_targets.h"
#include "paste_buffer.h"
#include "point_input.h"
#include "record_api.h"
#include "record_render.h"
#include "rubber_bands.h"
#include "selection_lists.h"
#include "undo.h"
#include "user_transform.h"
#include "work_area.h"

using namespace qvdimens;

namespace {

struct EditState {
  int32_t command = 0;
  DimensionData block;
  int32_t address = 0;
  int32_t layer = 0;
  int32_t drawingEnd = 0;
  Pt reference;
  double referenceAngle = 0;
  Pt origin;
  Pt grip5, grip6, grip7;
  int32_t point = 0;  // line edits: the point index
};

EditState g_Edit;

Pt Cursor() {
  double c[2];
  GetRubPoint(c);
  return Pt{c[0], c[1]};
}

void Refuse() {
  MessageBeep(MB_ICONEXCLAMATION);
  DimensModulExit();
}

bool Grip(int32_t index, Pt* out) {
  double p[2];
  if (!GetAdressIndentPoint(g_Edit.address, index, p)) return false;
  *out = Pt{p[0], p[1]};
  return true;
}

void InstallBlockSettings() {
  DimensModule& m = Module();
  if (!m.styleSwapped) m.savedStyle = CurrentStyle();
  CurrentStyle() = g_Edit.block.style;
  m.styleSwapped = true;
}

// The edit's one point step; the prompt is the module's or, with base, the base's.
void PointStep(RubberBandProc band, int32_t prompt, bool base, Pt start) {
  StepTable table(DimEscapeCommandProcessing);
  table.StartAt(start);
  if (base) table.BasePoint(prompt, band);
  else table.Point(prompt, band);
  table.Then(MeretModositPont);
  ApplDllVezMu* host = Module().host;
  host->InteractionBits = (host->InteractionBits | 4) & ~2;
  table.Run(0x100);
}

// The measured points of a line block in drawing coordinates.
void LinePointsRebuild() {
  const DimensionData& b = g_Edit.block;
  LinearState& s = Linear();
  s.count = b.count;
  double x = 0;
  for (int32_t i = 0; i < b.count; ++i) {
    x += b.positions[i];
    double y = b.style.keepMeasuredPoints ? b.pairs[i][1] : b.style.extensionOffset / DrawingScale();
    if (b.style.keepMeasuredPoints && b.pairs[i][0] > 180) y = -y;
    double px = x, py = y;
    UserPointTransz(&px, &py, &g_Edit.reference.x, &g_Edit.reference.y, &g_Edit.referenceAngle);
    s.points[i] = Pt{px, py};
  }
}

void LineBaseFromHeader() {
  LinearState& s = Linear();
  double direction = -g_Edit.referenceAngle;
  if (direction < 0) direction += 360;
  s.direction = direction;
  s.base = LineOfDirection(direction, g_Edit.reference);
  s.p1 = s.p2 = g_Edit.reference;
  s.chainLevel = 0;
  Module().chainMode = false;
  MeretVonalSzamol(0);
}

void LinePointEdit(int32_t k) {
  LinePointsRebuild();
  LinearState& s = Linear();
  const Pt start = s.points[k];
  const int32_t command = g_Edit.command;
  if (command == 8213 || command == 8216) {
    for (int32_t j = k; j + 1 < s.count; ++j) s.points[j] = s.points[j + 1];
    --s.count;
    if (k > 0) --k;
  }
  g_Edit.point = k;
  LineBaseFromHeader();
  g_Edit.command = 8215;
  InstallBlockSettings();
  if (command == 8215) PointStep(MeretPontRubber, 10, false, start);
  else PointStep(MeretPontRubber, 109, true, start);
}

// The rebuilt list toggled with the point, projected on the base line, sorted and without
// zero steps.
void LineListWith(Pt p) {
  TogglePoint(p);
  ProjectPoints();
  MeretPontRendez(false);
  ZeroStepRemoval();
}

bool Regenerate(const DimensionData& d, Pt origin, double angle, bool angleFromGenerator) {
  CommandTypeChange();
  SetIndentJel(g_Edit.address);
  DbEDelFromDraw(251);
  SetWriteLayer(g_Edit.layer);
  set_draw_maszk(1);
  const double generated = GenerateDimension(d);
  if (angleFromGenerator) angle = generated;
  DrawingSettings* settings = Module().host->DrawingSettingsRecord;
  const int16_t layer = settings->ActiveLayer;
  settings->ActiveLayer = static_cast<int16_t>(g_Edit.layer);
  PlaceGenerated(origin, angle + UserAngle());
  settings->ActiveLayer = layer;
  DesignationElemListaReset();
  DesignationElemListaAdd(static_cast<int8_t>(REC_GROUP_START), g_Edit.drawingEnd, 0);
  MadeDesignationElemPoints(REC_GROUP_START);
  RefreshScreenGrafiks();
  DesignationWindowRedraw();
  return true;
}

void MeretModositKesz(Pt entered) {
  DimensionData d = g_Edit.block;
  d.style = CurrentStyle();
  const Pt o = g_Edit.origin;
  switch (d.kind) {
    case kLineDimension: {
      LinearState& s = Linear();
      if (g_Edit.command == 8215) LineListWith(entered);
      if (s.count < 1) {
        MessageBeep(MB_ICONEXCLAMATION);
        return;
      }
      const DimensionData line = LinearDimension();
      d.count = line.count;
      std::memcpy(d.positions, line.positions, sizeof d.positions);
      std::memcpy(d.pairs, line.pairs, sizeof d.pairs);
      const Pt origin = g_Edit.command == 8215 ? s.points[0] : o;
      const double angle = g_Edit.command == 8215 ? -s.direction : g_Edit.referenceAngle;
      Regenerate(d, origin, angle, false);
      return;
    }
    case kCircleDimension: {
      Pt text = entered;
      if (g_Edit.command == 8210) {
        d.circle.radius = std::hypot(entered.x - o.x, entered.y - o.y);
        text = g_Edit.grip7;
      }
      d.circle.x = text.x - o.x;
      d.circle.y = text.y - o.y;
      Regenerate(d, o, 0, true);
      return;
    }
    case kAngleDimension: {
      const Pt arc = g_Edit.command == 8210 ? entered : g_Edit.grip7;
      const Pt legs[2] = {g_Edit.command == 8211 ? entered : g_Edit.grip5, g_Edit.command == 8212 ? entered : g_Edit.grip6};
      d.angle.arc[0] = arc.x - o.x;
      d.angle.arc[1] = arc.y - o.y;
      d.angle.leg1[0] = legs[0].x - o.x;
      d.angle.leg1[1] = legs[0].y - o.y;
      d.angle.leg2[0] = legs[1].x - o.x;
      d.angle.leg2[1] = legs[1].y - o.y;
      Regenerate(d, o, 0, false);
      return;
    }
    default:
      return;
  }
}

void PointDelete(int32_t k) {
  DimensionData& b = g_Edit.block;
  const int32_t n = b.count;
  Pt origin = g_Edit.reference;
  if (k == 0) {
    double x = b.positions[1], y = 0;
    UserPointTransz(&x, &y, &g_Edit.reference.x, &g_Edit.reference.y, &g_Edit.referenceAngle);
    origin = Pt{x, y};
    for (int32_t i = 1; i + 1 < n; ++i) b.positions[i] = b.positions[i + 1];
    for (int32_t i = 0; i + 1 < n; ++i) std::memcpy(b.pairs[i], b.pairs[i + 1], sizeof b.pairs[i]);
  } else if (k < n - 1) {
    b.positions[k + 1] += b.positions[k];
    for (int32_t i = k; i + 1 < n; ++i) {
      b.positions[i] = b.positions[i + 1];
      std::memcpy(b.pairs[i], b.pairs[i + 1], sizeof b.pairs[i]);
    }
  }
  b.count = n - 1;
  LinearState& s = Linear();
  s.count = b.count;
  for (int32_t i = 0; i < b.count; ++i) {
    s.dist[i] = b.positions[i];
    s.ext[i][0] = b.pairs[i][0];
    s.ext[i][1] = b.pairs[i][1];
  }
  g_Edit.origin = origin;
  g_Edit.command = 8214;
  InstallBlockSettings();
  MeretModositKesz(origin);
  EndCommand();
}

void AngleEdit(int32_t command) {
  Pt g5, g6, g7;
  if (!Grip(7, &g7) || !Grip(5, &g5) || !Grip(6, &g6)) return Refuse();
  g_Edit.origin = g_Edit.reference;
  g_Edit.grip5 = g5, g_Edit.grip6 = g6, g_Edit.grip7 = g7;
  g_Edit.command = command;
  AngleState& a = Angle();
  a.vertex = g_Edit.origin;
  a.first = g5;
  a.second = g6;
  InstallBlockSettings();
  if (command == 8210) PointStep(SzogRubber, 2, false, g7);
  else PointStep(MeretSzarRubber, command == 8211 ? 33 : 34, true, command == 8211 ? g5 : g6);
}

void RadiusEdit(int32_t command) {
  const DimensionCircleData& c = g_Edit.block.circle;
  Pt g5, g6{}, g7;
  if (!Grip(7, &g7) || !Grip(5, &g5) || (c.kind == 0 && !Grip(6, &g6))) return Refuse();
  g_Edit.origin = g_Edit.reference;
  g_Edit.grip5 = g5, g_Edit.grip6 = g6, g_Edit.grip7 = g7;
  RadiusState& r = Radius();
  r.mode = c.kind;
  r.centre = g_Edit.origin;
  r.radius = c.radius;
  InstallBlockSettings();
  if (command == 8213) {
    g_Edit.command = 8213;
    PointStep(RadianRubber, 2, false, g7);
    return;
  }
  const Pt start = c.kind == 0 && command != 8211 ? g6 : g5;
  g_Edit.command = 8210;
  PointStep(MeretSugarRubber, 158, true, start);
}

// The line grip's point index, or -1.
int32_t LineGripIndex(int32_t k) {
  const int32_t n = g_Edit.block.count;
  if (k >= 5) k -= 5;
  if (k >= n) {
    if (!g_Edit.block.style.keepMeasuredPoints) return -1;
    k -= 256;
    if (k < 0 || k >= n) return -1;
  }
  return k;
}

}  // namespace

TARVO_EXPORT void MeretModositIni(int32_t id) {
  EditState& e = g_Edit;
  e = EditState{};
  if (!MeretBlokkBeolvas(&e.block)) return Refuse();
  // The count also starts the selection's walk again.
  const int32_t selected = GetDesignationElemNumber();
  if ((id == 8216 || id == 8214) && selected != 1) return Refuse();
  uint8_t kind = 0;
  int32_t address = 0;
  GetNextDesignationElem(&kind, &address);
  if (kind != REC_GROUP_START) return Refuse();
  e.address = address;
  set_record_adress(address);
  e.layer = get_record_layer();
  DrawingDataAdress(1);
  e.drawingEnd = get_record_adress(1001);
  double frame[4] = {}, reference[3] = {};
  DbElemFrameGet(frame, reference);
  e.reference = Pt{reference[0], reference[1]};
  e.referenceAngle = reference[2];
  e.command = id;
  const int32_t blockKind = e.block.kind;
  if (id == 8216) {
    double x = State().CursorUser[0], y = State().CursorUser[1];
    const double tolerance = State().XScale * State().CaptureDistance;
    int32_t grip = -1, at = 0;
    if (!IsNearDesignationPoint(&x, &y, tolerance, tolerance, &grip, &at) || grip < 0) return Refuse();
    if (blockKind == kAngleDimension) {
      if (grip < 5 || grip > 7) return Refuse();
      id = grip == 7 ? 8210 : grip == 5 ? 8211 : 8212;
    } else if (blockKind == kCircleDimension) {
      if (grip < 5 || grip > 7) return Refuse();
      id = grip == 7 ? 8213 : grip == 5 ? 8211 : 8212;
    } else {
      const int32_t k = LineGripIndex(grip);
      if (k < 0) return Refuse();
      e.command = 8216;
      return LinePointEdit(k);
    }
    e.command = id;
  }
  if (blockKind == kAngleDimension && id >= 8210 && id <= 8212) return AngleEdit(id);
  if (blockKind == kCircleDimension && id >= 8210 && id <= 8213) return RadiusEdit(id);
  if (blockKind != kLineDimension) return Refuse();
  double point[2];
  int32_t reference_index = -1;
  if (id == 8213 || id == 8215) {
    if (e.block.count >= DIMENSION_MAX_POSITIONS) return Refuse();
    int32_t k = e.block.count - 1;
    if (id == 8213) {
      if (!GetDesignationReference(point, &reference_index)) return Refuse();
      k = LineGripIndex(reference_index);
      if (k < 0) return Refuse();
    }
    return LinePointEdit(k);
  }
  if (id == 8214) {
    if (e.block.count <= 2 || !GetDesignationReference(point, &reference_index) || reference_index < 0) return Refuse();
    const int32_t k = LineGripIndex(reference_index);
    if (k < 0) return Refuse();
    return PointDelete(k);
  }
  Refuse();
}

TARVO_EXPORT int32_t MeretModositPont(void) {
  if (ReadPoint() == 1) MeretModositKesz(LastPoint());
  EndCommand();
  return 0;
}

TARVO_EXPORT void MeretSzarRubber(int32_t flags) {
  if (!RubberFlags(flags, "004.012")) return;
  RubberErase(flags);
  if ((flags & 2) == 0) return;
  AngleState& a = Angle();
  (g_Edit.command == 8211 ? a.first : a.second) = Cursor();
  GuideLine(a.vertex, a.first, 0);
  GuideLine(a.vertex, a.second, 0);
  ScreenON();
  DrawUserPointMarker(&a.vertex.x, &a.vertex.y, 0);
  DrawUserPointMarker(&a.second.x, &a.second.y, 0);
  ScreenOFF();
  DimensionPreview(AngleDimension(g_Edit.grip7), a.vertex, 0);
}

TARVO_EXPORT void MeretSugarRubber(int32_t flags) {
  if (!RubberFlags(flags, "004.013")) return;
  RubberErase(flags);
  if ((flags & 2) == 0) return;
  RadiusState& r = Radius();
  const Pt c = Cursor();
  r.radius = std::hypot(c.x - r.centre.x, c.y - r.centre.y);
  const double angle = SugarMeretElonezet(g_Edit.grip7);
  // The circle of the new radius beside the dimension, in the dimension's frame.
  const LineAttrib none{};
  const Circle circle{0, 0, r.radius};
  double arc8[8];
  ArcOfCircle(circle, arc8);
  SetArc(&none, arc8);
  record_write(REC_ARC);
  RubberPasteRedraw(r.centre, angle);
}

TARVO_EXPORT void MeretPontRubber(int32_t flags) {
  if (!RubberFlags(flags, "004.014")) return;
  if (flags & 4) {
    RefreshScreenGrafiks();
    DesignationWindowRedraw();
    if (flags & 2) DrawPreviousCursor();
  }
  if ((flags & 2) == 0) return;
  LinearState& s = Linear();
  SetNewHighLightColor();
  MeretVonalRajzol();
  const LinearState saved = s;
  LineListWith(Cursor());
  if (s.count >= 1) DimensionPreview(LinearDimension(), s.points[0], -s.direction);
  s = saved;
  for (int32_t i = 0; i < s.count; ++i) PointDraw(&s.points[i].x);
  SetDrawLight();
}
