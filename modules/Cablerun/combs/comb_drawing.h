// The drawing of a cable comb: the tick on the channel, the leader to the comb, the
// spine with a tooth and a row of texts per cable (grouped by compartment when the
// channel has them), the top line and the code bubble. Records go into the current
// buffer, whose origin is the comb's point on the channel.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/channel_standard.h"
#include "combs/comb_element.h"

// Mode 0 draws the comb at its channel; 1, 3, 5, 7 for the comb table pages (bit 1: more
// rows follow in a later slice, bit 2: the slice continues an earlier one).
// `corners` gets the four corners (x, y each) in buffer coordinates.
void DrawCableComb(CombAttributes attributes, const ChannelStandard& graphics, double corners[8], int32_t first,
                   int32_t end, const int32_t* list, uint8_t mode);

// The comb's rows: one group, or one per compartment with patterns plus the last; each
// group sorted, an empty group one row (-1).
std::vector<std::vector<int32_t>> PrepareCombRows(const ChannelStandard& graphics, const int32_t* list, int32_t first,
                                                  int32_t end);
// The group of a cable by its compartment code (-1 when the code names none), with `n`
// compartments with patterns.
int32_t CompartmentGroupOfCode(uint8_t code, int32_t n);
// Whether a designation carries a compartment's pattern at its start position ('?' any).
bool CompartmentPatternMatches(const CableSignEntry& pattern, const char* designation, size_t size);
// The cable indices ordered by designation or by serial number, as the analysis says.
void SortCombCables(std::vector<int32_t>& cables);
