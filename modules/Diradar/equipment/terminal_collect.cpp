// The collection of a circuit page's terminal cells into the terminal tables of their
// strips: one record per physical terminal, its further occurrences merged into it with
// every difference listed, and the wires that leave each cell stored in its slots.
#include "terminal_tables.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/analysis_state.h"
#include "cp1250.h"
#include "frame/worker.h"
#include "logical/logical_page.h"
#include "logical/logical_page_draw.h"
#include "moduleentry/progress_dialogs.h"
#include "packed_field.h"
#include "plans/error_log.h"
#include "pointfiles/point_files.h"
#include "raster/wires/raster_point_labels.h"
#include "settings/terminal_select.h"
#include "stores/designations.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_records.h"
#include "volmarkmain.h"
#include "wire_ends.h"
#include "wire_trace.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kFixedBit = 2;
constexpr int kPriorityBit = 1;
constexpr int32_t kGridLocation = 1;
constexpr uint8_t kSlotEmpty = 255;
constexpr uint8_t kSlotHeld = 120;

constexpr int kSlotOrderCore[4] = {2, 1, 3, 0};
constexpr int kSlotOrderOther[4] = {0, 3, 1, 2};
constexpr int kMessageTypeDiffers = 622;
constexpr int kMessageNameDiffers = 623;
constexpr int kMessageNoFreeSlot = 625;
constexpr int kMessageNoFreeSlotPartner = 733;
constexpr int kMessagePotentialChanged = 673;
constexpr int kMessageLabelDiffers = 726;
constexpr int kMessagePotentialsDiffer = 730;
constexpr int kMessagePartnerNameDiffers = 731;
constexpr int kMessageStateDiffers = 732;
constexpr int kMessageReversalDiffers = 734;
constexpr int kMessagePotentialAndName = 487;
constexpr int kMessageStoredPotentialNamed = 488;
constexpr int kMessageStoredNameOnPotential = 489;
constexpr int kMessageLevelsWithLinks = 805;
constexpr int kMessageNumberTwice[4] = {789, 790, 791, 792};

// Cell flags of a two-cell terminal (level byte 43).
constexpr uint8_t kCellTwoCell = 1;
constexpr uint8_t kCellMirror = 2;
constexpr uint8_t kCellTurned = 4;
constexpr uint8_t kCellReversed = 8;

// The cell being analysed and, for a two-cell terminal, its partner.
struct TerminalCell {
  int32_t page = 0;
  int32_t column = 0;
  int32_t row = 0;
  bool twoCell = false;
  int32_t partnerColumn = 0;
  int32_t partnerRow = 0;
  uint8_t flags = 0;
  int32_t potential = -1;
  int level = 0;
};

std::string WithoutDots(std::string text) {
  while (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

std::string Text(int32_t id, const char* utf8) { return WithoutDots(AnalysisText(id, utf8)); }

std::string ShellText(int32_t id, const char* utf8) {
  char text[64] = "";
  ElSysString(id, text, sizeof text);
  return WithoutDots(text[0] ? text : cp1250::FromUtf8(utf8));
}

void Detail(const std::string& line) { HibaNaplo(kErrorContinuation, line.c_str()); }

std::string Reference(int32_t page, int32_t column, int32_t row) {
  char reference[64] = {};
  PageGridRefFormat(page, column, row, reference);
  return reference;
}

std::string BusWireName(int32_t potential) {
  if (potential < 0 || potential >= kBusWires) return {};
  const char* name = FieldRecords().busWires.name[potential];
  return std::string(name, strnlen(name, sizeof FieldRecords().busWires.name[0]));
}

std::string NameText(const ConnectionPointLevel& level) {
  return std::string(level.text, strnlen(level.text, sizeof level.text));
}

char* LevelLabel(ConnectionPointLevel& level) { return reinterpret_cast<char*>(&level.value44); }
std::string LabelText(const ConnectionPointLevel& level) {
  const char* label = reinterpret_cast<const char*>(&level.value44);
  return std::string(label, strnlen(label, 5));
}

bool HasOccurrence(const ConnectionPointLevel& level) { return level.values9[0] != -1; }

int FreeOccurrence(const ConnectionPointLevel& level) {
  for (int k = 0; k < 4; ++k)
    if (level.values9[k] == -1) return k;
  return -1;
}

// The first stored occurrence of a record: on the level when it has one, else on any.
void FirstOccurrence(const TerminalRecord& r, int level, int32_t* page, int32_t* column, int32_t* row) {
  const ConnectionPointLevel* l = &r.sub[level];
  for (int i = 0; i < 4 && !HasOccurrence(*l); ++i) l = &r.sub[i];
  *page = l->values9[0];
  *column = l->values17[0];
  *row = l->values21[0];
}

// "    Első  sorkapocshely: <ref>: <value>", located at that occurrence.
void OccurrenceLine(bool first, int32_t page, int32_t column, int32_t row, const std::string& value,
                    const char* shape = "%s: %s: ") {
  const std::string caption = first ? Text(407, "    Első  sorkapocshely") : Text(408, "Következő sorkapocshely");
  char line[256];
  std::snprintf(line, sizeof line, shape, caption.c_str(), Reference(page, column, row).c_str());
  ErrorListAddLocationPoint((line + value).c_str(), kGridLocation, FieldUnit().currentField, page, column, row);
}

// The pair of occurrence lines: the stored record's first occurrence, then the cell.
void OccurrencePair(const TerminalRecord& stored, const TerminalCell& cell, const std::string& storedValue,
                    const std::string& cellValue, const char* shape = "%s: %s: ") {
  int32_t page = 0, column = 0, row = 0;
  FirstOccurrence(stored, cell.level, &page, &column, &row);
  OccurrenceLine(true, page, column, row, storedValue, shape);
  OccurrenceLine(false, cell.page, cell.column, cell.row, cellValue, shape);
}

// A line naming one reference of every occurrence of the level.
void OccurrenceReferences(const ConnectionPointLevel& level) {
  for (int k = 0; k < 4; ++k) {
    if (level.values9[k] == -1) continue;
    const std::string line = Text(675, "Előfordulás") + " " + Reference(level.values9[k], level.values17[k],
                                                                        level.values21[k]);
    ErrorListAddLocationPoint(line.c_str(), kGridLocation, FieldUnit().currentField, level.values9[k],
                              level.values17[k], level.values21[k]);
  }
}

void PotentialLines(int32_t potential, const std::string& name) {
  Detail("    " + Text(491, "Potenciál:") + " " + BusWireName(potential));
  Detail("    " + Text(492, "Sorkapocs név:") + " " + name);
}

// The kind name, ", " and the type name of a terminal type, or "Nincs tipusa", with
// the article code behind when the type has one.
std::string TypeLineValue(int32_t type) {
  const TerminalTypesRecord& types = FieldRecords().terminalTypes;
  const int entry = type - 2;
  if (entry < 0 || entry >= kTerminalTypes || types.catalogueId1[entry] <= 0) return cp1250::FromUtf8("Nincs tipusa");
  std::string value = settings::TerminalFunctionName(types.secondNumber[entry]) + ", " +
                      std::string(types.name[entry], strnlen(types.name[entry], sizeof types.name[0]));
  const std::string article(types.article[entry], strnlen(types.article[entry], sizeof types.article[0]));
  if (!article.empty()) value += " " + article;
  return value;
}

std::string StateText(int32_t state) {
  const AnalysisTexts& t = Diradar().texts;
  switch (state) {
    case 1: return WithoutDots(t.existing);
    case 2: return WithoutDots(t.used);
    case 3: return WithoutDots(t.dismantle);
    case 4: return WithoutDots(t.replace);
    default: return ShellText(254, "Új");
  }
}

// The requested position of a fixed or priority terminal (1-1022).
int32_t RequestedPosition(uint32_t request) {
  int32_t position = static_cast<int32_t>((request >> 8) & 0x3FF);
  if (position == 0) position = 1;
  if (position > kConnectionPointsStored) position = kConnectionPointsStored;
  return position;
}

void FillUp(TerminalTable& table, int32_t count) {
  while (table.count < count) TerminalRecordEmpty(table.entries[table.count++]);
}

// The first empty position (1-based), or the one after the last.
int32_t FreePosition(const TerminalTable& table) {
  for (int32_t i = 0; i < table.count; ++i)
    if (table.entries[i].inUse == -1 || table.entries[i].inUse == 0) return i + 1;
  return table.count + 1;
}

// An unfixed record of the same kind that has no occurrence on the cell's level yet and
// whose levels with one carry the cell's label: the cell's level joins it.
int32_t JoinPosition(const TerminalTable& table, const TerminalRecord& image, int level, const char* label) {
  for (int32_t i = 0; i < table.count; ++i) {
    const TerminalRecord& r = table.entries[i];
    if (r.inUse != 2 || r.positionLock != -1 || r.typeCode != image.typeCode || r.value2 != image.value2 ||
        r.value7 != image.value7 || r.subPoints != image.subPoints || HasOccurrence(r.sub[level]))
      continue;
    bool labels = true;
    for (int l = 0; l < 4 && labels; ++l)
      if (l != level && HasOccurrence(r.sub[l]))
        labels = std::strncmp(reinterpret_cast<const char*>(&r.sub[l].value44), label, 5) == 0;
    if (labels) return i + 1;
  }
  return 0;
}

// The bus wire passing the cell, or the cell to its left: its index, -1 none.
int32_t CellBusPotential(int32_t column, int32_t row) {
  for (int32_t c : {column, column - 1}) {
    if (!logical::LogicalCellInside(c, row)) continue;
    const int32_t links = logical::LogicalWord(2, c, row);
    if (links & 16) return logical::LogicalCellBusWireIndex(&links);
  }
  return -1;
}

// With the pages shown the cell is drawn and its name text highlighted.
bool TraceShown() { return ProgressOption(kOptionPagesShown) != 0; }

void ReadNameText(int32_t column, int32_t row, char* text, int32_t size) {
  std::memset(text, 0, static_cast<size_t>(size));
  const bool shown = TraceShown();
  if (shown) logical::LogicalCellRedraw(1, column, row);
  raster::FindTextOfTypeAtRaster(column, row, text, 32001, size, shown ? 1 : 0, nullptr, nullptr, nullptr, nullptr, 0);
  text[size - 1] = 0;
}

// The link and jumper numbers of a further occurrence: taken where the stored record has
// none, reported where it has one (even the same), with the place it was read at.
void NumbersMerge(ConnectionPointLevel& stored, const ConnectionPointLevel& cell, int occurrence, int32_t page,
                  int32_t column, int32_t row) {
  int8_t* mine[4] = {&stored.sideA, &stored.sideB, reinterpret_cast<int8_t*>(&stored.value4),
                     reinterpret_cast<int8_t*>(&stored.value5)};
  const int8_t theirs[4] = {cell.sideA, cell.sideB, static_cast<int8_t>(cell.value4), static_cast<int8_t>(cell.value5)};
  int16_t* pages[4] = {&stored.chainA, &stored.chainB, &stored.values135[0], &stored.values135[1]};
  for (int n = 0; n < 4; ++n) {
    if (theirs[n] <= 0) continue;
    if (*mine[n] <= 0) {
      *mine[n] = theirs[n];
      PackedStore(pages[n], static_cast<int16_t>(page));
      stored.values139[n] = static_cast<uint8_t>(occurrence);
      if (n == 2) stored.thirdSource = cell.thirdSource;
      if (n == 3) stored.fourthSource = cell.fourthSource;
      continue;
    }
    ErrorListAddMessage(kMessageNumberTwice[n], page, column, row);
    const int k = std::min<int>(stored.values139[n], 3);
    Detail(Text(793, "Már megadva itt") + ": " + Reference(PackedLoad(pages[n]), stored.values17[k], stored.values21[k]));
  }
}

// "<caption>: <occurrence caption> <reference><separator><text>" for the stored record's
// first occurrence (i 0) or the cell (i 1).
void PairLine(const char* shape, const std::string& caption, const TerminalRecord& stored, const TerminalCell& at,
              int i, const std::string& text) {
  int32_t page = at.page, column = at.column, row = at.row;
  if (i == 0) FirstOccurrence(stored, at.level, &page, &column, &row);
  const std::string where = i == 0 ? Text(407, "    Első  sorkapocshely") : Text(408, "Következő sorkapocshely");
  char line[320];
  std::snprintf(line, sizeof line, shape, caption.c_str(), where.c_str(), Reference(page, column, row).c_str(),
                (text.empty() ? Text(473, " -Nincs megadva!!!-") : text).c_str());
  Detail(line);
}

// The names and labels of a further occurrence (`occurrence` its slot on the level).
void NamesAndLabelsMerge(TerminalRecord& stored, const ConnectionPointLevel& cell, const TerminalCell& at,
                         int occurrence) {
  ConnectionPointLevel& level = stored.sub[at.level];
  const bool report = stored.subPoints < 2 || occurrence > 0;
  const std::string mine = NameText(level), theirs = NameText(cell);
  if (!StrictTerminalNames() && (mine.empty() || theirs.empty())) {
    if (mine.empty()) std::memcpy(level.text, cell.text, sizeof level.text);
  } else if (mine != theirs && report) {
    ErrorListAddMessage(kMessageNameDiffers, at.page, at.column, at.row);
    PairLine("%s: %s %s:%s", Text(409, "Régi név"), stored, at, 0, mine);
    PairLine("%s: %s %s:%s", Text(410, "  Új név"), stored, at, 1, theirs);
  }
  const std::string myLabel = LabelText(level), theirLabel = LabelText(cell);
  if (myLabel == theirLabel) return;
  if (report) {
    ErrorListAddMessage(kMessageLabelDiffers, at.page, at.column, at.row);
    PairLine("%s: %s %s %s", Text(471, "Előző sorszám felirat:"), stored, at, 0, myLabel);
    PairLine("%s: %s %s %s", Text(472, "   Új sorszám felirat:"), stored, at, 1, theirLabel);
  }
  std::memset(LevelLabel(level), 0, 5);
  std::memcpy(LevelLabel(level), theirLabel.c_str(), std::min<size_t>(theirLabel.size(), 4));
}

// The checks of a further occurrence of a fixed terminal against the stored record.
void FixedOccurrenceMerge(TerminalRecord& stored, const TerminalRecord& image, const TerminalCell& at,
                          int occurrence, int32_t position) {
  const ConnectionPointLevel& cell = image.sub[at.level];
  ConnectionPointLevel& level = stored.sub[at.level];
  // A level the stored terminal does not show yet is the cell's as it stands.
  const bool further = occurrence > 0;
  if (further) NumbersMerge(level, cell, occurrence, at.page, at.column, at.row);
  else level = cell;
  if (stored.typeCode != image.typeCode) {
    ErrorListAddMessage(kMessageTypeDiffers, at.page, at.column, at.row);
    OccurrencePair(stored, at, TypeLineValue(stored.typeCode), TypeLineValue(image.typeCode));
  }
  if (further && TerminalPotentialCheck()) {
    const bool storedPotential = level.potential >= 0, cellName = cell.text[0] != 0;
    const bool storedName = level.text[0] != 0, cellPotential = at.potential >= 0;
    if ((storedPotential && cellName) || (storedName && cellPotential)) {
      ErrorListAddMessage(storedPotential && cellName ? kMessageStoredPotentialNamed : kMessageStoredNameOnPotential,
                          at.page, at.column, at.row);
      OccurrenceReferences(level);
      int32_t place = -1, rail = -1;
      CurrentTerminalTable(&place, &rail);
      ReportTerminalLocation(place, rail, position, stored);
      const bool mine = storedPotential && cellName;
      PotentialLines(mine ? level.potential : at.potential, mine ? NameText(cell) : NameText(level));
    }
  }
  if (level.potential < 0 && at.potential >= 0) level.potential = static_cast<int16_t>(at.potential);
  if (further) NamesAndLabelsMerge(stored, cell, at, occurrence);
  if (stored.value7 != image.value7) {
    ErrorListAddMessage(kMessageStateDiffers, at.page, at.column, at.row);
    OccurrencePair(stored, at, StateText(stored.value7), StateText(image.value7));
    stored.value7 = image.value7;
    stored.value10 |= 1;
  }
  if (at.twoCell && (level.marker & kCellReversed) != (cell.marker & kCellReversed)) {
    ErrorListAddMessage(kMessageReversalDiffers, at.page, at.column, at.row);
    auto side = [](uint8_t flags) {
      return (flags & kCellReversed) ? Text(1720, "Fordított") : Text(1719, "Alap");
    };
    OccurrencePair(stored, at, side(level.marker), side(cell.marker), "%s: %s: - ");
  }
}

// The wires leaving one cell into the level's slots: the eight directions, then the
// drawn wire lines that end at it. False once no slot was free.
bool TraceCellConnections(ConnectionPointLevel& level, int32_t page, int32_t column, int32_t row, int32_t partner) {
  for (int32_t direction : {1, 2, 4, 8, -1, -2, -4, -8}) {
    int32_t first = -1, second = -1, fourth = -1;
    char name[17] = {}, point[9] = {};
    const int32_t kind = TraceWireFromCell(column, row, direction, &first, &second, name, point, page, &fourth, 1);
    if (StoreTerminalConnection(level, kind, column, row, first, second, name, point, page, fourth, 0, 0, partner) == 1)
      return false;
  }
  RestartWireEndSearch();
  for (;;) {
    int32_t first = -1, second = -1, fourth = -1, wireType = 0;
    char name[17] = {}, point[9] = {};
    const int32_t kind = NextWireEndConnection(column, row, &first, &second, name, point, page, &fourth, &wireType);
    if (kind == -1) return true;
    if (StoreTerminalConnection(level, kind, column, row, first, second, name, point, page, fourth, wireType, 0,
                                partner) == 1)
      return false;
  }
}

// The wires of what a cell reaches that would take a slot.
int32_t CountCellConnections(int32_t page, int32_t column, int32_t row) {
  int32_t count = 0;
  for (int32_t direction : {1, 2, 4, 8, -1, -2, -4, -8}) {
    int32_t first = -1, second = -1, fourth = -1;
    char name[17] = {}, point[9] = {};
    const int32_t kind = TraceWireFromCell(column, row, direction, &first, &second, name, point, page, &fourth, 1);
    if (kind == -1 || kind == 5 || (kind == 1 && second < 1)) continue;
    ++count;
  }
  RestartWireEndSearch();
  for (;;) {
    int32_t first = -1, second = -1, fourth = -1, wireType = 0;
    char name[17] = {}, point[9] = {};
    const int32_t kind = NextWireEndConnection(column, row, &first, &second, name, point, page, &fourth, &wireType);
    if (kind == -1) return count;
    if (kind != 5) ++count;
  }
}

int32_t UsedSlots(const ConnectionPointLevel& level, int from, int to) {
  int32_t used = 0;
  for (int k = from; k <= to; ++k) used += level.references[k].head[0] != kSlotEmpty;
  return used;
}

// Holds the empty slots of the pair starting at `first` so that the trace fills the other.
void HoldPair(ConnectionPointLevel& level, int first, uint8_t from, uint8_t to) {
  for (int k = first; k < first + 2; ++k)
    if (level.references[k].head[0] == from) level.references[k].head[0] = to;
}

// The connections of the cell (and of its partner into the other slot pair).
void TraceTerminalCells(ConnectionPointLevel& level, const TerminalCell& at) {
  if (!at.twoCell) {
    TraceCellConnections(level, at.page, at.column, at.row, 0);
    return;
  }
  const int mainPair = (at.flags & kCellMirror) ? 2 : 0, otherPair = 2 - mainPair;
  HoldPair(level, otherPair, kSlotEmpty, kSlotHeld);
  TraceCellConnections(level, at.page, at.column, at.row, 0);
  HoldPair(level, otherPair, kSlotHeld, kSlotEmpty);
  HoldPair(level, mainPair, kSlotEmpty, kSlotHeld);
  TraceCellConnections(level, at.page, at.partnerColumn, at.partnerRow, 1);
  HoldPair(level, mainPair, kSlotHeld, kSlotEmpty);
}

// A stored bus-wire terminal of the same potential, symbol and type with room for the
// cell's wires: its 1-based position, 0 none.
int32_t BusWireTerminalPosition(const TerminalTable& table, const TerminalRecord& image, const TerminalCell& at) {
  const int32_t mine = CountCellConnections(at.page, at.column, at.row);
  const int32_t partner = at.twoCell ? CountCellConnections(at.page, at.partnerColumn, at.partnerRow) : 0;
  const int mainPair = (at.flags & kCellMirror) ? 2 : 0, otherPair = 2 - mainPair;
  for (int32_t i = 0; i < table.count; ++i) {
    const TerminalRecord& r = table.entries[i];
    const ConnectionPointLevel& level = r.sub[at.level];
    if (r.inUse != 2 || r.positionLock != -1 || r.value2 != image.value2 || r.typeCode != image.typeCode ||
        level.potential != at.potential || FreeOccurrence(level) < 0)
      continue;
    const bool fits = at.twoCell ? UsedSlots(level, mainPair, mainPair + 1) + mine <= 2 &&
                                       UsedSlots(level, otherPair, otherPair + 1) + partner <= 2
                                 : UsedSlots(level, 0, 3) + mine <= TerminalSymbolCapacity(image.value2);
    if (fits) return i + 1;
  }
  return 0;
}

// The cell flags of a two-cell terminal: 1, turned 4, reversed 8; the mirror bit adds 2
// and turns the reversal round.
uint8_t CellFlags(int32_t column, int32_t row) {
  uint8_t flags = kCellTwoCell;
  if (logical::IsLogicalCellReversed(column, row)) flags |= kCellReversed;
  if (logical::IsLogicalCellTurned(column, row)) flags |= kCellTurned;
  if (logical::IsLogicalTerminalDouble(column, row)) flags = static_cast<uint8_t>((flags | kCellMirror) ^ kCellReversed);
  return flags;
}

// Link 1 and jumper 1 from one cell, link 2 and jumper 2 from the other (the same cell
// for a one-cell terminal), each with the page it was read on.
void ReadNumbers(ConnectionPointLevel& cell, const TerminalCell& at) {
  const bool reversed = at.twoCell && (at.flags & kCellReversed);
  int32_t firstColumn = at.column, firstRow = at.row, secondColumn = at.column, secondRow = at.row;
  if (at.twoCell) {
    (reversed ? firstColumn : secondColumn) = at.partnerColumn;
    (reversed ? firstRow : secondRow) = at.partnerRow;
  }
  cell.sideA = static_cast<int8_t>(logical::LogicalTerminalR1Number(firstColumn, firstRow));
  cell.value4 = static_cast<uint8_t>(logical::LogicalTerminalS1Number(firstColumn, firstRow));
  cell.sideB = static_cast<int8_t>(logical::LogicalTerminalR2Number(secondColumn, secondRow));
  cell.value5 = static_cast<uint8_t>(logical::LogicalTerminalS2Number(secondColumn, secondRow));
  int16_t* numberPages[4] = {&cell.chainA, &cell.chainB, &cell.values135[0], &cell.values135[1]};
  const int numbers[4] = {cell.sideA, cell.sideB, static_cast<int8_t>(cell.value4), static_cast<int8_t>(cell.value5)};
  for (int n = 0; n < 4; ++n) PackedStore(numberPages[n], static_cast<int16_t>(numbers[n] > 0 ? at.page : -1));
  if (numbers[2] > 0 && !logical::LogicalTerminalS1Flag(firstColumn, firstRow)) cell.thirdSource = 5;
  if (numbers[3] > 0 && !logical::LogicalTerminalS2Flag(secondColumn, secondRow)) cell.fourthSource = 5;
}

void ClearNumbers(ConnectionPointLevel& cell) {
  cell.sideA = cell.sideB = -1;
  cell.value4 = cell.value5 = 255;
  cell.chainA = cell.chainB = cell.values135[0] = cell.values135[1] = -1;
  cell.thirdSource = cell.fourthSource = 0;
}

bool AnyNumber(const ConnectionPointLevel& cell) {
  return cell.sideA > 0 || cell.sideB > 0 || static_cast<int8_t>(cell.value4) > 0 ||
         static_cast<int8_t>(cell.value5) > 0;
}

// The name text of the cell, or of the partner when only it has one (731 when both
// have one and they differ).
void ReadTerminalName(ConnectionPointLevel& cell, const TerminalCell& at) {
  ReadNameText(at.column, at.row, cell.text, sizeof cell.text);
  if (!at.twoCell) return;
  char partner[sizeof cell.text];
  ReadNameText(at.partnerColumn, at.partnerRow, partner, sizeof partner);
  if (!partner[0]) return;
  if (!cell.text[0]) {
    std::memcpy(cell.text, partner, sizeof cell.text);
  } else if (std::strcmp(cell.text, partner) != 0) {
    ErrorListAddMessage(kMessagePartnerNameDiffers, at.page, at.column, at.row);
    Detail(Text(481, "A kétcellás sorkapocs két cellájának neve eltér:"));
    Detail(Text(482, "  Első cella:") + " " + cell.text);
    Detail(Text(483, "Második cella:") + " " + partner);
  }
}

// The bus-wire potential of the terminal (its cell, else its partner's): 730 when the two
// differ, 487 when the terminal also has a name.
void ReadTerminalPotential(ConnectionPointLevel& cell, TerminalCell& at) {
  if (!TerminalPotentialCheck()) return;
  const int32_t mine = CellBusPotential(at.column, at.row);
  const int32_t partner = at.twoCell ? CellBusPotential(at.partnerColumn, at.partnerRow) : -1;
  if (mine >= 0 && partner >= 0 && mine != partner) {
    ErrorListAddMessage(kMessagePotentialsDiffer, at.page, at.column, at.row);
    Detail(Text(479, "Első potenciál:") + " " + BusWireName(mine));
    Detail(Text(480, "Második potenciál:") + " " + BusWireName(partner));
  }
  at.potential = mine >= 0 ? mine : partner;
  if (at.potential < 0) return;
  cell.potential = static_cast<int16_t>(at.potential);
  if (cell.text[0]) {
    ErrorListAddMessage(kMessagePotentialAndName, at.page, at.column, at.row);
    PotentialLines(at.potential, NameText(cell));
  }
}

void ShowTerminalStatus(int32_t place, int32_t rail, int32_t position, uint32_t request) {
  if (!WorkerShowTexts()) return;
  char sign[64] = {};
  PlaceSignText(0, place, 0, sign);
  const PlaceStore& places = Places();
  const char* strip = place >= 1 && place <= places.count && rail >= 1 && rail <= kPlaceRails
                          ? places.records[place - 1].stripName[rail - 1]
                          : "";
  char status[200];
  std::snprintf(status, sizeof status, Text(404, "Hely=%s, Léc=%s, Sorkapocs=%i").c_str(), sign, strip, position);
  std::string line = status;
  if (request & kFixedBit) line += " (" + Text(405, "Rögzitve") + ")";
  if (request & kPriorityBit) line += " (" + Text(406, "Prioritás") + ")";
  ProgressStatusText(line.c_str());
}

}  // namespace

void ReportTerminalLocation(int32_t place, int32_t rail, int32_t position, const TerminalRecord& record) {
  const int field = FieldUnit().currentField;
  std::string fieldName;
  if (field >= 1 && field <= kFieldSlots) {
    const char* name = ProjectFieldNames().designation[field - 1];
    fieldName.assign(name, strnlen(name, sizeof ProjectFieldNames().designation[0]));
  }
  char sign[64] = {};
  PlaceSignText(0, place, 0, sign);
  const PlaceStore& places = Places();
  std::string strip;
  if (place >= 1 && place <= places.count && rail >= 1 && rail <= kPlaceRails) {
    const char* name = places.records[place - 1].stripName[rail - 1];
    strip.assign(name, strnlen(name, sizeof places.records[0].stripName[0]));
  }
  std::string line = Text(493, "Sorkapocs helye:") + " =" + fieldName + sign + "-" + strip + ":";
  if (record.nameMode > 0)
    line += LabelText(record.sub[0]);
  else
    line += std::to_string(position);
  Detail(line);
}

int32_t AnalyzeTerminalBlocks(int32_t page, int32_t, int32_t column, int32_t row) {
  const int32_t symbol = logical::LogicalCellTerminalSymbol(column, row);
  if (symbol < 2 || symbol > 5) return -1;
  TerminalCell at;
  at.page = page;
  at.column = column;
  at.row = row;
  at.twoCell = logical::LogicalCellPartner(column, row, &at.partnerColumn, &at.partnerRow) != 0;
  if (at.twoCell && !logical::IsLogicalCellPairFirst(column, row)) return -1;
  if (at.twoCell) at.flags = CellFlags(column, row);

  int32_t rail = 0;
  const int32_t place = logical::LogicalCellPlaceNumber(column, row, nullptr, &rail);
  if (rail < 1) rail = logical::LogicalCellRailNumber(column, row);
  const int32_t type = logical::LogicalCellTerminalType(column, row);
  const int32_t levels = TerminalCellLevelCount(type);
  int level = levels > 0 ? static_cast<int>((logical::LogicalWord(1, column, row) >> 20) & 7) : 0;
  if (levels > 0 && level > levels - 1) level = levels - 1;
  at.level = level;

  TerminalRecord image;
  TerminalRecordEmpty(image);
  image.inUse = 2;
  image.typeCode = static_cast<uint8_t>(type);
  image.value2 = static_cast<uint8_t>(symbol);
  image.value7 = static_cast<uint8_t>(logical::LogicalTerminalKind(column, row));
  image.subPoints = static_cast<uint8_t>(levels);
  ConnectionPointLevel& cell = image.sub[level];
  ReadTerminalName(cell, at);
  char label[5];
  int32_t number = 0;
  logical::LogicalCellLabelRead(column, row, label, &number);
  std::memcpy(LevelLabel(cell), label, 4);
  if (label[0]) image.nameMode = 1;
  cell.marker = at.flags;
  ReadNumbers(cell, at);
  if (levels > 1 && AnyNumber(cell)) {
    ErrorListAddMessage(kMessageLevelsWithLinks, page, column, row);
    ClearNumbers(cell);
  }
  ReadTerminalPotential(cell, at);

  SelectTerminalTable(place, rail);
  TerminalTable& table = ConnectionPoints();
  const uint32_t request = static_cast<uint32_t>(logical::LogicalWord(3, column, row));
  const bool fixed = (request & (kFixedBit | kPriorityBit)) != 0;
  int32_t position = 0;
  int occurrence = 0;
  bool merged = false;
  if (fixed) {
    image.positionLock = 2;
    position = RequestedPosition(request);
    if (position <= table.count && table.entries[position - 1].inUse == 2 &&
        table.entries[position - 1].positionLock == 2) {
      occurrence = FreeOccurrence(table.entries[position - 1].sub[level]);
      if (occurrence >= 0) {
        merged = true;
      } else {
        ErrorListAddMessage(kMessageOccurrencesFull, page, column, row);
        position = table.count + 1;
        occurrence = 0;
      }
    }
  } else if (TerminalPotentialCheck() && at.potential >= 0 && cell.sideA <= 0 && cell.sideB <= 0) {
    position = BusWireTerminalPosition(table, image, at);
    if (position > 0) {
      merged = true;
      occurrence = FreeOccurrence(table.entries[position - 1].sub[level]);
    }
  }

  if (merged) {
    TerminalRecord work = table.entries[position - 1];
    table.entries[position - 1].inUse = -1;   // empty until the image is written back
    if (fixed) FixedOccurrenceMerge(work, image, at, occurrence, position);
    else NamesAndLabelsMerge(work, cell, at, occurrence);
    ConnectionPointLevel& stored = work.sub[level];
    stored.values9[occurrence] = static_cast<int16_t>(page);
    stored.values17[occurrence] = static_cast<uint8_t>(column);
    stored.values21[occurrence] = static_cast<uint8_t>(row);
    TraceTerminalCells(stored, at);
    table.entries[position - 1] = work;
    ShowTerminalStatus(place, rail, position, request);
    return -1;
  }

  cell.values9[0] = static_cast<int16_t>(page);
  cell.values17[0] = static_cast<uint8_t>(column);
  cell.values21[0] = static_cast<uint8_t>(row);
  if (fixed) {
    if (position <= table.count && table.entries[position - 1].inUse > 0) {
      // The record standing there makes room.
      const int32_t moved = FreePosition(table);
      if (moved > kConnectionPointsStored) {
        ErrorListAddMessage(kMessageTableFull, page, column, row);
        return kTerminalTableFull;
      }
      if (moved > table.count) ++table.count;
      table.entries[moved - 1] = table.entries[position - 1];
    }
  } else {
    position = JoinPosition(table, image, level, label);
    if (position > 0) {
      TraceTerminalCells(cell, at);
      table.entries[position - 1].sub[level] = cell;
      ShowTerminalStatus(place, rail, position, request);
      return -1;
    }
    position = FreePosition(table);
  }
  if (position > kConnectionPointsStored) {
    ErrorListAddMessage(kMessageTableFull, page, column, row);
    return kTerminalTableFull;
  }
  TraceTerminalCells(cell, at);
  FillUp(table, position);
  table.entries[position - 1] = image;
  ShowTerminalStatus(place, rail, position, request);
  return -1;
}

int StoreTerminalConnection(ConnectionPointLevel& level, int32_t kind, int32_t column, int32_t row, int32_t first,
                            int32_t second, const char* name, const char* point, int32_t page, int32_t fourth,
                            int32_t wireType, int32_t, int32_t partnerPass) {
  if (kind == -1) return 0;
  // A bus wire reached, or a junction point standing on one: the level's potential.
  const int32_t junction = kind == 4 ? CurrentWireTrace().junctionPotential : -1;
  if (kind == 5 || junction >= 0) {
    const int32_t potential = kind == 5 ? first : junction;
    if (level.potential >= 0 && level.potential != potential) {
      ErrorListAddMessage(kMessagePotentialChanged, page, column, row);
      Detail(Text(674, "Eddigi potenciál:") + " " + BusWireName(level.potential));
      OccurrenceReferences(level);
      Detail(Text(676, "   Új potenciál:") + " " + BusWireName(potential));
    }
    level.potential = static_cast<int16_t>(potential);
    return 0;
  }
  if (kind == 1 && second < 1) return 0;
  const int* order = kind == 1 ? kSlotOrderCore : kSlotOrderOther;
  for (int k = 0; k < 4; ++k) {
    ConnectionReferenceGroup& slot = level.references[order[k]];
    if (slot.head[0] != kSlotEmpty) continue;
    const WireTraceResult& trace = CurrentWireTrace();
    slot.head[0] = static_cast<uint8_t>(kind);
    slot.head[1] = static_cast<uint8_t>(fourth);
    slot.head[2] = static_cast<uint8_t>(trace.targetField);
    slot.head[3] = kind == 1 ? 0 : static_cast<uint8_t>(wireType);
    slot.values[0] = static_cast<int16_t>(first);
    slot.values[1] = static_cast<int16_t>(second);
    slot.values[2] = static_cast<int16_t>(kind == 1 ? -1 : trace.third);
    std::memcpy(slot.text, name, sizeof slot.text);
    std::memcpy(reinterpret_cast<uint8_t*>(&slot) + 27, point, 9);
    return 0;
  }
  ErrorListAddMessage(partnerPass ? kMessageNoFreeSlotPartner : kMessageNoFreeSlot, page, column, row);
  return 1;
}

int32_t AnalyzeTerminalPage(int32_t page, int32_t) {
  ProgressInfoText(AnalysisText(402, "Sorkapocs elemzés").c_str());
  for (int32_t row = 0; row < logical::kLogicalRows; ++row)
    for (int32_t column = 0; column < logical::kLogicalColumns; ++column) {
      if (!WorkerKeepRunning()) return 0;
      const uint32_t flags = static_cast<uint32_t>(logical::LogicalWord(1, column, row));
      if (!(flags & 0x10000u) || (flags & 1u)) continue;
      if (AnalyzeTerminalBlocks(page, row * logical::kLogicalColumns, column, row) != -1) {
        PageProgressAdvance(2);
        return 0;
      }
    }
  PageProgressAdvance(2);
  return 0;
}
