// The connection name question: what its lists show of many lines and how its choice
// sets the device's answer bits.
#include "boxes/name_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(NameLengthLists, SeventeenLinesAndOneSummaryOfTheRest) {
  std::vector<std::string> lines;
  for (int i = 1; i <= 20; ++i) lines.push_back("[" + std::to_string(i) + "] : X" + std::to_string(i));
  const std::vector<std::string> shown = NameLengthShownLines(lines);
  ASSERT_EQ(shown.size(), 18u);
  EXPECT_EQ(shown[16], "[17] : X17");
  EXPECT_EQ(shown[17], "..., ..., ..., ...") << "the 18th line and three more";
  lines.resize(17);
  EXPECT_EQ(NameLengthShownLines(lines).size(), 17u);
  lines.resize(40, "x");
  std::string capped = "...";
  for (int i = 18; i <= 33; ++i) capped += ", ...";
  EXPECT_EQ(NameLengthShownLines(lines).back(), capped) << "at most 33 lines count";
}

TEST(NameLengthAnswer, EachChoiceLeavesOneBitOrNone) {
  EXPECT_EQ(NameLengthAnswerBits(NameLengthAnswerBits(0x80, 32106), 32104), 0x81);
  EXPECT_EQ(NameLengthAnswerBits(0x83, 32105), 0x80);
  EXPECT_EQ(NameLengthAnswerBits(0x01, 32106), 0x02);
}

}  // namespace
