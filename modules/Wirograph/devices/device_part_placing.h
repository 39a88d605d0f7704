// The placing of the parts of a device entered in the new device dialog (command 13027),
// one part or the selected parts one after the other: the part follows the cursor on the
// page's logical raster with its designation and page reference placeholder, each
// entered point opens the floating dialog "SzimbolPozicioBox" beside it, and OK stores
// the device with the part marked in the page's logical grid.
#pragma once

#include <cstdint>

#include "win32.h"

// The placing of the selected part of the device being entered, whose symbol it is: its
// paste built and the point input started.
void StartDevicePartPlacing(int32_t symbol);
// Starts the point input of the one-part or one-after-the-other step; restart 1 first
// ends the running command and presses toolbar button 13027.
void DevicePartPlacingStart(int32_t restart);
// The steps the command sequencer runs after the point: one part, and several parts one
// after the other (the next part follows a stored one; after the last the new device
// dialog opens again).
int32_t DevicePartPlaceStep();
int32_t DevicePartsPlaceStep();
// The paste of the selected part: its symbol with the texts the part shows, drawn from
// the part's own record as the placement at the current rotation fills it.
void PrepareDevicePartPaste();
// The page reference placeholder ("[??]" with the settings' brackets) of a part into the
// paste, where the part will show its page reference and the device has none yet.
void PartReferenceTextWrite(int32_t slot);
// The floating dialog of the part steps: rotation, skip, cancel and OK.
INT_PTR CALLBACK DevicePartPositionDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The floating dialog's buttons of the part steps laid out beside the entered point: the
// rotation row, skip and Cancel side by side, OK over the full width; never left of or
// above the main window's client area. The cursor goes to OK.
void PartPositionDialogLayout(HWND dialog);
// The messages the floating dialogs of the part steps and of the multi-part step share:
// OK places (the choice kPositionPart), 1503 skips the point, Cancel ends, the rotation
// buttons turn the paste through `rotate`; FALSE for the others.
INT_PTR PartPositionDialogMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam,
                                  void (*rotate)(HWND dialog, int32_t rotation));
// What the part steps do when their point input ends other than with a point, or after
// the dialog; shared with the multi-part step.
void DevicePartPasteEnd();
