// The roads into a fitting plan generation: the per-field total generation with its
// check of the places left out, the loop over the selected places, the switch to a place
// and the fixed order of the steps of one place.
#include "fittingplans/fitting_plans.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "cp1250.h"
#include "../drawing/device_blocks.h"
#include "../drawing/fitting_cables.h"
#include "frame/ell.h"
#include "../model/fitting_settings.h"
#include "../model/potencial_list.h"
#include "../lists/circuit_wire_pages.h"
#include "../drawing/connection_passes.h"
#include "fittingplans/strip_pages.h"
#include "../model/plan_nature_fitting.h"
#include "fittingplans/junction_lists.h"
#include "../model/potencial_list.h"
#include "../model/wire_list.h"
#include "../lists/wire_list_dbase.h"
#include "../model/wire_list_settings.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "moduleentry/module_entry.h"
#include "docfiles/plan_kinds.h"
#include "plandata/plan_data.h"
#include "plans/error_log.h"
#include "record_api.h"
#include "plans/page_context.h"
#include "plans/page_progress.h"
#include "plans/stamp_variables.h"
#include "plandata/stamp.h"
#include "stores/designations.h"
#include "stores/field_records.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_records.h"
#include "stores/project_services.h"
#include "stores/project_state.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace fittingplans {

namespace {

constexpr int32_t kProgressPlaceItem = 10504;
constexpr int32_t kMessageUnselectedWithPages = 909;
constexpr int32_t kMessageNothingSelected = 910;
constexpr int32_t kHeadingText = 293;
constexpr int32_t kHiddenDrawingOption = 0x10000;

const PlaceRecord* Record(int32_t index) {
  const FittingGenerationState& g = FittingGeneration();
  if (!g.places || index < 0 || index >= g.placeCount) return nullptr;
  return &g.places[index];
}

bool Defined(const PlaceRecord& p) { return p.order > 0 && p.planned != 0; }

// The field's places in order-number order.
void OrderIndexBuild() {
  FittingGenerationState& g = FittingGeneration();
  g.orderCount = 0;
  for (int32_t i = 0; i < g.placeCount && g.orderCount < 255; ++i)
    if (g.places[i].order > 0) g.order[g.orderCount++] = i;
  std::stable_sort(g.order, g.order + g.orderCount,
                   [&](int32_t a, int32_t b) { return g.places[a].order < g.places[b].order; });
}

// The place store of the module mirrors the field's table, so that the designations and
// page lists of the store name the places the driver passed.
void PlaceStoreMirror() {
  const FittingGenerationState& g = FittingGeneration();
  PlaceStore& s = Places();
  s.count = g.placeCount;
  s.records.assign(g.places, g.places + g.placeCount);
  s.records.emplace_back();
  PlaceOrderIndexBuild();
}

// The keep-running word polled between places.
bool Running() { return WorkerKeepRunning(); }

// The page in work registered as the drawing of a hidden window: bit 16 of the host's
// option word tells the store so while it is written.
void PageRegisterHidden(int32_t page) {
  ApplDllVezMu* host = ModuleHost();
  const int32_t kept = host ? host->SystemOptionBits : 0;
  if (host) host->SystemOptionBits |= kHiddenDrawingOption;
  PageNumberRegister(page);
  if (host) host->SystemOptionBits = kept;
}

void ProgressPlaceText(HWND progressDialog, const char* text) {
  if (progressDialog) SetDlgItemTextA(progressDialog, kProgressPlaceItem, text);
}

}  // namespace

bool FittingPlaceTakesPart(const PlaceRecord& place) { return Defined(place) && place.PlaceGenerationMark != 0; }

bool FittingKeepRunning() { return WorkerKeepRunning(); }

void LogMarksRedrawHook(HDC dc) {
  ProjectServices().logViewerDrawLogElem(dc, CurrentProjectSettings().currentField, 0, CurrentFieldState().pageNumber);
}

void FittingPlaceLine(int32_t recordIndex, char* out, size_t size) {
  const FittingGenerationState& g = FittingGeneration();
  const PlaceRecord* p = Record(recordIndex);
  if (!p || size == 0) return;
  char line[160] = "";
  AppendFieldPrefix(line);
  const int fieldIndex = p->field > 0 ? p->field - 1 : 0;
  if (fieldIndex < 0 || !g.fieldNames) std::strcat(line, "ME??");
  else std::strcat(line, FittingFieldName(fieldIndex + 1).c_str());
  char sign[64] = "";
  PlaceSignText(1, recordIndex + 1, CurrentFieldState().placeMark, sign);
  std::strncat(line, sign, sizeof line - std::strlen(line) - 1);
  std::strncat(line, "  -  ", sizeof line - std::strlen(line) - 1);
  char title[34] = {};
  std::memcpy(title, p->description, sizeof p->description);
  std::strncat(line, title, sizeof line - std::strlen(line) - 1);
  std::snprintf(out, size, "%s", line);
}

void FittingPlacesUse(const PlaceRecord* places, int32_t placeCount) {
  FittingGenerationState& g = FittingGeneration();
  g.places = places;
  g.placeCount = places ? std::clamp(placeCount, 0, 255) : 0;
  OrderIndexBuild();
}

void SelectFittingPlace(int32_t placeNumber, int32_t load) {
  FittingGenerationState& g = FittingGeneration();
  placeNumber = std::max(placeNumber, 0);
  g.currentPlace = placeNumber;
  CurrentFieldState().placeNumber = static_cast<int16_t>(placeNumber);
  g.currentFieldIndex = 0;
  g.currentElement = 0;
  if (const PlaceRecord* p = placeNumber > 0 ? Record(placeNumber - 1) : nullptr) {
    g.currentFieldIndex = p->field > 0 ? p->field - 1 : 0;
    g.currentElement = p->valueA;
  }
  Places().currentPlace = std::max(placeNumber, 1);
  Places().currentIndex = std::max(placeNumber - 1, 0);
  // The page store follows the place: its fitting pages lie under its element.
  if (placeNumber > 0) SelectFittingPlanPages(placeNumber);
  if (!load) return;
  PageCountsLoad();
  LoadPlanDataList();
  PageTitlesLoad();
  g.pageChanged = 0;
  g.placeSwitched = 1;
}

int32_t UnselectedPlaceCheck() {
  const FittingGenerationState& g = FittingGeneration();
  const bool checkOff = (FittingSettingByte(kFitUnselectedCheckByte) & 8) != 0;
  uint8_t flagged[255] = {};
  int counted = 0;
  int found = 0;
  const int32_t kept = g.currentPlace;
  for (int32_t k = 0; k < g.orderCount; ++k) {
    const int32_t i = g.order[k];
    const PlaceRecord& p = g.places[i];
    if (!Defined(p)) continue;
    ++counted;
    if (p.PlaceGenerationMark != 0) continue;
    if (checkOff) {
      ++found;
      continue;
    }
    SelectFittingPlace(i + 1, 0);
    PageCountsLoad();
    if (PageList().currentCount > 0) {
      flagged[i] = 1;
      ++found;
    }
  }
  int32_t message = 0;
  if (checkOff && found == counted) message = kMessageNothingSelected;
  if (!checkOff && found > 0) message = kMessageUnselectedWithPages;
  if (message != 0) {
    ErrorListAddMessage(message, -1, -1, -1);
    char heading[64] = "";
    ElSysString(kHeadingText, heading, sizeof heading - 2);
    if (!heading[0]) std::snprintf(heading, sizeof heading, "%s", cp1250::FromUtf8("Szerelési helyek").c_str());
    std::strcat(heading, ":");
    HibaNaplo(0, heading);
    for (int32_t k = 0; k < g.orderCount; ++k) {
      const int32_t i = g.order[k];
      if (!Defined(g.places[i])) continue;
      if (message == kMessageUnselectedWithPages && !flagged[i]) continue;
      SelectFittingPlace(i + 1, 0);
      LoadFieldGroupTexts(FittingGeneration().currentFieldIndex);
      char line[160];
      FittingPlaceLine(i, line, sizeof line);
      HibaNaplo(0, line);
    }
  }
  SelectFittingPlace(kept, 0);
  return message;
}

void GenerateSelectedPlaces(HWND progressDialog) {
  FittingGenerationState& g = FittingGeneration();
  // The graphic base's paste scale factors are the user's again after the places.
  struct PasteFactorsKept {
    BaseState* base = ModuleBaseState();
    double kept[2] = {1, 1};
    PasteFactorsKept() {
      if (base) kept[0] = base->PasteFactors[0], kept[1] = base->PasteFactors[1];
    }
    ~PasteFactorsKept() {
      if (base) base->PasteFactors[0] = kept[0], base->PasteFactors[1] = kept[1];
    }
  } paste;
  g.displayFlag = 0;
  for (int32_t k = 0; k < g.orderCount; ++k) {
    const int32_t i = g.order[k];
    if (!FittingPlaceTakesPart(g.places[i])) continue;
    SelectFittingPlace(i + 1, 1);
    LoadFieldGroupTexts(g.currentFieldIndex);
    char line[160];
    FittingPlaceLine(i, line, sizeof line);
    ProgressPlaceText(progressDialog, line);
    // The place's heading and jobs go into the run's log, which stays open for the
    // run: only the file is let go of.
    if (ErrorLogOpenAppend() == 0) {
      WriteGenerationJobList();
      ErrorLogFileRelease();
    }
    GenerateFittingPlace(0);
    PageProgressAdvance(1);
    if (!Running()) break;
  }
  SetWriteGrafikType(0);
}

void FittingFieldGeneration(const PlaceRecord* places, int32_t placeCount, const uint8_t* fieldNames,
                            const void* projectFields, const uint8_t* planData) {
  FittingGenerationState& g = FittingGeneration();
  FittingPlacesUse(places, placeCount);
  // The caller's table serves this field's generation only: the module's own comes back
  // at its end, so that nothing is left aimed at a table its owner may free.
  struct OwnNamesBack {
    const uint8_t* own;
    ~OwnNamesBack() { FittingGeneration().fieldNames = own; }
  } ownNamesBack{g.fieldNames};
  g.fieldNames = fieldNames;
  g.projectFields = projectFields;
  // The analysis opened the field before the call: its number, in the settings record,
  // names the folder of the field's work files and pages.
  GenerationFieldTakeOver(nullptr, 0, reinterpret_cast<const char*>(fieldNames));
  g.planData = planData;
  if (ApplDllVezMu* host = ModuleHost()) host->PreRedrawHook = LogMarksRedrawHook;
  g.choice = kFitGenerateAll;
  PlaceStoreMirror();
  BusWireDataRead();
  TerminalTypesRead();
  WireTypesRead();
  UnselectedPlaceCheck();
  g.progressDone = 0;
  g.progressTotal = 0;
  for (int32_t k = 0; k < g.orderCount; ++k)
    if (FittingPlaceTakesPart(g.places[g.order[k]])) ++g.progressTotal;
  const Ell* ell = ModuleEll();
  if (ell && ell->PlanNature && ell->PlanNature[0] != 0) {
    g.progressTotal *= 2;
    const AnalysisLogJoin log;
    ChangeMarkStyleTake();
    CollectReferencePlaces(0);
    RunAllPlacesComparison();
    FittingPlaceClearCompareData();
    return;
  }
  GenerateSelectedPlaces(g.progressDialog);
}

FittingStepOptions FittingStepOptionsRead() {
  FittingStepOptions o;
  o.devices = FittingSettingWord(kFitDevicesOption) != 0;
  o.stripReport = FittingSettingWord(kFitStripReportOption) != 0;
  o.cables = FittingSettingWord(kFitCablesOption) != 0;
  o.circuitWires = FittingSettingWord(kFitCircuitWiresOption) != 0;
  o.connectionList = FittingSettingWord(kFitConnectionListOption) != 0;
  LoadChainingListSettings();
  o.chainingList = CurrentChainingListSettings().generate != 0;
  // The wire list settings' switch: on unless the designer turned it off.
  LoadWireListSettings();
  o.wireListDbase = CurrentWireListSettings().potListGen != 0;
  return o;
}

void GenerateFittingPlace(int32_t registerPage) { GenerateFittingPlaceJobs(registerPage, false); }

void GenerateFittingPlaceJobs(int32_t registerPage, bool fromPlaceData) {
  FittingGenerationState& g = FittingGeneration();
  const int32_t c = g.choice;
  const bool all = c == kFitGenerateAll;
  const FittingStepOptions o = all ? FittingStepOptionsRead() : FittingStepOptions{};
  const bool devices = o.devices || c == kFitGenerateDevices;
  const bool report = o.stripReport || c == kFitGenerateStripReport;
  const bool cables = o.cables || c == kFitGenerateCables;
  const bool wires = o.circuitWires || c == kFitGenerateCircuitWires;
  const bool connections = o.connectionList || c == kFitGenerateConnectionList;
  const bool chaining = o.chainingList || c == kFitGenerateChainingList;
  const bool dbase = o.wireListDbase || c == kFitGenerateWireListDbase;

  // The compared place's lists come whole from its record: nothing is collected while its
  // pages are drawn.
  const bool lists = connections || dbase;
  PotencialListStart(lists && !fromPlaceData ? 1 : 0);
  if (FittingShortRoad(o, c)) {
    if (fromPlaceData) TakeWiresForList();
    else PotencialListFinish();
    if (Running()) ExportWireListDbase();
    PotencialListEnd();
    return;
  }
  WireListStart(wires && !fromPlaceData);
  if (registerPage == 1) PageRegisterHidden(CurrentFieldState().pageNumber);
  CurrentFieldState().pageNumber = 0;
  ClearMarkerContextList();
  if (devices && Running()) DrawFittingDevices();
  if (report && Running()) ReportTerminalStripChanges();
  if (cables && Running()) GenerateFittingCables();
  if (wires && Running()) {
    if (fromPlaceData) {
      WireListStart(true);
      TakeBusLinksForList();
    }
    WireListResolveGroups();
    GenerateCircuitWirePages();
  }
  WireListRelease();
  if (!fromPlaceData) PotencialListFinish();
  else if (lists) TakeWiresForList();
  if (connections && Running()) PotencialListPagesDraw();
  if (chaining && Running()) DrawChainingListPages(c);
  if (Running()) {
    SaveMarkerContextList();
    if (dbase) ExportWireListDbase();
  }
  PotencialListEnd();
  // The pages above the ones this run made go; a run that made none (no step of the
  // "all" generation set) leaves the place's pages as they are.
  if (Running() && CurrentFieldState().pageNumber > 0) SurplusPageFilesDelete();
}

}  // namespace fittingplans
