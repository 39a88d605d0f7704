// The plan register module's library: its window procedure, start and end handed to the
// module entry when the library is loaded.
#include "plans_commands.h"
#include "moduleentry/module_entry.h"
#include "plans_frame.h"

using namespace modulekit;
using namespace modulelib;

namespace {

void Release() {
  PlansModuleState& m = PlansModule();
  if (!m.started) return;
  m.started = 0;
  PlansModuleClose();
}

[[gnu::constructor]] void PlansLoaded() {
  ModuleFrameProcs procs;
  procs.applWndProc = PlansWndProc;
  procs.start = PlansResourceStart;
  procs.release = Release;
  ModuleFrameSet(procs);
}

// The shell's close frees the library of a module that still runs: nothing of it may
// stay behind in the procedure chain.
[[gnu::destructor]] void PlansUnloaded() { ModuleUnloadDetach(); }

}  // namespace

extern "C" TARVO_EXPORT LRESULT ApplWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return PlansWndProc(window, message, wParam, lParam);
}
