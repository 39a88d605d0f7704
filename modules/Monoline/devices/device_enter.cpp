// The single-line device enter dialog and the store of its device.
#include "devices/device_enter.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base_state.h"
#include "catpicker.h"
#include "highlight.h"
#include "devices/mounting_place_dialog.h"
#include "base/page_bookkeeping.h"
#include "paste_buffer.h"
#include "plans/mounting_places.h"
#include "record_render.h"
#include "user_transform.h"
#include "window_redraw.h"
#include "bus_wire_list.h"
#include "cp1250.h"
#include "paths.h"
#include "devices/device_dialog_controls.h"
#include "devices/device_rows.h"
#include "editing/device_utility_edit.h"
#include "frame/combo_history.h"
#include "frame/module_shell.h"
#include "checks/device_field_locate.h"
#include "devices/iec_panel.h"
#include "elements/iec_layers.h"
#include "base/monoline_module_state.h"
#include "plans/device_data_dialog.h"
#include "plans/device_designation_dialogs.h"
#include "plans/device_edit.h"
#include "plans/device_nominal.h"
#include "plans/device_placement.h"
#include "plans/device_signs.h"
#include "record_api.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/catalogue_records.h"
#include "stores/designations.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/places.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "stores/record_text.h"
#include "symbols/symbol_place.h"
#include "devices/symbol_choice.h"
#include "devices/symbol_choose.h"
#include "single_line_templates.h"
#include "base/variants.h"
#include "moduleentry/module_boxes.h"
#include "volmarkmain.h"
#include "win32_user_commctrl.h"
#include "devices/utility_data_windows.h"
#include "utilitymode/utility_mode.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kLetterEdit = 10401, kLetterList = 10402, kNumberEdit = 10404, kPrefixText = 1511;
constexpr int kDeviceList = 10408, kPlaceButton = 10209, kTypeButton = 1635, kWithoutType = 10205;
// What the enter dialog offers for a device that it may give the symbol to.
constexpr int kEditingControls[] = {10323, 10410, IDOK, 10332, 10333, 353, 302, 12041, 12016, 10329, 10328, 10330};
constexpr int kHelpButton = 2082, kOperating = 1631, kOperatingLength = 13;
constexpr int kStateCombo = 10410, kDescriptionLength = 30, kMakerSheet = 4103;
constexpr int kNominalValues[3] = {10501, 10502, 10503};
constexpr int kSymbolAlready = 401, kNoLetter = 404, kBadNumber = 405;
constexpr int kDefaultWidthsCommand = 1006;  // not IDM_BASE_REDO: the system menu's default column widths
constexpr int kErrorIcon = 16;
constexpr int kHelpEnter = 101;
constexpr int32_t kUtilityTypeKind = 2, kTypeKind = 34;
constexpr int kOwnCatalogueUnit = 12, kTypeLevel = 3, kNominalLevel = 4;

using SetKeszulekTipusProc = decltype(&SetKeszulekTipus);

// Kept between entries: the letter last used.
char g_letter[4] = "";
char g_designation[40] = "";
// Set once OK has chosen the device: the notifications of the closing dialog (the letter
// box losing the focus) leave the device's lists and record as OK read them.
bool g_closing = false;
// The device whose symbol elsewhere message 401 has named in this run of the dialog: the
// focus leaving the number or letter box again asks no more.
int32_t g_toldDevice = 0;
// The stored device whose own fields the dialog shows, 0 while it shows the new device's.
int32_t g_shownDevice = 0;
// The new device's fields as the dialog left them, kept while a stored device is shown.
SingleLineEditState g_newEdit;
DeviceEditState g_newDevice;
// The new device's place while a listed device's row puts its own place in the buffers.
struct NewDevicePlace {
  bool kept = false;
  int32_t place = 0, rail = 0;
};
NewDevicePlace g_newPlace;
// The records the type choice and the removal changed in this run of the dialog: the new
// device's own, and the shown stored device's with its entry blocks, which OK stores in
// place of the record read again.
struct ChangedRecord {
  int32_t device = 0;  // 0 none, kNewSingleLineDevice the new device's
  ApparatusStore store;
  uint8_t symbolsChanged = 0, terminalsChanged = 0;
};
std::unique_ptr<ChangedRecord> g_newRecord, g_storedRecord;

int Unit() { return FieldUnit().unit; }

// The shell's box, or the platform's while no shell is there.
void Message(HWND owner, int id, const char* text) { ModuleMessageBox(owner, id, text, kErrorIcon, 0); }

// The designation of a new device as the project's settings keep it; a project whose
// settings never held one writes it as the page's own labels are, in the text colour 7,
// 2.5 high, beside the symbol from its middle left (the base's current text attribute
// belongs to free texts and may be of any size).
bool SettingsTextUsable(const TextAttrib& attrib) { return attrib.height >= 0.5 && attrib.width >= 0.1; }

TextAttrib DefaultText() {
  const TextAttrib kept = CurrentProjectSettings().singleLineText;
  if (SettingsTextUsable(kept)) return kept;
  TextAttrib attrib{};
  attrib.color = 7;
  attrib.alignment = 3;
  attrib.height = 2.5;
  attrib.width = 2.0;
  attrib.angle = 0;
  return attrib;
}

void DefaultOffsets(double* x, double* y) {
  const ProjectSettingsRecord& settings = CurrentProjectSettings();
  const bool kept = SettingsTextUsable(settings.singleLineText);
  *x = kept ? +settings.singleLineOffsetX : 4.0;
  *y = kept ? +settings.singleLineOffsetY : 0.0;
}

// The letter typed or chosen, upper case, at most three characters.
std::string LetterOf(HWND dialog) {
  std::string letter = SingleLineItemText(dialog, kLetterEdit, 3);
  CharUpperA(letter.data());
  return letter;
}

// A device has one single-line symbol at most: message 401 says where the device's is.
// While the dialog only shows the device (`onceFor` its number) it says so once; OK's
// refusal always says it.
bool SymbolElsewhereTold(HWND dialog, const ApparatusRecord& r, int32_t onceFor = 0) {
  if (!SingleLineSymbolElsewhere(r.singleLineSymbol, r.singleLinePage)) return false;
  if (onceFor > 0 && onceFor == g_toldDevice) return true;
  if (onceFor > 0) g_toldDevice = onceFor;
  char where[160];
  std::snprintf(where, sizeof where, "%c%.16s%s :%i.%s  (%6.2f,%6.2f) ", DeviceEdit().devicePrefix, r.designation,
                SingleLinePageKindText(r.singleLinePageKind), +r.singleLinePage, SingleLinePageWord(),
                +r.singleLineX, +r.singleLineY);
  Message(dialog, kSymbolAlready, where);
  return true;
}

// The new device's fields, as typed or chosen so far, kept aside.
void NewDeviceFieldsKeep(HWND dialog) {
  SingleLineEditState& e = SingleLineEdit();
  RecordTextSet(e.description, SingleLineItemText(dialog, kSingleLineDescriptionCombo, kDescriptionLength).c_str());
  if (SingleLineVariantNow() == SingleLineVariant::kQxv)
    RecordTextSet(e.operatingDesignation, SingleLineItemText(dialog, kOperating, kOperatingLength).c_str());
  g_newEdit = e;
  g_newDevice = DeviceEdit();
  if (g_newPlace.kept) {
    g_newDevice.place = g_newPlace.place;
    g_newDevice.rail = g_newPlace.rail;
    g_newPlace.kept = false;
  }
}

void NewDeviceFieldsRestore() {
  SingleLineEditState& e = SingleLineEdit();
  DeviceEditState& d = DeviceEdit();
  e.state = g_newEdit.state;
  std::memcpy(e.description, g_newEdit.description, sizeof e.description);
  e.voltage = g_newEdit.voltage;
  e.secondPlace = g_newEdit.secondPlace;
  e.thirdPlace = g_newEdit.thirdPlace;
  e.phases = g_newEdit.phases;
  std::memcpy(e.operatingDesignation, g_newEdit.operatingDesignation, sizeof e.operatingDesignation);
  d.typeNumber = g_newDevice.typeNumber;
  d.construct = g_newDevice.construct;
  std::memcpy(d.typeText, g_newDevice.typeText, sizeof d.typeText);
  std::memcpy(d.nominal, g_newDevice.nominal, sizeof d.nominal);
  std::memcpy(d.naming, g_newDevice.naming, sizeof d.naming);
  std::memcpy(d.manufacturer, g_newDevice.manufacturer, sizeof d.manufacturer);
  d.optionA = g_newDevice.optionA;
  d.optionB = g_newDevice.optionB;
  d.appendedOption = g_newDevice.appendedOption;
  d.state = g_newDevice.state;
  // The new device is made at the place the dialog gave it, not at a listed device's.
  d.place = g_newDevice.place;
  d.rail = g_newDevice.rail;
}

// The fields of the device the dialog names (0 a new one): a stored device's own, from
// its record (the one read), a new device's as they were left. The stored device is the
// edit state's while it is shown, so that the panels and locks are its own.
void DeviceFieldsShow(HWND dialog, int32_t device) {
  if (device == g_shownDevice) return;
  if (g_shownDevice == 0) NewDeviceFieldsKeep(dialog);
  // A removal's changes stay with the device while it is shown.
  g_storedRecord.reset();
  SingleLineEditState& e = SingleLineEdit();
  const ApparatusRecord& r = Apparatus().record;
  if (device > 0) {
    ShowDeviceEditFields(dialog);
    const DeviceEditState& d = DeviceEdit();
    e.state = d.state;
    RecordTextSet(e.description, d.naming);
    SingleLineUtilityValuesLoad(r);
    e.device = device;
  } else {
    NewDeviceFieldsRestore();
    e.device = kNewSingleLineDevice;
  }
  g_shownDevice = device;
  SendDlgItemMessageA(dialog, kStateCombo, CB_SETCURSEL, e.state, 0);
  SetDlgItemTextA(dialog, kSingleLineDescriptionCombo, e.description);
  SingleLineNominalLabelsShow(dialog, device > 0 ? r.nominalFieldName
                                     : g_newRecord ? g_newRecord->store.record.nominalFieldName
                                                   : nullptr);
  SingleLineTypeShow(dialog);
  // The data sheet is the manufacturer's: a device without one has none to show.
  EnableWindow(GetDlgItem(dialog, kMakerSheet), DeviceEdit().manufacturer[0] != 0 ? TRUE : FALSE);
}

// The stored device that the letter and number name at the device's place, 0 for a new
// one; the letter's number list is the one loaded.
int32_t NamedDevice(HWND dialog) {
  const DeviceEditState& d = DeviceEdit();
  const std::string letter = LetterOf(dialog);
  const int32_t number = SingleLineDesignationNumber(SingleLineItemText(dialog, kNumberEdit, 16).c_str());
  if (letter.empty() || number == 0) return 0;
  char name[17] = {};
  std::snprintf(name, sizeof name, "%s%i", letter.c_str(), static_cast<int>(number));
  const LetterListStore& lists = LetterLists();
  for (int i = 0; i < lists.numberCount; ++i) {
    const SignNumberEntry& entry = lists.numbers[i];
    if (entry.apparatus > 0 && std::strncmp(entry.designation, name, sizeof name) == 0 && entry.place == d.place &&
        entry.rail == d.rail)
      return entry.apparatus;
  }
  return 0;
}

// The devices of the letter: its number list read, the list view refilled and the next
// free number proposed.
void LetterDevicesShow(HWND dialog) {
  DeviceEditState& d = DeviceEdit();
  const std::string letter = LetterOf(dialog);
  RecordTextSet(d.signCode, letter.c_str());
  SetDlgItemTextA(dialog, kPrefixText, (std::string(1, d.devicePrefix) + letter).c_str());
  const int32_t group = letter.empty() ? 0 : FindSignLetterGroup(d.signCode, &d.codeIndex);
  if (group > 0)
    SignNumbersRead(Unit(), group);
  else
    LetterLists().numberCount = 0;
  SingleLineDeviceRowsShow(GetDlgItem(dialog, kDeviceList), Unit());
  if (letter.empty()) {
    SingleLineDeviceDialogState(dialog);
    return;
  }
  // In a utility data mode each field and place numbers its devices from 1.
  const int32_t next = utilitymode::UtilityDataMode() != 0
                           ? SingleLineSignNumberNext(LetterLists(), d.signCode, d.place, true)
                           : SignNumberNext(d.signCode);
  char number[8];
  std::snprintf(number, sizeof number, "%-i", static_cast<int>(next));
  SetDlgItemTextA(dialog, kNumberEdit, next > 256 ? "???" : number);
  SingleLineDeviceDialogState(dialog);
}

void Init(HWND dialog) {
  SingleLineNewDeviceValuesTake();
  SingleLineLocatedSidesTake();
  SingleLineSharedControlsShow(dialog);
  SingleLineExampleCreate(dialog);
  SendDlgItemMessageA(dialog, kLetterEdit, CB_LIMITTEXT, 3, 0);
  HWND letters = GetDlgItem(dialog, kLetterList);
  const LetterListStore& lists = LetterLists();
  for (int i = 0; i < lists.codeCount; ++i) {
    const std::string code(lists.codes[i].code, strnlen(lists.codes[i].code, 3));
    SendMessageA(letters, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(code.c_str()));
    SendDlgItemMessageA(dialog, kLetterEdit, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(code.c_str()));
  }
  SingleLineDeviceColumnsCreate(GetDlgItem(dialog, kDeviceList));
  SetDlgSysMenu(dialog);
  SetDlgItemTextA(dialog, kLetterEdit, g_letter);
  SendMessageA(letters, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(g_letter));
  SingleLinePlaceShow(dialog);
  SendDlgItemMessageA(dialog, kOperating, EM_LIMITTEXT, kOperatingLength, 0);
  SetDlgItemTextA(dialog, kOperating, SingleLineEdit().operatingDesignation);
  LetterDevicesShow(dialog);
  // The data sheet is the manufacturer's, whichever device the dialog opened with.
  EnableWindow(GetDlgItem(dialog, kMakerSheet), DeviceEdit().manufacturer[0] != 0 ? TRUE : FALSE);
  SingleLineDialogTipsInstall(dialog, false);
  SingleLineDialogCentre(dialog);
}

// The device the letter and number name: one of the field's devices at the place, or a
// new one. False (the message shown) when it cannot take the symbol.
bool DeviceResolve(HWND dialog) {
  DeviceEditState& d = DeviceEdit();
  const std::string letter = LetterOf(dialog);
  if (letter.empty()) {
    Message(dialog, kNoLetter, "");
    return false;
  }
  const std::string numberText = SingleLineItemText(dialog, kNumberEdit, 16);
  const int32_t number = SingleLineDesignationNumber(numberText.c_str());
  if (number == 0) {
    Message(dialog, kBadNumber, numberText.c_str());
    return false;
  }
  RecordTextSet(d.signCode, letter.c_str());
  std::snprintf(d.numberText, sizeof d.numberText, "%i", static_cast<int>(number));
  const int32_t group = FindSignLetterGroup(d.signCode, &d.codeIndex);
  if (group > 0)
    SignNumbersRead(Unit(), group);
  else
    LetterLists().numberCount = 0;
  d.device = kNewSingleLineDevice;
  FindOrAddSingleLineDeviceEntry(dialog, 0);
  ApparatusRecord& r = Apparatus().record;
  // The fields the device takes are the ones the dialog shows for it: a device named
  // but not shown (its number typed as OK was pressed) takes its own.
  if (d.device == kNewSingleLineDevice) {
    DeviceFieldsShow(dialog, 0);
    std::memset(&r, 0, sizeof r);
    ApparatusRecordDefaults(1, 1, 1);
    // What the type choice, the removal and the typeless box gave the new device.
    if (g_newRecord) r = g_newRecord->store.record;
    return true;
  }
  if (ApparatusRecordRead(Unit(), d.device, 1, 1) < 0) return false;
  if (SymbolElsewhereTold(dialog, r)) return false;
  const int32_t device = d.device;
  DeviceFieldsShow(dialog, device);
  if (g_storedRecord && g_storedRecord->device == device) {
    Apparatus().record = g_storedRecord->store.record;
    Apparatus().symbols = g_storedRecord->store.symbols;
    Apparatus().terminals = g_storedRecord->store.terminals;
    d.symbolsChanged = g_storedRecord->symbolsChanged;
    d.terminalsChanged = g_storedRecord->terminalsChanged;
  }
  d.optionA = r.cablable;
  d.optionB = r.terminalDevice;
  d.appendedOption = r.optionByte;
  return true;
}

bool Ok(HWND dialog) {
  SingleLineEditState& e = SingleLineEdit();
  SingleLineOffsetsTake(dialog);
  SingleLineVariantValuesRead(dialog);
  if (!SingleLineUtilityDeviceAccepted(dialog)) return false;
  if (!DeviceResolve(dialog)) return false;
  // A device with extra entries keeps its description.
  if (!SingleLineDeviceHasExtras())
    RecordTextSet(e.description, SingleLineItemText(dialog, kSingleLineDescriptionCombo, kDescriptionLength).c_str());
  // The own line colour chosen is the next entry's, unless a voltage level chose it.
  if (!SingleLineVoltageColourInForce()) {
    SymbolPlaceState& s = SymbolPlace();
    s.lineSet = e.ownLine;
    s.line = LineAttrib{e.lineType, e.lineColour, e.lineWidth};
  }
  const DeviceEditState& d = DeviceEdit();
  std::snprintf(g_letter, sizeof g_letter, "%s", std::string(d.signCode, strnlen(d.signCode, 3)).c_str());
  // An existing device keeps its description when none is given.
  if (!e.description[0] && d.device > 0) {
    const ApparatusRecord& r = Apparatus().record;
    RecordTextSet(e.description, std::string(r.comment, strnlen(r.comment, sizeof r.comment)).c_str());
  }
  return true;
}

// The record the type choice and the removal work on is the device's the dialog shows:
// a new device's own (defaults at first), or the shown stored device's as read, with
// what an earlier choice changed in it; never the record the device list read last.
void DialogRecordTake() {
  ApparatusStore& s = Apparatus();
  const int32_t device = SingleLineEdit().device;
  if (device == kNewSingleLineDevice) {
    if (g_newRecord) {
      s.record = g_newRecord->store.record;
      return;
    }
    std::memset(&s.record, 0, sizeof s.record);
    ApparatusRecordDefaults(1, 1, 1);
    return;
  }
  if (g_storedRecord && g_storedRecord->device == device) {
    s.record = g_storedRecord->store.record;
    s.symbols = g_storedRecord->store.symbols;
    s.terminals = g_storedRecord->store.terminals;
  } else {
    ApparatusRecordRead(Unit(), device, 1, 1);
  }
}

void DialogRecordKeep() {
  const int32_t device = SingleLineEdit().device;
  std::unique_ptr<ChangedRecord>& kept = device == kNewSingleLineDevice ? g_newRecord : g_storedRecord;
  if (!kept) kept = std::make_unique<ChangedRecord>();
  kept->device = device;
  kept->store.record = Apparatus().record;
  kept->store.symbols = Apparatus().symbols;
  kept->store.terminals = Apparatus().terminals;
  const DeviceEditState& d = DeviceEdit();
  kept->symbolsChanged = d.symbolsChanged;
  kept->terminalsChanged = d.terminalsChanged;
}

// A row of the letter's devices chosen: its device becomes the one the designation names,
// at its own place, and the dialog shows what it allows for it. A row without a stored
// device beeps.
void DeviceRowChosen(HWND dialog, int row) {
  HWND list = GetDlgItem(dialog, kDeviceList);
  LVITEMA item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  const int32_t device = ListView_GetItem(list, &item) ? static_cast<int32_t>(item.lParam) : 0;
  const LetterListStore& lists = LetterLists();
  const SignNumberEntry* chosen = nullptr;
  for (int i = 0; device > 0 && i < lists.numberCount && !chosen; ++i)
    if (lists.numbers[i].apparatus == device) chosen = &lists.numbers[i];
  if (!chosen) {
    MessageBeep(MB_OK);
    return;
  }
  DeviceEditState& d = DeviceEdit();
  const std::string letter = LetterOf(dialog);
  const std::string designation(chosen->designation, strnlen(chosen->designation, sizeof chosen->designation));
  const std::string number = designation.compare(0, letter.size(), letter) == 0 ? designation.substr(letter.size())
                                                                                : designation;
  if (g_shownDevice == 0) g_newPlace = NewDevicePlace{true, d.place, d.rail};
  d.place = chosen->place;
  d.rail = chosen->rail;
  SetDlgItemTextA(dialog, kNumberEdit, number.c_str());
  SingleLineDeviceDialogState(dialog);
  // The row named no device the dialog could show: the new device keeps its place.
  if (g_shownDevice == 0 && g_newPlace.kept) {
    d.place = g_newPlace.place;
    d.rail = g_newPlace.rail;
    g_newPlace.kept = false;
    SingleLinePlaceShow(dialog);
  }
}

// The number box, started from the number the dialog shows: true when another number
// was entered (the button shows it).
bool NumberEntered(HWND dialog) {
  DeviceEditState& d = DeviceEdit();
  const std::string before = SingleLineItemText(dialog, kNumberEdit, 16);
  RecordTextSet(d.numberText, before.c_str());
  if (EnterSignNumberBox(dialog, kNumberEdit) != 1) return false;
  const std::string entered(d.numberText, strnlen(d.numberText, sizeof d.numberText));
  if (entered.empty() || entered == before) return false;
  SetDlgItemTextA(dialog, kNumberEdit, entered.c_str());
  return true;
}

// The devices of the letter again for the number entered: its number list read, the
// list view refilled, and the dialog's controls for the device the number names.
void NumberDevicesShow(HWND dialog) {
  DeviceEditState& d = DeviceEdit();
  const std::string letter = LetterOf(dialog);
  const int32_t group = letter.empty() ? 0 : FindSignLetterGroup(d.signCode, &d.codeIndex);
  if (group > 0)
    SignNumbersRead(Unit(), group);
  else
    LetterLists().numberCount = 0;
  SingleLineDeviceRowsShow(GetDlgItem(dialog, kDeviceList), Unit());
  SingleLineDeviceDialogState(dialog);
}

// Whether the letter of the box is the one whose devices the dialog shows.
bool LetterShown(HWND dialog) {
  const DeviceEditState& d = DeviceEdit();
  return LetterOf(dialog) == std::string(d.signCode, strnlen(d.signCode, sizeof d.signCode));
}

// The focus that a box loses goes to Cancel: the dialog is left, nothing is checked.
bool LeavingForCancel(HWND dialog) { return GetFocus() == GetDlgItem(dialog, IDCANCEL); }

bool Command(HWND dialog, int id, int code) {
  switch (id) {
    case IDOK:
      if (Ok(dialog)) {
        g_closing = true;
        EndDialog(dialog, 1);
      }
      return true;
    case IDCANCEL:
      // The boxes losing the focus to the closing dialog check nothing.
      g_closing = true;
      EndDialog(dialog, 0);
      return true;
    case kLetterEdit:
      // Leaving the box with the letter shown keeps the number entered for it.
      if (!g_closing && (code == CBN_EDITCHANGE || code == CBN_SELCHANGE ||
                         (code == CBN_KILLFOCUS && !LeavingForCancel(dialog) && !LetterShown(dialog))))
        LetterDevicesShow(dialog);
      return true;
    case kNumberEdit:
      // The number entered in the number box names the device the dialog shows.
      if (!g_closing && NumberEntered(dialog)) NumberDevicesShow(dialog);
      return true;
    case kPrefixText:
      // The letter entered in the designation letter box is the one the dialog lists.
      if (!g_closing && EnterSignLetterBox(dialog, kPrefixText) == 1) {
        const DeviceEditState& d = DeviceEdit();
        SetDlgItemTextA(dialog, kLetterEdit, std::string(d.signCode, strnlen(d.signCode, 3)).c_str());
        LetterDevicesShow(dialog);
      }
      return true;
    case kPlaceButton:
      // The devices of the letter at the new place are the ones that can be chosen.
      if (SingleLinePlaceChoose(dialog)) LetterDevicesShow(dialog);
      return true;
    case kLetterList:
      if (code == CBN_SELCHANGE) {
        const LRESULT row = SendDlgItemMessageA(dialog, kLetterList, CB_GETCURSEL, 0, 0);
        char letter[8] = "";
        if (row >= 0) SendDlgItemMessageA(dialog, kLetterList, CB_GETLBTEXT, row, reinterpret_cast<LPARAM>(letter));
        SetDlgItemTextA(dialog, kLetterEdit, letter);
        LetterDevicesShow(dialog);
      }
      return true;
    case kHelpButton:
      SingleLineDialogHelp(dialog, kHelpEnter);
      return true;
    case kTypeButton:
    case kWithoutType: {
      DialogRecordTake();
      bool changed = false;
      SingleLineSharedCommand(dialog, id, code, changed);
      if (changed) DialogRecordKeep();
      return true;
    }
    default: {
      bool changed = false;
      return SingleLineSharedCommand(dialog, id, code, changed);
    }
  }
}

}  // namespace

bool SingleLineSymbolElsewhere(int16_t symbol, int16_t page) { return symbol >= 1 && page >= 1; }

void SingleLineDeviceDialogState(HWND dialog) {
  int32_t device = NamedDevice(dialog);
  bool editing = true;
  if (device > 0 && ApparatusRecordRead(Unit(), device, 1, 1) < 0) device = 0;
  if (device > 0 && SymbolElsewhereTold(dialog, Apparatus().record, device)) editing = false;
  DeviceFieldsShow(dialog, device);
  // A new device has nothing placed and no extra entries; the store may hold another's.
  const bool extra = device > 0 && DeviceHasExtraEntries();
  const bool placed = device > 0 && DeviceHasPlacedSymbols();
  const auto enable = [dialog](int id, bool on) {
    if (HWND item = GetDlgItem(dialog, id)) EnableWindow(item, on ? TRUE : FALSE);
  };
  for (int id : kEditingControls) enable(id, editing);
  SingleLineExampleEnable(dialog, editing);
  const SingleLineEditState& e = SingleLineEdit();
  enable(12042, editing && e.offsetX < kSingleLineOffsetLimit);
  enable(12043, editing && e.offsetX > -kSingleLineOffsetLimit);
  enable(12017, editing && e.offsetY < kSingleLineOffsetLimit);
  enable(12018, editing && e.offsetY > -kSingleLineOffsetLimit);
  const SingleLineTemplateTable& templates = SingleLineTemplates().loaded;
  enable(kTemplateNoneRadio, editing);
  enable(kTemplateSetRadio, editing && templates.current >= 0);
  enable(kTemplateApplyButton, editing && templates.count > 0);
  enable(kTemplateStoreButton, editing && templates.current < 0);
  enable(kTypeButton, editing && !placed && !extra);
  enable(kSingleLineDescriptionCombo, editing && !extra);
  enable(2071, !extra);
  enable(2072, !extra);
  SingleLineDeviceTypeButtonShow(dialog, editing ? 1 : 0);
  SingleLinePlaceShow(dialog);
  // A stored device keeps its place; a new one is made where the designer chooses.
  enable(kPlaceButton, editing && device <= 0);
  SingleLineVoltageLineLock(dialog);
  // The variant's panel for the device; the operating designation is given with a new
  // device only, the stored one's operating data are the ones its data buttons show.
  SingleLineUtilityPanelShow(dialog);
  const SingleLineVariant variant = SingleLineVariantNow();
  if (variant == SingleLineVariant::kQxv) {
    SetDlgItemTextA(dialog, kOperating, SingleLineEdit().operatingDesignation);
    enable(kOperating, editing && device <= 0);
    if (device > 0) LoadCurrentDeviceUtilityData(device, SingleLineEdit().voltage, SingleLineEdit().phases);
  }
  if (variant == SingleLineVariant::kIec) IecPanelShow(dialog);
  // The example's designation is the device's now.
  SingleLineExampleFollow(dialog);
}

int32_t SingleLineDesignationNumber(const char* text) {
  if (!text) return 0;
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (end == text || *end != 0 || value < 1 || value > 256) return 0;
  return static_cast<int32_t>(value);
}

const char* SingleLineDesignationText() {
  const DeviceEditState& d = DeviceEdit();
  std::snprintf(g_designation, sizeof g_designation, "%c%.16s", d.devicePrefix, d.deviceName);
  return g_designation;
}

int SingleLineDeviceTypeChooseInMode(HWND dialog, int32_t utilityMode) {
  DeviceEditState& d = DeviceEdit();
  HMODULE library = SingleLineCatpickerStart(dialog);
  if (!library) return 0;
  int taken = 0;
  auto pick = reinterpret_cast<SetKeszulekTipusProc>(GetProcAddress(library, "SetKeszulekTipus"));
  char sign[5] = {};
  std::memcpy(sign, d.signCode, 3);
  int32_t type = 0, nominal = 0, terminal = 0;
  const int32_t kind = utilityMode ? kUtilityTypeKind : kTypeKind;
  if (!pick) {
    Message(dialog, 11, "Proc: SetKeszulekTipus");
  } else if (pick(dialog, sign, -1, &type, &nominal, &terminal, kind, nullptr) && type > 0) {
    char typeName[40] = {}, values[64] = {};
    DataBaseNameRead(kOwnCatalogueUnit, kTypeLevel, type, typeName, 36);
    if (nominal > 0) DataBaseNameRead(kOwnCatalogueUnit, kNominalLevel, nominal, values, 63);
    // The nominal fields are named by the type's attribute group.
    AttributeRecordClear();
    int16_t attributes = 0;
    int length = 0;
    // The type's segment 2 names its subgroup, whose attribute header names the fields;
    // a subgroup the catalogue does not hold names none (asked quietly, without the
    // database's error box).
    if (DataBaseSegmensRead(kOwnCatalogueUnit, kTypeLevel, type, 2, &attributes, sizeof attributes, &length) == 0 &&
        length == 2 && attributes > 0 && DataBaseCheck(kOwnCatalogueUnit, kTypeLevel - 1, attributes) == 0)
      AttributeRecordRead(kOwnCatalogueUnit, attributes);
    ApparatusRecord& r = Apparatus().record;
    for (int i = 0; i < 3; ++i) RecordTextSet(r.nominalFieldName[i], CatalogueRecords().attributes[i]);
    // A utility project's types carry their code in the utility scheme: it becomes the
    // current code and the one new devices take.
    if (utilityMode)
      SingleLineTypeUtilityCodeLoad(kOwnCatalogueUnit, type);
    else
      SingleLineDeviceTypePartsLoad(dialog, kOwnCatalogueUnit, type);
    DataBaseUnitClose(kOwnCatalogueUnit);
    d.typeNumber = type;
    d.construct = nominal;
    RecordTextSet(d.typeText, typeName);
    RecordTextSet(d.nominal, values);
    std::memset(d.manufacturer, 0, sizeof d.manufacturer);
    taken = 1;
  }
  FreeLibrary(library);
  return taken;
}

int SingleLineDeviceTypeChoose(HWND dialog) {
  return SingleLineDeviceTypeChooseInMode(dialog, utilitymode::UtilityDataMode());
}

int BusWireTypeChooseFromDevices(HWND owner, BusWireTypeChoice* choice) {
  // A bus bar is no device: the current device's edit buffers and record numbers come
  // back as they were, whatever the choice wrote into them.
  DeviceEditState& d = DeviceEdit();
  const DeviceEditState keptDevice = d;
  ApparatusRecord& r = Apparatus().record;
  const int16_t keptType = r.typeNumber, keptNominal = r.secondNumber, keptCode = r.singleLineDataValue;
  char keptNames[3][21];
  std::memcpy(keptNames, r.nominalFieldName, sizeof keptNames);
  d.typeNumber = choice->typeNumber;
  d.construct = choice->nominalNumber;
  SingleLineEdit().voltage = 0;
  const int taken = SingleLineDeviceTypeChooseInMode(owner, BusWireUtilityMode());
  if (taken) {
    choice->typeNumber = static_cast<int16_t>(d.typeNumber);
    choice->nominalNumber = static_cast<int16_t>(d.construct);
    choice->utilityCode = SingleLineEdit().voltage;
    RecordTextSet(choice->typeName, d.typeText);
    RecordTextSet(choice->nominalText, d.nominal);
  }
  d = keptDevice;
  r.typeNumber = keptType;
  r.secondNumber = keptNominal;
  r.singleLineDataValue = keptCode;
  std::memcpy(r.nominalFieldName, keptNames, sizeof keptNames);
  return taken;
}

void SingleLineUtilityValuesStore(ApparatusRecord& r) {
  const SingleLineEditState& e = SingleLineEdit();
  if (SingleLineVariantNow() == SingleLineVariant::kBase) return;
  r.singleLineDataValue = e.voltage;
  r.secondaryPlace = e.secondPlace;
  r.tertiaryPlace = e.thirdPlace;
  r.builtInMark = static_cast<int16_t>(e.phases);
  if (SingleLineVariantNow() == SingleLineVariant::kQxv)
    std::memcpy(r.transformerCatalogue, e.operatingDesignation, sizeof r.transformerCatalogue);
}

int SingleLineDeviceStore() {
  const SingleLineEditState& e = SingleLineEdit();
  DeviceEditState& d = DeviceEdit();
  RecordTextSet(d.naming, e.description);
  d.state = e.state;
  DevicePlacing& p = DevicePlacingState();
  p = DevicePlacing{};
  p.ownSymbol = static_cast<int16_t>(e.symbol);
  p.ownSecond = static_cast<int16_t>(e.page);
  p.x = e.x;
  p.y = e.y;
  p.angle = SingleLineAngleNormalised(e.angle);
  p.scaleX = e.offsetX;
  p.scaleY = e.offsetY;
  p.layer = CurrentFieldState().pageKind;
  std::memcpy(p.textAttributes, &e.text, sizeof p.textAttributes);
  p.displaySwitches = static_cast<uint8_t>((e.ownLine ? 1 : 0) | ((e.mirror & 1) << 1) | ((e.mirror & 2) << 1));
  p.textSettings[0] = e.lineColour;
  p.textSettings[1] = e.lineWidth;
  p.textSettings[2] = e.lineType;
  RecordTextSet(p.displayText, e.symbolName);
  ApparatusRecord& r = Apparatus().record;
  r.singleLinePosition = static_cast<char>(e.templateLetter);
  SingleLineUtilityValuesStore(r);
  return StoreDevicePlacement(0, 0, 0, 0, 1);
}

void SingleLineTextDefaultsTake() {
  const SingleLineEditState& e = SingleLineEdit();
  ProjectSettingsRecord& settings = CurrentProjectSettings();
  settings.singleLineText = e.text;
  settings.singleLineOffsetX = e.offsetX;
  settings.singleLineOffsetY = e.offsetY;
  settings.changed = 1;
}

std::vector<bool> SingleLinePlacesInUse() {
  const PlaceStore& store = Places();
  std::vector<bool> inUse;
  for (int i = 0; i < store.count && i < static_cast<int>(store.records.size()); ++i)
    inUse.push_back(store.records[i].order >= 1);
  return inUse;
}

int32_t SingleLineEnterPlaceFinish(bool kept, const std::vector<bool>& before, int32_t currentBefore) {
  if (kept) return 0;
  // The place dialog wrote the places it made: they go again, written as well.
  const std::vector<bool> now = SingleLinePlacesInUse();
  std::vector<int> made;
  for (size_t i = 0; i < now.size(); ++i)
    if (now[i] && (i >= before.size() || !before[i])) made.push_back(static_cast<int>(i));
  if (made.empty()) return 0;
  SingleLinePlacesRemove(made);
  Places().currentPlace = currentBefore;
  PlaceEditor().currentPlace = currentBefore;
  SingleLinePlacesPending() = 1;
  SingleLinePlacesWrite(0);
  return static_cast<int32_t>(made.size());
}

void SingleLinePasteShow(bool highlighted) {
  const SingleLineEditState& e = SingleLineEdit();
  double x = e.x, y = e.y, angle = e.angle;
  if (highlighted) SetHighLight();
  DrawingDataAdress(0);
  SetTranszform(0, &x, &y, &angle);
  PasteRedraw(1, 0, 252);
  set_draw_maszk(1);
  DrawingDataAdress(1);
  if (highlighted) SetDrawLight();
}

int SingleLineDeviceEnterDlg(int32_t highlight, int32_t placed, int32_t symbol, double angle, double x, double y) {
  SingleLineEditState& e = SingleLineEdit();
  SymbolPlaceState& s = SymbolPlace();
  e = SingleLineEditState{};
  e.device = kNewSingleLineDevice;
  e.symbol = symbol;
  e.x = x;
  e.y = y;
  e.angle = SingleLineAngleNormalised(angle);
  e.angleShown = e.angle;
  e.text = DefaultText();
  DefaultOffsets(&e.offsetX, &e.offsetY);
  e.mirror = s.mirror;
  e.ownLine = static_cast<uint8_t>(s.lineSet);
  e.lineColour = static_cast<uint8_t>(SymbolLineAttrib(s.line).color);
  RecordTextSet(e.symbolName, s.name);
  DeviceEditState& d = DeviceEdit();
  d = DeviceEditState{};
  d.place = Places().currentPlace;
  d.rail = 0;
  const char prefix = CurrentProjectSettings().designationChars[2];
  if (prefix > ' ') d.devicePrefix = prefix;
  RecordTextSet(d.signCode, g_letter);
  SignCodesRead(Unit());
  // The symbol shows where it goes while the dialog is open; a place made meanwhile is
  // the entry's, which Cancel takes back.
  const uint8_t keptMirror = e.mirror;
  const int32_t keptLineSet = s.lineSet;
  // A symbol chosen in the dialog and then cancelled is not the one placed.
  const SymbolPlaceState keptPlace = s;
  const std::vector<bool> placesBefore = SingleLinePlacesInUse();
  const int32_t placeBefore = Places().currentPlace;
  if (highlight) SingleLinePasteShow(true);
  const char* name = SingleLineDialogTemplate(SingleLineDialog::kEnter, SingleLineVariantNow());
  const INT_PTR answer =
      DialogBoxParamA(ModuleResourceInstance(), name, ModuleMainWindow(), SingleLineSymbolEnterDlgProc, 0);
  if (answer != 1) s = keptPlace;
  if (!placed && highlight) {
    WindowRedraw();
  } else if (answer != 1 && highlight) {
    // The symbol as it lies, not as the dialog left it.
    WindowRedraw();
    s.lineSet = keptLineSet;
    PlaceFieldSymbolDataRead();
    SingleLineSymbolGroupBuild(keptMirror);
    SingleLinePasteShow(false);
  }
  SingleLineEnterPlaceFinish(answer == 1, placesBefore, placeBefore);
  if (answer != 1) return 1;
  if (e.textChanged) SingleLineTextDefaultsTake();
  e.page = CurrentFieldState().pageNumber;
  if (!SingleLineDeviceStore()) return 1;
  e.device = d.device;
  // At the IEC project level a device goes on the IEC devices layer, in a utility mode
  // on the device layer of its field's voltage level.
  const int32_t field = DeviceField().field[0];
  SingleLineDeviceSymbolDraw(1, SingleLineElementWriteLayer(SingleLineElementKind::kDevice,
                                                            field >= 0 ? static_cast<uint32_t>(field) : 0));
  return 0;
}

INT_PTR CALLBACK SingleLineSymbolEnterDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (SingleLineDialogTipMessage(dialog, message, wParam, lParam)) return TRUE;
  // The rows of the letter's devices are the list's; the example is painted apart.
  if (message == WM_DRAWITEM && lParam) {
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    if (item->CtlID == static_cast<UINT>(kDeviceList)) {
      SingleLineDeviceRowDraw(item);
      return TRUE;
    }
  }
  if (SingleLineExampleMessage(dialog, message, wParam, lParam)) return TRUE;
  if (SingleLineStepButtonMessage(dialog, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG:
      g_closing = false;
      g_toldDevice = 0;
      g_shownDevice = 0;
      g_newRecord.reset();
      g_storedRecord.reset();
      g_newPlace = NewDevicePlace{};
      Init(dialog);
      return TRUE;
    case WM_COMMAND:
      return Command(dialog, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case WM_HELP:
      return Command(dialog, kHelpButton, 0) ? TRUE : FALSE;
    case WM_NOTIFY: {
      const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
      if (g_closing || !change || change->hdr.idFrom != static_cast<UINT_PTR>(kDeviceList) ||
          change->hdr.code != LVN_ITEMCHANGED)
        return FALSE;
      if ((change->uNewState & LVIS_SELECTED) == 0 || (change->uOldState & LVIS_SELECTED) != 0) return FALSE;
      DeviceRowChosen(dialog, change->iItem);
      return TRUE;
    }
    case WM_SYSCOMMAND:
      if (wParam != static_cast<WPARAM>(kDefaultWidthsCommand)) return FALSE;
      SingleLineDeviceColumnsDefault(GetDlgItem(dialog, kDeviceList));
      return TRUE;
    case WM_DESTROY: SingleLineDeviceColumnsKeep(GetDlgItem(dialog, kDeviceList)); return FALSE;
    default: return FALSE;
  }
}
