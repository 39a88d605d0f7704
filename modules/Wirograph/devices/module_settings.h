// The circuit diagram module's settings (command 10122): the settings library's box
// "SetAramTervBox" over the current field, with the module's own working values of the
// user settings switches handed to it and taken back.
#pragma once

#include <cstdint>

#include "win32.h"

// The working values of the two wire cable settings, read once while the module is
// loaded, and what was read.
struct WireCableSettings {
  int32_t cableMode = 1;
  int32_t cableSignWithinPlace = 1;
  int32_t savedCableMode = 1;
  int32_t savedCableSignWithinPlace = 1;
  int32_t loaded = 0;
};
WireCableSettings& WireCable();
void WireCableSettingsRead();

void ModuleSettingsBox(HWND owner);
// The library's procedure of the box, but for Cancel: the wire cable pair keeps its
// working values (unwritten) while the module stays loaded.
INT_PTR CALLBACK ModuleSettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
