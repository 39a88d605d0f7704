// The compare project picker: the conversion a project's data version needs, and the
// open project refused as its own compare project, the name and the open project left
// as they were after Cancel.
#include "settings/compare_project_pick.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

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

}  // namespace
