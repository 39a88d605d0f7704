// Start-up of the drawing database: the record, group header, drawing and paste memories
// sized from the main ini file and their undo logs (the characteristic record buffer is
// characteristic_buffer.h's).
#pragma once

#include <cstdint>

#include "characteristic_buffer.h"
#include "tarvo_export.h"

TARVO_EXPORT int32_t GetSystemData(void);
