// The plan analysis settings box and its cable sign box over a settings record of the
// test's: the merge modes and switches with their defaults, the option bits that depend
// on each other, the parts of a cable sign that switch each other off, and the working
// values stored only on OK.
#include "settings/analysis_box.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "settings/cable_sign_box.h"
#include "settings_fixture.h"

using namespace modulekit;

namespace {

uint8_t Byte(const ProjectSettingsRecord& record, int offset) { return reinterpret_cast<const uint8_t*>(&record)[offset]; }

TEST(CableSignFlags, ThePartsAndTheNameOnlySwitchEachOtherOffAndThePlacementIsOneOfFour) {
  struct Case {
    int32_t flags;
    int control;
    int32_t expected;
  };
  const Case cases[] = {
      {1 | 4 | 16, 32116, 1 << 11},         {1 << 11, 32102, 1},        {1 << 11, 32104, 4},
      {1 << 11, 32106, 16},                 {1, 32102, 0},              {1 | (1 << 11), 32103, 1 | 2 | (1 << 11)},
      {1 | (1 << 6), 32111, 1 | (1 << 7)},  {1 | (1 << 7), 32108, 1},   {1, 32109, 1 | (1 << 5)},
      {1, 32117, 1 | (1 << 14)},            {1 | (1 << 14), 32118, 1},  {1, 32114, 1 | (1 << 10)},
  };
  for (const Case& c : cases) EXPECT_EQ(settings::CableSignFlagsCommand(c.flags, c.control), +c.expected) << c.control;
  EXPECT_FALSE(settings::CableSignPartOn(1 << 11));
  EXPECT_TRUE(settings::CableSignPartOn(16));
}

class AnalysisBoxTest : public SettingsBoxTest {
 protected:
  INT_PTR Run(std::vector<BoxAction> actions) {
    return SettingsBoxTest::Run("SetDiradarBox", settings::SetDiradarBoxShow, std::move(actions));
  }
};

TEST_F(AnalysisBoxTest, TheMergeModesAndSwitchesAreStoredAndTheDefaultsKeepTheOptionWords) {
  WordSet(6482, 3);
  WordSet(6486, 2);
  WordSet(3847, 1);
  EXPECT_EQ(Run({Look([](HWND box) { AutomationSelect(box, 6003, 3); }), Click(6006), Click(IDOK)}), 1);
  EXPECT_EQ(Byte(*record_, 267), 3);
  EXPECT_EQ(Word(3847), 0);
  EXPECT_EQ(+record_->changed, 1);

  EXPECT_EQ(Run({Click(1120), Click(IDOK)}), 1);
  const uint8_t modes[4] = {Byte(*record_, 266), Byte(*record_, 267), Byte(*record_, 268), Byte(*record_, 269)};
  EXPECT_EQ(modes[0], 2);
  EXPECT_EQ(modes[1], 0);
  EXPECT_EQ(modes[2], 0);
  EXPECT_EQ(modes[3], 0);
  for (int offset : {3843, 3847, 3851}) EXPECT_EQ(Word(offset), 1) << offset;
  EXPECT_EQ(Word(6482), 3);
  EXPECT_EQ(Word(6486), 2);
}

TEST_F(AnalysisBoxTest, TheSubOptionCountsOnlyWithItsOption) {
  WordSet(6482, 2);
  bool subEnabled = true, subChecked = true;
  EXPECT_EQ(Run({Look([&](HWND box) {
                   subEnabled = Enabled(box, 32102);
                   subChecked = IsDlgButtonChecked(box, 32102) == BST_CHECKED;
                 }),
                 Click(32101), Look([&](HWND box) { subChecked = IsDlgButtonChecked(box, 32102) == BST_CHECKED; }),
                 Click(IDOK)}),
            1);
  EXPECT_FALSE(subEnabled);
  EXPECT_TRUE(subChecked) << "with its option on the sub-option shows its bit again";
  EXPECT_EQ(Word(6482), 3);
}

TEST_F(AnalysisBoxTest, TheAnalysisModulesOpenerGivesACancelledRecordBack) {
  auto before = std::make_unique<ProjectSettingsRecord>();
  std::memcpy(before.get(), record_.get(), sizeof *before);
  AutomationAnswerDialog("SetDiradarBox", Answer, this);
  actions_ = {Click(6005), Click(32103), Click(IDCANCEL)};
  EXPECT_EQ(settings::DiradarBoxRun(owner_), 0);
  EXPECT_EQ(std::memcmp(before.get(), record_.get(), sizeof *before), 0);
}

class CableSignBoxTest : public SettingsBoxTest {
 protected:
  INT_PTR Run(std::vector<BoxAction> actions) {
    return SettingsBoxTest::Run("CableSignWriteModBox", settings::CableSignWriteModBoxOpen, std::move(actions));
  }
};

TEST_F(CableSignBoxTest, OkIsOfferedOnlyForAChangeAndStoresTheFlags) {
  WordSet(4529, 1);
  bool okAtStart = true, okAfter = false;
  EXPECT_EQ(Run({Look([&](HWND box) { okAtStart = Enabled(box, IDOK); }), Click(32104),
                 Look([&](HWND box) { okAfter = Enabled(box, IDOK); }), Click(IDOK)}),
            1);
  EXPECT_FALSE(okAtStart);
  EXPECT_TRUE(okAfter);
  EXPECT_EQ(Word(4529), 1 | 4);
  EXPECT_EQ(+record_->changed, 1);

  record_->changed = 255;
  EXPECT_EQ(Run({Click(32116), Click(IDCANCEL)}), 0);
  EXPECT_EQ(Word(4529), 1 | 4);
  EXPECT_EQ(+record_->changed, 255);
}

TEST_F(CableSignBoxTest, WithNoPartOnThePlacementAndTheFurtherOptionsAreOff) {
  WordSet(4529, 1 << 11);
  std::string enabled;
  EXPECT_EQ(Run({Look([&](HWND box) {
                   for (int id : {32108, 32111, 32112, 32115, 32117, 32118, 32116}) enabled += Enabled(box, id) ? '1' : '0';
                 }),
                 Click(IDCANCEL)}),
            0);
  EXPECT_EQ(enabled, "0000001");
}

TEST_F(CableSignBoxTest, TheDefaultsStayOfferedWhileTheStrokeLineIsSet) {
  WordSet(4529, 1 | 4);
  const LineAttrib stroke = {1, 3, 0};
  std::memcpy(reinterpret_cast<uint8_t*>(record_.get()) + 4585, &stroke, sizeof stroke);
  bool defaultsAfter = false;
  EXPECT_EQ(Run({Click(1120), Look([&](HWND box) { defaultsAfter = Enabled(box, 1120); }), Click(IDOK)}), 1);
  EXPECT_TRUE(defaultsAfter);
  EXPECT_EQ(Word(4529), 1);
  TextAttrib text;
  std::memcpy(&text, reinterpret_cast<uint8_t*>(record_.get()) + 4533, sizeof text);
  EXPECT_EQ(+text.color, 1);
  EXPECT_EQ(+text.alignment, 3);
  EXPECT_EQ(+text.height, 3.0);
}

}  // namespace
