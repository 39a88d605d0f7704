// The device of a list row in the module's device editing state and the edit commands
// of the two device list dialogs.
#include "fitdevices/device_list_edits.h"
#include "packed_field.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "cp1250.h"
#include "devices/append_types_dialog.h"
#include "devices/device_edit_fields.h"
#include "devices/device_edit_state.h"
#include "devices/wirograph_device_modify.h"
#include "devices/device_store.h"
#include "fitdevices/fit_devices.h"
#include "frame/module_shell.h"
#include "parts/rail_position.h"
#include "plans/device_appended_types.h"
#include "plans/device_data_dialog.h"
#include "plans/device_edit.h"
#include "plans/device_nominal.h"
#include "plans/device_placement.h"
#include "moduleentry/module_boxes.h"
#include "plans/device_signs.h"
#include "plans/device_symbol_grid.h"
#include "plans/inscription_table_dialog.h"
#include "qualified_db.h"
#include "stores/apparatus.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "typechange/device_type_change.h"

using namespace modulekit;
using namespace modulelib;

namespace circuit {

namespace {

constexpr int kStoreQuestion = 127, kStopIcon = 16, kYesNo = 4, kStoreFailed = 20320;

template <typename T>
bool Store(T* field, T value) {
  if (PackedLoad(field) == value) return false;
  PackedStore(field, value);
  return true;
}

bool TextStore(char* field, size_t size, const char* value) {
  if (std::strncmp(field, value, size) == 0) return false;
  std::memset(field, 0, size);
  std::memcpy(field, value, strnlen(value, size - 1));
  return true;
}

// A store that the field data file refused, told with the device and the file: the
// edits stay in the dialog, which the caller keeps open on them.
void StoreFailureTell(HWND dialog, const char* designation, size_t size) {
  char path[520] = "";
  FieldFilePathMake("Mezo", ".Dat", path);
  const std::string format = ModuleString(
      kStoreFailed,
      "A(z) „%s” készülék módosításai nem tárolhatók: a mező „%s” adatállománya nem írható. A módosítások a "
      "párbeszédablakban megmaradtak; szüntesse meg az okát (például írásvédett fájl vagy megtelt lemez), majd "
      "vegye át őket újra!"_cp);
  const std::string device(designation, strnlen(designation, size));
  char text[1024];
  std::snprintf(text, sizeof text, format.c_str(), device.c_str(), path);
  ModuleMessageBox(dialog, 0, text, kStopIcon, 0);
}

void Check(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }

void OptionPairShow(HWND dialog) {
  const DeviceEditState& e = DeviceEdit();
  EnableOptionPair(dialog, e.number > 0 && e.optionB != 0, e.option);
}

void NominalPick(HWND dialog, ListEditResult& result) {
  ListDeviceToLibrary();
  if (SelectDeviceNominalData(dialog) != 1) return;
  DeviceEditState& e = DeviceEdit();
  e.construct = e.device.record.secondNumber;
  std::memcpy(e.nominal, e.device.record.nominal, sizeof e.nominal);
  // The choice went straight into the record: it is pending for the store.
  e.recordChanged = true;
  result = kListEditChanged;
}

// The inscription table edits the device's inscription and materials, which it keeps
// only at its OK.
void InscriptionRun(HWND dialog, ListEditResult& result) {
  ListDeviceToLibrary();
  if (ApparatTableBox(dialog) != 1) return;
  result = kListEditChanged;
}

void RailRun(HWND dialog, int32_t place, ListEditResult& result) {
  DeviceEditState& e = DeviceEdit();
  if (e.optionB == 0) return void(MessageBeep(MB_OK));
  int16_t position = e.railPosition;
  uint8_t rail = e.railNumber;
  if (RailPositionDlg(dialog, GetDlgItem(dialog, kListRail), place, 0, position, rail) != 1) return;
  e.railPosition = position;
  e.railNumber = rail;
  result = kListEditChanged;
}

}  // namespace

void ListDeviceToLibrary() {
  modulelib::DeviceEdit().device = DeviceEdit().number;
}

int32_t ListDeviceLoad(int32_t number) {
  DeviceEditState& e = DeviceEdit();
  e.number = -1;
  e.FieldsReset();
  if (number <= 0 || DeviceEditLoad(FieldUnit().unit, number) != 0) {
    e.number = -1;
    return 1;
  }
  DeviceModifyFieldsLoad();
  ListDeviceToLibrary();
  return 0;
}

void ListDeviceShow(HWND dialog) {
  const DeviceEditState& e = DeviceEdit();
  const bool device = e.number > 0;
  SetDlgItemTextA(dialog, kListNameCombo, device ? e.naming : "");
  SendDlgItemMessageA(dialog, kListStateCombo, CB_SETCURSEL, device ? e.state : 0, 0);
  Check(dialog, kListCabled, device && e.optionA != 0);
  Check(dialog, kListTerminalType, device && e.optionB != 0);
  for (int id : {kListNameCombo, kListStateCombo, kListCabled, kListTerminalType, kListNominal, kListInscription,
                 kListTypeChange, kListAppend, kListSheet, 2071, 2072})
    EnableWindow(GetDlgItem(dialog, id), device ? TRUE : FALSE);
  const bool typed = device && e.device.record.typeNumber > 0;
  for (int id : {kListNominal, kListTypeChange, kListAppend}) EnableWindow(GetDlgItem(dialog, id), typed ? TRUE : FALSE);
  OptionPairShow(dialog);
  InvalidateRect(GetDlgItem(dialog, kListLogo), nullptr, TRUE);
}

void ListDeviceNameRead(HWND dialog) {
  DeviceEditState& e = DeviceEdit();
  char text[64] = {};
  GetDlgItemTextA(dialog, kListNameCombo, text, sizeof text);
  // A lone blank is no name.
  if (std::strcmp(text, " ") == 0) return;
  std::memset(e.naming, 0, sizeof e.naming);
  std::memcpy(e.naming, text, strnlen(text, sizeof e.naming - 1));
}

ListEditResult ListDeviceCommand(HWND dialog, int id, int code, int32_t place, int32_t typeChangeMode) {
  DeviceEditState& e = DeviceEdit();
  if (e.number <= 0) return kListEditNone;
  ListEditResult result = kListEditNone;
  switch (id) {
    case kListNameCombo:
      if (code != CBN_SELCHANGE && code != CBN_EDITCHANGE && code != CBN_KILLFOCUS) return kListEditNone;
      if (code == CBN_SELCHANGE) {
        const LRESULT at = SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0);
        char text[64] = {};
        if (at >= 0 && SendDlgItemMessageA(dialog, id, CB_GETLBTEXTLEN, at, 0) < static_cast<LRESULT>(sizeof text))
          SendDlgItemMessageA(dialog, id, CB_GETLBTEXT, at, reinterpret_cast<LPARAM>(text));
        SetDlgItemTextA(dialog, id, text);
      }
      ListDeviceNameRead(dialog);
      return kListEditChanged;
    case kListStateCombo: {
      if (code != CBN_SELCHANGE) return kListEditNone;
      const LRESULT state = SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0);
      if (state < 0 || state > 4) return MessageBeep(MB_OK), kListEditNone;
      e.state = static_cast<uint8_t>(state);
      return kListEditChanged;
    }
    case kListCabled:
      e.optionA = e.optionA ? 0 : 1;
      Check(dialog, id, e.optionA != 0);
      return kListEditChanged;
    case kListTerminalType:
      e.optionB = e.optionB ? 0 : 1;
      // A device that becomes terminal-type without a position stands on the default
      // rail and position of its mounting place.
      if (e.optionB && e.railPosition < 0) {
        DeviceRailFields rail{-1, e.railNumber, e.option};
        ApplyDefaultRail(rail, true, place);
        e.railPosition = rail.position;
        e.railNumber = rail.number;
      }
      Check(dialog, id, e.optionB != 0);
      OptionPairShow(dialog);
      return kListEditChanged;
    case kListOption:
      e.option ^= 1;
      OptionPairShow(dialog);
      return kListEditChanged;
    case kListNominal: NominalPick(dialog, result); return result;
    case kListRail: RailRun(dialog, place, result); return result;
    case kListInscription:
      ListDeviceNameRead(dialog);
      InscriptionRun(dialog, result);
      return result;
    case kListTypeChange:
      ListDeviceNameRead(dialog);
      ListDeviceToLibrary();
      if (DeviceTypeChangeSetupDlg(dialog, typeChangeMode, e.number, -1) != IDOK) return kListEditNone;
      FitDevices().typeChangeAsked = true;
      return kListEditCancelDialog;
    case kListAppend: {
      const int32_t run = DeviceAppendMaterialRun(dialog, 2);
      if (run == 2) return kListEditCancelDialog;
      return run == 1 ? kListEditChanged : kListEditNone;
    }
    case kListSheet: {
      ManufacturerReference reference{};
      std::memcpy(&reference, e.device.record.manufacturer, sizeof reference);
      GetQualifiedDataBase_Property(dialog, reference, 5, kListSheet);
      return kListEditNone;
    }
    case 2071:
    case 2072: DeviceNamingHistoryCommand(dialog, id); return kListEditNone;
    default: return kListEditNone;
  }
}

void ListDeviceApply() {
  DeviceEditState& e = DeviceEdit();
  if (e.number <= 0) return;
  ApparatusRecord& r = e.device.record;
  bool changed = false;
  changed |= Store(&r.terminalDevice, e.optionB);
  changed |= Store(&r.cablable, e.optionA);
  changed |= TextStore(r.nominal, sizeof r.nominal, e.nominal);
  changed |= Store(&r.state, e.state);
  changed |= TextStore(r.comment, sizeof r.comment, e.naming);
  changed |= Store(&r.oppositeSide, e.option);
  // Only a terminal-type device has a position on its rail.
  if (e.optionB) {
    changed |= Store(&r.railPosition, e.railPosition);
    changed |= Store(&r.railNumber, e.railNumber);
  } else {
    changed |= Store(&r.railPosition, static_cast<int16_t>(-1));
  }
  bool symbols = false;
  if (std::memcmp(r.inscription, e.inscription, sizeof r.inscription) != 0) {
    std::memcpy(r.inscription, e.inscription, sizeof r.inscription);
    symbols = true;
  }
  static_assert(sizeof e.materials == 1212);
  if (std::memcmp(&r.extraValue, e.materials, sizeof e.materials) != 0) {
    std::memcpy(&r.extraValue, e.materials, sizeof e.materials);
    symbols = true;
  }
  if (symbols) e.symbolRecordsChanged = true;
  if (changed || symbols) e.recordChanged = true;
}

int32_t ListDeviceCommit(HWND dialog, int32_t ask) {
  DeviceEditState& e = DeviceEdit();
  if (e.number <= 0) return 0;
  if (!e.recordChanged && !e.symbolsChanged && !e.terminalsChanged) return 0;
  if (ask && DeviceQuestionSwitches().askBeforeSave &&
      ModuleMessageBox(dialog, kStoreQuestion, e.device.record.designation, kStopIcon, kYesNo) != IDYES)
    return 1;
  if (e.symbolRecordsChanged) {
    // The placed symbols show the new texts.
    ListDeviceToLibrary();
    if (MarkDevicePlacedSymbols() > 0) RedrawMarkedDeviceSymbols();
    e.symbolRecordsChanged = false;
  }
  for (ApparatusSymbolRecord& part : e.device.symbols.symbol) part.zero2515[2520 - 2515] = 0;
  if (DeviceEditWriteBack(FieldUnit().unit) != 0) {
    StoreFailureTell(dialog, e.device.record.designation, sizeof e.device.record.designation);
    return 2;
  }
  ListDeviceToLibrary();
  return 0;
}

int32_t DeviceAppendMaterialRun(HWND dialog, int32_t mode) {
  DeviceEditState& e = DeviceEdit();
  if (e.number <= 0) return 0;
  ListDeviceNameRead(dialog);
  ListDeviceToLibrary();
  if (InitDeviceSymbolExample() != 0) return 0;
  // The whole device and its marks as they were, for Cancel (kept off the stack).
  static DeviceEditBackup backup;
  DeviceEditBackupTake(backup);
  const int32_t marks[3] = {e.recordChanged, e.symbolsChanged, e.terminalsChanged};
  SetAppendDialogMode(mode);
  const int result = AppendTypesBox(dialog, AppendMaterialDlgProc);
  if (result == 1) {
    e.appendedOption = e.device.record.optionByte;
    // Each mark is the old one or what the dialog changed.
    const ApparatusStore& d = e.device;
    e.recordChanged = marks[0] || std::memcmp(&d.record, &backup.record, sizeof d.record) != 0;
    e.symbolsChanged = marks[1] || std::memcmp(&d.symbols, &backup.symbols, sizeof d.symbols) != 0;
    e.terminalsChanged = marks[2] || std::memcmp(&d.terminals, &backup.boxes, sizeof d.terminals) != 0;
    e.typesChanged = e.typesChanged || e.symbolsChanged || e.terminalsChanged;
    if (AppendDialogMode().endedByTypeChange && DeviceTypeChangeConfirmed()) {
      FitDevices().typeChangeAsked = true;
      return 2;
    }
    return 1;
  }
  DeviceEditBackupRestore(backup);
  e.recordChanged = marks[0];
  e.symbolsChanged = marks[1];
  e.terminalsChanged = marks[2];
  ListDeviceToLibrary();
  return result;
}

}  // namespace circuit
