// The terminal tables of the terminal analysis and the collection of a page's terminals.
#include "terminal_tables.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "analysis_state.h"
#include "cp1250.h"
#include "frame/worker.h"
#include "logical_page.h"
#include "plans/error_log.h"
#include "pointfiles/point_files.h"
#include "raster/wires/raster_point_labels.h"
#include "segbase.h"
#include "stores/catalogues.h"
#include "stores/designations.h"
#include "stores/places.h"
#include "wire_ends.h"
#include "wire_trace.h"
#include "work_files.h"

namespace {

const char kConnectionPointsIdentification[] = "Conection points for TarvoCAD VOLMARK V8.4";
constexpr int kFixedBit = 2;
constexpr int kPriorityBit = 1;

int32_t g_place = -1;
int32_t g_rail = -1;

void WriteBack() {
  if (g_place >= 1 && g_rail >= 1) WriteFieldConnectionPoints(g_place, g_rail, 0);
}

// The requested position of a fixed or priority terminal (1-1022).
int32_t RequestedPosition(uint32_t request) {
  int32_t position = static_cast<int32_t>((request >> 8) & 0x3FF);
  if (position == 0) position = 1;
  if (position > kConnectionPointsStored) position = kConnectionPointsStored;
  return position;
}

// Grows the table with empty records up to `count` positions.
void FillUp(TerminalTable& table, int32_t count) {
  while (table.count < count) TerminalRecordEmpty(table.entries[table.count++]);
}

// The first empty position (1-based), or the one after the last.
int32_t FreePosition(const TerminalTable& table) {
  for (int32_t i = 0; i < table.count; ++i)
    if (table.entries[i].inUse == -1 || table.entries[i].inUse == 0) return i + 1;
  return table.count + 1;
}

bool HasOccurrence(const ConnectionPointLevel& level) { return level.values9[0] != -1; }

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

char* LevelLabel(ConnectionPointLevel& level) { return reinterpret_cast<char*>(&level.value44); }

constexpr int kSlotOrderCore[4] = {2, 1, 3, 0};
constexpr int kSlotOrderOther[4] = {0, 3, 1, 2};
constexpr int kMessageNoFreeSlot = 625;
constexpr int kMessageNoFreeSlotPartner = 733;
constexpr int kMessagePotentialChanged = 673;

constexpr int kMessageLevelsWithLinks = 805;
constexpr int kMessageNumberTwice[4] = {789, 790, 791, 792};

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
      *pages[n] = static_cast<int16_t>(page);
      stored.values139[n] = static_cast<uint8_t>(occurrence);
      if (n == 2) stored.thirdSource = cell.thirdSource;
      if (n == 3) stored.fourthSource = cell.fourthSource;
      continue;
    }
    ErrorListAddMessage(kMessageNumberTwice[n], page, column, row);
    const int k = std::min<int>(stored.values139[n], 3);
    char reference[64] = {};
    PageGridRefFormat(*pages[n], stored.values17[k], stored.values21[k], reference);
    HibaNaplo(kErrorContinuation, (AnalysisText(793, "Már megadva itt") + ": " + reference).c_str());
  }
}

// The traces of the cell's eight directions into the level's slots: stops when no slot
// is left.
void TraceTerminalConnections(ConnectionPointLevel& level, int32_t page, int32_t column, int32_t row) {
  for (int32_t direction : {1, 2, 4, 8, -1, -2, -4, -8}) {
    int32_t first = -1, second = -1, fourth = -1;
    char name[17] = {}, point[9] = {};
    const int32_t kind = TraceWireFromCell(column, row, direction, &first, &second, name, point, page, &fourth, 1);
    if (StoreTerminalConnection(level, kind, column, row, first, second, name, point, page, fourth, 0, 0, 0) == 1)
      return;
  }
  // Then the drawn wire lines that end at the cell.
  RestartWireEndSearch();
  for (;;) {
    int32_t first = -1, second = -1, fourth = -1, wireType = 0;
    char name[17] = {}, point[9] = {};
    const int32_t kind = NextWireEndConnection(column, row, &first, &second, name, point, page, &fourth, &wireType);
    if (kind == -1) return;
    if (StoreTerminalConnection(level, kind, column, row, first, second, name, point, page, fourth, wireType, 0, 0) ==
        1)
      return;
  }
}

}  // namespace

void TerminalRecordEmpty(TerminalRecord& r) {
  std::memset(&r, 0, sizeof r);
  r.inUse = -1;
  r.typeCode = 255;
  r.positionLock = -1;
  r.wireColour = 255;
  for (ConnectionPointLevel& level : r.sub) {
    level.potential = -1;
    for (int i = 0; i < 4; ++i) {
      level.values9[i] = -1;
      level.values17[i] = 255;
      level.values21[i] = 255;
      level.references[i].head[0] = 255;
      level.references[i].values[2] = -1;
    }
  }
  ConnectionPointLevel& main = r.sub[0];
  main.sideA = main.sideB = -1;
  main.value4 = main.value5 = 255;
}

int32_t TerminalOrderKey(const TerminalRecord& r) {
  return r.sub[0].values9[0] * 10000 + r.sub[0].values21[0] * 100 + r.sub[0].values17[0];
}

void SelectTerminalTable(int32_t place, int32_t rail) {
  if (place == g_place && rail == g_rail) return;
  WriteBack();
  g_place = place;
  g_rail = rail;
  if (place != -1 && rail != -1) ReadFieldConnectionPoints(kConnectionPointsUnit, place, rail);
}

void CurrentTerminalTable(int32_t* place, int32_t* rail) {
  if (place) *place = g_place;
  if (rail) *rail = g_rail;
}

void TerminalTableForget() { g_place = g_rail = -1; }

void AppendTerminalLapRecords() {
  const TerminalTable& table = ConnectionPoints();
  for (int32_t i = 0; i < table.count; ++i) {
    const TerminalRecord& r = table.entries[i];
    if (r.inUse <= 0) continue;
    for (const ConnectionPointLevel& level : r.sub)
      for (int k = 0; k < 4; ++k) {
        const int page = level.values9[k];
        if (page < 1) continue;
        const std::string format = cp1250::FromUtf8("\nKod=%3i Sor=%4i Áramut=%3i Pozicio=%3i Shifftkód=%2i Shifft=%4i ");
        char line[128];
        const int length = std::snprintf(line, sizeof line, format.c_str(), 2, i + 1, level.values17[k],
                                         level.values21[k], static_cast<int>(r.nameMode), static_cast<int>(r.value5));
        if (!AppendPageWorkLine(page, line, static_cast<size_t>(length))) return;
      }
  }
}

int32_t ResetTerminalConnections(int32_t, int32_t) {
  ProgressInfoText(AnalysisText(401, "Sorkapocs alaphelyzet").c_str());
  TerminalTableForget();
  DataBaseUnitCloseQuiet(kConnectionPointsUnit);
  const std::string path = EquipmentFieldFile("Conection", ".Inf");
  DeleteFileA(path.c_str());
  const int16_t levels[5] = {1, 255, 0, 0, 0};
  const bool made = DataBaseUnitNewOpen(kConnectionPointsUnit, path.c_str(), levels) >= 0;
  if (!made || DataBaseNameWrite(kConnectionPointsUnit, 0, 1, kConnectionPointsIdentification) != 0) {
    if (made) DataBaseUnitClose(kConnectionPointsUnit);
    WorkerKeepRunningSet(0);
    ErrorListAddMessage(kMessageTerminalUnit, 0, 0, 0);
    return 0;
  }
  PageProgressAdvance(1);
  return 0;
}

int32_t AnalyzeTerminalBlocks(int32_t page, int32_t, int32_t column, int32_t row) {
  const int32_t symbol = LogicalCellTerminalSymbol(column, row);
  if (symbol < 2 || symbol > 5) return -1;
  if (IsLogicalCellPairHalf(column, row) && !IsLogicalCellPairFirst(column, row)) return -1;
  int32_t rail = 0;
  const int32_t place = LogicalCellPlaceNumber(column, row, nullptr, &rail);
  if (rail < 1) rail = LogicalCellRailNumber(column, row);
  const int32_t type = LogicalCellTerminalType(column, row);
  int32_t levels = type >= 2 ? TerminalTypeLevelCount(type) : 0;
  if (levels > 4) levels = 4;
  int level = levels > 0 ? static_cast<int>((LogicalWord(1, column, row) >> 20) & 7) : 0;
  if (levels > 0 && level > levels - 1) level = levels - 1;

  TerminalRecord image;
  TerminalRecordEmpty(image);
  image.inUse = 2;
  image.typeCode = static_cast<uint8_t>(type);
  image.value2 = static_cast<uint8_t>(symbol);
  image.value7 = static_cast<uint8_t>(LogicalTerminalKind(column, row));
  image.subPoints = static_cast<uint8_t>(levels);
  ConnectionPointLevel& cell = image.sub[level];
  char label[5];
  int32_t number = 0;
  LogicalCellLabelRead(column, row, label, &number);
  std::memcpy(LevelLabel(cell), label, 4);
  if (label[0]) image.nameMode = 1;
  FindTextOfTypeAtRaster(column, row, cell.text, 32001, sizeof cell.text, 0, nullptr, nullptr, nullptr, nullptr, 0);
  cell.text[sizeof cell.text - 1] = 0;
  cell.sideA = static_cast<int8_t>(LogicalTerminalR1Number(column, row));
  cell.sideB = static_cast<int8_t>(LogicalTerminalR2Number(column, row));
  cell.value4 = static_cast<uint8_t>(LogicalTerminalS1Number(column, row));
  cell.value5 = static_cast<uint8_t>(LogicalTerminalS2Number(column, row));
  // The page each number was read on, and the jumpers not drawn at this cell.
  int16_t* numberPages[4] = {&cell.chainA, &cell.chainB, &cell.values135[0], &cell.values135[1]};
  const int numbers[4] = {cell.sideA, cell.sideB, static_cast<int8_t>(cell.value4), static_cast<int8_t>(cell.value5)};
  for (int n = 0; n < 4; ++n) *numberPages[n] = static_cast<int16_t>(numbers[n] > 0 ? page : -1);
  if (numbers[2] > 0 && !LogicalTerminalS1Flag(column, row)) cell.thirdSource = 5;
  if (numbers[3] > 0 && !LogicalTerminalS2Flag(column, row)) cell.fourthSource = 5;
  if (levels > 1 && (numbers[0] > 0 || numbers[1] > 0 || numbers[2] > 0 || numbers[3] > 0)) {
    ErrorListAddMessage(kMessageLevelsWithLinks, page, column, row);
    cell.sideA = cell.sideB = -1;
    cell.value4 = cell.value5 = 255;
    for (int16_t* numberPage : numberPages) *numberPage = -1;
    cell.thirdSource = cell.fourthSource = 0;
  }
  cell.values9[0] = static_cast<int16_t>(page);
  cell.values17[0] = static_cast<uint8_t>(column);
  cell.values21[0] = static_cast<uint8_t>(row);

  SelectTerminalTable(place, rail);
  TerminalTable& table = ConnectionPoints();
  const uint32_t request = static_cast<uint32_t>(LogicalWord(3, column, row));
  int32_t position = 0;
  if (request & (kFixedBit | kPriorityBit)) {
    image.positionLock = 2;
    position = RequestedPosition(request);
    if (position <= table.count && table.entries[position - 1].inUse == 2 &&
        table.entries[position - 1].positionLock == 2) {
      // A further occurrence of the fixed terminal at that position.
      ConnectionPointLevel& stored = table.entries[position - 1].sub[level];
      for (int k = 0; k < 4; ++k)
        if (stored.values9[k] == -1) {
          stored.values9[k] = static_cast<int16_t>(page);
          stored.values17[k] = static_cast<uint8_t>(column);
          stored.values21[k] = static_cast<uint8_t>(row);
          NumbersMerge(stored, cell, k, page, column, row);
          // The cell's wires go straight into the stored level's slots, in their order.
          TraceTerminalConnections(stored, page, column, row);
          return -1;
        }
      ErrorListAddMessage(kMessageOccurrencesFull, page, column, row);
      position = table.count + 1;
    } else if (position <= table.count && table.entries[position - 1].inUse > 0) {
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
      TraceTerminalConnections(cell, page, column, row);
      table.entries[position - 1].sub[level] = cell;
      return -1;
    }
    position = FreePosition(table);
  }
  if (position > kConnectionPointsStored) {
    ErrorListAddMessage(kMessageTableFull, page, column, row);
    return kTerminalTableFull;
  }
  TraceTerminalConnections(cell, page, column, row);
  FillUp(table, position);
  table.entries[position - 1] = image;
  if (WorkerShowTexts()) {
    char sign[64] = {};
    PlaceSignText(0, place, 0, sign);
    char status[160];
    std::snprintf(status, sizeof status, AnalysisText(404, "Hely=%s, Léc=%s, Sorkapocs=%i").c_str(), sign,
                  place >= 1 && place <= Places().count ? Places().records[place - 1].stripName[rail - 1] : "",
                  position);
    ProgressStatusText(status);
  }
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
    if (level.potential >= 0 && level.potential != potential)
      ErrorListAddMessage(kMessagePotentialChanged, page, column, row);
    level.potential = static_cast<int16_t>(potential);
    return 0;
  }
  if (kind == 1 && second < 1) return 0;
  const int* order = kind == 1 ? kSlotOrderCore : kSlotOrderOther;
  for (int k = 0; k < 4; ++k) {
    ConnectionReferenceGroup& slot = level.references[order[k]];
    if (slot.head[0] != 255) continue;
    const WireTraceResult& trace = CurrentWireTrace();
    slot.head[0] = static_cast<uint8_t>(kind);
    slot.head[1] = static_cast<uint8_t>(fourth);
    slot.head[2] = static_cast<uint8_t>(trace.targetField);
    slot.head[3] = kind == 1 ? 0 : static_cast<uint8_t>(wireType);
    slot.values[0] = static_cast<int16_t>(first);
    slot.values[1] = static_cast<int16_t>(second);
    slot.values[2] = static_cast<int16_t>(kind == 1 ? -1 : trace.third);
    std::memcpy(slot.text, name, 17);
    std::memcpy(reinterpret_cast<uint8_t*>(&slot) + 27, point, 9);
    return 0;
  }
  ErrorListAddMessage(partnerPass ? kMessageNoFreeSlotPartner : kMessageNoFreeSlot, page, column, row);
  return 1;
}

int32_t AnalyzeTerminalPage(int32_t page, int32_t) {
  ProgressInfoText(AnalysisText(402, "Sorkapocs elemzés").c_str());
  for (int32_t row = 0; row < kLogicalRows; ++row)
    for (int32_t column = 0; column < kLogicalColumns; ++column) {
      if (!WorkerKeepRunning()) return 0;
      const uint32_t flags = static_cast<uint32_t>(LogicalWord(1, column, row));
      if (!(flags & 0x10000u) || (flags & 1u)) continue;
      if (AnalyzeTerminalBlocks(page, row * kLogicalColumns, column, row) != -1) {
        PageProgressAdvance(2);
        return 0;
      }
    }
  PageProgressAdvance(2);
  return 0;
}
