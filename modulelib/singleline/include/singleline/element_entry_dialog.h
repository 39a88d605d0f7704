// The entry dialog "MonolineasMegadBox" of a single-line element (which device of the
// field a symbol placed on the page stands for, and how its label looks) with its
// opener and the placement of the element's group, and the modify dialog
// "MonolineasModositBox" of a placed element.
#pragma once

#include <cstdint>

#include "win32.h"

namespace singleline {

// The entry of the symbol `symbol` placed at (x, y, angle): 0 when the element was
// stored and placed, 1 when cancelled or the device could not be stored. `pending`: a
// paste image of the symbol stands on the page while the dialog is open; `replace`: the
// element takes the place of the identified group, which goes with OK.
int SingleLineElementEntryBox(int32_t pending, int32_t replace, int32_t symbol, double angle, double x, double y);
INT_PTR CALLBACK SingleLineElementEntryDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// A row of the entry dialog's device list chosen.
void EntryListRowSelected(HWND dialog, int32_t row);
// The paste buffer's group written into the drawing as the current device's element on
// the layer (screen flag 1: drawn as it is placed).
void SingleLineElementPlace(int32_t screen, int32_t layer);

// What the modify dialog leaves for its opener besides the edit state.
struct SingleLineModifyResult {
  int32_t deleteRequested = 0;
  int32_t elementChanged = 0;
  int32_t symbolsChanged = 0;
  int32_t terminalsChanged = 0;
  int32_t lineChanged = 0;
};
SingleLineModifyResult& SingleLineModifyOutcome();
// The angle-button state of a working angle: 0 for 0, 1 for 270, 2 for 180, 3 for 90,
// -1 for any other.
int32_t AngleButtonState(double angle);
// The dialog procedure of "MonolineasModositBox": 1 OK or delete, 0 Cancel.
INT_PTR CALLBACK SingleLineElementModifyDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The system menu's item that puts the default column widths back.
constexpr int kDefaultColumnWidthsCommand = 1006;  // not IDM_BASE_REDO: the system menu's default column widths

}  // namespace singleline
