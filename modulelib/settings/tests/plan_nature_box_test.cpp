// The plan nature box over a plan-nature record of the test's: OK is offered only for a
// working copy that differs, each mode opens only its own settings, and the defaults
// keep the mode and the names of the blocks.
#include "settings/plan_nature_box.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "settings_fixture.h"
#include "moduleentry/plan_nature_defaults.h"

using namespace modulelib;

namespace {

class PlanNatureBoxTest : public SettingsBoxTest {
 protected:
  void SetUp() override {
    SettingsBoxTest::SetUp();
    PlanNatureDefaultsSet(nature_);
    ell_->PlanNature = reinterpret_cast<uint8_t*>(&nature_);
  }
  INT_PTR Run(std::vector<BoxAction> actions) {
    return SettingsBoxTest::Run("SetPlanNatureBox", settings::SetPlanNatureBoxShow, std::move(actions));
  }
  PlanNatureRecord nature_;
};

TEST_F(PlanNatureBoxTest, OkIsOfferedOnlyForAChangedModeAndPutsItInForce) {
  std::string ok;
  const auto okShown = [&](HWND box) { ok += Enabled(box, IDOK) ? '1' : '0'; };
  EXPECT_EQ(Run({Look(okShown), Click(5003), Look(okShown), Click(5001), Look(okShown), Click(5003), Click(IDOK)}), 1);
  EXPECT_EQ(ok, "010");
  EXPECT_EQ(nature_.Mode, 2);

  EXPECT_EQ(Run({Click(5002), Click(IDCANCEL)}), 0);
  EXPECT_EQ(nature_.Mode, 2) << "a Cancel changes nothing";
}

TEST_F(PlanNatureBoxTest, EachModeOpensOnlyItsOwnSettings) {
  struct Case {
    int radio;
    const char* enabled;   // 5005, 5006, 5007
  };
  const Case cases[] = {{5001, "000"}, {5002, "100"}, {5003, "010"}, {5004, "001"}};
  for (const Case& c : cases) {
    std::string enabled;
    EXPECT_EQ(Run({Click(c.radio), Look([&](HWND box) {
                     for (int id : {5005, 5006, 5007}) enabled += Enabled(box, id) ? '1' : '0';
                   }),
                   Click(IDCANCEL)}),
              0);
    EXPECT_EQ(enabled, c.enabled) << c.radio;
  }
}

TEST_F(PlanNatureBoxTest, TheDefaultsKeepTheModeAndTheNamedBlocks) {
  nature_.Mode = 1;
  std::strcpy(nature_.BreakDown.CompareProject, "Régi");
  nature_.BreakDown.Mode = 2;
  nature_.Construction.Mode = 1;
  EXPECT_EQ(Run({Click(1120), Click(IDOK)}), 1);
  EXPECT_EQ(nature_.Mode, 1);
  EXPECT_STREQ(nature_.BreakDown.CompareProject, "Régi");
  PlanNatureRecord defaults;
  PlanNatureDefaultsSet(defaults);
  EXPECT_EQ(nature_.BreakDown.Mode, defaults.BreakDown.Mode);
  EXPECT_EQ(nature_.Construction.Mode, defaults.Construction.Mode);
}

}  // namespace
