// The settings program on a main ini file: its dialog and pages driven as a user would,
// and the file compared key by key (configparser) before and after.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "settings_program.h"
#include "temp_drive.h"
#include "win32_automation.h"
#include "win32_commctrl.h"
#include "win32_gdi_shell.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteAll(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

std::string Shell(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    pclose(pipe);
  }
  return out;
}

using Actions = std::function<void(HWND)>;

class SettingsDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(PREFSMITH_RC, windows, sizeof windows), 0u);
    resources_ = LoadLibraryA(windows);
    ASSERT_NE(resources_, nullptr);
    AutomationReset();
    AutomationLogEchoTo("");
  }
  void TearDown() override {
    AutomationReset();
    FreeLibrary(resources_);
  }
  std::string Ini() const { return drive_.Linux("TarvoWin32/Q_win.ini"); }
  // Writes the ini, runs the program with `actions` on its open main dialog; the keys
  // the program changed.
  std::string Run(const std::string& ini, Actions actions,
                  const char* programPath = "C:\\TarvoWin32\\Prefsmith.exe") {
    WriteAll(Ini(), ini);
    WriteAll(Ini() + ".before", ini);
    actions_ = std::move(actions);
    AutomationAnswerDialog(
        "TarvoWin",
        [](HWND dialog, const char*, void* context) {
          (*static_cast<Actions*>(context))(dialog);
          return AUTOMATION_DIALOG_DONE;
        },
        &actions_);
    EXPECT_EQ(SettingsWinMain(resources_, programPath, SW_SHOWNORMAL), 0);
    return Shell("python3 " INI_KEYS_PY " '" + Ini() + ".before' '" + Ini() + "'");
  }
  TempDrive drive_;
  HINSTANCE resources_ = nullptr;
  Actions actions_;
};

std::string Text(HWND dialog, int id) {
  char text[256] = "";
  AutomationGetText(dialog, id, text, sizeof text);
  return text;
}

void TabChoose(HWND dialog, int tab) {
  HWND tabs = GetDlgItem(dialog, 503);
  TabCtrl_SetCurSel(tabs, tab);
  NMHDR n{};
  n.hwndFrom = tabs;
  n.idFrom = 503;
  n.code = TCN_SELCHANGE;
  SendMessageA(dialog, WM_NOTIFY, 503, reinterpret_cast<LPARAM>(&n));
}

void EditLeave(HWND dialog, int id) {
  HWND edit = AutomationControl(dialog, id);
  SendMessageA(GetParent(edit), WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS), reinterpret_cast<LPARAM>(edit));
}

const char kShipped[] = "TarvoWin32/Q_win.ini";

// The shipped file, its database element memory inside the limit that every write
// enforces (the shipped 200000 lies above it and would be written back as 128000).
std::string ShippedIni() {
  std::string ini = ReadAll(std::string(TARVO_BUILD_ROOT) + "/" + kShipped);
  const size_t at = ini.find("RecBuffMem=200000");
  if (at != std::string::npos) ini.replace(at, 17, "RecBuffMem=128000");
  return ini;
}

// A control of the page shown: the pages reuse numbers of the main dialog's buttons.
HWND PageControl(HWND dialog, int pageControlId, int id) {
  return GetDlgItem(GetParent(AutomationControl(dialog, pageControlId)), id);
}

TEST_F(SettingsDialogTest, ATooLargeDrawingMemoryIsClampedWithABeepAndOnlyItsKeyIsWritten) {
  const std::string changed = Run(ShippedIni(), [](HWND d) {
    TabChoose(d, 2);
    AutomationSetText(d, 525, "200000000");
    AutomationLogClear();
    EditLeave(d, 525);
    EXPECT_EQ(Text(d, 525), "128000000");
    EXPECT_GE(AutomationLogFind(AUTOMATION_BEEP, nullptr, 0), 0);
    TabChoose(d, 4);
    AutomationClick(d, IDOK);
  });
  EXPECT_EQ(changed, "mem.RajzMem: 4000000 -> 128000000\n");
}

TEST_F(SettingsDialogTest, EldobWritesNothingAfterAPageChangedAValue) {
  const std::string ini = ShippedIni();
  const std::string changed = Run(ini, [](HWND d) {
    TabChoose(d, 2);
    AutomationClick(d, 524);  // the default drawing memory
    TabChoose(d, 0);
    AutomationClick(d, IDCANCEL);
  });
  EXPECT_EQ(changed, "");
  EXPECT_EQ(ReadAll(Ini()), ini);
}

// A drawing memory below its minimum, one sub-system that is also the default, one
// ending the list by "0", no language section and the designer asked at start.
const char kSmallIni[] =
    "[mem]\nRajzMem=100\n"
    "[subsystem]\nDefModul=VolmarkMain\nModul1=Villamos,VolmarkMain\nModul2=0\nModul3=Egyeb,SubSystem\n"
    "[User]\nName=*\nPassword=Yes\n";

TEST_F(SettingsDialogTest, ConfirmingUnchangedPagesWritesOnlyTheClampedMemoryAndCheckIn) {
  const std::string changed = Run(kSmallIni, [](HWND d) {
    for (int id : {536, 518, 519}) {
      char text[64] = "";
      GetWindowTextA(PageControl(d, 536, id), text, sizeof text);
      EXPECT_STREQ(text, "Hungarian, Magyar") << id;
      EXPECT_FALSE(IsWindowEnabled(PageControl(d, 536, id))) << id;
    }
    TabChoose(d, 1);
    HWND subsystems = AutomationControl(d, 530);
    EXPECT_EQ(SendMessageA(subsystems, CB_GETCOUNT, 0, 0), 1);
    EXPECT_EQ(SendMessageA(subsystems, CB_GETCURSEL, 0, 0), 0);
    EXPECT_FALSE(IsWindowEnabled(subsystems));
    TabChoose(d, 2);
    EXPECT_EQ(Text(d, 525), "100");
    AutomationClick(d, IDOK);
  });
  EXPECT_EQ(changed,
            "User.CheckIn: - -> Yes\n"
            "mem.RajzMem: 100 -> 128000\n");
}

TEST_F(SettingsDialogTest, HelpOpensThePageTopicInTheChosenLanguagesFolder) {
  const char ini[] =
      "[Language]\nHelp=Hun\nHelp0=Hun\nHelpName0=Magyar\nHelp1=Eng\nHelpName1=English\n";
  const std::string changed = Run(ini, [](HWND d) {
    HWND help = PageControl(d, 536, 518);
    SendMessageA(help, CB_SETCURSEL, 1, 0);
    SendMessageA(GetParent(help), WM_COMMAND, MAKEWPARAM(518, CBN_SELCHANGE), reinterpret_cast<LPARAM>(help));
    TabChoose(d, 2);
    AutomationClick(d, 518);
    AutomationClick(d, IDOK);
  });
  EXPECT_EQ(changed, "Language.Help: Hun -> Eng\n");
  bool found = false;
  for (int i = 0; i < ShellLogCount(); ++i) {
    char line[512];
    ShellLogGet(i, line, sizeof line);
    found |= std::string(line) == "help C:\\TarvoWin32\\Help\\Eng\\Setup.chm 15 3";
  }
  EXPECT_TRUE(found);
}

TEST_F(SettingsDialogTest, TheViewerListLosesItsMiddleEntryAndAMissingProgramIsNamed) {
  const char ini[] = "[Editor]\nEditor=0\nEditor0=aaa.exe\nEditor1=bbb.exe\nEditor2=ccc.exe\n";
  const std::string changed = Run(ini, [](HWND d) {
    TabChoose(d, 3);
    AutomationSetText(d, 534, "bbb.exe");
    AutomationClick(d, 539);
    EXPECT_EQ(SendMessageA(AutomationControl(d, 534), CB_GETCOUNT, 0, 0), 2);
    AutomationSetText(d, 534, "C:\\Nincs\\ilyen.exe");
    AutomationClick(d, 541);
    const int box = AutomationLogFind(AUTOMATION_MESSAGE_BOX,
                                      "The specified file was not found. :C:\\Nincs\\ilyen.exe", 0);
    EXPECT_GE(box, 0);
    AutomationClick(d, IDOK);
  });
  EXPECT_EQ(changed,
            "Editor.Editor: 0 -> C:\\Nincs\\ilyen.exe\n"
            "Editor.Editor1: bbb.exe -> ccc.exe\n"
            "Editor.Editor2: ccc.exe -> -\n");
}

TEST(SettingsPaths, TheRootIsThePathUpToTheInstallationFolder) {
  const struct {
    const char* program;
    const char* root;
    const char* ini;
  } cases[] = {
      {"C:\\TarvoWin32\\Prefsmith.exe", "C:\\TarvoWin32\\", "C:\\TarvoWin32\\Q_win.ini"},
      {"D:\\Prg\\TARVOWIN32\\Prefsmith.exe", "D:\\Prg\\TARVOWIN32\\", "D:\\Prg\\TARVOWIN32\\Q_win.ini"},
      {"C:\\Programs\\Prefsmith.exe", "", "Q_win.ini"},
  };
  for (const auto& c : cases) {
    SettingsPathsSet(c.program);
    EXPECT_STREQ(g_InstallRoot, c.root) << c.program;
    EXPECT_STREQ(g_MainIni, c.ini) << c.program;
  }
}

}  // namespace
