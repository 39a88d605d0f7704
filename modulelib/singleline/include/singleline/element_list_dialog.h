// The list dialog "MonolineasListaBox" of the single-line elements: the devices of one
// designation letter of the field with their designation, type, name, placement, nominal
// values and kind, edited in the rows or through the shared controls, reordered by
// dragging, refreshed with their log and shown framed on their page.
#pragma once

#include <cstdint>

#include "win32.h"

struct ListControlDesc;

namespace singleline {

// The list command of the cover page (13604): the dialog, and the chosen element shown
// on its page when it ended with the show button (2).
void SingleLineElementListCommand();
INT_PTR CALLBACK SingleLineElementListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The rows of the current letter's number list (devices only); the current row kept by
// its entry, else the first row.
void SingleLineElementListFill(HWND dialog, HWND list, ListControlDesc* record);
// The eleven column texts of `row` from the device record read last.
void SingleLineElementRowTexts(HWND list, int32_t row, int32_t device);
// The list's callbacks: a row chosen, and a click in the current row's cells.
void ElementListRowSelected(HWND dialog, int32_t row);
void ElementListCellClicked(HWND dialog);

// The current element framed on its page (after a page change when it lies on another).
void SingleLineElementShowOnPage();
// The highlight frame of the element shown: drawn into `target` (0 device context, 1
// screen, 2 virtual display, 3 both) while its page is current, drawn again after each
// redraw of a cover page, and forgotten when the drawing changes.
void ElementHighlightFrameDraw(int32_t target);
void ElementHighlightFrameRedraw();
void ElementHighlightClear();
// The frame (left, bottom, right, top) kept for `page` until cleared; whether one is kept.
void ElementHighlightKeep(int32_t page, const double frame[4]);
bool ElementHighlightKept();

// Set by a row drag while the letter's order is not yet written; the row map's entries.
struct SingleLineElementListState {
  int32_t rowEntry[256];
  int32_t rows = 0;
  int32_t currentRow = -1;
  int32_t currentEntry = -1;
  int32_t letterIndex = -1;
  bool orderChanged = false;
};
SingleLineElementListState& SingleLineElementList();

}  // namespace singleline
