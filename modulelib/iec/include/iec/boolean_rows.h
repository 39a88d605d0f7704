// The text rows of a Boolean logic element of the cover page: its function, its type
// and its device designation, each under a separator line, in a box above the element.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "grafik_record.h"

#pragma pack(push, 1)

namespace modulelib {

// The element's "Boolean" data block ("Boolean-V8.50"): the fields the rows read.
struct [[gnu::packed]] BooleanRowsBlock {
  uint8_t head[52];
  int16_t field;           // 1-255 give a field part in the designation
  uint8_t gap54[73];
  char place[34];
  char type[37];
  char device[17];
  char function[31];
};
// The element's "Attrib" data block ("Graphic-V8.50"): the fields the rows read.
struct [[gnu::packed]] BooleanRowsAttrib {
  uint8_t head[14];
  int32_t flags;           // bits 0-2 rows shown, 3 field part, 4 place part
  double grid;             // each row takes two grid units
  uint8_t gap26[8];
  LineAttrib lastLine;     // the separator with no row below it
  LineAttrib innerLine;    // a separator with another row below it
  uint8_t gap58[24];
  TextAttrib rowText[3];   // function, type, designation
  uint8_t rest[448];
};
#pragma pack(pop)
static_assert(sizeof(BooleanRowsBlock) == 246);
static_assert(offsetof(BooleanRowsBlock, field) == 52);
static_assert(offsetof(BooleanRowsBlock, place) == 127);
static_assert(offsetof(BooleanRowsBlock, type) == 161);
static_assert(offsetof(BooleanRowsBlock, device) == 198);
static_assert(offsetof(BooleanRowsBlock, function) == 215);
static_assert(sizeof(BooleanRowsAttrib) == 686);
static_assert(offsetof(BooleanRowsAttrib, flags) == 14);
static_assert(offsetof(BooleanRowsAttrib, grid) == 18);
static_assert(offsetof(BooleanRowsAttrib, lastLine) == 34);
static_assert(offsetof(BooleanRowsAttrib, innerLine) == 46);
static_assert(offsetof(BooleanRowsAttrib, rowText) == 82);

constexpr int32_t kBooleanShowFunction = 1, kBooleanShowType = 2, kBooleanShowDesignation = 4,
                  kBooleanWithField = 8, kBooleanWithPlace = 16;

double BooleanRowsHeight(BooleanRowsAttrib graphic);
// Raises `maximum` to the width of each shown row's text.
void BooleanRowsWidestText(double& maximum, BooleanRowsBlock element,
                           BooleanRowsAttrib graphic);
// Writes the rows and their separators into the drawing, `top` being the box's top.
void BooleanRowsDraw(double x, double width, double top, BooleanRowsBlock element,
                     BooleanRowsAttrib graphic);
// The designation row, e.g. "=ME003+S1-K1".
void BooleanDesignationText(BooleanRowsBlock element, BooleanRowsAttrib graphic, char* out,
                            int32_t size);

// One piece of the rows: a text centred at (x1, y1), or a separator from (x1, y1) to
// (x2, y2).
struct BooleanRowPiece {
  bool isText;
  std::string text;
  TextAttrib textAttrib;
  LineAttrib lineAttrib;
  double x1, y1, x2, y2;
};
// The pieces BooleanRowsDraw writes, in drawing order.
std::vector<BooleanRowPiece> BooleanRowsPieces(double x, double width, double top,
                                               const BooleanRowsBlock& element,
                                               const BooleanRowsAttrib& graphic);

}  // namespace modulelib
