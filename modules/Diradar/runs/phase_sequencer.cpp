// The phase sequencer and the single-field worker.
#include "phase_sequencer.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "analysis_phases.h"
#include "base/analysis_state.h"
#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "frame/ell.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "highlight.h"
#include "logical/logical_page_store.h"
#include "moduleentry/progress_dialogs.h"
#include "plandata/stamp.h"
#include "plans/error_log.h"
#include "qualified_db.h"
#include "record_api.h"
#include "record_render.h"
#include "segbase.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "base/analysis_fields.h"
#include "base/analysis_log_lines.h"
#include "checks/check_selection.h"
#include "checks/database_checks.h"
#include "checks/order_numbers.h"
#include "total_generation.h"
#include "view.h"
#include "volmarkmain.h"
#include "window_redraw.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kMessageColumnOrder = 812;
constexpr int32_t kMessageSequenceNumbers = 813;
constexpr int32_t kTextNoPlaces = 601;

bool KeepRunning() { return WorkerKeepRunning(); }

// Words that a single-field run does not apply, kept over the run.
struct MultiOptionsKept {
  int32_t words[3];
};
constexpr int kMultiOnly[3] = {8992, 3834, 3838};

bool Bit(int32_t flags, int bit) { return (flags >> bit) & 1; }

struct Passes {
  bool p[23] = {};
  bool w = false;
  bool devCheck = false;
  bool m3834 = false, m3838 = false, m3830 = false, pot = false;
  bool a = false, b = false, c = false, d = false;
};

Passes PassesOf(int32_t withPageWork) {
  Passes s;
  for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 22}) s.p[n] = PhaseSelected(n);
  const AnalysisRun& run = CurrentAnalysisRun();
  s.w = withPageWork != 0;
  s.devCheck = s.w && DeviceCheckOn(run.deviceCheck);
  s.m3834 = MultiOption(3834) || run.mode == 16;
  s.m3838 = MultiOption(3838) || run.mode == 17;
  s.m3830 = MultiOption(3830) || run.mode == 15;
  s.pot = PotentialPass();
  s.a = s.p[1] || s.p[5] || (s.p[2] && s.w) || s.devCheck;
  s.b = s.p[1] || s.p[7] || s.p[6] || (s.p[2] && s.w);
  s.c = s.p[7] || s.p[8] || s.p[3] || s.m3834;
  s.d = s.p[8] || s.p[9] || s.p[4] || s.p[10] || s.m3838 || s.pot || s.p[13] || s.p[11] ||
        (s.p[2] && (s.p[8] || s.p[1]));
  return s;
}

}  // namespace

int32_t AnalysisStepTotal(int32_t withPageWork) {
  const Passes s = PassesOf(withPageWork);
  const int32_t P = CurrentAnalysisRun().pages, N = CurrentAnalysisRun().places;
  int32_t t = 0;
  if (s.p[1]) t += 7 * P;
  if (s.p[2] && s.w) t += P;
  if (s.p[3]) t += 2 * P;
  if (s.p[6]) t += P;
  if (s.p[5]) t += P;
  if (s.p[4]) t += P;
  if (s.p[7]) t += 3 * P + P * N;
  if (s.p[8]) t += 3 * P + 2 * N + ((SettingsWord(3847) || SettingsWord(3851)) ? N : 0);
  if (s.p[9]) t += 10 * P;
  if (s.p[10]) t += 5 * P + 10;
  if (s.p[12]) t += P;
  if (s.p[11]) t += 2 * P;
  if (s.p[22]) t += N;
  if (s.m3838) t += P;
  if (s.pot) t += P;
  if (s.p[13]) t += 5 * P + (s.m3830 ? 0 : 20);
  if (s.a) t += P;
  if (s.b) t += P;
  if (s.p[1] || (s.p[2] && s.w)) t += 2 * P;
  if (s.c) t += P;
  if (s.p[7] || s.p[3] || s.m3834) t += P;
  if (s.p[7] || s.m3834) t += P;
  if (s.d) t += P;
  if (s.p[8]) t += 2 * P;
  if (s.m3838 || s.p[11]) t += P;
  if (s.p[2] && (s.p[8] || s.p[1])) t += P;
  if (s.p[3]) t += 2 * P;
  return t;
}

int RunAnalysisPhases(int32_t withPageWork) {
  const Passes s = PassesOf(withPageWork);
  const auto& p = s.p;
  const int32_t P = CurrentAnalysisRun().pages;
  Worker().total += AnalysisStepTotal(withPageWork);
  auto step = [](AnalysisStep st, int32_t page = 0, int32_t argument = 0) {
    AnalysisStepCall(st, page, argument);
    return KeepRunning();
  };
#define STEP(...) \
  if (!step(__VA_ARGS__)) return 1
  const int32_t flags = CurrentAnalysisRun().deviceCheck;
  if (s.devCheck) AnalysisChecksPrepare(flags);
  // 1
  if (p[1]) STEP(kStepCableReset);
  if (p[2] && s.w) STEP(kStepPageConnectionReset);
  if (p[5]) STEP(kStepFittingPlaceReset);
  // 2: pass A
  if (s.a) {
    const bool drawing = (p[2] && s.w) || (s.devCheck && (Bit(flags, 5) || Bit(flags, 13) || Bit(flags, 14) || Bit(flags, 15)));
    for (int32_t page = 1; page <= P; ++page) {
      if (!KeepRunning()) return 1;
      AnalysisPageLoadProgress(page, drawing, 1);
      if (p[1]) STEP(kStepCablePage, page);
      if (p[2]) STEP(kStepScanPageElements, page);
      if (p[2] && s.w) STEP(kStepPageConnectionPage, page);
      if (p[5]) STEP(kStepFittingPlacePage, page);
      if (s.devCheck) {
        STEP(kStepDeviceCheckPage, page);
        const bool saveDrawing = (Bit(flags, 13) && Bit(flags, 23)) || (Bit(flags, 14) && Bit(flags, 24)) ||
                                 (Bit(flags, 15) && Bit(flags, 25));
        AnalysisPageSaveProgress(page, saveDrawing);
      }
    }
  }
  // 3, 4
  if (s.devCheck) STEP(kStepDeviceCheckSummary);
  if (p[1] || (p[2] && s.w)) STEP(kStepPageWorkFiles);
  if (p[1]) STEP(kStepCableNumbering);
  if (p[2] && s.w) STEP(kStepPageConnectionFinish);
  // 5, 6: pass B
  if (p[7]) STEP(kStepJunctionReset);
  if (p[6]) STEP(kStepBusWireListReset);
  if (s.b) {
    for (int32_t page = 1; page <= P; ++page) {
      if (!KeepRunning()) return 1;
      AnalysisPageLoadProgress(page, p[7] || p[6], 1);
      if (p[1] || (p[2] && s.w)) {
        STEP(kStepSequenceWriteBack, page);
        AnalysisPageSaveProgress(page, 0);
      }
      if (p[7] && !p[2]) STEP(kStepScanPageElements, page);
      if (p[7]) STEP(kStepJunctionPage, page);
      if (p[6]) STEP(kStepBusWireListPage, page);
    }
  }
  // 7, 8
  if (p[7]) STEP(kStepJunctionOptimise);
  if (p[8]) STEP(kStepTerminalReset);
  if (p[3]) STEP(kStepBusWireReferenceReset);
  if (s.m3834) {
    if (!p[7]) STEP(kStepPageWorkFiles);
    STEP(kStepFieldPageWireRewrite);
  }
  // 9: pass C
  if (s.c) {
    for (int32_t page = 1; page <= P; ++page) {
      if (!KeepRunning()) return 1;
      AnalysisPageLoadProgress(page, p[8], 1);
      if (p[7] || s.m3834) STEP(kStepNumbersWriteBack, page);
      if (p[3]) STEP(kStepBusWireReferencePage, page, 0);
      if (p[7] || p[3] || s.m3834) AnalysisPageSaveProgress(page, 0);
      if (p[8] && !p[7] && !p[2]) STEP(kStepScanPageElements, page);
      if (p[8]) STEP(kStepTerminalPage, page);
    }
  }
  // 10-12
  if (p[8]) STEP(kStepTerminalOptimise);
  if (p[9]) STEP(kStepDeviceReferenceReset);
  if (p[13] && !s.m3830) STEP(kStepOpticalReportStart, 0, 0);
  if (p[2] && (p[8] || p[1])) STEP(kStepPageConnectionReset);
  if (p[4]) STEP(kStepScrewPointReset);
  // 13: pass D
  if (s.d) {
    const bool drawing = s.m3838 || p[9] || p[11] || s.pot || (p[2] && (p[8] || p[1]));
    for (int32_t page = 1; page <= P; ++page) {
      if (!KeepRunning()) return 1;
      AnalysisPageLoadProgress(page, drawing, 1);
      if (p[8]) {
        STEP(kStepNumbersWriteBack, page);
        AnalysisPageSaveProgress(page, 0);
      }
      if (p[9] && !p[7] && !p[2] && !p[8]) STEP(kStepScanPageElements, page);
      if (p[9]) STEP(kStepDeviceReferencePage, page);
      if (p[10] || p[11]) STEP(kStepCableReferencePage, page);
      if (p[13]) STEP(kStepOpticalReportPage, page);
      if (p[4]) STEP(kStepScrewPointPage, page);
      if (s.pot) STEP(kStepPotentialCollectPage, page);
      if (s.m3838) {
        STEP(kStepPageConnectionLabelsPage, page);
        if (p[11]) STEP(kStepCableMarksPage, page);
        AnalysisPageSaveProgress(page, 1);
      } else if (p[11]) {
        AnalysisPageSaveProgress(page, 1);
      }
      if (p[2] && (p[8] || p[1])) STEP(kStepPageConnectionPage, page);
    }
  }
  // 14-16
  if (p[9]) STEP(kStepDeviceReferenceClose);
  if (p[10]) STEP(kStepCableReferenceReport);
  if (p[13] && !s.m3830) STEP(kStepOpticalReportEnd, 0, 0);
  if (p[2] && (p[8] || p[1])) STEP(kStepPageWireWrite);
  // 17: the backward pass of the bus wire references
  if (p[3]) {
    STEP(kStepBusWireReferenceReset);
    for (int32_t page = P; page >= 1; --page) {
      if (!KeepRunning()) return 1;
      AnalysisPageLoadProgress(page, 0, 1);
      STEP(kStepBusWireReferencePage, page, 2);
      AnalysisPageSaveProgress(page, 0);
    }
  }
  // 18, 19
  if (p[12]) STEP(kStepDevicesToPlaces);
  if (p[22]) STEP(kStepGlandsToPlaces);
#undef STEP
  if (s.pot) {
    AnalysisStepCall(kStepTerminalLinks);
    return KeepRunning() ? 0 : 1;
  }
  return 0;
}

DWORD WINAPI AnalysisWorkerThread(LPVOID) {
  AnalysisRun& run = CurrentAnalysisRun();
  MultiOptionsKept kept{};
  for (int i = 0; i < 3; ++i) {
    kept.words[i] = SettingsWord(kMultiOnly[i]);
    std::memcpy(ModuleSettingsRecord() + kMultiOnly[i], "\0\0\0\0", 4);
  }
  auto restore = [&kept] {
    for (int i = 0; i < 3; ++i) std::memcpy(ModuleSettingsRecord() + kMultiOnly[i], &kept.words[i], 4);
  };
  Worker().total = 0;
  Worker().count = 0;
  run.mode = 0;
  run.deviceCheck = 0;
  run.pageShown = false;
  HWND dialog = Worker().progressDialog;
  char logName[21] = "";
  std::memcpy(logName, ModuleSettingsRecord() + 78, 20);
  bool ok = WriteErrorLogHeader(dialog, FieldUnit().currentField, logName, AnalysisText(160, "Terv elemzés").c_str()) == 0;
  if (ok) {
    AnalysisLogWritePhaseList();
    ErrorLogWriteStartTime();
    DataBaseSetErrorMapping(HibaNaplo);
    run.pages = PageList().currentCount;
    run.places = Places().count;
    if (run.places > 0) {
      AnalysisStepCall(kStepIecLinkClear);
      AnalysisStepCall(kStepIecLinkProgressTotal);
      if (PhaseSelected(2)) {
        const int field = FieldUnit().currentField;
        if (field >= 1 && field <= 254) AnalysisFieldMarks()[field - 1] = 1;
        AnalysisStepCall(kStepIecLinkRowsLoad);
      }
      if (AnalysisStepCall(kStepColumnOrderCheck) != 0) {
        ErrorListAddMessage(kMessageColumnOrder, 0, 0, 0);
        HibaNaplo(kErrorContinuation, AnalysisText(553, "Az elemzés folytatódik.").c_str());
        OrderNumbersReportRepair(false);
      }
      if (AnalysisStepCall(kStepSequenceNumbersCheck) != 0) {
        ErrorListAddMessage(kMessageSequenceNumbers, 0, 0, 0);
        HibaNaplo(kErrorContinuation, AnalysisText(553, "Az elemzés folytatódik.").c_str());
        OrderNumbersReportRepair(true);
      }
      CheckQualifiedSymbolDbVersions(0);
      ok = RunAnalysisPhases(1) == 0 && AnalysisStepCall(kStepIecLinkPhase) == 0 && KeepRunning();
    } else {
      HibaNaplo(kTextNoPlaces, AnalysisText(kTextNoPlaces, "A mezőben nincs szerelési hely.").c_str());
    }
  }
  restore();
  AnalysisWorkerEnd(ok, AnalysisRunEndTexts);
  return 0;
}

void RunSingleFieldAnalysis(HWND owner, int32_t phase) {
  DiradarModuleState& m = Diradar();
  if (m.runGoing || Worker().busy) {
    MessageBeep(MB_OK);
    return;
  }
  CurrentAnalysisRun().phase = phase;
  WorkerKeepRunningSet(0);
  AnalysisProgressRun(owner, "Diradar", AnalysisWorkerThread);
  ApplPageToolSet(-1, -1, -1);
}
