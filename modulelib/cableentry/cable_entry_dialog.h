// The cable entry dialog "Tomszelence_Box" of the cabinet layout's mounting place: its
// header with the place's switches, its pages (the cables with their glands, the gland
// selection rule, the gland table, the plate cut-out plan, the place's materials), its
// refresh, and the command that opens it and places the table or the plan afterwards.
#pragma once

#include <cstdint>
#include <string>

#include "win32.h"

// The cable entry command of the current page's mounting place.
void CableEntryCommand(HWND owner);
INT_PTR CALLBACK PlaceCableDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
HWND CableEntryPageCreate(HWND tab, int32_t page);
// The dialog's data made current: the place's cables with their diameters and glands,
// the table's rows, the plan's holes and the groups standing on the page.
void CableEntryRefresh(HWND dialog);

INT_PTR CALLBACK PlaceCableListDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK GlandSelectionDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK GlandTableSettingsDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK MountingPlateDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// The status line and icon of the dialog for page `page`.
void CableEntryStatusShow(HWND dialog, int32_t page);
// The status line's text of the cable page from the list's counts.
std::string CableEntryStatusText();
// The page's four buttons by the selected rows.
void CableListButtonsEnable(HWND page);
// The page's commands over the selected rows.
void GlandChoiceForSelection(HWND page);
void IndividualGlandChoiceClear(HWND page);
void NoGlandNeededSet(HWND page);
void NoGlandNeededClear(HWND page);
// One row of the cable list painted.
void GlandListRowPaint(const DRAWITEMSTRUCT* item);
// The own rule's controls of the selection page.
void OwnGlandSelectionShow(HWND page);
