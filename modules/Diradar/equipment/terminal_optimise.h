// The terminal optimisation phase of a field: every strip of every mounting place
// ordered, checked and numbered, its lines put into the page work files and its
// connection wires kept in step; then the wires between strips resolved to their target
// positions and bus wire potentials carried from strip to strip; both work units
// compacted at the end.
#pragma once

#include <cstdint>

// The phase of the sequencer.
int32_t OptimizeTerminalBlocks(int32_t page, int32_t argument);
// The two passes over all strips: target positions, then the potentials.
void CrossStripPass();
// The kind-3 slots of the current strip that reach another strip get the target's
// position.
void ResolveCrossStripSlots(int32_t place, int32_t rail);
// The potentials of the strip's terminals carried along their wires into other strips
// (with the carry option), differing potentials told (with the conflict option).
void PropagateStripPotentials(int32_t place, int32_t rail);
// Every terminal that took its potential by carry-over and has a name text (490).
void ReportCarriedPotentialNames(int32_t place, int32_t rail);
