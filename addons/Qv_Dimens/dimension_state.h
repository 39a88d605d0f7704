// The dimensioning commands' shared state: what the radius, angle and linear commands
// measured, which their rubber bands show and which the grip edit of a block fills
// again from the block's data before it reuses the same rubber bands.
#pragma once

#include <cstdint>

#include "construction_solvers.h"
#include "dimension_place.h"

namespace qvdimens {

// A line in slope form; vertical: x = k.
struct SlopeForm {
  double m = 0, k = 0;
  int32_t vertical = 0;
};

struct RadiusState {
  int32_t mode = 1;  // 1 radius, 0 diameter
  Pt centre;
  double radius = 0;
};

struct AngleState {
  Pt vertex, first, second;  // O, F, S
  SlopeForm line1, line2;
  Pt pick1, pick2;
  Pt show1[2], show2[2];  // display segments of the picked lines
  int32_t picked1 = 0;    // address of the first picked line, highlighted meanwhile
  bool shown = false;     // the three points formed legs at least once
};

RadiusState& Radius();
AngleState& Angle();

// The radius item of the text point p; the angle item of the arc point p (relative to O).
DimensionData RadiusDimension(Pt textPoint);
DimensionData AngleDimension(Pt arcPoint);
// The radius preview: the paste buffer emptied and the radius item of the text point
// generated into it; returns the generator's angle.
double SugarMeretElonezet(Pt textPoint);
// Orders two leg points about the vertex into F and S; false when the three do not
// define a circle (the legs stay).
bool MeretSzarRendez(Pt a, Pt b, Pt vertex, Pt* f, Pt* s);

// Rubber-band housekeeping: false (after reporting the id) when neither flag is set;
// the erase pass redraws the window and the highlighting.
bool RubberFlags(int32_t flags, const char* id);
void RubberErase(int32_t flags);
// A screen-only guide line with the line type (colour 0, width 0).
void GuideLine(Pt a, Pt b, int32_t type);
// The diagonals of the visible window and of the drawing area.
double VisibleDiagonal();
double DrawingDiagonal();

}  // namespace qvdimens
