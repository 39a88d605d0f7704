// The dialogs that set up grid input and orthogonal input: the grid dialog with its
// lists of favourite spacings, the orthogonal-point dialog of point mode 8 with its axis
// symbol, the step settings of the spin buttons, and the value-list combo boxes that
// these share with the snap settings dialog.
#pragma once

#include <cstdint>

#include "tarvo_export.h"
#include "win32.h"

extern "C" {
TARVO_EXPORT INT_PTR CALLBACK GridInputModBox(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Refuses a second opening with message 121 (result 0); after OK switches point input to
// grid mode unless the main direction on the grid is chosen.
TARVO_EXPORT int32_t GridInputModOpen(HWND owner);
TARVO_EXPORT INT_PTR CALLBACK OrtoPontMegadDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
TARVO_EXPORT INT_PTR CALLBACK OrtoPontBeallitDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Draws (show 1) or removes (show 0) the axis symbol at the orthogonal base point; a
// removal with refresh 1 copies the work area from the virtual display.
TARVO_EXPORT void OrtoAxisSymbol(int32_t show, int32_t refresh);
}

// Orthogonal input takes a point at the first mouse move while this is set.
extern int32_t OrtoAuto;

namespace drawcmd {

// The segment of orthogonal input and the chaining of its points.
struct OrtoInputState {
  double OrtoBase[2];
  double OrtoDir[2];
  double OrtoLength;
  int32_t OrtoDirect;     // the next mode-8 point reuses the segment
  int32_t AxisShown;
  POINT CursorOffset;     // inside the dialog when it last closed
};
OrtoInputState& OrtoInput();

// The mode-8 step of finishing a point: segment search, dialog, ComputedPoint. False
// keeps the input running.
bool OrtoPointInput();
// The point of mode 8 for the offsets along and across the segment.
void OrtoPointOf(double along, double across, double* out);

// The cursor relative to the dialog's top-left corner; 0, 0 when it is outside.
void DialogCursorOffset(HWND dialog, POINT* out);

// What the dialogs of point input share: their help topics, the refresh of the work
// area under them, the repeating spin buttons, and the placement at the last position
// or beside the cursor, with the cursor put back where it was inside the dialog
// (fallbackControl 0: the dialog's centre).
void PointDialogHelp(int32_t topic);
void WorkAreaRefresh();
bool PointDialogSpinMessage(HWND dialog, UINT message, LPARAM lParam, const int32_t* up, int32_t upCount,
                            const int32_t* down, int32_t downCount);
void PointDialogPlace(HWND dialog, bool atLast, POINT last, int32_t gap, POINT cursorOffset,
                      int32_t fallbackControl);

// Value-list combo boxes: an edit with "%5.3f <unit>" and right-aligned list items.
// The grid variant keeps values at least 0.001 and stores its list per drawing unit in
// "GridDlg-<unit>" (keys "GridSize-%i"); the general variant stores under the caller's
// section (keys "Data%i").
bool ValueListSelected(HWND dialog, int32_t comboId, double* value);
double ValueListEdit(HWND dialog, int32_t comboId);
void ValueListShow(HWND dialog, int32_t comboId, double value);
void ValueListAdd(HWND dialog, int32_t comboId, bool grid);
void ValueListRemove(HWND dialog, int32_t comboId, bool grid);
void ValueListLoad(HWND dialog, int32_t comboId, const char* section, bool grid);
void ValueListCopy(HWND dialog, int32_t fromId, int32_t toId, double toValue);
void ValueListSave(HWND dialog, int32_t comboId, const char* section, bool grid);
// A list item's text: "%08.3f <unit>" with the leading zeros before the units digit
// turned into blanks.
void ValueListItemText(double value, char* out, int32_t size);

}  // namespace drawcmd

// The orthogonal input's state, for the tools and tests that look at it.
TARVO_EXPORT drawcmd::OrtoInputState* OrtoInputStateRecord(void);
