// Symbols on the page's logical raster: their placement checks, the cells they take
// over, and the wires under and around them.
#include "raster/wires/raster_symbols.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "frame/frame_utils.h"
#include "moduleentry/module_entry.h"
#include "frame/module_shell.h"
#include "grafik_record.h"
#include "logical/logical_page.h"
#include "logical/logical_page_draw.h"
#include "plans/symbol_data.h"
#include "record_render.h"
#include "work_area.h"
#include "stores/designations.h"
#include "symbol_draw.h"
#include "user_transform.h"
#include "volmarkmain.h"
#include "raster/wires/raster_pieces.h"
#include "raster/wires/raster_trace.h"

using namespace modulekit;

namespace raster {

namespace {

constexpr size_t kWirePen = 446;
constexpr double kPinTolerance = 0.1;

HWND& ErrorParent() {
  static HWND parent = nullptr;
  return parent;
}

uint32_t Flags(int32_t column, int32_t row) { return static_cast<uint32_t>(logical::LogicalWord(1, column, row)); }
int32_t Links(int32_t column, int32_t row) { return logical::LogicalWord(2, column, row); }
int32_t PlaceOf(uint32_t flags) { return static_cast<int32_t>((flags & kCellPlaceMask) >> kCellPlaceShift); }

bool Near(double a, double b) { return std::fabs(a - b) < 0.01; }

// The lattice points of the rectangle, each given with its cell; false stops the walk.
template <class Visit>
void ForEachFramePoint(const RasterFrame& frame, Visit visit) {
  for (double u = frame.x1; u <= frame.x2 + 0.01; u += kRasterStep)
    for (double v = frame.y1; v <= frame.y2 + 0.01; v += kRasterStep) {
      int32_t column = 0, row = 0;
      PointToGridCell(u, v, &column, &row);
      if (!visit(u, v, column, row)) return;
    }
}

int32_t AreaFreeReason(const RasterFrame& frame) {
  int32_t c = 0, r = 0;
  PointToGridCell(frame.x1, frame.y1, &c, &r);
  const int32_t place = PlaceOf(Flags(c, r));
  int32_t reason = 0;
  ForEachFramePoint(frame, [&](double, double, int32_t column, int32_t row) {
    const uint32_t flags = Flags(column, row);
    if (PlaceOf(flags) != place) reason = 390;
    else if (flags & kCellFlagged) reason = 389;
    else if (flags & (kCellOccupied | kCellStopMark)) reason = 370;
    return reason == 0;
  });
  return reason;
}

// One edge of the rectangle from (x, y) in steps along it; the edge's own direction is
// 2 along a row and 1 down a column.
int32_t EdgeReason(const SymbolDataRecord& record, int32_t rotation, double ix, double iy, double x, double y,
                   double dx, double dy, double length) {
  const int32_t own = dx > 0 ? 2 : 1;
  for (double t = 0; t <= length + 0.01; t += kRasterStep) {
    const double px = x + dx * t, py = y + dy * t;
    int32_t column = 0, row = 0;
    PointToGridCell(px, py, &column, &row);
    const int32_t next = RasterNextLink(column, row, kTraceJunction);
    if (IsRasterDirection(next) && next != own && RasterConnectionPointAt(record, rotation, ix, iy, px, py) == 1)
      return 385;
    if (RasterFirstLink(column, row) != 0 && (Links(column, row) & kLinkBusWire)) return 455;
  }
  return 0;
}

int32_t BorderWireReason(const SymbolDataRecord& record, int32_t rotation, double ix, double iy,
                         const RasterFrame& f) {
  const double width = f.x2 - f.x1, height = f.y2 - f.y1;
  for (int32_t reason : {EdgeReason(record, rotation, ix, iy, f.x1, f.y1, 1, 0, width),
                         EdgeReason(record, rotation, ix, iy, f.x1, f.y2, 1, 0, width),
                         EdgeReason(record, rotation, ix, iy, f.x1, f.y1, 0, 1, height),
                         EdgeReason(record, rotation, ix, iy, f.x2, f.y1, 0, 1, height)})
    if (reason) return reason;
  return 0;
}

void ErasedLine(int32_t column, int32_t row, int32_t direction) {
  double x = 0, y = 0;
  GridCellToPoint(column, row, &x, &y);
  const double ex = direction == 1 ? x : x + kRasterStep;
  const double ey = direction == 1 || direction == 4 ? y - kRasterStep : direction == 8 ? y + kRasterStep : y;
  LineAttrib pen{};
  if (const uint8_t* settings = ModuleSettingsRecord()) std::memcpy(&pen, settings + kWirePen, sizeof pen);
  set_draw_maszk(0);
  logical::LogicalPageEmitLine(3, pen, x, y, ex, ey);
  set_draw_maszk(1);
}

}  // namespace

void RasterWireRemove(int32_t column, int32_t row, int32_t direction) {
  set_draw_maszk(0);
  RasterLineToDrawing(3, 0, column, row, direction);
  RasterLineToDrawing(3, 1, column, row, direction);
}

void RasterStraightWireLay(int32_t c1, int32_t r1, int32_t c2, int32_t r2) {
  RasterWorkPolyline& line = RasterWorkLine();
  line.count = 2;
  GridCellToPoint(c1, r1, &line.x[0], &line.y[0]);
  GridCellToPoint(c2, r2, &line.x[1], &line.y[1]);
  set_draw_maszk(1);
  RasterSegmentDispatch(3, 1, 1, 0, 0, 1);
  set_draw_maszk(0);
}

RasterFrame SymbolFrameAt(const SymbolDataRecord& record, int32_t rotation, double x, double y) {
  const int32_t r = std::clamp(rotation, 0, 3);
  const double ax = x + record.x1[r], bx = x + record.x2[r];
  const double ay = y + record.y1[r], by = y + record.y2[r];
  return {std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by)};
}

int32_t RasterSymbolMisfit(const SymbolDataRecord& record, int32_t rotation, int32_t column, int32_t row) {
  double x = 0, y = 0;
  GridCellToPoint(column, row, &x, &y);
  const RasterFrame frame = SymbolFrameAt(record, rotation, x, y);
  if (frame.x1 < -0.01 || frame.y1 < -0.01 || frame.x2 > kRasterWidth + 0.01 || frame.y2 > kRasterHeight + 0.01)
    return 453;
  if (const int32_t reason = AreaFreeReason(frame)) return reason;
  return BorderWireReason(record, rotation, x, y, frame);
}

int32_t RasterSymbolPlaceCheck(const SymbolDataRecord& record, int32_t rotation, int32_t column, int32_t row) {
  const int32_t reason = RasterSymbolMisfit(record, rotation, column, row);
  if (reason == 0) {
    ErrorParent() = nullptr;
    return 0;
  }
  RasterErrorBox(reason);
  return 1;
}

int32_t RasterAreaFreeCheck(double x1, double y1, double x2, double y2) {
  const int32_t reason = AreaFreeReason({std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)});
  if (reason) RasterErrorBox(reason);
  return reason ? 1 : 0;
}

int32_t RasterBorderWireCheck(const SymbolDataRecord& record, int32_t rotation, double x, double y, double x1,
                              double y1, double x2, double y2) {
  const int32_t reason =
      BorderWireReason(record, rotation, x, y, {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)});
  if (reason) RasterErrorBox(reason);
  return reason ? 1 : 0;
}

int32_t RasterConnectionPointAt(const SymbolDataRecord& record, int32_t rotation, double x, double y, double px,
                                double py) {
  const int32_t r = std::clamp(rotation, 0, 3);
  const int32_t points = std::clamp<int32_t>(record.terminalCount, 0, 16);
  for (int32_t i = 0; i < points; ++i) {
    const double tx = x + record.terminal[i].point[r][0], ty = y + record.terminal[i].point[r][1];
    if (std::fabs(tx - px) < kPinTolerance && std::fabs(ty - py) < kPinTolerance) return 2;
  }
  return 1;
}

void RasterErrorParentSet(HWND parent) { ErrorParent() = parent; }

void RasterCellSymbolDraw(int32_t column, int32_t row, int32_t symbol) {
  const SymbolAttrib attrib{0, symbol, 8, 0, 0, 4.0, 4.0};
  double position[2] = {};
  GridCellToPoint(column, row, &position[0], &position[1]);
  const double angle = 0, zero = 0;
  SetSymbol(&attrib, position, &angle);
  set_draw_maszk(1);
  SetTranszform(0, &zero, &zero, &zero);
  SymDraw(3);
}

void ListRowCommandPost(HWND dialog) { PostMessageA(dialog, WM_COMMAND, 10215, 0); }

void RasterErrorBox(int32_t messageId) {
  if (!ModuleMessagesOn()) {
    MessageBeep(0);
    return;
  }
  HWND owner = ErrorParent();
  if (!owner) {
    const ApplDllVezMu* host = ModuleHost();
    owner = host ? host->MainWindowHandle : nullptr;
  }
  VolmarkBoxQuestion(owner, ModuleResourceInstance(), messageId, "", MB_ICONSTOP, 0);
  ErrorParent() = nullptr;
}

void RasterWriteCell(int32_t element, int32_t part, int32_t origin, int32_t border, int32_t box, int32_t rotation,
                     int32_t column, int32_t row) {
  int32_t* flags = logical::LogicalWordRef(1, column, row);
  int32_t* content = logical::LogicalWordRef(3, column, row);
  if (!flags || !content) return;
  *flags = (*flags & ~kCellElementBits) | ((rotation & 3) << kCellRotationShift) | 1 | (origin ? 0x20000 : 0);
  *content = ((element & 0xFFF) << kCellElementShift) | ((part & 0xFF) << kCellPartShift) |
             (border ? kContentOutline : 0) | (box ? kContentBox : 0);
  logical::LogicalPageMarkChanged();
}

void RasterSetConnectionPoint(int32_t column, int32_t row) {
  if (int32_t* flags = logical::LogicalWordRef(1, column, row)) *flags |= kCellConnectionPoint;
  logical::LogicalPageMarkChanged();
}

void RasterBoxCellsWrite(int32_t element, int32_t box, int32_t left, int32_t bottom, int32_t right, int32_t top) {
  const int32_t lo = std::min(left, right), hi = std::max(left, right);
  const int32_t low = std::max(bottom, top), high = std::min(bottom, top);
  for (int32_t c = lo; c <= hi; ++c)
    for (int32_t r = high; r <= low; ++r) {
      if (!logical::LogicalCellInside(c, r)) continue;
      const bool border = c == lo || c == hi || r == low || r == high;
      RasterWriteCell(element, box, c == lo && r == low, border, 1, 0, c, r);
      if (border) *logical::LogicalWordRef(3, c, r) |= kContentOutline | kContentBox;
    }
}

RasterDrawnWireHooks& RasterDrawnWires() {
  static RasterDrawnWireHooks hooks;
  return hooks;
}

void RasterSymbolOccupy(const SymbolDataRecord& record, int32_t element, int32_t part, int32_t rotation,
                        int32_t column, int32_t row, int32_t clearLinks) {
  double x = 0, y = 0;
  GridCellToPoint(column, row, &x, &y);
  const int32_t r = std::clamp(rotation, 0, 3);
  const RasterFrame frame = SymbolFrameAt(record, r, x, y);
  if (clearLinks) RasterAreaLinksClear(frame.x1, frame.y1, frame.x2, frame.y2);
  ForEachFramePoint(frame, [&](double u, double v, int32_t c, int32_t w) {
    const bool border = Near(u, frame.x1) || Near(u, frame.x2) || Near(v, frame.y1) || Near(v, frame.y2);
    RasterWriteCell(element, part, c == column && w == row, border, 0, r, c, w);
    return true;
  });
  const int32_t points = std::clamp<int32_t>(record.terminalCount, 0, 16);
  for (int32_t i = 0; i < points; ++i) {
    int32_t c = 0, w = 0;
    PointToGridCell(x + record.terminal[i].point[r][0], y + record.terminal[i].point[r][1], &c, &w);
    RasterSetConnectionPoint(c, w);
  }
  if (clearLinks && RasterDrawnWires().areaTaken) RasterDrawnWires().areaTaken(frame.x1, frame.y1, frame.x2, frame.y2);
}

void RasterLinkRemove(int32_t column, int32_t row, int32_t direction) {
  int32_t* links = logical::LogicalWordRef(2, column, row);
  if (!links || !(*links & direction)) return;
  *links &= ~direction;
  ErasedLine(column, row, direction);
  logical::LogicalPageMarkChanged();
}

void RasterAreaLinksClear(double x1, double y1, double x2, double y2) {
  int32_t c1 = 0, r1 = 0, c2 = 0, r2 = 0;
  PointToGridCell(std::min(x1, x2), std::min(y1, y2), &c1, &r1);
  PointToGridCell(std::max(x1, x2), std::max(y1, y2), &c2, &r2);
  auto remove = [](int32_t c, int32_t r, std::initializer_list<int32_t> directions) {
    for (int32_t d : directions) RasterLinkRemove(c, r, d);
  };
  for (int32_t c = c1; c < c2; ++c) remove(c, r2, {1, 2, 4});
  for (int32_t r = r2 + 1; r < r1; ++r)
    for (int32_t c = c1; c < c2; ++c) remove(c, r, {1, 2, 4, 8});
  for (int32_t r = r2; r < r1; ++r) remove(c2, r, {1});
  for (int32_t c = c1; c < c2; ++c) remove(c, r1, {8, 2});
}

void RasterAreaWiresRejoin(int32_t firstColumn, int32_t bottomRow, int32_t lastColumn, int32_t topRow) {
  auto own = [](int32_t c, int32_t r, int32_t bit) { return (Links(c, r) & bit) != 0; };
  set_draw_maszk(0);
  for (int32_t j = firstColumn; j <= lastColumn; ++j) {
    if (topRow > 0 && own(j, topRow - 1, 1)) {
      if (own(j, bottomRow, 1)) RasterStraightWireLay(j, topRow, j, bottomRow);
      else RasterWireRemove(j, topRow, -1);
    } else if (own(j, bottomRow, 1)) {
      RasterWireRemove(j, bottomRow, 1);
    }
    if (topRow > 0 && j > 0 && own(j - 1, topRow - 1, 4)) RasterWireRemove(j, topRow, -4);
    if (own(j, topRow, 8)) RasterWireRemove(j, topRow, 8);
    if (j > 0 && bottomRow < logical::kLogicalRows - 1 && own(j - 1, bottomRow + 1, 8)) RasterWireRemove(j, bottomRow, -8);
    if (own(j, bottomRow, 4)) RasterWireRemove(j, bottomRow, 4);
    if (RasterDrawnWires().acrossJoined) {
      RasterDrawnWires().acrossJoined(j, j, topRow, bottomRow, 1);
      set_draw_maszk(0);
    }
  }
  set_draw_maszk(0);
  for (int32_t r = bottomRow; r >= topRow; --r) {
    if (firstColumn > 0 && own(firstColumn - 1, r, 2)) {
      if (own(lastColumn, r, 2)) RasterStraightWireLay(firstColumn, r, lastColumn, r);
      else RasterWireRemove(firstColumn, r, -2);
    } else if (own(lastColumn, r, 2)) {
      RasterWireRemove(lastColumn, r, 2);
    }
    if (firstColumn > 0) {
      if (r > 0 && own(firstColumn - 1, r - 1, 4)) RasterWireRemove(firstColumn, r, -4);
      if (r < logical::kLogicalRows - 1 && own(firstColumn - 1, r + 1, 8)) RasterWireRemove(firstColumn, r, -8);
    }
    if (own(lastColumn, r, 8)) RasterWireRemove(lastColumn, r, 8);
    if (own(lastColumn, r, 4)) RasterWireRemove(lastColumn, r, 4);
    if (RasterDrawnWires().acrossJoined) {
      RasterDrawnWires().acrossJoined(firstColumn, lastColumn, r, r, 2);
      set_draw_maszk(0);
    }
  }
  set_draw_maszk(1);
}

}  // namespace raster
