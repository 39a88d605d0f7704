// The strip editor's options in "TerminalState" of a settings file the test writes:
// what is read and held to its range, what the dialog "SetUp" shows and takes over
// (its defaults button and Cancel change nothing), and that a save writes only what
// changed.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "frame/module_root.h"
#include "frame/user_settings.h"
#include "platform_paths.h"
#include "second_process.h"
#include "terminalcatalogue/strip_editor_settings.h"
#include "temp_drive.h"
#include "terminalcatalogue/terminal_catalogue.h"
#include "win32_automation.h"
#include "win32_gdi_shell.h"

using namespace modulekit;

namespace {

using Act = std::function<void(HWND)>;

int Answer(HWND dialog, const char*, void* context) {
  (*static_cast<Act*>(context))(dialog);
  return AUTOMATION_DIALOG_DONE;
}

class StripEditorSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
    ModuleInstallRootSet("C:\\");
    SettingsFileSet("C:\\TarvoWin32\\UserSettings\\Terminal.ini");
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(MODULE_COMMON_RC, windows, sizeof windows), 0u);
    resources_ = LoadLibraryA(windows);
    ASSERT_NE(resources_, nullptr);
    terminalcatalogue::TerminalCatalogueBind(&host_, resources_);
    AutomationReset();
  }
  void TearDown() override {
    AutomationReset();
    terminalcatalogue::TerminalCatalogueBind(nullptr, nullptr);
    FreeLibrary(resources_);
    SettingsFileSet("");
  }
  void Ini(const std::string& text) {
    std::ofstream(drive_.Linux("TarvoWin32/UserSettings/Terminal.ini"), std::ios::binary) << text;
  }
  std::string IniText() {
    std::ifstream in(drive_.Linux("TarvoWin32/UserSettings/Terminal.ini"), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  INT_PTR Dialog(Act act) {
    act_ = std::move(act);
    AutomationAnswerDialog("SetUp", Answer, &act_);
    return terminalcatalogue::TerminalSetupDialog(nullptr);
  }
  static bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
  static bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != 0; }
  static std::string Text(HWND dialog, int id) {
    char text[64] = {};
    AutomationGetText(dialog, id, text, sizeof text);
    return text;
  }
  TempDrive drive_;
  HINSTANCE resources_ = nullptr;
  ApplDllVezMu host_{};
  Act act_;
};

TEST_F(StripEditorSettingsTest, TheKeysAreReadOnceHeldToTheirRangesAndMissingOnesKeepTheDefaults) {
  // The settings are read once in the program's life.
  if (!InAProgramOfItsOwn()) return;
  Ini("[TerminalState]\r\nWorkTime=20000\r\nTerminalLong=30\r\nSpaceLong=-5\r\nOperationMod=7\r\n"
      "ErrMapMod=abc\r\nBackColor=255\r\n");
  terminalcatalogue::TerminalStateLoad();
  const terminalcatalogue::TerminalStateSettings& s = terminalcatalogue::TerminalState();
  EXPECT_EQ(s.current.workTime, 10000);
  EXPECT_EQ(s.current.terminalLong, 50.0);
  EXPECT_EQ(s.current.spaceLong, 0.0);
  EXPECT_EQ(s.current.operationMod, 3);
  EXPECT_EQ(s.current.errMapMod, 0) << "a text the reader takes as 0 is held to the minimum";
  EXPECT_EQ(s.current.backColor, 255);
  EXPECT_EQ(s.saved.workTime, 10000) << "a present key sets both copies";
  // Missing keys keep the defaults.
  EXPECT_EQ(s.current.aktionMod, 1);
  EXPECT_EQ(s.current.textColorType, 166 | 20 << 8 | 10 << 16);
  EXPECT_EQ(s.current.backNoColor, 254 | 236 << 8 | 206 << 16);

  // A second load while the library stays loaded reads nothing.
  Ini("[TerminalState]\r\nWorkTime=5\r\n");
  terminalcatalogue::TerminalStateLoad();
  EXPECT_EQ(terminalcatalogue::TerminalState().current.workTime, 10000);
}

TEST_F(StripEditorSettingsTest, TheDialogShowsTheValuesAndItsDefaultsAndCancelLeaveThemUnchanged) {
  terminalcatalogue::TerminalState().current = terminalcatalogue::TerminalStateDefaults();
  terminalcatalogue::TerminalState().current.errMapWrite = 0;
  terminalcatalogue::TerminalState().current.errMapMod = 2;
  terminalcatalogue::TerminalState().current.workTime = 300;
  terminalcatalogue::TerminalState().current.errTypeKisVal = 0;
  const terminalcatalogue::TerminalStateValues before = terminalcatalogue::TerminalState().current;
  bool seen = false;
  const INT_PTR result = Dialog([&](HWND dialog) {
    seen = true;
    EXPECT_FALSE(Checked(dialog, 32101));
    EXPECT_TRUE(Checked(dialog, 32106));
    EXPECT_FALSE(Checked(dialog, 32119));
    EXPECT_EQ(Text(dialog, 32112), "300 [msec]");
    for (int id : {32102, 32104, 32105, 32106, 11801, 11803}) EXPECT_FALSE(Enabled(dialog, id)) << id;
    EXPECT_TRUE(Enabled(dialog, 32112));
    AutomationClick(dialog, 32125);  // the defaults into the controls
    EXPECT_TRUE(Checked(dialog, 32101));
    EXPECT_TRUE(Checked(dialog, 32104));
    EXPECT_TRUE(Checked(dialog, 32119));
    EXPECT_EQ(Text(dialog, 32112), "750 [msec]");
    for (int id : {32102, 32104, 11801, 11803}) EXPECT_TRUE(Enabled(dialog, id)) << id;
    AutomationClick(dialog, IDCANCEL);
  });
  ASSERT_TRUE(seen);
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(std::memcmp(&terminalcatalogue::TerminalState().current, &before, sizeof before), 0);
}

TEST_F(StripEditorSettingsTest, HelpOpensItsTopicInTheHelpFileTheModuleNamesAtThatMoment) {
  char helpFile[260] = "C:\\TarvoWin32\\Help\\Disposition.chm";
  terminalcatalogue::StripEditorHelpFileBind(helpFile);
  std::vector<std::string> shown;
  auto lastHelp = [&] {
    char line[512] = {};
    ShellLogGet(ShellLogCount() - 1, line, sizeof line);
    shown.push_back(line);
  };
  Dialog([&](HWND dialog) {
    AutomationClick(dialog, 2082);
    lastHelp();
    std::strcpy(helpFile, "C:\\TarvoWin32\\Help\\TerminalManufacturer.chm");  // the strip editor's run
    SendMessageA(dialog, WM_HELP, 0, 0);
    lastHelp();
    AutomationClick(dialog, IDCANCEL);
  });
  terminalcatalogue::StripEditorHelpFileBind(nullptr);
  EXPECT_EQ(shown, (std::vector<std::string>{"help C:\\TarvoWin32\\Help\\Disposition.chm 15 304",
                                             "help C:\\TarvoWin32\\Help\\TerminalManufacturer.chm 15 304"}));
}

TEST_F(StripEditorSettingsTest, TheTimeIsHeldToItsRangeAndOkTakesTheCopyOver) {
  terminalcatalogue::TerminalState().current = terminalcatalogue::TerminalStateDefaults();
  terminalcatalogue::TerminalState().current.workTime = 15;
  struct Case {
    const char* typed;
    int32_t taken;
  };
  const Case cases[] = {{"5", 10}, {"20000 [msec]", 10000}, {"x", 10}, {"420", 420}};
  for (const Case& c : cases) {
    Dialog([&](HWND dialog) {
      AutomationSetText(dialog, 32112, c.typed);
      SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(32112, EN_KILLFOCUS), 0);
      EXPECT_EQ(Text(dialog, 32112), std::to_string(c.taken) + " [msec]") << c.typed;
      AutomationClick(dialog, IDOK);
    });
    EXPECT_EQ(terminalcatalogue::TerminalState().current.workTime, c.taken) << c.typed;
  }
  // The steps of 5 stop at the ends; the two buttons jump to them.
  terminalcatalogue::TerminalState().current.workTime = 12;
  Dialog([&](HWND dialog) {
    AutomationClick(dialog, 32312);
    EXPECT_EQ(Text(dialog, 32112), "10 [msec]");
    AutomationClick(dialog, 32212);
    EXPECT_EQ(Text(dialog, 32112), "15 [msec]");
    AutomationClick(dialog, 32114);
    AutomationClick(dialog, 32212);
    EXPECT_EQ(Text(dialog, 32112), "10000 [msec]");
    AutomationClick(dialog, 32111);  // hover information off: its controls go grey
    EXPECT_FALSE(Enabled(dialog, 32112));
    EXPECT_FALSE(Enabled(dialog, 32114));
    AutomationClick(dialog, IDOK);
  });
  EXPECT_EQ(terminalcatalogue::TerminalState().current.workTime, 10000);
  EXPECT_EQ(terminalcatalogue::TerminalState().current.isWorkArea, 0);
}

TEST_F(StripEditorSettingsTest, AChangedColourIsTheOnlyKeyTheSaveWrites) {
  terminalcatalogue::TerminalState().current = terminalcatalogue::TerminalStateDefaults();
  terminalcatalogue::TerminalState().saved = terminalcatalogue::TerminalStateDefaults();
  AutomationAnswerChooseColor(0x00112233);
  Dialog([&](HWND dialog) {
    AutomationClick(dialog, 32220);
    AutomationClick(dialog, IDOK);
  });
  EXPECT_EQ(terminalcatalogue::TerminalState().current.backColor, 0x00112233);
  // Naming a settings file makes the settings layer write every key; after its first
  // writes only changes go out.
  SettingsForceWriteOff();
  Ini("");
  terminalcatalogue::TerminalStateSave();
  const std::string ini = IniText();
  EXPECT_NE(ini.find("[TerminalState]"), std::string::npos) << ini;
  EXPECT_NE(ini.find("BackColor=" + std::to_string(0x00112233)), std::string::npos) << ini;
  for (const char* key : {"WorkTime", "AktionMod", "TextColorType", "TerminalLong", "ErrMapWrite"})
    EXPECT_EQ(ini.find(key), std::string::npos) << key << "\n" << ini;
  // Saved again with nothing changed: nothing more is written.
  Ini("");
  terminalcatalogue::TerminalStateSave();
  EXPECT_EQ(IniText().find("BackColor"), std::string::npos);
}

}  // namespace
