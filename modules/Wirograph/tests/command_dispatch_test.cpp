// The circuit diagram module's window procedure: what it keeps for itself and what it
// passes to the procedure before it, and the commands that would end the module while a
// message box waits for its answer. The module runs on a host record of the test with a
// previous procedure that notes what reaches it.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "raster/base/module_run.h"
#include "frame/circuit_module.h"
#include "frame/module_globals.h"
#include "win32_automation.h"
#include "wirograph.h"

using namespace modulekit;

namespace {

std::vector<UINT> g_passed;

LRESULT Previous(HWND, UINT message, WPARAM wParam, LPARAM) {
  g_passed.push_back(message == WM_COMMAND ? static_cast<UINT>(LOWORD(wParam)) : message + 100000);
  return 77;
}

class CommandDispatch : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(&host_, 0, sizeof host_);
    host_.ApplFunctionId = 32106;
    ModuleGlobals& g = ModuleGlobalsRecord();
    g.host = &host_;
    g.previousProc = Previous;
    raster::CircuitRun().started = 1;
    g_passed.clear();
    AutomationLogClear();
  }
  void TearDown() override {
    ModuleGlobals& g = ModuleGlobalsRecord();
    g.host = nullptr;
    g.previousProc = nullptr;
    raster::CircuitRun().started = 0;
  }
  LRESULT Command(int32_t id) { return ApplWndProc(nullptr, WM_COMMAND, static_cast<WPARAM>(id), 0); }
  int Beeps() {
    int count = 0;
    for (int at = AutomationLogFind(AUTOMATION_BEEP, "", 0); at >= 0; at = AutomationLogFind(AUTOMATION_BEEP, "", at + 1))
      ++count;
    return count;
  }

  ApplDllVezMu host_{};
};

TEST_F(CommandDispatch, CommandsOutsideTheTableAndOtherMessagesGoToThePreviousProcedure) {
  for (int32_t id : {2055, 2106, 29007, 1002, 32099})
    EXPECT_EQ(Command(id), 77) << id;
  EXPECT_EQ(ApplWndProc(nullptr, WM_KEYDOWN, VK_F2, 0), 77);
  EXPECT_EQ(ApplWndProc(nullptr, WM_SYSCOMMAND, SC_MINIMIZE, 0), 77);
  EXPECT_EQ(ApplWndProc(nullptr, WM_MOUSEMOVE, 0, 0), 77);
  EXPECT_EQ(g_passed, (std::vector<UINT>{2055, 2106, 29007, 1002, 32099, WM_KEYDOWN + 100000,
                                         WM_SYSCOMMAND + 100000, WM_MOUSEMOVE + 100000}));
}

TEST_F(CommandDispatch, TheModulesOwnStartCommandDoesNothing) {
  EXPECT_EQ(Command(32106), 0);
  EXPECT_TRUE(g_passed.empty());
  EXPECT_EQ(raster::CircuitRun().started, 1);
}

TEST_F(CommandDispatch, WhileAMessageBoxWaitsTheModuleIsNotEnded) {
  host_.OpenMessageBoxCount = 1;
  for (int32_t id : {101, 21002, 21004, 32100, 32110, 32120}) EXPECT_EQ(Command(id), 0) << id;
  EXPECT_EQ(ApplWndProc(nullptr, WM_SYSCOMMAND, SC_CLOSE | 2, 0), 0);
  EXPECT_EQ(Beeps(), 7);
  EXPECT_TRUE(g_passed.empty());
  EXPECT_EQ(raster::CircuitRun().started, 1);
}

TEST_F(CommandDispatch, RoutewiseRequestsBeforeTheStartFinishedAreSwallowed) {
  CircuitModule().ready = 0;
  const char request[] = "Mintaprojekt =H01 -Q1 :13";
  for (WPARAM id : {WPARAM{2048}, WPARAM{2049}, WPARAM{2051}})
    EXPECT_EQ(ApplWndProc(nullptr, WM_COMMAND, id, reinterpret_cast<LPARAM>(request)), 1) << id;
  EXPECT_TRUE(g_passed.empty());
  EXPECT_EQ(AutomationLogCount(), 0);
}

TEST_F(CommandDispatch, ThePagePrintCommandsWithoutTheirLibraryNameItAndPrintNothing) {
  for (int32_t id : {1010, 13801}) EXPECT_EQ(Command(id), 0) << id;
  int shown = 0;
  for (int at = AutomationLogFind(AUTOMATION_MESSAGE_BOX, "\\TarvoWin32\\Volmark\\Leafprint.dll", 0); at >= 0;
       at = AutomationLogFind(AUTOMATION_MESSAGE_BOX, "\\TarvoWin32\\Volmark\\Leafprint.dll", at + 1))
    ++shown;
  EXPECT_EQ(shown, 2);
  EXPECT_TRUE(g_passed.empty());
}

}  // namespace
