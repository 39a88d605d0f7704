// Dialogs from a compiled resource library, answered by automation: the end-to-end
// path of a modal dialog, the default Cancel, keyboard navigation, item helpers.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "cp1250.h"
#include "win32_gdi.h"
#include "win32_system.h"
#include "win32_user.h"

namespace {

constexpr int IDC_NEV = 1001, IDC_TOROL = 1002, IDC_LISTA = 1003, IDC_REJTETT = 1009;
constexpr int IDD_BEALLITAS = 300, IDC_SZAM = 1101, IDC_VONAL = 1102, IDC_PONT = 1103,
              IDC_SZAGGATOTT = 1104, IDC_KEP = 1105, IDC_TIPUS = 1106;

HMODULE Library() {
  static HMODULE module = static_cast<HMODULE>(dlopen(
      (std::string(TARVO_BUILD_ROOT) + "/../platform/user-tests/UserTestRc.dll").c_str(), RTLD_NOW));
  return module;
}

// What the device dialog's procedure keeps when OK is pressed.
struct Keszulek {
  char nev[32] = "";
  bool torolheto = false;
  int sor = -1;
  std::string log;
};

INT_PTR CALLBACK KeszulekProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* k = reinterpret_cast<Keszulek*>(GetWindowLongPtrA(dlg, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG: {
      SetWindowLongPtrA(dlg, DWLP_USER, lParam);
      HWND list = GetDlgItem(dlg, IDC_LISTA);
      LVCOLUMNA col{};
      col.mask = LVCF_TEXT | LVCF_WIDTH;
      col.cx = 100;
      col.pszText = const_cast<char*>("Jelölés"_cp.c_str());
      ListView_InsertColumn(list, 0, &col);
      const char* rows[] = {"K1", "K2", "K3"};
      for (int i = 0; i < 3; ++i) {
        LVITEMA item{};
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = i;
        item.pszText = const_cast<char*>(rows[i]);
        item.lParam = 100 + i;
        ListView_InsertItem(list, &item);
      }
      SendDlgItemMessageA(dlg, IDC_NEV, EM_LIMITTEXT, 20, 0);
      return TRUE;
    }
    case WM_NOTIFY: {
      const auto* nm = reinterpret_cast<const NMLISTVIEW*>(lParam);
      if (nm->hdr.code == LVN_ITEMCHANGED && (nm->uNewState & LVIS_SELECTED))
        reinterpret_cast<Keszulek*>(GetWindowLongPtrA(dlg, DWLP_USER))->log += "sel" + std::to_string(nm->iItem) + ";";
      return FALSE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDC_TOROL && HIWORD(wParam) == BN_CLICKED) k->log += "check;";
      if (LOWORD(wParam) == IDC_NEV && HIWORD(wParam) == EN_CHANGE) k->log += "change;";
      if (LOWORD(wParam) == IDOK) {
        GetDlgItemTextA(dlg, IDC_NEV, k->nev, sizeof k->nev);
        k->torolheto = IsDlgButtonChecked(dlg, IDC_TOROL) == BST_CHECKED;
        k->sor = ListView_GetNextItem(GetDlgItem(dlg, IDC_LISTA), -1, LVNI_SELECTED);
        EndDialog(dlg, IDOK);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dlg, IDCANCEL);
        return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}

class Dialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(Library(), nullptr);
    AutomationReset();
  }
  void TearDown() override { AutomationReset(); }
};

}  // namespace

INT_PTR CALLBACK QuietProc(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG ? TRUE : FALSE; }

LRESULT CALLBACK FocusOwnerProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  if (msg == WM_KILLFOCUS) SetWindowLongPtrA(hwnd, GWLP_USERDATA, GetWindowLongPtrA(hwnd, GWLP_USERDATA) + 1);
  return DefWindowProcA(hwnd, msg, w, l);
}

// A window shown with activation takes the focus even when it has no control for it:
// the window that had the focus hears of it then, not at the first click into the new one.
TEST_F(Dialogs, AnActivatedDialogWithoutFocusableControlsHoldsTheFocusItself) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = FocusOwnerProc;
  wc.lpszClassName = "FokuszGazda";
  RegisterClassA(&wc);
  HWND owner = CreateWindowExA(0, "FokuszGazda", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                               nullptr, nullptr, nullptr);
  ASSERT_NE(owner, nullptr);
  SetActiveWindow(owner);
  SetFocus(owner);
  ASSERT_EQ(GetFocus(), owner);
  SetWindowLongPtrA(owner, GWLP_USERDATA, 0);
  HWND tool = CreateDialogParamA(Library(), "JellemzoAblak", owner, QuietProc, 0);
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(GetFocus(), owner) << "made hidden, it takes nothing yet";
  ShowWindow(tool, SW_SHOWNORMAL);
  EXPECT_EQ(GetActiveWindow(), tool);
  EXPECT_EQ(GetFocus(), tool);
  EXPECT_EQ(GetWindowLongPtrA(owner, GWLP_USERDATA), 1) << "the owner lost the focus once, when the window showed";
  // Shown without activation, another one leaves the focus where it is.
  HWND quiet = CreateDialogParamA(Library(), "JellemzoAblak", owner, QuietProc, 0);
  ShowWindow(quiet, SW_SHOWNOACTIVATE);
  EXPECT_EQ(GetFocus(), tool);
  DestroyWindow(quiet);
  DestroyWindow(tool);
  DestroyWindow(owner);
}

TEST_F(Dialogs, ModalDialogIsFilledAndConfirmedByAutomation) {
  AutomationAnswerDialog("keszulekmegaddlg", [](HWND dlg, const char* name, void*) {
    EXPECT_STREQ(name, "KeszulekMegadDlg");
    char caption[64];
    GetWindowTextA(dlg, caption, sizeof caption);
    EXPECT_STREQ(caption, "Készülék megadása"_cp);
    EXPECT_TRUE(AutomationSetText(dlg, IDC_NEV, "Megszakító Q1"));
    EXPECT_TRUE(AutomationClick(dlg, IDC_TOROL));
    EXPECT_TRUE(AutomationSelect(dlg, IDC_LISTA, 1));
    EXPECT_FALSE(AutomationSelect(dlg, IDC_LISTA, 7));
    EXPECT_TRUE(AutomationClick(dlg, IDOK));
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  Keszulek k;
  EXPECT_EQ(DialogBoxParamA(Library(), "KESZULEKMEGADDLG", nullptr, KeszulekProc,
                            reinterpret_cast<LPARAM>(&k)),
            IDOK);
  EXPECT_STREQ(k.nev, "Megszakító Q1"_cp);
  EXPECT_TRUE(k.torolheto);
  EXPECT_EQ(k.sor, 1);
  EXPECT_EQ(k.log, "change;check;sel1;");
  const int at = AutomationLogFind(AUTOMATION_DIALOG, "KeszulekMegadDlg", 0);
  ASSERT_GE(at, 0);
  AutomationEvent e{};
  AutomationLogGet(at, &e);
  EXPECT_EQ(e.result, IDOK);
  EXPECT_STREQ(e.caption, "Készülék megadása");
}

TEST_F(Dialogs, UnansweredDialogEndsWithCancelAndMissingTemplateFails) {
  Keszulek k;
  EXPECT_EQ(DialogBoxParamA(Library(), "KeszulekMegadDlg", nullptr, KeszulekProc,
                            reinterpret_cast<LPARAM>(&k)),
            IDCANCEL);
  EXPECT_STREQ(k.nev, "");
  // A procedure that ignores Cancel is closed with it all the same.
  EXPECT_EQ(DialogBoxParamA(Library(), MAKEINTRESOURCEA(IDD_BEALLITAS), nullptr,
                            [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; }, 0),
            IDCANCEL);
  EXPECT_GE(AutomationLogFind(AUTOMATION_DIALOG, "#300", 0), 0);
  SetLastError(0);
  EXPECT_EQ(DialogBoxParamA(Library(), "NincsIlyen", nullptr, KeszulekProc, 0), -1);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
  EXPECT_EQ(CreateDialogParamA(Library(), "NincsIlyen", nullptr, KeszulekProc, 0), nullptr);
}

TEST_F(Dialogs, TemplateBecomesControlsInDialogUnits) {
  HWND dlg = CreateDialogParamA(Library(), MAKEINTRESOURCEA(IDD_BEALLITAS), nullptr,
                                [](HWND, UINT msg, WPARAM, LPARAM) -> INT_PTR { return msg == WM_INITDIALOG; },
                                0);
  ASSERT_NE(dlg, nullptr);
  RECT client;
  GetClientRect(dlg, &client);
  EXPECT_EQ(client.right, 180 * 6 / 4);  // 8-point font: 6 and 13 pixels of base units
  EXPECT_EQ(client.bottom, (100 * 13 + 4) / 8);
  RECT units{4, 8, 8, 16};
  ASSERT_TRUE(MapDialogRect(dlg, &units));
  EXPECT_EQ(units.left, 6);
  EXPECT_EQ(units.top, 13);
  HWND edit = GetDlgItem(dlg, IDC_SZAM);
  RECT r;
  GetWindowRect(edit, &r);
  POINT p{r.left, r.top};
  ScreenToClient(dlg, &p);
  EXPECT_EQ(p.x, 50 * 6 / 4);
  char cls[32];
  GetClassNameA(edit, cls, sizeof cls);
  EXPECT_STREQ(cls, "Edit");
  EXPECT_EQ(GetWindowLongA(edit, GWL_STYLE) & (WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_NUMBER),
            WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_NUMBER);
  EXPECT_EQ(SendMessageA(dlg, DM_GETDEFID, 0, 0), MAKELRESULT(IDOK, DC_HASDEFID));
  // The bitmap named by the static's text is loaded into it.
  HBITMAP bmp = reinterpret_cast<HBITMAP>(SendDlgItemMessageA(dlg, IDC_KEP, STM_GETIMAGE, IMAGE_BITMAP, 0));
  ASSERT_NE(bmp, nullptr);
  BITMAP bm{};
  GetObjectA(bmp, sizeof bm, &bm);
  EXPECT_EQ(bm.bmWidth, 2);
  // The focus went to the first tab stop on WM_INITDIALOG's TRUE.
  EXPECT_EQ(GetFocus(), edit);
  DestroyWindow(dlg);
}

TEST_F(Dialogs, KeyboardMovesThroughTabStopsAndEnterEscapePressButtons) {
  static std::string pressed;
  pressed.clear();
  HWND dlg = CreateDialogParamA(Library(), MAKEINTRESOURCEA(IDD_BEALLITAS), nullptr,
                                [](HWND, UINT msg, WPARAM w, LPARAM) -> INT_PTR {
                                  if (msg == WM_COMMAND && HIWORD(w) == BN_CLICKED)
                                    pressed += std::to_string(LOWORD(w)) + ";";
                                  return msg == WM_INITDIALOG;
                                },
                                0);
  ASSERT_NE(dlg, nullptr);
  HWND edit = GetDlgItem(dlg, IDC_SZAM);
  // Tab order: the edit, the checked radio of the group (none yet: the first), the
  // combo box, OK, Cancel.
  CheckRadioButton(dlg, IDC_VONAL, IDC_SZAGGATOTT, IDC_PONT);
  EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_PONT), BST_CHECKED);
  EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_VONAL), BST_UNCHECKED);
  EXPECT_EQ(GetNextDlgTabItem(dlg, edit, FALSE), GetDlgItem(dlg, IDC_PONT));
  EXPECT_EQ(GetNextDlgTabItem(dlg, GetDlgItem(dlg, IDC_PONT), FALSE), GetDlgItem(dlg, IDC_TIPUS));
  EXPECT_EQ(GetNextDlgTabItem(dlg, edit, TRUE), GetDlgItem(dlg, IDCANCEL));
  EXPECT_EQ(GetNextDlgGroupItem(dlg, GetDlgItem(dlg, IDC_SZAGGATOTT), FALSE), GetDlgItem(dlg, IDC_VONAL));

  SetFocus(edit);
  MSG tab{edit, WM_KEYDOWN, VK_TAB, 0, 0, {}};
  EXPECT_TRUE(IsDialogMessageA(dlg, &tab));
  EXPECT_EQ(GetFocus(), GetDlgItem(dlg, IDC_PONT));
  MSG enter{GetFocus(), WM_KEYDOWN, VK_RETURN, 0, 0, {}};
  IsDialogMessageA(dlg, &enter);
  MSG escape{GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0, 0, {}};
  IsDialogMessageA(dlg, &escape);
  EXPECT_EQ(pressed, "1;2;");
  // F1 asks for help about the focused control; the dialog hears it.
  static int helpFor;
  helpFor = 0;
  SetWindowLongPtrA(dlg, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(+[](HWND, UINT msg, WPARAM, LPARAM l) -> INT_PTR {
    if (msg == WM_HELP) helpFor = reinterpret_cast<const HELPINFO*>(l)->iCtrlId;
    return msg == WM_HELP;
  }));
  SetFocus(edit);
  MSG f1{edit, WM_KEYDOWN, VK_F1, 0, 0, {}};
  IsDialogMessageA(dlg, &f1);
  EXPECT_EQ(helpFor, IDC_SZAM);
  SetWindowLongPtrA(dlg, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(+[](HWND, UINT msg, WPARAM w, LPARAM) -> INT_PTR {
    if (msg == WM_COMMAND && HIWORD(w) == BN_CLICKED) pressed += std::to_string(LOWORD(w)) + ";";
    return FALSE;
  }));
  // A disabled default button is not pressed.
  EnableWindow(GetDlgItem(dlg, IDOK), FALSE);
  IsDialogMessageA(dlg, &enter);
  EXPECT_EQ(pressed, "1;2;");
  // Automation clicks a radio button of the group: the others clear.
  AutomationClick(dlg, IDC_SZAGGATOTT);
  EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_PONT), BST_UNCHECKED);
  EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_SZAGGATOTT), BST_CHECKED);
  DestroyWindow(dlg);
}

TEST_F(Dialogs, ItemIntegersAndTexts) {
  HWND dlg = CreateDialogParamA(Library(), "KeszulekMegadDlg", nullptr,
                                [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; }, 0);
  ASSERT_NE(dlg, nullptr);
  struct Case {
    const char* text;
    BOOL isSigned;
    UINT value;
    BOOL ok;
  } cases[] = {
      {"  42", FALSE, 42, TRUE},      {"-17", TRUE, static_cast<UINT>(-17), TRUE},
      {"-17", FALSE, 0, FALSE},       {"12ab", FALSE, 0, FALSE},
      {"", FALSE, 0, FALSE},          {"4294967295", FALSE, 4294967295u, TRUE},
      {"4294967296", FALSE, 0, FALSE}, {"2147483648", TRUE, 0, FALSE},
      {"7  ", TRUE, 7, TRUE},
  };
  for (const Case& c : cases) {
    SetDlgItemTextA(dlg, IDC_NEV, c.text);
    BOOL ok = -1;
    EXPECT_EQ(GetDlgItemInt(dlg, IDC_NEV, &ok, c.isSigned), c.value) << c.text;
    EXPECT_EQ(ok, c.ok) << c.text;
  }
  SetDlgItemInt(dlg, IDC_NEV, static_cast<UINT>(-5), TRUE);
  char text[16];
  EXPECT_EQ(GetDlgItemTextA(dlg, IDC_NEV, text, sizeof text), 2u);
  EXPECT_STREQ(text, "-5");
  EXPECT_EQ(GetDlgItemTextA(dlg, 4242, text, sizeof text), 0u);
  EXPECT_STREQ(text, "");
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(dlg, IDC_REJTETT)));  // NOT WS_VISIBLE
  EXPECT_EQ(GetWindowLongA(GetDlgItem(dlg, IDC_REJTETT), GWL_STYLE) & WS_GROUP, 0);
  DestroyWindow(dlg);
}

namespace {

// A progress dialog: a worker runs while the dialog waits, writes into it from its
// own thread and ends it when done.
INT_PTR CALLBACK ProgressProc(HWND dlg, UINT msg, WPARAM, LPARAM) {
  static std::thread* worker = nullptr;
  if (msg == WM_INITDIALOG) {
    worker = new std::thread([dlg] {
      // The dialog's own loop runs meanwhile: its timer ticks before the work ends
      // (waited for, so that a busy machine cannot reorder them).
      for (int i = 0; i < 2500 && GetWindowLongPtrA(dlg, DWLP_USER) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      SetDlgItemTextA(dlg, IDC_NEV, "kész");  // sent across threads, as on Windows
      PostMessageA(dlg, WM_USER + 5, 0, 0);
    });
    SetTimer(dlg, 1, 10, nullptr);
    return TRUE;
  }
  if (msg == WM_TIMER) SetWindowLongPtrA(dlg, DWLP_USER, GetWindowLongPtrA(dlg, DWLP_USER) + 1);
  if (msg == WM_USER + 5) {
    worker->join();
    delete worker;
    char text[16];
    GetDlgItemTextA(dlg, IDC_NEV, text, sizeof text);
    EndDialog(dlg, std::string(text) == "kész" && GetWindowLongPtrA(dlg, DWLP_USER) > 0 ? 77 : 1);
    return TRUE;
  }
  return FALSE;
}

}  // namespace

TEST_F(Dialogs, WaitingDialogRunsItsLoopWhileAWorkerEndsIt) {
  HWND owner = CreateWindowExA(0, "#32770", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr,
                               nullptr, nullptr);
  static HWND s_owner;
  s_owner = owner;
  AutomationAnswerDialog(nullptr, [](HWND, const char*, void*) {
    EXPECT_FALSE(IsWindowEnabled(s_owner));  // the owner waits behind its modal dialog
    return AUTOMATION_DIALOG_WAIT;
  }, nullptr);
  EXPECT_EQ(DialogBoxParamA(Library(), "KeszulekMegadDlg", owner, ProgressProc, 0), 77);
  EXPECT_TRUE(IsWindowEnabled(owner));
  DestroyWindow(owner);
}

TEST_F(Dialogs, AutomationActsOnCombosEditsAndButtonsAsAUser) {
  static std::string heard;
  heard.clear();
  HWND dlg = CreateDialogParamA(Library(), MAKEINTRESOURCEA(IDD_BEALLITAS), nullptr,
                                [](HWND d, UINT msg, WPARAM w, LPARAM) -> INT_PTR {
                                  if (msg == WM_INITDIALOG) {
                                    for (const char* t : {"Folytonos", "Pontozott", "Szaggatott"})
                                      SendDlgItemMessageA(d, IDC_TIPUS, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
                                    return TRUE;
                                  }
                                  if (msg == WM_COMMAND && HIWORD(w) != BN_CLICKED)
                                    heard += std::to_string(LOWORD(w)) + ":" + std::to_string(HIWORD(w)) + ";";
                                  return FALSE;
                                },
                                0);
  ASSERT_NE(dlg, nullptr);
  EXPECT_TRUE(AutomationSelect(dlg, IDC_TIPUS, 2));
  EXPECT_EQ(SendDlgItemMessageA(dlg, IDC_TIPUS, CB_GETCURSEL, 0, 0), 2);
  EXPECT_NE(heard.find("1106:" + std::to_string(CBN_SELCHANGE) + ";"), std::string::npos);
  EXPECT_FALSE(AutomationSelect(dlg, IDC_TIPUS, 3));
  EXPECT_TRUE(AutomationSetText(dlg, IDC_SZAM, "12"));
  BOOL ok = FALSE;
  EXPECT_EQ(GetDlgItemInt(dlg, IDC_SZAM, &ok, FALSE), 12u);
  char utf8[32];
  EXPECT_EQ(AutomationGetText(dlg, IDC_TIPUS, utf8, sizeof utf8), 10);
  EXPECT_STREQ(utf8, "Szaggatott");
  EXPECT_EQ(AutomationGetText(dlg, 4242, utf8, sizeof utf8), -1);
  EnableWindow(GetDlgItem(dlg, IDOK), FALSE);
  EXPECT_FALSE(AutomationClick(dlg, IDOK));
  EXPECT_FALSE(AutomationClick(dlg, 4242));
  DestroyWindow(dlg);
}

namespace {

// A dialog that closes itself on its first tick, from whichever thread runs it.
std::atomic<HWND> g_tickingDialog{nullptr};
std::atomic<UINT_PTR> g_tickingSet{0};
std::atomic<DWORD> g_tickThread{0};
INT_PTR CALLBACK TickingProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
  if (msg == WM_INITDIALOG) {
    g_tickingSet = SetTimer(dlg, 32000, 50, nullptr);
    g_tickingDialog = dlg;
    return TRUE;
  }
  if (msg == WM_TIMER && wParam == 32000) {
    g_tickThread = GetCurrentThreadId();
    KillTimer(dlg, 32000);
    EndDialog(dlg, 88);
    return TRUE;
  }
  if (msg == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
    EndDialog(dlg, IDCANCEL);
    return TRUE;
  }
  return FALSE;
}

}  // namespace

TEST_F(Dialogs, WaitingDialogOnAWorkerThreadGetsItsTimer) {
  g_tickingDialog = nullptr;
  g_tickingSet = 0;
  g_tickThread = 0;
  AutomationAnswerDialog(nullptr, [](HWND, const char*, void*) { return AUTOMATION_DIALOG_WAIT; },
                         nullptr);
  // The application's main window, owned by this thread, owns the worker's dialog.
  HWND owner = CreateWindowExA(0, "#32770", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr,
                               nullptr, nullptr, nullptr);
  std::atomic<bool> finished{false};
  std::atomic<DWORD> workerId{0};
  INT_PTR result = 0;
  std::thread worker([&] {
    workerId = GetCurrentThreadId();
    result = DialogBoxParamA(Library(), "KeszulekMegadDlg", owner, TickingProc, 0);
    finished = true;
  });
  // This thread keeps its own loop going meanwhile, as an application's main thread does.
  const DWORD until = GetTickCount() + 3000;
  MSG m;
  while (!finished && static_cast<LONG>(until - GetTickCount()) > 0) {
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // A dialog whose timer never came is cancelled, so that the test ends.
  if (!finished && g_tickingDialog) PostMessageA(g_tickingDialog, WM_COMMAND, IDCANCEL, 0);
  worker.join();
  EXPECT_EQ(g_tickingSet, 32000u);
  EXPECT_EQ(result, 88);
  EXPECT_EQ(g_tickThread, workerId.load());  // handled on the dialog's own thread
  EXPECT_TRUE(IsWindowEnabled(owner));
  DestroyWindow(owner);
}

// The owner's thread takes its window down while a worker's modal dialog over it waits
// for its user: the dialog goes with its owner, and the worker's loop ends with it.
TEST_F(Dialogs, AWorkersWaitingDialogEndsWhenItsOwnerIsDestroyed) {
  AutomationAnswerDialog(nullptr, [](HWND, const char*, void*) { return AUTOMATION_DIALOG_WAIT; },
                         nullptr);
  HWND owner = CreateWindowExA(0, "#32770", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr,
                               nullptr, nullptr, nullptr);
  static std::atomic<HWND> shown{nullptr};
  shown = nullptr;
  std::atomic<bool> finished{false};
  std::atomic<DWORD> workerId{0};
  std::thread worker([&] {
    workerId = GetCurrentThreadId();
    DialogBoxParamA(Library(), "KeszulekMegadDlg", owner,
                    [](HWND dlg, UINT msg, WPARAM, LPARAM) -> INT_PTR {
                      if (msg == WM_INITDIALOG) shown = dlg;
                      return FALSE;
                    },
                    0);
    finished = true;
  });
  for (int i = 0; i < 400 && !shown; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_NE(shown.load(), nullptr);
  const HWND dialog = shown;
  DestroyWindow(owner);
  EXPECT_FALSE(IsWindow(dialog));
  for (int i = 0; i < 400 && !finished; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_TRUE(finished) << "the worker's modal loop went on without its dialog";
  // A loop that went on is woken, so that the test ends.
  while (!finished) {
    PostThreadMessageA(workerId, WM_QUIT, 0, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  worker.join();
}

// A combo box's type in the statement replaces the default simple type.
TEST_F(Dialogs, ComboBoxStatementsKeepTheTypeTheyName) {
  HWND dlg = CreateDialogParamA(Library(), "ComboTipusok", nullptr,
                                [](HWND, UINT msg, WPARAM, LPARAM) -> INT_PTR { return msg == WM_INITDIALOG; },
                                0);
  ASSERT_NE(dlg, nullptr);
  const struct {
    int id;
    LONG type;
  } rows[] = {{1301, CBS_DROPDOWN}, {1302, CBS_DROPDOWNLIST}, {1303, CBS_SIMPLE}};
  for (const auto& row : rows)
    EXPECT_EQ(GetWindowLongA(GetDlgItem(dlg, row.id), GWL_STYLE) & 3, row.type) << row.id;
  // A drop-down keeps a typed text that is not an item.
  SetDlgItemTextA(dlg, 1301, "2,5");
  char text[16] = {};
  GetDlgItemTextA(dlg, 1301, text, sizeof text);
  EXPECT_STREQ(text, "2,5");
  DestroyWindow(dlg);
}

namespace {

std::atomic<HWND> g_under{nullptr};

// A dialog that waits, while it starts, for another thread's modal dialog over it.
INT_PTR CALLBACK UnderProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
  if (msg == WM_INITDIALOG) {
    g_under = dlg;
    const DWORD until = GetTickCount() + 3000;
    MSG m;
    while (IsWindowEnabled(dlg) && static_cast<LONG>(until - GetTickCount()) > 0) {
      PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return TRUE;
  }
  if (msg == WM_COMMAND && (LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == IDOK)) {
    EndDialog(dlg, LOWORD(wParam));
    return TRUE;
  }
  return FALSE;
}

}  // namespace

// An unanswered dialog is cancelled only once it takes input again: the modal dialog
// that another thread shows over it stays until it is answered.
TEST_F(Dialogs, AnUnansweredDialogWaitsForTheModalDialogOverIt) {
  g_under = nullptr;
  AutomationAnswerDialog("#300", [](HWND dlg, const char*, void*) {
    // The user takes a while, and this thread hears what others send it meanwhile.
    const DWORD until = GetTickCount() + 200;
    MSG m;
    while (static_cast<LONG>(until - GetTickCount()) > 0) {
      PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(IsWindow(dlg));
    EXPECT_TRUE(IsWindow(g_under));
    EXPECT_TRUE(AutomationSetText(dlg, IDC_SZAM, "5"));
    EXPECT_TRUE(AutomationClick(dlg, IDOK));
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  INT_PTR underResult = 0;
  std::atomic<bool> finished{false};
  std::thread worker([&] {
    underResult = DialogBoxParamA(Library(), "KeszulekMegadDlg", nullptr, UnderProc, 0);
    finished = true;
  });
  while (!g_under) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const INT_PTR overResult = DialogBoxParamA(Library(), MAKEINTRESOURCEA(IDD_BEALLITAS), g_under,
                                               [](HWND dlg, UINT msg, WPARAM wParam, LPARAM) -> INT_PTR {
                                                 if (msg != WM_COMMAND || LOWORD(wParam) != IDOK) return msg == WM_INITDIALOG;
                                                 EndDialog(dlg, IDOK);
                                                 return TRUE;
                                               },
                                               0);
  // This thread answers what the worker sends it while its dialog goes.
  MSG m;
  while (!finished) {
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  worker.join();
  EXPECT_EQ(overResult, IDOK);
  EXPECT_EQ(underResult, IDCANCEL);
}

namespace {

// What a dialog procedure hears of its making, its size and its place, in order.
std::vector<std::string> g_heard;
bool g_moveAtStart = false;

INT_PTR CALLBACK PlaceLogProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  const std::string controls = GetDlgItem(dlg, 1501) ? " with controls" : " without controls";
  switch (msg) {
    case WM_NCCREATE:
      g_heard.push_back("nccreate");
      return FALSE;
    case WM_CREATE:
      g_heard.push_back("create");
      return FALSE;
    case WM_SETFONT:
      g_heard.push_back("font" + controls);
      return FALSE;
    case WM_INITDIALOG:
      g_heard.push_back("init" + controls);
      if (g_moveAtStart) MoveWindow(dlg, 50, 60, 300, 200, TRUE);
      return TRUE;
    case WM_SIZE:
      g_heard.push_back("size " + std::to_string(LOWORD(lParam)) + "x" +
                        std::to_string(HIWORD(lParam)) + controls);
      return FALSE;
    case WM_MOVE:
      g_heard.push_back("move " + std::to_string(static_cast<short>(LOWORD(lParam))) + "," +
                        std::to_string(static_cast<short>(HIWORD(lParam))) + controls);
      return FALSE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDCANCEL) EndDialog(dlg, IDCANCEL);
      return TRUE;
  }
  return FALSE;
}

std::string ClientSize(HWND dlg, const char* controls) {
  RECT r{};
  GetClientRect(dlg, &r);
  return "size " + std::to_string(r.right) + "x" + std::to_string(r.bottom) + controls;
}

std::string ClientPlace(HWND dlg, const char* controls) {
  POINT p{0, 0};
  ClientToScreen(dlg, &p);
  return "move " + std::to_string(p.x) + "," + std::to_string(p.y) + controls;
}

}  // namespace

// As with the system's dialogs: the procedure is there while the frame is made, so it
// hears the frame's size and place before its font, its controls and WM_INITDIALOG
// (but never WM_NCCREATE or WM_CREATE); showing it, first or again, moves and sizes
// nothing, so it hears no more of them; only a real move tells it again.
TEST_F(Dialogs, ADialogHearsItsSizeAndPlaceWhileBeingMadeAndNotWhenShown) {
  for (const bool moveAtStart : {false, true}) {
    SCOPED_TRACE(moveAtStart ? "moved at start" : "left where it opens");
    g_heard.clear();
    g_moveAtStart = moveAtStart;
    HWND dlg = CreateDialogParamA(Library(), "JellemzoAblak", nullptr, PlaceLogProc, 0);
    ASSERT_NE(dlg, nullptr);
    ASSERT_GE(g_heard.size(), 4u);
    std::vector<std::string> expected{g_heard[0], g_heard[1], "font without controls",
                                      "init with controls"};
    EXPECT_EQ(g_heard[0].rfind("size ", 0), 0u) << g_heard[0];
    EXPECT_NE(g_heard[0].find("without controls"), std::string::npos);
    EXPECT_EQ(g_heard[1].rfind("move ", 0), 0u) << g_heard[1];
    if (moveAtStart) {
      expected.push_back(ClientPlace(dlg, " with controls"));
      expected.push_back(ClientSize(dlg, " with controls"));
    } else {
      EXPECT_EQ(g_heard[0], ClientSize(dlg, " without controls"));
      EXPECT_EQ(g_heard[1], ClientPlace(dlg, " without controls"));
    }
    EXPECT_EQ(g_heard, expected);
    ShowWindow(dlg, SW_SHOW);
    ShowWindow(dlg, SW_HIDE);
    ShowWindow(dlg, SW_SHOW);
    SetWindowPos(dlg, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
    EXPECT_EQ(g_heard, expected) << "a show neither moves nor sizes";
    DestroyWindow(dlg);
  }
  g_moveAtStart = false;

  // A modal dialog answered at once has heard of its making only.
  g_heard.clear();
  static std::vector<std::string> atAnswer;
  AutomationAnswerDialog(
      "JellemzoAblak",
      [](HWND, const char*, void*) {
        atAnswer = g_heard;
        return AUTOMATION_DIALOG_DONE;
      },
      nullptr);
  DialogBoxParamA(Library(), "JellemzoAblak", nullptr, PlaceLogProc, 0);
  ASSERT_EQ(atAnswer.size(), 4u);
  EXPECT_EQ(atAnswer[0].rfind("size ", 0), 0u);
  EXPECT_EQ(atAnswer[1].rfind("move ", 0), 0u);
  EXPECT_EQ(atAnswer[3], "init with controls");
}

// A dialog of the centred style stands in the middle of its owner, but over a small owner
// near the screen's edge it stays whole on the work area rather than following the middle
// off it.
TEST_F(Dialogs, ACentredDialogStandsOverItsOwnerAndStaysOnTheWorkArea) {
  RECT work{};
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
  const struct {
    const char* what;
    int x, y;  // the owner's corner, from the work area's corners when negative
  } cases[] = {
      {"in the middle of the screen", (work.right - work.left) / 2 - 60, (work.bottom - work.top) / 2 - 40},
      {"at the bottom right corner", -120, -80},
      {"at the top left corner", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int x = c.x < 0 ? work.right + c.x : work.left + c.x;
    const int y = c.y < 0 ? work.bottom + c.y : work.top + c.y;
    HWND owner = CreateWindowExA(0, "STATIC", "", WS_POPUP, x, y, 120, 80, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(owner, nullptr);
    HWND dlg = CreateDialogParamA(Library(), "KozepreAblak", owner, QuietProc, 0);
    ASSERT_NE(dlg, nullptr);
    RECT r{};
    GetWindowRect(dlg, &r);
    EXPECT_GE(r.left, work.left);
    EXPECT_GE(r.top, work.top);
    EXPECT_LE(r.right, work.right);
    EXPECT_LE(r.bottom, work.bottom);
    EXPECT_GT(r.right - r.left, 120) << "the dialog is wider than its owner";
    if (c.x > 0) {
      EXPECT_NEAR((r.left + r.right) / 2, x + 60, 1);
      EXPECT_NEAR((r.top + r.bottom) / 2, y + 40, 1);
    }
    DestroyWindow(dlg);
    DestroyWindow(owner);
  }
}
