// The raster of a circuit page read with the page, and a damaged one kept.
#include "raster/wires/raster_page_check.h"

#include "docfiles/plan_kinds.h"
#include "logical/logical_page.h"
#include "logical/logical_page_store.h"
#include "segbase.h"
#include "stores/field_unit.h"
#include "moduleentry/module_boxes.h"
#include "stores/project_state.h"

using namespace modulekit;
using namespace modulelib;

namespace raster {

namespace {

int32_t& KeptPage() {
  static int32_t page = 0;
  return page;
}

// Whether the field database holds a raster element for the page at all: a new page
// has none, and its empty raster is what it is.
bool RasterStored(int32_t page) {
  int count = 0;
  int lengths[8] = {};
  return DataBaseGetSegmens(FieldUnit().unit, logical::kLogicalPageLevel, page, &count, lengths, 8) >= 0 && count > 0;
}

RasterPageDamageReport& DamageReport() {
  static RasterPageDamageReport report = nullptr;
  return report;
}

}  // namespace

void RasterPageDamageReportSet(RasterPageDamageReport report) { DamageReport() = report; }

int32_t RasterPageRead(int32_t page) {
  const int32_t result = logical::LogicalPageRead(page);
  if (KeptPage() == page) KeptPage() = 0;
  if (result != 2 || CurrentFieldState().pageKind != kPlanKindCircuit || !logical::LogicalPageReady() ||
      !RasterStored(page))
    return result;
  KeptPage() = page;
  logical::LogicalPage().changed = logical::kLogicalPageStored;
  if (DamageReport()) DamageReport()(page);
  else ModuleErrorBox(kRasterPageDamaged);
  return result;
}

bool RasterPageKept(int32_t page) { return page > 0 && KeptPage() == page; }

}  // namespace raster
