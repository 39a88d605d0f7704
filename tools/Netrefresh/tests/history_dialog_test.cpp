// The update history: its page paints each version row by its state in 40-pixel rows and
// the red "no update" row of an empty part, tips on the link and on the list's rows; the
// dialog and its page on the updater's background, F1 opening the history's help page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "dialog_tooltip_timer.h"
#include "platform_paths.h"
#include "refresh_connection.h"
#include "temp_drive.h"
#include "update_history_dialog.h"
#include "update_state.h"
#include "update_store.h"
#include "win32_automation.h"
#include "win32_gdi_shell.h"

namespace {

VersionRecord Version(const char* version, bool downloaded, bool installed) {
  VersionRecord r{};
  std::snprintf(r.Version, sizeof r.Version, "%s", version);
  r.downloaded = downloaded;
  r.installed = installed;
  if (downloaded) std::snprintf(r.DownloadTime, sizeof r.DownloadTime, "2026.12.01. 10:00:00'");
  if (installed) std::snprintf(r.InstallTime, sizeof r.InstallTime, "2026.12.01. 10:05:00'");
  return r;
}

// The cursor rests on a point of the control until the tip's timer ticks.
bool TipAt(HWND dialog, HWND control, POINT at) {
  ClientToScreen(control, &at);
  SetCursorPos(at.x, at.y);
  SendMessageA(dialog, WM_SETCURSOR, reinterpret_cast<WPARAM>(control), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  SendMessageA(dialog, WM_TIMER, DLG_TOOLTIP_TIMER, 0);
  HWND tip = FindWindowA("TarvoToolTipWnd", nullptr);
  const bool shown = tip && IsWindowVisible(tip);
  SendMessageA(dialog, WM_MOUSEACTIVATE, 0, 0);
  return shown;
}

std::string HelpAsked(HWND window) {
  ShellLogClear();
  SendMessageA(window, WM_HELP, 0, 0);
  char line[512] = "";
  if (ShellLogCount() > 0) ShellLogGet(0, line, sizeof line);
  return line;
}

COLORREF Background(HWND dialog, UINT message, HWND control) {
  HDC dc = GetDC(dialog);
  const auto brush = reinterpret_cast<HBRUSH>(
      SendMessageA(dialog, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control)));
  ReleaseDC(dialog, dc);
  LOGBRUSH b{};
  if (!brush || !GetObjectA(brush, sizeof b, &b)) return 0;
  return b.lbColor;
}

class HistoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(NETREFRESH_RC, windows, sizeof windows), 0u);
    g_RefreshInstance = LoadLibraryA(windows);
    ASSERT_NE(g_RefreshInstance, nullptr);
    g_Updater.programFolder = "C:\\TarvoWin32\\";
    g_Updater.settingsFile = "C:\\TarvoWin32\\UserSettings\\Refresh.ini";
    for (auto& list : g_Store.versions) list.clear();
    owner_ = CreateWindowExA(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 800, 800, nullptr, nullptr, nullptr, nullptr);
  }
  void TearDown() override {
    DestroyWindow(owner_);
    for (auto& list : g_Store.versions) list.clear();
    AutomationReset();
    FreeLibrary(g_RefreshInstance);
    g_RefreshInstance = nullptr;
  }
  HWND Page(int part) {
    return CreateDialogParamA(g_RefreshInstance, "RefreshHistoryBox_A", owner_, RefreshHistoryPageDlgProc, part);
  }
  TempDrive drive_;
  HWND owner_ = nullptr;
};

TEST_F(HistoryTest, EachVersionRowIsPaintedByItsState) {
  g_Store.versions[1] = {Version("V10.1.1", true, true), Version("V10.1.2", false, false),
                         Version("V10.1.3", true, false), Version("V10.1.4", false, false)};
  HWND page = Page(1);
  ASSERT_NE(page, nullptr);
  HWND list = GetDlgItem(page, 1001);
  ASSERT_EQ(ListView_GetItemCount(list), 4);
  SetFocus(owner_);  // the list without the focus: its last row stays selected
  InvalidateRect(list, nullptr, TRUE);
  UpdateWindow(list);
  const struct {
    COLORREF fill, lines;
  } rows[] = {{GetSysColor(COLOR_WINDOW), RGB(232, 232, 232)},  // downloaded and installed
              {RGB(210, 255, 166), RGB(128, 255, 0)},           // not downloaded yet
              {RGB(230, 255, 230), RGB(120, 240, 120)},         // downloaded, waiting to be installed
              {RGB(0, 0, 127), RGB(34, 34, 255)}};              // the selected last row
  HDC dc = GetDC(list);
  for (int i = 0; i < 4; ++i) {
    RECT r{};
    ListView_GetItemRect(list, i, &r, LVIR_BOUNDS);
    EXPECT_EQ(r.bottom - r.top, 40) << i;
    const int x = r.left + 100;  // beyond the version text, in its column
    EXPECT_EQ(GetPixel(dc, x, (r.top + r.bottom) / 2), rows[i].fill) << i;
    EXPECT_EQ(GetPixel(dc, x, r.top), rows[i].lines) << i;
    EXPECT_EQ(GetPixel(dc, x, r.bottom - 1), rows[i].lines) << i;
  }
  // The version text starts 8 pixels in, inside the 14-pixel band in the row's middle.
  RECT r{};
  ListView_GetItemRect(list, 1, &r, LVIR_BOUNDS);
  int ink = 0, outside = 0;
  for (int y = r.top + 1; y < r.bottom - 1; ++y)
    for (int x = r.left; x < r.left + 60; ++x) {
      if (GetPixel(dc, x, y) != RGB(0, 0, 0)) continue;
      const bool inBand = y >= r.top + 13 && y < r.top + 27 && x >= r.left + 8;
      (inBand ? ink : outside) += 1;
    }
  ReleaseDC(list, dc);
  EXPECT_GT(ink, 10);
  EXPECT_EQ(outside, 0);
  DestroyWindow(page);
}

TEST_F(HistoryTest, AnEmptyPartShowsTheRedNoUpdateRowCentred) {
  HWND page = Page(2);
  ASSERT_NE(page, nullptr);
  HWND list = GetDlgItem(page, 1001);
  ASSERT_EQ(ListView_GetItemCount(list), 1);
  EXPECT_FALSE(IsWindowEnabled(list));
  InvalidateRect(list, nullptr, TRUE);
  UpdateWindow(list);
  RECT r{}, client{};
  ListView_GetItemRect(list, 0, &r, LVIR_BOUNDS);
  GetClientRect(list, &client);
  r.right = std::min(r.right, client.right);
  HDC dc = GetDC(list);
  EXPECT_EQ(GetPixel(dc, r.left + 4, (r.top + r.bottom) / 2), RGB(192, 192, 192));
  EXPECT_EQ(GetPixel(dc, r.left + 4, r.top), RGB(172, 172, 172));
  int left = r.right, right = r.left;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x)
      if (GetPixel(dc, x, y) == RGB(255, 0, 0)) {
        left = std::min<int>(left, x);
        right = std::max<int>(right, x);
      }
  ReleaseDC(list, dc);
  ASSERT_LT(left, right) << "the red text";
  RECT full{};
  ListView_GetItemRect(list, 0, &full, LVIR_BOUNDS);  // the text is centred on the whole row
  EXPECT_LE(std::abs((left - full.left) - (full.right - 1 - right)), 4) << left << " " << right;
  DestroyWindow(page);
}

// The link tells where it leads; the list tells what a double click does, but only over
// a row.
TEST_F(HistoryTest, ThePageShowsItsTipsAndItsBackgroundAndF1ItsHelp) {
  g_Store.versions[0] = {Version("V10.1.1", false, false)};
  HWND page = Page(0);
  ASSERT_NE(page, nullptr);
  HWND list = GetDlgItem(page, 1001);
  RECT row{};
  ListView_GetItemRect(list, 0, &row, LVIR_BOUNDS);
  EXPECT_TRUE(TipAt(page, GetDlgItem(page, 32006), POINT{4, 4}));
  EXPECT_TRUE(TipAt(page, list, POINT{row.left + 20, (row.top + row.bottom) / 2}));
  EXPECT_FALSE(TipAt(page, list, POINT{row.left + 20, row.bottom + 60})) << "below the rows";
  EXPECT_EQ(Background(page, WM_CTLCOLORDLG, nullptr), RGB(186, 218, 254));
  EXPECT_EQ(Background(page, WM_CTLCOLORSTATIC, GetDlgItem(page, 32005)), RGB(186, 218, 254));
  const std::string help = HelpAsked(page);
  EXPECT_NE(help.find("Help\\Refresh.chm"), std::string::npos) << help;
  EXPECT_EQ(help.substr(help.size() > 4 ? help.size() - 4 : 0), " 102") << help;
  DestroyWindow(page);
}

struct DialogSeen {
  std::string help;
  COLORREF background = 0;
  bool tabTip = false;
};
DialogSeen g_dialog;

TEST_F(HistoryTest, TheDialogShowsItsTabTipsAndItsBackgroundAndF1ItsHelp) {
  g_dialog = DialogSeen{};
  AutomationAnswerDialog("RefreshHistoryBox", [](HWND dialog, const char*, void*) {
    g_dialog.help = HelpAsked(dialog);
    g_dialog.background = Background(dialog, WM_CTLCOLORDLG, nullptr);
    g_dialog.tabTip = TipAt(dialog, GetDlgItem(dialog, 32010), POINT{10, 8});
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  RefreshHistoryShow(owner_);
  EXPECT_NE(g_dialog.help.find("Help\\Refresh.chm"), std::string::npos) << g_dialog.help;
  EXPECT_EQ(g_dialog.help.substr(g_dialog.help.size() > 4 ? g_dialog.help.size() - 4 : 0), " 102") << g_dialog.help;
  EXPECT_EQ(g_dialog.background, RGB(186, 218, 254));
  EXPECT_TRUE(g_dialog.tabTip);
}

}  // namespace
