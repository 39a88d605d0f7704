// The page list dialog "LapKijelolBox" and the exchange dialog "SLapKijelolBox": the
// pages of the current field in an owner-drawn list, one row per page with its number,
// its state and its title, coloured by its difference and marker state.
#pragma once

#include <cstdint>

#include "frame/dialog_pos.h"
#include "frame/list_ctrl.h"
#include "win32.h"

namespace modulelib {

constexpr int kPageListControl = 1652;

// The list descriptor "SetPageList" that both dialogs share.
ListControlDesc& PageListRecord();

INT_PTR CALLBACK LapKijelolDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK SwapListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Opens the page list and goes to the page chosen there (storing the current one first);
// the page gone to, or `value` when the list was cancelled or the current page chosen.
int SelectPageDlg(int value = 0);

void PageListRefresh(HWND list, HWND dialog);
// offsets: what `WindowOffsetsGet` measured of the OK button.
void PageListLayout(HWND dialog, HWND okButton, const int32_t* offsets, int32_t x, int32_t y, int32_t width,
                    int32_t height);
void SwapListLayout(HWND dialog, HWND okButton, const int32_t* offsets, int32_t x, int32_t y, int32_t width,
                    int32_t height);
int32_t PageListRowClick(HWND list, int32_t row);
void SwapListRowClick(HWND list, int32_t row);

// The background and text colours of a page row (item data: the row, or the
// placeholder 32000); `itemState` the owner-draw state bits.
void PageRowColours(LPARAM itemData, UINT itemState, int withMarks, COLORREF* background, COLORREF* text);
// The texts of the page and title columns of a row.
void PageRowTexts(LPARAM itemData, char* pageText, int pageSize, char* titleText, int titleSize);

typedef void (*PageRowDrawCallback)(HDC dc, const RECT* rect, int32_t row);
// Paints one row of a page list; with a callback the first column is left to it.
void DrawPageListRow(const DRAWITEMSTRUCT* item, ListControlDesc* record, PageRowDrawCallback callback,
                     int withMarks);

// Geometry of the two dialogs (x, y, width, height) kept in the system paths record.
int32_t* PageListGeometry(int swap);

}  // namespace modulelib
