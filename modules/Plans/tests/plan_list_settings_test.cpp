// The plan register settings read from and written into settings files: the ranges of
// the stored values, the read once per module life, the user's file written only where
// values changed while a chosen file takes every key, and a template saved and loaded
// again.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "cp1250.h"
#include "frame/module_root.h"
#include "frame/user_settings.h"
#include "register/plan_list_settings.h"
#include "temp_drive.h"
#include "win32.h"

using namespace modulekit;

namespace {

// A text field written whole, as the reader leaves it: the text and zeros after it.
template <size_t N>
void Put(char (&field)[N], const char* text) {
  std::memset(field, 0, N);
  std::snprintf(field, N, "%s", text);
}
template <size_t N>
void PutF(char (&field)[N], const char* format, int value) {
  std::memset(field, 0, N);
  std::snprintf(field, N, format, value);
}

constexpr char kUserFile[] = "TarvoWin32/UserSettings/User.ini";

class PlanListSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
    std::filesystem::create_directories(drive_.Linux("Data"));
    ModuleInstallRootSet("C:\\");
    SettingsFileSet("");
    PlanListSettingsForget();
  }
  void TearDown() override {
    SettingsFileSet("");
    PlanListSettingsForget();
  }
  static void Store(const char* section, const char* key, const char* value) {
    WritePrivateProfileStringA(section, key, value, "C:\\TarvoWin32\\UserSettings\\User.ini");
  }
  std::string File(const char* relative) const {
    std::ifstream in(drive_.Linux(relative));
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static int Lines(const std::string& text) {
    int n = 0;
    for (char c : text) n += c == '\n';
    return n;
  }
  TempDrive drive_;
};

TEST_F(PlanListSettingsTest, StoredValuesAreClampedAndMissingOnesKeepTheValueInMemory) {
  const struct {
    const char* key;
    const char* stored;
  } stored[] = {{"StartPage", "0"},     {"MaxVolumePages", "20"}, {"ColumnSort3", "99"}, {"ColumnSize2", "250"},
                {"PlanTypeSort5", "-3"}, {"DataDist", "0.2"},      {"PageScape", ""}};
  for (const auto& s : stored) Store("PlansLists", s.key, s.stored);
  Store("PlansLists", "HeadLine", cp1250::FromUtf8("Rajzjegyzék").c_str());
  Store("PlanDataText", "TextHeigth", "500");
  PlanListSettingsRead(0);
  const PlanListSettings& s = PlanList();
  EXPECT_EQ(s.StartPage, 1);
  EXPECT_EQ(s.MaxVolumePages, 50);
  EXPECT_EQ(s.columns[2].order, 15);
  EXPECT_DOUBLE_EQ(s.columns[1].width, 200);
  EXPECT_EQ(s.kinds[4].order, 0);
  EXPECT_DOUBLE_EQ(s.DataDist, 1);
  EXPECT_EQ(s.PageScape, 1) << "an empty value keeps the default";
  EXPECT_STREQ(s.HeadLine, cp1250::FromUtf8("Rajzjegyzék").c_str());
  EXPECT_DOUBLE_EQ(s.dataText.height, 100);
  EXPECT_STREQ(s.columns[13].title, cp1250::FromUtf8("Rajzlap").c_str()) << "a missing key keeps its default";
  EXPECT_EQ(s.columns[14].shown, 0);
}

TEST_F(PlanListSettingsTest, OnceReadTheFileIsNotReadAgainWhileTheValuesAreKept) {
  Store("PlansLists", "StartPage", "3");
  PlanListSettingsRead(1);
  EXPECT_EQ(PlanList().StartPage, 3) << "the first read of the module's life reads the file";
  Store("PlansLists", "StartPage", "7");
  PlanListSettingsRead(1);
  EXPECT_EQ(PlanList().StartPage, 3);
  PlanListSettingsRead(0);
  EXPECT_EQ(PlanList().StartPage, 7);
}

TEST_F(PlanListSettingsTest, TheUserFileTakesTheChangesAndAChosenFileEveryKey) {
  PlanListSettingsRead(0);
  PlanList().MindenMezoUjLap = 1;
  PlanList().columns[4].width = 22.5;
  SavePlanListSettings();
  const std::string user = File(kUserFile);
  EXPECT_NE(user.find("MindenMezoUjLap=1"), std::string::npos) << user;
  EXPECT_NE(user.find("ColumnSize5=22.500000"), std::string::npos) << user;
  EXPECT_EQ(Lines(user), 3) << user;

  // Into a new file every key goes, those at their defaults as well.
  SettingsFileSet("C:\\Data\\UserSettings.ini");
  SavePlanListSettings();
  SettingsFileSet("");
  const std::string project = File("Data/UserSettings.ini");
  for (const char* line : {"[PlansLists]", "PageScape=1", "StartPage=2", "ColumnIs15=0", "PlanTypeSort8=7",
                           "NexVolumeNewPage=0", "[PlanHeaderText]", "[PlanSeparatorLine]", "LineWidht=2", "ValueDelta="})
    EXPECT_NE(project.find(line), std::string::npos) << line;
  EXPECT_EQ(project.find("SablonName"), std::string::npos) << "the template's keys are the register command's";
}

TEST_F(PlanListSettingsTest, ATemplateSavedAndLoadedGivesBackEveryStoredField) {
  PlanListSettingsRead(0);
  PlanListSettings& s = PlanList();
  // Every stored field away from its default.
  s.PageScape = 0;
  s.PageStep = 1;
  Put(s.ErrFileName, "Naplo2");
  s.ContextZiradad = 1;
  s.ContextRefresh = s.ContextName = 0;
  s.PointX = 70;
  s.PointY = 80;
  s.StartPage = 4;
  s.GenDlgClose = s.DuvezidoSzerel = s.TervtipusKulon = 0;
  s.MindenValtozas = 1;
  s.LeptekLapMeret = s.MindenLapMeret = s.MindenLapArany = 0;
  s.MindenMezoUjLap = 1;
  for (TextAttrib* t : {&s.headerText, &s.fieldText, &s.mainText, &s.dataText}) {
    t->color = 5;
    t->italic = 1;
    t->height = 4.5;
  }
  s.HeaderDist = 7;
  s.FieldDist = 8;
  s.FieldDistXpl = 2;
  s.MainDist = 9;
  s.DataDist = 6;
  s.rowLine = LineAttrib{1, 3, 5};
  for (int c = 0; c < kRegisterColumns; ++c) {
    PlanRegisterColumn& col = s.columns[c];
    col.shown = c % 2;
    PutF(col.title, "Oszlop %i", c);
    col.order = kRegisterColumns - 1 - c;
    col.width = 10 + c;
    col.offset = 0.5 * c;
  }
  for (int p = 0; p < kRegisterKinds; ++p) {
    s.kinds[p].included = p % 2;
    PutF(s.kinds[p].heading, "Csoport %i", p);
    s.kinds[p].order = kRegisterKinds - 1 - p;
  }
  Put(s.HeadLine, "Jegyzek");
  Put(s.FittingPlans, "Helyek");
  Put(s.BreakPreText, "[");
  Put(s.BreakPostText, "]");
  Put(s.BreakSeparator, "/");
  s.AutomatikBreak = 0;
  s.MaxVolumePages = 120;
  s.NexVolumeNewPage = 1;
  s.headingLine = LineAttrib{2, 6, 7};
  s.showVolumeCount = 0;
  const PlanListSettings saved = s;

  PlanRegisterTemplateSave("C:\\Data\\Minta.Terv");
  PlanListSettingsReset();
  s.headingLine = LineAttrib{3, 4, 5};
  s.showVolumeCount = 1;
  PlanRegisterTemplateLoad("C:\\Data\\Minta.Terv");

  PlanListSettings expected = saved;
  // The heading lines and the volume count switch live in memory only.
  expected.headingLine = LineAttrib{3, 4, 5};
  expected.showVolumeCount = 1;
  // The short kind names come from the string tables, not the file.
  for (int p = 0; p < kRegisterKinds; ++p)
    std::memcpy(expected.kinds[p].shortName, s.kinds[p].shortName, sizeof s.kinds[p].shortName);
  const auto* a = reinterpret_cast<const unsigned char*>(&expected);
  const auto* b = reinterpret_cast<const unsigned char*>(&s);
  size_t first = sizeof s;
  for (size_t i = 0; i < sizeof s && first == sizeof s; ++i)
    if (a[i] != b[i]) first = i;
  EXPECT_EQ(first, sizeof s) << "the first byte that differs";
  EXPECT_EQ(s.columns[3].order, 11);
  EXPECT_STREQ(s.kinds[2].heading, "Csoport 2");
}

}  // namespace
