// The virtual screen, its monitor, system metrics, the cursor and the keyboard state
// that automation sets.
#include <gtest/gtest.h>

#include "win32_user.h"

// Screen size, cursor and key states are set through the automation and Win32 calls and read back
// through the Win32 queries. This state outlives a single test, so the tests put back what others
// may read: the screen returns to 1920 x 1080, the clip rectangle is lifted and the keys end
// released with Caps Lock off. The cursor test takes its lower limit from the current screen
// height.
TEST(ScreenInput, ScreenSizeDrivesMetricsMonitorAndWorkArea) {
  AutomationSetScreenSize(1600, 900);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1600);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 900);
  EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 1);
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  HMONITOR monitor = MonitorFromPoint({10, 10}, MONITOR_DEFAULTTONULL);
  ASSERT_NE(monitor, nullptr);
  ASSERT_TRUE(GetMonitorInfoA(monitor, &mi));
  EXPECT_EQ(mi.rcMonitor.right, 1600);
  EXPECT_EQ(mi.rcWork.bottom, 900 - 40);
  EXPECT_EQ(mi.dwFlags, static_cast<DWORD>(MONITORINFOF_PRIMARY));
  EXPECT_EQ(MonitorFromPoint({5000, 10}, MONITOR_DEFAULTTONULL), nullptr);
  EXPECT_EQ(MonitorFromPoint({5000, 10}, MONITOR_DEFAULTTONEAREST), monitor);
  mi.cbSize = 4;
  EXPECT_FALSE(GetMonitorInfoA(monitor, &mi));
  AutomationSetScreenSize(100, 100);  // refused: too small
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1600);
  AutomationSetScreenSize(1920, 1080);
}

TEST(ScreenInput, CursorStaysInsideTheClipRectangle) {
  POINT p;
  EXPECT_TRUE(SetCursorPos(300, 200));
  GetCursorPos(&p);
  EXPECT_EQ(p.x, 300);
  const RECT clip{100, 100, 200, 150};
  // Clipping moves a cursor that is already outside. Right and bottom edges are exclusive, so
  // (300, 200) becomes (199, 149).
  ClipCursor(&clip);
  GetCursorPos(&p);
  EXPECT_EQ(p.x, 199);
  EXPECT_EQ(p.y, 149);
  SetCursorPos(0, 120);
  GetCursorPos(&p);
  EXPECT_EQ(p.x, 100);
  EXPECT_EQ(p.y, 120);
  RECT r;
  GetClipCursor(&r);
  EXPECT_EQ(r.right, 200);
  ClipCursor(nullptr);
  // With the clip lifted, the screen's own edges still limit the position.
  SetCursorPos(-5, 5000);
  GetCursorPos(&p);
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.y, GetSystemMetrics(SM_CYSCREEN) - 1);
}

TEST(ScreenInput, KeyStateIsSetByAutomation) {
  EXPECT_EQ(GetKeyState(VK_SHIFT), 0);
  AutomationSetKeyState(VK_LSHIFT, TRUE);
  EXPECT_LT(GetKeyState(VK_SHIFT), 0);  // either shift key makes the generic one down
  EXPECT_LT(GetKeyState(VK_LSHIFT), 0);
  AutomationSetKeyState(VK_LSHIFT, FALSE);
  EXPECT_GE(GetKeyState(VK_SHIFT), 0);
  // The low bit flips on each press and survives the release: 1 after the first press, 0 after the
  // second.
  AutomationSetKeyState(VK_CAPITAL, TRUE);
  AutomationSetKeyState(VK_CAPITAL, FALSE);
  EXPECT_EQ(GetKeyState(VK_CAPITAL), 1);  // released, toggled on
  AutomationSetKeyState(VK_CAPITAL, TRUE);
  AutomationSetKeyState(VK_CAPITAL, FALSE);
  EXPECT_EQ(GetKeyState(VK_CAPITAL), 0);
  EXPECT_EQ(GetKeyState(0), 0);
  EXPECT_EQ(GetKeyState(1000), 0);
}

// The high byte of the result holds the shift state and the low byte the key: 'a' gives 0x41, 'A'
// gives 0x141. A character that no key types gives -1.
TEST(ScreenInput, VkKeyScanGivesTheKeyAndShiftOfTheUsLayout) {
  struct Case {
    char ch;
    SHORT expected;
  } cases[] = {
      {'a', 'A'},           {'A', 0x100 | 'A'},  {'7', '7'},           {'+', 0x100 | VK_OEM_PLUS},
      {'=', VK_OEM_PLUS},   {'-', VK_OEM_MINUS}, {'_', 0x100 | VK_OEM_MINUS}, {' ', VK_SPACE},
      {'\x01', -1},
  };
  for (const Case& c : cases) EXPECT_EQ(VkKeyScanA(c.ch), c.expected) << int(c.ch);
}
