// The circuit wire pages of a place's fitting plan: a block per bus wire with the device
// points, strip terminals and cable cores tied to it.
#pragma once

#include <cstdint>

namespace fittingplans {

// Draws the blocks when the choice asks for them (104, or 100 with the circuit wire
// switch); the passes the list still lacks run first. The result carries no meaning.
int32_t GenerateCircuitWirePages();

}  // namespace fittingplans
