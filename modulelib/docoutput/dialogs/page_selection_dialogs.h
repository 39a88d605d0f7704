// The page selection dialogs: the circuit page dialog "AramLapKijelolBox" over the four
// circuit kinds of the field and the plan page dialog "LapListKijelolBox" over one other
// plan kind, both on copies of the field's selections that only OK brings back; and the
// pictures, counts and row drawing that every selection dialog of the module shares.
#pragma once

#include <cstdint>

#include "frame/list_ctrl.h"
#include "docfiles/page_selection.h"
#include "volmarkmain.h"
#include "win32.h"

namespace docoutput {

constexpr int kSelectionPageList = 1652;
constexpr int kFirstCircuitRadio = 29094;   // 29094-29097: circuit kinds 1-4
constexpr int kRestoreColumnsCommand = 1006;  // not IDM_BASE_REDO: the system menu's default column widths

// The state icon strip "TervLap" (square icons, side = its height: no pages, none,
// some, all selected) and the picture "ButtonDiffrence" of every button that adds the
// changed pages; loaded by the page selection entry for as long as it runs.
struct SelectionPictures {
  HBITMAP states = nullptr;
  int size = 0;
  HBITMAP difference = nullptr;
};
SelectionPictures& SelectionBitmaps();
// Icon `state` at x, vertically centred between top and bottom.
void SelectionStateIconPaint(HDC dc, int x, int top, int bottom, int state);
// An owner-drawn state icon button.
void SelectionStateIconDraw(const DRAWITEMSTRUCT* item, int state);
void SelectionDifferenceButtons(HWND dialog, const int* ids, int count);
void SelectionCountsShow(HWND dialog, int pagesId, int selectedId, int32_t pages, int32_t selected);
// A text of the module's resource library, the default when it has none.
void SelectionText(int id, char* out, int size, const char* fallback = "");
void SelectionHelpShow(HWND dialog, int topic);
// The field prefix and the field's designation into out.
void SelectionFieldName(int field, char* out, int size);
// 2021 the field number ("-" for the common part), 2032 its prefixed name, 2022 and
// 2023 its two description texts.
void SelectionFieldTextsShow(HWND dialog, int field);
// The system menu command that restores a list's default column widths.
bool SelectionRestoreColumnsCommand(WPARAM wParam);
// A slot of the current selection field's difference summary (0 before it is built).
int32_t FieldDifferenceSlot(int slot);
// The field's difference marking is switched on (bit 0x10000 of the difference word).
bool SelectionDifferenceMarking();

// The circuit dialog's copies of the four kinds and their sum; the edited kind (its
// radio id) outlives the dialog.
struct CircuitDialogState {
  modulekit::PageSelectionSet copies[4] = {};
  modulekit::PageSelectionSummary sum = {};
  int editedKind = kFirstCircuitRadio + 1;
};
CircuitDialogState& CircuitDialog();

// 1 after OK, 0 after Cancel.
int CircuitPageListSelect(HWND owner);
// Kinds 6, 8, 10, 12, 16, 18, 20 (8 and 10 of the current place, 12 of the current
// general plan); any other kind beeps and gives 0.
int PlanPageListSelect(HWND owner, int kind, modulekit::PageSelectionSet& selection);

INT_PTR CALLBACK CircuitPageListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK PlanPageListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

void CircuitKindSwitch(HWND dialog, int radioId);
// The circuit sum over the copies, the edited kind counted from the working copy.
void CircuitDialogSumUpdate(HWND dialog);
void CircuitDialogCommand(HWND dialog, int id);
void PlanPageDialogCommand(HWND dialog, int id);
// A click on a page row: toggles the page of the working copy, or beeps.
void PageListRowToggle(HWND dialog, intptr_t row);
void PageListCountsShow(HWND dialog);
// The page column ("%3i. lap...") and the title column of a row.
void PageListRowTexts(intptr_t row, char* pageText, int pageSize, char* title, int titleSize);
void PageListRowDraw(const DRAWITEMSTRUCT* item, ListControlDesc* record);
ListControlDesc& CircuitPageListRecord();
ListControlDesc& PlanPageListRecord();

}  // namespace docoutput
