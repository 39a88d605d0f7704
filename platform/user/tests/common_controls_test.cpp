// The common controls beside the list and tree views: the progress bar, trackbar,
// up-down control, tab control, animation, toolbar, tooltip and the scroll bars, with
// the notifications each sends its parent.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cp1250.h"
#include "win32.h"

namespace {

// Drives the controls with messages sent to live windows and compares both their replies and what
// the parent window hears. Parent turns the messages of interest into short strings in g_events,
// and the fixture gives a test a new parent, an emptied list and a reset automation log. Comparing
// the whole list checks the order of events as well as their content, so tests clear it before a
// new step. Further helpers build small AVI clips in memory and write them under /tmp, for the
// animation control to play or refuse.
std::vector<std::string> g_events;
// SetUp puts it back to 0, which means consent; a test sets 1 to have the parent refuse.
LRESULT g_notifyAnswer = 0;  // what the parent answers a TCN_SELCHANGING or UDN_DELTAPOS

// Scroll messages are noted as direction, code and position, so "h 5 10" is WM_HSCROLL with code 5
// at position 10. Commands are noted as control id and notification code.
LRESULT CALLBACK Parent(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  switch (msg) {
    case WM_HSCROLL:
    case WM_VSCROLL:
      // The position is the high word read as signed, so a negative one keeps its sign.
      g_events.push_back(std::string(msg == WM_HSCROLL ? "h " : "v ") + std::to_string(LOWORD(w)) + " " +
                         std::to_string(static_cast<SHORT>(HIWORD(w))));
      return 0;
    case WM_COMMAND:
      // The up-down writes into its buddy, and the edit's news of that would land between the
      // scroll events a test expects.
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
          // The answer carries the id that asked, so a test can tell from the log which tool the
          // text was given to. snprintf cuts it to the structure's own buffer.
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
    // A class name can be registered only once in a process while SetUp runs for each test, so the
    // success is remembered.
    static bool registered = false;
    if (!registered) {
      WNDCLASSA wc{};
      wc.lpfnWndProc = Parent;
      wc.lpszClassName = "VezerloSzulo";
      registered = RegisterClassA(&wc) != 0;
    }
    parent_ = CreateWindowExA(0, "VezerloSzulo", "", WS_POPUP | WS_VISIBLE, 0, 0, 500, 400, nullptr, nullptr,
                              nullptr, nullptr);
    // Done after the parent exists, so that nothing recorded during its creation counts for the
    // test.
    AutomationReset();
    g_events.clear();
    g_notifyAnswer = 0;
  }
  // Destroying the parent takes its child controls with it, so tests needn't destroy what Make
  // gave them.
  void TearDown() override {
    DestroyWindow(parent_);
    AutomationReset();
  }
  // For a child window the menu argument carries the control id, which the parent later sees in
  // WM_COMMAND and WM_NOTIFY.
  HWND Make(const char* cls, DWORD style, int id, int w = 200, int h = 30, const char* text = "") {
    return CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | style, 10, 10, w, h, parent_,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
  }
  // The point is in the control's client coordinates. Both messages have been handled when this
  // returns, so a test can compare the events at once.
  static void Click(HWND control, POINT pt) {
    SendMessageA(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    SendMessageA(control, WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
  }
  HWND parent_ = nullptr;
};

// The size field is how the call knows the structure, so one byte too few is refused, and so is a
// null pointer.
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
  // The reply is the range before the change, the default 0 to 100, with the low limit in the low
  // word.
  EXPECT_EQ(SendMessageA(bar, PBM_SETRANGE, 0, MAKELPARAM(0, 1000)), MAKELONG(0, 100));
  EXPECT_EQ(SendMessageA(bar, PBM_SETPOS, 250, 0), 0);
  // PBM_SETPOS replies with the position before it, so the 250 of the previous call comes back
  // here and the effect of the 5000 shows only in the next line.
  EXPECT_EQ(SendMessageA(bar, PBM_SETPOS, 5000, 0), 250);
  EXPECT_EQ(SendMessageA(bar, PBM_GETPOS, 0, 0), 1000);  // clamped
  SendMessageA(bar, PBM_SETPOS, static_cast<WPARAM>(-3), 0);
  EXPECT_EQ(SendMessageA(bar, PBM_GETPOS, 0, 0), 0);
  EXPECT_EQ(SendMessageA(bar, PBM_DELTAPOS, 40, 0), 0);
  EXPECT_EQ(SendMessageA(bar, PBM_GETPOS, 0, 0), 40);
  EXPECT_EQ(SendMessageA(bar, PBM_SETSTEP, 500, 0), 10);
  EXPECT_EQ(SendMessageA(bar, PBM_STEPIT, 0, 0), 40);
  // Each step returns the old position: 40, then 540. The second step reaches 1040, which is 40
  // past the end of 1000, and the bar is left at 40.
  EXPECT_EQ(SendMessageA(bar, PBM_STEPIT, 0, 0), 540);
  EXPECT_EQ(SendMessageA(bar, PBM_GETPOS, 0, 0), 40);  // past the end it starts over
  SendMessageA(bar, PBM_SETRANGE32, static_cast<WPARAM>(-50), 50);
  PBRANGE range{};
  SendMessageA(bar, PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range));
  EXPECT_EQ(range.iLow, -50);
  EXPECT_EQ(range.iHigh, 50);
  // 40 lies inside -50 to 50, so the new range leaves it alone.
  EXPECT_EQ(SendMessageA(bar, PBM_GETPOS, 0, 0), 40);
  // Nothing is expected of the picture; the painting only has to run through.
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
  // A tick every 4 from 0 to 16 gives 0, 4, 8, 12 and 16.
  EXPECT_EQ(SendMessageA(track, TBM_GETNUMTICS, 0, 0), 5);
  // TBM_GETTIC leaves out the ticks at the two ends: index 0 is 4, index 2 is 12, and index 3 has
  // nothing left, so it gives -1. The array from TBM_GETPTICS counts the same way, which makes its
  // entry 1 the value 8.
  EXPECT_EQ(SendMessageA(track, TBM_GETTIC, 0, 0), 4);
  EXPECT_EQ(SendMessageA(track, TBM_GETTIC, 2, 0), 12);
  EXPECT_EQ(SendMessageA(track, TBM_GETTIC, 3, 0), -1);
  const auto* tics = reinterpret_cast<const DWORD*>(SendMessageA(track, TBM_GETPTICS, 0, 0));
  ASSERT_NE(tics, nullptr);
  EXPECT_EQ(tics[1], 8u);
  // 17 lies outside the range and adds nothing; 5 is off the grid of 4 and still becomes the sixth
  // tick.
  EXPECT_FALSE(SendMessageA(track, TBM_SETTIC, 0, 17));
  EXPECT_TRUE(SendMessageA(track, TBM_SETTIC, 0, 5));
  EXPECT_EQ(SendMessageA(track, TBM_GETNUMTICS, 0, 0), 6);

  SendMessageA(track, TBM_SETPOS, TRUE, 30);
  EXPECT_EQ(SendMessageA(track, TBM_GETPOS, 0, 0), 16);
  // Lowering the maximum below the position pulls the position down with it, from 16 to 10.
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
  // The codes are line down 1, the end code 8 on the key's release, page down 3 and bottom 7. The
  // position word is 0 because only the thumb codes carry a position. VK_NEXT and VK_END get no
  // key-up here, so no further 8 follows them.
  EXPECT_EQ(g_events, (std::vector<std::string>{"h 1 0", "h 8 0", "h 3 0", "h 7 0"}));
  EXPECT_EQ(SendMessageA(track, TBM_GETPOS, 0, 0), 20);

  // Dragging the thumb: tracking positions, then the final one and the end.
  SendMessageA(track, TBM_SETPOS, TRUE, 0);
  g_events.clear();
  RECT thumb{};
  // The points come from the control's own rectangles, so the drag doesn't depend on its pixel
  // layout.
  SendMessageA(track, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
  RECT channel{};
  SendMessageA(track, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
  const int y = (thumb.top + thumb.bottom) / 2;
  SendMessageA(track, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM((thumb.left + thumb.right) / 2, y));
  SendMessageA(track, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM((channel.left + channel.right) / 2, y));
  SendMessageA(track, WM_LBUTTONUP, 0, MAKELPARAM((channel.left + channel.right) / 2, y));
  // Half way along a channel of 0 to 20 is 10. The move reports it as tracking (5), and the
  // release gives the final position (4) and then the end (8).
  EXPECT_EQ(g_events, (std::vector<std::string>{"h 5 10", "h 4 10", "h 8 0"}));
  EXPECT_EQ(SendMessageA(track, TBM_GETPOS, 0, 0), 10);

  // A click beside the thumb pages towards it; a vertical one tells WM_VSCROLL.
  g_events.clear();
  // The thumb stands at 10, so a press at the channel's right end pages down (3), and letting go
  // ends it (8).
  Click(track, POINT{channel.right - 1, y});
  EXPECT_EQ(g_events, (std::vector<std::string>{"h 3 0", "h 8 0"}));
  HWND vertical = Make(TRACKBAR_CLASSA, TBS_VERT, 2, 26, 200);
  g_events.clear();
  SendMessageA(vertical, WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(g_events, (std::vector<std::string>{"v 1 0"}));
}

TEST_F(Controls, UpDownShowsItsPositionInTheBuddy) {
  // The edit is made first because UDS_AUTOBUDDY takes the window that precedes the up-down in the
  // z-order.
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
  // The literal is split because a hex escape takes in all hex digits that follow it, and 500
  // would become part of it.
  EXPECT_STREQ(text, "1\xA0" "500");  // with the Hungarian thousands separator
  SendMessageA(spin, UDM_SETPOS32, 0, 5000);
  EXPECT_EQ(SendMessageA(spin, UDM_GETPOS32, 0, 0), 2000);

  // The arrows ask the parent, move, show and tell WM_VSCROLL.
  SetWindowTextA(edit, "7");
  RECT client;
  GetClientRect(spin, &client);
  Click(spin, POINT{2, 2});
  // The step starts from the 7 typed into the edit, not from the 2000 set before. The parent is
  // asked about 7 with a change of 1, then hears position 8 with code 4 and once more with the end
  // code 8.
  EXPECT_EQ(g_events, (std::vector<std::string>{"deltapos 7 1", "v 4 8", "v 8 8"}));
  GetWindowTextA(edit, text, sizeof text);
  EXPECT_STREQ(text, "8");
  g_notifyAnswer = 1;  // the parent refuses
  // The lower half is the down arrow; because the parent refuses, the position stays 8 instead of
  // going to 7.
  Click(spin, POINT{2, client.bottom - 2});
  EXPECT_EQ(SendMessageA(spin, UDM_GETPOS32, 0, 0), 8);

  // Typed text that is no number is reported; the last position stays.
  SetWindowTextA(edit, "abc");
  BOOL error = FALSE;
  // With unreadable text the control answers with its last position and sets the flag behind
  // lParam. UDM_GETPOS takes no such pointer and reports the error in its high word.
  EXPECT_EQ(SendMessageA(spin, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&error)), 8);
  EXPECT_TRUE(error);
  EXPECT_NE(HIWORD(SendMessageA(spin, UDM_GETPOS, 0, 0)), 0);
}

TEST_F(Controls, UpDownWrapsAndAccelerates) {
  HWND spin = Make(UPDOWN_CLASSA, UDS_WRAP | UDS_HORZ, 5, 30, 16);
  // The upper limit is the low word and the lower limit the high word, so the range is 0 to 10.
  SendMessageA(spin, UDM_SETRANGE, 0, MAKELPARAM(10, 0));
  UDACCEL accel{0, 3};
  EXPECT_TRUE(SendMessageA(spin, UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(&accel)));
  UDACCEL back[2]{};
  // Room for two entries is offered, but only the one that was set comes back.
  EXPECT_EQ(SendMessageA(spin, UDM_GETACCEL, 2, reinterpret_cast<LPARAM>(back)), 1);
  EXPECT_EQ(back[0].nInc, 3u);
  SendMessageA(spin, UDM_SETPOS, 0, MAKELPARAM(9, 0));
  SendMessageA(spin, WM_LBUTTONDOWN, 0, MAKELPARAM(25, 5));  // the right arrow
  // 9 + 3 = 12 lies beyond 10, and wrapping lands on the other end, 0, without carrying the excess
  // over.
  EXPECT_EQ(LOWORD(SendMessageA(spin, UDM_GETPOS, 0, 0)), 0);  // wrapped to the start
  EXPECT_EQ(g_events.back(), "h 4 0");
  EXPECT_EQ(SendMessageA(spin, UDM_SETBASE, 8, 0), 0);
  // Only 10 and 16 are bases: 8 was refused with 0, so setting 16 returns the 10 still in force.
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
    // Place 99 is past the end each time, so the tabs land at 0, 1 and 2.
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
  // Six bytes hold five characters and the terminator, so the last two of the text's seven letters
  // are dropped.
  read.cchTextMax = sizeof text;
  ASSERT_TRUE(TabCtrl_GetItem(tabs, 1, &read));
  EXPECT_STREQ(text, "K\xE1" "bel");  // cut to the buffer
  EXPECT_EQ(read.lParam, 101);
  EXPECT_FALSE(TabCtrl_GetItem(tabs, 3, &read));

  RECT first, second;
  ASSERT_TRUE(TabCtrl_GetItemRect(tabs, 0, &first));
  ASSERT_TRUE(TabCtrl_GetItemRect(tabs, 1, &second));
  EXPECT_EQ(first.right, second.left);
  // -1 arrives as a very large unsigned index and fails the same check as one past the end.
  EXPECT_FALSE(TabCtrl_GetItemRect(tabs, -1, &first));
  RECT page{0, 0, 300, 200};
  TabCtrl_AdjustRect(tabs, FALSE, &page);
  EXPECT_GE(page.top, second.bottom);

  // A click asks first; a refusal keeps the tab.
  Click(tabs, POINT{second.left + 3, second.top + 3});
  // The current tab was 2, so the click is a real change; on the current tab it would have sent
  // neither notification.
  EXPECT_EQ(TabCtrl_GetCurSel(tabs), 1);
  EXPECT_EQ(g_events, (std::vector<std::string>{"selchanging", "selchange"}));
  g_notifyAnswer = 1;
  SendMessageA(tabs, WM_KEYDOWN, VK_RIGHT, 0);
  EXPECT_EQ(TabCtrl_GetCurSel(tabs), 1);

  // Deleting tabs before the current one keeps it current; deleting it leaves none.
  EXPECT_TRUE(TabCtrl_DeleteItem(tabs, 0));
  // Tab 1 was current and slides to 0 when the tab before it goes.
  EXPECT_EQ(TabCtrl_GetCurSel(tabs), 0);
  EXPECT_TRUE(TabCtrl_DeleteItem(tabs, 0));
  EXPECT_EQ(TabCtrl_GetCurSel(tabs), -1);
  EXPECT_FALSE(TabCtrl_DeleteItem(tabs, 5));
  EXPECT_TRUE(TabCtrl_DeleteAllItems(tabs));
  EXPECT_EQ(TabCtrl_GetItemCount(tabs), 0);
}

// A silent AVI clip of 8-bit frames (palette indices, top row first), uncompressed or
// RLE8-coded (every frame whole: a run per row), as a file under /tmp.
std::string ClipBytes(int width, int height, const std::vector<std::vector<uint8_t>>& frames, bool rle,
                      const std::vector<uint32_t>& palette) {
  // Least significant byte first, as RIFF files want it: 40 becomes 28 00 00 00 in hex.
  auto u32 = [](std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  auto u16 = [](std::string& s, uint16_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8);
  };
  auto chunk = [&](const char* id, const std::string& body) {
    std::string c(id, 4);
    u32(c, static_cast<uint32_t>(body.size()));
    c += body;
    // Chunks start at even offsets, and the size leaves this padding byte out: a body of 3 gives a
    // size of 3 and 12 bytes in all.
    if (body.size() & 1) c += '\0';
    return c;
  };
  auto list = [&](const char* kind, const char* type, const std::string& body) {
    std::string c(kind, 4);
    // A list's size counts the four letters of its type as well as the body.
    u32(c, static_cast<uint32_t>(body.size() + 4));
    return c + std::string(type, 4) + body;
  };
  std::string avih;
  // 100000 microseconds a frame make ten frames a second. The fifth value is the number of frames,
  // the seventh the number of streams, the ninth and tenth the picture's size.
  for (uint32_t v : {100000u, 0u, 0u, 0x10u, static_cast<uint32_t>(frames.size()), 0u, 1u, 0u,
                     static_cast<uint32_t>(width), static_cast<uint32_t>(height), 0u, 0u, 0u, 0u})
    u32(avih, v);
  // The length is given because the code for uncompressed frames is four zero bytes, which would
  // otherwise be read as an empty string.
  std::string strh = "vids" + std::string(rle ? "mrle" : "\0\0\0\0", 4);
  // With the 8 bytes before them these make the 56 bytes of a stream header, whose remaining
  // fields stay zero.
  strh += std::string(48, '\0');
  std::string strf;
  u32(strf, 40);
  u32(strf, static_cast<uint32_t>(width));
  // A positive height in this 40 byte bitmap header means rows stored bottom up, which is why the
  // frame loop runs y downwards.
  u32(strf, static_cast<uint32_t>(height));
  u16(strf, 1);
  u16(strf, 8);
  u32(strf, rle ? 1 : 0);
  for (int i = 0; i < 3; ++i) u32(strf, 0);
  u32(strf, static_cast<uint32_t>(palette.size()));
  u32(strf, 0);
  for (uint32_t rgb : palette) u32(strf, rgb);  // 0x00RRGGBB is blue, green, red, 0
  std::string movi;
  // Uncompressed rows are filled up to a multiple of 4 bytes: a width of 4 stays 4, a width of 5
  // becomes 8.
  const int stride = (width + 3) & ~3;
  for (const auto& f : frames) {
    std::string body;
    for (int y = height - 1; y >= 0; --y) {
      if (rle) {
        // Each pixel is written as a run of length 1. The pair 0, 0 then ends the row, and 0, 1
        // after the last row ends the picture, so a 4 x 2 frame comes to 2 * (8 + 2) + 2 = 22
        // bytes.
        for (int x = 0; x < width; ++x) body += {'\1', static_cast<char>(f[y * width + x])};
        body += {'\0', '\0'};
      } else {
        for (int x = 0; x < stride; ++x) body += static_cast<char>(x < width ? f[y * width + x] : 0);
      }
    }
    if (rle) body += {'\0', '\1'};
    // The digits are the stream's number; the letters tell compressed (dc) from uncompressed (db)
    // frames.
    movi += chunk(rle ? "00dc" : "00db", body);
  }
  const std::string hdrl = list("LIST", "hdrl", chunk("avih", avih) + list("LIST", "strl", chunk("strh", strh) + chunk("strf", strf)));
  return list("RIFF", "AVI ", hdrl + list("LIST", "movi", movi));
}

// Turns WriteClip's result back into a path for std::remove. The two characters cut off are the
// drive letter and its colon, so the argument must begin with them.
std::string LinuxPath(std::string windows) {
  for (char& c : windows)
    if (c == '\\') c = '/';
  return windows.substr(2);
}

std::string WriteClip(const std::string& name, const std::string& bytes) {
  // The process id keeps test processes running side by side from writing the same file. A second
  // clip of the same name in one process overwrites the first, and the caller removes the file.
  const std::string path = "/tmp/" + name + "-" + std::to_string(getpid()) + ".avi";
  FILE* f = std::fopen(path.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  // The control is given a Windows path, so /tmp/x.avi is named as Z:\tmp\x.avi.
  std::string windows = "Z:" + path;
  for (char& c : windows)
    if (c == '/') c = '\\';
  return windows;
}

// Three frames of 4 x 2 pixels: a black pixel walking along the top row on white (its
// first pixel stays white: the clear colour), the bottom row red.
std::vector<std::vector<uint8_t>> WalkingPixel() {
  std::vector<std::vector<uint8_t>> frames;
  for (int n = 0; n < 3; ++n) {
    std::vector<uint8_t> f = {0, 0, 0, 0, 2, 2, 2, 2};
    // Frame 0 has the pixel in column 1 and frame 2 in column 3, the last one; a fourth frame
    // would put it into the red row.
    f[n + 1] = 1;
    frames.push_back(f);
  }
  return frames;
}
const std::vector<uint32_t> kClipPalette = {0xFFFFFF, 0x000000, 0xFF0000};

TEST_F(Controls, AnimationLogsOpenPlayAndStop) {
  HWND anim = Make(ANIMATE_CLASSA, ACS_CENTER | ACS_TRANSPARENT, 201, 140, 36);
  ASSERT_NE(anim, nullptr);
  const std::string clip = WriteClip("walk", ClipBytes(4, 2, WalkingPixel(), false, kClipPalette));
  // This refused play isn't logged, so the log checked further on holds exactly three entries.
  EXPECT_FALSE(Animate_Play(anim, 0, static_cast<UINT>(-1), static_cast<UINT>(-1)));  // nothing open
  ASSERT_TRUE(Animate_Open(anim, clip.c_str()));
  ASSERT_TRUE(Animate_Play(anim, 0, static_cast<UINT>(-1), static_cast<UINT>(-1)));
  EXPECT_TRUE(Animate_IsPlaying(anim));
  ASSERT_TRUE(Animate_Stop(anim));
  EXPECT_FALSE(Animate_IsPlaying(anim));
  // Code 1 tells the parent of the start, code 2 of the stop.
  EXPECT_EQ(g_events, (std::vector<std::string>{"command 201 1", "command 201 2"}));

  ASSERT_EQ(AutomationLogCount(), 3);
  const char* actions[] = {"open", "play", "stop"};
  for (int i = 0; i < 3; ++i) {
    AutomationEvent e{};
    ASSERT_TRUE(AutomationLogGet(i, &e));
    EXPECT_EQ(e.kind, AUTOMATION_ANIMATION);
    EXPECT_EQ(e.name, clip);
    EXPECT_STREQ(e.text, actions[i]);
  }
  // A seek shows one frame and is over; a frame past the clip is refused; destroying a
  // playing control stops it.
  EXPECT_TRUE(Animate_Seek(anim, 2));
  EXPECT_FALSE(Animate_IsPlaying(anim));
  // The frames are numbered 0 to 2, so 3 is one past the last.
  EXPECT_FALSE(Animate_Seek(anim, 3));
  Animate_Play(anim, 0, static_cast<UINT>(-1), static_cast<UINT>(-1));
  DestroyWindow(anim);
  AutomationEvent last{};
  ASSERT_TRUE(AutomationLogGet(AutomationLogCount() - 1, &last));
  EXPECT_STREQ(last.text, "stop");
  std::remove(LinuxPath(clip).c_str());
}

// The frames as the control shows them, uncompressed and RLE8 alike: each timer tick the
// next one, round again at the end; the clip's first colour shows the parent through.
TEST_F(Controls, AnimationShowsTheClipsFramesInTurn) {
  for (bool rle : {false, true}) {
    HWND anim = Make(ANIMATE_CLASSA, ACS_TRANSPARENT, 202, 50, 50);
    const std::string clip = WriteClip(rle ? "rle" : "raw", ClipBytes(4, 2, WalkingPixel(), rle, kClipPalette));
    ASSERT_TRUE(Animate_Open(anim, clip.c_str())) << rle;
    RECT r{};
    GetClientRect(anim, &r);
    // Without ACS_CENTER the window gives up the 50 x 50 it was made with.
    EXPECT_EQ(r.right, 4);  // the control takes the clip's size
    EXPECT_EQ(r.bottom, 2);
    ASSERT_TRUE(Animate_Play(anim, 0, static_cast<UINT>(-1), 2));
    std::vector<std::string> shown;
    // Two plays of three frames make six pictures; the seventh look comes after the end.
    for (int tick = 0; tick < 7; ++tick) {
      // Painting is forced first, since GetPixel reads only what has been drawn.
      UpdateWindow(anim);
      HDC dc = GetDC(anim);
      std::string rows;
      for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) {
          const COLORREF c = GetPixel(dc, x, y);
          // A pixel of an unexpected colour becomes '?', so it shows up in the compared string at
          // its place.
          rows += c == RGB(0, 0, 0) ? '#' : c == RGB(255, 0, 0) ? 'r' : c == GetSysColor(COLOR_BTNFACE) ? '.' : '?';
        }
      ReleaseDC(anim, dc);
      shown.push_back(rows);
      // The tick is sent by hand, so a frame lasts exactly one turn of the loop whatever the clock
      // does.
      SendMessageA(anim, WM_TIMER, 1, 0);
    }
    // Two rounds of three frames, then the play is over on the last frame.
    EXPECT_EQ(shown, (std::vector<std::string>{".#..rrrr", "..#.rrrr", "...#rrrr", ".#..rrrr", "..#.rrrr",
                                               "...#rrrr", "...#rrrr"}))
        << rle;
    EXPECT_FALSE(Animate_IsPlaying(anim));
    DestroyWindow(anim);
    std::remove(LinuxPath(clip).c_str());
  }
}

// Clips that are damaged, cut short or lie about their sizes are refused, never read
// past their end.
TEST_F(Controls, AnimationRefusesDamagedClips) {
  const std::string good = ClipBytes(4, 2, WalkingPixel(), true, kClipPalette);
  std::vector<std::pair<const char*, std::string>> cases = {
      {"empty", ""},
      {"not a clip", std::string(200, 'x')},
      {"cut short", good.substr(0, good.size() - 9)},
      {"header only", good.substr(0, 200)},
  };
  // Overwrites bytes in place and keeps the file's length, so a patched case differs from the good
  // clip only at that spot.
  auto patched = [&](const char* what, size_t at, const std::string& bytes) {
    std::string b = good;
    b.replace(at, bytes.size(), bytes);
    cases.push_back({what, b});
  };
  // Skips the chunk's name and size, so the offsets used next are those of the bitmap header:
  // width at 4, bits per pixel at 14, compression at 16, colours used at 32.
  const size_t strf = good.find("strf") + 8;
  patched("too wide", strf + 4, std::string("\xFF\xFF\xFF\x7F", 4));
  patched("24 bits", strf + 14, std::string("\x18\0", 2));
  patched("another codec", strf + 16, std::string("\x02\0\0\0", 4));
  patched("palette larger than its chunk", strf + 32, std::string("\xFF\0\0\0", 4));
  // The size field is four bytes after the chunk's name; the frame's own data, damaged in the
  // cases after this one, starts at eight.
  patched("chunk past the end", good.find("00dc") + 4, std::string("\xF0\xFF\xFF\x0F", 4));
  // A run past the row's end and a move out of the frame.
  patched("run past the frame", good.find("00dc") + 8, std::string("\x09\x01", 2));
  // The bytes 0, 2 are RLE8's move, here by 9 columns and 9 rows in a picture of 4 x 2.
  patched("move out of the frame", good.find("00dc") + 8, std::string("\0\x02\x09\x09", 4));
  // The palette has three colours, so index 7 has no entry.
  patched("index outside the palette", good.find("00dc") + 8, std::string("\x01\x07", 2));
  HWND anim = Make(ANIMATE_CLASSA, ACS_CENTER, 203, 50, 50);
  for (const auto& [what, bytes] : cases) {
    const std::string clip = WriteClip("bad", bytes);
    EXPECT_FALSE(Animate_Open(anim, clip.c_str())) << what;
    // A refused clip must also leave nothing to play. One control goes through all the cases, so
    // anything left over from an earlier one would show here.
    EXPECT_FALSE(Animate_Play(anim, 0, static_cast<UINT>(-1), 1)) << what;
    std::remove(LinuxPath(clip).c_str());
  }
  DestroyWindow(anim);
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
  // The separator takes index 1, so the check button is at 2.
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
  // A hidden button has no rectangle. It is shown again right after, because the check group is
  // tested by clicking it.
  EXPECT_FALSE(SendMessageA(bar, TB_GETITEMRECT, 4, reinterpret_cast<LPARAM>(&r)));
  SendMessageA(bar, TB_HIDEBUTTON, 22, MAKELONG(FALSE, 0));

  // A disabled button sends nothing; an enabled one its command.
  ASSERT_TRUE(SendMessageA(bar, TB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r)));
  Click(bar, POINT{r.left + 3, r.top + 3});
  EXPECT_TRUE(g_events.empty());
  SendMessageA(bar, TB_ENABLEBUTTON, 13003, MAKELONG(TRUE, 0));
  Click(bar, POINT{r.left + 3, r.top + 3});
  // One command from two clicks: the one on the disabled button left nothing behind.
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
  // The click on 22 unchecks 21, and TB_CHECKBUTTON on 21 then does the reverse, so the group's
  // rule holds for messages as well as for the mouse.
  EXPECT_FALSE(SendMessageA(bar, TB_ISBUTTONCHECKED, 21, 0));
  SendMessageA(bar, TB_CHECKBUTTON, 21, MAKELONG(TRUE, 0));
  EXPECT_FALSE(SendMessageA(bar, TB_ISBUTTONCHECKED, 22, 0));

  // Bitmaps add images at the end of the toolbar's list; a missing one adds none.
  HBITMAP strip = CreateBitmap(32, 16, 1, 32, nullptr);
  TBADDBITMAP add{nullptr, reinterpret_cast<UINT_PTR>(strip)};
  // The reply is the index of the first image added: 0, then 2 after the strip's two images, then
  // 4 for the 15 standard ones. The missing bitmap gives -1, and 2 + 2 + 15 = 19 images remain.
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

// While the mouse is held the pressed button is drawn down only over it; a press that
// loses the mouse to another window ends up, with no command, whatever comes after.
TEST_F(Controls, ToolbarPressFollowsTheMouseAndEndsWhenTheCaptureIsTaken) {
  const TBBUTTON buttons[] = {{0, 13003, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0},
                              {1, 13004, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0}};
  HWND bar = CreateToolbarEx(parent_, WS_VISIBLE, 2000, 0, nullptr, 0, buttons, 2, 0, 0, 16, 16, sizeof(TBBUTTON));
  ASSERT_NE(bar, nullptr);
  RECT r{}, next{};
  ASSERT_TRUE(SendMessageA(bar, TB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r)));
  ASSERT_TRUE(SendMessageA(bar, TB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&next)));
  // One point inside each button; the second is off the pressed button but still on the toolbar.
  const LPARAM on = MAKELPARAM(r.left + 3, r.top + 3), off = MAKELPARAM(next.left + 3, next.top + 3);
  auto pressed = [&] { return SendMessageA(bar, TB_ISBUTTONPRESSED, 13003, 0) != 0; };

  SendMessageA(bar, WM_LBUTTONDOWN, MK_LBUTTON, on);
  EXPECT_TRUE(pressed());
  SendMessageA(bar, WM_MOUSEMOVE, MK_LBUTTON, off);
  EXPECT_FALSE(pressed()) << "drawn up while the mouse is off it";
  SendMessageA(bar, WM_MOUSEMOVE, MK_LBUTTON, on);
  EXPECT_TRUE(pressed()) << "down again back over it";
  SendMessageA(bar, WM_LBUTTONUP, 0, on);
  EXPECT_FALSE(pressed());
  EXPECT_EQ(g_events, (std::vector<std::string>{"command 13003 0"}));

  g_events.clear();
  SendMessageA(bar, WM_LBUTTONDOWN, MK_LBUTTON, on);
  SetCapture(parent_);
  EXPECT_FALSE(pressed()) << "the press ended with the capture";
  // The late release finds no press to complete, so no command may follow.
  SendMessageA(bar, WM_LBUTTONUP, 0, on);
  EXPECT_TRUE(g_events.empty());
  ReleaseCapture();
  DestroyWindow(bar);
}

// A disabled button's picture is etched as Windows draws it: the image's ink in the
// shadow colour with a highlight copy one pixel down and right, none of its own colours.
TEST_F(Controls, DisabledToolbarButtonShowsAnEtchedPicture) {
  // A red 4 x 4 square on the button face, with one white pixel that is no ink.
  std::vector<uint32_t> bits(16 * 15, 0x00C0C0C0);
  // The square covers columns 6 to 9 and rows 5 to 8 of the picture, the place the etched pattern
  // is compared with.
  for (int y = 5; y < 9; ++y)
    for (int x = 6; x < 10; ++x) bits[y * 16 + x] = 0x00FF0000;
  bits[2 * 16 + 2] = 0x00FFFFFF;
  HBITMAP picture = CreateBitmap(16, 15, 1, 32, bits.data());
  const TBBUTTON buttons[] = {{0, 1005, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0},
                              {0, 1006, 0, TBSTYLE_BUTTON, {}, 0, 0}};
  HWND bar = CreateToolbarEx(parent_, WS_VISIBLE, 2001, 1, nullptr, reinterpret_cast<UINT_PTR>(picture), buttons, 2,
                             24, 22, 16, 15, sizeof(TBBUTTON));
  ASSERT_NE(bar, nullptr);
  UpdateWindow(bar);
  RECT on{}, off{};
  ASSERT_TRUE(SendMessageA(bar, TB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&on)));
  ASSERT_TRUE(SendMessageA(bar, TB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&off)));
  HDC dc = GetDC(bar);
  // The picture's top left corner in each button.
  const int ox = (on.right - on.left - 16) / 2, oy = (on.bottom - on.top - 15) / 2;
  // Reads a pixel by its place in the picture. The picture is centred in its button, so one of 24
  // x 22 would put the corner at (24 - 16) / 2 = 4 across and (22 - 15) / 2 = 3 down.
  auto at = [&](const RECT& r, int x, int y) { return GetPixel(dc, r.left + ox + x, r.top + oy + y); };
  const COLORREF face = GetSysColor(COLOR_BTNFACE), shadow = GetSysColor(COLOR_BTNSHADOW),
                 light = GetSysColor(COLOR_BTNHIGHLIGHT);
  EXPECT_EQ(at(on, 7, 6), RGB(255, 0, 0));
  EXPECT_EQ(at(on, 2, 2), RGB(255, 255, 255));
  std::string drawn;  // rows 4..10, columns 5..11 of the disabled picture
  for (int y = 4; y <= 10; ++y) {
    for (int x = 5; x <= 11; ++x) {
      const COLORREF c = at(off, x, y);
      drawn += c == shadow ? '#' : c == light ? '+' : c == face ? '.' : '?';
    }
    drawn += '\n';
  }
  // The shadow fills the square's own columns 6 to 9 and rows 5 to 8. The highlight copy shows
  // only where the shadow doesn't cover it: in column 10 of rows 6 to 8, and in row 9 from column
  // 7 to 10.
  EXPECT_EQ(drawn,
            ".......\n"
            ".####..\n"
            ".####+.\n"
            ".####+.\n"
            ".####+.\n"
            "..++++.\n"
            ".......\n");
  // The white pixel is there on the enabled button but is gone here, since white doesn't count as
  // ink.
  EXPECT_EQ(at(off, 2, 2), face);
  ReleaseDC(bar, dc);
  DestroyWindow(bar);
  DeleteObject(picture);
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
  // The id in the question is the button's command id, not its index.
  EXPECT_EQ(g_events, (std::vector<std::string>{"needtext 13005"}));
  const int at = AutomationLogFind(AUTOMATION_TOOLTIP, "Parancs 13005", 0);
  ASSERT_GE(at, 0);
  AutomationEvent e{};
  AutomationLogGet(at, &e);
  EXPECT_EQ(e.flags, 13005u);
  // Moving off the buttons takes the tip away.
  SendMessageA(bar, WM_MOUSEMOVE, 0, MAKELPARAM(r.right + 100, r.top + 2));
  EXPECT_FALSE(SendMessageA(tip, TTM_GETCURRENTTOOLA, 0, 0));
  // A text given to a button's tool stays through the button's changes of state.
  std::string given = "Rajz mentése"_cp.c_str();
  TOOLINFOA info{};
  info.cbSize = sizeof info;
  info.hwnd = bar;
  info.uId = 13005;
  info.lpszText = given.data();
  SendMessageA(tip, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&info));
  SendMessageA(bar, TB_CHECKBUTTON, 13005, TRUE);
  SendMessageA(bar, TB_ENABLEBUTTON, 13004, FALSE);
  g_events.clear();
  SendMessageA(bar, WM_MOUSEMOVE, 0, MAKELPARAM(r.left + 2, r.top + 2));
  // The tool now holds a text of its own. Had a change of state put the callback back, the parent
  // would have been asked and left an event here.
  EXPECT_TRUE(g_events.empty()) << "the parent was asked again";
  EXPECT_GE(AutomationLogFind(AUTOMATION_TOOLTIP, "Rajz mentése", 0), 0);
}

// A tab control with TCS_TOOLTIPS has a tool per tab, and its parent gives the text of
// the tab under the mouse (idFrom = the tab).
TEST_F(Controls, TabTooltipAsksTheParentForTheTabsText) {
  HWND tabs = CreateWindowExA(0, WC_TABCONTROLA, "", WS_CHILD | WS_VISIBLE | TCS_TOOLTIPS, 0, 0, 300, 100, parent_,
                              nullptr, nullptr, nullptr);
  HWND tip = TabCtrl_GetToolTips(tabs);
  ASSERT_NE(tip, nullptr);
  TCITEMA item{};
  item.mask = TCIF_TEXT;
  for (const char* text : {"Sorkapcsok", "Tartozékok"_cp.c_str()}) {
    item.pszText = const_cast<char*>(text);
    TabCtrl_InsertItem(tabs, TabCtrl_GetItemCount(tabs), &item);
  }
  EXPECT_EQ(SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0), 2);
  RECT r;
  TabCtrl_GetItemRect(tabs, 1, &r);
  g_events.clear();
  SendMessageA(tabs, WM_MOUSEMOVE, 0, MAKELPARAM(r.left + 2, r.top + 2));
  // The tool belongs to the tab control, so this event proves that the control handed the
  // tooltip's question on to its parent.
  EXPECT_EQ(g_events, (std::vector<std::string>{"needtext 1"}));
  EXPECT_GE(AutomationLogFind(AUTOMATION_TOOLTIP, "Parancs 1", 0), 0);
  // A removed tab takes its tool with it; a control without the style has no tooltip.
  TabCtrl_DeleteItem(tabs, 1);
  EXPECT_EQ(SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0), 1);
  HWND plain = CreateWindowExA(0, WC_TABCONTROLA, "", WS_CHILD, 0, 0, 300, 100, parent_, nullptr, nullptr, nullptr);
  EXPECT_EQ(TabCtrl_GetToolTips(plain), nullptr);
  DestroyWindow(plain);
  DestroyWindow(tabs);
}

TEST_F(Controls, TooltipToolsTextsAndActivation) {
  HWND tip = CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0, parent_, nullptr,
                             nullptr, nullptr);
  HWND button = Make("Button", BS_PUSHBUTTON, 11042, 80, 20, "Párosít");
  ASSERT_NE(tip, nullptr);
  // Kept so that the test can show later that removing the tool undoes the subclassing.
  const LONG_PTR buttonProc = GetWindowLongPtrA(button, GWLP_WNDPROC);
  TOOLINFOA tool{};
  tool.cbSize = sizeof tool;
  // TTF_IDISHWND makes the window in uId the tool, and TTF_SUBCLASS lets the tooltip watch that
  // window's messages, so no relay is needed.
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = parent_;
  tool.uId = reinterpret_cast<UINT_PTR>(button);
  tool.lpszText = const_cast<char*>("P\xE1ros\xEDt\xE1s a kijel\xF6lt c\xE9llal");  // CP1250
  ASSERT_TRUE(SendMessageA(tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool)));
  TOOLINFOA bad{};
  // The structure's cbSize is 0, so it is refused.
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
  // The log carries the button's control id, not the window handle that uId holds.
  EXPECT_EQ(e.flags, 11042u);

  // A new text shows at once; TTM_GETTEXT reads it.
  tool.lpszText = const_cast<char*>("\xDAj sz\xF6veg");
  SendMessageA(tip, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&tool));
  char text[80] = "";
  TOOLINFOA read = tool;
  read.lpszText = text;
  SendMessageA(tip, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&read));
  EXPECT_STREQ(text, "\xDAj sz\xF6veg");
  // One entry comes from the first showing and one from the text changed while the tip was up;
  // reading the text adds none.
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
  // The tool is still registered when its window goes, so the tooltip must come to its own end
  // without that window.
  EXPECT_TRUE(DestroyWindow(button));
  EXPECT_TRUE(DestroyWindow(tip));
}

TEST_F(Controls, WindowScrollBarsShowWhenTheirRangeNeedsThem) {
  HWND view = Make("Static", 0, 7, 200, 100);
  RECT before;
  GetClientRect(view, &before);
  SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 999, 100, 950, 0};
  // With a page of 100 the last position is 999 - 100 + 1 = 900, so the 950 asked for is cut to
  // it.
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
  // A range of 0 to 50 on a page of 100 leaves 0 as the only position, so the 10 set before is
  // gone.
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
  // A handle that names no window gets 0 from both calls.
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
  // The codes are line up 0, line down 1 and page down 3, each followed by the end code 8 when the
  // button is let go.
  EXPECT_EQ(g_events, (std::vector<std::string>{"v 0 0", "v 8 0", "v 1 0", "v 8 0", "v 3 0", "v 8 0"}));
  EXPECT_EQ(GetScrollPos(bar, SB_CTL), 40);  // the parent moves it
  EXPECT_TRUE(EnableScrollBar(bar, SB_CTL, ESB_DISABLE_BOTH));
  g_events.clear();
  Click(bar, POINT{8, 2});
  EXPECT_TRUE(g_events.empty());
  SCROLLBARINFO info{};
  info.cbSize = sizeof info;
  // A scroll bar control is asked for as OBJID_CLIENT, since the bar is the window itself and not
  // a part of its frame.
  ASSERT_TRUE(GetScrollBarInfo(bar, OBJID_CLIENT, &info));
  EXPECT_EQ(info.rgstate[0] & STATE_SYSTEM_UNAVAILABLE, static_cast<DWORD>(STATE_SYSTEM_UNAVAILABLE));
}

}  // namespace
