// The page check for wires drawn over each other: two two-point wires with the same
// ends, or a wire point on an inner point of another wire, told in the analysis error
// list with the points concerned.
#pragma once

#include <cstdint>

void CheckOverlappingWires(int32_t page);
