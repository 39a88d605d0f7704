// The check run of the current field and the multi-field check.
#include "field_check.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "base/analysis_log_lines.h"
#include "base/analysis_state.h"
#include "check_selection.h"
#include "checks/order_numbers.h"
#include "database_checks.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "base/analysis_fields.h"
#include "page_element_checks.h"
#include "base/analysis_run.h"
#include "diradar_place_list.h"
#include "plandata/plan_data.h"
#include "plans/error_log.h"
#include "record_render.h"
#include "segbase.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_state.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kMessageColumnOrder = 812;
constexpr int32_t kMessageSequenceNumbers = 813;
constexpr int32_t kTextNoPlaces = 601;
constexpr int kFieldBar = 1623;
// The line of "Diradar_M" above the field line that says which job runs; its text is
// kept apart from 505, the cable catalogue's caption in the module's table.
constexpr int kJobLine = 1819;
constexpr int32_t kTextMultiCheckJob = 5505;
constexpr int kLastField = 254;

void CheckEndTexts() { AnalysisRunEndTextsWith(AnalysisText(416, "Az ellenőrzés befejeződött.").c_str()); }

std::string LogName() {
  char name[21] = "";
  if (const uint8_t* s = ModuleSettingsRecord()) std::memcpy(name, s + 78, 20);
  return name;
}

// The check run's start: its state from the settings, the log started with its phase list
// and start time.
bool CheckRunStart(int32_t field) {
  HWND dialog = Worker().progressDialog;
  Worker().total = 0;
  Worker().count = 0;
  SetWindowTextA(dialog, AnalysisText(413, "Terv ellenőrzés").c_str());
  CheckStateLoad();
  if (WriteErrorLogHeader(dialog, field, LogName().c_str(), AnalysisText(163, "Terv ellenőrzés").c_str()) != 0)
    return false;
  AnalysisLogWritePhaseList();
  ErrorLogWriteStartTime();
  DataBaseSetErrorMapping(HibaNaplo);
  return true;
}

uint8_t g_savedMarks[255];

// What the checks of a field read besides its places and page counts: its title block,
// bus wires, terminal types and plan data, and its wire types only for the wire type check.
void FieldListsRead() {
  AnalysisTitleBlockLoad(CurrentFieldState().pageKind, CurrentFieldState().pageNumber);
  BusWireDataRead();
  TerminalTypesRead();
  LoadPlanDataList();
  if (CheckOn(kCheckWireTypes)) WireTypesRead();
}

}  // namespace

void CheckJobRun(HWND owner, int32_t job, const char* templateName, LPTHREAD_START_ROUTINE worker, bool pageTool) {
  if (Worker().busy || Diradar().runGoing) {
    MessageBeep(MB_OK);
    return;
  }
  WorkerKeepRunningSet(0);
  CurrentAnalysisRun().phase = job;
  CurrentAnalysisRun().mode = 0;
  CurrentAnalysisRun().deviceCheck = 0;
  AnalysisProgressRun(owner, templateName, worker);
  if (pageTool) ApplPageToolSet(-1, 0, 0);
}

void RunFieldCheck(HWND owner) { CheckJobRun(owner, kJobMultiCheck, "Diradar", FieldCheckWorker, true); }

DWORD WINAPI FieldCheckWorker(LPVOID) {
  bool ok = CheckRunStart(FieldUnit().currentField);
  if (ok) {
    if (Places().count > 0) FieldCheckSequence();
    else HibaNaplo(kTextNoPlaces, AnalysisText(kTextNoPlaces, "A mezőben nincs szerelési hely.").c_str());
    ok = WorkerKeepRunning();
  }
  AnalysisWorkerEnd(ok, CheckEndTexts);
  return 0;
}

void FieldCheckSequence() {
  CheckPlanPrepare(1);
  ProgressInfoText(AnalysisText(414, "A mező ellenőrzése...").c_str());
  if (TerminalListColumnOrderCheck() != 0) {
    ErrorListAddMessage(kMessageColumnOrder, 0, 0, 0);
    OrderNumbersReportRepair(false);
  }
  if (FieldSequenceNumbersCheck() != 0) {
    ErrorListAddMessage(kMessageSequenceNumbers, 0, 0, 0);
    OrderNumbersReportRepair(true);
  }
  set_draw_maszk(1);
  if (CheckOn(kCheckWireTypes)) WireTypesRead();
  const int32_t pages = PageList().currentCount;
  CurrentAnalysisRun().pages = pages;
  if (PageChecksSelected() && pages > 0) {
    const int32_t drawing = ElementChecksSelected() != 0;
    for (int32_t page = 1; page <= pages && WorkerKeepRunning(); ++page) {
      AnalysisPageLoadProgress(page, drawing, 1);
      RunPageChecks(page);
      AnalysisPageSaveProgress(page, ElementFixesSelected());
    }
  }
  if (!WorkerKeepRunning()) return;
  int32_t changed = 0;
  CheckPlaceElements(changed);
  if (changed == 2) PlacesWrite(-1);
  RunDatabaseChecks();
}

void RunMultiFieldCheck(HWND owner) { CheckJobRun(owner, kJobMultiCheck, "Diradar_M", MultiFieldCheckWorker, false); }

DWORD WINAPI MultiFieldCheckWorker(LPVOID) {
  const int kept = CurrentProjectSettings().currentField;
  FieldSelectionSave(g_savedMarks);
  HWND dialog = Worker().progressDialog;
  bool ok = CheckRunStart(kept);
  SetDlgItemTextA(dialog, kJobLine, AnalysisText(kTextMultiCheckJob, "Kijelölt mezők ellenőrzése").c_str());
  if (ok) {
    SendDlgItemMessageA(dialog, kFieldBar, PBM_SETRANGE, 0, MAKELPARAM(0, 1000));
    SendDlgItemMessageA(dialog, kFieldBar, PBM_SETSTEP, 1, 0);
    const uint8_t* marks = AnalysisFieldMarks();
    int32_t count = 0;
    for (int f = 1; f <= kLastField; ++f) count += ProjectFieldTitles().flag[f - 1] == 2 && marks[f - 1];
    FieldProgressExpected() = count;
    ProgressAdvance(0);
    for (int f = 1; f <= kLastField && ok; ++f) {
      if (ProjectFieldTitles().flag[f - 1] != 2 || !marks[f - 1]) continue;
      if (AnalysisFieldOpenAndLog(f, 2, nullptr, FieldLogHeading::kCheck) != 0) break;
      FieldListsRead();
      if (Places().count > 0) {
        FieldCheckSequence();
        ok = WorkerKeepRunning();
      } else {
        AnalysisFieldWithoutPlaces(f, FieldLogHeading::kCheck);
      }
      ProgressAdvance(1);
    }
  }
  AnalysisFieldReopen(kept);
  AnalysisWorkerEnd(ok, CheckEndTexts);
  FieldSelectionRestore(g_savedMarks);
  return 0;
}
