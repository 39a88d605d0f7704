// The cover page module's library: its window procedure, start and end handed to the
// module entry when the library is loaded.
#include "frame/frontleaf_commands.h"
#include "frame/frontleaf_frame.h"
#include "moduleentry/module_entry.h"

using namespace modulekit;
using namespace modulelib;

namespace {

[[gnu::constructor]] void FrontleafLoaded() {
  ModuleFrameProcs procs;
  procs.applWndProc = CoverWndProc;
  procs.start = LoadCoverPageResources;
  procs.release = CoverPageDataRelease;
  ModuleFrameSet(procs);
}

// The shell's close frees the library of a module that still runs: nothing of it may
// stay behind in the procedure chain.
[[gnu::destructor]] void FrontleafUnloaded() { ModuleUnloadDetach(); }

}  // namespace

extern "C" TARVO_EXPORT LRESULT ApplWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return CoverWndProc(window, message, wParam, lParam);
}
