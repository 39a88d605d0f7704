// The generic sub-system library inside the base: its start with the start-up window
// and the updater, its menu and toolbars, its state file and the question about
// unsaved changes.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "../../../drawcore/shell/tests/shell_fixture.h"
#include "record_api.h"
#include "drawing_settings.h"
#include "cp1250.h"
#include "menu_entry.h"
#include "subsystem_binding.h"
#include "win32_automation.h"

namespace {

namespace fs = std::filesystem;

class SubSystemTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    for (const char* name : {"SubSystem.dll", "ToolBars.dll", "SubSystemRc.dll", "ToolBarsRc.dll"})
      fs::copy_file(std::string(TARVO_BUILD_ROOT "/TarvoWin32/") + name,
                    drive_.Linux(std::string("TarvoWin32/") + name));
    // A stand-in updater that notes each start.
    const std::string updater = drive_.Linux("TarvoWin32/Netrefresh.exe");
    std::ofstream(updater) << "#!/bin/sh\necho \"$1\" >> \"$(dirname \"$0\")/updater.log\"\n";
    fs::permissions(updater, fs::perms::owner_all);
    original_ = CreateMenu();
    for (int i = 0; i < 3; ++i)
      AppendMenuA(original_, MF_POPUP, reinterpret_cast<UINT_PTR>(CreatePopupMenu()), "x");
    SetMenu(window_, original_);
  }
  void TearDown() override {
    SubSystemCloseCall();
    SubSystemUnload();
    ShellTest::TearDown();
  }
  // Loaded and started as the base does it at window creation and the first paint.
  void Start(const std::string& ini = "") {
    WriteIni("[subsystem]\r\nDefModul=SubSystem\r\nModul1=Általános,SubSystem\r\n" + ini);
    ASSERT_EQ(SubSystemStart("SubSystem"), 1);
    ASSERT_EQ(GetSystemData(), 0);
  }
  std::string UpdaterLog() {
    // The updater runs as a program of its own: its note may come a little later.
    for (int i = 0; i < 200 && !fs::exists(drive_.Linux("TarvoWin32/updater.log")); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return ReadFile("TarvoWin32/updater.log");
  }
  int Toolbars() {
    int count = 0;
    for (HWND child = GetWindow(window_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      char name[64] = {};
      GetClassNameA(child, name, sizeof name);
      count += std::string(name) == "ToolbarWindow32";
    }
    return count;
  }

  HMENU original_ = nullptr;
};

TEST_F(SubSystemTest, StartSetsTheHostRecordAndRunsTheStartWindowThenTheUpdaterOnce) {
  host_->SystemOptionBits = 0x7;
  host_->MouseModeBits = 0x3;
  Start();
  EXPECT_EQ(host_->LayerDeletionSwitch, 1);
  EXPECT_EQ(host_->SystemOptionBits, 0);
  EXPECT_EQ(host_->MouseModeBits & 0x2, 0);
  EXPECT_EQ(host_->PageToolHook, nullptr);
  SubSystemDestroyCall();
  SubSystemDestroyCall();
  SubSystemCloseCall();  // waits for the start thread
  EXPECT_GE(AutomationLogFind(AUTOMATION_DIALOG, "SubSystemDialogBox", 0), 0);
  EXPECT_EQ(UpdaterLog(), "StartDowload\n");
  EXPECT_EQ(host_->BusyCount, 0);
}

TEST_F(SubSystemTest, ADamagedStateFileIsWrittenAnewAndAnUnchangedOneIsLeftAlone) {
  WriteFile("TarvoWin32/TarvoSub.ini", std::string("SystemState=V8.40", 18) + std::string(12255, '\x01'));
  Start();
  EXPECT_EQ(ReadFile("TarvoWin32/TarvoSub.ini").size(), 18u + 12256u);
  SubSystemCloseCall();
  SubSystemUnload();
  SystemShutdown();

  // A current state (rewrite word 0) whose four colour words are 0.
  std::string image(12256, '\0');
  image[900] = 7;  // a label of the measurement store
  const std::string file = std::string("SystemState=V8.40", 18) + image;
  WriteFile("TarvoWin32/TarvoSub.ini", file);
  Start();
  const auto* s = reinterpret_cast<const uint8_t*>(host_->BaseStateRecord);
  EXPECT_EQ(s[900], 7);
  int32_t colours[4];
  std::memcpy(colours, s + 12100, sizeof colours);
  EXPECT_EQ(colours[0], 0xFFFFFF);
  EXPECT_EQ(colours[2], 0xFFFFFF);
  EXPECT_EQ(colours[3], 0);
  SubSystemCloseCall();
  EXPECT_EQ(ReadFile("TarvoWin32/TarvoSub.ini"), file);
}

TEST_F(SubSystemTest, ARefusedHostRecordIsAnsweredWithBox142AndTheExitCommand) {
  ExpectHostRecordRefused("C:\\TarvoWin32\\SubSystem.dll", "V9.1");
}

TEST_F(SubSystemTest, StartLoadReadsTheStateFileAndThePollInterval) {
  Start("[grafika]\r\nMAX_CHECK_MOUSE_ATLEP=20\r\n");
  EXPECT_EQ(host_->MouseStateOption, 20);
  // A missing state file is written at once from the state in memory.
  const std::string state = ReadFile("TarvoWin32/TarvoSub.ini");
  ASSERT_EQ(state.size(), 18u + 12256u);
  EXPECT_EQ(state.substr(0, 18), std::string("SystemState=V8.40", 18));
}

TEST_F(SubSystemTest, MenuAndToolbarsComeAtTheSecondPaintAndGoAtClose) {
  Start();
  EXPECT_EQ(GetMenu(window_), original_);
  SubSystemDestroyCall();
  SubSystemDestroyCall();
  HMENU menu = GetMenu(window_);
  ASSERT_NE(menu, original_);
  EXPECT_EQ(GetMenuItemCount(menu), 9);
  // The sub-system list at the end of the settings popup, the current one checked.
  EXPECT_NE(GetMenuState(GetSubMenu(menu, 2), 32000, MF_BYCOMMAND) & MF_CHECKED, 0u);
  EXPECT_EQ(host_->LastCommandId, 105);
  EXPECT_EQ(host_->EditAllowed, 1);
  // The toolbar is made once although the start-load and the set-up both ask for it.
  EXPECT_EQ(Toolbars(), 1);
  EXPECT_EQ(host_->ToolbarCallbacksOn, 1);
  // Every button shows its picture from the toolbar's resource library.
  HWND toolbar = GetWindow(window_, GW_CHILD);
  char name[64] = {};
  while (toolbar && (GetClassNameA(toolbar, name, sizeof name), std::string(name) != "ToolbarWindow32"))
    toolbar = GetWindow(toolbar, GW_HWNDNEXT);
  ASSERT_NE(toolbar, nullptr);
  TBBUTTON open{};
  ASSERT_TRUE(SendMessageA(toolbar, TB_GETBUTTON, 1, reinterpret_cast<LPARAM>(&open)));
  EXPECT_EQ(open.idCommand, 1002);
  EXPECT_GE(open.iBitmap, 0);
  // Every item of the first seven popups has its owner-drawn entry; popups count down.
  ASSERT_GT(host_->MenuTableCount, 60);
  const MenuEntry& first = host_->MenuTable[0];
  EXPECT_EQ(first.Id, 1001);
  EXPECT_STREQ(first.Text, "Ú&j rajz"_cp.c_str());
  EXPECT_STREQ(first.KeyLabel, "Ctrl+N");
  EXPECT_GT(first.TextWidth, 0);
  MENUITEMINFOA info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_FTYPE | MIIM_DATA;
  ASSERT_TRUE(GetMenuItemInfoA(GetSubMenu(menu, 0), 0, TRUE, &info));
  EXPECT_NE(info.fType & MFT_OWNERDRAW, 0u);
  EXPECT_EQ(reinterpret_cast<const MenuEntry*>(info.dwItemData), &first);

  SubSystemCloseCall();
  EXPECT_EQ(GetMenu(window_), original_);
  EXPECT_EQ(Toolbars(), 0);
  EXPECT_EQ(host_->ToolbarCallbacksOn, 0);
  EXPECT_EQ(host_->PressedToolbarProc, nullptr);
  EXPECT_NE(host_->MouseModeBits & 0x100, 0);
  EXPECT_EQ(host_->MenuTable, nullptr);
}

TEST_F(SubSystemTest, SaveAsksAboutChangesAndKeepsTheProgramOpenWhenTold) {
  Start();
  struct Case {
    bool changed;
    int32_t ask;
    const char* box;  // null: no question
    int answer;
    int32_t result;
    bool marksLeft;
  } cases[] = {
      {false, 0, nullptr, 0, 0, false},
      {false, 1, "Kilép a programból", IDNO, 1, false},
      {false, 1, "Kilép a programból", IDYES, 0, false},
      {true, 0, "rajz megváltozott", IDCANCEL, 1, true},
      {true, 1, "rajz megváltozott", IDNO, 0, false},
  };
  for (const Case& c : cases) {
    AutomationReset();
    host_->DrawingPositionRecord->changed = c.changed ? 1 : 0;
    host_->DrawingSettingsRecord->Modified = c.changed ? 1 : 0;
    if (c.box) AutomationAnswerMessageBox(c.box, c.answer);
    EXPECT_EQ(SubSystemSaveCall(c.ask), c.result) << c.box;
    EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0) >= 0, c.box != nullptr);
    EXPECT_EQ(host_->DrawingPositionRecord->changed == 1, c.marksLeft);
    EXPECT_EQ(host_->DrawingSettingsRecord->Modified != 0, c.marksLeft);
  }
}

}  // namespace
