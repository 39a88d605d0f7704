// The cable laying analysis worker.
#include "network/analysis_worker.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "cablelists/cable_list.h"
#include "cp1250.h"
#include "frame/module_globals.h"
#include "frame/module_root.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "moduleentry/progress_dialogs.h"
#include "base/analysis_settings.h"
#include "network/cable_end_places.h"
#include "network/channel_reports.h"
#include "network/comb_steps.h"
#include "network/network_gathering.h"
#include "network/network_page.h"
#include "base/network_tables.h"
#include "base/network_texts.h"
#include "network/route_search.h"
#include "base/state_files.h"
#include "plandata/stamp.h"
#include "plans/error_log.h"
#include "plans/page_context.h"
#include "plans/page_moves.h"
#include "plans/page_progress.h"
#include "plans/plan_pages.h"
#include "segbase.h"
#include "stores/page_lists.h"
#include "stores/project_services.h"
#include "stores/project_state.h"
#include "record_render.h"
#include "view.h"
#include "window_redraw.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kLogTitleText = 9215;
constexpr int32_t kStartText = 401;
constexpr int32_t kDifferenceSwitch = 0x80;
constexpr char kDialogTemplate[] = "TervGeneralas";

void PageMadeCurrent(int32_t page) {
  ApplDllVezMu* host = ModuleHost();
  const bool marked = host && ProjectServices().isDifferent(4);
  if (marked) host->ModuleOptionBits |= kDifferenceSwitch;
  CurrentPageSet(page);
  if (marked) host->ModuleOptionBits &= ~kDifferenceSwitch;
}

void ViewRefresh() {
  set_draw_maszk(1);
  ViewSet();
  SetSrollButtom();
  WindowRedraw();
  if (HWND main = ModuleMainWindow()) InvalidateRect(main, nullptr, FALSE);
}

std::string ElectricalText(int32_t id, const char* fallback) {
  char text[256] = "";
  ElSysString(id, text, sizeof text);
  return text[0] ? text : fallback;
}

void PlayEndSound(int32_t errors) {
  const std::string path = std::string(ModuleInstallRoot()) +
                           (errors == 0 ? "TarvoWin32\\Volmark\\DiradarKesz.Wav" : "TarvoWin32\\Volmark\\DiradarHiba.Wav");
  if (!PlaySoundA(path.c_str(), nullptr, SND_ASYNC | SND_FILENAME)) MessageBeep(MB_ICONWARNING);
}

void NormalEnd(AnalysisWorkerState& w) {
  WorkerState& progress = Worker();
  if (progress.total <= 0) progress.total = 1;
  PageProgressAdvance(std::max<int32_t>(progress.total - progress.count, 0));
  DataBaseSetErrorMapping(nullptr);
  const int32_t errors = ErrorLog().errorCount;
  ErrorLogClose();
  if (ChannelAnalyzeSettingsRecord().PageTitleList) CollectPageTitles(w.dialog, 0);
  const int32_t page = std::min<int32_t>(w.startPage, std::max<int32_t>(PageList().currentCount, 1));
  StampFileLoad(CurrentFieldState().pageKind, page, 1, false);
  w.finished = 1;
  PageMadeCurrent(page);
  ViewRefresh();
  SetPageToolbarButtons();
  SetDlgItemTextA(w.dialog, kProgressInfoItem, ElectricalText(151, "Az elemzés befejeződött."_cp.c_str()).c_str());
  char status[300];
  std::snprintf(status, sizeof status, "%s  %i.", ElectricalText(152, "Hibák száma:"_cp.c_str()).c_str(), errors);
  SetDlgItemTextA(w.dialog, kProgressStatusItem, status);
  SetDlgItemTextA(w.dialog, IDCANCEL, ElectricalText(153, "Bezár"_cp.c_str()).c_str());
  if (w.soundsOn) PlayEndSound(errors);
  w.running = 0;
  Worker().busy = 0;
}

void AbortEnd(AnalysisWorkerState& w) {
  StampFileLoad(CurrentFieldState().pageKind, w.startPage, 1, false);
  PageMadeCurrent(w.startPage);
  ViewRefresh();
  SetPageToolbarButtons();
  DataBaseSetErrorMapping(nullptr);
  ErrorLogClose();
  w.running = 0;
  w.finished = 1;
  PageTitlesLoad();
  WorkerFinish(kWorkerEndedCommand);
}

// A run that drew the network page made the pages after the analysed ones anew: the
// pages an earlier run made beyond its last one go. A run that did not appended its
// pages after the field's last one (or made none) and leaves every page standing.
void SurplusGeneratedPagesDelete(const AnalysisWorkerState& w) {
  if (w.networkPage <= 0 || w.lastGeneratedPage <= 0) return;
  if (CurrentFieldState().pageNumber != w.lastGeneratedPage) PageLoadScreenOff(w.lastGeneratedPage);
  SurplusPageFilesDelete();
}

}  // namespace

AnalysisWorkerState& AnalysisWorker() {
  static AnalysisWorkerState state;
  return state;
}

bool AnalysisStepOn(int32_t step) {
  const int32_t mode = AnalysisWorker().mode;
  if (mode == kModeAllPhases) return (ChannelPlanningSettingsRecord().PhaseFlags & step) != 0;
  if (step <= kPhaseNetworkPage) return (mode & step) != 0;
  return mode == step;
}

int32_t GeneratedPageNext() {
  const AnalysisWorkerState& w = AnalysisWorker();
  return (w.lastGeneratedPage > 0 ? w.lastGeneratedPage : PageList().currentCount) + 1;
}

void GeneratedPageMade(int32_t page) { AnalysisWorker().lastGeneratedPage = std::max(AnalysisWorker().lastGeneratedPage, page); }

bool GeneratedPageAllowed(int32_t page) {
  if (page <= kPlanPageLast) return true;
  const auto format = "A mezőnek nincs több szabad lapja: a(z) %i. lapnál nem készülhet több lap, a lépés leállt."_cp;
  char text[300];
  std::snprintf(text, sizeof text, format.c_str(), kPlanPageLast);
  HibaNaplo(kErrorWithoutCode, text);
  return false;
}

bool GeneratedPageStore(int32_t page, int32_t titleTexts) {
  if (PageSaveWithProgress(page, titleTexts)) return true;
  const auto format = "A(z) %i. lap nem tárolódott: a lap fájlja a korábbi állapotában maradt."_cp;
  char text[300];
  std::snprintf(text, sizeof text, format.c_str(), page);
  HibaNaplo(kErrorWithoutCode, text);
  return false;
}

namespace {

// A page of the earlier run that could not be taken out: the page whose file could not
// be read or stored one number lower is named in the run's log.
void PageDeleteStopTell(const PageDeleteStop& stop) {
  const int32_t page = stop.loaded ? stop.page - 1 : stop.page;
  char path[512] = "";
  BuildPageFilePath(page, path);
  const auto unwritable =
      "A(z) %s lapfájl nem írható: a lépés korábbi lapjainak törlése félbemaradt, egy lap sem veszett el, de egy lap kétszer szerepel."_cp;
  const auto unreadable =
      "A(z) %s lapfájl nem olvasható be: a lépés korábbi lapjainak törlése félbemaradt, egy lap sem veszett el, de egy lap kétszer szerepel."_cp;
  char text[1200];
  std::snprintf(text, sizeof text, stop.loaded ? unwritable.c_str() : unreadable.c_str(), path);
  HibaNaplo(kErrorWithoutCode, text);
}

// The first automatic title text of the page in the drawing buffer begins with `title`.
bool PageTitledWith(const std::string& title) {
  const std::vector<std::string> texts = PageTitleTexts(nullptr);
  return !texts.empty() && texts.front().compare(0, title.size(), title) == 0;
}

}  // namespace

void AnalysisProgressExpect(int32_t steps) {
  if (steps <= 0) return;
  Worker().total += steps;
  PageProgressAdvance(0);
}

void AnalysisProgressPageMade() {
  AnalysisProgressExpect(1);
  PageProgressAdvance(1);
}

bool GeneratedStepPagesReplace(const std::string& title, int32_t first) {
  AnalysisWorkerState& w = AnalysisWorker();
  if (w.networkPage > 0 || title.empty()) return true;
  FieldStateRecord& field = CurrentFieldState();
  PageListState& list = PageList();
  int32_t current = field.pageNumber;
  bool whole = true;
  for (int32_t page = list.currentCount; page >= std::max<int32_t>(first, 1) && WorkerKeepRunning(); --page) {
    field.pageNumber = static_cast<int16_t>(page);
    PageLoadWithoutLock(page);
    if (!PageTitledWith(title)) continue;
    // The page goes as the page list's delete takes a page out: the later pages move
    // down with their difference drawings, and the modules renumber what they keep.
    PageDeleteStop stop;
    if (PageDeleteByNumber(page, &stop) != 0) {
      PageDeleteStopTell(stop);
      whole = false;
      break;
    }
    if (w.lastGeneratedPage > page) --w.lastGeneratedPage;
    if (current > page) --current;
  }
  current = std::clamp<int32_t>(current, 1, std::max<int32_t>(list.currentCount, 1));
  field.pageNumber = static_cast<int16_t>(current);
  PageLoadWithoutLock(current);
  return whole;
}

void RunChannelAnalysis() {
  using Step = void (*)();
  const Step steps[] = {PrepareCableEndPlaces, AttachPlacesToChannels, BuildChannelSegments, BuildPlacePairs,
                        AssignCablesToPairs,   SearchAllPlaceRoutes,   EvaluatePlaceRoutes};
  bool going = true;
  for (Step s : steps) {
    if (!(going = WorkerKeepRunning())) break;
    s();
  }
  if (going && WorkerKeepRunning() && AnalysisStepOn(kPhaseCableLengths)) UpdateCableWayLengths();
  if (going && WorkerKeepRunning()) WriteChannelReports();
  if (going && WorkerKeepRunning() && AnalysisStepOn(kPhaseNetworkPage)) DrawChannelNetworkPage();
  cablelists::CableListMemoryFree();
  FreeNetworkTables();
}

DWORD WINAPI CableAnalysisThread(LPVOID) {
  AnalysisWorkerState& w = AnalysisWorker();
  w.startPage = CurrentFieldState().pageNumber;
  w.running = 1;
  w.finished = 0;
  w.networkPage = 0;
  w.lastGeneratedPage = 0;
  Worker().count = 0;
  Worker().total = 0;
  const std::string title = NetworkString(kLogTitleText);
  if (WriteErrorLogHeader(w.dialog, -1, ChannelPlanningSettingsRecord().AnalysisLogName, title.c_str()) != 0) {
    AbortEnd(w);
    ExitThread(0);
    return 0;
  }
  ErrorLogWriteStartTime();
  DataBaseSetErrorMapping(HibaNaplo);
  PageMadeCurrent(w.startPage);
  ClearMarkerContextList();
  if (WorkerKeepRunning()) {
    NetworkStepTitle(kStartText);
    if (AnalysisStepOn(kPhaseChannels)) {
      // The run's tables start empty (the place list may have filled the place table).
      FreeNetworkTables();
      ScanChannelPages(1);
      RunChannelAnalysis();
    } else {
      ScanChannelPages(0);
    }
  }
  if (WorkerKeepRunning()) {
    bool any = false;
    for (int32_t step = kPhaseCombs; step <= kPhaseRoutePages; step <<= 1) any |= AnalysisStepOn(step);
    if (any) RunCombAndListSteps();
  }
  if (WorkerKeepRunning()) {
    // A project without its own copies of the settings the run used gets them now.
    SaveAnalyzeStateOnce(w.dialog);
    if (AnalysisStepOn(kPhaseCombRedraw)) {
      SaveCombSablonStateOnce(w.dialog);
      SaveCombGrafikStateOnce(w.dialog);
    }
    if (AnalysisStepOn(kPhaseRoutePages)) SaveWayGrafikStateOnce(w.dialog);
    if (ChannelAnalyzeSettingsRecord().PageTitleTexts) SaveMarkerContextList();
    SurplusGeneratedPagesDelete(w);
  }
  if (WorkerKeepRunning())
    NormalEnd(w);
  else
    AbortEnd(w);
  ExitThread(0);
  return 0;
}

INT_PTR AnalysisProgressRun(HWND owner) {
  struct DialogKeeper {
    static INT_PTR CALLBACK Proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
      if (message == WM_INITDIALOG) AnalysisWorker().dialog = dialog;
      return PageProgressDlgProc(dialog, message, wParam, lParam);
    }
  };
  return PageJobRun(owner, kDialogTemplate, CableAnalysisThread, DialogKeeper::Proc);
}
