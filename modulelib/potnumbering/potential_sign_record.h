// The potential sign being edited, named, searched or drawn: the values of one
// POT_POTENTIAL row and the choices of the four sign pages, and the jump target the
// potential lists and the sign commands share with the page jump.
//
// The record has the layout of the logical pages' display record of a potential (the
// page choices stand where that one keeps reserved room), so that a sign drawn from an
// edited record and one read from the database go through the same drawing.
#pragma once

#include <cstddef>
#include <cstdint>

#include "potential.h"

namespace circuit {

#pragma pack(push, 1)
struct [[gnu::packed]] PotentialSignRecord {
  char name[32];            // the built number text, without its prefix
  int32_t state;            // STATE: 0x08 the text differs from the equipotential's
  int32_t equalId;          // POT_EQUAL_ID; 0 or less outside any equipotential
  int32_t mainGroup;        // 1 AC, 2 DC, 3 bus wire, 4 unique
  int32_t subGroupId;
  int32_t alphabeticId;
  int16_t number;           // 1-based index in the sub-group's range
  int16_t fixCode;
  int16_t controlSwitch;
  int16_t placeCode;
  int16_t directionCode;
  int16_t prefixCode;       // 1 before, 2 behind, 4 a field's name, 8 the own text
  int16_t prefixField;      // 1-255, 0 the current field
  char prefix[16];
  int32_t posField;
  int32_t posPage;
  double posX;
  double posY;
  int32_t id;               // -1 when not found
  int32_t acGroupId;
  int32_t acSubGroupId;
  int32_t acAlphabeticId;
  int32_t acNumberIndex;    // 0 the first free number
  int32_t dcGroupId;
  int32_t dcSubGroupId;
  int32_t dcNumberIndex;
  int32_t busGroupId;
  int32_t busSubGroupId;
  int32_t busNumber;        // 0 or less: the bus wire is named by text
  char busName[32];
  char uniqueName[32];
  char equalName[32];
};
#pragma pack(pop)
static_assert(sizeof(PotentialSignRecord) == sizeof(PotentialDisplayRecord));
static_assert(offsetof(PotentialSignRecord, state) == offsetof(PotentialDisplayRecord, state));
static_assert(offsetof(PotentialSignRecord, number) == offsetof(PotentialDisplayRecord, number));
static_assert(offsetof(PotentialSignRecord, prefix) == offsetof(PotentialDisplayRecord, prefix));
static_assert(offsetof(PotentialSignRecord, posField) == offsetof(PotentialDisplayRecord, posField));
static_assert(offsetof(PotentialSignRecord, posX) == offsetof(PotentialDisplayRecord, posX));
static_assert(offsetof(PotentialSignRecord, id) == offsetof(PotentialDisplayRecord, identifier));
static_assert(offsetof(PotentialSignRecord, acGroupId) == 110);
static_assert(offsetof(PotentialSignRecord, busName) == 150);
static_assert(offsetof(PotentialSignRecord, uniqueName) == 182);
static_assert(offsetof(PotentialSignRecord, equalName) == offsetof(PotentialDisplayRecord, equalName));

// The row's values in a record with empty page choices; a row without ID gives the
// name "-Not found-" and ID -1.
PotentialSignRecord PotencialToSignRecord(const Potencial& row);
// The record as the logical pages draw it.
PotentialDisplayRecord PotentialSignDisplay(const PotentialSignRecord& record);

// The sign being edited and the search's own sign, one of each per module run.
PotentialSignRecord& EditedPotentialSign();
PotentialSignRecord& SearchPotentialSign();

struct PotentialJumpTarget {
  int32_t field = -1;
  int32_t page = -1;
  double x = 0;
  double y = 0;
};
PotentialJumpTarget& PotentialJump();
void PotentialJumpClear();

}  // namespace circuit
