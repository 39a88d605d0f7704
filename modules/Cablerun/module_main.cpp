// The cable laying module's library: its window procedure, start and end handed to the
// module entry when the library is loaded.
#include "cablerun_frame.h"
#include "cablerun_commands.h"
#include "moduleentry/module_entry.h"

using namespace modulekit;
using namespace modulelib;

namespace {

void Release() {
  CablerunModuleState& m = CablerunModule();
  if (!m.started) return;
  m.started = 0;
  ReleaseCableLayingModule();
}

[[gnu::constructor]] void CablerunLoaded() {
  ModuleFrameProcs procs;
  procs.applWndProc = CableWndProc;
  procs.start = LoadCableModuleResources;
  procs.release = Release;
  ModuleFrameSet(procs);
}

// The shell's close frees the library of a module that still runs: nothing of it may
// stay behind in the procedure chain.
[[gnu::destructor]] void CablerunUnloaded() { ModuleUnloadDetach(); }

}  // namespace

extern "C" TARVO_EXPORT LRESULT ApplWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return CableWndProc(window, message, wParam, lParam);
}
