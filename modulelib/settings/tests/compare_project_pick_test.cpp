// The compare project picker: the conversion a project's data version needs, the open
// project refused as its own compare project, the fields of a browsed project, and the
// name and the open project left as they were after Cancel.
#include "settings/compare_project_pick.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "segbase.h"
#include "stores/project_data.h"
#include "stores/project_records.h"

#include "settings_fixture.h"

namespace {

TEST(CompareProjectConversion, FollowsTheVersionCode) {
  struct Case {
    int version;
    const char* text;
  };
  const Case cases[] = {{0, "!"}, {1, "-->V10.1"}, {2, "->V10.1!"}, {5, "-"}, {37, "V10.1"}, {39, "V10.1"}, {38, "!"}};
  for (const Case& c : cases) EXPECT_STREQ(CompareProjectConversionText(c.version), c.text) << c.version;
}

class CompareProjectPickTest : public SettingsBoxTest {};

char g_name[33] = "";
INT_PTR Pick(HWND owner) { return CompareProjectPick(owner, g_name); }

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

// A browsed project shows its fields, starting on its first field in use; the open
// project's field tables are its own again afterwards, and OK gives the browsed name.
TEST_F(CompareProjectPickTest, ABrowsedProjectShowsItsFieldsAndTheOpenProjectKeepsItsOwn) {
  ProjectFolderMade();
  std::filesystem::copy(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Data/Mintaprojekt.All",
                        drive_ / "TarvoWin32/Projects/Mintaprojekt.All", std::filesystem::copy_options::recursive);
  std::filesystem::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/SegbaseRc.dll",
                             drive_ / "TarvoWin32/SegbaseRc.dll");
  ASSERT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  struct Stop {
    ~Stop() { DataBaseStop(); }
  } stop;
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
  EXPECT_EQ(name, "H01");
  EXPECT_GE(rows, 3);
  EXPECT_TRUE(inUse);
  EXPECT_STREQ(g_name, "Mintaprojekt");
  EXPECT_STREQ(ProjectFieldNames().designation[0], "OWN");
  EXPECT_EQ(std::string(FieldProject().projectName), "Minta");
}

}  // namespace
