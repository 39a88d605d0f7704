// Symbols on the page's logical raster: the fit check of a symbol frame and the marking
// of the frame's cells.
#include "wires/raster_symbols.h"

#include <algorithm>
#include <cmath>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "frame/frame_utils.h"
#include "frame/module_entry.h"
#include "logical_page.h"
#include "plans/device_symbol_grid.h"
#include "point_input.h"
#include "volmarkmain.h"

namespace {

HWND& MessageOwner() {
  static HWND owner = nullptr;
  return owner;
}

uint32_t Flags(int32_t column, int32_t row) { return static_cast<uint32_t>(LogicalWord(1, column, row)); }

void FlagSet(int32_t column, int32_t row, uint32_t bit) {
  if (int32_t* flags = LogicalWordRef(1, column, row)) *flags |= static_cast<int32_t>(bit);
}

int32_t PlaceOf(uint32_t flags) { return static_cast<int32_t>((flags & kCellPlaceMask) >> kCellPlaceShift); }

// The lattice points of the frame, each given with its cell; false stops the walk.
template <class Visit>
void ForEachFramePoint(const RasterFrame& frame, Visit visit) {
  for (double u = frame.x1; u <= frame.x2 + 0.01; u += kRasterStep)
    for (double v = frame.y1; v <= frame.y2 + 0.01; v += kRasterStep) {
      int32_t column = 0, row = 0;
      PointToGridCell(u, v, &column, &row);
      if (!visit(u, v, column, row)) return;
    }
}

}  // namespace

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
  const int32_t place = PlaceOf(Flags(column, row));
  int32_t reason = 0;
  ForEachFramePoint(frame, [&](double, double, int32_t c, int32_t r) {
    const uint32_t flags = Flags(c, r);
    if (flags & (kCellOccupied | kCellStopMark)) reason = 370;
    else if (PlaceOf(flags) != place) reason = 390;
    else if (flags & kCellFlagged) reason = 389;
    return reason == 0;
  });
  return reason;
}

void RasterMessageOwnerSet(HWND owner) { MessageOwner() = owner; }

int32_t RasterSymbolFits(const SymbolDataRecord& record, int32_t rotation, int32_t column, int32_t row) {
  const int32_t reason = RasterSymbolMisfit(record, rotation, column, row);
  if (reason == 0) return 0;
  HWND owner = MessageOwner();
  if (!owner) {
    const ApplDllVezMu* host = ModuleHost();
    owner = host ? host->MainWindowHandle : nullptr;
  }
  VolmarkBoxQuestion(owner, ModuleResourceInstance(), reason, "", MB_ICONEXCLAMATION, 0);
  MessageOwner() = nullptr;
  return 1;
}

void MarkSymbolFrameCells(const SymbolDataRecord& record, int32_t element, int32_t partCode, int32_t rotation,
                          int32_t column, int32_t row) {
  double x = 0, y = 0;
  GridCellToPoint(column, row, &x, &y);
  const int32_t r = std::clamp(rotation, 0, 3);
  const uint32_t content = (static_cast<uint32_t>(partCode & 0xFF) << kCellPartShift) |
                           (static_cast<uint32_t>(element & 0xFFF) << kCellElementShift);
  ForEachFramePoint(SymbolFrameAt(record, r, x, y), [&](double, double, int32_t c, int32_t w) {
    int32_t* flags = LogicalWordRef(1, c, w);
    int32_t* words = LogicalWordRef(3, c, w);
    if (!flags || !words) return true;
    *flags = static_cast<int32_t>((static_cast<uint32_t>(*flags) & ~(kCellRotationMask | kCellOrigin)) |
                                  kCellOccupied | (static_cast<uint32_t>(r) << kCellRotationShift));
    *words = static_cast<int32_t>(content);
    return true;
  });
  FlagSet(column, row, kCellOrigin);
  const int32_t points = std::clamp<int32_t>(record.terminalCount, 0, 16);
  for (int32_t i = 0; i < points; ++i) {
    int32_t c = 0, w = 0;
    PointToGridCell(x + record.terminal[i].point[r][0], y + record.terminal[i].point[r][1], &c, &w);
    FlagSet(c, w, kCellStopMark);
  }
  LogicalPageMarkChanged();
}
