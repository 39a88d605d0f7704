// The fitting module's plan nature box over a plan-nature record of the test's: each mode
// shows only its own compare project and enables only its own settings, OK is offered
// only while the working copy differs from the record in force, and Cancel after the
// defaults leaves the record as it was. Its compare project picker left with Cancel
// keeps no choice and gives the system paths' project text back.
#include "fittingplans/settings_openers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

// The fitting module's resource library holds the plan nature box.
#define MODULE_COMMON_RC VIZAZAVE_RC
#include "../../settings/tests/settings_fixture.h"
#include "moduleentry/plan_nature_defaults.h"
#include "segbase.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class FittingPlanNatureBoxTest : public SettingsBoxTest {
 protected:
  void SetUp() override {
    SettingsBoxTest::SetUp();
    PlanNatureDefaultsSet(nature_);
    std::strcpy(nature_.BreakDown.CompareProject, "Regi");
    std::strcpy(nature_.Construction.CompareProject, "Uj");
    ell_->PlanNature = reinterpret_cast<uint8_t*>(&nature_);
  }
  INT_PTR Run(std::vector<BoxAction> actions) {
    return SettingsBoxTest::Run("SetPlanNatureBox", fittingplans::PlanNatureSettingsOpen, std::move(actions));
  }
  static bool Shown(HWND box, int id) { return (GetWindowLongA(GetDlgItem(box, id), GWL_STYLE) & WS_VISIBLE) != 0; }
  PlanNatureRecord nature_;
};

TEST_F(FittingPlanNatureBoxTest, EachModeShowsOnlyItsOwnProjectAndSettings) {
  const struct {
    int radio;
    const char* enabled;  // 5005, 5006, 5007
    const char* shown;    // 32101, 32102
  } cases[] = {{5001, "000", "00"}, {5002, "100", "10"}, {5003, "010", "01"}, {5004, "001", "00"}};
  for (const auto& c : cases) {
    std::string enabled, shown;
    EXPECT_EQ(Run({Click(c.radio), Look([&](HWND box) {
                     for (int id : {5005, 5006, 5007}) enabled += Enabled(box, id) ? '1' : '0';
                     for (int id : {32101, 32102}) shown += Shown(box, id) ? '1' : '0';
                   }),
                   Click(IDCANCEL)}),
              0);
    EXPECT_EQ(enabled, c.enabled) << c.radio;
    EXPECT_EQ(shown, c.shown) << c.radio;
  }
}

TEST_F(FittingPlanNatureBoxTest, OkFollowsTheDifferenceAndCancelKeepsTheRecord) {
  std::string ok;
  const auto okShown = [&](HWND box) { ok += Enabled(box, IDOK) ? '1' : '0'; };
  const PlanNatureRecord before = nature_;
  EXPECT_EQ(Run({Look(okShown), Click(5003), Look(okShown), Click(5001), Look(okShown), Click(5002), Click(1120),
                 Click(IDCANCEL)}),
            0);
  EXPECT_EQ(ok, "010");
  EXPECT_EQ(std::memcmp(&nature_, &before, sizeof nature_), 0) << "Cancel after the defaults changes nothing";
  EXPECT_EQ(Run({Click(5003), Click(IDOK)}), 1);
  EXPECT_EQ(nature_.Mode, 2);
  EXPECT_STREQ(nature_.Construction.CompareProject, "Uj");
}

TEST_F(FittingPlanNatureBoxTest, ThePickerLeftWithCancelKeepsNoChoice) {
  ProjectFolderMade();
  // The picker reads the projects folder through the database manager, whose message
  // library lies beside the modules' folder.
  const std::filesystem::path system = std::filesystem::path(VIZAZAVE_RC).parent_path().parent_path();
  std::filesystem::copy_file(system / "SegbaseRc.dll", drive_ / "TarvoWin32/SegbaseRc.dll");
  ASSERT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  std::vector<uint8_t> paths(881, 0);
  std::memcpy(paths.data() + 848, "Minta", 5);
  ell_->SystemPaths = paths.data();
  EXPECT_EQ(SettingsBoxTest::Run("SetBreakDownProjectBox", fittingplans::BreakDownProjectChoose, {Click(IDCANCEL)}), 0);
  EXPECT_STREQ(fittingplans::BreakDownProjectChosen(), "");
  EXPECT_STREQ(reinterpret_cast<const char*>(paths.data() + 848), "Minta");
  EXPECT_EQ(std::string(FieldProject().projectName), "Minta");
  ell_->SystemPaths = nullptr;
  DataBaseStop();
}

}  // namespace
