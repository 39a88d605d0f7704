// The walk of the cable list by mounting place.
#include "cablelists/cable_list_place_walk.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "cablelists/cable_list.h"
#include "cablelists/cable_list_settings.h"

namespace cablelists {

namespace {

std::string Text(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

struct Place {
  std::string field, designation, name;
};

Place PlaceOf(const CableEnd& end) {
  return {Text(end.fieldText, sizeof end.fieldText), Text(end.endText, sizeof end.endText),
          Text(end.description, sizeof end.description)};
}

bool Same(const Place& a, const Place& b) { return a.field == b.field && a.designation == b.designation; }

bool Taken(const CableListRecord& row) {
  if (IsOtherMaterialRow(row) || IsErrorRow(row)) return false;
  return !CableListSet().OnlyOpticalCables || (row.opticalKind & 1) != 0;
}

}  // namespace

void CablesByPlaceWalk(const CablePlaceWalk& walk) {
  const int32_t count = CableListCount();
  std::vector<Place> places;
  auto add = [&places](const Place& p) {
    for (const Place& known : places)
      if (Same(known, p)) return;
    places.push_back(p);
  };
  for (int pass = 0; pass < 2; ++pass)
    for (int32_t i = 0; i < count; ++i) {
      const CableListRecord& row = CableListRow(i);
      if (Taken(row)) add(PlaceOf(pass == 0 ? row.endA : row.endB));
    }
  // Marks of the ends listed: bit 0 the from end, bit 1 the to end.
  std::vector<uint8_t> listed(static_cast<size_t>(count), 0);
  for (const Place& place : places) {
    if (walk.keepRunning && !walk.keepRunning()) return;
    bool started = false;
    for (int otherField = 0; otherField < 2; ++otherField)
      for (int32_t i = 0; i < count; ++i) {
        const CableListRecord& row = CableListRow(i);
        if (!Taken(row)) continue;
        const Place from = PlaceOf(row.endA), to = PlaceOf(row.endB);
        for (int end = 1; end >= 0; --end) {
          const Place& here = end == 1 ? from : to;
          const Place& other = end == 1 ? to : from;
          const uint8_t bit = end == 1 ? 1 : 2;
          if (!Same(here, place) || (listed[static_cast<size_t>(i)] & bit)) continue;
          if ((other.field != here.field) != (otherField == 1)) continue;
          if (walk.keepRunning && !walk.keepRunning()) return;
          // A cable with both ends at the place is listed once.
          listed[static_cast<size_t>(i)] |= Same(from, to) ? 3 : bit;
          if (!started && walk.placeStart) walk.placeStart(place.field.c_str(), place.designation.c_str(), place.name.c_str());
          started = true;
          if (walk.cableRow) walk.cableRow(otherField, end, i);
          break;
        }
      }
  }
}

}  // namespace cablelists
