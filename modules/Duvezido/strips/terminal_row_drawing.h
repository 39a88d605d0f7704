// A terminal row drawing of one strip part generated into the paste buffer: the mounting
// rail, one outline per run of equal terminals, separators, end plates, end brackets,
// empty parts and devices, the strip's name and the start and end labels; and the
// generated row placed on the current page.
#pragma once

#include <cstdint>
#include <string>

#include "grafik_record.h"
#include "terminalcatalogue/strip_list_model.h"
#include "connectionplace/terminal_strip_list.h"

// The strip list the generation draws from (the current rail's) with its parts, and
// the rail's terminal-strip name; what the last generation gave.
struct TerminalRowSource {
  const connectionplace::TerminalStripRowList* list = nullptr;
  terminalcatalogue::TerminalStripParts parts;
  std::string stripName;
  double frame[4] = {};  // xmin, ymin, xmax, ymax
  double length = 0, height = 0;
};
TerminalRowSource& TerminalRowCurrent();

// Draws part `part` (-1 none) of rail `rail` into the paste buffer with the edited state.
void GenerateTerminalRowDrawing(int32_t rail, int32_t part);
// "-X1:1-X1:10" becomes "-X1:1-10"; other texts stay.
void TerminalRangeTextShorten(std::string& text);
// `frame` widened by the box of `text` at (x, y) with `angle` and the attribute's
// alignment; `scale` the drawing scale the paper-size heights are divided by.
void TextFrameExtend(double* frame, const TextAttrib& attrib, double x, double y, double angle, const std::string& text,
                     double scale);
// The paste buffer placed at (x, y) on `layer` of the current page, drawn on the screen
// with `screen`; part >= 0 records the placement in its entry.
void TerminalRowDrawingPlace(double x, double y, int32_t screen, int32_t layer, int32_t rail, int32_t part);
