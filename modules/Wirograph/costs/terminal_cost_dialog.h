// The terminal cost-code dialog of the circuit diagram module (command 13765): the
// terminals of every mounting place; it opens only when the field's connection-point
// and connection-wire files open.
#pragma once

#include <cstdint>

void TerminalCostCodesBox(int32_t command);
