// The kit's table of the shell's services: unfilled entries say so, the installed
// services fill them and become the defaults, and an entry a test replaced stays.
#include "frame/module_shell.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> g_calls;

int32_t Box(HWND, const char* text, const char*, uint32_t) {
  g_calls.push_back(std::string("box:") + text);
  return 1;
}

TEST(ModuleShellTest, TheShellsEntriesAreUnfilledUntilTheServicesAreInstalled) {
  g_calls.clear();
  ModuleShellReset();
  ModuleShell().messageBox = Box;
  ModuleShell().lastCommand(105);
  ModuleShell().systemLog("text", "");
  ASSERT_EQ(g_calls.size(), 2u);
  EXPECT_NE(g_calls[0].find("LastCommand"), std::string::npos) << g_calls[0];
  EXPECT_NE(g_calls[1].find("SystemLogMap"), std::string::npos) << g_calls[1];

  g_calls.clear();
  ModuleShell().checkModulRootBars = [](int32_t) { g_calls.push_back("replaced bars"); };
  ModuleShellServices services{};
  services.lastCommand = [](int32_t id) { g_calls.push_back("last:" + std::to_string(id)); };
  services.checkModulRootBars = [](int32_t) { g_calls.push_back("shell bars"); };
  ModuleShellServicesInstall(services);
  ModuleShell().lastCommand(7);
  ModuleShell().checkModulRootBars(1);
  // A service not given stays unfilled.
  ModuleShell().disabledAllNonFunkcionTool();
  ASSERT_EQ(g_calls.size(), 3u);
  EXPECT_EQ(g_calls[0], "last:7");
  EXPECT_EQ(g_calls[1], "replaced bars");
  EXPECT_NE(g_calls[2].find("DisabledAllNonFunkcionTool"), std::string::npos) << g_calls[2];

  g_calls.clear();
  ModuleShellReset();
  ModuleShell().checkModulRootBars(1);
  EXPECT_EQ(g_calls, std::vector<std::string>{"shell bars"});
  ModuleShellServicesInstall(ModuleShellServices{});
  ModuleShellReset();
}

}  // namespace
