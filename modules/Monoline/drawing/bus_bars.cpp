// Bus bar segments, their bus wire re-assignment and connecting lines.
#include "drawing/bus_bars.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "base_state.h"
#include "bus_wire_list.h"
#include "command_sequencer.h"
#include "frame/module_shell.h"
#include "grafik_record.h"
#include "highlight.h"
#include "iec/voltage_levels.h"
#include "elements/iec_layers.h"
#include "identify.h"
#include "line_draw.h"
#include "base/monoline_module_state.h"
#include "message_box.h"
#include "elements/voltage_layers.h"
#include "plans/device_edit.h"
#include "point_input.h"
#include "record_api.h"
#include "record_render.h"
#include "rubber_bands.h"
#include "stores/field_records.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "toolbar_state.h"
#include "undo.h"
#include "utilitymode/utility_mode.h"
#include "base/variants.h"
#include "volmarkmain.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kBusBarFirstPrompt = 583, kBusBarSecondPrompt = 584;
constexpr int32_t kLineFirstPrompt = 581, kLineNextPrompt = 582, kReassignPrompt = 590;
constexpr int32_t kNotABusBarQuestion = 501, kQuestionIcon = 32, kDoneMessage = 114;
constexpr int32_t kRemoveLast = 101, kClose = 102, kCloseFinish = 103, kCloseFinishNew = 104, kFinishNew = 105,
                  kDiscardNew = 106;
constexpr double kSamePoint = 0.0001;

// The user's line attributes as the command found them, given back after each element.
LineAttrib g_saved{};
std::vector<double> g_points;   // x, y pairs of the element being drawn

LineAttrib SetOf(size_t offset) {
  LineAttrib set{};
  std::memcpy(&set, reinterpret_cast<const uint8_t*>(&CurrentProjectSettings()) + offset, sizeof set);
  return set;
}

// The settings record's set takes the work area's attributes when the user changed them.
void SetRemember(size_t offset) {
  const BaseState* state = ModuleBaseState();
  if (!state) return;
  ProjectSettingsRecord& settings = CurrentProjectSettings();
  uint8_t* set = reinterpret_cast<uint8_t*>(&settings) + offset;
  const LineAttrib now = state->LineAttribSetting;
  if (std::memcmp(set, &now, sizeof now) == 0) return;
  std::memcpy(set, &now, sizeof now);
  settings.changed = 1;
}

void AttributesLoad(size_t offset) {
  if (BaseState* state = ModuleBaseState()) state->LineAttribSetting = SetOf(offset);
}

void AttributesRestore() {
  if (BaseState* state = ModuleBaseState()) state->LineAttribSetting = g_saved;
}

void AttributesKeep() {
  if (const BaseState* state = ModuleBaseState()) g_saved = state->LineAttribSetting;
}

int32_t PointCount() { return static_cast<int32_t>(g_points.size() / 2); }

void PointStart(int32_t command, int32_t prompt, void (*rubber)(int32_t), int32_t (*step)()) {
  PressedToolBar(command);
  ProcessClear();
  ProcessItem(Point, rubber, prompt, ModuleResourceInstance(), 0);
  ProcessItem(step, nullptr, 0, nullptr, 0);
  CommandProcessing();
}

void CommandEnd() {
  g_points.clear();
  AttributesRestore();
  ProcessClear();
  MessageLine(kDoneMessage, ModuleResourceInstance());
  EnabledToolBarAll();
}

// The points as a polyline with the work area's attributes, on the current layer, of
// the graphic type; a new undo step.
void PolylineWrite(int32_t graphicType, SingleLineElementKind kind) {
  const BaseState* state = ModuleBaseState();
  if (!state || PointCount() < 2) return;
  const LineAttrib attrib = state->LineAttribSetting;
  SetLine(&attrib, PointCount(), g_points.data());
  const int32_t keptLayer = GetWriteLayer();
  SetWriteLayer(kind == SingleLineElementKind::kBusBar && (utilitymode::UtilityMode().mode == utilitymode::kUtilityModeBelix ||
                                                           utilitymode::UtilityMode().mode == utilitymode::kUtilityModePelo)
                    ? BusBarLayerByVoltage(BusWireList().moduleCurrent, keptLayer)
                    : SingleLineElementWriteLayer(kind));
  const int32_t kept = SetWriteGrafikType(graphicType);
  set_draw_maszk(1);
  CommandTypeChange();
  record_write(REC_POLYLINE);
  SetWriteGrafikType(kept);
  LineDraw(3);
  SetWriteLayer(keptLayer);
}

void BusBarRestart() {
  AttributesLoad(kBusBarSet);
  if (PointCount() == 0)
    PointStart(kBusBarCommand, kBusBarFirstPrompt, rubber_no, BusBarSegmentStep);
  else
    PointStart(kBusBarCommand, kBusBarSecondPrompt, rubber_single_line, BusBarSegmentStep);
}

int32_t BusWire() { return BusWireList().moduleCurrent; }

// In a utility mode a bus bar takes the colour of its bus wire's voltage level.
void BusBarColourSet() {
  BaseState* state = ModuleBaseState();
  if (state && utilitymode::UtilityDataMode() > 0)
    state->LineAttribSetting.color = BusWireVoltageIndex(BusWire(), state->LineAttribSetting.color);
}

SingleLinePolylineRules g_rules{};

void PolylineRestart() {
  AttributesLoad(g_rules.attributeSet);
  if (PointCount() == 0)
    PointStart(g_rules.command, kLineFirstPrompt, rubber_no, SingleLinePolylineStep);
  else
    PointStart(g_rules.command, kLineNextPrompt, rubber_single_line, SingleLinePolylineStep);
}

// A finished polyline: the next one, or what the command's rules let follow.
void PolylineFinished() {
  if (!g_rules.finished || g_rules.finished() == 0) PolylineRestart();
}

void ReassignRestart() { PointStart(kBusWireReassignCommand, kReassignPrompt, rubber_no, BusWireReassignStep); }

// A command's start: the user's attributes kept, no points yet.
void Begin(void (*restart)()) {
  AttributesKeep();
  g_points.clear();
  restart();
}

// The point input that a step follows: its status, and the point.
uint8_t StepInput(double* point) {
  double history[8] = {};
  const uint8_t status = GetPoint(history);
  ProcessClear();
  point[0] = history[0];
  point[1] = history[1];
  return status;
}

bool SamePoint(const double* a, const double* b) {
  return std::fabs(a[0] - b[0]) <= kSamePoint && std::fabs(a[1] - b[1]) <= kSamePoint;
}

}  // namespace

void BusBarPointAligned(const double* first, double* point) {
  if (std::fabs(point[0] - first[0]) >= std::fabs(point[1] - first[1]))
    point[1] = first[1];
  else
    point[0] = first[0];
}

void BusBarSegmentCommand() {
  if (!BusWireSelectBox(ModuleMainWindow())) {
    EnabledToolBarAll();
    return;
  }
  Begin(BusBarRestart);
}

int32_t BusBarSegmentStep() {
  double point[2];
  const uint8_t status = StepInput(point);
  if (status == POINT_RESULT_POINT) {
    SetRemember(kBusBarSet);
    if (PointCount() == 1) BusBarPointAligned(g_points.data(), point);
    g_points.push_back(point[0]);
    g_points.push_back(point[1]);
    if (PointCount() < 2) {
      AttributesRestore();
      BusBarRestart();
      return 0;
    }
    BusBarColourSet();
    PolylineWrite(kBusBarTypeFirst + BusWire(), SingleLineElementKind::kBusBar);
    g_points.clear();
    AttributesRestore();
    BusBarRestart();
    return 0;
  }
  if (status == POINT_RESULT_END) {
    BusBarColourSet();
    PolylineWrite(kBusBarTypeFirst + BusWire(), SingleLineElementKind::kBusBar);
    CommandEnd();
    return 0;
  }
  g_points.clear();
  if (status == kFinishNew || status == kDiscardNew) {
    SetRemember(kBusBarSet);
    AttributesRestore();
    BusBarRestart();
    return 0;
  }
  CommandEnd();
  return 0;
}

void ConnectingLineCommand() {
  static const SingleLinePolylineRules kRules{kConnectingLineCommand, kConnectingLineSet, false, nullptr,
                                              static_cast<int32_t>(SingleLineElementKind::kConnectingLine)};
  SingleLinePolylineStart(kRules);
}

void SingleLinePolylineStart(const SingleLinePolylineRules& rules) {
  g_rules = rules;
  Begin(PolylineRestart);
}

int32_t SingleLinePolylineStep() {
  double point[2];
  uint8_t status = StepInput(point);
  // The close answers take the first point again as the point entered.
  if (g_rules.closes && status >= kClose && status <= kCloseFinishNew && PointCount() > 1) {
    g_points.push_back(g_points[0]);
    g_points.push_back(g_points[1]);
    if (status == kClose) {
      AttributesRestore();
      PolylineRestart();
      return 0;
    }
    status = status == kCloseFinish ? static_cast<uint8_t>(POINT_RESULT_END) : static_cast<uint8_t>(kFinishNew);
  }
  if (status == POINT_RESULT_POINT) {
    SetRemember(g_rules.attributeSet);
    // The same point again ends the line.
    if (PointCount() > 0 && SamePoint(&g_points[g_points.size() - 2], point)) {
      PolylineWrite(0, static_cast<SingleLineElementKind>(g_rules.elementKind));
      g_points.clear();
      AttributesRestore();
      PolylineFinished();
      return 0;
    }
    g_points.push_back(point[0]);
    g_points.push_back(point[1]);
    if (PointCount() >= kConnectingLineMost + 1) {
      // The full line is written and the next one goes on from its last point.
      PolylineWrite(0, static_cast<SingleLineElementKind>(g_rules.elementKind));
      g_points.erase(g_points.begin(), g_points.end() - 2);
    }
    AttributesRestore();
    PolylineRestart();
    return 0;
  }
  if (status == POINT_RESULT_END || status == kFinishNew) {
    PolylineWrite(0, static_cast<SingleLineElementKind>(g_rules.elementKind));
    g_points.clear();
    AttributesRestore();
    if (status == kFinishNew)
      PolylineRestart();
    else if (g_rules.finished)
      PolylineFinished();
    else
      CommandEnd();
    return 0;
  }
  if (status == kRemoveLast) {
    if (PointCount() > 0) g_points.resize(g_points.size() - 2);
    AttributesRestore();
    PolylineRestart();
    return 0;
  }
  g_points.clear();
  if (status == kDiscardNew) {
    SetRemember(g_rules.attributeSet);
    AttributesRestore();
    PolylineRestart();
    return 0;
  }
  CommandEnd();
  return 0;
}

void BusWireReassignCommand() { ReassignRestart(); }

int32_t BusWireReassignStep() {
  double point[2];
  const uint8_t status = StepInput(point);
  if (status != POINT_RESULT_POINT) {
    CommandEnd();
    return 0;
  }
  const uint8_t found = IdSearchExistItem();
  const int32_t type = found == REC_POLYLINE ? GetGrafikType() : 0;
  if (type < kBusBarTypeFirst || type > kBusBarTypeLast) {
    if (DeviceQuestionSwitches().confirm) {
      if (VolmarkBoxQuestion(ModuleMainWindow(), ModuleResourceInstance(), kNotABusBarQuestion, "", kQuestionIcon, 3) ==
          IDCANCEL) {
        CommandEnd();
        return 0;
      }
    } else {
      MessageBeep(MB_OK);
    }
    ReassignRestart();
    return 0;
  }
  const int32_t address = GetIndentJel();
  SetHighLight();
  record_adress_wiew(address);
  SetDrawLight();
  const bool chosen = BusWireSelectBox(ModuleMainWindow()) != 0;
  record_adress_wiew(address);
  if (!chosen) {
    CommandEnd();
    return 0;
  }
  // The segment is written again as it was, of the new bus wire, on its own layer.
  set_record_adress(address);
  record_data_read(REC_POLYLINE);
  const int32_t layer = get_record_layer();
  CommandTypeChange();
  set_record_adress(address);
  DeleteNextRecord();
  set_record_adress(address);
  record_data_read(REC_POLYLINE);
  if (utilitymode::UtilityDataMode() > 0) {
    LineAttrib attrib{};
    int32_t count = 0;
    std::vector<double> points(2 * MAX_WORK_POINTS);
    GetLine(&attrib, &count, points.data());
    attrib.color = BusWireVoltageIndex(BusWire(), attrib.color);
    SetLine(&attrib, count, points.data());
  }
  if (utilitymode::UtilityMode().mode == utilitymode::kUtilityModeBelix || utilitymode::UtilityMode().mode == utilitymode::kUtilityModePelo)
    SetWriteLayer(BusBarLayerByVoltage(BusWire(), layer));
  else
    SetWriteLayer(IecElementRules(SingleLineElementKind::kBusBar) ? SingleLineElementWriteLayer(SingleLineElementKind::kBusBar)
                                                                   : layer);
  const int32_t kept = SetWriteGrafikType(kBusBarTypeFirst + BusWire());
  set_draw_maszk(1);
  record_write(REC_POLYLINE);
  SetWriteGrafikType(kept);
  LineDraw(3);
  ReassignRestart();
  return 0;
}
