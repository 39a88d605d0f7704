// Start-up of the drawing database: the record, group header, drawing and paste memories
// sized from the main ini file, their undo logs, and the characteristic record buffer.
#pragma once

#include <cstdint>

#include "tarvo_export.h"

TARVO_EXPORT int32_t GetSystemData(void);
TARVO_EXPORT int32_t JellRec_MemLefoglal(void);
