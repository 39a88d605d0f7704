// The cable search dialog "KabelKeresesBox" of command 26002 (tool bar 13040): the cables of
// the current field's cable files (page 0) and the field connect cables that arrive from
// other fields (page 1), narrowed by the places of their ends and by field, with the
// chosen cable's data and cores; closing on a core shows it marked on its page.
#pragma once

#include <cstdint>

#include "win32.h"

namespace circuit {

void CableSearchCommand();

// The dialog's procedures (the tab page "MezoKabelKeresesBox" holds the cable list).
INT_PTR CALLBACK CableSearchDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

void CableSearchPositionsLoad();
void CableSearchPositionsSave();
void CableSearchListFill(HWND dialog);
void CableSearchCoreListFill(HWND dialog);
void CableSearchDetailsShow(HWND dialog);
void CableSearchDetailsClear(HWND dialog);
void CableSearchControlsUpdate(HWND dialog);
void CableSearchPageTexts(HWND dialog);
void CableSearchLayout(HWND dialog);

// After the dialog: the chosen core shown on its page.
void CableCoreShowOnPage();
// Frames the arrival point and marks the cable's marks of another field's cores there.
void ArrivalPointShow(int page, int column, int row, int drawingField, int cableField, int cableNumber, int core);

// The dialog's choice: the row of the page shown and the 1-based core, -1 / 0 none.
struct CableSearchChoice {
  int row = -1;
  int core = 0;
  bool showCore = false;   // closed with OK to show the core
  bool markSearch = false; // closed with OK after the page mark search dialog
};
CableSearchChoice& CableSearchChosen();

}  // namespace circuit
