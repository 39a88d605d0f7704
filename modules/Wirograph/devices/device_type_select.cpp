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
#include "plans/device_edit.h"
#include "plans/device_signs.h"
#include "plans/device_type.h"
#include "stores/apparatus.h"
#include "stores/catalogue_records.h"
#include "stores/record_text.h"
#include "volmarkmain.h"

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

// The correspondence of the device's base parts with the new type's symbols; the pairs
// stay in the match state. 0 found or accepted, else refused, failed or cancelled.
int32_t MatchParts(HWND owner, ApparatusStore& d, const BaseCounts& base, int32_t symbols, int32_t terminals) {
  std::vector<ApparatusSymbolRecord> oldParts(kTypeChangeParts), newParts(kTypeChangeParts);
  std::vector<SymbolComparisonEntry> oldEntries(kTypeChangeParts), newEntries(kTypeChangeParts);
  std::copy(d.symbols.symbol, d.symbols.symbol + base.symbols, oldParts.begin());
  const DeviceTypeSymbolList& list = CatalogueRecords().symbols;
  for (int32_t j = 0; j < symbols; ++j) {
    newParts[j].symbolNumber = list.entry[j].value;
    newParts[j].terminalTextCount = std::clamp<int16_t>(list.entry[j].terminalCount, 0, 16);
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
  c.currentPart = circuit::DeviceEdit().partKind > 0 ? -1 : circuit::DeviceEdit().part;
  const int32_t result = MatchPartsBySymbolNumber(owner);
  c.device = nullptr;
  m.oldParts = m.newParts = nullptr;
  m.oldEntries = m.newEntries = nullptr;
  return result;
}

// The records of the new type: each new position takes the old part the match moves
// there (with its placement and the origin shift it asks for) and the type's entry; the
// appended types' parts follow behind.
void Rebuild(ApparatusStore& d, const BaseCounts& base, int32_t symbols, int32_t terminals) {
  circuit::DeviceEditState& e = circuit::DeviceEdit();
  const TypeChangeMatch& m = TypeChangeMatchState();
  const auto oldSymbols = std::make_unique<ApparatusSymbolBlock>(d.symbols);
  const auto oldPoints = std::make_unique<ApparatusTerminalBlock>(d.terminals);
  const DeviceTypeSymbolList& list = CatalogueRecords().symbols;
  int32_t part = e.partKind > 0 ? e.part : -1;
  std::memset(d.symbols.symbol, 0, sizeof d.symbols.symbol);
  for (int32_t j = 0; j < symbols; ++j) {
    ApparatusSymbolRecord& row = d.symbols.symbol[j];
    const int32_t i = m.newOld[j];
    if (i >= 0 && i < base.symbols) {
      row = oldSymbols->symbol[i];
      reinterpret_cast<uint8_t*>(&row)[kShiftByteAt] = m.oldKind[i] > 15 ? m.oldKind[i] : 0;
      if (e.partKind <= 0 && e.part == i) part = j;
    }
    SymbolEntryToRecord(list.entry[j], row);
  }
  for (int32_t i = 0; i < base.appendedSymbols && symbols + i < kApparatusSymbols; ++i)
    d.symbols.symbol[symbols + i] = oldSymbols->symbol[base.symbols + i];
  if (terminals > 0) MergeTerminalEntries(base.terminals, d.terminals, DeviceTypeTerminalList());
  for (int32_t i = terminals; i < kApparatusTerminals; ++i) d.terminals.point[i] = TerminalPointRecord{};
  for (int32_t i = 0; i < base.appendedTerminals && terminals + i < kApparatusTerminals; ++i)
    d.terminals.point[terminals + i] = oldPoints->point[base.terminals + i];
  RefreshPlacedSymbolGeometry(d.symbols, symbols + base.appendedSymbols);
  e.part = part;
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
  if (MatchParts(owner, d, base, symbols, terminals) != 0) return TypeChangeComparisonState().cancelled ? 2 : 1;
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
  e.catalogueType = choice.type;
  e.nominalId = choice.construct;
  RecordTextSet(e.typeName, choice.typeName);
  RecordTextSet(e.nominal, choice.nominal);
  e.partsRearranged = e.typesChanged = e.symbolRecordsChanged = e.boxRecordsChanged = true;
  e.partMoveAllowed = false;
  return 0;
}
