// The potential sign box over the sign record of a settings record of the test's: OK
// follows the difference from the opening copy, the values count only with a body, the
// limits of the edits and spins, and the record written back only on OK.
#include "settings/potential_sign_box.h"

#include <gtest/gtest.h>

#include <cstring>

#include "settings_fixture.h"
#include "win32_automation.h"

namespace {

class PotentialSignBoxTest : public SettingsBoxTest {
 protected:
  PotentialSignRecord Sign() const {
    PotentialSignRecord r;
    std::memcpy(&r, reinterpret_cast<const uint8_t*>(record_.get()) + kPotentialSignOffset, sizeof r);
    return r;
  }
  void SignSet(const PotentialSignRecord& r) {
    std::memcpy(reinterpret_cast<uint8_t*>(record_.get()) + kPotentialSignOffset, &r, sizeof r);
  }
  INT_PTR Box(std::vector<BoxAction> actions) {
    return Run("SetPotencialSignBox", PotentialSignBoxOpen, std::move(actions));
  }
  static bool Beeped() { return AutomationLogFind(AUTOMATION_BEEP, nullptr, 0) >= 0; }
};

TEST_F(PotentialSignBoxTest, OkFollowsTheDifferenceFromTheOpeningCopy) {
  PotentialSignRecord r{};
  r.flags = kSignFrame;
  r.fixedWidth = 10;
  r.fixedHeight = 4;
  SignSet(r);
  record_->changed = 255;
  bool atOpening = true, afterChange = false, afterReturn = true;
  EXPECT_EQ(Box({Look([&](HWND d) { atOpening = Enabled(d, IDOK); }), Click(32119),
                 Look([&](HWND d) { afterChange = Enabled(d, IDOK); }), Click(32119),
                 Look([&](HWND d) { afterReturn = Enabled(d, IDOK); }), Click(IDCANCEL)}),
            0);
  EXPECT_FALSE(atOpening);
  EXPECT_TRUE(afterChange);
  EXPECT_FALSE(afterReturn);
  EXPECT_EQ(+record_->changed, 255);
}

TEST_F(PotentialSignBoxTest, WithoutABodyTheSizesShowABlankAndTheirSpinsRest) {
  PotentialSignRecord r{};
  r.flags = kSignRounded | kSignFixedSize;
  r.radius = 1;
  r.fixedWidth = 10;
  SignSet(r);
  std::string radius, width, gap;
  bool spinsOff = false;
  EXPECT_EQ(Box({Look([&](HWND d) {
                   radius = ControlText(d, 32104);
                   width = ControlText(d, 32111);
                   gap = ControlText(d, 32107);
                   spinsOff = !Enabled(d, 32204) && !Enabled(d, 32211) && !Enabled(d, 32315);
                 }),
                 Click(IDCANCEL)}),
            0);
  EXPECT_EQ(radius, " ");
  EXPECT_EQ(width, " ");
  EXPECT_EQ(gap, "0.00 [mm]");
  EXPECT_TRUE(spinsOff);
}

TEST_F(PotentialSignBoxTest, TheEditsAndSpinsKeepTheirRangesAndOkWritesTheRecord) {
  PotentialSignRecord r{};
  r.flags = kSignFrame | kSignFixedSize;
  r.fixedWidth = 5.2;
  r.fixedHeight = 4;
  r.marginY = 0;
  SignSet(r);
  bool downRefused = false;
  std::string width;
  EXPECT_EQ(Box({Click(32311), Look([&](HWND) { downRefused = Beeped(); }), Type(32111, "60"), Leave(32111),
                 Look([&](HWND d) { width = ControlText(d, 32111); }), Click(IDOK)}),
            IDOK);
  EXPECT_TRUE(downRefused);
  EXPECT_EQ(width, "50.00 [mm]");
  EXPECT_EQ(+Sign().fixedWidth, 50.0);
  EXPECT_EQ(+record_->changed, 1);
  EXPECT_EQ(PotentialSignValueHeld(-1.0, -1, 5), -1.0);
}

// OK pressed while the edit still holds a value beyond its range (Enter in the edit):
// the value goes into the record held at its end, with a beep.
TEST_F(PotentialSignBoxTest, OkHoldsAValueTypedBeyondItsRangeWithoutLeavingTheEdit) {
  PotentialSignRecord r{};
  r.flags = kSignFrame | kSignFixedSize;
  r.fixedWidth = 10;
  r.fixedHeight = 4;
  SignSet(r);
  EXPECT_EQ(Box({Type(32111, "60"), Type(32113, "0.2"), Click(IDOK)}), IDOK);
  EXPECT_TRUE(Beeped());
  EXPECT_EQ(+Sign().fixedWidth, 50.0);
  EXPECT_EQ(+Sign().fixedHeight, 1.0);
  EXPECT_EQ(+record_->changed, 1);
}

}  // namespace
