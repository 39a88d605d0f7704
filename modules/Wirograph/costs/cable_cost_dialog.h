// The cable cost-code dialog of the circuit diagram module (command 13764): the cables
// of every field of the project.
#pragma once

#include <cstdint>

void CableCostCodesBox(int32_t command);
