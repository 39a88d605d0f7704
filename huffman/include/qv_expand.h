// Qv_Expand: reads a QvHuf file back as a stream (one per process) or expands it whole.
#pragma once

#include "tarvo_export.h"

// -1 while a stream is open, 0 otherwise.
TARVO_EXPORT int QvExpIni(void);
// 0 when the file is open for streaming; -1 when a stream is already open or the file
// cannot be opened or is not a QvHuf file.
TARVO_EXPORT int QvExpOpen(const char* path);
// Bytes stored into buffer: up to the low 16 bits of length (as a signed number), fewer
// only at the end of the data; 0 for no stream or a length below 1.
TARVO_EXPORT int QvExpRead(void* buffer, int length);
// Closes the open stream, if any.
TARVO_EXPORT int QvExpClose(void);
// Expands into the source name stored in the file, in the current folder; 0 or 1.
TARVO_EXPORT int QvExpandFile(const char* path);
// Expands into target; 0 or 1.
TARVO_EXPORT int QvExpandFileRename(const char* path, const char* target);
