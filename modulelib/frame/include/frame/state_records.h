// State records: the raw image of one settings record in a file of its own, written
// only when it changed. The first byte of the record in memory is its change flag: 255
// once it is loaded or saved, anything else while it still has to be written. A file is
// written beside its place first and then put there, so that a failed write never
// leaves a half-written file.
#pragma once

#include <cstdint>

#include "win32_base.h"

namespace modulekit {

// Reads up to `length` bytes of the file into the record and marks it saved; 0 (the
// record untouched) when the file cannot be opened.
int32_t StateRecordLoad(const char* path, void* record, int32_t length);
// Writes the record when it is marked changed and marks it saved; a failed write keeps
// its flag, so that the next save tries again, and is told to the designer through the
// shell's service. 0 stored or nothing to store, 1 failed.
int32_t StateRecordSave(const char* path, void* record, int32_t length);
// Writes the bytes (the second part may be null) beside the path and puts them in its
// place (file_beside.h). True when all is written.
bool FileReplaceBeside(const char* path, const void* first, DWORD firstSize, const void* second,
                       DWORD secondSize);

}  // namespace modulekit
