// The field group window closed from outside: it goes, its handle is forgotten, and a
// second close finds nothing to do.
#include "plandata/field_groups.h"

#include <gtest/gtest.h>

#include "moduleentry/module_entry.h"
#include "plans/field_group_dialogs.h"
#include "platform_paths.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "win32.h"
#include "win32_automation.h"

using namespace modulekit;
using namespace modulelib;

namespace {

TEST(FieldGroupCloseTest, TheOpenGroupWindowIsDestroyedOnce) {
  char windows[4096];
  ASSERT_GT(PlatformWindowsPath(MODULE_COMMON_RC, windows, sizeof windows), 0u);
  HINSTANCE resources = LoadLibraryA(windows);
  ASSERT_NE(resources, nullptr);
  ModuleResourceInstance() = resources;
  FieldNamesDefault(ProjectFieldNames());
  FieldTitlesDefault(ProjectFieldTitles());
  FieldGroups() = FieldGroupState{};
  FieldGroups().localMode = 3;
  FieldGroupDlgClose();  // nothing open: nothing happens
  EXPECT_EQ(FieldGroupWindow(), nullptr);
  FieldGroupDlgShow(nullptr, nullptr);
  HWND window = FieldGroupWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(IsWindow(window));
  FieldGroupDlgClose();
  EXPECT_EQ(FieldGroupWindow(), nullptr);
  EXPECT_FALSE(IsWindow(window));
  FieldGroupDlgClose();
  EXPECT_EQ(FieldGroupWindow(), nullptr);
  ModuleResourceInstance() = nullptr;
  FreeLibrary(resources);
  AutomationReset();
}

}  // namespace
