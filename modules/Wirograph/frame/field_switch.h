// The switch of the circuit diagram module to another field of the open project.
#pragma once

#include <cstdint>

// Stores the current page and field state, opens the field (1-254) and reloads the
// module's field data; 0 when the field is open.
int32_t CircuitFieldSwitch(int32_t field);
