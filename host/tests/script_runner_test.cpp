// Running host scripts against a test window: what its procedure receives for each
// step, answered boxes and dialogs, expectations, images, and the errors that name the
// script line.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "cp1250.h"
#include "png_size.h"
#include "script.h"
#include "script_runner.h"
#include "temp_drive.h"
#include "win32.h"
#include "win32_automation.h"

namespace {

constexpr int IDC_NAME = 101, IDC_KEEP = 102, IDC_ROWS = 103;
constexpr int kShowBox = 500, kShowDialog = 501, kQuit = 502;

int XOf(LPARAM l) { return static_cast<short>(LOWORD(l)); }
int YOf(LPARAM l) { return static_cast<short>(HIWORD(l)); }

HMODULE TestResources() {
  static HMODULE module = static_cast<HMODULE>(dlopen(HOST_TEST_RESOURCES, RTLD_NOW));
  return module;
}

// What the test window saw: messages with the key state at the time each arrived.
struct Seen {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  bool leftDown;
};

struct WindowLog {
  std::vector<Seen> messages;
  int timers = 0;
  int boxResult = 0;
  INT_PTR dialogResult = 0;
  char name[64] = "";
  bool keep = false;
  bool filledLater = false;  // the dialog's OK waits for its timer, as for a worker
  bool endsItself = false;   // the timer ends the dialog, as a worker's end does
  bool withRows = false;     // the dialog gets a list view of three rows to drag
  int dragFrom = -1, dropRow = -1;
  int doubleClicked = -1;  // the row of the list's double click
  bool withPage = false;   // the dialog shows a page whose button has the OK id
  int pageStarts = 0;      // clicks on the page's button
  bool systemEntries = false;  // the dialog adds an enabled and a grayed system menu entry
  bool noSystemMenu = false;   // the dialog takes WS_SYSMENU off its caption
  std::vector<WPARAM> systemCommands;  // WM_SYSCOMMAND ids the dialog procedure received
  UINT grayedAtOpening = 0;  // the menu entry the window grays when its popup opens
};

constexpr UINT kSystemEntry = 1006, kGrayedSystemEntry = 1007;

WindowLog* g_Log = nullptr;

constexpr UINT_PTR kFillTimer = 77;

void RowsCreate(HWND dialog) {
  HWND list = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_REPORT, 4, 4, 200, 80, dialog,
                              reinterpret_cast<HMENU>(static_cast<intptr_t>(IDC_ROWS)), nullptr, nullptr);
  LVCOLUMNA column{};
  column.mask = LVCF_WIDTH;
  column.cx = 150;
  SendMessageA(list, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
  for (int row = 0; row < 3; ++row) {
    LVITEMA item{};
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.pszText = const_cast<char*>("sor");
    SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
  }
}

// A row drag as a dialog that drags list rows sees it: the drag begun, the mouse taken,
// the button let go over the drop row.
void RowDragSeen(HWND dialog, UINT message, LPARAM lParam) {
  if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == static_cast<UINT>(NM_DBLCLK))
    g_Log->doubleClicked = reinterpret_cast<const NMITEMACTIVATE*>(lParam)->iItem;
  if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == static_cast<UINT>(LVN_BEGINDRAG)) {
    g_Log->dragFrom = reinterpret_cast<const NMLISTVIEW*>(lParam)->iItem;
    SetCapture(dialog);
  } else if (message == WM_LBUTTONUP && GetCapture() == dialog) {
    ReleaseCapture();
    HWND list = GetDlgItem(dialog, IDC_ROWS);
    LVHITTESTINFO hit{};
    hit.pt = {XOf(lParam), YOf(lParam)};
    MapWindowPoints(dialog, list, &hit.pt, 1);
    g_Log->dropRow = static_cast<int>(SendMessageA(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
  }
}

INT_PTR CALLBACK PageProc(HWND, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) return TRUE;
  if (message != WM_COMMAND || LOWORD(wParam) != IDOK) return FALSE;
  ++g_Log->pageStarts;
  return TRUE;
}

INT_PTR CALLBACK NameDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    if (g_Log->withPage) CreateDialogParamA(TestResources(), "ScriptTestPage", dialog, PageProc, 0);
    if (g_Log->filledLater) {
      EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
      SetTimer(dialog, kFillTimer, 50, nullptr);
    }
    if (g_Log->withRows) RowsCreate(dialog);
    if (g_Log->systemEntries) {
      HMENU menu = GetSystemMenu(dialog, FALSE);
      AppendMenuA(menu, MF_STRING, kSystemEntry, "Oszlopok");
      AppendMenuA(menu, MF_STRING | MF_GRAYED, kGrayedSystemEntry, "Szürke");
    }
    if (g_Log->noSystemMenu) SetWindowLongA(dialog, GWL_STYLE, GetWindowLongA(dialog, GWL_STYLE) & ~WS_SYSMENU);
    return TRUE;
  }
  if (message == WM_SYSCOMMAND) g_Log->systemCommands.push_back(wParam);
  if (g_Log->withRows) RowDragSeen(dialog, message, lParam);
  if (message == WM_TIMER && wParam == kFillTimer) {
    KillTimer(dialog, kFillTimer);
    if (g_Log->endsItself) {
      EndDialog(dialog, IDOK);
      return TRUE;
    }
    SetDlgItemTextA(dialog, IDC_NAME, "Kitoltve");
    EnableWindow(GetDlgItem(dialog, IDOK), TRUE);
    // The worker's row comes last.
    if (g_Log->withRows) {
      LVITEMA item{};
      item.mask = LVIF_TEXT;
      item.iItem = 3;
      item.pszText = const_cast<char*>("kesobb");
      SendDlgItemMessageA(dialog, IDC_ROWS, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    }
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  if (LOWORD(wParam) == IDOK) {
    GetDlgItemTextA(dialog, IDC_NAME, g_Log->name, sizeof g_Log->name);
    g_Log->keep = IsDlgButtonChecked(dialog, IDC_KEEP) == BST_CHECKED;
  }
  if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
    EndDialog(dialog, LOWORD(wParam));
    return TRUE;
  }
  return FALSE;
}

LRESULT CALLBACK TestWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const bool input = message == WM_COMMAND || (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
                     (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST);
  if (input && g_Log)
    g_Log->messages.push_back({message, wParam, lParam, (GetKeyState(VK_LBUTTON) & 0x8000) != 0});
  if (message == WM_TIMER && g_Log) ++g_Log->timers;
  if (message == WM_INITMENUPOPUP && g_Log && g_Log->grayedAtOpening)
    EnableMenuItem(reinterpret_cast<HMENU>(wParam), g_Log->grayedAtOpening, MF_BYCOMMAND | MF_GRAYED);
  if (message == WM_COMMAND && LOWORD(wParam) == kShowBox)
    g_Log->boxResult = MessageBoxA(window, "Menti a rajzot?", "TarvoCAD", MB_YESNOCANCEL);
  if (message == WM_COMMAND && LOWORD(wParam) == kShowDialog)
    g_Log->dialogResult =
        DialogBoxParamA(TestResources(), "ScriptTestDlg", window, NameDialogProc, 0);
  if (message == WM_COMMAND && LOWORD(wParam) == kQuit) {
    DestroyWindow(window);
    PostQuitMessage(7);
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

class ScriptRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    g_Log = &log_;
    WNDCLASSA wc{};
    wc.lpfnWndProc = TestWindowProc;
    wc.lpszClassName = "ScriptRunnerTest";
    RegisterClassA(&wc);
    window_ = CreateWindowExA(0, "ScriptRunnerTest", "Script test", WS_OVERLAPPEDWINDOW, 10, 20,
                              400, 300, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window_, nullptr);
    target_.mainWindow = window_;
  }
  void TearDown() override {
    if (IsWindow(window_)) DestroyWindow(window_);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    for (int vk : {VK_LBUTTON, VK_RBUTTON, VK_SHIFT, VK_CONTROL}) AutomationSetKeyState(vk, FALSE);
    g_Log = nullptr;
    AutomationReset();
  }

  // Runs the script text; the error text is empty on success.
  std::string Run(const std::string& text, ScriptRunner* runner = nullptr) {
    Script script;
    std::string error;
    if (!ScriptParse(text, "t.tvs", &script, &error)) return "parse: " + error;
    ScriptRunner own(target_);
    if (!(runner ? runner : &own)->Run(script, &error)) return error;
    return "";
  }

  std::vector<Seen> Of(UINT first, UINT last) const {
    std::vector<Seen> out;
    for (const Seen& s : log_.messages)
      if (s.message >= first && s.message <= last) out.push_back(s);
    return out;
  }

  WindowLog log_;
  HWND window_ = nullptr;
  ScriptTarget target_;
  TempDrive drive_;
};

TEST_F(ScriptRunnerTest, KeysOfTheAcceleratorTableBecomeTheirCommands) {
  target_.accelerators = LoadAcceleratorsA(TestResources(), "ScriptTestKeys");
  ASSERT_NE(target_.accelerators, nullptr);
  ASSERT_EQ(Run("key control down\nkey s\nkey control up\nkey f1\nkey s\n"), "");
  std::vector<WPARAM> commands;
  for (const Seen& s : Of(WM_COMMAND, WM_COMMAND)) commands.push_back(s.wParam);
  const std::vector<WPARAM> expected = {MAKEWPARAM(1003, 1), MAKEWPARAM(103, 1)};
  EXPECT_EQ(commands, expected);
  // The keys that gave commands go no further; Ctrl itself and a plain S do.
  std::vector<WPARAM> downs;
  for (const Seen& s : Of(WM_KEYDOWN, WM_KEYDOWN)) downs.push_back(s.wParam);
  EXPECT_EQ(downs, (std::vector<WPARAM>{VK_CONTROL, 'S'}));
}

TEST_F(ScriptRunnerTest, CommandsAndKeysReachTheWindowInOrder) {
  ASSERT_EQ(Run("command 1001\nkey enter\nkey shift down\nkey a\nkey shift up\n"), "");
  const std::vector<Seen> commands = Of(WM_COMMAND, WM_COMMAND);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].wParam, 1001u);
  EXPECT_EQ(commands[0].lParam, 0);

  std::vector<std::pair<UINT, WPARAM>> keys;
  for (const Seen& s : Of(WM_KEYDOWN, WM_KEYUP)) keys.emplace_back(s.message, s.wParam);
  const std::vector<std::pair<UINT, WPARAM>> expected = {
      {WM_KEYDOWN, VK_RETURN}, {WM_KEYUP, VK_RETURN}, {WM_KEYDOWN, VK_SHIFT},
      {WM_KEYDOWN, 'A'},       {WM_KEYUP, 'A'},       {WM_KEYUP, VK_SHIFT}};
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(GetKeyState(VK_SHIFT) & 0x8000, 0);
}

TEST_F(ScriptRunnerTest, MouseStepsCarryPositionButtonsAndKeyState) {
  ASSERT_EQ(Run("key shift down\nmouse click left 30 40\nkey shift up\n"
                "mouse down left 5 6\nmouse move 7 8\nmouse up left 9 10\n"
                "mouse dblclick right 1 2 window\n"),
            "");
  const std::vector<Seen> mouse = Of(WM_MOUSEFIRST, WM_MOUSELAST);
  struct Want {
    UINT message;
    WPARAM flags;
    int x, y;
    bool leftDown;
  } want[] = {
      // A button at a new place comes after the move that brings the mouse there.
      {WM_MOUSEMOVE, MK_SHIFT, 30, 40, false},
      {WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, 30, 40, true},
      {WM_LBUTTONUP, MK_SHIFT, 30, 40, false},
      {WM_MOUSEMOVE, 0, 5, 6, false},
      {WM_LBUTTONDOWN, MK_LBUTTON, 5, 6, true},
      {WM_MOUSEMOVE, MK_LBUTTON, 7, 8, true},
      {WM_MOUSEMOVE, MK_LBUTTON, 9, 10, true},
      {WM_LBUTTONUP, 0, 9, 10, false},
      {WM_MOUSEMOVE, 0, 1, 2, false},
      {WM_RBUTTONDOWN, MK_RBUTTON, 1, 2, false},
      {WM_RBUTTONUP, 0, 1, 2, false},
      {WM_RBUTTONDBLCLK, MK_RBUTTON, 1, 2, false},
      {WM_RBUTTONUP, 0, 1, 2, false},
  };
  ASSERT_EQ(mouse.size(), std::size(want));
  for (size_t i = 0; i < mouse.size(); ++i) {
    EXPECT_EQ(mouse[i].message, want[i].message) << i;
    EXPECT_EQ(mouse[i].wParam, want[i].flags) << i;
    EXPECT_EQ(XOf(mouse[i].lParam), want[i].x) << i;
    EXPECT_EQ(YOf(mouse[i].lParam), want[i].y) << i;
    EXPECT_EQ(mouse[i].leftDown, want[i].leftDown) << i;
  }
  // The cursor stands where the last message put it, in screen coordinates.
  POINT cursor{}, expected{1, 2};
  GetCursorPos(&cursor);
  ClientToScreen(window_, &expected);
  EXPECT_EQ(cursor.x, expected.x);
  EXPECT_EQ(cursor.y, expected.y);
}

bool HalfScale(void*, double x, double y, int* px, int* py) {
  *px = static_cast<int>(x * 2);
  *py = static_cast<int>(100 - y * 2);
  return true;
}

TEST_F(ScriptRunnerTest, DrawingCoordinatesNeedTheBaseConversion) {
  EXPECT_EQ(Run("command 1\n\nmouse click left 10 20 drawing\n"),
            "t.tvs:3: drawing coordinates are not available yet: Drawcore32 offers no "
            "PointFromUserToSreen");
  EXPECT_TRUE(Of(WM_MOUSEFIRST, WM_MOUSELAST).empty());

  target_.drawingToWindow = HalfScale;
  ASSERT_EQ(Run("mouse move 10.5 20 drawing\n"), "");
  const std::vector<Seen> mouse = Of(WM_MOUSEFIRST, WM_MOUSELAST);
  ASSERT_EQ(mouse.size(), 1u);
  EXPECT_EQ(XOf(mouse[0].lParam), 21);
  EXPECT_EQ(YOf(mouse[0].lParam), 60);
  EXPECT_EQ(Run("mouse move 20000 0 drawing\n"),
            "t.tvs:1: the drawing point lies outside the pixels a mouse message can carry");
  // A point the window does not show is no place a designer could click: the step fails
  // and no message goes to the window.
  target_.drawingToWindow = [](void* context, double x, double y, int* px, int* py) {
    return HalfScale(context, x, y, px, py) && *py >= 0;
  };
  EXPECT_EQ(Run("mouse click left 10 60 drawing\n"),
            "t.tvs:1: the drawing point lies outside the work area the window shows");
  EXPECT_EQ(Of(WM_MOUSEFIRST, WM_MOUSELAST).size(), 1u);
}

TEST_F(ScriptRunnerTest, MessageBoxesAreAnsweredAndExpected) {
  ASSERT_EQ(Run("answer box \"a rajzot\" no\ncommand 500\nexpect box \"Menti a rajzot\"\n"
                "expect log TarvoCAD\n"),
            "");
  EXPECT_EQ(log_.boxResult, IDNO);
  // A later answer for every box wins over the earlier one.
  ASSERT_EQ(Run("answer box \"a rajzot\" no\nanswer box * cancel\ncommand 500\n"), "");
  EXPECT_EQ(log_.boxResult, IDCANCEL);

  EXPECT_EQ(Run("\nexpect box \"Törli a réteget\"\n"),
            "t.tvs:2: no message box contains 'Törli a réteget' (shown: TarvoCAD: Menti a "
            "rajzot?; TarvoCAD: Menti a rajzot?)");
}

TEST_F(ScriptRunnerTest, DialogsAreAnsweredWithControlActions) {
  ASSERT_NE(TestResources(), nullptr) << dlerror();
  ASSERT_EQ(Run("answer dialog ScriptTestDlg set 101 \"Fő sín\" click 102 click 1\n"
                "command 501\n"),
            "");
  EXPECT_EQ(log_.dialogResult, IDOK);
  EXPECT_STREQ(log_.name, "F\xF5 s\xEDn");  // CP1250 in the dialog
  EXPECT_TRUE(log_.keep);

  // Without an answer of its own the dialog ends with Cancel.
  ScriptRunner runner(target_);
  ASSERT_EQ(Run("command 501\n", &runner), "");
  EXPECT_EQ(log_.dialogResult, IDCANCEL);

  // A control the dialog does not have fails the step that opened the dialog.
  EXPECT_EQ(Run("answer dialog ScriptTestDlg click 999\ncommand 1\ncommand 501\n"),
            "t.tvs:3: the answer to dialog 'ScriptTestDlg' (line 1) could not click control "
            "999");
}

// A system menu entry the dialog holds enabled reaches its procedure as WM_SYSCOMMAND
// before the next action; an entry it lacks or grays, or a dialog without a system menu,
// fails the step naming the entry, and nothing reaches the procedure.
TEST_F(ScriptRunnerTest, DialogAnswersChooseAnEnabledSystemMenuEntryOnly) {
  ASSERT_NE(TestResources(), nullptr) << dlerror();
  log_.systemEntries = true;
  ASSERT_EQ(Run("answer dialog ScriptTestDlg sysmenu 1006 click 2\ncommand 501\n"), "");
  ASSERT_EQ(log_.systemCommands.size(), 1u);
  EXPECT_EQ(log_.systemCommands[0], static_cast<WPARAM>(kSystemEntry));
  EXPECT_EQ(log_.dialogResult, IDCANCEL);

  struct Case {
    const char* what;
    bool entries, noSystemMenu;
    int entry;
  };
  for (const Case& c : {Case{"missing entry", true, false, 1099}, Case{"grayed entry", true, false, 1007},
                        Case{"no system menu", true, true, 1006}}) {
    log_.systemCommands.clear();
    log_.systemEntries = c.entries;
    log_.noSystemMenu = c.noSystemMenu;
    const std::string entry = std::to_string(c.entry);
    EXPECT_EQ(Run("answer dialog ScriptTestDlg sysmenu " + entry + " click 1\ncommand 501\n"),
              "t.tvs:2: the answer to dialog 'ScriptTestDlg' (line 1) could not choose the system menu entry "
              "control " + entry)
        << c.what;
    EXPECT_TRUE(log_.systemCommands.empty()) << c.what;
    EXPECT_EQ(log_.dialogResult, IDCANCEL) << c.what;
  }
}

// A dialog that fills itself later is answered once its button is enabled, and its
// image shows it as it then is.
TEST_F(ScriptRunnerTest, DialogAnswersWaitForAControlAndSaveTheDialogsImage) {
  ASSERT_NE(TestResources(), nullptr) << dlerror();
  log_.filledLater = true;
  const std::string path = drive_.Linux("dialog.png");
  ASSERT_EQ(Run("answer dialog ScriptTestDlg until 1 save 0 \"" + path + "\" save 101 C:\\name.png click 1\n"
                "command 501\n"),
            "");
  EXPECT_EQ(log_.dialogResult, IDOK);
  EXPECT_STREQ(log_.name, "Kitoltve");
  const std::pair<int, int> dialog = PngSize(path), name = PngSize(drive_.Linux("name.png"));
  EXPECT_GT(name.first, 100);
  EXPECT_GT(dialog.first, name.first);
  EXPECT_GT(dialog.second, name.second);

  // A control that never comes, or an image that cannot be written, fails the step.
  EXPECT_EQ(Run("answer dialog ScriptTestDlg until 999\ncommand 501\n"),
            "t.tvs:2: the answer to dialog 'ScriptTestDlg' (line 1) could not find enabled control 999");
  EXPECT_EQ(Run("answer dialog ScriptTestDlg save 0 C:\\no\\such\\x.png\ncommand 501\n"),
            "t.tvs:2: the answer to dialog 'ScriptTestDlg' (line 1) could not save the image of control 0 "
            "to C:\\no\\such\\x.png");
}

// A dialog that its worker closes before the awaited text comes fails the step at once,
// with the answer's own words, not after the idle limit.
TEST_F(ScriptRunnerTest, AWaitOnADialogThatEndedItselfFailsAtOnce) {
  ASSERT_NE(TestResources(), nullptr) << dlerror();
  log_.filledLater = true;
  log_.endsItself = true;
  const DWORD start = GetTickCount();
  EXPECT_EQ(Run("answer dialog ScriptTestDlg shows 101 \"Kész\" click 1\ncommand 501\n"),
            "t.tvs:2: the answer to dialog 'ScriptTestDlg' (line 1) could not find the text of control 101 "
            "showing \"Kész\"");
  EXPECT_LT(GetTickCount() - start, 10000u);
  EXPECT_EQ(log_.dialogResult, IDOK);
}

// A dialog answered to end by itself passes when its worker ends it; one that stands
// waiting for a user instead (as a job's progress dialog left open with its findings
// does) is ended with Cancel once it has stood unchanged for the limit, and the step
// fails naming it, so that a headless run stops instead of hanging.
TEST_F(ScriptRunnerTest, AWaitedDialogThatNeverEndsItselfIsCancelledAndFailsTheStep) {
  ASSERT_NE(TestResources(), nullptr) << dlerror();
  log_.filledLater = true;
  log_.endsItself = true;
  EXPECT_EQ(Run("answer dialog ScriptTestDlg wait\ncommand 501\n"), "");
  EXPECT_EQ(log_.dialogResult, IDOK);

  // Filled later (a change the limit starts again from), then it waits for its OK.
  log_.endsItself = false;
  const DWORD start = GetTickCount();
  EXPECT_EQ(Run("answer dialog ScriptTestDlg wait\ncommand 501\n"),
            "t.tvs:2: the dialog 'ScriptTestDlg' (line 1) was to end by itself but stood unchanged for 60 "
            "seconds, waiting for a user: it was ended with Cancel");
  EXPECT_EQ(log_.dialogResult, IDCANCEL);
  EXPECT_STREQ(log_.name, "");
  EXPECT_LT(GetTickCount() - start, 90000u);
}

// A row of a list view is dragged onto another as the mouse does it; a row the list does
// not have fails the step.
TEST_F(ScriptRunnerTest, DialogAnswersDragAListRowOntoAnother) {
  ASSERT_NE(TestResources(), nullptr) << dlerror();
  log_.withRows = true;
  ASSERT_EQ(Run("answer dialog ScriptTestDlg drag 103 0 2 click 1\ncommand 501\n"), "");
  EXPECT_EQ(log_.dialogResult, IDOK);
  EXPECT_EQ(log_.dragFrom, 0);
  EXPECT_EQ(log_.dropRow, 2);
  EXPECT_EQ(Run("answer dialog ScriptTestDlg drag 103 1 3\ncommand 501\n"),
            "t.tvs:2: the answer to dialog 'ScriptTestDlg' (line 1) could not drag a row of control 103");
}

// A row of a list view is double-clicked as the mouse does it, once the list shows the
// row its worker adds; a row the list does not have fails the step.
TEST_F(ScriptRunnerTest, DialogAnswersWaitForTheRowsOfAListAndDoubleClickOne) {
  ASSERT_NE(TestResources(), nullptr) << dlerror();
  log_.withRows = true;
  log_.filledLater = true;
  ASSERT_EQ(Run("answer dialog ScriptTestDlg rows 103 4 dblclick 103 3 click 1\ncommand 501\n"), "");
  EXPECT_EQ(log_.dialogResult, IDOK);
  EXPECT_EQ(log_.doubleClicked, 3);
  log_.filledLater = false;
  EXPECT_EQ(Run("answer dialog ScriptTestDlg dblclick 103 1 click 1\ncommand 501\n"), "");
  EXPECT_EQ(log_.doubleClicked, 1);
  EXPECT_EQ(Run("answer dialog ScriptTestDlg dblclick 103 3\ncommand 501\n"),
            "t.tvs:2: the answer to dialog 'ScriptTestDlg' (line 1) could not double-click a row of control 103");
}

// The page a dialog shows has a button of the dialog's OK id: `page:` names the page's,
// the bare id stays the dialog's own; a dialog without a page fails the step.
TEST_F(ScriptRunnerTest, DialogAnswersTellThePagesControlFromTheDialogsOwn) {
  ASSERT_NE(TestResources(), nullptr) << dlerror();
  log_.withPage = true;
  ASSERT_EQ(Run("answer dialog ScriptTestDlg click page:1 until page:1 click PAGE:1 set 101 x click 1\n"
                "command 501\n"),
            "");
  EXPECT_EQ(log_.pageStarts, 2);
  EXPECT_EQ(log_.dialogResult, IDOK);
  EXPECT_STREQ(log_.name, "x");
  log_.withPage = false;
  EXPECT_EQ(Run("answer dialog ScriptTestDlg click page:1\ncommand 501\n"),
            "t.tvs:2: the answer to dialog 'ScriptTestDlg' (line 1) could not click the page's control 1");
  EXPECT_EQ(log_.pageStarts, 2);
}

TEST_F(ScriptRunnerTest, DialogAnswersEndWithTheirRunner) {
  {
    ScriptRunner runner(target_);
    ASSERT_EQ(Run("answer dialog ScriptTestDlg click 1\n", &runner), "");
  }
  ASSERT_EQ(Run("command 501\n"), "");
  EXPECT_EQ(log_.dialogResult, IDCANCEL);
}

TEST_F(ScriptRunnerTest, SavesTheWindowImage) {
  const std::string path = drive_.Linux("main.png");
  ASSERT_EQ(Run("save png main \"" + path + "\"\nsave png \"Script test\" C:\\title.png\n"), "");
  RECT client{};
  GetClientRect(window_, &client);
  EXPECT_EQ(PngSize(path), std::make_pair(int(client.right), int(client.bottom)));
  EXPECT_EQ(PngSize(drive_.Linux("title.png")), PngSize(path));

  EXPECT_EQ(Run("save png 4711 x.png\n"), "t.tvs:1: no window '4711' to save");
  EXPECT_EQ(Run("save png main " + drive_.Linux("no/such/folder/x.png") + "\n"),
            "t.tvs:1: the image of window 'main' cannot be saved to " +
                drive_.Linux("no/such/folder/x.png"));
}

bool RecordSave(void* context, const char* windowsPath, std::string* why) {
  *static_cast<std::string*>(context) = windowsPath;
  *why = "disk full";
  return std::string(windowsPath).find("full") == std::string::npos;
}

TEST_F(ScriptRunnerTest, SavesTheDrawingThroughTheBase) {
  EXPECT_EQ(Run("save file C:\\TarvoWin32\\Uj.Raj\n"),
            "t.tvs:1: saving the drawing is not available yet: Drawcore32 offers no "
            "SaveDrawingData");
  std::string saved;
  target_.saveDrawing = RecordSave;
  target_.context = &saved;
  ASSERT_EQ(Run("save file C:\\TarvoWin32\\Új.Raj\n"), "");
  EXPECT_EQ(saved, "C:\\TarvoWin32\\\xDAj.Raj");
  // A Linux path below the drive becomes the system's own path to it.
  ASSERT_EQ(Run("save file " + drive_.Linux("Rajz/Masik.Raj") + "\n"), "");
  EXPECT_EQ(saved, "C:\\Rajz\\Masik.Raj");
  EXPECT_EQ(Run("save file C:\\full.Raj\n"),
            "t.tvs:1: the drawing cannot be saved to C:\\full.Raj: disk full");
}

TEST_F(ScriptRunnerTest, TheEndOfTheProgramStopsWindowSteps) {
  ScriptRunner runner(target_);
  EXPECT_EQ(Run("command 502\nexpect log nothing-here\n", &runner),
            "t.tvs:2: nothing in the automation log contains 'nothing-here'");
  EXPECT_TRUE(runner.quitSeen());
  EXPECT_EQ(runner.quitCode(), 7);
  EXPECT_EQ(Run("command 1\n", &runner), "t.tvs:1: the main window is closed");
  EXPECT_EQ(Run("sleep 20\nkey a\n"), "t.tvs:2: the main window is closed");
}

TEST_F(ScriptRunnerTest, SleepLetsTimersRun) {
  SetTimer(window_, 1, 10, nullptr);
  const DWORD start = GetTickCount();
  ASSERT_EQ(Run("sleep 100\n"), "");
  EXPECT_GE(GetTickCount() - start, 100u);
  EXPECT_GE(log_.timers, 2);
  KillTimer(window_, 1);
}

// Work on a thread of the system's own: a step is over only when the work has ended
// and what it posted last was handled.
std::atomic<int> g_Working{0};
bool Working(void*) { return g_Working != 0; }

TEST_F(ScriptRunnerTest, WaitIdleWaitsForTheSystemsBackgroundWork) {
  target_.backgroundWork = Working;
  g_Working = 1;
  HWND window = window_;
  std::thread worker([window] {
    Sleep(150);
    PostMessageA(window, WM_COMMAND, 900, 0);
    g_Working = 0;
  });
  ASSERT_EQ(Run("wait idle\n"), "");
  worker.join();
  ASSERT_EQ(Of(WM_COMMAND, WM_COMMAND).size(), 1u) << "the work's last message ran within the step";
  EXPECT_EQ(LOWORD(Of(WM_COMMAND, WM_COMMAND)[0].wParam), 900);
}

// A child window of the main window that keeps where its left button went down.
LPARAM g_ChildDown = -1;
LRESULT CALLBACK ChildProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_LBUTTONDOWN) g_ChildDown = lParam;
  return DefWindowProcA(window, message, wParam, lParam);
}

TEST_F(ScriptRunnerTest, WindowStepsActOnAShownWindowAndChildClicksReachTheChild) {
  // A tool window beside the main one, with a button that commands it.
  HWND tool = CreateWindowExA(0, "ScriptRunnerTest", "Tool window", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 600, 20,
                              200, 100, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(tool, nullptr);
  CreateWindowExA(0, "BUTTON", "OK", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0, 50, 20, tool,
                  reinterpret_cast<HMENU>(static_cast<intptr_t>(7)), nullptr, nullptr);
  ASSERT_EQ(Run("window \"Tool window\" click 7\n"), "");
  ASSERT_EQ(Of(WM_COMMAND, WM_COMMAND).size(), 1u);
  EXPECT_EQ(LOWORD(Of(WM_COMMAND, WM_COMMAND)[0].wParam), 7);
  EXPECT_EQ(Run("window \"Tool window\" click 99\n"), "t.tvs:1: window 'Tool window' could not click control 99");
  ShowWindow(tool, SW_HIDE);
  EXPECT_EQ(Run("window \"Tool window\" click 7\n"), "t.tvs:1: no window 'Tool window' is shown");
  DestroyWindow(tool);

  // A click on a child of the main window reaches the child, in its own pixels.
  WNDCLASSA wc{};
  wc.lpfnWndProc = ChildProc;
  wc.lpszClassName = "ScriptRunnerChild";
  RegisterClassA(&wc);
  ShowWindow(window_, SW_SHOW);
  HWND child = CreateWindowExA(0, "ScriptRunnerChild", "", WS_CHILD | WS_VISIBLE, 50, 60, 100, 40, window_, nullptr,
                               nullptr, nullptr);
  ASSERT_NE(child, nullptr);
  g_ChildDown = -1;
  ASSERT_EQ(Run("mouse click left 60 65 child\n"), "");
  EXPECT_EQ(XOf(g_ChildDown), 10);
  EXPECT_EQ(YOf(g_ChildDown), 5);
  EXPECT_TRUE(Of(WM_LBUTTONDOWN, WM_LBUTTONDOWN).empty()) << "the main window saw no button";
  // Beside the child the main window takes it.
  ASSERT_EQ(Run("mouse click left 20 65 child\n"), "");
  EXPECT_EQ(Of(WM_LBUTTONDOWN, WM_LBUTTONDOWN).size(), 1u);
  DestroyWindow(child);
}

TEST_F(ScriptRunnerTest, MenuStepsFindABarEntryByItsTextsAndChooseItOnlyWhenShownEnabled) {
  constexpr UINT kCircuit = 32106, kExit = 101, kChecked = 32100;
  HMENU bar = CreateMenu();
  HMENU project = CreatePopupMenu();
  AppendMenuA(project, MF_STRING | MF_CHECKED, kChecked, "&Projektkezelő..."_cp.c_str());
  AppendMenuA(project, MF_STRING, kCircuit, "Á&ramutas tervek"_cp.c_str());
  AppendMenuA(project, MF_STRING, kExit, "&Kilépés\tAlt+F4"_cp.c_str());
  AppendMenuA(project, MF_POPUP, reinterpret_cast<UINT_PTR>(CreatePopupMenu()), "&Lapok");
  AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(project), "&Projekt");
  ASSERT_TRUE(SetMenu(window_, bar));

  ASSERT_EQ(Run("expect menu projekt \"Áramutas tervek\" enabled\nexpect menu Projekt Projektkezelő... checked\n"
                "menu Projekt Kilépés\nmenu Projekt \"Áramutas tervek\"\n"),
            "");
  std::vector<WORD> chosen;
  for (const Seen& seen : Of(WM_COMMAND, WM_COMMAND)) chosen.push_back(LOWORD(seen.wParam));
  EXPECT_EQ(chosen, (std::vector<WORD>{kExit, kCircuit}));

  // The window grays the entry as its popup opens: the state read is the one it then shows.
  log_.grayedAtOpening = kCircuit;
  const struct {
    const char* step;
    const char* error;
  } cases[] = {
      {"expect menu Projekt \"Áramutas tervek\" grayed", ""},
      {"expect menu Projekt \"Áramutas tervek\" enabled",
       "t.tvs:1: the entry 'Áramutas tervek' of the menu 'Projekt' is grayed"},
      {"menu Projekt \"Áramutas tervek\"", "t.tvs:1: the entry 'Áramutas tervek' of the menu 'Projekt' is grayed"},
      {"expect menu Projekt Kilépés checked", "t.tvs:1: the entry 'Kilépés' of the menu 'Projekt' is enabled"},
      {"expect menu Projekt Lapok enabled", ""},
      {"menu Projekt Lapok", "t.tvs:1: the entry 'Lapok' of the menu 'Projekt' opens a menu of its own"},
      {"menu Projekt Mentés", "t.tvs:1: the menu 'Projekt' has no entry 'Mentés'"},
      {"menu Fájl Mentés", "t.tvs:1: the menu bar has no menu 'Fájl'"},
  };
  for (const auto& c : cases) EXPECT_EQ(Run(std::string(c.step) + "\n"), c.error) << c.step;
  EXPECT_EQ(Of(WM_COMMAND, WM_COMMAND).size(), 2u) << "a grayed entry sends nothing";
  SetMenu(window_, nullptr);
  DestroyMenu(bar);
}

}  // namespace
