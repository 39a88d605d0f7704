// Showing a device's part on its page. Where a part stands comes from the device's
// records: a symbol from its placement (page and origin cell, each connection point's
// offset from the origin), a box part from its box's placement and the part's own
// column and row offsets; the cells it takes from the page's raster.
#include "raster/wires/element_show.h"

#include <cstdio>

#include "drawing_size.h"
#include "frame/frame_utils.h"
#include "moduleentry/module_entry.h"
#include "frame/module_shell.h"
#include "logical/logical_page.h"
#include "plans/plan_pages.h"
#include "stores/apparatus.h"
#include "stores/page_lists.h"
#include "stores/project_state.h"
#include "view.h"
#include "volmarkmain.h"
#include "window_redraw.h"
#include "raster/wires/marks.h"
#include "raster/wires/raster_point_input.h"
#include "raster/wires/raster_trace.h"

using namespace modulekit;
using namespace modulelib;

namespace raster {

namespace {

constexpr int32_t kDataError = 817;
constexpr int32_t kPages = 512;
constexpr int16_t kLeftEdge = -1, kBoxWidth = 32000;
constexpr int32_t kOriginBit = 0x20000;
constexpr int32_t kMaxPartCode = 248;

bool InPlace(int32_t page, int32_t column, int32_t row) {
  return page >= 1 && page <= kPages && column >= 0 && column < logical::kLogicalColumns && row >= 0 && row < logical::kLogicalRows - 1;
}

int32_t Refused(ShownElementPlace* place, const char* error) {
  place->error = error;
  return 2;
}

void DataErrorTell(const char* what) {
  char text[64];
  std::snprintf(text, sizeof text, " Err= %i. %s", kDataError, what);
  VolmarkBoxQuestion(ModuleMainWindow(), ModuleResourceInstance(), kDataError, text, MB_ICONHAND, 0);
}

void PageTake(int32_t page) {
  const int32_t current = CurrentFieldState().pageNumber;
  if (page == current) return;
  PageNumberRegister(current);
  CurrentPageSet(page);
  SetDrawingSize();
  ViewSet();
  SetSrollButtom();
  SetPageToolbarButtons();
}

// The cells of the placed part whose origin is (column, row), marked with a rectangle.
bool PartMark(int32_t device, int32_t partCode, int32_t column, int32_t row, int32_t selector) {
  int32_t first = 0, bottom = 0, last = 0, top = 0;
  if (RasterSymbolExtent(device, partCode, column, row, &first, &bottom, &last, &top) != 0) return false;
  DrawMarkLine(first, bottom, last, top, -2.5, -2.5, 2.5, 2.5, selector, 0, 1);
  AddMarkAtRaster(2, column, row);
  return true;
}

// The connection cells of a box part, beside its own cell on the side its offset gives.
void BoxPartCellsMark(const ShownElementPlace& p) {
  const int32_t c = p.column, r = p.row;
  if (p.columnOffset == kLeftEdge) DrawMarkLine(c, r - 1, c + 1, r + 1, 0, 0, 0, 0, 1, 0, 1);
  else if (p.columnOffset == kBoxWidth) DrawMarkLine(c - 1, r - 1, c, r + 1, 0, 0, 0, 0, 1, 0, 1);
  else DrawMarkLine(c - 1, r, c + 1, r + 1, 0, 0, 0, 0, 1, 0, 1);
}

// Every other placed part of the device on the page.
void OtherPartsMark(int32_t device, int32_t shownColumn, int32_t shownRow) {
  for (int32_t row = 0; row < logical::kLogicalRows; ++row)
    for (int32_t column = 0; column < logical::kLogicalColumns; ++column) {
      if (column == shownColumn && row == shownRow) continue;
      const int32_t flags = logical::LogicalWord(1, column, row);
      if (!(flags & 1) || !(flags & kOriginBit)) continue;
      const int32_t content = logical::LogicalWord(3, column, row);
      const int32_t part = logical::CellContentPart(content), element = logical::CellContentElement(content);
      if (part < 1 || part > kMaxPartCode || element != device) continue;
      PartMark(device, part, column, row, 0);
    }
}

}  // namespace

int32_t ShownElementLocate(int32_t kind, int32_t part, int32_t symbol, ShownElementPlace* place) {
  *place = ShownElementPlace{};
  const ApparatusStore& s = Apparatus();
  if (kind == kShowSymbol) {
    if (symbol < 0) return 1;
    if (symbol >= kApparatusSymbols) return Refused(place, "(pikt.number)");
    const ApparatusSymbolRecord& r = s.symbols.symbol[symbol];
    if (r.placed < 1) return 1;
    if (!InPlace(r.page, r.column, r.row)) return Refused(place, "(pikt.poz)");
    place->page = r.page;
    place->originColumn = place->column = r.column;
    place->originRow = place->row = r.row;
    place->partCode = symbol + 1;
    GridCellToPoint(r.column, r.row, &place->x, &place->y);
    const int32_t parts = r.terminalTextCount < 16 ? r.terminalTextCount : 16;
    if (part >= 1 && part <= parts) {
      const ApparatusTerminalText& point = r.terminalText[part - 1];
      place->x += static_cast<double>(point.pointX);
      place->y += static_cast<double>(point.pointY);
    }
    return 0;
  }
  if (kind != kShowBoxPart || part < 0) return 1;
  if (part >= kApparatusTerminals) return Refused(place, "(box.part.mun)");
  const TerminalPointRecord& point = s.terminals.point[part];
  if (point.placement < 1 || point.placement > kApparatusSymbols) return Refused(place, "(box.number)");
  const TerminalPlacementRecord& box = s.terminals.placement[point.placement - 1];
  if (!InPlace(box.page, box.column, box.row)) return Refused(place, "(box.poz)");
  place->page = box.page;
  place->originColumn = box.column;
  place->originRow = box.row;
  place->partCode = point.placement;
  place->columnOffset = point.x;
  int32_t c = box.column;
  if (point.x != kLeftEdge) c += (point.x == kBoxWidth ? box.width : point.x) / 5;
  const int32_t r = point.y > 0 ? box.row - point.y / 5 : box.row - 1;
  place->column = c;
  place->row = r;
  GridCellToPoint(c, point.y == 0 ? r + 1 : r, &place->x, &place->y);
  return 0;
}

int32_t ShowElementOnPage(int32_t kind, int32_t part, int32_t symbol, int32_t all) {
  const int32_t device = Apparatus().number;
  if (device <= 0) return 1;
  ShownElementPlace p;
  const int32_t located = ShownElementLocate(kind, part, symbol, &p);
  if (located == 2) DataErrorTell(p.error);
  if (located != 0) return 1;
  PageTake(p.page);
  LastEnteredPointSet(p.x, p.y);
  MouseCursorToPoint(p.x, p.y);
  if (!PartMark(device, p.partCode, p.originColumn, p.originRow, kind == kShowSymbol ? 1 : 0)) return 1;
  if (kind == kShowBoxPart) BoxPartCellsMark(p);
  if (all) OtherPartsMark(device, p.originColumn, p.originRow);
  WindowRedraw();
  return 0;
}

}  // namespace raster
