// The workers of the junction point dialog: the chaining run of the place and the
// chaining of all its potentials, each with its log and the end the dialog shows.
#include <cstdio>
#include <cstring>
#include <string>

#include "circuitshell/junction_list.h"
#include "cp1250.h"
#include "fittingplans/fitting_plans.h"
#include "fittingplans/junction_chaining.h"
#include "fittingplans/junction_lists.h"
#include "frame/ell.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "moduleentry/progress_dialogs.h"
#include "plans/error_log.h"
#include "segbase.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "volmarkmain.h"
#include "win32.h"

using namespace modulekit;
using namespace modulelib;

namespace fittingplans {

namespace {

constexpr int32_t kChainingLogTitle = 157;
constexpr int32_t kChainingBrokenOff = 418;

// The head of a chaining worker's log: the header titled with string 157, the place's
// heading line with its job list and the start time. False when the log cannot be had.
bool ChainingLogStart() {
  const ProjectSettingsRecord& s = CurrentProjectSettings();
  char name[26] = {};
  std::memcpy(name, s.errorText2, sizeof s.errorText2);
  const std::string title = ModuleString(kChainingLogTitle, "Átkötések láncolása");
  if (WriteErrorLogHeader(Worker().progressDialog, s.currentField, name, title.c_str()) != 0) return false;
  // The place's heading and jobs go into the run's log, which stays open for the run:
  // only the file is let go of.
  if (ErrorLogOpenAppend() == 0) {
    WriteGenerationJobList();
    ErrorLogFileRelease();
  }
  ErrorLogWriteStartTime();
  return true;
}

// The end of a chaining worker: the break-off reported, the log closed; with findings
// the dialog stays open showing their count, else it is closed (after `clean`).
void ChainingWorkerEnd(void (*clean)()) {
  if (!WorkerKeepRunning()) ErrorListAddMessage(kChainingBrokenOff, -1, -1, -1);
  const Ell* ell = ModuleEll();
  const int32_t errors = ell ? ell->RunErrorCount : 0;
  ErrorLogClose();
  HWND dialog = Worker().progressDialog;
  char text[200] = "";
  if (errors > 0) {
    LoadStringA(ModuleResourceInstance(), 155, text, sizeof text);
    SetDlgItemTextA(dialog, kProgressInfoItem, text);
    LoadStringA(ModuleResourceInstance(), 156, text, sizeof text);
    char count[240];
    std::snprintf(count, sizeof count, "%s  %i.", text, errors);
    SetDlgItemTextA(dialog, kProgressStatusItem, count);
    ElSysString(153, text, sizeof text);
    SetDlgItemTextA(dialog, IDCANCEL, text);
    Worker().busy = 0;
    return;
  }
  if (clean) clean();
  ElSysString(153, text, sizeof text);
  SetDlgItemTextA(dialog, IDCANCEL, text);
  WorkerFinish(kWorkerEndedCommand);
}

}  // namespace

int32_t& JunctionChainingCompare() {
  static int32_t compare = 1;
  return compare;
}

DWORD WINAPI JunctionChainingWorker(LPVOID) {
  if (uint8_t* potentials = JunctionChaining().potentialList) std::memset(potentials, 0, kListHead);
  if (ChainingLogStart()) {
    DataBaseSetErrorMapping(HibaNaplo);
    JunctionChainingRun(JunctionChainingCompare(), 0);
    DataBaseSetErrorMapping(nullptr);
  } else {
    // Without its log the run does not start; the unit it would have closed is closed
    // here, so that the dialog opens it afresh.
    DataBaseUnitClose(circuitshell::kJunctionUnit);
  }
  ChainingWorkerEnd(nullptr);
  return 0;
}

DWORD WINAPI ChainAllPotentialsWorker(LPVOID) {
  if (ChainingLogStart()) {
    JunctionChainingLogAndShow(2);
    BuildChainingList();
  } else {
    DataBaseUnitClose(circuitshell::kJunctionUnit);
  }
  ChainingWorkerEnd([] { circuitshell::JunctionListCompress(0); });
  return 0;
}

}  // namespace fittingplans
