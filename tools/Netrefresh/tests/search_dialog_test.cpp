// The search dialog's link block and help: the question sign beside it, the maker's
// address as an underlined link with its tooltip (also over the click area above it),
// F1 opening the dialog's help page, and the animation on its own background.
#include <gtest/gtest.h>

#include <string>

#include "dialog_tooltip_timer.h"
#include "platform_paths.h"
#include "refresh_connection.h"
#include "temp_drive.h"
#include "update_history_dialog.h"
#include "update_state.h"
#include "updater_frame.h"
#include "win32_automation.h"
#include "win32_gdi_shell.h"

namespace {

struct Seen {
  bool icon = false;
  LOGFONTA link{};
  bool linkTip = false;
  bool areaTip = false;
  std::string help;
  COLORREF animationBack = 0;
  COLORREF dialogBack = 0;
};
Seen g_seen;

// The cursor rests on the control until the tip's timer ticks: the tip window shows (its
// text, string 1001, is there, or no tip would open).
bool TipFor(HWND dialog, int control) {
  SendMessageA(dialog, WM_SETCURSOR, reinterpret_cast<WPARAM>(GetDlgItem(dialog, control)),
               MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  SendMessageA(dialog, WM_TIMER, DLG_TOOLTIP_TIMER, 0);
  HWND tip = FindWindowA("TarvoToolTipWnd", nullptr);
  const bool shown = tip && IsWindowVisible(tip);
  SendMessageA(dialog, WM_MOUSEACTIVATE, 0, 0);
  return shown;
}

COLORREF BrushColour(HWND dialog, HWND control) {
  HDC dc = GetDC(dialog);
  const auto brush = reinterpret_cast<HBRUSH>(
      SendMessageA(dialog, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control)));
  ReleaseDC(dialog, dc);
  LOGBRUSH b{};
  if (!brush || !GetObjectA(brush, sizeof b, &b)) return 0;
  return b.lbColor;
}

TEST(SearchDialog, TheLinkBlockShowsItsSignLinkAndTipsAndF1ItsHelp) {
  TempDrive drive;
  char windows[4096];
  ASSERT_GT(PlatformWindowsPath(NETREFRESH_RC, windows, sizeof windows), 0u);
  g_RefreshInstance = LoadLibraryA(windows);
  ASSERT_NE(g_RefreshInstance, nullptr);
  g_Updater.programFolder = "C:\\TarvoWin32\\";
  // A run going on: the dialog's start of a run only beeps.
  g_Updater.workerRunning = 1;
  g_Updater.doneWork = kWorkSearch;
  AutomationReset();
  ShellLogClear();
  g_seen = Seen{};
  AutomationAnswerDialog("RefreshSearchBox", [](HWND dialog, const char*, void*) {
    g_seen.icon = SendDlgItemMessageA(dialog, 32004, STM_GETICON, 0, 0) != 0;
    const auto font = reinterpret_cast<HFONT>(SendDlgItemMessageA(dialog, 32006, WM_GETFONT, 0, 0));
    if (font) GetObjectA(font, sizeof g_seen.link, &g_seen.link);
    g_seen.linkTip = TipFor(dialog, 32006);
    g_seen.areaTip = TipFor(dialog, 32002);
    ShellLogClear();
    SendMessageA(dialog, WM_HELP, 0, 0);
    char line[512] = "";
    if (ShellLogCount() > 0) ShellLogGet(0, line, sizeof line);
    g_seen.help = line;
    // The animation that a run puts over item 3202.
    HWND animation = CreateWindowExA(0, "Static", "", WS_CHILD, 0, 0, 10, 10, dialog, reinterpret_cast<HMENU>(201),
                                     nullptr, nullptr);
    g_seen.animationBack = BrushColour(dialog, animation);
    g_seen.dialogBack = BrushColour(dialog, GetDlgItem(dialog, 3201));
    g_Updater.workerRunning = 0;
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  DialogBoxParamA(g_RefreshInstance, "RefreshSearchBox", nullptr, RefreshSearchDlgProc, 0);

  EXPECT_TRUE(g_seen.icon) << "the sign of the link block";
  EXPECT_TRUE(g_seen.link.lfUnderline);
  EXPECT_EQ(g_seen.link.lfWeight, 700);
  EXPECT_EQ(g_seen.link.lfCharSet, 238);
  EXPECT_STREQ(g_seen.link.lfFaceName, "MS Sans Serif");
  EXPECT_TRUE(g_seen.linkTip);
  EXPECT_TRUE(g_seen.areaTip);
  EXPECT_NE(g_seen.help.find("Help\\Refresh.chm"), std::string::npos) << g_seen.help;
  EXPECT_EQ(g_seen.help.substr(g_seen.help.size() > 4 ? g_seen.help.size() - 4 : 0), " 100") << g_seen.help;
  EXPECT_EQ(g_seen.animationBack, RGB(231, 231, 215));
  EXPECT_EQ(g_seen.dialogBack, RGB(186, 218, 254));
  AutomationReset();
  FreeLibrary(g_RefreshInstance);
  g_RefreshInstance = nullptr;
}

// The history page's owner-drawn link button shows the maker's address as a link: blue
// on the dialog's background, in the underlined link font.
TEST(HistoryPage, TheLinkButtonIsDrawnAsALink) {
  TempDrive drive;
  char windows[4096];
  ASSERT_GT(PlatformWindowsPath(NETREFRESH_RC, windows, sizeof windows), 0u);
  g_RefreshInstance = LoadLibraryA(windows);
  ASSERT_NE(g_RefreshInstance, nullptr);
  g_Updater.programFolder = "C:\\TarvoWin32\\";
  HWND owner = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 700, 700, nullptr, nullptr, nullptr, nullptr);
  HWND page = CreateDialogParamA(g_RefreshInstance, "RefreshHistoryBox_A", owner, RefreshHistoryPageDlgProc, 0);
  ASSERT_NE(page, nullptr);
  HWND button = GetDlgItem(page, 32002);
  ASSERT_NE(button, nullptr);
  RECT box{};
  GetClientRect(button, &box);
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, box.right, box.bottom);
  ReleaseDC(nullptr, screen);
  HGDIOBJ kept = SelectObject(dc, bitmap);
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_BUTTON;
  item.CtlID = 32002;
  item.itemAction = ODA_DRAWENTIRE;
  item.hwndItem = button;
  item.hDC = dc;
  item.rcItem = box;
  SendMessageA(page, WM_DRAWITEM, 32002, reinterpret_cast<LPARAM>(&item));
  int blue = 0, background = 0;
  for (int y = 0; y < box.bottom; ++y)
    for (int x = 0; x < box.right; ++x) {
      const COLORREF c = GetPixel(dc, x, y);
      blue += c == RGB(0, 0, 255);
      background += c == RGB(186, 218, 254);
    }
  EXPECT_GT(blue, 20) << "the address in blue";
  EXPECT_GT(background, box.right * box.bottom / 2);
  SelectObject(dc, kept);
  DeleteObject(bitmap);
  DeleteDC(dc);
  DestroyWindow(page);
  DestroyWindow(owner);
  FreeLibrary(g_RefreshInstance);
  g_RefreshInstance = nullptr;
}

}  // namespace
