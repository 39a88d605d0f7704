// The station-bus module's library: its window procedure, start and end handed to the
// module entry when the library is loaded.
#include "baylogic_frame.h"
#include "baylogic_commands.h"
#include "moduleentry/module_entry.h"

using namespace modulekit;
using namespace modulelib;

namespace {

void Release() {
  BaylogicModuleState& m = BaylogicModule();
  if (!m.started) return;
  m.started = 0;
  IecModuleRelease();
}

[[gnu::constructor]] void BaylogicLoaded() {
  ModuleFrameProcs procs;
  procs.applWndProc = StationBusWndProc;
  procs.start = LoadIecModuleResources;
  procs.release = Release;
  ModuleFrameSet(procs);
}

// The shell's close frees the library of a module that still runs: nothing of it may
// stay behind in the procedure chain.
[[gnu::destructor]] void BaylogicUnloaded() { ModuleUnloadDetach(); }

}  // namespace

extern "C" TARVO_EXPORT LRESULT ApplWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return StationBusWndProc(window, message, wParam, lParam);
}
