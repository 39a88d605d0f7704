// The catalogue type of a device: choosing, replacing and removing it, and the type
// buttons of the device dialogs.
#pragma once

#include <cstdint>

#include "win32.h"

// Replaces the type of a device whose parts may be placed.
void ReplaceDeviceType(HWND owner);
// 1 when the dialog ended there or was cancelled, 0 when the type was removed.
int RemoveDeviceType(HWND owner);
// The type buttons enabled by whether the device has a type; 10304 captioned for it.
void ShowTypeButtons(HWND dialog);
// The type button 1690: "Típus módosít.." (1) for a new device or one with nothing placed,
// "Hozzáfűz....." (0) for a typed device with a placed part, "-" and disabled (1) without
// type.
int UpdateTypeButtonCaption(HWND dialog);
