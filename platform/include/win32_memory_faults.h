// Test support for the global and local memory: a coming allocation made to fail, as a
// full memory would make it, and the number of blocks alive, so that a test sees a
// failure path free what it had taken.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tarvo_export.h"

// The allocation after `succeeding` more successful ones fails with
// ERROR_NOT_ENOUGH_MEMORY; a negative count makes none fail.
TARVO_EXPORT void MemoryAllocationFailAfter(int32_t succeeding);
TARVO_EXPORT size_t MemoryBlocksAlive(void);
