// The analysis module's library: its frame table (the resource library, the help, the
// main dialog, the start and end of its work) handed to the module entry when loaded.
#include "base/analysis_state.h"
#include "dialogs/diradar_main_dialog.h"
#include "moduleentry/module_entry.h"
#include "tarvo_export.h"
#include "moduleframe/module_frame.h"

using namespace modulekit;
using namespace modulelib;

namespace {

void TemplateName(char* buffer) {
  const char name[] = "ApplDialogBox";
  for (size_t i = 0; i < sizeof name; ++i) buffer[i] = name[i];
}

int32_t Start() {
  Diradar().started = 1;
  return LoadAnalysisSysState();
}

void End() {
  SaveAnalysisSysState();
  Diradar().started = 0;
}

const ModuleFrameTable kTable = {32103, "\\TarvoWin32\\Volmark\\Diradar", "Analyze", TemplateName, Start, End,
                                 AnalysisMainDlgProc, "V10.1.230912"};

[[gnu::constructor]] void DiradarLoaded() {
  ModuleFrameTableSet(&kTable);
  ModuleFrameProcs procs;
  procs.applWndProc = DocumentModuleWndProc;
  procs.start = StartDocumentModule;
  ModuleFrameSet(procs);
}

[[gnu::destructor]] void DiradarUnloaded() { ModuleUnloadDetach(); }

}  // namespace

extern "C" TARVO_EXPORT LRESULT ApplWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DocumentModuleWndProc(window, message, wParam, lParam);
}
