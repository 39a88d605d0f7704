// The appended catalogue types of a device and their dialog.
#include "plans/device_appended_types.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "dialog_place.h"
#include "frame/dialog_pos.h"
#include "paths.h"
#include "frame/list_ctrl.h"
#include "moduleentry/list_editors.h"
#include "frame/list_routines.h"
#include "list_control.h"
#include "frame/frame_tools.h"
#include "moduleentry/module_entry.h"
#include "frame/module_globals.h"
#include "plans/device_data_dialog.h"
#include "plans/device_edit.h"
#include "plans/device_nominal.h"
#include "plans/device_signs.h"
#include "plans/device_symbol_grid.h"
#include "plans/device_type.h"
#include "plans/linked_materials.h"
#include "qualified_db.h"
#include "stores/catalogue_records.h"
#include "stores/designations.h"
#include "moduleentry/module_boxes.h"
#include "stores/record_text.h"
#include "volmarkmain.h"
#include "segbase.h"
#include "win32_commctrl.h"
#include "win32_gdi_shell.h"
#include "win32_user.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr int kTypesList = 1652, kBoxList = 10412, kStateCombo = 10410;
constexpr int32_t kStateColumn = 6;
constexpr int kAppend = 1614, kInsert = 1634, kChange = 1690, kRemove = 1615, kPartSign = 1511, kNominal = 1106;
constexpr int kStateButton = 32105, kNoStateCheck = 32103, kOwnStateCheck = 32104, kMaterialButton = 1640;
constexpr int kMaterialNew = 1315, kMaterialModify = 1316, kMaterialDelete = 1318, kMaterialInsert = 1319;
constexpr int kSymbolName = 31102, kFirstPreview = 31000, kLastPreview = 31015;
constexpr int kHelpButton = 2082, kHelpTopic = 181, kRestoreWidths = 1006;
constexpr int32_t kTooManyParts = 290, kPlacedSymbol = 137, kAttachedRecord = 138, kSignTaken = 393;
constexpr int32_t kNoCatalogueType = 126;
constexpr int32_t kDeviceTypeKind = 34, kStopIcon = 16;
constexpr int kTerminalEntrySize = 123, kTerminalEntriesAt = 8;
constexpr const char* kListIni = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr const char* kNoState = " ---";

ApparatusStore& S() { return Apparatus(); }
ApparatusRecord& R() { return Apparatus().record; }
AppendedTypesState& A() { return AppendedTypes(); }

int Clamped(int value, int limit) { return std::clamp(value, 0, limit); }

int PartSymbolStart(const ApparatusRecord& r, int slot) {
  int first = r.tableAStart;
  for (int i = 0; i < slot && i < kApparatusGroups; ++i) first += std::max<int>(r.tableA[i], 0);
  return first;
}
int PartTerminalStart(const ApparatusRecord& r, int slot) {
  int first = r.tableBStart;
  for (int i = 0; i < slot && i < kApparatusGroups; ++i) first += std::max<int>(r.tableB[i], 0);
  return first;
}

int OtherPartsSymbols(const ApparatusRecord& r, int except) {
  int sum = 0;
  for (int i = 0; i < kApparatusGroups && r.groupType[i] > 0; ++i)
    if (i != except) sum += std::max<int>(r.tableA[i], 0);
  return sum;
}
int OtherPartsTerminals(const ApparatusRecord& r, int except) {
  int sum = 0;
  for (int i = 0; i < kApparatusGroups && r.groupType[i] > 0; ++i)
    if (i != except) sum += std::max<int>(r.tableB[i], 0);
  return sum;
}

void SlotClear(ApparatusRecord& r, int slot) {
  r.groupType[slot] = 0;
  r.groupSecond[slot] = 0;
  r.tableA[slot] = 0;
  r.tableB[slot] = 0;
  std::memset(r.groupTypeText[slot], 0, sizeof r.groupTypeText[slot]);
  std::memset(r.groupNominal[slot], 0, sizeof r.groupNominal[slot]);
  std::memset(r.groupName[slot], 0, sizeof r.groupName[slot]);
  r.groupFlag[slot] = 0;
  std::memset(r.groupManufacturer[slot], 0, sizeof r.groupManufacturer[slot]);
  r.groupRepresentation[slot] = 0;
  std::memset(r.groupExtraText[slot], 0, sizeof r.groupExtraText[slot]);
}

// A slot's numbers, counts, state, texts, manufacturer and representation; the extra
// text of the target is cleared.
void SlotCopy(ApparatusRecord& r, int to, const ApparatusRecord& from, int slot) {
  r.groupType[to] = from.groupType[slot];
  r.groupSecond[to] = from.groupSecond[slot];
  r.tableA[to] = from.tableA[slot];
  r.tableB[to] = from.tableB[slot];
  r.groupFlag[to] = from.groupFlag[slot];
  std::memcpy(r.groupTypeText[to], from.groupTypeText[slot], sizeof r.groupTypeText[to]);
  std::memcpy(r.groupNominal[to], from.groupNominal[slot], sizeof r.groupNominal[to]);
  std::memcpy(r.groupName[to], from.groupName[slot], sizeof r.groupName[to]);
  std::memcpy(r.groupManufacturer[to], from.groupManufacturer[slot], sizeof r.groupManufacturer[to]);
  r.groupRepresentation[to] = from.groupRepresentation[slot];
  std::memset(r.groupExtraText[to], 0, sizeof r.groupExtraText[to]);
}

void BackupClear(int slot) {
  if (A().symbols) {
    A().symbols->count[slot] = 0;
    std::memset(&A().symbols->part[slot], 0, sizeof A().symbols->part[slot]);
  }
  if (A().terminals) {
    A().terminals->count[slot] = 0;
    std::memset(&A().terminals->part[slot], 0, sizeof A().terminals->part[slot]);
  }
}

void AllDirty() {
  DeviceEditState& d = DeviceEdit();
  d.recordChanged = d.symbolsChanged = d.terminalsChanged = d.marksToRefresh = 1;
}

// The device's arrays joined again from the base rows in place and the types' backups.
void Rejoin() { RestoreDevicePartsBackup(nullptr, nullptr); }

int SymbolListCount() { return Clamped(CatalogueRecords().symbols.count, kApparatusSymbols); }
int TerminalListCount() {
  int16_t count = 0;
  std::memcpy(&count, DeviceTypeTerminalList(), sizeof count);
  return Clamped(count, kApparatusTerminals);
}

// Symbols (3) or box (5) for a type that offers both; the other list is emptied. The
// question goes to `choose` when given (6 symbols, 7 box, anything else cancels: -1),
// else to the settings.
int PartRepresentation(HWND owner, int32_t bothOffered, uint8_t decides, int& symbols, int& terminals,
                       int placedKind, SymbolOrBoxChooser choose = nullptr) {
  if (symbols <= 0 || terminals <= 0 || !bothOffered) return 0;
  bool asSymbols;
  if ((decides & 1) && (decides & 6)) {
    asSymbols = (decides & 2) != 0;
  } else if (placedKind == 6 || placedKind == 7) {
    asSymbols = placedKind == 6;
  } else {
    const int32_t answer = choose ? choose(owner) : SymbolOrBoxChoice(owner);
    if (answer != 6 && answer != 7) return -1;
    asSymbols = answer == 6;
  }
  (asSymbols ? terminals : symbols) = 0;
  return asSymbols ? 3 : 5;
}

void SlotFromChoice(ApparatusRecord& r, int slot, const DeviceTypeChoice& c, int symbols, int terminals,
                    uint8_t representation) {
  r.groupType[slot] = static_cast<int16_t>(c.type);
  r.groupSecond[slot] = static_cast<int16_t>(c.construct);
  r.tableA[slot] = static_cast<int16_t>(symbols);
  r.tableB[slot] = static_cast<int16_t>(terminals);
  RecordTextSet(r.groupTypeText[slot], c.typeName);
  RecordTextSet(r.groupNominal[slot], c.nominal);
  std::memcpy(r.groupManufacturer[slot], c.manufacturer, sizeof r.groupManufacturer[slot]);
  r.groupRepresentation[slot] = representation;
  std::memset(r.groupExtraText[slot], 0, sizeof r.groupExtraText[slot]);
}

std::string Text(const char* field, size_t width) { return std::string(field, strnlen(field, width)); }

std::string NominalValue(const char* nominal, int index) {
  std::string text = Text(nominal, 63);
  for (int i = 0; i < index; ++i) {
    const size_t tab = text.find('\t');
    if (tab == std::string::npos) return "";
    text.erase(0, tab + 1);
  }
  text = text.substr(0, text.find('\t'));
  return text == "?" ? "" : text;
}

std::string ManufacturerName(const uint8_t* bytes) {
  char name[64] = {};
  if (bytes[0] == 0) return name;
  ManufacturerReference reference{};
  std::memcpy(&reference, bytes, sizeof reference);
  GetManufacturerNameText(reference, 2, name, sizeof name);
  return name;
}

char Separator() {
  const char separator = S().terminalSeparator;
  return separator ? separator : ':';
}

}  // namespace

AppendedTypesState& AppendedTypes() {
  static AppendedTypesState state;
  return state;
}

int AppendedTypeCount(const ApparatusRecord& r) {
  int count = 0;
  while (count < kApparatusGroups && r.groupType[count] > 0) ++count;
  return count;
}

void ClearAppendedTypes(ApparatusRecord& record) {
  std::memset(record.groupType, 0, sizeof record.groupType);
  std::memset(record.groupSecond, 0, sizeof record.groupSecond);
  std::memset(record.tableA, 0, sizeof record.tableA);
  std::memset(record.tableB, 0, sizeof record.tableB);
  std::memset(record.groupTypeText, 0, sizeof record.groupTypeText);
  std::memset(record.groupNominal, 0, sizeof record.groupNominal);
  record.tableAStart = 0;
  record.tableBStart = 0;
  DeviceEdit().recordChanged = 1;
}

int SaveDevicePartsBackup() {
  AppendedTypesState& a = A();
  a.symbols.reset(new (std::nothrow) DevicePartsSymbolBackup);
  a.terminals.reset(new (std::nothrow) DevicePartsTerminalBackup);
  if (!a.symbols || !a.terminals) {
    FreeDevicePartsBackup();
    return 1;
  }
  std::memset(a.symbols.get(), 0, sizeof *a.symbols);
  std::memset(a.terminals.get(), 0, sizeof *a.terminals);
  const ApparatusStore& s = S();
  const ApparatusRecord& r = s.record;
  const int count = AppendedTypeCount(r);
  for (int slot = 0; slot < count; ++slot) {
    const int symbolStart = PartSymbolStart(r, slot), terminalStart = PartTerminalStart(r, slot);
    const int symbols = std::clamp<int>(r.tableA[slot], 0, std::max(0, kApparatusSymbols - symbolStart));
    const int terminals = std::clamp<int>(r.tableB[slot], 0, std::max(0, kApparatusTerminals - terminalStart));
    a.symbols->count[slot] = symbols;
    a.terminals->count[slot] = terminals;
    for (int i = 0; i < symbols; ++i) a.symbols->part[slot].symbol[i] = s.symbols.symbol[symbolStart + i];
    for (int i = 0; i < terminals; ++i) a.terminals->part[slot].point[i] = s.terminals.point[terminalStart + i];
  }
  return 0;
}

void RestoreDevicePartsBackup(const ApparatusSymbolBlock* symbols, const ApparatusTerminalBlock* terminals) {
  ApparatusStore& s = S();
  ApparatusRecord& r = s.record;
  if (symbols) s.symbols = *symbols;
  if (terminals) s.terminals = *terminals;
  const AppendedTypesState& a = A();
  // Without the types' backups there is nothing to join: the flat rows stay as they are.
  if (!a.symbols || !a.terminals) return;
  int symbolTotal = Clamped(r.tableAStart, kApparatusSymbols);
  int terminalTotal = Clamped(r.tableBStart, kApparatusTerminals);
  const int count = AppendedTypeCount(r);
  for (int slot = 0; slot < count; ++slot) {
    const int symbolRows = std::min(Clamped(a.symbols->count[slot], kApparatusSymbols), kApparatusSymbols - symbolTotal);
    for (int i = 0; i < symbolRows; ++i) s.symbols.symbol[symbolTotal + i] = a.symbols->part[slot].symbol[i];
    symbolTotal += symbolRows;
    const int terminalRows =
        std::min(Clamped(a.terminals->count[slot], kApparatusTerminals), kApparatusTerminals - terminalTotal);
    for (int i = 0; i < terminalRows; ++i) s.terminals.point[terminalTotal + i] = a.terminals->part[slot].point[i];
    terminalTotal += terminalRows;
  }
  // The rows of a type removed in the dialog must not stay behind the device's count.
  for (int i = symbolTotal; i < kApparatusSymbols; ++i) std::memset(&s.symbols.symbol[i], 0, sizeof s.symbols.symbol[i]);
  for (int i = terminalTotal; i < kApparatusTerminals; ++i)
    std::memset(&s.terminals.point[i], 0, sizeof s.terminals.point[i]);
  r.symbolCount = static_cast<int16_t>(symbolTotal);
  r.terminalCount = static_cast<int16_t>(terminalTotal);
  DeviceEdit().symbolCount = symbolTotal;
  DeviceEdit().terminalCount = terminalTotal;
}

void FreeDevicePartsBackup() {
  A().symbols.reset();
  A().terminals.reset();
}

void CopyAppendedType(int32_t from, int32_t to) {
  if (from < 0 || to < 0 || from >= kApparatusGroups || to >= kApparatusGroups || from == to) return;
  ApparatusRecord& r = R();
  SlotCopy(r, to, r, from);
  AppendedTypesState& a = A();
  if (a.symbols) {
    a.symbols->count[to] = a.symbols->count[from];
    a.symbols->part[to] = a.symbols->part[from];
  }
  if (a.terminals) {
    a.terminals->count[to] = a.terminals->count[from];
    a.terminals->part[to] = a.terminals->part[from];
  }
}

void MoveAppendedTypeSlots(int32_t target) {
  AppendedTypesState& a = A();
  ApparatusRecord& r = R();
  const int count = AppendedTypeCount(r);
  const int from = a.current;
  if (from < 0 || from >= count || target < 0 || target >= count || target == from) return;
  // The moving type is held aside while the others shift.
  const auto held = std::make_unique<ApparatusRecord>(r);
  const auto heldSymbols = a.symbols ? std::make_unique<ApparatusSymbolBlock>(a.symbols->part[from]) : nullptr;
  const auto heldTerminals = a.terminals ? std::make_unique<ApparatusTerminalBlock>(a.terminals->part[from]) : nullptr;
  const int heldSymbolCount = a.symbols ? a.symbols->count[from] : 0;
  const int heldTerminalCount = a.terminals ? a.terminals->count[from] : 0;
  if (target < from) {
    for (int i = from; i > target; --i) CopyAppendedType(i - 1, i);
  } else {
    for (int i = from; i < target; ++i) CopyAppendedType(i + 1, i);
  }
  SlotCopy(r, target, *held, from);
  if (a.symbols) {
    a.symbols->part[target] = *heldSymbols;
    a.symbols->count[target] = heldSymbolCount;
  }
  if (a.terminals) {
    a.terminals->part[target] = *heldTerminals;
    a.terminals->count[target] = heldTerminalCount;
  }
  a.current = target;
  AllDirty();
  Rejoin();
}

int AppendedTypeAdd(HWND owner, const DeviceTypeChoice& choice, int32_t insert) {
  AppendedTypesState& a = A();
  ApparatusRecord& r = R();
  const int count = AppendedTypeCount(r);
  if (count >= kApparatusGroups) {
    MessageBeep(MB_OK);
    return -1;
  }
  const int at = insert && count > 0 ? std::clamp(a.current, 0, count - 1) : count;
  int symbols = SymbolListCount(), terminals = TerminalListCount();
  const uint8_t decides = (r.groupRepresentation[at] & 1) ? r.groupRepresentation[at] : r.kindBits;
  const uint8_t representation =
      static_cast<uint8_t>(PartRepresentation(owner, choice.bothOffered, decides, symbols, terminals, 0));
  if (r.tableAStart + OtherPartsSymbols(r, -1) + symbols > kApparatusSymbols ||
      r.tableBStart + OtherPartsTerminals(r, -1) + terminals > kApparatusTerminals) {
    if (owner) ModuleMessageBox(owner, kTooManyParts, "", kStopIcon, 0);
    return kTooManyParts;
  }
  for (int i = count; i > at; --i) CopyAppendedType(i - 1, i);
  SlotClear(r, at);
  SlotFromChoice(r, at, choice, symbols, terminals, representation);
  BackupClear(at);
  const DeviceTypeSymbolList& list = CatalogueRecords().symbols;
  const uint8_t* entries = DeviceTypeTerminalList();
  if (a.symbols) {
    a.symbols->count[at] = symbols;
    for (int i = 0; i < symbols; ++i) SymbolEntryToRecord(list.entry[i], a.symbols->part[at].symbol[i]);
  }
  if (a.terminals) {
    a.terminals->count[at] = terminals;
    for (int i = 0; i < terminals; ++i)
      TerminalEntryToRecord(entries + kTerminalEntriesAt + kTerminalEntrySize * i, a.terminals->part[at].point[i]);
  }
  DeviceEditState& d = DeviceEdit();
  d.recordChanged = 1;
  if (symbols > 0) d.symbolsChanged = 1;
  if (terminals > 0) d.terminalsChanged = 1;
  if (insert) d.marksToRefresh = 1;
  a.current = at;
  a.count = count + 1;
  Rejoin();
  return 0;
}

int AppendedTypeReplace(HWND owner, const DeviceTypeChoice& choice, SymbolOrBoxChooser chooseSymbolOrBox) {
  AppendedTypesState& a = A();
  ApparatusStore& s = S();
  ApparatusRecord& r = s.record;
  const int slot = a.current;
  if (slot < 0 || slot >= AppendedTypeCount(r) || !a.symbols || !a.terminals) return -1;
  // The device blocks are the work space: the type's rows alone, as if it were a device.
  const auto aside = std::make_unique<ApparatusStore>(s);
  const int oldSymbols = Clamped(a.symbols->count[slot], kApparatusSymbols);
  const int oldTerminals = Clamped(a.terminals->count[slot], kApparatusTerminals);
  s.symbols = a.symbols->part[slot];
  s.terminals = a.terminals->part[slot];
  int symbols = SymbolListCount(), terminals = TerminalListCount();
  int placedSymbols = 0, placedEntries = 0;
  for (int i = 0; i < oldSymbols; ++i)
    if (s.symbols.symbol[i].placed > 0) placedSymbols = 1;
  for (int i = 0; i < oldTerminals; ++i)
    if (s.terminals.point[i].placement > 0) placedEntries = 1;
  const int placedKind = placedSymbols && !placedEntries ? 6 : (placedEntries && !placedSymbols ? 7 : 0);
  // A device whose type flags decide, but name neither representation, takes neither
  // part list of a type that offers both.
  const bool neither = choice.bothOffered && symbols > 0 && terminals > 0 && (r.kindBits & 1) && !(r.kindBits & 6);
  if (neither) symbols = terminals = 0;
  const int chosen =
      PartRepresentation(owner, choice.bothOffered, r.kindBits, symbols, terminals, placedKind, chooseSymbolOrBox);
  auto putBack = [&]() { s = *aside; };
  if (chosen < 0) {
    putBack();
    return -1;
  }
  const uint8_t representation = static_cast<uint8_t>(chosen);
  if (symbols == 0) CatalogueRecords().symbols.count = 0;
  if (terminals == 0) {
    const int16_t none = 0;
    std::memcpy(DeviceTypeTerminalList(), &none, sizeof none);
  }
  int16_t map[kApparatusSymbols];
  const int refused = MapPlacedSymbolsToType(owner, oldSymbols, oldTerminals, map);
  if (refused != 0) {
    putBack();
    return refused;
  }
  if (r.tableAStart + OtherPartsSymbols(r, slot) + symbols > kApparatusSymbols ||
      r.tableBStart + OtherPartsTerminals(r, slot) + terminals > kApparatusTerminals) {
    putBack();
    if (owner) ModuleMessageBox(owner, kTooManyParts, "", kStopIcon, 0);
    return kTooManyParts;
  }
  const DeviceTypeSymbolList& list = CatalogueRecords().symbols;
  ApparatusSymbolBlock& rows = a.symbols->part[slot];
  const ApparatusSymbolBlock old = s.symbols;
  std::memset(&rows.symbol, 0, sizeof rows.symbol);
  // The current symbol row follows its row into the new type; a row of a later type moves
  // by as many rows as this type grew or shrank.
  int first = r.tableAStart;
  for (int k = 0; k < slot; ++k) first += Clamped(a.symbols->count[k], kApparatusSymbols);
  DeviceEditState& d = DeviceEdit();
  int followed = d.symbolRow;
  if (d.symbolRow >= first + oldSymbols) followed = d.symbolRow + symbols - oldSymbols;
  else if (d.symbolRow >= first) followed = d.symbolRow - first < symbols ? d.symbolRow : -1;
  for (int i = 0; i < symbols; ++i) {
    if (map[i] >= 0) {
      rows.symbol[i] = old.symbol[map[i]];
      if (d.symbolRow == first + map[i]) followed = first + i;
    }
    SymbolEntryToRecord(list.entry[i], rows.symbol[i]);
  }
  d.symbolRow = followed;
  ApparatusTerminalBlock& records = a.terminals->part[slot];
  for (int i = terminals; i < kApparatusTerminals; ++i) std::memset(&records.point[i], 0, sizeof records.point[i]);
  MergeTerminalEntries(oldTerminals, records, DeviceTypeTerminalList());
  for (int i = terminals; i < kApparatusTerminals; ++i) std::memset(&records.point[i], 0, sizeof records.point[i]);
  a.symbols->count[slot] = symbols;
  a.terminals->count[slot] = terminals;
  putBack();
  const uint8_t state = r.groupFlag[slot];
  char sign[7];
  std::memcpy(sign, r.groupName[slot], sizeof sign);
  SlotFromChoice(r, slot, choice, symbols, terminals, representation);
  r.groupFlag[slot] = state;
  std::memcpy(r.groupName[slot], sign, sizeof sign);
  AllDirty();
  Rejoin();
  return 0;
}

int AppendedTypeRemove(HWND owner) {
  AppendedTypesState& a = A();
  ApparatusRecord& r = R();
  const int count = AppendedTypeCount(r);
  const int slot = a.current;
  if (count == 0 || slot < 0 || slot >= count) return -1;
  const std::string sign = Text(r.groupName[slot], sizeof r.groupName[slot]);
  if (a.symbols) {
    for (int i = 0; i < Clamped(a.symbols->count[slot], kApparatusSymbols); ++i) {
      const ApparatusSymbolRecord& row = a.symbols->part[slot].symbol[i];
      if (row.placed <= 0) continue;
      char text[96];
      const std::string name = (sign.empty() ? "" : sign + Separator()) + Text(row.terminalList, sizeof row.terminalList);
      std::snprintf(text, sizeof text, "'%s' [%i.]", name.c_str(), i + 1);
      if (owner) ModuleMessageBox(owner, kPlacedSymbol, text, kStopIcon, 0);
      return kPlacedSymbol;
    }
  }
  if (a.terminals) {
    for (int i = 0; i < Clamped(a.terminals->count[slot], kApparatusTerminals); ++i) {
      const TerminalPointRecord& record = a.terminals->part[slot].point[i];
      if (record.placement <= 0) continue;
      char text[160];
      std::snprintf(text, sizeof text, "'%s' %s [%i.]", PartTerminalLabel(slot, record).c_str(),
                    Text(record.label, sizeof record.label).c_str(), i + 1);
      if (owner) ModuleMessageBox(owner, kAttachedRecord, text, kStopIcon, 0);
      return kAttachedRecord;
    }
  }
  for (int i = slot; i + 1 < count; ++i) CopyAppendedType(i + 1, i);
  SlotClear(r, count - 1);
  BackupClear(count - 1);
  a.count = count - 1;
  if (a.current >= a.count) a.current = std::max(0, a.count - 1);
  AllDirty();
  Rejoin();
  return 0;
}

int PartSignInUse(const char* sign, int32_t slot) {
  if (sign == nullptr || sign[0] == 0) return 0;
  const ApparatusRecord& r = R();
  const int count = AppendedTypeCount(r);
  for (int i = 0; i < count; ++i)
    if (i != slot && std::strncmp(r.groupName[i], sign, sizeof r.groupName[i]) == 0) return 1;
  return 0;
}

void CopyDeviceStateToParts() {
  ApparatusRecord& r = R();
  if (!(r.optionByte & kPartsOwnState) || (r.optionByte & kPartsStateCopied)) return;
  r.optionByte |= kPartsStateCopied;
  const int count = AppendedTypeCount(r);
  for (int i = 0; i < count; ++i) r.groupFlag[i] = DeviceEdit().state;
}

std::string PartTerminalLabel(int32_t slot, const TerminalPointRecord& record) {
  const ApparatusRecord& r = R();
  const std::string name = Text(record.number, sizeof record.number);
  if (slot < 0 || slot >= kApparatusGroups || r.groupName[slot][0] == 0) return name;
  return Text(r.groupName[slot], sizeof r.groupName[slot]) + Separator() + name;
}

void AppendedTypeRowTexts(int32_t slot, std::string texts[9]) {
  const ApparatusRecord& r = R();
  for (int i = 0; i < 9; ++i) texts[i].clear();
  if (slot < 0 || slot >= kApparatusGroups) return;
  char text[64];
  if (r.groupName[slot][0]) {
    texts[0] = Text(r.groupName[slot], sizeof r.groupName[slot]);
  } else {
    std::snprintf(text, sizeof text, "[%i]", slot + 1);
    texts[0] = text;
  }
  texts[1] = ManufacturerName(r.groupManufacturer[slot]);
  texts[2] = Text(r.groupTypeText[slot], sizeof r.groupTypeText[slot]);
  if (r.groupSecond[slot] > 0)
    for (int i = 0; i < 3; ++i) texts[3 + i] = NominalValue(r.groupNominal[slot], i);
  const int symbolStart = PartSymbolStart(r, slot) + 1, terminalStart = PartTerminalStart(r, slot) + 1;
  // A type without symbols (or without terminals) has no range to show.
  if (r.tableA[slot] > 0) {
    std::snprintf(text, sizeof text, "%2i (%i-%i)", +r.tableA[slot], symbolStart, symbolStart + r.tableA[slot] - 1);
    texts[7] = text;
  }
  if (r.tableB[slot] > 0) {
    std::snprintf(text, sizeof text, "%3i (%i-%i)", +r.tableB[slot], terminalStart, terminalStart + r.tableB[slot] - 1);
    texts[8] = text;
  }
}

// ---- the dialog ----------------------------------------------------------------------

namespace {

ListControlDesc& TypesListRecord() {
  static const int32_t widths[9] = {60, 110, 150, 70, 70, 70, 90, 90, 90};
  static ListControlDesc record = ListCtrlRecordMake("AppendTypes", 9, 24301, kTypesList, widths);
  return record;
}
ListControlDesc& BoxListRecord() {
  static const int32_t widths[5] = {90, 150, 120, 50, 90};
  static ListControlDesc record = ListCtrlRecordMake("AppendBoxList", 5, 24311, kBoxList, widths);
  return record;
}

void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }

void HelpShow(HWND dialog) { LogicalHelpShow(dialog, kHelpTopic); }

void RowTexts(HWND list, int row, const std::string* texts, int columns) {
  ListRowTextsInsert(list, row, row, texts, columns);
}

void RowSelect(HWND list, ListControlDesc& record, int row) {
  record.currentRow = row;
  if (row >= 0 && row < record.rowCount) ListRowFocus(list, row);
}

void EnablePartButtons(HWND dialog) {
  const AppendedTypesState& a = A();
  const bool current = a.current >= 0 && a.current < a.count;
  Enable(dialog, kRemove, current && PartHasNoPlacedItems(a.current));
  for (int id : {kPartSign, kChange, kNominal}) Enable(dialog, id, current);
}

void ShowPartStateControls(HWND dialog) {
  const ApparatusRecord& r = R();
  CheckDlgButton(dialog, kNoStateCheck, (r.optionByte & kPartsNoState) ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kOwnStateCheck, (r.optionByte & kPartsOwnState) ? BST_CHECKED : BST_UNCHECKED);
  HWND combo = GetDlgItem(dialog, kStateCombo);
  const LRESULT entries = SendMessageA(combo, CB_GETCOUNT, 0, 0);
  if (r.optionByte & kPartsNoState) {
    if (entries < 6) SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kNoState));
    SendMessageA(combo, CB_SETCURSEL, 5, 0);
    Enable(dialog, kStateCombo, false);
    Enable(dialog, kStateButton, false);
    return;
  }
  if (entries >= 6) SendMessageA(combo, CB_DELETESTRING, 5, 0);
  const AppendedTypesState& a = A();
  if (r.optionByte & kPartsOwnState) {
    const int state = a.current >= 0 && a.current < a.count ? r.groupFlag[a.current] : DeviceEdit().state;
    SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(std::min(state, 4)), 0);
    Enable(dialog, kStateCombo, true);
    Enable(dialog, kStateButton, true);
  } else {
    SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(std::min<int>(DeviceEdit().state, 4)), 0);
    Enable(dialog, kStateCombo, false);
    Enable(dialog, kStateButton, false);
  }
}

void FillPartBoxList(HWND dialog) {
  HWND list = GetDlgItem(dialog, kBoxList);
  if (!list) return;
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  ListControlDesc& record = BoxListRecord();
  record.rowCount = 0;
  const AppendedTypesState& a = A();
  if (!a.terminals || a.current < 0 || a.current >= a.count) return;
  const int count = Clamped(a.terminals->count[a.current], kApparatusTerminals);
  for (int i = 0; i < count; ++i) {
    const TerminalPointRecord& p = a.terminals->part[a.current].point[i];
    std::string texts[5] = {PartTerminalLabel(a.current, p), Text(p.label, sizeof p.label),
                            Text(p.secondLabel, sizeof p.secondLabel), "", ""};
    if (p.placement > 0 && p.placement <= kApparatusSymbols) {
      char text[32];
      std::snprintf(text, sizeof text, "(%2i)", +p.placement);
      texts[3] = text;
      const TerminalPlacementRecord& entry = S().terminals.placement[p.placement - 1];
      const int column = entry.column + p.x / 5;
      const int row = p.y > 0 ? entry.row - p.y / 5 : entry.row;
      char reference[32] = {};
      PageGridRefFormat(entry.page, column, row, reference);
      texts[4] = reference;
    }
    RowTexts(list, i, texts, 5);
  }
  record.rowCount = count;
  RowSelect(list, record, count > 0 ? 0 : -1);
}

void FillAppendedTypesList(HWND dialog, int select) {
  AppendedTypesState& a = A();
  a.count = AppendedTypeCount(R());
  a.current = a.count > 0 ? std::clamp(select, 0, a.count - 1) : 0;
  HWND list = GetDlgItem(dialog, kTypesList);
  if (list) {
    SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
    for (int slot = 0; slot < a.count; ++slot) {
      std::string texts[9];
      AppendedTypeRowTexts(slot, texts);
      RowTexts(list, slot, texts, 9);
    }
    TypesListRecord().rowCount = a.count;
    RowSelect(list, TypesListRecord(), a.count > 0 ? a.current : -1);
  }
  Enable(dialog, kAppend, a.count < kApparatusGroups);
  Enable(dialog, kInsert, a.count < kApparatusGroups);
  EnablePartButtons(dialog);
  FillPartBoxList(dialog);
  SymbolGridState& grid = DeviceSymbolGrid();
  grid.part = a.current;
  if (a.count > 0) {
    LoadPartGrid();
    BuildPartGridTexts();
  } else {
    grid.rowCount = 0;
  }
  RefreshSymbolGridCells(dialog);
}

void SelectPartRow(HWND dialog, int row) {
  AppendedTypesState& a = A();
  if (row < 0 || row >= a.count) {
    MessageBeep(MB_OK);
    return;
  }
  a.current = row;
  TypesListRecord().currentRow = row;
  SymbolGridState& grid = DeviceSymbolGrid();
  grid.part = row;
  grid.firstRow = 0;
  LoadPartGrid();
  BuildPartGridTexts();
  RefreshSymbolGridCells(dialog);
  EnablePartButtons(dialog);
  FillPartBoxList(dialog);
  if (R().optionByte & kPartsOwnState) ShowPartStateControls(dialog);
}

// The user's pick of a type in the catalogue and its lists read: false when none.
bool PickType(HWND dialog, DeviceTypeChoice& choice, bool offerCurrent) {
  const ApparatusRecord& r = R();
  const AppendedTypesState& a = A();
  if (offerCurrent) {
    choice.type = r.groupType[a.current];
    choice.construct = r.groupSecond[a.current];
    std::memcpy(choice.manufacturer, r.groupManufacturer[a.current], sizeof choice.manufacturer);
  }
  if (!SelectDeviceTypeFromCatalogue(dialog, DeviceEdit().signCode, -1, &choice.type, &choice.construct, &choice.option,
                                     kDeviceTypeKind, choice.manufacturer) ||
      choice.type <= 0)
    return false;
  return DeviceTypeChoiceRead(dialog, choice);
}

void AppendCatalogueType(HWND dialog, bool insert) {
  if (AppendedTypeChooseAndAdd(dialog, insert ? 1 : 0) == 0) FillAppendedTypesList(dialog, A().current);
}

void ChangeAppendedTypeFromCatalogue(HWND dialog) {
  if (AppendedTypeChooseAndReplace(dialog) == 0) FillAppendedTypesList(dialog, A().current);
}

void RemoveAppendedType(HWND dialog) {
  if (AppendedTypeRemove(dialog) != 0) return;
  if (A().count == 0) {
    for (int id : {kRemove, kPartSign, kChange, kNominal, kMaterialButton}) Enable(dialog, id, false);
    ShowPartStateControls(dialog);
  }
  FillAppendedTypesList(dialog, A().current);
}

void SelectPartNominalData(HWND dialog) {
  if (AppendedTypeNominalChoose(dialog) == 0) FillAppendedTypesList(dialog, A().current);
}

// The current type's state chosen in place over its cell of the state column, among the
// texts of the state combo.
void TypeStateCellEdit(HWND dialog) {
  ApparatusRecord& r = R();
  AppendedTypesState& a = A();
  HWND combo = GetDlgItem(dialog, kStateCombo);
  if (!(r.optionByte & kPartsOwnState) || a.current < 0 || a.current >= a.count || !combo) {
    MessageBeep(MB_OK);
    return;
  }
  char texts[5][64] = {};
  for (int i = 0; i < 5; ++i)
    if (SendMessageA(combo, CB_GETLBTEXTLEN, i, 0) < static_cast<LRESULT>(sizeof texts[i]))
      SendMessageA(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(texts[i]));
  int32_t move = 0;
  const uint8_t chosen = ListCtrlComboEditorRun(dialog, GetDlgItem(dialog, kTypesList), &TypesListRecord(),
                                                kStateColumn, r.groupFlag[a.current], texts[0], texts[1], texts[2],
                                                texts[3], texts[4], &move);
  if (chosen > 4 || chosen == r.groupFlag[a.current]) return;
  r.groupFlag[a.current] = chosen;
  DeviceEdit().recordChanged = 1;
  FillAppendedTypesList(dialog, a.current);
  ShowPartStateControls(dialog);
}

std::string MenuText(int id, const char* fallback) {
  char text[64] = {};
  if (ModuleEll()) ElSysString(id, text, sizeof text);
  return text[0] ? text : cp1250::FromUtf8(fallback);
}

void TypesListContextMenu(HWND dialog) {
  const AppendedTypesState& a = A();
  const UINT full = a.count >= kApparatusGroups ? MF_GRAYED : 0;
  char hint[64] = {};
  if (!ModuleResourceInstance() || LoadStringA(ModuleResourceInstance(), 208, hint, sizeof hint) <= 0)
    std::snprintf(hint, sizeof hint, "%s", "Dupla...");
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  AppendMenuA(menu, MF_STRING | full, kAppend, MenuText(254, "Új....").c_str());
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(menu, MF_STRING | full, kInsert, (MenuText(1555, "Beszúrás....") + "\t  /Insert").c_str());
  AppendMenuA(menu, MF_STRING, kChange, (MenuText(1554, "Módosítás....") + "\t  /" + hint).c_str());
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  const bool removable = a.current >= 0 && a.current < a.count && PartHasNoPlacedItems(a.current);
  AppendMenuA(menu, MF_STRING | (removable ? 0 : MF_GRAYED), kRemove,
              (MenuText(30, "Törlés....") + "\t  /Delete").c_str());
  POINT at{};
  GetCursorPos(&at);
  TrackPopupMenu(menu, TPM_RIGHTBUTTON, at.x, at.y, 0, dialog, nullptr);
  DestroyMenu(menu);
}

// Rows are dragged only while the project may be written.
bool DragAllowed() {
  const ApplDllVezMu* host = ModuleHost();
  return host != nullptr && host->EditAllowed != 0;
}

int& DraggedList() {
  static int list = 0;
  return list;
}

// A dragged row dropped on a row moves there; dropped outside its list it is deleted.
void DragDrop(HWND dialog, int row) {
  if (DraggedList() == kTypesList) {
    if (row < 0) {
      RemoveAppendedType(dialog);
    } else if (row < A().count) {
      MoveAppendedTypeSlots(row);
      FillAppendedTypesList(dialog, A().current);
    }
  } else if (DraggedList() == kMaterialListId) {
    if (row < 0) {
      MaterialRowDelete();
      MaterialListFill(dialog, MaterialEdit().current);
    } else {
      MaterialRowMove(dialog, row);
    }
  }
  DraggedList() = 0;
}

INT_PTR TypesListNotify(HWND dialog, const NMHDR* n) {
  switch (n->code) {
    case LVN_BEGINDRAG:
      if (DragAllowed() && A().count > 0) {
        DraggedList() = kTypesList;
        ListDragBegin(dialog, GetDlgItem(dialog, kTypesList));
      }
      return TRUE;
    case LVN_ITEMCHANGED: {
      const auto* change = reinterpret_cast<const NMLISTVIEW*>(n);
      if ((change->uNewState & LVIS_SELECTED) && !(change->uOldState & LVIS_SELECTED) && change->iItem != A().current)
        SelectPartRow(dialog, change->iItem);
      return TRUE;
    }
    case LVN_KEYDOWN: {
      const auto* key = reinterpret_cast<const NMLVKEYDOWN*>(n);
      if (key->wVKey == VK_DELETE) AppendTypesDeleteKey(dialog);
      if (key->wVKey == VK_INSERT) PostMessageA(dialog, WM_COMMAND, kInsert, 0);
      return TRUE;
    }
    case NM_DBLCLK:
      AppendTypesDoubleClick(dialog, reinterpret_cast<const NMITEMACTIVATE*>(n)->iSubItem);
      return TRUE;
    case NM_RCLICK:
      TypesListContextMenu(dialog);
      return TRUE;
    default:
      return FALSE;
  }
}

void StateComboChanged(HWND dialog) {
  ApparatusRecord& r = R();
  AppendedTypesState& a = A();
  const LRESULT index = SendDlgItemMessageA(dialog, kStateCombo, CB_GETCURSEL, 0, 0);
  if (!(r.optionByte & kPartsOwnState) || index < 0 || index > 4 || a.current < 0 || a.current >= a.count) {
    MessageBeep(MB_OK);
    return;
  }
  r.groupFlag[a.current] = static_cast<uint8_t>(index);
  DeviceEdit().recordChanged = 1;
}

void MaterialCommand(HWND dialog, int id) {
  MaterialEditor& e = MaterialEdit();
  if (id == kMaterialDelete) {
    MaterialRowDelete();
  } else {
    MaterialRowEdit(dialog, id == kMaterialNew ? -1 : id == kMaterialInsert ? -2 : e.current);
  }
  MaterialListFill(dialog, e.current);
}

void InitDialog(HWND dialog) {
  AppendedTypesState& a = A();
  SetDlgSysMenu(dialog);
  DeviceSymbolGrid().firstRow = 0;
  MaterialTableGet(R(), &MaterialEdit().table);
  std::memcpy(&MaterialEdit().table, DeviceEdit().materials, sizeof MaterialEdit().table);
  ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &TypesListRecord(), kListIni);
  ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &BoxListRecord(), kListIni);
  MaterialListColumnsCreate(dialog);
  HWND combo = GetDlgItem(dialog, kStateCombo);
  static const char* const kStates[5] = {"Új berendezés...", "Meglévő berendezés...", "Felhasznált berendezés...",
                                         "Bontandó berendezés...", "Cserélendő berendezés..."};
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  for (const char* state : kStates)
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(cp1250::FromUtf8(state).c_str()));
  a.busy = 0;
  FillAppendedTypesList(dialog, 0);
  MaterialListFill(dialog, 0);
  ShowPartStateControls(dialog);
  CheckDialogBoxInMultiMonitorScreen(dialog);
}

void Destroy(HWND dialog) {
  HWND types = GetDlgItem(dialog, kTypesList), box = GetDlgItem(dialog, kBoxList);
  ListCtrlColumnWidthsSave(&types, &TypesListRecord(), kListIni);
  ListCtrlColumnWidthsSave(&box, &BoxListRecord(), kListIni);
  MaterialListColumnsSave(dialog);
}

bool Command(HWND dialog, int id, int code) {
  AppendedTypesState& a = A();
  ApparatusRecord& r = R();
  // One command at a time: a second press while the first runs is ignored.
  if (a.busy && id != IDCANCEL) return true;
  switch (id) {
    case IDOK:
      std::memcpy(DeviceEdit().materials, &MaterialEdit().table, sizeof DeviceEdit().materials);
      EndDialog(dialog, 1);
      return true;
    case IDCANCEL:
      EndDialog(dialog, 0);
      return true;
    case kAppend:
    case kInsert:
    case kChange:
    case kRemove:
    case kPartSign:
    case kNominal:
      a.busy = 1;
      if (id == kAppend || id == kInsert) AppendCatalogueType(dialog, id == kInsert);
      if (id == kChange) ChangeAppendedTypeFromCatalogue(dialog);
      if (id == kRemove) RemoveAppendedType(dialog);
      if (id == kPartSign) EditPartSignBox(dialog);
      if (id == kNominal) SelectPartNominalData(dialog);
      a.busy = 0;
      return true;
    case kMaterialNew:
    case kMaterialModify:
    case kMaterialDelete:
    case kMaterialInsert:
      MaterialCommand(dialog, id);
      return true;
    case kStateCombo:
      if (code == CBN_SELCHANGE) StateComboChanged(dialog);
      return true;
    case kSymbolName:
      if (code == CBN_SELCHANGE) {
        char text[64] = {};
        GetDlgItemTextA(dialog, kSymbolName, text, sizeof text);
        SelectGridSymbolByName(text, dialog);
      }
      return true;
    case kNoStateCheck:
      r.optionByte = static_cast<uint8_t>(r.optionByte & kPartsNoState ? r.optionByte & ~kPartsNoState
                                                                        : (r.optionByte | kPartsNoState) & ~kPartsOwnState);
      DeviceEdit().recordChanged = 1;
      ShowPartStateControls(dialog);
      return true;
    case kOwnStateCheck:
      if (r.optionByte & kPartsOwnState) {
        r.optionByte = static_cast<uint8_t>(r.optionByte & ~kPartsOwnState);
      } else {
        r.optionByte = static_cast<uint8_t>((r.optionByte | kPartsOwnState) & ~kPartsNoState);
        CopyDeviceStateToParts();
      }
      DeviceEdit().recordChanged = 1;
      ShowPartStateControls(dialog);
      return true;
    case kHelpButton:
      HelpShow(dialog);
      return true;
    default:
      if (id >= kFirstPreview && id <= kLastPreview) {
        DeviceSymbolGridClick(dialog, id, nullptr);
        return true;
      }
      return false;
  }
}

}  // namespace

int AppendedTypeChooseAndAdd(HWND owner, int32_t insert) {
  if (AppendedTypeCount(R()) >= kApparatusGroups) {
    MessageBeep(MB_OK);
    return -1;
  }
  DeviceTypeChoice choice;
  if (!PickType(owner, choice, false)) return -1;
  return AppendedTypeAdd(owner, choice, insert);
}

int AppendedTypeChooseAndReplace(HWND owner, SymbolOrBoxChooser chooseSymbolOrBox) {
  DeviceTypeChoice choice;
  if (A().current < 0 || A().current >= A().count || !PickType(owner, choice, true)) return -1;
  return AppendedTypeReplace(owner, choice, chooseSymbolOrBox);
}

int AppendedTypeNominalChoose(HWND owner) {
  AppendedTypesState& a = A();
  ApparatusRecord& r = R();
  if (a.current < 0 || a.current >= kApparatusGroups) {
    MessageBeep(MB_OK);
    return -1;
  }
  // A slot past the types in use has no type either.
  if (a.current >= a.count || r.groupType[a.current] <= 0) {
    ModuleMessageBox(owner, kNoCatalogueType, "", kStopIcon, 0);
    return kNoCatalogueType;
  }
  int32_t construct = r.groupSecond[a.current];
  char nominal[63] = {};
  if (!ChooseNominalDataFromCatalogue(owner, r.groupType[a.current], r.groupManufacturer[a.current], &construct,
                                      nominal))
    return -1;
  RecordTextSet(r.groupNominal[a.current], nominal);
  r.groupSecond[a.current] = static_cast<int16_t>(construct);
  DeviceEdit().recordChanged = 1;
  return 0;
}

void AppendedTypesListFill(HWND dialog, int32_t select) { FillAppendedTypesList(dialog, select); }

void AppendedTypeStateControlsShow(HWND dialog) { ShowPartStateControls(dialog); }

INT_PTR CALLBACK AppendTypesDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      InitDialog(dialog);
      return TRUE;
    case WM_COMMAND:
      return Command(dialog, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case WM_NOTIFY: {
      const auto* n = reinterpret_cast<const NMHDR*>(lParam);
      if (n->idFrom == static_cast<UINT_PTR>(kTypesList)) return TypesListNotify(dialog, n);
      if (n->idFrom == static_cast<UINT_PTR>(kMaterialListId)) {
        if (n->code == LVN_BEGINDRAG) DraggedList() = DragAllowed() ? kMaterialListId : 0;
        return MaterialListNotify(dialog, n, DragAllowed() ? 1 : 0);
      }
      return FALSE;
    }
    case WM_MOUSEMOVE:
      ListDragTrack(wParam, lParam, 1);
      return FALSE;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
      // The dialog holds the mouse only while a row is dragged.
      if (GetCapture() != dialog) return FALSE;
      DragDrop(dialog, ListDragEnd(lParam));
      return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item->CtlID >= static_cast<UINT>(kFirstPreview) && item->CtlID <= static_cast<UINT>(kLastPreview)) {
        DeviceSymbolGridCellDraw(dialog, static_cast<int32_t>(item->CtlID), static_cast<int32_t>(item->CtlID) - kFirstPreview);
        return TRUE;
      }
      return FALSE;
    }
    case WM_VSCROLL:
      ScrollSymbolGrid(LOWORD(wParam), dialog);
      return TRUE;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == kRestoreWidths || wParam == static_cast<WPARAM>(kRestoreWidths)) {
        ListCtrlColumnWidthsSet(GetDlgItem(dialog, kTypesList), TypesListRecord().storedWidths, 9);
        ListCtrlColumnWidthsSet(GetDlgItem(dialog, kBoxList), BoxListRecord().storedWidths, 5);
        return TRUE;
      }
      return FALSE;
    case WM_HELP:
      HelpShow(dialog);
      return TRUE;
    case WM_DESTROY:
      Destroy(dialog);
      return FALSE;
    default:
      return FALSE;
  }
}

namespace {

char g_sign[8] = {};

INT_PTR CALLBACK PartSignDlgProc(HWND box, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      SendDlgItemMessageA(box, kPartSign, EM_LIMITTEXT, 6, 0);
      SetDlgItemTextA(box, kPartSign, g_sign);
      DialogPlaceBelowAnchor(box);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        char text[8] = {};
        GetDlgItemTextA(box, kPartSign, text, 7);
        if (PartSignInUse(text, A().current)) {
          if (ModuleMessageBox(box, kSignTaken, text, 48, MB_OKCANCEL) == IDOK) return TRUE;
          EndDialog(box, IDCANCEL);
          return TRUE;
        }
        std::memcpy(g_sign, text, sizeof g_sign);
        EndDialog(box, IDOK);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(box, IDCANCEL);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace

void AppendTypesDeleteKey(HWND dialog) { PostMessageA(dialog, WM_COMMAND, kRemove, 0); }

void AppendTypesDoubleClick(HWND dialog, int32_t column) {
  switch (column) {
    case 0:
      PostMessageA(dialog, WM_COMMAND, kPartSign, 0);
      return;
    case 1:
    case 2:
      PostMessageA(dialog, WM_COMMAND, kChange, 0);
      return;
    case 3:
    case 4:
    case 5:
      PostMessageA(dialog, WM_COMMAND, kNominal, 0);
      return;
    case kStateColumn:
      TypeStateCellEdit(dialog);
      return;
    default:
      MessageBeep(MB_OK);
  }
}

int EditPartSignBox(HWND dialog) {
  AppendedTypesState& a = A();
  ApparatusRecord& r = R();
  if (a.current < 0 || a.current >= AppendedTypeCount(r)) {
    MessageBeep(MB_OK);
    return 0;
  }
  std::memset(g_sign, 0, sizeof g_sign);
  std::memcpy(g_sign, r.groupName[a.current], 6);
  if (dialog) DialogAnchorControl() = GetDlgItem(dialog, kPartSign);
  if (DialogBoxParamA(ModuleResourceInstance(), "ConnectDeviceSignSetBox", dialog, PartSignDlgProc, 0) != IDOK)
    return 0;
  RecordTextSet(r.groupName[a.current], g_sign);
  DeviceEdit().recordChanged = 1;
  DeviceEdit().marksToRefresh = 1;
  if (dialog) FillAppendedTypesList(dialog, a.current);
  return 1;
}

int AppendTypesBox(HWND dialog, DLGPROC procedure) {
  AppendedTypesState& a = A();
  ApparatusStore& s = S();
  ApparatusRecord& r = s.record;
  DeviceEditState& d = DeviceEdit();
  a.recordCopy.reset(new (std::nothrow) ApparatusRecord);
  a.symbolCopy.reset(new (std::nothrow) ApparatusSymbolBlock);
  a.terminalCopy.reset(new (std::nothrow) ApparatusTerminalBlock);
  auto release = [&]() {
    FreeDevicePartsBackup();
    a.recordCopy.reset();
    a.symbolCopy.reset();
    a.terminalCopy.reset();
  };
  if (!a.recordCopy || !a.symbolCopy || !a.terminalCopy) {
    release();
    return 0;
  }
  // The device dialog's list windows show the flat rows, which the dialog rebuilds.
  DeviceDialogWindows& windows = DeviceWindows();
  const bool boxListOpen = windows.boxList != nullptr, symbolListOpen = windows.symbolList != nullptr;
  if (boxListOpen) CloseBoxTerminalListWindow();
  if (symbolListOpen) CloseSymbolListWindow();
  auto reopen = [&]() {
    if (dialog && boxListOpen) OpenBoxTerminalListWindow(dialog);
    if (dialog && symbolListOpen) OpenSymbolListWindow(dialog);
  };
  // The copies come first, so that Cancel gives back even the base counts as they were.
  *a.recordCopy = r;
  *a.symbolCopy = s.symbols;
  *a.terminalCopy = s.terminals;
  if (r.groupType[0] <= 0) {
    r.tableAStart = r.symbolCount;
    r.tableBStart = r.terminalCount;
  }
  const int32_t dirty[4] = {d.recordChanged, d.symbolsChanged, d.terminalsChanged, d.marksToRefresh};
  d.recordChanged = d.symbolsChanged = d.terminalsChanged = d.marksToRefresh = 0;
  SymbolGridState& grid = DeviceSymbolGrid();
  const int32_t selected = grid.selectedId, firstRow = grid.firstRow, partRows = grid.partRows, part = grid.part;
  if (SaveDevicePartsBackup() != 0) {
    d.recordChanged = dirty[0];
    d.symbolsChanged = dirty[1];
    d.terminalsChanged = dirty[2];
    d.marksToRefresh = dirty[3];
    release();
    reopen();
    return 0;
  }
  a.current = 0;
  grid.partRows = 1;
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "KeszulekHozzafuzBox", dialog,
                                          procedure ? procedure : AppendTypesDlgProc, 0);
  SetNewHwnd(dialog);
  grid.partRows = partRows;
  grid.part = part;
  grid.firstRow = firstRow;
  grid.selectedId = selected;
  const bool changed = d.recordChanged || d.symbolsChanged || d.terminalsChanged || d.marksToRefresh;
  if (result == 1) {
    if (changed) RestoreDevicePartsBackup(a.symbolCopy.get(), a.terminalCopy.get());
    d.recordChanged |= dirty[0];
    d.symbolsChanged |= dirty[1];
    d.terminalsChanged |= dirty[2];
    d.marksToRefresh |= dirty[3];
    if (dialog) ShowTypeButtons(dialog);
  } else {
    r = *a.recordCopy;
    s.symbols = *a.symbolCopy;
    s.terminals = *a.terminalCopy;
    d.symbolCount = r.symbolCount;
    d.terminalCount = r.terminalCount;
    d.recordChanged = dirty[0];
    d.symbolsChanged = dirty[1];
    d.terminalsChanged = dirty[2];
    d.marksToRefresh = dirty[3];
  }
  if (dialog && grid.partRows == 0) BuildDeviceGridTexts(0);
  release();
  reopen();
  return result == 1 ? 1 : 0;
}

}  // namespace modulelib
