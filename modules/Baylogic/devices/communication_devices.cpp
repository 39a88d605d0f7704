// The placed communication devices of the communication plan page: their groups, their
// deletion with the device and the delete command.
#include "devices/communication_devices.h"

#include <cstring>
#include <string>

#include "apparatus_function_table.h"
#include "apparatus_functions.h"
#include "apparatus_storage.h"
#include "command_sequencer.h"
#include "db_elem_group.h"
#include "devices/communication_elements.h"
#include "devices/tiny_apparat.h"
#include "frame/module_shell.h"
#include "frame/sql_access.h"
#include "grafik_record.h"
#include "highlight.h"
#include "identify.h"
#include "iec/iec61850_entities.h"
#include "plans/device_edit.h"
#include "plans/device_placement.h"
#include "plans/device_signs.h"
#include "point_input.h"
#include "record_api.h"
#include "record_render.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/field_unit.h"
#include "toolbar_state.h"
#include "undo.h"
#include "volmarkmain.h"
#include "work_area.h"
#include "window_redraw.h"

namespace {

constexpr int32_t kDeleteCommand = 14618, kDeletePrompt = 585;
constexpr int32_t kDeleteQuestion = 587, kNothingHere = 402, kGeneratedRefused = 2072;
constexpr int32_t kQuestionIcon = 32;
constexpr int32_t kOkCancel = 1, kYesNoCancel = 3;
constexpr int kDeviceLevel = 3;
constexpr int kProjectSlot = 0;
constexpr uint8_t kPlacedCommunication = 0x10;

void Highlighted(int32_t address, bool on) {
  if (address <= 0) return;
  if (on) SetHighLight();
  record_adress_wiew(address);
  SetDrawLight();
}

int32_t Question(int32_t id, int32_t buttons) {
  return VolmarkBoxQuestion(ModuleMainWindow(), ModuleResourceInstance(), id, "", kQuestionIcon, buttons);
}

// The device's logical nodes and functions out of the project database in one
// transaction, its physical device as well when `whole`: a device that later gets the
// same number starts without them.
void DeviceEntitiesRemove(int32_t apparatus, bool whole) {
  const int32_t field = FieldUnit().currentField;
  // Without a physical device it has no rows to remove; a failed read removes nothing.
  bool stored = false;
  try {
    PhysicalDevice device;
    device.LoadByFieldApparat(field, apparatus);
    stored = device.ID > 0;
  } catch (const std::string&) {
    stored = false;
  }
  if (!stored) return;
  PlanwiseFunctionState& functions = PlanwiseFunctions();
  std::memset(&functions.device, 0, sizeof functions.device);
  DeviceFunctionCount(functions.record) = 0;
  HWND owner = ModuleMainWindow();
  SqlBegin(kProjectSlot);
  SaveApparatusLogicalNodes(owner, field, apparatus);
  SaveApparatusFunctionTable(field, apparatus);
  if (whole) DeleteApparatusEntities(owner, field, apparatus);
  SqlCommit(kProjectSlot);
}

// The device of a removed box: its box placement and functions cleared and, once
// nothing of it is placed, its element, its entry in the letter's list and its physical
// device removed.
void DeviceOfBoxRemove(int32_t apparatus) {
  const int unit = FieldUnit().unit;
  if (apparatus <= 0 || ApparatusRecordRead(unit, apparatus, 1, 1) < 0) return;
  ApparatusRecord& r = Apparatus().record;
  std::memset(r.placement, 0, sizeof r.placement);
  r.deviceFunctionsMark = 0;
  const bool placed = DeviceHasPlacedParts() != 0;
  const char code[4] = {r.letterCode[0], r.letterCode[1], r.letterCode[2], 0};
  if (placed) ApparatusRecordWrite(unit, apparatus, 1, 0, 0);
  DeviceEntitiesRemove(apparatus, !placed);
  if (placed) return;
  DataBaseDeleteElem(unit, kDeviceLevel, apparatus);
  RemoveDeviceFromSignList(code, apparatus);
  FieldUnitWritten();
}

void PickRestart() {
  PressedToolBar(kDeleteCommand);
  ProcessClear();
  ProcessItem(Point, nullptr, kDeletePrompt, ModuleResourceInstance(), POINT_MODE_PICK);
  ProcessItem(CommunicationDeviceDeleteStep, nullptr, 0, nullptr, 0);
  CommandProcessing();
}

void CommandEnd() {
  ProcessClear();
  EnabledToolBarAll();
}

}  // namespace

CommunicationGroup CommunicationGroupAt(int32_t address, int32_t* apparatus) {
  if (apparatus) *apparatus = 0;
  if (address <= 0 || get_record_type(address) != REC_GROUP_START) return CommunicationGroup::kNone;
  set_record_adress(address);
  if (GetGrafikType() != kCommunicationDeviceGraphicType || DbElemReadAt(address) != 1)
    return CommunicationGroup::kNone;
  char name[51] = {}, code1[51] = {}, code2[51] = {};
  DbElemNamesGet(name, code1, code2);
  CommunicationGroup kind = CommunicationGroup::kNone;
  if (std::strcmp(name, kGeneratedCommunicationGroupName) == 0) kind = CommunicationGroup::kGenerated;
  else if (std::strcmp(name, kCommunicateElemName) == 0) kind = CommunicationGroup::kPlaced;
  if (kind != CommunicationGroup::kNone && apparatus) {
    CommunicationGroupData data{};
    if (JellOlvAdat_Nev(kCommunicationGroupDataName, reinterpret_cast<uint8_t*>(&data), sizeof data) ==
        static_cast<int32_t>(sizeof data))
      *apparatus = data.apparatus;
  }
  return kind;
}

int32_t DeleteCommunicationDevice(HWND, int32_t withData, int32_t buttons, int32_t highlight) {
  const int32_t address = GetIndentJel();
  if (DeviceQuestionSwitches().confirm) {
    if (highlight) Highlighted(address, true);
    const int32_t answer = Question(kDeleteQuestion, buttons);
    if (highlight) Highlighted(address, false);
    if (answer == IDNO) return 1;
    if (answer != IDYES) return 0;
  }
  int32_t apparatus = 0;
  if (CommunicationGroupAt(address, &apparatus) != CommunicationGroup::kPlaced) return highlight ? 1 : 0;
  CommandTypeChange();
  DbElemDeleteAt(address);
  if (withData) DeviceOfBoxRemove(apparatus);
  WindowRedraw();
  return highlight ? 1 : 0;
}

void CommunicationDeviceDeleteCommand() { PickRestart(); }

int32_t CommunicationDeviceDeleteStep() {
  double history[8] = {};
  const uint8_t status = GetPoint(history);
  ProcessClear();
  if (status != POINT_RESULT_POINT) {
    CommandEnd();
    return 0;
  }
  const int32_t address = IdSearchExistItem() == REC_GROUP_START ? GetIndentJel() : 0;
  const CommunicationGroup kind = CommunicationGroupAt(address);
  if (kind == CommunicationGroup::kPlaced) {
    SetIndentJel(address);
    if (DeleteCommunicationDevice(ModuleMainWindow(), 1, kYesNoCancel, 1) == 0) {
      CommandEnd();
      return 0;
    }
  } else if (!DeviceQuestionSwitches().confirm) {
    MessageBeep(MB_OK);
  } else if (Question(kind == CommunicationGroup::kGenerated ? kGeneratedRefused : kNothingHere, kOkCancel) ==
             IDCANCEL) {
    CommandEnd();
    return 0;
  }
  PickRestart();
  return 0;
}
