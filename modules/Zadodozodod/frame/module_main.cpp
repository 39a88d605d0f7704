// The project manager's library: its frame table and its window procedure handed to
// the module entry when the library is loaded.
#include "moduleentry/module_entry.h"
#include "tarvo_export.h"
#include "frame/zadodozodod_main_dialog.h"
#include "moduleframe/module_frame.h"

using namespace modulekit;
using namespace modulelib;

namespace {

const ModuleFrameTable& ZadodozododFrameTable() {
  static const ModuleFrameTable table = {32100,        "\\TarvoWin32\\Volmark\\Zadodozodod",
                                         "Project",     ApplDialogTemplateName,
                                         ProjectManagerStart, ProjectManagerClose,
                                         ApplDlgProc,  "V10.1.230316"};
  return table;
}

[[gnu::constructor]] void ZadodozododLoaded() {
  ModuleFrameTableSet(&ZadodozododFrameTable());
  ModuleFrameProcs procs;
  procs.applWndProc = DocumentModuleWndProc;
  procs.start = StartDocumentModule;
  ModuleFrameSet(procs);
}

}  // namespace

extern "C" TARVO_EXPORT LRESULT ApplWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DocumentModuleWndProc(window, message, wParam, lParam);
}
