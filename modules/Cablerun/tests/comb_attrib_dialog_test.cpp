// The comb dialog's rules over its record: the angle each direction gives, the standard
// a comb matches whatever its own number and label, the lengths kept in step.
#include "combs/comb_attrib_dialog.h"

#include <cstring>

#include <gtest/gtest.h>

namespace {

TEST(CombDialogRules, EachDirectionGivesItsAngle) {
  CombSettings r{};
  const struct {
    uint8_t direction;
    double own, channel, angle;
  } cases[] = {
      {0x01, 0, 30, -30},  {0x05, 0, 30, 150}, {0x02, 0, 30, 60},  {0x06, 0, 30, 240},
      {0x08, 17, 30, 0},   {0x10, 17, 30, 90}, {0x20, 725, 30, 5}, {0x20, -400, 0, -40},
  };
  for (const auto& c : cases) {
    r.directionFlags = c.direction;
    r.angle = c.own;
    EXPECT_DOUBLE_EQ(CombDirectionAngle(r, c.channel), c.angle) << int(c.direction) << " " << c.own;
  }
}

TEST(CombDialogRules, AStandardFixesTheLookButNotTheCombsOwnNumberLabelOrAngle) {
  CombSettings standard{};
  CombSettingsDefaults(standard);
  CombSettings comb = standard;
  comb.styleByte = 0x82;
  comb.fixedNumber = 12;
  std::memcpy(comb.code, "K9", 3);
  comb.directionFlags |= 0x04;
  comb.angle = 33;
  EXPECT_TRUE(CombMatchesStandard(standard, comb));
  comb.rowHeight = 6;
  EXPECT_FALSE(CombMatchesStandard(standard, comb)) << "the look differs";
  // A given angle belongs to the look.
  comb = standard;
  comb.directionFlags = standard.directionFlags = 0x20;
  comb.angle = 33;
  EXPECT_FALSE(CombMatchesStandard(standard, comb));
}

TEST(CombDialogRules, TheRowHeightAndTheTextPlaceFollowEachOther) {
  CombSettings r{};
  r.rowHeight = 5;
  r.textOffset = 7;
  r.bubbleSize = 8;
  CombLengthsClamp(r, 2);
  EXPECT_EQ(r.rowHeight, 7) << "a text place above the row raises the row";
  r.rowHeight = 3;
  CombLengthsClamp(r, 1);
  EXPECT_EQ(r.textOffset, 3) << "a row lowered under the text place takes it down";
  r.rowHeight = 0.5;
  r.bubbleSize = 250;
  r.textOffset = -1;
  CombLengthsClamp(r, 3);
  EXPECT_EQ(r.rowHeight, 2);
  EXPECT_EQ(r.bubbleSize, 100);
  EXPECT_EQ(r.textOffset, 0);
}

TEST(CombDialogRules, TheMatchRenumbersTheLinkOfTheRecord) {
  CombDialogState& s = CombDialog();
  s.working = CombTemplateTable{};
  s.working.count = 2;
  CombSettingsDefaults(s.working.entries[0]);
  s.working.entries[1] = s.working.entries[0];
  s.working.entries[1].rowHeight = 6;
  s.working.entries[1].styleByte = 0x81;  // a stored standard carries no link of its own
  s.edit = s.working.entries[1];
  s.edit.styleByte = 0x80;
  CombStandardMatch(nullptr);
  EXPECT_EQ(s.working.selected, 1);
  EXPECT_EQ(s.edit.styleByte, 0x82);
  EXPECT_EQ(s.working.entries[1].styleByte, 0);
  s.edit.rowHeight = 9;
  CombStandardMatch(nullptr);
  EXPECT_EQ(s.working.selected, -1);
  EXPECT_EQ(s.edit.styleByte, 0x80);
  s.edit.styleByte = 0;
  s.edit.rowHeight = 6;
  CombStandardMatch(nullptr);
  EXPECT_EQ(s.edit.styleByte, 0) << "an unlinked record stays unlinked";
}

}  // namespace
