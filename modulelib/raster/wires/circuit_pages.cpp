// The circuit diagram pages: their kind made current at the start and their store with
// the logical raster.
#include "raster/wires/circuit_pages.h"

#include "docfiles/plan_kinds.h"
#include "raster/wires/page_renumber.h"
#include "logical/logical_page.h"
#include "logical/logical_page_store.h"
#include "plans/page_moves.h"
#include "plans/plan_pages.h"
#include "segbase.h"
#include "stores/field_unit.h"
#include "stores/project_records.h"
#include "stores/project_services.h"
#include "stores/project_state.h"
#include "raster/wires/raster_page_check.h"

using namespace modulekit;
using namespace modulelib;

namespace raster {

namespace {

constexpr int32_t kPageLimit = 512;
// The field state's page words of the plan kinds 1-4 follow one another from byte 13.
constexpr int32_t kCircuitPageSlot = kPlanKindCircuit - 1;

bool FieldWritable() { return FieldUnit().fieldOpen && FieldUnit().fieldWritable; }

}  // namespace

int32_t CircuitPageSave(int32_t page) {
  if (!FieldWritable() || page < 1 || page > kPageLimit + 1) return 0;
  int32_t written = 0;
  logical::LogicalPageState& logical = logical::LogicalPage();
  if (CurrentFieldState().pageKind == kPlanKindCircuit && logical::LogicalPageReady()) {
    if (logical.page != page) logical::LogicalPageMarkChanged();
    // A damaged stored raster is kept rather than written over with the empty one.
    if (logical.changed != logical::kLogicalPageStored && !RasterPageKept(page))
      written = logical::LogicalPageWrite(page) == -1 ? 1 : 0;
  }
  const int32_t saved = SavePageDrawing(page);
  return (saved || written) ? 1 : 0;
}

void CircuitPageRemoved(int page) {
  if (CurrentFieldState().pageKind == kPlanKindCircuit && FieldWritable())
    LogicalPageDelete(page);
}

void CircuitPageServicesInstall(bool install) {
  ProjectServiceProcs& services = ProjectServices();
  PageMoveHooks& moves = PageMoveModuleHooks();
  if (install) {
    services.savePageDrawing = CircuitPageSave;
    services.modulePageHook = RasterPageRead;
    moves.pageRemoved = CircuitPageRemoved;
    return;
  }
  if (services.savePageDrawing == CircuitPageSave) services.savePageDrawing = SavePageDrawing;
  if (services.modulePageHook == RasterPageRead) services.modulePageHook = nullptr;
  if (moves.pageRemoved == CircuitPageRemoved) moves.pageRemoved = nullptr;
}

void CircuitPagesSelect() {
  FieldStateRecord& state = CurrentFieldState();
  SelectCircuitPlanPages(kPlanKindCircuit);
  const int16_t kept = state.kept[kCircuitPageSlot];
  state.pageNumber = static_cast<int16_t>(kept >= 1 && kept <= kPageLimit ? kept : 1);
}

}  // namespace raster
