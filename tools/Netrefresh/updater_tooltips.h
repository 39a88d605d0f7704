// The tooltips of the updater's dialogs: always on, their texts string resources of the
// updater, shown after a rest of 750 ms in the tip window class of the system's dialogs.
#pragma once

#include <cstdint>

#include "win32.h"

constexpr int kUpdaterTipsMax = 48;

// One per dialog, zero-filled; the dialog keeps it from WM_INITDIALOG to WM_DESTROY.
struct UpdaterTips {
  uint8_t count;
  uint8_t current;  // 1-based index of the control whose tip is armed or shown; 0 none
  HWND tipWindow;
  HWND controls[kUpdaterTipsMax];
  UINT textIds[kUpdaterTipsMax];
};

// The control `controlId` of the dialog shows string `textId`; beyond 48 controls nothing.
void UpdaterTipAdd(UpdaterTips& tips, HWND dialog, int controlId, UINT textId);
// The tooltips' share of a dialog's messages (the cursor, the activation, the rest timer
// and the destruction); true for the rest timer, which needs nothing more.
bool UpdaterTipsMessage(UpdaterTips& tips, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
