// The stamp editor's library: its window procedure, start and end handed to the module
// entry when the library is loaded.
#include "ziradad_commands.h"
#include "moduleentry/module_entry.h"
#include "ziradad_frame.h"

using namespace modulekit;
using namespace modulelib;

namespace {

[[gnu::constructor]] void ZiradadLoaded() {
  ModuleFrameProcs procs;
  procs.applWndProc = ZiradadWndProc;
  procs.start = ZiradadLibraryStart;
  procs.closing = ZiradadDialogEnd;
  ModuleFrameSet(procs);
  // The close is the editor's whole end: it stops what its start set up and keeps the
  // editor's grid however far the start came.
  ModuleEndAlwaysSet(ZiradadClose);
}

// The shell's close frees the library of a module that still runs: nothing of it may
// stay behind in the procedure chain.
[[gnu::destructor]] void ZiradadUnloaded() { ModuleUnloadDetach(); }

}  // namespace

extern "C" TARVO_EXPORT LRESULT ApplWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return ZiradadWndProc(window, message, wParam, lParam);
}
