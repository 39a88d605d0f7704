// The cable list settings in their ini section: values clamped to their ranges, missing
// keys keeping the live value, colours by their three components, and writing only what
// changed unless a named file forces every key.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "cablelists/cable_list_settings.h"
#include "frame/module_root.h"
#include "frame/user_settings.h"
#include "temp_drive.h"

using namespace modulekit;

namespace {

class CableListSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
    ModuleInstallRootSet("C:\\");
    SettingsFileSet("");
    // The first read of the module's life starts from the defaults; the live settings last
    // as long as the module, so each test starts from them as that read does.
    cablelists::CableListSet() = cablelists::CableListSetDefaults();
    cablelists::ReadCableListSettings(0);
  }
  void TearDown() override { SettingsFileSet(""); }
  void UserFile(const std::string& section) {
    std::ofstream(drive_.Linux("TarvoWin32/UserSettings/User.ini"), std::ios::binary)
        << "[CableListSet]\r\n" << section;
  }
  std::string UserFileText() {
    std::ifstream in(drive_.Linux("TarvoWin32/UserSettings/User.ini"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  TempDrive drive_;
};

TEST_F(CableListSettingsTest, ValuesAreClampedAndMissingKeysKeepTheLiveValue) {
  cablelists::CableListSettings& live = cablelists::CableListSet();
  live = cablelists::CableListSetDefaults();
  live.PageRow = 100;
  live.htmlDataColor = 0x00112233;
  UserFile("ListFormat=7\r\nStepDelta=0\r\nHtml.FontSize=2\r\nXls.FontSize=300\r\nCsv.Delemiter=abc\r\n"
           "Html.DataColor-R=1\r\nHtml.DataColor-B=3\r\nHtml.FontName=Times New Roman\r\nXls.ListColumn-X=900\r\n"
           "Html.OpticalSizeColumn-4-X=5\r\nCsv.CableCommentColumn=0\r\nPlaceCables=*0\r\n");
  cablelists::ReadCableListSettings(0);
  EXPECT_EQ(live.ListFormat, 4);
  EXPECT_EQ(live.StepDelta, 1);
  EXPECT_EQ(+live.htmlFontSize, 4);
  EXPECT_EQ(+live.xlsFontSize, 255);
  EXPECT_EQ(+live.csvDelemiter, 0);
  EXPECT_EQ(live.PageRow, 100);                  // not in the file: the live value stays
  EXPECT_EQ(live.PlaceCables, 1);                // "*...": as if missing
  EXPECT_EQ(live.htmlDataColor, 0x00032201u);    // green kept, red and blue read
  EXPECT_STREQ(live.htmlFontName, "Times New Roman");
  EXPECT_EQ(live.xlsWidth[cablelists::kWidthList], 200);
  EXPECT_EQ(live.htmlSummary.optical[3], 20);
  EXPECT_EQ(live.csvSwitch[cablelists::kSwitchCableComment], 0);
  EXPECT_EQ(cablelists::CableListSetAsRead().PageRow, 100);  // the live value became the value read
  // Nothing read when the caller has read already; later reads never reload the defaults.
  UserFile("PageRow=5\r\n");
  cablelists::ReadCableListSettings(1);
  EXPECT_EQ(live.PageRow, 100);
  cablelists::ReadCableListSettings(0);
  EXPECT_EQ(live.PageRow, 10);
  UserFile("");
  cablelists::ReadCableListSettings(0);
  EXPECT_EQ(live.PageRow, 10);
  EXPECT_EQ(live.ListFormat, 4);
}

TEST_F(CableListSettingsTest, OnlyChangedKeysAreWrittenUnlessAFileIsNamed) {
  UserFile("ListFormat=2\r\n");
  cablelists::ReadCableListSettings(0);
  const std::string before = UserFileText();
  cablelists::WriteCableListSettings();
  EXPECT_EQ(UserFileText(), before);
  cablelists::CableListSet().CR = 1;
  cablelists::WriteCableListSettings();
  EXPECT_NE(UserFileText().find("CR=1"), std::string::npos);
  EXPECT_EQ(UserFileText().find("PageRow"), std::string::npos);

  std::filesystem::create_directories(drive_.Linux("TarvoWin32/Template"));
  SettingsFileSet("C:\\TarvoWin32\\Template\\CableList.User");
  cablelists::WriteCableListSettings();
  std::ifstream in(drive_.Linux("TarvoWin32/Template/CableList.User"), std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  int keys = 0;
  for (size_t at = text.find('='); at != std::string::npos; at = text.find('=', at + 1)) ++keys;
  // 18 general keys with three per colour, the place table's 19, 20 per list group, 11
  // summary keys per format, five Excel fields, two delimiters and nine CSV switches.
  EXPECT_EQ(keys, 15 + 9 + 19 + 20 + 11 + 5 + 20 + 11 + 2 + 9);
  EXPECT_NE(text.find("Html.HeadLineColor-G=232"), std::string::npos);
  EXPECT_NE(text.find("Xls.CableQuantityColumn-3-X=35"), std::string::npos);
  EXPECT_NE(text.find("Html.FontName=Arial"), std::string::npos);
}

}  // namespace
