// The user state primitives, the start-up read and the system state file.
#include "../../shell/tests/shell_fixture.h"
#include "user_state.h"

#include "platform_file_faults.h"
#include "platform_paths.h"
#include "write_faults.h"

namespace {

std::string IniValue(const char* group, const char* key) {
  char text[64] = {};
  GetPrivateProfileStringA(group, key, "<none>", text, sizeof text, "C:\\TarvoWin32\\Q_win.ini");
  return text;
}

TEST_F(ShellTest, UserStateValuesAreClampedOrDefaultedOnReading) {
  struct Case {
    const char* stored;   // "" for a missing key
    double expected;
  } cases[] = {{"9", 5.0}, {"", 0.7}, {"0.05", 0.1}, {"abc", 0.1}, {"2,5", 2.0}, {"1.7", 1.7}};
  for (const Case& c : cases) {
    WriteIni(std::string("[Grafika]\r\n") + (c.stored[0] ? std::string("MinPixelPerMm=") + c.stored : "") + "\r\n");
    UserStateSync(0);
    EXPECT_DOUBLE_EQ(host_->MinPixelPerMm, c.expected) << c.stored;
  }
}

TEST_F(ShellTest, OnlyChangedKeysAreWrittenBack) {
  WriteIni("[Cursor]\r\nCursorSize=20\r\n");
  UserStateSync(0);
  EXPECT_EQ(host_->CursorSize, 20);
  EXPECT_EQ(host_->MouseModeBits & 0x1, 0x1);   // "FloatingMenu" defaults to "+"
  UserStateSync(1);
  // Nothing changed: a missing flag whose default matches is not written.
  EXPECT_EQ(IniValue("UserState", "AllLinesThin"), "<none>");
  EXPECT_EQ(IniValue("Track", "Time"), "<none>");
  host_->AllLinesThin = 1;
  host_->MouseModeBits &= ~0x1;
  host_->CursorSize = 24;
  host_->ModificationColor = RGB(1, 2, 3);
  UserStateSync(1);
  EXPECT_EQ(IniValue("UserState", "AllLinesThin"), "+");
  EXPECT_EQ(IniValue("EgerKezeles", "FloatingMenu"), "-");
  EXPECT_EQ(IniValue("Cursor", "CursorSize"), "24");
  EXPECT_EQ(IniValue("ModificColor", "G-Value"), "2");
  UserStateSync(0);
  EXPECT_EQ(host_->ModificationColor, RGB(1, 2, 3));
}

TEST_F(ShellTest, PointModeKeysAndTextsRoundTrip) {
  WriteIni("[PontMod]\r\nModRacs=-\r\n[TextSearch]\r\nText=keresett\r\n");
  UserStateSync(0);
  EXPECT_STREQ(host_->TextSearchText, "keresett");
  std::strcpy(host_->TextSearchText, "masik");
  UserStateSync(1);
  EXPECT_EQ(IniValue("TextSearch", "Text"), "masik");
  EXPECT_EQ(IniValue("PontMod", "ModSzabad"), "<none>");
  EXPECT_EQ(IniValue("PontMod", "ModRacs"), "-");
}

TEST_F(ShellTest, StateFileOfAnotherVersionIsRewrittenWithTheCurrentHeader) {
  WriteIni("");
  ASSERT_EQ(GetSystemData(), 0);
  WriteFile("TarvoWin32/TarvoWin32.Ini", std::string("SystemState=V8.30") + '\0' +
                                             std::string(SYSTEM_STATE_IMAGE_SIZE, '\x7f'));
  SystemInicialization();
  EXPECT_EQ(SystemStateLoad(), 1);
  const std::string file = ReadFile("TarvoWin32/TarvoWin32.Ini");
  ASSERT_EQ(file.size(), 18u + SYSTEM_STATE_IMAGE_SIZE);
  EXPECT_EQ(file.substr(0, 18), std::string("SystemState=V8.40") + '\0');
  EXPECT_EQ(file[18], 1);   // the save flag
  // A short file of the right version leaves the defaults whole.
  WriteFile("TarvoWin32/TarvoWin32.Ini", std::string("SystemState=V8.40") + '\0' + "xyz");
  EXPECT_EQ(SystemStateLoad(), 1);
  EXPECT_STREQ(reinterpret_cast<const char*>(&state()) + 33, "RAJZ");
}

TEST_F(ShellTest, StateIsSavedWholeAndAFrozenStateIsLeftAlone) {
  WriteIni("");
  ASSERT_EQ(GetSystemData(), 0);
  auto* bytes = reinterpret_cast<uint8_t*>(&state());
  std::memcpy(bytes + 33, "SAJAT", 6);
  SystemShutdown();
  ASSERT_EQ(GetSystemData(), 0);
  EXPECT_STREQ(reinterpret_cast<const char*>(bytes + 33), "SAJAT");
  // Freeze: the flag goes to the file once, nothing else is written.
  std::memset(bytes, 0, 4);
  std::memcpy(bytes + 33, "MASIK", 6);
  host_->CursorSize = 40;
  SystemShutdown();
  std::string file = ReadFile("TarvoWin32/TarvoWin32.Ini");
  EXPECT_EQ(file[18], 0);
  EXPECT_EQ(file.substr(18 + 33, 5), "SAJAT");
  EXPECT_EQ(IniValue("Cursor", "CursorSize"), "<none>");
  ASSERT_EQ(GetSystemData(), 0);
  WriteFile("TarvoWin32/TarvoWin32.Ini", file.substr(0, 18 + 33) + "HARMA" + file.substr(18 + 38));
  SystemShutdown();
  EXPECT_EQ(ReadFile("TarvoWin32/TarvoWin32.Ini").substr(18 + 33, 5), "HARMA");
}

// The state file is written beside its place: a full disk at its first byte or in its
// middle keeps the state saved before byte for byte, and the box names the file.
TEST_F(ShellTest, AStateFileThatCannotBeWrittenKeepsTheStateSavedBefore) {
  WriteIni("");
  ASSERT_EQ(GetSystemData(), 0);
  auto* bytes = reinterpret_cast<uint8_t*>(&state());
  std::memcpy(bytes + 33, "SAJAT", 6);
  ASSERT_EQ(SystemStateSave(), 0);
  const std::string saved = ReadFile("TarvoWin32/TarvoWin32.Ini");
  std::memcpy(bytes + 33, "MASIK", 6);
  ExpectWriteFaultsKeepTheOldFile(
      drive_.Linux("TarvoWin32/TarvoWin32.Ini"), "TarvoWin32.Ini", 4000, [] { EXPECT_EQ(SystemStateSave(), 1); },
      saved);
  SystemShutdown();
}

// A folder standing where the state file belongs: the box at the read and at the save
// names the file's place on this computer, not the drive's Windows path.
TEST_F(ShellTest, AStateFileThatCannotBeOpenedIsNamedByItsPlace) {
  WriteIni("");
  ASSERT_EQ(GetSystemData(), 0);
  std::filesystem::remove(drive_.Linux("TarvoWin32/TarvoWin32.Ini"));
  std::filesystem::create_directory(drive_.Linux("TarvoWin32/TarvoWin32.Ini"));
  AutomationLogClear();
  EXPECT_EQ(SystemStateLoad(), 1);
  const std::string place = PlatformShownPath(drive_.Linux("TarvoWin32/TarvoWin32.Ini"));
  int boxes = 0;
  for (int i = AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0); i >= 0;
       i = AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, i + 1), ++boxes) {
    AutomationEvent box{};
    ASSERT_TRUE(AutomationLogGet(i, &box));
    EXPECT_NE(std::string(box.text).find("\"" + place + "\" fájl nem nyitható meg"), std::string::npos) << box.text;
    EXPECT_EQ(std::string(box.text).find(":\\"), std::string::npos) << box.text;
  }
  EXPECT_EQ(boxes, 2) << "the read and the save that follows it";
  SystemShutdown();
  std::filesystem::remove(drive_.Linux("TarvoWin32/TarvoWin32.Ini"));
}

TEST_F(ShellTest, ASmallSavedWindowOpensMaximised) {
  WriteIni("[WindowSize]\r\nTop=100\r\nLeft=100\r\nRight=250\r\nBottom=250\r\n");
  UserStateSync(0);
  UserStateSync(1);
  // Its frame just outside the work area on every side: the client area fills it.
  const int fx = GetSystemMetrics(SM_CXFRAME), fy = GetSystemMetrics(SM_CYFRAME);
  EXPECT_EQ(IniValue("WindowSize", "Left"), std::to_string(-fx));
  EXPECT_EQ(IniValue("WindowSize", "Top"), std::to_string(-fy));
  EXPECT_EQ(IniValue("WindowSize", "Right"), std::to_string(GetSystemMetrics(SM_CXMAXIMIZED) - fx));
  EXPECT_EQ(IniValue("WindowSize", "Bottom"), std::to_string(GetSystemMetrics(SM_CYMAXIMIZED) - fy));
}

}  // namespace
