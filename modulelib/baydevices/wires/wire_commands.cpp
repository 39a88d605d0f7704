// The draw, change and delete commands of the communication wires.
#include "baydevices/wire_commands.h"

#include <cstring>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "command_sequencer.h"
#include "frame/module_shell.h"
#include "grafik_record.h"
#include "highlight.h"
#include "identify.h"
#include "line_draw.h"
#include "message_box.h"
#include "plans/device_edit.h"
#include "point_input.h"
#include "record_api.h"
#include "record_render.h"
#include "rubber_bands.h"
#include "toolbar_state.h"
#include "undo.h"
#include "volmarkmain.h"
#include "baydevices/communication_wires.h"
#include "baydevices/wire_dialogs.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace baydevices {

namespace {

constexpr int32_t kFirstPrompt = 671, kNextPrompt = 672, kDeletePrompt = 673, kChangePrompt = 674;
constexpr int32_t kNothingFound = 675, kDeleteQuestion = 587;
constexpr int32_t kQuestionIcon = 32;
constexpr int32_t kOkOnly = 0, kOkCancel = 1, kYesNoCancel = 3;
constexpr uint8_t kBackStep = 'e', kFinishNew = 'i', kRestart = 'j';
// The point menu's "discard, new line" entry answers with the code after 'j'.
constexpr uint8_t kDiscardNew = 'k';
// The point-input option words: the interaction word and the command menu word.
constexpr int32_t kFromMouse = 1 << 1, kMainDirection = 1 << 4;
constexpr uint32_t kMenuStart = 1u << 7, kMenuPolyline = (1u << 31) | (1u << 24) | (1u << 8), kMenuSecond = 1u << 23;

std::vector<double> g_points;  // x, y pairs of the wire being drawn
LineAttrib g_kept{};
bool g_drawing = false;  // the user's line attributes are kept aside while a wire is drawn
int32_t g_slot = 0;

ApplDllVezMu* Host() { return ModuleHost(); }
int32_t PointCount() { return static_cast<int32_t>(g_points.size() / 2); }

LineAttrib WireLine(int32_t slot) {
  const CommunicationWireRecord& list = CommunicationWires();
  if (slot >= 0 && slot < WireSlotsInUse(list)) return list.slots[slot].line;
  LineAttrib line{};
  GetLineAttrib(&line);
  return line;
}

// The answer of the point input; the clear takes the drawing's preview off the screen.
uint8_t StepInput(double* point) {
  double history[8] = {};
  const uint8_t status = GetPoint(history);
  ProcessClear();
  point[0] = history[0];
  point[1] = history[1];
  return status;
}

// The point input of the drawing tells the base which answers it offers.
void OptionBitsSet() {
  ApplDllVezMu* host = Host();
  if (!host) return;
  host->InteractionBits |= kFromMouse;
  uint32_t menu = static_cast<uint32_t>(host->CommandMenuBits) | kMenuStart;
  if (PointCount() > 0) {
    menu |= kMenuPolyline;
    host->InteractionBits |= kMainDirection;
  }
  if (PointCount() > 1) menu |= kMenuSecond;
  host->CommandMenuBits = static_cast<int32_t>(menu);
  host->CommandMenuId = kWireDrawCommand;
  // The base erases the polyline entered so far when the input is cancelled.
  if (BaseState* state = ModuleBaseState()) {
    state->InputPointCount = PointCount();
    for (int32_t i = 0; i < PointCount(); ++i) {
      state->InputPointList[i][0] = g_points[2 * i];
      state->InputPointList[i][1] = g_points[2 * i + 1];
    }
  }
}

// The points entered so far drawn on the screen (1) or erased (0), as the base draws and
// erases a polyline being entered: the host calls it with 1 after a repaint and with 0
// when the command is cleared, so that each step starts from a screen without it.
void WirePreview(int32_t show) {
  if (PointCount() < 2) return;
  const LineAttrib line = WireLine(g_slot);
  SetLine(&line, PointCount(), g_points.data());
  set_draw_maszk(show ? 1 : 0);
  LineDraw(3);
  set_draw_maszk(1);
}

void DrawRestart() {
  PressedToolBar(kWireDrawCommand);
  ProcessClear();
  OptionBitsSet();
  if (ApplDllVezMu* host = Host()) host->CommandRedrawHook = WirePreview;
  WirePreview(1);
  const bool first = PointCount() == 0;
  ProcessItem(Point, first ? rubber_no : rubber_single_line, first ? kFirstPrompt : kNextPrompt,
              ModuleResourceInstance(), 0);
  ProcessItem(CommunicationWireDrawStep, nullptr, 0, nullptr, 0);
  CommandProcessing();
}

void CommandEnd() {
  g_points.clear();
  BaseState* state = ModuleBaseState();
  if (state && g_drawing) {
    state->LineAttribSetting = g_kept;
    state->InputPointCount = 0;
  }
  g_drawing = false;
  ProcessClear();
  EnabledToolBarAll();
}

// The points as a wire of the chosen kind on the wire layer, drawn; a new undo step.
void WireWrite() {
  if (PointCount() < 2) return;
  const LineAttrib line = WireLine(g_slot);
  SetLine(&line, PointCount(), g_points.data());
  const int32_t keptLayer = GetWriteLayer();
  SetWriteLayer(CommunicationWireLayer());
  const int32_t keptType = SetWriteGrafikType(kCommunicationWireType + g_slot);
  set_draw_maszk(1);
  CommandTypeChange();
  record_write(REC_POLYLINE);
  SetWriteGrafikType(keptType);
  LineDraw(3);
  SetWriteLayer(keptLayer);
}

void WireFinish() {
  WireWrite();
  g_points.clear();
}

void PickRestart(int32_t command, int32_t prompt, CommandStepProc step) {
  PressedToolBar(command);
  ProcessClear();
  ProcessItem(Point, nullptr, prompt, ModuleResourceInstance(), POINT_MODE_PICK);
  ProcessItem(step, nullptr, 0, nullptr, 0);
  CommandProcessing();
}

// The communication wire at the entered point: its address and slot, else 0.
int32_t WireAtPoint(int32_t* slot) {
  if (IdSearchExistItem() != REC_POLYLINE) return 0;
  const int32_t type = GetGrafikType();
  if (!IsCommunicationWireType(type)) return 0;
  *slot = type - kCommunicationWireType;
  return GetIndentJel();
}

void Highlighted(int32_t address, bool on) {
  if (address <= 0) return;
  if (on) SetHighLight();
  record_adress_wiew(address);
  SetDrawLight();
}

// Nothing found: the question of the buttons when the settings ask for it (false when
// it was cancelled), else a beep.
bool NothingFound(int32_t buttons) {
  if (!DeviceQuestionSwitches().confirm) {
    MessageBeep(MB_OK);
    return true;
  }
  return VolmarkBoxQuestion(ModuleMainWindow(), ModuleResourceInstance(), kNothingFound, "", kQuestionIcon, buttons) !=
         IDCANCEL;
}

}  // namespace

void DrawCommunicationWireCommand() {
  PressedToolBar(kWireDrawCommand);
  if (CommunicationWireSelect(ModuleMainWindow(), 0) != IDOK) {
    EnabledToolBarAll();
    return;
  }
  g_slot = CommunicationWireCurrent();
  g_points.clear();
  if (BaseState* state = ModuleBaseState()) {
    g_kept = state->LineAttribSetting;
    g_drawing = true;
    state->LineAttribSetting = WireLine(g_slot);
  }
  DrawRestart();
}

int32_t CommunicationWireDrawStep() {
  double point[2];
  const uint8_t status = StepInput(point);
  if (status == POINT_RESULT_POINT) {
    MessageLine(kWireDrawCommand, ModuleResourceInstance());
    // The same point again finishes the wire.
    if (PointCount() > 0 && g_points[g_points.size() - 2] == point[0] && g_points.back() == point[1]) {
      if (PointCount() >= 2) WireFinish();
      DrawRestart();
      return 0;
    }
    g_points.push_back(point[0]);
    g_points.push_back(point[1]);
    if (PointCount() >= kCommunicationWirePoints) WireFinish();
    DrawRestart();
    return 0;
  }
  if (status == kBackStep) {
    if (PointCount() > 0) g_points.resize(g_points.size() - 2);
    DrawRestart();
    return 0;
  }
  if (status == POINT_RESULT_END || status == kFinishNew) {
    WireFinish();
    if (status == kFinishNew) {
      DrawRestart();
      return 0;
    }
    CommandEnd();
    return 0;
  }
  if (status == kRestart || status == kDiscardNew) {
    g_points.clear();
    DrawRestart();
    return 0;
  }
  CommandEnd();
  return 0;
}

int32_t CommunicationWireRewrite(int32_t address, int32_t slot) {
  set_record_adress(address);
  record_data_read(REC_POLYLINE);
  LineAttrib line{};
  int32_t count = 0;
  std::vector<double> points(2 * MAX_WORK_POINTS);
  GetLine(&line, &count, points.data());
  CommandTypeChange();
  SetIndentJel(address);
  DeleteNextRecord();
  line = WireLine(slot);
  SetLine(&line, count, points.data());
  const int32_t keptLayer = GetWriteLayer();
  SetWriteLayer(CommunicationWireLayer());
  const int32_t keptType = SetWriteGrafikType(kCommunicationWireType + slot);
  set_draw_maszk(1);
  const int32_t at = record_write(REC_POLYLINE);
  SetWriteGrafikType(keptType);
  SetWriteLayer(keptLayer);
  LineDraw(3);
  return at;
}

void ChangeCommunicationWireCommand() {
  PickRestart(kWireChangeCommand, kChangePrompt, CommunicationWireChangeStep);
}

int32_t CommunicationWireChangeStep() {
  double point[2];
  if (StepInput(point) != POINT_RESULT_POINT) {
    CommandEnd();
    return 0;
  }
  int32_t slot = 0;
  int32_t address = WireAtPoint(&slot);
  if (address <= 0) {
    if (!NothingFound(kOkOnly)) {
      CommandEnd();
      return 0;
    }
    PickRestart(kWireChangeCommand, kChangePrompt, CommunicationWireChangeStep);
    return 0;
  }
  Highlighted(address, true);
  CommunicationWireLayer() = get_record_layer();
  CommunicationWireCurrent() = slot;
  const INT_PTR answer = CommunicationWireSelect(ModuleMainWindow(), 1);
  Highlighted(address, false);
  if (answer == kWireSelectEnd) {
    CommandEnd();
    return 0;
  }
  // The list dialog of the selection may have written the page's wires again.
  if (answer == IDOK && (address = WireAtPoint(&slot)) > 0) {
    CommunicationWireRewrite(address, CommunicationWireCurrent());
  }
  PickRestart(kWireChangeCommand, kChangePrompt, CommunicationWireChangeStep);
  return 0;
}

void DeleteCommunicationWireCommand() {
  PickRestart(kWireDeleteCommand, kDeletePrompt, CommunicationWireDeleteStep);
}

int32_t CommunicationWireDeleteStep() {
  double point[2];
  if (StepInput(point) != POINT_RESULT_POINT) {
    CommandEnd();
    return 0;
  }
  int32_t slot = 0;
  const int32_t address = WireAtPoint(&slot);
  if (address <= 0) {
    if (DeviceQuestionSwitches().confirm) PressedToolBar(14630);
    if (!NothingFound(kOkCancel)) {
      CommandEnd();
      return 0;
    }
  } else {
    int32_t answer = IDYES;
    if (DeviceQuestionSwitches().confirm) {
      Highlighted(address, true);
      answer = VolmarkBoxQuestion(ModuleMainWindow(), ModuleResourceInstance(), kDeleteQuestion, "", kQuestionIcon, kYesNoCancel);
      Highlighted(address, false);
    }
    if (answer == IDCANCEL) {
      CommandEnd();
      return 0;
    }
    if (answer == IDYES) {
      CommandTypeChange();
      DeleteNextRecord();
    }
  }
  PickRestart(kWireDeleteCommand, kDeletePrompt, CommunicationWireDeleteStep);
  return 0;
}

}  // namespace baydevices
