// A window's menu bar as the other units of the window layer (accelerators, menu
// automation) reach a command on it.
#pragma once

#include <cstdint>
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

// On a display (nothing headless): the height of the menu bar band the display shows
// above the client area of a top-level window with a menu, 0 for none.
int MenuBarBandHeight(HWND window);
// The band's pixels (0x00RRGGBB rows, the band's height), the open item highlighted.
bool MenuBarImage(HWND window, int width, std::vector<uint32_t>& pixels);
// Opens the window's menu bar at the item under the screen point, or at the item of
// the mnemonic when one is given, and runs the menu loop; the command taken is posted
// as WM_COMMAND. False when there is no such item (or no display).
bool MenuBarTrack(HWND window, POINT screen, char mnemonic);
// Opens the window's system menu under its top-left corner and sends the chosen entry
// as WM_SYSCOMMAND.
void SystemMenuTrack(HWND window);
// A floating menu on the display at the point (TPM_* alignment): the command taken,
// 0 when the menu was closed without one.
UINT MenuPopupTrack(HWND owner, HMENU menu, UINT flags, POINT at);

}  // namespace platform::user
