// The Boolean element insertion command.
#include "boolean/gate_insert.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "boolean/boolean_blocks.h"
#include "boolean/editor_state.h"
#include "boolean/element_create.h"
#include "boolean/element_place.h"
#include "boolean/gate_dialog.h"
#include "boolean/pin_list.h"
#include "boolean/settings_dialog.h"
#include "db_elem_group.h"
#include "designation.h"
#include "frame/geometry.h"
#include "frame/module_shell.h"
#include "frame/paste_scale.h"
#include "grafik_record.h"
#include "highlight.h"
#include "line_draw.h"
#include "markers.h"
#include "output_targets.h"
#include "message_box.h"
#include "paste_buffer.h"
#include "point_input.h"
#include "record_api.h"
#include "record_render.h"
#include "rubber_bands.h"
#include "rubber_tool.h"
#include "status_line.h"
#include "undo.h"
#include "user_transform.h"
#include "volmarkmain.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kPlacePrompt = 4001, kInputsPrompt = 4002, kOutputsPrompt = 4003, kIdleMessage = 114;
constexpr int32_t kFromCursorBit = 0x2;
constexpr int32_t kHiddenDrawingBits = 0x2 | 0x8 | 0x10;
constexpr uint8_t kInputColumnFilter = 0x82, kOutputColumnFilter = 0x41;

BooleanElementRecord& E() { return CurrentBooleanElement(); }
template <size_t N>
void Put(char (&field)[N], const char* text) {
  BooleanTextSet(field, text);
}

bool IsPinElement() {
  const int32_t t = E().boolean.ElementType;
  return t == kBooleanInput || t == kBooleanOutput;
}

// The fixed column of the element's type, or false when it is free.
bool ColumnOf(double& x) {
  const BooleanSettings& s = BooleanEditor().settings;
  const int32_t t = E().boolean.ElementType;
  if (t == kBooleanInput && s.InputXFix) {
    x = s.InputXFixData;
    return true;
  }
  if (t == kBooleanOutput && s.OutputXFix) {
    x = s.OutputXFixData;
    return true;
  }
  return false;
}

void ButtonState(int32_t pressed) {
  GateInsertState& g = GateInsert();
  HWND dialog = BooleanEditor().dialog;
  if (dialog && g.pressedButton) SendDlgItemMessageA(dialog, g.pressedButton, BM_SETSTATE, pressed, 0);
}

void NewElement(int32_t kindId) {
  BooleanElementRecord& e = E();
  BooleanEditorState& editor = BooleanEditor();
  // The insertion's terminal name has no strip prefix: the drawing adds it.
  BooleanElementReset(e, kindId == 12003 ? "Input?" : "Output?", "X?");
  e.graphic = editor.sets[kSetGate];
  e.boolean.InputCount = 2;
  e.boolean.OutputCount = 1;
}

// Fills the kind's blocks; false for an id outside the gate dialog's table.
bool KindApply(int32_t kindId) {
  BooleanElementRecord& e = E();
  BooleanBlock& b = e.boolean;
  if (kindId >= 12001 && kindId <= 12003) {
    b.Kind = kindId - 12001;
    b.ElementType = kBooleanInput;
  } else if (kindId >= 12031 && kindId <= 12033) {
    b.Kind = kindId - 12031;
    b.ElementType = kBooleanOutput;
  } else if (kindId >= 12011 && kindId <= 12019) {
    b.Kind = kindId - 12011;
    b.ElementType = kBooleanGate;
    if (b.Kind == 2) b.InputCount = 1;
    BooleanGatePinNames(b.Kind, e.inputNames, e.outputNames);
  } else if (kindId == 12040) {
    b.ElementType = kBooleanBox;
    Put(b.Name, "?????");
    for (int i = 0; i < kBooleanMaxPins; ++i) {
      std::snprintf(e.inputNames.names[i], 16, "In%i", i + 1);
      std::snprintf(e.outputNames.names[i], 16, "Out%i", i + 1);
    }
    return true;
  } else if (kindId == kGateTemplateButton) {
    const BooleanElementRecord& t = GateDialogTemplate();
    e.boolean = t.boolean;
    e.inputNames = t.inputNames;
    e.outputNames = t.outputNames;
    e.description = t.description;
    e.graphic = (t.graphic.Flags & kFlagOwnAttrib) ? t.graphic : BooleanEditor().sets[kSetGate];
    return true;
  } else {
    return false;
  }
  Put(b.Name, BooleanDefaultName(b.ElementType, b.Kind));
  if (b.ElementType != kBooleanGate) e.graphic = BooleanAttribSetOf(b.ElementType, b.Kind);
  return true;
}

// The pin of the list nearest in list order within the point input's snap tolerance.
void PinSnap() {
  GateInsertState& g = GateInsert();
  const BaseState* base = ModuleBaseState();
  const double tx = std::max(0.5, (base ? base->GridStepX : 0) - 0.5);
  const double ty = std::max(0.5, (base ? base->GridStepY : 0) - 0.5);
  const uint8_t filter = WireSnapFilter();
  for (const PinPoint& p : PinList()) {
    const bool qualifies = (filter & 0x1) ? (p.flags & kPinEmitting) != 0 : (filter & 0x2) && (p.flags & kPinReceiving);
    if (!qualifies || std::fabs(p.x - g.farEnd[0]) >= tx || std::fabs(p.y - g.farEnd[1]) >= ty) continue;
    g.farEnd[0] = p.x;
    g.farEnd[1] = p.y;
    g.pinFound = true;
    if (E().boolean.ElementType == kBooleanOutput) {
      Put(E().inBoard.SignalName, p.name);
      Put(E().inBoard.SignalDescription, p.text);
    }
    return;
  }
}

void Place() {
  GateInsertState& g = GateInsert();
  BooleanElementRecord& e = E();
  ElementNumberAssign(e.boolean);
  GateGraphicsBuild(1);
  CommandTypeChange();
  BooleanElementCreate(1, g.first[0], g.first[1], e);
  PasteBufferPlace(ActiveLayerGet(), g.first[0], g.first[1], 0, 1);
  double column = 0;
  if (!IsPinElement() || !ColumnOf(column) || !g.pinFound) return;
  const LineAttrib& line = BooleanEditor().settings.WireLine;
  const double points[4] = {g.first[0], g.first[1], g.farEnd[0], g.first[1]};
  set_draw_maszk(1);
  SetLine(&line, 2, points);
  LineDraw(3);
  const int32_t kept = SetWriteGrafikType(kBooleanWireGraphicType);
  SetLine(&line, 2, points);
  record_write(REC_POLYLINE);
  SetWriteGrafikType(0);
  (void)kept;
}

void Again() {
  GateInsertState& g = GateInsert();
  if (g.runningKind) {
    GateInsertPrepare(g.runningKind, 1, kPlacePrompt, GateInsertStep, GateInsertRubber);
    return;
  }
  ProcessClear();
  GateInsertRubber(0x4);
}

bool PointTaken(double out[2]) {
  double point[8] = {};
  const uint8_t status = GetPoint(point);
  out[0] = point[0];
  out[1] = point[1];
  return status == 1;
}

// Draws the paste buffer's element at the point in the highlight colour.
void PreviewDraw(double x, double y) {
  ApplDllVezMu* host = ModuleHost();
  const int32_t keptBits = host ? host->CaptureListBits : 0;
  if (host) host->CaptureListBits &= ~kHiddenDrawingBits;
  {
    const PasteScaleKept scales(1.0);
    const double angle = 0;
    SetTranszform(0, &x, &y, &angle);
    ScreenON();
    SetNewHighLightColor();
    DrawingDataAdress(0);
    PasteRedraw(1, 1, 252);
    SetDrawLight();
    DrawingDataAdress(1);
    ScreenOFF();
  }
  if (host) host->CaptureListBits = keptBits;
}

// Steps 1 and 6 of every rubber band around its own drawing.
bool RubberBegin(int32_t flags, const char* tag) {
  if (!(flags & 0x6)) {
    GumiModHiba(tag);
    return false;
  }
  if (flags & 0x4) RefreshScreenGrafiks();
  if (!(flags & 0x2)) return false;
  DrawPreviousCursor();
  return true;
}

void CountRubber(int32_t flags, bool inputs) {
  if (!RubberBegin(flags, inputs ? "BOOLEAN.002" : "BOOLEAN.003")) return;
  GateInsertState& g = GateInsert();
  BooleanElementRecord& e = E();
  double point[2];
  rubber_no(0);
  GetRubPoint(point);
  const int32_t n = GateCountFromDrag(g.first[1], point[1], e.graphic.Grid, inputs);
  (inputs ? e.boolean.InputCount : e.boolean.OutputCount) = n;
  GateGraphicsBuild(0);
  if (n < kBooleanMaxPins) {
    // The drag marker: a hand pointing down, below the element's extent.
    static constexpr double kHand[][2] = {{0, 0},  {5, 0},  {6.25, -0.75}, {7, -2},    {7, -5},
                                          {11, -4}, {6, -8}, {1, -4},       {5, -5},    {5, -3},
                                          {4.75, -2.25}, {4, -2}, {0, -2},  {1.5, -1},  {0, 0}};
    double extent[4];
    BooleanDrawnExtent(extent);
    const double dy = extent[1] - 2;
    DrawingDataAdress(0);
    const LineAttrib none{};
    double points[2 * 15];
    for (int i = 0; i < 15; ++i) {
      WorkPolylineAddPoint(i == 0 ? &none : nullptr, kHand[i][0], kHand[i][1] + dy);
      points[2 * i] = kHand[i][0];
      points[2 * i + 1] = kHand[i][1] + dy;
    }
    WorkPolylineWrite(0, 0);
    const BrushAttrib brush{};
    SetLine(&none, 15, points);
    SetBrush(&brush);
    record_write(REC_FILLED_POLYLINE);
    DrawingDataAdress(1);
  }
  char text[64];
  std::snprintf(text, sizeof text, inputs ? "Inputs=%i." : "Outputs=%i.", n);
  std::string shown = text;
  if (n == kBooleanMaxPins) shown += " - Max!";
  else if (n == (inputs ? 2 : 1)) shown += " - Min!";
  SetPointRubberToolText(shown.c_str());
  PreviewDraw(g.first[0], g.first[1]);
  ButtonState(1);
}

}  // namespace

GateInsertState& GateInsert() {
  static GateInsertState state;
  return state;
}

int32_t GateCountFromDrag(double firstY, double y, double grid, bool inputs) {
  const int32_t n = grid > 0 ? static_cast<int32_t>((firstY - y) / (2 * grid)) : 0;
  const int32_t minimum = inputs ? 2 : 1;
  return n > kBooleanMaxPins ? kBooleanMaxPins : n <= minimum ? minimum : n;
}

void GateInsertPrepare(int32_t kindId, int32_t isNew, int32_t promptId, CommandStepProc step,
                       RubberBandProc rubber) {
  GateInsertState& g = GateInsert();
  ApplDllVezMu* host = ModuleHost();
  // The restarts of a running insertion keep the point mode saved at its start: by then
  // the mode is already forced to grid points.
  const bool running = host && host->CommandClearedHook == GateInsertEndHook;
  if (isNew) {
    NewElement(kindId);
    if (!KindApply(kindId)) {
      BaseMessageBox(BooleanEditor().dialog, "Function not found!", "System ERROR!!!", 0x10);
      return;
    }
    if (host) host->CommandClearedHook = nullptr;
    ProcessClear();
    g.runningKind = g.pressedButton = kindId;
    GateGraphicsBuild(0);
  } else {
    if (host) host->CommandClearedHook = nullptr;
    ProcessClear();
  }
  std::string prompt = "< ";
  prompt += std::string(E().boolean.Name, strnlen(E().boolean.Name, sizeof E().boolean.Name));
  prompt += " > " + ModuleString(promptId);
  SetMessageText(prompt.c_str());
  if (host) host->InteractionBits |= kFromCursorBit;
  ProcessItem(Point, rubber, 32000, nullptr, 0);
  ProcessItem(step, nullptr, 0, nullptr, 0);
  if (BaseState* base = ModuleBaseState()) {
    if (!running) g.savedPointMode = base->PointMod;
    base->PointMod = 1;
  }
  if (host) host->CommandClearedHook = GateInsertEndHook;
  double column = 0;
  if (IsPinElement() && ColumnOf(column)) {
    WireSnapFilter() = E().boolean.ElementType == kBooleanInput ? kInputColumnFilter : kOutputColumnFilter;
    if (host) host->CommandRedrawHook = PinMarkersDraw;
    g.markersShown = true;
    PinListBuild();
    PinListMarkWired();
    PinMarkersDraw(1);
  }
  PointInputModEcho(1);
  CommandProcessing();
}

int32_t GateInsertStep() {
  GateInsertState& g = GateInsert();
  g.pinFound = false;
  if (!PointTaken(g.first)) {
    ProcessClear();
    GateInsertRubber(0x4);
    return 0;
  }
  BooleanBlock& b = E().boolean;
  const bool atOnce = (b.ElementType == kBooleanBox && g.runningKind == kGateTemplateButton) ||
                      (b.ElementType == kBooleanGate && (b.Kind == 2 || b.Kind == 7 || b.Kind == 8));
  if ((b.ElementType == kBooleanBox || b.ElementType == kBooleanGate) && !atOnce) {
    GateInsertPrepare(g.runningKind, 0, kInputsPrompt, GateInputsStep, GateInputsRubber);
    return 0;
  }
  if (IsPinElement()) {
    g.farEnd[0] = g.first[0];
    g.farEnd[1] = g.first[1];
    double column = 0;
    if (ColumnOf(column)) {
      g.first[0] = column;
      PinSnap();
    }
  }
  Place();
  Again();
  return 0;
}

int32_t GateInputsStep() {
  GateInsertState& g = GateInsert();
  double confirm[2];
  if (!PointTaken(confirm)) {
    ProcessClear();
    return 0;
  }
  const BooleanBlock& b = E().boolean;
  if (b.ElementType == kBooleanBox) {
    GateInsertPrepare(g.runningKind, 0, kOutputsPrompt, GateOutputsStep, GateOutputsRubber);
    return 0;
  }
  if (b.ElementType == kBooleanGate && b.Kind != 2 && b.Kind != 7 && b.Kind != 8) Place();
  Again();
  return 0;
}

int32_t GateOutputsStep() {
  double confirm[2];
  if (!PointTaken(confirm)) {
    ProcessClear();
    return 0;
  }
  if (E().boolean.ElementType == kBooleanBox) Place();
  Again();
  return 0;
}

void GateInsertRubber(int32_t flags) {
  if (!(flags & 0x6)) {
    GumiModHiba("BOOLEAN.001");
    return;
  }
  if (flags & 0x4) RefreshScreenGrafiks();
  if (!(flags & 0x2)) return;
  DrawPreviousCursor();
  GateInsertState& g = GateInsert();
  double point[2];
  rubber_no(0);
  GetRubPoint(point);
  double column = 0;
  const bool fixed = IsPinElement() && ColumnOf(column);
  if (IsPinElement()) {
    g.farEnd[0] = point[0];
    if (fixed) point[0] = column;
  }
  const double angle = 0;
  SetTranszform(0, &point[0], &point[1], &angle);
  set_draw_maszk(1);
  ColumnGuidesDraw(BooleanEditor().settings);
  if (fixed) {
    set_draw_maszk(2);
    const double points[4] = {point[0], point[1], g.farEnd[0], point[1]};
    SetLine(&BooleanEditor().settings.WireLine, 2, points);
    LineDraw(1);
    set_draw_maszk(1);
    SetPointDeltaRubberToolText(point[0], point[1], g.farEnd[0], point[1]);
  }
  PreviewDraw(point[0], point[1]);
  ButtonState(1);
}

void GateInputsRubber(int32_t flags) { CountRubber(flags, true); }
void GateOutputsRubber(int32_t flags) { CountRubber(flags, false); }

void GateInsertEndHook() {
  GateInsertState& g = GateInsert();
  MessageLine(kIdleMessage, ModuleHost() ? ModuleHost()->BaseResourceInstance : nullptr);
  if (g.pressedButton) ButtonState(0);
  g.pressedButton = g.runningKind = 0;
  g.markersShown = false;
  if (BaseState* base = ModuleBaseState()) base->PointMod = g.savedPointMode;
  if (ApplDllVezMu* host = ModuleHost()) {
    host->CommandClearedHook = nullptr;
    host->CommandRedrawHook = nullptr;
  }
  PointInputModEcho(g.savedPointMode);
}
