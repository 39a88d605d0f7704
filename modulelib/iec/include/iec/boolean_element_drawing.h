// The pieces of a Boolean logic element of the cover page as the logic editor draws
// them while the user places an element: the gate body, the input and output pins of
// the three kinds and the connection part every pin has. Each routine takes the
// element's data blocks by value, writes through the work area (filled areas only
// with the write switch) and leaves the piece's frame in the base state's paste frame,
// relative to the insertion point.
#pragma once

#include <cstdint>
#include <string>

#include "grafik_record.h"
#include "iec/boolean_rows.h"
#include "iec/goose_lookup.h"

namespace modulelib {

// Flag bits of the "Attrib" block that the pieces test.
constexpr int32_t kPieceTitle = 0x800, kPieceTitleFill = 0x1000, kPieceBodyFill = 0x2000,
                  kPieceFixedWidth = 0x4000, kPieceConnection = 0x8000, kPieceConnectLow = 0x40000,
                  kPieceHeaderText = 0x80000, kPieceNames = 0x100000, kPieceMargin = 0x200000;

// The frame of a piece: left, bottom, right, top.
struct BooleanPieceFrame {
  double left = 0, bottom = 0, right = 0, top = 0;
};
// What the last piece routine drew: its frame, and the filled areas it wrote.
struct BooleanPieceResult {
  BooleanPieceFrame frame;
  int fills = 0;
  double width = 0, height = 0;  // the gate's measured width and height
};
BooleanPieceResult& BooleanLastPiece();

// The text widths, measured by the graphic base; a test may measure otherwise.
using BooleanTextMeasure = double (*)(const TextAttrib& attrib, const std::string& text);
void BooleanTextMeasureSet(BooleanTextMeasure measure);
// A width rounded up to whole units (a whole number of units stays).
double BooleanUnitsRound(double width, double unit);

// The blocks by their stored images.
struct BooleanPieceBlocks {
  uint8_t boolean[246];
  uint8_t attrib[686];
  uint8_t physical[100];
  uint8_t goose[1130];
  uint8_t inBoard[198];
  uint8_t connect[207];
  uint8_t inputNames[267];
  uint8_t outputNames[267];
  uint8_t description[2066];
};

void BooleanGateDraw(const BooleanPieceBlocks& blocks, int32_t write);
void BooleanPhysicalInputDraw(const BooleanPieceBlocks& blocks, int32_t write);
void BooleanGooseInputDraw(const BooleanPieceBlocks& blocks, int32_t write);
void BooleanBoardInputDraw(const BooleanPieceBlocks& blocks, int32_t write);
void BooleanPhysicalOutputDraw(const BooleanPieceBlocks& blocks, int32_t write);
void BooleanGooseOutputDraw(const BooleanPieceBlocks& blocks, int32_t write);
void BooleanBoardOutputDraw(const BooleanPieceBlocks& blocks, int32_t write);
// The connection part: its width (negative on the left of an input; 0 without the
// connection bit) and its drawing from the pin at x = 0.
double BooleanConnectionWidth(const BooleanPieceBlocks& blocks, bool input);
void BooleanConnectionDraw(const BooleanPieceBlocks& blocks, bool input);
// The cross-reference of the connection: "??/??" while it leads nowhere.
std::string BooleanConnectionReference(const BooleanPieceBlocks& blocks);

}  // namespace modulelib
