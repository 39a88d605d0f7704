// The route lines and the route tables of a cable route page: each group's route drawn
// on the page with the point its leader ends at, and its framed table of cables beside
// the drawing area, the page widened for the tables when the settings ask.
#pragma once

#include <cstdint>

#include "grafik_record.h"

struct RouteTableWidths {
  double NumberWidth, DesignationWidth, FromWidth, ToWidth, LetterWidth, TypeWidth, ConstructionWidth, LengthWidth,
      NameWidth, StatusWidth, SeparatorWidth;
};

void DrawRouteSegmentsAndLabelPoints(int32_t page);
void DrawRouteSegment(int32_t segment);
void CollectSegmentCombs(int32_t group, int32_t segment);
void MeasureRouteTables(int32_t page, const TextAttrib& number, const TextAttrib& cell, const TextAttrib& header,
                        const TextAttrib& comb, double& tableWidth, RouteTableWidths& widths, double rowHeight,
                        uint8_t& sides);
void DrawCableRoutesOnPlan(int32_t page);
// The page's widening in paper millimetres for tables `tableWidth` paper millimetres wide:
// the next multiple of 5 from the width and a 5 mm margin, or with layout bit 5 the fixed
// widening cut to whole millimetres.
double RoutePageWidening(double tableWidth, int32_t layoutFlags, double fixedWidening);
// The status text of cost code `code` (0..4), loaded from the electrical strings at the
// first table drawing; "" for another code.
const char* RouteStatusText(int32_t code);
