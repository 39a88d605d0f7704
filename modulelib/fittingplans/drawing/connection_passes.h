// The passes over a place that fill its potential list (for the potential list pages
// and the dBASE wire list) and its circuit wire list: the devices, the strips' terminals
// and the cable cores; each runs at most once a place, started by whichever list needs
// it first.
#pragma once

#include <cstdint>
#include <string>

namespace fittingplans {

void PotencialListDeviceCollect();
void PotencialListStripCollect();
// Only for the circuit wire list: the cores of the cables on the place that end on a bus
// wire.
void CollectCableCircuitWires();
// The potential list finished after a place's steps: a pass that no drawing step ran is
// run here, so that the list holds the devices' and the strips' connections whichever
// pages were drawn; then the list is merged.
void PotencialListFinish();
// The current entry's source: the current rail's strip and the terminal (index in the
// strip's table, its text flags, level, the strip's numbering offset and text).
void SetStripConnectionOrigin(int32_t index, int32_t textFlags, int32_t level, int32_t offset, const char* text);
// A strip terminal's text in the lists: its own name (4 characters) or its number, with
// the level's suffix.
std::string StripPointText(int32_t index, int32_t textFlags, int32_t level, int32_t offset, const char* text);

}  // namespace fittingplans
