// The commands of the buttons the circuit module puts on the host's toolbars at its
// start: its own toolbar (0 a separator), then the nine block buttons.
#pragma once

#include <cstdint>
#include <vector>

std::vector<int32_t> CircuitToolbarCommands();
