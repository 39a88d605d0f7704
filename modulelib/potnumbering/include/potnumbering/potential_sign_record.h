// The potential sign being edited, named, searched or drawn: the values of one
// POT_POTENTIAL row and the choices of the four sign pages, and the jump target the
// potential lists and the sign commands share with the page jump.
//
// The record is the logical pages' display record of a potential, so that a sign drawn
// from an edited record and one read from the database go through the same drawing.
#pragma once

#include <cstddef>
#include <cstdint>

#include "logical/potential.h"

namespace circuit {

// The sign record is the logical pages' display record of a potential, whose page
// choices the sign dialogs fill.
using PotentialSignRecord = logical::PotentialDisplayRecord;

// The row's values in a record with empty page choices; a row without ID gives the
// name "-Not found-" and ID -1.
PotentialSignRecord PotencialToSignRecord(const logical::Potencial& row);
// The record as the logical pages draw it.
logical::PotentialDisplayRecord PotentialSignDisplay(const PotentialSignRecord& record);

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
