// Test support for the end-to-end tests that read a data file of the installation
// after a run: the bytes of one segment, empty when it does not read.
#pragma once

#include <vector>

#include "segbase.h"

inline std::vector<char> SegmentBytes(int unit, int level, int element, int segment) {
  std::vector<char> bytes(1 << 21);
  int read = 0;
  if (DataBaseSegmensRead(unit, level, element, segment, bytes.data(), static_cast<int>(bytes.size()), &read) != 0)
    read = 0;
  bytes.resize(static_cast<size_t>(read));
  return bytes;
}
