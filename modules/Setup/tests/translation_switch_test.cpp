// The translation switch without the graphic base's translation set-up: a missing
// settings library is named in a message, the shipped one refuses a host record of
// another version with its own, and the project's drawing settings stay as they were.
#define MODULE_COMMON_RC SETUP_RC
#include "../../../modulelib/settings/tests/settings_fixture.h"

#include "stores/project_data.h"
#include "stores/project_records.h"
#include "translation_switch.h"

using namespace modulekit;

namespace {

class TranslationSwitchTest : public SettingsBoxTest {
 protected:
  void SetUp() override {
    SettingsBoxTest::SetUp();
    HostMade();
  }
};

TEST_F(TranslationSwitchTest, WhatIsMissingOfTheSettingsLibraryIsNamedAndNothingChanges) {
  ProjectDrawSettings& settings = ProjectDrawSettingsBlock();
  settings.switches[0] = 0;
  settings.drawSettings[0] = 1;
  for (bool shipped : {false, true}) {
    SCOPED_TRACE(shipped);
    AutomationLogClear();
    if (shipped)
      std::filesystem::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Qv_Settings.dll",
                                 drive_ / "TarvoWin32/Qv_Settings.dll");
    TranslationSwitch(owner_);
    EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, shipped ? "System Data version error!" : "Qv_Settings.dll", 0), 0);
    EXPECT_EQ(+settings.switches[0], 0);
    EXPECT_EQ(+settings.drawSettings[0], 1);
  }
}

}  // namespace
