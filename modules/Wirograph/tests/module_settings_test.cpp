// The module's settings command over the settings library's box: the module's working
// switches are the box's, OK writes what changed into the user settings and the module
// goes on with it, and Cancel gives the cursor and box switches back while the wire cable
// pair keeps its working values, unwritten, as long as the module stays loaded.
#include <gtest/gtest.h>

#include <filesystem>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "frame/ell.h"
#include "boxes/box_model.h"
#include "frame/module_globals.h"
#include "devices/module_settings.h"
#include "frame/user_settings.h"
#include "settings/circuit_settings_box.h"
#include "temp_drive.h"
#include "win32_automation.h"
#include "wirograph_resources.h"

using namespace modulekit;

namespace {

class ModuleSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(resources_.loaded());
    SettingsFileSet("C:\\TarvoWin32\\UserSettings\\User.ini");
    WireCable() = WireCableSettings{};
    WireCable().loaded = 1;
    BoxModuleSwitches().animateCursor = 1;
    BoxModuleSwitches().boxConnect = 0;
    ProjectSettingsDefaults(*record_);
    record_->changed = 255;
    ModuleGlobalsRecord().settings = reinterpret_cast<uint8_t*>(record_.get());
    std::memset(ell_.get(), 0, sizeof(Ell));
    ell_->ProjectWritable = 1;
    ModuleGlobalsRecord().ell = ell_.get();
  }
  void TearDown() override {
    AutomationAnswerDialog("SetAramTervBox", nullptr, nullptr);
    ModuleGlobalsRecord().settings = nullptr;
    ModuleGlobalsRecord().ell = nullptr;
    SettingsDefaultFile();
  }
  std::string File() {
    std::ifstream in(drive_.Linux("TarvoWin32/UserSettings/User.ini"));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  void Answer(std::vector<int> clicks) {
    clicks_ = std::move(clicks);
    AutomationAnswerDialog(
        "SetAramTervBox",
        [](HWND dialog, const char*, void* context) {
          for (int id : *static_cast<std::vector<int>*>(context)) AutomationClick(dialog, id);
          return AUTOMATION_DIALOG_DONE;
        },
        &clicks_);
  }
  TempDrive drive_;
  WirographResources resources_{drive_};
  std::vector<int> clicks_;
  std::unique_ptr<ProjectSettingsRecord> record_ = std::make_unique<ProjectSettingsRecord>();
  std::unique_ptr<Ell> ell_ = std::make_unique<Ell>();
};

TEST_F(ModuleSettingsTest, OkWritesTheChangedSwitchesAndTheModuleGoesOnWithThem) {
  Answer({1107, 1824, 1663, IDOK});
  ModuleSettingsBox(resources_.owner());
  EXPECT_EQ(WireCable().cableMode, 0);
  EXPECT_EQ(WireCable().savedCableMode, 0);
  EXPECT_EQ(WireCable().cableSignWithinPlace, 1);
  EXPECT_EQ(BoxModuleSwitches().animateCursor, 0);
  EXPECT_EQ(BoxModuleSwitches().boxConnect, 1);
  const std::string file = File();
  EXPECT_NE(file.find("CableMode=0"), std::string::npos) << file;
  EXPECT_NE(file.find("IsAnimate=0"), std::string::npos) << file;
  EXPECT_NE(file.find("IsBoxConnect=1"), std::string::npos) << file;
  EXPECT_EQ(file.find("CableSignWithinPlace"), std::string::npos) << "unchanged, not written";
}

TEST_F(ModuleSettingsTest, CancelKeepsTheWireCablePairUnwrittenAndGivesTheOtherSwitchesBack) {
  Answer({1107, 32105, 1824, 1663, IDCANCEL});
  ModuleSettingsBox(resources_.owner());
  EXPECT_EQ(WireCable().cableMode, 0);
  EXPECT_EQ(WireCable().cableSignWithinPlace, 0);
  EXPECT_EQ(WireCable().savedCableMode, 1);
  EXPECT_EQ(WireCable().savedCableSignWithinPlace, 1);
  EXPECT_EQ(BoxModuleSwitches().animateCursor, 1);
  EXPECT_EQ(BoxModuleSwitches().boxConnect, 0);
  EXPECT_FALSE(std::filesystem::exists(drive_.Linux("TarvoWin32/UserSettings/User.ini")) &&
               File().find("CableMode") != std::string::npos);
  // The next opening starts from the working values the module kept.
  Answer({IDCANCEL});
  ModuleSettingsBox(resources_.owner());
  EXPECT_EQ(settings::CircuitUserSwitches().cableMode.current, 0);
}

}  // namespace
