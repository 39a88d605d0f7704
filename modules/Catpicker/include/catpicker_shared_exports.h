// The shared library code that Catpicker exports under its own names as well (no module
// asks for them): the module library's name-list readers and writers, its material
// number writer and global blocks, and the base's number formatter. The C names are
// declared in a namespace of their own, so that a file may include them beside the
// module library's functions of the same names.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tarvo_export.h"
#include "win32.h"

namespace catpicker_exports {

TARVO_EXPORT int AnyagSzamKI(int unit, int level, int element, const char* text);
TARVO_EXPORT int DataNameListBE(int unit, int level, int bufferSize, int entrySize, int mostEntries, void* buffer,
                                int element, int* count);
TARVO_EXPORT int DataNameListBE_Version(int unit, int level, int bufferSize, int entrySize, int mostEntries,
                                        void* buffer, int element, int* count, const char* tag, int tagLength);
TARVO_EXPORT int DataNameListKI(int unit, int level, int entrySize, const void* buffer, int element, int count);
TARVO_EXPORT int DataNameListKI_Version(int unit, int level, int entrySize, void* buffer, int element, int count,
                                        const char* tag, int tagLength);
TARVO_EXPORT void* TarvoMemLock(HGLOBAL* handle, size_t bytes);
TARVO_EXPORT void TarvoMemFree(HGLOBAL* handle);
// Prints x with the printf format into `out`, "1****" for more than 20 integer digits; 1.
TARVO_EXPORT int32_t qv_sprintf(char* out, const char* format, double x);

}  // namespace catpicker_exports
