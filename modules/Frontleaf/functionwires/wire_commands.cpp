// The commands over drawn function wires: drawing wires of the kind chosen (14628), giving
// a drawn wire another kind (14629) and deleting one (14630), with the layer the wires
// are drawn on remembered by name for the field's first page and for the others.
#include <cstring>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "command_sequencer.h"
#include "designation.h"
#include "drawing_settings_record.h"
#include "frame/module_shell.h"
#include "logicalnodes/function_wire_list.h"
#include "logicalnodes/function_wire_pages.h"
#include "logicalnodes/function_wire_settings.h"
#include "functionwires/function_wires.h"
#include "functionwires/navigation.h"
#include "functionwires/page_connect_commands.h"
#include "highlight.h"
#include "identify.h"
#include "line_draw.h"
#include "message_box.h"
#include "moduleentry/module_boxes.h"
#include "output_targets.h"
#include "point_input.h"
#include "record_api.h"
#include "record_render.h"
#include "rubber_bands.h"
#include "stores/project_state.h"
#include "toolbar_state.h"
#include "undo.h"
#include "volmarkmain.h"
#include "window_redraw.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kFirstPointPrompt = 671, kNextPointPrompt = 672, kDeletePrompt = 673, kReassignPrompt = 674;
constexpr int32_t kDonePrompt = 114;
constexpr int32_t kNoWire = 675, kShortEnd = 676, kDeleteQuestion = 587;
constexpr int32_t kStopIcon = 16, kQuestionIcon = 32;
constexpr int32_t kMostPoints = 255;
constexpr double kShortestEnd = 5.0;
constexpr uint8_t kPointGiven = 1, kInputEnd = 2, kTakeBack = 101, kCloseLine = 104, kLineEnd = 105, kDiscard = 106;
// The sequencer's option bits of a polyline input, and the bit once points are given.
constexpr uint32_t kPolylineOptionBits = 0x80000000u | 0x02000000u | 0x1u;
constexpr int32_t kPointsGivenBit = 0x100;
constexpr int32_t kPickFlags = 11;

LineAttrib g_line{};  // the line of the kind being drawn

ApplDllVezMu* Host() { return ModuleHost(); }
LayerTable* Layers() {
  ApplDllVezMu* host = Host();
  return host && host->DrawingSettingsRecord ? &host->DrawingSettingsRecord->Layers : nullptr;
}

char* LayerSetting() {
  logicalnodes::FunctionWireSettings& s = logicalnodes::FunctionWireSettingsCurrent();
  return CurrentFieldState().pageNumber == 1 ? s.CoverLayerFirst : s.CoverLayerNext;
}

void PointsDraw(int32_t mask) {
  const std::vector<double>& p = FunctionWireDrawPoints();
  if (p.size() < 4) return;
  SetLine(&g_line, static_cast<int32_t>(p.size() / 2), p.data());
  set_draw_maszk(mask);
  LineDraw(3);
  set_draw_maszk(1);
}

// The points entered kept on screen after every redraw of the window.
void PointsRedraw(int32_t) { PointsDraw(1); }

void RedrawHookSet(bool on) {
  if (ApplDllVezMu* host = Host()) host->CommandRedrawHook = on ? PointsRedraw : nullptr;
}

// The points entered written as one wire of the current kind on the wire layer.
void WireWrite() {
  std::vector<double>& p = FunctionWireDrawPoints();
  std::vector<double> points;
  for (size_t i = 0; i + 1 < p.size(); i += 2)
    if (points.empty() || points[points.size() - 2] != p[i] || points.back() != p[i + 1]) {
      points.push_back(p[i]);
      points.push_back(p[i + 1]);
    }
  p.clear();
  if (points.size() < 4) return;
  RefreshScreenGrafiks();
  CommandTypeChange();
  SetLine(&g_line, static_cast<int32_t>(points.size() / 2), points.data());
  logicalnodes::FunctionWireRecordWrite(logicalnodes::FunctionWires().currentSlot, FunctionWireLayer());
  set_draw_maszk(1);
  LineDraw(3);
  CurrentFieldState().changed = 1;
}

void PointInputStart() {
  const bool given = !FunctionWireDrawPoints().empty();
  ProcessClear();
  PressedToolBar(kFunctionWireDrawCommand);
  if (given) ProcessItem(Point, rubber_single_line, kNextPointPrompt, ModuleResourceInstance(), 0);
  else ProcessItem(Point, nullptr, kFirstPointPrompt, ModuleResourceInstance(), 0);
  ProcessItem(FunctionWireDrawStep, nullptr, 0, nullptr, 0);
  if (ApplDllVezMu* host = Host()) {
    host->CommandMenuBits |= static_cast<int32_t>(kPolylineOptionBits);
    if (given) host->CommandMenuBits |= kPointsGivenBit;
  }
  RedrawHookSet(true);
  CommandProcessing();
}

int32_t CommandEnd() {
  RedrawHookSet(false);
  FunctionWireDrawPoints().clear();
  ProcessClear();
  MessageLine(kDonePrompt, nullptr);
  EnabledToolBarAll();
  return 0;
}

int32_t GoOn() {
  PointInputStart();
  return 1;
}

bool ReportFailedPicks() { return SystemPathsWord(kPathsConfirmQuestions) != 0; }

// No wire under the cursor: the question with the option (false: the command ends), else a beep.
bool NoWireGoesOn() {
  if (!ReportFailedPicks()) {
    MessageBeep(0);
    return true;
  }
  SetHighLightElem();
  const int answer = ModuleMessageBox(ModuleMainWindow(), kNoWire, "", kQuestionIcon, 1);
  SetDrawLight();
  WindowRedraw();
  return answer != IDCANCEL;
}

void PickStart(int32_t command, int32_t prompt, CommandStepProc step) {
  ProcessClear();
  PressedToolBar(command);
  ProcessItem(Point, nullptr, prompt, ModuleResourceInstance(), kPickFlags);
  ProcessItem(step, nullptr, 0, nullptr, 0);
  CommandProcessing();
}

int32_t PickEnd() {
  ProcessClear();
  MessageLine(kDonePrompt, nullptr);
  EnabledToolBarAll();
  return 0;
}

bool PickGiven(int32_t command) {
  double point[8] = {};
  return FunctionWirePickPoint(command, point);
}

// No wire under the cursor: the pick again, or the command's end.
int32_t NoWireThen(void (*restart)()) {
  if (!NoWireGoesOn()) return PickEnd();
  restart();
  return 1;
}

void WireHighlight(int32_t address, bool on) {
  set_record_adress(address);
  record_data_read(REC_POLYLINE);
  set_draw_maszk(1);
  if (on) SetHighLight();
  LineDraw(3);
  if (on) SetDrawLight();
}

}  // namespace

bool LayerInUse(int32_t layer) {
  const LayerTable* t = Layers();
  return t && layer >= 1 && layer <= LAYER_COUNT && t->States[layer - 1] == 1;
}

int32_t& FunctionWireLayer() {
  static int32_t layer = 1;
  return layer;
}

std::vector<double>& FunctionWireDrawPoints() {
  static std::vector<double> points;
  return points;
}

void FunctionWireLayerChoose(int32_t take) {
  int32_t& layer = FunctionWireLayer();
  LayerTable* t = Layers();
  char* setting = LayerSetting();
  if (!take) {
    if (!LayerInUse(layer) || !t) return;
    std::memset(setting, 0, sizeof logicalnodes::FunctionWireSettings::CoverLayerFirst);
    std::strncpy(setting, t->Names[layer - 1], sizeof logicalnodes::FunctionWireSettings::CoverLayerFirst - 1);
    return;
  }
  if (setting[0]) {
    for (int32_t l = 1; t && l <= LAYER_COUNT; ++l)
      if (t->States[l - 1] == 1 &&
          std::strncmp(t->Names[l - 1], setting, sizeof logicalnodes::FunctionWireSettings::CoverLayerFirst) == 0)
        layer = l;
    return;
  }
  if (!LayerInUse(layer)) layer = GetWriteLayer();
}

int32_t FunctionWirePick() {
  if (IdSearchExistItem() != REC_POLYLINE) return -1;
  return logicalnodes::FunctionWireSlotOf(GetGrafikType());
}

void FunctionWireDrawStart(int32_t fromCommand) {
  if (fromCommand) ProcessClear();
  FunctionWireLayerChoose(1);
  FunctionWireDrawPoints().clear();
  if (FunctionWireSelectDlg(ModuleMainWindow(), 0) != 1) {
    EnabledToolBarAll();
    return;
  }
  FunctionWireLayerChoose(0);
  const logicalnodes::FunctionWireState& s = logicalnodes::FunctionWires();
  if (s.currentSlot < s.list.slotCount) g_line = s.list.slots[s.currentSlot].line;
  else if (BaseState* base = ModuleBaseState()) g_line = base->LineAttribSetting;
  PointInputStart();
}

int32_t FunctionWireDrawStep() {
  double point[8] = {};
  const uint8_t status = GetPoint(point);
  std::vector<double>& p = FunctionWireDrawPoints();
  switch (status) {
    case kPointGiven: {
      FunctionWireLayerChoose(1);
      const bool same = p.size() >= 2 && p[p.size() - 2] == point[0] && p.back() == point[1];
      if (same) {
        // The same point given twice ends the wire.
        if (p.size() >= 4) WireWrite();
        return GoOn();
      }
      p.push_back(point[0]);
      p.push_back(point[1]);
      if (p.size() / 2 >= kMostPoints) WireWrite();
      else if (p.size() >= 4) {
        SetLine(&g_line, 2, &p[p.size() - 4]);
        set_draw_maszk(1);
        LineDraw(3);
      }
      return GoOn();
    }
    case kInputEnd:
    case kLineEnd:
      if (p.size() >= 4) WireWrite();
      p.clear();
      if (status == kLineEnd) return GoOn();
      return CommandEnd();
    case kTakeBack:
      PointsDraw(0);
      if (p.size() >= 2) p.resize(p.size() - 2);
      PointsDraw(1);
      if (p.size() >= 2) SetPointInputFirstCurPos(&p[p.size() - 2]);
      return GoOn();
    case kCloseLine: {
      if (p.size() < 4) {
        MessageBeep(0);
        return CommandEnd();
      }
      const double dx = p[p.size() - 2] - p[p.size() - 4], dy = p[p.size() - 1] - p[p.size() - 3];
      if (dx * dx + dy * dy < kShortestEnd * kShortestEnd) {
        const int answer = ModuleMessageBox(ModuleMainWindow(), kShortEnd, "", kQuestionIcon, 1);
        PointsDraw(0);
        p.clear();
        if (answer == IDOK) return GoOn();
        return CommandEnd();
      }
      const std::vector<double> wire = p;
      WireWrite();
      const logicalnodes::FunctionWireState& s = logicalnodes::FunctionWires();
      const std::string name = FunctionWireName(s.list, s.currentSlot);
      RedrawHookSet(false);
      if (PageConnectAtWireEnd(wire, g_line.color, name.c_str()) == 0) return CommandEnd();
      return GoOn();
    }
    case kDiscard:
      PointsDraw(0);
      p.clear();
      return GoOn();
    default:
      PointsDraw(0);
      return CommandEnd();
  }
}

int32_t FunctionWireKindChange(int32_t address, int32_t slot) {
  set_record_adress(address);
  FunctionWireLayer() = get_record_layer();
  WireHighlight(address, true);
  logicalnodes::FunctionWires().currentSlot = slot;
  const int32_t chosen = FunctionWireSelectDlg(ModuleMainWindow(), 1);
  const bool cancelled = FunctionWireSelectCancelled();
  // The list dialog may have restyled the drawing, killing the record at the address and
  // writing the wire anew elsewhere: a dead record still tells its type, so its sign is asked.
  if (get_record_type(address) != REC_POLYLINE || get_record_sign(address) == 0) {
    WindowRedraw();
    return 0;
  }
  WireHighlight(address, false);
  if (chosen != 1) return cancelled ? -1 : 0;
  const logicalnodes::FunctionWireState& s = logicalnodes::FunctionWires();
  set_record_adress(address);
  record_data_read(REC_POLYLINE);
  LineAttrib line{};
  int32_t count = 0;
  std::vector<double> points(2 * MAX_WORK_POINTS);
  GetLine(&line, &count, points.data());
  if (s.currentSlot < s.list.slotCount) line = s.list.slots[s.currentSlot].line;
  CommandTypeChange();
  set_draw_maszk(0);
  LineDraw(3);
  SetIndentJel(address);
  DeleteNextRecord();
  SetLine(&line, count, points.data());
  logicalnodes::FunctionWireRecordWrite(s.currentSlot, FunctionWireLayer());
  set_draw_maszk(1);
  LineDraw(3);
  CurrentFieldState().changed = 1;
  return 1;
}

void FunctionWireDeleteAt(int32_t address) {
  CommandTypeChange();
  set_record_adress(address);
  record_data_read(REC_POLYLINE);
  set_draw_maszk(0);
  LineDraw(3);
  set_draw_maszk(1);
  SetIndentJel(address);
  DeleteNextRecord();
  CurrentFieldState().changed = 1;
  WindowRedraw();
}

void FunctionWireReassignStart() { PickStart(kFunctionWireReassignCommand, kReassignPrompt, FunctionWireReassignStep); }

int32_t FunctionWireReassignStep() {
  if (!PickGiven(kFunctionWireReassignCommand)) return PickEnd();
  const int32_t slot = FunctionWirePick();
  if (slot < 0) return NoWireThen(FunctionWireReassignStart);
  const int32_t changed = FunctionWireKindChange(GetIndentJel(), slot);
  if (changed == 0) return PickEnd();
  FunctionWireReassignStart();
  return 1;
}

void FunctionWireDeleteStart() { PickStart(kFunctionWireDeleteCommand, kDeletePrompt, FunctionWireDeleteStep); }

int32_t FunctionWireDeleteStep() {
  if (!PickGiven(kFunctionWireDeleteCommand)) return PickEnd();
  if (FunctionWirePick() < 0) return NoWireThen(FunctionWireDeleteStart);
  const int32_t address = GetIndentJel();
  if (SystemPathsWord(kPathsConfirmQuestions)) {
    WireHighlight(address, true);
    const int answer = ModuleMessageBox(ModuleMainWindow(), kDeleteQuestion, "", kQuestionIcon, 3);
    WireHighlight(address, false);
    if (answer == IDCANCEL) return PickEnd();
    if (answer == IDNO) {
      FunctionWireDeleteStart();
      return 1;
    }
  }
  FunctionWireDeleteAt(address);
  FunctionWireDeleteStart();
  return 1;
}

bool FunctionWirePickPoint(int32_t command, double* point) {
  double input[8] = {};
  const uint8_t status = GetPoint(input);
  ProcessClear();
  MessageLine(kDonePrompt, nullptr);
  point[0] = input[0];
  point[1] = input[1];
  if (status != kPointGiven) return false;
  PressedToolBar(command);
  return true;
}

void FunctionWireCommandStart(int32_t command) {
  switch (command) {
    case kFunctionWireDrawCommand: FunctionWireDrawStart(1); return;
    case kFunctionWireReassignCommand: FunctionWireReassignStart(); return;
    case kFunctionWireDeleteCommand: FunctionWireDeleteStart(); return;
    case kPageConnectCommand: PageConnectStart(); return;
    case kNavigateCommand: NavigateCommand(); return;
    default: return;
  }
}
