// The connection and box terminal hit tests of placed parts.
#include "raster/wires/symbol_shapes.h"

#include <cmath>

#include "appl_dll_vez_mu.h"
#include "coordinates.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "qualified_db.h"
#include "stores/apparatus.h"
#include "symbols/symbol_graphics.h"

using namespace modulekit;

namespace raster {

namespace {

// A connection is hit within a third of a raster step.
constexpr double kHitDistance = 1.6666666666666667;
constexpr int32_t kMaximumConnections = 16;
constexpr int16_t kMinimumPartHeight = 15;
constexpr int16_t kTerminalAtOrigin = -1;
constexpr int16_t kTerminalAtWidth = 32000;

int32_t TerminalCount() {
  const int32_t count = Apparatus().record.terminalCount;
  return count < 0 ? 0 : count > kApparatusTerminals ? kApparatusTerminals : count;
}

const TerminalPlacementRecord& PartRecord(int32_t partCode) {
  const int32_t index = partCode - 1;
  return Apparatus().terminals.placement[index >= 0 && index < kApparatusSymbols ? index : 0];
}

// The terminal's offset from its part's origin in drawing units: -1 stands for 0 and
// 32000 for the part's width.
int32_t TerminalDx(const TerminalPointRecord& point, const TerminalPlacementRecord& part) {
  if (point.x == kTerminalAtOrigin) return 0;
  if (point.x == kTerminalAtWidth) return part.width;
  return point.x;
}

int32_t TerminalAt(int32_t partCode, int32_t originColumn, int32_t originRow, int32_t column, int32_t row) {
  const TerminalPlacementRecord& part = PartRecord(partCode);
  const int32_t dx = (column - originColumn) * 5;
  int32_t dy = 0;
  if (column == originColumn || column == originColumn + part.width / 5) dy = (originRow - row) * 5;
  else if (row < originRow) dy = part.height;
  const ApparatusTerminalBlock& terminals = Apparatus().terminals;
  for (int32_t i = 0; i < TerminalCount(); ++i) {
    const TerminalPointRecord& point = terminals.point[i];
    if (point.placement == partCode && TerminalDx(point, part) == dx && point.y == dy) return i;
  }
  return -1;
}

}  // namespace

int32_t FindSymbolConnectionAt(int32_t symbol, int32_t originColumn, int32_t originRow, int32_t column, int32_t row) {
  if (symbol < 1 || symbol > kApparatusSymbols) return -1;
  double ox = 0, oy = 0, x = 0, y = 0;
  GridCellToPoint(originColumn, originRow, &ox, &oy);
  GridCellToPoint(column, row, &x, &y);
  const double dx = x - ox, dy = y - oy;
  const ApparatusSymbolRecord& part = Apparatus().symbols.symbol[symbol - 1];
  const int32_t count = part.terminalTextCount < kMaximumConnections ? part.terminalTextCount : kMaximumConnections;
  for (int32_t k = 0; k < count; ++k) {
    const double px = part.terminalText[k].pointX, py = part.terminalText[k].pointY;
    if (std::fabs(px - dx) < kHitDistance && std::fabs(py - dy) < kHitDistance) return k;
  }
  return -1;
}

int32_t BoxTerminalIndexAtCell(int32_t partCode, int32_t originColumn, int32_t originRow, int32_t column,
                               int32_t row) {
  if (partCode < 1 || partCode > kApparatusSymbols) return -1;
  TerminalPlacementRecord& part = Apparatus().terminals.placement[partCode - 1];
  if (part.height < kMinimumPartHeight) part.height = kMinimumPartHeight;
  return TerminalAt(partCode, originColumn, originRow, column, row);
}

int32_t BoxTerminalIndexAtCursor(int32_t originColumn, int32_t originRow, int32_t partCode) {
  if (partCode < 1 || partCode > kApparatusSymbols) return -1;
  POINT cursor{};
  GetCursorPos(&cursor);
  const ApplDllVezMu* host = ModuleHost();
  if (host && host->MainWindowHandle) ScreenToClient(host->MainWindowHandle, &cursor);
  double x = 0, y = 0;
  PointFromSreenToUser(cursor.x, cursor.y, &x, &y, 0);
  int32_t column = 0, row = 0;
  PointToGridCell(x, y, &column, &row);
  const int32_t found = TerminalAt(partCode, originColumn, originRow, column, row);
  if (found >= 0) return found;
  const ApparatusTerminalBlock& terminals = Apparatus().terminals;
  for (int32_t i = 0; i < TerminalCount(); ++i)
    if (terminals.point[i].placement == partCode) return i;
  return -1;
}

}  // namespace raster
