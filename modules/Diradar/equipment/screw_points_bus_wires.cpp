// Screw connection points, bus wire segments and bus wire cross-references of a page.
#include "screw_points_bus_wires.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "base/analysis_state.h"
#include "cp1250.h"
#include "frame/worker.h"
#include "logical/logical_page.h"
#include "logical/logical_page_draw.h"
#include "moduleentry/progress_dialogs.h"
#include "plans/error_log.h"
#include "record_render.h"
#include "wire_ends.h"
#include "wire_trace.h"
#include "work_files.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr uint32_t kSymbolCellBit = 1u, kConnectionCellBit = 0x10000u;
constexpr uint32_t kLinkRight = 2u, kLinkDown = 1u, kLinkPotential = 0x10u, kLinkVertical = 0x80u;
constexpr int32_t kScrewPointType = 1;
constexpr uint8_t kEntryFree = 255;
constexpr int32_t kMessageCrossReferenceOnDevice = 610;
constexpr int32_t kMessageScrewPointFull = 748;
constexpr int32_t kMessageScrewPointNoPotential = 749;
constexpr int32_t kMessageWorkFileNotWritten = 773;
constexpr int32_t kTraceTerminal = 3, kTracePageConnector = 9;

// A work file that took no record stops the page's collection: a file missing records
// would give the later steps a wrong picture. The designer is told once which file.
bool& PageStopped() {
  static bool stopped = false;
  return stopped;
}
bool Written(int result, const char* name) {
  if (result == 0) return true;
  if (!PageStopped()) {
    ErrorListAddMessage(kMessageWorkFileNotWritten, -1, -1, -1);
    HibaNaplo(kErrorContinuation, ("    " + EquipmentFieldFile(name, ".Inf")).c_str());
  }
  PageStopped() = true;
  return false;
}
bool Going() { return WorkerKeepRunning() && !PageStopped(); }

uint32_t Flags(int32_t column, int32_t row) { return static_cast<uint32_t>(logical::LogicalWord(1, column, row)); }
uint32_t Links(int32_t column, int32_t row) { return static_cast<uint32_t>(logical::LogicalWord(2, column, row)); }

bool IsTerminalCell(int32_t column, int32_t row) {
  const uint32_t flags = Flags(column, row);
  return (flags & kConnectionCellBit) && !(flags & kSymbolCellBit);
}

int32_t LinkPotential(uint32_t links) { return static_cast<int32_t>((links >> 8) & 0xFF) - 1; }

// The potential index of a bus wire cell of the scan's direction, -1 for any other cell.
int32_t BusWireCellPotential(int32_t column, int32_t row, bool vertical) {
  const uint32_t links = Links(column, row);
  if (!(links & kLinkPotential)) return -1;
  const bool ok = vertical ? (links & kLinkDown) && (links & kLinkVertical)
                           : (links & kLinkRight) && !(links & kLinkVertical);
  return ok ? LinkPotential(links) : -1;
}

// A cell marked with no place, or with one the field does not have, stands for the first
// place, as everywhere the logical page's places are read.
int32_t CellPlace(int32_t column, int32_t row) { return logical::LogicalCellPlaceNumber(column, row, nullptr, nullptr); }
int32_t CellRail(int32_t column, int32_t row) { return static_cast<int32_t>((Flags(column, row) >> 10) & 0x3F); }

bool TraceShown() { return ProgressOption(kOptionPagesShown) != 0; }

// The cells of a scan, one line (a row, or a column when vertical) after another.
// `visit(column, row, lineStart)` answers false to stop.
template <class Visit>
void ScanCells(bool vertical, bool backward, Visit visit) {
  const int32_t lines = vertical ? logical::kLogicalColumns : logical::kLogicalRows;
  const int32_t along = vertical ? logical::kLogicalRows : logical::kLogicalColumns;
  for (int32_t l = 0; l < lines; ++l)
    for (int32_t a = 0; a < along; ++a) {
      const int32_t line = backward ? lines - 1 - l : l, at = backward ? along - 1 - a : a;
      const int32_t column = vertical ? line : at, row = vertical ? at : line;
      if (!visit(column, row, a == 0)) return;
    }
}

// A cell of a run scan, with the cell visited before it (itself at a line's start).
struct ScanCell {
  int32_t column, row;
  int32_t previousColumn, previousRow;
};

// The runs of one scan: `ended(cell, potential, startColumn, startRow)` for the cell
// that ends an open run, `started(cell, potential)` for the first cell of a new one, in
// that order at a cell that does both.
template <class Ended, class Started>
void ScanRuns(bool vertical, bool backward, Ended ended, Started started) {
  int32_t potential = -1, startColumn = 0, startRow = 0, lastColumn = 0, lastRow = 0;
  ScanCells(vertical, backward, [&](int32_t column, int32_t row, bool lineStart) {
    if (!WorkerKeepRunning()) return false;
    const ScanCell cell{column, row, lineStart ? column : lastColumn, lineStart ? row : lastRow};
    lastColumn = column;
    lastRow = row;
    const int32_t here = BusWireCellPotential(column, row, vertical);
    if (here >= 0 && here == potential) return true;
    if (potential >= 0) ended(cell, potential, startColumn, startRow);
    potential = here;
    if (here >= 0) {
      startColumn = column;
      startRow = row;
      started(cell, here);
    }
    return true;
  });
}

// The eight directions of a trace from a cell, then the drawn wires ending at it; each
// result handed to `store`, which answers true to stop.
template <class Store>
void TraceCell(int32_t page, int32_t column, int32_t row, std::initializer_list<int32_t> directions, Store store) {
  for (int32_t direction : directions) {
    int32_t first = -1, second = -1, fourth = -1;
    char name[17] = {}, point[9] = {};
    const int32_t kind = TraceWireFromCell(column, row, direction, &first, &second, name, point, page, &fourth, 1);
    if (store(kind, first, second, name, point, fourth)) return;
  }
  RestartWireEndSearch();
  for (;;) {
    int32_t first = -1, second = -1, fourth = -1, wireType = 0;
    char name[17] = {}, point[9] = {};
    const int32_t kind = NextWireEndConnection(column, row, &first, &second, name, point, page, &fourth, &wireType);
    if (kind == -1 || store(kind, first, second, name, point, fourth)) return;
  }
}

// BusWire.Inf opened for appending, made with its identification when it is missing.
bool BusWirePlacingFileReady() {
  const std::string path = EquipmentFieldFile("BusWire", ".Inf");
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return Written(-1, "BusWire");
  bool ready = true;
  if (GetFileSize(file, nullptr) == 0) {
    DWORD written = 0;
    ready = WriteFile(file, kBusWirePlacingIdentification, sizeof kBusWirePlacingIdentification, &written, nullptr) &&
            written == sizeof kBusWirePlacingIdentification;
  }
  CloseHandle(file);
  return Written(ready ? 0 : -1, "BusWire");
}

void BusWireSegmentTerminals(int32_t page, raster::BusWireRun& segment, int32_t from, int32_t to, bool vertical) {
  int32_t firstPair = -1;
  const int32_t along = vertical ? logical::kLogicalRows : logical::kLogicalColumns;
  for (int32_t index = from; index < to; ++index) {
    if (!Going()) return;
    const int32_t line = index / along, at = index % along;
    const int32_t column = vertical ? line : at, row = vertical ? at : line;
    if (!logical::LogicalCellInside(column, row) || !IsTerminalCell(column, row)) continue;
    TraceCell(page, column, row, {1, 4, 8, -1, -4, -8},
              [&](int32_t kind, int32_t, int32_t, const char*, const char*, int32_t) {
                WriteBusWireTraceResult(kind, CurrentWireTrace(), segment, &firstPair);
                return PageStopped();
              });
  }
  if (firstPair != -1 || PageStopped()) return;
  segment.pairMark = raster::kBusWireFirstPair;
  Written(WriteBusWirePair(segment, raster::BusWireRunConnection{}), "BusWire");
}

raster::BusWireRun Segment(int32_t page, int32_t placeIndex, int32_t rail, int32_t potential) {
  raster::BusWireRun segment{};
  segment.page = static_cast<int16_t>(page);
  segment.place = static_cast<int16_t>(placeIndex);
  segment.potential = static_cast<int16_t>(potential);
  segment.rail = static_cast<uint8_t>(rail);
  return segment;
}

// The reference passes over one page with BusWire.Tmp open.
struct ReferencePass {
  HANDLE file;
  int32_t page;
  bool backward;

  // The place and rail a cell stands for: its own forward, the cell visited before it
  // backward.
  void PlaceOf(const ScanCell& cell, int32_t* place, int32_t* rail) const {
    const int32_t c = backward ? cell.previousColumn : cell.column, r = backward ? cell.previousRow : cell.row;
    *place = CellPlace(c, r);
    *rail = CellRail(c, r);
  }
  void Occurrence(const ScanCell& cell, int32_t potential) const {
    int32_t place = 0, rail = 0;
    PlaceOf(cell, &place, &rail);
    BusWireReferenceWrite(file, place, rail, potential, static_cast<int16_t>(page),
                          static_cast<uint8_t>(cell.column), static_cast<uint8_t>(cell.row));
  }
  // The first cell of a run: its reference (backward: the cell after the run's last
  // cell in forward order, none past the grid's edge) cleared and set to the bus wire's
  // occurrence met before.
  void RunStarts(const ScanCell& cell, int32_t potential, bool vertical) const {
    int32_t c = cell.column, r = cell.row;
    if (backward) {
      if (vertical) ++r;
      else ++c;
    }
    if (!logical::LogicalCellInside(c, r)) return;
    // Forward the reference stands at the run's start, backward after its end.
    const int32_t kind = backward ? 2 : 0, direction = vertical ? 1 : 2;
    const bool shown = TraceShown();
    if (shown) {
      set_draw_maszk(0);
      logical::LogicalCellDrawCrossReference(1, c, r, kind, direction);
      set_draw_maszk(1);
    }
    SetBusWireCrossReference(c, r, -1, 0, 0, page);
    int32_t place = 0, rail = 0;
    PlaceOf(cell, &place, &rail);
    int16_t targetPage = -1;
    uint8_t targetColumn = 0, targetRow = 0;
    if (BusWireReferenceRead(file, place, rail, potential, &targetPage, &targetColumn, &targetRow) == 2 &&
        SetBusWireCrossReference(c, r, targetPage, targetColumn, targetRow, page) && shown)
      logical::LogicalCellDrawCrossReference(1, c, r, kind, direction);
  }
  void Scan(bool vertical) const {
    ScanRuns(
        vertical, backward, [&](const ScanCell& cell, int32_t potential, int32_t, int32_t) { Occurrence(cell, potential); },
        [&](const ScanCell& cell, int32_t potential) { RunStarts(cell, potential, vertical); });
  }
};

}  // namespace

int32_t StoreScrewConnection(raster::FitConnectRecord& record, int32_t kind, int32_t first, int32_t second,
                             const char* name, const char* point, int32_t fourth) {
  if (kind == kTraceBusWire || kind == -1) return 0;
  for (raster::FitConnectEntry& e : record.entry) {
    if (e.kind != kEntryFree) continue;
    e.kind = static_cast<uint8_t>(kind);
    e.fourth = static_cast<uint8_t>(fourth);
    e.first = static_cast<int16_t>(first);
    e.second = static_cast<int16_t>(second);
    std::memcpy(e.name, name, sizeof e.name);
    std::memcpy(e.point, point, sizeof e.point);
    return 0;
  }
  ErrorListAddMessage(kMessageScrewPointFull, record.page, record.column, record.row);
  return 1;
}

void CollectScrewConnectionPoint(int32_t page, int32_t, int32_t column, int32_t row) {
  if (logical::LogicalCellTerminalType(column, row) != kScrewPointType) return;
  if (TraceShown()) logical::LogicalCellRedraw(1, column, row);
  raster::FitConnectRecord record{};
  record.place = static_cast<uint8_t>(CellPlace(column, row));
  record.rail = static_cast<uint8_t>(CellRail(column, row));
  const uint32_t links = Links(column, row);
  record.potential = (links & kLinkPotential) ? static_cast<uint8_t>(LinkPotential(links) + 1) : 0;
  record.page = static_cast<int16_t>(page);
  record.column = static_cast<uint8_t>(column);
  record.row = static_cast<uint8_t>(row);
  for (raster::FitConnectEntry& e : record.entry) e.kind = kEntryFree;
  TraceCell(page, column, row, {1, 2, 4, 8, -1, -2, -4, -8},
            [&](int32_t kind, int32_t first, int32_t second, const char* name, const char* point, int32_t fourth) {
              return StoreScrewConnection(record, kind, first, second, name, point, fourth) != 0;
            });
  if (record.potential == 0) ErrorListAddMessage(kMessageScrewPointNoPotential, page, column, row);
  Written(WriteFitConnectRecord(record), "FitConnect");
}

int32_t CollectScrewConnectionPoints(int32_t page, int32_t) {
  // The text is loaded once into its 42-byte buffer.
  static char text[42] = "";
  if (!text[0]) std::snprintf(text, sizeof text, "%s", AnalysisText(200, "Csavaros kötéspont elemek kigyűjtése.....").c_str());
  ProgressInfoText(text);
  if (GetFileAttributesA(EquipmentFieldFile("FitConnect", ".Inf").c_str()) == INVALID_FILE_ATTRIBUTES) return 0;
  PageStopped() = false;
  ScanCells(false, false, [&](int32_t column, int32_t row, bool) {
    if (!Going()) return false;
    if (IsTerminalCell(column, row)) CollectScrewConnectionPoint(page, row * logical::kLogicalColumns, column, row);
    return true;
  });
  PageProgressAdvance(1);
  return 0;
}

void WriteBusWireTraceResult(int32_t kind, const WireTraceResult& trace, raster::BusWireRun& segment, int32_t* firstPair) {
  raster::BusWireRunConnection connection{};
  switch (kind) {
    case kTraceCableCore:
      connection.cable = static_cast<int16_t>(trace.second);
      connection.farPlace = static_cast<int16_t>(trace.first);
      connection.kind = 1;
      connection.core = static_cast<uint8_t>(trace.point[1]);
      connection.letter = static_cast<uint8_t>(trace.point[0]);
      connection.farRail = static_cast<uint8_t>(trace.name[0]);
      connection.field = static_cast<uint8_t>(trace.fourth);
      break;
    case kTraceTerminal: {
      const int32_t rail = static_cast<uint8_t>(trace.name[2]);
      if (trace.fourth == segment.place + 1 && rail == segment.rail) return;
      connection.farPlace = static_cast<int16_t>(trace.fourth);
      connection.farRail = static_cast<uint8_t>(rail);
      connection.kind = 2;
      break;
    }
    case kTraceFieldConnector:
    case kTracePageConnector:
      connection.kind = 3;
      break;
    default:
      return;
  }
  segment.pairMark = *firstPair == -1 ? raster::kBusWireFirstPair : 2;
  if (Written(WriteBusWirePair(segment, connection), "BusWire")) *firstPair = 2;
}

void CollectHorizontalBusWireSegment(int32_t page, int32_t placeIndex, int32_t rail, int32_t potential,
                                     int32_t endColumn, int32_t endRow, int32_t startColumn, int32_t startRow) {
  raster::BusWireRun segment = Segment(page, placeIndex, rail, potential);
  segment.firstColumn = static_cast<uint8_t>(startColumn);
  segment.secondColumn = static_cast<uint8_t>(endColumn);
  segment.firstRow = static_cast<uint8_t>(startRow);
  segment.secondRow = static_cast<uint8_t>(endRow);
  BusWireSegmentTerminals(page, segment, startRow * logical::kLogicalColumns + startColumn, endRow * logical::kLogicalColumns + endColumn,
                          false);
}

void CollectVerticalBusWireSegment(int32_t page, int32_t placeIndex, int32_t rail, int32_t potential, int32_t column,
                                   int32_t startRow, int32_t endColumn, int32_t endRow) {
  raster::BusWireRun segment = Segment(page, placeIndex, rail, potential);
  segment.firstColumn = static_cast<uint8_t>(column);
  segment.secondColumn = static_cast<uint8_t>(endColumn);
  segment.firstRow = static_cast<uint8_t>(startRow);
  segment.secondRow = static_cast<uint8_t>(endRow);
  BusWireSegmentTerminals(page, segment, column * logical::kLogicalRows + startRow, endColumn * logical::kLogicalRows + endRow, true);
}

int32_t CollectBusWires(int32_t page, int32_t) {
  ProgressInfoText(cp1250::FromUtf8("Körvezeték kigyüjtése.......").c_str());
  PageStopped() = false;
  if (!BusWirePlacingFileReady()) return 0;
  for (bool vertical : {false, true})
    ScanRuns(
        vertical, false,
        [&](const ScanCell& cell, int32_t potential, int32_t startColumn, int32_t startRow) {
          if (PageStopped()) return;
          const int32_t column = cell.column, row = cell.row;
          const int32_t place = CellPlace(column, row) - 1, rail = CellRail(column, row);
          if (vertical)
            CollectVerticalBusWireSegment(page, place, rail, potential, startColumn, startRow, column, row);
          else
            CollectHorizontalBusWireSegment(page, place, rail, potential, column, row, startColumn, startRow);
        },
        [](const ScanCell&, int32_t) {});
  PageProgressAdvance(1);
  return 0;
}

int32_t AnalyzeBusWireReferences(int32_t mode, int32_t page) {
  ProgressInfoText(cp1250::FromUtf8("Körvezeték referencia elemzés........").c_str());
  const std::string path = EquipmentWorkFile("BusWire.Tmp");
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 0;
  ReferencePass pass{file, page, mode == 2};
  if (pass.backward) {
    pass.Scan(true);
    pass.Scan(false);
  } else {
    pass.Scan(false);
    pass.Scan(true);
  }
  CloseHandle(file);
  PageProgressAdvance(1);
  return 0;
}

int32_t SetBusWireCrossReference(int32_t column, int32_t row, int32_t targetPage, int32_t targetColumn,
                                 int32_t targetRow, int32_t currentPage) {
  if (Flags(column, row) & kConnectionCellBit) {
    ErrorListAddMessage(kMessageCrossReferenceOnDevice, currentPage, column, row);
    return 0;
  }
  logical::LogicalPage().changed = logical::kLogicalPageChanged;
  uint32_t word = 0;
  if (targetPage != -1)
    word = (static_cast<uint32_t>(targetPage) & 0x1FF) << 7 | (static_cast<uint32_t>(targetColumn) & 0xFF) << 16 |
           (static_cast<uint32_t>(targetRow) & 0xFF) << 24;
  *logical::LogicalWordRef(4, column, row) = static_cast<int32_t>(word);
  return 1;
}
