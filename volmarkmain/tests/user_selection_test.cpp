// The designer and user selection: the code checked against the salted hash of the
// user list, the rights level from the level letters, the title-block names, and the
// question switched off only where the installation allows it.
#include <gtest/gtest.h>

#include "cp1250.h"
#include "start/user_codes.h"
#include "volmark_fixture.h"

using namespace modulekit;

namespace {

using volmark::RightsLevelOf;
using volmark::UserCodeCheck;
using volmark::UserCodeResult;

// A work factor far below the product's keeps the tests quick; the product's own is
// checked once below.
constexpr int kQuickWork = 1000;

TEST(UserCodes, ANewUserSetsTheCodeWhichIsThenCheckedAndNeverStoredInTheClear) {
  TempDrive drive;
  std::filesystem::create_directories(drive.Linux("TarvoWin32"));
  const char* list = "C:\\TarvoWin32\\Users.ini";
  EXPECT_EQ(UserCodeCheck(list, "Kovács", "", kQuickWork), UserCodeResult::Empty);
  EXPECT_EQ(UserCodeCheck(list, "Kovács", "T1234", kQuickWork), UserCodeResult::Registered);
  EXPECT_EQ(UserCodeCheck(list, "Kovács", "T1234", kQuickWork), UserCodeResult::Accepted);
  EXPECT_EQ(UserCodeCheck(list, "Kovács", "A1234", kQuickWork), UserCodeResult::Wrong);
  EXPECT_EQ(UserCodeCheck(list, "Kovács", "t1234", kQuickWork), UserCodeResult::Wrong);
  EXPECT_EQ(UserCodeCheck(list, "Nagy", "A1234", kQuickWork), UserCodeResult::Registered);
  std::ifstream in(drive.Linux("TarvoWin32/Users.ini"));
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  // The codes' own letters are not hex digits, so a salt or hash never holds them.
  EXPECT_EQ(text.find("T1234"), std::string::npos);
  EXPECT_EQ(text.find("A1234"), std::string::npos);
  EXPECT_NE(text.find("pbkdf2-sha256:"), std::string::npos);
  // Two users with one code get different salts and hashes.
  const size_t first = text.find("pbkdf2"), second = text.find("pbkdf2", first + 1);
  EXPECT_NE(text.substr(first, 80), text.substr(second, 80));
  // A damaged or foreign entry matches no code.
  for (const char* entry : {"T1234", "pbkdf2-sha256:20000:zz:00", "md5:1:00:00", ""}) {
    WritePrivateProfileStringA("Codes", "Kovács", entry, list);
    EXPECT_NE(UserCodeCheck(list, "Kovács", "T1234", kQuickWork), UserCodeResult::Accepted) << entry;
  }
}

// An entry stored with the earlier work factor of 20,000 (made outside the program) is
// still taken, and the next login that gives its code stores it at the current factor;
// a wrong code changes nothing, and an entry is never made weaker.
TEST(UserCodes, AnEntryOfTheEarlierWorkFactorIsTakenAndStrengthenedAtTheNextLogin) {
  TempDrive drive;
  std::filesystem::create_directories(drive.Linux("TarvoWin32"));
  const char* list = "C:\\TarvoWin32\\Users.ini";
  const char* earlier =
      "pbkdf2-sha256:20000:000102030405060708090a0b0c0d0e0f:"
      "12a3f73a75719f9f4f5c3222fd64c632d1d789af4c996ed76de8425f9a302fbb";
  WritePrivateProfileStringA("Codes", "Kovács", earlier, list);
  auto entry = [&] {
    char text[256] = {};
    GetPrivateProfileStringA("Codes", "Kovács", "", text, sizeof text, list);
    return std::string(text);
  };
  EXPECT_EQ(UserCodeCheck(list, "Kovács", "A1234", 30000), UserCodeResult::Wrong);
  EXPECT_EQ(entry(), earlier);
  EXPECT_EQ(UserCodeCheck(list, "Kovács", "T1234", 30000), UserCodeResult::Accepted);
  const std::string strengthened = entry();
  EXPECT_EQ(strengthened.rfind("pbkdf2-sha256:30000:", 0), 0u) << strengthened;
  EXPECT_EQ(strengthened.find("000102030405060708090a0b0c0d0e0f"), std::string::npos);
  EXPECT_EQ(UserCodeCheck(list, "Kovács", "T1234", 30000), UserCodeResult::Accepted);
  EXPECT_EQ(UserCodeCheck(list, "Kovács", "t1234", 30000), UserCodeResult::Wrong);
  EXPECT_EQ(UserCodeCheck(list, "Kovács", "T1234", kQuickWork), UserCodeResult::Accepted);
  EXPECT_EQ(entry(), strengthened);
}

// Without a setting of its own the program stores 600,000 rounds of PBKDF2-SHA256.
TEST(UserCodes, TheProgramsOwnWorkFactorIsTheCurrentRecommendation) {
  TempDrive drive;
  std::filesystem::create_directories(drive.Linux("TarvoWin32"));
  const char* list = "C:\\TarvoWin32\\Users.ini";
  EXPECT_EQ(UserCodeCheck(list, "Nagy", "E77"), UserCodeResult::Registered);
  char text[256] = {};
  GetPrivateProfileStringA("Codes", "Nagy", "", text, sizeof text, list);
  EXPECT_EQ(std::string(text).rfind("pbkdf2-sha256:600000:", 0), 0u) << text;
  EXPECT_EQ(UserCodeCheck(list, "Nagy", "E77"), UserCodeResult::Accepted);
}

TEST(UserCodes, TheLevelLettersGiveTheLevelsInTheirOrderComparedExactly) {
  struct Case {
    const char* code;
    uint8_t level;
  } cases[] = {{"A1", 4}, {"T1", 3}, {"E1", 1}, {"V1", 0}, {"v1", 4}, {"X", 4}, {"", 4}};
  for (const Case& c : cases) EXPECT_EQ(RightsLevelOf(c.code, "ATEV"), c.level) << c.code;
}

TEST_F(VolmarkTest, AWrongCodeLeavesTheShellNotReadyAndEveryCommandRefused) {
  Start();
  EXPECT_EQ(Ok(300), 0);
  Stop();
  Start("", "Kovács Péter", "T9999");
  EXPECT_GE(AutomationLogFind(AUTOMATION_DIALOG, "VolmarkBox", 0), 0);
  EXPECT_EQ(ell()->Identification.RightsLevel, 0);
  EXPECT_EQ(Ok(300), 1);
  EXPECT_EQ(Ok(103), 0);
  // Not ready: the save does nothing and keeps nothing from closing.
  EXPECT_EQ(SubSystemSaveCall(1), 0);
}

// In difference mode the selected designer's name goes into the base's record-write
// block, which stamps every record written.
TEST_F(VolmarkTest, InDifferenceModeTheDesignerSignsTheRecordsWritten) {
  Start("[system]\r\nDiffrent=Yes\r\n", "Kovács Péter", "T1234");
  ASSERT_NE(host_->RecordWriteBlock, nullptr);
  EXPECT_STREQ(reinterpret_cast<const char*>(host_->RecordWriteBlock + 4), "Kovács Péter"_cp.c_str());
}

TEST_F(VolmarkTest, PasswordNoSkipsTheQuestionOnlyWhereTheInstallationAllowsIt) {
  Start("[User]\r\nName=Kovács Péter\r\nPassword=No\r\n"_cp.c_str(), "Kovács Péter", "V1");
  EXPECT_GE(AutomationLogFind(AUTOMATION_DIALOG, "UserProtect", 0), 0);
  EXPECT_EQ(ell()->Identification.RightsLevel, 0);
  Stop();
  AutomationReset();
  Start("[User]\r\nName=Kovács Péter\r\nPassword=No\r\nNoPasswordAllowed=Yes\r\n"_cp.c_str(), "", "");
  EXPECT_LT(AutomationLogFind(AUTOMATION_DIALOG, "UserProtect", 0), 0);
  EXPECT_EQ(ell()->Identification.RightsLevel, 4);
  EXPECT_STREQ(ell()->Identification.UserName, "Kovács Péter"_cp.c_str());
  EXPECT_EQ(Ok(300), 0);
}

TEST_F(VolmarkTest, TheQuestionIsSwitchedOffByItsBoxOnlyWhereAllowed) {
  answer_.clicks = {32105};
  Start();
  char value[8] = {};
  GetPrivateProfileStringA("User", "Password", "", value, sizeof value, "C:\\TarvoWin32\\Q_win.ini");
  EXPECT_STREQ(value, "");
  Stop();
  Start("[User]\r\nNoPasswordAllowed=Yes\r\n");
  GetPrivateProfileStringA("User", "Password", "", value, sizeof value, "C:\\TarvoWin32\\Q_win.ini");
  EXPECT_STREQ(value, "No");
}

TEST_F(VolmarkTest, OnlyTheChangedTitleBlockNameIsWritten) {
  WriteFile("TarvoWin32/UserSettings/PlansName.ini",
            "[Users]\r\nBoss=Fekete Anna\r\nFirstDesigner=Kiss Béla\r\nController=Szabó Éva\r\n"
            "Editor=Tóth Ede\r\n[Controller]\r\nModul0=Szabó Éva\r\nModul1=Varga Ödön\r\n"_cp.c_str());
  answer_.texts = {{2054, "Varga Ödön"}};
  Start("[User]\r\nName=Kovács Péter\r\n"_cp.c_str());
  const EllIdentification& id = ell()->Identification;
  EXPECT_STREQ(id.Boss, "Fekete Anna");
  EXPECT_STREQ(id.Controller, "Varga Ödön"_cp.c_str());
  const std::string file = ReadFile("TarvoWin32/UserSettings/PlansName.ini");
  EXPECT_NE(file.find("Controller=" + std::string("Varga Ödön"_cp.c_str())), std::string::npos);
  EXPECT_NE(file.find("FirstDesigner=" + std::string("Kiss Béla"_cp.c_str())), std::string::npos);
  EXPECT_NE(file.find("Boss=Fekete Anna"), std::string::npos);
}

// The installation may set the rounds of new entries; a setting out of range is not
// taken.
TEST_F(VolmarkTest, TheInstallationsWorkFactorMakesTheNewEntries) {
  Start("[UserCodes]\r\nWorkFactor=2000\r\n");
  char entry[256] = {};
  GetPrivateProfileStringA("Codes", "Kovács Péter"_cp.c_str(), "", entry, sizeof entry,
                           "C:\\TarvoWin32\\UserSettings\\Users.ini");
  EXPECT_EQ(std::string(entry).rfind("pbkdf2-sha256:2000:", 0), 0u) << entry;
  EXPECT_EQ(volmark::UserCodeWorkFactorOf(999), 600000);
  EXPECT_EQ(volmark::UserCodeWorkFactorOf(10000001), 600000);
  EXPECT_EQ(volmark::UserCodeWorkFactorOf(1000), 1000);
}

TEST_F(VolmarkTest, ANameFromTheAccountIsNeverWrittenBack) {
  Start("[User]\r\nName=*\r\n", nullptr, "T1234");
  EXPECT_NE(ell()->Identification.UserName[0], 0);
  char value[32] = {};
  GetPrivateProfileStringA("User", "Name", "", value, sizeof value, "C:\\TarvoWin32\\Q_win.ini");
  EXPECT_STREQ(value, "*");
}

}  // namespace

namespace {

TEST_F(VolmarkTest, RoleHistoriesTakeNewNamesAndLoseRemovedOnes) {
  WriteFile("TarvoWin32/UserSettings/PlansName.ini",
            "[Boss]\r\nModul0=Fekete Anna\r\nModul1=Horvath Gabor\r\n[Editor]\r\nModul0=Toth Ede\r\n");
  answer_.texts = {{2052, "Kiss Bela"}, {2055, "Senki"}};
  answer_.clicks = {32301, 32204};  // the new boss added; a name not listed removed: nothing changes
  Start();
  const std::string file = ReadFile("TarvoWin32/UserSettings/PlansName.ini");
  EXPECT_NE(file.find("Modul2=Kiss Bela"), std::string::npos) << file;
  EXPECT_NE(file.find("Modul0=Toth Ede"), std::string::npos) << file;
  EXPECT_STREQ(ell()->Identification.Boss, "Kiss Bela");
  EXPECT_STREQ(ell()->Identification.Editor, "Senki");
}

// The selection covers the start window: the OK button keeps its margins at the bottom
// right and the switch-off box stands at the top right above it; resting on a list
// button or on the box opens its tip, resting elsewhere none.
struct SelectionSeen {
  RECT client{}, ok{}, box{}, margins{};
  std::vector<std::pair<int, bool>> tips;
};
SelectionSeen g_Seen;

RECT InDialog(HWND dialog, int id) {
  RECT r{};
  GetWindowRect(GetDlgItem(dialog, id), &r);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

TEST_F(VolmarkTest, TheSelectionKeepsItsButtonsAtItsEdgesAndTheirTipsShow) {
  g_Seen = {};
  answer_.inspect = [](HWND dialog) {
    GetClientRect(dialog, &g_Seen.client);
    g_Seen.ok = InDialog(dialog, IDOK);
    g_Seen.box = InDialog(dialog, 32105);
    g_Seen.margins = {0, 0, 264 - 257, 186 - 180};  // the template's margins of the OK button
    MapDialogRect(dialog, &g_Seen.margins);
    for (int id : {32301, 32204, 32105, 102, 2053}) {
      SendMessageA(dialog, WM_SETCURSOR, reinterpret_cast<WPARAM>(GetDlgItem(dialog, id)),
                   MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
      SendMessageA(dialog, WM_TIMER, TOOLTIP_TIMER, 0);
      HWND tip = FindWindowA("TarvoToolTipWnd", nullptr);
      g_Seen.tips.emplace_back(id, tip && IsWindowVisible(tip));
      SendMessageA(dialog, WM_MOUSEACTIVATE, 0, 0);
    }
  };
  Start();
  const SelectionSeen& s = g_Seen;
  EXPECT_NEAR(s.client.right - s.ok.right, s.margins.right, 1);
  EXPECT_NEAR(s.client.bottom - s.ok.bottom, s.margins.bottom, 1);
  EXPECT_EQ(s.box.right, s.ok.right);
  EXPECT_GE(s.box.right - s.box.left, s.ok.right - s.ok.left);
  EXPECT_LT(s.box.bottom, s.ok.top);
  const std::vector<std::pair<int, bool>> tips = {{32301, true}, {32204, true}, {32105, true}, {102, false}, {2053, false}};
  EXPECT_EQ(s.tips, tips);
}

}  // namespace
