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
// The comb of the working settings placed at (x, y), its channel point the one snapped.
void PlaceComb(double x, double y);

// The comb's angle taken from the channel's direction `snapAngle` at the point `p`
// picked beside the channel point `c`, when the settings say the comb follows its
// channel (the stored angle is negated).
void CombAngleFromChannel(CombSettings& settings, double snapAngle, const double p[2], const double c[2]);

// What the command keeps from the pick to the placement.
struct CombCommandState {
  CombSettings settings{};
  double channelPoint[2] = {};
  ChannelStandard graphics{};
  bool listLoaded = false;     // the plan's cable list was read for the preview
};
CombCommandState& CombCommand();
