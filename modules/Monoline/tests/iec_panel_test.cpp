// The phases of a device in the IEC 61850 panel: single phases and "all phases" exclude
// each other, and the device never ends with no phase at all.
#include <gtest/gtest.h>

#include "devices/iec_panel.h"

namespace {

constexpr int kR = 32111, kS = 32112, kT = 32113, kAll = 32114;

TEST(SingleLineIecPanel, SinglePhasesAndAllPhasesExcludeEachOther) {
  const struct {
    uint16_t before;
    int control;
    uint16_t after;
  } cases[] = {
      {kPhaseAll, kR, 1},          // a single phase set clears "all"
      {1, kS, 1 | 2},
      {1, kR, kPhaseAll},          // the last single phase cleared: all phases again
      {1 | 4, kAll, kPhaseAll},    // "all" set clears the single phases
      {kPhaseAll, kAll, 1 | 2 | 4},  // "all" cleared with no single phase: all three set
      {0, kT, 4},
      {1, 10001, 1},               // another control leaves the flags
  };
  for (const auto& c : cases)
    EXPECT_EQ(IecPhaseToggle(c.before, c.control), c.after) << c.before << " " << c.control;
}

}  // namespace
