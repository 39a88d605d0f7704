// Test support: one segment of the junction file's element as it is stored, and the
// chaining's connection list of the current element written with its wires.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "fittingplans/junction_lists.h"
#include "circuitshell/junction_list.h"
#include "fittingplans/fitting_plans.h"
#include "segbase.h"

inline std::vector<uint8_t> JunctionSegment(int level, int element, int segment) {
  std::vector<uint8_t> data(400000);
  int length = 0;
  if (DataBaseSegmensRead(circuitshell::kJunctionUnit, level, element, segment, data.data(), static_cast<int>(data.size()), &length) < 0)
    return {};
  data.resize(static_cast<size_t>(std::max(length, 0)));
  return data;
}

// The generation's current element marked chained and written, its connection list
// holding `wires`; the junction file closed again.
inline void ChainedWiresWrite(const std::vector<fittingplans::ChainConnectionEntry>& wires) {
  ASSERT_EQ(circuitshell::JunctionListOpen(1, 0), -1);
  const int32_t element = fittingplans::FittingGeneration().currentElement;
  const int16_t chained = 2, written = 1;
  ASSERT_EQ(DataBaseJellemzoWrite(circuitshell::kJunctionUnit, 0, element, &chained, 1), 0);
  ASSERT_EQ(DataBaseJellemzoWrite(circuitshell::kJunctionUnit, 2, element, &written, 1), 0);
  std::vector<uint8_t> list(fittingplans::kListHead + fittingplans::kChainConnectionEntry * wires.size(), 0);
  std::memcpy(list.data(), "V8.0", 5);
  const int16_t count = static_cast<int16_t>(wires.size());
  std::memcpy(list.data() + 5, &count, 2);
  if (!wires.empty()) std::memcpy(list.data() + fittingplans::kListHead, wires.data(), fittingplans::kChainConnectionEntry * wires.size());
  ASSERT_EQ(DataBaseSetSegmens(circuitshell::kJunctionUnit, 2, element, 1), 0);
  ASSERT_EQ(DataBaseSegmensWrite(circuitshell::kJunctionUnit, 2, element, 1, list.data(), static_cast<int>(list.size())), 0);
  DataBaseUnitClose(circuitshell::kJunctionUnit);
}
inline void ChainedWireWrite(const fittingplans::ChainConnectionEntry& wire) { ChainedWiresWrite({wire}); }
