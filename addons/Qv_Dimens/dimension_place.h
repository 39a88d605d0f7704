// Dimension blocks: the data a dimension is generated from, its placing into the drawing
// (as one group of graphic type 516 when the settings ask for it) and the reading of a
// selected block's data.
#pragma once

#include <cstdint>

#include "construction_solvers.h"
#include "dimension_blocks.h"
#include "grafik_record.h"

namespace qvdimens {

enum DimensionKind : int32_t { kNoDimension = 0, kLineDimension = 1, kCircleDimension = 2, kAngleDimension = 3 };

struct DimensionData {
  int32_t kind = kNoDimension;
  DimensionStyle style{};
  int32_t count = 0;
  double positions[DIMENSION_MAX_POSITIONS] = {};
  double pairs[DIMENSION_MAX_POSITIONS][2] = {};  // angle, length per point
  DimensionCircleData circle{};
  DimensionAngleData angle{};
};

// Generates the dimension into the emptied paste buffer (grouped when bit 0 of the
// settings' byte 151 is set); returns the generator's angle (radius kind), else 0.
double GenerateDimension(const DimensionData& d);
// Writes the paste buffer into the drawing at (origin, clockwise angle) and draws it.
void PlaceGenerated(Pt origin, double angle);
// The whole placing of a new dimension on the current layer, one undo step. Line blocks
// take the angle as given; the others their generator's angle plus the user angle.
void PlaceDimension(const DimensionData& d, Pt origin, double lineAngle);
// The selected group's dimension data; false (after a beep) when it is none.
bool MeretBlokkBeolvas(DimensionData* out);

// Empties the paste buffer, generates the dimension and shows it at the origin under
// the angle (plus the generator's own angle for the radius kind) as the rubber band's
// picture.
void DimensionPreview(const DimensionData& d, Pt origin, double angle);
// Shows the paste buffer as the rubber band's picture at the origin under the angle.
void RubberPasteRedraw(Pt origin, double angle);

}  // namespace qvdimens
