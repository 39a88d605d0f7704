// The cores of the current cable file connected on the current place: one bit per cable
// and core (cable × 126 + core − 127, both from 1), filled by the place's strips and by
// the check of a foreign terminal's partner, read by the core rows' connection marks.
#pragma once

#include <cstdint>

constexpr int32_t kCoresPerCable = 126;

void CoreConnectionsClear();
void MarkCoreConnected(int32_t cable, int32_t core);
int32_t IsCoreConnected(int32_t cable, int32_t core);
