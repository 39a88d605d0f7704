// The shared library code that the picker exports under its own names as well: the
// name-list readers and writers, the material number writer and the global blocks of
// the module library it compiles in, and the base's number formatter. No module asks
// the picker for them; they stand as the library exports them.
#include <cstddef>
#include <cstdint>

#include "catpicker_shared_exports.h"
#include "frame/frame_utils.h"
#include "frame/name_lists.h"
#include "frame/segment_readers.h"
#include "numeric_fields.h"

using namespace modulekit;

namespace catpicker_exports {

int AnyagSzamKI(int unit, int level, int element, const char* text) {
  return ::AnyagSzamKI(unit, level, element, text);
}

int DataNameListBE(int unit, int level, int bufferSize, int entrySize, int mostEntries,
                                           void* buffer, int element, int* count) {
  return ::DataNameListBE(unit, level, bufferSize, entrySize, mostEntries, buffer, element, count);
}

int DataNameListBE_Version(int unit, int level, int bufferSize, int entrySize,
                                                   int mostEntries, void* buffer, int element, int* count,
                                                   const char* tag, int tagLength) {
  return ::DataNameListBE_Version(unit, level, bufferSize, entrySize, mostEntries, buffer, element, count, tag,
                                  tagLength);
}

int DataNameListKI(int unit, int level, int entrySize, const void* buffer, int element,
                                           int count) {
  return ::DataNameListKI(unit, level, entrySize, buffer, element, count);
}

int DataNameListKI_Version(int unit, int level, int entrySize, void* buffer, int element,
                                                   int count, const char* tag, int tagLength) {
  return ::DataNameListKI_Version(unit, level, entrySize, buffer, element, count, tag, tagLength);
}

void* TarvoMemLock(HGLOBAL* handle, size_t bytes) { return ::TarvoMemLock(handle, bytes); }

void TarvoMemFree(HGLOBAL* handle) { modulekit::TarvoMemFree(handle); }

int32_t qv_sprintf(char* out, const char* format, double x) {
  FormatNumberSafe(out, format, x);
  return 1;
}

}  // namespace catpicker_exports
