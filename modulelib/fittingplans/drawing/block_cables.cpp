// The cable area of a device block: the block's cables gathered from its cable cores into
// two sides of cable places, their header rows and the core marks that tie each terminal
// column to its cable's row.
#include "block_cables.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "cableentry/cable_entry_list.h"
#include "change_marks.h"
#include "../model/core_connections.h"
#include "device_blocks.h"
#include "fittingplans/fitting_plans.h"
#include "../model/fitting_settings.h"
#include "frame/geometry.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "moduleentry/progress_dialogs.h"
#include "plans/error_log.h"
#include "pointfiles/point_records.h"
#include "record_api.h"
#include "stores/apparatus.h"
#include "stores/cable_file.h"
#include "stores/cable_end_text.h"
#include "stores/designations.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "../model/symbol_frames.h"
#include "terminal_texts.h"
#include "volmarkmain.h"
#include "../model/wire_list.h"

using namespace modulekit;
using namespace modulelib;

namespace fittingplans {

namespace {

constexpr int32_t kGostOption = 0x10000;
constexpr int32_t kCableKind = 1;
constexpr int32_t kNotCablableMessage = 426;
constexpr int kCableHeaderText = 4120;
constexpr int kCoreMarkText = 4172;
constexpr int kCableEndOption = 226;
constexpr uint8_t kEmptySide = 255;

bool Gost() {
  const ApplDllVezMu* host = ModuleHost();
  return host && (host->SystemOptionBits & kGostOption) != 0;
}

bool Running() { return WorkerKeepRunning(); }

int32_t CurrentField() {
  const int32_t field = FittingSettingByte(kFitFieldByte);
  return field > 0 ? field : FieldUnit().currentField;
}

// What identifies a cable of a point's side: its number, the field of its data and the
// field of its cable file.
struct CableKey {
  int32_t number, dataField, cableField;
  bool operator==(const CableKey&) const = default;
};

CableKey KeyOf(const AparatPointEntry& e, int s) {
  const int32_t data = ReferencedField(e.value4[s], CurrentField());
  return {e.value12[s], data, ReferencedField(e.value2[s], data)};
}

bool SameKey(const BlockCableCell& c, const CableKey& k) {
  return c.cableNumber == k.number && c.dataField == k.dataField && c.cableField == k.cableField;
}

// Where a side's cable sits: the cell (side, place) of the key, its second cell for side
// 1 of a point wired to the same cable on both sides, or a free cell. `found` tells which.
struct CellSearch {
  int32_t side = -1, place = -1;
  bool found = false;   // an equal cell
  bool full = false;    // neither an equal nor a free cell
};

CellSearch FindCell(const BlockCableTable& table, const CableKey& key, bool secondCell, bool mayTakeFree) {
  const int32_t q = BlockCablePlaces();
  bool passed = !secondCell;
  for (int32_t k = 0; k < kBlockCableSides; ++k)
    for (int32_t l = 0; l < q; ++l) {
      const BlockCableCell& c = table.cell[k][l];
      if (c.cableNumber == -1) {
        if (!mayTakeFree) return CellSearch{-1, -1, false, false};
        return CellSearch{k, l, false, false};
      }
      if (!SameKey(c, key)) continue;
      if (!passed) {
        passed = true;
        continue;
      }
      return CellSearch{k, l, true, false};
    }
  CellSearch none;
  none.full = true;
  return none;
}

// A point's side 1 that carries the same cable as its side 0 takes a cell of its own.
bool SecondCellRule(const AparatPointEntry& e, int s) {
  return s == 1 && e.connection[0] == kCableKind && e.value12[0] == e.value12[1];
}

void NotCablableReport(const char* groupName, const char* terminalText) {
  ErrorListAddMessage(kNotCablableMessage, -1, -1, -1);
  char label[16] = "";
  TerminalLabelJoin(label, groupName, terminalText);
  std::string line = DeviceLabelText() + ": ";
  const char prefix = static_cast<char>(FittingSettingByte(kFitDevicePrefixByte));
  if (static_cast<uint8_t>(prefix) > ' ') line += prefix;
  const ApparatusRecord& r = Apparatus().record;
  line += std::string(r.designation, strnlen(r.designation, sizeof r.designation)) + " :" + label;
  HibaNaplo(kErrorContinuation, line.c_str());
}

// One point's sides into the table; false when the table is full at this point.
bool CollectPoint(const AparatPointEntry& e, BlockCableTable& table, const char* groupName, const char* text) {
  for (int s = 0; s < 2; ++s) {
    if (e.connection[s] != kCableKind) continue;
    if (Apparatus().record.cablable == 0) NotCablableReport(groupName, text);
    const CableKey key = KeyOf(e, s);
    const CellSearch at = FindCell(table, key, SecondCellRule(e, s), true);
    if (at.full) return false;
    if (at.found) continue;
    BlockCableCell& c = table.cell[at.side][at.place];
    c.cableNumber = key.number;
    c.dataField = key.dataField;
    c.cableField = key.cableField;
    c.displayNumber = FittingCableNumberBase(key.cableField) + key.number - 1;
    c.endPlace = e.value8[s];
    c.endRail = static_cast<uint8_t>(s == 0 ? e.textA[0] : e.textB[0]);
    c.letterIndex = s == 0 ? static_cast<uint8_t>(reinterpret_cast<const uint8_t*>(&e.value54A)[0])
                           : static_cast<uint8_t>(reinterpret_cast<const uint8_t*>(&e.value54B)[0]);
  }
  return true;
}

const uint8_t* PointText(const AparatPointEntry& e, int s) {
  return reinterpret_cast<const uint8_t*>(s == 0 ? &e.value54A : &e.value54B);
}

std::string FieldText(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

void Line(double x1, double y1, double x2, double y2) {
  ListPageLineWrite(FittingSettingLine(kFitInnerLine), x1, y1, x2, y2);
}

void HeaderText(TextAttrib& attrib, double x, double y, const std::string& text) {
  ListPageTextWrite(attrib, x, y, text.c_str());
}


// The core marks of one point at x (compare keys: symbol record or -1, point); false when
// the range is cut here. A text connection that gives way to a core moves to the other
// side with its compare marks.
bool PointCoreMarks(AparatPointEntry& e, int32_t record, int32_t point, BlockCableTable& table, double x,
                    const double tops[2], double bandBase) {
  for (int s = 0; s < 2; ++s) {
    if (e.connection[s] == kCableKind) {
      const CellSearch at = FindCell(table, KeyOf(e, s), SecondCellRule(e, s), false);
      if (at.full && SecondCellRule(e, s)) return false;
      if (!at.found) continue;
      const int32_t k = at.side;
      const double y = tops[k] - 5 * (at.place + 0.5);
      const int32_t core = PointText(e, s)[1];
      // Under the GOST option the core's potential label stands in the row; the core
      // number only when the core has none.
      bool labelled = false;
      if (Gost()) {
        const CableKey key = KeyOf(e, s);
        labelled = CorePotencialLabelDraw(x, y, tops[k] - 2.5 * BlockCablePlaces(), key.dataField, key.cableField,
                                          key.number, core) == 0;
      } else {
        MarkChangedDevicePoint(record, point, s, x - 2.5, y - 2.5, 5);
      }
      if (!labelled) DrawCoreMark(core, x, y, bandBase);
      if (e.connection[k] > kCableKind && k != s) {
        AparatPointSideMove(e, k);
        FindDevicePointItem(record, point, k);
      }
    } else if (e.connection[1] > kCableKind && static_cast<uint8_t>(e.connection[0]) == kEmptySide) {
      AparatPointSideMove(e, 1);
      FindDevicePointItem(record, point, 1);
    }
  }
  return true;
}

}  // namespace

void AparatPointSideMove(AparatPointEntry& e, int from) {
  const int to = 1 - from;
  e.connection[to] = e.connection[from];
  e.value2[to] = e.value2[from];
  e.value4[to] = e.value4[from];
  e.value8[to] = e.value8[from];
  e.value12[to] = e.value12[from];
  e.value16[to] = e.value16[from];
  char* fromText = from == 0 ? e.textA : e.textB;
  char* toText = to == 0 ? e.textA : e.textB;
  std::memcpy(toText, fromText, 16);
  (to == 0 ? e.value36A : e.value36B) = from == 0 ? e.value36A : e.value36B;
  uint8_t* fromPoint = reinterpret_cast<uint8_t*>(from == 0 ? &e.value54A : &e.value54B);
  uint8_t* toPoint = reinterpret_cast<uint8_t*>(to == 0 ? &e.value54A : &e.value54B);
  std::memmove(toPoint, fromPoint, 9);
  e.connection[from] = static_cast<int8_t>(kEmptySide);
}

std::string CableKindText(int32_t kind) {
  static constexpr int32_t kKindStrings[] = {21, 23, 22, 219, 294};
  if (kind < 0 || kind > 4) return "???";
  char text[64] = "";
  PlanString(kKindStrings[kind], text, sizeof text);
  return text;
}

int32_t BlockCablePlaces() { return Gost() ? 6 : kBlockCablePlaces; }

void BlockCableTableClear(BlockCableTable& table) {
  std::memset(&table, 0, sizeof table);
  for (auto& side : table.cell)
    for (BlockCableCell& c : side) c.cableNumber = c.dataField = c.cableField = -1;
}

int32_t FittingCableFolderField() { return Cables().folderField; }

int32_t FittingCableNumberBase(int32_t field) {
  if (field < 1 || field > kFieldSlots) return 1;
  int32_t base = 0;
  if (const uint8_t* names = FittingGeneration().fieldNames)
    std::memcpy(&base, names + offsetof(FieldNameTable, indent) + 4 * (field - 1), sizeof base);
  else
    base = ProjectFieldNames().indent[field - 1];
  return base >= 1 ? base : 1;
}

int32_t CollectTerminalCables(int32_t, int32_t first, int32_t& last, BlockCableTable& table) {
  const ApparatusStore& a = Apparatus();
  AparatPointTable& points = AparatPoints();
  const int32_t end = std::min(last, kAparatPointsMaximum);
  for (int32_t t = std::max(first, 0); t < end; ++t) {
    char group[8] = "";
    TerminalGroupNameGet(t, 1, group);
    if (!CollectPoint(points.entries[t], table, group, a.terminals.point[t].number)) {
      last = t;
      return 1;
    }
  }
  return 0;
}

int32_t CollectSymbolCables(int32_t, int32_t first, int32_t& last, BlockCableTable& table) {
  const ApparatusStore& a = Apparatus();
  AparatGroupTable& groups = AparatGroups();
  const int32_t end = std::min(last, kApparatusSymbols);
  for (int32_t i = std::max(first, 0); i < end; ++i) {
    const ApparatusSymbolRecord& symbol = a.symbols.symbol[i];
    if (symbol.symbolNumber == -1) continue;
    char group[8] = "";
    TerminalGroupNameGet(i, 0, group);
    const int points = std::clamp<int>(symbol.terminalTextCount, 0, kAparatGroupEntries);
    for (int k = 0; k < points; ++k)
      if (!CollectPoint(groups.entries[i * kAparatGroupEntries + k], table, group, symbol.terminalText[k].text)) {
        last = i;
        return 1;
      }
  }
  return 0;
}

int32_t SortCableTable(BlockCableTable& table) {
  const int32_t q = BlockCablePlaces();
  BlockCableCell* used[kBlockCableSides * kBlockCablePlaces];
  int32_t n = 0;
  for (int32_t k = 0; k < kBlockCableSides; ++k)
    for (int32_t l = 0; l < q && table.cell[k][l].cableNumber != -1; ++l) used[n++] = &table.cell[k][l];
  for (int32_t i = 0; i < n; ++i) {
    int32_t best = i;
    for (int32_t j = i + 1; j < n; ++j) {
      const BlockCableCell& a = *used[j];
      const BlockCableCell& b = *used[best];
      if (a.displayNumber < b.displayNumber || (a.displayNumber == b.displayNumber && a.dataField < b.dataField))
        best = j;
    }
    if (best != i) std::swap(*used[i], *used[best]);
  }
  return n > q ? 1 : 0;
}

void FillCableCell(BlockCableTable& table, int32_t, int32_t side, int32_t place) {
  FillCableCellTexts(table.cell[side][place]);
}

void CableRecordOfField(int32_t dataField, int32_t cableField, int32_t number, const std::function<void(bool read)>& use) {
  uint8_t* settings = reinterpret_cast<uint8_t*>(&CurrentProjectSettings());
  const uint8_t keptField = settings[kFitFieldByte];
  const int32_t current = CurrentField();
  const int16_t keptPlace = CurrentFieldState().placeNumber;
  const uint8_t keptStrip = CurrentFieldState().placeMark;
  const bool reopened = dataField != current && dataField >= 1 && dataField <= 255;
  const bool open = !reopened || cableentry::FieldDataBaseReopen(nullptr, dataField, 1) == 0;
  const CableStoreKept keptCables;
  CableFieldFolderSet(reopened ? dataField : current);
  std::memset(&Cables().record, 0, sizeof Cables().record);
  const bool read = open && CableFileRead(cableField) == 2 && CableRecordRead(number - 1, 2) == 2;
  settings[kFitFieldByte] = keptField;
  use(read);
  if (reopened) {
    cableentry::FieldDataBaseReopen(nullptr, current, 1);
    CurrentFieldState().placeNumber = keptPlace;
    CurrentFieldState().placeMark = keptStrip;
  }
}

void FillCableCellTexts(BlockCableCell& c) {
  CableRecordOfField(c.dataField, c.cableField, c.cableNumber, [&](bool read) {
    const CableRecord& r = Cables().record;
    c.cableKind = static_cast<int8_t>(r.zero78);
    std::memcpy(c.name, r.fieldText, sizeof c.name);
    if (Gost()) std::memcpy(c.typeText, r.fieldText, sizeof r.fieldText);
    else std::memcpy(c.typeText, r.typeName, sizeof c.typeText);
    c.name[sizeof c.name - 1] = 0;
    c.typeText[sizeof c.typeText - 1] = 0;
    std::string ends = FieldText(r.fieldText, sizeof r.fieldText);
    if (read && (FittingSettingWord(kCableEndOption) > 0 || Gost()))
      ends = CableEndsText(-1, c.cableNumber - 1, c.endPlace, c.endRail);
    std::snprintf(c.endText, sizeof c.endText, "%s", ends.c_str());
  });
}

void DrawCableHeaders(BlockCableTable& table, int32_t apparatus, int32_t band, int32_t column, double tops[2]) {
  const int32_t q = BlockCablePlaces();
  const double y0 = BlockBase(band);
  tops[1] = y0 + 5 * q;
  tops[0] = tops[1] + 5 * q;
  const double x = BlockLeft(column) + 10;
  for (int32_t k = 0; k < kBlockCableSides; ++k)
    for (int32_t l = 0; l < q; ++l) {
      if (table.cell[k][l].cableNumber == -1) break;
      FillCableCell(table, apparatus, k, l);
      const int32_t separator = k == 1 && l == q - 1 ? 0 : 1;
      const BlockCableCell& c = table.cell[k][l];
      MarkChangedCableInList(c.dataField, c.cableField, c.cableNumber, x, tops[k] - 5 * (l + 1));
      DrawCableHeader(c, separator, 95, tops[k] - 5 * (l + 1), x);
    }
}

void DrawCableHeader(const BlockCableCell& c, int32_t separator, double width, double y, double x) {
  SetWriteGrafikType(c.displayNumber);
  if (separator) Line(x, y, x + width, y);
  TextAttrib attrib = FittingSettingText(kCableHeaderText);
  attrib.angle = 0;
  const double ty = y + 2.5;
  const bool gost = Gost();
  char number[16];
  std::snprintf(number, sizeof number, "%i", c.displayNumber);
  HeaderText(attrib, x + 1, ty, gost ? FieldText(c.typeText, sizeof c.typeText) : number);
  if (!gost) HeaderText(attrib, x + 13, ty, FieldText(c.typeText, sizeof c.typeText));
  HeaderText(attrib, x + (gost ? 36 : 52), ty, FieldText(c.endText, sizeof c.endText));
  if (!gost) {
    char letter[8] = "";
    if (c.letterIndex >= 1) NumberToLetterCode(c.letterIndex - 1, 0, letter, sizeof letter);
    HeaderText(attrib, x + 88.75, ty, std::string(",") + letter);
  } else {
    HeaderText(attrib, x + 71, ty, CableKindText(c.cableKind));
  }
  SetWriteGrafikType(0);
}

void DrawTerminalCoreMarks(int32_t first, int32_t& last, BlockCableTable& table, int32_t column,
                           const double tops[2]) {
  AparatPointTable& points = AparatPoints();
  const double f = BlockLeft(column) + 10;
  const double bandBase = tops[1] - 5 * BlockCablePlaces();
  const int32_t end = std::min(last, kAparatPointsMaximum);
  for (int32_t t = std::max(first, 0), p = 0; t < end && Running(); ++t, ++p)
    if (!PointCoreMarks(points.entries[t], -1, t, table, f + 5 * (p + 0.5), tops, bandBase)) {
      last = t;
      return;
    }
}

void DrawSymbolCoreMarks(int32_t first, int32_t& last, BlockCableTable& table, int32_t column,
                         const double tops[2]) {
  const ApparatusStore& a = Apparatus();
  AparatGroupTable& groups = AparatGroups();
  const PointLabelTable& labels = PointLabels();
  const double f = BlockLeft(column) + 10;
  const double bandBase = tops[1] - 5 * BlockCablePlaces();
  const int32_t end = std::min(last, kApparatusSymbols);
  for (int32_t i = std::max(first, 0); i < end && Running(); ++i) {
    if (a.symbols.symbol[i].symbolNumber == -1) continue;
    int32_t order[16];
    SortGroupTerminals(i, order);
    const int points = std::clamp<int>(a.symbols.symbol[i].terminalTextCount, 0, kAparatGroupEntries);
    for (int p = 0; p < points; ++p) {
      const int32_t k = order[p];
      if (k >= points) continue;
      const double x = f - 2.5 + (i < kPointLabelRecords ? labels.entry[i].slot[p].column : 0);
      if (!PointCoreMarks(groups.entries[i * kAparatGroupEntries + k], i, k, table, x, tops, bandBase)) {
        last = i;
        return;
      }
    }
  }
}

void DrawCoreMark(int32_t core, double x, double y, double bandBase) {
  TextAttrib attrib = FittingSettingText(kCoreMarkText);
  attrib.angle = 0;
  attrib.alignment = 4;
  char text[8];
  std::snprintf(text, sizeof text, "%i", core);
  HeaderText(attrib, x, y, text);
  Line(x - 2.5, y + 2.5, x + 2.5, y + 2.5);
  if (y - 2.5 != bandBase) Line(x - 2.5, y - 2.5, x + 2.5, y - 2.5);
}

std::string CableEndsText(int32_t core, int32_t cable, int32_t place, int32_t rail) {
  const CableStore& s = Cables();
  if (cable < 0 || cable >= kCableIndexEntries) return {};
  const CableIndexEntry& entry = s.index[cable];
  const CableRecord& r = s.record;
  const int32_t field = CurrentField();
  const int32_t strip = CurrentFieldState().placeMark;
  // A core in use that lands on the current strip at that end.
  auto landsHere = [&](bool endB) {
    for (int n = 0; n < std::min<int>(r.coreCount, kCableCoresMaximum); ++n) {
      const CableCore& c = r.core[n];
      const int16_t kind = endB ? c.end2Kind : c.end1Kind;
      const char* device = endB ? c.end2Device : c.end1Device;
      if (c.inUse && kind >= 1 && static_cast<uint8_t>(device[2]) == strip) return true;
    }
    return false;
  };
  const bool flag1 = r.end1Defined != 0, flag2 = r.end2Defined != 0;
  const bool first = core > 0 && core == r.end1Value && flag1;
  const bool second = core > 0 && core == r.end2Value && flag2;
  const PlaceRecord* p = place >= 1 && static_cast<size_t>(place) <= Places().records.size()
                             ? &Places().records[static_cast<size_t>(place - 1)]
                             : nullptr;
  const bool bothHere = entry.place1 == place && entry.place2 == place;
  if (p && p->kind == 4 && bothHere) {
    int32_t selector = -1;
    if (core > 0) selector = first ? 0 : second ? 1 : -1;
    else if (flag1 && (!flag2 || !landsHere(false))) selector = 0;
    else if (flag2 && !landsHere(true)) selector = 1;
    if (selector < 0) {
      char sign[64] = "";
      PlaceSignText(1, place, rail, sign);
      return sign;
    }
    return CableEndSignText(r, field, entry.place1, entry.rail1, selector);
  }
  if (p && p->kind == 4) rail = 0;
  // Off such a place the text is the other end's: its place and its device.
  if (entry.place1 == place && (entry.rail1 == rail || rail == 0))
    return CableEndSignText(r, field, entry.place2, entry.rail2, 1);
  if (entry.place2 == place && (entry.rail2 == rail || rail == 0))
    return CableEndSignTextReversed(r, field, entry.place1, entry.rail1, 1);
  return {};
}

}  // namespace fittingplans
