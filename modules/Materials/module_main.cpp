// The materials module's library: its window procedure, start and end handed to the
// module entry when the library is loaded.
#include "materials_commands.h"
#include "materials_frame.h"
#include "moduleentry/module_entry.h"

using namespace modulekit;
using namespace modulelib;

namespace {

void Release() {
  MaterialsModuleState& m = MaterialsModule();
  if (!m.started) return;
  m.started = 0;
  StopModule();
}

[[gnu::constructor]] void MaterialsLoaded() {
  ModuleFrameProcs procs;
  procs.applWndProc = MaterialsWndProc;
  procs.start = LoadMaterialsModule;
  procs.release = Release;
  ModuleFrameSet(procs);
}

[[gnu::destructor]] void MaterialsUnloaded() { ModuleUnloadDetach(); }

}  // namespace

extern "C" TARVO_EXPORT LRESULT ApplWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return MaterialsWndProc(window, message, wParam, lParam);
}
