// The field list dialog's dBASE page: its generation buttons are offered only while the
// open project may be written.
#include "deviationlists/field_list_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "frame/module_globals.h"
#include "frame/user_settings.h"
#include "platform_paths.h"
#include "stores/project_state.h"
#include "temp_drive.h"
#include "win32.h"
#include "win32_automation.h"

namespace {

constexpr int kTabs = 1651, kDbasePage = 3;
constexpr int kProjectDbf = 32102, kFieldDbf = 32104, kBothDbf = 1651;

struct Shown {
  bool project = false, field = false, both = false;
};

// The dBASE page chosen on the tab as the designer chooses it, its buttons read, and the
// dialog left.
int ReadDbasePage(HWND dialog, const char*, void* out) {
  Shown& shown = *static_cast<Shown*>(out);
  AutomationSelect(dialog, kTabs, kDbasePage);
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!GetDlgItem(child, 32105)) continue;  // the page with the two DBF names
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
  ASSERT_GT(PlatformWindowsPath(MODULE_COMMON_RC, windows, sizeof windows), 0u);
  HMODULE resources = LoadLibraryA(windows);
  ASSERT_NE(resources, nullptr);
  ModuleResourceInstance() = resources;
  AutomationReset();
  for (const int writable : {0, 1}) {
    ProjectState().projectWritable = writable;
    Shown shown;
    AutomationAnswerDialog("FieldList", ReadDbasePage, &shown);
    deviationlists::FieldListDlgShow(nullptr);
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
