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

constexpr int32_t kListLevel = 1;

struct PlaceLists {
  std::unique_ptr<TerminalStripRowList> lists[kStripsOfPlace];
  std::unique_ptr<ConnectionPointTable> points[kStripsOfPlace];
  std::vector<StripConnectionPoint> strips[kStripsOfPlace];
};
PlaceLists& Lists() {
  static PlaceLists lists;
  return lists;
}

// The rail's stored list, older layouts converted; null only without memory.
std::unique_ptr<TerminalStripRowList> ListRead(int32_t place, int32_t rail, int32_t segments) {
  auto list = std::unique_ptr<TerminalStripRowList>(new (std::nothrow) TerminalStripRowList());
  if (!list) return nullptr;
  // A rail the unit never had a list for, or whose segment is empty, starts a new one.
  if (rail > segments || TerminalStripListRead(place, rail, *list) <= 0)
    std::memcpy(list->version, kStripRowListVersion, sizeof kStripRowListVersion);
  return list;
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
  if (element < 1 || !ConnectionPlaceOpenExisting(0)) return;
  const int32_t segments = SegmentCountOf(kConnectionPlaceUnit, kListLevel, element);
  for (int32_t r = 0; segments >= 0 && r < kStripsOfPlace; ++r) {
    Lists().lists[r] = ListRead(place, r + 1, segments);
    data.rails[r].stored = Lists().lists[r].get();
  }
  DataBaseUnitCloseQuiet(kConnectionPlaceUnit);
}

int32_t StripPlaceListsWrite() {
  StripEditorPlace& data = StripEditorPlaceData();
  const int32_t element = PlaceElementOf(data.place);
  bool any = false;
  for (const StripPlaceRail& rail : data.rails) any = any || (rail.changed && rail.stored);
  if (!any) return 0;
  int32_t failed = 0;
  const bool open = element >= 1 && ConnectionPlaceOpenExisting(1);
  for (int32_t r = 0; r < kStripsOfPlace; ++r) {
    StripPlaceRail& rail = data.rails[r];
    if (!rail.changed || !rail.stored) continue;
    if (!open || !TerminalStripListWrite(data.place, r + 1, *rail.stored)) {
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

int32_t StripAccessoryUnitOpen() { return ReadConnectionPlaceFile(1) == -1 ? 0 : kConnectionPlaceError; }

void StripAccessoryUnitClose() { DataBaseUnitCloseQuiet(kConnectionPlaceUnit); }
