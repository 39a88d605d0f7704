// The interactive roads into a generation: the current place with a choice, or every
// selected place, each on a worker under its modal progress dialog, with the log, the
// page shown afterwards, the end texts and the end sound.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "cp1250.h"
#include "frame/ell.h"
#include "fittingplans/fitting_plans.h"
#include "../model/fitting_settings.h"
#include "../model/plan_nature_fitting.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "moduleentry/progress_dialogs.h"
#include "paths.h"
#include "plandata/stamp.h"
#include "plans/page_progress.h"
#include "plans/error_log.h"
#include "plans/plan_pages.h"
#include "record_api.h"
#include "record_render.h"
#include "segbase.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "view.h"
#include "volmarkmain.h"
#include "window_redraw.h"

using namespace modulekit;
using namespace modulelib;

namespace fittingplans {

namespace {

constexpr int kShowPagesWord = 54;
constexpr int kShowTextsWord = 58;
constexpr int kHideOwnerWord = 99;
constexpr int kLogTitle = 156;
constexpr int32_t kBrokenOff = 418;
constexpr int32_t kDifferencePageChange = 0x80;

struct RunKept {
  double paste[2] = {1, 1};
  int16_t page = 0;
};
RunKept& Kept() {
  static RunKept kept;
  return kept;
}

void PasteKeep() {
  if (BaseState* b = ModuleBaseState()) {
    Kept().paste[0] = b->PasteFactors[0];
    Kept().paste[1] = b->PasteFactors[1];
  }
}

void PasteRestore() {
  if (BaseState* b = ModuleBaseState()) {
    b->PasteFactors[0] = Kept().paste[0];
    b->PasteFactors[1] = Kept().paste[1];
  }
}

// The page of the place shown after a run: the one current before, or the last one.
void PageShow(int16_t kept) {
  FieldStateRecord& state = CurrentFieldState();
  PageCountsLoad();
  const int count = PageList().currentCount;
  int page = std::min<int>(count, kept);
  if (page < 1 && count > 0) page = 1;
  state.pageNumber = static_cast<int16_t>(page);
  StampFileLoad(kFittingPageKind, page, 1);
  ApplDllVezMu* host = ModuleHost();
  const bool difference = host && IsDiffrent(4);
  if (difference) host->ModuleOptionBits |= kDifferencePageChange;
  CurrentPageSet(page);
  if (difference) host->ModuleOptionBits &= ~kDifferencePageChange;
  set_draw_maszk(1);
  ViewSet();
  SetSrollButtom();
  WindowRedraw();
  if (host && host->MainWindowHandle) InvalidateRect(host->MainWindowHandle, nullptr, TRUE);
  SetPageToolbarButtons();
}

void EndTexts() {
  PageJobEndTexts();
  FittingEndSound();
}

int HeaderWrite() {
  const ProjectSettingsRecord& s = CurrentProjectSettings();
  char name[26] = {};
  std::memcpy(name, s.errorText2, sizeof s.errorText2);
  const std::string title = ModuleString(kLogTitle, "Szerelési rajzok generálása");
  return WriteErrorLogHeader(Worker().progressDialog, s.currentField, name, title.c_str());
}

void BreakOff() {
  FittingGenerationState& g = FittingGeneration();
  ErrorListAddMessage(kBrokenOff, -1, -1, -1);
  g.busy = 0;
  g.displayFlag = 1;
  PageTitlesLoad();
  WorkerFinish(kWorkerEndedCommand);
}

// The dialog of a run: its position kept in the state file, its two options in the
// settings record.
void DialogRun(HWND owner, const char* templateName, LPTHREAD_START_ROUTINE worker, bool hideOwner = false) {
  DiradarSysSta& sta = FittingSysSta();
  Worker().savedPosition = POINT{sta.generationLeft, sta.generationTop};
  Worker().moved = 0;
  ProgressOptionSet(kOptionShowPages, FittingSettingWord(kShowPagesWord));
  ProgressOptionSet(kOptionShowTexts, FittingSettingWord(kShowTextsWord));
  const bool hide = hideOwner && owner;
  if (hide) ShowWindow(owner, SW_HIDE);
  PageJobRun(owner, templateName, worker, PageProgressDlgProc);
  if (hide) ShowWindow(owner, SW_SHOW);
  if (Worker().moved) {
    sta.generationLeft = Worker().savedPosition.x;
    sta.generationTop = Worker().savedPosition.y;
    sta.state = kSysStaMoved;
  }
  const struct {
    int offset;
    ProgressOptionKind kind;
  } options[] = {{kShowPagesWord, kOptionShowPages}, {kShowTextsWord, kOptionShowTexts}};
  for (const auto& o : options)
    if (ProgressSettingsWord(o.offset) != ProgressOption(o.kind)) ProgressSettingsWordSet(o.offset, ProgressOption(o.kind));
}

}  // namespace

DiradarSysSta& FittingSysSta() {
  static DiradarSysSta sta;
  return sta;
}

void FittingEndSound() {
  if (FittingListSwitch("Sounds", "Fitting", 1) == 0) return;
  const ApplDllVezMu* host = ModuleHost();
  const Ell* ell = ModuleEll();
  const int32_t errors = ell ? ell->RunErrorCount : 0;
  const std::string path = std::string(host ? host->InstallationRoot : "C:") + "TarvoWin32\\Volmark\\" +
                           (errors > 0 ? "DiradarHiba.Wav" : "DiradarKesz.Wav");
  if (!PlaySoundA(path.c_str(), nullptr, SND_ASYNC | SND_FILENAME)) MessageBeep(MB_ICONEXCLAMATION);
}

void StartFittingGeneration(int32_t choice, HWND owner) {
  FittingGenerationState& g = FittingGeneration();
  g.choice = choice;
  WorkerKeepRunningSet(0);
  if (g.busy) {
    MessageBeep(MB_OK);
    return;
  }
  DialogRun(owner, "Generalas", FittingGenerationWorker, FittingSettingWord(kHideOwnerWord) != 0);
}

DWORD WINAPI FittingGenerationWorker(LPVOID) {
  FittingGenerationState& g = FittingGeneration();
  g.busy = 1;
  g.displayFlag = 0;
  if (HeaderWrite() != 0) {
    BreakOff();
    return 0;
  }
  DataBaseSetErrorMapping(HibaNaplo);
  if (!WorkerKeepRunning()) {
    DataBaseSetErrorMapping(nullptr);
    ErrorLogClose();
    BreakOff();
    return 0;
  }
  PasteKeep();
  Kept().page = CurrentFieldState().pageNumber;
  ErrorLogWriteStartTime();
  const Ell* ell = ModuleEll();
  if (ell && ell->PlanNature && ell->PlanNature[0] != 0) RunPlaceComparison(1);
  else GenerateFittingPlace(1);
  const FittingStepOptions options = g.choice == kFitGenerateAll ? FittingStepOptionsRead() : FittingStepOptions{};
  if (!FittingShortRoad(options, g.choice)) {
    g.displayFlag = 1;
    PageShow(Kept().page);
  }
  PasteRestore();
  g.displayFlag = 1;
  SetWriteLayer(3);
  DataBaseSetErrorMapping(nullptr);
  ErrorLogClose();
  if (!WorkerKeepRunning()) {
    BreakOff();
    return 0;
  }
  EndTexts();
  g.busy = 0;
  Worker().busy = 0;
  return 0;
}

void MultiGenerationStart(HWND owner) {
  FittingGenerationState& g = FittingGeneration();
  g.choice = kFitGenerateAll;
  WorkerKeepRunningSet(0);
  if (g.busy) {
    MessageBeep(MB_OK);
    return;
  }
  // The place to return to is the one current now (unless the place selection already
  // named it); it is this run's only, so that a later run starts from its own.
  if (g.startPlace < 1) g.startPlace = g.currentPlace;
  DialogRun(owner, "MultiGeneralas", MultiGenerationWorker, FittingSettingWord(kHideOwnerWord) != 0);
  g.startPlace = 0;
}

DWORD WINAPI MultiGenerationWorker(LPVOID) {
  FittingGenerationState& g = FittingGeneration();
  g.busy = 1;
  if (HeaderWrite() != 0) {
    BreakOff();
    return 0;
  }
  ErrorLogWriteStartTime();
  DataBaseSetErrorMapping(HibaNaplo);
  if (!WorkerKeepRunning()) {
    DataBaseSetErrorMapping(nullptr);
    ErrorLogClose();
    BreakOff();
    return 0;
  }
  const int16_t kept = CurrentFieldState().pageNumber;
  PageNumberRegister(kept);
  g.progressDone = 0;
  g.progressTotal = 0;
  for (int32_t k = 0; k < g.orderCount; ++k)
    if (g.places && FittingPlaceTakesPart(g.places[g.order[k]])) ++g.progressTotal;
  const Ell* ell = ModuleEll();
  const bool planNature = ell && ell->PlanNature && ell->PlanNature[0] != 0;
  // The comparison road takes two steps a place: the bar counts them all.
  if (planNature) g.progressTotal *= 2;
  Worker().total = g.progressTotal;
  if (planNature) {
    ChangeMarkStyleTake();
    CollectReferencePlaces(0);
    RunAllPlacesComparison();
    FittingPlaceClearCompareData();
  } else {
    GenerateSelectedPlaces(Worker().progressDialog);
  }
  if (g.startPlace > 0 && g.startPlace != g.currentPlace) SelectFittingPlace(g.startPlace, 1);
  g.displayFlag = 1;
  PageShow(kept);
  SetWriteLayer(3);
  DataBaseSetErrorMapping(nullptr);
  ErrorLogClose();
  if (!WorkerKeepRunning()) {
    BreakOff();
    return 0;
  }
  EndTexts();
  g.busy = 0;
  Worker().busy = 0;
  return 0;
}

}  // namespace fittingplans
