// The dialogs of the part move: "DevicePartMove", where the user chooses what of the
// device is moved (the picked part alone, the main type or the appended type that holds
// the part), and "SubDevicePartMovePart", where the device that takes a moved type is
// chosen by its designation, the source shown beside it.
#pragma once

#include <cstdint>
#include <string>

#include "stores/apparatus.h"
#include "win32.h"

// The part move dialog for the part the device modify dialog works on (the module's
// device editing state); its OK takes a copy of the source device and, for a type,
// runs the target dialog. Non-zero when the user confirmed a target: the modify dialog
// then ends with its part-move outcome.
int32_t DevicePartMoveDlg(HWND owner);
INT_PTR CALLBACK DevicePartMoveDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The procedure of "SubDevicePartMovePart": 1 a target accepted, 0 cancelled (the
// remove-type switch as it was when the dialog opened).
INT_PTR CALLBACK ApparatusListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The source side of the target dialog: the saved source device, or the appended type
// being moved.
void ShowPartMoveTargetData(HWND dialog);

// A type text with its nominal values ('?' and empty values left out), joined by "; ".
std::string TypeWithNominalText(const char* type, size_t typeSize, const char* nominal, size_t nominalSize);
// The terminal names of a picked part, joined by "; ": those of box part `box` (0-based)
// or, for a symbol part, the names its connection list gives after the symbol's name.
std::string PartTerminalNames(const modulekit::ApparatusStore& device, bool box, int32_t index);
