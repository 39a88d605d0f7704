// One wire connection of a place's points as the potential list holds it: in the
// field's list of the fitting plan and in the plan-nature data of a place.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fittingplans {

#pragma pack(push, 1)
struct [[gnu::packed]] PotencialListEntry {
  char fromSign[18];   // FROM_SIGN, beginning with the device prefix
  char fromPoint[10];  // FROM_POINT, beginning with the strip prefix
  char toField[18];    // TO_FIELD, empty in the same field
  char toPlace[18];    // TO_PLACE, empty in the same place
  char toSign[18];     // TO_SIGN
  char toPoint[10];    // TO_POINT
  uint8_t wireType;    // index into the field's wire type list
  uint8_t state;       // 0-4: U, N, F, B, C
  uint8_t marks;       // bit 0: new or changed (set by the comparison data), bit 5: matched
  uint8_t paired;      // work flag of the merge
};
#pragma pack(pop)
static_assert(sizeof(PotencialListEntry) == 96);
static_assert(offsetof(PotencialListEntry, wireType) == 92);

}  // namespace fittingplans
