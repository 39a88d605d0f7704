// The fields of a logical page cell that the page append reads and rewrites, over the
// current logical page.
#pragma once

#include <cstdint>

#include "logical/logical_page.h"

constexpr int32_t kAppendPartPlaceSign = 251;
constexpr int32_t kAppendPartCableMark = 252;
constexpr int32_t kAppendPartConnector = 253;
constexpr int32_t kAppendWireGraphic = 800000;

struct AppendCell {
  int32_t* w[6] = {};  // w[1]..w[5]; all null outside the grid or without a page
  uint32_t Word(int n) const { return w[n] ? static_cast<uint32_t>(*w[n]) : 0u; }
  void Set(int n, uint32_t value) const {
    if (w[n]) *w[n] = static_cast<int32_t>(value);
  }
};

inline AppendCell AppendCellAt(int32_t column, int32_t row) {
  AppendCell cell;
  for (int n = 1; n <= 5; ++n) cell.w[n] = logical::LogicalWordRef(n, column, row);
  return cell;
}

// The cell's mounting place read as 1 when 0 or above the place count.
inline int32_t AppendCellPlace(const AppendCell& c, int32_t placeCount) {
  const int32_t place = static_cast<int32_t>((c.Word(1) >> 2) & 0xFF);
  return place == 0 || place > placeCount ? 1 : place;
}
inline int32_t AppendCellRail(const AppendCell& c) { return static_cast<int32_t>((c.Word(1) >> 10) & 0x3F); }
inline void AppendCellPlaceRailSet(const AppendCell& c, int32_t place, int32_t rail) {
  uint32_t w = c.Word(1) & ~((0xFFu << 2) | (0x3Fu << 10));
  w |= (static_cast<uint32_t>(place) & 0xFF) << 2 | (static_cast<uint32_t>(rail) & 0x3F) << 10;
  c.Set(1, w);
}
// The circuit wire of the cell (number 1-255), 0 none.
inline int32_t AppendCellBusWire(const AppendCell& c) {
  const uint32_t w = c.Word(2);
  if ((w & 0x12u) != 0x12u) return 0;
  return static_cast<int32_t>((w >> 8) & 0xFF);
}
inline void AppendCellBusWireSet(const AppendCell& c, int32_t number) {
  c.Set(2, (c.Word(2) & ~(0xFFu << 8)) | (static_cast<uint32_t>(number) & 0xFF) << 8);
}
inline bool AppendCellIsTerminal(const AppendCell& c) { return (c.Word(1) & 0x10001u) == 0x10000u; }
inline int32_t AppendCellTerminalCode(const AppendCell& c) { return static_cast<int32_t>((c.Word(3) >> 3) & 0x1F); }
inline bool AppendCellIsOrigin(const AppendCell& c) { return (c.Word(1) & 0x20001u) == 0x20001u; }
inline int32_t AppendCellPart(const AppendCell& c) { return logical::CellContentPart(c.Word(3)); }
inline int32_t AppendCellElementNumber(const AppendCell& c) { return logical::CellContentElement(c.Word(3)); }
inline bool AppendCellTerminalPart(const AppendCell& c) { return (c.Word(3) >> 22) & 1; }
// The field a cable mark or connector names (word 4 bits 25-31 and word 2 bit 31).
inline int32_t AppendCellCableField(const AppendCell& c) {
  return static_cast<int32_t>((c.Word(4) >> 25) & 0x7F) + ((c.Word(2) >> 31) ? 128 : 0);
}
inline void AppendCellCableFieldSet(const AppendCell& c, int32_t field) {
  c.Set(4, (c.Word(4) & 0x01FFFFFFu) | (static_cast<uint32_t>(field) & 0x7F) << 25);
  c.Set(2, (c.Word(2) & 0x7FFFFFFFu) | (field >= 128 ? 0x80000000u : 0u));
}
inline int32_t AppendCellCableNumber(const AppendCell& c) { return static_cast<int32_t>((c.Word(4) >> 15) & 0x3FF); }
// Removes a mounting-place sign element from the cell.
inline void AppendCellPlaceSignRemove(const AppendCell& c) {
  c.Set(1, c.Word(1) & ~(1u | (0xFu << 16)));
  c.Set(3, c.Word(3) & (1u | (0x7FFu << 21)));
  c.Set(4, 0);
}
