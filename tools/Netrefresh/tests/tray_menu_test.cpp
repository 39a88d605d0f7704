// The updater in the notification area: the icon its window adds with the program title
// as tip, the tip that follows the status, the balloon at the end of an unattended run,
// and the right-click menu whose "Frissítés leállítása" ends the program while a
// running update keeps it; and a second start of the program, which brings the search
// dialog of the one in the notification area up.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <string>
#include <vector>

#include "cp1250.h"
#include "platform_paths.h"
#include "refresh_connection.h"
#include "refresh_settings.h"
#include "settings_file.h"
#include "temp_drive.h"
#include "update_state.h"
#include "updater_frame.h"

extern char** environ;

namespace {

std::string Tip() {
  char tip[256] = "";
  return AutomationTrayIconTip(nullptr, tip, sizeof tip) < 0 ? std::string("(none)") : std::string(tip);
}

// Handles the window's messages until `done` holds or the window's quit message comes.
template <typename Done>
bool PumpUntil(Done done) {
  MSG msg;
  for (int i = 0; i < 2000 && !done(); ++i) {
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) return true;
      DispatchMessageA(&msg);
    }
    Sleep(2);
  }
  return done();
}

class TrayMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(NETREFRESH_RC, windows, sizeof windows), 0u);
    g_RefreshInstance = LoadLibraryA(windows);
    ASSERT_NE(g_RefreshInstance, nullptr);
    SettingsFileWrite(drive_, "[Refresh]\r\nType=1\r\n");
    g_Updater.programFolder = "C:\\TarvoWin32\\";
    g_Updater.settingsFile = kSettingsFile;
    g_Updater.startDownload = true;
    g_Updater.doneWork = 0;
    g_Updater.workerRunning = 0;
    g_Updater.interactionBusy = 0;
    ReadRefreshType(kSettingsFile);
    AutomationReset();
    WNDCLASSA wc{};
    wc.lpfnWndProc = UpdaterWndProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = UpdaterClassName();
    RegisterClassA(&wc);
    window_ = CreateWindowExA(0, UpdaterClassName(), "", WS_OVERLAPPEDWINDOW, -32000, -32000, 400, 300, nullptr,
                              nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(window_, nullptr);
    ASSERT_TRUE(PumpUntil([] { return AutomationTrayIconTip(nullptr, nullptr, 0) >= 0; }));
  }
  void TearDown() override {
    if (IsWindow(window_)) DestroyWindow(window_);
    FreeLibrary(g_RefreshInstance);
    g_RefreshInstance = nullptr;
  }

  TempDrive drive_;
  HWND window_ = nullptr;
};

TEST_F(TrayMenuTest, TheIconCarriesTheTitleTheStatusAndTheBalloon) {
  // Watching switched off: the tip says so.
  EXPECT_EQ(Tip(), "TarvoCAD Frissítési központ V10.1: Kikapcsolva!");
  UpdateStatusSet("Letöltés..."_cp.c_str());
  EXPECT_EQ(Tip(), "TarvoCAD Frissítési központ V10.1: Letöltés...");
  const std::string longStatus(300, 'x');
  UpdateStatusSet(longStatus.c_str());
  EXPECT_EQ(cp1250::FromUtf8(Tip()).size(), 127u);  // the notification area keeps 127 characters

  UpdateBalloonShow();
  EXPECT_EQ(Tip(), "Frissítés érkezett az TarvoCAD rendszerhez!");
  EXPECT_GE(AutomationLogFind(AUTOMATION_TRAY_ICON,
                              "TarvoCAD Frissítési központ V10.1: Frissítés érkezett\naz TarvoCAD rendszerhez!", 0),
            0);
}

TEST_F(TrayMenuTest, TheMenusStopEntryEndsTheProgramUnlessARunIsGoingOn) {
  // A run is going on: the stop entry is grayed, so the choice leaves the program as it is.
  g_Updater.workerRunning = 1;
  AutomationAnswerPopupMenu(32005);
  ASSERT_TRUE(AutomationTrayIconEvent(nullptr, WM_RBUTTONUP));
  ASSERT_TRUE(PumpUntil([&] { return AutomationLogFind(AUTOMATION_MENU, nullptr, 0) >= 0; }));
  AutomationEvent menu{};
  ASSERT_TRUE(AutomationLogGet(AutomationLogFind(AUTOMATION_MENU, nullptr, 0), &menu));
  EXPECT_EQ(menu.result, 0);
  EXPECT_TRUE(IsWindow(window_));

  // Idle: the same choice ends the program, and its icon goes with it.
  g_Updater.workerRunning = 0;
  AutomationLogClear();
  AutomationAnswerPopupMenu(32005);
  ASSERT_TRUE(AutomationTrayIconEvent(nullptr, WM_RBUTTONUP));
  PumpUntil([&] { return !IsWindow(window_); });
  EXPECT_FALSE(IsWindow(window_));
  ASSERT_TRUE(AutomationLogGet(AutomationLogFind(AUTOMATION_MENU, nullptr, 0), &menu));
  EXPECT_EQ(menu.result, 32005);
  EXPECT_GE(AutomationLogFind(AUTOMATION_TRAY_ICON, "delete", 0), 0);
  EXPECT_EQ(Tip(), "(none)");
}

// The designer starts the updater again, without arguments, while this one has searched
// and found updates waiting: the second program leaves at once and this one opens its
// search dialog.
TEST_F(TrayMenuTest, ASecondStartBringsTheSearchDialogOfTheFirstUp) {
  SettingsFileWrite(drive_, "[Refresh]\r\nType=0\r\n");
  g_Updater.doneWork = kWorkSearch;
  AutomationAnswerDialog("RefreshSearchBox", [](HWND dialog, const char*, void*) {
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  std::string program = NETREFRESH_EXE, root = "--root", folder = drive_.folder();
  char* argv[] = {program.data(), root.data(), folder.data(), nullptr};
  std::vector<char*> envp;  // headless, as the tests run
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "DISPLAY=", 8) != 0) envp.push_back(*e);
  envp.push_back(nullptr);
  pid_t second = 0;
  ASSERT_EQ(posix_spawn(&second, program.c_str(), nullptr, nullptr, argv, envp.data()), 0);
  int status = -1;
  ASSERT_EQ(waitpid(second, &status, 0), second);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_TRUE(PumpUntil([] { return AutomationLogFind(AUTOMATION_DIALOG, "RefreshSearchBox", 0) >= 0; }))
      << "the second start did not reach the first updater";
  EXPECT_TRUE(IsWindow(window_));
  PumpUntil([] { return !g_Updater.workerRunning && !g_Updater.interactionBusy; });
}

}  // namespace
