// The network sections of the BELIX document: the bus bars with their catalogue type and
// drawn chains, the connecting wires of the fields, and the points where the fields meet
// a bus bar or branch off a connecting wire. Each writer returns 0 when done, 1 when a
// write failed or the run was stopped (the keep-running word is then 0).
#pragma once

#include <cstdint>

constexpr int32_t kBelixRailOutside = 2181;
constexpr int32_t kBelixRailShared = 2182;

// The box is the outline of the drawing's fields (x min, y min, x max, y max); an empty
// box (min above max) checks no chain against it.
int WriteBelixBusBars(double xMin, double yMin, double xMax, double yMax);
int WriteBelixConnectingWires();
int WriteBelixConnectionPoints();
