// The base's message box answers and its wrappers' texts (without the base resource
// library the platform's box stands in with the same buttons).
#include "message_box.h"
#include "../../shell/tests/shell_fixture.h"

#include <string>
#include <vector>

#include "platform_paths.h"

namespace {


TEST_F(ShellTest, AnswersFollowTheButtonsTheFlagsAsk) {
  struct Case {
    uint32_t flags;
    int answer;     // the platform box's button
    int32_t result;
  } cases[] = {
      {0x24, IDYES, 6}, {0x24, IDNO, 7}, {0x23, IDCANCEL, 2}, {0x23, IDYES, 6},
      {0x40, IDOK, 1},  {0x10, IDOK, 1},
  };
  for (const Case& c : cases) {
    AutomationReset();
    AutomationAnswerMessageBox("Folytatja?", c.answer);
    EXPECT_EQ(BaseMessageBox(window_, "Folytatja?", "TarvoCAD V10.1", c.flags), c.result)
        << std::hex << c.flags << " " << c.answer;
    AutomationEvent e{};
    ASSERT_TRUE(AutomationLogGet(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Folytatja?", 0), &e));
    const UINT buttons = e.flags & 0xF;
    EXPECT_EQ(buttons, (c.flags & 7) == 0 ? MB_OK : (c.flags & 3) ? MB_YESNOCANCEL : MB_YESNO);
  }
  EXPECT_EQ(host_->OpenMessageBoxCount, 0);
}

TEST_F(ShellTest, QuestionsFormatTheirStringButAnIdOfZeroShowsTheTextItself) {
  BoxQuestionHwnd(window_, 0, "100% kesz", 0);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "100% kesz", 0), 0);
  BoxQuestion(25, "C:\\TarvoWin32\\x.dat", 0);
  AutomationEvent e{};
  ASSERT_TRUE(AutomationLogGet(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "x.dat", 0), &e));
  EXPECT_STREQ(e.caption, "TarvoCAD V10.1");
  EXPECT_EQ(e.flags & MB_ICONMASK, static_cast<UINT>(MB_ICONSTOP));
  // A file's drive path is shown by its place on this computer, which the designer's file
  // manager finds; a text that only holds a path stays as it is.
  EXPECT_NE(std::string(e.text).find(PlatformShownPath(drive_.Linux("TarvoWin32/x.dat"))), std::string::npos)
      << e.text;
  EXPECT_EQ(std::string(e.text).find("C:\\"), std::string::npos) << e.text;
  for (const char* kept : {"Rajz: C:\\TarvoWin32\\x.dat", "C:\\TarvoWin32\\x.dat\nnem nyitható meg"}) {
    const int from = AutomationLogCount();
    BoxQuestionHwnd(window_, 25, kept, 0);
    ASSERT_TRUE(AutomationLogGet(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "C:\\TarvoWin32\\x.dat", from), &e))
        << kept;
  }
  // An argument far longer than the box's buffer is cut, not written past it.
  const std::string huge(5000, 'a');
  BoxQuestion(25, huge.c_str(), 0);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "aaaa", 0), 0);
}

}  // namespace

namespace {

// The base's own box from the base resource library, answered by a click.
using BaseBoxTest = ShellResourcesTest;

struct Click {
  UINT message;       // WM_COMMAND with the id, or a mouse button message
  int id;
  std::string text;   // what the box showed
  std::string yes;    // the OK button's caption
  std::vector<int> visible;
  int32_t openBoxes = 0;
  ApplDllVezMu* host = nullptr;
};

int ClickHandler(HWND dialog, const char*, void* context) {
  auto* c = static_cast<Click*>(context);
  char text[600] = {};
  GetDlgItemTextA(dialog, 2049, text, sizeof text);
  c->text = text;
  GetDlgItemTextA(dialog, IDOK, text, sizeof text);
  c->yes = text;
  for (int id : {IDOK, 7, IDCANCEL})
    if (IsWindowVisible(GetDlgItem(dialog, id))) c->visible.push_back(id);
  c->openBoxes = c->host->OpenMessageBoxCount;
  if (c->message == WM_COMMAND)
    AutomationClick(dialog, c->id);
  else
    SendMessageA(dialog, c->message, 0, 0);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(BaseBoxTest, ButtonsAndMouseButtonsGiveTheAnswersOfTheFlags) {
  WriteIni("");
  ASSERT_EQ(GetSystemData(), 0);
  struct Case {
    uint32_t flags;
    UINT message;
    int id;
    int32_t result;
    std::vector<int> visible;
  } cases[] = {
      {0x24, WM_COMMAND, IDOK, 6, {IDOK, 7}},
      {0x24, WM_COMMAND, 7, 7, {IDOK, 7}},
      {0x24, WM_RBUTTONDOWN, 0, 7, {IDOK, 7}},
      {0x23, WM_RBUTTONDOWN, 0, 2, {IDOK, 7, IDCANCEL}},
      {0x23, WM_COMMAND, IDCANCEL, 2, {IDOK, 7, IDCANCEL}},
      {0x40, WM_COMMAND, IDOK, 1, {IDOK}},
      {0x40, WM_MBUTTONDOWN, 0, 1, {IDOK}},
      {0x24, WM_MBUTTONDOWN, 0, 7, {IDOK, 7}},   // never Yes: only beeps, then Cancel
      {0x40, WM_RBUTTONDOWN, 0, 2, {IDOK}},
      {0x40, WM_LBUTTONDOWN, 0, 2, {IDOK}},   // only beeps; the box then gets Cancel
  };
  for (const Case& c : cases) {
    Click click{c.message, c.id, "", "", {}, 0, host_.get()};
    AutomationAnswerDialog("BaseMessageBox", ClickHandler, &click);
    EXPECT_EQ(BaseMessageBox(window_, "Menti a rajzot?", "TarvoCAD V10.1", c.flags), c.result)
        << std::hex << c.flags << " " << c.message << " " << c.id;
    EXPECT_EQ(click.text, "Menti a rajzot?");
    EXPECT_EQ(click.visible, c.visible) << std::hex << c.flags;
    EXPECT_EQ(click.openBoxes, 1);
    if (c.flags & 7) {
      EXPECT_EQ(click.yes, "Igen");
    }
  }
  EXPECT_EQ(host_->OpenMessageBoxCount, 0);
}

// What the box shows of its text: the text control's extent, the text measured in the
// control's font at the control's width, and the box's client area.
struct Fit {
  std::string text;
  RECT control{}, measured{}, client{};
};

int FitHandler(HWND dialog, const char*, void* context) {
  auto* f = static_cast<Fit*>(context);
  char text[600] = {};
  GetDlgItemTextA(dialog, 2049, text, sizeof text);
  f->text = text;
  HWND control = GetDlgItem(dialog, 2049);
  GetWindowRect(control, &f->control);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&f->control), 2);
  GetClientRect(dialog, &f->client);
  f->measured = RECT{0, 0, f->control.right - f->control.left, 0};
  HDC dc = GetDC(control);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(control, WM_GETFONT, 0, 0)));
  DrawTextA(dc, text, -1, &f->measured, DT_CALCRECT | DT_WORDBREAK);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(BaseBoxTest, ALongPathWithoutSpacesFitsTheBoxWhole) {
  WriteIni("");
  ASSERT_EQ(GetSystemData(), 0);
  const std::string path = "(C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\MEZO__1\\BusWire.Inf)";
  std::string screenWide = "C:";
  while (screenWide.size() < 400) screenWide += "\\TarvoWin32";
  for (const std::string& text : {"A buszvezetekek fajlja nem talalhato " + path, screenWide}) {
    Fit fit;
    AutomationAnswerDialog("BaseMessageBox", FitHandler, &fit);
    EXPECT_EQ(BaseMessageBox(window_, text.c_str(), "TarvoCAD V10.1", 0x40), 1);
    std::string shown;
    for (char c : fit.text)
      if (c != '\n') shown.push_back(c);
    EXPECT_EQ(shown, text);
    const int width = fit.control.right - fit.control.left;
    EXPECT_LE(fit.measured.right - fit.measured.left, width) << text;
    EXPECT_LE(fit.measured.bottom - fit.measured.top, fit.control.bottom - fit.control.top) << text;
    EXPECT_LE(fit.control.right, fit.client.right) << text;
    EXPECT_LE(fit.client.right, GetSystemMetrics(SM_CXSCREEN)) << text;
  }
}

// Enter pressed on the box as it opens: the button it presses and the one with the focus.
struct EnterPress {
  int focused = 0;
};

int EnterHandler(HWND dialog, const char*, void* context) {
  HWND focus = GetFocus();
  static_cast<EnterPress*>(context)->focused = focus ? GetDlgCtrlID(focus) : 0;
  MSG enter{focus ? focus : dialog, WM_KEYDOWN, VK_RETURN, 0, 0, {}};
  IsDialogMessageA(dialog, &enter);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(BaseBoxTest, TheCallersDefaultButtonAnswersEnterAndAnUnansweredBox) {
  WriteIni("");
  ASSERT_EQ(GetSystemData(), 0);
  struct Case {
    uint32_t flags;
    int32_t result;
    int focused;
  } cases[] = {
      {0x24, 6, IDOK},          {0x124, 7, 7},   {0x123, 7, 7},
      {0x223, 2, IDCANCEL},     {0x224, 6, IDOK},  // past the last button: the first
      {0x140, 1, IDOK},
  };
  for (const Case& c : cases) {
    AutomationReset();
    EXPECT_EQ(BaseMessageBox(window_, "Torli a lapot?", "TarvoCAD V10.1", c.flags), c.result)
        << "unanswered " << std::hex << c.flags;
    EnterPress enter;
    AutomationAnswerDialog("BaseMessageBox", EnterHandler, &enter);
    EXPECT_EQ(BaseMessageBox(window_, "Torli a lapot?", "TarvoCAD V10.1", c.flags), c.result)
        << "Enter " << std::hex << c.flags;
    EXPECT_EQ(enter.focused, c.focused) << std::hex << c.flags;
  }
  // Without the base resource library the platform's box gets the same default.
  AutomationReset();
  host_->BaseResourceInstance = nullptr;
  EXPECT_EQ(BaseMessageBox(window_, "Torli a lapot?", "TarvoCAD V10.1", 0x124), 7);
}

}  // namespace
