// The field of a placed single-line device, its mounting place and voltage classes.
#include "checks/device_field_locate.h"
#include "checks/field_identifier_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cp1250.h"
#include "frame/module_shell.h"
#include "iec/page_fields.h"
#include "iec/voltage_levels.h"
#include "elements/iec_layers.h"
#include "base/monoline_module_state.h"
#include "base/page_bookkeeping.h"
#include "record_api.h"
#include "segbase.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "base/variants.h"
#include "symbols/symbol_place.h"
#include "utilitymode/utility_mode.h"
#include "volmarkmain.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kMostPlaces = 254;
constexpr int32_t kPlaceSegments = 16;
constexpr int32_t kPlaceLevel = 1;
constexpr uint32_t kStopIcon = 16;
constexpr int32_t kOkCancel = 1;
constexpr double kPi = 3.14159265358979323846;
constexpr double kSideOffset = 5.0;

bool InOutline(GeoPoint p, const std::vector<GeoPoint>& outline) {
  return PointInsidePolygon(p.x, p.y, static_cast<int>(outline.size()), outline.data()) != 0;
}

// The field whose identifier lies inside the traced outline, -1 when none.
int32_t FieldInOutline(const std::vector<GeoPoint>& outline) {
  for (const PageField& f : PageEvaluation().fields)
    if (InOutline(f.at, outline)) return f.index;
  return -1;
}

// The field of the area around the point: its outline must have more than `least`
// points.
int32_t FieldAround(double x, double y, int least) {
  std::vector<GeoPoint> outline;
  const int count = TraceFieldContour(PageEvaluation(), true, {x, y}, outline);
  if (count <= least || !InOutline({x, y}, outline)) return -1;
  return FieldInOutline(outline);
}

GeoPoint SidePoint(double x, double y, double dx, double dy, double angle) {
  const double a = angle * kPi / 180.0;
  return {x + dx * std::cos(a) - dy * std::sin(a), y + dx * std::sin(a) + dy * std::cos(a)};
}

void ListsClear() { PageEvaluation() = PageFieldEvaluation{}; }

int32_t AskWithoutField(HWND owner, double x, double y, double angle) {
  if (!owner) return 0;
  char page[32] = "Lap:";
  ElSysString(448, page, sizeof page);
  char where[160];
  std::snprintf(where, sizeof where, "'%s %i. X=%3.1f, Y=%3.1f, Fi=%3.0f' ", page,
                static_cast<int>(CurrentFieldState().pageNumber), x, y, angle);
  return VolmarkBoxQuestion(owner, ModuleResourceInstance(), kNoFieldQuestion, where, kStopIcon, kOkCancel) ==
                 IDCANCEL
             ? 1
             : 0;
}

int32_t FirstRailInUse(const PlaceRecord& place) {
  if (place.kind != 2 && place.kind != 4) return 0;
  for (int r = 0; r < kPlaceRails; ++r)
    if (place.railName[r][0] != '.') return r + 1;
  return 1;
}

}  // namespace

DeviceFieldState& DeviceField() {
  static DeviceFieldState state;
  return state;
}

void DeviceFieldStateReset() {
  DeviceFieldState& d = DeviceField();
  d.systemCount = 0;
  std::memset(d.colourUsed, 0, sizeof d.colourUsed);
  for (int i = 0; i < 3; ++i) {
    d.systemColour[i] = -1;
    d.voltageClass[i] = -1;
  }
}

void PageVoltageSystemsCount() {
  DeviceFieldStateReset();
  DeviceFieldState& d = DeviceField();
  rewind_record();
  for (uint8_t t = next_record(254, 1); t != 0; t = next_record(254, 1)) {
    if (t != REC_POLYLINE && t != REC_ARC && t != REC_TEXT) continue;
    record_data_read(t);
    const int32_t colour = RecordColourOf(t);
    if (colour >= 0 && colour <= 7) d.colourUsed[colour] = 1;
  }
  for (int32_t colour = 1; colour <= 5 && d.systemCount < 3; ++colour)
    if (d.colourUsed[colour]) d.systemColour[d.systemCount++] = colour;
  if (d.systemCount == 0 && d.colourUsed[0]) {
    d.systemCount = 1;
    d.systemColour[0] = 0;
  }
}

int32_t DeviceFieldLocate(HWND owner, double x, double y, double angle) {
  DeviceFieldState& d = DeviceField();
  d.createdPlace = -1;
  d.created = 0;
  d.otherPlace[0] = d.otherPlace[1] = 0;
  for (int32_t& f : d.field) f = -1;
  d.phases = 7;
  ListsClear();
  PageFieldEvaluation& e = PageEvaluation();
  FieldBoundariesCollect(0, 0);
  bool found = false;
  if (!e.segments.empty()) {
    OutlineSegmentsSplit(e);
    d.field[0] = FieldAround(x, y, 3);
    found = d.field[0] >= 0 && (FieldPlaceFind(d.field[0], &d.mainPlace, &d.mainRail) == 0 ||
                                FieldPlaceCreate(d.field[0], &d.mainPlace, &d.mainRail) == 0);
  }
  if (!found) {
    d.field[0] = -1;
    ListsClear();
    return AskWithoutField(owner, x, y, angle);
  }
  const double offsets[2][2] = {{-kSideOffset, -kSideOffset}, {kSideOffset, -kSideOffset}};
  for (int side = 0; side < 2 && d.systemCount > side + 1; ++side) {
    const GeoPoint at = SidePoint(x, y, offsets[side][0], offsets[side][1], angle);
    const int32_t field = FieldAround(at.x, at.y, 4);
    if (field < 0 || field == d.field[0]) continue;
    d.field[side + 1] = field;
    int32_t place = 0;
    if (FieldPlaceFind(field, &place, nullptr) == 0) d.otherPlace[side] = place;
  }
  DeviceFieldVoltageClasses();
  ListsClear();
  return 0;
}

void DeviceFieldVoltageClasses() {
  DeviceFieldState& d = DeviceField();
  for (int i = 0; i < 3; ++i) {
    if (d.field[i] < 0) continue;
    d.voltageClass[i] = FieldVoltageClass(d.field[i], d.voltageClass[i]);
    if (i == 0) d.classesWorkedOut = 1;
  }
}

int32_t FieldVoltageClass(int32_t field, int32_t defaultClass) {
  if (field < 0 || field > 254) return defaultClass;
  const char first = ProjectFieldNames().designation[field][0];
  const int32_t mode = utilitymode::UtilityDataMode();
  if (mode == 1) {
    static constexpr char kLetters[] = "DEHJKMN";
    const char* at = first ? std::strchr(kLetters, first) : nullptr;
    return at ? static_cast<int32_t>(at - kLetters) + 1 : defaultClass;
  }
  if (mode == 2) {
    static constexpr const char* kVoltages[16] = {"750", "400", "220", "120", "66", "45", "35", "30",
                                                  "25",  "20",  "18",  "15",  "10", "6",  "3",  "0,4"};
    static constexpr char kVoltageLetters[] = "BCDEFGHHJJKKKLMN";
    static constexpr char kLetters[] = "BCDEFGHJKLMN";
    char letter = first;
    if (letter == 'T') {
      const char* title = ProjectFieldTitles().title[field];
      const std::string description(title, strnlen(title, sizeof ProjectFieldTitles().title[field]));
      for (int i = 0; i < 16; ++i)
        if (description.find(kVoltages[i]) != std::string::npos) {
          letter = kVoltageLetters[i];
          break;
        }
    }
    const char* at = letter ? std::strchr(kLetters, letter) : nullptr;
    return at ? static_cast<int32_t>(at - kLetters) + 8 : defaultClass;
  }
  const ApplDllVezMu* host = ModuleHost();
  if (!host || !(host->SystemOptionBits & kIecOptionBit) || IecSingleLineWordGet() == 0) return defaultClass;
  const int32_t level = IecBayTableWorking().bay[field].levelNumber;
  return level >= 1 && level <= kIecVoltageLevelCount ? level + 7 : defaultClass;
}

int32_t FieldPlaceFind(int32_t field, int32_t* place, int32_t* rail) {
  const PlaceStore& store = Places();
  for (int i = 0; i < store.count && i < static_cast<int>(store.records.size()); ++i) {
    const PlaceRecord& r = store.records[i];
    if (r.order < 1 || r.field != field + 1) continue;
    if (place) *place = i + 1;
    if (rail) *rail = FirstRailInUse(r);
    return 0;
  }
  return 1;
}

int32_t FieldPlaceCreate(int32_t field, int32_t* place, int32_t* rail) {
  if (field < 0 || field >= kFieldSlots - 1) return 1;
  PlaceStore& store = Places();
  int32_t highest = 0, slot = -1;
  for (int i = 0; i < store.count && i < static_cast<int>(store.records.size()); ++i) {
    highest = std::max(highest, store.records[i].order);
    if (slot < 0 && store.records[i].order < 1) slot = i;
  }
  int32_t order = highest + 1;
  const bool appended = slot < 0;
  if (appended) {
    if (store.count >= kMostPlaces) return 1;
    slot = store.count;
    if (static_cast<int>(store.records.size()) <= slot) store.records.resize(static_cast<size_t>(slot) + 1);
    order = store.count + 1;
  }
  PlaceRecord& r = store.records[static_cast<size_t>(slot)];
  r = PlaceRecord{};
  std::snprintf(r.name, sizeof r.name, "%.16s", ProjectFieldNames().designation[field]);
  r.field = static_cast<uint8_t>(field + 1);
  std::snprintf(r.description, sizeof r.description, "%.32s", ProjectFieldTitles().title[field]);
  r.planned = 1;
  r.kind = 0;
  r.order = order;
  r.valueA = -1;
  for (int k = 0; k < kPlaceRails; ++k) {
    PlaceRailDefaultName(r.railName[k], k);
    std::snprintf(r.stripName[k], sizeof r.stripName[k], "X%i", k + 1);
  }
  // The place's element of the field data file.
  const int unit = FieldUnit().unit;
  int element = -1;
  if (DataBaseFirstEmpty(unit, kPlaceLevel, 1, &element) != 0 || element < 1 ||
      DataBaseSetSegmens(unit, kPlaceLevel, element, kPlaceSegments) != 0) {
    r = PlaceRecord{};
    return 1;
  }
  r.valueA = element;
  if (appended) {
    store.count += 1;
    // Room for four more, never beyond the table's 255 records.
    const size_t room = static_cast<size_t>(std::min(store.count + 4, kPlaceMaximum));
    if (store.records.size() < room) store.records.resize(room);
  }
  DeviceFieldState& d = DeviceField();
  d.createdPlace = slot;
  d.created = 1;
  PlaceOrderIndexBuild();
  if (place) *place = slot + 1;
  if (rail) *rail = 0;
  return 0;
}

int32_t FieldPlaceCreationEnd(int32_t accepted) {
  DeviceFieldState& d = DeviceField();
  int32_t result = 0;
  PlaceStore& store = Places();
  if (accepted || d.createdPlace < 0) {
    if (d.created) result = SingleLinePlacesWrite(0);
  } else if (d.createdPlace < static_cast<int>(store.records.size())) {
    PlaceRecord& r = store.records[static_cast<size_t>(d.createdPlace)];
    if (r.valueA > 0) DataBaseDeleteElem(FieldUnit().unit, kPlaceLevel, r.valueA);
    const int32_t removedOrder = r.order;
    r = PlaceRecord{};
    r.name[0] = '#';
    for (int i = 0; i < store.count && i < static_cast<int>(store.records.size()); ++i)
      if (store.records[i].order > removedOrder) store.records[i].order -= 1;
    PlaceOrderIndexBuild();
  }
  d.created = 0;
  d.createdPlace = -1;
  return result;
}

int32_t DeviceElementColourOf(uint8_t recordType, int32_t fallback) {
  const int32_t colour = RecordColourOf(recordType);
  if (colour < 0) return -1;
  const DeviceFieldState& d = DeviceField();
  for (int side = 0; side < 3; ++side)
    if (d.voltageClass[side] >= 0 && colour == d.systemColour[side]) return d.voltageClass[side];
  return d.voltageClass[0] < 0 ? fallback : colour;
}

void DeviceElementColoursSet(uint8_t recordType, int32_t fallback) {
  const int32_t colour = DeviceElementColourOf(recordType, fallback);
  if (colour >= 0) RecordColourSet(recordType, colour);
}
