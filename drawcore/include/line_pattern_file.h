// The line pattern file "\TarvoWin32\Vminta.bin": a count of pattern records, the
// records of 230 bytes (one per line type from 32 up), and behind them the element
// tables and symbol point lists that the records reach by file offset. Little-endian,
// all lengths in paper millimetres.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

// A small figure drawn along the line: W along and Z across it, at a position of the
// pattern; its point list runs in a frame where -1..+1 spans W and Z.
struct [[gnu::packed]] LinePatternSymbol {
  double penWidth;                     // 0: slot empty, the list of symbols ends
  double width;                        // W
  double height;                       // Z
  double position;                     // from the start of the pattern
  int32_t pointListOffset;             // file offset of the (qx, qy) pairs
};
static_assert(sizeof(LinePatternSymbol) == 36);

// One dash and its gap.
struct [[gnu::packed]] LinePatternElement {
  double start;                        // position of the element within the pattern
  double dashEnd;                      // drawn length from the element start
  double gap;                          // undrawn length after the dash
  double length;                       // whole element, normally dashEnd + gap
};
static_assert(sizeof(LinePatternElement) == 32);

struct [[gnu::packed]] LinePatternRecord {
  char name[36];
  double nominalWidth;                 // not used on screen
  uint16_t elementCount;
  int32_t elementTableOffset;          // file offset of the element table
  LinePatternSymbol symbols[5];        // slot 4 is kept but never drawn
};
static_assert(sizeof(LinePatternRecord) == 230);
static_assert(offsetof(LinePatternRecord, nominalWidth) == 36);
static_assert(offsetof(LinePatternRecord, elementCount) == 44);
static_assert(offsetof(LinePatternRecord, elementTableOffset) == 46);
static_assert(offsetof(LinePatternRecord, symbols) == 50);

#pragma pack(pop)

#define LINE_PATTERN_FIRST_TYPE 32
#define LINE_PATTERN_RECORDS_AT 2
// Point list markers: the polyline ends (the next pair starts a new one), the symbol ends.
#define LINE_PATTERN_POLYLINE_END (-2.0)
#define LINE_PATTERN_SYMBOL_END (-3.0)
