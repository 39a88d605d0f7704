// The checks of a GOOSE element against the project database while its modify dialog
// is open: one worker per dialog compares every object the element shows, takes the
// database's texts into the element's blocks and notes in the modify work area what was
// missing or different; the markers that show it and the OK rules of the dialogs.
#pragma once

#include <cstdint>

#include "win32.h"

// The dialogs' control ids shared by the checks.
namespace modifyids {
constexpr int kDeviceName = 1511, kDeviceDescription = 10304;
constexpr int kLogicalDeviceName = 1617, kLogicalDeviceDescription = 1656;
constexpr int kNodeClass = 32221, kNodeName = 32321, kNodeInstance = 32322, kNodeDescription = 32222;
constexpr int kControlBlockName = 32101, kControlBlockDescription = 32102;
constexpr int kDataSetName = 32103, kDataSetDescription = 32104;
constexpr int kDataName = 32105, kDataDescription = 32106, kAttributeName = 32107;
constexpr int kRemoveFirst = 32200, kAddFirst = 32300;  // + 1..7: the buttons of 32101..32107
constexpr int kList = 1651, kHelpButton = 2082;
}  // namespace modifyids

// The worker procedures, started with WorkerThreadStart on the dialog's WM_COMMAND 21001;
// they find the dialog in GooseModifyCurrent() and always end by setting the keep-running
// word to 1.
DWORD WINAPI GooseMessageCheckThread(LPVOID);
DWORD WINAPI GooseInputCheckThread(LPVOID);
DWORD WINAPI GooseBusWireCheckThread(LPVOID);
// One publisher entry (entry 0 of a bus wire without positions) or one input entry
// compared with the database; true only when the user stopped the checks in the error
// box of a failed query.
bool GooseMessageRowCheck(HWND dialog, int32_t entry, bool withPositions);
bool GooseInputRowCheck(HWND dialog, int32_t entry);
// The image a marker control shows now: 10 missing, 13 taken from the database or
// edited, 12 in agreement; -1 for a control that is no marker.
int32_t ModifyMarkerImage(int32_t controlId);
// Paints one marker control from the image strip of the open dialog, on its own device
// context or (from WM_DRAWITEM) on the one given; other ids are ignored.
void ModifyMarkerDraw(HWND dialog, int32_t controlId);
void ModifyMarkerPaint(HDC dc, const RECT& client, int32_t controlId);
// OK of the dialog enabled when the modification changes something that may be written.
bool GooseMessageOkAllowed();
bool GooseInputOkAllowed();
void GooseMessageOkEnable(HWND dialog);
void GooseInputOkEnable(HWND dialog);
// The element's header texts (devices, logical node 0) shown in the dialog with their
// markers.
void ModifyHeaderShow(HWND dialog, int32_t kind);
