// The routing network of the field gathered from its pages: the channels collected, the
// places connected to the channel their footprint meets (a place break in the channel),
// the channels cut into straight pieces at their breaks, the places paired by the cables
// they share and every pair given its cables.
#pragma once

#include <cstdint>

#include "base/network_tables.h"

// Loads the field's pages from page 1 on and sets the analysed page count; with
// `collect` it fills the place and channel tables.
void ScanChannelPages(int32_t collect);
// The current page's channels (with `collect` appended to the channel table): 1 when the
// page holds none (with collect: no readable one), else 0.
int32_t ScanPageChannels(int32_t collect);

void AttachPlacesToChannels();
void BuildChannelSegments();
void BuildPlacePairs();
void AssignCablesToPairs();

// The model steps of the above for one page whose drawing is already loaded: the
// places of `page` connected, the channels of `page` cut.
void AttachPlacesOnPage(int32_t page);
void SplitPageChannels(int32_t page);

// The place connected to the first channel of its page that its footprint meets.
void AttachPlaceToChannels(int32_t place);
// 0 when the place's height allows the connection (the break then carries the vertical
// run), 1 with the error logged.
int32_t CheckPlaceHeight(int32_t place, int32_t channel, ChanelBreak& brk);
void SplitChannelIntoSegments(int32_t channel);

// 1 when the cable runs from place a (its end A) to place b (its end B).
int32_t CableRunsBetween(int32_t cable, int32_t a, int32_t b);
int32_t PairHasCable(int32_t a, int32_t b);
// The channel's depth: the section height of its graphics.
double ChanelDepth(const ChanelElement& channel);
