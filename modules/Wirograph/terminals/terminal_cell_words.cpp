// Accessors of a logical terminal cell's words.
#include "terminals/terminal_cell_words.h"

int32_t LogicalCellFieldPart(int32_t column, int32_t row) {
  const uint32_t fixed = (CellWord(kFlagPlane, column, row) >> kFlagFixedStripShift) & 0x3Fu;
  if (fixed > 0) return static_cast<int32_t>(fixed);
  return static_cast<int32_t>((CellWord(kContentPlane, column, row) & kContentStrip) >> kContentStripShift) + 1;
}

int32_t SignPositionCode(uint32_t content) {
  if (content & (1u << 27)) return 3;
  if (content & (1u << 26)) return 1;
  if (content & (1u << 25)) return 2;
  return 0;
}

uint32_t SignPositionBits(int32_t code) {
  switch (code) {
    case 1: return (1u << 25) | (1u << 26);
    case 2: return 1u << 25;
    case 3: return (1u << 25) | (1u << 27);
    default: return 0;
  }
}

int32_t RasterContentBit29(int32_t column, int32_t row) {
  return (CellWord(kContentPlane, column, row) & kContentPairCell) ? 1 : 0;
}
int32_t RasterContentBit30(int32_t column, int32_t row) {
  return (CellWord(kContentPlane, column, row) & kContentPairFirst) ? 1 : 0;
}
int32_t NumberWordBit30(int32_t column, int32_t row) {
  return (CellWord(kNumberPlane, column, row) & kNumberPairFlag) ? 1 : 0;
}
