// The two choosers of the core mark dialog: the cable numbers of the cable field with
// their data ("KabelSorSzamBox", also for the cable move), and the cores of the chosen
// cable ("KabelErSzamBox", or "KabelErSzamColorBox" when core names are used).
#pragma once

#include <cstdint>
#include <string>

#include "list_control.h"
#include "win32.h"

namespace circuit {

// The categories a cable number row carries in its item data above the index entry.
constexpr int32_t kSameEndsRow = 0, kOtherEndsRow = 10000, kFreeNumberRow = 20000;

// The ends the chooser compares with: the core mark's (or the moved cable's) two places
// and rails, and the filter flags kept while the module runs.
struct CableChooserState {
  int32_t placeA = 0, railA = 0, placeB = 0, railB = 0;
  bool otherEnds = false;     // check 22052
  bool freeNumbers = false;   // check 22053
  int32_t chosen = 0;         // the chosen cable number
  int32_t coreCount = 0;      // the highest core number of the core list
  int32_t chosenCore = 0;     // 0 none
  int16_t rowMap[1022] = {};  // per index entry the row that shows it
};
CableChooserState& CableChooser();

int32_t CableNumberFromRowData(int32_t data);
// The item data of index entry j for the ends, or -1 when the row is not listed.
int32_t CableNumberRowData(int32_t j);

void CableNumberListFill(HWND list, ListControlDesc* record, HWND dialog);
int32_t CableNumberChooser(HWND owner, bool keepMap);
INT_PTR CALLBACK CableNumberDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

void CoreNumberListFill(HWND list, ListControlDesc* record);
void CoreNumberRowDraw(const DRAWITEMSTRUCT* item, HWND list, ListControlDesc* record);
int32_t CoreNumberChooser(HWND owner);
INT_PTR CALLBACK CoreNumberDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace circuit
