// The operating data of a single-line device per phase: up to 64 items for each of the
// phases R, S and T, stored with the device as a small tagged text in segment 500 of its
// element on level 3 of the field data file: "<Datas>", one "<DataS5>value</DataS5>"
// per non-empty slot in phase and slot order, "</Datas>".
#pragma once

#include <cstdint>

constexpr int32_t kPhaseDataItems = 64;
constexpr int32_t kPhaseDataSlot = 72;
constexpr int32_t kPhaseDataSegment = 500;
constexpr int32_t kPhaseDataLevel = 3;

struct PhaseOperatingDataBlock {
  char slot[3][kPhaseDataItems][kPhaseDataSlot];  // R, S, T; an empty slot starts with 0
};
static_assert(sizeof(PhaseOperatingDataBlock) == 13824);
PhaseOperatingDataBlock& PhaseOperatingData();

// Clears the data and reads the element's text: -1 for an element below 1, else the
// segment read's result (the text's length, or a negative Segbase error).
int32_t PhaseOperatingDataRead(int32_t unit, int32_t element);
// -1 for an element below 1; the negative result of the segment count query; 1 when the
// element cannot be given 500 segments; else the segment write's result.
int32_t PhaseOperatingDataWrite(int32_t unit, int32_t element);
