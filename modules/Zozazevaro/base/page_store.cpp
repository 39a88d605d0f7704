// Page store operations of the current plan.
#include "page_store.h"

#include <cstdio>
#include <cstring>

#include "drawing_settings_record.h"
#include "moduleentry/module_entry.h"
#include "logical/logical_page.h"
#include "logical/logical_page_store.h"
#include "plans/page_lock.h"
#include "plans/page_moves.h"
#include "plans/plan_pages.h"
#include "plandata/stamp.h"
#include "record_api.h"
#include "segbase.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/project_records.h"
#include "stores/project_services.h"
#include "stores/project_state.h"
#include "volmarkmain.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kPageTitleGraphicType = 660016;
constexpr int kCircuitKind = 2;

int32_t PageSaveAllowed() {
  const ApplDllVezMu* host = ModuleHost();
  return host ? host->EditAllowed : 0;
}

int32_t PageStoreWritable() {
  const Ell* ell = ModuleEll();
  return ell ? ell->ReservedWord : 0;
}

bool DrawingChanged() {
  const ApplDllVezMu* host = ModuleHost();
  return host && host->DrawingSettingsRecord && host->DrawingSettingsRecord->Modified;
}

}  // namespace

int32_t DocumentPageSave(int32_t page) {
  if (!PageSaveAllowed()) return 0;
  const int kind = CurrentFieldState().pageKind;
  int32_t written = 0;
  if (PageStoreWritable() && kind >= 1 && kind <= 20 && page <= kScratchPage) {
    logical::LogicalPageState& logical = logical::LogicalPage();
    if (kind == kCircuitKind && logical.page != page) logical::LogicalPageMarkChanged();
    if (logical.changed != logical::kLogicalPageStored) written = logical::LogicalPageWrite(page) == -1 ? 1 : 0;
  }
  const int32_t saved = SavePageDrawing(page);
  return (saved || written) ? 1 : 0;
}

void DocumentPageRemoved(int page) {
  if (CurrentFieldState().pageKind == kCircuitKind && PageStoreWritable())
    DataBaseDeleteElem(FieldUnit().unit, logical::kLogicalPageLevel, page);
}

void DocumentPageServicesInstall(bool install) {
  ProjectServiceProcs& services = ProjectServices();
  PageMoveHooks& moves = PageMoveModuleHooks();
  if (install) {
    services.savePageDrawing = DocumentPageSave;
    moves.pageRemoved = DocumentPageRemoved;
    return;
  }
  if (services.savePageDrawing == DocumentPageSave) services.savePageDrawing = SavePageDrawing;
  if (moves.pageRemoved == DocumentPageRemoved) moves.pageRemoved = nullptr;
}

int32_t StoreCurrentPage(int32_t page) {
  if (!PageSaveAllowed()) return 0;
  PageListState& list = PageList();
  const int kind = CurrentFieldState().pageKind;
  int32_t result = 0;
  if (PageStoreWritable() && kind >= 1 && kind <= 20 && page <= kScratchPage) {
    const bool logicalChanged = logical::LogicalPage().changed != logical::kLogicalPageStored || logical::LogicalPage().page != page;
    if ((DrawingChanged() || logicalChanged) && page > list.currentCount && page <= kPlanPageLast) {
      list.currentCount = page;
      PageCountsSave();
    }
    result = DocumentPageSave(page);
  }
  ProjectServices().applPageToolSet(list.currentCount, page, list.firstPage);
  return result;
}

// The page tool's moves are the library's: each page it stores goes through the
// module's page save above, so the logical pages travel with their drawings.
int32_t ShowPageInsertDialog(HWND window) { return InsertPages(window); }

int32_t ShowPageSelectDialog(HWND window) { return SwapPages(window); }

ScaledMarker& PageTitleMarker() {
  static ScaledMarker marker;
  return marker;
}

// The placeholder stands where the page's own format put it; on the current format the
// parts right of the title block's left part and above its lower part move with the
// paper's growth, everything with the origin, and the scale turns paper into drawing
// units.
void FindScaledMarkerPosition() {
  ScaledMarker& marker = PageTitleMarker();
  marker.found = 0;
  const ApplDllVezMu* host = ModuleHost();
  const DrawingSettings* current = host ? host->DrawingSettingsRecord : nullptr;
  const DrawingDataPage* stored = host ? static_cast<const DrawingDataPage*>(host->DrawingDataPage) : nullptr;
  const double scale = current && current->DrawingScale > 0 ? current->DrawingScale : 1.0;
  StampFitting& fit = StampFittingGet();
  const StampFitting kept = fit;
  fit.widthShift = fit.heightShift = fit.xOffset = fit.yOffset = 0;
  if (current && stored && stored->PageDataFlag) {
    fit.widthShift = current->PaperWidth - stored->PaperWidth;
    fit.heightShift = current->PaperHeight - stored->PaperHeight;
    fit.xOffset = current->DrawingScale * current->OriginX - stored->DrawingScale * stored->OriginX;
    fit.yOffset = current->DrawingScale * current->OriginY - stored->DrawingScale * stored->OriginY;
  }
  rewind_record();
  while (uint8_t type = next_record(252, 1)) {
    if (type != REC_TEXT || GetGrafikType() != kPageTitleGraphicType) continue;
    record_data_read(type);
    char text[MAX_TEXT_CHARS + 1];
    int32_t count = 0;
    double position[2];
    GetText(&marker.attrib, &count, position, text);
    StampPointShift(position[0], position[1]);
    marker.x = position[0] / scale;
    marker.y = position[1] / scale;
    marker.found = 1;
  }
  fit = kept;
}
