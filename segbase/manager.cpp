// Manager life (start, stop), the message library, silencing and mapping of error
// reports, and the owner window of the boxes.
#include <climits>
#include <cstdio>

#include "segbase_state.h"

using namespace segbase;

namespace {

constexpr int kLibraryNameSize = 64;  // the name is cut to 63 characters

// The message library goes with the manager's code: freed when Segbase is unloaded.
struct MessageLibraryRelease {
  ~MessageLibraryRelease() {
    if (g.messages) FreeLibrary(g.messages);
    g.messages = nullptr;
  }
} messageLibraryRelease;

}  // namespace

namespace segbase {

int CheckUnit(int unit, int notStarted) {
  if (!g.started) return notStarted;
  if (!UnitInRange(unit)) {
    Detail("%2i.", unit);
    return -4;
  }
  if (!g.units[unit].file) {
    Detail("%2i.", unit);
    return -12;
  }
  return 0;
}

void CountLost(int unit, int64_t bytes) {
  const int64_t sum = static_cast<int64_t>(g.units[unit].lostBytes) + bytes;
  g.units[unit].lostBytes = static_cast<int32_t>(sum > INT32_MAX ? INT32_MAX : sum);
}

}  // namespace segbase

TARVO_EXPORT int DataBaseStart(HWND owner, const char* languageSuffix, const char* folder) {
  Hold hold;
  g.operation = kOpStart;
  if (g.started) return ReportDataBaseError(-2);

  g.owner = owner;
  g.mapping = nullptr;
  for (UnitState& u : g.units) u = UnitState{};
  char name[kLibraryNameSize];
  std::snprintf(name, sizeof name, "%sSegbase%sRc.dll", folder ? folder : "",
                languageSuffix ? languageSuffix : "");
  const HMODULE library = LoadLibraryA(name);
  if (reinterpret_cast<uintptr_t>(library) < 32) {
    MessageBoxA(owner, name, "Segbase ERROR: - Load library error!", MB_OK | MB_ICONERROR);
    g.operation = kOpNoFunction;
    return -35;
  }
  if (g.messages) FreeLibrary(g.messages);
  g.messages = library;
  g.started = true;
  return ReportDataBaseError(0);
}

TARVO_EXPORT int DataBaseStop(void) {
  Hold hold;
  g.operation = kOpStop;
  if (!g.started) return ReportDataBaseError(-1);
  for (int unit = 0; unit < kUnits; ++unit) ReleaseUnit(unit);
  for (UnitState& u : g.units) u = UnitState{};
  const int code = ReportDataBaseError(0);
  FreeLibrary(g.messages);
  g.messages = nullptr;
  g.started = false;
  return code;
}

TARVO_EXPORT int DataBaseSetNoError(int code) {
  Hold hold;
  if (!g.started) return -2;
  g.operation = kOpSetNoErr;
  g.silenced = code < 0 ? -1 : code;
  return 0;
}

TARVO_EXPORT DataBaseErrorMapping DataBaseSetErrorMapping(DataBaseErrorMapping callback) {
  Hold hold;
  g.mapping = callback;
  return callback;
}

TARVO_EXPORT int SetNewHwnd(HWND owner) {
  Hold hold;
  g.owner = owner;
  return 0;
}

TARVO_EXPORT HWND GetDatabaseHwnd(void) {
  Hold hold;
  return g.owner;
}
