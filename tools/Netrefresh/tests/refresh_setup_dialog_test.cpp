// The updater's settings dialog on its settings file: what Rendben writes and what
// Eldob leaves, a file that cannot be written, and its help page.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform_paths.h"
#include "refresh_connection.h"
#include "refresh_settings.h"
#include "refresh_setup_dialog.h"
#include "settings_file.h"
#include "temp_drive.h"
#include "update_state.h"
#include "win32_automation.h"
#include "win32_gdi_shell.h"

namespace {

constexpr const char* kFile = kSettingsFile;

class RefreshSetupDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(NETREFRESH_RC, windows, sizeof windows), 0u);
    g_RefreshInstance = LoadLibraryA(windows);
    ASSERT_NE(g_RefreshInstance, nullptr);
    g_Refresh = RefreshSettings{};
    AutomationReset();
    AutomationLogEchoTo("");
    setenv("XDG_CONFIG_HOME", drive_.Linux("config").c_str(), 1);
  }
  void TearDown() override {
    unsetenv("XDG_CONFIG_HOME");
    AutomationReset();
    FreeLibrary(g_RefreshInstance);
    g_RefreshInstance = nullptr;
  }
  void Write(const std::string& text) { SettingsFileWrite(drive_, text); }
  std::string Read() { return SettingsFileRead(drive_); }
  INT_PTR Run(int (*actions)(HWND, const char*, void*)) {
    AutomationAnswerDialog("SetUpBox", actions, nullptr);
    return RefreshSetupShow(nullptr, kFile);
  }
  TempDrive drive_;
};

TEST_F(RefreshSetupDialogTest, RendbenWritesThePortEightyTheSwitchesAndTheNewType) {
  Write("[Proxy]\nIsProxy=Yes\nProxyHost=proxy.local\n[Refresh]\nType=0\n");
  const INT_PTR result = Run([](HWND d, const char*, void*) {
    char port[16] = "";
    AutomationGetText(d, 32007, port, sizeof port);
    EXPECT_STREQ(port, "80");
    EXPECT_TRUE(IsWindowEnabled(AutomationControl(d, 32005)));
    AutomationClick(d, 518);    // no qualified symbols
    AutomationClick(d, 32003);  // download and install automatically
    AutomationSetText(d, 32010, "titok");
    AutomationClick(d, IDOK);
    return AUTOMATION_DIALOG_DONE;
  });
  EXPECT_EQ(result, IDOK);
  g_Refresh = RefreshSettings{};
  ReadProxySettings(kFile);
  EXPECT_EQ(g_Refresh.proxy.port.current, "");  // a port without an address is not read back
  const std::string file = Read();
  EXPECT_NE(file.find("ProxyPortHTP=80"), std::string::npos) << file;
  EXPECT_NE(file.find("Symbols=No"), std::string::npos) << file;
  EXPECT_NE(file.find("Systems=Yes"), std::string::npos) << file;
  EXPECT_NE(file.find("Type=2"), std::string::npos) << file;
  EXPECT_EQ(file.find("titok"), std::string::npos) << file;  // no password in the file
}

TEST_F(RefreshSetupDialogTest, EldobWritesNothingAndAProxySwitchedOffShowsDashes) {
  const std::string before = "[Proxy]\nIsProxy=Yes\nProxyHost=proxy.local\nProxyUser=kovacs\n";
  Write(before);
  Run([](HWND d, const char*, void*) {
    AutomationClick(d, 32004);
    char text[64] = "";
    AutomationGetText(d, 32005, text, sizeof text);
    EXPECT_STREQ(text, "-");
    AutomationGetText(d, 32009, text, sizeof text);
    EXPECT_STREQ(text, "");
    EXPECT_FALSE(IsWindowEnabled(AutomationControl(d, 32005)));
    AutomationClick(d, 511);
    AutomationClick(d, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  });
  EXPECT_EQ(Read(), before);
}

// Rendben on a settings file that cannot be written tells which file it was and leaves
// the dialog open, so the settings are not taken as kept.
TEST_F(RefreshSetupDialogTest, AFailedWriteIsToldAndTheDialogStaysOpen) {
  std::filesystem::create_directories(drive_.Linux("TarvoWin32/UserSettings/Refresh.ini"));
  const INT_PTR result = Run([](HWND d, const char*, void*) {
    AutomationClick(d, 511);
    AutomationClick(d, IDOK);
    EXPECT_TRUE(IsWindow(d));
    return AUTOMATION_DIALOG_DONE;
  });
  EXPECT_EQ(result, IDCANCEL) << "the dialog ended only through the automation's Cancel";
  const int told = AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Refresh.ini", 0);
  ASSERT_GE(told, 0);
  AutomationEvent event{};
  ASSERT_TRUE(AutomationLogGet(told, &event));
  EXPECT_NE(std::string(event.text).find("írása nem sikerült"), std::string::npos) << event.text;
}

// Súgó opens the updater's own help file beside the program, as its other dialogs do.
TEST_F(RefreshSetupDialogTest, HelpOpensTheHelpFileOfTheProgramFolder) {
  g_Updater.programFolder = "C:\\TarvoWin32\\";
  Write("");
  static std::string help;
  help.clear();
  Run([](HWND d, const char*, void*) {
    ShellLogClear();
    AutomationClick(d, 101);
    char line[512] = "";
    if (ShellLogCount() > 0) ShellLogGet(0, line, sizeof line);
    help = line;
    AutomationClick(d, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  });
  EXPECT_EQ(help.find("help C:\\TarvoWin32\\Help\\Refresh.chm "), 0u) << help;
  EXPECT_EQ(help.substr(help.size() - 4), " 101") << help;
}

// The worker reads the part switches between its phases: opened during a run, the dialog
// only shows them, and a run that begins while it is open keeps what it started with.
TEST_F(RefreshSetupDialogTest, DuringARunTheSwitchesTheProxyEditsAndRendbenAreDisabled) {
  struct RunFlag {
    ~RunFlag() { g_Updater.workerRunning = 0; }
  } reset;
  Write("[Proxy]\nIsProxy=Yes\nProxyHost=proxy.local\n[Refreshing]\nSymbols=No\n");
  g_Updater.workerRunning = 1;
  Run([](HWND d, const char*, void*) {
    for (int id : {511, 516, 518, 519, 32004, 32005, 32006, 32007, 32009, 32010, IDOK})
      EXPECT_FALSE(IsWindowEnabled(AutomationControl(d, id))) << id;
    EXPECT_EQ(IsDlgButtonChecked(d, 518), BST_UNCHECKED);
    EXPECT_TRUE(IsWindowEnabled(AutomationControl(d, IDCANCEL)));
    AutomationClick(d, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  });
  EXPECT_FALSE(g_Refresh.parts.symbols);

  g_Updater.workerRunning = 0;
  Run([](HWND d, const char*, void*) {
    EXPECT_TRUE(IsWindowEnabled(AutomationControl(d, 511)));
    EXPECT_TRUE(IsWindowEnabled(AutomationControl(d, IDOK)));
    g_Updater.workerRunning = 1;  // the daily timer starts a run meanwhile
    AutomationClick(d, 511);
    AutomationClick(d, 518);
    AutomationClick(d, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  });
  EXPECT_TRUE(g_Refresh.parts.systems);
  EXPECT_FALSE(g_Refresh.parts.symbols);
}

}  // namespace

// What the user types into a proxy edit stops at the length its key keeps, so nothing
// typed is dropped unseen when Rendben takes the texts.
TEST_F(RefreshSetupDialogTest, TheProxyEditsTakeNoMoreThanTheirKeysKeep) {
  Write("[Proxy]\nIsProxy=Yes\nProxyHost=proxy.local\n");
  Run([](HWND d, const char*, void*) {
    const struct {
      int id, length;
    } edits[] = {{32005, 63}, {32006, 63}, {32007, 31}, {32009, 63}, {32010, 15}};
    const std::string typed(70, 'x');
    for (const auto& e : edits) {
      HWND edit = AutomationControl(d, e.id);
      SetWindowTextA(edit, "");
      SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(typed.c_str()));
      EXPECT_EQ(GetWindowTextLengthA(edit), e.length) << e.id;
    }
    AutomationClick(d, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  });
}
