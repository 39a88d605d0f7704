// The comb placing command (13860): a point on a channel, then the comb dragged to its
// place with a live preview and placed as one undo step; the command starts again for
// the next comb.
#pragma once

#include <cstdint>

#include "combs/comb_element.h"

void StartCombCommand();
int32_t CombPickChannelPoint();
int32_t CombPlacePoint();
void CombPreviewRubber(int32_t flags);
// The comb of the working settings placed at (x, y), its channel point the one snapped;
// false when the arm is too short for a drawing and nothing was written.
bool PlaceComb(double x, double y);

// The working comb drawn on the screen from the paste buffer in the highlight colour,
// its channel point and its own point given (the previews of the placing and the moves).
void CombPreviewDraw(const double channelPoint[2], const double combPoint[2]);
// The rubber-band point of a preview step: false when nothing is to be drawn (the
// erase-only step, or flags without either bit, which the base is told of with `tag`).
bool RubberPointTaken(int32_t flags, const char* tag, double at[2]);

// The module's yes-no question `textId`: true for yes (and when the boxes are off).
bool ModuleAnswerYes(int32_t textId);

// The paste buffer placed into the drawing with its origin at (x, y), drawn on the
// screen (switched on for it with `screen`) and on the virtual display when that is on.
void PastePlacedAt(double x, double y, bool screen);

// The comb's angle taken from the channel's direction (degrees, counter-clockwise) at
// the channel point `c` of a comb whose other end is `p`, when the settings say the comb
// follows its channel (the stored angle is negated).
void CombAngleFromChannel(CombSettings& settings, double direction, const double p[2], const double c[2]);
// The direction of the channel the last snap found (the snap keeps the channel's
// negated angle).
double SnappedChannelDirection();

// What the command keeps from the pick to the placement.
struct CombCommandState {
  CombSettings settings{};
  double channelPoint[2] = {};
  ChannelStandard graphics{};
  bool listLoaded = false;     // the plan's cable list was read for the preview
};
CombCommandState& CombCommand();
