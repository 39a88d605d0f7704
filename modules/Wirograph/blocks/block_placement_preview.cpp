// The block's place on the page while it is placed, and its drawing transfer.
#include "blocks/block_placement_preview.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "blocks/block_work.h"
#include "drawing_settings_record.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "grafik_record.h"
#include "highlight.h"
#include "line_draw.h"
#include "logical/logical_output.h"
#include "logical/logical_page.h"
#include "logical/logical_page_draw.h"
#include "output_targets.h"
#include "paste_buffer.h"
#include "point_input.h"
#include "record_api.h"
#include "record_render.h"
#include "rubber_tool.h"
#include "shape_draw.h"
#include "stores/page_lists.h"
#include "stores/project_state.h"
#include "user_transform.h"
#include "window_redraw.h"
#include "raster/wires/raster_point_input.h"
#include "raster/wires/raster_trace.h"
#include "work_area.h"

using namespace modulekit;

namespace circuit {

namespace {

constexpr double kStep = 5.0;
constexpr int32_t kMoveSourcePageText = 398;
constexpr double kPageTop = 245.0;
constexpr double kPageRight = 395.0;
constexpr int32_t kSpecialPartCodes = 249;
constexpr int32_t kPartMarker = 1 << 23;
constexpr int32_t kWireTypeFirst = 800000;
constexpr int32_t kWireTypeLast = 800127;
constexpr int32_t kMarkedTextBit = 1 << 26;
constexpr int32_t kAnyLiveRecord = 252;
constexpr int32_t kCurrentAddress = 1002;
constexpr int32_t kHatchBrush = 1;
constexpr int32_t kFrameHatch = 4;

BlockPlacementView g_View;

bool Occupied(int32_t c, int32_t r) { return (logical::LogicalWord(1, c, r) & raster::kCellOccupied) != 0; }

// The block operation mode: the block selection's kind, 6 for a block read from a file
// or the clipboard.
int32_t BlockMode() {
  if (BlockWork().sourceKind == kBlockLogical) return kBlockLogical;
  return CurrentBlockSelection().kind;
}

DrawingSettings* Drawing() {
  ApplDllVezMu* host = ModuleHost();
  return host ? host->DrawingSettingsRecord : nullptr;
}

bool LayerNamed(const DrawingSettings& d, int32_t layer) {
  return layer >= 1 && layer <= LAYER_COUNT && d.Layers.Names[layer - 1][0] != '\0';
}
bool LayerInUse(const DrawingSettings& d, int32_t layer) {
  return layer >= 1 && layer <= LAYER_COUNT && d.Layers.States[layer - 1] > 0;
}

// The closed rectangle of a block whose bottom-left cell point is (x, y).
void FrameDraw(double x, double y, int32_t lastColumnIndex, int32_t lastRowIndex, bool corner, double dx,
               double dy) {
  const double w = kStep * lastColumnIndex, h = kStep * lastRowIndex;
  const double points[10] = {x, y, x, y + h, x + w, y + h, x + w, y, x, y};
  SetNewHighLightColor();
  const BrushAttrib hatch{kHatchBrush, 0, kFrameHatch, 0};
  SetBrush(&hatch);
  SetLine(nullptr, 5, points);
  FillLineDraw(1);
  const LineAttrib frame{2, 0, 0};
  SetLine(&frame, 5, points);
  LineDraw(1);
  if (corner) {
    const double cross1[4] = {-2.5, kPageTop + 2.5, 2.5, kPageTop - 2.5};
    const double cross2[4] = {-2.5, kPageTop - 2.5, 2.5, kPageTop + 2.5};
    SetLine(&frame, 2, cross1);
    LineDraw(1);
    SetLine(&frame, 2, cross2);
    LineDraw(1);
  }
  // The block's drawing goes along in the highlight colour when the placement has it.
  if (BlockWork().placementLocked) {
    WithPlacementRecordsAsPaste([dx, dy] { PasteBlockRubberDraw(dx, dy, 0.0); });
  } else {
    SetLine(&frame, 5, points);
    LineDraw(1);
  }
  SetDrawLight();
}

// The upper-left cell nudged off the page's first cell: true when it was moved.
bool NudgeOffFirstCell(int32_t lastColumnIndex, int32_t lastRowIndex, int32_t* column, int32_t* row) {
  if (*column != 0 || *row - lastRowIndex != 0) return false;
  if (lastColumnIndex < logical::kLogicalColumns - 1) {
    *column = 1;
  } else if (*row < logical::kLogicalRows - 1) {
    *row += 1;
  } else {
    return false;
  }
  return true;
}

// The work area's element of the record type appended to the drawing data at the paste
// offset through the kind's transform.
void WriteAtOffset(uint8_t type, void (*transform)()) {
  DrawingDataAdress(1);
  double x = g_View.offsetX, y = g_View.offsetY, angle = 0.0;
  SetTranszform(0, &x, &y, &angle);
  transform();
  record_write(type);
  double zero = 0.0;
  SetTranszform(0, &zero, &zero, &zero);
  DrawingDataAdress(0);
}

// Whether the segments p1-p2 and q1-q2 meet (touching counts).
bool SegmentsMeet(const double* p, const double* q) {
  auto cross = [](double ax, double ay, double bx, double by, double cx, double cy) {
    return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
  };
  constexpr double kEps = 1e-9;
  const double d1 = cross(q[0], q[1], q[2], q[3], p[0], p[1]), d2 = cross(q[0], q[1], q[2], q[3], p[2], p[3]);
  const double d3 = cross(p[0], p[1], p[2], p[3], q[0], q[1]), d4 = cross(p[0], p[1], p[2], p[3], q[2], q[3]);
  if (((d1 > kEps && d2 < -kEps) || (d1 < -kEps && d2 > kEps)) &&
      ((d3 > kEps && d4 < -kEps) || (d3 < -kEps && d4 > kEps)))
    return true;
  auto onSegment = [&](double ax, double ay, double bx, double by, double cx, double cy, double d) {
    return std::fabs(d) <= kEps && cx >= std::min(ax, bx) - kEps && cx <= std::max(ax, bx) + kEps &&
           cy >= std::min(ay, by) - kEps && cy <= std::max(ay, by) + kEps;
  };
  return onSegment(q[0], q[1], q[2], q[3], p[0], p[1], d1) || onSegment(q[0], q[1], q[2], q[3], p[2], p[3], d2) ||
         onSegment(p[0], p[1], p[2], p[3], q[0], q[1], d3) || onSegment(p[0], p[1], p[2], p[3], q[2], q[3], d4);
}

double* PolylinePoints() {
  static double points[MAX_WORK_POINTS * 2];
  return points;
}

// The points of the current polyline record read into `PolylinePoints()`: their count.
int32_t CurrentPolylinePoints() {
  record_data_read(REC_POLYLINE);
  LineAttrib attrib{};
  int32_t n = 0;
  GetLine(&attrib, &n, PolylinePoints());
  return std::clamp<int32_t>(n, 0, MAX_WORK_POINTS);
}

void DeleteCurrentRecord(int32_t address, int32_t drawMode) {
  if (drawMode > 0) {
    set_draw_maszk(0);
    DrawRecordOnTargets(3, address);
    set_draw_maszk(1);
  }
  set_record_sign(0, address);
}

}  // namespace

BlockPlacementView& BlockPlacement() { return g_View; }

void SetBlockArea(int32_t show, int32_t firstColumn, int32_t firstRow, int32_t lastColumn, int32_t lastRow) {
  const int32_t kind = CurrentBlockSelection().kind;
  FreeBlockBuffers();
  BlockSelection& s = CurrentBlockSelection();
  s.firstColumn = firstColumn;
  s.firstRow = firstRow;
  s.lastColumn = lastColumn;
  s.lastRow = lastRow;
  s.lastColumnIndex = lastColumn - firstColumn;
  s.lastRowIndex = lastRow - firstRow;
  s.kind = kind;
  if (show == 1) {
    s.page = static_cast<int16_t>(CurrentFieldState().pageNumber);
    WindowRedraw();
  } else if (kind == kBlockStretchKind) {
    s.page = -2;
  }
}

void RedrawBlockAreaIfOnPage(int32_t drawMode) {
  const BlockSelection& s = CurrentBlockSelection();
  if (s.page <= 0 || s.page != CurrentFieldState().pageNumber) return;
  double x = 0, y = 0;
  GridCellToPoint(s.firstColumn, s.lastRow, &x, &y);
  const double w = kStep * s.lastColumnIndex, h = kStep * s.lastRowIndex;
  const double points[10] = {x, y, x, y + h, x + w, y + h, x + w, y, x, y};
  const LineAttrib frame{2, 0, 0};
  if (drawMode == 0) set_draw_maszk(0);
  SetNewHighLightColor();
  SetLine(&frame, 5, points);
  LineDraw(1);
  SetDrawLight();
  if (drawMode == 0) set_draw_maszk(1);
}

int32_t IsCellElementPart(int32_t column, int32_t row) {
  if (!logical::LogicalCellInside(column, row)) return 1;
  return Occupied(column, row) && logical::LogicalCellKind(column, row) < kSpecialPartCodes ? 1 : 0;
}

int32_t CellsSameElement(int32_t c1, int32_t r1, int32_t c2, int32_t r2) {
  if (!logical::LogicalCellInside(c1, r1) || !logical::LogicalCellInside(c2, r2)) return 1;
  if (Occupied(c1, r1) != Occupied(c2, r2) || logical::LogicalCellElementNumber(c1, r1) != logical::LogicalCellElementNumber(c2, r2)) return 0;
  const int32_t p1 = logical::LogicalCellKind(c1, r1), p2 = logical::LogicalCellKind(c2, r2);
  if (p1 != 0 || p2 != 0) return p1 == p2 ? 1 : 0;
  const bool m1 = logical::LogicalWord(3, c1, r1) & kPartMarker, m2 = logical::LogicalWord(3, c2, r2) & kPartMarker;
  return m1 && m2 ? 0 : 1;
}

bool BlockFrameCell(double x, double y, int32_t lastColumnIndex, int32_t lastRowIndex, int32_t* column,
                    int32_t* row) {
  const double w = kStep * lastColumnIndex, h = kStep * lastRowIndex;
  raster::SnapToLogicalRaster(&x, &y);
  double ox = x + w, oy = y + h;
  raster::SnapToLogicalRaster(&ox, &oy);
  if (ox < x + w - 1e-6) x = ox - w;
  if (oy < y + h - 1e-6) y = oy - h;
  x = std::clamp(x, 0.0, kPageRight);
  y = std::clamp(y, 0.0, kPageTop);
  PointToGridCell(x, y, column, row);
  return NudgeOffFirstCell(lastColumnIndex, lastRowIndex, column, row);
}

void BlockMoveDistancesShow(int32_t left, int32_t bottom) {
  const BlockSelection& s = CurrentBlockSelection();
  RubberCellDistancesShow(s.firstColumn, s.lastRow, left, bottom);
}

namespace {

void PlacementGraphicsDraw(int32_t left, int32_t bottom, bool screen) {
  BlockWorkState& w = BlockWork();
  if (!w.placementLocked) return;
  double x = 0.0, y = 0.0, angle = 0.0;
  GridCellToPoint(left, bottom, &x, &y);
  RecordBufferDesc* kept = PasteDataAdressExt(&w.placementRecords, 1);
  SetTranszform(0, &x, &y, &angle);
  if (screen) {
    ScreenON();
    PasteRedraw(1, 2, 252);
    ScreenOFF();
  } else {
    VirtON();
    PasteRedraw(1, 2, 252);
  }
  double zero = 0.0;
  SetTranszform(0, &zero, &zero, &zero);
  PasteDataAdressExt(kept, 1);
  DrawingDataAdress(1);
}

}  // namespace

void PlacementGraphicsScreenDraw(int32_t left, int32_t bottom) { PlacementGraphicsDraw(left, bottom, true); }
void PlacementGraphicsVirtualDraw(int32_t left, int32_t bottom) { PlacementGraphicsDraw(left, bottom, false); }

void BlockMoveSourcePageShow(int32_t page) {
  // Loaded once, as long as the tool window's line takes.
  static char format[35] = "";
  if (!format[0]) ModuleStringCopy(kMoveSourcePageText, format, sizeof format, "Áthelyezés a %i. lapról"_cp);
  char text[64] = "";
  std::snprintf(text, sizeof text, format, page + PageList().firstPage);
  SetPointRubberToolText(text);
}

void RubberCellDistancesShow(int32_t c1, int32_t r1, int32_t c2, int32_t r2) {
  const int32_t dx = std::abs(c2 - c1) * 5, dy = std::abs(r2 - r1) * 5;
  char text[64] = "";
  if (dx > 0 && dy > 0) {
    std::snprintf(text, sizeof text, "dX=%.2f\ndY=%.2f", static_cast<double>(dx), static_cast<double>(dy));
  } else if (dx > 0) {
    std::snprintf(text, sizeof text, "dX=%.2f", static_cast<double>(dx));
  } else if (dy > 0) {
    std::snprintf(text, sizeof text, "dY=%.2f", static_cast<double>(dy));
  }
  SetPointRubberToolText(text);
}

void BlockPickFit(int32_t* column, int32_t* row) {
  double x = 0.0, y = 0.0;
  GridCellToPoint(*column, *row, &x, &y);
  int32_t lastColumn = 0, lastRow = 0;
  BlockPlacementExtent(&lastColumn, &lastRow);
  BlockFrameCell(x, y, lastColumn, lastRow, column, row);
}

void DrawBlockFrameAtCursor(const double* point) {
  if (!point) return;
  // The frame takes the extent the copy lands with, turned as it will be placed.
  int32_t lastColumn = 0, lastRow = 0;
  BlockPlacementExtent(&lastColumn, &lastRow);
  int32_t column = 0, row = 0;
  const bool corner = BlockFrameCell(point[0], point[1], lastColumn, lastRow, &column, &row);
  g_View.frameColumn = column;
  g_View.frameRow = row;
  double x = 0, y = 0;
  GridCellToPoint(column, row, &x, &y);
  FrameDraw(x, y, lastColumn, lastRow, corner, x, y);
}

void DrawMovedBlockFrame(int32_t column, int32_t row, int32_t corner) {
  const BlockSelection& s = CurrentBlockSelection();
  double x = 0, y = 0, ax = 0, ay = 0;
  GridCellToPoint(column, row, &x, &y);
  GridCellToPoint(s.firstColumn, s.lastRow, &ax, &ay);
  // The moved block's drawing stands at the area's own place: it goes by the distance.
  FrameDraw(x, y, s.lastColumnIndex, s.lastRowIndex, corner != 0, x - ax, y - ay);
}

bool BlockMoveCell(int32_t pickColumn, int32_t pickRow, int32_t* column, int32_t* row) {
  const BlockSelection& s = CurrentBlockSelection();
  double x = 0, y = 0;
  GridCellToPoint(pickColumn, pickRow, &x, &y);
  BlockFrameCell(x, y, s.lastColumnIndex, s.lastRowIndex, column, row);
  if (std::abs(*row - s.lastRow) < std::abs(*column - s.firstColumn)) {
    *row = s.lastRow;
  } else {
    *column = s.firstColumn;
  }
  return NudgeOffFirstCell(s.lastColumnIndex, s.lastRowIndex, column, row);
}

void SnapBlockMovePoint(int32_t* column, int32_t* row, int32_t* nudged) {
  double point[2] = {};
  GetRubPoint(point);
  int32_t c = 0, r = 0;
  PointToGridCell(point[0], point[1], &c, &r);
  const bool moved = BlockMoveCell(c, r, column, row);
  if (nudged) *nudged = moved ? 1 : 0;
}

void WriteBlockEllipse(int32_t) { WriteAtOffset(REC_ELLIPSE, EllipseTranszformacio); }
void WriteBlockFilledArc(int32_t) { WriteAtOffset(REC_FILLED_ARC, ArcTranszformacio); }
void WriteBlockFilledEllipse(int32_t) { WriteAtOffset(REC_FILLED_ELLIPSE, EllipseTranszformacio); }
void WriteBlockFilledPolyline(int32_t) { WriteAtOffset(REC_FILLED_POLYLINE, LineTranszformacio); }
void WriteBlockPolyline(int32_t) { WriteAtOffset(REC_POLYLINE, LineTranszformacio); }
void WriteBlockSymbol(int32_t) { WriteAtOffset(REC_SYMBOL, SymbolTranszformacio); }
void WriteBlockText(int32_t) { WriteAtOffset(REC_TEXT, TextTranszformacio); }

namespace {
void (*g_PreviewPaste)(int32_t, int32_t, int32_t) = nullptr;
// The records of the paste buffer a symbol's drawing is placed with, as the screen's
// paste draws them.
constexpr int32_t kPasteRecords = 254;
}

void InstallBlockWriters(void (*previewPaste)(int32_t a, int32_t b, int32_t mode)) {
  logical::LogicalOutputOps& ops = logical::LogicalOutput();
  ops.line = WriteBlockPolyline;
  ops.text = WriteBlockText;
  // The logical page's circles are arcs of the work area.
  ops.arc = [](int32_t) { WriteAtOffset(REC_ARC, ArcTranszformacio); };
  ops.fillLine = WriteBlockFilledPolyline;
  ops.fillArc = WriteBlockFilledArc;
  ops.symbol = WriteBlockSymbol;
  g_PreviewPaste = previewPaste;
  // The draw mode only chooses screens; a symbol's drawing is written into the preview
  // whatever mode the logical page draws with.
  ops.paste = [](int32_t, int32_t variant) {
    if (g_PreviewPaste) g_PreviewPaste(variant, 0, kPasteRecords);
  };
}

void RemoveBlockWriters() {
  g_PreviewPaste = nullptr;
  logical::LogicalOutputScreenInstall();
}

void BlockLayerPairing(int32_t graphicType, int32_t* layer) {
  const DrawingSettings* d = Drawing();
  if (!d || !layer) return;
  const int32_t t = graphicType;
  if (t == 10000 || t == 10010) {
    if (LayerNamed(*d, 13)) *layer = 13;
  } else if (t >= 20001 && t <= 20003) {
    if (LayerNamed(*d, 17)) *layer = 17;
  } else if ((t >= 28000 && t <= 28064) || (t >= 30000 && t <= 30064)) {
    if (LayerNamed(*d, 16)) *layer = 16;
  } else if (t >= kWireTypeFirst && t <= kWireTypeLast) {
    if (PasteLayers().wires > 0) *layer = PasteLayers().wires;
  } else if (t == 20004) {
    if (PasteLayers().type20004 > 0) *layer = PasteLayers().type20004;
  } else if (t == 32001) {
    const int32_t a1 = PasteLayers().alternative1, a2 = PasteLayers().alternative2;
    if ((a1 > 0 || a2 > 0) && *layer != a1 && *layer != a2)
      *layer = LayerInUse(*d, *layer) && LayerInUse(*d, a1) ? a1 : a2;
  }
  if (*layer == 3) {
    int32_t target = 3;
    for (int32_t n = 18; n >= 4; --n)
      if (LayerNamed(*d, n)) {
        target = n;
        break;
      }
    *layer = target;
  }
}

void RemoveMarkedBlockTexts() {
  const int32_t mode = BlockMode();
  if (mode != 3 && mode != 4) return;
  rewind_record();
  for (uint8_t t = next_record(kAnyLiveRecord, 1); t != REC_TERMINATOR; t = next_record(kAnyLiveRecord, 1)) {
    if (t != REC_TEXT || !(GetGrafikType() & kMarkedTextBit)) continue;
    set_record_sign(0, get_record_adress(kCurrentAddress));
  }
}

int32_t EraseRecordCrossingSegment(const double* segment, int32_t drawMode) {
  if (!segment) return 0;
  const int32_t address = get_record_adress(kCurrentAddress);
  const int32_t n = CurrentPolylinePoints();
  const double* points = PolylinePoints();
  for (int32_t i = 0; i + 1 < n; ++i)
    if (SegmentsMeet(&points[2 * i], segment)) {
      DeleteCurrentRecord(address, drawMode);
      set_record_adress(address);
      return 1;
    }
  set_record_adress(address);
  return 0;
}

void EraseWiresCrossingArea(int32_t inside, int32_t drawMode, int32_t c1, int32_t r1, int32_t c2, int32_t r2,
                            int32_t sides) {
  double left = 0, bottom = 0, right = 0, top = 0;
  GridCellToPoint(c1, r2, &left, &bottom);
  GridCellToPoint(c2, r1, &right, &top);
  constexpr double kGrow = 1.25 * kStep;
  left -= kGrow, bottom -= kGrow, right += kGrow, top += kGrow;
  const double topEdge[4] = {left, top, right, top}, bottomEdge[4] = {left, bottom, right, bottom};
  const double leftEdge[4] = {left, bottom, left, top}, rightEdge[4] = {right, bottom, right, top};
  DrawingDataAdress(1);
  ApplDllVezMu* host = ModuleHost();
  const int32_t skip = host ? host->GroupSkipMode : 0;
  if (host) host->GroupSkipMode = 0;
  rewind_record();
  for (uint8_t t = next_record(kAnyLiveRecord, 1); t != REC_TERMINATOR; t = next_record(kAnyLiveRecord, 1)) {
    if (t != REC_POLYLINE) continue;
    const int32_t graphic = GetGrafikType();
    if (graphic < kWireTypeFirst || graphic > kWireTypeLast) continue;
    bool gone = false;
    if (sides == 0 || sides == 2)
      gone = EraseRecordCrossingSegment(topEdge, drawMode) || EraseRecordCrossingSegment(bottomEdge, drawMode);
    if (!gone && (sides == 0 || sides == 1))
      gone = EraseRecordCrossingSegment(leftEdge, drawMode) || EraseRecordCrossingSegment(rightEdge, drawMode);
    if (gone || !inside) continue;
    const int32_t address = get_record_adress(kCurrentAddress);
    const int32_t n = CurrentPolylinePoints();
    const double* points = PolylinePoints();
    if (n < 1) continue;
    auto endsInside = [&](double x, double y) {
      for (int32_t r = r1; r <= r2; ++r)
        for (int32_t c = c1; c <= c2; ++c) {
          double cx = 0, cy = 0;
          GridCellToPoint(c, r, &cx, &cy);
          if (std::hypot(x - cx, y - cy) <= kGrow) return true;
        }
      return false;
    };
    if (endsInside(points[0], points[1]) || endsInside(points[2 * n - 2], points[2 * n - 1]))
      DeleteCurrentRecord(address, drawMode);
    set_record_adress(address);
  }
  if (host) host->GroupSkipMode = skip;
}

void DrawAreaTerminalMarks(int32_t drawMode, int32_t element, int32_t column, int32_t row) {
  int32_t c1 = 0, bottom = 0, c2 = 0, top = 0;
  if (raster::RasterSymbolExtent(element, logical::LogicalCellKind(column, row), column, row, &c1, &bottom, &c2, &top) != 0) return;
  const double radius = logical::LogicalDotRadius();
  const BrushAttrib solid{0, 0, 0, 1};
  const LineAttrib outline{0, 0, 0};
  for (int32_t r = top; r <= bottom; ++r)
    for (int32_t c = c1; c <= c2; ++c) {
      const int32_t flags = logical::LogicalWord(1, c, r);
      if (!(flags & raster::kCellOccupied) || !(flags & raster::kCellStopMark)) continue;
      double x = 0, y = 0;
      GridCellToPoint(c, r, &x, &y);
      logical::LogicalEmitFilledCircle(drawMode, solid, x, y, radius);
      logical::LogicalEmitCircle(drawMode, outline, x, y, radius);
    }
}

}  // namespace circuit
