// The one process-wide state of the manager: run state, unit table, current element,
// header buffer, error reporting state, and the lock that serialises callers.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "segbase.h"
#include "unit_file.h"
#include "win32.h"

namespace segbase {

inline constexpr int kUnits = 128;
inline constexpr int kPathLimit = 128;  // a path must be shorter
inline constexpr int kDetailSize = 256;

// Operation codes: the index into the operation names shown in the box title.
enum OperationCode {
  kOpNoFunction = 0,
  kOpStart,
  kOpStop,
  kOpSetNoErr,
  kOpNewOpen,
  kOpExistOpen,
  kOpClose,
  kOpCloseOpen,
  kOpGetTime,
  kOpElemNameWrite,
  kOpElemNameRead,
  kOpElemDelete,
  kOpElemJelWrite,
  kOpElemJelRead,
  kOpElemSetSegmens,
  kOpElemGetSegmens,
  kOpElemGetTime,
  kOpElemSegmensWrite,
  kOpElemSegmensRead,
  kOpFirstEmpty,
  kOpCompress,
  kOpGetLostSpace,
  kOpSetDataNewHiearc,
  kOpIsDatabaseChange,
  kOpGetHiearcElems,
  kOpGetFirstFreeUnit,
  kOpReduceDataHiearc,
  kOpCount
};

struct UnitState {
  HANDLE file = nullptr;  // null = the unit is closed
  bool writable = false;
  char name[kPathLimit] = {};
  int32_t tableOffset[5] = {};
  int levelSize[5] = {};        // in memory; may be raised or lowered
  int storedLevelSize[5] = {};  // the slots that really exist in the file
  // From the first slot table to the end of the last (both 0 without tables).
  int64_t tablesBegin = 0;
  int64_t tablesEnd = 0;
  int32_t lostBytes = 0;        // counted since the unit was opened
  bool changed = false;         // an element record was written
  // How long the file is, as our own calls left it (-1: not known), so that a write
  // needs no size query. It is kept only while the unit is open for writing: then no
  // one else may write the file.
  int64_t end = -1;
  // The slot tables of the levels as they lie in the file (empty: not read yet), read
  // whole at the first slot asked for and kept up to date by our own writes; kept only
  // while the unit is open for writing, for the same reason as the length.
  std::vector<int32_t> slots[kLevels];
};

struct ManagerState {
  bool started = false;
  bool copyMode = false;  // a compression runs: copied records keep their stamps
  UnitState units[kUnits];
  HWND owner = nullptr;
  DataBaseErrorMapping mapping = nullptr;
  HMODULE messages = nullptr;
  int operation = kOpNoFunction;
  int silenced = -1;
  char detail[kDetailSize] = {};

  DataBaseUnitHeader header = {};
  CurrentElementImage current = {};
  int32_t currentOffset = 0;  // file offset of the current record; 0 = none yet
};

extern ManagerState g;

// Serialises every export: the state above exists once per process. Recursive,
// because the compression runs other exported operations for its inner steps.
std::recursive_mutex& Lock();
struct Hold {
  Hold() { Lock().lock(); }
  ~Hold() { Lock().unlock(); }
  Hold(const Hold&) = delete;
  Hold& operator=(const Hold&) = delete;
};

inline bool UnitInRange(int unit) { return static_cast<unsigned>(unit) < kUnits; }
inline bool UnitOpen(int unit) { return UnitInRange(unit) && g.units[unit].file != nullptr; }
inline bool UnitWritable(int unit) { return UnitOpen(unit) && g.units[unit].writable; }

// Not started: notStarted; unit out of range: -4; unit not open: -12 (detail filled).
int CheckUnit(int unit, int notStarted);
// The address check of DataBaseCheck, for operations that hold the lock already.
int CheckAddress(int unit, int level, int element);
// After CheckAddress: a unit open only for reading gives -14 (detail filled). The
// segment writes carry what a caller saves, so there they must not pass for done.
int CheckWritable(int unit, int level, int element);
// Adds to the bytes the unit lost since it was opened.
void CountLost(int unit, int64_t bytes);

// Fills the detail text (printf format, cut to fit).
void Detail(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Detail "%s:(%2i,%5i)" for an element address, and with ":%2i." appended.
void DetailElement(int unit, int level, int element);
void DetailElementNumber(int unit, int level, int element, int number);

// Shows (or maps) the error of the current operation; returns the code, which an OK
// in a confirmation box turns into 0. Resets the detail, operation and silencing.
int ReportDataBaseError(int code, bool confirm = false);

// Present time, UTC, as stored in the file, to the millisecond.
SYSTEMTIME Now();

// Whole-block file access to a unit at an absolute offset; false on a failed or a
// short transfer. Offsets outside 0..INT32_MAX always fail: the format cannot address
// them.
bool ReadAt(UnitState& u, int64_t offset, void* buffer, uint32_t size);
bool WriteAt(UnitState& u, int64_t offset, const void* buffer, uint32_t size);
// Reads at most size bytes at offset; the bytes read, or -1 when the read failed.
int64_t ReadUpTo(UnitState& u, int64_t offset, void* buffer, uint32_t size);
// Length of the unit's file, or -1.
int64_t FileEnd(UnitState& u);
// Where n bytes appended would start, or -1 when they would reach beyond what the
// int32 offsets of the format can address.
int64_t AppendPlace(UnitState& u, int64_t size);

}  // namespace segbase
