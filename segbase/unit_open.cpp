// Units: creating, opening, closing and reopening database files, the read-only
// switch, the header time stamps and the free unit search.
//
// Sharing between units and between processes rests on the share modes: a unit
// open for writing lets others read only; a unit open for reading lets others read
// and write; a file being created is shared with nobody.
#include <cstring>

#include "segbase_state.h"

using namespace segbase;

namespace {

constexpr int kReadOnlyResult = 200;
constexpr int kFirstHandedOutUnit = 17;

HANDLE OpenForWriting(const char* path) {
  return CreateFileA(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

HANDLE OpenForReading(const char* path) {
  return CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

int OpenFailure(const char* path) {
  const int code = GetLastError() == ERROR_SHARING_VIOLATION ? -36 : -10;
  Detail("%s", path);
  return code;
}

bool AttributesForbidWriting(const char* path) {
  const DWORD attributes = GetFileAttributesA(path);
  return attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_READONLY);
}

bool NameOpenElsewhere(const char* path) {
  for (const UnitState& u : g.units)
    if (u.file && std::strcmp(u.name, path) == 0) return true;
  return false;
}

// Steps shared by creating and opening: run state, unit number, unit in use, path
// length. A unit in use is refused and left as it is: closing it would pull the
// database from under whoever opened it.
int CheckNewUnit(int unit, const char* path) {
  if (!g.started) return -1;
  if (!UnitInRange(unit)) {
    Detail("%2i.", unit);
    return -4;
  }
  if (g.units[unit].file) {
    Detail("%s, (%2i)", g.units[unit].name, unit);
    return -3;
  }
  if (std::strlen(path) >= kPathLimit) return -11;
  return 0;
}

void TakeFile(int unit, HANDLE file, bool writable, const char* path) {
  UnitState& u = g.units[unit];
  ForgetCachedElement(u);
  u = UnitState{};
  u.file = file;
  u.writable = writable;
  std::strcpy(u.name, path);
}

void DropUnit(int unit) {
  CloseHandle(g.units[unit].file);
  ForgetCachedElement(g.units[unit]);
  g.units[unit] = UnitState{};
}

int OpenExisting(int unit, const char* path, bool write) {
  if (const int r = CheckNewUnit(unit, path)) return r;
  if (write && NameOpenElsewhere(path)) {
    Detail("%s", path);
    return -16;
  }
  bool readOnlyResult = false;
  if (write && AttributesForbidWriting(path)) {
    write = false;
    readOnlyResult = true;
  }
  HANDLE file = INVALID_HANDLE_VALUE;
  if (write) {
    file = OpenForWriting(path);
    if (file == INVALID_HANDLE_VALUE) {
      write = false;
      readOnlyResult = true;
    }
  }
  if (!write) file = OpenForReading(path);
  if (file == INVALID_HANDLE_VALUE) return OpenFailure(path);

  TakeFile(unit, file, write, path);
  if (const int r = ReadUnitHeader(unit)) {
    DropUnit(unit);
    return r;
  }
  if (write && !g.units[unit].writable) readOnlyResult = true;  // sub-signed
  TakeUnitLevels(unit);
  if (g.units[unit].writable) {
    // Opening alone must not change the file's dates.
    FILETIME created, accessed, written;
    const bool haveTimes = GetFileTime(file, &created, &accessed, &written);
    g.header.lastOpen = Now();
    if (const int r = WriteUnitHeader(unit)) {
      DropUnit(unit);
      return r;
    }
    if (haveTimes) SetFileTime(file, &created, &accessed, &written);
  }
  return readOnlyResult ? kReadOnlyResult : 0;
}

int CreateNew(int unit, const char* path, const int16_t* sizes) {
  if (const int r = CheckNewUnit(unit, path)) return r;
  if (NameOpenElsewhere(path)) {
    Detail("%s", path);
    return -16;
  }
  for (int level = 0; level < kLevels; ++level) {
    if (sizes[level] < 0 || sizes[level] > kMaxLevelSize) {
      Detail("%s, %2i.", path, sizes[level]);
      return -9;
    }
  }
  const HANDLE existing = OpenForReading(path);
  if (existing != INVALID_HANDLE_VALUE) {
    CloseHandle(existing);
    Detail("%s", path);
    return -5;
  }
  const HANDLE file = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const int code = GetLastError() == ERROR_SHARING_VIOLATION ? -36 : -6;
    Detail("%s", path);
    return code;
  }
  TakeFile(unit, file, true, path);
  if (const int r = LayOutNewUnit(unit, sizes)) {
    // The file is ours alone and unusable: leave no half-built database behind.
    DropUnit(unit);
    DeleteFileA(path);
    return r;
  }
  return 0;
}

int CloseAndReopen(int unit) {
  UnitState& u = g.units[unit];
  CloseHandle(u.file);
  ForgetCachedElement(u);
  u.file = nullptr;
  bool write = !AttributesForbidWriting(u.name);
  HANDLE file = write ? OpenForWriting(u.name) : INVALID_HANDLE_VALUE;
  if (file == INVALID_HANDLE_VALUE) {
    write = false;
    file = OpenForReading(u.name);
  }
  if (file == INVALID_HANDLE_VALUE) {
    const int code = OpenFailure(u.name);
    u = UnitState{};
    return code;
  }
  u.file = file;
  u.writable = write;
  u.end = -1;
  return 0;
}

}  // namespace

TARVO_EXPORT int DataBaseUnitNewOpen(int unit, const char* path, const int16_t* levelSizes) {
  Hold hold;
  g.operation = kOpNewOpen;
  static const int16_t kNoLevels[kLevels] = {};
  return ReportDataBaseError(CreateNew(unit, path ? path : "", levelSizes ? levelSizes : kNoLevels));
}

TARVO_EXPORT int DataBaseUnitOpen(int unit, const char* path, int write) {
  Hold hold;
  g.operation = kOpExistOpen;
  const int result = OpenExisting(unit, path ? path : "", write != 0);
  // Opening read-only when writing was asked is a result, not a failure.
  if (result == kReadOnlyResult) {
    ReportDataBaseError(0);
    return result;
  }
  return ReportDataBaseError(result);
}

TARVO_EXPORT int DataBaseUnitClose(int unit) {
  Hold hold;
  g.operation = kOpClose;
  int code = CheckUnit(unit, -1);
  if (code == 0) ReleaseUnit(unit);
  return ReportDataBaseError(code);
}

TARVO_EXPORT int DataBaseUnitCloseOpen(int unit) {
  Hold hold;
  if (!UnitWritable(unit)) return 0;
  g.operation = kOpCloseOpen;
  int code = CheckUnit(unit, -1);
  if (code == 0) code = CloseAndReopen(unit);
  return ReportDataBaseError(code);
}

TARVO_EXPORT int SetDataBaseOnlyReadAble(int unit) {
  Hold hold;
  if (!UnitInRange(unit)) return 0;
  g.units[unit].writable = false;
  return unit;
}

TARVO_EXPORT int IsDataBaseWrite(int unit) {
  Hold hold;
  return UnitWritable(unit) ? 1 : 0;
}

TARVO_EXPORT int DataBaseGetTime(int unit, SYSTEMTIME* created, SYSTEMTIME* lastOpen,
                                 SYSTEMTIME* lastClose) {
  Hold hold;
  g.operation = kOpGetTime;
  int code = CheckUnit(unit, -1);
  if (code == 0) code = ReadUnitHeader(unit);
  if (code == 0) {
    // The dates sit unaligned in the packed header: copied out bytewise, never
    // through a reference to the field.
    if (created) std::memcpy(created, &g.header.created, sizeof *created);
    if (lastOpen) std::memcpy(lastOpen, &g.header.lastOpen, sizeof *lastOpen);
    if (lastClose) std::memcpy(lastClose, &g.header.lastClose, sizeof *lastClose);
  }
  return ReportDataBaseError(code);
}

TARVO_EXPORT int GetFirstFreeUnit(void) {
  Hold hold;
  g.operation = kOpGetFirstFreeUnit;
  if (!g.started) {
    ReportDataBaseError(1);
    return -1;
  }
  ReportDataBaseError(0);
  for (int unit = kFirstHandedOutUnit; unit < kUnits; ++unit)
    if (!g.units[unit].file) return unit;
  return -1;
}
