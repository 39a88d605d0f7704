// A module page buffer made as `LockPageMemoryAll` makes it, with the caller's own texts
// in the boxes that report a failed allocation or lock of its memory.
#pragma once

#include <cstdint>

#include "record_buffer_layout.h"
#include "tarvo_export.h"

TARVO_EXPORT int32_t LockPageMemoryAllExt(RecordBufferDesc* desc, const char* prefix, int32_t number,
                                          int32_t bytes, int32_t withUndo, const char* allocText,
                                          const char* lockText);
