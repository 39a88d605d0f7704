// A window's menu bar as the other units of the window layer (accelerators, menu
// automation) reach a command on it.
#pragma once

#include <string>
#include <vector>

#include "win32_user.h"

namespace platform::user {

struct MenuBarPath {
  std::vector<HMENU> menus;  // the bar, then each popup down to the one holding the item
  std::string text;          // the item's text (CP1250)
  bool grayed = false;       // grayed or disabled when looked up
};

// Where the command sits on the window's menu bar; no menus when it is not there.
MenuBarPath MenuBarPathTo(HWND window, UINT commandId);
// Sends what opening those menus sends: WM_INITMENU for the bar and WM_INITMENUPOPUP
// (with the owner-draw measuring) for each popup, so the window can update the items.
void MenuBarPathOpen(HWND window, const MenuBarPath& path);
// Whether the command is on the bar now and neither grayed nor disabled.
bool MenuBarCommandEnabled(HWND window, UINT commandId);

}  // namespace platform::user
