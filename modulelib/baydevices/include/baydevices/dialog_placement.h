// Placement of the module's tabbed run dialogs at the point kept in their settings (the
// main window's client coordinates), the keeping of that point as the dialog moves, and
// the settings-restore page, which leaves the kept point as it is.
#pragma once

#include <cstdint>

#include "win32.h"

namespace baydevices {

// The host's screen rectangle, or the platform's screen when the host gives none.
RECT HostScreenRect();
// At the kept point when it lies on the screen (`HostScreenRect` less 50 and 20), else
// centred over the main window.
void DialogPlaceAtKept(HWND dialog, int32_t x, int32_t y);
// The dialog's top-left corner in the main window's client coordinates.
void DialogPositionKeep(HWND dialog, int32_t* x, int32_t* y);

// The last texts of a finished run in its progress window: the Cancel button becomes
// the close button (electrical string 153) and the status item shows the error count
// ("%s: %i." of string 25008).
void RunEndTextsShow(HWND progress, int statusItem, int32_t errors);

// A tab page made as a child of the dialog (beside its tab control): placed over the tab
// control's page area, in the dialog's coordinates, above the tab control, and shown.
void TabPageOverTabs(HWND tabControl, HWND page);

// Whether the settings differ from those read at start; the dialog's own position is no
// setting to restore.
template <class Settings>
bool SettingsChangedBesidePosition(const Settings& asRead, const Settings& now) {
  Settings start = asRead;
  start.mainX = now.mainX;
  start.mainY = now.mainY;
  return !(start == now);
}

// The restore page: its button is enabled while the settings differ from those read at
// start, and brings them back, the dialog's position kept.
template <class Settings>
INT_PTR SettingsRestorePageMessage(HWND page, UINT message, WPARAM wParam, Settings& now, const Settings& asRead) {
  if (message == WM_INITDIALOG) {
    EnableWindow(GetDlgItem(page, IDOK), SettingsChangedBesidePosition(asRead, now) ? TRUE : FALSE);
    return TRUE;
  }
  if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
    const int32_t x = now.mainX, y = now.mainY;
    now = asRead;
    now.mainX = x;
    now.mainY = y;
    EnableWindow(GetDlgItem(page, IDOK), FALSE);
    return TRUE;
  }
  return FALSE;
}

}  // namespace baydevices
