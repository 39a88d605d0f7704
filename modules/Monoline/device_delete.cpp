// The single-line pick delete and the delete of a single-line symbol.
#include "device_delete.h"

#include <cstring>

#include "base_state.h"
#include "command_sequencer.h"
#include "db_elem_group.h"
#include "frame/module_shell.h"
#include "grafik_record.h"
#include "highlight.h"
#include "identify.h"
#include "message_box.h"
#include "plans/device_edit.h"
#include "plans/device_placement.h"
#include "point_input.h"
#include "record_api.h"
#include "record_render.h"
#include "stores/symbol_place.h"
#include "symbol_choice.h"
#include "toolbar_state.h"
#include "undo.h"
#include "volmarkmain.h"
#include "window_redraw.h"
#include "work_area.h"

namespace {

constexpr int32_t kDeleteCommand = 13603;
constexpr int32_t kPickPrompt = 599;
constexpr int32_t kNoElementQuestion = 402, kDeleteQuestion = 587, kDoneMessage = 114;
constexpr int32_t kQuestionIcon = 32;
constexpr char kSymbolItemName[] = "SymbolPlace_V10.0";

// The identified group, as the classification found it.
int32_t g_address = 0;

HWND MainWindow() {
  const ApplDllVezMu* host = ModuleHost();
  return host ? host->MainWindowHandle : nullptr;
}

void GroupShow(bool highlighted) {
  if (g_address <= 0) return;
  if (highlighted) SetHighLight();
  record_adress_wiew(g_address);
  SetDrawLight();
}

// The device the group read last carries, 0 without one.
int32_t GroupDevice() {
  SingleLinePlacementData placing{};
  if (JellOlvAdat_Nev(kSingleLinePlacementName, reinterpret_cast<uint8_t*>(&placing), sizeof placing) <
      static_cast<int32_t>(sizeof placing))
    return 0;
  return placing.device;
}

int32_t SingleLinePickDeleteStep();

void PickDeleteStart() {
  PressedToolBar(kDeleteCommand);
  ProcessClear();
  ProcessItem(Point, nullptr, kPickPrompt, ModuleResourceInstance(), POINT_MODE_PICK);
  ProcessItem(SingleLinePickDeleteStep, nullptr, 0, nullptr, 0);
  CommandProcessing();
}

void PickDeleteEnd() {
  ProcessClear();
  MessageLine(kDoneMessage, ModuleResourceInstance());
  EnabledToolBarAll();
}

int32_t SingleLinePickDeleteStep() {
  double history[8] = {};
  const uint8_t status = GetPoint(history);
  ProcessClear();
  if (status != 1) {
    PickDeleteEnd();
    return 0;
  }
  int32_t address = 0;
  const int32_t elementClass = SingleLineElementClassify(&address);
  if (elementClass == 0) {
    if (DeviceQuestionSwitches().confirm) {
      if (VolmarkBoxQuestion(MainWindow(), ModuleResourceInstance(), kNoElementQuestion, "", kQuestionIcon, 1) ==
          IDCANCEL) {
        PickDeleteEnd();
        return 0;
      }
    } else {
      MessageBeep(MB_OK);
    }
  } else if (SingleLineDeviceDelete(elementClass, 3, 1) == 0) {
    PickDeleteEnd();
    return 0;
  }
  PickDeleteStart();
  return 0;
}

}  // namespace

int32_t SingleLineElementClassify(int32_t* address) {
  g_address = 0;
  if (address) *address = 0;
  if (IdSearchExistItem() != REC_GROUP_START) return 0;
  const int32_t at = GetIndentJel();
  const int32_t elementClass = SingleLineGroupClassify(at);
  if (elementClass != 0 && address) *address = at;
  return elementClass;
}

int32_t SingleLineGroupClassify(int32_t at) {
  g_address = 0;
  if (at <= 0 || DbElemReadAt(at) != 1) return 0;
  // A bound group is known by its type and by the device its placement data carry.
  int32_t elementClass = 0;
  int32_t kind = 0;
  if (GetGrafikType() == kBoundSingleLineGroup || GroupDevice() > 0)
    elementClass = 1;
  else if (JellOlvAdat_Nev(kSymbolItemName, reinterpret_cast<uint8_t*>(&kind), sizeof kind) >=
               static_cast<int32_t>(sizeof kind) &&
           kind == kSymbolSingleLine)
    elementClass = 2;
  if (elementClass == 0) return 0;
  g_address = at;
  return elementClass;
}

int SingleLineDeviceDelete(int32_t elementClass, int32_t buttons, int32_t highlight) {
  if (g_address <= 0 || (elementClass != 1 && elementClass != 2)) return 1;
  if (DeviceQuestionSwitches().confirm) {
    if (highlight) GroupShow(true);
    const int32_t answer =
        VolmarkBoxQuestion(MainWindow(), ModuleResourceInstance(), kDeleteQuestion, "", kQuestionIcon, buttons);
    if (highlight) GroupShow(false);
    if (answer == IDNO) return 1;
    if (answer != IDYES) return 0;
  }
  const int32_t device = elementClass == 1 && DbElemReadAt(g_address) == 1 ? GroupDevice() : 0;
  CommandTypeChange();
  // Undone, the group comes back as a plain symbol: its device data are gone.
  if (elementClass == 1) SetRecordElemType(kUnboundSingleLineGroup, g_address);
  // The group goes with its members and its end.
  DbElemDeleteAt(g_address);
  if (elementClass == 1 && device > 0) RemoveDeviceSymbol(device, -1, -1);
  g_address = 0;
  WindowRedraw();
  return 1;
}

void SingleLinePickDeleteCommand() { PickDeleteStart(); }
