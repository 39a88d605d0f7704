// State of the generic sub-system library shared by its units (not exported).
#pragma once

#include <atomic>
#include <cstdint>

#include "appl_dll_vez_mu.h"
#include "win32.h"

namespace subsys {

struct SubSystemGlobals {
  ApplDllVezMu* host = nullptr;
  HWND mainWindow = nullptr;
  HINSTANCE resources = nullptr;   // "\TarvoWin32\SubSystem" + "Rc.dll"
  HMENU menu = nullptr;            // the library's menu "TarvoWin"
  HMENU replacedMenu = nullptr;    // the main window's menu before it
  bool toolbarsLoaded = false;
  HANDLE startThread = nullptr;
  // Shared with the start-up window's thread: each is set by one side only.
  std::atomic<bool> setUpDone{false};
  std::atomic<bool> timerFired{false};
  std::atomic<HWND> startWindow{nullptr};
};
SubSystemGlobals& G();

// The start-up window "SubSystemDialogBox" of the start thread.
INT_PTR CALLBACK StartWindowProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Draws a text centred at fractions of the picture's size in a font of the given
// character width, height, weight and slant, with the character set of the host's language.
void StartPictureText(HDC dc, int32_t width, int32_t height, double xFraction, double yFraction,
                      int32_t charWidth, int32_t charHeight, int32_t weight, bool italic,
                      const char* face, COLORREF colour, const char* text);
// The library's own texts and picture over the start-up picture.
void SubSystemTitlePaint(HDC dc, HDC reference, int32_t width, int32_t height);

// The base menu table of the main menu's popups 0 to 6 (owner-drawn entries), kept in
// the host record; freed with the pictures of its entries.
void SubSystemMenuTableMake();
void SubSystemMenuTableFree();

// The state file: "SystemState=V8.40" and the first 12256 bytes of the base state.
int32_t LoadApplicationState(const char* path, int32_t second);
int32_t SaveApplicationState(const char* path, int32_t second);

}  // namespace subsys
