// Internal face of the line units (not exported): the loaded pattern file, the phase
// machines that carry dashes and patterns across the segments of one polyline, and
// the helpers the polyline drawer shares with them.
#pragma once

#include <cstdint>

#include "line_pattern_file.h"
#include "win32.h"

namespace drawrender {

// n(v): the pixel nearest to a real pixel position.
int RoundPixel(double v);

// Pixels per paper millimetre of the view; 0 when the view or the drawing scale gives
// none.
double PixelsPerPaperMm();

// The special pattern phase and the restart flag shared with the wide dashes.
struct PatternPhase {
  int16_t element = 0;
  double run = 0;                      // paper millimetres already run in the element
  int16_t symbol = 0;
  double previousEnd[2] = {};
  int16_t previousType = 0;
  int32_t symbolSizeFilter = 0;
};
extern PatternPhase g_PatternPhase;
extern int32_t g_LineRestart;

// A pattern record of the loaded file that passed the checks, or the built-in
// question-mark record. Elements and point lists are resolved through the image.
struct PatternView {
  const LinePatternRecord* record;
  const LinePatternElement* elements;  // record->elementCount entries, unaligned
  const uint8_t* pointLists[5];        // pairs of doubles, unaligned; null when empty
};
// Clips a segment of real pixel ends in place to the rectangle left, top, right,
// bottom: 1 visible, 0 rejected.
int32_t ClipSegmentToWindow(double* p0, double* p1, const double* rect);

PatternView PatternOfType(int32_t type);
int32_t PatternCount();

}  // namespace drawrender
