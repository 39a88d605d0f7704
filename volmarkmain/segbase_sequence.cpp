// The lock that keeps a reading sequence on a Segbase unit whole across threads.
#include "segbase_sequence.h"

#include <cstring>

#include "segbase.h"

namespace volmark {

std::recursive_mutex& SegbaseSequenceLock() {
  static std::recursive_mutex lock;
  return lock;
}

int32_t SegbaseUnitOpenAndName(int32_t unit, const char* path, char* name, int32_t size, bool* opened) {
  SegbaseSequence sequence;
  if (opened) *opened = false;
  if (name && size > 0) std::memset(name, 0, static_cast<size_t>(size));
  const int32_t result = DataBaseUnitOpen(unit, path, 0);
  if (result < 0) return result;
  if (opened) *opened = true;
  if (!name || size < 65) return -1;
  return DataBaseNameRead(unit, 0, 1, name, 64);
}

}  // namespace volmark
