// The GOOSE pick box of the logic editor: the loaded IEC 61850 objects of all fields on
// the maintenance and input pages in browse mode, where the designer picks the signal
// that feeds a GOOSE element (a published data attribute, or with the inputs-only switch
// an existing input), and the pick that makes the chosen device's data and the signal's
// drawn place the element's own.
#include <cstring>

#include "boolean/field_devices.h"
#include "frame/list_routines.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "iec/goose_records.h"
#include "goosebox/goose_boxes.h"
#include "goosebox/page_common.h"
#include "gooseconfig/goose_selection.h"
#include "iec/device_tables.h"
#include "iec/goose_link_positions.h"
#include "paths.h"
#include "stores/field_unit.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kTabCount = 2;
constexpr int32_t kOtherFieldTopic = 321, kSameFieldTopic = 322;
constexpr int32_t kLinkOtherField = 2, kLinkSameField = 1;

// The element whose "Goose" and "Connect" items the box fills, while it is open.
BooleanElementRecord*& Target() {
  static BooleanElementRecord* target = nullptr;
  return target;
}

// Kept between openings; an inputs-only opening starts at its one page.
int32_t g_currentTab = 0;

void BoxHelp(HWND dialog) {
  char help[MAX_PATH] = {};
  SetSystemHelpName("CoverPage", help, sizeof help);
  const BooleanElementRecord* element = Target();
  const bool other = element && element->connect.LinkState == kLinkOtherField;
  HtmlHelpA(dialog, help, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(other ? kOtherFieldTopic : kSameFieldTopic));
}

bool SelectionTake(HWND dialog) { return GooseBooleanSelectionTake(dialog); }

}  // namespace

HWND GooseBooleanPageCreate(HWND tabControl, int32_t page) {
  const char* name = nullptr;
  DLGPROC procedure = nullptr;
  if (GooseBoxes().inputsOnly) {
    if (page == 0) name = "IEC_61850_Goose_List_Box_B", procedure = InputBoxDlgProc;
  } else if (page == 0) {
    name = "IEC_61850_Goose_List_Box_A", procedure = MaintenanceBoxDlgProc;
  } else if (page == 1) {
    name = "IEC_61850_Goose_List_Box_B", procedure = InputBoxDlgProc;
  }
  if (!name || !tabControl) return nullptr;
  HWND made = CreateDialogParamA(GooseBoxResources(), name, tabControl, procedure, 0);
  if (made) TabPagePlace(tabControl, made);
  return made;
}

bool GooseBooleanSelectionTake(HWND dialog) {
  BooleanElementRecord* element = Target();
  if (!element) return true;
  GooseBlock goose{};
  ConnectBlock connect{};
  std::memcpy(connect.ConnectionDescription, element->connect.ConnectionDescription,
              sizeof connect.ConnectionDescription);
  std::memcpy(&connect.LinkOffsetX, &element->connect.LinkOffsetX, sizeof connect.LinkOffsetX);
  auto* links = reinterpret_cast<BooleanConnectRecord*>(&connect);
  const GooseSelection& s = GooseSelected();
  if (GooseBoxes().inputsOnly) {
    if (!RowValid(s.inputRows, s.inputRow)) return true;
    const int32_t index = s.inputRows[static_cast<size_t>(s.inputRow)].inputIndex;
    const IecDeviceTables& t = IecTables();
    if (!RowValid(t.inputs, index)) return true;
    const int32_t inputId = t.inputs[static_cast<size_t>(index)].id;
    if (inputId < 1 || GooseInputPositionGet(dialog, inputId, &goose, links)) return true;
  } else {
    if (s.controlBlockId < 1 || s.currentRow < 0 || s.currentRow >= kGooseMaxEntries) return true;
    const int32_t attributeId = GooseGraphics().rows[s.currentRow].attribute.id;
    if (attributeId < 1 || GooseObjectPositionGet(dialog, s.controlBlockId, attributeId, &goose, links)) return true;
  }
  std::memcpy(goose.head, "Goose-V8.50", sizeof "Goose-V8.50");
  std::memcpy(connect.version, "Connect-V8.50", sizeof "Connect-V8.50");
  element->goose = goose;
  element->connect = connect;
  return false;
}

INT_PTR CALLBACK GooseBooleanBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  static const GooseHostBoxStyle style{false,       kTabCount,     kSameFieldTopic, &g_currentTab, nullptr,
                                       GooseBooleanPageCreate, SelectionTake, BoxHelp};
  if (message == WM_INITDIALOG && GooseBoxes().inputsOnly) g_currentTab = 0;
  return GooseHostBoxMessage(dialog, message, wParam, lParam, style);
}

bool GooseBooleanPick(HWND owner, bool inputsOnly, BooleanElementRecord& element) {
  GooseBoxState& b = GooseBoxes();
  GooseSelection& s = GooseSelected();
  s.browseMode = false;
  b.listBoxFlags = 0;
  b.inputsOnly = inputsOnly ? 1 : 0;
  s.pickMode = true;
  b.paintState = 0;
  Target() = &element;
  const INT_PTR result =
      DialogBoxParamA(GooseBoxResources(), "IEC_61850_Goose_Boolean_Box", owner, GooseBooleanBoxProc, 0);
  WorkerThreadStartedRelease();
  Target() = nullptr;
  s.browseMode = false;
  if (result != IDOK) return true;

  BooleanBlock& block = element.boolean;
  const int32_t deviceField = element.goose.device.fieldId;
  const bool deviceReadable = DeviceFieldDatabaseSwitch(owner, deviceField) == 0;
  block.DeviceField = static_cast<int16_t>(deviceField);
  block.DeviceNumber = element.goose.device.apparatusId;
  // A field without a database leaves the texts as they were rather than another
  // field's device of that number.
  if (deviceReadable) BooleanDeviceDesignationFill(block);

  ConnectBlock& connect = element.connect;
  if (connect.TargetElementId > 0 && connect.TargetField > 0) {
    if (connect.TargetField == FieldUnit().currentField) {
      connect.LinkState = kLinkSameField;
    } else {
      const bool opened = DeviceFieldDatabaseSwitch(owner, connect.TargetField) == 0;
      connect.LinkState = kLinkOtherField;
      BooleanTextSet(connect.PlanNumber, opened ? OtherFieldDevices().planNumber : "");
      // The dialog goes on reading the device from its own field.
      if (deviceReadable) DeviceFieldDatabaseSwitch(owner, deviceField);
    }
  }
  return false;
}
