// The materials list's generation onto plan pages.
#include "list_generation.h"

#include <new>
#include <string>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "cablelists/cable_list.h"
#include "cp1250.h"
#include "drawing_settings_record.h"
#include "frame/ell.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "frame/paste_scale.h"
#include "frame/worker.h"
#include "materialsedit/pages/list_grouping.h"
#include "materialsedit/pages/list_output.h"
#include "materialsedit/materials_plan_settings.h"
#include "../pages/list_pages.h"
#include "materialsedit/materials_cable_list.h"
#include "materialsedit/materials_list_file.h"
#include "moduleentry/progress_dialogs.h"
#include "plandata/stamp.h"
#include "plans/error_log.h"
#include "plans/page_context.h"
#include "plans/page_progress.h"
#include "plans/plan_pages.h"
#include "record_api.h"
#include "record_render.h"
#include "segbase.h"
#include "../spectable/russian_table.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/project_state.h"
#include "view.h"
#include "volmarkmain.h"
#include "window_redraw.h"

using namespace modulekit;
using namespace modulelib;

namespace materialsedit {

namespace {

constexpr int32_t kLogTitle = 727;
constexpr char kLogName[] = "AnyagListaNaplo";
constexpr int32_t kOutsideLayer = 4;
constexpr int kShowPagesWord = 54, kShowTextsWord = 58;

// The paste scale held at 1 over a run, given back at its end.
PasteScaleKept g_scale;

void ScaleSave() { g_scale.Hold(1.0); }

void ScaleRestore() { g_scale.GiveBack(); }

// The write layer and graphic type the drawing has outside a run.
void WriteLayerBack() {
  SetWriteGrafikType(0);
  SetWriteLayer(kOutsideLayer);
  ApplDllVezMu* host = ModuleHost();
  if (host && host->DrawingSettingsRecord) host->DrawingSettingsRecord->ActiveLayer = kOutsideLayer;
}

void Outputs(int32_t pages) {
  ListOutputState& o = ListOutput();
  o.planPages = pages;
  o.textFile = INVALID_HANDLE_VALUE;
  o.dbfFile = INVALID_HANDLE_VALUE;
  o.html = 0;
  // Under the GOST form the list pages are the Russian specification table.
  o.specification = pages ? &materialsedit::RussianSpecificationWriter() : nullptr;
}

// A stopped run, or one whose log did not open: the pages written so far stay.
DWORD EndPath() {
  cablelists::CableListMemoryFree();
  ScaleRestore();
  WriteLayerBack();
  DataBaseSetErrorMapping(nullptr);
  ErrorLogClose();
  MaterialGeneration().running = 0;
  PageLayerDisplay() = 1;
  ListOutput().planPages = 0;
  PageTitlesLoad();
  WorkerFinish(kWorkerEndedCommand);
  return 0;
}

// The run field current again after the run, on the last page written.
void RunFieldReopen(int32_t lastPage) {
  const int32_t field = ListRunField() > 0 ? ListRunField() : FieldUnit().currentField;
  if (FieldUnit().fieldOpen) {
    DataBaseUnitClose(FieldUnit().unit);
    FieldUnit().fieldOpen = 0;
  }
  CurrentFieldOpen(MaterialGeneration().owner ? MaterialGeneration().owner : ModuleMainWindow(), field);
  FieldStateRecord& page = CurrentFieldState();
  page.pageKind = kMaterialsPageKind;
  page.pageNumber = static_cast<int16_t>(lastPage);
  page.changed = 1;
}

}  // namespace

MaterialGenerationState& MaterialGeneration() {
  static MaterialGenerationState state;
  return state;
}

void MaterialGenerationSound(int32_t errors) {
  const ApplDllVezMu* host = ModuleHost();
  const std::string path = std::string(host ? host->InstallationRoot : "C:\\") + "TarvoWin32\\Volmark\\" +
                           (errors > 0 ? "DiradarHiba.Wav" : "DiradarKesz.Wav");
  if (!PlaySoundA(path.c_str(), nullptr, SND_ASYNC | SND_FILENAME)) MessageBeep(MB_ICONWARNING);
}

namespace {

void MemoryRanOut() {
  TarvoMemError(1);
  WorkerKeepRunningSet(0);
}

DWORD GenerationRun() {
  MaterialGenerationState& g = MaterialGeneration();
  g.running = 1;
  PageLayerDisplay() = 0;
  MaterialsListFile& list = MaterialsList().list;
  KabFileOpenRead(list.cableListName);
  if (cablelists::CableListCount() <= 0) list.cableListMultiplier = 1;
  ListOutputOptionsTake(list);
  const std::string title = ModuleString(kLogTitle, cp1250::FromUtf8("Anyaglista generálása tervlapokra").c_str());
  if (WriteErrorLogHeader(Worker().progressDialog, -1, kLogName, title.c_str()) != 0) return EndPath();
  ErrorLogWriteStartTime();
  DataBaseSetErrorMapping(HibaNaplo);
  ScaleSave();
  if (!WorkerKeepRunning()) return EndPath();
  PageNumberRegister(CurrentFieldState().pageNumber);
  Outputs(1);
  if (FieldUnit().fieldOpen) {
    FieldStateSave(CurrentFieldState());
    DataBaseUnitClose(FieldUnit().unit);
    FieldUnit().fieldOpen = 0;
  }
  CurrentFieldState().pageNumber = static_cast<int16_t>(MaterialPlans().plans.StartPage);
  set_draw_maszk(1);
  ListPageSetup();
  ClearMarkerContextList();
  // Memory that runs out in the list stops the run as the user's Cancel does: the pages
  // written so far stay.
  try {
    RunMaterialsList();
  } catch (const std::bad_alloc&) {
    MemoryRanOut();
  }
  const int32_t last = ListPage().page;
  ListPageSave(last, MaterialPlans().plans.ContextZiradad);
  RunFieldReopen(last);
  if (!WorkerKeepRunning()) return EndPath();
  SaveMarkerContextList();
  SurplusPageFilesDelete();
  PageList().currentCount = last;
  PageCountsSave();
  if (!WorkerKeepRunning()) return EndPath();
  if (MaterialPlans().plans.ContextRefresh) CollectPageTitles(Worker().progressDialog, 0);
  cablelists::CableListMemoryFree();
  PageLayerDisplay() = 1;
  WriteLayerBack();
  // A completed run gives the insertion scale back as a stopped one does.
  ScaleRestore();
  PageJobPageShow(kMaterialsPageKind, MaterialPlans().plans.StartPage);
  DataBaseSetErrorMapping(nullptr);
  ErrorLogClose();
  const int32_t errors = PageJobEndTexts();
  if (MaterialPlans().sound) MaterialGenerationSound(errors);
  g.running = 0;
  ListOutput().planPages = 0;
  Worker().busy = 0;
  return 0;
}

}  // namespace

// No exception leaves the worker: memory that runs out outside the list ends the run on
// the path of a stopped one, with the run's field current again.
DWORD WINAPI MaterialGenerationThread(LPVOID) {
  try {
    return GenerationRun();
  } catch (const std::bad_alloc&) {
    MemoryRanOut();
    if (!FieldUnit().fieldOpen && MaterialGeneration().running) RunFieldReopen(ListPage().page);
    return EndPath();
  }
}

void MaterialGenerateStart() {
  WorkerKeepRunningSet(0);
  MaterialGenerationState& g = MaterialGeneration();
  if (g.running || Worker().busy) {
    MessageBeep(0);
    return;
  }
  // Without a field noted by the dialog or the editor, this run alone writes the current one.
  const bool noted = ListRunField() > 0;
  if (!noted) ListRunField() = FieldUnit().currentField;
  MaterialPlansRecord& s = MaterialPlans().plans;
  Worker().savedPosition = POINT{s.PointX, s.PointY};
  Worker().moved = 0;
  HWND owner = g.owner ? g.owner : ModuleMainWindow();
  const int32_t pages = ProgressSettingsWord(kShowPagesWord), texts = ProgressSettingsWord(kShowTextsWord);
  ProgressOptionSet(kOptionShowPages, pages);
  ProgressOptionSet(kOptionShowTexts, texts);
  if (s.GenDlgClose && g.owner) ShowWindow(g.owner, SW_HIDE);
  PageJobRun(owner, "TervGeneralas", MaterialGenerationThread, PageProgressDlgProc);
  if (s.GenDlgClose && g.owner) ShowWindow(g.owner, SW_SHOW);
  if (Worker().moved) {
    s.PointX = Worker().savedPosition.x;
    s.PointY = Worker().savedPosition.y;
  }
  if (ProgressOption(kOptionShowPages) != pages) ProgressSettingsWordSet(kShowPagesWord, ProgressOption(kOptionShowPages));
  if (ProgressOption(kOptionShowTexts) != texts) ProgressSettingsWordSet(kShowTextsWord, ProgressOption(kOptionShowTexts));
  if (!noted) ListRunField() = 0;
}

}  // namespace materialsedit
