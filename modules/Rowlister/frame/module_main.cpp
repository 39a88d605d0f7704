// The database lists module's library: its window procedure, start and end handed to the
// module entry when the library is loaded.
#include "frame/rowlister_commands.h"
#include "moduleentry/module_entry.h"
#include "frame/rowlister_frame.h"

using namespace modulekit;
using namespace modulelib;

namespace {

void Release() {
  RowlisterModuleState& m = RowlisterModule();
  if (!m.started) return;
  m.started = 0;
  RowlisterModuleEnd();
}

[[gnu::constructor]] void RowlisterLoaded() {
  ModuleFrameProcs procs;
  procs.applWndProc = RowlisterWndProc;
  procs.start = LoadRowlisterModule;
  procs.release = Release;
  ModuleFrameSet(procs);
}

// The shell's close frees the library of a module that still runs: nothing of it may
// stay behind in the procedure chain.
[[gnu::destructor]] void RowlisterUnloaded() { ModuleUnloadDetach(); }

}  // namespace

extern "C" TARVO_EXPORT LRESULT ApplWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return RowlisterWndProc(window, message, wParam, lParam);
}
