// The dialogs of the hand-made materials lists: "KeszulekListaBox" (devices and other
// materials), "SorkapocsListaBox" (terminals and other materials) and the sort dialog
// "KeszulekListaRendez", over the item table of the working data; and the four openers
// with which the materials list editor opens them on a list.
#pragma once

#include "win32.h"

namespace materialsedit {

INT_PTR CALLBACK DevicesListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK TerminalsListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK ItemSortDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// One row of the list (also of the sort dialog's list).
void DrawDevicesListRow(const DRAWITEMSTRUCT* item);

// The openers, each with the editor dialog as owner: the facility's device list
// (".Kes") and other-material list (".Mis") named in the list record, and the current
// mounting place's device and terminal lists. 1 when the dialog ended with OK.
int EditFacilityDevicesList(HWND owner);
int EditOtherMaterialsList(HWND owner);
int EditPlaceDevicesList(HWND owner, const char* placeName);
int EditPlaceTerminalsList(HWND owner, const char* placeName);

}  // namespace materialsedit
