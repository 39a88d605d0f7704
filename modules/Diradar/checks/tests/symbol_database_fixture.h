// A project symbol database (unit 4) of one symbol for the device checks: a frame of
// 10 x 10 around its origin in every rotation, with connection points above and below it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "segbase.h"
#include "stores/symbol_data_record.h"

namespace device_checks {

constexpr int32_t kFrameSymbol = 5;

inline void FrameSymbolDatabaseWrite() {
  const int16_t levels[5] = {2, 20, 20, 20, 20};
  ASSERT_GE(DataBaseUnitNewOpen(4, "C:\\Data\\Rezevovo.Msf", levels), 0);
  ASSERT_EQ(DataBaseSetSegmens(4, 1, kFrameSymbol, 1), 0);
  const int16_t frame = kFrameSymbol;
  ASSERT_EQ(DataBaseJellemzoWrite(4, 1, kFrameSymbol, &frame, 1), 0);
  modulekit::SymbolDataRecord r{};
  r.terminalCount = 2;
  for (int v = 0; v < 4; ++v) {
    r.x1[v] = -5, r.y1[v] = -5, r.x2[v] = 5, r.y2[v] = 5;
    r.terminal[0].point[v][0] = 0, r.terminal[0].point[v][1] = 5;
    r.terminal[1].point[v][0] = 0, r.terminal[1].point[v][1] = -5;
  }
  ASSERT_EQ(DataBaseSetSegmens(4, 2, kFrameSymbol, 1), 0);
  ASSERT_GE(DataBaseSegmensWrite(4, 2, kFrameSymbol, 1, &r, sizeof r), 0);
}

}  // namespace device_checks
