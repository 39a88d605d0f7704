// Level sizes and element addresses: the address check every element operation
// starts with, the in-memory level sizes, and the search for a free element.
#include "segbase_state.h"

using namespace segbase;

namespace {

constexpr int kSecondPassStart = 100;

int CheckLevel(int unit, int level, int element) {
  if (static_cast<unsigned>(level) >= kLevels) {
    DetailElement(unit, level, element);
    return -17;
  }
  return 0;
}

int ChangeLevelSize(int unit, int level, int size, bool mayLower) {
  if (const int r = CheckUnit(unit, 1)) return r;
  if (static_cast<unsigned>(size) > kMaxLevelSize) {
    DetailElement(unit, level, size);
    return -18;
  }
  if (const int r = CheckLevel(unit, level, size)) return r;
  int& current = g.units[unit].levelSize[level];
  if (mayLower || size > current) current = size;
  return 0;
}

// Free slot in [from, to] of the stored table; 0 when none, negative on failure.
int FreeSlotBetween(int unit, int level, int from, int to, int* found) {
  for (int element = from; element <= to; ++element) {
    int32_t record = 0;
    if (const int r = ReadElementSlot(unit, level, element, &record)) return r;
    if (record == 0) {
      *found = element;
      return 0;
    }
  }
  return 0;
}

int FirstEmpty(int unit, int level, int start, int* element) {
  if (const int r = CheckAddress(unit, level, start)) return r;
  if (const int r = ReadUnitHeader(unit)) return r;
  const int size = g.header.levelSize[level];
  if (size == 0 || g.header.tableOffset[level] == 0) {
    *element = 1;
    return 0;
  }
  int found = -1;
  if (const int r = FreeSlotBetween(unit, level, start, size, &found)) return r;
  if (found < 0 && start > kSecondPassStart) {
    const int to = start - 1 < size ? start - 1 : size;
    if (const int r = FreeSlotBetween(unit, level, kSecondPassStart, to, &found)) return r;
  }
  if (found < 0) {
    DetailElement(unit, level, size);
    return -34;
  }
  *element = found;
  return 0;
}

}  // namespace

namespace segbase {

int CheckAddress(int unit, int level, int element) {
  if (const int r = CheckUnit(unit, -1)) return r;
  if (const int r = CheckLevel(unit, level, element)) return r;
  if (element < 1 || element > g.units[unit].levelSize[level]) {
    DetailElement(unit, level, element);
    return -18;
  }
  return 0;
}

int CheckWritable(int unit, int level, int element) {
  if (g.units[unit].writable) return 0;
  DetailElement(unit, level, element);
  return -14;
}

}  // namespace segbase

TARVO_EXPORT int DataBaseCheck(int unit, int level, int element) {
  Hold hold;
  return CheckAddress(unit, level, element);
}

TARVO_EXPORT int GetHiearcElems(int unit, int level, int* size) {
  Hold hold;
  g.operation = kOpGetHiearcElems;
  if (size) *size = -1;
  int code = CheckUnit(unit, 1);
  if (code == 0 && static_cast<unsigned>(level) >= kLevels) {
    Detail("%s:(%2i)", g.units[unit].name, level);
    code = -17;
  }
  if (code == 0 && size) *size = g.units[unit].levelSize[level];
  return ReportDataBaseError(code);
}

TARVO_EXPORT int SetDataNewHiearc(int unit, int level, int size) {
  Hold hold;
  g.operation = kOpSetDataNewHiearc;
  return ReportDataBaseError(ChangeLevelSize(unit, level, size, false));
}

TARVO_EXPORT int ReduceDataHiearc(int unit, int level, int size) {
  Hold hold;
  g.operation = kOpReduceDataHiearc;
  return ReportDataBaseError(ChangeLevelSize(unit, level, size, true));
}

TARVO_EXPORT int DataBaseFirstEmpty(int unit, int level, int start, int* element) {
  Hold hold;
  g.operation = kOpFirstEmpty;
  int found = -1;
  const int code = FirstEmpty(unit, level, start, &found);
  if (element) *element = found;
  return ReportDataBaseError(code);
}
