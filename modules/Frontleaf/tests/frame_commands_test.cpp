// The cover page module's frame: every entry of both menus and every tool bar button
// reaches a command of the module, each button shows its picture, the Planwise and
// version conditions of the commands, the tool bars the start adds and the page change's
// title block rule.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "frame/frontleaf_commands.h"
#include "frame/user_settings.h"
#include "frame/frontleaf_frame.h"
#include "gooseconfig/device_tree_box.h"
#include "iec/cross_links.h"
#include "links/cover_links.h"
#include "links/link_markers.h"
#include "links/link_search.h"
#include "module_menus.h"
#include "moduleframe/page_module_messages.h"
#include "platform_paths.h"
#include "temp_drive.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kBars[] = {96, 90, 76, 74, 93};
// The base's own drawing translation, which the module leaves to the base.
constexpr int32_t kBaseTranslation = 654;

bool Reaches(int32_t id) { return CoverCommandOf(id) != nullptr || ModuleCommonCommand(id) || id == kBaseTranslation; }

TEST(CoverPageMenus, EveryToolbarButtonHasItsTooltip) {
  std::vector<int32_t> buttons;
  for (int32_t bar : kBars)
    for (const CoverToolButton& b : CoverToolBarButtons(bar)) buttons.push_back(b.command);
  std::string missing;
  for (const std::string& entry : ToolbarButtonsWithoutTip(buttons)) missing += entry + "\n";
  EXPECT_EQ(missing, "");
}

TEST(CoverPageMenus, EveryEntryOfBothMenusAndEveryButtonReachesItsCommand) {
  std::vector<int32_t> buttons;
  for (int32_t bar : kBars)
    for (const CoverToolButton& b : CoverToolBarButtons(bar)) buttons.push_back(b.command);
  ASSERT_GT(buttons.size(), 40u);
  std::string refused;
  for (const std::string& entry : ModuleCommandsNotReached(FRONTLEAF_RC, buttons, Reaches)) refused += entry + "\n";
  EXPECT_EQ(refused, "");
  char windows[4096];
  ASSERT_GT(PlatformWindowsPath(FRONTLEAF_RC, windows, sizeof windows), 0u);
  HINSTANCE resources = LoadLibraryA(windows);
  ASSERT_NE(resources, nullptr);
  for (bool planwise : {false, true}) {
    const std::set<int32_t> ids = ModuleMenuCommands(resources, CoverModuleMenuName(planwise));
    EXPECT_GT(ids.size(), 40u) << CoverModuleMenuName(planwise);
    // The Planwise commands are in the IEC menu only.
    EXPECT_EQ(ids.count(14632), planwise ? 1u : 0u);
    EXPECT_EQ(ids.count(14645), planwise ? 1u : 0u);
    // The device tree box has an id of its own: 14649 is the floating menu's.
    EXPECT_EQ(ids.count(kDeviceTreeBoxCommand), planwise ? 1u : 0u);
    EXPECT_EQ(ids.count(14649), 0u);
  }
  for (int32_t bar : kBars)
    for (const CoverToolButton& b : CoverToolBarButtons(bar)) {
      if (b.command == 0) continue;
      HBITMAP picture = LoadBitmapA(resources, MAKEINTRESOURCEA(b.bitmap));
      ASSERT_NE(picture, nullptr) << b.command;
      BITMAP look{};
      ASSERT_NE(GetObjectA(picture, sizeof look, &look), 0) << b.command;
      EXPECT_EQ(look.bmWidth, 16) << b.command;
      EXPECT_EQ(look.bmHeight, 15) << b.command;
      DeleteObject(picture);
    }
  FreeLibrary(resources);
}

// Planwise off: 14625-14634, 14639 and 14641-14648 refuse; 14640 and 14652 run. Version
// 24: the GOOSE commands and the Boolean element commands refuse.
TEST(CoverPageCommands, ThePlanwiseAndVersionConditionsRefuseWhatTheyGuard) {
  struct Case {
    int32_t id;
    bool planwiseOffRuns, oldVersionRuns;
  };
  const Case cases[] = {
      {14625, false, true}, {14626, false, true}, {14627, false, true}, {14631, false, true}, {14632, false, true},
      {14634, false, true}, {14639, false, true}, {14640, true, true},  {14641, false, true}, {14642, false, true},
      {14645, false, false}, {14646, false, false}, {14647, false, false}, {14648, false, false},
      {kDeviceTreeBoxCommand, false, false},
      {14652, true, true}, {14653, true, false},  {14654, true, false},  {13601, true, true},  {1003, true, true},
  };
  for (const Case& c : cases) {
    ASSERT_NE(CoverCommandOf(c.id), nullptr) << c.id;
    EXPECT_EQ(CoverCommandAllowed(c.id, false, 39), c.planwiseOffRuns) << c.id;
    EXPECT_EQ(CoverCommandAllowed(c.id, true, 24), c.oldVersionRuns) << c.id;
    EXPECT_TRUE(CoverCommandAllowed(c.id, true, 25)) << c.id;
  }
  // The module's own start command and the others of 32100-32120 are the common
  // messages', never the table's.
  EXPECT_EQ(CoverCommandOf(32105), nullptr);
  EXPECT_EQ(CoverCommandOf(12345), nullptr);
  EXPECT_EQ(CoverCommandOf(14649), nullptr);
}

// The marker settings of 31724 finish with the delete completion, which may open the
// page job; every other marker command with the plain one.
TEST(CoverPageCommands, OnlyTheMarkerSettingsFinishWithTheDeleteCompletion) {
  for (int32_t id : {31724, 31725, 31729, 31731, 31736}) {
    ASSERT_NE(CoverCommandOf(id), nullptr) << id;
    EXPECT_EQ(CoverMarkerCompletion(id), id == 31724 ? &MarkerDeleteDone : &MarkerDone) << id;
  }
}

TEST(CoverPageFrame, TheStartAddsItsBarsAndAPageChangeLoadsTheTitleBlockOnlyAcrossPageOne) {
  const CoverToolBarList plain = CoverToolBarsOf(false), planwise = CoverToolBarsOf(true);
  EXPECT_EQ(std::vector<int32_t>(plain.numbers, plain.numbers + plain.count), (std::vector<int32_t>{96, 90, 74, 93}));
  EXPECT_EQ(std::vector<int32_t>(planwise.numbers, planwise.numbers + planwise.count),
            (std::vector<int32_t>{96, 76, 74, 93}));
  EXPECT_STREQ(CoverModuleMenuName(false), "ModulMenu");
  EXPECT_STREQ(CoverModuleMenuName(true), "ModulMenuIEC");
  EXPECT_TRUE(CoverTitleBlockChanges(1, 3));
  EXPECT_TRUE(CoverTitleBlockChanges(4, 1));
  EXPECT_FALSE(CoverTitleBlockChanges(2, 3));
  EXPECT_FALSE(CoverTitleBlockChanges(1, 1));
}

}  // namespace

namespace {

std::string FileText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The user's Planwise settings: read once per run (a value out of range clamped, "*"
// keeping the default), written back only where they changed.
TEST(PlanwiseSettings, ReadOncePerRunClampedAndWrittenWhereChanged) {
  TempDrive drive;
  std::filesystem::create_directories(drive.Linux("TarvoWin32/UserSettings"));
  const std::string ini = drive.Linux("TarvoWin32/UserSettings/User.ini");
  std::ofstream(ini, std::ios::binary) << "[PlanwiseSystem]\r\nNewApparatMod=5\r\nLibraryName=*\r\n"
                                          "LibraryPath=C:\\Lib\r\n";
  SettingsFileSet("C:\\TarvoWin32\\UserSettings\\User.ini");
  CoverModule() = CoverModuleState{};
  PlanwiseSettingsLoad();
  const PlanwiseSettings& s = CoverModule().settings;
  EXPECT_EQ(s.NewApparatMod, 1);
  EXPECT_STREQ(s.LibraryName, "");
  EXPECT_STREQ(s.LibraryPath, "C:\\Lib");
  // A second load in the same run reads nothing.
  std::ofstream(ini, std::ios::binary) << "[PlanwiseSystem]\r\nNewApparatMod=0\r\n";
  PlanwiseSettingsLoad();
  EXPECT_EQ(CoverModule().settings.NewApparatMod, 1);
  std::snprintf(CoverModule().settings.LibraryName, 260, "%s", "Rele.Lib");
  PlanwiseSettingsSave();
  const std::string written = FileText(ini);
  EXPECT_NE(written.find("LibraryName=Rele.Lib"), std::string::npos) << written;
  EXPECT_NE(written.find("NewApparatMod=1"), std::string::npos) << written;
  CoverModule() = CoverModuleState{};
  SettingsDefaultFile();
}

}  // namespace

namespace {

// The fields of a link search text start at character 11, each up to a blank and its
// width; a text without "LinkSearch" carries no target.
TEST(LinkSearch, TheTargetIsReadFieldByFieldWithinTheirWidths) {
  const LinkSearchTarget t = LinkSearchParse("LinkSearch 12 3 120.5 85");
  EXPECT_TRUE(t.found);
  EXPECT_EQ(t.field, 12);
  EXPECT_EQ(t.page, 3);
  EXPECT_DOUBLE_EQ(t.x, 120.5);
  EXPECT_DOUBLE_EQ(t.y, 85.0);
  const LinkSearchTarget wide = LinkSearchParse("LinkSearch 1234 56789 1234567 7654321");
  EXPECT_EQ(wide.field, 123);
  EXPECT_EQ(wide.page, 5678);
  EXPECT_DOUBLE_EQ(wide.x, 123456.0);
  EXPECT_DOUBLE_EQ(wide.y, 765432.0);
  EXPECT_EQ(LinkSearchParse("LinkSearch 0 3 1 1").field, 0);
  EXPECT_FALSE(LinkSearchParse("Viewer 1 2 3 4").found);
  EXPECT_FALSE(LinkSearchParse(nullptr).found);
}

}  // namespace

namespace {

// An output link's marker stands above its point, an input link's hangs below it; both
// heads point towards decreasing y.
TEST(LinkMarkers, OutputAboveInputBelowBothHeadsPointingDown) {
  const LinkMarkerShape out = LinkMarkerShapeOf(1, 10, 20), in = LinkMarkerShapeOf(0, 10, 20);
  EXPECT_DOUBLE_EQ(out.dots[1][1], 30);
  EXPECT_DOUBLE_EQ(out.stem[1][1], 33.75);
  EXPECT_DOUBLE_EQ(out.head[1][1], 31.75);
  EXPECT_LT(out.head[1][1], out.head[0][1]);
  EXPECT_DOUBLE_EQ(in.dots[1][1], 10);
  EXPECT_DOUBLE_EQ(in.stem[1][1], 6.25);
  EXPECT_DOUBLE_EQ(in.head[1][1], 6.25);
  EXPECT_LT(in.head[1][1], in.head[0][1]);
  EXPECT_DOUBLE_EQ(in.head[0][0], 9.25);
  EXPECT_DOUBLE_EQ(in.head[2][0], 10.75);
}

}  // namespace

namespace {

// Without the project's link data the list stays as it is; the release empties it.
TEST(CoverLinks, WithoutLinkDataTheListIsLeftAndTheReleaseEmptiesIt) {
  ModuleLinkList& list = LinkList();
  list.links.assign(1, Link());
  list.links[0].POS_PAGE = 2;
  list.loaded = true;
  CoverLinksLoad("CURRENT-COVER", 1);
  ASSERT_EQ(list.links.size(), 1u);
  EXPECT_EQ(list.links[0].POS_PAGE, 2);
  EXPECT_TRUE(list.loaded);
  CoverLinksRelease();
  EXPECT_TRUE(list.links.empty());
  EXPECT_FALSE(list.loaded);
}

}  // namespace
