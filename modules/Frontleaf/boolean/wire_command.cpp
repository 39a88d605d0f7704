// The Boolean wire command.
#include "boolean/wire_command.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "boolean/editor_state.h"
#include "boolean/gate_dialog.h"
#include "boolean/gate_insert.h"
#include "boolean/pin_list.h"
#include "command_sequencer.h"
#include "designation.h"
#include "floating_menus.h"
#include "frame/geometry.h"
#include "frame/module_shell.h"
#include "grafik_record.h"
#include "line_draw.h"
#include "markers.h"
#include "message_box.h"
#include "moduleentry/module_boxes.h"
#include "point_input.h"
#include "record_api.h"
#include "record_render.h"
#include "rubber_bands.h"
#include "rubber_tool.h"
#include "shape_draw.h"
#include "status_line.h"
#include "undo.h"
#include "user_transform.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kFirstPrompt = 581, kNextPrompt = 582, kNoStartMessage = 4004;
constexpr int32_t kFromCursorBit = 0x2, kStopIcon = 0x10;
constexpr uint8_t kEmittingOnly = 0x1, kReceivingOnly = 0x2, kStartOnWire = 0x8, kEndOnWire = 0x10;
constexpr size_t kMostPoints = 254;
constexpr double kJunctionRadius = 0.75;
constexpr uint8_t kPolylineMode = 4;

const LineAttrib& WireLine() { return BooleanEditor().settings.WireLine; }

void LineRestore() {
  if (BaseState* base = ModuleBaseState()) base->LineAttribSetting = WireCommand().savedLine;
}

// The user changed the current line attribute with the attribute tools: it becomes the
// wire attribute.
void WireLineTake() {
  const BaseState* base = ModuleBaseState();
  BooleanSettings& s = BooleanEditor().settings;
  if (!base || std::memcmp(&base->LineAttribSetting, &s.WireLine, sizeof s.WireLine) == 0) return;
  s.WireLine = base->LineAttribSetting;
  if (HWND dialog = BooleanEditor().dialog) InvalidateRect(GetDlgItem(dialog, kGateLineSample), nullptr, TRUE);
}

bool Qualifies(const PinPoint& p, uint8_t filter) {
  if ((filter & (kEmittingOnly | kReceivingOnly)) == 0) return true;
  return ((filter & kEmittingOnly) && (p.flags & kPinEmitting)) || ((filter & kReceivingOnly) && (p.flags & kPinReceiving));
}

// The first qualifying pin within the snap tolerance; the point moves onto it.
const PinPoint* PinSnap(double point[2]) {
  const BaseState* base = ModuleBaseState();
  const double tx = std::max(0.5, (base ? base->GridStepX : 0) - 0.5);
  const double ty = std::max(0.5, (base ? base->GridStepY : 0) - 0.5);
  const uint8_t filter = WireSnapFilter();
  for (const PinPoint& p : PinList()) {
    if (!Qualifies(p, filter) || std::fabs(p.x - point[0]) > tx || std::fabs(p.y - point[1]) > ty) continue;
    point[0] = p.x;
    point[1] = p.y;
    return &p;
  }
  return nullptr;
}

std::vector<double> Flat(const std::vector<WirePoint>& points) {
  std::vector<double> flat;
  for (const WirePoint& p : points) {
    flat.push_back(p.x);
    flat.push_back(p.y);
  }
  return flat;
}

// The junction dot around a point: a filled circle in the wire's colour.
void JunctionSet(const WirePoint& at) {
  const LineAttrib line = WireLine();
  const double r = kJunctionRadius;
  const double arc[8] = {at.x - r, at.y - r, at.x + r, at.y + r, at.x + r, at.y, at.x + r, at.y};
  const BrushAttrib brush{0, line.color, 0, 0};
  SetArc(&line, arc);
  SetBrush(&brush);
}

void JunctionWrite(const WirePoint& at) {
  JunctionSet(at);
  ArcTranszformacio();
  record_write(REC_FILLED_ARC);
}

// The dot of a wire started on another wire, on the screen only while it is drawn.
void JunctionDraw(const WirePoint& at) {
  JunctionSet(at);
  FillArcDraw(1);
}

void WireRecordWrite(const std::vector<WirePoint>& points) {
  const LineAttrib line = WireLine();
  std::vector<double> flat = Flat(points);
  const int32_t n = static_cast<int32_t>(points.size());
  set_draw_maszk(1);
  SetLine(&line, n, flat.data());
  LineDraw(3);
  const int32_t kept = SetWriteGrafikType(kBooleanWireGraphicType);
  SetLine(&line, n, flat.data());
  record_write(REC_POLYLINE);
  SetWriteGrafikType(kept);
}

// Writes the wire with its junction dots and starts it anew.
void Finish() {
  WireCommandState& w = WireCommand();
  const uint8_t filter = WireSnapFilter();
  if (w.points.size() >= 2) {
    CommandTypeChange();
    WireRecordWrite(w.points);
    const int32_t kept = SetWriteGrafikType(kBooleanWireGraphicType);
    if (filter & kStartOnWire) JunctionWrite(w.points.front());
    if (filter & kEndOnWire) JunctionWrite(w.points.back());
    SetWriteGrafikType(kept);
  }
  w.points.clear();
}

void Restart() {
  const int32_t button = GateInsert().runningKind ? GateInsert().runningKind : kGateWireButton;
  WireCommandStart(button);
}

void End() {
  WireCommand().points.clear();
  ProcessClear();
}

void PointStep(double point[2]) {
  WireCommandState& w = WireCommand();
  uint8_t& filter = WireSnapFilter();
  const bool first = w.points.empty();
  bool hit = false;
  if (const PinPoint* pin = PinSnap(point)) {
    hit = true;
    if (first) filter = (pin->flags & kPinEmitting) ? kReceivingOnly : kEmittingOnly;
  } else if (PointOnWire(point)) {
    hit = true;
    filter |= first ? (kStartOnWire | kReceivingOnly) : kEndOnWire;
  }
  if (first && !hit) {
    // Told over the palette the command was started from, as the insertion's refusals are.
    HWND owner = BooleanEditor().dialog ? BooleanEditor().dialog : ModuleMainWindow();
    ModuleMessageBox(owner, kNoStartMessage, nullptr, kStopIcon, 0);
    return;
  }
  w.points.push_back({point[0], point[1]});
  bool done = w.points.size() > kMostPoints || (hit && w.points.size() >= 2);
  const size_t n = w.points.size();
  if (n >= 2 && w.points[n - 1].x == w.points[n - 2].x && w.points[n - 1].y == w.points[n - 2].y) {
    w.points.pop_back();
    done = true;
  }
  if (done) Finish();
}

bool SegmentHit(const double* points, int32_t count, double point[2]) {
  for (int32_t i = 0; i + 1 < count; ++i) {
    const GeoPoint a{points[2 * i], points[2 * i + 1]}, b{points[2 * i + 2], points[2 * i + 3]};
    GeoPoint foot{};
    if (!PointNearSegment(a, b, GeoPoint{point[0], point[1]}, foot, 0.5)) continue;
    point[0] = foot.x;
    point[1] = foot.y;
    return true;
  }
  return false;
}

bool Near(double a, double b) { return std::fabs(a - b) <= 0.5; }

// The pin's position with its element's grid and function; functions 7 and 8 add one
// step after each input.
double PinY(double y, int32_t index, const BooleanBlock& b, const GraphicBlock& g, bool input) {
  const double step = 2 * g.Grid;
  const bool signal = input && b.ElementType == kBooleanGate && (b.Kind == 7 || b.Kind == 8);
  return y - step * index - (signal && index > 0 ? step : 0);
}

// Moves the first wire end found on `from` to `to`.
void WireEndMove(WirePoint from, WirePoint to) {
  if (Near(from.x, to.x) && Near(from.y, to.y)) return;
  BooleanWiresWalk([from, to](LineAttrib& line, int32_t count, const double* points) {
    if (count < 2) return false;
    const bool atFirst = Near(points[0], from.x) && Near(points[1], from.y);
    const bool atLast = Near(points[2 * count - 2], from.x) && Near(points[2 * count - 1], from.y);
    if (!atFirst && !atLast) return false;
    const int32_t address = get_record_adress(1002);
    set_draw_maszk(0);
    LineDraw(3);
    CommandTypeChange();
    set_record_sign(0, address);
    set_command_arrow();
    std::vector<WirePoint> wire;
    for (int32_t i = 0; i < count; ++i) wire.push_back({points[2 * i], points[2 * i + 1]});
    if (!atFirst) std::reverse(wire.begin(), wire.end());
    if (wire.size() > 2) {
      WirePoint& next = wire[1];
      if (Near(next.y, from.y)) next.y = to.y;
      if (Near(next.x, from.x)) next.x = to.x;
      wire[0] = to;
    } else if (wire[1].y == to.y) {
      wire[0] = to;
    } else {
      const BaseState* base = ModuleBaseState();
      const double step = base && base->GridStepX > 0 ? base->GridStepX : 1;
      const WirePoint far = wire[1];
      const double column = to.x + (far.x >= to.x ? step : -step);
      wire = {to, {column, to.y}, {column, far.y}, far};
    }
    if (!atFirst) std::reverse(wire.begin(), wire.end());
    const std::vector<double> flat = Flat(wire);
    set_draw_maszk(1);
    SetLine(&line, static_cast<int32_t>(wire.size()), flat.data());
    LineDraw(3);
    const int32_t kept = SetWriteGrafikType(kBooleanWireGraphicType);
    SetLine(&line, static_cast<int32_t>(wire.size()), flat.data());
    record_write(REC_POLYLINE);
    SetWriteGrafikType(kept);
    return true;
  });
}

}  // namespace

WireCommandState& WireCommand() {
  static WireCommandState state;
  return state;
}

bool PointOnWire(double point[2]) {
  return BooleanWiresWalk(
      [point](LineAttrib&, int32_t count, const double* points) { return SegmentHit(points, count, point); });
}

void WireButton(int32_t buttonId) {
  GateInsertState& g = GateInsert();
  HWND dialog = BooleanEditor().dialog;
  if (g.pressedButton && g.pressedButton != buttonId) {
    if (dialog) SendDlgItemMessageA(dialog, g.pressedButton, BM_SETSTATE, 0, 0);
    g.pressedButton = 0;
  }
  if (g.runningKind == buttonId) return;
  DesignationWindowClear(0);
  DestroyRunningCommand();
  WireCommand().points.clear();
  PinListBuild();
  PinListMarkWired();
  PinMarkersDraw(1);
  if (ApplDllVezMu* host = ModuleHost()) host->InteractionBits |= kFromCursorBit;
  WireCommandStart(buttonId);
}

void WireCommandStart(int32_t buttonId) {
  GateInsertState& g = GateInsert();
  WireCommandState& w = WireCommand();
  ApplDllVezMu* host = ModuleHost();
  BaseState* base = ModuleBaseState();
  const bool running = host && host->CommandClearedHook == GateInsertEndHook;
  if (base) {
    w.savedLine = base->LineAttribSetting;
    base->LineAttribSetting = WireLine();
  }
  if (host) host->CommandClearedHook = nullptr;
  ProcessClear();
  g.runningKind = g.pressedButton = buttonId;
  SetMessageText(ModuleString(w.points.empty() ? kFirstPrompt : kNextPrompt).c_str());
  if (host) host->InteractionBits |= kFromCursorBit;
  ProcessItem(Point, WireRubber, 32000, nullptr, 0);
  ProcessItem(WireStep, nullptr, 0, nullptr, 0);
  if (base) {
    if (!running) g.savedPointMode = base->PointMod;
    if (w.points.empty()) {
      base->PointMod = 1;
      WireSnapFilter() = 0;
    } else {
      base->PointMod = kPolylineMode;
    }
  }
  if (host) {
    host->CommandClearedHook = GateInsertEndHook;
    host->CommandRedrawHook = PinMarkersDraw;
  }
  g.markersShown = true;
  PointInputModEcho(base ? base->PointMod : 1);
  CommandProcessing();
}

int32_t WireStep() {
  WireCommandState& w = WireCommand();
  double point[8] = {};
  const uint8_t status = GetPoint(point);
  WireLineTake();
  switch (status) {
    case 1:
      PointStep(point);
      LineRestore();
      Restart();
      return 0;
    case 2:
    case 105:
      Finish();
      LineRestore();
      if (status == 105) {
        if (ApplDllVezMu* host = ModuleHost()) host->InteractionBits |= kFromCursorBit;
        Restart();
      } else {
        End();
      }
      return 0;
    case 101:
      if (!w.points.empty()) w.points.pop_back();
      if (!w.points.empty()) {
        double last[2] = {w.points.back().x, w.points.back().y};
        SetRubPoint(last);
      }
      LineRestore();
      Restart();
      return 0;
    default:
      w.points.clear();
      WireRubber(0x4);
      if (status == 106) {
        WireLineTake();
        LineRestore();
        Restart();
        return 0;
      }
      LineRestore();
      End();
      return 0;
  }
}

void WireRubber(int32_t flags) {
  if (!(flags & 0x6)) {
    GumiModHiba("BOOLEAN.004");
    return;
  }
  if (flags & 0x4) RefreshScreenGrafiks();
  if (!(flags & 0x2)) return;
  DrawPreviousCursor();
  const WireCommandState& w = WireCommand();
  double point[2];
  rubber_no(0);
  GetRubPoint(point);
  if (WireSnapFilter() != 0) PinSnap(point);
  if (!w.points.empty()) {
    const WirePoint& last = w.points.back();
    const double band[4] = {last.x, last.y, point[0], point[1]};
    set_draw_maszk(2);
    SetLine(&WireLine(), 2, band);
    LineDraw(1);
    SetPointDeltaRubberToolText(last.x, last.y, point[0], point[1]);
    set_draw_maszk(1);
    if (w.points.size() >= 2) {
      const std::vector<double> flat = Flat(w.points);
      SetLine(&WireLine(), static_cast<int32_t>(w.points.size()), flat.data());
      LineDraw(1);
    }
    if (WireSnapFilter() & kStartOnWire) JunctionDraw(w.points.front());
  }
  const GateInsertState& g = GateInsert();
  HWND dialog = BooleanEditor().dialog;
  if (dialog && g.pressedButton) SendDlgItemMessageA(dialog, g.pressedButton, BM_SETSTATE, 1, 0);
}

void WireRestyledRedraw(const LineAttrib& before) {
  const WireCommandState& w = WireCommand();
  if (w.points.empty()) return;
  const std::vector<double> flat = Flat(w.points);
  const int32_t n = static_cast<int32_t>(w.points.size());
  set_draw_maszk(0);
  SetLine(&before, n, flat.data());
  LineDraw(3);
  set_draw_maszk(1);
  SetLine(&WireLine(), n, flat.data());
  LineDraw(3);
}

void GateWiresFollow(double x, double y, double oldWidth, double newWidth, const BooleanBlock& oldBoolean,
                     const BooleanBlock& newBoolean, const GraphicBlock& oldGraphic, const GraphicBlock& newGraphic) {
  const auto gateOrBox = [](int32_t t) { return t == kBooleanGate || t == kBooleanBox; };
  if (!gateOrBox(oldBoolean.ElementType) || !gateOrBox(newBoolean.ElementType)) return;
  const int32_t inputs = std::min({oldBoolean.InputCount, newBoolean.InputCount, kBooleanMaxPins});
  for (int32_t i = 0; i < inputs; ++i)
    WireEndMove({x, PinY(y, i, oldBoolean, oldGraphic, true)}, {x, PinY(y, i, newBoolean, newGraphic, true)});
  const int32_t outputs = std::min({oldBoolean.OutputCount, newBoolean.OutputCount, kBooleanMaxPins});
  for (int32_t j = 0; j < outputs; ++j)
    WireEndMove({x + oldWidth, PinY(y, j, oldBoolean, oldGraphic, false)},
                {x + newWidth, PinY(y, j, newBoolean, newGraphic, false)});
}
