// Keyboard accelerators: a table from the test resource library turns key and character
// messages into commands with Windows' rules for modifiers, menu items and minimized
// windows; tables built in memory are copied and destroyed.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "win32_automation.h"
#include "win32_user.h"

namespace {

constexpr UINT IDM_MENTES = 2001, IDM_KILEPES = 2002, IDM_SUGO = 2003;

HMODULE Library() {
  static HMODULE module = static_cast<HMODULE>(dlopen(
      (std::string(TARVO_BUILD_ROOT) + "/../platform/user-tests/UserTestRc.dll").c_str(), RTLD_NOW));
  return module;
}

struct Seen {
  std::vector<WPARAM> commands;
  int initMenu = 0;
  int initPopup = 0;
  bool enableExitOnInit = false;
};
Seen* g_seen = nullptr;

LRESULT CALLBACK KeyWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (g_seen) {
    if (msg == WM_COMMAND) g_seen->commands.push_back(wParam);
    if (msg == WM_INITMENU) ++g_seen->initMenu;
    if (msg == WM_INITMENUPOPUP) {
      ++g_seen->initPopup;
      if (g_seen->enableExitOnInit) EnableMenuItem(GetMenu(hwnd), IDM_KILEPES, MF_ENABLED);
    }
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

class Accelerators : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Library());
    static const bool registered = [] {
      WNDCLASSA wc{};
      wc.lpfnWndProc = KeyWindowProc;
      wc.lpszClassName = "BillentyuAblak";
      return RegisterClassA(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    window_ = CreateWindowExA(0, "BillentyuAblak", "", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr,
                              LoadMenuA(Library(), "ModulMenu"), nullptr, nullptr);
    ASSERT_TRUE(window_);
    table_ = LoadAcceleratorsA(Library(), "Billentyuk");
    ASSERT_TRUE(table_);
    g_seen = &seen_;
  }
  void TearDown() override {
    g_seen = nullptr;
    for (int key : {VK_SHIFT, VK_CONTROL, VK_MENU}) AutomationSetKeyState(key, FALSE);
    DestroyWindow(window_);
  }
  // TranslateAcceleratorA on one message with the modifiers held.
  int Translate(UINT message, WPARAM key, bool ctrl = false, bool shift = false, bool alt = false,
                LPARAM lParam = 0) {
    AutomationSetKeyState(VK_CONTROL, ctrl);
    AutomationSetKeyState(VK_SHIFT, shift);
    AutomationSetKeyState(VK_MENU, alt);
    MSG m{window_, message, key, lParam, 0, {0, 0}};
    const int translated = TranslateAcceleratorA(window_, table_, &m);
    for (int k : {VK_SHIFT, VK_CONTROL, VK_MENU}) AutomationSetKeyState(k, FALSE);
    return translated;
  }

  HWND window_ = nullptr;
  HACCEL table_ = nullptr;
  Seen seen_;
};

}  // namespace

TEST_F(Accelerators, KeysAndCharactersGiveTheirCommandsWithExactlyTheirModifiers) {
  struct Case {
    UINT message;
    WPARAM key;
    bool ctrl, shift, alt;
    UINT command;  // 0: not an accelerator
  } cases[] = {
      {WM_CHAR, 0x13, true, false, false, IDM_MENTES},  // "^S"
      {WM_CHAR, 'k', false, false, false, 3001},
      {WM_CHAR, 'k', false, true, false, 3001},  // a character already holds Shift
      {WM_SYSCHAR, 'k', false, false, true, 3002},
      {WM_CHAR, 'K', false, true, false, 0},
      {WM_CHAR, 'A', false, true, false, 3003},
      {WM_KEYDOWN, 'A', false, false, false, 0},  // ASCII entries match characters only
      {WM_KEYDOWN, VK_F1, false, false, false, IDM_SUGO},
      {WM_KEYDOWN, VK_F1, true, false, false, 0},
      {WM_KEYDOWN, 'S', true, false, false, 3004},
      {WM_KEYDOWN, 'S', true, true, false, 3005},
      {WM_KEYDOWN, 'S', false, false, false, 0},
      {WM_CHAR, 'S', false, true, false, 0},  // VIRTKEY entries match key messages only
      {WM_KEYUP, 'S', true, false, false, 0},
      {WM_SYSKEYDOWN, VK_DELETE, false, false, true, 3006},
      {WM_KEYDOWN, '9', false, false, false, 3007},
  };
  for (const Case& c : cases) {
    seen_.commands.clear();
    EXPECT_EQ(Translate(c.message, c.key, c.ctrl, c.shift, c.alt), c.command ? 1 : 0)
        << std::hex << c.message << " " << c.key;
    if (c.command) {
      ASSERT_EQ(seen_.commands.size(), 1u) << c.key;
      EXPECT_EQ(seen_.commands[0], MAKEWPARAM(c.command, 1));  // 1: from an accelerator
    } else {
      EXPECT_TRUE(seen_.commands.empty()) << c.key;
    }
  }
  // Alt as the context bit of a system key, without the key state.
  EXPECT_EQ(Translate(WM_SYSKEYDOWN, VK_DELETE, false, false, false, 1 << 29), 1);
}

TEST_F(Accelerators, MenuCommandsOpenTheirMenusAndFollowTheItemsState) {
  // Ctrl+S is "Mentés" of the File popup: the menus are opened as for a choice.
  EXPECT_EQ(Translate(WM_CHAR, 0x13, true), 1);
  EXPECT_EQ(seen_.initMenu, 1);
  EXPECT_EQ(seen_.initPopup, 1);
  ASSERT_EQ(seen_.commands.size(), 1u);
  // A key that is no menu command opens nothing.
  EXPECT_EQ(Translate(WM_CHAR, 'k'), 1);
  EXPECT_EQ(seen_.initMenu, 1);
  // Alt+F4 is "Kilépés", grayed: the key is taken, the command not given...
  seen_.commands.clear();
  EXPECT_EQ(Translate(WM_SYSKEYDOWN, VK_F4, false, false, true), 1);
  EXPECT_TRUE(seen_.commands.empty());
  // ...until the window enables it while its menu opens.
  seen_.enableExitOnInit = true;
  EXPECT_EQ(Translate(WM_SYSKEYDOWN, VK_F4, false, false, true), 1);
  ASSERT_EQ(seen_.commands.size(), 1u);
  EXPECT_EQ(seen_.commands[0], MAKEWPARAM(IDM_KILEPES, 1));
  // A minimized window gets no menu command, but other accelerators still work.
  ShowWindow(window_, SW_MINIMIZE);
  seen_.commands.clear();
  EXPECT_EQ(Translate(WM_CHAR, 0x13, true), 1);
  EXPECT_TRUE(seen_.commands.empty());
  EXPECT_EQ(Translate(WM_CHAR, 'k'), 1);
  EXPECT_EQ(seen_.commands.size(), 1u);
}

TEST_F(Accelerators, TablesAreLoadedOnceAndBuiltTablesCopiedAndDestroyed) {
  EXPECT_EQ(LoadAcceleratorsA(Library(), "billentyuk"), table_);  // names ignore case
  SetLastError(0);
  EXPECT_EQ(LoadAcceleratorsA(Library(), "Nincs"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
  EXPECT_EQ(CopyAcceleratorTableA(table_, nullptr, 0), 10);
  ACCEL first[2]{};
  EXPECT_EQ(CopyAcceleratorTableA(table_, first, 2), 2);
  EXPECT_EQ(first[0].fVirt, 0);
  EXPECT_EQ(first[0].key, 0x13);
  EXPECT_EQ(first[0].cmd, IDM_MENTES);
  EXPECT_EQ(first[1].key, 'k');
  EXPECT_FALSE(DestroyAcceleratorTable(table_));  // loaded tables go with their module

  ACCEL keys[] = {{FVIRTKEY | FCONTROL, 'Z', 4001}, {FVIRTKEY, VK_ADD, 4002}};
  HACCEL built = CreateAcceleratorTableA(keys, 2);
  ASSERT_TRUE(built);
  MSG m{window_, WM_KEYDOWN, VK_ADD, 0, 0, {0, 0}};
  EXPECT_EQ(TranslateAcceleratorA(window_, built, &m), 1);
  EXPECT_EQ(seen_.commands.back(), MAKEWPARAM(4002, 1));
  EXPECT_TRUE(DestroyAcceleratorTable(built));
  SetLastError(0);
  EXPECT_EQ(TranslateAcceleratorA(window_, built, &m), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_ACCEL_HANDLE));
  EXPECT_EQ(CreateAcceleratorTableA(keys, 0), nullptr);
  EXPECT_EQ(TranslateAcceleratorA(window_, table_, nullptr), 0);
}
