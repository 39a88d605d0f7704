// The block snapshot of a page selection.
#include "blocks/block_snapshot.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "blocks/block_placement_borders.h"
#include "blocks/block_work.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "logical/logical_page.h"
#include "paste_buffer.h"
#include "record_api.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "volmarkmain.h"
#include "logical/wire_lines.h"
#include "raster/wires/raster_pieces.h"
#include "work_area.h"

using namespace modulekit;

namespace circuit {

namespace {

// The piece of a segment inside the rectangle (closed), by its two parameters along the
// segment; false when none of it is inside.
bool SegmentClip(double l, double b, double r, double t, double x1, double y1, double x2, double y2, double* t0,
                 double* t1) {
  const double dx = x2 - x1, dy = y2 - y1;
  const double p[4] = {-dx, dx, -dy, dy}, q[4] = {x1 - l, r - x1, y1 - b, t - y1};
  double from = 0.0, to = 1.0;
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double u = q[i] / p[i];
    if (p[i] < 0) from = std::max(from, u);
    else to = std::min(to, u);
  }
  if (from > to) return false;
  *t0 = from, *t1 = to;
  return true;
}

// The runs of a polyline inside the rectangle, each of at least two points.
std::vector<std::vector<double>> PolylineRunsInside(const std::vector<double>& points, double l, double b, double r,
                                                    double t) {
  constexpr double kSame = 1e-6;
  std::vector<std::vector<double>> runs;
  std::vector<double> run;
  auto close = [&] {
    if (run.size() >= 4) runs.push_back(run);
    run.clear();
  };
  for (size_t i = 2; i + 1 < points.size(); i += 2) {
    const double x1 = points[i - 2], y1 = points[i - 1], x2 = points[i], y2 = points[i + 1];
    double t0 = 0, t1 = 0;
    if (!SegmentClip(l, b, r, t, x1, y1, x2, y2, &t0, &t1)) {
      close();
      continue;
    }
    // An end inside keeps its own value, so a polyline wholly inside comes out as it was.
    const double ax = t0 == 0 ? x1 : x1 + t0 * (x2 - x1), ay = t0 == 0 ? y1 : y1 + t0 * (y2 - y1);
    const double bx = t1 == 1 ? x2 : x1 + t1 * (x2 - x1), by = t1 == 1 ? y2 : y1 + t1 * (y2 - y1);
    const bool joins = run.size() >= 2 && std::fabs(run[run.size() - 2] - ax) < kSame &&
                       std::fabs(run[run.size() - 1] - ay) < kSame;
    if (!joins) {
      close();
      run = {ax, ay};
    }
    if (std::fabs(bx - ax) >= kSame || std::fabs(by - ay) >= kSame) run.insert(run.end(), {bx, by});
    if (t1 < 1.0) close();
  }
  close();
  return runs;
}

// Moves the rectangle's cells of every snapshot plane to column 0, row 0.
void ShiftToOrigin(BlockPlanes& planes, int32_t firstColumn, int32_t firstRow, int32_t width, int32_t height) {
  if (firstColumn == 0 && firstRow == 0) return;
  for (int p = 1; p <= logical::kLogicalPlanes; ++p)
    for (int32_t r = 0; r < height; ++r)
      for (int32_t c = 0; c < width; ++c) planes.At(p, c, r) = planes.At(p, firstColumn + c, firstRow + r);
}

}  // namespace

double BlockTakeMargin() {
  // The drawing's mark size, half again for the mark's own line.
  const BaseState* base = ModuleBaseState();
  if (!base) return 0.0;
  const double size = base->PointSymbolAttribSetting.sizeX;
  return std::isfinite(size) && size > 0 ? 1.5 * size : 0.0;
}

void BlockEdgeBusLinksDrop(BlockPlanes& planes, int32_t lastColumnIndex, int32_t lastRowIndex) {
  auto clean = [&](int32_t c, int32_t r, int32_t link) {
    planes.At(2, c, r) &= ~(link | raster::kLinkRunOn | raster::kLinkMarker | raster::kLinkData);
    if ((planes.At(1, c, r) & raster::kCellOccupied) && logical::CellContentPart(planes.At(3, c, r)) == 255) {
      planes.At(3, c, r) &= ~0x1FFFFE;
      planes.At(1, c, r) &= ~raster::kCellOccupied;
    }
    if (!(planes.At(1, c, r) & raster::kCellStopMark)) planes.At(4, c, r) = 0;
  };
  for (int32_t r = 0; r <= lastRowIndex; ++r) {
    const int32_t links = planes.At(2, lastColumnIndex, r);
    if ((links & raster::kLinkRight) && (links & raster::kLinkRunOn) && !(links & raster::kLinkMarker)) clean(lastColumnIndex, r, raster::kLinkRight);
  }
  for (int32_t c = 0; c <= lastColumnIndex; ++c) {
    const int32_t links = planes.At(2, c, lastRowIndex);
    if ((links & raster::kLinkDown) && (links & raster::kLinkRunOn) && (links & raster::kLinkMarker)) clean(c, lastRowIndex, raster::kLinkDown);
  }
}

namespace {

void ClearOutside(BlockPlanes& planes, int32_t lastColumnIndex, int32_t lastRowIndex) {
  for (int p = 1; p <= logical::kLogicalPlanes; ++p)
    for (int32_t r = 0; r < logical::kLogicalRows; ++r)
      for (int32_t c = 0; c < logical::kLogicalColumns; ++c)
        if (r > lastRowIndex || c > lastColumnIndex) planes.At(p, c, r) = 0;
}

// The paste buffer placed into a block record buffer with the given shift, nothing
// drawn on the screen.
void PasteInto(RecordBufferDesc& target, double dy) {
  RecordBufferDesc* kept = DrawingDataAdressExt(&target, 1);
  DrawingDataAdress(1);
  grafik_layers_clear();
  Sort_grafik_layers_clear();
  PasteBufferPlaceAt(0.0, dy, 0.0);
  DrawingDataAdressExt(kept, 1);
  DrawingDataAdress(1);
}

}  // namespace

void BlockWireCut(int32_t firstColumn, int32_t firstRow, int32_t lastColumn, int32_t lastRow) {
  double left = 0, top = 0, right = 0, bottom = 0;
  GridCellToPoint(firstColumn, firstRow, &left, &top);
  GridCellToPoint(lastColumn, lastRow, &right, &bottom);
  struct CutLine {
    const logical::WireLine* line;
    std::vector<std::vector<double>> runs;
  };
  const std::vector<logical::WireLine> lines = logical::CurrentBufferWireLines();
  std::vector<CutLine> cuts;
  for (const logical::WireLine& line : lines) {
    std::vector<std::vector<double>> runs = PolylineRunsInside(line.points, left, bottom, right, top);
    if (runs.size() == 1 && runs[0] == line.points) continue;
    cuts.push_back({&line, std::move(runs)});
  }
  const int32_t keptType = SetWriteGrafikType(0);
  const int32_t keptLayer = GetWriteLayer();
  for (const CutLine& cut : cuts) {
    // The line's own pen comes with it from the record.
    set_record_adress(cut.line->address);
    record_data_read(REC_POLYLINE);
    LineAttrib attrib{};
    int32_t count = 0;
    std::vector<double> points(2 * MAX_WORK_POINTS);
    GetLine(&attrib, &count, points.data());
    set_record_sign(0, cut.line->address);
    for (const std::vector<double>& run : cut.runs) {
      SetLine(&attrib, static_cast<int32_t>(run.size() / 2), run.data());
      SetWriteLayer(cut.line->layer);
      SetWriteGrafikType(cut.line->graphicType);
      record_write(REC_POLYLINE);
    }
  }
  SetWriteLayer(keptLayer);
  SetWriteGrafikType(keptType);
}

void TakeBlockFromSelection() {
  BlockSelection& s = CurrentBlockSelection();
  BlockWorkState& w = BlockWork();
  if (!logical::LogicalPageReady()) return;
  if (s.page != -2 && s.page != CurrentFieldState().pageNumber) return;
  if (!BlockPlanesAllocate(w.snapshot)) return;
  const double margin = BlockTakeMargin();
  s.placeNumber = logical::LogicalCellPlaceNumber(0, 0, nullptr, &s.placePosition);
  for (int i = 0; i < logical::kLogicalPlanes; ++i)
    std::memcpy(w.snapshot.plane[i], logical::LogicalPage().plane[i], logical::kLogicalPlaneBytes);
  {
    // The links that leave the rectangle are cut on the copy where the rectangle lies, so
    // that links leaving its top row or left column are seen too; the page itself did
    // not change, and the potential signs of the page's cells stay theirs.
    BlockPlanesInPlace inPlace(w.snapshot);
    const int32_t changed = logical::LogicalPage().changed;
    const bool potentials = SettingsFlagTest(CurrentProjectSettings(), 0) != 0;
    const int32_t keptSigns = raster::RasterPotentialDeleteOff();
    if (potentials) raster::RasterPotentialDeleteOff() = 1;
    CutAreaBorderLinks(0, -1, s.firstColumn, s.firstRow, s.lastColumn, s.lastRow, 0);
    if (potentials) raster::RasterPotentialDeleteOff() = keptSigns;
    logical::LogicalPage().changed = changed;
  }
  ShiftToOrigin(w.snapshot, s.firstColumn, s.firstRow, s.lastColumnIndex + 1, s.lastRowIndex + 1);
  BlockEdgeBusLinksDrop(w.snapshot, s.lastColumnIndex, s.lastRowIndex);
  ClearOutside(w.snapshot, s.lastColumnIndex, s.lastRowIndex);

  if (!w.recordsLocked || !w.shiftedLocked) return;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  GridCellToPoint(s.firstColumn, s.lastRow, &x1, &y1);
  GridCellToPoint(s.lastColumn, s.firstRow, &x2, &y2);
  double left = x1 - margin, bottom = y1 - margin;
  double right = x2 + margin, top = y2 + margin;
  double refX = x1, refY = y1;
  DrawingDataAdress(0);
  Sort_grafik_layers_clear();
  grafik_layers_clear();
  DrawingDataAdress(1);
  MadePaste(&left, &bottom, &right, &top, &refX, &refY, s.kind == kBlockStretchKind ? 26 : 12, 0);
  PasteInto(w.shiftedRecords, 5.0 * s.lastRowIndex);
  // The wires taken with the block end at its edges, as its links do: the paste buffer's
  // reference point is the block's bottom-left cell, laid at column 0, row 49.
  DrawingDataAdress(0);
  BlockWireCut(0, logical::kLogicalRows - 1 - s.lastRowIndex, s.lastColumnIndex, logical::kLogicalRows - 1);
  DrawingDataAdress(1);
  PasteInto(w.records, 0.0);
}

void BuildBlockFromSelection() {
  BlockWorkState& w = BlockWork();
  const BlockSelection& s = CurrentBlockSelection();
  if (!w.planes.Ready()) return;
  TakeBlockFromSelection();
  if (!w.snapshot.Ready()) return;
  for (int p = 1; p <= logical::kLogicalPlanes; ++p)
    for (int32_t r = 0; r <= s.lastRowIndex; ++r)
      for (int32_t c = 0; c <= s.lastColumnIndex; ++c) w.planes.At(p, c, r) = w.snapshot.At(p, c, r);
  w.lastColumnIndex = s.lastColumnIndex;
  w.lastRowIndex = s.lastRowIndex;
}

}  // namespace circuit
