// The general technical module's library: its window procedure, start and end handed to
// the module entry when the library is loaded.
#include "vuderav_commands.h"
#include "vuderav_frame.h"
#include "moduleentry/module_entry.h"

using namespace modulekit;
using namespace modulelib;

namespace {

// The frame's shutdown runs the close only after a start, and only once.
void Release() {
  TechnicalModuleState& m = TechnicalModule();
  if (!m.started) return;
  m.started = 0;
  TechnicalModuleClose();
}

[[gnu::constructor]] void VuderavLoaded() {
  ModuleFrameProcs procs;
  procs.applWndProc = TechnicalWndProc;
  procs.start = LoadTechnicalModule;
  procs.release = Release;
  ModuleFrameSet(procs);
}

// The shell's close frees the library of a module that still runs: nothing of it may
// stay behind in the procedure chain.
[[gnu::destructor]] void VuderavUnloaded() { ModuleUnloadDetach(); }

}  // namespace

extern "C" TARVO_EXPORT LRESULT ApplWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return TechnicalWndProc(window, message, wParam, lParam);
}
