// The sub-system binding: the list of the main ini, the load from the installation
// folder, the start and its second paint, the forwarders and the switch, driven with
// a sub-system library that records its calls.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fixtures/fake_subsystem.h"
#include "shell_fixture.h"
#include "subsystem_background.h"
#include "subsystem_binding.h"
#include "toolbar_state.h"
#include "win32_automation.h"

namespace {

class SubSystemBindingTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    for (const char* name : {"FakeSub.dll", "OtherSub.dll"})
      std::filesystem::copy_file(FAKE_SUBSYSTEM_PATH, drive_.Linux(std::string("TarvoWin32/") + name));
    HMENU bar = CreateMenu();
    for (const char* text : {"Fájl", "Szerkesztés", "Beállítások"})
      AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(CreatePopupMenu()), text);
    SetMenu(window_, bar);
  }
  void TearDown() override {
    SubSystemUnload();
    ShellTest::TearDown();
  }
  // The control block of the library loaded now.
  FakeSubSystemState* fake() {
    HMODULE m = nullptr;
    for (const char* name : {"FakeSub.dll", "OtherSub.dll", "Refuses.dll"})
      if (!m) m = GetModuleHandleA(name);
    if (!m) return nullptr;
    auto control = reinterpret_cast<FakeSubSystemState* (*)()>(GetProcAddress(m, "FakeSubSystemControl"));
    return control ? control() : nullptr;
  }
  std::string calls() { return fake() ? fake()->calls : ""; }
  bool BoxShown(const char* text) {
    return AutomationLogFind(AUTOMATION_MESSAGE_BOX, text, 0) >= 0;
  }
  HMENU popup() { return GetSubMenu(GetMenu(window_), 2); }
};

TEST_F(SubSystemBindingTest, ListTakesOnlyEntriesWhoseLibraryIsInTheInstallationFolder) {
  WriteIni(
      "[subsystem]\r\nModul1=0\r\nModul2=\r\nModul3=Hiányzó,Nincs\r\n"
      "Modul4=Első,FakeSub\r\nModul5=Másik  OtherSub\r\nModul6=Kívül,..\\FakeSub\r\n"
      "Modul7=,FakeSub\r\nModul8=Hosszú," + std::string(45, 'A') + "\r\n");
  // A name cut to its field would name this library.
  std::filesystem::copy_file(FAKE_SUBSYSTEM_PATH, drive_.Linux("TarvoWin32/" + std::string(39, 'A') + ".dll"));
  SubSystemListIni("OtherSub");
  EXPECT_EQ(SubSysMenuModific(1), 1);
  // Two separators, the two entries and a separator for the entry without text; the
  // name too long for its field is left out.
  ASSERT_EQ(GetMenuItemCount(popup()), 5);
  EXPECT_EQ(GetMenuItemID(popup(), 2), 32000u);
  EXPECT_EQ(GetMenuItemID(popup(), 3), 32001u);
  char text[40] = {};
  GetMenuStringA(popup(), 32001, text, sizeof text, MF_BYCOMMAND);
  EXPECT_STREQ(text, "Másik");
  EXPECT_NE(GetMenuState(popup(), 32001, MF_BYCOMMAND) & MF_CHECKED, 0u);
  EXPECT_EQ(GetMenuState(popup(), 32000, MF_BYCOMMAND) & MF_CHECKED, 0u);
  // The current entry only beeps when chosen again.
  SubSystemSwitch(32001);
  EXPECT_GE(AutomationLogFind(AUTOMATION_BEEP, nullptr, 0), 0);
}

TEST_F(SubSystemBindingTest, StartLoadsTheDefaultLibraryAndItsDestroyStepWaitsForTheSecondPaint) {
  WriteIni("[subsystem]\r\nModul1=Első,FakeSub\r\n");
  ASSERT_EQ(SubSystemStart("FakeSub"), 1);
  EXPECT_EQ(*host_->ActiveWindowRef, window_);
  EXPECT_EQ(GetMenuState(popup(), 32000, MF_BYCOMMAND) & MF_CHECKED, 0u);
  SubSystemStartLoadCall();
  SubSystemDestroyCall();
  EXPECT_EQ(calls(), "Main StartLoad ");
  SubSystemDestroyCall();
  EXPECT_EQ(calls(), "Main StartLoad Destroy ");
  SubSystemDestroyCall();
  EXPECT_EQ(calls(), "Main StartLoad Destroy ");
}

TEST_F(SubSystemBindingTest, FailedStartsShowTheirBoxes) {
  struct Case {
    const char* name;
    const char* box;
  } cases[] = {
      {"", "Hiányzó belépési pont vagy modul"},
      {"0", "Hiányzó belépési pont vagy modul: 0"},
      {"Nincs", "\"Nincs\" programkönyvtár nem található"},
      {"..\\Kivul", "programkönyvtár nem található"},
  };
  WriteIni("");
  for (const Case& c : cases) {
    AutomationLogClear();
    EXPECT_EQ(SubSystemStart(c.name), 0) << c.name;
    EXPECT_TRUE(BoxShown(c.box)) << c.name;
    EXPECT_EQ(SubsSystemHelpCall(), 1);
  }
  // A library without the entry point of a sub-system.
  std::filesystem::copy_file(TARVO_BUILD_ROOT "/TarvoWin32/Qv_Expand.dll",
                             drive_.Linux("TarvoWin32/NoEntry.dll"));
  EXPECT_EQ(SubSystemLoad("NoEntry"), 0);
  EXPECT_TRUE(BoxShown("modul: SubSystemMain"));
  // A library that refuses the host record is kept but not used.
  std::filesystem::copy_file(FAKE_SUBSYSTEM_PATH, drive_.Linux("TarvoWin32/Refuses.dll"));
  setenv("FAKE_SUBSYSTEM_REFUSE", "1", 1);
  EXPECT_EQ(SubSystemLoad("Refuses"), 0);
  unsetenv("FAKE_SUBSYSTEM_REFUSE");
  EXPECT_EQ(calls(), "Main ");
  fake()->helpResult = 0;
  EXPECT_EQ(SubsSystemHelpCall(), 1);  // a refusing library is not used
}

TEST_F(SubSystemBindingTest, WithoutALibraryTheForwardersGiveTheirNeutralResults) {
  EXPECT_EQ(SubsSystemOkCall(303, 0), 0);
  EXPECT_EQ(SubSystemSaveCall(1), 0);
  EXPECT_EQ(SubsSystemHelpCall(), 1);
  EXPECT_EQ(SubSystemLogViewerMessage(2050, 0), 0);
  SubSystemCloseCall();
  SubSystemFukctionCall(32100);
  EXPECT_EQ(AutomationLogCount(), 0);
}

// The background work is an optional entry: a library without it has none, and no
// box names it.
TEST_F(SubSystemBindingTest, BackgroundWorkIsAnOptionalEntry) {
  WriteIni("");
  EXPECT_EQ(SubSystemBackgroundWorkCall(), 0);
  ASSERT_EQ(SubSystemLoad("FakeSub"), 1);
  AutomationLogClear();
  EXPECT_EQ(SubSystemBackgroundWorkCall(), 0);
  EXPECT_EQ(AutomationLogCount(), 0);
}

TEST_F(SubSystemBindingTest, TheLibraryAnswersForCommandsHelpAndSave) {
  WriteIni("");
  ASSERT_EQ(SubSystemLoad("FakeSub"), 1);
  fake()->okResult = 1;
  EXPECT_EQ(SubsSystemOkCall(101, 0), 1);
  EXPECT_EQ(fake()->lastOk, 101u);
  EXPECT_EQ(SubsSystemHelpCall(), 0);
  fake()->saveResult = 1;
  EXPECT_EQ(SubSystemSaveCall(1), 1);
  EXPECT_EQ(fake()->lastAsk, 1);
  fake()->saveResult = 0;
  EXPECT_EQ(SubSystemSaveCall(0), 0);
  // An entry the library lacks is named in box 52 and gives the neutral result.
  EXPECT_EQ(SubSystemLogViewerMessage(2050, 0), 0);
  EXPECT_TRUE(BoxShown("Hiányzó belépési pont vagy modul: LogViewerMessage"));
}

TEST_F(SubSystemBindingTest, SwitchSavesClosesAndReplacesTheCurrentSubSystem) {
  WriteIni("[subsystem]\r\nDefModul=FakeSub\r\nModul1=Első,FakeSub\r\nModul2=Másik,OtherSub\r\n");
  ASSERT_EQ(GetSystemData(), 0);
  ASSERT_EQ(SubSystemStart("FakeSub"), 1);
  SubSystemDestroyCall();
  SubSystemDestroyCall();
  fake()->saveResult = 1;
  SubSystemSwitch(32001);
  EXPECT_EQ(calls(), "Main Destroy Save ");
  EXPECT_TRUE(GetModuleHandleA("FakeSub.dll"));

  fake()->saveResult = 0;
  SubSystemSwitch(32001);
  EXPECT_FALSE(GetModuleHandleA("FakeSub.dll"));
  ASSERT_TRUE(GetModuleHandleA("OtherSub.dll"));
  EXPECT_EQ(calls(), "Main StartLoad ");
  // The main ini names the new library once its start has finished at the second paint.
  char value[40] = {};
  GetPrivateProfileStringA("subsystem", "DefModul", "", value, sizeof value, host_->MainIniPath);
  EXPECT_STREQ(value, "FakeSub");
  SubSystemDestroyCall();
  SubSystemDestroyCall();
  GetPrivateProfileStringA("subsystem", "DefModul", "", value, sizeof value, host_->MainIniPath);
  EXPECT_STREQ(value, "OtherSub");
  MSG msg{};
  ASSERT_TRUE(PeekMessageA(&msg, window_, WM_COMMAND, WM_COMMAND, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 21002u);
}

TEST_F(SubSystemBindingTest, ALibraryThatTheListDoesNotNameIsSavedAndClosedBeforeTheSwitch) {
  // The running library's own entry is missing: a menu text with a blank ends at the
  // blank, and the rest is not a library.
  WriteIni("[subsystem]\r\nDefModul=FakeSub\r\nModul1=Első rész,FakeSub\r\nModul2=Másik,OtherSub\r\n");
  ASSERT_EQ(GetSystemData(), 0);
  ASSERT_EQ(SubSystemStart("FakeSub"), 1);
  SubSystemDestroyCall();
  SubSystemDestroyCall();
  ASSERT_EQ(GetMenuItemCount(popup()), 3);
  fake()->saveResult = 1;
  SubSystemSwitch(32000);
  EXPECT_EQ(calls(), "Main Destroy Save ");
  ASSERT_TRUE(GetModuleHandleA("FakeSub.dll"));
  fake()->saveResult = 0;
  const HWND toolWindow = fake()->toolWindow;
  SubSystemSwitch(32000);
  EXPECT_FALSE(GetModuleHandleA("FakeSub.dll"));
  EXPECT_FALSE(IsWindow(toolWindow));
  ASSERT_TRUE(GetModuleHandleA("OtherSub.dll"));
  // The close went with the save: the base's end of the sub-system's work was posted.
  MSG msg{};
  ASSERT_TRUE(PeekMessageA(&msg, window_, WM_COMMAND, WM_COMMAND, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 21002u);
}

TEST_F(SubSystemBindingTest, UnloadLeavesNoHookIntoTheLibrary) {
  WriteIni("");
  ASSERT_EQ(SubSystemLoad("FakeSub"), 1);
  EXPECT_NE(host_->PageToolHook, nullptr);
  EXPECT_NE(host_->StepHook, nullptr);
  const HWND toolWindow = fake()->toolWindow;
  const HWND dialog = fake()->dialog;
  ASSERT_TRUE(IsWindow(toolWindow));
  ASSERT_TRUE(IsWindow(dialog));
  // A hook of code that stays loaded is kept.
  host_->PreRedrawHook = [](HDC) {};
  SubSystemUnload();
  EXPECT_EQ(host_->PageToolHook, nullptr);
  EXPECT_EQ(host_->StepHook, nullptr);
  EXPECT_EQ(host_->PostRedrawHook, nullptr);
  EXPECT_EQ(host_->ApplWndProcChain, nullptr);
  EXPECT_NE(host_->PreRedrawHook, nullptr);
  EXPECT_FALSE(GetModuleHandleA("FakeSub.dll"));
  PageToolHookCall(4, nullptr);
  // Its windows went before it: no message (a timer's, a title asked for) runs its code.
  EXPECT_FALSE(IsWindow(toolWindow));
  EXPECT_FALSE(IsWindow(dialog));
  EXPECT_TRUE(IsWindow(window_));
  SendMessageA(window_, WM_GETTEXTLENGTH, 0, 0);
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

}  // namespace
