// The cabinet layout module's library: its window procedure, start and end handed to
// the module entry when the library is loaded.
#include "frame/duvezido_commands.h"
#include "frame/duvezido_frame.h"
#include "moduleentry/module_entry.h"

using namespace modulekit;
using namespace modulelib;

namespace {

void Release() {
  LayoutModuleState& m = LayoutModule();
  if (!m.started) return;
  m.started = 0;
  LayoutModuleClose();
}

[[gnu::constructor]] void DuvezidoLoaded() {
  ModuleFrameProcs procs;
  procs.applWndProc = LayoutWndProc;
  procs.start = LoadLayoutModule;
  procs.release = Release;
  ModuleFrameSet(procs);
}

[[gnu::destructor]] void DuvezidoUnloaded() { ModuleUnloadDetach(); }

}  // namespace

extern "C" TARVO_EXPORT LRESULT ApplWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return LayoutWndProc(window, message, wParam, lParam);
}
