// The label page's boxes and switches of the terminal strip placement window as they
// change the edited look: a box does nothing for a label that is off or in the other
// form, two labels on never show a range, and the label switches keep that rule.
#include <gtest/gtest.h>

#include <cstddef>

#include "strips/terminal_row_pages.h"
#include "strips/terminal_row_state.h"

namespace {

class LabelPage : public ::testing::Test {
 protected:
  void SetUp() override { Look() = TerminalRowDrawState{}; }
  static TerminalRowDrawState& Look() { return TerminalRows().edited; }
};

TEST_F(LabelPage, ABoxOfALabelThatIsOffOrInTheOtherFormChangesNothing) {
  TerminalRowDrawState& s = Look();
  s.startParallel = 7;
  EXPECT_FALSE(LabelBoxChoose(2073)) << "start label off";
  EXPECT_FALSE(LabelBoxChoose(2075));
  EXPECT_EQ(s.startParallel, 7);
  s.startLabel = 1;
  EXPECT_FALSE(LabelBoxChoose(2154)) << "an across box in the parallel form";
  EXPECT_TRUE(LabelBoxChoose(2073));
  EXPECT_EQ(s.startParallel, 2);
  EXPECT_TRUE(LabelBoxChoose(2095)) << "the far middle box";
  EXPECT_EQ(s.startParallel, 24);
  s.startAcross = 1;
  EXPECT_FALSE(LabelBoxChoose(2073)) << "a parallel box in the across form";
  EXPECT_EQ(s.startParallel, 24);
  EXPECT_TRUE(LabelBoxChoose(2095));
  EXPECT_EQ(s.startAcrossPosition, 3) << "the middle box sets the across code in that form";
  EXPECT_TRUE(LabelBoxChoose(2166));
  EXPECT_EQ(s.startAcrossPosition, 4);
  // The end label's boxes, off, then on.
  EXPECT_FALSE(LabelBoxChoose(2117));
  s.endLabel = 1;
  EXPECT_TRUE(LabelBoxChoose(2117));
  EXPECT_EQ(s.endParallel, 6);
  EXPECT_TRUE(LabelBoxChoose(2135));
  EXPECT_EQ(s.endParallel, 24);
  // The name label's eleven positions.
  EXPECT_FALSE(LabelBoxChoose(2055));
  s.railTextShown = 1;
  EXPECT_TRUE(LabelBoxChoose(2061));
  EXPECT_EQ(s.railTextPosition, 10);
}

TEST_F(LabelPage, TwoLabelsOnNeverShowARange) {
  TerminalRowDrawState& s = Look();
  LabelSwitch(32104);  // the end label on
  LabelSwitch(32105);  // its range
  EXPECT_EQ(s.endLabel, 2);
  LabelSwitch(32102);  // the start label on
  EXPECT_EQ(s.startLabel, 1);
  EXPECT_EQ(s.endLabel, 1) << "the end label goes back to its first terminal";
  LabelSwitch(32102);  // off again
  LabelSwitch(32103);  // a range of a label that is off
  EXPECT_EQ(s.startLabel, 0);
  LabelSwitch(32102);
  LabelSwitch(32103);
  EXPECT_EQ(s.startLabel, 2);
  LabelSwitch(32104);  // the end label off
  LabelSwitch(32104);  // and on: the start label's range gives way
  EXPECT_EQ(s.startLabel, 1);
  EXPECT_EQ(s.endLabel, 1);
}

}  // namespace
