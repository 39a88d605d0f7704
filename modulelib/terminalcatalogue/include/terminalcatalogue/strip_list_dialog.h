// The terminal strip list dialog: the rows of one rail of the place as an owner-drawn
// list, where the user puts or takes separator plates and part ends, divides the strips
// by the rail length and rebuilds them from the terminal data. It works on copies of the
// place's 62 lists and hands back on OK only those that changed.
#pragma once

#include <cstdint>

#include "connectionplace/terminal_strip_list.h"
#include "list_control.h"
#include "win32.h"

namespace terminalcatalogue {

// The texts of the row kinds, each replaced from the module's string table on the
// first call (its buffer limits the text).
struct StripListDialogTexts {
  char separatorShort[15];  // 480
  char separatorBand[39];   // 481
  char newPart[46];         // 482
  char emptyPart[46];       // 483
  char before[22];          // 486
  char after[21];           // 487
  char partEnd[30];         // 488
  char endPlateShort[21];   // 521
  char endPlateBand[39];    // 522
  char endBracketShort[21]; // 523
  char endBracketBand[39];  // 524
  char placeholder[260];    // the shell's 142
};
StripListDialogTexts& TerminalStripTexts();
void TerminalStripTextsLoad();

// Runs "SorkapocsListaBox" over the rails of the strip editor's place (owned by the
// main window): 1 on OK, 0 when cancelled or the copies could not be had.
int32_t TerminalStripListDlg();
INT_PTR CALLBACK TerminalStripListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void TerminalStripListRefresh();
void TerminalStripListSelect(int32_t row);
void TerminalStripListActivate(HWND owner);
void TerminalStripListRebuild(HWND owner);
void TerminalStripListDrawItem(const DRAWITEMSTRUCT* item, ListControlDesc* desc);

// The strip list's edits (`StripAutoDivide`, `StripMarkToggle`) with what the user is
// told: message 500 at the row limit over `owner` (none without one), a beep for a
// refused mark. The mark gives 0 when the list changed, 1 when not.
void TerminalStripAutoDivide(HWND owner, connectionplace::TerminalStripRowList& list, double railLength);
int32_t TerminalStripMarkToggle(HWND owner, connectionplace::TerminalStripRowList& list, int32_t selected, char kind,
                                bool after, double separatorWidth);

// The rail set-up dialog "TerminalSetupBox" over a copy of the place's terminal settings
// (separator mode, the rails it applies to, each rail's bus-wire separator flag): a
// change is stored back on OK and marks the record changed.
void TerminalSetupEdit(HWND owner);
void TerminalSetupInit(HWND dialog);

// What the dialog works on while it is open, for a test to read: the current rail, its
// working copy's row count and the selected row; -1 when closed.
struct StripListDialogView {
  int32_t rail = -1;
  int32_t rows = -1;
  int32_t selected = -1;
};
StripListDialogView TerminalStripListView();

}  // namespace terminalcatalogue
