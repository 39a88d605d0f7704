// Message boxes and beeps under automation: default buttons, registered answers and
// policies, and the log that tests read in UTF-8; a program's own message box dialog
// answered alike.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "cp1250.h"
#include "win32_automation.h"
#include "win32_status_echo.h"
#include "win32_user.h"

namespace {

class MessageBox : public ::testing::Test {
 protected:
  void SetUp() override { AutomationReset(); }
  void TearDown() override { AutomationReset(); }
};

AutomationEvent LastEvent() {
  AutomationEvent e{};
  EXPECT_TRUE(AutomationLogGet(AutomationLogCount() - 1, &e));
  return e;
}

}  // namespace

TEST_F(MessageBox, UnansweredBoxPressesItsDefaultButton) {
  struct Case {
    UINT type;
    int expected;
  } cases[] = {
      {MB_OK, IDOK},
      {MB_OK | MB_DEFBUTTON2, IDOK},  // no second button: the first is the default
      {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, IDIGNORE},
      {MB_YESNOCANCEL | MB_ICONQUESTION, IDYES},
      {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
      {MB_YESNO | MB_DEFBUTTON2 | MB_ICONSTOP, IDNO},
      {MB_RETRYCANCEL, IDRETRY},
      {MB_CANCELTRYCONTINUE | MB_DEFBUTTON3, IDCONTINUE},
      {MB_YESNO | MB_HELP | MB_DEFBUTTON3, IDYES},  // Help never closes the box
      {MB_OKCANCEL | MB_DEFBUTTON4, IDOK},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MessageBoxA(nullptr, "x", "y", c.type), c.expected) << std::hex << c.type;
    EXPECT_EQ(LastEvent().result, c.expected);
    EXPECT_EQ(LastEvent().flags, c.type);
  }
}

TEST_F(MessageBox, AnswersMatchTextLatestFirstAndMustNameAButton) {
  AutomationAnswerMessageBox("törölni", IDNO);
  AutomationAnswerMessageBox("rajzot", IDYES);
  EXPECT_EQ(MessageBoxA(nullptr, "Valóban törölni akarja a rajzot?"_cp, "Törlés"_cp, MB_YESNO),
            IDYES);
  EXPECT_EQ(MessageBoxA(nullptr, "Valóban törölni akarja?"_cp, "Törlés"_cp, MB_YESNO), IDNO);
  // A box without a No button ignores the answer and keeps its default.
  EXPECT_EQ(MessageBoxA(nullptr, "Nem lehet törölni!"_cp, nullptr, MB_OK), IDOK);
  EXPECT_EQ(MessageBoxA(nullptr, "Más kérdés"_cp, nullptr, MB_YESNO | MB_DEFBUTTON2), IDNO);
}

TEST_F(MessageBox, PolicySeesUtf8TextsAndMayLeaveTheDefault) {
  struct Seen {
    std::string text, caption;
    UINT type = 0;
  } seen;
  AutomationSetMessageBoxPolicy(
      [](const char* text, const char* caption, UINT type, void* context) {
        auto* s = static_cast<Seen*>(context);
        s->text = text;
        s->caption = caption;
        s->type = type;
        return std::string(text).find("Mentés") != std::string::npos ? IDCANCEL : 0;
      },
      &seen);
  EXPECT_EQ(MessageBoxA(nullptr, "Mentés?"_cp, "Kérdés"_cp, MB_YESNOCANCEL | MB_ICONQUESTION),
            IDCANCEL);
  EXPECT_EQ(seen.text, "Mentés?");
  EXPECT_EQ(seen.caption, "Kérdés");
  EXPECT_EQ(seen.type, MB_YESNOCANCEL | MB_ICONQUESTION);
  EXPECT_EQ(MessageBoxA(nullptr, "Folytatja?", "K", MB_YESNO | MB_DEFBUTTON2), IDNO);
  // A registered answer comes before the policy.
  AutomationAnswerMessageBox("Mentés", IDNO);
  EXPECT_EQ(MessageBoxA(nullptr, "Mentés?"_cp, "Kérdés"_cp, MB_YESNOCANCEL), IDNO);
}

TEST_F(MessageBox, LogHoldsBoxesAndBeepsInOrder) {
  MessageBeep(MB_ICONEXCLAMATION);
  MessageBoxA(nullptr, "Az adatbázis nem nyitható meg!"_cp, "Segbase hiba"_cp, MB_ICONSTOP);
  MessageBoxA(nullptr, "Kész.", nullptr, MB_OK);
  MessageBeep(0xFFFFFFFFu);
  ASSERT_EQ(AutomationLogCount(), 4);
  AutomationEvent e{};
  ASSERT_TRUE(AutomationLogGet(0, &e));
  EXPECT_EQ(e.kind, AUTOMATION_BEEP);
  EXPECT_EQ(e.flags, MB_ICONEXCLAMATION);
  ASSERT_TRUE(AutomationLogGet(1, &e));
  EXPECT_EQ(e.kind, AUTOMATION_MESSAGE_BOX);
  EXPECT_STREQ(e.text, "Az adatbázis nem nyitható meg!");
  EXPECT_STREQ(e.caption, "Segbase hiba");
  EXPECT_EQ(e.result, IDOK);
  ASSERT_TRUE(AutomationLogGet(2, &e));
  EXPECT_STREQ(e.caption, "Hiba");
  EXPECT_FALSE(AutomationLogGet(4, &e));
  EXPECT_FALSE(AutomationLogGet(-1, &e));

  EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "nem nyitható", 0), 1);
  EXPECT_EQ(AutomationLogFind(0, "Segbase", 0), 1);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_BEEP, nullptr, 1), 3);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_DIALOG, nullptr, 0), -1);
  AutomationLogClear();
  EXPECT_EQ(AutomationLogCount(), 0);
}

TEST_F(MessageBox, UnknownButtonSetFailsAsWindows) {
  SetLastError(0);
  EXPECT_EQ(MessageBoxA(nullptr, "x", "y", 7), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_MSGBOX_STYLE));
  EXPECT_EQ(AutomationLogCount(), 0);
}

namespace {

constexpr int IDC_SZOVEG = 1401, IDC_IGEN = 1402, IDC_NEM = 1403, IDC_MEGSE = 1404;

HMODULE Library() {
  static HMODULE module = static_cast<HMODULE>(dlopen(
      (std::string(TARVO_BUILD_ROOT) + "/../platform/user-tests/UserTestRc.dll").c_str(), RTLD_NOW));
  return module;
}

// A program's own message box: the text comes as the dialog's parameter, the type is
// a fixed question with No as the default.
constexpr UINT kOwnBoxType = MB_YESNOCANCEL | MB_DEFBUTTON2 | MB_ICONQUESTION;

INT_PTR CALLBACK OwnBoxProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_INITDIALOG) {
    SetDlgItemTextA(dlg, IDC_SZOVEG, reinterpret_cast<const char*>(lParam));
    static const AutomationBoxButton kButtons[] = {
        {IDYES, IDC_IGEN}, {IDNO, IDC_NEM}, {IDCANCEL, IDC_MEGSE}};
    EXPECT_TRUE(AutomationDialogIsMessageBox(dlg, IDC_SZOVEG, kOwnBoxType, kButtons, 3));
    return TRUE;
  }
  if (msg != WM_COMMAND) return FALSE;
  switch (LOWORD(wParam)) {
    case IDC_IGEN: EndDialog(dlg, IDYES); return TRUE;
    case IDC_NEM: EndDialog(dlg, IDNO); return TRUE;
    case IDC_MEGSE:
    case IDCANCEL: EndDialog(dlg, IDCANCEL); return TRUE;
  }
  return FALSE;
}

INT_PTR OwnBox(const char* text) {
  return DialogBoxParamA(Library(), "SajatUzenet", nullptr, OwnBoxProc,
                         reinterpret_cast<LPARAM>(text));
}

}  // namespace

TEST_F(MessageBox, OwnMessageBoxDialogIsLoggedAndAnsweredAsABox) {
  ASSERT_TRUE(Library());
  const auto question = "A(z) \"Minta.Raj\" rajz megváltozott. Menti a változásokat?"_cp;
  // Unanswered: the default button of its type.
  EXPECT_EQ(OwnBox(question.c_str()), IDNO);
  const int at = AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Menti a változásokat", 0);
  ASSERT_GE(at, 0);
  AutomationEvent e{};
  ASSERT_TRUE(AutomationLogGet(at, &e));
  EXPECT_STREQ(e.text, "A(z) \"Minta.Raj\" rajz megváltozott. Menti a változásokat?");
  EXPECT_STREQ(e.caption, "Saját üzenet");
  EXPECT_EQ(e.flags, kOwnBoxType);
  EXPECT_EQ(e.result, IDNO);
  // It stays a dialog in the log too, with the result it ended with.
  EXPECT_GT(AutomationLogFind(AUTOMATION_DIALOG, "SajatUzenet", 0), at);

  // Answers by its text, latest first; one naming a button it lacks leaves the default.
  struct Case {
    int answer;
    INT_PTR result;
  } cases[] = {{IDYES, IDYES}, {IDCANCEL, IDCANCEL}, {IDOK, IDNO}, {IDRETRY, IDNO}};
  for (const Case& c : cases) {
    AutomationReset();
    AutomationAnswerMessageBox("Ez nem az", IDYES);
    AutomationAnswerMessageBox("Menti", c.answer);
    EXPECT_EQ(OwnBox(question.c_str()), c.result) << c.answer;
    ASSERT_TRUE(AutomationLogGet(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Menti", 0), &e));
    EXPECT_EQ(e.result, c.result);
  }

  // The policy sees it as a box; a handler for every dialog does not take it.
  AutomationReset();
  std::string seen;
  AutomationSetMessageBoxPolicy(
      [](const char* text, const char*, UINT, void* context) {
        *static_cast<std::string*>(context) = text;
        return IDCANCEL;
      },
      &seen);
  AutomationAnswerDialog(nullptr, [](HWND dlg, const char*, void*) {
    AutomationClick(dlg, IDC_IGEN);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  EXPECT_EQ(OwnBox("Kilép?"_cp.c_str()), IDCANCEL);
  EXPECT_EQ(seen, "Kilép?");
}

TEST_F(MessageBox, HandlerForTheTemplateStillDrivesTheOwnBoxAsADialog) {
  ASSERT_TRUE(Library());
  AutomationAnswerMessageBox("", IDNO);
  AutomationAnswerDialog("SajatUzenet", [](HWND dlg, const char*, void*) {
    AutomationClick(dlg, IDC_MEGSE);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  EXPECT_EQ(OwnBox("Kilép?"_cp.c_str()), IDCANCEL);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0), -1);
  // Only a dialog can be one.
  HWND plain = CreateWindowExA(0, "Static", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  const AutomationBoxButton ok = {IDOK, IDOK};
  EXPECT_FALSE(AutomationDialogIsMessageBox(plain, 0, MB_OK, &ok, 1));
  DestroyWindow(plain);
}

// The log's lines go to the file a program names for them, or nowhere, while the log
// itself still holds every entry; a file that cannot be made changes nothing.
TEST_F(MessageBox, TheLogsLinesGoToTheFileNamedForThem) {
  const std::string path = ::testing::TempDir() + "automation_echo.log";
  ASSERT_TRUE(AutomationLogEchoTo(path.c_str()));
  MessageBoxA(nullptr, "Első doboz"_cp, "Próba"_cp, MB_OK);
  ASSERT_TRUE(AutomationLogEchoTo(""));
  MessageBoxA(nullptr, "Második doboz"_cp, "Próba"_cp, MB_OK);
  EXPECT_FALSE(AutomationLogEchoTo("/nincs/ilyen/mappa/automation.log"));
  ASSERT_TRUE(AutomationLogEchoTo(nullptr));
  std::ifstream in(path);
  const std::string lines((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(lines, "[message box] Próba: Első doboz -> 1\n");
  EXPECT_EQ(AutomationLogCount(), 2);
  std::remove(path.c_str());
}

// A box's line names the icon it shows after its answer, so that a run's log tells a
// question from a stop.
TEST_F(MessageBox, ABoxsLineNamesItsIcon) {
  const std::string path = ::testing::TempDir() + "automation_icons.log";
  ASSERT_TRUE(AutomationLogEchoTo(path.c_str()));
  for (const UINT icon : {MB_ICONSTOP, MB_ICONQUESTION, MB_ICONEXCLAMATION, MB_ICONINFORMATION, MB_USERICON})
    MessageBoxA(nullptr, "Doboz"_cp, "Próba"_cp, MB_OK | icon);
  ASSERT_TRUE(AutomationLogEchoTo(nullptr));
  std::ifstream in(path);
  const std::string lines((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(lines,
            "[message box] Próba: Doboz -> 1 [icon: stop]\n"
            "[message box] Próba: Doboz -> 1 [icon: question]\n"
            "[message box] Próba: Doboz -> 1 [icon: exclamation]\n"
            "[message box] Próba: Doboz -> 1 [icon: information]\n"
            "[message box] Próba: Doboz -> 1 [icon: application]\n");
  std::remove(path.c_str());
}

// A status line's sentence goes among the log's lines, in UTF-8, and is no entry of the
// log; an empty one writes nothing.
TEST_F(MessageBox, AStatusLinesSentenceIsALineOfTheLogAndNoEntry) {
  const std::string path = ::testing::TempDir() + "status_echo.log";
  ASSERT_TRUE(AutomationLogEchoTo(path.c_str()));
  AutomationStatusLineEcho("A fájl elkészült: /home/anna/Műszaki.Dxf"_cp);
  AutomationStatusLineEcho("");
  AutomationStatusLineEcho(nullptr);
  ASSERT_TRUE(AutomationLogEchoTo(nullptr));
  std::ifstream in(path);
  const std::string lines((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(lines, "[status line] A fájl elkészült: /home/anna/Műszaki.Dxf\n");
  EXPECT_EQ(AutomationLogCount(), 0);
  std::remove(path.c_str());
}
