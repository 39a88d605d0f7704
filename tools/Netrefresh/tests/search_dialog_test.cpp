// The search dialog's link block and help: the question sign beside it, the maker's
// address as an underlined link with its tooltip (also over the click area above it),
// F1 opening the dialog's help page, and the animation on its own background.
#include <gtest/gtest.h>

#include <string>

#include "dialog_tooltip_timer.h"
#include "platform_paths.h"
#include "refresh_connection.h"
#include "temp_drive.h"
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

}  // namespace
