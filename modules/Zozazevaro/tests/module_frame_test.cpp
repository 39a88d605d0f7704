// The shared module frame: the window procedure's swallowed, locked and passed-on
// messages, the end on another module's start command, the version text and the
// screen suffix of template names.
#include "frame/zozazevaro_module_frame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "moduleentry/module_entry.h"
#include "frame/module_globals.h"
#include "frame/zozazevaro_main_dialog.h"

using namespace modulekit;
using namespace modulelib;

namespace {

std::vector<std::string> g_passed;

LRESULT HostProc(HWND, UINT message, WPARAM wParam, LPARAM) {
  g_passed.push_back(std::to_string(message) + ":" + std::to_string(wParam));
  return 7;
}

class ModuleFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_passed.clear();
    host_ = std::make_unique<ApplDllVezMu>();
    std::memset(host_.get(), 0, sizeof(ApplDllVezMu));
    host_->ApplFunctionId = 32102;
    host_->ApplWndProcChain = HostProc;
    ModuleGlobals& g = ModuleGlobalsRecord();
    g.host = host_.get();
    ModuleShellProcs& shell = ModuleShell();
    shell.processClear = [] { return 0; };
    shell.checkModulRootBars = [](int32_t) {};
    shell.disabledAllNonFunkcionTool = [] {};
    shell.logViewerClearDrawLogElem = [] {};
    shell.clearGrafikAreaTools = [] {};
    shell.destroyRunningCommand = [] {};
    shell.moduleRunEnded = [] {};
    ModuleFrameTableSet(&ZozazevaroFrameTable());
    ModuleFrameProcs procs;
    procs.applWndProc = DocumentModuleWndProc;
    ModuleFrameSet(procs);
    HookApplWndProc();
    ASSERT_NE(host_->ApplWndProcChain, &HostProc);
  }
  void TearDown() override {
    ModuleGlobalsRecord() = ModuleGlobals{};
    ModuleShellReset();
    ModuleFrame() = ModuleFrameState{};
  }
  LRESULT Send(UINT message, WPARAM wParam) {
    return host_->ApplWndProcChain(nullptr, message, wParam, 0);
  }
  std::unique_ptr<ApplDllVezMu> host_;
};

TEST_F(ModuleFrameTest, ScrollingLockedCommandsAndTheOwnStartCommandNeverReachTheHost) {
  for (UINT message : {UINT(WM_HSCROLL), UINT(WM_VSCROLL), UINT(WM_MOUSEWHEEL)}) EXPECT_EQ(Send(message, 0), 0);
  for (WPARAM command : {300, 301, 302, 306, 311, 312, 397, 621, 1011, 32135, 101, 21002, 32102})
    EXPECT_EQ(Send(WM_COMMAND, command), 0) << command;
  EXPECT_TRUE(g_passed.empty());
  EXPECT_EQ(host_->ModuleEndedFlag, 0);
  // Other commands and messages go on.
  EXPECT_EQ(Send(WM_COMMAND, 13001), 7);
  EXPECT_EQ(Send(WM_PAINT, 0), 7);
  ASSERT_EQ(g_passed.size(), 2u);
  // Unlocked, the host commands pass.
  ModuleFrame().passThrough = 1;
  EXPECT_EQ(Send(WM_COMMAND, 300), 7);
}

TEST_F(ModuleFrameTest, AnotherModulesStartCommandEndsThisModuleAndIsSwallowed) {
  EXPECT_EQ(Send(WM_COMMAND, 32106), 0);
  EXPECT_EQ(host_->ModuleEndedFlag, 1);
  EXPECT_EQ(host_->ApplWndProcChain, &HostProc);  // unhooked
  EXPECT_TRUE(g_passed.empty());
}

// The shell starts the module of the active command again only when no module run is
// active: an ended module is chosen again from the menu to open its dialog once more.
TEST_F(ModuleFrameTest, ItsEndTellsTheShellThatNoModuleRunIsActive) {
  for (WPARAM end : {WPARAM(21004), WPARAM(32106)}) {
    host_->MouseModeBits = 0;
    HookApplWndProc();
    EXPECT_EQ(Send(WM_COMMAND, end), 0);
    EXPECT_EQ(host_->MouseModeBits & 0x100, 0x100) << end;
    EXPECT_EQ(host_->ApplWndProcChain, &HostProc);
  }
}

TEST_F(ModuleFrameTest, VersionTextAndScreenSuffix) {
  char text[16] = "xxxxxxxxxxxxxxx";
  GetModuleVersionText(text, 5);
  EXPECT_STREQ(text, "V10.");
  GetModuleVersionText(text, 0);
  EXPECT_STREQ(text, "V10.");  // nothing written
  GetModuleVersionText(text, sizeof text);
  EXPECT_STREQ(text, "V10.1.240212");
  char name[32] = "ApplDialogBox";
  DialogTemplateScreenSuffix(name, 0);
  EXPECT_STREQ(name, "ApplDialogBox");
  DialogTemplateScreenSuffix(name, 1);
  const bool small = GetSystemMetrics(SM_CYMAXTRACK) <= 800;
  EXPECT_STREQ(name, small ? "ApplDialogBox768" : "ApplDialogBox1024");
  ZozazevaroTemplateName(name);
  EXPECT_STREQ(name, "ApplDialogBox");
}

}  // namespace
