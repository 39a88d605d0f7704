// The plan-nature marks of the disposition drawings.
#include "disposition_marks.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "stores/places.h"
#include "stores/catalogues.h"
#include "plans/error_log.h"
#include "base/place_run_text.h"
#include "cp1250.h"
#include "base/analysis_state.h"
#include "cableentry/layout_group.h"
#include "db_elem_group.h"
#include "docfiles/plan_kinds.h"
#include "frame/ell.h"
#include "fittingplans/fitting_place_data.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "marked_plans.h"
#include "moduleentry/progress_dialogs.h"
#include "base/diradar_page_redraw.h"
#include "pageprint/page_post_redraw.h"
#include "base/analysis_run.h"
#include "plan_nature.h"
#include "plan_nature_layers.h"
#include "plan_nature_marks.h"
#include "plandata/plan_data.h"
#include "plandata/stamp.h"
#include "plans/page_context.h"
#include "pointfiles/point_files.h"
#include "pointfiles/point_records.h"
#include "record_api.h"
#include "stores/page_lists.h"
#include "stores/project_state.h"
#include "view.h"
#include "window_redraw.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kRunPlaceText = 10504;   // the progress dialog's place line

// The graphic types of the placed layout groups: one placed element (the cabinet, the
// table's first entry, when it names no device) and a placed device.
constexpr int32_t kCabinetGroupType = 240000;
constexpr int32_t kDeviceGroupType = 250000;
// The layout kind of the placed-apparatus table.
constexpr int kLayoutSegment = 1;
// Layer rule "the named layer, made when missing" from this slot on.
constexpr int32_t kDispositionLayerStart = 2;

// Stores in the entry the page and the placement the drawing has; true when they differ.
bool PlacementRefresh(PlaceAparatEntry& entry, int32_t page, const double* reference) {
  if (entry.page == page && entry.x == reference[0] && entry.y == reference[1] && entry.value179 == reference[2])
    return false;
  entry.page = static_cast<int16_t>(page);
  entry.x = reference[0];
  entry.y = reference[1];
  entry.value179 = reference[2];
  return true;
}

std::vector<int32_t> PlacedGroupAddresses() {
  std::vector<int32_t> found;
  DrawingDataAdress(1);
  rewind_record();
  for (uint8_t type = next_record(252, 1); type != 0; type = next_record(252, 1)) {
    if (type != REC_GROUP_START) continue;
    const int32_t graphic = GetGrafikType();
    if (graphic == kCabinetGroupType || graphic == kDeviceGroupType) found.push_back(get_record_adress(1002));
  }
  return found;
}

void Redraw() {
  if (!ProgressOption(kOptionPagesShown)) return;
  ViewSet();
  FastWindowRedraw();
}

}  // namespace

void MarkDispositionDevice(const fittingplans::FittingPlaceList& compare, int32_t device) {
  for (const fittingplans::FittingPlaceData& place : compare)
    for (const fittingplans::FittingDevice& d : place.devices)
      if (d.apparatus == device && (d.flags & fittingplans::kFitChanged)) WriteDispositionMark();
}

void MarkDispositionElements(const fittingplans::FittingPlaceList& compare, int32_t page) {
  PlaceAparatTable& table = PlaceAparats();
  const int32_t count = std::clamp<int32_t>(table.count, 0, kPlaceAparatsMaximum);
  bool changed = false;
  for (int32_t address : PlacedGroupAddresses()) {
    if (!WorkerKeepRunning()) break;
    if (DbElemReadAt(address) != 1) continue;
    double frame[4] = {}, reference[3] = {};
    DbElemFrameGet(frame, reference);
    set_record_adress(address);
    const bool single = GetGrafikType() == kCabinetGroupType;
    cableentry::LayoutGroupData named{};
    if (!cableentry::LayoutGroupDataRead(&named)) named.item = 0;
    // The cabinet's group names no device and stands for the table's first entry; a
    // device's group refreshes, and is marked for, each entry that lists its device.
    if (single && named.item <= 0) {
      if (count > 0) changed |= PlacementRefresh(table.entries[0], page, reference);
      continue;
    }
    if (named.item <= 0) continue;
    for (int32_t i = 1; i < count; ++i) {
      if (table.entries[i].deviceNumber != named.item) continue;
      changed |= PlacementRefresh(table.entries[i], page, reference);
      if (!single) MarkDispositionDevice(compare, named.item);
    }
  }
  if (changed) PlaceAparatsChangedSet();
}

void MarkDispositionPagesOfPlace(const fittingplans::FittingPlaceList& compare, int32_t place) {
  ApplDllVezMu* host = ModuleHost();
  if (host) host->PostRedrawHook = nullptr;
  if (SelectLayoutPlanPages(place) != 0) {
    PageCountsLoad();
    const int32_t pages = PageList().currentCount;
    Worker().total += 3 * pages;
    PageProgressAdvance(0);
    // The placed-apparatus file is held open by the caller over the field's places.
    ReadFieldPlaceAparats(place, 0, kLayoutSegment);
    PageTitlesLoad();
    if (Ell* ell = ModuleEll()) std::memset(ell->PageMarkerWords, 0, sizeof ell->PageMarkerWords);
    if (ProgressOption(kOptionPagesShown)) LoadPlanDataList();
    const PlanNatureMethod* style = PlanNatureMarkStyle();
    const int kind = CurrentFieldState().pageKind;
    CurrentAnalysisRun().pages = pages;
    int32_t page = 1;
    for (; page <= pages && WorkerKeepRunning(); ++page) {
      // Page 1 has a title block of its own; later pages have theirs when the page
      // selector asks for one per page.
      if (page == 1 || CurrentFieldState().pageNumber == 1) AnalysisTitleBlockLoad(kind, page, false);
      AnalysisPageLoadProgress(page, 1, 1);
      if (EraseOldPlanNatureMarks()) Redraw();
      if (style) SelectMarkLayer(style->Disposition.LayerSet, style->Disposition.LayerName, kDispositionLayerStart, 0);
      MarkDispositionElements(compare, page);
      PageProgressAdvance(1);
      Order_Markered_Elems();
      AnalysisPageSaveProgress(page, 1);
    }
    if (page > pages && WorkerKeepRunning()) {
      WriteFieldPlaceAparats(place, kLayoutSegment);
      SaveMarkerContextList();
    }
  }
  if (host) {
    host->PostRedrawHook = pageprint::PagePostRedraw;
    host->PreRedrawHook = PagePreRedraw;
  }
}

void MarkDispositionPagesOfField(const fittingplans::FittingPlaceList& compare) {
  ProgressStatusText(AnalysisText(533, "Tervjelleg jelölése az elrendezési rajzokon.").c_str());
  // The opener stops a running job when the file is missing or unreadable; here only
  // this field's drawings go without their marks, and the run goes on with the next field.
  const bool running = WorkerKeepRunning();
  if (OpenPlaceAparatsFile(0) != -1) {
    if (running) WorkerKeepRunningSet(1);
    ErrorListAddMessage(1, -1, -1, -1);
    HibaNaplo(kErrorContinuation,
              cp1250::FromUtf8("   PlaceAparat.Inf: a szerelési helyek készüléktáblái nem nyithatók meg, "
                               "a mező elrendezési rajzai jelölés nélkül maradtak.").c_str());
  } else {
    const PlaceStore& places = Places();
    for (int32_t i = 0; i < places.count && WorkerKeepRunning(); ++i) {
      const PlaceRecord& place = places.records[static_cast<size_t>(i)];
      if (place.order <= 0 || place.planned == 0 || place.PlaceGenerationMark == 0) continue;
      const std::string description(place.description, strnlen(place.description, sizeof place.description));
      SetDlgItemTextA(Worker().progressDialog, kRunPlaceText, PlaceRunText(i, description, nullptr).c_str());
      MarkDispositionPagesOfPlace(compare, i + 1);
    }
    DataBaseUnitCloseQuiet(kPlaceAparatsUnit);
  }
  SetDlgItemTextA(Worker().progressDialog, kRunPlaceText, "");
}
