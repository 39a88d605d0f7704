// The frame of the web updater: the single instance, the hidden main window with its
// timers, the search dialog through which a run is started and followed, and the
// information box.
#pragma once
#include "win32.h"

constexpr char kBuildVersion[] = "V10.1.230904";

// The class name of the main window: the version stands twice in it.
const char* UpdaterClassName();
int UpdaterWinMain(HINSTANCE instance, HINSTANCE resources, const char* commandLine, int show);
LRESULT CALLBACK UpdaterWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK RefreshSearchDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK UpdaterAboutDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Shared with the tray menu: busy (a run or a dialog of the user), the main window
// brought to the front, the search dialog opened over it, and a help topic.
bool UpdaterBusy();
void UpdaterToFront();
void UpdaterSearchDialogOpen();
void UpdaterHelpShow(HWND owner, DWORD context);
// The maker's address as a link: the underlined font, and the owner-drawn link button
// 32002 showing its dialog's address text 32006 in blue with it.
HFONT UpdaterLinkFontCreate();
void UpdaterLinkButtonDraw(const DRAWITEMSTRUCT& item, HFONT font);
