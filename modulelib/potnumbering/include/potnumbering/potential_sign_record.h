// The potential sign being edited, named, searched or drawn: the values of one
// POT_POTENTIAL row and the choices of the four sign pages, and the jump target the
// potential lists and the sign commands share with the page jump.
//
// A sign is held in the logical pages' display record of a potential, whose room after
// the row's values carries the page choices, so that a sign drawn from an edited record
// and one read from the database go through the same drawing.
#pragma once

#include <cstddef>
#include <cstdint>

#include "logical/potential.h"

namespace potnumbering {

// The row's values in a record with empty page choices; a row without ID gives the
// name "-Not found-" and ID -1.
logical::PotentialDisplayRecord PotencialToSignRecord(const logical::Potencial& row);

// The sign being edited and the search's own sign, one of each per module run.
logical::PotentialDisplayRecord& EditedPotentialSign();
logical::PotentialDisplayRecord& SearchPotentialSign();

struct PotentialJumpTarget {
  int32_t field = -1;
  int32_t page = -1;
  double x = 0;
  double y = 0;
};
PotentialJumpTarget& PotentialJump();
void PotentialJumpClear();

}  // namespace potnumbering
