// The copy area being placed: the area marked on a single-line page with its outline and
// reference point, the rotation of the new block, and the rubber band that shows the
// area and its clipped copy at the moving point while the block is placed.
#pragma once

#include <cstdint>

#include "copyarea/area_clip.h"

struct MarkedCopyArea {
  int32_t page = 0;  // the single-line page the area lies on, 0 for no area
  int32_t count = 0;
  AreaPoint points[kAreaOutlinePoints] = {};  // closed
  AreaPoint reference{};                      // the first outline point at first
  double angle = 0;                           // of the new block, degrees 0..360
};
MarkedCopyArea& MarkedArea();

// The rubber band of the placement point: 4 erases the last picture, 2 draws the outline
// filled in the block colour and the paste buffer, both scaled by the distortions and
// turned by the angle; any other mode is reported.
void AreaPlacementRubber(int32_t flags);
// The outline as the rubber band draws it: relative to the reference point and scaled by
// the distortions (before the placement's transformation).
void AreaPlacementOutline(const MarkedCopyArea& area, double distortionX, double distortionY, double* flat);
