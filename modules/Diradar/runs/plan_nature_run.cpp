// The plan nature run: its worker and the field loop around the fitting module, which
// compares each field with the compare project and makes the fitting plans with their
// marks. The loop follows the total generation protocol; the device tables and the
// dBASE list at its end are the total generations themselves.
#include "plan_nature_run.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/analysis_state.h"
#include "base/analysis_log_lines.h"
#include "plannature/circuit_marking.h"
#include "appl_dll_vez_mu.h"
#include "plannature/diradar_cost_codes.h"
#include "cp1250.h"
#include "plannature/disposition_marks.h"
#include "docfiles/plan_kinds.h"
#include "fittingplans/fitting_place_data.h"
#include "frame/ell.h"
#include "frame/frame_utils.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "highlight.h"
#include "moduleentry/progress_dialogs.h"
#include "multi_field_run.h"
#include "base/diradar_page_redraw.h"
#include "pageprint/page_post_redraw.h"
#include "phase_sequencer.h"
#include "plan_nature.h"
#include "plannature/plan_nature_layers.h"
#include "base/place_run_text.h"
#include "plandata/plan_data.h"
#include "plans/error_log.h"
#include "pointfiles/point_files.h"
#include "record_api.h"
#include "segbase.h"
#include "stores/catalogues.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_state.h"
#include "total_generation.h"
#include "vizazave_generation.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kLastField = 254;
constexpr int kFieldText = 10202;
constexpr int32_t kMessageNothingToRun = 5051;
constexpr int32_t kCircuitMarkLayerStart = 17;
constexpr int32_t kFittingPageKind = 8;
// The disposition marks' work buffer.
constexpr size_t kDispositionWorkBytes = 797159;
// The settings record's words: the list kind of the total generations, the device table
// options.
constexpr int kListKindWord = 6642, kDeviceTableWord = 246, kCableTableWord = 250;

using FittingInit = decltype(&VizazaveGenMain);

int32_t g_kind = 0;
uint8_t g_savedMarks[255];
// The comparison the fitting module last returned; it lives until the run's end.
void* g_compare = nullptr;

std::string ShellText(int32_t id, const char* fallback) {
  char text[256] = "";
  ElSysString(id, text, sizeof text);
  return text[0] ? std::string(text) : cp1250::FromUtf8(fallback);
}

// The active block of the plan-nature record, which the box stored its working copy in.
const PlanNatureMethod* ActiveBlock() {
  Ell* ell = ModuleEll();
  if (!ell || !ell->PlanNature) return nullptr;
  return &ActivePlanNatureBlock(*reinterpret_cast<PlanNatureRecord*>(ell->PlanNature));
}

struct Methods {
  bool circuit = false, fitting = false, disposition = false;
  bool costCodes = false, deviceTables = false, dbaseList = false;
  int Count() const { return circuit + fitting + disposition; }
};

Methods ActiveMethods() {
  Methods m;
  const PlanNatureMethod* block = ActiveBlock();
  if (!block) return m;
  m.circuit = (block->Circuit.Set && g_kind == kPlanNatureRunAll) || g_kind == kPlanNatureRunCircuit;
  m.fitting = (block->Fitting.Set && g_kind == kPlanNatureRunAll) || g_kind == kPlanNatureRunFitting;
  m.disposition = (block->Disposition.Set && g_kind == kPlanNatureRunAll) || g_kind == kPlanNatureRunDisposition;
  m.costCodes = m.circuit && block->CostCode;
  m.deviceTables = m.circuit && block->DeviceTable && (SettingsWord(kDeviceTableWord) || SettingsWord(kCableTableWord));
  m.dbaseList = m.circuit && block->DBaseList;
  return m;
}

bool FieldTakesPart(int f) { return ProjectFieldTitles().flag[f - 1] == 2 && AnalysisFieldMarks()[f - 1]; }

int FieldsTakingPart() {
  int n = 0;
  for (int f = 1; f <= kLastField; ++f) n += FieldTakesPart(f);
  return n;
}

void RawWord(int offset, int32_t value) {
  if (uint8_t* s = ModuleSettingsRecord()) std::memcpy(s + offset, &value, sizeof value);
}

// The heading of a field's cost code changes in the log.
std::string CostCodeHeading() {
  return AnalysisText(534, "A készülékek, kábelek és sorkapcsok költségkódjának automatikus beállítása")
      .substr(0, 112);
}

// What the run does, under the log's heading of each field.
void PlanNatureRunLines() {
  if (!AnalysisLogHeadingLine(1)) return;
  const Methods m = ActiveMethods();
  if (m.circuit) AnalysisLogStepLine(531, 0);
  if (m.fitting) AnalysisLogStepLine(532, 0);
  if (m.disposition) AnalysisLogStepLine(533, 0);
  if (m.costCodes) AnalysisLogStepLine(534, 0);
  if (m.circuit && ActiveBlock()->DeviceTable) {
    if (SettingsWord(kDeviceTableWord)) AnalysisLogStepLine(221, 1);
    if (SettingsWord(kCableTableWord)) AnalysisLogStepLine(222, 1);
  }
  if (m.dbaseList) AnalysisLogStepLine(302, 1);
  AnalysisLogClose(0);
}

// The fitting module as the run holds it: loaded, its entries bound and started; every
// way out releases it in the order the module expects.
class FittingModule {
 public:
  ~FittingModule() {
    if (clear_) clear_();
    if (started_) init_(0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    if (started_ && CurrentFieldState().pageKind != 2) SelectCircuitPlanPages(2);
    if (library_) FreeLibrary(library_);
  }
  bool Load(bool withMade) {
    ApplDllVezMu* host = ModuleHost();
    const std::string path = std::string(host ? host->InstallationRoot : "C:\\") + "TarvoWin32\\Volmark\\Vizazave.Dll";
    library_ = LoadLibraryA(path.c_str());
    if (!library_) {
      GenerationLoadError(path.c_str());
      return false;
    }
    init_ = reinterpret_cast<FittingInit>(Bound("VizazaveGenMain"));
    collect_ = reinterpret_cast<VizazavePlanNatureCollect*>(Bound("PlanNature_Fields_Fitting_Collect"));
    clearEntry_ = reinterpret_cast<VizazaveCompareDataClear*>(Bound("FittingPlace_Clear_Compare_Data"));
    if (withMade) made_ = reinterpret_cast<VizazavePlanNatureMade*>(Bound("PlanNature_Fields_Fitting_Made"));
    return init_ && collect_ && clearEntry_ && (!withMade || made_);
  }
  bool Start() {
    HWND dialog = Worker().progressDialog;
    const int32_t refused = FittingModuleStart(init_, dialog);
    started_ = refused == 0;
    clear_ = started_ ? clearEntry_ : nullptr;
    return started_;
  }
  VizazavePlanNatureCollect* collect_ = nullptr;
  VizazavePlanNatureMade* made_ = nullptr;

 private:
  FARPROC Bound(const char* name) {
    FARPROC entry = library_ ? GetProcAddress(library_, name) : nullptr;
    if (!entry && !missing_) {
      missing_ = true;
      GenerationLoadError(name);
    }
    return entry;
  }
  HMODULE library_ = nullptr;
  FittingInit init_ = nullptr;
  VizazaveCompareDataClear* clearEntry_ = nullptr;
  VizazaveCompareDataClear* clear_ = nullptr;
  bool started_ = false, missing_ = false;
};

// The field's circuit diagrams made current with the data their marks read.
void CircuitPagesPrepare() {
  SelectCircuitPlanPages(2);
  BusWireDataRead();
  TerminalTypesRead();
  PageCountsLoad();
  LoadPlanDataList();
  WireTypesRead();
  TitleBlockLoadQuietly();
}


// One field of the loop; false when the run is to stop.
bool PlanNatureField(int f, FittingModule& fitting, const Methods& m) {
  if (AnalysisFieldOpenAndLog(f, 0, PlanNatureRunLines) != 0) return false;
  const PlaceStore& places = Places();
  if (places.count == 0) {
    AnalysisFieldWithoutPlaces(f);
    ProgressAdvance(1 + m.Count());
    return true;
  }
  const auto* designations = reinterpret_cast<const uint8_t*>(&ProjectFieldNames());
  const FieldTitleTable& titles = ProjectFieldTitles();
  const auto* planData = reinterpret_cast<const uint8_t*>(&PlanData().record);
  LoadPlanDataList();
  void* compare = nullptr;
  fitting.collect_(places.records.data(), places.count, designations, &titles, planData, &compare);
  if (compare) g_compare = compare;
  ProgressAdvance(1);
  if (!WorkerKeepRunning()) return false;
  PlaceOrderIndexBuild();
  if (m.circuit && compare) {
    CircuitPagesPrepare();
    const PlanNatureMethod* block = ActiveBlock();
    SelectMarkLayer(block->Circuit.LayerSet, block->Circuit.LayerName, kCircuitMarkLayerStart, 1);
    MarkCircuitPagesOfField(*static_cast<const fittingplans::FittingPlaceList*>(compare));
    ProgressAdvance(1);
    if (!WorkerKeepRunning()) return false;
    if (m.costCodes) {
      SetCostCodesOfField(*static_cast<const fittingplans::FittingPlaceList*>(compare), CostCodeHeading());
      ProgressAdvance(1);
    }
  }
  if (m.fitting) {
    CurrentFieldState().pageKind = kFittingPageKind;
    ApplDllVezMu* host = ModuleHost();
    if (host) host->PostRedrawHook = nullptr;
    fitting.made_(places.records.data(), places.count, designations, &titles, planData);
    ProgressAdvance(1);
    if (host) {
      host->PostRedrawHook = pageprint::PagePostRedraw;
      host->PreRedrawHook = PagePreRedraw;
    }
    if (!WorkerKeepRunning()) return false;
  }
  // The disposition step runs with or without a comparison: without one no device is
  // marked, but the drawings still lose their old marks, the place line is cleared and
  // the bar advances.
  if (m.disposition) {
    static const fittingplans::FittingPlaceList kNoComparison;
    MarkDispositionPagesOfField(compare ? *static_cast<const fittingplans::FittingPlaceList*>(compare) : kNoComparison);
    ProgressAdvance(1);
  }
  return true;
}

// A total generation at the run's end over the marked fields: the list kind and phase
// of the generation set for it and the list kind put back.
bool GenerationAtEnd(int32_t listKind, int32_t phase, int32_t keptField, int (*run)()) {
  CurrentProjectSettings().currentField = static_cast<uint8_t>(keptField);
  HibaNaplo(kErrorPlainText, "<--- ----------------------------------------- --->");
  const int32_t before = SettingsWord(kListKindWord);
  RawWord(kListKindWord, listKind);
  CurrentAnalysisRun().phase = phase;
  const int result = run();
  RawWord(kListKindWord, before);
  if (result != 0) return false;
  HibaNaplo(kErrorPlainText, ">--- ----------------------------------------- ---<");
  return true;
}

// The fields whose junctions into fields marked after them changed: their pages with
// such junctions marked again. False when the run is to stop.
bool CircuitSecondPass() {
  std::vector<int> again;
  for (int f = 1; f <= kLastField; ++f)
    if (FieldTakesPart(f) && FieldConnections(f).secondPass) again.push_back(f);
  if (again.empty()) return true;
  FieldProgressExpected() += static_cast<int32_t>(again.size());
  ProgressAdvance(0);
  for (int f : again) {
    if (!WorkerKeepRunning()) return false;
    if (PlanNatureSecondPassFieldOpen(f) != 0) return false;
    // The comparison grows field by field over the run and holds this field too.
    if (Places().count > 0 && g_compare) {
      CircuitPagesPrepare();
      const PlanNatureMethod* block = ActiveBlock();
      SelectMarkLayer(block->Circuit.LayerSet, block->Circuit.LayerName, kCircuitMarkLayerStart, 1);
      MarkCircuitPagesSecondPass(*static_cast<const fittingplans::FittingPlaceList*>(g_compare), f);
    }
    ProgressAdvance(1);
  }
  return WorkerKeepRunning();
}

}  // namespace

int PlanNatureSecondPassFieldOpen(int field) {
  return AnalysisFieldOpenAndLog(field, 0, [] {});
}

uint8_t RunPlanNatureFittingForFields(int32_t keptField) {
  HWND dialog = Worker().progressDialog;
  if (ProgressOption(kOptionShowTexts)) SetDlgItemTextA(dialog, kProgressInfoItem, ShellText(303, "Generálás...").c_str());
  SetDlgItemTextA(dialog, kProgressPageItem, "-");
  SetDlgItemTextA(dialog, kFieldText, "-");
  Worker().total = 0;
  Worker().count = 0;
  PageProgressAdvance(0);
  const Methods m = ActiveMethods();
  // The work buffer outlives the fitting module: it is freed last.
  struct WorkBuffer {
    HGLOBAL handle = nullptr;
    ~WorkBuffer() { TarvoMemFree(&handle); }
  } work;
  if (m.disposition && !TarvoMemLock(&work.handle, kDispositionWorkBytes)) return 1;
  FittingModule fitting;
  if (!fitting.Load(m.fitting) || !fitting.Start()) return 1;
  for (int f = 1; f <= kLastField; ++f) {
    if (!FieldTakesPart(f)) continue;
    if (!WorkerKeepRunning() || !PlanNatureField(f, fitting, m)) return 1;
  }
  if (!WorkerKeepRunning()) return 1;
  if (m.circuit && !CircuitSecondPass()) return 1;
  if (m.deviceTables && !GenerationAtEnd(1, 18, keptField, RunChartGenerationForFields)) return 1;
  if (m.dbaseList && WorkerKeepRunning() && !GenerationAtEnd(4, 20, keptField, RunDbaseListGenerationForFields))
    return 1;
  return 0;
}

DWORD WINAPI PlanNatureAnalysisWorker(LPVOID) {
  const int kept = CurrentProjectSettings().currentField;
  FieldSelectionSave(g_savedMarks);
  bool ok = FieldByFieldLogOpen();
  if (ok) {
    Worker().total = 0;
    Worker().count = 0;
    FieldConnectionsClear();
    g_compare = nullptr;
    const Methods m = ActiveMethods();
    const int fields = FieldsTakingPart();
    if (m.Count() == 0 || fields == 0) {
      ErrorListAddMessage(kMessageNothingToRun, 0, 0, 0);
    } else {
      FieldProgressExpected() =
          fields * (1 + m.Count() + m.costCodes + m.deviceTables + m.dbaseList);
      if (RunPlanNatureFittingForFields(kept) != 0) ok = false;
      else AnalysisFieldReopen(kept);
    }
  }
  if (!ok) AnalysisFieldReopen(kept);
  FieldSelectionRestore(g_savedMarks);
  AnalysisWorkerEnd(ok, AnalysisRunEndTexts);
  return 0;
}

int32_t RunPlanNatureAnalysis(int32_t kind) {
  if (Diradar().runGoing || Worker().busy) {
    MessageBeep(MB_OK);
    return 0;
  }
  WorkerKeepRunningSet(0);
  g_kind = kind;
  AnalysisProgressRun(ModuleMainWindow(), "PlanNature_M", PlanNatureAnalysisWorker);
  ApplPageToolSet(-1, 0, 0);
  g_kind = kPlanNatureRunNone;
  return 1;
}
