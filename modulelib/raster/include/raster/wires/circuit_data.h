// The circuit data a module opens to work on a field's circuit pages: the database state
// of the project's data folder, the field's bus wires, the qualified circuit symbol
// database, the logical symbol database, the circuit pages made current and the planes of
// the logical page.
#pragma once

#include <cstdint>

namespace raster {

constexpr int32_t kCircuitDataStateSize = 955;

// The database state record that the open read (the data folder's).
uint8_t* CircuitDataState();

// 0 ready; 1 when the qualified symbol database or the logical page planes could not be
// had, or the logical symbol database is of another version (message 70 with its path).
int32_t CircuitDataOpen();

}  // namespace raster
