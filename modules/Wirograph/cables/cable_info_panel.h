// The panel of the question shown before the cores of a cable are renumbered in a new
// order: the cable's identity and data, how many of its cores are placed, and how many
// placed cores the new order moves. Measured first (its height), then painted.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "win32.h"

namespace circuit {

// The new position of each core (0-based) in the order being chosen; a core without an
// entry keeps its place.
std::vector<int32_t>& CoreNewOrder();

struct CableInfoLine {
  std::string label;
  std::string value;
};
// The data lines of the current cable, in panel order (number, designation, sign, field,
// the two ends, type, construction, length, spares, state, name).
std::vector<CableInfoLine> CableInfoLines();
// The placed cores, and those of them the new order moves.
int32_t CablePlacedCores();
int32_t CableMovedCores();

// Paints into control 32102 of the dialog (with `paint` 0 only measures); the bottom of
// the last line in pixels. With nothing to move OK (1) is disabled.
int32_t CableLengthReport(HWND dialog, HFONT valueFont, int32_t paint);

}  // namespace circuit
