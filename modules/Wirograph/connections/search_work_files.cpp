// The readers of the place and bus wire work files of the searches.
#include "connections/search_work_files.h"

#include <cstddef>
#include <cstring>
#include <string>

#include "frame/circuit_module.h"
#include "frame/module_shell.h"
#include "stores/field_database.h"
#include "stores/places.h"
#include "volmarkmain.h"

namespace {

constexpr int32_t kPlaceFileMissing = 813, kBusWireFileMissing = 815;
constexpr size_t kIdentification = 51;
constexpr char kRunsCurrent[] = "TarvoCAD_VOLMARK Windows 7 V9.04 BusWires Placing:";
constexpr char kRunsOlder[] = "TarvoCAD_VOLMARK Windows'95 V6.00 BusWire Placing:";
// The identifications are kept with their terminating NUL.
static_assert(sizeof kRunsCurrent == kIdentification && sizeof kRunsOlder == kIdentification);

void Reset() { SearchRecords() = SearchWorkRecords{}; }

int32_t PlaceCount() {
  const PlaceStore& places = Places();
  return places.count < static_cast<int32_t>(places.records.size()) ? places.count
                                                                     : static_cast<int32_t>(places.records.size());
}

// The whole work file of the current field, or false when it cannot be opened (told).
bool WorkFileRead(const char* name, int32_t missingMessage, std::string& bytes) {
  char path[kFieldPathSize] = {};
  FieldFilePathMake(name, ".Inf", path);
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    VolmarkBoxQuestion(CircuitMainWindow(), ModuleResourceInstance(), missingMessage, path, MB_ICONQUESTION, 0);
    return false;
  }
  char buffer[8192];
  DWORD read = 0;
  while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0) bytes.append(buffer, read);
  CloseHandle(file);
  return true;
}

bool PageFits(int32_t page) { return page >= 1 && page <= 512; }
bool PlaceIndexFits(int32_t place) { return place >= 0 && place < PlaceCount(); }

}  // namespace

SearchWorkRecords& SearchRecords() {
  static SearchWorkRecords records;
  return records;
}

int32_t ReadPlaceFile() {
  Reset();
  std::string bytes;
  if (!WorkFileRead("Place", kPlaceFileMissing, bytes)) return 1;
  SearchWorkRecords& kept = SearchRecords();
  for (size_t at = kIdentification; at + sizeof(PlaceOccupation) <= bytes.size(); at += sizeof(PlaceOccupation)) {
    PlaceOccupation r;
    std::memcpy(&r, bytes.data() + at, sizeof r);
    if (!PageFits(r.page) || !PlaceIndexFits(r.place) || r.rail < 0 || r.rail > 62 || r.cells < 1 || r.cells > 4000)
      continue;
    kept.places.push_back(r);
    if (kept.places.size() == kSearchRecordsMaximum) break;
  }
  kept.rows.assign(kept.places.size(), 0);
  return 0;
}

int32_t ReadBusWiresPlacingFile() {
  Reset();
  std::string bytes;
  if (!WorkFileRead("BusWire", kBusWireFileMissing, bytes)) return 1;
  size_t runSize = 0;
  if (bytes.size() >= kIdentification && std::memcmp(bytes.data(), kRunsCurrent, kIdentification) == 0) runSize = 12;
  else if (bytes.size() >= kIdentification && std::memcmp(bytes.data(), kRunsOlder, kIdentification) == 0) runSize = 11;
  if (runSize == 0) return 0;
  SearchWorkRecords& kept = SearchRecords();
  const size_t pair = runSize + sizeof(BusWireRunConnection);
  for (size_t at = kIdentification; at + pair <= bytes.size(); at += pair) {
    BusWireRun run{};
    std::memcpy(&run, bytes.data() + at, runSize == 12 ? sizeof run : offsetof(BusWireRun, secondRow));
    if (runSize == 11) run.marker = static_cast<int8_t>(bytes[at + 10]);
    BusWireRunConnection c;
    std::memcpy(&c, bytes.data() + at + runSize, sizeof c);
    const bool fits = PageFits(run.page) && PlaceIndexFits(run.place) && run.rail <= 62 && run.busWire >= 0 &&
                      run.busWire <= 254 && run.firstColumn <= 79 && run.secondColumn <= 79 && run.firstRow <= 49 &&
                      run.secondRow <= 49 && run.marker >= -1 && run.marker <= 3 && c.kind <= 3 && c.farPlace >= 0 &&
                      c.farPlace <= PlaceCount() && c.farRail <= 62 && c.cable >= 0 && c.cable <= 1022 &&
                      c.core <= 126 && c.letter <= 62 && c.field < 128;
    if (!fits) continue;
    kept.runs.push_back(run);
    kept.connections.push_back(c);
    if (kept.runs.size() == kSearchRecordsMaximum) break;
  }
  kept.rows.assign(kept.runs.size(), 0);
  return 0;
}
