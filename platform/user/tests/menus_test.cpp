// Menus: building and changing them, item states, menus from a resource library, a
// window's menu bar, popup menus and menu commands chosen by automation.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cp1250.h"
#include "win32_user.h"

namespace {

// Exercises menu calls against a real window whose procedure records what menus send it. The
// fixture makes that window afresh for each test, then empties the shared record and resets the
// automation state, so a test sees only its own messages and answers. Menus are either built item
// by item or loaded from a resource library. Choices come from automation: a test queues an answer
// or names a command, then compares return values, recorded messages and the automation log.
constexpr UINT IDM_MENTES = 2001, IDM_KILEPES = 2002, IDM_SUGO = 2003;

// Each entry pairs a message with its wParam, except WM_MEASUREITEM, which is stored with the
// item's itemData so a test can tell which item was measured.
std::vector<std::pair<UINT, WPARAM>> g_seen;
bool g_drawnOnADc = false;

LRESULT CALLBACK Owner(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  switch (msg) {
    case WM_COMMAND:
    case WM_INITMENU:
    case WM_INITMENUPOPUP:
    case WM_DRAWITEM:
      if (msg == WM_DRAWITEM) g_drawnOnADc = reinterpret_cast<DRAWITEMSTRUCT*>(l)->hDC != nullptr;
      g_seen.push_back({msg, w});
      return 0;
    case WM_MEASUREITEM:
      reinterpret_cast<MEASUREITEMSTRUCT*>(l)->itemHeight = 18;
      g_seen.push_back({msg, reinterpret_cast<MEASUREITEMSTRUCT*>(l)->itemData});
      return TRUE;
  }
  return DefWindowProcA(hwnd, msg, w, l);
}

class Menus : public ::testing::Test {
 protected:
  void SetUp() override {
    // A class name can be registered only once per process, so the flag outlives each fixture
    // object. It stays false after a failed registration, and the next test tries again.
    static bool registered = false;
    if (!registered) {
      WNDCLASSA wc{};
      wc.lpfnWndProc = Owner;
      wc.lpszClassName = "MenuTulajdonos";
      registered = RegisterClassA(&wc) != 0;
    }
    window_ = CreateWindowExA(0, "MenuTulajdonos", "", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr,
                              nullptr, nullptr, nullptr);
    g_seen.clear();
    AutomationReset();
  }
  void TearDown() override { DestroyWindow(window_); }
  HWND window_ = nullptr;
};

// Opens the library on the first call and keeps the handle for the whole run. A failed load is
// remembered as null too, so callers assert on the result first.
HMODULE Library() {
  static HMODULE module = static_cast<HMODULE>(dlopen(
      (std::string(TARVO_BUILD_ROOT) + "/../platform/user-tests/UserTestRc.dll").c_str(), RTLD_NOW));
  return module;
}

}  // namespace

TEST_F(Menus, ItemsAreFoundByCommandOrPositionAndChangeState) {
  HMENU bar = CreateMenu();
  HMENU file = CreatePopupMenu();
  AppendMenuA(file, MF_STRING, 10, "&Megnyitás");
  AppendMenuA(file, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(file, MF_STRING | MF_GRAYED, 11, "&Bezárás");
  AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&Fájl");
  // The new item takes the place of command 11 and pushes it down, giving the order 10, separator,
  // 12, 11. Command 12 is therefore at position 2.
  InsertMenuA(file, 11, MF_BYCOMMAND | MF_STRING, 12, "Mentés"_cp);  // before command 11
  EXPECT_EQ(GetMenuItemCount(file), 4);
  EXPECT_EQ(GetMenuItemID(file, 2), 12u);
  EXPECT_EQ(GetMenuItemID(file, 1), 0u);                     // a separator
  EXPECT_EQ(GetMenuItemID(bar, 0), static_cast<UINT>(-1));   // a popup
  EXPECT_EQ(GetSubMenu(bar, 0), file);
  char text[32];
  // The result counts bytes without the terminator: "Mentés" is 6 in the one-byte code page, where
  // UTF-8 would give 7.
  EXPECT_EQ(GetMenuStringA(bar, 12, text, sizeof text, MF_BYCOMMAND), 6);  // found in the submenu
  EXPECT_STREQ(text, "Mentés"_cp);
  // The call returns the state before the change, hence MF_GRAYED although the item is now
  // enabled. An unknown command gives -1.
  EXPECT_EQ(EnableMenuItem(bar, 11, MF_BYCOMMAND | MF_ENABLED), MF_GRAYED);
  EXPECT_EQ(EnableMenuItem(bar, 99, MF_ENABLED), -1);
  EXPECT_EQ(CheckMenuItem(file, 0, MF_BYPOSITION | MF_CHECKED), static_cast<DWORD>(MF_UNCHECKED));
  EXPECT_EQ(GetMenuState(file, 10, MF_BYCOMMAND) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));
  EXPECT_EQ(GetMenuState(bar, 0, MF_BYPOSITION) >> 8, 4u);  // a popup's item count
  ModifyMenuA(file, 12, MF_BYCOMMAND | MF_STRING, 13, "Mentés másként");
  EXPECT_EQ(GetMenuItemID(file, 2), 13u);
  MENUITEMINFOA info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_ID | MIIM_STRING | MIIM_STATE;
  info.wID = 14;
  info.fState = MFS_DEFAULT;
  info.dwTypeData = const_cast<char*>("Nyomtatás");
  EXPECT_TRUE(InsertMenuItemA(file, 0, TRUE, &info));
  MENUITEMINFOA read{};
  read.cbSize = sizeof read;
  read.fMask = MIIM_ID | MIIM_STRING | MIIM_STATE;
  read.dwTypeData = text;
  read.cch = sizeof text;
  EXPECT_TRUE(GetMenuItemInfoA(file, 0, TRUE, &read));
  EXPECT_EQ(read.wID, 14u);
  EXPECT_STREQ(text, "Nyomtatás");
  EXPECT_TRUE(RemoveMenu(bar, 0, MF_BYPOSITION));  // detached, still alive
  EXPECT_TRUE(IsMenu(file));
  // Attached again so that DeleteMenu has a submenu to destroy, unlike RemoveMenu above, which
  // only detached it.
  AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&Fájl");
  EXPECT_TRUE(DeleteMenu(bar, 0, MF_BYPOSITION));  // destroyed with its submenu
  EXPECT_FALSE(IsMenu(file));
  EXPECT_EQ(GetMenuItemCount(file), -1);
  EXPECT_FALSE(AppendMenuA(file, MF_STRING, 1, "x"));
  DestroyMenu(bar);
}

TEST_F(Menus, ResourceMenuBecomesTheWindowsMenuBar) {
  ASSERT_NE(Library(), nullptr);
  HMENU bar = LoadMenuA(Library(), "MODULMENU");
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(GetMenuItemCount(bar), 2);
  char text[32];
  GetMenuStringA(bar, IDM_MENTES, text, sizeof text, MF_BYCOMMAND);
  EXPECT_STREQ(text, "&Mentés\tCtrl+S"_cp);
  EXPECT_EQ(GetMenuState(bar, IDM_KILEPES, MF_BYCOMMAND) & MF_GRAYED, static_cast<UINT>(MF_GRAYED));
  EXPECT_EQ(GetMenuItemID(GetSubMenu(bar, 0), 1), 0u);  // the separator
  EXPECT_EQ(GetMenuState(bar, IDM_SUGO, MF_BYCOMMAND) & MF_HELP, static_cast<UINT>(MF_HELP));
  EXPECT_EQ(LoadMenuA(Library(), "Nincs"), nullptr);

  RECT before, after;
  GetClientRect(window_, &before);
  EXPECT_TRUE(SetMenu(window_, bar));
  EXPECT_EQ(GetMenu(window_), bar);
  GetClientRect(window_, &after);
  // The outer size of the window stays the same, so the client area loses exactly the height of a
  // one-row bar.
  EXPECT_EQ(before.bottom - after.bottom, GetSystemMetrics(SM_CYMENU));

  // A command chosen from the bar: the menus are opened first, then WM_COMMAND.
  EXPECT_TRUE(AutomationChooseMenuCommand(window_, IDM_MENTES));
  // Stops the test here on a wrong count, because the lines below index the record directly.
  ASSERT_EQ(g_seen.size(), 3u);
  EXPECT_EQ(g_seen[0].first, static_cast<UINT>(WM_INITMENU));
  EXPECT_EQ(g_seen[1], (std::pair<UINT, WPARAM>{WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(GetSubMenu(bar, 0))}));
  EXPECT_EQ(g_seen[2], (std::pair<UINT, WPARAM>{WM_COMMAND, IDM_MENTES}));
  EXPECT_FALSE(AutomationChooseMenuCommand(window_, IDM_KILEPES));  // grayed
  EXPECT_GE(AutomationLogFind(AUTOMATION_MENU, "Mentés", 0), 0);
  DestroyWindow(window_);
  // Keeps TearDown from destroying the same handle again.
  window_ = nullptr;
  EXPECT_FALSE(IsMenu(bar));  // the menu bar went with its window
}

TEST_F(Menus, PopupMenusAreAnsweredByAutomation) {
  HMENU popup = CreatePopupMenu();
  AppendMenuA(popup, MF_STRING, 31, "Másolás"_cp);
  AppendMenuA(popup, MF_STRING | MF_GRAYED, 32, "Beillesztés"_cp);
  // For an owner-drawn item the last argument is the program's own value, not a string. It comes
  // back to the owner as itemData.
  AppendMenuA(popup, MF_OWNERDRAW, 33, reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(0xABC)));
  EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD, 10, 10, 0, window_, nullptr), 0);  // dismissed
  // Each tracking call uses up one answer in order: the next returns 31, the one after gets the
  // grayed 32 and returns 0, and the third takes 33.
  AutomationAnswerPopupMenu(31);
  AutomationAnswerPopupMenu(32);  // grayed: cannot be chosen
  AutomationAnswerPopupMenu(33);
  EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD, 10, 10, 0, window_, nullptr), 31);
  EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD, 10, 10, 0, window_, nullptr), 0);
  g_seen.clear();
  // Without TPM_RETURNCMD the result only tells success, and the choice is posted as WM_COMMAND.
  // It must be fetched from the queue, as it has not reached the window procedure.
  EXPECT_TRUE(TrackPopupMenu(popup, TPM_LEFTALIGN, 10, 10, 0, window_, nullptr));
  MSG m;
  ASSERT_TRUE(PeekMessageA(&m, window_, WM_COMMAND, WM_COMMAND, PM_REMOVE));
  EXPECT_EQ(LOWORD(m.wParam), 33);
  // The owner measured and drew its owner-drawn item.
  bool measured = false, drawn = false;
  for (auto [msg, w] : g_seen) {
    measured |= msg == WM_MEASUREITEM && w == 0xABC;
    drawn |= msg == WM_DRAWITEM;
  }
  EXPECT_TRUE(measured);
  EXPECT_TRUE(drawn);
  EXPECT_TRUE(g_drawnOnADc);
  AutomationEvent e{};
  ASSERT_TRUE(AutomationLogGet(AutomationLogFind(AUTOMATION_MENU, "Másolás", 0), &e));
  EXPECT_EQ(e.result, 31);
  EXPECT_FALSE(TrackPopupMenu(reinterpret_cast<HMENU>(0x999), 0, 0, 0, 0, window_, nullptr));
  DestroyMenu(popup);
}
