// The compare project picker: the conversion a project's data version needs, the open
// project refused as its own compare project, the fields and settings of a browsed
// project, the sorted owner-drawn project list, the field group window, and the name and
// the open project left as they were after Cancel.
#include "settings/compare_project_pick.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "plandata/field_groups.h"
#include "plans/project_list.h"
#include "second_process.h"
#include "segbase.h"
#include "stores/project_state.h"
#include "volmarkmain.h"
#include "win32_ini.h"
#include "stores/project_data.h"
#include "stores/project_records.h"

#include "settings_fixture.h"

using namespace modulekit;
using namespace modulelib;

namespace {

TEST(CompareProjectConversion, FollowsTheVersionCode) {
  struct Case {
    int version;
    const char* text;
  };
  const Case cases[] = {{0, "!"}, {1, "-->V10.1"}, {2, "->V10.1!"}, {5, "-"}, {37, "V10.1"}, {39, "V10.1"}, {38, "!"}};
  for (const Case& c : cases) EXPECT_STREQ(ProjectVersionConversionText(c.version), c.text) << c.version;
}

class CompareProjectPickTest : public SettingsBoxTest {
 protected:
  // The sample project under `name` in the projects folder, its own settings naming its
  // current field and field group; the database started for it.
  void SampleProjectCopied(const std::string& name, int currentField, int16_t fieldGroup) {
    const std::filesystem::path folder = drive_ / "TarvoWin32/Projects" / (name + ".All");
    std::filesystem::copy(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Data/Mintaprojekt.All", folder,
                          std::filesystem::copy_options::recursive);
    if (name != "Mintaprojekt") std::filesystem::rename(folder / "Mintaprojekt.Let", folder / (name + ".Let"));
    auto settings = std::make_unique<ProjectSettingsRecord>();
    ProjectSettingsDefaults(*settings);
    settings->currentField = static_cast<uint8_t>(currentField);
    std::memcpy(reinterpret_cast<uint8_t*>(settings.get()) + 15304, &fieldGroup, sizeof fieldGroup);
    settings->changed = 1;
    const std::string path = "C:\\TarvoWin32\\Projects\\" + name + ".All\\" + name + ".Sta";
    SaveDataState(path.c_str(), settings.get(), sizeof(ProjectSettingsRecord));
    if (started_) return;
    std::filesystem::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/SegbaseRc.dll",
                               drive_ / "TarvoWin32/SegbaseRc.dll");
    ASSERT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
    started_ = true;
  }
  void TearDown() override {
    if (started_) DataBaseStop();
    SettingsBoxTest::TearDown();
  }
  bool started_ = false;
};

char g_name[33] = "";
INT_PTR Pick(HWND owner) { return settings::CompareProjectPick(owner, g_name); }

TEST_F(CompareProjectPickTest, TheOpenProjectIsNotItsOwnCompareProject) {
  ProjectFolderMade();
  ell_->ProjectDataVersion = 39;
  record_->currentField = 7;
  const ProjectSettingsRecord before = *record_;
  std::memset(g_name, 0, sizeof g_name);
  std::string shown;
  EXPECT_EQ(Run("SetBreakDownProjectBox", Pick,
                {Click(IDOK), Look([&](HWND d) { shown = ControlText(d, 2001); }), Click(IDCANCEL)}),
            0);
  // OK was refused: the box was still open after it.
  EXPECT_EQ(shown, "Nincs...  ");
  EXPECT_EQ(std::string(g_name), "");
  EXPECT_EQ(std::string(FieldProject().projectName), "Minta");
  EXPECT_EQ(+ell_->ProjectDataVersion, 39);
  EXPECT_EQ(std::memcmp(&before, record_.get(), sizeof before), 0);
}

// A browsed project shows its fields, starting on the current field of its own settings;
// the open project's field tables are its own again afterwards, and OK gives the browsed
// name.
TEST_F(CompareProjectPickTest, ABrowsedProjectShowsItsFieldsAndTheOpenProjectKeepsItsOwn) {
  ProjectFolderMade();
  SampleProjectCopied("Mintaprojekt", 1, 0);
  std::snprintf(ProjectFieldNames().designation[0], sizeof ProjectFieldNames().designation[0], "OWN");
  std::memset(g_name, 0, sizeof g_name);
  std::strcpy(g_name, "Mintaprojekt");
  std::string number, name;
  int rows = 0;
  bool inUse = false;
  EXPECT_EQ(Run("SetBreakDownProjectBox", Pick,
                {Look([&](HWND d) {
                   number = ControlText(d, 2021);
                   name = ControlText(d, 2032);
                   inUse = IsDlgButtonChecked(d, 2024) == BST_CHECKED;
                   rows = ListView_GetItemCount(GetDlgItem(d, 2025));
                 }),
                 Click(IDOK)}),
            1);
  EXPECT_EQ(number, "1.");
  EXPECT_EQ(name, "J01");
  EXPECT_GE(rows, 3);
  EXPECT_TRUE(inUse);
  EXPECT_STREQ(g_name, "Mintaprojekt");
  EXPECT_STREQ(ProjectFieldNames().designation[0], "OWN");
  EXPECT_EQ(std::string(FieldProject().projectName), "Minta");
}

// A project folder without its data file is no row of the list, and leaving it out shows
// the designer nothing: the unit that could not be opened is not closed.
TEST_F(CompareProjectPickTest, AProjectFolderWithoutItsDataFileIsLeftOutSilently) {
  ProjectFolderMade();
  SampleProjectCopied("Mintaprojekt", 1, 0);
  std::filesystem::create_directories(drive_ / "TarvoWin32/Projects/Ures.All");
  std::memset(g_name, 0, sizeof g_name);
  std::vector<std::string> names;
  EXPECT_EQ(Run("SetBreakDownProjectBox", Pick, {Look([&](HWND d) {
                                                   HWND list = GetDlgItem(d, 2006);
                                                   for (int row = 0; row < ListView_GetItemCount(list); ++row) {
                                                     char text[33] = "";
                                                     ListView_GetItemText(list, row, 0, text, sizeof text);
                                                     names.push_back(text);
                                                   }
                                                 }),
                                                 Click(IDCANCEL)}),
            0);
  EXPECT_EQ(names, std::vector<std::string>{"Mintaprojekt"});
  const int box = AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0);
  AutomationEvent event{};
  if (box >= 0) AutomationLogGet(box, &event);
  EXPECT_EQ(box, -1) << (box >= 0 ? event.text : "");
}

// A compare project that is not in the projects folder is only shown as the module has
// it; Cancel leaves the name and every record of the open project as they were, its
// version code too.
TEST_F(CompareProjectPickTest, ANameOutsideTheFolderLeavesTheOpenProjectAsItWas) {
  ProjectFolderMade();
  ell_->ProjectDataVersion = 39;
  FieldProject().versionCode = 39;
  const ProjectSettingsRecord before = *record_;
  const ProjectHeaderRecord header = ProjectHeader();
  std::memset(g_name, 0, sizeof g_name);
  std::strcpy(g_name, "Regi");
  std::string shown, conversion;
  EXPECT_EQ(Run("SetBreakDownProjectBox", Pick, {Look([&](HWND d) {
                                                   shown = ControlText(d, 2003);
                                                   conversion = ControlText(d, 2007);
                                                 }),
                                                 Click(IDCANCEL)}),
            0);
  EXPECT_EQ(shown, "Nincs elnevezve...");
  EXPECT_EQ(conversion, "!");
  EXPECT_STREQ(g_name, "Regi");
  EXPECT_EQ(FieldProject().versionCode, 39);
  EXPECT_EQ(+ell_->ProjectDataVersion, 39);
  EXPECT_EQ(std::string(FieldProject().projectName), "Minta");
  EXPECT_EQ(std::memcmp(&before, record_.get(), sizeof before), 0);
  EXPECT_EQ(std::memcmp(&header, &ProjectHeader(), sizeof header), 0);
}

// A browsed project brings its own settings: its current field and its field group rule
// the field display and the field lists while it is shown; the open project's come back.
TEST_F(CompareProjectPickTest, ABrowsedProjectBringsItsOwnCurrentFieldAndFieldGroup) {
  ProjectFolderMade();
  SampleProjectCopied("Mintaprojekt", 2, 65);
  CurrentFieldGroupSet(0);
  const ProjectSettingsRecord before = *record_;
  std::memset(g_name, 0, sizeof g_name);
  std::strcpy(g_name, "Mintaprojekt");
  std::string number;
  int group = -1;
  EXPECT_EQ(Run("SetBreakDownProjectBox", Pick, {Look([&](HWND d) {
                                                   number = ControlText(d, 2021);
                                                   group = CurrentFieldGroup();
                                                 }),
                                                 Click(IDCANCEL)}),
            0);
  EXPECT_EQ(number, "2.");
  EXPECT_EQ(group, 65);
  EXPECT_EQ(CurrentFieldGroup(), 0);
  EXPECT_EQ(std::memcmp(&before, record_.get(), sizeof before), 0);
}

// The project rows are owner-drawn and sort by the column clicked; the order chosen is
// kept in the list's section.
TEST_F(CompareProjectPickTest, TheProjectListSortsByTheColumnClicked) {
  // The order chosen stays the list's for the module's life.
  if (!InAProgramOfItsOwn()) return;
  ProjectFolderMade();
  SampleProjectCopied("Alfa", 1, 0);
  SampleProjectCopied("Mintaprojekt", 1, 0);
  std::memset(g_name, 0, sizeof g_name);
  std::vector<std::string> firsts;
  bool ownerDrawn = false;
  auto first = [&](HWND d) {
    char text[33] = "";
    ListView_GetItemText(GetDlgItem(d, 2006), 0, 0, text, sizeof text);
    firsts.push_back(text);
  };
  auto click = [](HWND d) {
    NMLISTVIEW n{};
    n.hdr.hwndFrom = GetDlgItem(d, 2006);
    n.hdr.idFrom = 2006;
    n.hdr.code = LVN_COLUMNCLICK;
    n.iItem = -1;
    n.iSubItem = 0;
    SendMessageA(d, WM_NOTIFY, 2006, reinterpret_cast<LPARAM>(&n));
  };
  EXPECT_EQ(Run("SetBreakDownProjectBox", Pick,
                {Look([&](HWND d) { ownerDrawn = (GetWindowLongA(GetDlgItem(d, 2006), GWL_STYLE) & LVS_OWNERDRAWFIXED) != 0; }),
                 Look(first), Look(click), Look(first), Click(IDCANCEL)}),
            0);
  EXPECT_EQ(Run("SetBreakDownProjectBox", Pick, {Look(first), Click(IDCANCEL)}), 0);
  EXPECT_TRUE(ownerDrawn);
  ASSERT_EQ(firsts.size(), 3u);
  EXPECT_EQ(firsts[0], "Alfa");
  EXPECT_EQ(firsts[1], "Mintaprojekt");
  EXPECT_EQ(firsts[2], firsts[1]) << "the order chosen is the list's next time";
  char sorting[8] = "";
  GetPrivateProfileStringA("SetPlanProject", "Sorting", "", sorting, sizeof sorting,
                           "C:\\TarvoWin32\\UserSettings\\UserList.ini");
  EXPECT_STREQ(sorting, "-");
}

// The field group window beside the field list has its own columns, and a group chosen
// in it becomes the browsed project's field group.
TEST_F(CompareProjectPickTest, TheFieldGroupWindowHasItsOwnColumnsAndSetsTheGroup) {
  ProjectFolderMade();
  SampleProjectCopied("Mintaprojekt", 1, 65);
  int32_t alwaysOpen = 3;
  ell_->FieldGroupWindowMode = &alwaysOpen;
  std::memset(g_name, 0, sizeof g_name);
  std::strcpy(g_name, "Mintaprojekt");
  std::vector<int> widths;
  int group = -1;
  EXPECT_EQ(Run("SetBreakDownProjectBox", Pick,
                {Look([&](HWND) {
                   HWND list = settings::FieldGroupPlanWindow() ? GetDlgItem(settings::FieldGroupPlanWindow(), 2025) : nullptr;
                   for (int c = 0; list && c < 4; ++c)
                     widths.push_back(static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, c, 0)));
                   NMITEMACTIVATE n{};
                   n.hdr.hwndFrom = list;
                   n.hdr.idFrom = 2025;
                   n.hdr.code = NM_CLICK;
                   n.iItem = 0;
                   if (list) SendMessageA(settings::FieldGroupPlanWindow(), WM_NOTIFY, 2025, reinterpret_cast<LPARAM>(&n));
                   int16_t value = -1;
                   std::memcpy(&value, reinterpret_cast<const uint8_t*>(record_.get()) + 15304, sizeof value);
                   group = value;
                 }),
                 Click(IDCANCEL)}),
            0);
  ell_->FieldGroupWindowMode = nullptr;
  EXPECT_EQ(widths, (std::vector<int>{45, 120, 211, 0}));
  EXPECT_EQ(group, 0);
  EXPECT_EQ(settings::FieldGroupPlanWindow(), nullptr);
}

}  // namespace
