// Qv_Compress: packs one file into a QvHuf file.
#pragma once

#include "tarvo_export.h"

// 0 when the destination was written completely, and also for an empty source (reported,
// nothing created); 1 after a failure, which has been reported.
TARVO_EXPORT int QvCompress(const char* source, const char* destination);
