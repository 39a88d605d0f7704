// The readers of the screw point, place and bus wire work files of the searches.
#include "raster/connections/search_work_files.h"

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>

#include "raster/connections/page_connector.h"
#include "cp1250.h"
#include "frame/file_beside.h"
#include "frame/frame_utils.h"
#include "stores/field_records.h"
#include "stores/project_records.h"

#include "frame/module_shell.h"
#include "stores/field_database.h"
#include "stores/places.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace raster {

namespace {

// Loads the FitConnect, Place and BusWire work files of the current field into the one shared
// SearchWorkRecords. Each reader empties that store first, reads the whole file into memory, steps
// through fixed-size records after the identification and keeps those whose values are in range.
// So the store holds the result of the last reader called, and the lists of an earlier one are
// gone. A reader returns 1 when its file cannot be opened and 0 otherwise, even if no record was
// kept.
constexpr int32_t kPlaceFileMissing = 813, kBusWireFileMissing = 815, kFitConnectFileMissing = 819;
constexpr size_t kPointsIdentification = 43;
constexpr char kPointsCurrent[] = "TarvoCAD_VOLMARK Windows V8.00 FitConnect:";
constexpr char kPointsOlder[] = "TarvoCAD_VOLMARK Windows V7.20 FitConnect:";
// The sizes count the terminating NUL, so the comparison with the file also demands a zero byte
// after the colon.
static_assert(sizeof kPointsCurrent == kPointsIdentification && sizeof kPointsOlder == kPointsIdentification);
// Seven leading bytes and four entries of 28 make the 119-byte older record.
constexpr size_t kOlderEntry = 28, kOlderRecord = 7 + 4 * kOlderEntry;
constexpr size_t kIdentification = 51;
constexpr char kRunsCurrent[] = "TarvoCAD_VOLMARK Windows 7 V9.04 BusWires Placing:";
constexpr char kRunsOlder[] = "TarvoCAD_VOLMARK Windows'95 V6.00 BusWire Placing:";
// The identifications are kept with their terminating NUL.
static_assert(sizeof kRunsCurrent == kIdentification && sizeof kRunsOlder == kIdentification);

void Reset() { SearchRecords() = SearchWorkRecords{}; }

// The smaller of the stored count and the real vector size, so that an index below it stays inside
// places.records even when the two disagree.
int32_t PlaceCount() {
  const PlaceStore& places = Places();
  return places.count < static_cast<int32_t>(places.records.size()) ? places.count
                                                                     : static_cast<int32_t>(places.records.size());
}

// The whole work file of the current field, or false when it cannot be opened (told).
bool WorkFileRead(const char* name, int32_t missingMessage, std::string& bytes) {
  char path[kFieldPathSize] = {};
  FieldFilePathMake(name, ".Inf", path);
  // Sharing for reading only means that the open also fails while another program holds the file
  // open for writing; the same message is shown then.
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    // Nothing to answer: the designer is told what is missing, where the file manager
    // finds its place, and what to run first.
    VolmarkBoxQuestion(ModuleMainWindow(), ModuleResourceInstance(), missingMessage, FilePlaceText(path).c_str(),
                       MB_ICONINFORMATION, 0);
    return false;
  }
  // The loop ends at the end of the file or at a failed read; in both cases the bytes gathered so
  // far are handed on, and the readers ignore an incomplete last record.
  char buffer[8192];
  DWORD read = 0;
  while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0) bytes.append(buffer, read);
  CloseHandle(file);
  return true;
}

bool PageFits(int32_t page) { return page >= 1 && page <= 512; }
bool PlaceIndexFits(int32_t place) { return place >= 0 && place < PlaceCount(); }

// A default text replaced by the module's string table's text of the id, when it has one.

// The connection words, replaced once from the module's string table.
struct ConnectionWords {
  bool loaded = false;
  char cable[8] = {};
  char field[16] = {};
  char page[15] = {};
};

// Fills the words at the first call and keeps them for the rest of the run. Each default is copied
// in first because it is also the fallback handed to ModuleString. The fields fit the defaults
// exactly at one byte a letter: "kábel.." is 7 letters and a NUL in 8 bytes.
const ConnectionWords& Words() {
  static ConnectionWords words;
  if (!words.loaded) {
    BoundedStrCopy(words.cable, "kábel.."_cp, sizeof words.cable);
    BoundedStrCopy(words.field, "mezőkapcsolat.."_cp, sizeof words.field);
    BoundedStrCopy(words.page, "lapkapcsolat.."_cp, sizeof words.page);
    BoundedStrCopy(words.cable, ModuleString(179, words.cable).c_str(), sizeof words.cable);
    BoundedStrCopy(words.field, ModuleString(178, words.field).c_str(), sizeof words.field);
    BoundedStrCopy(words.page, ModuleString(204, words.page).c_str(), sizeof words.page);
    words.loaded = true;
  }
  return words;
}

// The bytes of a fixed text up to its NUL, never past the field.
std::string FixedText(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

// A 119-byte record widened to the current layout: each entry's second text keeps its
// five bytes and the rest is zeros.
FitConnectRecord WidenOlderRecord(const char* bytes) {
  FitConnectRecord record{};
  std::memcpy(&record, bytes, offsetof(FitConnectRecord, entry));
  // Entries are copied one by one because they stand 28 bytes apart in the older record but wider
  // in the current one: entry 2 begins 56 bytes after entry 0. What the copy does not reach stays
  // zero from the initialiser.
  for (int i = 0; i < 4; ++i)
    std::memcpy(&record.entry[i], bytes + offsetof(FitConnectRecord, entry) + i * kOlderEntry, kOlderEntry);
  return record;
}

// The text of one connection of a point; empty when the kind has none.
std::string ConnectionText(const FitConnectEntry& e, int32_t rail) {
  const ConnectionWords& words = Words();
  char text[96] = {};
  switch (e.kind) {
    case 1: {
      // A field number of 0 or above 254 is taken as field 1, which keeps the index into indent
      // from 0 up. With fourth 2, indent[1] 10, second 3 and point[1] 5 the text is "kábel..:(2)
      // 12/5,", since 10 + 3 - 1 is 12. The cast keeps a byte above 127 from printing as negative.
      const int32_t field = e.fourth == 0 || e.fourth > 254 ? 1 : e.fourth;
      const int32_t first = ProjectFieldNames().indent[field - 1];
      std::snprintf(text, sizeof text, "%s:(%i) %i/%i,", words.cable, field, first + e.second - 1,
                    static_cast<uint8_t>(e.point[1]));
      return text;
    }
    case 2: return "-" + FixedText(e.name, sizeof e.name) + ":" + FixedText(e.point, sizeof e.point);
    case 3: {
      // The terminal's name text holds its column, row, field part, a zero, its label
      // mode and its level; the label is the point text.
      char strip[18], terminal[10];
      const std::string label = FixedText(e.point, sizeof e.point);
      TerminalDesignationText(strip, terminal, e.fourth, e.second, rail, static_cast<uint8_t>(e.name[4]), 0,
                              label.c_str());
      return std::string(strip) + terminal;
    }
    case 4:
    case 8: {
      // The index comes from the file, so it is checked before it reaches the name table; outside
      // it the text is empty.
      if (e.first < 0 || e.first >= kBusWires) return "";
      const BusWireRecord& wires = FieldRecords().busWires;
      return FixedText(wires.name[e.first], sizeof wires.name[e.first]);
    }
    case 6: return std::string(words.field) + ":" + FixedText(e.name, sizeof e.name);
    case 7: return words.page;
    case 9: return words.field;
    default: return "";
  }
}

// Must name the same kinds as the cases of ConnectionText. A kind added there but not here would
// never reach the point's texts.
bool KindHasText(uint8_t kind) {
  return kind == 1 || kind == 2 || kind == 3 || kind == 4 || kind == 6 || kind == 7 || kind == 8 || kind == 9;
}

}  // namespace

SearchWorkRecords& SearchRecords() {
  static SearchWorkRecords records;
  return records;
}

// Builds one ScrewConnectionPoint with ready-made texts per accepted record. An unknown
// identification leaves the store empty and still returns 0.
int32_t ReadFitConnectFile() {
  Reset();
  std::string bytes;
  if (!WorkFileRead("FitConnect", kFitConnectFileMissing, bytes)) return 1;
  size_t recordSize = 0;
  if (bytes.size() >= kPointsIdentification && std::memcmp(bytes.data(), kPointsCurrent, kPointsIdentification) == 0)
    recordSize = sizeof(FitConnectRecord);
  else if (bytes.size() >= kPointsIdentification &&
           std::memcmp(bytes.data(), kPointsOlder, kPointsIdentification) == 0)
    recordSize = kOlderRecord;
  if (recordSize == 0) return 0;
  SearchWorkRecords& kept = SearchRecords();
  // Stops before an incomplete record: a 300-byte file of older records gives two, at 43 and 162,
  // because a third would need bytes up to 400.
  for (size_t at = kPointsIdentification; at + recordSize <= bytes.size(); at += recordSize) {
    FitConnectRecord r{};
    if (recordSize == sizeof r) std::memcpy(&r, bytes.data() + at, sizeof r);
    else r = WidenOlderRecord(bytes.data() + at);
    // A place equal to PlaceCount() passes here, unlike in PlaceIndexFits: with 5 places, 5 is
    // accepted.
    if (!PageFits(r.page) || r.column > 79 || r.row > 49 || r.place > PlaceCount() || r.rail > 62) continue;
    ScrewConnectionPoint point{};
    point.page = r.page;
    point.place = r.place;
    point.busWire = r.potential;
    point.rail = r.rail;
    point.column = r.column;
    point.row = r.row;
    int32_t slot = 0;
    for (const FitConnectEntry& e : r.entry) {
      if (!KindHasText(e.kind)) continue;
      // The slot advances only for kinds that have a text, so the texts close up: entries of kinds
      // 0, 2, 5 and 3 fill slots 0 and 1. A kind 4 or 8 entry with a bad index still takes a slot,
      // left empty.
      BoundedStrCat(point.text[slot++], ConnectionText(e, r.rail).c_str(), kFitConnectTextSize);
    }
    kept.points.push_back(point);
    if (kept.points.size() == kSearchRecordsMaximum) break;
  }
  // One zero for each kept point, so rows and points have the same length.
  kept.rows.assign(kept.points.size(), 0);
  return 0;
}

int32_t ReadPlaceFile() {
  Reset();
  std::string bytes;
  if (!WorkFileRead("Place", kPlaceFileMissing, bytes)) return 1;
  SearchWorkRecords& kept = SearchRecords();
  for (size_t at = kIdentification; at + sizeof(PlaceOccupation) <= bytes.size(); at += sizeof(PlaceOccupation)) {
    PlaceOccupation r;
    std::memcpy(&r, bytes.data() + at, sizeof r);
    // The place is a zero-based index here, so with 5 places 0 to 4 pass.
    if (!PageFits(r.page) || !PlaceIndexFits(r.place) || r.rail < 0 || r.rail > 62 || r.cells < 1 || r.cells > 4000)
      continue;
    kept.places.push_back(r);
    // Tested after the push, so rejected records do not count towards the maximum.
    if (kept.places.size() == kSearchRecordsMaximum) break;
  }
  kept.rows.assign(kept.places.size(), 0);
  return 0;
}

// Reads pairs of a run and its connection. The identification decides whether the run takes 12 or
// 11 bytes; the connection after it has the same size in both.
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
    // An 11-byte run has no second row: the fields before it are copied, secondRow stays 0 from
    // the initialiser, and the last byte, at offset 10, is the pair mark.
    std::memcpy(&run, bytes.data() + at, runSize == 12 ? sizeof run : offsetof(BusWireRun, secondRow));
    if (runSize == 11) run.pairMark = bytes[at + 10];
    BusWireRunConnection c;
    std::memcpy(&c, bytes.data() + at + runSize, sizeof c);
    // Run and connection are judged together, so one bad value drops both. The run's place must be
    // below PlaceCount(), while farPlace may equal it.
    const bool fits = PageFits(run.page) && PlaceIndexFits(run.place) && run.rail <= 62 && run.potential >= 0 &&
                      run.potential <= 254 && run.firstColumn <= 79 && run.secondColumn <= 79 && run.firstRow <= 49 &&
                      run.secondRow <= 49 && (run.pairMark == kBusWireFirstPair || run.pairMark <= 3) && c.kind <= 3 && c.farPlace >= 0 &&
                      c.farPlace <= PlaceCount() && c.farRail <= 62 && c.cable >= 0 && c.cable <= 1022 &&
                      c.core <= 126 && c.letter <= 62 && c.field < 128;
    if (!fits) continue;
    kept.runs.push_back(run);
    // Pushed in step with the run, so the same index in runs and connections belongs to one pair.
    kept.connections.push_back(c);
    if (kept.runs.size() == kSearchRecordsMaximum) break;
  }
  kept.rows.assign(kept.runs.size(), 0);
  return 0;
}

}  // namespace raster
