// The small boxes that the circuit diagram settings box opens: the tooltip mode of the
// electrical library, the device type change flags of the user settings file and the
// symbol-or-box switch of the project's and the user's "UserSettings.ini".
#pragma once

#include <cstdint>

#include "win32.h"

namespace settings {

// The tooltip mode as the electrical library keeps it, with its reset values.
constexpr int32_t kToolTipDelayMinimum = 10;
constexpr int32_t kToolTipDelayMaximum = 10000;
struct ToolTipMode {
  int32_t backColour = 0x00E8FCF8;  // RGB(248, 252, 232)
  int32_t textColour = 0x000000A6;  // RGB(166, 0, 0)
  int32_t delay = 750;
};
int32_t ToolTipDelayHeld(int32_t delay);
INT_PTR CALLBACK SetToolTipModeDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR ToolTipModeBoxOpen(HWND owner);

// The four flags (bit 0 "Connects", 1 "FrameID", 2 "FrameSame", 3 "FrameReference"),
// read once while the module is loaded; OK writes the keys that changed.
INT_PTR CALLBACK SetDeviceTypeChangeModeDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR DeviceTypeChangeModeBoxOpen(HWND owner);
// The flags last read or written; -1 before the first reading.
int32_t DeviceTypeChangeModeFlags();

// Reads both scopes, runs the box and writes the scopes that changed: 6 OK, 2 Cancel.
INT_PTR SetSymbolBoxPartUsedBoxRun(HWND owner);

}  // namespace settings
