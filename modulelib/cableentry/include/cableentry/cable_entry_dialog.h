// The cable entry dialog "Tomszelence_Box" of the cabinet layout's mounting place: its
// header with the place's switches, its pages (the cables with their glands, the gland
// selection rule, the gland table, the plate cut-out plan, the place's materials), its
// refresh, and the command that opens it and places the table or the plan afterwards.
#pragma once

#include <cstdint>
#include <string>

#include "win32.h"

struct ListControlDesc;

namespace cableentry {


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

// The dialog's keys of "PlaceCables" (placement mode, position and size), read once
// and written where they changed.
void PlaceCablesSettingsRead();
void PlaceCablesSettingsWrite();
// The dialog and its page arranged for a position and size (nothing while the size is
// not set); one page's controls fitted to its new size; an item moved by the offset of
// a new origin against a reference corner.
void CableEntryDialogLayout(HWND dialog, int32_t x, int32_t y, int32_t width, int32_t height, HWND page,
                            int32_t withPage);
void CableEntryPageLayout(HWND page, int32_t width, int32_t height);
void DialogItemShift(HWND dialog, int32_t item, int32_t x, int32_t y, int32_t left, int32_t top);
// The tabs: a tab painted (selected, focused, greyed when disabled), a tab enabled or
// disabled (kept in its item's parameter).
void CableEntryTabPaint(const DRAWITEMSTRUCT* item);
void TabItemEnable(HWND tab, int32_t page, bool enabled);
// The progress animation over the dialog's item, playing.
HWND ProgressAnimationCreate(HWND dialog, int32_t item);

// The status line and icon of the dialog for page `page`.
void CableEntryStatusShow(HWND dialog, int32_t page);
// The status line's text of the cable page from the list's counts.
std::string CableEntryStatusText();
// The far end of an entry as the cable page's list names it: a cable of the current
// field by its end's full designation (the place and rail, the device of an assigned end
// with its marks), one that came from another field by that field and the far place.
struct CableEntry;
std::string CableEntryFarEndText(const CableEntry& entry);
// The page's commands over the selected rows.
void GlandChoiceForSelection(HWND page);
void IndividualGlandChoiceClear(HWND page);
void NoGlandNeededSet(HWND page);
void NoGlandNeededClear(HWND page);
// One row of the cable list painted.
void GlandListRowPaint(const DRAWITEMSTRUCT* item);
// The lists of the cable page and of the plate page's cabinet views.
ListControlDesc& PlaceCableListRecord();
ListControlDesc& PlateViewsListRecord();
// The own rule's controls of the selection page.
void OwnGlandSelectionShow(HWND page);
// The gland table page: its settings shown, the table built and painted into the
// preview item, the text of the button that goes to the placed table, the state line.
void GlandTableSettingsShow(HWND page);
void GlandTablePreviewPaint(HWND page, int32_t item);
void GlandTablePartStatusShow(HWND page);
void GlandTableStatusShow(HWND page);
// The plate page: the plate's size, the plan built and painted into the preview item,
// the state line.
void PlateSizeShow(HWND page);
void PlateCutoutPreviewPaint(HWND page, int32_t item);
void PlateCutoutStatusShow(HWND page);
// The plate's margins as the cabinet's chosen view or the settings give them.
void PlateMarginsShow(HWND page);
// The cabinet's views on the plate page: the extra view for the plan when none carries
// it, the rows (the front view first), one row painted.
void CabinetViewListFill(HWND list, ListControlDesc* record);
void CabinetViewListPaint(const DRAWITEMSTRUCT* item, HWND list, ListControlDesc* record);

}  // namespace cableentry
