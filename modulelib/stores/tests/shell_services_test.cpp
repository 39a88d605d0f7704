// The shell's services of the kit's tables: an entry calls what is installed at the time
// of the call, says so when nothing is, and an entry a test replaced stays replaced.
#include "frame/module_shell.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stores/project_services.h"

using namespace modulekit;

namespace {

std::vector<std::string> g_calls;

int32_t Box(HWND, const char* text, const char*, uint32_t) {
  g_calls.push_back(std::string("box:") + text);
  return 1;
}

TEST(ShellServicesTest, EntriesCallTheServicesInstalledAtTheTimeOfTheCall) {
  g_calls.clear();
  ShellServicesInstall(ShellServices{});
  ModuleShellReset();
  ProjectServicesReset();
  ModuleShell().messageBox = Box;
  ModuleShell().lastCommand(105);
  EXPECT_EQ(ProjectServices().isDifferent(3), 0);
  ASSERT_EQ(g_calls.size(), 2u);
  EXPECT_NE(g_calls[0].find("LastCommand"), std::string::npos) << g_calls[0];
  EXPECT_NE(g_calls[1].find("IsDiffrent"), std::string::npos) << g_calls[1];

  // Installed after the tables were made: their entries reach it all the same.
  g_calls.clear();
  ModuleShell().checkModulRootBars = [](int32_t) { g_calls.push_back("replaced bars"); };
  ShellServices services{};
  services.lastCommand = [](int32_t id) { g_calls.push_back("last:" + std::to_string(id)); };
  services.checkModulRootBars = [](int32_t) { g_calls.push_back("shell bars"); };
  services.isDifferent = [](int32_t query) { return query + 1; };
  ShellServicesInstall(services);
  ModuleShell().lastCommand(7);
  ModuleShell().checkModulRootBars(1);
  EXPECT_EQ(ProjectServices().isDifferent(3), 4);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"last:7", "replaced bars"}));

  ShellServicesInstall(ShellServices{});
  ModuleShellReset();
  ProjectServicesReset();
}

}  // namespace
