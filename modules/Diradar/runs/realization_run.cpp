// The realization run: its worker, the loop over the selected fields, the passes over the
// plan kinds of a field, the sign deletion of a page and the title block data of a plan.
#include "realization_run.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/analysis_log_lines.h"
#include "base/analysis_state.h"
#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "docfiles/plan_kinds.h"
#include "frame/ell.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "highlight.h"
#include "marked_plans.h"
#include "moduleentry/progress_dialogs.h"
#include "multi_field_run.h"
#include "base/diradar_page_redraw.h"
#include "pageprint/page_post_redraw.h"
#include "phase_sequencer.h"
#include "base/place_run_text.h"
#include "plandata/plan_data.h"
#include "plandata/stamp.h"
#include "plandata/technical_plan_database.h"
#include "plans/error_log.h"
#include "plans/marker_shell.h"
#include "plans/page_context.h"
#include "plans/stamp_variables.h"
#include "realization_fixing.h"
#include "record_api.h"
#include "segbase.h"
#include "stores/designations.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_state.h"
#include "total_generation.h"
#include "volmarkmain.h"
#include "view.h"
#include "window_redraw.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kLastField = 254;
constexpr int kFieldText = 10202;
constexpr int kPlaceText = 10504;
constexpr int32_t kMessageNothingToRun = 5051;
constexpr int32_t kMessageSignUsed = 807;
constexpr int32_t kMessageNoSign = 808;
constexpr int kPlanKinds = 8;
constexpr int kSignWordPages = 512;
constexpr int32_t kNoMarker = -1;
constexpr int kFirstMarker = 2, kLastMarker = 29;

// The block's flags by what they mean.
enum PlanIndex { kRegister, kCircuit, kDisposition, kFitting, kSingleLine, kTechnical, kCableList, kMaterial, kPlaces };
enum SignIndex { kSignsSet, kBreakDown, kConstruction, kAutomatic, kHand, kMark, kList, kActive };
enum CostIndex { kCostSet, kCostDevice, kCostCable, kCostTerminal, kCostPlaceBoard };
enum FixedIndex { kFixedSet, kFixedCable, kFixedTerminal };

struct RunState {
  int32_t mode = 0;
  PlanNatureRealization block{};
  RealizationGroups groups;
  uint8_t savedMarks[255] = {};
  // The place whose layout or fitting pages are walked, for the location lines.
  std::string placeDesignation, placeName;
};
RunState g_run;

bool Active(uint8_t set, int32_t mode, int32_t own) { return set && (mode == 1 || mode == own); }

int PlanKindsChosen(const PlanNatureRealization& w) {
  int n = 0;
  for (int i = 0; i < kPlanKinds; ++i) n += w.Plans[i] != 0;
  return n;
}

bool FieldTakesPart(int f) { return ProjectFieldTitles().flag[f - 1] == 2 && AnalysisFieldMarks()[f - 1]; }

bool Stopped() { return !WorkerKeepRunning(); }

MarkerState* Markers() {
  Ell* ell = ModuleEll();
  return ell && ell->MarkerState ? reinterpret_cast<MarkerState*>(ell->MarkerState) : nullptr;
}

std::string Bounded(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

// The stored fields are fixed-width: a text that fills its field keeps its last byte.
void TextSet(char* to, size_t size, const char* from) {
  std::memset(to, 0, size);
  std::memcpy(to, from, strnlen(from, size));
}

// What the run does, under the log's heading of each field.
void RealizationRunLines() {
  if (!AnalysisLogHeadingLine(1)) return;
  const RealizationGroups& g = g_run.groups;
  if (g.signs) AnalysisLogStepLine(535, 0);
  if (g.costCodes) AnalysisLogStepLine(536, 0);
  if (g.fixed) AnalysisLogStepLine(537, 0);
  if (g.data) AnalysisLogStepLine(538, 0);
  AnalysisLogClose(1);
}

void GroupNamesShow() {
  if (!ProgressOption(kOptionShowTexts)) return;
  const RealizationGroups& g = g_run.groups;
  std::string names;
  auto add = [&names](const std::string& name) { names += (names.empty() ? "" : ", ") + name; };
  if (g.signs) add(AnalysisText(539, "Jelek törlése"));
  if (g.costCodes) add(AnalysisText(540, "Költségkód 'Meglévő'-re"));
  if (g.fixed) add(AnalysisText(541, "Rögzítés"));
  if (g.data) add(AnalysisText(542, "Tervadatok"));
  SetDlgItemTextA(Worker().progressDialog, kProgressInfoItem, names.c_str());
}

// The plan data list of the current page set: its place is the page set's, which the
// selection of the pages gave.
void PlanDataOfPagesLoad() {
  const PageStoreSelector& page = CurrentPageStoreSelector();
  PlanData().address = PlanDataAddress{page.unit, page.element, page.level, page.planDataSegment};
  LoadPlanDataList();
}

void PageRedraw() {
  if (!ProgressOption(kOptionPagesShown)) return;
  ViewSet();
  FastWindowRedraw();
}

// One page set of the field: its signs and its title block data as the groups say.
void PageSetRun(bool& toLoad) {
  if (g_run.groups.signs && !Stopped()) RealizationSignDeletePages(toLoad);
  if (g_run.groups.data && !Stopped()) RealizationDataStampsApply(toLoad);
}

// The marker list of the field, when the block clears it.
void MarkerListRun() {
  const PlanNatureRealization& w = g_run.block;
  if (!w.SignDelete[kMark] || !w.SignDelete[kList] || !RealizationMarkerListAllowed(w)) return;
  MarkerState* state = Markers();
  if (!state) return;
  if (w.SignDelete[kActive] == 0) {
    HibaNaplo(kErrorPlainText, AnalysisText(559, "A mező összes jelölője törölve a jelölők listájából.").c_str());
  } else if (state->SelectedKind >= kFirstMarker && state->SelectedKind <= kLastMarker) {
    char line[200];
    std::snprintf(line, sizeof line, AnalysisText(558, "A(z) '%s' jelölő törölve a mező jelölőinek listájából.").c_str(),
                  Bounded(state->Kinds[state->SelectedKind].Name, MARKER_NAME_SIZE).c_str());
    HibaNaplo(kErrorPlainText, line);
  }
  if (RealizationMarkerListClear(*state, w)) SaveFieldMarkeredPlanState(FieldUnit().unit);
}

void LayoutPagesOfPlaces(bool fitting) {
  const RealizationGroups& g = g_run.groups;
  HWND dialog = Worker().progressDialog;
  const PlaceStore& places = Places();
  for (int o = 0; o < kPlaceMaximum && !Stopped(); ++o) {
    const int32_t p = places.order[o];
    if (p < 0 || p >= places.count) continue;
    const PlaceRecord& place = places.records[static_cast<size_t>(p)];
    if (place.order <= 0 || place.planned == 0) continue;
    if (g_run.block.Plans[kPlaces] == 1 && !place.PlaceGenerationMark) continue;
    if (fitting) SelectFittingPlanPages(p + 1);
    else SelectLayoutPlanPages(p + 1);
    PageCountsLoad();
    CurrentPlace().place = p + 1;
    CurrentPlace().fieldIndex = PlaceFieldIndex(p);
    g_run.placeName = Bounded(place.name, sizeof place.name);
    const std::string shown = PlaceRunText(p, g_run.placeName, &g_run.placeDesignation);
    SetDlgItemTextA(dialog, kPlaceText, shown.c_str());
    bool toLoad = true;
    PageSetRun(toLoad);
  }
  SetDlgItemTextA(dialog, kPlaceText, "");
  g_run.placeDesignation.clear();
  g_run.placeName.clear();
  PageProgressAdvance(g.signs + g.data);
}

void TechnicalPlansRun() {
  const RealizationGroups& g = g_run.groups;
  if (OpenTechnicalPlanDatabase(Worker().progressDialog, 0, 1) == 0) {
    ReadTechnicalPlanIndex(0);
    const TechnicalPlanState& plans = TechnicalPlans();
    const std::vector<int16_t> numbers(plans.numbers, plans.numbers + std::max<int16_t>(0, plans.count));
    for (int16_t number : numbers) {
      if (Stopped()) break;
      SelectGeneralPlanPages(number);
      PageCountsLoad();
      bool toLoad = true;
      PageSetRun(toLoad);
    }
  }
  if (TechnicalPlans().databaseOpen) CloseTechnicalPlanDatabase();
  PageProgressAdvance(g.signs + g.data);
}

// The circuit diagrams: the signs of kinds 1, 3 and 4, then kind 2 with the cost codes,
// the fixing and its signs on one page loop, and its title block data.
void CircuitPlansRun() {
  const PlanNatureRealization& w = g_run.block;
  const RealizationGroups& g = g_run.groups;
  const bool circuitSigns = w.Plans[kCircuit] && g.signs;
  if (circuitSigns)
    for (int kind : {1, 3, 4}) {
      if (Stopped()) return;
      SelectCircuitPlanPages(kind);
      PageCountsLoad();
      bool toLoad = true;
      RealizationSignDeletePages(toLoad);
    }
  if (Stopped()) return;
  SelectCircuitPlanPages(2);
  PageCountsLoad();
  const RealizationFixOptions options = RealizationFixOptionsOf(w, g);
  if (circuitSigns || options.Any()) {
    if (ProgressOption(kOptionPagesShown)) {
      BusWireDataRead();
      TerminalTypesRead();
      PlanDataOfPagesLoad();
    }
    TitleBlockLoadQuietly();
    ApplDllVezMu* host = ModuleHost();
    if (host) host->PostRedrawHook = pageprint::PagePostRedraw;
    CostCodeFixCircuitPages(options);
    if (host) host->PostRedrawHook = nullptr;
  }
  PageProgressAdvance(circuitSigns + options.deviceExisting + options.cableExisting + options.terminalExisting +
                      options.placeExisting + options.cableFixed + options.terminalFixed);
  ProgressAdvance(g.costCodes + g.fixed);
  if (Stopped()) return;
  if (w.Plans[kCircuit] && g.data) {
    bool toLoad = true;
    RealizationDataStampsApply(toLoad);
    PageProgressAdvance(1);
  }
}

std::string LocationLine(int32_t labelId, const char* labelDefault, const std::string& value) {
  std::string label = AnalysisText(labelId, labelDefault);
  if (label.size() < 20) label.append(20 - label.size(), ' ');
  return label + ":" + value;
}

std::string PlanKindName(int kind) {
  switch (kind) {
    case 2: return RealizationShellText(288, "Áramutas terv");
    case 6: return RealizationShellText(296, "Egyvonalas terv");
    case 8: return RealizationShellText(295, "Szerelési terv");
    case 10: return RealizationShellText(294, "Elrendezési rajz");
    case 12: return RealizationShellText(297, "Általános terv");
    case 18: return RealizationShellText(298, "Kábelterv");
    case 20: return RealizationShellText(299, "Anyagkiírás");
    default: return RealizationShellText(287, "Tervjegyzék");
  }
}

struct DataResult {
  int32_t message = 0;
  bool located = true;
};

DataResult DataOnRecord(PlanDataRecord& record, const PlanNatureRealization& w, const char* designer) {
  DataResult result;
  int count = std::max<int>(0, record.revisionCount);
  if (w.ChangeSet) {
    const int listed = std::min(count, kPlanRevisionMaximum);
    int found = -1;
    for (int i = 0; i < listed && found < 0; ++i) {
      const PlanRevisionEntry& e = record.revisions[i];
      if (std::strncmp(e.date, w.Date, sizeof e.date) == 0 && std::strncmp(e.designer, designer, sizeof e.designer) == 0)
        found = i;
    }
    int at = -1;
    bool fresh = false;
    char sign[4] = {};
    if (w.ChangeMode == 1) {
      for (int i = 0; i < listed && result.message == 0; ++i)
        if (i != found && std::strncmp(record.revisions[i].mark, w.Sign, sizeof w.Sign) == 0)
          result.message = kMessageSignUsed;
      if (result.message == 0) {
        if (found >= 0) {
          at = found;
        } else if (count >= kPlanRevisionMaximum) {
          result.message = kMessageNoSign;
        } else {
          at = count;
          fresh = true;
        }
      }
      std::memcpy(sign, w.Sign, sizeof sign);
    } else if (found < 0) {
      if (ChangeMarkNext(record, sign) != 0) {
        result.message = kMessageNoSign;
      } else if (count >= kPlanRevisionMaximum) {
        result.message = kMessageNoSign;
        result.located = false;
      } else {
        at = count;
        fresh = true;
      }
    } else if (found < kPlanRevisionMaximum) {
      at = found;
    }
    if (at >= 0) {
      PlanRevisionEntry& e = record.revisions[at];
      if (fresh || w.ChangeMode == 1) std::memcpy(e.mark, sign, sizeof e.mark);
      if (fresh) {
        TextSet(e.date, sizeof e.date, Bounded(w.Date, sizeof w.Date).c_str());
        TextSet(e.designer, sizeof e.designer, designer);
        ++count;
      }
      TextSet(e.boss, sizeof e.boss, Bounded(w.Boss, sizeof w.Boss).c_str());
      TextSet(e.controller, sizeof e.controller, Bounded(w.Controller, sizeof w.Controller).c_str());
      TextSet(e.content, sizeof e.content, Bounded(w.Description, sizeof w.Description).c_str());
    }
  } else if (w.DeleteSet && count > 0) {
    if (w.DeleteLast == 1) {
      count = std::min(count, kPlanRevisionMaximum);
      std::memset(&record.revisions[count - 1], 0, sizeof record.revisions[0]);
      --count;
    } else {
      std::memset(record.revisions, 0, sizeof record.revisions);
      count = 0;
    }
  }
  record.revisionCount = static_cast<int16_t>(count);
  if (w.CodeSet) TextSet(record.drawingCode, sizeof record.drawingCode, Bounded(w.Code, sizeof w.Code).c_str());
  if (w.NatureSet) TextSet(record.planKind, sizeof record.planKind, Bounded(w.Nature, sizeof w.Nature).c_str());
  return result;
}

std::string Designer() {
  const Ell* ell = ModuleEll();
  return ell ? Bounded(ell->Identification.UserName, sizeof ell->Identification.UserName) : "";
}

}  // namespace

RealizationGroups RealizationOptionsRepair(PlanNatureRealization& w, int32_t mode) {
  RealizationGroups g;
  const bool anyKind = PlanKindsChosen(w) > 0;
  if (Active(w.SignDelete[kSignsSet], mode, 2)) {
    bool on = true;
    // Markers are hand-placed signs: without hand signs they are not deleted, and a group
    // left with no sign to delete does not run.
    if (!w.SignDelete[kHand]) w.SignDelete[kMark] = 0;
    if (!w.SignDelete[kBreakDown] && !w.SignDelete[kConstruction] && !w.SignDelete[kMark]) on = false;
    if (!w.SignDelete[kAutomatic] && !w.SignDelete[kHand]) on = false;
    if (!anyKind) on = false;
    if (!on) w.SignDelete[kSignsSet] = 0;
    g.signs = on;
  }
  if (Active(w.CostCode[kCostSet], mode, 3)) {
    g.costCodes = w.CostCode[kCostDevice] || w.CostCode[kCostCable] || w.CostCode[kCostTerminal] ||
                  w.CostCode[kCostPlaceBoard];
    if (!g.costCodes) w.CostCode[kCostSet] = 0;
  }
  if (Active(w.Fixed[kFixedSet], mode, 4)) {
    g.fixed = w.Fixed[kFixedCable] || w.Fixed[kFixedTerminal];
    if (!g.fixed) w.Fixed[kFixedSet] = 0;
  }
  if (Active(w.DataSet, mode, 5)) {
    if (w.ChangeSet && w.ChangeMode == 1 && w.Sign[0] == 0) w.ChangeSet = 0;
    if (w.CodeSet && w.Code[0] == 0) w.CodeSet = 0;
    if (w.NatureSet && w.Nature[0] == 0) w.NatureSet = 0;
    g.data = anyKind && (w.ChangeSet || w.DeleteSet || w.CodeSet || w.NatureSet);
    if (!g.data) w.DataSet = 0;
  }
  return g;
}

RealizationSignVerdict RealizationSignClassify(const PlanNatureRealization& w, int32_t graphic, int32_t activeMarker) {
  RealizationSignVerdict v;
  const bool breakDown = w.SignDelete[kBreakDown], construction = w.SignDelete[kConstruction];
  const bool automatic = w.SignDelete[kAutomatic], hand = w.SignDelete[kHand];
  struct Range {
    int32_t first, last;
    bool remove;
    int bit;
  };
  const Range kSigns[] = {{10101, 10104, breakDown && automatic, 0},
                          {10111, 10114, construction && automatic, 1},
                          {10105, 10108, breakDown && hand, 2},
                          {10115, 10118, construction && hand, 3}};
  for (const Range& r : kSigns)
    if (graphic >= r.first && graphic <= r.last) {
      v.sign = true;
      v.remove = r.remove;
      v.bit = r.bit;
      return v;
    }
  if (graphic < 10121 || graphic > 10274) return v;
  const int32_t k = (graphic - 10121) / 5;
  const bool mark = w.SignDelete[kMark] != 0;
  if (mark && w.SignDelete[kActive] == 1 && k > 27) return v;
  if (!mark && k > 29) return v;
  v.sign = true;
  v.bit = (k + 4) % 32;
  v.remove = mark && (w.SignDelete[kActive] == 0 || k + 2 == activeMarker);
  return v;
}

int32_t RealizationDataOnRecord(PlanDataRecord& record, const PlanNatureRealization& block, const char* designer) {
  return DataOnRecord(record, block, designer).message;
}

bool RealizationMarkerListAllowed(const PlanNatureRealization& w) {
  if (!w.SignDelete[0] || !w.SignDelete[4] || !w.SignDelete[5] || w.Plans[8] != 0) return false;
  for (int i = 0; i < 8; ++i)
    if (!w.Plans[i]) return false;
  return true;
}

bool RealizationMarkerListClear(MarkerState& state, const PlanNatureRealization& w) {
  if (w.SignDelete[kActive] == 0) {
    for (int i = kFirstMarker; i <= kLastMarker; ++i) {
      state.Kinds[i].Name[0] = 0;
      state.Kinds[i].Position = 0;
    }
    state.SelectedKind = kNoMarker;
    return true;
  }
  const int active = state.SelectedKind;
  if (active < kFirstMarker || active > kLastMarker) return false;
  const uint8_t order = state.Kinds[active].Position;
  std::memset(&state.Kinds[active], 0, sizeof state.Kinds[active]);
  for (int i = kFirstMarker; i <= kLastMarker; ++i)
    if (state.Kinds[i].Position != 0 && state.Kinds[i].Position >= order) --state.Kinds[i].Position;
  int next = kNoMarker, highest = kNoMarker;
  for (int i = kFirstMarker; i <= kLastMarker; ++i) {
    const uint8_t at = state.Kinds[i].Position;
    if (at == 0) continue;
    if (next == kNoMarker && at == order) next = i;
    if (highest == kNoMarker || at > state.Kinds[highest].Position) highest = i;
  }
  state.SelectedKind = static_cast<int8_t>(next != kNoMarker ? next : highest);
  return true;
}

bool RealizationPageSignsDelete() {
  const int page = CurrentFieldState().pageNumber;
  Ell* ell = ModuleEll();
  const bool numbered = ell && page >= 1 && page <= kSignWordPages;
  const uint32_t old = numbered ? static_cast<uint32_t>(ell->PageMarkerWords[page - 1]) : 0u;
  const MarkerState* markers = Markers();
  const int32_t active = markers ? markers->SelectedKind : kNoMarker;
  RecordBufferDesc* desc = DrawingDataAdress(1);
  const int32_t end = get_record_adress(1001);
  uint32_t word = 0;
  bool deleted = false;
  rewind_record();
  for (uint8_t type = next_record(252, 1); type != 0; type = next_record(252, 1)) {
    const int32_t at = get_record_adress(1002);
    if (end >= 0 && at >= end) break;
    const RealizationSignVerdict v = RealizationSignClassify(g_run.block, GetGrafikType(), active);
    if (!v.sign) continue;
    if (v.remove) {
      set_record_sign(0, at);
      deleted = true;
    } else if (v.bit >= 0) {
      word |= 1u << v.bit;
    }
  }
  if (deleted && desc && desc->position) desc->position->changed = 1;
  bool changed = false;
  if (numbered && word != old) {
    ell->PageMarkerWords[page - 1] = static_cast<int32_t>(word);
    PageMarkerWordSet(page, static_cast<int32_t>(word));
    changed = true;
  }
  // Through the marker services: the shell renews its copy of the field's list, which
  // must be the module's list before and comes back into it after; the list the run
  // saves is the module's.
  if (MarkerShell().refreshContextListOnePage()) changed = true;
  return changed;
}

void RealizationSignDeletePages(bool& toLoad) {
  const int kind = CurrentFieldState().pageKind;
  ApplDllVezMu* host = ModuleHost();
  // The title blocks of these kinds are drawn in their second sheet's place while the
  // set's pages are shown; the flag goes however the set ends.
  struct TitleBlockVariant {
    explicit TitleBlockVariant(bool on) { StampSheets().secondSheet = on ? 1 : 0; }
    ~TitleBlockVariant() { StampSheets().secondSheet = 0; }
  } variant(kind == 10 || kind == 12);
  if (kind == 2 && host) host->PostRedrawHook = pageprint::PagePostRedraw;
  if (ProgressOption(kOptionPagesShown)) {
    PlanDataOfPagesLoad();
    toLoad = false;
  }
  PageTitlesLoad();
  const int32_t pages = PageList().currentCount;
  Worker().total += pages;
  PageProgressAdvance(0);
  CurrentAnalysisRun().pages = pages;
  bool changed = false;
  int32_t page = 1;
  for (; page <= pages && !Stopped(); ++page) {
    if (page == 1 || (page == 2 && CurrentFieldState().pageNumber == 1)) AnalysisTitleBlockLoad(kind, page, false);
    AnalysisPageLoadProgress(page, 1, 0);
    if (RealizationPageSignsDelete()) {
      changed = true;
      PageRedraw();
    }
    AnalysisPageSaveProgress(page, 1);
  }
  if (page > pages && !Stopped() && changed) SaveMarkerContextList();
  if (host) host->PostRedrawHook = nullptr;
}

void RealizationStampErrorHeader(int32_t messageId) {
  ErrorListAddMessage(messageId, 0, 0, 0);
  const int kind = CurrentFieldState().pageKind;
  HibaNaplo(kErrorContinuation, LocationLine(543, "Tervfajta", PlanKindName(kind)).c_str());
  if (kind == 8 || kind == 10)
    HibaNaplo(kErrorContinuation,
              LocationLine(168, "Hely", g_run.placeDesignation + "  -  " + g_run.placeName).c_str());
  const PlanDataRecord& record = PlanData().record;
  HibaNaplo(kErrorContinuation,
            LocationLine(544, "Terv", Bounded(record.drawingNumber, sizeof record.drawingNumber)).c_str());
  if (messageId == kMessageSignUsed)
    HibaNaplo(kErrorContinuation,
              LocationLine(545, "Változásjel", Bounded(g_run.block.Sign, sizeof g_run.block.Sign)).c_str());
}

void RealizationDataStampsApply(bool& toLoad) {
  if (PageList().currentCount <= 0) return;
  if (toLoad) {
    PlanDataOfPagesLoad();
    toLoad = false;
  }
  const DataResult result = DataOnRecord(PlanData().record, g_run.block, Designer().c_str());
  if (result.message != 0) {
    if (result.located) RealizationStampErrorHeader(result.message);
    else ErrorListAddMessage(result.message, 0, 0, 0);
  }
  if (SavePlanDataList() != 0) {
    const std::string line = LocationLine(543, "Tervfajta", PlanKindName(CurrentFieldState().pageKind)) +
                             cp1250::FromUtf8(": a tervadatok nem írhatók vissza, a régiek maradtak.");
    HibaNaplo(kErrorPlainText, line.c_str());
  }
}

void RealizationFieldPlansRun() {
  const PlanNatureRealization& w = g_run.block;
  const RealizationGroups& g = g_run.groups;
  const int kinds = PlanKindsChosen(w);
  if (g.signs) Worker().total += kinds;
  if (g.signs && w.SignDelete[kMark]) {
    const MarkerState* markers = Markers();
    if (w.SignDelete[kActive] == 0) {
      HibaNaplo(kErrorPlainText, AnalysisText(557, "Minden jelölő jele törlődik a terveken.").c_str());
    } else if (!markers || markers->SelectedKind < kFirstMarker) {
      HibaNaplo(kErrorPlainText, AnalysisText(556, "Nincs aktív jelölő: jelölő jel nem törlődik a terveken.").c_str());
    } else {
      char line[200];
      std::snprintf(line, sizeof line, AnalysisText(555, "Az aktív jelölő ('%s') jelei törlődnek a terveken.").c_str(),
                    Bounded(markers->Kinds[markers->SelectedKind].Name, MARKER_NAME_SIZE).c_str());
      HibaNaplo(kErrorPlainText, line);
    }
  }
  if (g.costCodes)
    Worker().total += w.CostCode[kCostDevice] + w.CostCode[kCostCable] + w.CostCode[kCostTerminal] +
                      w.CostCode[kCostPlaceBoard];
  if (g.fixed) Worker().total += w.Fixed[kFixedCable] + w.Fixed[kFixedTerminal];
  if (g.data) Worker().total += kinds;
  PageProgressAdvance(0);
  PlaceOrderIndexBuild();
  const bool pageWork = g.signs || g.data;
  if (w.Plans[kRegister] && pageWork && !Stopped()) {
    SelectPlanRegisterPages();
    PageCountsLoad();
    bool toLoad = true;
    if (g.signs) {
      RealizationSignDeletePages(toLoad);
      PageProgressAdvance(1);
    }
    if (g.data && !Stopped()) {
      RealizationDataStampsApply(toLoad);
      PageProgressAdvance(1);
    }
  }
  if ((w.Plans[kCircuit] || g.costCodes || g.fixed) && g.Any() && !Stopped()) CircuitPlansRun();
  if (w.Plans[kDisposition] && pageWork && !Stopped()) LayoutPagesOfPlaces(false);
  if (w.Plans[kFitting] && pageWork && !Stopped()) LayoutPagesOfPlaces(true);
  struct PageSet {
    int plan;
    void (*select)();
  };
  const PageSet kSets[] = {{kSingleLine, SelectSingleLinePlanPages},
                           {kCableList, SelectCablePlanPages},
                           {kMaterial, SelectMaterialListPlanPages}};
  for (const PageSet& set : kSets) {
    if (!w.Plans[set.plan] || !pageWork || Stopped()) continue;
    set.select();
    PageCountsLoad();
    bool toLoad = true;
    PageSetRun(toLoad);
    PageProgressAdvance(1);
  }
  if (w.Plans[kTechnical] && pageWork && !Stopped()) TechnicalPlansRun();
  if (Stopped()) return;
  if (g.signs) {
    MarkerListRun();
    ProgressAdvance(1);
  }
  if (g.data) ProgressAdvance(1);
}

int RealizationFieldLoop() {
  HWND dialog = Worker().progressDialog;
  GroupNamesShow();
  RealizationFixTextsLoad();
  SetDlgItemTextA(dialog, kProgressStatusItem, "-");
  SetDlgItemTextA(dialog, kProgressPageItem, "-");
  SetDlgItemTextA(dialog, kFieldText, "-");
  Worker().total = 0;
  Worker().count = 0;
  PageProgressAdvance(0);
  const RealizationGroups& g = g_run.groups;
  for (int f = 1; f <= kLastField; ++f) {
    if (!FieldTakesPart(f)) continue;
    if (Stopped()) return 1;
    if (AnalysisFieldOpenAndLog(f, 0, RealizationRunLines) != 0) return 1;
    if (Places().count == 0) {
      AnalysisFieldWithoutPlaces(f);
      ProgressAdvance(1 + g.Count());
      continue;
    }
    ApplDllVezMu* host = ModuleHost();
    if (host) host->PostRedrawHook = nullptr;
    RealizationFieldPlansRun();
    if (host) {
      host->PostRedrawHook = pageprint::PagePostRedraw;
      host->PreRedrawHook = PagePreRedraw;
    }
    if (CurrentFieldState().pageKind != 2) SelectCircuitPlanPages(2);
    if (Stopped()) return 1;
    ProgressAdvance(1);
  }
  return 0;
}

DWORD WINAPI RealizationPlanWorker(LPVOID) {
  const int kept = CurrentProjectSettings().currentField;
  FieldSelectionSave(g_run.savedMarks);
  bool ok = FieldByFieldLogOpen();
  if (ok) {
    const RealizationGroups& g = g_run.groups;
    int fields = 0;
    for (int f = 1; f <= kLastField; ++f) fields += FieldTakesPart(f);
    if (!g.Any() || fields == 0) {
      ErrorListAddMessage(kMessageNothingToRun, 0, 0, 0);
    } else {
      FieldProgressExpected() = fields * (1 + g.Count());
      if (RealizationFieldLoop() != 0) ok = false;
      else AnalysisFieldReopen(kept);
    }
  }
  if (!ok) AnalysisFieldReopen(kept);
  FieldSelectionRestore(g_run.savedMarks);
  AnalysisWorkerEnd(ok, AnalysisRunEndTexts);
  return 0;
}

int32_t RunRealizationPlan(int32_t mode) {
  if (Diradar().runGoing || Worker().busy) {
    MessageBeep(MB_OK);
    return 0;
  }
  const Ell* ell = ModuleEll();
  if (!ell || !ell->PlanNature) return 0;
  WorkerKeepRunningSet(0);
  g_run.mode = mode;
  // The run works on its own copy: its repairs never reach the stored record.
  g_run.block = reinterpret_cast<const PlanNatureRecord*>(ell->PlanNature)->Realization;
  g_run.groups = RealizationOptionsRepair(g_run.block, mode);
  AnalysisProgressRun(ModuleMainWindow(), "PlanNature_M", RealizationPlanWorker);
  ApplPageToolSet(-1, 0, 0);
  g_run.mode = 0;
  return 1;
}
