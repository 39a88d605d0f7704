// The passes of the strip pipeline that move no terminal: the potentials of terminals
// wired through junction points before the ordering, and after it the jumper runs, the
// labels and their numbers, the wire slots inside the strip, the group marks and the
// orientation of the terminals of a group. Findings go to the analysis error list.
#pragma once

#include <cstdint>

// Every level without a potential that reaches a junction point of the current place
// takes the potential of that point's chain from the place's junction record.
void TakeJunctionPotentials();
// Each jumper's run from its first to its last terminal (run states 1, 3, 2, crossed 4).
void CheckJumperRuns1();
void CheckJumperRuns2();
// Equal labels, labels out of order and, with unique numbers on, the unlabelled
// terminals numbered on from the labels before them (renumber: the pinned ones too).
void ReportTerminalBlocks(int32_t renumber);
// The labels of levels 1-3 of a numbered terminal.
void LabelUpperLevels();
// The kind-3 slots that reach a terminal of this strip get its position and label;
// empty records get the empty pattern.
void ResolveStripSlots();
// The records of a type wired to each other through their slots marked as groups.
void MarkConnectedGroups();
// Separated runs of one potential linked by a pair of kind-3 slots.
void LinkPotentialRuns();
// Group marks of adjacent terminals of one potential or wired to each other.
void MarkPotentialGroups();
// Adjacent link pairs of different types (648).
void CheckLinkPairTypes();
// The count lowered while the last record is empty.
void TrimEmptyTail();
// Groups (links, running jumpers, with `useGroupMarks` the group marks) holding both
// basic and reversed two-cell terminals: `message` and a line per two-cell member.
void CheckGroupOrientation(int32_t place, int32_t rail, int32_t startOffset, int32_t message, int32_t useGroupMarks);
