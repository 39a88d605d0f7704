// The plan graphics box over a settings record of the test's: the spin steps at the
// ends of the range, the style bits that narrow the grid reference choice, and the box
// answered as a designer answers it (reals typed beyond the range, a Cancel after
// edits, the defaults, the user default saved and loaded back).
#include "settings/plan_graphics_box.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "settings/settings_box.h"
#include "settings_fixture.h"

using namespace modulekit;

namespace {

TEST(PlanGraphicsReals, ASpinStepsOnlyWhileTheValueStaysInsideTheRange) {
  struct Case {
    double value;
    int direction;
    double expected;
  };
  const Case cases[] = {
      {0.75, 1, 0.755},  {0.75, -1, 0.745}, {2.995, 1, 3.0},   {2.996, 1, 2.996},
      {3.0, 1, 3.0},     {0.105, -1, 0.1},  {0.104, -1, 0.104}, {0.1, -1, 0.1},
      {5.0, -1, 2.995},  {0.0, 1, 0.105},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(settings::SettingsRealStep(c.value, settings::kPlanGraphicsRealStep, 0.1, 3.0, c.direction), +c.expected, 1e-12)
        << c.value << " " << c.direction;
}

TEST(PlanGraphicsStyle, AnOldDashAndTheSecondStyleBitNarrowTheChoice) {
  auto record = std::make_unique<ProjectSettingsRecord>();
  std::memset(record.get(), 0, sizeof *record);
  record->changed = 255;
  record->frameKind = '-';
  record->gridReferenceMode = 3;
  EXPECT_TRUE(settings::PlanGraphicsStyleFix(*record));
  EXPECT_EQ(+record->frameKind, 1);
  EXPECT_EQ(+record->gridReferenceMode, 3);
  EXPECT_EQ(+record->changed, 1);

  record->changed = 255;
  record->frameKind = 2;
  EXPECT_TRUE(settings::PlanGraphicsStyleFix(*record));
  EXPECT_EQ(settings::PlanGraphicsChoiceGet(*record), 1);
  EXPECT_EQ(+record->changed, 1);
  EXPECT_FALSE(settings::PlanGraphicsChoiceSet(*record, 2));
  EXPECT_EQ(settings::PlanGraphicsChoiceGet(*record), 1);
  EXPECT_TRUE(settings::PlanGraphicsChoiceSet(*record, 0));
  EXPECT_EQ(settings::PlanGraphicsChoiceGet(*record), 0);

  record->changed = 255;
  EXPECT_FALSE(settings::PlanGraphicsStyleFix(*record));
  EXPECT_TRUE(settings::PlanGraphicsChoiceSet(*record, 0));
  EXPECT_EQ(+record->changed, 255) << "an unchanged choice is no edit";
}

class PlanGraphicsBoxTest : public SettingsBoxTest {
 protected:
  INT_PTR Run(std::vector<BoxAction> actions) { return SettingsBoxTest::Run("SetTervGrafBox", settings::SetTervGrafBoxRun, std::move(actions)); }
  double Real(int i) const { return PlanGraphicsRealGet(*record_, i); }
};

TEST_F(PlanGraphicsBoxTest, OkStoresTheRealsClampedToTheirRangeAndTheChoice) {
  EXPECT_EQ(Run({Type(15323, "5"), Type(15326, "abc"), Type(15329, "1.5"), Click(32104), Click(IDOK)}), IDOK);
  EXPECT_EQ(Real(0), 3.0);
  EXPECT_EQ(Real(1), 0.1) << "a text that is no number reads as 0";
  EXPECT_EQ(Real(2), 1.5);
  EXPECT_EQ(Real(3), 1.245);
  EXPECT_EQ(+record_->gridReferenceMode, 3);
  EXPECT_EQ(+record_->changed, 1);
}

TEST_F(PlanGraphicsBoxTest, TheSpinButtonsStepTheShownValue) {
  EXPECT_EQ(Run({Click(15324), Click(15324), Click(15328), Click(IDOK)}), IDOK);
  EXPECT_NEAR(Real(0), 0.76, 1e-12);
  EXPECT_NEAR(Real(1), 0.67, 1e-12);
}

TEST_F(PlanGraphicsBoxTest, CancelAfterEditsGivesTheWholeRecordBackAndWithoutEditsLeavesIt) {
  auto before = std::make_unique<ProjectSettingsRecord>();
  std::memcpy(before.get(), record_.get(), sizeof *before);
  EXPECT_EQ(Run({Type(15323, "2"), Click(32103), Click(1120), Click(IDCANCEL)}), 0);
  EXPECT_EQ(std::memcmp(before.get(), record_.get(), sizeof *before), 0);

  record_->frameKind = '-';
  std::memcpy(before.get(), record_.get(), sizeof *before);
  EXPECT_EQ(Run({Click(IDCANCEL)}), 0);
  EXPECT_EQ(std::memcmp(before.get(), record_.get(), sizeof *before), 0) << "the style fix is undone as well";
}

TEST_F(PlanGraphicsBoxTest, WithTheSecondStyleBitTheWideChoicesAreRefused) {
  record_->frameKind = 2;
  record_->gridReferenceMode = 3;
  EXPECT_EQ(Run({Click(32104), Click(IDOK)}), IDOK);
  EXPECT_EQ(+record_->gridReferenceMode, 1);
}

TEST_F(PlanGraphicsBoxTest, TheUserDefaultIsSavedWholeAndLoadedBackKeepingTheField) {
  EXPECT_EQ(Run({Type(15323, "1.25"), Click(1121), Click(IDCANCEL)}), 0);
  const std::string path = (drive_ / "TarvoWin32/UserSettings/Project.Sta").string();
  ASSERT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(std::filesystem::file_size(path), sizeof(ProjectSettingsRecord));
  EXPECT_EQ(Real(0), 0.75) << "the Cancel gave the record back";

  record_->currentField = 9;
  std::string shown;
  EXPECT_EQ(Run({Click(1122), Look([&](HWND box) { shown = ControlText(box, 15323); }), Click(IDOK)}), IDOK);
  EXPECT_EQ(Real(0), 1.25);
  EXPECT_EQ(shown, "1.250000");
  EXPECT_EQ(+record_->currentField, 9);
  EXPECT_EQ(+record_->cableCheckBits, 0);
}

TEST_F(PlanGraphicsBoxTest, AReadOnlyProjectLeavesOnlyCancelAndSave) {
  ell_->ProjectWritable = 0;
  std::string enabled;
  EXPECT_EQ(Run({Look([&](HWND box) {
                   for (int id : {IDOK, 1120, 1122, 1121, IDCANCEL}) enabled += Enabled(box, id) ? '1' : '0';
                 }),
                 Click(IDCANCEL)}),
            0);
  EXPECT_EQ(enabled, "00011");
}

}  // namespace
