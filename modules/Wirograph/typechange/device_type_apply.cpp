// A device type change applied: each entry's device (or box element) takes the new
// type's ids, texts, manufacturer, symbol list and terminal list in memory, its placed
// symbols moving to the positions the assignment gave them; then the changed devices are
// stored with their graphics and pages, and the mounting-place tables take the new type.
#include <algorithm>
#include <cstdio>
#include <cstddef>
#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "devices/device_edit_state.h"
#include "devices/part_renumber.h"
#include "devices/type_change_check.h"
#include "pointfiles/point_files.h"
#include "pointfiles/point_records.h"
#include "frame/module_root.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "logical/logical_page_store.h"
#include "plans/device_appended_types.h"
#include "plans/device_edit.h"
#include "plans/device_signs.h"
#include "plans/device_type.h"
#include "stores/apparatus.h"
#include "stores/catalogue_records.h"
#include "stores/catalogues.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/place_symbol_record.h"
#include "stores/project_state.h"
#include "segbase.h"
#include "symbols/symbol_graphics.h"
#include "cp1250.h"
#include "typechange/device_type_change.h"

using namespace modulekit;
using namespace modulelib;

namespace circuit {

namespace {

constexpr size_t kReferenceKindAt = 2517;
// Box flags of a device or element.
constexpr uint8_t kBoxBit = 1, kNoTerminals = 2, kNoSymbols = 4;

uint8_t& ReferenceKind(ApparatusSymbolRecord& record) { return reinterpret_cast<uint8_t*>(&record)[kReferenceKindAt]; }

template <size_t N>
void TextSet(char (&out)[N], const char* text) {
  std::memset(out, 0, N);
  std::memcpy(out, text, strnlen(text, N - 1));
}

int32_t ListTerminalCount() {
  int16_t count = 0;
  std::memcpy(&count, DeviceTypeTerminalList(), sizeof count);
  return std::clamp<int32_t>(count, 0, kTypeChangeTerminals);
}

std::string Text(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

void ProgressLine(const DeviceChangeEntry& e) {
  std::string where;
  FieldSignAppend(where, e.place - 1, 1);
  PlaceSignAppend(where, e.place - 1, e.rail, 1);
  std::string line = std::string("Készülék típus csere:"_cp.c_str()) + " " + where + "-" + Text(e.designation, sizeof e.designation);
  if (e.elementIndex >= 0) {
    line += Apparatus().terminalSeparator ? Apparatus().terminalSeparator : ':';
    if (e.elementDesignation[0]) line += Text(e.elementDesignation, sizeof e.elementDesignation);
    else line += "[" + std::to_string(e.elementIndex + 1) + "]";
  }
  ProgressInfoText(line.c_str());
}

// Which of the new type's lists a device (or element) takes when the new type is a box
// device: the lists' counts cut and the box flags to keep.
uint8_t BoxListsChoose(const ApparatusStore& s, int32_t firstSymbol, int32_t symbols, int32_t firstTerminal,
                       int32_t terminals, uint8_t flags, int32_t& newSymbols, int32_t& newTerminals) {
  if (flags & kBoxBit) {
    if (flags & kNoTerminals) newTerminals = 0;
    else {
      newSymbols = 0;
      if (!(flags & kNoSymbols)) newTerminals = 0;
    }
    return flags;
  }
  bool placed = false, used = false;
  for (int32_t i = 0; i < symbols; ++i) placed |= s.symbols.symbol[firstSymbol + i].placed > 0;
  for (int32_t i = 0; i < terminals; ++i) used |= s.terminals.point[firstTerminal + i].placement > 0;
  if ((placed && !used) || (placed == used && ChooseSymbolOrBoxParts(nullptr) == 6)) {
    newTerminals = 0;
    return static_cast<uint8_t>(flags | kBoxBit | kNoTerminals);
  }
  newSymbols = 0;
  return static_cast<uint8_t>(flags | kBoxBit | kNoSymbols);
}

// Every present old symbol has a place among the first `newSymbols` new positions.
bool AssignmentComplete(const DeviceChangeEntry& e, int32_t oldSymbols, int32_t newSymbols) {
  for (int32_t k = 0; k < oldSymbols && k < kTypeChangeSymbols; ++k) {
    if (!e.symbolPresent[k]) continue;
    const int32_t l = e.reverseAssignment[k];
    if (l < 0 || l >= newSymbols || e.assignment[l] != k) return false;
  }
  return true;
}

// The current blocks rebuilt for the new type from position 0: the old records move to
// their new positions, every new position takes its entry of the type's symbol list, the
// connection records are those of the type's terminal list.
void BlocksRebuild(ApparatusStore& s, const DeviceChangeEntry& e, int32_t oldSymbols, int32_t oldTerminals,
                   int32_t newSymbols, int32_t newTerminals) {
  const auto kept = std::make_unique<ApparatusSymbolBlock>(s.symbols);
  for (int32_t i = oldSymbols; i < newSymbols; ++i) s.symbols.symbol[i] = ApparatusSymbolRecord{};
  for (int32_t i = oldTerminals; i < newTerminals; ++i) s.terminals.point[i] = TerminalPointRecord{};
  for (int32_t n = 0; n < newSymbols; ++n) {
    const int32_t o = e.assignment[n];
    if (o < 0 || o >= kTypeChangeSymbols) continue;
    ApparatusSymbolRecord& old = s.symbols.symbol[o];
    old.placed = 0;
    old.kept4 = 0;
    old.kept6 = 0;
    old.page = old.column = old.row = 0;
  }
  const DeviceTypeSymbolList& list = CatalogueRecords().symbols;
  for (int32_t n = 0; n < newSymbols; ++n) {
    ApparatusSymbolRecord& row = s.symbols.symbol[n];
    ReferenceKind(row) = 0;
    const int32_t o = e.assignment[n];
    if (o >= 0 && o < kTypeChangeSymbols) {
      row = kept->symbol[o];
      ReferenceKind(row) = e.matchKind[o] > 15 ? e.matchKind[o] : 0;
    }
    SymbolEntryToRecord(list.entry[n], row);
  }
  RefreshPlacedSymbolGeometry(s.symbols, newSymbols);
  if (newTerminals > 0) MergeTerminalEntries(oldTerminals, s.terminals, DeviceTypeTerminalList());
}

int32_t ElementSymbolsTotal(const AppendedTypesState& a, int32_t count, int32_t skip, bool terminals) {
  int32_t total = 0;
  for (int32_t slot = 0; slot < count; ++slot)
    if (slot != skip) total += terminals ? a.terminals->count[slot] : a.symbols->count[slot];
  return total;
}

// The change of the device itself (its own symbols and terminals); 0 or the failure.
int32_t DeviceItselfChange(ApparatusStore& s, const DeviceChangeEntry& e) {
  ApparatusRecord& r = s.record;
  const DeviceTypeChangeSide& to = DeviceChangeTo();
  const int32_t oldSymbols = std::clamp<int32_t>(r.tableAStart, 0, kTypeChangeSymbols);
  const int32_t oldTerminals = std::clamp<int32_t>(r.tableBStart, 0, kTypeChangeTerminals);
  r.symbolCount = static_cast<int16_t>(oldSymbols);
  r.terminalCount = static_cast<int16_t>(oldTerminals);
  int32_t newSymbols = std::clamp<int32_t>(CatalogueRecords().symbols.count, 0, kTypeChangeSymbols);
  int32_t newTerminals = ListTerminalCount();
  uint8_t flags = r.kindBits;
  if (to.flags & 1) flags = BoxListsChoose(s, 0, oldSymbols, 0, oldTerminals, flags, newSymbols, newTerminals);
  if (!AssignmentComplete(e, oldSymbols, newSymbols)) return kChangeFailedUnassigned;
  const AppendedTypesState& a = AppendedTypes();
  const int32_t elements = AppendedTypeCount(r);
  if (ElementSymbolsTotal(a, elements, -1, false) + newSymbols > kTypeChangeSymbols ||
      ElementSymbolsTotal(a, elements, -1, true) + newTerminals > kTypeChangeTerminals)
    return kChangeFailedTooMany;
  r.kindBits = flags;
  r.typeNumber = to.typeId;
  r.secondNumber = to.nominalId;
  r.symbolCount = static_cast<int16_t>(newSymbols);
  r.terminalCount = static_cast<int16_t>(newTerminals);
  // The type text and the nominal text are one 100-byte area.
  std::memset(r.typeText, 0, sizeof r.typeText + sizeof r.nominal);
  TextSet(r.typeText, to.typeText);
  TextSet(r.nominal, to.nominalText);
  std::memcpy(r.nominalFieldName, &to.nominalData, sizeof r.nominalFieldName);
  std::memcpy(r.manufacturer, &to.manufacturer, sizeof r.manufacturer);
  BlocksRebuild(s, e, oldSymbols, oldTerminals, newSymbols, newTerminals);
  r.tableAStart = static_cast<int16_t>(newSymbols);
  r.tableBStart = static_cast<int16_t>(newTerminals);
  RestoreDevicePartsBackup(nullptr, nullptr);
  return 0;
}

// The change of element `el` of a box device, in its backup; 0 or the failure (the
// current blocks then as they were).
int32_t ElementChange(ApparatusStore& s, const DeviceChangeEntry& e) {
  ApparatusRecord& r = s.record;
  const DeviceTypeChangeSide& to = DeviceChangeTo();
  AppendedTypesState& a = AppendedTypes();
  const int32_t el = e.elementIndex, elements = AppendedTypeCount(r);
  if (el >= elements) return kChangeFailedRead;
  const auto symbols = std::make_unique<ApparatusSymbolBlock>(s.symbols);
  const auto terminals = std::make_unique<ApparatusTerminalBlock>(s.terminals);
  const int32_t oldSymbols = std::clamp<int32_t>(a.symbols->count[el], 0, kTypeChangeSymbols);
  const int32_t oldTerminals = std::clamp<int32_t>(a.terminals->count[el], 0, kTypeChangeTerminals);
  std::memcpy(s.symbols.symbol, a.symbols->part[el].symbol, sizeof s.symbols.symbol);
  std::memcpy(s.terminals.point, a.terminals->part[el].point, sizeof s.terminals.point);
  int32_t newSymbols = std::clamp<int32_t>(CatalogueRecords().symbols.count, 0, kTypeChangeSymbols);
  int32_t newTerminals = ListTerminalCount();
  uint8_t flags = 0;
  if (to.flags & 1) {
    const uint8_t own = r.groupRepresentation[el];
    flags = (own & kBoxBit) || !(r.kindBits & kBoxBit) ? own : r.kindBits;
    if (flags & kBoxBit) {
      if (flags & kNoTerminals) newTerminals = 0, flags = kBoxBit | kNoTerminals;
      else if (flags & kNoSymbols) newSymbols = 0, flags = kBoxBit | kNoSymbols;
      else newSymbols = newTerminals = 0, flags = 0;
    } else {
      flags = BoxListsChoose(s, 0, oldSymbols, 0, oldTerminals, 0, newSymbols, newTerminals);
    }
  }
  const auto putBack = [&]() {
    s.symbols = *symbols;
    s.terminals = *terminals;
  };
  if (!AssignmentComplete(e, oldSymbols, newSymbols)) return putBack(), kChangeFailedUnassigned;
  if (r.tableAStart + ElementSymbolsTotal(a, elements, el, false) + newSymbols > kTypeChangeSymbols ||
      r.tableBStart + ElementSymbolsTotal(a, elements, el, true) + newTerminals > kTypeChangeTerminals)
    return putBack(), kChangeFailedTooMany;
  r.groupType[el] = to.typeId;
  r.groupSecond[el] = to.nominalId;
  r.tableA[el] = static_cast<int16_t>(newSymbols);
  r.tableB[el] = static_cast<int16_t>(newTerminals);
  TextSet(r.groupTypeText[el], to.typeText);
  TextSet(r.groupNominal[el], to.nominalText);
  std::memcpy(r.groupManufacturer[el], &to.manufacturer, sizeof r.groupManufacturer[el]);
  r.groupRepresentation[el] = flags;
  BlocksRebuild(s, e, oldSymbols, oldTerminals, newSymbols, newTerminals);
  std::memcpy(a.symbols->part[el].symbol, s.symbols.symbol, sizeof s.symbols.symbol);
  std::memcpy(a.terminals->part[el].point, s.terminals.point, sizeof s.terminals.point);
  a.symbols->count[el] = newSymbols;
  a.terminals->count[el] = newTerminals;
  RestoreDevicePartsBackup(symbols.get(), terminals.get());
  return 0;
}

DeviceWorkCopy* CopyOf(int16_t device) {
  for (DeviceWorkCopy& copy : ChangedDeviceList())
    if (copy.deviceNumber == device) return &copy;
  return nullptr;
}

// The placed symbols whose reference point moves with their new frame, on their pages.
void ReferencePointsMove(ApparatusStore& s, int32_t count) {
  const int32_t current = CurrentFieldState().pageNumber;
  std::set<int32_t> pages;
  for (int32_t i = 0; i < count; ++i) {
    ApparatusSymbolRecord& part = s.symbols.symbol[i];
    if (part.placed <= 0 || ReferenceKind(part) <= 15) {
      ReferenceKind(part) = 0;
      continue;
    }
    if (part.page == current) ShiftSymbolOrigin(s.symbols, i);
    else pages.insert(part.page);
  }
  if (pages.empty()) return;
  logical::LogicalPageWrite(current);
  for (int32_t page : pages) {
    if (logical::LogicalPageRead(page) != -1) continue;
    for (int32_t i = 0; i < count; ++i)
      if (s.symbols.symbol[i].placed > 0 && s.symbols.symbol[i].page == page) ShiftSymbolOrigin(s.symbols, i);
    logical::LogicalPageWrite(page);
  }
  logical::LogicalPageRead(current);
}

// The layout symbol of the To type as the mounting-place tables show it: its number, the
// name of a symbol of a layout symbol database, and the sizes and kind of the symbol's
// place record when one could be read.
struct TargetLayoutSymbol {
  int16_t number = -1;
  char name[36] = {};
  bool sized = false;
  float sizes[3] = {};
  int32_t kind = 0;
};

constexpr int32_t kLayoutSymbolUnit = 6;
constexpr int16_t kOwnBoxOutline = 5000, kNominalBoxOutline = 10000, kNominalSymbolBase = 5000;
// Where a catalogue keeps the place record of a box outline edited to the type or to
// the nominal data, and where a layout symbol database keeps a symbol's.
constexpr int32_t kTypeOutlineSegment = 9, kNominalOutlineSegment = 7, kSymbolPlaceSegment = 2;

void LayoutRecordTake(int32_t unit, int32_t level, int32_t element, int32_t segment, TargetLayoutSymbol& symbol) {
  PlaceSymbolRecord record{};
  if (PlaceSymbolRecordRead(unit, level, element, segment, &record) < 0 || element <= 0) return;
  symbol.sized = true;
  symbol.sizes[0] = record.sizeX;
  symbol.sizes[1] = record.sizeY;
  symbol.sizes[2] = record.sizeZ;
  symbol.kind = record.ipRating;
}

void LayoutSymbolTake(int32_t unit, int32_t element, TargetLayoutSymbol& symbol) {
  char name[sizeof symbol.name + 1] = "";
  if (DataBaseNameRead(unit, 1, element, name, sizeof symbol.name) >= 0)
    std::memcpy(symbol.name, name, strnlen(name, sizeof symbol.name));
  LayoutRecordTake(unit, 1, element, kSymbolPlaceSegment, symbol);
}

TargetLayoutSymbol TargetLayoutSymbolRead(const DeviceTypeChangeSide& to) {
  TargetLayoutSymbol symbol;
  const int32_t unit = DeviceTypeCatalogueOpen(nullptr, to.manufacturer, false);
  if (unit < 0) return symbol;
  ElementSymbolNumberRead(unit, to.typeId, to.nominalId, &symbol.number);
  const bool qualified = to.manufacturer.Name[0] != 0;
  const int16_t n = symbol.number;
  if (n == kOwnBoxOutline) {
    LayoutRecordTake(unit, 3, to.typeId, kTypeOutlineSegment, symbol);
  } else if (n == kNominalBoxOutline) {
    LayoutRecordTake(unit, 4, to.nominalId, kNominalOutlineSegment, symbol);
  } else if (n > 0 && qualified) {
    // A qualified manufacturer database holds its layout symbols itself.
    LayoutSymbolTake(unit, n > kNominalSymbolBase ? n - kNominalSymbolBase : n, symbol);
  }
  DeviceTypeCatalogueClose(unit);
  if (n <= 0 || n == kOwnBoxOutline || n == kNominalBoxOutline || qualified) return symbol;
  const int32_t element = n > kNominalSymbolBase ? n - kNominalSymbolBase : n;
  const std::string folder = std::string(ModuleInstallRoot()) + "TarvoWin32\\Data\\";
  DataBaseSetNoError(10);
  const int opened = MsfDataBaseOpen(kLayoutSymbolUnit, folder.c_str(), kCataloguePlaceSymbols, "Duvezido",
                                     "PlaceSymbolData for TarvoCAD VOLMARK V8.4", 0);
  DataBaseSetNoError(0);
  if (opened < 0) return symbol;
  LayoutSymbolTake(kLayoutSymbolUnit, element, symbol);
  DataBaseUnitCloseQuiet(kLayoutSymbolUnit);
  return symbol;
}

// The layout data of a mounting-place row: the symbol's number, name and flag; its
// sizes with their flag and its kind. Offsets 304, 312 and 320 lie in the row's
// unnamed tail.
void PlaceRowLayoutWrite(PlaceAparatEntry& entry, const TargetLayoutSymbol& layout) {
  if (layout.number > 0) {
    entry.symbolNumber = layout.number;
    std::memcpy(entry.text267, layout.name, sizeof entry.text267);
    entry.values303[0] = 1;
  }
  if (!layout.sized) return;
  entry.value191 = 1;
  entry.value192 = layout.sizes[0];
  const double second = layout.sizes[1], third = layout.sizes[2];
  std::memcpy(entry.values303 + (304 - 303), &second, sizeof second);
  std::memcpy(entry.values303 + (312 - 303), &third, sizeof third);
  std::memcpy(entry.values303 + (320 - 303), &layout.kind, sizeof layout.kind);
}

}  // namespace

void ChangeDeviceType(int32_t index) {
  auto& list = DeviceChangeList();
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return;
  DeviceChangeEntry& e = list[static_cast<size_t>(index)];
  ProgressLine(e);
  ApparatusStore& s = Apparatus();
  DeviceWorkCopy* copy = CopyOf(e.deviceNumber);
  int32_t oldSymbols = 0, oldTerminals = 0;
  if (copy) {
    s.record = copy->record;
    s.symbols = copy->symbols;
    s.terminals = copy->terminals;
    oldSymbols = copy->oldSymbolCount;
    oldTerminals = copy->oldTerminalCount;
  } else {
    if (ApparatusRecordRead(FieldUnit().unit, e.deviceNumber, 1, 1) < 0) {
      e.failure = kChangeFailedRead;
      PageProgressAdvance(1);
      return;
    }
    ApparatusRecord& r = s.record;
    const int32_t count = std::clamp<int32_t>(r.symbolCount, 0, kTypeChangeSymbols);
    for (int32_t i = 0; i < count; ++i)
      if (s.symbols.symbol[i].placed > 0) s.symbols.symbol[i].symbolIndex = static_cast<uint8_t>(i + 1);
    oldSymbols = r.symbolCount;
    oldTerminals = r.terminalCount;
    if (r.groupType[0] < 1) {
      r.tableAStart = r.symbolCount;
      r.tableBStart = r.terminalCount;
    }
  }
  // A failure leaves the device as it was: the copy (or the record read) is untouched.
  const auto record = std::make_unique<ApparatusRecord>(s.record);
  if (SaveDevicePartsBackup() != 0) {
    WorkerKeepRunningSet(0);
    return;
  }
  e.failure = e.elementIndex < 0 ? DeviceItselfChange(s, e) : ElementChange(s, e);
  if (e.failure == 0) {
    if (!copy) {
      ChangedDeviceList().emplace_back();
      copy = &ChangedDeviceList().back();
      copy->deviceNumber = e.deviceNumber;
      copy->oldSymbolCount = oldSymbols;
      copy->oldTerminalCount = oldTerminals;
    }
    copy->record = s.record;
    copy->symbols = s.symbols;
    copy->terminals = s.terminals;
  } else {
    s.record = *record;
  }
  FreeDevicePartsBackup();
  PageProgressAdvance(1);
}

bool AskContinueAfterFailures() {
  for (const DeviceChangeEntry& e : DeviceChangeList()) {
    if (e.failure <= 0) continue;
    const INT_PTR answer = DialogBoxParamA(ModuleResourceInstance(), "QuestionForDeviceChangeBox",
                                           DeviceChangeRunState().progress, DeviceChangeQuestionDlgProc, 0);
    return answer != IDOK;
  }
  return false;
}

void WriteChangedDevices() {
  ApparatusStore& s = Apparatus();
  const int32_t current = CurrentFieldState().pageNumber;
  for (const DeviceWorkCopy& copy : ChangedDeviceList()) {
    s.record = copy.record;
    s.symbols = copy.symbols;
    s.terminals = copy.terminals;
    const int32_t device = copy.deviceNumber;
    const int32_t symbols = std::clamp<int32_t>(s.record.symbolCount, 0, kTypeChangeSymbols);
    for (int32_t i = 0; i < symbols; ++i)
      if (s.symbols.symbol[i].placed > 0 && s.symbols.symbol[i].page == current) DeviceChangeRunState().redraw = true;
    // The pages first: the cells of moved symbols take their new positions.
    modulelib::DeviceEdit().device = device;
    DeviceEdit().partsRearranged = true;
    const int32_t renumbered = RenumberPlacedParts();
    DeviceEdit().partsRearranged = false;
    if (renumbered != 0) continue;
    ReferencePointsMove(s, symbols);
    for (int32_t i = 0; i < symbols; ++i) {
      if (s.symbols.symbol[i].placed > 0) ApparatusSymbolDraw(device, i);
      else DeviceGraphicsSegmentEmpty(device, kDeviceSymbolGraphicsSegment + i);
    }
    if (s.record.terminalCount > 0)
      for (int32_t g = 0; g < kApparatusSymbols; ++g) {
        if (s.terminals.placement[g].state <= 0) continue;
        if (s.terminals.placement[g].page == current) DeviceChangeRunState().redraw = true;
        ApparatusSymbolGraphicsStore(device, g);
      }
    for (ApparatusSymbolRecord& part : s.symbols.symbol) part.symbolIndex = 0;
    const bool withSymbols = s.record.symbolCount > 0 || copy.oldSymbolCount > 0;
    const bool withTerminals = s.record.terminalCount > 0 || copy.oldTerminalCount > 0;
    ApparatusRecordWrite(FieldUnit().unit, device, 1, withSymbols ? 1 : 0, withTerminals ? 1 : 0);
    int32_t entries = 0;
    for (const DeviceChangeEntry& e : DeviceChangeList())
      if (e.deviceNumber == device && e.failure == 0 && DeviceEntryExecutable(e)) ++entries;
    PageProgressAdvance(std::max(entries, 1));
  }
}

void UpdatePlaceDeviceTypes() {
  if (OpenPlaceAparatsFile(0) != -1) return;
  const DeviceTypeChangeSide& to = DeviceChangeTo();
  const TargetLayoutSymbol layout = TargetLayoutSymbolRead(to);
  auto& list = DeviceChangeList();
  std::vector<bool> done(list.size(), false);
  for (size_t i = 0; i < list.size(); ++i) {
    const DeviceChangeEntry& first = list[i];
    if (done[i] || first.elementIndex >= 0 || first.failure != 0 || !DeviceEntryExecutable(first)) continue;
    ReadFieldPlaceAparats(first.place, 0, 1);
    PlaceAparatTable& table = PlaceAparats();
    const int32_t rows = std::clamp<int32_t>(table.count, 0, kPlaceAparatsMaximum);
    bool changed = false;
    for (size_t j = i; j < list.size(); ++j) {
      const DeviceChangeEntry& e = list[j];
      if (e.place != first.place || e.elementIndex >= 0 || e.failure != 0 || !DeviceEntryExecutable(e)) continue;
      done[j] = true;
      for (int32_t row = 1; row < rows; ++row) {
        PlaceAparatEntry& entry = table.entries[row];
        if (entry.deviceNumber != e.deviceNumber) continue;
        entry.typeElement = to.typeId;
        entry.secondElement = to.nominalId;
        auto* bytes = reinterpret_cast<uint8_t*>(&entry);
        std::memcpy(bytes + 28, &to.manufacturer, 33);
        std::memset(bytes + 61, 0, 37);
        std::memcpy(bytes + 61, to.typeText, strnlen(to.typeText, 36));
        std::memset(bytes + 98, 0, 63);
        std::memcpy(bytes + 98, to.nominalText, strnlen(to.nominalText, 62));
        // The layout data of the old type do not hold for the new one: its symbol, size
        // and kind; the fitted device's own name, wiring, state and texts stay.
        std::memset(bytes + offsetof(PlaceAparatEntry, symbolNumber), 0,
                    offsetof(PlaceAparatEntry, flags) - offsetof(PlaceAparatEntry, symbolNumber));
        std::memset(bytes + offsetof(PlaceAparatEntry, text267), 0,
                    sizeof(PlaceAparatEntry) - offsetof(PlaceAparatEntry, text267));
        PlaceRowLayoutWrite(entry, layout);
        changed = true;
        break;
      }
    }
    if (changed) {
      PlaceAparatsChangedSet();
      WriteFieldPlaceAparats(first.place, 1);
    }
  }
  DataBaseUnitCloseQuiet(kPlaceAparatsUnit);
  PageProgressAdvance(1);
}

}  // namespace circuit
