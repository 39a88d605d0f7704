// The common controls beside the list and tree views: the progress bar, trackbar,
// up-down control, tab control, animation, toolbar, tooltip and the scroll bars, with
// the notifications each sends its parent.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "win32.h"

namespace {

std::vector<std::string> g_events;
LRESULT g_notifyAnswer = 0;  // what the parent answers a TCN_SELCHANGING or UDN_DELTAPOS

LRESULT CALLBACK Parent(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  switch (msg) {
    case WM_HSCROLL:
    case WM_VSCROLL:
      g_events.push_back(std::string(msg == WM_HSCROLL ? "h " : "v ") + std::to_string(LOWORD(w)) + " " +
                         std::to_string(static_cast<SHORT>(HIWORD(w))));
      return 0;
    case WM_COMMAND:
      if (HIWORD(w) == EN_CHANGE || HIWORD(w) == EN_UPDATE) return 0;  // a buddy's own news
      g_events.push_back("command " + std::to_string(LOWORD(w)) + " " + std::to_string(HIWORD(w)));
      return 0;
    case WM_NOTIFY: {
      const auto* hdr = reinterpret_cast<const NMHDR*>(l);
      switch (hdr->code) {
        case TCN_SELCHANGING: g_events.push_back("selchanging"); return g_notifyAnswer;
        case TCN_SELCHANGE: g_events.push_back("selchange"); return 0;
        case UDN_DELTAPOS: {
          const auto* ud = reinterpret_cast<const NMUPDOWN*>(l);
          g_events.push_back("deltapos " + std::to_string(ud->iPos) + " " + std::to_string(ud->iDelta));
          return g_notifyAnswer;
        }
        case TTN_GETDISPINFOA: {
          auto* di = reinterpret_cast<NMTTDISPINFOA*>(l);
          g_events.push_back("needtext " + std::to_string(hdr->idFrom));
          std::snprintf(di->szText, sizeof di->szText, "Parancs %d", static_cast<int>(hdr->idFrom));
          return 0;
        }
      }
      return 0;
    }
  }
  return DefWindowProcA(hwnd, msg, w, l);
}

class Controls : public ::testing::Test {
 protected:
  void SetUp() override {
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES};
    ASSERT_TRUE(InitCommonControlsEx(&icc));
    static bool registered = false;
    if (!registered) {
      WNDCLASSA wc{};
      wc.lpfnWndProc = Parent;
      wc.lpszClassName = "VezerloSzulo";
      registered = RegisterClassA(&wc) != 0;
    }
    parent_ = CreateWindowExA(0, "VezerloSzulo", "", WS_POPUP | WS_VISIBLE, 0, 0, 500, 400, nullptr, nullptr,
                              nullptr, nullptr);
    AutomationReset();
    g_events.clear();
    g_notifyAnswer = 0;
  }
  void TearDown() override {
    DestroyWindow(parent_);
    AutomationReset();
  }
  HWND Make(const char* cls, DWORD style, int id, int w = 200, int h = 30, const char* text = "") {
    return CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | style, 10, 10, w, h, parent_,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
  }
  static void Click(HWND control, POINT pt) {
    SendMessageA(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    SendMessageA(control, WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
  }
  HWND parent_ = nullptr;
};

TEST(CommonControls, InitRefusesAWrongStructureSize) {
  INITCOMMONCONTROLSEX icc{sizeof icc - 1, ICC_WIN95_CLASSES};
  EXPECT_FALSE(InitCommonControlsEx(&icc));
  EXPECT_FALSE(InitCommonControlsEx(nullptr));
}

TEST_F(Controls, ProgressBarKeepsItsPositionInRange) {
  HWND bar = Make(PROGRESS_CLASSA, PBS_SMOOTH, 208);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(SendMessageA(bar, PBM_GETRANGE, TRUE, 0), 0);
  EXPECT_EQ(SendMessageA(bar, PBM_GETRANGE, FALSE, 0), 100);
  EXPECT_EQ(SendMessageA(bar, PBM_SETRANGE, 0, MAKELPARAM(0, 1000)), MAKELONG(0, 100));
  EXPECT_EQ(SendMessageA(bar, PBM_SETPOS, 250, 0), 0);
  EXPECT_EQ(SendMessageA(bar, PBM_SETPOS, 5000, 0), 250);
  EXPECT_EQ(SendMessageA(bar, PBM_GETPOS, 0, 0), 1000);  // clamped
  SendMessageA(bar, PBM_SETPOS, static_cast<WPARAM>(-3), 0);
  EXPECT_EQ(SendMessageA(bar, PBM_GETPOS, 0, 0), 0);
  EXPECT_EQ(SendMessageA(bar, PBM_DELTAPOS, 40, 0), 0);
  EXPECT_EQ(SendMessageA(bar, PBM_GETPOS, 0, 0), 40);
  EXPECT_EQ(SendMessageA(bar, PBM_SETSTEP, 500, 0), 10);
  EXPECT_EQ(SendMessageA(bar, PBM_STEPIT, 0, 0), 40);
  EXPECT_EQ(SendMessageA(bar, PBM_STEPIT, 0, 0), 540);
  EXPECT_EQ(SendMessageA(bar, PBM_GETPOS, 0, 0), 40);  // past the end it starts over
  SendMessageA(bar, PBM_SETRANGE32, static_cast<WPARAM>(-50), 50);
  PBRANGE range{};
  SendMessageA(bar, PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range));
  EXPECT_EQ(range.iLow, -50);
  EXPECT_EQ(range.iHigh, 50);
  EXPECT_EQ(SendMessageA(bar, PBM_GETPOS, 0, 0), 40);
  UpdateWindow(bar);
}

TEST_F(Controls, TrackbarTicksAndPositions) {
  HWND track = Make(TRACKBAR_CLASSA, TBS_AUTOTICKS | TBS_TOP, 1, 200, 26, "Trackbar Control");
  ASSERT_NE(track, nullptr);
  SendMessageA(track, TBM_SETRANGE, TRUE, MAKELPARAM(0, 16));
  EXPECT_EQ(SendMessageA(track, TBM_GETRANGEMIN, 0, 0), 0);
  EXPECT_EQ(SendMessageA(track, TBM_GETRANGEMAX, 0, 0), 16);
  EXPECT_EQ(SendMessageA(track, TBM_GETNUMTICS, 0, 0), 17);  // one per value
  SendMessageA(track, TBM_SETTICFREQ, 4, 0);
  EXPECT_EQ(SendMessageA(track, TBM_GETNUMTICS, 0, 0), 5);
  EXPECT_EQ(SendMessageA(track, TBM_GETTIC, 0, 0), 4);
  EXPECT_EQ(SendMessageA(track, TBM_GETTIC, 2, 0), 12);
  EXPECT_EQ(SendMessageA(track, TBM_GETTIC, 3, 0), -1);
  const auto* tics = reinterpret_cast<const DWORD*>(SendMessageA(track, TBM_GETPTICS, 0, 0));
  ASSERT_NE(tics, nullptr);
  EXPECT_EQ(tics[1], 8u);
  EXPECT_FALSE(SendMessageA(track, TBM_SETTIC, 0, 17));
  EXPECT_TRUE(SendMessageA(track, TBM_SETTIC, 0, 5));
  EXPECT_EQ(SendMessageA(track, TBM_GETNUMTICS, 0, 0), 6);

  SendMessageA(track, TBM_SETPOS, TRUE, 30);
  EXPECT_EQ(SendMessageA(track, TBM_GETPOS, 0, 0), 16);
  SendMessageA(track, TBM_SETRANGEMAX, TRUE, 10);
  EXPECT_EQ(SendMessageA(track, TBM_GETPOS, 0, 0), 10);
  EXPECT_TRUE(g_events.empty());  // messages move it silently
}

TEST_F(Controls, TrackbarTellsItsParentWhatTheUserDid) {
  HWND track = Make(TRACKBAR_CLASSA, TBS_AUTOTICKS, 1, 216, 26);
  SendMessageA(track, TBM_SETRANGE, TRUE, MAKELPARAM(0, 20));
  SendMessageA(track, TBM_SETPAGESIZE, 0, 5);
  SendMessageA(track, WM_KEYDOWN, VK_RIGHT, 0);
  SendMessageA(track, WM_KEYUP, VK_RIGHT, 0);
  SendMessageA(track, WM_KEYDOWN, VK_NEXT, 0);
  SendMessageA(track, WM_KEYDOWN, VK_END, 0);
  EXPECT_EQ(g_events, (std::vector<std::string>{"h 1 0", "h 8 0", "h 3 0", "h 7 0"}));
  EXPECT_EQ(SendMessageA(track, TBM_GETPOS, 0, 0), 20);

  // Dragging the thumb: tracking positions, then the final one and the end.
  SendMessageA(track, TBM_SETPOS, TRUE, 0);
  g_events.clear();
  RECT thumb{};
  SendMessageA(track, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
  RECT channel{};
  SendMessageA(track, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
  const int y = (thumb.top + thumb.bottom) / 2;
  SendMessageA(track, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM((thumb.left + thumb.right) / 2, y));
  SendMessageA(track, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM((channel.left + channel.right) / 2, y));
  SendMessageA(track, WM_LBUTTONUP, 0, MAKELPARAM((channel.left + channel.right) / 2, y));
  EXPECT_EQ(g_events, (std::vector<std::string>{"h 5 10", "h 4 10", "h 8 0"}));
  EXPECT_EQ(SendMessageA(track, TBM_GETPOS, 0, 0), 10);

  // A click beside the thumb pages towards it; a vertical one tells WM_VSCROLL.
  g_events.clear();
  Click(track, POINT{channel.right - 1, y});
  EXPECT_EQ(g_events, (std::vector<std::string>{"h 3 0", "h 8 0"}));
  HWND vertical = Make(TRACKBAR_CLASSA, TBS_VERT, 2, 26, 200);
  g_events.clear();
  SendMessageA(vertical, WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(g_events, (std::vector<std::string>{"v 1 0"}));
}

TEST_F(Controls, UpDownShowsItsPositionInTheBuddy) {
  HWND edit = Make("Edit", WS_BORDER, 2202, 80, 20);
  HWND spin = Make(UPDOWN_CLASSA, UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ALIGNRIGHT, 2203, 16, 20);
  ASSERT_NE(spin, nullptr);
  EXPECT_EQ(reinterpret_cast<HWND>(SendMessageA(spin, UDM_GETBUDDY, 0, 0)), edit);
  RECT editRect, spinRect;
  GetWindowRect(edit, &editRect);
  GetWindowRect(spin, &spinRect);
  EXPECT_EQ(editRect.right, spinRect.left);  // it sits at the buddy's right edge
  EXPECT_EQ(SendMessageA(spin, UDM_GETRANGE, 0, 0), MAKELONG(0, 100));  // 100 down to 0

  SendMessageA(spin, UDM_SETRANGE32, 0, 2000);
  EXPECT_EQ(SendMessageA(spin, UDM_SETPOS32, 0, 1500), 0);
  char text[32];
  GetWindowTextA(edit, text, sizeof text);
  EXPECT_STREQ(text, "1\xA0" "500");  // with the Hungarian thousands separator
  SendMessageA(spin, UDM_SETPOS32, 0, 5000);
  EXPECT_EQ(SendMessageA(spin, UDM_GETPOS32, 0, 0), 2000);

  // The arrows ask the parent, move, show and tell WM_VSCROLL.
  SetWindowTextA(edit, "7");
  RECT client;
  GetClientRect(spin, &client);
  Click(spin, POINT{2, 2});
  EXPECT_EQ(g_events, (std::vector<std::string>{"deltapos 7 1", "v 4 8", "v 8 8"}));
  GetWindowTextA(edit, text, sizeof text);
  EXPECT_STREQ(text, "8");
  g_notifyAnswer = 1;  // the parent refuses
  Click(spin, POINT{2, client.bottom - 2});
  EXPECT_EQ(SendMessageA(spin, UDM_GETPOS32, 0, 0), 8);

  // Typed text that is no number is reported; the last position stays.
  SetWindowTextA(edit, "abc");
  BOOL error = FALSE;
  EXPECT_EQ(SendMessageA(spin, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&error)), 8);
  EXPECT_TRUE(error);
  EXPECT_NE(HIWORD(SendMessageA(spin, UDM_GETPOS, 0, 0)), 0);
}

TEST_F(Controls, UpDownWrapsAndAccelerates) {
  HWND spin = Make(UPDOWN_CLASSA, UDS_WRAP | UDS_HORZ, 5, 30, 16);
  SendMessageA(spin, UDM_SETRANGE, 0, MAKELPARAM(10, 0));
  UDACCEL accel{0, 3};
  EXPECT_TRUE(SendMessageA(spin, UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(&accel)));
  UDACCEL back[2]{};
  EXPECT_EQ(SendMessageA(spin, UDM_GETACCEL, 2, reinterpret_cast<LPARAM>(back)), 1);
  EXPECT_EQ(back[0].nInc, 3u);
  SendMessageA(spin, UDM_SETPOS, 0, MAKELPARAM(9, 0));
  SendMessageA(spin, WM_LBUTTONDOWN, 0, MAKELPARAM(25, 5));  // the right arrow
  EXPECT_EQ(LOWORD(SendMessageA(spin, UDM_GETPOS, 0, 0)), 0);  // wrapped to the start
  EXPECT_EQ(g_events.back(), "h 4 0");
  EXPECT_EQ(SendMessageA(spin, UDM_SETBASE, 8, 0), 0);
  EXPECT_EQ(SendMessageA(spin, UDM_SETBASE, 16, 0), 10);
}

TEST_F(Controls, TabControlChangesTabsAsTheUserAndThePrograms) {
  HWND tabs = Make(WC_TABCONTROLA, 0, 3100, 300, 200);
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(TabCtrl_GetCurSel(tabs), -1);
  const char* names[] = {"\xC1" "ltal\xE1" "nos", "K\xE1" "belek", "Nyomtat\xE1s"};  // CP1250
  for (int i = 0; i < 3; ++i) {
    TCITEMA item{};
    item.mask = TCIF_TEXT | TCIF_PARAM;
    item.pszText = const_cast<char*>(names[i]);
    item.lParam = 100 + i;
    EXPECT_EQ(TabCtrl_InsertItem(tabs, 99, &item), i);
  }
  EXPECT_EQ(TabCtrl_GetItemCount(tabs), 3);
  EXPECT_EQ(TabCtrl_GetCurSel(tabs), 0);  // the first tab came current
  EXPECT_EQ(TabCtrl_SetCurSel(tabs, 2), 0);
  EXPECT_EQ(TabCtrl_SetCurSel(tabs, 7), -1);
  EXPECT_TRUE(g_events.empty());  // silently, as on Windows

  char text[6];
  TCITEMA read{};
  read.mask = TCIF_TEXT | TCIF_PARAM;
  read.pszText = text;
  read.cchTextMax = sizeof text;
  ASSERT_TRUE(TabCtrl_GetItem(tabs, 1, &read));
  EXPECT_STREQ(text, "K\xE1" "bel");  // cut to the buffer
  EXPECT_EQ(read.lParam, 101);
  EXPECT_FALSE(TabCtrl_GetItem(tabs, 3, &read));

  RECT first, second;
  ASSERT_TRUE(TabCtrl_GetItemRect(tabs, 0, &first));
  ASSERT_TRUE(TabCtrl_GetItemRect(tabs, 1, &second));
  EXPECT_EQ(first.right, second.left);
  EXPECT_FALSE(TabCtrl_GetItemRect(tabs, -1, &first));
  RECT page{0, 0, 300, 200};
  TabCtrl_AdjustRect(tabs, FALSE, &page);
  EXPECT_GE(page.top, second.bottom);

  // A click asks first; a refusal keeps the tab.
  Click(tabs, POINT{second.left + 3, second.top + 3});
  EXPECT_EQ(TabCtrl_GetCurSel(tabs), 1);
  EXPECT_EQ(g_events, (std::vector<std::string>{"selchanging", "selchange"}));
  g_notifyAnswer = 1;
  SendMessageA(tabs, WM_KEYDOWN, VK_RIGHT, 0);
  EXPECT_EQ(TabCtrl_GetCurSel(tabs), 1);

  // Deleting tabs before the current one keeps it current; deleting it leaves none.
  EXPECT_TRUE(TabCtrl_DeleteItem(tabs, 0));
  EXPECT_EQ(TabCtrl_GetCurSel(tabs), 0);
  EXPECT_TRUE(TabCtrl_DeleteItem(tabs, 0));
  EXPECT_EQ(TabCtrl_GetCurSel(tabs), -1);
  EXPECT_FALSE(TabCtrl_DeleteItem(tabs, 5));
  EXPECT_TRUE(TabCtrl_DeleteAllItems(tabs));
  EXPECT_EQ(TabCtrl_GetItemCount(tabs), 0);
}

TEST_F(Controls, AnimationLogsOpenPlayAndStop) {
  HWND anim = Make(ANIMATE_CLASSA, ACS_CENTER | ACS_TRANSPARENT, 201, 140, 36);
  ASSERT_NE(anim, nullptr);
  EXPECT_FALSE(Animate_Play(anim, 0, static_cast<UINT>(-1), static_cast<UINT>(-1)));  // nothing open
  ASSERT_TRUE(Animate_Open(anim, MAKEINTRESOURCEA(1001)));
  ASSERT_TRUE(Animate_Play(anim, 0, static_cast<UINT>(-1), static_cast<UINT>(-1)));
  EXPECT_TRUE(Animate_IsPlaying(anim));
  ASSERT_TRUE(Animate_Stop(anim));
  EXPECT_FALSE(Animate_IsPlaying(anim));
  EXPECT_EQ(g_events, (std::vector<std::string>{"command 201 1", "command 201 2"}));

  ASSERT_EQ(AutomationLogCount(), 3);
  const char* actions[] = {"open", "play", "stop"};
  for (int i = 0; i < 3; ++i) {
    AutomationEvent e{};
    ASSERT_TRUE(AutomationLogGet(i, &e));
    EXPECT_EQ(e.kind, AUTOMATION_ANIMATION);
    EXPECT_STREQ(e.name, "#1001");
    EXPECT_STREQ(e.text, actions[i]);
  }
  // A counted play ends at once; destroying a playing control stops it.
  Animate_Seek(anim, 3);
  EXPECT_FALSE(Animate_IsPlaying(anim));
  Animate_Play(anim, 0, static_cast<UINT>(-1), static_cast<UINT>(-1));
  DestroyWindow(anim);
  AutomationEvent last{};
  ASSERT_TRUE(AutomationLogGet(AutomationLogCount() - 1, &last));
  EXPECT_STREQ(last.text, "stop");
}

TEST_F(Controls, ToolbarButtonsStatesAndCommands) {
  const TBBUTTON buttons[] = {
      {0, 13003, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0},
      {0, 0, 0, TBSTYLE_SEP, {}, 0, 0},
      {1, 1007, TBSTATE_ENABLED, TBSTYLE_CHECK, {}, 0, 0},
      {2, 21, TBSTATE_ENABLED | TBSTATE_CHECKED, TBSTYLE_CHECKGROUP, {}, 0, 0},
      {3, 22, TBSTATE_ENABLED, TBSTYLE_CHECKGROUP, {}, 0, 0},
  };
  HWND bar = CreateToolbarEx(parent_, WS_VISIBLE | TBSTYLE_TOOLTIPS, 2000, 0, nullptr, 0, buttons, 5, 0, 0, 16, 16,
                             20);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(GetDlgCtrlID(bar), 2000);
  EXPECT_EQ(SendMessageA(bar, TB_BUTTONCOUNT, 0, 0), 5);
  EXPECT_EQ(SendMessageA(bar, TB_COMMANDTOINDEX, 1007, 0), 2);
  EXPECT_EQ(SendMessageA(bar, TB_COMMANDTOINDEX, 4711, 0), -1);
  TBBUTTON got{};
  ASSERT_TRUE(SendMessageA(bar, TB_GETBUTTON, 3, reinterpret_cast<LPARAM>(&got)));
  EXPECT_EQ(got.idCommand, 21);
  EXPECT_FALSE(SendMessageA(bar, TB_GETBUTTON, 5, reinterpret_cast<LPARAM>(&got)));

  // States through TB_GETSTATE/TB_SETSTATE and the single-state messages.
  const LRESULT state = SendMessageA(bar, TB_GETSTATE, 13003, 0);
  EXPECT_EQ(state, TBSTATE_ENABLED);
  EXPECT_TRUE(SendMessageA(bar, TB_SETSTATE, 13003, MAKELONG(state & ~TBSTATE_ENABLED, 0)));
  EXPECT_FALSE(SendMessageA(bar, TB_ISBUTTONENABLED, 13003, 0));
  EXPECT_EQ(SendMessageA(bar, TB_GETSTATE, 4711, 0), -1);
  EXPECT_FALSE(SendMessageA(bar, TB_ENABLEBUTTON, 4711, TRUE));
  EXPECT_TRUE(SendMessageA(bar, TB_HIDEBUTTON, 22, MAKELONG(TRUE, 0)));
  EXPECT_TRUE(SendMessageA(bar, TB_ISBUTTONHIDDEN, 22, 0));
  RECT r;
  EXPECT_FALSE(SendMessageA(bar, TB_GETITEMRECT, 4, reinterpret_cast<LPARAM>(&r)));
  SendMessageA(bar, TB_HIDEBUTTON, 22, MAKELONG(FALSE, 0));

  // A disabled button sends nothing; an enabled one its command.
  ASSERT_TRUE(SendMessageA(bar, TB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r)));
  Click(bar, POINT{r.left + 3, r.top + 3});
  EXPECT_TRUE(g_events.empty());
  SendMessageA(bar, TB_ENABLEBUTTON, 13003, MAKELONG(TRUE, 0));
  Click(bar, POINT{r.left + 3, r.top + 3});
  EXPECT_EQ(g_events, (std::vector<std::string>{"command 13003 0"}));

  // A check button toggles; a check group keeps one checked.
  ASSERT_TRUE(SendMessageA(bar, TB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&r)));
  Click(bar, POINT{r.left + 3, r.top + 3});
  EXPECT_TRUE(SendMessageA(bar, TB_ISBUTTONCHECKED, 1007, 0));
  Click(bar, POINT{r.left + 3, r.top + 3});
  EXPECT_FALSE(SendMessageA(bar, TB_ISBUTTONCHECKED, 1007, 0));
  ASSERT_TRUE(SendMessageA(bar, TB_GETITEMRECT, 4, reinterpret_cast<LPARAM>(&r)));
  Click(bar, POINT{r.left + 3, r.top + 3});
  EXPECT_TRUE(SendMessageA(bar, TB_ISBUTTONCHECKED, 22, 0));
  EXPECT_FALSE(SendMessageA(bar, TB_ISBUTTONCHECKED, 21, 0));
  SendMessageA(bar, TB_CHECKBUTTON, 21, MAKELONG(TRUE, 0));
  EXPECT_FALSE(SendMessageA(bar, TB_ISBUTTONCHECKED, 22, 0));

  // Bitmaps add images at the end of the toolbar's list; a missing one adds none.
  HBITMAP strip = CreateBitmap(32, 16, 1, 32, nullptr);
  TBADDBITMAP add{nullptr, reinterpret_cast<UINT_PTR>(strip)};
  EXPECT_EQ(SendMessageA(bar, TB_ADDBITMAP, 2, reinterpret_cast<LPARAM>(&add)), 0);
  EXPECT_EQ(SendMessageA(bar, TB_ADDBITMAP, 2, reinterpret_cast<LPARAM>(&add)), 2);
  TBADDBITMAP standard{HINST_COMMCTRL, 0};
  EXPECT_EQ(SendMessageA(bar, TB_ADDBITMAP, 15, reinterpret_cast<LPARAM>(&standard)), 4);
  TBADDBITMAP missing{GetModuleHandleA(nullptr), 4711};
  EXPECT_EQ(SendMessageA(bar, TB_ADDBITMAP, 1, reinterpret_cast<LPARAM>(&missing)), -1);
  EXPECT_EQ(ImageList_GetImageCount(reinterpret_cast<HIMAGELIST>(SendMessageA(bar, TB_GETIMAGELIST, 0, 0))), 19);
  DeleteObject(strip);

  EXPECT_TRUE(SendMessageA(bar, TB_DELETEBUTTON, 1, 0));
  EXPECT_EQ(SendMessageA(bar, TB_BUTTONCOUNT, 0, 0), 4);
  EXPECT_FALSE(SendMessageA(bar, TB_DELETEBUTTON, 9, 0));
  UpdateWindow(bar);
}

TEST_F(Controls, ToolbarTooltipAsksTheParentForTheText) {
  const TBBUTTON buttons[] = {{0, 13004, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0},
                              {1, 13005, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0}};
  HWND bar = CreateToolbarEx(parent_, WS_VISIBLE | TBSTYLE_TOOLTIPS, 1998, 0, nullptr, 0, buttons, 2, 0, 0, 16, 16,
                             sizeof(TBBUTTON));
  HWND tip = reinterpret_cast<HWND>(SendMessageA(bar, TB_GETTOOLTIPS, 0, 0));
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0), 2);
  RECT r;
  SendMessageA(bar, TB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r));
  SendMessageA(bar, WM_MOUSEMOVE, 0, MAKELPARAM(r.left + 2, r.top + 2));
  EXPECT_EQ(g_events, (std::vector<std::string>{"needtext 13005"}));
  const int at = AutomationLogFind(AUTOMATION_TOOLTIP, "Parancs 13005", 0);
  ASSERT_GE(at, 0);
  AutomationEvent e{};
  AutomationLogGet(at, &e);
  EXPECT_EQ(e.flags, 13005u);
  // Moving off the buttons takes the tip away.
  SendMessageA(bar, WM_MOUSEMOVE, 0, MAKELPARAM(r.right + 100, r.top + 2));
  EXPECT_FALSE(SendMessageA(tip, TTM_GETCURRENTTOOLA, 0, 0));
}

TEST_F(Controls, TooltipToolsTextsAndActivation) {
  HWND tip = CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0, parent_, nullptr,
                             nullptr, nullptr);
  HWND button = Make("Button", BS_PUSHBUTTON, 11042, 80, 20, "Párosít");
  ASSERT_NE(tip, nullptr);
  const LONG_PTR buttonProc = GetWindowLongPtrA(button, GWLP_WNDPROC);
  TOOLINFOA tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = parent_;
  tool.uId = reinterpret_cast<UINT_PTR>(button);
  tool.lpszText = const_cast<char*>("P\xE1ros\xEDt\xE1s a kijel\xF6lt c\xE9llal");  // CP1250
  ASSERT_TRUE(SendMessageA(tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool)));
  TOOLINFOA bad{};
  EXPECT_FALSE(SendMessageA(tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&bad)));
  EXPECT_EQ(SendMessageA(tip, TTM_SETMAXTIPWIDTH, 0, 300), -1);
  EXPECT_EQ(SendMessageA(tip, TTM_GETMAXTIPWIDTH, 0, 0), 300);

  // The tooltip sees the mouse over the tool through its subclass.
  SendMessageA(button, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  EXPECT_TRUE(SendMessageA(tip, TTM_GETCURRENTTOOLA, 0, 0));
  EXPECT_TRUE(IsWindowVisible(tip));
  AutomationEvent e{};
  ASSERT_TRUE(AutomationLogGet(0, &e));
  EXPECT_EQ(e.kind, AUTOMATION_TOOLTIP);
  EXPECT_STREQ(e.text, "Párosítás a kijelölt céllal");  // UTF-8 in the log
  EXPECT_EQ(e.flags, 11042u);

  // A new text shows at once; TTM_GETTEXT reads it.
  tool.lpszText = const_cast<char*>("\xDAj sz\xF6veg");
  SendMessageA(tip, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&tool));
  char text[80] = "";
  TOOLINFOA read = tool;
  read.lpszText = text;
  SendMessageA(tip, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&read));
  EXPECT_STREQ(text, "\xDAj sz\xF6veg");
  EXPECT_EQ(AutomationLogCount(), 2);

  SendMessageA(tip, TTM_POP, 0, 0);
  EXPECT_FALSE(IsWindowVisible(tip));
  SendMessageA(tip, TTM_ACTIVATE, FALSE, 0);
  MSG move{button, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5), 0, {}};
  SendMessageA(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&move));
  EXPECT_FALSE(SendMessageA(tip, TTM_GETCURRENTTOOLA, 0, 0));  // inactive: no tip
  SendMessageA(tip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
  EXPECT_EQ(SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0), 0);
  EXPECT_EQ(GetWindowLongPtrA(button, GWLP_WNDPROC), buttonProc);  // the button has its own procedure back
  SendMessageA(button, BM_CLICK, 0, 0);
  EXPECT_EQ(g_events.back(), "command 11042 0");

  // A subclassed tool window may go first, and the tooltip after it.
  ASSERT_TRUE(SendMessageA(tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool)));
  EXPECT_TRUE(DestroyWindow(button));
  EXPECT_TRUE(DestroyWindow(tip));
}

TEST_F(Controls, WindowScrollBarsShowWhenTheirRangeNeedsThem) {
  HWND view = Make("Static", 0, 7, 200, 100);
  RECT before;
  GetClientRect(view, &before);
  SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 999, 100, 950, 0};
  EXPECT_EQ(SetScrollInfo(view, SB_VERT, &si, TRUE), 900);  // the last page ends the range
  EXPECT_TRUE(GetWindowLongA(view, GWL_STYLE) & WS_VSCROLL);
  RECT after;
  GetClientRect(view, &after);
  EXPECT_LT(after.right, before.right);
  SCROLLINFO out{sizeof out, SIF_ALL, 0, 0, 0, 0, 0};
  ASSERT_TRUE(GetScrollInfo(view, SB_VERT, &out));
  EXPECT_EQ(out.nMax, 999);
  EXPECT_EQ(out.nPage, 100u);
  EXPECT_EQ(GetScrollPos(view, SB_VERT), 900);
  EXPECT_EQ(SetScrollPos(view, SB_VERT, 10, TRUE), 900);

  SCROLLBARINFO info{};
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetScrollBarInfo(view, OBJID_VSCROLL, &info));
  EXPECT_EQ(info.rgstate[0] & STATE_SYSTEM_INVISIBLE, 0u);
  EXPECT_GT(info.xyThumbBottom, info.xyThumbTop);
  EXPECT_GE(info.xyThumbTop, info.dxyLineButton);

  // A range that fits the page hides the bar, unless asked to keep it disabled.
  SCROLLINFO fits{sizeof fits, SIF_RANGE | SIF_PAGE, 0, 50, 100, 0, 0};
  SetScrollInfo(view, SB_VERT, &fits, TRUE);
  EXPECT_FALSE(GetWindowLongA(view, GWL_STYLE) & WS_VSCROLL);
  EXPECT_EQ(GetScrollPos(view, SB_VERT), 0);
  SetScrollRange(view, SB_HORZ, 0, 300, TRUE);
  EXPECT_TRUE(GetWindowLongA(view, GWL_STYLE) & WS_HSCROLL);
  int lo = -1, hi = -1;
  EXPECT_TRUE(GetScrollRange(view, SB_HORZ, &lo, &hi));
  EXPECT_EQ(hi, 300);
  EXPECT_TRUE(ShowScrollBar(view, SB_BOTH, FALSE));
  EXPECT_FALSE(GetWindowLongA(view, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL));

  HWND plain = Make("Static", 0, 8);
  EXPECT_FALSE(GetScrollInfo(plain, SB_VERT, &out));  // never had a bar
  EXPECT_EQ(GetScrollPos(reinterpret_cast<HWND>(0x1234), SB_VERT), 0);
  EXPECT_EQ(SetScrollInfo(reinterpret_cast<HWND>(0x1234), SB_VERT, &si, TRUE), 0);
  EXPECT_FALSE(GetScrollBarInfo(view, OBJID_VSCROLL, nullptr));
}

TEST_F(Controls, ScrollBarControlTellsAndLeavesTheMoveToItsParent) {
  HWND bar = Make("ScrollBar", SBS_VERT, 9, 17, 200);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(GetScrollPos(bar, SB_CTL), 0);
  int lo = -1, hi = -1;
  GetScrollRange(bar, SB_CTL, &lo, &hi);
  EXPECT_EQ(hi, 0);  // a control starts with an empty range
  SCROLLINFO si{sizeof si, SIF_ALL, 0, 100, 10, 40, 0};
  EXPECT_EQ(SetScrollInfo(bar, SB_CTL, &si, TRUE), 40);
  Click(bar, POINT{8, 2});              // the up arrow
  Click(bar, POINT{8, 198});            // the down arrow
  Click(bar, POINT{8, 170});            // the shaft below the thumb
  EXPECT_EQ(g_events, (std::vector<std::string>{"v 0 0", "v 8 0", "v 1 0", "v 8 0", "v 3 0", "v 8 0"}));
  EXPECT_EQ(GetScrollPos(bar, SB_CTL), 40);  // the parent moves it
  EXPECT_TRUE(EnableScrollBar(bar, SB_CTL, ESB_DISABLE_BOTH));
  g_events.clear();
  Click(bar, POINT{8, 2});
  EXPECT_TRUE(g_events.empty());
  SCROLLBARINFO info{};
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetScrollBarInfo(bar, OBJID_CLIENT, &info));
  EXPECT_EQ(info.rgstate[0] & STATE_SYSTEM_UNAVAILABLE, static_cast<DWORD>(STATE_SYSTEM_UNAVAILABLE));
}

}  // namespace
