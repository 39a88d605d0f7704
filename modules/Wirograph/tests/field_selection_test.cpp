// The module's field selection: while the module's build is in the library's field
// chooser, F1 in "MezoKijelolBox" opens the module's topic; without it the dialog is
// the library's, which has no topic of its own.
#include "frame/wirograph_field_selection.h"

#include <gtest/gtest.h>

#include <string>

#include "moduleentry/module_entry.h"
#include "plandata/field_groups.h"
#include "plans/field_group_dialogs.h"
#include "platform_paths.h"
#include "win32_automation.h"
#include "win32_gdi_shell.h"

using namespace modulekit;
using namespace modulelib;

namespace {

int HelpThenCancel(HWND dialog, const char*, void*) {
  SendMessageA(dialog, WM_HELP, 0, 0);
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

bool HelpAsked(const char* topic) {
  char line[512];
  for (int i = 0; i < ShellLogCount(); ++i)
    if (ShellLogGet(i, line, sizeof line) > 0 && std::string(line).find(topic) != std::string::npos) return true;
  return false;
}

TEST(CircuitFieldSelection, F1OpensTheModulesTopicOnlyWhileItsBuildIsInstalled) {
  char windows[4096];
  const std::string library = std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Volmark/WirographRc.dll";
  ASSERT_GT(PlatformWindowsPath(library.c_str(), windows, sizeof windows), 0u);
  HINSTANCE resources = LoadLibraryA(windows);
  ASSERT_NE(resources, nullptr);
  ModuleResourceInstance() = resources;
  AutomationAnswerDialog("MezoKijelolBox", HelpThenCancel, nullptr);

  for (bool installed : {true, false}) {
    ShellLogClear();
    CircuitFieldSelectionInstall(installed);
    EXPECT_EQ(FieldSelectDlg(nullptr, 0, 0, 1), -1);
    EXPECT_EQ(HelpAsked(" 15 248"), installed);
  }
  ModuleResourceInstance() = nullptr;
  FreeLibrary(resources);
}

}  // namespace
