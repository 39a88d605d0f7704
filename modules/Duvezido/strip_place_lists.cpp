// The place's strip lists and connection points for the strip editor, and the changed
// lists stored again (the connection place unit: one element per place, one segment
// per rail, the list's first 10 + rows x 190 bytes).
#include "strip_place_lists.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "cp1250.h"
#include "docfiles/unit_helpers.h"
#include "pointfiles/point_files.h"
#include "pointfiles/point_records.h"
#include "segbase.h"
#include "stores/catalogues.h"
#include "stores/field_database.h"
#include "strip_editor.h"
#include "terminal_catalogue.h"

namespace {

constexpr int32_t kListLevel = 1, kAccessoryLevel = 2, kPlaceElements = 255;
constexpr int32_t kCompressWorkUnit = 11, kCompressBuffer = 2 * 1024 * 1024;
constexpr int32_t kUnitRefused = 314;
constexpr char kIdentification[] = "Conection place for TarvoCAD VOLMARK V8.4";
constexpr char kOlderIdentification[] = "Conection place for TarvoCAD VOLMARK V6.0";

struct PlaceLists {
  std::unique_ptr<TerminalStripRowList> lists[kStripsOfPlace];
  std::unique_ptr<ConnectionPointTable> points[kStripsOfPlace];
  std::vector<StripConnectionPoint> strips[kStripsOfPlace];
};
PlaceLists& Lists() {
  static PlaceLists lists;
  return lists;
}

// The field's connection place unit when the field has one with its identification.
bool ConnectionPlaceOpen(int write) {
  char path[MAX_PATH] = "";
  FieldFilePathMake("ConectPlace", ".Inf", path);
  if (GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES) return false;
  if (DataBaseUnitOpen(kConnectionPlaceUnit, path, write) < 0) return false;
  char name[sizeof kIdentification + 1] = {};
  if (DataBaseNameRead(kConnectionPlaceUnit, 0, 1, name, sizeof kIdentification) != 0 ||
      (std::strcmp(name, kIdentification) != 0 && std::strcmp(name, kOlderIdentification) != 0)) {
    DataBaseUnitCloseQuiet(kConnectionPlaceUnit);
    return false;
  }
  return true;
}

// The mark (segment 2 of element 1 of level 0) that the unit's level 2 has its elements.
constexpr auto kLevelTwoMarker = "Weidmüller 1.00"_cp;
constexpr int32_t kMarkerSize = 16;
const char* LevelTwoMarker() { return kLevelTwoMarker; }

bool LevelTwoMarked() {
  char marker[kMarkerSize] = {};
  int elements = 0;
  return SegmentRead(kConnectionPlaceUnit, 0, 1, 2, marker, kMarkerSize) == kMarkerSize &&
         std::memcmp(marker, LevelTwoMarker(), kMarkerSize) == 0 &&
         GetHiearcElems(kConnectionPlaceUnit, kAccessoryLevel, &elements) == 0 && elements >= kPlaceElements;
}

bool LevelTwoMark() {
  return SegmentsEnsure(kConnectionPlaceUnit, 0, 1, 2) &&
         DataBaseSegmensWrite(kConnectionPlaceUnit, 0, 1, 2, LevelTwoMarker(), kMarkerSize) == 0;
}

// A missing unit made with both levels, its identification and the mark.
bool ConnectionPlaceCreate(const char* path) {
  const int16_t levels[5] = {1, kPlaceElements, kPlaceElements, 0, 0};
  if (DataBaseUnitNewOpen(kConnectionPlaceUnit, path, levels) != 0) return false;
  if (DataBaseNameWrite(kConnectionPlaceUnit, 0, 1, kIdentification) == 0 && LevelTwoMark()) return true;
  DataBaseUnitCloseQuiet(kConnectionPlaceUnit);
  return false;
}

// The open unit copied into a new file with its level 2 raised to the places' elements,
// the copy put in its place by one rename and opened again: the old file stays whole
// when a step fails.
bool ConnectionPlaceLevelTwoAdd(const char* path) {
  char work[MAX_PATH] = "";
  FieldFilePathMake("ConectPlace", ".Tmp", work);
  std::vector<uint8_t> buffer;
  try {
    buffer.resize(kCompressBuffer);
  } catch (const std::bad_alloc&) {
    return false;
  }
  DeleteFileA(work);
  const bool copied = SetDataNewHiearc(kConnectionPlaceUnit, kAccessoryLevel, kPlaceElements) == 0 &&
                      DataBaseCompress(kConnectionPlaceUnit, kCompressWorkUnit, work, buffer.data(), kCompressBuffer,
                                       nullptr) == 0 &&
                      MoveFileExA(work, path, MOVEFILE_REPLACE_EXISTING);
  if (!copied) DeleteFileA(work);
  if (IsDataBaseWrite(kConnectionPlaceUnit) != 1 && DataBaseUnitOpen(kConnectionPlaceUnit, path, 1) < 0) return false;
  return copied && LevelTwoMark();
}

// The rail's stored list; null when its segment cannot be read or holds another layout.
std::unique_ptr<TerminalStripRowList> ListRead(int32_t element, int32_t rail, int32_t segments) {
  auto list = std::unique_ptr<TerminalStripRowList>(new (std::nothrow) TerminalStripRowList());
  if (!list) return nullptr;
  std::memcpy(list->version, kStripRowListVersion, sizeof kStripRowListVersion);
  if (rail > segments) return list;  // the rail never had a list
  std::vector<uint8_t> bytes(sizeof(TerminalStripRowList));
  int read = 0;
  if (DataBaseSegmensRead(kConnectionPlaceUnit, kListLevel, element, rail, bytes.data(),
                          static_cast<int>(bytes.size()), &read) != 0)
    return nullptr;
  if (read <= 0) return list;  // an empty segment: no list yet
  if (read < kStripRowListHead || std::memcmp(bytes.data(), kStripRowListVersion, sizeof kStripRowListVersion) != 0)
    return nullptr;
  std::memcpy(list.get(), bytes.data(), static_cast<size_t>(std::min<int>(read, static_cast<int>(bytes.size()))));
  list->count = std::clamp(list->count, 0, std::min(kStripRowListMost, (read - kStripRowListHead) / kStripRowSize));
  return list;
}

// Every rail's list of the place's element from the open connection place unit.
void ListsTake(int32_t element) {
  StripEditorPlace& data = StripEditorPlaceData();
  const int32_t segments = SegmentCountOf(kConnectionPlaceUnit, kListLevel, element);
  for (int32_t r = 0; segments >= 0 && r < kStripsOfPlace; ++r) {
    Lists().lists[r] = ListRead(element, r + 1, segments);
    data.rails[r].stored = Lists().lists[r].get();
  }
}

}  // namespace

void StripPlaceListsLoad(int32_t place) {
  StripPlaceListsRelease();
  StripEditorPlace& data = StripEditorPlaceData();
  const int32_t element = PlaceElementOf(place);
  if (element >= 1 && OpenConnectionPointsFile(kConnectionPointsUnit, 0, 1) == -1) {
    for (int32_t r = 0; r < kStripsOfPlace; ++r) {
      ReadFieldConnectionPoints(kConnectionPointsUnit, place, r + 1);
      const ConnectionPointTable& read = ConnectionPoints();
      if (read.count < 1) continue;
      auto points = std::unique_ptr<ConnectionPointTable>(new (std::nothrow) ConnectionPointTable(read));
      if (!points) continue;
      data.rails[r].points = points.get();
      data.rails[r].pointCount = points->count;
      // The strip check reads each terminal's potential group, bridges and runs here.
      StripConnectionPointsTake(*points, Lists().strips[r]);
      data.rails[r].strip = StripConnectionPoints{Lists().strips[r].data(), static_cast<int32_t>(Lists().strips[r].size())};
      Lists().points[r] = std::move(points);
    }
    DataBaseUnitCloseQuiet(kConnectionPointsUnit);
  }
  if (element < 1 || !ConnectionPlaceOpen(0)) return;
  ListsTake(element);
  DataBaseUnitCloseQuiet(kConnectionPlaceUnit);
}

int32_t StripPlaceListsWrite() {
  StripEditorPlace& data = StripEditorPlaceData();
  const int32_t element = PlaceElementOf(data.place);
  bool any = false;
  for (const StripPlaceRail& rail : data.rails) any = any || (rail.changed && rail.stored);
  if (!any) return 0;
  int32_t failed = 0;
  const bool open = element >= 1 && ConnectionPlaceOpen(1);
  for (int32_t r = 0; r < kStripsOfPlace; ++r) {
    StripPlaceRail& rail = data.rails[r];
    if (!rail.changed || !rail.stored) continue;
    const int32_t count = std::clamp(rail.stored->count, 0, kStripRowListMost);
    const int length = kStripRowListHead + count * kStripRowSize;
    if (!open || !SegmentsEnsure(kConnectionPlaceUnit, kListLevel, element, r + 1) ||
        DataBaseSegmensWrite(kConnectionPlaceUnit, kListLevel, element, r + 1, rail.stored, length) != 0) {
      ++failed;
      continue;
    }
    rail.changed = 0;
  }
  if (open) DataBaseUnitCloseQuiet(kConnectionPlaceUnit);
  return failed;
}

void StripPlaceListsRelease() {
  StripEditorPlace& data = StripEditorPlaceData();
  for (int32_t r = 0; r < kStripsOfPlace; ++r) {
    data.rails[r].stored = nullptr;
    data.rails[r].points = nullptr;
    data.rails[r].pointCount = 0;
    data.rails[r].strip = StripConnectionPoints{};
    std::vector<StripConnectionPoint>().swap(Lists().strips[r]);
    Lists().lists[r].reset();
    Lists().points[r].reset();
  }
}

int32_t StripAccessoryUnitOpen() {
  char path[MAX_PATH] = "";
  FieldFilePathMake("ConectPlace", ".Inf", path);
  bool ready = false;
  if (GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES) {
    ready = ConnectionPlaceCreate(path);
    // The place had no unit when the window took its rails: they get their (empty) lists
    // from the new one, so that what the editor does to them is stored.
    const int32_t element = PlaceElementOf(StripEditorPlaceData().place);
    if (ready && element >= 1) ListsTake(element);
  } else if (ConnectionPlaceOpen(1)) {
    // A unit that may only be read (Segbase opens it so) is used as it stands: the editor
    // shows what it holds and stores nothing.
    ready = IsDataBaseWrite(kConnectionPlaceUnit) != 1 || LevelTwoMarked() || ConnectionPlaceLevelTwoAdd(path);
  }
  if (ready) return 0;
  DataBaseUnitCloseQuiet(kConnectionPlaceUnit);
  return kUnitRefused;
}

void StripAccessoryUnitClose() { DataBaseUnitCloseQuiet(kConnectionPlaceUnit); }
