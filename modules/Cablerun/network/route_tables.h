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
// The status text of cost code `code` (0..4), loaded from the electrical strings at the
// first table drawing; "" for another code.
const char* RouteStatusText(int32_t code);
