// The checks and marks of a terminal strip that the ordering passes leave behind them;
// the ones the ordering itself needs first: the potentials of terminals wired through
// junction points, and the trimming of empty records at the table's end.
#pragma once

#include <cstdint>

// Every level without a potential that reaches a junction point of the current place
// takes the potential of that point's chain from the place's junction record.
void TakeJunctionPotentials();
// The count lowered while the last record is empty.
void TrimEmptyTail();
