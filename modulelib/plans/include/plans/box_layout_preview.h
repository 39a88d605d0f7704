// The frame of a circuit symbol (its box layout record, orientation 0) as a picture:
// drawn straight to the current output, or written into the current record buffer as
// the frame's records; and the frame of a circuit symbol read from its database.
#pragma once

#include <cstdint>

#include "grafik_record.h"
#include "stores/symbol_data_record.h"

namespace modulelib {

// How a frame is drawn: the settings of the database it came from.
struct BoxLayoutLook {
  LineAttrib outline{};
  BrushAttrib fill{};
  LineAttrib points{};           // the circles of the connection points
  TextAttrib designation{};      // the first text, with its sample
  char designationText[17] = {};
  TextAttrib reference{};        // the second text: prefix, "24", suffix
  char referencePrefix[9] = {};
  char referenceSuffix[9] = {};
  TextAttrib type{};             // the third text
  char typeText[32] = {};
  TextAttrib point{};            // ":n" and the suffix at each connection point
  char pointSuffix[9] = {};
};

// Draws the record to draw target 0: the rectangle of its corners filled, its three
// texts, and each connection point's text and circle.
void BoxLayoutPreviewDraw(const modulekit::SymbolDataRecord& record, const BoxLayoutLook& look);
// Writes the record into the current buffer with graphic type 0 (put back afterwards):
// the rectangle as a closed polyline widened by 1 unit below and above, the three
// texts, and per connection point its text and a circle of radius 0.75.
void BoxLayoutRecordsWrite(const modulekit::SymbolDataRecord& record, const BoxLayoutLook& look);

// The frame of circuit symbol `number` of the open circuit symbol database `unit`: the
// frame number is the first characteristic value of the symbol's element on `level`;
// the record is segment 1 of the frame's element on level 2. Numbers above 2048 read
// both from the qualified circuit symbol database (the system log line [2002] when it
// has no valid unit). 1 with the record read, 0 when the symbol has no frame (number 0
// or less), that database is not there, or the record is missing or has another length.
int32_t CircuitSymbolFrameLoad(int32_t unit, int32_t level, int32_t number, modulekit::SymbolDataRecord* record);

}  // namespace modulelib
