// The title block of a page drawn through a per-record output operation, for the
// screen, the printers and the exports: variables filled in, a title block of another
// paper size fitted to the page, fills first for PDF printers, one colour when the
// colour override is on, and the imprint text.
#pragma once

#include <cstdint>

#include "plan_page_file.h"

namespace docoutput {

typedef void (*TitleBlockRecordOutput)(int32_t recordType);

struct TitleBlockDrawState {
  int32_t fillFirst = 0;        // set by the print start for PDF printers
  int32_t imprintOff = 0;
  int32_t colourOverride = 0;   // the graphic base's one-colour switch and its colour
  uint32_t overrideColour = 0;
  // The offsets of a foreign title block, kept between calls.
  double dx = 0, dy = 0, ox = 0, oy = 0;
  char time[32] = "";
  // Set by the page DXF export for a general plan whose drawing this system made: its
  // texts are in the drawing already, so the title block's texts are left out.
  int32_t suppressed = 0;
};
TitleBlockDrawState& TitleBlockDrawing();

// Draws the loaded title block; `layout` is 1 for general and layout drawings. The
// number of records drawn (the imprint included).
int32_t TitleBlockDraw(int32_t layout, DrawingDataPage* stampPage, DrawingDataPage* page,
                       TitleBlockRecordOutput output);
// The offsets of a title block made for `stamp` drawn on `page`.
void TitleBlockOffsets(const DrawingDataPage& stamp, const DrawingDataPage& page, double* dx,
                       double* dy, double* ox, double* oy);
// True when a printer of this name is a PDF writer.
bool PrinterIsPdf(const char* name);

}  // namespace docoutput
