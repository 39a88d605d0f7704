// The folder box on a drive of the test's: the confirmed folders reach the system paths
// record and the "system" keys of the main ini file under the key of the project's
// kind, a cancel changes nothing, and one of the work and central folders stays in use.
#include "settings/path_box.h"

#include <vector>

#include "appl_dll_vez_mu.h"
#include "settings_fixture.h"
#include "win32_gdi_shell.h"

namespace {

constexpr char kIni[] = "C:\\TarvoWin32\\Tarvo.ini";

class PathBoxTest : public SettingsBoxTest {
 protected:
  void SetUp() override {
    SettingsBoxTest::SetUp();
    HostMade(kIni);
    std::memset(paths_, 0, sizeof paths_);
    std::strcpy(paths_ + 18, "C:\\Kozponti\\");
    std::strcpy(paths_ + 82, "C:\\TarvoWin32\\Data\\");
    std::strcpy(paths_ + 146, "C:\\TarvoWin32\\Projects\\");
    ell_->SystemPaths = reinterpret_cast<uint8_t*>(paths_);
  }
  static int Open(HWND owner) {
    settings::PathBoxChanges changes;
    const int result = settings::PathBoxOpen(owner, changes);
    last_ = changes;
    return result;
  }
  static INT_PTR Box(HWND owner) { return Open(owner); }
  std::string Key(const char* section, const char* key) {
    char text[128] = "";
    GetPrivateProfileStringA(section, key, "-", text, sizeof text, kIni);
    return text;
  }
  char paths_[881];
  static settings::PathBoxChanges last_;
};
settings::PathBoxChanges PathBoxTest::last_;

TEST_F(PathBoxTest, ACentralFolderGoesIntoTheRecordAndUnderTheKeyOfTheProjectsKind) {
  struct Case {
    int kind;
    const char* utilityFolder;
    const char* key;
  } cases[] = {{0, "", "Center"}, {1, "C:\\Duno\\", "DUNO-Center"}, {2, "C:\\Pelo\\", "QXV-Center"}, {1, "", "Center"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    std::filesystem::remove(drive_ / "TarvoWin32/Tarvo.ini");
    ell_->SingleLineProjectKind = c.kind;
    std::strcpy(ell_->UtilityCentreFolder, c.utilityFolder);
    std::strcpy(paths_ + 18, "C:\\Kozponti\\");
    EXPECT_EQ(Run("SetPathBox", Box, {Type(15103, "C:\\Uj\\"), Click(IDOK)}), 0);
    EXPECT_TRUE(last_.central && !last_.project && !last_.work);
    EXPECT_EQ(Key("system", c.key), "C:\\Uj\\");
    EXPECT_EQ(Key("system", "Data"), "C:\\TarvoWin32\\Data\\");
    const bool own = c.utilityFolder[0] != 0;
    EXPECT_STREQ(own ? ell_->UtilityCentreFolder : paths_ + 18, "C:\\Uj\\");
  }
}

TEST_F(PathBoxTest, CancelChangesNoFolderAndNoKey) {
  EXPECT_EQ(Run("SetPathBox", Box,
                                 {Type(15101, "C:\\Mas\\"), Click(1617), Click(16801), Click(IDCANCEL)}),
            1);
  EXPECT_STREQ(paths_ + 146, "C:\\TarvoWin32\\Projects\\");
  EXPECT_FALSE(std::filesystem::exists(drive_ / "TarvoWin32/Tarvo.ini"));
}

// F1 opens the box's own page of the settings help.
TEST_F(PathBoxTest, HelpOpensItsTopicOfTheSettingsHelp) {
  ShellLogClear();
  Run("SetPathBox", Box, {Look([](HWND d) { SendMessageA(d, WM_HELP, 0, 0); }), Click(IDCANCEL)});
  ASSERT_GE(ShellLogCount(), 1);
  char line[300] = {};
  ShellLogGet(0, line, sizeof line);
  // The help folder lies under the installation root, which this test's host leaves open.
  EXPECT_TRUE(std::string(line).starts_with("help ")) << line;
  EXPECT_TRUE(std::string(line).ends_with("TarvoWin32\\Help\\Settings.chm 15 100")) << line;
}

// A folder's history takes a text only from its add button: a folder typed and
// confirmed is used, not remembered.
TEST_F(PathBoxTest, AFoldersHistoryIsWrittenOnlyByItsAddButton) {
  auto history = [this](const char* key) {
    char text[128] = "";
    GetPrivateProfileStringA("ProjectPaths", key, "-", text, sizeof text,
                             "C:\\TarvoWin32\\UserSettings\\UserSettings.ini");
    return std::string(text);
  };
  EXPECT_EQ(Run("SetPathBox", Box, {Type(15101, "C:\\Gepelt\\"), Click(IDOK)}), 0);
  EXPECT_EQ(history("Modul0"), "-");
  EXPECT_EQ(Run("SetPathBox", Box, {Type(15101, "C:\\Megjegyzett\\"), Click(32301), Click(IDOK)}), 0);
  EXPECT_EQ(history("Modul0"), "C:\\Megjegyzett\\");
  EXPECT_EQ(history("Modul1"), "-");
}

TEST_F(PathBoxTest, TheWorkAndTheCentralFolderCannotBothBeSwitchedOff) {
  std::vector<std::pair<bool, bool>> seen;
  auto look = [&](HWND d) {
    seen.push_back({IsDlgButtonChecked(d, 1617) == BST_CHECKED, IsDlgButtonChecked(d, 1622) == BST_CHECKED});
  };
  Run("SetPathBox", Box,
                       {Click(1622), Look(look), Click(1617), Look(look), Click(1622), Look(look), Click(IDOK)});
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0], std::make_pair(true, false));
  EXPECT_EQ(seen[1], std::make_pair(false, true));   // the central came back on
  EXPECT_EQ(seen[2], std::make_pair(true, false));   // and the work folder in its turn
  EXPECT_EQ(Key("DataHandle", "IsCenter"), "0");
  EXPECT_EQ(Key("DataHandle", "IsWork"), "-");       // as it was
}

// The central folder switched off takes its row with it: the folder, its browse button,
// its option, shown unchecked, and its history buttons; the option keeps its stored
// value when the box is confirmed.
TEST_F(PathBoxTest, AFolderSwitchedOffTakesItsWholeRowAndKeepsItsOption) {
  std::vector<bool> enabled;
  bool optionShown = true;
  Run("SetPathBox", Box, {Click(1622), Look([&](HWND d) {
                            for (int id : {15103, 15113, 16803, 32203, 32303}) enabled.push_back(Enabled(d, id));
                            optionShown = IsDlgButtonChecked(d, 16803) == BST_CHECKED;
                          }),
                          Click(IDOK)});
  EXPECT_EQ(enabled, std::vector<bool>(5, false));
  EXPECT_FALSE(optionShown);
  EXPECT_EQ(Key("DataHandle", "Center"), "-");
  EXPECT_EQ(Key("DataHandle", "IsCenter"), "0");
}

// Each browse button opens the picker over its folder; the folder the designer went into
// comes back ending with "\" and is what the box confirms, and a cancelled picker
// leaves the typed folder.
TEST_F(PathBoxTest, ThePickerGivesTheFolderItWasInEndedWithABackslash) {
  struct Case {
    int button;
    const char* answer;
    int record;
    const char* confirmed;
  } cases[] = {{15111, "C:\\Masik\\Projektek\\", 146, "C:\\Masik\\Projektek\\"},
               {15112, "C:\\Adatok\\Uj\\valami.txt", 82, "C:\\Adatok\\Uj\\"},
               {15113, nullptr, 18, "C:\\Kozponti\\"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    AutomationAnswerFileDialog("GetOpenFileNameA", c.answer);
    EXPECT_EQ(Run("SetPathBox", Box, {Click(c.button), Click(IDOK)}), 0);
    EXPECT_STREQ(paths_ + c.record, c.confirmed);
  }
  EXPECT_EQ(Key("system", "Project"), "C:\\Masik\\Projektek\\");
  EXPECT_EQ(Key("system", "Data"), "C:\\Adatok\\Uj\\");
  EXPECT_FALSE(last_.any());  // the last run, whose picker was cancelled
}

}  // namespace
