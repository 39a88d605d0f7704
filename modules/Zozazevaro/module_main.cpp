// The documentation module's library: its frame table and its window procedure handed
// to the module entry when the library is loaded.
#include "moduleentry/module_entry.h"
#include "tarvo_export.h"
#include "frame/zozazevaro_main_dialog.h"
#include "frame/zozazevaro_module_frame.h"

using namespace modulekit;
using namespace modulelib;

namespace {

[[gnu::constructor]] void ZozazevaroLoaded() {
  ModuleFrameTableSet(&ZozazevaroFrameTable());
  ModuleFrameProcs procs;
  procs.applWndProc = DocumentModuleWndProc;
  procs.start = StartDocumentModule;
  ModuleFrameSet(procs);
}

}  // namespace

extern "C" TARVO_EXPORT LRESULT ApplWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DocumentModuleWndProc(window, message, wParam, lParam);
}
