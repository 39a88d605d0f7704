// The field list dialog's options in the user settings: defaults, the clamps of the ini
// values, the writing of changes only, and the tab stops as running sums of the widths;
// the dBASE page's buttons as the project's write permission allows them.
#include "deviationlists/field_list_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "external_tools.h"
#include "frame/module_root.h"
#include "frame/module_globals.h"
#include "frame/user_settings.h"
#include "platform_paths.h"
#include "stores/project_state.h"
#include "temp_drive.h"
#include "win32.h"
#include "win32_automation.h"

namespace {

TEST(FieldListOptionsTest, IniValuesAreClampedAndOnlyChangesAreWritten) {
  TempDrive drive;
  // The user settings file of the installation, written only where a value changed.
  ModuleInstallRootSet("C:\\");
  SettingsFileSet(nullptr);
  std::filesystem::create_directories(drive.Linux("TarvoWin32/UserSettings"));
  const std::string ini = drive.Linux("TarvoWin32/UserSettings/User.ini");
  // Without ini values the defaults stay, those above 500 too.
  deviationlists::FieldListOptionsRead();
  EXPECT_EQ(deviationlists::FieldListOpt().TabStops[5], 515);
  EXPECT_EQ(deviationlists::FieldListOpt().TabStops[7], 610);
  std::ofstream(ini, std::ios::binary)
      << "[ProjectList]\r\nTabStops5=900\r\nTabStops0=1\r\nSpace=*\r\nValueDelta=0\r\nFieldListDBASEName=Helyek\r\n";
  deviationlists::FieldListOptionsRead();
  EXPECT_EQ(deviationlists::FieldListOpt().TabStops[5], 500);
  EXPECT_EQ(deviationlists::FieldListOpt().TabStops[0], 5);
  EXPECT_EQ(deviationlists::FieldListOpt().Space, 1);
  EXPECT_EQ(deviationlists::FieldListOpt().ValueDelta, 1);
  EXPECT_STREQ(deviationlists::FieldListOpt().FieldListDBASEName, "Helyek");
  const std::string before = FileBytes(ini);
  deviationlists::FieldListOptionsWrite();
  EXPECT_EQ(FileBytes(ini), before);
  deviationlists::FieldListOpt().PlaceList = 0;
  deviationlists::FieldListOptionsWrite();
  EXPECT_NE(FileBytes(ini).find("PlaceList=0"), std::string::npos);
  deviationlists::FieldListOptionsDefaults(deviationlists::FieldListOpt());
}

TEST(FieldListOptionsTest, AChangedWidthMovesEveryLaterStop) {
  deviationlists::FieldListOptions o;
  EXPECT_EQ(deviationlists::FieldListWidth(o, 0), 20);
  EXPECT_EQ(deviationlists::FieldListWidth(o, 2), 150);
  deviationlists::FieldListWidthSet(o, 1, 10);
  const int expected[8] = {20, 30, 180, 330, 385, 490, 515, 585};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(o.TabStops[i], expected[i]) << i;
}

// The field list dialog on the module's resource library.
constexpr int kTabs = 1651, kDbasePage = 3;
constexpr int kProjectDbf = 32102, kFieldDbf = 32104, kBothDbf = 1651;

struct Shown {
  bool selected = false, found = false;
  bool project = false, field = false, both = false;
};

// The dBASE page chosen on the tab as the designer chooses it, its buttons read, and the
// dialog left.
int ReadDbasePage(HWND dialog, const char*, void* out) {
  Shown& shown = *static_cast<Shown*>(out);
  shown.selected = AutomationSelect(dialog, kTabs, kDbasePage);
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!GetDlgItem(child, 32105)) continue;  // the page with the two DBF names
    shown.found = true;
    shown.project = IsWindowEnabled(GetDlgItem(child, kProjectDbf));
    shown.field = IsWindowEnabled(GetDlgItem(child, kFieldDbf));
    shown.both = IsWindowEnabled(GetDlgItem(child, kBothDbf));
  }
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST(FieldListDialog, TheDbaseFilesAreMadeOnlyForAProjectThatMayBeWritten) {
  TempDrive drive;
  std::filesystem::create_directories(drive.Linux("TarvoWin32/UserSettings"));
  SettingsFileSet(nullptr);
  char windows[4096];
  ASSERT_GT(PlatformWindowsPath(DOC_OUTPUT_RC, windows, sizeof windows), 0u);
  HMODULE resources = LoadLibraryA(windows);
  ASSERT_NE(resources, nullptr);
  ModuleResourceInstance() = resources;
  AutomationReset();
  for (const int writable : {0, 1}) {
    ProjectState().projectWritable = writable;
    Shown shown;
    AutomationAnswerDialog("FieldList", ReadDbasePage, &shown);
    deviationlists::FieldListDlgShow(nullptr);
    ASSERT_TRUE(shown.selected);
    ASSERT_TRUE(shown.found);
    // Both switches are on by default.
    EXPECT_EQ(shown.project, writable == 1) << "project writable " << writable;
    EXPECT_EQ(shown.field, writable == 1) << "project writable " << writable;
    EXPECT_EQ(shown.both, writable == 1) << "project writable " << writable;
  }
  AutomationReset();
  ProjectState().projectWritable = 0;
  ModuleResourceInstance() = nullptr;
  FreeLibrary(resources);
}

}  // namespace
