// The controls of the device dialogs that follow the device being edited: the rail option
// pair of a terminal-type device and the part move button.
#pragma once

#include <cstdint>

#include "win32.h"

// The rail check 1501 and the rail button 1503 enabled with `enable`; 1501 checked when
// enabled and bit 0 of the option byte (terminals on the opposite side) is set.
void EnableOptionPair(HWND dialog, bool enable, uint8_t option);
// The part move button 1627 enabled while the module's device editing state allows
// moving the picked part.
void EnablePartMoveButton(HWND dialog);

namespace circuit {

// The edit fields and part display fields of the device dialogs loaded from the current
// device record, the check boxes and state combo set.
void LoadEditFields(HWND dialog);
// The device-wide edit fields and the header ("Új készülék" or "Meglévő készülék").
void ShowDeviceEditFields(HWND dialog);
// The type texts and the manufacturer with its logo buttons.
void ShowDeviceTypePanel(HWND dialog);
// The device of a designation-letter row made current (row below 0: none); the row's
// controls enabled only for a row.
void LoadDeviceForSignList(HWND dialog, int32_t row);
// The modeless box terminal list window closed when open, the focus back to its owner.
void CloseBoxTerminalListWindow();
// The edits of a stored device written back; 1 when the user declined the storing
// question, else 0 (also when nothing changed: nothing is written).
int32_t CommitDeviceEdits(HWND dialog, int32_t ask);

}  // namespace circuit
