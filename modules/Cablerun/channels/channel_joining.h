// A new channel between two points, joined to the channels already drawn there: end to
// end, butting against a channel's side, and the channels ending on its side joined to
// it; every channel whose outline changed is drawn again.
#pragma once

#include <cstdint>

#include "base/channel_element.h"
#include "channels/channel_geometry.h"

// Creates the channel from p to q with the default elevations and the settings given.
// A channel of 10 or less beeps and nothing is made.
void CreateChanelElement(const double p[2], const double q[2], double zStart, double zEnd,
                         const ChannelStandard& settings);
void InitChanelElement(ChanelElement& channel, const ChannelStandard& settings, const double p[2], const double q[2],
                       double zStart, double zEnd, double length, double angle);
// The ends of `channel` joined with the neighbours `first` and `second` of its list;
// 1 when a T-junction found the other channel's break list full (with `report` the
// module's message, else a beep), else 0.
int32_t JoinChanelStartEnd(ChanelElement& channel, ChanelNeighbourList& list, int32_t first, int32_t second,
                           int32_t report);
int32_t JoinChanelFarEnd(ChanelElement& channel, ChanelNeighbourList& list, int32_t first, int32_t second,
                         int32_t report);
// The channels of `list` whose start or end lies on the body of `channel` joined to its
// side: each end brought onto the axis, its outline fitted, its value taken from the
// channel at that point, and the channel's branch entry for it renewed.
void ChanelBranchesJoin(ChanelElement& channel, ChanelTouchList& list, double touchDist);
