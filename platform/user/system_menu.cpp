// The system menu of a top-level window: a copy per window, made when first asked for,
// that a program may extend with entries of its own; its commands arrive as
// WM_SYSCOMMAND.
#include "cp1250.h"
#include "menus.h"
#include "window_manager.h"
#include "win32.h"

namespace {

using platform::user::Wm;
using platform::user::WindowManager;

HMENU StandardSystemMenu() {
  HMENU menu = CreatePopupMenu();
  AppendMenuA(menu, MF_STRING, SC_RESTORE, "&Visszaállítás"_cp.c_str());
  AppendMenuA(menu, MF_STRING, SC_MOVE, "Á&thelyezés"_cp.c_str());
  AppendMenuA(menu, MF_STRING, SC_SIZE, "&Méretezés"_cp.c_str());
  AppendMenuA(menu, MF_STRING, SC_MINIMIZE, "Kis méret"_cp.c_str());
  AppendMenuA(menu, MF_STRING, SC_MAXIMIZE, "Teljes méret"_cp.c_str());
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(menu, MF_STRING, SC_CLOSE, "&Bezárás\tAlt+F4"_cp.c_str());
  return menu;
}

}  // namespace

TARVO_EXPORT HMENU GetSystemMenu(HWND hWnd, BOOL bRevert) {
  auto w = platform::user::RequireWindow(hWnd);
  if (!w || (w->style & WS_CHILD)) return nullptr;
  HMENU drop = nullptr;
  HMENU result = nullptr;
  {
    WindowManager& wm = Wm();
    std::lock_guard<std::recursive_mutex> guard(wm.lock);
    if (bRevert) {
      drop = w->systemMenu;
      w->systemMenu = nullptr;
    } else {
      if (!w->systemMenu) w->systemMenu = StandardSystemMenu();
      result = w->systemMenu;
    }
  }
  if (drop) DestroyMenu(drop);
  return result;
}

namespace platform::user {

void SystemMenuTrack(HWND window) {
  if (!(GetWindowLongA(window, GWL_STYLE) & WS_SYSMENU)) return;
  HMENU menu = GetSystemMenu(window, FALSE);
  RECT r{};
  GetWindowRect(window, &r);
  const UINT command =
      static_cast<UINT>(TrackPopupMenuEx(menu, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN, r.left, r.top, window, nullptr));
  if (command) SendMessageA(window, WM_SYSCOMMAND, command, 0);
}

}  // namespace platform::user
