// The characteristic record buffer of the host record, of the record buffer's size,
// made when it is first needed: 1 when the host record has one, 0 when it cannot be
// made (message 36 was shown).
#pragma once

#include <cstdint>

#include "tarvo_export.h"

TARVO_EXPORT int32_t JellRec_MemLefoglal(void);
