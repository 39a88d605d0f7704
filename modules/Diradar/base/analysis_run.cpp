// The run record of the analysis, its phase selection, the page loads and saves of a run
// and the start and end of a run's worker behind its progress dialog.
#include "base/analysis_run.h"

#include <cstdio>
#include <string>

#include "appl_dll_vez_mu.h"
#include "base/analysis_state.h"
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
#include "record_api.h"
#include "record_render.h"
#include "segbase.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "view.h"
#include "volmarkmain.h"
#include "window_redraw.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kNoRedrawBit = 0x10;
constexpr int32_t kMessageBrokenOff = 642;

std::string ShellText(int32_t id, const char* fallback) {
  char text[160] = "";
  ElSysString(id, text, sizeof text);
  return text[0] ? std::string(text) : cp1250::FromUtf8(fallback);
}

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
  ++run.pagesLoaded;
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
      logical::LogicalPageRead(page);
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
    result = logical::LogicalPageWrite(page);
  }
  PageProgressAdvance(1);
  return result;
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
}
