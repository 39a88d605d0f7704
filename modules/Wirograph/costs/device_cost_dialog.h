// The device cost-code dialog of the circuit diagram module (command 13763), and the
// module's current letter code that it starts from and carries back.
#pragma once

#include <cstdint>

void DeviceCostCodesBox(int32_t command);

const char* CircuitCurrentSignCode();
void CircuitCurrentSignCodeSet(const char* code);
