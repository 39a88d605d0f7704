#include "attributes/element_highlight.h"

#include "attributes/wirograph_attribute_lists.h"
#include "attributes/element_designation.h"
#include "attributes/raster_elements.h"
#include "designation.h"
#include "frame/frame_utils.h"
#include "raster/wires/raster_draw.h"
#include "logical/logical_page.h"
#include "logical/logical_page_draw.h"
#include "logical/potential_sign.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "raster/wires/bus_wires.h"
#include "raster/wires/raster_trace.h"

using namespace modulekit;

namespace {

constexpr int32_t kBothTargets = 3;
constexpr int32_t kMainMark = 0;
constexpr int32_t kSecondMark = 1;

void Mark(int32_t column, int32_t row, int32_t style) {
  double x = 0, y = 0;
  GridCellToPoint(column, row, &x, &y);
  DrawDesignationPoint(x, y, style, 0);
}

void SymbolPartHighlight(int32_t column, int32_t row) {
  int32_t oc = 0, orow = 0, box = 0, element = 0, part = 0;
  if (raster::RasterSymbolOrigin(column, row, &oc, &orow, &box, &element, &part, 0) != 0) return;
  RasterSymbolCellRedraw(column, row);
  Mark(column, row, kMainMark);
  int32_t c1 = 0, r1 = 0, c2 = 0, r2 = 0;
  if (raster::RasterSymbolExtent(element, part, oc, orow, &c1, &r1, &c2, &r2) != 0) return;
  if (c1 == c2 && r1 == r2) return;
  double px = 0, py = 0, qx = 0, qy = 0;
  GridCellToPoint(c1, r1, &px, &py);
  GridCellToPoint(c2, r2, &qx, &qy);
  const double mx = (px + qx) / 2, my = (py + qy) / 2;
  const double points[7][2] = {{px, qy}, {qx, qy}, {qx, py}, {px, my}, {qx, my}, {mx, qy}, {mx, py}};
  for (const auto& p : points) DrawDesignationPoint(p[0], p[1], kSecondMark, 0);
}

}  // namespace

void RasterSymbolCellRedraw(int32_t column, int32_t row) {
  // The symbols are drawn from the drawing's own paste buffer.
  raster::RasterCellRedraw(0, row * logical::kLogicalColumns, column, row);
}

void RasterElementHighlight(int32_t kind, int32_t position) {
  int32_t c = 0, r = 0;
  RasterPositionUnpack(position, &c, &r);
  if (!logical::LogicalPageReady() || !logical::LogicalCellInside(c, r)) return;
  switch (kind) {
    case kToolFieldName:
    case kToolPotentialName:
    case kToolCableCoreMark:
    case kToolFieldCableMark:
    case kToolPageConnector:
      logical::LogicalCellRedraw(kBothTargets, c, r);
      Mark(c, r, kMainMark);
      return;
    case kToolTerminal: {
      logical::LogicalCellDrawPair(kBothTargets, c, r);
      Mark(c, r, kMainMark);
      int32_t pc = 0, pr = 0;
      if (logical::LogicalCellPartner(c, r, &pc, &pr)) Mark(pc, pr, kSecondMark);
      return;
    }
    case kToolSymbolOrigin:
    case kToolSymbolPart:
      SymbolPartHighlight(c, r);
      return;
    case kToolWireRun: {
      int32_t c1 = 0, c2 = 0, r1 = 0, r2 = 0;
      raster::RasterWireRunExtent(c, r, &c1, &c2, &r1, &r2);
      raster::BusWireRunDraw(kBothTargets, c1, c2, r1, r2);
      Mark(c, r, kMainMark);
      Mark(c1, r1, kSecondMark);
      Mark(c2, r2, kSecondMark);
      return;
    }
    case kToolConnectionLine: {
      const int32_t d = raster::RasterNextLink(c, r, 16);
      if (d >= 100) return;
      int32_t ec = c, er = r;
      const int32_t arrived = raster::RasterFollowLine(&ec, &er, d);
      TraceWirePoints(kBothTargets, 1, ec, er, -arrived, 1);
      return;
    }
    case kToolPlaceArea:
      TraceMountingPlaceOutline(kBothTargets, c, r, 1);
      return;
    case kToolPotential:
      if (SettingsFlagTest(CurrentProjectSettings(), 0) == 0) return;
      logical::LogicalCellDrawPotential(kBothTargets, c, r);
      Mark(c, r, kMainMark);
      return;
    default:
      return;
  }
}
