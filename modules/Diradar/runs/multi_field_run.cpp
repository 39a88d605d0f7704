// The multi-field run.
#include "multi_field_run.h"

#include <cstring>

#include "analysis_phases.h"
#include "base/analysis_state.h"
#include "checks/database_checks.h"
#include "checks/order_numbers.h"
#include "appl_dll_vez_mu.h"
#include "frame/ell.h"
#include "highlight.h"
#include "segbase.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "plandata/plan_data.h"
#include "plandata/stamp.h"
#include "docfiles/plan_kinds.h"
#include "plandata/field_groups.h"
#include "plans/error_log.h"
#include "phase_sequencer.h"
#include "stores/field_database.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "total_generation.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kLastField = 254;
constexpr int32_t kIecLinkBit = 0x400;
constexpr int kFieldBar = 1623;
// The words the run saves and puts back (the phase words, the multi options, byte 6902
// apart).
constexpr int kSavedWords[] = {14, 18, 22, 26, 30, 34, 38, 42, 46, 50, 3933, 9250, 15075, 3830, 3834, 3838, 8992, 6642};

struct SavedOptions {
  int32_t words[sizeof kSavedWords / sizeof kSavedWords[0]];
  uint8_t phase11;
  int32_t Word(int offset) const {
    for (size_t i = 0; i < sizeof kSavedWords / sizeof kSavedWords[0]; ++i)
      if (kSavedWords[i] == offset) return words[i];
    return 0;
  }
};

void Raw(int offset, int32_t value) {
  if (uint8_t* s = ModuleSettingsRecord()) std::memcpy(s + offset, &value, 4);
}

SavedOptions OptionsSave() {
  SavedOptions o{};
  for (size_t i = 0; i < sizeof kSavedWords / sizeof kSavedWords[0]; ++i) o.words[i] = SettingsWord(kSavedWords[i]);
  o.phase11 = SettingsByte(kPhase11Byte);
  return o;
}

void OptionsRestore(const SavedOptions& o) {
  for (size_t i = 0; i < sizeof kSavedWords / sizeof kSavedWords[0]; ++i) Raw(kSavedWords[i], o.words[i]);
  if (uint8_t* s = ModuleSettingsRecord()) s[kPhase11Byte] = o.phase11;
}

void Back(const SavedOptions& o, std::initializer_list<int> words) {
  for (int w : words) Raw(w, o.Word(w));
}
void Clear(std::initializer_list<int> words) {
  for (int w : words) Raw(w, 0);
}
void Phase11(uint8_t value) {
  if (uint8_t* s = ModuleSettingsRecord()) s[kPhase11Byte] = value;
}

bool g_orderChecked = false;

bool LinkBit() {
  const ApplDllVezMu* host = ModuleHost();
  return host && (host->SystemOptionBits & kIecLinkBit);
}

int MarkedFieldsInUse() {
  const uint8_t* marks = AnalysisFieldMarks();
  int k = 0;
  for (int f = 1; f <= kLastField; ++f)
    if (ProjectFieldTitles().flag[f - 1] == 2 && marks[f - 1]) ++k;
  return k;
}

uint8_t g_savedMarks[255];

}  // namespace


int AnalyzeMarkedFields(int32_t withPageWork, int32_t runPhases, int32_t linkFlag) {
  AnalysisRun& run = CurrentAnalysisRun();
  const uint8_t* marks = AnalysisFieldMarks();
  for (int f = 1; f <= kLastField; ++f) {
    if (ProjectFieldTitles().flag[f - 1] != 2 || !marks[f - 1]) continue;
    run.phase = -1;
    if (!WorkerKeepRunning()) return 1;
    if (AnalysisFieldOpenAndLog(f, 2) != 0) return 1;
    WireTypesRead();
    TitleBlockLoadQuietly();
    BusWireDataRead();
    TerminalTypesRead();
    PageCountsLoad();
    LoadPlanDataList();
    run.pages = PageList().currentCount;
    run.places = Places().count;
    if (run.places > 0) {
      AnalysisStepCall(kStepIecLinkStepProgressTotal, 0, linkFlag);
      if (runPhases && !g_orderChecked) {
        g_orderChecked = true;
        if (AnalysisStepCall(kStepColumnOrderCheck) != 0) {
          ErrorListAddMessage(812, 0, 0, 0);
          OrderNumbersReportRepair(false);
        }
        if (AnalysisStepCall(kStepSequenceNumbersCheck) != 0) {
          ErrorListAddMessage(813, 0, 0, 0);
          OrderNumbersReportRepair(true);
        }
      }
      if (withPageWork && linkFlag) CheckQualifiedSymbolDbVersions(0);
      if (RunAnalysisPhases(withPageWork) != 0) return 1;
      if (AnalysisStepCall(kStepIecLinkStep, withPageWork, linkFlag) != 0 || !WorkerKeepRunning()) return 1;
    } else {
      AnalysisFieldWithoutPlaces(f);
    }
    ProgressAdvance(1);
  }
  return 0;
}

DWORD WINAPI MultiFieldAnalysisWorker(LPVOID) {
  DiradarModuleState& m = Diradar();
  AnalysisRun& run = CurrentAnalysisRun();
  const int32_t mode = run.mode;
  const int kept = CurrentProjectSettings().currentField;
  FieldSelectionSave(g_savedMarks);
  const SavedOptions o = OptionsSave();
  const bool S = (mode == 14 && o.Word(3830)) || mode == 15;
  const bool A = S && (o.Word(14) || o.Word(18));
  const bool B = S && (o.Word(22) || o.Word(26) || o.Word(38));
  const bool C = S && (o.Word(3933) || o.Word(30) || o.Word(34) || o.Word(38) || o.Word(42) || o.Word(46) ||
                       o.Word(9250) || o.Word(50) || o.phase11);
  const bool m3834 = (mode == 14 && o.Word(3834)) || mode == 16;
  const bool m3838 = (mode == 14 && o.Word(3838)) || mode == 17;
  const int32_t gen = o.Word(6642);
  g_orderChecked = false;
  FieldProgressExpected() = 0;
  SendDlgItemMessageA(Worker().progressDialog, kFieldBar, PBM_SETRANGE, 0, MAKELPARAM(0, 1000));
  ProgressAdvance(-1);
  Worker().total = 0;
  Worker().count = 0;
  run.pageShown = false;
  char logName[21] = "";
  std::memcpy(logName, ModuleSettingsRecord() + 78, 20);
  bool ok = WriteErrorLogHeader(Worker().progressDialog, -1, logName,
                                AnalysisText(161, "Terv elemzés mezőnként").c_str()) == 0;
  bool pot = false;
  auto stop = [&ok]() { ok = false; };
  do {
    if (!ok) break;
    ErrorLogWriteStartTime();
    DataBaseSetErrorMapping(HibaNaplo);
    run.deviceCheck = mode == 14 ? SettingsWord(6630) : 0;
    int32_t total = 0;
    if (S && o.Word(9250)) {
      total += 20;
      AnalysisStepCall(kStepOpticalReportStart, 0, 1);
      if (!WorkerKeepRunning()) { stop(); break; }
    }
    const int K = MarkedFieldsInUse();
    pot = SettingsFlagTest(CurrentProjectSettings(), 0) && ((mode == 14 && o.Word(8992)) || mode == 21);
    if (A || DeviceCheckOn(run.deviceCheck)) total += K;
    else if (m3834 && LinkBit()) total += K;
    if (m3834) total += K;
    if (B) total += K;
    if (C || m3838) total += K;
    else if (pot) total += K;
    if (pot) total += 15;
    if ((mode == 14 && (gen & 1)) || mode == 18) total += (SettingsWord(246) ? K : 0) + (SettingsWord(250) ? K : 0);
    if ((mode == 14 && (gen & 2)) || mode == 19) total += K;
    if ((mode == 14 && (gen & 4)) || mode == 20) total += K;
    FieldProgressExpected() = total;
    if ((m3834 || A) && LinkBit()) {
      AnalysisStepCall(kStepIecLinkClear);
      AnalysisStepCall(kStepIecLinkRowsLoad);
    }
    if (pot) AnalysisStepCall(kStepPotentialStart);
    Raw(6642, 0);
    Clear({14, 18, 22, 30, 26, 3933, 34, 38, 42, 46, 50, 3838, 3834, 8992, 9250, 15075});
    Phase11(0);
    const bool pass1 = A || DeviceCheckOn(run.deviceCheck);
    if (pass1) {
      if (A) Back(o, {14, 18});
      if (AnalyzeMarkedFields(1, 1, 1) != 0) { AnalysisStepCall(kStepIecLinkClear); stop(); break; }
      Clear({14, 18});
    }
    Back(o, {3834});
    if (!pass1 && m3834 && LinkBit()) {
      if (AnalyzeMarkedFields(1, 0, 1) != 0) { AnalysisStepCall(kStepIecLinkClear); stop(); break; }
    }
    if (m3834) {
      AnalysisStepCall(kStepFieldConnectionPrepare);
      AnalysisStepCall(kStepIecLinkChecks);
      if (AnalyzeMarkedFields(0, 1, 1) != 0) { AnalysisStepCall(kStepIecLinkClear); stop(); break; }
      AnalysisStepCall(kStepFieldConnectionClose);
    }
    Clear({3834});
    if ((m3834 || A) && LinkBit()) {
      AnalysisStepCall(kStepIecLinkRowsWrite);
      AnalysisStepCall(kStepIecLinkClear);
    }
    if (B) {
      Back(o, {22, 26, 38});
      Raw(18, o.Word(18) && (o.Word(38) || o.Word(14)) ? o.Word(18) : 0);
      if (AnalyzeMarkedFields(0, 1, 0) != 0) { stop(); break; }
      Clear({22, 26, 38, 18});
    }
    Back(o, {3838, 8992});
    if (C || m3838 || pot) {
      if (S) {
        Back(o, {3933, 30, 34, 38, 42, 46, 50, 9250, 15075});
        Phase11(o.phase11);
      }
      if (AnalyzeMarkedFields(0, 1, 0) != 0) { stop(); break; }
    }
    Clear({3933, 30, 34, 38, 42, 46, 50, 3838, 8992, 9250, 15075});
    Phase11(0);
    Back(o, {8992});
    if (pot) {
      AnalysisStepCall(kStepPotentialFinish);
      if (!WorkerKeepRunning()) { stop(); break; }
    }
    Clear({8992});
    if (S && o.Word(9250)) {
      AnalysisStepCall(kStepOpticalReportEnd, 0, 1);
      if (!WorkerKeepRunning()) { stop(); break; }
    }
    struct Generation {
      bool on;
      int32_t bits;
      int (*run)();
    } generations[] = {
        {((mode == 14 && (gen & 1)) || mode == 18) && (SettingsWord(246) || SettingsWord(250)), 1, RunChartGenerationForFields},
        {(mode == 14 && (gen & 2)) || mode == 19, 2, RunFittingGenerationForFields},
        {(mode == 14 && (gen & 4)) || mode == 20, 4, RunDbaseListGenerationForFields}};
    for (const Generation& g : generations) {
      if (!g.on) continue;
      CurrentProjectSettings().currentField = static_cast<uint8_t>(kept);
      HibaNaplo(kErrorPlainText, "<--- ----------------------------------------- --->");
      Raw(6642, g.bits);
      const int result = g.run();
      Raw(6642, 0);
      if (result != 0) { stop(); break; }
      HibaNaplo(kErrorPlainText, ">--- ----------------------------------------- ---<");
    }
  } while (false);
  AnalysisFieldReopen(kept);
  OptionsRestore(o);
  if (ok) {
    ErrorLogClose();
    DataBaseSetErrorMapping(nullptr);
    AnalysisRunEndTexts();
    AnalysisEndSound();
    SetDrawLight();
    m.runGoing = 0;
    FieldSelectionRestore(g_savedMarks);
    Worker().busy = 0;
    return 0;
  }
  if (pot) AnalysisStepCall(kStepPotentialEnd);
  if (S && o.Word(9250)) AnalysisStepCall(kStepOpticalReportEnd, 0, 1);
  ErrorListAddMessage(642, 0, 0, 0);
  DataBaseSetErrorMapping(nullptr);
  ErrorLogClose();
  SetDrawLight();
  m.runGoing = 0;
  FieldSelectionRestore(g_savedMarks);
  AnalysisRunBrokenTexts();
  WorkerFinish(kWorkerEndedCommand);
  return 0;
}

void StartMultiFieldRun(HWND owner, int32_t mode) {
  if (Diradar().runGoing || Worker().busy) {
    MessageBeep(MB_OK);
    return;
  }
  WorkerKeepRunningSet(0);
  CurrentAnalysisRun().mode = mode;
  CurrentAnalysisRun().phase = 0;
  AnalysisProgressRun(owner, "Diradar_M", MultiFieldAnalysisWorker);
  ApplPageToolSet(-1, -1, -1);
  CurrentAnalysisRun().mode = 0;
}
