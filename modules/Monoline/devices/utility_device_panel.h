// The utility panel of the QXV-PELO device dialogs: the device's utility identifier, its
// phases and further sides, and the two buttons that show the extended (nameplate) data
// of its catalogue entry and edit its operating data per phase.
#pragma once

#include <cstdint>

#include "win32.h"

// A command of the panel (the WM_COMMAND word); `flag` goes on to the symbol's reload.
// True when it was the panel's.
bool UtilityDevicePanelCommand(HWND dialog, WPARAM command, int32_t flag);
// The extended data of the edited device: "SetBov1Box" to "SetBov3Box" by the data
// labels of its kind, message 209 for a kind without any, a beep without a utility code.
void ExtendedDataShow(HWND parent);
// The operating data dialog of the edited device ("Uzem1FBox" to "Uzem3FBox" by its
// phase columns): 0 confirmed with OK, 1 refused or cancelled.
int32_t OperatingDataEdit(HWND parent);
