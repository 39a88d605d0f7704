// The terminal drawing box: the limits of the extents, the defaults of the three records
// in the settings record, and a confirmed box that changes its record only on a change.
#include "settings/terminal_draw_box.h"

#include <gtest/gtest.h>

#include <cstring>

#include "settings_fixture.h"

namespace {

TEST(TerminalDraw, AnExtentLiesBetweenMinusItsPartnerAndTwoAndAHalf) {
  struct Case {
    double value, partner, held;
  };
  const Case cases[] = {{-1.5, 1.0, -1.0}, {-0.5, 1.0, -0.5}, {3.0, 0.25, 2.5}, {2.5, 0.0, 2.5}, {-0.1, 0.0, 0.0}};
  for (const Case& c : cases) EXPECT_EQ(settings::TerminalDrawExtentClamp(c.value, c.partner), c.held) << c.value;
}

class TerminalDrawBoxTest : public SettingsBoxTest {
 protected:
  settings::TerminalDrawRecord Slot(int index) {
    settings::TerminalDrawRecord r;
    std::memcpy(&r, reinterpret_cast<uint8_t*>(record_.get()) + settings::kTerminalDrawSlots[index].offset, sizeof r);
    return r;
  }
  void SlotSet(int index, const settings::TerminalDrawRecord& r) {
    std::memcpy(reinterpret_cast<uint8_t*>(record_.get()) + settings::kTerminalDrawSlots[index].offset, &r, sizeof r);
  }
};

TEST_F(TerminalDrawBoxTest, TheDefaultsDrawALineAFrameAndARectangle) {
  settings::TerminalDrawDefaults(*record_);
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(record_.get());
  for (int i = 0; i < 3; ++i) {
    const int at = settings::kTerminalDrawSlots[i].offset;
    EXPECT_EQ(bytes[at], i + 1);
    const int32_t line[3] = {0, 3, 6}, outline[3] = {0, 3, 2}, fill[4] = {0, 3, 0, 0};
    EXPECT_EQ(std::memcmp(bytes + at + 1, line, sizeof line), 0);
    EXPECT_EQ(std::memcmp(bytes + at + 13, outline, sizeof outline), 0);
    EXPECT_EQ(std::memcmp(bytes + at + 41, fill, sizeof fill), 0);
    double extents[4];
    std::memcpy(&extents[0], bytes + at + 25, 16);
    std::memcpy(&extents[2], bytes + at + 57, 16);
    EXPECT_EQ(extents[0], 0.25);
    EXPECT_EQ(extents[1], 0.25);
    EXPECT_EQ(extents[2], 0.3);
    EXPECT_EQ(extents[3], 0.3);
  }
}

INT_PTR SecondSlot(HWND owner) { return settings::TerminalDrawSlotSettings(owner, 32122); }
INT_PTR ThirdSlot(HWND owner) { return settings::TerminalDrawSlotSettings(owner, 32123); }

TEST_F(TerminalDrawBoxTest, AnExtentBeyondItsPartnerIsHeldAndStoredOnOk) {
  settings::TerminalDrawDefaults(*record_);
  settings::TerminalDrawRecord r = Slot(1);
  r.frameAbove = 1.0;
  r.frameBelow = -0.5;
  SlotSet(1, r);
  record_->changed = 255;
  EXPECT_EQ(Run("SetTerminalDrawBox", SecondSlot,
                {Look([](HWND box) {
                   EXPECT_EQ(ControlText(box, 32104), "1.00");
                   EXPECT_TRUE(Enabled(box, 32105));
                   EXPECT_FALSE(Enabled(box, 32106));  // the rectangle's extents wait for kind 3
                 }),
                 Type(32105, "-1.5"), Look([](HWND box) { EXPECT_EQ(ControlText(box, 32105), "-1.00"); }),
                 Click(IDOK)}),
            1);
  EXPECT_EQ(+Slot(1).frameBelow, -1.0);
  EXPECT_EQ(+Slot(1).frameAbove, 1.0);
  EXPECT_EQ(+record_->changed, 1);
}

TEST_F(TerminalDrawBoxTest, OkWithoutAChangeLeavesTheRecordUnmarked) {
  settings::TerminalDrawDefaults(*record_);
  record_->changed = 255;
  // Switched off and on again: the kind is a line, whatever it was before.
  EXPECT_EQ(Run("SetTerminalDrawBox", ThirdSlot, {Click(32110), Click(32110), Click(IDOK)}), 1);
  EXPECT_EQ(+Slot(2).kind, 1);
  EXPECT_EQ(+record_->changed, 1);
  record_->changed = 255;
  EXPECT_EQ(Run("SetTerminalDrawBox", ThirdSlot, {Click(32103), Click(32101), Click(IDOK)}), 0);
  EXPECT_EQ(+record_->changed, 255);
  EXPECT_EQ(Run("SetTerminalDrawBox", ThirdSlot, {Click(32102), Click(IDCANCEL)}), 0);
  EXPECT_EQ(+Slot(2).kind, 1);
}

}  // namespace
