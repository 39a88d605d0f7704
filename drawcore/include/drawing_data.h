// The drawing file ".Raj" of the open drawing: saved and loaded under the drawing path
// of the host record.
#pragma once

#include <cstdint>

#include "tarvo_export.h"

// 0 after the drawing was written; 1 when the user kept an existing file, the file
// cannot be created or a write failed (the earlier file then stays as it was).
TARVO_EXPORT int32_t SaveDrawingData(void);
// Replace the drawing by the file at the drawing path; always 0. A file that cannot be
// read leaves the drawing and its name as they were.
TARVO_EXPORT int32_t LoadDrawingDataNoFreeBmp(void);
TARVO_EXPORT int32_t LoadDrawingData(void);
