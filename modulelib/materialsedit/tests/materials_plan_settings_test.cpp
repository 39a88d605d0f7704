// The materials plan settings over the settings kit on a fresh drive: stored values
// clamped to their limits, a file that lacks keys leaving their fields, the user file
// then the project file, and a ".Mate" template saved whole and loaded back.
#include "materialsedit/materials_plan_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "frame/module_root.h"
#include "frame/user_settings.h"
#include "temp_drive.h"
#include "win32_automation.h"

using namespace modulekit;

namespace {

namespace fs = std::filesystem;

class MaterialPlansTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    fs::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
    fs::create_directories(drive_.Linux("TarvoWin32/Template"));
    fs::create_directories(drive_.Linux("Data/Proba.All"));
    ModuleInstallRootSet("C:\\");
    SettingsFileSet("");
    materialsedit::MaterialPlans() = materialsedit::MaterialPlansState{};
  }
  void TearDown() override {
    SettingsFileSet("");
    AutomationReset();
  }
  void Ini(const char* relative, const std::string& text) {
    std::ofstream(drive_.Linux(relative), std::ios::binary) << text;
  }
  std::string Read(const char* relative) {
    std::ifstream in(drive_.Linux(relative), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  static const materialsedit::MaterialPlansRecord& P() { return materialsedit::MaterialPlans().plans; }

  TempDrive drive_;
};

TEST_F(MaterialPlansTest, StoredValuesAreKeptToTheirLimits) {
  Ini("TarvoWin32/UserSettings/User.ini",
      "[MaterialPlans]\r\nStartPage=0\r\nCoulomn=5\r\nNumberColumnX=3.5\r\nPoint.X=-99999\r\nQuantityIn=300\r\n"
      "ValueDelta=0.01\r\n[HeaderText]\r\nTextColor=7\r\nTextHeigth=3.5\r\n[SeparatorLine]\r\nLineWidht=4\r\n");
  materialsedit::MaterialPlansRead(0);
  EXPECT_EQ(P().StartPage, 1);
  EXPECT_EQ(P().Coulomn, 2);
  EXPECT_EQ(P().NumberColumnX, 10.0);
  EXPECT_EQ(P().PointX, GetSystemMetrics(SM_XVIRTUALSCREEN));
  EXPECT_EQ(P().QuantityIn, 250.0);
  EXPECT_EQ(P().ValueDelta, 0.05);
  EXPECT_EQ(P().HeaderText.color, 7);
  EXPECT_EQ(P().HeaderText.height, 3.5);
  EXPECT_EQ(P().HeaderText.width, 2.25) << "an attribute the file lacks keeps its default";
  EXPECT_EQ(P().SeparatorLine.width, 4);
  EXPECT_EQ(P().PointY, 50);
  EXPECT_EQ(P().TypeDataSheetDevice, 1);
  EXPECT_STREQ(P().SablonName, "MaterialList.Mate");

  Ini("TarvoWin32/UserSettings/User.ini", "[MaterialPlans]\r\nStartPage=500\r\n");
  materialsedit::MaterialPlansRead(0);
  EXPECT_EQ(P().StartPage, 100);
  materialsedit::MaterialPlansRead(1);  // skipped: nothing read
  EXPECT_EQ(P().Coulomn, 2);
}

TEST_F(MaterialPlansTest, TheProjectFileOverridesTheUserFileKeyByKeyAndOnlyChangesAreWrittenBack) {
  Ini("TarvoWin32/UserSettings/User.ini", "[MaterialPlans]\r\nStartPage=4\r\nTableFormat=1\r\n");
  Ini("Data/Proba.All/UserSettings.ini", "[MaterialPlans]\r\nStartPage=7\r\n");
  materialsedit::MaterialPlansRead(0);
  SettingsFileSet("C:\\Data\\Proba.All\\UserSettings.ini");
  SettingsForceWriteOff();
  materialsedit::MaterialPlansRead(0);
  EXPECT_EQ(P().StartPage, 7);
  EXPECT_EQ(P().TableFormat, 1) << "a key the project file lacks keeps the user's value";

  // Back in the user file: only the field changed since the read is written.
  SettingsFileSet("");
  materialsedit::MaterialPlans().plans.Coulomn = 1;
  materialsedit::MaterialPlansWrite();
  const std::string user = Read("TarvoWin32/UserSettings/User.ini");
  EXPECT_NE(user.find("Coulomn=1"), std::string::npos);
  EXPECT_EQ(user.find("TetelDist"), std::string::npos);
  EXPECT_EQ(user.find("HeaderText"), std::string::npos);
}

TEST_F(MaterialPlansTest, ATemplateHoldsEveryKeyAndLoadingOneKeepsWhatItLacks) {
  materialsedit::MaterialPlansRead(0);
  materialsedit::MaterialPlans().plans.Coulomn = 1;
  AutomationAnswerFileDialog("GetOpenFileNameA", "C:\\TarvoWin32\\Template\\Forma.Mate");
  materialsedit::MaterialPlansTemplateDlg(nullptr, 1831);
  EXPECT_STREQ(P().SablonName, "Forma.Mate");
  EXPECT_STREQ(P().SablonPath, "C:\\TarvoWin32\\Template\\");
  const std::string saved = Read("TarvoWin32/Template/Forma.Mate");
  for (const char* key : {"Coulomn=1", "StartPage=2", "TetelDist=4.000000", "TypeDataSheetCabinet=0", "[TetelText]",
                          "TextWidht=1.500000", "[SeparatorLine]", "Point.X=50"})
    EXPECT_NE(saved.find(key), std::string::npos) << key;
  EXPECT_EQ(saved.find("SablonName"), std::string::npos);
  EXPECT_STREQ(SettingsFilePath(), "C:\\TarvoWin32\\UserSettings\\User.ini") << "the user file is current again";

  Ini("TarvoWin32/Template/Resz.Mate", "[MaterialPlans]\r\nPageStep=1\r\n");
  materialsedit::MaterialPlans().plans.StartPage = 9;
  AutomationAnswerFileDialog("GetOpenFileNameA", "C:\\TarvoWin32\\Template\\Resz.Mate");
  materialsedit::MaterialPlansTemplateDlg(nullptr, 1830);
  EXPECT_EQ(P().PageStep, 1);
  EXPECT_EQ(P().StartPage, 9) << "a key the template lacks keeps its field";
  // After the load only what changes afterwards goes to the user file.
  materialsedit::MaterialPlans().plans.TetelSpace = 3.0;
  materialsedit::MaterialPlansWrite();
  const std::string user = Read("TarvoWin32/UserSettings/User.ini");
  EXPECT_NE(user.find("TetelSpace=3.000000"), std::string::npos);
  EXPECT_EQ(user.find("PageStep"), std::string::npos);
  EXPECT_EQ(user.find("StartPage"), std::string::npos);

  // Cancelled, nothing changes.
  AutomationAnswerFileDialog("GetOpenFileNameA", nullptr);
  materialsedit::MaterialPlansTemplateDlg(nullptr, 1830);
  EXPECT_STREQ(P().SablonName, "Resz.Mate");
}

}  // namespace
