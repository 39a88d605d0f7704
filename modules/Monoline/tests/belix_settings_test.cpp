// The BELIX export's settings in section "DUNO-BELIX-XML" of "User.ini": read once per
// module run with their defaults and clamps (the dialog positions by the drawing
// window), written back key by key only where they changed; a dialog left with Cancel
// keeps its changes in memory and writes nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "base/belix_settings.h"
#include "cp1250.h"
#include "frame/module_globals.h"
#include "temp_drive.h"
#include "title_blocks.h"
#include "win32.h"

using namespace modulekit;

namespace {

constexpr char kUserFile[] = "TarvoWin32/UserSettings/User.ini";

class BelixSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    ModuleGlobalsRecord().host = TitleBlockHost();
    BaseState* state = TitleBlockHost()->BaseStateRecord;
    ASSERT_NE(state, nullptr);
    const int32_t window[4] = {0, 0, 800, 600};
    std::memcpy(state->WindowRect, window, sizeof window);
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
    BelixXmlSettingsForget();
  }
  void TearDown() override {
    BelixXmlSettingsForget();
    ModuleGlobalsRecord().host = nullptr;
  }
  void UserFile(const std::string& text) {
    std::ofstream(drive_.Linux(kUserFile), std::ios::binary) << cp1250::FromUtf8(text);
  }
  std::string User() {
    std::ifstream in(drive_.Linux(kUserFile), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  TempDrive drive_;
};

TEST_F(BelixSettingsTest, MissingKeysKeepTheirDefaultsAndValuesAreBroughtIntoTheirRanges) {
  struct Case {
    const char* file;
    int32_t pathMod, planCheck, graphics, mainX, mainY, genX, genY;
    const char* errorFile;
  } cases[] = {
      {"", 0, 1, 1, 0, 0, 100, 50, "Xml-Errors"},
      {"[DUNO-BELIX-XML]\r\nPathMod=*\r\nXML-ErrorFile=*\r\n", 0, 1, 1, 0, 0, 100, 50, "Xml-Errors"},
      {"[DUNO-BELIX-XML]\r\nPathMod=7\r\nPlanCheck=0\r\nGraphics=-3\r\nXML-ErrorFile=Hibak\r\n", 2, 0, 0, 0, 0, 100,
       50, "Hibak"},
      // The positions range over the drawing window less 50 and 20.
      {"[DUNO-BELIX-XML]\r\nXML-MainDlgPoint.X=900\r\nXML-MainDlgPoint.Y=700\r\nXML-GenDlgPoint.X=-5\r\n"
       "XML-GenDlgPoint.Y=300\r\n",
       0, 1, 1, 750, 580, 0, 300, "Xml-Errors"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    UserFile(c.file);
    BelixXmlSettingsForget();
    LoadBelixXmlSettings();
    const BelixXmlSettings& s = BelixSettings();
    EXPECT_EQ(s.PathMod, c.pathMod);
    EXPECT_EQ(s.PlanCheck, c.planCheck);
    EXPECT_EQ(s.Graphics, c.graphics);
    EXPECT_EQ(s.MainDlgX, c.mainX);
    EXPECT_EQ(s.MainDlgY, c.mainY);
    EXPECT_EQ(s.GenDlgX, c.genX);
    EXPECT_EQ(s.GenDlgY, c.genY);
    EXPECT_STREQ(s.XmlErrorFile, c.errorFile);
    EXPECT_EQ(s.MadeOnePage, 1);
    EXPECT_EQ(s.WriteXML, 1);
  }
}

TEST_F(BelixSettingsTest, OnlyWhatChangedIsWrittenAndASecondLoadOfTheRunKeepsTheLiveValues) {
  UserFile("[DUNO-BELIX-XML]\r\nPathMod=1\r\n");
  LoadBelixXmlSettings();
  BelixSettings().WriteXML = 0;
  std::strcpy(BelixSettings().XmlPath, "C:\\Export\\");
  // Cancel: nothing written, the change kept while the module runs.
  LoadBelixXmlSettings();
  EXPECT_EQ(BelixSettings().WriteXML, 0);
  EXPECT_EQ(User(), "[DUNO-BELIX-XML]\r\nPathMod=1\r\n");

  SaveBelixXmlSettings();
  const std::string written = User();
  EXPECT_NE(written.find("WriteXML=0"), std::string::npos) << written;
  EXPECT_NE(written.find("XML-Path=C:\\Export\\"), std::string::npos) << written;
  EXPECT_EQ(written.find("PlanCheck"), std::string::npos) << "an unchanged default is not written: " << written;
  EXPECT_EQ(written.find("MainDlgPoint"), std::string::npos) << written;
  // A second save with nothing changed leaves the file as it is.
  SaveBelixXmlSettings();
  EXPECT_EQ(User(), written);

  // The next module run reads what was written.
  BelixXmlSettingsForget();
  BelixSettings() = BelixXmlSettings{};
  LoadBelixXmlSettings();
  EXPECT_EQ(BelixSettings().PathMod, 1);
  EXPECT_EQ(BelixSettings().WriteXML, 0);
  EXPECT_STREQ(BelixSettings().XmlPath, "C:\\Export\\");
}

}  // namespace
