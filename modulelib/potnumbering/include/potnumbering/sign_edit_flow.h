// The editing flow of a picked wire point or sign: the record loaded for the cell (the
// sign standing there, one derived from its equipotential's signs, or the last choice
// offered again), the scheme lists of its kind, the sign dialog, and on OK the sign
// written with the equipotential's name and, as chosen, its other signs.
#pragma once

#include <cstdint>

#include "potnumbering/potential_sign_record.h"
#include "win32.h"

namespace potnumbering {

// 0 nothing done or a failure shown, 1 a failure while reading the equipotential, 7 the
// question before the dialog cancelled, otherwise the sign dialog's result (1 written,
// 2 cancelled, 6 go to the chosen sign, 7 stop the picking).
int32_t EditPotentialSignAtCell(HWND owner, int32_t column, int32_t row);
// The record loaded for the cell as the dialog gets it (steps before the dialog); false
// after a failure was shown, with `result` what the flow returns.
bool SignRecordPrepare(HWND owner, int32_t column, int32_t row, int32_t* result);
// The dialog's result written: the page choices into the stored columns, the sign
// created or its old picture erased, the equipotential named, the row updated.
int32_t SignRecordWrite(HWND owner);
// The DC choices of a record: the first group, its first sub-group, the first free number.
void DcSelectionDefaults(HWND owner, logical::PotentialDisplayRecord& record);

}  // namespace potnumbering
