// The rail option pair and the part move button of the device dialogs.
#include "devices/device_edit_fields.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>

#include "appl_dll_vez_mu.h"
#include "boxes/box_display.h"
#include "cp1250.h"
#include "devices/device_data.h"
#include "devices/device_edit_state.h"
#include "devices/device_lists.h"
#include "devices/device_store.h"
#include "devices/part_renumber.h"
#include "frame/module_root.h"
#include "frame/module_shell.h"
#include "packed_field.h"
#include "plans/device_data_dialog.h"
#include "plans/device_edit.h"
#include "plans/device_nominal.h"
#include "plans/device_placement.h"
#include "plans/linked_materials.h"
#include "plans/device_signs.h"
#include "potnumbering/physical_device_update.h"
#include "stores/designations.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/record_text.h"
#include "qualified_db.h"
#include "segbase.h"
#include "volmarkmain.h"
#include "win32_user.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kRailOption = 1501, kRailButton = 1503, kPartMove = 1627;
constexpr int32_t kPhysicalDevicesOption = 0x400;
constexpr uint8_t kPhysicalRowBits = 0x30;
constexpr size_t kFullDesignationChars = 69;
constexpr int kNumberButton = 10404, kNameEdit = 10409;
constexpr int kTypeName = 1722, kLogoButton = 4104, kLogoKind = 5;
constexpr int kLogoUsers[2] = {4103, 4105};
// The controls of a designation-letter dialog for a device not stored yet, and for a
// stored one.
constexpr int kNewDeviceControls[2] = {1633, 1621};
constexpr int kStoredDeviceControls[3] = {1617, 1614, 1622};
constexpr int kStateCombo = 10410, kCabledCheck = 10406, kTerminalTypeCheck = 1108, kHeaderText = 1106;
constexpr int kDesignationCheck = 10405, kNoPageReferenceCheck = 10413;
// The display options that the two label checks switch.
constexpr int kShowDesignationOption = 8, kNoPageReferenceOption = 13;
constexpr size_t kSharedCodeChars = 3, kNumberTextChars = 15;
// The question before a stored device is written again.
constexpr int32_t kStoreQuestion = 127;
constexpr uint32_t kQuestionIcon = 32, kYesNoButtons = 4;
// What a designation-letter row lets the user edit, and what only a typed device offers.
constexpr int kSignRowControls[6] = {10410, 10406, 1108, 10409, 2071, 2072};
constexpr int kTypedDeviceControls[3] = {1106, 10305, 1640};
constexpr int kPrefixText = 1511, kTypeList = 1690, kPlaceSigns = 10504, kManufacturerText = 4102;
constexpr int kNominalLabels[3] = {1628, 1629, 1630}, kNominalValues[3] = {10501, 10502, 10503};
void NominalDataShow(HWND dialog, const ApparatusRecord& r) {
  char names[3][21] = {};
  for (int i = 0; i < 3; ++i) std::memcpy(names[i], r.nominalFieldName[i], sizeof names[i]);
  SetNominalDataLabels(dialog, names, kNominalLabels);
  char nominal[sizeof r.nominal + 1] = {};
  std::memcpy(nominal, r.nominal, sizeof r.nominal);
  ShowNominalDataValues(dialog, r.typeNumber, nominal);
}

// A designation-letter row without a stored device: nothing of a device is shown.
void SignListDeviceCleared(HWND dialog) {
  for (int id : {kPrefixText, kTypeList, kPlaceSigns, kNameEdit}) SetDlgItemTextA(dialog, id, "");
  for (int i = 0; i < 3; ++i) {
    SetDlgItemTextA(dialog, kNominalLabels[i], "");
    SetDlgItemTextA(dialog, kNominalValues[i], "");
  }
  SendDlgItemMessageA(dialog, kStateCombo, CB_SETCURSEL, 0, 0);
  CheckDlgButton(dialog, kCabledCheck, BST_UNCHECKED);
  CheckDlgButton(dialog, kTerminalTypeCheck, BST_UNCHECKED);
  for (int id : {kHeaderText, kTypedDeviceControls[1]}) EnableWindow(GetDlgItem(dialog, id), FALSE);
  SetDlgItemTextA(dialog, kManufacturerText, "-");
  for (int id : kLogoUsers) EnableWindow(GetDlgItem(dialog, id), FALSE);
}

}  // namespace

void EnableOptionPair(HWND dialog, bool enable, uint8_t option) {
  EnableWindow(GetDlgItem(dialog, kRailOption), enable ? TRUE : FALSE);
  EnableWindow(GetDlgItem(dialog, kRailButton), enable ? TRUE : FALSE);
  CheckDlgButton(dialog, kRailOption, enable && (option & 1) ? BST_CHECKED : BST_UNCHECKED);
}

void EnablePartMoveButton(HWND dialog) {
  EnableWindow(GetDlgItem(dialog, kPartMove), circuit::DeviceEdit().partMoveAllowed ? TRUE : FALSE);
}

// The device dialogs of the module and those of the module library edit the same device
// state: the module's routines are the library's.
namespace circuit {

std::string DesignationNumberText(const char* designation, size_t designationSize, const char* code,
                                  size_t codeSize) {
  // At most the three characters of a letter code can be shared with the designation.
  const size_t name = strnlen(designation, designationSize);
  size_t shared = 0;
  while (shared < kSharedCodeChars && shared < name && shared < strnlen(code, codeSize) &&
         designation[shared] == code[shared])
    ++shared;
  return std::string(designation + shared, std::min(name - shared, kNumberTextChars));
}

void EditFieldsLoad(const ApparatusStore& device, int32_t place) {
  DeviceEditState& e = DeviceEdit();
  const ApparatusRecord& r = device.record;
  e.typeNumber = r.typeNumber;
  e.construct = r.secondNumber;
  e.optionA = r.cablable;
  e.optionB = r.terminalDevice;
  e.state = r.state;
  RecordTextCopyChars(e.naming, sizeof e.naming, r.comment, sizeof r.comment);
  RecordTextCopyChars(e.typeText, sizeof e.typeText, r.typeText, sizeof r.typeText);
  static_assert(sizeof e.nominal == sizeof r.nominal);
  std::memcpy(e.nominal, r.nominal, sizeof e.nominal);
  e.appendedOption = r.optionByte;
  e.option = r.oppositeSide;
  e.railPosition = r.railPosition;
  // A record that names no rail stands on the module's place, or on the default rail.
  e.railNumber = r.railNumber >= 1 ? r.railNumber : DefaultRailNumber(place);
  std::memcpy(e.inscription, r.inscription, sizeof e.inscription);
  std::memcpy(e.materials, reinterpret_cast<const uint8_t*>(&r) + kApparatusMaterialOffset, sizeof e.materials);
  e.visibility = 1;
  std::memset(e.labelLayout, 0, sizeof e.labelLayout);
  std::memset(&e.label, 0, sizeof e.label);
  if (e.part < 0 || e.part >= kApparatusSymbols) return;
  if (e.partKind > 0) {
    const TerminalPlacementRecord& box = device.terminals.placement[e.part];
    e.visibility = box.designationBits;
    e.labelLayout[0] = box.labelBits;
    e.labelLayout[1] = box.secondLabelBits;
    e.labelLayout[2] = box.pageNumberBits;
    std::memcpy(&e.label, box.nominalText, sizeof e.label);
    return;
  }
  const ApparatusSymbolRecord& symbol = device.symbols.symbol[e.part];
  e.visibility = static_cast<uint8_t>(symbol.designationMark);
  e.labelLayout[1] = symbol.labelBits;
  e.labelLayout[2] = symbol.pageNumberMark;
  std::memcpy(&e.label, symbol.nominalText, sizeof e.label);
}

namespace {

// A box part's switches where the display options of a symbol part's flag bytes lie:
// designation from 8, table from 13, explanation from 18, function from 24.
void BoxSwitchesToDisplayOptions(const BoxDisplaySwitches& b, uint8_t* o) {
  o[8] = b.designationShown;
  o[9] = b.designationOwn;
  o[11] = b.designationTurned;
  o[10] = b.designationPosition;
  o[13] = b.tableShown ? 0 : 1;
  o[14] = b.tableOwn;
  o[16] = b.tableTurned;
  o[15] = b.tablePosition;
  const uint8_t groups[2][5] = {
      {b.explanationShown, b.explanationInOut, b.explanationIn, b.explanationOut, b.explanationDouble},
      {b.functionShown, b.functionInOut, b.functionIn, b.functionOut, b.functionDouble}};
  const int first[2] = {18, 24};
  for (int g = 0; g < 2; ++g) {
    for (int k = 0; k < 3; ++k) o[first[g] + k] = groups[g][k];
    o[first[g] + 3] = groups[g][3] ? 8 : 0;
    o[first[g] + 4] = groups[g][4] ? 16 : 0;
  }
}

// The label options of the current part as the display options of the device dialogs:
// a box part's four flag bytes are its box's, a symbol part's those of its text labels.
void LabelLayoutUnpack() {
  const DeviceEditState& e = DeviceEdit();
  modulelib::DeviceEditState& d = modulelib::DeviceEdit();
  std::memset(d.displayOptions, 0, sizeof d.displayOptions);
  if (e.partKind > 0 && e.part >= 0 && e.part < kApparatusSymbols) {
    const BoxFlagBytes box{e.visibility, e.labelLayout[2], e.labelLayout[0], e.labelLayout[1]};
    BoxSwitchesToDisplayOptions(BoxLayoutFlagsUnpack(box), d.displayOptions);
    const uint8_t flags[5] = {box.designation, box.table, box.explanation, box.function, 0};
    std::memcpy(d.displayFlags, flags, sizeof d.displayFlags);
    return;
  }
  const uint8_t flags[5] = {e.visibility, e.labelLayout[2], e.labelLayout[1], 0, 0};
  TextDisplayFlagsUnpack(flags, d.displayOptions);
  std::memcpy(d.displayFlags, flags, sizeof d.displayFlags);
}

void Tick(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }

void StateAndFlagsShow(HWND dialog) {
  const DeviceEditState& e = DeviceEdit();
  SendDlgItemMessageA(dialog, kStateCombo, CB_SETCURSEL, e.state, 0);
  Tick(dialog, kCabledCheck, e.optionA != 0);
  Tick(dialog, kTerminalTypeCheck, e.optionB != 0);
}

// The record's fields in the module library's edit buffers too: its designation dialogs
// and lists read them there.
void LibraryBuffersLoad() {
  modulelib::LoadDeviceEditFields(nullptr);
  modulelib::DeviceEditState& d = modulelib::DeviceEdit();
  const ApparatusRecord& r = Apparatus().record;
  RecordTextSet(d.numberText,
                DesignationNumberText(r.designation, sizeof r.designation, r.letterCode, sizeof r.letterCode).c_str());
}

}  // namespace

void LoadEditFields(HWND dialog) {
  LibraryBuffersLoad();
  EditFieldsLoad(Apparatus(), modulelib::DeviceEdit().place);
  LabelLayoutUnpack();
  if (!dialog) return;
  StateAndFlagsShow(dialog);
  const ::DeviceEditState& d = modulelib::DeviceEdit();
  Tick(dialog, kDesignationCheck, d.displayOptions[kShowDesignationOption] != 0);
  Tick(dialog, kNoPageReferenceCheck, d.displayOptions[kNoPageReferenceOption] != 0);
}

namespace {

// The rail of the device being shown: a device not stored yet stands on the module's
// place with no position; a stored one where its record puts it, on the module's place
// (or the default rail) when its record names no rail.
void DeviceRailShown() {
  const ::DeviceEditState& d = modulelib::DeviceEdit();
  DeviceEditState& e = DeviceEdit();
  if (d.device == kNewDevice) {
    e.railPosition = -1;
    e.railNumber = static_cast<uint8_t>(d.place & 0xFF);
  }
}

}  // namespace

void ShowDeviceEditFields(HWND dialog) {
  // The library's edit buffers follow the record; its designation and the module's place
  // stay what the dialog chose.
  modulelib::ShowDeviceEditFields(dialog);
  // The part being edited keeps what it shows: only the device-wide fields are loaded.
  DeviceEditState& e = DeviceEdit();
  const uint8_t visibility = e.visibility;
  uint8_t layout[sizeof e.labelLayout];
  std::memcpy(layout, e.labelLayout, sizeof layout);
  const PartLabelBlock label = e.label;
  EditFieldsLoad(Apparatus(), modulelib::DeviceEdit().place);
  e.visibility = visibility;
  std::memcpy(e.labelLayout, layout, sizeof layout);
  e.label = label;
  DeviceRailShown();
  const ::DeviceEditState& d = modulelib::DeviceEdit();
  SetDlgItemTextA(dialog, kNameEdit, e.naming);
  std::string header(1, d.devicePrefix);
  header.append(d.signCode, strnlen(d.signCode, 3)).append("  :  ");
  header.append(d.device < 1 ? "Új készülék......."_cp.c_str() : "Meglévő készülék........."_cp.c_str());
  SetDlgItemTextA(dialog, kHeaderText, header.c_str());
  StateAndFlagsShow(dialog);
  EnableOptionPair(dialog, e.optionB != 0, e.option);
  ApplyDefaultRail(DeviceRail(), e.optionB != 0, d.place);
  ShowDeviceTypePanel(dialog);
}

void ShowDeviceTypePanel(HWND dialog) {
  SetDlgItemTextA(dialog, kTypeName, DeviceEdit().typeText);
  modulelib::ShowDeviceFieldsAndManufacturer(dialog);
  ManufacturerReference reference{};
  std::memcpy(&reference, Apparatus().record.manufacturer, sizeof reference);
  const bool logo = DrawManufacturerLogoButton(dialog, kLogoButton, reference, kLogoKind, 1) != 0;
  for (int id : kLogoUsers) EnableWindow(GetDlgItem(dialog, id), logo ? TRUE : FALSE);
}

void LoadDeviceForSignList(HWND dialog, int32_t row) {
  ApparatusStore& s = Apparatus();
  std::memset(&s.record, 0, sizeof s.record);
  s.record.railPosition = -1;
  for (int id : kSignRowControls) EnableWindow(GetDlgItem(dialog, id), row >= 0 ? TRUE : FALSE);
  modulelib::DeviceEditState& d = modulelib::DeviceEdit();
  if (d.device <= 0) return SignListDeviceCleared(dialog);
  if (ApparatusRecordRead(FieldUnit().unit, d.device, 1, 1) < 0) {
    // The store has told the user; the fields show the cleared record.
    std::memset(&s.record, 0, sizeof s.record);
    s.record.railPosition = -1;
  }
  // Placed parts carry their index while the device is edited, so that a renumbering
  // finds them on the pages.
  PlacedPartsMark(s);
  const BOOL typed = s.record.typeNumber > 0 ? TRUE : FALSE;
  for (int id : kTypedDeviceControls) EnableWindow(GetDlgItem(dialog, id), typed);
  d.recordChanged = d.symbolsChanged = d.terminalsChanged = d.marksToRefresh = 0;
  DeviceEditState& e = DeviceEdit();
  e.typesChanged = e.boxRecordsChanged = e.symbolRecordsChanged = e.partsRearranged = false;
  LoadEditFields(dialog);
  ShowDeviceHeader(dialog);
  NominalDataShow(dialog, s.record);
}

void SignListStoredControlsShow(HWND dialog, bool stored) {
  for (int id : {kNewDeviceControls[0], kNewDeviceControls[1]})
    if (HWND control = GetDlgItem(dialog, id)) ShowWindow(control, stored ? SW_HIDE : SW_SHOW);
  for (int id : {kStoredDeviceControls[0], kStoredDeviceControls[1], kStoredDeviceControls[2]})
    if (HWND control = GetDlgItem(dialog, id)) ShowWindow(control, stored ? SW_SHOW : SW_HIDE);
}

bool SignListRowSelected(HWND dialog, int32_t row) {
  DeviceListState& m = DeviceListMemory();
  const int32_t entry = row >= 0 && row < static_cast<int32_t>(std::size(m.rowIndex)) ? m.rowIndex[row] : -1;
  if (entry < 0 || entry >= std::clamp<int32_t>(LetterLists().numberCount, 0, kSignEntries)) {
    MessageBeep(MB_OK);
    return false;
  }
  modulelib::DeviceEditState& d = modulelib::DeviceEdit();
  m.rememberedRow = row;
  m.selectedIndex = d.entryIndex = entry;
  DeviceListRecord(kAparatSignList).currentRow = row;
  SelectCurrentDeviceEntry();
  const bool stored = d.device > 0;
  ApparatusRecord& r = Apparatus().record;
  if (stored) {
    LoadDeviceIntoEditState(dialog, 1, 0, 0, 0);
  } else {
    NewDeviceRecordSet();
  }
  circuit::ShowDeviceEditFields(dialog);
  RecordTextSet(d.numberText,
                DesignationNumberText(d.deviceName, sizeof d.deviceName, d.signCode, sizeof d.signCode).c_str());
  SetDlgItemTextA(dialog, kNumberButton, d.numberText);
  SignListStoredControlsShow(dialog, stored);
  if (r.groupType[0] <= 0) {
    r.tableAStart = r.symbolCount;
    r.tableBStart = r.terminalCount;
  }
  return true;
}

void CloseBoxTerminalListWindow() { modulelib::CloseBoxTerminalListWindow(); }

int32_t CommitDeviceEdits(HWND dialog, int32_t ask) {
  modulelib::DeviceEditState& d = modulelib::DeviceEdit();
  if (d.device <= 0 || d.entryIndex < 0) return 0;
  DeviceEditState& e = DeviceEdit();
  ApparatusStore& s = Apparatus();
  ApparatusRecord& r = s.record;
  // The name is the dialog's when it shows one; a commit made for a dialog that has
  // closed (the part move's) takes the edit field.
  if (dialog && GetDlgItem(dialog, kNameEdit)) {
    char name[sizeof e.naming] = {};
    GetDlgItemTextA(dialog, kNameEdit, name, sizeof name);
    RecordTextSet(e.naming, name);
  }
  bool changed = false;
  // A device that was not terminal-type and is not now has no place on a rail.
  if (ask && e.optionB == 0 && r.terminalDevice == 0 && r.railPosition != -1) {
    r.railPosition = -1;
    changed = true;
  }
  // The record is packed: its fields are reached through member pointers, by value.
  const auto take = [&changed, &r](auto field, auto value) {
    if (PackedGet(r, field) != value) {
      PackedSet(r, field, value);
      changed = true;
    }
  };
  take(&ApparatusRecord::terminalDevice, e.optionB);
  take(&ApparatusRecord::cablable, e.optionA);
  take(&ApparatusRecord::secondNumber, static_cast<int16_t>(e.construct));
  take(&ApparatusRecord::state, e.state);
  if (std::strncmp(r.comment, e.naming, sizeof r.comment) != 0) {
    RecordTextSet(r.comment, e.naming);
    changed = true;
  }
  // The construction name is stored by the dialogs that edit it; an edit copy that
  // differs only says the record is to be written, never what it holds.
  if (std::memcmp(r.nominal, e.nominal, sizeof r.nominal) != 0) {
    changed = true;
    std::memcpy(e.nominal, r.nominal, sizeof r.nominal);
  }
  take(&ApparatusRecord::optionByte, e.appendedOption);
  take(&ApparatusRecord::oppositeSide, e.option);
  // Only a terminal-type device stands on a rail of its own; any other keeps the rail of
  // its mounting place, and an old position goes.
  const bool terminal = e.optionB != 0;
  take(&ApparatusRecord::railPosition, terminal ? e.railPosition : static_cast<int16_t>(-1));
  take(&ApparatusRecord::railNumber, terminal ? e.railNumber : static_cast<uint8_t>(r.rail & 0xFF));
  static_assert(sizeof e.inscription == sizeof r.inscription);
  if (std::memcmp(r.inscription, e.inscription, sizeof r.inscription) != 0) {
    std::memcpy(r.inscription, e.inscription, sizeof r.inscription);
    e.typesChanged = true;
  }
  uint8_t* materials = reinterpret_cast<uint8_t*>(&r) + kApparatusMaterialOffset;
  if (std::memcmp(materials, e.materials, sizeof e.materials) != 0) {
    std::memcpy(materials, e.materials, sizeof e.materials);
    changed = true;
  }
  if (changed) e.recordChanged = 1;
  const bool symbols = e.symbolsChanged || e.symbolRecordsChanged;
  const bool boxes = e.terminalsChanged || e.boxRecordsChanged;
  if (!e.recordChanged && !e.typesChanged && !symbols && !boxes && !e.partsRearranged) return 0;
  if (ask && DeviceQuestionSwitches().askBeforeSave) {
    const std::string designation(r.designation, strnlen(r.designation, sizeof r.designation));
    if (VolmarkBoxQuestion(dialog, ModuleResourceInstance(), kStoreQuestion, designation.c_str(), kQuestionIcon,
                           kYesNoButtons) != IDYES)
      return 1;
  }
  // Parts a type change moved to other indices are drawn again under their new codes.
  if (e.partsRearranged) {
    std::memset(e.symbolMarks, 0, sizeof e.symbolMarks);
    std::memset(e.boxMarks, 0, sizeof e.boxMarks);
    MarkDevicePlacedSymbols();
    MarkDeviceSymbolsOnPage(0);
    RenumberPlacedParts();
    RedrawMarkedDeviceSymbols();
    MarkDeviceSymbolsOnPage(1);
  }
  for (ApparatusSymbolRecord& part : s.symbols.symbol) part.symbolIndex = 0;
  // Segbase tells the user why the record could not be written; the caller must not go
  // on as if the device were stored.
  if (ApparatusRecordWrite(FieldUnit().unit, d.device, 1, symbols ? 1 : 0, boxes ? 1 : 0) < 0) return -1;
  e.typesChanged = e.partsRearranged = e.symbolRecordsChanged = e.boxRecordsChanged = false;
  d.recordChanged = d.symbolsChanged = d.terminalsChanged = d.marksToRefresh = 0;
  UpdatePhysicalDeviceRow(dialog, d.device, r);
  return 0;
}

std::string DeviceFullDesignation(const ApparatusRecord& r) {
  char text[128] = "";
  PlaceFullSignText(1, r.place, r.rail, text);
  AppendDevicePrefix(text);
  std::strncat(text, r.designation, std::min(strnlen(r.designation, sizeof r.designation), sizeof text - std::strlen(text) - 1));
  std::string full = text;
  if (full.size() > kFullDesignationChars) full.resize(kFullDesignationChars);
  return full;
}

bool PhysicalDeviceRowKept(int32_t hostOptions, const ApparatusRecord& r) {
  return (hostOptions & kPhysicalDevicesOption) != 0 && (r.placementBits & kPhysicalRowBits) != 0 &&
         r.deviceFunctionsMark != 0;
}

void UpdatePhysicalDeviceRow(HWND dialog, int32_t device, const ApparatusRecord& r) {
  const ApplDllVezMu* host = ModuleHost();
  if (!host || device <= 0 || !PhysicalDeviceRowKept(host->SystemOptionBits, r)) return;
  const std::string name(r.comment, strnlen(r.comment, sizeof r.comment));
  potnumbering::UpdatePhysicalDevice(dialog, FieldUnit().currentField, device, DeviceFullDesignation(r).c_str(), r.place,
                                r.rail, name.c_str());
}

}  // namespace circuit
