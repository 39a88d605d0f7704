// The names of the bus wires drawn along their lines on cover and single-line pages:
// every line record of a bus wire (graphic types 14001-14255) gets its bus wire's name
// on each segment long enough to hold it, through the installed text output.
#pragma once

#include <cstdint>

namespace docoutput {

constexpr int32_t kBusWireLineFirstType = 14001;
constexpr int32_t kBusWireLineLastType = 14255;

void DrawBusWireNames();

}  // namespace docoutput
