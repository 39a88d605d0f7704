// The ready-terminal setting: the spin steps over the position with its two ends, and
// the summary the main dialog shows.
#include <gtest/gtest.h>

#include <string>

#include "cp1250.h"
#include "dialogs/ready_terminal.h"

namespace {

TEST(ReadyTerminal, TheSpinStepsPassFromTheEndsIntoThePositionsAndBack) {
  const struct {
    int32_t from;
    bool up;
    bool moved;
    int32_t to;
  } cases[] = {
      {0, true, true, 1},       {-3, true, true, 1},     {1, true, true, 2},
      {1021, true, true, 1022}, {1022, true, true, kReadyTerminalEnd}, {kReadyTerminalEnd, true, false, kReadyTerminalEnd},
      {1, false, true, 0},      {0, false, false, 0},    {kReadyTerminalEnd, false, true, 1022},
      {500, false, true, 499},
  };
  for (const auto& c : cases) {
    int32_t p = c.from;
    EXPECT_EQ(c.up ? ReadyTerminalStepUp(p) : ReadyTerminalStepDown(p), c.moved) << c.from << (c.up ? " up" : " down");
    EXPECT_EQ(p, c.to) << c.from << (c.up ? " up" : " down");
  }
}

TEST(ReadyTerminal, TheSummaryNamesTheRailAndThePosition) {
  EXPECT_EQ(cp1250::ToUtf8(ReadyTerminalSummaryText(0, 0)), "1 .léc/eleje");
  EXPECT_EQ(cp1250::ToUtf8(ReadyTerminalSummaryText(11, kReadyTerminalEnd)), "12.léc/vége");
  EXPECT_EQ(cp1250::ToUtf8(ReadyTerminalSummaryText(2, 17)), "3 .léc/  17.");
}

}  // namespace
