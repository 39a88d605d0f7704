// The box being edited and the operations every box command shares: terminal points
// on the border of the box, the cells of a placed box, and the marks drawn for them.
#include "stores/project_state.h"
#include "boxes/box_model.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "drawing_settings_record.h"
#include "symbols/symbol_graphics.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "grafik_record.h"
#include "highlight.h"
#include "line_draw.h"
#include "record_render.h"
#include "logical/logical_page.h"
#include "moduleentry/module_boxes.h"
#include "text_draw.h"
#include "work_area.h"
#include "raster/wires/raster_symbols.h"
#include "raster/wires/raster_trace.h"
#include "raster/wires/raster_pieces.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr size_t kMarkLine = 986, kOutlineLine = 1218, kLeadingChar = 10;
constexpr int32_t kContentBoxBit = 0x400000;

uint32_t Word(int plane, int32_t c, int32_t r) { return static_cast<uint32_t>(logical::LogicalWord(plane, c, r)); }

LineAttrib SettingsLine(size_t offset) {
  LineAttrib a{0, 0, 0};
  if (const uint8_t* s = ModuleSettingsRecord()) std::memcpy(&a, s + offset, sizeof a);
  return a;
}

void Polyline(const LineAttrib& attrib, int32_t count, const double* points, int32_t target) {
  SetLine(&attrib, count, points);
  LineDraw(static_cast<int8_t>(target));
}

// Whether a terminal of the box other than `index` lies on the same edge at `along`
// or one cell beside it.
bool NeighbourOnEdge(int32_t index, int32_t box, bool side, int16_t edge, int32_t along) {
  const ApparatusTerminalBlock& b = Apparatus().terminals;
  const int32_t count = BoxTerminalCount();
  for (int32_t i = 0; i < count; ++i) {
    if (i == index || b.point[i].placement != box) continue;
    const BoxTerminalRecord& t = b.point[i];
    if (side) {
      if (t.x != edge) continue;
      if (t.y == along || t.y == along + 5 || t.y == along - 5) return true;
    } else {
      if (t.x == kBoxLeftEdge || t.x == kBoxRightEdge || t.y != edge) continue;
      if (t.x == along || t.x == along + 5 || t.x == along - 5) return true;
    }
  }
  return false;
}

// A cell of a box without device that carries a connection mark.
bool BareBoxMark(int32_t c, int32_t r) {
  const uint32_t flags = Word(1, c, r), content = Word(3, c, r);
  if ((flags & (kBoxCellOccupied | kBoxCellConnection)) != (kBoxCellOccupied | kBoxCellConnection)) return false;
  return logical::CellContentElement(content) == 0 && logical::CellContentPart(content) == 0;
}

void AppendTerminal(int32_t* count, int16_t x, int16_t y) {
  if (*count >= kBoxTerminals) return;
  BoxTerminalRecord& t = Apparatus().terminals.point[*count];
  t.placement = 1;
  t.x = x;
  t.y = y;
  ++*count;
}

// The terminal's position on the box: x from the left edge, y above the bottom.
void TerminalOffset(const BoxTerminalRecord& t, int32_t width, double* x, double* y) {
  *x = t.x == kBoxLeftEdge ? 0 : (t.x == kBoxRightEdge ? width : t.x);
  *y = t.y;
}

}  // namespace

BoxWorkState& BoxWork() {
  static BoxWorkState state;
  return state;
}

BoxSwitches& BoxModuleSwitches() {
  static BoxSwitches switches;
  return switches;
}

int32_t BoxWorkTerminalBox() {
  const BoxWorkState& w = BoxWork();
  return w.apparatus == 0 ? 1 : w.boxNumber;
}

int32_t BoxTerminalCount() {
  return std::clamp<int32_t>(Apparatus().record.terminalCount, 0, kBoxTerminals);
}

BoxCells BoxWorkCells() {
  const BoxWorkState& w = BoxWork();
  return {w.originColumn, w.originRow, w.originColumn + w.width / 5, w.originRow - w.rows};
}

void BoxWorkGeometrySet(int32_t originColumn, int32_t originRow, int32_t width, int32_t rows) {
  BoxWorkState& w = BoxWork();
  w.originColumn = originColumn;
  w.originRow = originRow;
  w.width = width;
  w.rows = rows;
  GridCellToPoint(originColumn, originRow, &w.originX, &w.originY);
  w.topRightX = w.originX + width;
  w.topRightY = w.originY + rows * 5;
}

bool BoxWorkFromRecord(int32_t apparatus, int32_t boxNumber) {
  BoxWorkState& w = BoxWork();
  if (boxNumber < 1 || boxNumber > kBoxParts) {
    ModuleErrorBox(kBoxRecordDamaged);
    return false;
  }
  BoxRecord& box = Apparatus().terminals.placement[boxNumber - 1];
  if (box.height < kBoxMinimumHeight) box.height = kBoxMinimumHeight;
  const int32_t columns = box.width / 5, rows = box.height / 5;
  const bool fits = box.width >= 10 && box.width % 5 == 0 && box.height % 5 == 0 && box.column >= 0 &&
                    box.column + columns < logical::kLogicalColumns && box.row < logical::kLogicalRows && box.row - rows >= 0;
  if (!fits) {
    ModuleErrorBox(kBoxRecordDamaged);
    return false;
  }
  w.apparatus = apparatus;
  w.boxNumber = boxNumber;
  w.boxIndex = boxNumber - 1;
  BoxWorkGeometrySet(box.column, box.row, box.width, rows);
  return true;
}

int32_t BoxTerminalFind(int32_t column, int32_t row, int32_t originColumn, int32_t originRow, int32_t box) {
  const BoxWorkState& w = BoxWork();
  int32_t y = 0;
  if (column == originColumn || column == originColumn + w.width / 5) y = (originRow - row) * 5;
  else if (row < originRow) y = w.rows * 5;
  const int32_t x = (column - originColumn) * 5;
  const ApparatusTerminalBlock& b = Apparatus().terminals;
  const int32_t count = BoxTerminalCount();
  for (int32_t i = 0; i < count; ++i) {
    const BoxTerminalRecord& t = b.point[i];
    if (t.placement != box) continue;
    const int32_t tx = t.x == kBoxLeftEdge ? 0 : (t.x == kBoxRightEdge ? w.width : t.x);
    if (tx == x && t.y == y) return i;
  }
  ModuleErrorBox(kBoxNoTerminalHere);
  return -1;
}

int32_t BoxTerminalPositionSet(double x, double y, int32_t report, int32_t index) {
  BoxWorkState& w = BoxWork();
  if (index < 0 || index >= kBoxTerminals) return 1;
  BoxTerminalRecord& t = Apparatus().terminals.point[index];
  const int32_t box = BoxWorkTerminalBox();
  t.placement = 0;
  t.x = 0;
  t.y = 0;
  auto refuse = [&](int32_t message) {
    if (report) ModuleErrorBox(message);
    return 1;
  };
  int16_t nx = 0, ny = 0;
  if (x <= w.originX || x >= w.topRightX) {
    if (!(y > w.originY && y < w.topRightY)) return refuse(kBoxNotOnEdge);
    nx = x <= w.originX ? kBoxLeftEdge : kBoxRightEdge;
    ny = static_cast<int16_t>(y - w.originY);
    if (NeighbourOnEdge(index, box, true, nx, ny)) return refuse(kBoxNextToTerminal);
    w.lastOffsetX = nx == kBoxLeftEdge ? 0 : w.width;
  } else {
    const bool top = y > w.rows * 5 * 0.5 + w.originY;
    ny = static_cast<int16_t>(top ? w.rows * 5 : 0);
    nx = static_cast<int16_t>(x - w.originX);
    if (NeighbourOnEdge(index, box, false, ny, nx)) return refuse(kBoxNextToTerminal);
    w.lastOffsetX = nx;
  }
  w.lastOffsetY = ny;
  t.placement = static_cast<int16_t>(box);
  t.x = nx;
  t.y = ny;
  if (w.boxIndex >= 0 && w.boxIndex < kBoxParts) {
    BoxRecord& r = Apparatus().terminals.placement[w.boxIndex];
    r.width = static_cast<int16_t>(w.width);
    r.height = static_cast<int16_t>(w.rows * 5);
  }
  return 0;
}

void BoxTerminalsFromRaster(int32_t, int32_t, int32_t left, int32_t bottom, int32_t right, int32_t top) {
  ApparatusStore& s = Apparatus();
  std::memset(&s.record, 0, sizeof s.record);
  s.record.railPosition = -1;
  ApparatusRecordDefaults(0, 0, 1);
  const int32_t rows = std::abs(bottom - top), width = std::abs(left - right) * 5;
  const int32_t lo = std::min(left, right), hi = std::max(left, right);
  const int32_t low = std::max(bottom, top), high = std::min(bottom, top);
  int32_t count = 0;
  for (int32_t c = lo + 1; c < hi; ++c) {
    const int16_t x = static_cast<int16_t>((c - lo) * 5);
    if (BareBoxMark(c, low)) AppendTerminal(&count, x, 0);
    if (BareBoxMark(c, high)) AppendTerminal(&count, x, static_cast<int16_t>(rows * 5));
  }
  for (int32_t n = rows - 1; n >= 1; --n) {
    const int32_t r = low - n;
    if (BareBoxMark(lo, r)) AppendTerminal(&count, kBoxLeftEdge, static_cast<int16_t>(n * 5));
    if (BareBoxMark(hi, r)) AppendTerminal(&count, kBoxRightEdge, static_cast<int16_t>(n * 5));
  }
  s.record.terminalCount = static_cast<int16_t>(count);
  BoxRecord& box = s.terminals.placement[0];
  box.width = static_cast<int16_t>(width);
  box.height = static_cast<int16_t>(rows * 5);
}

int32_t RasterBoxTerminalTest(int32_t column, int32_t row) {
  if (!logical::LogicalCellInside(column, row)) return 0;
  const uint32_t flags = Word(1, column, row), content = Word(3, column, row);
  if (!(flags & kBoxCellOccupied) || !(content & kContentBoxBit) || logical::CellContentPart(content) > kBoxParts) return 0;
  return (flags & kBoxCellConnection) ? 2 : 1;
}

bool BoxOriginAt(int32_t column, int32_t row, int32_t* originColumn, int32_t* originRow, int32_t* apparatus,
                 int32_t* box, BoxCells* extent) {
  if (RasterBoxTerminalTest(column, row) == 0) return false;
  const uint32_t content = Word(3, column, row);
  const int32_t element = logical::CellContentElement(content), part = logical::CellContentPart(content);
  // The origin lies at or below the cell and at or left of it; the first one whose box
  // holds the cell is the cell's.
  for (int32_t r = row; r < logical::kLogicalRows; ++r)
    for (int32_t c = column; c >= 0; --c) {
      const uint32_t here = Word(3, c, r);
      if (!(Word(1, c, r) & kBoxCellOrigin) || !(here & kContentBoxBit)) continue;
      if (logical::CellContentElement(here) != element || logical::CellContentPart(here) != part)
        continue;
      BoxCells e;
      e.left = c, e.bottom = r, e.right = c, e.top = r;
      if (element == 0) {
        if (raster::RasterSymbolExtent(0, 0, c, r, &e.left, &e.bottom, &e.right, &e.top) != 0) continue;
      } else {
        // A device's box: along its bottom row and up its left column while the cells
        // are the part's border.
        while (e.right + 1 < logical::kLogicalColumns && Word(3, e.right + 1, r) == here) ++e.right;
        while (e.top - 1 >= 0 && Word(3, c, e.top - 1) == here) --e.top;
      }
      if (column > e.right || row < e.top) continue;
      *originColumn = c, *originRow = r, *apparatus = element, *box = part;
      if (extent) *extent = e;
      return true;
    }
  return false;
}

int32_t RasterAreaHasJoint(int32_t left, int32_t bottom, int32_t right, int32_t top) {
  for (int32_t c = std::min(left, right); c <= std::max(left, right); ++c)
    for (int32_t r = std::min(bottom, top); r <= std::max(bottom, top); ++r)
      if (logical::LogicalCellInside(c, r) && raster::RasterFirstLink(c, r) != 0 && logical::LogicalCellWireBit4(c, r)) return 1;
  return 0;
}

bool BoxTerminalCell(const BoxTerminalRecord& t, int32_t* column, int32_t* row) {
  const BoxWorkState& w = BoxWork();
  double x = 0, y = 0;
  TerminalOffset(t, w.width, &x, &y);
  if (x < 0 || x > w.width || y < 0 || y > w.rows * 5) return false;
  PointToGridCell(w.originX + x, w.originY + y, column, row);
  return logical::LogicalCellInside(*column, *row);
}

void RasterBoxWrite(int32_t apparatus, int32_t box, int32_t terminalBox, int32_t left, int32_t bottom, int32_t right,
                    int32_t top) {
  const int32_t lo = std::min(left, right), hi = std::max(left, right);
  raster::RasterBoxCellsWrite(apparatus, box, left, bottom, right, top);
  const ApparatusTerminalBlock& b = Apparatus().terminals;
  const int32_t count = BoxTerminalCount();
  for (int32_t i = 0; i < count; ++i) {
    if (b.point[i].placement != terminalBox || terminalBox <= 0) continue;
    int32_t c = 0, r = 0;
    if (!BoxTerminalCell(b.point[i], &c, &r) || c < lo || c > hi) continue;
    raster::RasterSetConnectionPoint(c, r);
  }
  logical::LogicalPageMarkChanged();
}

void BoxTerminalLabel(int32_t index, char out[16]) {
  const BoxTerminalRecord& t = Apparatus().terminals.point[index];
  char group[16] = {};
  char name[9] = {};
  std::memcpy(name, t.number, 8);
  if (TerminalGroupNameGet(index, 1, group) > 0) {
    char joined[64] = {};
    TerminalLabelJoin(joined, group, name);
    std::snprintf(out, 16, "%.8s", joined);
  } else {
    std::snprintf(out, 16, "%.8s", name);
  }
}

void BoxTerminalMarkDraw(double originX, double originY, int32_t index, int32_t target) {
  if (index < 0 || index >= kBoxTerminals) return;
  BoxWorkState& w = BoxWork();
  const BoxTerminalRecord& t = Apparatus().terminals.point[index];
  char label[16];
  BoxTerminalLabel(index, label);
  char text[24] = {};
  const uint8_t* settings = ModuleSettingsRecord();
  const char lead = settings ? static_cast<char>(settings[kLeadingChar]) : 0;
  if (static_cast<unsigned char>(lead) >= 33) std::snprintf(text, sizeof text, "%c%s", lead, label);
  else std::snprintf(text, sizeof text, "%s", label);
  // The terminal text attributes of the designation settings, as the stored box
  // graphics write the terminal names: the live marks show what will be stored.
  TextAttrib attrib = SymbolTexts().terminal;
  attrib.alignment = 4;
  double points[8], at[2];
  if (t.x == kBoxLeftEdge || t.x == kBoxRightEdge) {
    const double m = t.x == kBoxLeftEdge ? 0 : w.width, o = t.x == kBoxLeftEdge ? 5 : -5;
    const double px[4] = {originX + m, originX + m + o, originX + m + o, originX + m};
    const double py[4] = {originY + t.y + 5, originY + t.y + 5, originY + t.y - 5, originY + t.y - 5};
    for (int k = 0; k < 4; ++k) points[2 * k] = px[k], points[2 * k + 1] = py[k];
    at[0] = originX + m + o / 2;
    at[1] = originY + t.y;
    attrib.angle = 90;
    w.lastOffsetX = m;
  } else {
    const double m = t.y > 0 ? -5 : 5;
    const double px[4] = {originX + t.x - 5, originX + t.x - 5, originX + t.x + 5, originX + t.x + 5};
    const double py[4] = {originY + t.y, originY + t.y + m, originY + t.y + m, originY + t.y};
    for (int k = 0; k < 4; ++k) points[2 * k] = px[k], points[2 * k + 1] = py[k];
    at[0] = originX + t.x;
    at[1] = originY + t.y + m / 2;
    attrib.angle = 0;
    w.lastOffsetX = t.x;
  }
  w.lastOffsetY = t.y;
  Polyline(SettingsLine(kMarkLine), 4, points, target);
  if (text[0]) {
    SetText(&attrib, static_cast<int32_t>(std::strlen(text)), at, text);
    TextDraw(static_cast<int8_t>(target));
  }
}

void BoxTerminalLabelPlace(double originX, double originY, int32_t index, int32_t mode) {
  const BoxWorkState& w = BoxWork();
  if (index < 0 || index >= kBoxTerminals || !w.connected[index] || !mode) return;
  if (!BoxModuleSwitches().boxConnect) return;
  double x = 0, y = 0;
  TerminalOffset(Apparatus().terminals.point[index], w.width, &x, &y);
  int32_t c1 = 0, r1 = 0, c2 = 0, r2 = 0;
  PointToGridCell(w.farX[index], w.farY[index], &c1, &r1);
  PointToGridCell(originX + x, originY + y, &c2, &r2);
  if ((c1 != c2 && r1 != r2) || (c1 == c2 && r1 == r2)) return;
  raster::RasterWorkPolyline& line = raster::RasterWorkLine();
  line.count = 2;
  line.x[0] = w.farX[index], line.y[0] = w.farY[index];
  line.x[1] = originX + x, line.y[1] = originY + y;
  // Only the run itself: the terminals and cable marks a wire command chooses belong to
  // that command, and the box placement carries its own cable marking.
  set_draw_maszk(1);
  raster::RasterSegmentDispatch(3, 1, 1, 0, 0, 1);
}

void BoxOutlineDraw(double x0, double y0, double x1, double y1, int32_t target) {
  const double points[10] = {x0, y0, x0, y1, x1, y1, x1, y0, x0, y0};
  Polyline(SettingsLine(kOutlineLine), 5, points, target);
}

void BoxTerminalMarksShow() {
  const BoxWorkState& w = BoxWork();
  SetNewHighLightColor();
  BoxOutlineDraw(w.originX, w.originY, w.topRightX, w.topRightY, 1);
  const int32_t box = BoxWorkTerminalBox();
  const int32_t count = BoxTerminalCount();
  for (int32_t i = 0; i < count; ++i)
    if (i != w.current && Apparatus().terminals.point[i].placement == box) BoxTerminalMarkDraw(w.originX, w.originY, i, 1);
  SetDrawLight();
}

void BoxTerminalMarksErase() {
  const BoxWorkState& w = BoxWork();
  set_draw_maszk(0);
  BoxOutlineDraw(w.originX, w.originY, w.topRightX, w.topRightY, 3);
  const int32_t box = BoxWorkTerminalBox();
  const int32_t count = BoxTerminalCount();
  for (int32_t i = 0; i < count; ++i)
    if (Apparatus().terminals.point[i].placement == box) BoxTerminalMarkDraw(w.originX, w.originY, i, 3);
  set_draw_maszk(1);
}

void RasterCrossDraw(int32_t column, int32_t row) {
  double x = 0, y = 0;
  GridCellToPoint(column, row, &x, &y);
  const LineAttrib attrib{7, 0, 0};
  const double a[4] = {x - 2, y - 2, x + 2, y + 2}, b[4] = {x - 2, y + 2, x + 2, y - 2};
  Polyline(attrib, 2, a, 1);
  Polyline(attrib, 2, b, 1);
}

void BoxTerminalMarksReset() {
  const int32_t count = BoxTerminalCount();
  for (int32_t i = 0; i < count; ++i) {
    BoxTerminalRecord& t = Apparatus().terminals.point[i];
    if (t.placement == kBoxTerminalMarked) t.placement = 0, t.x = 0, t.y = 0;
  }
}

int32_t BoxCurrentPage() { return CurrentFieldState().pageNumber; }

void BoxGraphicsLayersShow() {
  ApplDllVezMu* host = ModuleHost();
  DrawingSettings* d = host ? host->DrawingSettingsRecord : nullptr;
  if (!d) return;
  static constexpr auto kMarks = "Kapocsjelek"_cp;
  static constexpr auto kLabels = "Kapocsfeliratok"_cp;
  static constexpr auto kTexts = "Jelölések"_cp;
  struct Layer {
    int32_t number;
    const char* name;
  };
  const Layer kLayers[] = {{5, kMarks.c_str()}, {6, kLabels.c_str()}, {7, kTexts.c_str()}};
  for (const Layer& l : kLayers) {
    // A layer the user named keeps the state given to it.
    if (d->Layers.Names[l.number - 1][0] != '\0' || d->Layers.States[l.number - 1] != 0) continue;
    std::memset(d->Layers.Names[l.number - 1], 0, LAYER_NAME_SIZE);
    std::memcpy(d->Layers.Names[l.number - 1], l.name, strnlen(l.name, LAYER_NAME_SIZE - 1));
    d->Layers.States[l.number - 1] = 1;
    d->Modified = 1;
  }
}

void BoxGraphicsStore(int32_t apparatus, int32_t index) {
  BoxGraphicsLayersShow();
  SymbolTextSettingsLoad();
  ApparatusSymbolGraphicsStore(apparatus, index);
}

