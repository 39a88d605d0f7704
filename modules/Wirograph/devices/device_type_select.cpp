// The type choice of a stored device: the catalogue's lists of the chosen type, the part
// correspondence with its check, and the rebuild of the device's part records.
#include "devices/device_type_select.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "devices/device_edit_state.h"
#include "devices/type_change_check.h"
#include "devices/type_change_match.h"
#include "moduleentry/module_entry.h"
#include "plans/device_appended_types.h"
#include "plans/device_edit.h"
#include "plans/device_signs.h"
#include "plans/device_type.h"
#include "stores/apparatus.h"
#include "stores/catalogue_records.h"
#include "stores/record_text.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kDeviceTypeKind = 34;
constexpr int32_t kTooManyParts = 290;
constexpr int32_t kTerminalEntriesAt = 8, kTerminalEntrySize = 123;
constexpr size_t kShiftByteAt = 2517;
// Representation flags (+13390): decided, shown by its symbols, shown as a box.
constexpr uint8_t kDecided = 1, kAsSymbols = 2, kAsBox = 4;

int32_t TerminalListCount(const uint8_t* list) {
  int16_t count = 0;
  std::memcpy(&count, list, sizeof count);
  return std::clamp<int32_t>(count, 0, kApparatusTerminals);
}

int32_t SymbolListCount() { return std::clamp<int32_t>(CatalogueRecords().symbols.count, 0, kApparatusSymbols); }

// The base parts of the device (the main type's, before its appended types').
struct BaseCounts {
  int32_t symbols, terminals, appendedSymbols, appendedTerminals;
};
BaseCounts Counts(const ApparatusRecord& r) {
  const bool appended = r.groupType[0] > 0;
  const int32_t symbols = std::clamp<int32_t>(r.symbolCount, 0, kApparatusSymbols);
  const int32_t terminals = std::clamp<int32_t>(r.terminalCount, 0, kApparatusTerminals);
  const int32_t baseSymbols = appended ? std::clamp<int32_t>(r.tableAStart, 0, symbols) : symbols;
  const int32_t baseTerminals = appended ? std::clamp<int32_t>(r.tableBStart, 0, terminals) : terminals;
  return {baseSymbols, baseTerminals, symbols - baseSymbols, terminals - baseTerminals};
}

bool AnySymbolPlaced(const ApparatusStore& d, int32_t count) {
  for (int32_t i = 0; i < count; ++i)
    if (d.symbols.symbol[i].placed > 0) return true;
  return false;
}

bool AnyBoxPlaced(const ApparatusStore& d, int32_t count) {
  for (int32_t i = 0; i < count; ++i)
    if (d.terminals.point[i].placement > 0) return true;
  return false;
}

// A type that can be shown either way keeps one of its lists: the device's decided
// flags, else what is placed, else the user's choice. 0 a type shown one way only, -1
// cancelled.
int32_t Representation(HWND owner, const ApparatusStore& d, const BaseCounts& base, bool both, int32_t& symbols,
                       int32_t& terminals) {
  if (!both || symbols <= 0 || terminals <= 0) return 0;
  uint8_t flags = d.record.kindBits;
  if (!(flags & kDecided)) {
    const bool symbolPlaced = AnySymbolPlaced(d, base.symbols), boxPlaced = AnyBoxPlaced(d, base.terminals);
    if (symbolPlaced && !boxPlaced) flags = kDecided | kAsSymbols;
    else if (boxPlaced && !symbolPlaced) flags = kDecided | kAsBox;
    else {
      const int32_t answer = ChooseSymbolOrBoxParts(owner);
      if (answer == 2) return -1;
      flags = static_cast<uint8_t>(kDecided | (answer == 6 ? kAsSymbols : kAsBox));
    }
  }
  (flags & kAsSymbols ? terminals : symbols) = 0;
  return flags;
}

// The new type as the check shows it.
void NewTypeForCheck(const DeviceTypeChoice& choice, int32_t terminals) {
  TypeChangeNewType& type = TypeChangeNewTypeData();
  const auto* list = reinterpret_cast<const uint8_t*>(&CatalogueRecords().symbols);
  type.symbolList.assign(list, list + sizeof(DeviceTypeSymbolList));
  type.terminalCount = terminals;
  type.catalogueType = choice.type;
  RecordTextSet(type.typeName, choice.typeName);
  RecordTextSet(type.construction, choice.nominal);
  std::memcpy(type.manufacturer, choice.manufacturer, sizeof type.manufacturer);
}

// The correspondence of the old type's parts (the first `base.symbols` records of the
// device, `base.terminals` terminals) with the new type's symbols; the pairs stay in the
// match state. While it runs the device's counts are the old type's, as the check reads
// them. 0 found or accepted, else refused, failed or cancelled.
int32_t MatchParts(HWND owner, ApparatusStore& d, const BaseCounts& base, int32_t symbols, int32_t terminals,
                   int32_t currentPart) {
  std::vector<ApparatusSymbolRecord> oldParts(kTypeChangeParts), newParts(kTypeChangeParts);
  std::vector<SymbolComparisonEntry> oldEntries(kTypeChangeParts), newEntries(kTypeChangeParts);
  std::copy(d.symbols.symbol, d.symbols.symbol + base.symbols, oldParts.begin());
  const DeviceTypeSymbolList& list = CatalogueRecords().symbols;
  // Each new position as its list entry gives it: number, terminal count and names.
  for (int32_t j = 0; j < symbols; ++j) {
    SymbolEntryToRecord(list.entry[j], newParts[j]);
    newParts[j].terminalTextCount = std::clamp<int16_t>(newParts[j].terminalTextCount, 0, 16);
  }
  TypeChangeMatch& m = TypeChangeMatchState();
  m.oldParts = oldParts.data();
  m.newParts = newParts.data();
  m.oldEntries = oldEntries.data();
  m.newEntries = newEntries.data();
  m.oldCount = base.symbols;
  m.newCount = symbols;
  m.newTerminalCount = terminals;
  m.lastBoxTerminal = -1;
  for (int32_t i = 0; i < base.terminals; ++i)
    if (d.terminals.point[i].placement > 0) m.lastBoxTerminal = i;
  TypeChangeComparison& c = TypeChangeComparisonState();
  c.device = &d;
  c.currentPart = currentPart;
  const int16_t keptSymbols = d.record.symbolCount, keptTerminals = d.record.terminalCount;
  d.record.symbolCount = static_cast<int16_t>(base.symbols);
  d.record.terminalCount = static_cast<int16_t>(base.terminals);
  const int32_t result = MatchPartsBySymbolNumber(owner);
  d.record.symbolCount = keptSymbols;
  d.record.terminalCount = keptTerminals;
  c.device = nullptr;
  m.oldParts = m.newParts = nullptr;
  m.oldEntries = m.newEntries = nullptr;
  return result;
}

void PlacementClear(ApparatusSymbolRecord& r) {
  r.placed = 0;
  r.kept4 = 0;
  r.kept6 = 0;
  r.page = r.column = r.row = 0;
}

// The old type's `oldCount` records in `rows` become the new type's `newCount`: a record
// the match pairs loses its placement where it stood; each new position takes its old
// partner whole, with the shift its pair's quality asks for (a pair found on a shifted
// frame moves the part's origin when it is renumbered), and its entry of the new type's
// list. The current part (an index among the old records, -1 none) follows its record.
// The placed records take the connection geometry of their own variant.
void TypeSymbolsRebuild(ApparatusSymbolBlock& rows, int32_t oldCount, int32_t newCount, int32_t& part) {
  const TypeChangeMatch& m = TypeChangeMatchState();
  const TypeChangeComparison& c = TypeChangeComparisonState();
  const auto old = std::make_unique<ApparatusSymbolBlock>(rows);
  for (int32_t i = 0; i < oldCount; ++i)
    if (m.oldTarget[i] >= 0) PlacementClear(rows.symbol[i]);
  for (int32_t i = oldCount; i < newCount; ++i) rows.symbol[i] = ApparatusSymbolRecord{};
  const DeviceTypeSymbolList& list = CatalogueRecords().symbols;
  int32_t followed = part >= 0 && part < newCount ? part : -1;
  for (int32_t j = 0; j < newCount; ++j) {
    ApparatusSymbolRecord& row = rows.symbol[j];
    uint8_t* bytes = reinterpret_cast<uint8_t*>(&row);
    bytes[kShiftByteAt] = 0;
    const int32_t p = m.newOld[j];
    if (p >= 0 && p < oldCount) {
      row = old->symbol[p];
      bytes[kShiftByteAt] = c.quality[p] > 15 ? c.quality[p] : 0;
      if (part == p) followed = j;
    }
    SymbolEntryToRecord(list.entry[j], row);
  }
  part = followed;
  RefreshPlacedSymbolGeometry(rows, newCount);
}

// The records of the new type: the main type's from the match, the appended types'
// parts behind them as they were.
void Rebuild(ApparatusStore& d, const BaseCounts& base, int32_t symbols, int32_t terminals) {
  circuit::DeviceEditState& e = circuit::DeviceEdit();
  const auto oldSymbols = std::make_unique<ApparatusSymbolBlock>(d.symbols);
  const auto oldPoints = std::make_unique<ApparatusTerminalBlock>(d.terminals);
  const bool symbolPart = e.partKind <= 0 && e.part >= 0;
  int32_t part = symbolPart && e.part < base.symbols ? e.part : -1;
  TypeSymbolsRebuild(d.symbols, base.symbols, symbols, part);
  for (int32_t i = symbols; i < kApparatusSymbols; ++i) d.symbols.symbol[i] = ApparatusSymbolRecord{};
  for (int32_t i = 0; i < base.appendedSymbols && symbols + i < kApparatusSymbols; ++i)
    d.symbols.symbol[symbols + i] = oldSymbols->symbol[base.symbols + i];
  if (symbolPart && e.part >= base.symbols) part = e.part - base.symbols + symbols;
  if (terminals > 0) MergeTerminalEntries(base.terminals, d.terminals, DeviceTypeTerminalList());
  for (int32_t i = terminals; i < kApparatusTerminals; ++i) d.terminals.point[i] = TerminalPointRecord{};
  for (int32_t i = 0; i < base.appendedTerminals && terminals + i < kApparatusTerminals; ++i)
    d.terminals.point[terminals + i] = oldPoints->point[base.terminals + i];
  RefreshPlacedSymbolGeometry(d.symbols, symbols + base.appendedSymbols);
  if (symbolPart) e.part = part;
}

// Which list an appended type keeps of a type that offers both: the device's decided
// flags, else what of the type is placed, else the user's choice. 3 the symbol parts, 5
// the box parts, 0 a type shown one way only (or, decided for neither, both lists
// emptied); -1 cancelled.
int32_t AppendedRepresentation(HWND owner, uint8_t flags, bool both, bool symbolPlaced, bool boxPlaced,
                               int32_t& symbols, int32_t& terminals) {
  if (!both || symbols <= 0 || terminals <= 0) return 0;
  bool asSymbols;
  if (flags & kDecided) {
    if (!(flags & (kAsSymbols | kAsBox))) {
      symbols = terminals = 0;
      return 0;
    }
    asSymbols = (flags & kAsSymbols) != 0;
  } else if (symbolPlaced != boxPlaced) {
    asSymbols = symbolPlaced;
  } else {
    const int32_t answer = ChooseSymbolOrBoxParts(owner);
    if (answer != 6 && answer != 7) return -1;
    asSymbols = answer == 6;
  }
  (asSymbols ? terminals : symbols) = 0;
  return asSymbols ? 3 : 5;
}

}  // namespace

int32_t SelectDeviceTypeForDevice(HWND owner) {
  circuit::DeviceEditState& e = circuit::DeviceEdit();
  ApparatusStore& d = e.device;
  ApparatusRecord& r = d.record;
  DeviceTypeChoice choice;
  choice.type = r.typeNumber;
  choice.construct = r.secondNumber;
  std::memcpy(choice.manufacturer, r.manufacturer, sizeof choice.manufacturer);
  if (!SelectDeviceTypeFromCatalogue(owner, r.letterCode, -1, &choice.type, &choice.construct, &choice.option,
                                     kDeviceTypeKind, choice.manufacturer) ||
      choice.type <= 0)
    return 1;
  if (!DeviceTypeChoiceRead(owner, choice)) return 1;
  const BaseCounts base = Counts(r);
  int32_t symbols = SymbolListCount();
  int32_t terminals = TerminalListCount(DeviceTypeTerminalList());
  const int32_t flags = Representation(owner, d, base, choice.bothOffered != 0, symbols, terminals);
  if (flags < 0) return 1;
  NewTypeForCheck(choice, terminals);
  TypeChangeComparisonState().cancelled = 0;
  const int32_t current = e.partKind > 0 || e.part >= base.symbols ? -1 : e.part;
  if (MatchParts(owner, d, base, symbols, terminals, current) != 0) return TypeChangeComparisonState().cancelled ? 2 : 1;
  if (symbols + base.appendedSymbols > kApparatusSymbols || terminals + base.appendedTerminals > kApparatusTerminals) {
    VolmarkBoxQuestion(owner, ModuleResourceInstance(), kTooManyParts, "", MB_ICONEXCLAMATION, 0);
    return 1;
  }
  Rebuild(d, base, symbols, terminals);
  r.typeNumber = static_cast<int16_t>(choice.type);
  r.secondNumber = static_cast<int16_t>(choice.construct);
  r.symbolCount = static_cast<int16_t>(symbols + base.appendedSymbols);
  r.terminalCount = static_cast<int16_t>(terminals + base.appendedTerminals);
  r.tableAStart = static_cast<int16_t>(symbols);
  r.tableBStart = static_cast<int16_t>(terminals);
  // The type name and the nominal-data text are one 100-byte area.
  std::memset(r.typeText, 0, sizeof r.typeText);
  std::memset(r.nominal, 0, sizeof r.nominal);
  RecordTextSet(r.typeText, choice.typeName);
  RecordTextSet(r.nominal, choice.nominal);
  std::memset(r.nominalFieldName, 0, sizeof r.nominalFieldName);
  std::memcpy(r.nominalFieldName, choice.fieldNames, sizeof choice.fieldNames);
  std::memcpy(r.manufacturer, choice.manufacturer, sizeof r.manufacturer);
  r.kindBits = static_cast<uint8_t>(flags);
  e.typeNumber = choice.type;
  e.construct = choice.construct;
  RecordTextSet(e.typeText, choice.typeName);
  RecordTextSet(e.nominal, choice.nominal);
  e.partsRearranged = e.typesChanged = e.symbolRecordsChanged = e.boxRecordsChanged = true;
  e.partMoveAllowed = false;
  return 0;
}

int32_t AppendedTypeFromCatalogue(HWND owner) {
  AppendedTypesState& a = AppendedTypes();
  ApparatusStore& s = Apparatus();
  const int32_t slot = a.current, count = AppendedTypeCount(s.record);
  if (slot < 0 || slot >= count || !a.symbols || !a.terminals) return 1;
  DeviceTypeChoice choice;
  choice.type = s.record.groupType[slot];
  choice.construct = s.record.groupSecond[slot];
  std::memcpy(choice.manufacturer, s.record.groupManufacturer[slot], sizeof choice.manufacturer);
  if (!SelectDeviceTypeFromCatalogue(owner, DeviceEdit().signCode, -1, &choice.type, &choice.construct, &choice.option,
                                     kDeviceTypeKind, choice.manufacturer) ||
      choice.type <= 0)
    return 1;
  if (!DeviceTypeChoiceRead(owner, choice)) return 1;
  return AppendedTypeChangeTo(owner, choice);
}

int32_t AppendedTypeChangeTo(HWND owner, const DeviceTypeChoice& choice) {
  AppendedTypesState& a = AppendedTypes();
  ApparatusStore& s = Apparatus();
  const int32_t slot = a.current, count = AppendedTypeCount(s.record);
  if (slot < 0 || slot >= count || !a.symbols || !a.terminals) return 1;
  // The device as it was, for every refusal from here on.
  const std::unique_ptr<ApparatusStore> aside(new (std::nothrow) ApparatusStore(s));
  if (!aside) return 1;
  const auto putBack = [&] { s = *aside; };
  // The working set: the appended type's parts as if they were the device's.
  const int32_t oldSymbols = std::clamp<int32_t>(a.symbols->count[slot], 0, kApparatusSymbols);
  const int32_t oldTerminals = std::clamp<int32_t>(a.terminals->count[slot], 0, kApparatusTerminals);
  s.symbols = a.symbols->part[slot];
  s.terminals = a.terminals->part[slot];
  const BaseCounts base{oldSymbols, oldTerminals, 0, 0};
  int32_t symbols = SymbolListCount();
  int32_t terminals = TerminalListCount(DeviceTypeTerminalList());
  const int32_t representation = AppendedRepresentation(owner, s.record.kindBits, choice.bothOffered != 0,
                                                        AnySymbolPlaced(s, oldSymbols), AnyBoxPlaced(s, oldTerminals),
                                                        symbols, terminals);
  if (representation < 0) return putBack(), 1;
  if (symbols == 0) CatalogueRecords().symbols.count = 0;
  if (terminals == 0) {
    const int16_t none = 0;
    std::memcpy(DeviceTypeTerminalList(), &none, sizeof none);
  }
  NewTypeForCheck(choice, terminals);
  // The current part, when it is one of this type's: its index among the type's parts.
  circuit::DeviceEditState& e = circuit::DeviceEdit();
  const int32_t first = s.record.tableAStart + [&] {
    int32_t before = 0;
    for (int32_t k = 0; k < slot; ++k) before += a.symbols->count[k];
    return before;
  }();
  int32_t part = e.partKind <= 0 && e.part >= first && e.part < first + oldSymbols ? e.part - first : -1;
  TypeChangeComparisonState().cancelled = 0;
  if (MatchParts(owner, s, base, symbols, terminals, part) != 0) return putBack(), 1;
  int32_t otherSymbols = std::max<int32_t>(s.record.tableAStart, 0), otherTerminals = std::max<int32_t>(s.record.tableBStart, 0);
  for (int32_t k = 0; k < count; ++k)
    if (k != slot) {
      otherSymbols += a.symbols->count[k];
      otherTerminals += a.terminals->count[k];
    }
  if (otherSymbols + symbols > kApparatusSymbols || otherTerminals + terminals > kApparatusTerminals) {
    putBack();
    VolmarkBoxQuestion(owner, ModuleResourceInstance(), kTooManyParts, "", MB_ICONEXCLAMATION, 0);
    return 1;
  }
  ApparatusSymbolBlock& rows = a.symbols->part[slot];
  rows = s.symbols;
  const bool partOfType = part >= 0;
  TypeSymbolsRebuild(rows, oldSymbols, symbols, part);
  for (int32_t i = symbols; i < kApparatusSymbols; ++i) rows.symbol[i] = ApparatusSymbolRecord{};
  a.symbols->count[slot] = symbols;
  // The current part follows its partner; one without a partner keeps its row while the
  // new type still has it (else no part is current), and a part of a later type moves by
  // as many rows as this type grew or shrank.
  if (partOfType) e.part = part >= 0 ? first + part : -1;
  else if (e.partKind <= 0 && e.part >= first + oldSymbols) e.part += symbols - oldSymbols;
  ApparatusTerminalBlock& records = a.terminals->part[slot];
  for (int32_t i = oldTerminals; i < terminals; ++i) records.point[i] = TerminalPointRecord{};
  if (terminals > 0) MergeTerminalEntries(oldTerminals, records, DeviceTypeTerminalList());
  for (int32_t i = terminals; i < kApparatusTerminals; ++i) records.point[i] = TerminalPointRecord{};
  a.terminals->count[slot] = terminals;
  putBack();
  ApparatusRecord& r = s.record;
  r.groupType[slot] = static_cast<int16_t>(choice.type);
  r.groupSecond[slot] = static_cast<int16_t>(choice.construct);
  r.tableA[slot] = static_cast<int16_t>(symbols);
  r.tableB[slot] = static_cast<int16_t>(terminals);
  std::memset(r.groupTypeText[slot], 0, sizeof r.groupTypeText[slot]);
  std::memset(r.groupNominal[slot], 0, sizeof r.groupNominal[slot]);
  RecordTextSet(r.groupTypeText[slot], choice.typeName);
  RecordTextSet(r.groupNominal[slot], choice.nominal);
  std::memcpy(r.groupManufacturer[slot], choice.manufacturer, sizeof r.groupManufacturer[slot]);
  r.groupRepresentation[slot] = static_cast<uint8_t>(representation);
  // The device's arrays joined again with the type's new parts.
  RestoreDevicePartsBackup(nullptr, nullptr);
  DeviceEditState& library = DeviceEdit();
  library.recordChanged = library.symbolsChanged = library.terminalsChanged = library.marksToRefresh = 1;
  return 0;
}
