// The worker of the BELIX export jobs, the run's progress total and the plan check job.
#include "belix/belix_worker.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "belix/belix_export.h"
#include "belix/belix_page_compile.h"
#include "base/belix_settings.h"
#include "belix/voltage_level_check.h"
#include "cp1250.h"
#include "drawing_settings_record.h"
#include "drawing_size.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "highlight.h"
#include "pages/page_marker.h"
#include "iec/page_fields.h"
#include "pages/one_page_view.h"
#include "pages/page_buffers.h"
#include "plans/error_log.h"
#include "record_api.h"
#include "segbase.h"
#include "stores/catalogues.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/page_lists.h"
#include "stores/project_state.h"
#include "stationbus/topology_lists.h"
#include "utility/utility_jobs.h"
#include "utilitymode/utility_mode.h"
#include "view.h"
#include "window_redraw.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kCheckDevices = 4090;

std::atomic<bool> g_running{false};
char g_job = kBelixAllJobs;

void LogLine(const char* text) { HibaNaplo(kErrorPlainText, text); }

int32_t FieldSingleLinePages() {
  const int32_t count = PageList().currentCount;
  return count < 0 ? 0 : (count > kSingleLinePageTable ? kSingleLinePageTable : count);
}

// The paste factors of the base state at 1.0 while the jobs run.
struct PasteFactorsOne {
  double kept[2] = {1.0, 1.0};
  BaseState* state = ModuleBaseState();
  PasteFactorsOne() {
    if (state == nullptr) return;
    std::memcpy(kept, state->PasteFactors, sizeof kept);
    const double one[2] = {1.0, 1.0};
    std::memcpy(state->PasteFactors, one, sizeof one);
  }
  ~PasteFactorsOne() {
    if (state) std::memcpy(state->PasteFactors, kept, sizeof kept);
  }
  PasteFactorsOne(const PasteFactorsOne&) = delete;
  PasteFactorsOne& operator=(const PasteFactorsOne&) = delete;
};

// Steps 5.1-5.5 of a run, each while the run goes on; false at the first job that stops.
bool JobsRun(const BelixJobSwitches& jobs) {
  const bool pages = jobs.loadCheck || jobs.compile;
  if (pages && WorkerKeepRunning()) {
    if (CreateSingleLinePageBuffers() != 0 || LoadSingleLinePages() != 0) return false;
  }
  if (jobs.loadCheck && WorkerKeepRunning() && CheckSingleLinePages() != 0) return false;
  if (jobs.compile && WorkerKeepRunning() && CompileSinglePagesOnOne() != 0) return false;
  if (pages && WorkerKeepRunning()) PageMemoriesFree();
  if (jobs.exportXml && WorkerKeepRunning() && WriteBelixXmlExport() != 0) return false;
  return WorkerKeepRunning();
}

void SummaryLog() {
  const WorkerState& worker = Worker();
  char line[160];
  std::snprintf(line, sizeof line, "Végrehajtott feladatok száma: %i/(%i)."_cp, static_cast<int>(worker.count),
                static_cast<int>(worker.total));
  LogLine(line);
}

// Shown once nothing is left to do but the end: the relabelled button then closes the
// dialog rather than stopping a run that is still putting things back.
void SummaryShow(int32_t errors) {
  // Whether or not the run showed its texts, the end is shown.
  WorkerState& worker = Worker();
  if (worker.progressDialog == nullptr) return;
  SetDlgItemTextA(worker.progressDialog, kProgressInfoItem, "A kijelölt feladat(-ok) végrehajtása kész!"_cp);
  char line[160];
  std::snprintf(line, sizeof line, "Végrehajtáskor észlelt hibák száma: %i."_cp, static_cast<int>(errors));
  SetDlgItemTextA(worker.progressDialog, kProgressStatusItem, line);
  SetDlgItemTextA(worker.progressDialog, IDCANCEL, "Kilépés"_cp);
}

// The drawing, view and colours as the dialog left them.
void DrawingContextRestore() {
  SingleLinePageBufferState& buffers = SingleLinePageBuffers();
  SetDrawingSize();
  BaseState* state = ModuleBaseState();
  const double* view = buffers.dialogView;
  if (state && view[2] > view[0] && view[3] > view[1]) std::memcpy(state->ViewRect, view, sizeof buffers.dialogView);
  ViewSet();
  SetDrawLight();
  SetSrollButtom();
  if (!BelixSettings().Graphics) return;
  // The dialog switched the module's redraw hook off; the page's marks come with this
  // redraw all the same.
  ApplDllVezMu* host = ModuleHost();
  HostDcHook kept = host ? host->PreRedrawHook : nullptr;
  if (host) host->PreRedrawHook = SingleLinePreRedrawHook;
  WindowRedraw();
  if (host) host->PreRedrawHook = kept;
}

}  // namespace

BelixJobSwitches BelixJobSwitchesOf(char job) {
  const BelixXmlSettings& s = BelixSettings();
  const bool all = job == kBelixAllJobs;
  BelixJobSwitches jobs;
  jobs.exportXml = (s.WriteXML && all) || job == kBelixExportJob;
  jobs.loadCheck = (s.PlanCheck && all) || job == kBelixCheckJob || jobs.exportXml;
  jobs.compile = (s.MadeOnePage && all) || job == kBelixCompileJob;
  return jobs;
}

int32_t BelixJobTotal(const BelixJobSwitches& jobs, int32_t pages) {
  const bool buffers = jobs.loadCheck || jobs.compile;
  int32_t total = 0;
  if (buffers) total += 5 * pages;
  if (jobs.loadCheck) total += 8 * pages;
  if (jobs.compile) total += 16 * pages + 12;
  if (buffers) total += pages;
  if (jobs.exportXml) total += 3;
  return total;
}

char& BelixJobLetter() { return g_job; }
bool BelixJobRunning() { return g_running.load(); }

int32_t BelixJobTotals() {
  ProgressInfoText("XML export feladatok összegzése."_cp);
  const BelixJobSwitches jobs = BelixJobSwitchesOf(g_job);
  if (jobs.loadCheck) {
    if (!WorkerKeepRunning()) return 1;
    const int unit = FieldUnit().unit;
    LetterListStore& lists = LetterLists();
    if (SignCodesRead(unit) >= 0) {
      const std::vector<SignCodeEntry> codes(lists.codes, lists.codes + lists.codeCount);
      for (const SignCodeEntry& letter : codes) {
        if (!WorkerKeepRunning()) return 1;
        SignNumbersRead(unit, letter.group);
      }
    }
  }
  PageCountsLoad();
  Worker().total = BelixJobTotal(jobs, FieldSingleLinePages());
  return WorkerKeepRunning() ? 0 : 1;
}

int32_t CheckSingleLinePages() {
  ProgressInfoText("Egyvonalas tervlapok ellenőrzése."_cp);
  LogLine("");
  LogLine("--- Egyvonalas tervek ellenőrzésének megkezdése:"_cp);
  if (!WorkerKeepRunning()) return 1;
  if (BelixCataloguesOpen() != 0) return 1;
  SingleLinePageBufferState& buffers = SingleLinePageBuffers();
  FieldStateRecord& state = CurrentFieldState();
  const int16_t keptPage = state.pageNumber;
  RecordBufferDesc* working = DrawingDataAdressExt(nullptr, 0);
  const bool graphics = BelixSettings().Graphics != 0;
  std::vector<uint8_t> met(kCheckDevices, 0);
  bool stopped = false;
  for (int32_t page = 1; page <= buffers.count; ++page) {
    if (!WorkerKeepRunning()) {
      stopped = true;
      break;
    }
    if (buffers.pages[page - 1].memoryHandle == nullptr) continue;
    char line[96];
    std::snprintf(line, sizeof line, "A %i. egyvonalas tervlap ellenőrzése."_cp, page);
    ProgressStatusText(line);
    DrawingDataAdressExt(&buffers.pages[page - 1], 1);
    state.pageNumber = static_cast<int16_t>(page);
    if (graphics) SingleLinePageShow(page);
    VoltageLevelPageCheck(met.data(), 1);
    PageProgressAdvance(8);
  }
  if (!stopped && WorkerKeepRunning()) {
    UnplacedDevicesReport(met.data());
    LogLine("--- Egyvonalas tervek ellenőrzésének befejezése:"_cp);
  }
  // The settings of the page kind that was current, the page and the working drawing.
  ApplDllVezMu* host = ModuleHost();
  const OnePageViewState& view = OnePageView();
  if (host && host->DrawingSettingsRecord && view.savedDrawing != nullptr)
    std::memcpy(host->DrawingSettingsRecord, &view.savedSettings[keptPage == 1 ? 0 : 1], sizeof(DrawingSettings));
  PageFieldListClear();
  stationbus::DotListClear();
  state.pageNumber = keptPage;
  if (working != nullptr) DrawingDataAdressExt(working, 1);
  DataBaseUnitCloseQuiet(utilitymode::kSymbolCatalogueUnit);
  DataBaseUnitCloseQuiet(utilitymode::kDeviceCatalogueUnit);
  return 0;
}

DWORD WINAPI BelixExportWorker(LPVOID) {
  WorkerState& worker = Worker();
  g_running = true;
  worker.busy = 1;
  worker.count = 0;
  worker.total = 0;
  const BelixXmlSettings& s = BelixSettings();
  if (WriteErrorLogHeader(worker.progressDialog, FieldUnit().currentField, s.XmlErrorFile,
                          "TarvoCAD VOLMARK egyvonalas terv exportálása."_cp) == 0) {
    ErrorLogWriteStartTime();
    const DataBaseErrorMapping kept = DataBaseSetErrorMapping(HibaNaplo);
    LogLine("TarvoCAD VOLMARK egyvonalas terv exportálása DUNO/TIVAR BELIX rendszerbe:"_cp);
    PageTableClear();
    bool finished = false;
    int32_t errors = 0;
    {
      PasteFactorsOne scales;
      PageNumberRegister(CurrentFieldState().pageNumber);
      finished = BelixJobTotals() == 0 && WorkerKeepRunning() && JobsRun(BelixJobSwitchesOf(g_job));
      errors = static_cast<int32_t>(ErrorLog().errorCount);
      if (finished) SummaryLog();
      if (!WorkerKeepRunning()) LogLine("A kiértékelés félbeszakítva!!!"_cp);
      PageMemoriesFree();
      DrawingContextRestore();
      ErrorLogClose();
      DataBaseSetErrorMapping(kept);
    }
    if (finished && WorkerKeepRunning()) SummaryShow(errors);
  }
  g_running = false;
  if (WorkerKeepRunning())
    worker.busy = 0;
  else
    WorkerFinish(kWorkerEndedCommand);
  return 0;
}
