// The cable lists module's library: its window procedure, start and end handed to the
// module entry when the library is loaded.
#include "cableroll_frame.h"
#include "cableroll_commands.h"
#include "moduleentry/module_entry.h"
#include "shared_variants.h"

using namespace modulekit;
using namespace modulelib;

namespace {

void Release() {
  CablerollModuleState& m = CablerollModule();
  if (!m.started) return;
  m.started = 0;
  ReleaseCableListModule();
}

[[gnu::constructor]] void CablerollLoaded() {
  CableListSharedVariantsSet();
  ModuleFrameProcs procs;
  procs.applWndProc = CableListWndProc;
  procs.start = LoadCableListModuleResources;
  procs.release = Release;
  ModuleFrameSet(procs);
}

[[gnu::destructor]] void CablerollUnloaded() { ModuleUnloadDetach(); }

}  // namespace

extern "C" TARVO_EXPORT LRESULT ApplWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return CableListWndProc(window, message, wParam, lParam);
}
