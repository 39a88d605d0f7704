// The device, terminal and symbol part lists of the device dialogs.
#include "devices/device_lists.h"

#include <algorithm>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "cp1250.h"
#include "devices/device_edit_state.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "plans/device_data_dialog.h"
#include "qualified_db.h"
#include "stores/designations.h"
#include "stores/field_unit.h"
#include "plans/device_signs.h"
#include "stores/letter_lists.h"

using namespace modulekit;
using namespace modulelib;

using circuit::kNewDevice;

namespace {

// The module's device being edited; the designation (letter, entry) is the module
// library's editing state.
using EditState = circuit::DeviceEditState;
EditState& Edit() { return circuit::DeviceEdit(); }

ListControlDesc* Records() {
  static constexpr int32_t kDevices[12] = {56, 68, 66, 100, 102, 120, 72, 72, 72, 68, 72, 96};
  static constexpr int32_t kTypes[9] = {38, 116, 134, 107, 107, 107, 66, 62, 72};
  static constexpr int32_t kBoxes[5] = {50, 124, 172, 22, 80};
  static constexpr int32_t kBoxConnections[5] = {50, 124, 235, 31, 82};
  static constexpr int32_t kFunctions[7] = {82, 164, 220, 92, 360, 12, 12};
  static constexpr int32_t kMaterials[4] = {168, 220, 335, 86};
  static ListControlDesc records[kDeviceListKinds] = {
      ListCtrlRecordMake("AparatList", 12, 20201, 10408, kDevices),
      ListCtrlRecordMake("AparatSignList", 12, 20201, 10408, kDevices),
      ListCtrlRecordMake("AppendTypes", 9, 20791, 1652, kTypes),
      ListCtrlRecordMake("AppendBoxList", 5, 20801, 10412, kBoxes),
      ListCtrlRecordMake("BoxConnectList", 5, 20801, 10412, kBoxConnections),
      ListCtrlRecordMake("SymbolFunctionsList", 7, 20861, 1663, kFunctions),
      ListCtrlRecordMake("NoTypeSymbolList", 5, 20861, 1663, kFunctions),
      ListCtrlRecordMake("ApparatMaterial", 4, 24001, 1906, kMaterials),
  };
  return records;
}

void TextCopy(char* out, size_t size, const char* text) {
  const size_t n = strnlen(text, size - 1);
  std::memcpy(out, text, n);
  out[n] = 0;
}

// Strings 20211 and 20212 of the module's library over their defaults, loaded once.
struct ListTexts {
  char cabled[17];
  char terminalType[22];
};
const ListTexts& Texts() {
  static ListTexts texts = [] {
    ListTexts t{};
    TextCopy(t.cabled, sizeof t.cabled, "Kábelezhető...."_cp.c_str());
    TextCopy(t.terminalType, sizeof t.terminalType, "Sorkapocs típusú...."_cp.c_str());
    char loaded[64] = "";
    if (LoadStringA(ModuleResourceInstance(), 20211, loaded, sizeof t.cabled) > 0)
      TextCopy(t.cabled, sizeof t.cabled, loaded);
    if (LoadStringA(ModuleResourceInstance(), 20212, loaded, sizeof t.terminalType) > 0)
      TextCopy(t.terminalType, sizeof t.terminalType, loaded);
    return t;
  }();
  return texts;
}

void CellSet(HWND list, int32_t row, int32_t column, const char* text) {
  LVITEMA item{};
  item.iSubItem = column;
  item.pszText = const_cast<char*>(text);
  SendMessageA(list, LVM_SETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

// The i-th tab-separated value of the nominal text; "?" shows nothing.
std::string NominalValue(const char* nominal, int32_t i) {
  std::string text(nominal, strnlen(nominal, 63));
  size_t start = 0;
  for (int32_t k = 0; k < i; ++k) {
    start = text.find('\t', start);
    if (start == std::string::npos) return "";
    ++start;
  }
  std::string value = text.substr(start, text.find('\t', start) - start);
  return value == "?" ? "" : value;
}


// The last position whose symbol record has a symbol, 0 when none has.
int32_t LastUsedSymbol(const EditState& e, int32_t count) {
  int32_t last = 0;
  for (int32_t i = 0; i < count && i < kApparatusSymbols; ++i)
    if (e.device.symbols.symbol[i].symbolNumber >= 1) last = i + 1;
  return last;
}

void FillIndexRows(HWND list, ListControlDesc* record, int32_t rows, int32_t selectRow) {
  ListCtrlRowsReset(list, record, rows, selectRow >= 0 && selectRow < rows ? selectRow : -1);
}

int32_t SymbolRows(int32_t usedOnly) {
  const EditState& e = Edit();
  const int32_t count = e.device.record.symbolCount;
  if (usedOnly && e.device.record.typeNumber <= 0) return LastUsedSymbol(e, count);
  return count < 0 ? 0 : (count > kApparatusSymbols ? kApparatusSymbols : count);
}

// A row of the device list whose texts are set afterwards; its data is its index.
bool RowInsert(HWND list, int32_t row) {
  LVITEMA item{};
  item.mask = LVIF_TEXT | LVIF_PARAM;
  item.iItem = row;
  item.pszText = LPSTR_TEXTCALLBACKA;
  item.lParam = row;
  return SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)) >= 0;
}

// The record a device row's texts come from: a stored device read without its segments
// into the current apparatus, any other a cleared record.
void RowRecordLoad(int32_t device) {
  EditState& e = Edit();
  if (device > 0) {
    ApparatusRecordRead(FieldUnit().unit, device, 0, 0);
    return;
  }
  std::memset(&e.device.record, 0, sizeof e.device.record);
  e.railPosition = -1;
}

// Whether one of the first `count` entries of the letter list is designated by the code
// with `number` behind it.
bool NumberTaken(const LetterListStore& letters, int32_t count, const char* code, int32_t number) {
  const std::string name = std::string(code, strnlen(code, 3)) + std::to_string(number);
  for (int32_t i = 0; i < count; ++i) {
    const char* designation = letters.numbers[i].designation;
    if (name == std::string(designation, strnlen(designation, sizeof letters.numbers[i].designation))) return true;
  }
  return false;
}

}  // namespace

ListControlDesc& DeviceListRecord(DeviceListKind kind) { return Records()[kind]; }

const char* DeviceListStateWord(int32_t state) {
  static const char* const texts[5] = {"", "Meglévő......."_cp.c_str(), "Felhasznált......."_cp.c_str(),
                                       "Bontandó........"_cp.c_str(), "Cserélendő........"_cp.c_str()};
  return state >= 0 && state < 5 ? texts[state] : "";
}

const char* DeviceListCabledText() { return Texts().cabled; }
const char* DeviceListTerminalTypeText() { return Texts().terminalType; }

DeviceListState& DeviceListMemory() {
  static DeviceListState state;
  return state;
}

int32_t FillCircuitDeviceListView(int32_t, HWND list, ListControlDesc* record) {
  if (!list || !record) return 0;
  Texts();
  DeviceListState& m = DeviceListMemory();
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  record->rowCount = 0;
  record->currentRow = 0;
  for (int32_t& i : m.rowIndex) i = -1;
  const LetterListStore& letters = LetterLists();
  const int32_t count = letters.numberCount < 0 ? 0 : (letters.numberCount > kSignEntries ? kSignEntries : letters.numberCount);
  int32_t row = 0;
  for (int32_t index = 0; index < count && row < 256; ++index) {
    const int32_t device = letters.numbers[index].apparatus;
    if (device <= 0 && device != kNewDevice) continue;
    if (!RowInsert(list, row)) return -1;
    record->rowCount = row + 1;
    if (index == m.selectedIndex || m.rememberedRow < 0) m.rememberedRow = row;
    RowRecordLoad(device);
    SetDeviceListRowTexts(list, row, index, device);
    m.rowIndex[row] = index;
    ++row;
  }
  if (m.rememberedRow >= 0 && m.rememberedRow < row) {
    m.selectedIndex = m.rowIndex[m.rememberedRow];
    record->currentRow = m.rememberedRow;
  }
  ListSelectCurrent(list, record);
  ListCtrlSelectionShow(list, record);
  return 0;
}

SignListSwitches& SignListDevices() {
  static SignListSwitches switches;
  return switches;
}

void FillSignListDevices(HWND, HWND list, ListControlDesc* record) {
  if (!list || !record) return;
  Texts();
  DeviceListState& m = DeviceListMemory();
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  record->rowCount = 0;
  for (int32_t& i : m.rowIndex) i = -1;
  // Each device row reads its device: the record being edited is kept over the fill.
  auto kept = std::make_unique<ApparatusRecord>(Edit().device.record);
  const int16_t keptRail = Edit().railPosition;
  const LetterListStore& letters = LetterLists();
  modulelib::DeviceEditState& d = modulelib::DeviceEdit();
  const SignListSwitches& show = SignListDevices();
  const int32_t count = std::clamp<int32_t>(letters.numberCount, 0, kSignListNumbers);
  std::string prefix(1, d.devicePrefix);
  prefix.append(d.signCode, strnlen(d.signCode, 3));
  char number[16];
  int32_t row = 0, selected = -1;
  for (int32_t index = 0; index < count; ++index) {
    const int32_t device = letters.numbers[index].apparatus;
    const bool own = index == d.entryIndex;
    if (!((device > 0 && show.allDevices) || own || (device <= 0 && show.freeNumbers))) continue;
    if (!RowInsert(list, row)) break;
    if (device > 0 || own) {
      RowRecordLoad(device);
      SetDeviceListRowTexts(list, row, index, device);
      if (device <= 0) CellSet(list, row, 3, "---");
    } else {
      std::snprintf(number, sizeof number, "%-4i", index + 1);
      CellSet(list, row, 2, (prefix + number).c_str());
    }
    if (own) selected = row;
    m.rowIndex[row++] = index;
  }
  // The numbers after the last entry are free as well, but for those an entry's
  // designation already holds; their rows carry no entry.
  for (int32_t free = count + 1; show.freeNumbers && free <= kSignListNumbers; ++free) {
    if (NumberTaken(letters, count, d.signCode, free)) continue;
    if (!RowInsert(list, row)) break;
    std::snprintf(number, sizeof number, "%-4i", free);
    CellSet(list, row++, 2, (prefix + number).c_str());
  }
  record->rowCount = row;
  Edit().device.record = *kept;
  Edit().railPosition = keptRail;
  if (selected < 0) return;
  record->currentRow = selected;
  m.rememberedRow = selected;
  m.selectedIndex = d.entryIndex = m.rowIndex[selected];
  ListSelectCurrent(list, record);
  if (IsWindowVisible(list)) ListCtrlSelectionShow(list, record);
}

namespace {

// A sign with its prefix in front; a name kept with its prefix gets no second one.
std::string Prefixed(char prefix, const std::string& sign) {
  return !sign.empty() && sign[0] == prefix ? sign : std::string(1, prefix) + sign;
}

}  // namespace

std::string DeviceFieldSign(int32_t place) {
  std::string text;
  FieldSignAppend(text, place - 1, 0);
  return Prefixed(LetterLists().fieldPrefix, text);
}

std::string DevicePlaceSign(int32_t place, int32_t rail) {
  std::string text;
  PlaceSignAppend(text, place - 1, rail, 0);
  return Prefixed(LetterLists().placePrefix, text);
}

void SetDeviceListRowTexts(HWND list, int32_t row, int32_t index, int32_t device) {
  if (!list || index < 0 || index >= kSignEntries) return;
  const SignNumberEntry& entry = LetterLists().numbers[index];
  const ApparatusRecord& r = Edit().device.record;
  CellSet(list, row, 0, DeviceFieldSign(entry.place).c_str());
  CellSet(list, row, 1, DevicePlaceSign(entry.place, entry.rail).c_str());
  char designation[40] = "";
  AppendDevicePrefix(designation);
  std::strncat(designation, entry.designation, strnlen(entry.designation, sizeof entry.designation));
  CellSet(list, row, 2, designation);
  char manufacturer[80] = "";
  if (device > 0) {
    ManufacturerReference reference{};
    std::memcpy(&reference, r.manufacturer, sizeof reference);
    GetManufacturerNameText(reference, r.typeNumber, manufacturer, sizeof manufacturer);
  }
  CellSet(list, row, 3, manufacturer);
  const std::string type = device > 0 ? std::string(r.typeText, strnlen(r.typeText, sizeof r.typeText))
                                      : std::string("-") + "Új készülék......."_cp.c_str();
  CellSet(list, row, 4, type.c_str());
  const std::string name = device > 0 ? std::string(r.comment, strnlen(r.comment, sizeof r.comment)) : "";
  CellSet(list, row, 5, name.c_str());
  for (int32_t i = 0; i < 3; ++i) {
    const std::string value = device > 0 && r.secondNumber > 0 ? NominalValue(r.nominal, i) : "";
    CellSet(list, row, 6 + i, value.c_str());
  }
  CellSet(list, row, 9, device > 0 ? DeviceListStateWord(r.state) : "");
  CellSet(list, row, 10, device > 0 && r.cablable ? Texts().cabled : "");
  CellSet(list, row, 11, device > 0 && r.terminalDevice ? Texts().terminalType : "");
}

void FillTerminalRowsList(HWND list, ListControlDesc* record, int32_t selectRow) {
  if (!list || !record) return;
  const int32_t count = Edit().device.record.terminalCount;
  FillIndexRows(list, record, count < 0 ? 0 : (count > kApparatusTerminals ? kApparatusTerminals : count), selectRow);
}

void FillTerminalRows(HWND dialog, HWND list, ListControlDesc* record, int32_t focus) {
  if (!list || !record) return;
  FillBoxTerminalList(nullptr, list, record, -1);
  if (focus < 0) return;
  const ApparatusStore& s = Apparatus();
  const int32_t count = std::clamp<int32_t>(s.record.terminalCount, 0, kApparatusTerminals);
  int32_t free = -1;
  for (int32_t t = 0; t < count && free < 0; ++t)
    if (s.terminals.point[t].placement <= 0) free = t;
  if (free >= 0) {
    // A list that takes one row at a time only shows where the choice would start.
    const bool single = (GetWindowLongA(list, GWL_STYLE) & LVS_SINGLESEL) != 0;
    LVITEMA item{};
    item.stateMask = LVIS_FOCUSED | LVIS_SELECTED;
    item.state = single ? LVIS_FOCUSED : LVIS_FOCUSED | LVIS_SELECTED;
    SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(free), reinterpret_cast<LPARAM>(&item));
    record->currentRow = free;
    SendMessageA(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(free), FALSE);
  }
  EnableWindow(GetDlgItem(dialog, IDOK), free >= 0 ? TRUE : FALSE);
}

void BoxTerminalListWindowRefill() {
  HWND window = DeviceWindows().boxList;
  if (!window) return;
  ListControlDesc& record = BoxTerminalListRecord();
  FillTerminalRows(window, GetDlgItem(window, record.controlId), &record, -1);
}

void FillSymbolRowsList(int32_t, HWND list, ListControlDesc* record, int32_t usedOnly) {
  if (!list || !record) return;
  FillIndexRows(list, record, SymbolRows(usedOnly), record->currentRow);
}

void FillSymbolRowsListForTypeChange(int32_t, HWND list, ListControlDesc* record, int32_t newTypeParts) {
  if (!list || !record) return;
  int32_t rows = SymbolRows(1);
  if (newTypeParts > rows) rows = newTypeParts > kApparatusSymbols ? kApparatusSymbols : newTypeParts;
  const int32_t part = Edit().part;
  FillIndexRows(list, record, rows, part >= 0 && part < rows ? part : record->currentRow);
}
