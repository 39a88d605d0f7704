// The dBASE list module's library: its frame table and window procedure handed to the
// module entry when the library is loaded.
#include "dbflister_main_dialog.h"
#include "moduleentry/module_entry.h"
#include "tarvo_export.h"
#include "moduleframe/module_frame.h"

using namespace modulekit;
using namespace modulelib;

namespace {

const ModuleFrameTable& DbflisterFrameTable() {
  static const ModuleFrameTable table = {32114,           "\\TarvoWin32\\Volmark\\Dbflister",
                                         "dBase",         DbflisterDialogTemplateName,
                                         DbflisterModuleStart, DbflisterModuleEnd,
                                         ApplDlgProc,     kDbflisterVersion};
  return table;
}

[[gnu::constructor]] void DbflisterLoaded() {
  ModuleFrameTableSet(&DbflisterFrameTable());
  ModuleFrameProcs procs;
  procs.applWndProc = DocumentModuleWndProc;
  procs.start = StartDocumentModule;
  ModuleFrameSet(procs);
}

[[gnu::destructor]] void DbflisterUnloaded() { ModuleUnloadDetach(); }

}  // namespace

extern "C" TARVO_EXPORT LRESULT ApplWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DocumentModuleWndProc(window, message, wParam, lParam);
}
