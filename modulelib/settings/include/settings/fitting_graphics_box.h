// The fitting plan graphics box "SetSzerGrafBox": the line, text, symbol and fill
// attributes the fitting plans are drawn with, the cable sign and the potential sign of
// fitting plans with their distances, switches, and the device table symbol size in the
// project's "UserSettings.ini" (section "FittingDeviceTable").
#pragma once

#include <cstdint>

#include "win32.h"

namespace settings {

constexpr int32_t kFittingGraphicsHelpTopic = 107;

struct FittingSymbolSizeState {
  uint8_t value = 1;
  uint8_t written = 1;
};
FittingSymbolSizeState& FittingSymbolSize();
// 1: the project's "UserSettings.ini" (value and written copy 1 first); 0: the user
// settings file.
void FittingSymbolSizeRead(int project);
// 1: the project's file, only a change; 0: the user settings file, always.
void FittingSymbolSizeWrite(int project);

INT_PTR FittingGraphicsSettings(HWND owner);
INT_PTR CALLBACK FittingGraphicsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace settings
