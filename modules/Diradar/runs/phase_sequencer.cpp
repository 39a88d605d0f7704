// The phase sequencer and the single-field worker.
#include "phase_sequencer.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "analysis_phases.h"
#include "equipment/wire_ends.h"
#include "base/analysis_state.h"
#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "ell.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "highlight.h"
#include "logical_page_store.h"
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
#include "base/analysis_log_lines.h"
#include "checks/check_selection.h"
#include "checks/order_numbers.h"
#include "total_generation.h"
#include "view.h"
#include "volmarkmain.h"
#include "window_redraw.h"

namespace {

constexpr int32_t kNoRedrawBit = 0x10;
constexpr int32_t kMessageColumnOrder = 812;
constexpr int32_t kMessageSequenceNumbers = 813;
constexpr int32_t kMessageVersion = 826;
constexpr int32_t kMessageBrokenOff = 642;
constexpr int32_t kTextNoPlaces = 601;

bool KeepRunning() { return WorkerKeepRunning(); }

std::string ShellText(int32_t id, const char* fallback) {
  char text[160] = "";
  ElSysString(id, text, sizeof text);
  return text[0] ? std::string(text) : cp1250::FromUtf8(fallback);
}

// Words that a single-field run does not apply, kept over the run.
struct MultiOptionsKept {
  int32_t words[3];
};
constexpr int kMultiOnly[3] = {8992, 3834, 3838};

bool Bit(int32_t flags, int bit) { return (flags >> bit) & 1; }

}  // namespace

const PhaseOption kPhaseOptions[14] = {
    {1, 14, 1709, 1708},    {2, 18, 1711, 1710},    {3, 22, 1713, 1712},  {4, 3933, 1729, 1728},
    {5, 26, 1715, 1714},    {6, 30, 1717, 1716},    {7, 34, 1719, 1718},  {8, 38, 1721, 1720},
    {9, 42, 1723, 1722},    {10, 46, 1725, 1724},   {11, -1, 2001, 2003}, {12, 50, 1726, 1727},
    {13, 9250, 1731, 1730}, {22, 15075, 1732, 1734}};

AnalysisRun& CurrentAnalysisRun() {
  static AnalysisRun run;
  return run;
}

bool CableSignWritingAllowed() { return (SettingsWord(kCableSignKinds) & kCableSignBits) != 0; }

bool PhaseSelected(int32_t phase) {
  const AnalysisRun& run = CurrentAnalysisRun();
  if (run.phase == phase) return phase != 11 || CableSignWritingAllowed();
  if (run.phase != -1) return false;
  if (phase == 11) return SettingsByte(kPhase11Byte) != 0 && CableSignWritingAllowed();
  for (const PhaseOption& o : kPhaseOptions)
    if (o.phase == phase) return SettingsWord(o.word) != 0;
  return false;
}

bool MultiOption(int word) { return CurrentAnalysisRun().mode == 14 && SettingsWord(word) != 0; }

bool PotentialPass() {
  return SettingsFlagTest(CurrentProjectSettings(), 0) != 0 && (MultiOption(8992) || CurrentAnalysisRun().mode == 21);
}

namespace {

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

void AnalysisPageFormOf(int32_t kind) { Stamp().perPageSettings = PlanKindKeepsPageSettings(kind) ? 1 : 0; }

int AnalysisTitleBlockLoad(int kind, int page, bool report) {
  AnalysisPageFormOf(kind);
  return StampFileLoad(kind, page, 1, report);
}

void AnalysisPageLoadProgress(int32_t page, int32_t asDrawing, int32_t advance) {
  AnalysisPageFormOf(CurrentFieldState().pageKind);
  AnalysisRun& run = CurrentAnalysisRun();
  HWND dialog = Worker().progressDialog;
  char text[32];
  std::snprintf(text, sizeof text, "%i./%i.", page, run.pages);
  SetDlgItemTextA(dialog, kProgressPageItem, text);
  ProgressStatusText(Diradar().texts.pageLoad);
  if (ProgressOption(kOptionShowPages) && !run.pageShown) {
    run.pageShown = true;
    ProgressOptionSet(kOptionPagesShown, 1);
    if (HWND main = Diradar().mainDialog) CheckDlgButton(main, 1810, BST_CHECKED);
  }
  DrawingDataAdress(1);
  PageLoadedMark();
  ApplDllVezMu* host = ModuleHost();
  if (ProgressOption(kOptionPagesShown)) {
    set_draw_maszk(1);
    CurrentPageSet(page);
    ViewSet();
    SetDrawLight();
    FastWindowRedraw();
    SetHighLight();
  } else {
    CurrentFieldState().pageNumber = static_cast<int16_t>(page);
    if (asDrawing) {
      if (host) host->SystemOptionBits |= kNoRedrawBit;
      CurrentPageSet(page);
      if (host) host->SystemOptionBits &= ~kNoRedrawBit;
    } else {
      LogicalPageRead(page);
    }
  }
  if (advance) PageProgressAdvance(1);
}

int AnalysisPageSaveProgress(int32_t page, int32_t asDrawing) {
  AnalysisPageFormOf(CurrentFieldState().pageKind);
  ProgressStatusText(Diradar().texts.pageSave);
  int result = 0;
  if (asDrawing) {
    ApplDllVezMu* host = ModuleHost();
    const bool quiet = !ProgressOption(kOptionPagesShown);
    if (host && quiet) host->SystemOptionBits |= kNoRedrawBit;
    result = PageNumberRegister(page);
    if (host && quiet) host->SystemOptionBits &= ~kNoRedrawBit;
  } else {
    result = LogicalPageWrite(page);
  }
  PageProgressAdvance(1);
  return result;
}

void CheckQualifiedSymbolDbVersions(int32_t force) {
  if (!FieldUnit().fieldOpen) return;
  QualifiedVersionsRecord stored{};
  if (LoadPlanQualifiedVersions(FieldUnit().unit, &stored) != 0) return;
  const char* const texts[3] = {
      "'Minősített áramutas szimbólum' adatbázis verzió: %i <--> Mező tervezésben a verzió: %i.",
      "'Minősített egyvonalas szimbólum' adatbázis verzió: %i <--> Mező tervezésben a verzió: %i.",
      "'Minősített optikai' adatbázis verzió: %i <--> Mező tervezésben a verzió: %i."};
  for (int kind = 0; kind < 3; ++kind) {
    const int32_t design = stored.Versions[kind];
    if (design <= 0) continue;
    if (kind == 2 && !force && !PhaseSelected(13)) continue;
    const int32_t unit = OpenQualifiedDataBase_Symbol(ModuleMainWindow(), kind);
    if (unit < 0) continue;
    QualifiedVersionsRecord installed{};
    if (LoadQualifiedDataVersions(unit, &installed) != 0) continue;
    const int32_t version = installed.Versions[kind];
    if (version >= design) continue;
    ErrorListAddMessage(kMessageVersion, 0, 0, 0);
    char line[256];
    std::snprintf(line, sizeof line, cp1250::FromUtf8(texts[kind]).c_str(), version, design);
    HibaNaplo(kErrorContinuation, line);
  }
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

void AnalysisRunEndTexts() { AnalysisRunEndTextsWith(AnalysisText(165, "Az elemzés befejeződött.").c_str()); }

void AnalysisRunEndTextsWith(const char* doneText) {
  HWND dialog = Worker().progressDialog;
  const Ell* ell = ModuleEll();
  SetDlgItemTextA(dialog, kProgressInfoItem, doneText);
  char count[200];
  std::snprintf(count, sizeof count, "%s  %i.", AnalysisText(166, "Hibák száma:").c_str(), ell ? ell->RunErrorCount : 0);
  SetDlgItemTextA(dialog, kProgressStatusItem, count);
  SetDlgItemTextA(dialog, IDCANCEL, ShellText(153, "Bezárás").c_str());
}

void AnalysisRunBrokenTexts() {
  HWND dialog = Worker().progressDialog;
  SetDlgItemTextA(dialog, kProgressInfoItem, cp1250::FromUtf8("Az elemzés megszakadt.").c_str());
  SetDlgItemTextA(dialog, IDCANCEL, ShellText(153, "Bezárás").c_str());
}

void AnalysisEndSound() {
  if (!Diradar().soundFlag) return;
  const ApplDllVezMu* host = ModuleHost();
  const Ell* ell = ModuleEll();
  const std::string path = std::string(host ? host->InstallationRoot : "C:\\") + "TarvoWin32\\Volmark\\" +
                           ((ell && ell->RunErrorCount > 0) ? "DiradarHiba.Wav" : "DiradarKesz.Wav");
  if (!PlaySoundA(path.c_str(), nullptr, SND_ASYNC | SND_FILENAME)) MessageBeep(MB_ICONEXCLAMATION);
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

void AnalysisWorkerEnd(bool finished, void (*endTexts)()) {
  if (finished) {
    ErrorLogClose();
    DataBaseSetErrorMapping(nullptr);
    endTexts();
    AnalysisEndSound();
    SetDrawLight();
    Diradar().runGoing = 0;
    Worker().busy = 0;
    return;
  }
  ErrorListAddMessage(kMessageBrokenOff, 0, 0, 0);
  DataBaseSetErrorMapping(nullptr);
  ErrorLogClose();
  SetDrawLight();
  Diradar().runGoing = 0;
  // A run broken off still ends its dialog as a run does: its texts say so, and its
  // button closes it.
  AnalysisRunBrokenTexts();
  WorkerFinish(kWorkerEndedCommand);
}

void AnalysisProgressRun(HWND owner, const char* templateName, LPTHREAD_START_ROUTINE worker) {
  DiradarModuleState& m = Diradar();
  Worker().savedPosition = POINT{m.sta.analysisLeft, m.sta.analysisTop};
  Worker().moved = 0;
  ProgressOptionSet(kOptionShowPages, SettingsWord(54));
  ProgressOptionSet(kOptionShowTexts, SettingsWord(58));
  WorkerKeepRunningSet(1);
  m.runGoing = 1;
  const bool hide = SettingsWord(70) != 0 && owner;
  if (hide) ShowWindow(owner, SW_HIDE);
  PageJobRun(owner, templateName, worker, PageProgressDlgProc);
  if (hide) ShowWindow(owner, SW_SHOW);
  m.runGoing = 0;
  if (Worker().moved) {
    m.sta.analysisLeft = Worker().savedPosition.x;
    m.sta.analysisTop = Worker().savedPosition.y;
    m.sta.state = kSysStaMoved;
  }
  SettingsWordSet(54, ProgressOption(kOptionShowPages));
  SettingsWordSet(58, ProgressOption(kOptionShowTexts));
  ApplPageToolSet(-1, -1, -1);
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
}
