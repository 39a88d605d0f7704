// The type buttons of the device dialogs, and the type change and removal.
#include "plans/device_type.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "catpicker.h"
#include "cp1250.h"
#include "moduleentry/module_entry.h"
#include "frame/module_shell.h"
#include "frame/name_lists.h"
#include "paths.h"
#include "plans/device_appended_types.h"
#include "plans/device_edit.h"
#include "plans/device_nominal.h"
#include "plans/device_placement.h"
#include "plans/device_signs.h"
#include "moduleentry/module_boxes.h"
#include "stores/record_text.h"
#include "qualified_db.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/catalogue_records.h"
#include "volmarkmain.h"
#include "win32_user.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr int kTypeButtons[3] = {10305, 1640, 10214};
constexpr int kWithoutTypeButton = 10304;
constexpr int kTypeText = 1690, kManufacturerText = 4102;
constexpr int kNominalLabels[3] = {1628, 1629, 1630};

constexpr int32_t kLibraryMissing = 11, kPlacedRefused = 104, kSymbolNotInType = 105;
constexpr int32_t kSymbolWithoutRow = 124, kTooFewTerminals = 125, kTooManyParts = 290;
constexpr int32_t kDeviceTypeKind = 34;
constexpr int kOwnCatalogueUnit = 12;
constexpr int32_t kStopIcon = 16;
constexpr int kTerminalEntrySize = 123, kTerminalEntriesAt = 8;

using SetKeszulekTipusProc = decltype(&SetKeszulekTipus);

void Message(HWND owner, int32_t id, const char* what) {
  if (owner) ModuleMessageBox(owner, id, what, kStopIcon, 0);
}

int TerminalListCount(const uint8_t* list) {
  int16_t count = 0;
  std::memcpy(&count, list, sizeof count);
  return std::clamp<int>(count, 0, kApparatusTerminals);
}

int SymbolListCount() { return std::clamp<int>(CatalogueRecords().symbols.count, 0, kApparatusSymbols); }

bool AnyPartPlaced(const ApparatusStore& s) {
  for (int b = 0; b < kApparatusSymbols; ++b)
    if (s.symbols.symbol[b].placed > 0 || s.terminals.placement[b].state > 0) return true;
  for (const TerminalPointRecord& point : s.terminals.point)
    if (point.placement > 0) return true;
  return false;
}

// The parts of the appended types, which follow the base type's in both blocks.
struct AppendedParts {
  int symbols = 0;
  int terminals = 0;
};
AppendedParts AppendedPartCounts(const ApparatusRecord& r) {
  AppendedParts parts;
  if (r.groupType[0] <= 0) return parts;
  for (int i = 0; i < kApparatusGroups && r.groupType[i] > 0; ++i) {
    parts.symbols += std::max<int>(r.tableA[i], 0);
    parts.terminals += std::max<int>(r.tableB[i], 0);
  }
  return parts;
}

// The chosen type's numbers, counts, names, fields and manufacturer in the record and the
// edit buffers.
void StoreChosenType(const DeviceTypeChoice& choice, uint8_t representation, int symbols, int terminals) {
  ApparatusRecord& r = Apparatus().record;
  DeviceEditState& d = DeviceEdit();
  r.typeNumber = static_cast<int16_t>(choice.type);
  r.secondNumber = static_cast<int16_t>(choice.construct);
  r.symbolCount = static_cast<int16_t>(symbols);
  r.terminalCount = static_cast<int16_t>(terminals);
  std::memset(r.typeText, 0, sizeof r.typeText);
  RecordTextSet(r.typeText, choice.typeName);
  RecordTextSet(r.nominal, choice.nominal);
  std::memcpy(r.nominalFieldName, choice.fieldNames, sizeof choice.fieldNames);
  std::memcpy(r.manufacturer, choice.manufacturer, sizeof r.manufacturer);
  r.kindBits = static_cast<uint8_t>((r.kindBits & ~6) | representation);
  d.typeNumber = choice.type;
  d.construct = choice.construct;
  d.optionB = static_cast<uint8_t>(choice.option);
  d.representation = representation;
  RecordTextSet(d.typeText, r.typeText);
  RecordTextSet(d.nominal, r.nominal);
  std::memcpy(d.manufacturer, choice.manufacturer, sizeof d.manufacturer);
}

void ShowChosenType(HWND owner) {
  if (!owner) return;
  const ApparatusRecord& r = Apparatus().record;
  ShowDeviceFieldsAndManufacturer(owner);
  SetDlgItemTextA(owner, kTypeText, r.typeText);
  SetNominalDataLabels(owner, r.nominalFieldName, kNominalLabels);
  ShowNominalDataValues(owner, r.typeNumber, r.nominal);
}

// A type with both lists that can be drawn either way keeps one of them: the device's own
// choice decides, else `decides` (1 symbols, 0 box, -1 undecided), else the setting. The
// representation byte: 3 symbols, 5 box, 0 when the type offers one way only.
template <class Decides>
uint8_t ChooseRepresentation(HWND owner, int32_t bothOffered, int& symbols, int& terminals, Decides decides) {
  if (symbols <= 0 || terminals <= 0 || !bothOffered) return 0;
  const uint8_t own = Apparatus().record.kindBits;
  const int decided = (own & 6) ? ((own & 2) ? 1 : 0) : decides();
  const bool asSymbols = decided >= 0 ? decided == 1 : SymbolOrBoxChoice(owner) == 6;
  (asSymbols ? terminals : symbols) = 0;
  return asSymbols ? 3 : 5;
}

// The chosen type's names, field definitions and both lists from its catalogue; false
// when the catalogue cannot be opened.
bool ReadChosenType(HWND owner, DeviceTypeChoice& choice) {
  char name[25] = {};
  std::memcpy(name, choice.manufacturer, 24);
  // An empty reference is the project's own catalogue, which the picker leaves open for
  // the caller to read and close.
  const bool own = name[0] == 0;
  const int unit = own ? kOwnCatalogueUnit : OpenQualifiedDataBase_Manufacturer(owner, 5, name, 1);
  if (unit <= 11) return false;
  DataBaseNameRead(unit, 3, choice.type, choice.typeName, 37);
  if (choice.construct > 0) DataBaseNameRead(unit, 4, choice.construct, choice.nominal, 63);
  AttributeRecordClear();
  int16_t group = 0;
  int length = 0;
  if (DataBaseSegmensRead(unit, 3, choice.type, 2, &group, sizeof group, &length) == 0 && length == 2 && group > 0)
    AttributeRecordRead(unit, group);
  for (int i = 0; i < 3; ++i) RecordTextSet(choice.fieldNames[i], CatalogueRecords().attributes[i]);
  NormalizeNominalDataText(choice.nominal);
  DeviceTypeList248Read(unit, choice.type);
  DeviceTypeListRead(unit, choice.type);
  choice.terminalWord = RecordWordRead(unit, choice.type);
  uint8_t data[39] = {};
  DataRecordV10Read(unit, 3, choice.type, 12, data);
  choice.bothOffered = data[6] & 1;
  if (own) DataBaseUnitClose(unit);
  return true;
}

}  // namespace

bool DeviceTypeChoiceRead(HWND owner, DeviceTypeChoice& choice) { return ReadChosenType(owner, choice); }

void ShowTypeButtons(HWND dialog) {
  const bool typed = Apparatus().record.typeNumber > 0;
  for (int id : kTypeButtons) EnableWindow(GetDlgItem(dialog, id), typed);
  HWND button = GetDlgItem(dialog, kWithoutTypeButton);
  EnableWindow(button, TRUE);
  SetWindowTextA(button, typed ? "Típus nélkül"_cp.c_str() : "Típus nélkül >>>"_cp.c_str());
}

int SelectDeviceTypeFromCatalogue(HWND owner, const char* signCode, int32_t symbol, int32_t* type,
                                  int32_t* construct, int32_t* option, int32_t kind, uint8_t* manufacturer) {
  HMODULE library = StartedCatpicker(owner);
  if (library == nullptr) return 0;
  int chosen = 0;
  auto pick = reinterpret_cast<SetKeszulekTipusProc>(GetProcAddress(library, "SetKeszulekTipus"));
  if (pick == nullptr) {
    Message(owner, kLibraryMissing, "Proc: SetKeszulekTipus");
  } else {
    char sign[5] = {};
    std::snprintf(sign, sizeof sign, "%.3s", signCode ? signCode : "");
    char reference[34] = {};
    std::memcpy(reference, manufacturer, 33);
    chosen = pick(owner, sign, symbol, type, construct, option, kind, reference) ? 1 : 0;
    if (chosen) std::memcpy(manufacturer, reference, 33);
  }
  FreeLibrary(library);
  return chosen;
}

int AssignDeviceTypeFromCatalogue(HWND owner, int32_t checkSymbol, int32_t refuseWhenPlaced) {
  ApparatusStore& s = Apparatus();
  DeviceEditState& d = DeviceEdit();
  if (refuseWhenPlaced && d.device > 0 && AnyPartPlaced(s)) {
    Message(owner, kPlacedRefused, "");
    return 0;
  }
  DeviceTypeChoice choice;
  choice.type = d.typeNumber;
  choice.construct = d.construct;
  std::memcpy(choice.manufacturer, d.manufacturer, sizeof choice.manufacturer);
  const int32_t placing = checkSymbol ? DevicePlacingState().symbolNumber : -1;
  if (!SelectDeviceTypeFromCatalogue(owner, d.signCode, placing, &choice.type, &choice.construct, &choice.option,
                                     kDeviceTypeKind, choice.manufacturer) ||
      choice.type <= 0)
    return 0;
  if (!ReadChosenType(owner, choice)) return 1;
  DeviceTypeSymbolList& symbols = CatalogueRecords().symbols;
  uint8_t* terminals = DeviceTypeTerminalList();
  int symbolCount = SymbolListCount();
  int terminalCount = TerminalListCount(terminals);
  const uint8_t representation =
      ChooseRepresentation(owner, choice.bothOffered, symbolCount, terminalCount, [&d]() {
        return (d.representation & 6) ? (d.representation & 2 ? 1 : 0) : -1;
      });
  if (checkSymbol) {
    bool found = false;
    for (int i = 0; i < symbolCount && !found; ++i) found = symbols.entry[i].value == placing;
    if (!found) {
      Message(owner, kSymbolNotInType, "");
      RecordTextSet(d.typeText, "Nincs tipusa");
      d.nominal[0] = 0;
      return 1;
    }
  }
  StoreChosenType(choice, representation, symbolCount, terminalCount);
  std::memset(&s.symbols.symbol, 0, sizeof s.symbols.symbol);
  std::memset(&s.terminals.point, 0, sizeof s.terminals.point);
  for (int i = 0; i < terminalCount; ++i)
    TerminalEntryToRecord(terminals + kTerminalEntriesAt + kTerminalEntrySize * i, s.terminals.point[i]);
  for (int i = 0; i < symbolCount; ++i) SymbolEntryToRecord(symbols.entry[i], s.symbols.symbol[i]);
  d.recordChanged = d.symbolsChanged = d.terminalsChanged = 1;
  ShowChosenType(owner);
  return 1;
}

int MapPlacedSymbolsToType(HWND owner, int32_t oldSymbols, int32_t oldTerminals, int16_t* map) {
  const ApparatusStore& s = Apparatus();
  oldSymbols = std::clamp<int32_t>(oldSymbols, 0, kApparatusSymbols);
  oldTerminals = std::clamp<int32_t>(oldTerminals, 0, kApparatusTerminals);
  int lastAttached = -1;
  for (int i = 0; i < oldTerminals; ++i)
    if (s.terminals.point[i].placement > 0) lastAttached = i;
  if (TerminalListCount(DeviceTypeTerminalList()) < lastAttached + 1) {
    Message(owner, kTooFewTerminals, "");
    return kTooFewTerminals;
  }
  const DeviceTypeSymbolList& list = CatalogueRecords().symbols;
  const int newCount = SymbolListCount();
  for (int i = 0; i < kApparatusSymbols; ++i) map[i] = -1;
  bool settled[kApparatusSymbols] = {};
  for (int b = 0; b < oldSymbols && b < newCount; ++b) {
    const ApparatusSymbolRecord& row = s.symbols.symbol[b];
    if (row.placed > 0 && list.entry[b].value == row.symbolNumber) {
      map[b] = static_cast<int16_t>(b);
      settled[b] = true;
    }
  }
  for (int b = 0; b < oldSymbols; ++b) {
    const ApparatusSymbolRecord& row = s.symbols.symbol[b];
    if (row.placed <= 0 || settled[b]) continue;
    int to = 0;
    while (to < newCount && (map[to] >= 0 || list.entry[to].value != row.symbolNumber)) ++to;
    if (to == newCount) {
      Message(owner, kSymbolWithoutRow, "");
      return kSymbolWithoutRow;
    }
    map[to] = static_cast<int16_t>(b);
  }
  return 0;
}

void MergeTerminalEntries(int32_t oldCount, ApparatusTerminalBlock& block, const uint8_t* newList) {
  const int newCount = TerminalListCount(newList);
  oldCount = std::clamp<int32_t>(oldCount, 0, kApparatusTerminals);
  const auto old = std::make_unique<ApparatusTerminalBlock>(block);
  std::vector<bool> taken(newCount, false);
  for (int i = 0; i < newCount; ++i) {
    TerminalPointRecord& point = block.point[i];
    TerminalEntryToRecord(newList + kTerminalEntriesAt + kTerminalEntrySize * i, point);
    point.placement = point.x = point.y = 0;
  }
  std::vector<bool> matched(oldCount, false);
  for (int o = 0; o < oldCount; ++o) {
    const TerminalPointRecord& was = old->point[o];
    for (int i = 0; i < newCount; ++i) {
      if (taken[i] || strncmp(was.number, block.point[i].number, sizeof was.number) != 0) continue;
      block.point[i].placement = was.placement;
      block.point[i].x = was.x;
      block.point[i].y = was.y;
      taken[i] = matched[o] = true;
      break;
    }
  }
  // An attachment whose terminal name the new type lacks still needs a record within the
  // new list, or the drawing would point past the device's terminals.
  for (int o = 0; o < oldCount; ++o) {
    const TerminalPointRecord& was = old->point[o];
    if (matched[o] || was.placement <= 0) continue;
    for (int i = 0; i < std::min<int>(oldCount, newCount); ++i) {
      if (block.point[i].placement > 0) continue;
      block.point[i].placement = was.placement;
      block.point[i].x = was.x;
      block.point[i].y = was.y;
      break;
    }
  }
}

int ReplaceDeviceTypeWith(HWND owner, const DeviceTypeChoice& choice) {
  ApparatusStore& s = Apparatus();
  ApparatusRecord& r = s.record;
  DeviceEditState& d = DeviceEdit();
  const DeviceTypeSymbolList& list = CatalogueRecords().symbols;
  const uint8_t* terminalList = DeviceTypeTerminalList();
  int newSymbols = SymbolListCount();
  int newTerminals = TerminalListCount(terminalList);
  const uint8_t representation = ChooseRepresentation(owner, choice.bothOffered, newSymbols, newTerminals, []() {
    return PlacedKindOnly(1, 0) ? 1 : PlacedKindOnly(0, 1) ? 0 : -1;
  });
  const AppendedParts appended = AppendedPartCounts(r);
  const bool hasAppended = r.groupType[0] > 0;
  const int oldSymbols = std::clamp<int>(hasAppended ? r.tableAStart : r.symbolCount, 0, kApparatusSymbols);
  const int oldTerminals = std::clamp<int>(hasAppended ? r.tableBStart : r.terminalCount, 0, kApparatusTerminals);
  int16_t map[kApparatusSymbols];
  if (const int refused = MapPlacedSymbolsToType(owner, oldSymbols, oldTerminals, map)) return refused;
  if (newSymbols + appended.symbols > kApparatusSymbols || newTerminals + appended.terminals > kApparatusTerminals) {
    Message(owner, kTooManyParts, "");
    return kTooManyParts;
  }
  // The old blocks, from which the moved rows and the appended types' parts come back.
  const auto oldBlock = std::make_unique<ApparatusSymbolBlock>(s.symbols);
  const auto oldPoints = std::make_unique<ApparatusTerminalBlock>(s.terminals);
  std::memset(s.symbols.symbol, 0, sizeof s.symbols.symbol);
  for (int i = 0; i < newSymbols; ++i) {
    ApparatusSymbolRecord& row = s.symbols.symbol[i];
    if (map[i] >= 0) {
      row = oldBlock->symbol[map[i]];
      if (d.symbolRow == map[i]) d.symbolRow = i;
    }
    SymbolEntryToRecord(list.entry[i], row);
  }
  for (int i = 0; i < appended.symbols && oldSymbols + i < kApparatusSymbols; ++i)
    s.symbols.symbol[newSymbols + i] = oldBlock->symbol[oldSymbols + i];
  if (newTerminals > 0) MergeTerminalEntries(oldTerminals, s.terminals, terminalList);
  for (int i = newTerminals; i < kApparatusTerminals; ++i) s.terminals.point[i] = TerminalPointRecord{};
  for (int i = 0; i < appended.terminals && oldTerminals + i < kApparatusTerminals; ++i)
    s.terminals.point[newTerminals + i] = oldPoints->point[oldTerminals + i];

  StoreChosenType(choice, representation, newSymbols + appended.symbols, newTerminals + appended.terminals);
  if (hasAppended) {
    r.tableAStart = static_cast<int16_t>(newSymbols);
    r.tableBStart = static_cast<int16_t>(newTerminals);
  }
  r.terminalDevice = static_cast<uint8_t>(choice.terminalWord);
  d.recordChanged = d.symbolsChanged = d.terminalsChanged = d.marksToRefresh = 1;
  ShowChosenType(owner);
  return 0;
}

void ReplaceDeviceType(HWND owner) {
  const ApparatusRecord& r = Apparatus().record;
  DeviceTypeChoice choice;
  choice.type = r.typeNumber;
  choice.construct = r.secondNumber;
  std::memcpy(choice.manufacturer, r.manufacturer, sizeof choice.manufacturer);
  if (!SelectDeviceTypeFromCatalogue(owner, DeviceEdit().signCode, -1, &choice.type, &choice.construct,
                                     &choice.option, kDeviceTypeKind, choice.manufacturer) ||
      choice.type <= 0)
    return;
  if (!ReadChosenType(owner, choice)) return;
  ReplaceDeviceTypeWith(owner, choice);
}

int RemoveDeviceType(HWND owner) {
  ApparatusStore& s = Apparatus();
  ApparatusRecord& r = s.record;
  if (r.typeNumber <= 0) {
    EditTypelessDeviceBox(owner);
    return 1;
  }
  const int symbols = std::clamp<int>(r.symbolCount, 0, kApparatusSymbols);
  const int terminals = std::clamp<int>(r.terminalCount, 0, kApparatusTerminals);
  int answer = IDNO;
  if (symbols > 0 || terminals > 0) {
    bool placed = false;
    for (int b = 0; b < kApparatusSymbols; ++b)
      placed = placed || (b < symbols && s.symbols.symbol[b].placed > 0) || s.terminals.placement[b].state > 0;
    if (!placed && r.singleLinePage > 0)
      answer = ModuleMessageBox(owner, -1, "A típus nélküli készülék megtartsa a névleges adatokat?"_cp, 32, 3);
    else
      answer = ModuleMessageBox(owner, 407, "", 32, 3);
    if (answer != IDYES && answer != IDNO) return 1;
  }
  // The default device in new buffers, over which the kept rows come back.
  const auto oldSymbols = std::make_unique<ApparatusSymbolBlock>(s.symbols);
  const auto oldTerminals = std::make_unique<ApparatusTerminalBlock>(s.terminals);
  ApparatusRecordDefaults(0, 1, 1);
  for (int b = 0; b < symbols; ++b) {
    ApparatusSymbolRecord& row = s.symbols.symbol[b];
    const ApparatusSymbolRecord& old = oldSymbols->symbol[b];
    if (answer == IDYES) {
      row = old;
    } else if (old.placed > 0) {
      // A placed symbol keeps its placement and takes the default texts.
      ApparatusSymbolRecord texts = row;
      row = old;
      std::memcpy(row.terminalList, texts.terminalList, sizeof row.terminalList);
      for (int j = 0; j < 16; ++j) std::memcpy(row.terminalText[j].text, texts.terminalText[j].text, 9);
      std::memset(row.terminalLabel, 0, sizeof row.terminalLabel);
      std::memset(row.freeText, 0, sizeof row.freeText);
    }
  }
  for (int i = 0; i < terminals; ++i) {
    TerminalPointRecord& point = s.terminals.point[i];
    const TerminalPointRecord& old = oldTerminals->point[i];
    if (answer == IDYES) {
      point = old;
    } else {
      TerminalPointRecord texts = point;
      point = old;
      std::memcpy(point.number, texts.number, sizeof point.number);
      std::memcpy(point.label, texts.label, sizeof point.label);
    }
  }
  std::memcpy(s.terminals.placement, oldTerminals->placement, sizeof s.terminals.placement);
  // The appended types go with the type, their designations and states too.
  ClearAppendedTypes(r);
  std::memset(r.groupName, 0, sizeof r.groupName);
  std::memset(r.groupFlag, 0, sizeof r.groupFlag);
  RecordTextSet(r.typeText, "Típus nélkül"_cp);
  if (answer != IDYES) {
    std::memset(r.nominal, 0, sizeof r.nominal);
    std::memset(r.nominalFieldName, 0, sizeof r.nominalFieldName);
  }
  std::memset(r.manufacturer, 0, sizeof r.manufacturer);
  r.symbolCount = kApparatusSymbols;
  r.terminalCount = kApparatusTerminals;
  r.typeNumber = r.secondNumber = -1;
  DeviceEditState& d = DeviceEdit();
  d.typeNumber = d.construct = -1;
  RecordTextSet(d.typeText, r.typeText);
  std::memcpy(d.nominal, r.nominal, sizeof d.nominal);
  std::memset(d.manufacturer, 0, sizeof d.manufacturer);
  d.recordChanged = d.symbolsChanged = d.terminalsChanged = d.marksToRefresh = 1;
  if (owner) {
    SetDlgItemTextA(owner, kTypeText, r.typeText);
    SetDlgItemTextA(owner, kManufacturerText, "");
    SetNominalDataLabels(owner, r.nominalFieldName, kNominalLabels);
    ShowNominalDataValues(owner, r.typeNumber, r.nominal);
  }
  return 0;
}

int UpdateTypeButtonCaption(HWND dialog) {
  static char change[17] = {}, append[17] = {};
  if (!change[0]) {
    std::snprintf(change, sizeof change, "%.16s", "Típus módosít.."_cp.c_str());
    std::snprintf(append, sizeof append, "%.16s", "Hozzáfűz....."_cp.c_str());
    if (ModuleResourceInstance()) {
      char text[17] = {};
      if (LoadStringA(ModuleResourceInstance(), 193, text, sizeof text) > 0) std::memcpy(change, text, sizeof text);
      if (LoadStringA(ModuleResourceInstance(), 194, text, sizeof text) > 0) std::memcpy(append, text, sizeof text);
    }
  }
  HWND button = GetDlgItem(dialog, kTypeText);
  const ApparatusStore& s = Apparatus();
  const DeviceEditState& d = DeviceEdit();
  if (d.device <= 0) {
    SetWindowTextA(button, change);
    EnableWindow(button, TRUE);
    return 1;
  }
  if (s.record.typeNumber <= 0) {
    SetWindowTextA(button, "-");
    EnableWindow(button, FALSE);
    return 1;
  }
  bool placed = false;
  for (int b = 0; b < kApparatusSymbols; ++b)
    placed = placed || s.symbols.symbol[b].placed > 0 || s.terminals.placement[b].state > 0;
  EnableWindow(button, TRUE);
  SetWindowTextA(button, placed ? append : change);
  return placed ? 0 : 1;
}

}  // namespace modulelib
