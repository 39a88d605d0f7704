// The chart module's library: its window procedure, start and end handed to the module
// entry when the library is loaded.
#include "wirochart_commands.h"
#include "moduleentry/module_entry.h"
#include "wirochart_frame.h"

using namespace modulekit;
using namespace modulelib;

namespace {

void Release() {
  WirochartModuleState& m = WirochartModule();
  if (!m.started) return;
  m.started = 0;
  ChartModuleEnd();
}

[[gnu::constructor]] void WirochartLoaded() {
  ModuleFrameProcs procs;
  procs.applWndProc = ChartWndProc;
  procs.start = LoadChartModuleResources;
  procs.release = Release;
  ModuleFrameSet(procs);
}

[[gnu::destructor]] void WirochartUnloaded() { ModuleUnloadDetach(); }

}  // namespace

extern "C" TARVO_EXPORT LRESULT ApplWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return ChartWndProc(window, message, wParam, lParam);
}
