// The connection hit test of a placed symbol part and the shape comparison of two
// symbols.
#include "frame/symbol_shapes.h"

#include <cmath>

#include "devices/type_change_match.h"
#include "frame/frame_utils.h"
#include "qualified_db.h"
#include "stores/apparatus.h"
#include "symbols/symbol_graphics.h"

namespace {

// A connection is hit within a third of a raster step.
constexpr double kHitDistance = 1.6666666666666667;
constexpr int32_t kMaximumConnections = 16;
constexpr int32_t kSameShape = 0x20000;
constexpr int32_t kFirstQualifiedUnit = 17, kLastQualifiedUnit = 127;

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

int32_t SymbolsSameShape(int32_t unit, int32_t element, int32_t catalogueElement) {
  const int32_t qualified = OpenQualifiedDataBase_Symbol(nullptr, 0);
  if (qualified < kFirstQualifiedUnit || qualified > kLastQualifiedUnit) return 1;
  SymbolDataRecord own{}, catalogue{};
  SymbolDataRecordRead(unit, element, own);
  SymbolDataRecordRead(qualified, catalogueElement, catalogue);
  return CompareSymbolRecords(own, catalogue) >= kSameShape ? 0 : 1;
}
