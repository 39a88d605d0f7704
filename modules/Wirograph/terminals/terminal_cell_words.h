// The words of a logical terminal cell as the terminal routines read and write them:
// the plane of each word, the bits they name, and small accessors over the page.
#pragma once

#include <cstdint>

#include "logical/logical_page.h"

constexpr int kFlagPlane = 1, kLinkPlane = 2, kContentPlane = 3, kNumberPlane = 4, kLabelPlane = 5;

// Flag word.
constexpr uint32_t kFlagOccupied = 1u << 0;
constexpr uint32_t kFlagPlaceFrame = 1u << 1;
constexpr uint32_t kFlagConnectionPoint = 1u << 16;
constexpr uint32_t kFlagTurned = 1u << 18;
constexpr uint32_t kFlagReversed = 1u << 19;
constexpr int kFlagLevelShift = 20;
constexpr uint32_t kFlagLevel = 7u << kFlagLevelShift;
constexpr int kFlagFixedStripShift = 10;
// Link word.
constexpr uint32_t kLinkStyle = 1u << 4;
constexpr uint32_t kLinkRailMark = 1u << 6;
// Content word.
constexpr uint32_t kContentPriority = 1u << 0;
constexpr uint32_t kContentFixed = 1u << 1;
constexpr uint32_t kContentPlanSign = 1u << 2;
constexpr int kContentTypeShift = 3;
constexpr uint32_t kContentType = 0x1Fu << kContentTypeShift;
constexpr int kContentNumberShift = 8;
constexpr uint32_t kContentNumber = 0x3FFu << kContentNumberShift;
constexpr int kContentStripShift = 18;
constexpr uint32_t kContentStrip = 0x3Fu << kContentStripShift;
constexpr uint32_t kContentSignHorizontal = 1u << 24;
constexpr uint32_t kContentSignPosition = 7u << 25;
constexpr uint32_t kContentRailMark = 1u << 28;
constexpr uint32_t kContentPairCell = 1u << 29;
constexpr uint32_t kContentPairFirst = 1u << 30;
// Number word.
constexpr uint32_t kNumberState = (3u << 28) | (1u << 31);
constexpr uint32_t kNumberPairFlag = 1u << 30;

inline uint32_t CellWord(int plane, int32_t column, int32_t row) {
  return static_cast<uint32_t>(logical::LogicalWord(plane, column, row));
}
inline void CellWordSet(int plane, int32_t column, int32_t row, uint32_t value) {
  if (int32_t* word = logical::LogicalWordRef(plane, column, row)) *word = static_cast<int32_t>(value);
}
inline void CellBits(int plane, int32_t column, int32_t row, uint32_t bits, bool on) {
  const uint32_t w = CellWord(plane, column, row);
  CellWordSet(plane, column, row, on ? (w | bits) : (w & ~bits));
}

// The two-cell bits of the content word (29 both cells, 30 the first) and the pair flag
// of the number word, 1 or 0.
int32_t RasterContentBit29(int32_t column, int32_t row);
int32_t RasterContentBit30(int32_t column, int32_t row);
int32_t NumberWordBit30(int32_t column, int32_t row);

// The terminal's strip number 1-62: the fixed strip of the flag word, else the content
// word's strip index + 1.
int32_t LogicalCellFieldPart(int32_t column, int32_t row);

// The sign position code of the content word (bit 27: 3, bit 26: 1, bit 25: 2, none 0)
// and the bits that write it.
int32_t SignPositionCode(uint32_t content);
uint32_t SignPositionBits(int32_t code);
