// The updater's icon in the notification area: its tip, the balloon at the end of an
// unattended run, and the owner-drawn menu of a right click.
#pragma once
#include "win32.h"

// The message the icon sends to the main window (wParam the icon, lParam the mouse
// message or the balloon click).
constexpr UINT kTrayCallbackMessage = 32001;

void TrayIconAdd(const char* tip);
void TrayIconRemove();
// Sets the icon's tip (at most 127 characters).
void SetTrayIcon(const char* tip);
// An information balloon for 5 seconds, and the tip it leaves.
void TrayBalloonShow(const char* title, const char* text, const char* tip);
// The menu at the cursor: it ends when an entry is chosen or the menu is dismissed;
// "Frissítés leállítása" ends the program.
void TrayMenuShow();
LRESULT CALLBACK TrayMenuWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void TrayMenuItemDraw(const DRAWITEMSTRUCT& item);
