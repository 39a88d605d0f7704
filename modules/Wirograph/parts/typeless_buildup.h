// The build-up of a device without type: which symbol sits at each of its positions with
// its label and terminal names ("SzimbolFelepitBox"), and its terminals shown in boxes
// ("DobozFelepitBox"), both on the working copies of the device dialogs.
#pragma once

#include <cstdint>

#include "win32_base.h"

// 1 when the dialog ended with OK (the working copies hold the build-up), else 0.
int32_t SymbolBuildUpDlg(HWND owner);
int32_t BoxBuildUpDlg(HWND owner);
