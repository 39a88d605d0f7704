// The junction point analysis of a field.
#include "diradar_junction_points.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "base/analysis_state.h"
#include "circuitshell/junction_list.h"
#include "cp1250.h"
#include "equipment/link_end.h"
#include "equipment/wire_ends.h"
#include "equipment/wire_trace.h"
#include "equipment/work_files.h"
#include "frame/worker.h"
#include "logical/logical_page.h"
#include "logical/logical_page_draw.h"
#include "moduleentry/progress_dialogs.h"
#include "base/analysis_run.h"
#include "plans/error_log.h"
#include "segbase.h"
#include "stores/designations.h"
#include "stores/field_records.h"
#include "stores/places.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr char kJunctionUnitName[] = "JunctionList points for TarvoCAD VOLMARK V8.4";
constexpr char kJunctionVersion[] = "V8.10";
constexpr int32_t kBlockEntries = 20;
constexpr int32_t kBlockBytes = kBlockEntries * static_cast<int32_t>(sizeof(circuitshell::JunctionEntry));
constexpr int32_t kHeadBytes = static_cast<int32_t>(offsetof(circuitshell::JunctionPlaceRecord, entries));
constexpr uint32_t kStopMark = 0x10000u;
constexpr int32_t kDirections[] = {1, 2, 4, 8, -1, -2, -4, -8};

struct JunctionState {
  std::unique_ptr<circuitshell::JunctionPlaceRecord> record = std::make_unique<circuitshell::JunctionPlaceRecord>();
  int32_t place = -1;
};

JunctionState& State() {
  static JunctionState state;
  return state;
}

void Information(const char* utf8) { ProgressInfoText(cp1250::FromUtf8(utf8).c_str()); }

int32_t PlaceElement(int32_t place) {
  const PlaceStore& places = Places();
  if (place < 1 || place > static_cast<int32_t>(places.records.size())) return 0;
  return places.records[place - 1].valueA;
}

std::string PlaceDesignation(int32_t place, bool prefix) {
  char text[64] = {};
  PlaceSignText(prefix ? 1 : 0, place, 0, text);
  return text;
}

void EmptyEntry(circuitshell::JunctionEntry& entry) {
  std::memset(&entry, 0, sizeof entry);
  entry.potential = -1;
  entry.ordering = 255;
  entry.role = 0;
  for (circuitshell::JunctionLink& link : entry.links) {
    link.kind = circuitshell::kJunctionLinkFree;
    link.device = link.symbol = link.terminal = -1;
  }
}

void Swap(circuitshell::JunctionPlaceRecord& record, int32_t a, int32_t b) {
  if (a == b) return;
  const circuitshell::JunctionEntry kept = record.entries[a];
  record.entries[a] = record.entries[b];
  record.entries[b] = kept;
}

int32_t Count(const circuitshell::JunctionPlaceRecord& record) {
  return std::clamp<int32_t>(record.count, 0, circuitshell::kJunctionEntriesMaximum);
}

// The entries pulled into the chain from `start` on: every junction not yet given a
// potential that is linked to one of the chain's members, breadth first.
int32_t PullLinkedJunctions(circuitshell::JunctionPlaceRecord& record, int32_t start, int32_t n, int32_t value) {
  const int32_t count = Count(record);
  for (int32_t cur = start; cur < n; ++cur)
    for (int32_t j = n; j < count; ++j) {
      if (j == start || record.entries[j].potential != -1) continue;
      bool linked = false;
      for (int32_t k = 0; k < circuitshell::kJunctionLinksPerEntry && !linked; ++k)
        linked = IsJunctionLinkTo(record.entries[cur], record.entries[j], k) == 2;
      if (!linked) continue;
      Swap(record, n, j);
      circuitshell::JunctionEntry& pulled = record.entries[n];
      pulled.potential = static_cast<int16_t>(value);
      pulled.role = 2;
      pulled.ordering = 2;
      if (record.entries[n - 1].role == 0) record.entries[n - 1].role = 1;
      ++n;
    }
  return n;
}

void CloseChain(circuitshell::JunctionPlaceRecord& record, int32_t n) {
  if (n > 0 && record.entries[n - 1].role == 2) record.entries[n - 1].role = 3;
}

// The chains of each potential, in bus wire order; the placed region grows from 0.
int32_t GroupJunctionsByPotential(circuitshell::JunctionPlaceRecord& record, int32_t* placed) {
  const int32_t count = Count(record);
  BusWireGroupOrderRebuild();
  int32_t n = 0;
  for (const int16_t potential : FieldRecords().busWireDisplay) {
    if (potential < 0) continue;
    int32_t d = -1, j = -1;
    for (int32_t i = 0; i < count && d < 0; ++i)
      if (record.entries[i].potential == potential) d = i;
    if (d < 0) continue;
    for (int32_t i = 0; i < count && j < 0; ++i)
      if (record.entries[i].ordering == 255) j = i;
    if (j < 0) {
      ErrorListAddMessage(kMessageJunctionNoFreeEntry, -1, -1, -1);
      return -1;
    }
    Swap(record, j, d);
    record.entries[j].ordering = 2;
    record.entries[j].role = 0;
    int32_t k = 0;
    for (int32_t i = std::max(d, j) + 1; i < count; ++i) {
      if (record.entries[i].potential != potential) continue;
      ++k;
      Swap(record, i, j + k);
      record.entries[j + k].ordering = 2;
      record.entries[j + k].role = 2;
      if (k == 1) record.entries[j].role = 1;
    }
    n = j + k + 1;
    for (int32_t seed = j; seed <= j + k; ++seed) n = PullLinkedJunctions(record, seed, n, potential);
    CloseChain(record, n);
  }
  *placed = n;
  return 0;
}

void NumberJunctionChains(circuitshell::JunctionPlaceRecord& record) {
  int32_t chain = 0;
  for (int32_t i = 0; i < Count(record); ++i) {
    if (record.entries[i].role == 0 || record.entries[i].role == 1) ++chain;
    record.entries[i].chain = static_cast<uint8_t>(chain);
  }
}

// The chain number of every point into its page's work file.
void AppendJunctionWorkLines(const circuitshell::JunctionPlaceRecord& record) {
  const std::string format = cp1250::FromUtf8("\nKod=%3i Sor=%4i Áramut=%3i Pozicio=%3i Shifftkód=%2i Shifft=%4i ");
  for (int32_t i = 0; i < Count(record); ++i) {
    const circuitshell::JunctionEntry& e = record.entries[i];
    char line[128];
    const int length = std::snprintf(line, sizeof line, format.c_str(), 2, static_cast<int>(e.chain),
                                     static_cast<int>(e.column), static_cast<int>(e.row), 0, 0);
    if (!AppendPageWorkLine(e.page, line, static_cast<size_t>(length))) return;
  }
}

void PlaceStatus(int32_t place, int32_t count, const char* format) {
  if (!WorkerShowTexts()) return;
  char text[160];
  std::snprintf(text, sizeof text, format, cp1250::FromUtf8("Hely...").c_str(), PlaceDesignation(place, false).c_str(),
                count);
  ProgressStatusText(text);
}

}  // namespace

circuitshell::JunctionPlaceRecord& CurrentJunctionRecord() { return *State().record; }
int32_t CurrentJunctionPlace() { return State().place; }

void WriteJunctionPlaceRecord(int32_t place, bool exact) {
  circuitshell::JunctionPlaceRecord& record = CurrentJunctionRecord();
  const int32_t count = Count(record);
  const int32_t element = PlaceElement(place);
  if (count == 0 || element < 1) return;
  int segments = 0;
  int lengths[8] = {};
  if (DataBaseGetSegmens(circuitshell::kJunctionUnit, 0, element + 1, &segments, lengths, 8) != 0) return;
  if (segments < 1 && DataBaseSetSegmens(circuitshell::kJunctionUnit, 0, element + 1, 1) != 0) return;
  std::memcpy(record.version, kJunctionVersion, sizeof kJunctionVersion);
  int32_t length = exact ? count * static_cast<int32_t>(sizeof(circuitshell::JunctionEntry)) + kHeadBytes
                         : (count / kBlockEntries) * kBlockBytes + kBlockBytes + kHeadBytes;
  // The padded form of a nearly full place would reach past the record.
  length = std::min<int32_t>(length, sizeof(circuitshell::JunctionPlaceRecord));
  DataBaseSegmensWrite(circuitshell::kJunctionUnit, 0, element + 1, 1, &record, length);
}

void SwitchJunctionPlace(int32_t place) {
  JunctionState& s = State();
  if (place == s.place) return;
  if (s.place != -1) WriteJunctionPlaceRecord(s.place, false);
  s.place = place;
  if (place != -1) {
    int32_t current = -1;
    circuitshell::JunctionProjectListRead(place - 1, reinterpret_cast<uint8_t*>(s.record.get()), &current);
  }
}

int32_t ResetJunctionPoints(int32_t, int32_t) {
  Information("Átkötéspontok alaphelyzet..........");
  State().place = -1;
  // The list is rebuilt beside the old one, which no read of a damaged unit can stop; the
  // optimisation's compression puts it in place.
  const int32_t opened = circuitshell::JunctionListRenew(0);
  if (opened > 0) {
    ErrorListAddMessage(opened, -1, -1, -1);
    return 0;
  }
  for (int32_t level : {0, 3, 4})
    for (int32_t element = 1; element <= 255; ++element) DataBaseDeleteElem(circuitshell::kJunctionUnit, level, element);
  DataBaseNameWrite(circuitshell::kJunctionUnit, 0, 1, kJunctionUnitName);
  PageProgressAdvance(CurrentAnalysisRun().pages);
  return 0;
}

int32_t AnalyzePageJunctionPoints(int32_t page, int32_t) {
  Information("Átkötéspont elemzés............");
  for (int32_t row = 0; row < logical::kLogicalRows; ++row)
    for (int32_t column = 0; column < logical::kLogicalColumns; ++column) {
      if (!WorkerKeepRunning()) return 0;
      const uint32_t flags = static_cast<uint32_t>(logical::LogicalWord(1, column, row));
      if ((flags & kStopMark) && !(flags & 1u)) CollectJunctionPoint(page, row * logical::kLogicalColumns, column, row);
    }
  PageProgressAdvance(2);
  return 0;
}

void CollectJunctionPoint(int32_t page, int32_t, int32_t column, int32_t row) {
  if (logical::LogicalCellTerminalType(column, row) != 0) return;
  const int32_t place = logical::LogicalCellPlaceNumber(column, row, nullptr, nullptr);
  if (ProgressOption(kOptionPagesShown)) logical::LogicalCellRedraw(1, column, row);
  circuitshell::JunctionEntry entry;
  EmptyEntry(entry);
  entry.page = static_cast<int16_t>(page);
  entry.column = static_cast<uint8_t>(column);
  entry.row = static_cast<uint8_t>(row);
  bool stop = false;
  for (int32_t direction : kDirections) {
    int32_t a = -1, b = -1, fourth = -1;
    char nameA[17] = {}, nameB[9] = {};
    const int32_t kind = TraceWireFromCell(column, row, direction, &a, &b, nameA, nameB, page, &fourth, 1);
    if (AddJunctionLink(entry, kind, column, row, a, b, nameA, nameB, page, fourth, 0) == 1) {
      stop = true;
      break;
    }
  }
  RestartWireEndSearch();
  while (!stop) {
    int32_t a = -1, b = -1, fourth = -1, wireType = 0;
    char nameA[17] = {}, nameB[9] = {};
    const int32_t kind = NextWireEndConnection(column, row, &a, &b, nameA, nameB, page, &fourth, &wireType);
    if (kind == -1) break;
    stop = AddJunctionLink(entry, kind, column, row, a, b, nameA, nameB, page, fourth, wireType) == 1;
  }
  SwitchJunctionPlace(place);
  circuitshell::JunctionPlaceRecord& record = CurrentJunctionRecord();
  const int32_t count = Count(record);
  if (count < circuitshell::kJunctionEntriesMaximum) {
    record.entries[count] = entry;
    record.count = static_cast<int16_t>(count + 1);
    PlaceStatus(place, count + 1, "%s=%s :%i.");
    return;
  }
  ErrorListAddMessage(kMessageJunctionPlaceFull, page, column, row);
  char line[128];
  std::snprintf(line, sizeof line, "%s=%s", cp1250::FromUtf8("Hely...").c_str(), PlaceDesignation(place, true).c_str());
  HibaNaplo(kErrorContinuation, line);
}

int32_t AddJunctionLink(circuitshell::JunctionEntry& entry, int32_t kind, int32_t column, int32_t row, int32_t valueA,
                        int32_t valueB, const char* nameA, const char* nameB, int32_t page, int32_t placeByte,
                        int32_t wireType) {
  if (kind == 6 || kind == 9) {
    ErrorListAddMessage(kMessageJunctionConnector, page, column, row);
    return 1;
  }
  if (kind == kLinkEndPotential) {
    entry.potential = static_cast<int16_t>(valueA);
    return 0;
  }
  if (kind == -1) return 0;
  int32_t free = -1;
  for (int32_t k = 0; k < circuitshell::kJunctionLinksPerEntry && free < 0; ++k)
    if (entry.links[k].kind == circuitshell::kJunctionLinkFree) free = k;
  if (free < 0) {
    ErrorListAddMessage(kMessageJunctionLinksFull, page, column, row);
    return 1;
  }
  const WireTraceResult& trace = CurrentWireTrace();
  circuitshell::JunctionLink& link = entry.links[free];
  link.kind = static_cast<uint8_t>(kind);
  link.place = static_cast<uint8_t>(placeByte);
  link.marker = 0;
  link.wireType = static_cast<uint8_t>(wireType);
  link.valueA = static_cast<int16_t>(valueA);
  link.valueB = static_cast<int16_t>(valueB);
  std::memcpy(link.nameA, nameA, sizeof link.nameA);
  std::memcpy(link.nameB, nameB, sizeof link.nameB);
  const bool device = kind == kLinkEndDevice;
  link.device = static_cast<int16_t>(device ? trace.device : -1);
  link.symbol = static_cast<int16_t>(device ? trace.symbol : -1);
  link.terminal = static_cast<int16_t>(device ? trace.terminal : -1);
  if (kind == kLinkEndTerminal && trace.junctionPotential >= 0 && entry.potential < 0)
    entry.potential = static_cast<int16_t>(trace.junctionPotential);
  if (kind == kLinkEndScrewPoint && entry.potential < 0) entry.potential = static_cast<int16_t>(valueA);
  return 0;
}

int32_t IsJunctionLinkTo(const circuitshell::JunctionEntry& a, const circuitshell::JunctionEntry& b, int32_t k) {
  const circuitshell::JunctionLink& link = b.links[k];
  if (a.page == -1 || link.kind != kLinkEndJunction) return -1;
  return link.valueA == a.page && static_cast<uint8_t>(link.nameA[0]) == a.column &&
                 static_cast<uint8_t>(link.nameA[1]) == a.row
             ? 2
             : -1;
}

int32_t OrderAndNumberJunctions(circuitshell::JunctionPlaceRecord& record) {
  int32_t n = 0;
  if (GroupJunctionsByPotential(record, &n) < 0) return -1;
  const int32_t count = Count(record);
  while (n < count) {
    n = PullLinkedJunctions(record, n, n + 1, -1);
    CloseChain(record, n);
  }
  NumberJunctionChains(record);
  return 0;
}

int32_t OptimizeJunctionPoints(int32_t, int32_t) {
  Information("Átkötéspont optimalizálása........");
  SwitchJunctionPlace(-1);
  CreatePageWorkFiles(0, 0);
  circuitshell::JunctionPlaceRecord& record = CurrentJunctionRecord();
  const PlaceStore& places = Places();
  for (int32_t place = 1; place <= places.count && place <= static_cast<int32_t>(places.records.size()); ++place) {
    record.count = 0;
    const int32_t element = PlaceElement(place);
    if (places.records[place - 1].order > 0) {
      if (!WorkerKeepRunning()) return 0;
      int32_t current = -1;
      circuitshell::JunctionProjectListRead(place - 1, reinterpret_cast<uint8_t*>(&record), &current);
      if (Count(record) > 0) {
        PlaceStatus(place, Count(record), "%s=%s : %i.");
        OrderAndNumberJunctions(record);
        AppendJunctionWorkLines(record);
        WriteJunctionPlaceRecord(place, true);
      }
      const int16_t analysed = 1;
      if (element > 0) DataBaseJellemzoWrite(circuitshell::kJunctionUnit, 0, element, &analysed, 1);
    }
    if (Count(record) < 1 && element > 0) {
      DataBaseDeleteElem(circuitshell::kJunctionUnit, 1, element);
      DataBaseDeleteElem(circuitshell::kJunctionUnit, 2, element);
    }
    PageProgressAdvance(CurrentAnalysisRun().pages);
  }
  circuitshell::JunctionListCompress(0);
  return 0;
}
