// The generated comb pages of the laying analysis: the overview page with every comb at
// its place, and the comb table pages with the cable tables of the marked combs flowing
// in columns or rows, a table longer than a column cut into slices.
#pragma once

#include <cstdint>

void DrawCombListPages();
void DrawCombTablePages();

// Where the generated drawings go: the next drawing's point, the extent of the current
// column (or row), a new page to be started, and the page's title still to be given.
struct GeneratedFlow {
  double point[2] = {};
  double extent[2] = {};
  int32_t newPage = 1;
  int32_t titleFlag = 0;
  int32_t pageEmpty = 0;  // the page just started holds no drawing yet
  int32_t full = 0;       // the field has no page left for the next: the step stops
};
// The flow placement of one drawing with its corners (x, y each, the first the spine's
// top, the third the opposite corner): the point advanced or a page started; `usable`
// the length of a whole column (or row) when the drawing is longer, else 0.
void GeneratedPageAdvance(GeneratedFlow& flow, const double corners[8], double& usable, int32_t titleString);
// Before a step's first generated page: the pages an earlier run made for the step, those
// after the analysed pages titled with plan string `titleString`, are replaced
// (`GeneratedStepPagesReplace`). False when they could not be taken out.
bool GeneratedStepPagesReplaceTitled(int32_t titleString);
