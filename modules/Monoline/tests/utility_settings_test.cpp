// The QXV-PELO utility settings in their two "QXV-Monolineas.Ini" files: read once per
// module load with defaults, flags and clamps, written back key by key only where they
// changed, and the voltage-level colours written to the drawing and the central file.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "drawing_settings_record.h"
#include "frame/ell.h"
#include "frame/module_globals.h"
#include "single_line_stamp.h"
#include "temp_drive.h"
#include "title_blocks.h"
#include "base/utility_settings.h"
#include "win32.h"

using namespace modulekit;

namespace {

class UtilitySettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    ModuleGlobalsRecord().host = TitleBlockHost();
    TitleBlockHost()->WorkAreaScreenRect = RECT{0, 0, 1920, 1080};
    std::memset(ell_.get(), 0, sizeof(Ell));
    std::strcpy(ell_->UtilityCentreFolder, "C:\\Kozpont");
    ModuleGlobalsRecord().ell = ell_.get();
    std::filesystem::create_directories(drive_.Linux("Kozpont"));
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
    UtilitySettingsForget();
  }
  void TearDown() override {
    UtilitySettingsForget();
    ModuleGlobalsRecord().ell = nullptr;
    ModuleGlobalsRecord().host = nullptr;
  }
  void UserFile(const std::string& text) { Write("TarvoWin32/UserSettings/QXV-Monolineas.Ini", text); }
  void CentralFile(const std::string& text) { Write("Kozpont/QXV-Monolineas.Ini", text); }
  void Write(const std::string& relative, const std::string& text) {
    std::ofstream(drive_.Linux(relative), std::ios::binary) << cp1250::FromUtf8(text);
  }
  std::string Read(const std::string& relative) {
    std::ifstream in(drive_.Linux(relative), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::string User() { return Read("TarvoWin32/UserSettings/QXV-Monolineas.Ini"); }
  std::string Central() { return Read("Kozpont/QXV-Monolineas.Ini"); }

  TempDrive drive_;
  std::unique_ptr<Ell> ell_ = std::make_unique<Ell>();
};

TEST_F(UtilitySettingsTest, ValuesAreReadWithTheirDefaultsFlagsAndClamps) {
  UserFile(
      "[List]\r\nPathMod=7\r\n[Check]\r\nGraphics=x\r\nMessage=\r\nError=-\r\nPath=Hibak-2026-nagyon-hosszu-nev\r\n"
      "[Refresh]\r\nRefreshAlways=+\r\n[DlgPoz]\r\nMainDlgPoint.X=5000\r\nMainDlgPoint.Y=-3\r\nGenDlgPoint.Y=2000\r\n"
      "[TABTool]\r\nQXVTABTool=3\r\n");
  CentralFile("[Tervjel]\r\nÜzemviteli=+\r\n[Új]\r\nR-Value=300\r\nG-Value=1\r\n[Bontandó]\r\nB-Value=-5\r\n");
  UtilitySettingsExchange(1);
  const UtilitySettings& s = UtilitySettingsLive();
  EXPECT_EQ(s.listPathMode, 2);
  EXPECT_EQ(s.checkGraphics, 0) << "only a leading + is true";
  EXPECT_EQ(s.checkMessage, 1) << "an empty value keeps the default";
  EXPECT_EQ(s.checkError, 0);
  EXPECT_EQ(s.checkWindowClose, 1);
  EXPECT_STREQ(s.checkLogName, "Hibak-2026-nagyon-ho") << "cut to 20 characters";
  EXPECT_STREQ(s.listLogName, "QXV-List");
  EXPECT_STREQ(s.refreshLogName, "QXV-Teronis");
  EXPECT_EQ(s.refreshAlways, 1);
  EXPECT_EQ(s.refreshDifferent, 1);
  EXPECT_EQ(s.mainDlgX, 1870) << "clamped to the screen's right edge less 50";
  EXPECT_EQ(s.mainDlgY, 0);
  EXPECT_EQ(s.checkDlgX, 100);
  EXPECT_EQ(s.checkDlgY, 1060);
  EXPECT_EQ(s.lastPage, 3);
  EXPECT_EQ(s.planSignOperating, 1);
  EXPECT_EQ(s.stateColours[0], 0xBE01FFu) << "R clamped to 255, G read, B the default";
  EXPECT_EQ(s.stateColours[1], 0xFFFFE1u);
  EXPECT_EQ(s.stateColours[3], 0x0080FFu);
  // The defaults are the built-in values whatever the files hold.
  EXPECT_EQ(UtilitySettingsDefaults().checkGraphics, 1);
  EXPECT_EQ(UtilitySettingsDefaults().lastPage, 0);
  EXPECT_TRUE(UtilitySettingsDifferFromDefaults());

  // A second read in the same module load is ignored.
  UserFile("[Check]\r\nPath=Masik\r\n");
  UtilitySettingsExchange(1);
  EXPECT_STREQ(UtilitySettingsLive().checkLogName, "Hibak-2026-nagyon-ho");
}

TEST_F(UtilitySettingsTest, WritingRewritesOnlyTheKeysThatChanged) {
  UtilitySettingsExchange(0);
  EXPECT_FALSE(std::filesystem::exists(drive_.Linux("TarvoWin32/UserSettings/QXV-Monolineas.Ini")))
      << "nothing is written before the first read";
  const std::string user = "[Check]\r\nGraphics=-\r\n[DlgPoz]\r\nMainDlgPoint.X=40\r\n";
  UserFile(user);
  UtilitySettingsExchange(1);
  UtilitySettingsExchange(0);
  EXPECT_EQ(User(), user) << "writing right after reading changes no key";
  EXPECT_FALSE(std::filesystem::exists(drive_.Linux("Kozpont/QXV-Monolineas.Ini")));

  UtilitySettings& s = UtilitySettingsLive();
  std::strcpy(s.checkLogName, "Sajat");
  s.stateColours[2] = 0x010203;
  UtilitySettingsExchange(0);
  EXPECT_EQ(User(), "[Check]\r\nGraphics=-\r\nPath=Sajat\r\n[DlgPoz]\r\nMainDlgPoint.X=40\r\n");
  const std::string central = Central();
  EXPECT_NE(central.find(cp1250::FromUtf8("[Felhasznált]")), std::string::npos) << central;
  EXPECT_NE(central.find("R-Value=3\r\nG-Value=2\r\nB-Value=1"), std::string::npos) << central;
  EXPECT_EQ(central.find(cp1250::FromUtf8("[Új]")), std::string::npos) << "unchanged states are not written";

  // Read back by the next module load.
  UtilitySettingsForget();
  UtilitySettingsExchange(1);
  EXPECT_STREQ(UtilitySettingsLive().checkLogName, "Sajat");
  EXPECT_EQ(UtilitySettingsLive().stateColours[2], 0x010203u);
  EXPECT_EQ(UtilitySettingsLive().mainDlgX, 40);
  UtilitySettingsDefaultsRestore();
  EXPECT_EQ(UtilitySettingsLive().mainDlgX, 40) << "the main dialog keeps its place";
  EXPECT_FALSE(UtilitySettingsDifferFromDefaults());
}

TEST_F(UtilitySettingsTest, TheListFolderAndTheListLogNameSurviveTheNextLoad) {
  // A file from before keeps the folder under the log name's key: it is read as before.
  UserFile("[List]\r\nPath=D:\\Regi\r\n");
  UtilitySettingsExchange(1);
  EXPECT_STREQ(UtilitySettingsLive().listPath, "D:\\Regi");
  UtilitySettingsExchange(0);
  EXPECT_EQ(User(), "[List]\r\nPath=D:\\Regi\r\n") << "writing right after reading changes no key";

  struct Case {
    const char* folder;
    const char* logName;
  } const cases[] = {{"D:\\Regi", "Uj-Lista"}, {"E:\\Listak\\Alallomas", "QXV-List"}, {"", "Csak-Nev"}};
  for (const Case& c : cases) {
    UtilitySettings& s = UtilitySettingsLive();
    std::strcpy(s.listPath, c.folder);
    std::strcpy(s.listLogName, c.logName);
    UtilitySettingsExchange(0);
    UtilitySettingsForget();
    UtilitySettingsExchange(1);
    EXPECT_STREQ(UtilitySettingsLive().listPath, c.folder) << User();
    EXPECT_STREQ(UtilitySettingsLive().listLogName, c.logName) << User();
  }
}

TEST_F(UtilitySettingsTest, OnlyChangedLevelColoursGoToTheDrawingAndTheCentralFile) {
  DrawingSettings& drawing = *TitleBlockHost()->DrawingSettingsRecord;
  for (int i = 0; i < kUtilityVoltageLevels; ++i)
    drawing.Colors[kVoltageColourSlot + i] = static_cast<int32_t>(VoltageColourBuiltIn(i));
  // The file holds another colour for 750 kV, the drawing the built-in one.
  CentralFile("[750kV]\r\nR-Value=1\r\n");
  VoltageColoursAtOpenTake();
  EXPECT_EQ(VoltageColoursChanged(), 0);
  VoltageColours()[3] = 0x00FF10;  // 120 kV
  EXPECT_EQ(VoltageColoursChanged(), 1);
  VoltageColoursWrite();
  EXPECT_EQ(static_cast<uint32_t>(drawing.Colors[kVoltageColourSlot + 3]), 0x00FF10u);
  EXPECT_EQ(VoltageColoursChanged(), 0);
  EXPECT_EQ(VoltageColoursWritten()[3], 0x00FF10u);
  // B is 0 as the built-in colour the file was written with: only R and G are written.
  EXPECT_EQ(Central(), "[750kV]\r\nR-Value=1\r\n[120kV]\r\nR-Value=16\r\nG-Value=255\r\n")
      << "a colour equal to the drawing's slot is not written, whatever the file holds";
  EXPECT_TRUE(VoltageColoursDifferFromBuiltIn());
  VoltageColoursBuiltInRestore();
  EXPECT_FALSE(VoltageColoursDifferFromBuiltIn());
}

TEST_F(UtilitySettingsTest, TheStartReadsTheLevelColoursWithTheWrittenOnesAsDefaults) {
  CentralFile("[750kV]\r\nR-Value=1\r\n[0,4kV]\r\nB-Value=400\r\n");
  VoltageColoursRead();
  EXPECT_EQ(VoltageColours()[0], (VoltageColourBuiltIn(0) & 0xFFFF00u) | 1u);
  EXPECT_EQ(VoltageColoursWritten()[0], VoltageColours()[0]);
  EXPECT_EQ(VoltageColours()[11], (VoltageColourBuiltIn(11) & 0x00FFFFu) | 0xFF0000u) << "clamped to 255";
  EXPECT_EQ(VoltageColours()[5], VoltageColourBuiltIn(5));
  EXPECT_EQ(VoltageColoursChanged(), 0);
}

}  // namespace
