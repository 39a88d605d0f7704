// The mark list of the circuit pages.
#include "raster/wires/marks.h"

#include <cstring>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "drawing_size.h"
#include "frame/frame_utils.h"
#include "moduleentry/module_entry.h"
#include "frame/module_shell.h"
#include "grafik_record.h"
#include "highlight.h"
#include "logical/logical_output.h"
#include "logical/logical_page.h"
#include "logical/logical_page_draw.h"
#include "output_targets.h"
#include "logical/potential_sign.h"
#include "record_render.h"
#include "stores/project_state.h"
#include "view.h"
#include "win32_user_windows.h"
#include "window_redraw.h"
#include "raster/wires/bus_wires.h"
#include "raster/wires/cell_records.h"
#include "raster/wires/raster_point_labels.h"

using namespace modulekit;

namespace raster {

namespace {

constexpr size_t kFirstBrush = 3778;
constexpr size_t kSecondBrush = 3794;
enum MarkKind {
  kRectangle = 1,
  kShownElement = 2,
  kPlace = 3,
  kScrewPoint = 4,
  kTerminal = 5,
  kTerminalLine = 6,
  kCableCore = 7,
  kBusWireFirst = 8,
  kBusWireSecond = 9,
  kPageConnection = 10,
  kPotential = 11,
};
// The graphic type of a terminal's texts beside its cell.
constexpr int32_t kTerminalTextType = 32001;

struct MarkList {
  std::vector<MarkRecord> records;
  size_t position = 0;
};
MarkList& Marks() {
  static MarkList list;
  return list;
}

int32_t CurrentPage() { return CurrentFieldState().pageNumber; }

// Whether the rectangle lies in the shown part of the drawing.
bool PointsInView(double x1, double y1, double x2, double y2) {
  const BaseState* base = ModuleBaseState();
  if (!base) return true;
  return !(x1 < base->ViewRect[0] || y1 < base->ViewRect[1] || x2 > base->ViewRect[2] || y2 > base->ViewRect[3]);
}

BrushAttrib MarkBrush(uint8_t selector) {
  BrushAttrib brush{0, 2, 0, 0};
  if (const uint8_t* settings = ModuleSettingsRecord())
    std::memcpy(&brush, settings + (selector ? kFirstBrush : kSecondBrush), sizeof brush);
  return brush;
}

void RectangleMake(MarkRectangle* r, double x1, double y1, double x2, double y2, int32_t selector) {
  r->brush = selector ? 1 : 0;
  r->x1 = x1, r->y1 = y1, r->x2 = x2, r->y2 = y2;
}

// A cell mark drawn again: every kind by what its cell shows.
void CellMarkDraw(const MarkRecord& m, int32_t* armedColumn, int32_t* armedRow) {
  const int32_t column = m.column, row = m.row;
  switch (m.kind) {
    case kShownElement: logical::LogicalCellRedraw(3, column, row); break;
    case kPlace: logical::LogicalCellDrawFieldName(3, column, row); break;
    case kScrewPoint: logical::LogicalCellDraw(3, column, row, 0); break;
    case kTerminal:
      logical::LogicalCellDrawPair(3, column, row);
      TerminalTextRedraw(column, row, kTerminalTextType, 3);
      break;
    // The mark's column holds the graphic type of the link's line.
    case kTerminalLine: PolylineOfTypeDraw(column, 3); break;
    case kCableCore: logical::LogicalCellDrawCableCore(3, column, row); break;
    case kBusWireSecond:
      *armedColumn = column;
      *armedRow = row;
      break;
    case kBusWireFirst:
      if (*armedColumn >= 0) BusWireRunDraw(3, column, *armedColumn, row, *armedRow);
      *armedColumn = *armedRow = -1;
      break;
    case kPageConnection: {
      logical::LogicalCellDrawPageConnector(3, column, row);
      char first[kPointLabelChars + 1] = {}, second[kPointLabelChars + 1] = {};
      RasterPointLabels(column, row, first, second, 0, 0, 1, 0, 3);
      char text[64] = {};
      FindNearestTextAtRaster(column, row, text, nullptr, nullptr, nullptr, nullptr, 1, 0, 3);
      break;
    }
    case kPotential: logical::LogicalCellDrawPotential(3, column, row); break;
    default: break;
  }
}

}  // namespace

void AddMark(int32_t kind, int32_t page, int32_t column, int32_t row, const MarkRectangle* rectangle) {
  MarkRecord m{};
  m.kind = static_cast<uint8_t>(kind);
  m.page = static_cast<int16_t>(page);
  m.column = static_cast<int16_t>(column);
  m.row = static_cast<int16_t>(row);
  if (rectangle) m.rectangle = *rectangle;
  Marks().records.push_back(m);
}

void AddMarkAtRaster(int32_t kind, int32_t column, int32_t row) {
  AddMark(kind, CurrentPage(), column, row, nullptr);
}

void ClearMarkList() {
  Marks().records.clear();
  Marks().position = 0;
}

int32_t MarkListRewind() {
  Marks().position = 0;
  return static_cast<int32_t>(Marks().records.size());
}

int32_t NextMark(int32_t* kind, int32_t* page, int32_t* column, int32_t* row, MarkRectangle* rectangle) {
  MarkList& list = Marks();
  if (list.position >= list.records.size()) {
    *kind = 0;
    return 0;
  }
  const MarkRecord m = list.records[list.position++];
  *kind = m.kind;
  *page = m.page;
  *column = m.column;
  *row = m.row;
  if (rectangle) *rectangle = m.rectangle;
  return 1;
}

void DrawMarkRectangle(const MarkRectangle& r, int32_t target) {
  const double x1 = r.x1, y1 = r.y1, x2 = r.x2, y2 = r.y2;
  const double points[10] = {x1, y1, x1, y2, x2, y2, x2, y1, x1, y1};
  logical::LogicalEmitFilledPolyline(target, MarkBrush(r.brush), points, 5);
}

void DrawMarkLine(int32_t column1, int32_t row1, int32_t column2, int32_t row2, double dx1, double dy1, double dx2,
                  double dy2, int32_t selector, int32_t target, int32_t record) {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  GridCellToPoint(column1, row1, &x1, &y1);
  GridCellToPoint(column2, row2, &x2, &y2);
  x1 += dx1, y1 += dy1, x2 += dx2, y2 += dy2;
  if (record && !PointsInView(x1, y1, x2, y2)) {
    SetDrawingSize();
    ViewSet();
    SetSrollButtom();
    WindowRedraw();
  }
  set_draw_maszk(1);
  MarkRectangle r{};
  RectangleMake(&r, x1, y1, x2, y2, selector);
  DrawMarkRectangle(r, target);
  if (record) AddMark(kRectangle, CurrentPage(), column1, row1, &r);
}

void RedrawRectangleMarks() {
  const int32_t page = CurrentPage();
  for (const MarkRecord& m : Marks().records) {
    if (m.kind != kRectangle || m.page != page) continue;
    const MarkRectangle r = m.rectangle;
    DrawMarkRectangle(r, 0);
  }
}

void HighlightMarks(int32_t on) {
  if (!on) return ClearMarksAndRedraw(1);
  if (Marks().records.empty()) return;
  set_draw_maszk(1);
  ScreenON();
  SetHighLight();
  const int32_t page = CurrentPage();
  int32_t armedColumn = -1, armedRow = -1;
  for (const MarkRecord& m : Marks().records)
    if (m.page == page) CellMarkDraw(m, &armedColumn, &armedRow);
  SetDrawLight();
  ScreenOFF();
}

void ClearMarksAndRedraw(int32_t force) {
  if (Marks().records.empty()) return;
  const bool held = (GetKeyState(VK_SHIFT) & 0x8000) || (GetKeyState(VK_CONTROL) & 0x8000) ||
                    (GetKeyState(VK_SPACE) & 0x8000);
  if (!force && held) return;
  ClearMarkList();
  WindowRedraw();
}

}  // namespace raster
