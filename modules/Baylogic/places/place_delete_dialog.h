// The module's mounting-place dialog (its own build of the place definition with the
// button 1615 that tidies the places no device uses) and that tidying's dialog
// "SzerhelyDeleteBox".
#pragma once

#include <cstdint>

#include "win32.h"

// The tidying dialog for the mounting-place dialog `owner`: 1 when the changes were made
// and written, 0 after Cancel; refused with a beep while a field is current.
int32_t PlaceDeleteRun(HWND owner);
INT_PTR CALLBACK SetPlaceDelListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The usage map made from the field's devices, the scan's text and OK's state.
void PlaceUsageScan(HWND dialog);

// The module's place definition procedure over the library's, with the tidying button.
INT_PTR CALLBACK IecSzerhelyMegadDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The template of the place definition: the field's while a field is current, else the
// project level's.
const char* MountingPlacesTemplate();
// The place definition in its edit transaction: 0, or -1 without room for the working copy.
int32_t MountingPlacesEdit(HWND window);
// Command 10014: the current place chosen in the module's place definition.
void IecMountingPlaceCommand();
