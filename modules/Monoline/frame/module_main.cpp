// The single-line module's library: its window procedure, start and end handed to the
// module entry when the library is loaded.
#include "frame/monoline_commands.h"
#include "devices/monoline_element_tools.h"
#include "moduleentry/module_entry.h"
#include "frame/monoline_frame.h"

using namespace modulekit;
using namespace modulelib;

namespace {

[[gnu::constructor]] void MonolineLoaded() {
  ModuleFrameProcs procs;
  procs.applWndProc = SingleLineWndProc;
  procs.start = LoadSingleLineModuleResources;
  procs.release = SingleLineModuleEnd;
  ModuleFrameSet(procs);
}

// The shell's close frees the library of a module that still runs: nothing of it may
// stay behind, neither in the procedure chain nor as a window of its own.
[[gnu::destructor]] void MonolineUnloaded() {
  SingleLineElementToolClose();
  ModuleUnloadDetach();
}

}  // namespace

extern "C" TARVO_EXPORT LRESULT ApplWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return SingleLineWndProc(window, message, wParam, lParam);
}
