// The walk of the loaded cable list by mounting place: every place (field and end
// designation of a cable end) in the order of its first appearance as a from end, then
// the places that stand only as to ends, each with its cables, first those whose other
// end lies in the same field, then those going to other fields. Every cable end is
// listed once.
#pragma once

#include <cstdint>

namespace cablelists {

struct CablePlaceWalk {
  // Before the cables of a place: its field, designation and name.
  void (*placeStart)(const char* field, const char* designation, const char* name) = nullptr;
  // A cable with an end at the place: `end` 1 when the place is its from end (the row
  // shows its to end), 0 when it is its to end; `otherField` 1 when the other end lies
  // in another field.
  void (*cableRow)(int32_t otherField, int32_t end, int32_t index) = nullptr;
  // Polled before each place and cable; false stops the walk.
  bool (*keepRunning)() = nullptr;
};

// The other and faulty groups are left out, and only optical cables are taken while the
// list settings' "OnlyOpticalCables" is on.
void CablesByPlaceWalk(const CablePlaceWalk& walk);

}  // namespace cablelists
