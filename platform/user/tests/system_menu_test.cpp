// The system menu: each window gets its own copy, a program puts entries of its own on
// it, Alt+Space opens it and the chosen entry arrives as WM_SYSCOMMAND.
#include <gtest/gtest.h>

#include <vector>

#include "cp1250.h"
#include "win32_user.h"

namespace {

std::vector<WPARAM> g_commands;

LRESULT CALLBACK Owner(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  if (msg == WM_SYSCOMMAND && (w & 0xFFF0) != SC_KEYMENU) g_commands.push_back(w);
  if (msg == WM_SYSCOMMAND && w == 1006) return 0;
  return DefWindowProcA(hwnd, msg, w, l);
}

HWND Window(DWORD style) {
  static const bool registered = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = Owner;
    wc.lpszClassName = "RendszerMenuTulajdonos";
    return RegisterClassA(&wc) != 0;
  }();
  EXPECT_TRUE(registered);
  return CreateWindowExA(0, "RendszerMenuTulajdonos", "", style, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
}

TEST(SystemMenu, AProgramsEntryIsChosenThroughAltSpaceAndArrivesAsASystemCommand) {
  AutomationReset();
  g_commands.clear();
  HWND window = Window(WS_OVERLAPPEDWINDOW);
  HMENU menu = GetSystemMenu(window, FALSE);
  ASSERT_TRUE(IsMenu(menu));
  EXPECT_EQ(GetSystemMenu(window, FALSE), menu) << "one copy per window";
  const int standard = GetMenuItemCount(menu);
  EXPECT_EQ(GetMenuItemID(menu, standard - 1), static_cast<UINT>(SC_CLOSE));
  InsertMenuA(menu, 0, MF_BYPOSITION | MF_STRING, 1006, "Alapérték"_cp);
  InsertMenuA(menu, 1, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
  AutomationAnswerPopupMenu(1006);
  SendMessageA(window, WM_SYSCOMMAND, SC_KEYMENU, ' ');
  ASSERT_EQ(g_commands, std::vector<WPARAM>{1006});
  // Reverting drops the copy; the next one is the standard menu again.
  EXPECT_EQ(GetSystemMenu(window, TRUE), nullptr);
  EXPECT_FALSE(IsMenu(menu));
  EXPECT_EQ(GetMenuItemCount(GetSystemMenu(window, FALSE)), standard);
  // The close entry closes the window; the copy goes with it.
  HMENU last = GetSystemMenu(window, FALSE);
  AutomationAnswerPopupMenu(SC_CLOSE);
  SendMessageA(window, WM_SYSCOMMAND, SC_KEYMENU, ' ');
  EXPECT_FALSE(IsWindow(window));
  EXPECT_FALSE(IsMenu(last));
  // A child window has none.
  HWND parent = Window(WS_OVERLAPPEDWINDOW);
  HWND child = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, parent, nullptr, nullptr, nullptr);
  EXPECT_EQ(GetSystemMenu(child, FALSE), nullptr);
  DestroyWindow(parent);
}

}  // namespace
