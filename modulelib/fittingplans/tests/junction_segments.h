// Test support: one segment of the junction file's element as it is stored.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "circuitshell/junction_list.h"
#include "segbase.h"

inline std::vector<uint8_t> JunctionSegment(int level, int element, int segment) {
  std::vector<uint8_t> data(400000);
  int length = 0;
  if (DataBaseSegmensRead(kJunctionUnit, level, element, segment, data.data(), static_cast<int>(data.size()), &length) < 0)
    return {};
  data.resize(static_cast<size_t>(std::max(length, 0)));
  return data;
}
