// The read-only previews of the part move's target dialog: "DeviceStructureBox", the
// device a move to a new device would create, and "DeviceSubPartStructureBox", the
// target device with the moved content appended as its next appended type. Both show
// the symbol parts in the symbol palette and the terminals in the list
// "AppendBoxList"; they work on the current apparatus and give back every device state
// they touched, so that nothing of a preview reaches the device file.
#pragma once

#include <cstdint>

#include "win32.h"

void ShowDeviceStructureBox(HWND owner);
// The target is stored device `target`; message 290 when it cannot take the content.
void ShowDeviceSubPartStructureBox(HWND owner, int32_t target);
// The dialog of that preview over the current apparatus as it stands, the moved content
// its last appended type.
void DeviceSubPartStructureBoxRun(HWND owner);

// One row per terminal of the current apparatus: its name, its description and, on a
// box part, the box's number "(%2i)" and the page and grid reference of the terminal.
void FillAppendBoxList(HWND dialog);

// A double click on cell (row, column) of the appended types list of
// "DeviceSubPartStructureBox": only the last row, the moved type, answers: column 0 its
// designation (1511), column 6 its state in place while the device keeps states per
// type; anything else beeps.
void SubPartTypesDoubleClick(HWND dialog, int32_t row, int32_t column);
