// The searches over the cable core marks of the page shown (commands 26003-26009 and the
// cable search dialog's button 26019): cores whose cable number, sign or core number was
// set by hand, cores of one sign letter, of the current field or of other fields, marked
// on the page. Also the Escape poll of every long loop of the cable features.
#pragma once

#include <cstdint>

#include "win32.h"
#include "ui/shared_window_routines.h"

namespace circuit {

// The search kinds: 1 cable number by hand, 2 core number by hand, 3 sign by hand, 4 the
// field searched, 5 another field (or the one chosen), 6 the chosen sign.
constexpr int kMarkSearchKinds = 6;
constexpr int kMarkSearchSigns = 62;

// What the page holds: the flags of kinds 1-5 (index kind - 1) and the signs present.
struct CableMarkPresence {
  bool kind[5] = {};
  bool sign[kMarkSearchSigns] = {};
};

// The dialogs' state: the kind and sign chosen (-1 none), the field searched, the chosen
// field of kind 5 (-1 every other field) and the field chosen last.
struct CableMarkSearchState {
  int kind = -1;
  int sign = -1;
  int field = 0;
  int chosenField = -1;
  int lastChosenField = -1;
  CableMarkPresence presence;
};
CableMarkSearchState& CableMarkSearchCurrent();

// Clears the choice and takes the presence of the page shown for the current field.
void CableMarkSearchReset();
// Commands 26003-26009.
void CableMarkSearchCommand(int command);
// Marks the cells of the page that meet the kind; the number marked.
int CableMarkSearch(int kind, int sign, int field, int chosenField);
// The presence flags over the whole page for field `field` and chosen field `chosen`
// (-1: every field other than the current one).
CableMarkPresence CableMarkPresenceScan(int field, int chosen);

// "KabelAdatKeresesBox" / "KabelToresKeresesBox" and "KabelMezoKeresesBox" on `owner`:
// IDOK with the kind chosen in the state.
INT_PTR CableMarkSearchDialogRun(HWND owner, int command);

}  // namespace circuit
