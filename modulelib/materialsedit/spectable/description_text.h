// The tables drawn on plan pages: their texts and lines as drawing records (drawn on the
// screen too while the run shows its pages), their numbers, and a catalogue item's type
// data sheet text broken into lines that fit a cell, justified where a line was broken
// at a word.
#pragma once

#include <cstdint>
#include <string>

#include "grafik_record.h"

namespace materialsedit {

// A text record at angle `angle` with the attribute's alignment replaced by `alignment`;
// nothing for an empty text.
void TableTextWrite(TextAttrib attrib, int32_t alignment, double x, double y, const char* text, double angle = 0);
// A two-point line record with the line attribute.
void TableLineWrite(const LineAttrib& attrib, double x1, double y1, double x2, double y2);
// The drawn length of a text with the attribute, left-aligned.
double TableTextLength(TextAttrib attrib, const char* text);
// "%.2f" with a trailing ".00" cut from a text of four characters or more: 3 shows "3",
// 0.5 "0.50", 0 "0".
std::string TableNumberText(double value);

// The type data sheet text of the cost data read last (`CatalogueRecords().cost`),
// written (`write` != 0) or only measured from (x, y) down, each further line `step`
// lower, in lines of at most `width`: broken at its line breaks, after word separators
// and, inside a word too long for a line, with a hyphen. Returns the further lines
// times the step.
double DescriptionTextWrap(TextAttrib attrib, int write, double x, double y, double width, double step);
// One line spread over the width: its words from x on, the last one ending at x + width.
void JustifiedLineWrite(TextAttrib attrib, double x, double y, double width, const char* text);

}  // namespace materialsedit
