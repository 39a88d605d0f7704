// The marking rules of the box dialogs' terminal lists in their click mode: a click on
// a marked row takes its mark back, the other selected rows on no box are marked, and a
// terminal that lies on a box is never marked.
#include "boxes/box_dialog.h"

#include <gtest/gtest.h>

#include <cstring>

#include "boxes/box_model.h"

namespace {

TEST(BoxTerminalMarks, AClickTogglesAndPlacedTerminalsStayUnmarked) {
  std::memset(&Apparatus().terminals, 0, sizeof Apparatus().terminals);
  Apparatus().record.terminalCount = 4;
  BoxTerminalRecord* t = Apparatus().terminals.point;
  t[2].placement = 3;  // on box 3
  bool selected[4] = {true, false, true, true};
  EXPECT_TRUE(BoxTerminalMarkToggle(selected, 4, 0));
  EXPECT_EQ(t[0].placement, kBoxTerminalMarked);
  EXPECT_EQ(t[1].placement, 0);
  EXPECT_EQ(t[2].placement, 3) << "selected, but it lies on a box";
  EXPECT_EQ(t[3].placement, kBoxTerminalMarked);
  // The marked row clicked again loses its mark; the other keeps it.
  EXPECT_TRUE(BoxTerminalMarkToggle(selected, 4, 0));
  EXPECT_EQ(t[0].placement, 0);
  EXPECT_EQ(t[3].placement, kBoxTerminalMarked);
  const bool none[4] = {false, false, false, true};
  EXPECT_FALSE(BoxTerminalMarkToggle(none, 4, 3)) << "no mark left: OK stays disabled";
}

}  // namespace
