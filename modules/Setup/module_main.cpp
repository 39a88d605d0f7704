// The settings module's library: its frame table and its window procedure handed to
// the module entry when the library is loaded.
#include "data_graf_box.h"
#include "moduleentry/module_entry.h"
#include "tarvo_export.h"
#include "setup_main_dialog.h"
#include "moduleframe/module_frame.h"
#include "setup_frame.h"

using namespace modulekit;
using namespace modulelib;

namespace {

const ModuleFrameTable& SetupFrameTable() {
  static const ModuleFrameTable table = {32101,           "\\TarvoWin32\\Volmark\\Setup",
                                         "Settings",      SetupDialogTemplateName,
                                         SetupModuleStart, SetupModuleEnd,
                                         ApplDlgProc,     kSetupVersion};
  return table;
}

[[gnu::constructor]] void SetupLoaded() {
  ModuleFrameTableSet(&SetupFrameTable());
  ModuleFrameProcs procs;
  procs.applWndProc = DocumentModuleWndProc;
  procs.start = StartDocumentModule;
  ModuleFrameSet(procs);
}

}  // namespace

extern "C" TARVO_EXPORT LRESULT ApplWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DocumentModuleWndProc(window, message, wParam, lParam);
}

// The example callbacks of the database graphics box under the names other modules
// know them by: the box-device layout sample and the place outline sample.
extern "C" TARVO_EXPORT void KeretRajz() { DataGrafBoxLayoutSampleWrite(); }
extern "C" TARVO_EXPORT int32_t DuvezidoesFeluletRajz() { return DataGrafPlaceSampleWrite(); }
