// The redirection control boxes of a block paste: before a block is pasted, the user
// decides for each of its mounting places, bus wires, terminal types and wire types
// which entry of the field it goes to. Each box lists the block's entries with their
// targets and the selected entry's details, and redirects the entry onto one chosen in
// the kind's usual selection dialog, undoes one redirection or all. The boxes edit only
// the manual targets of the redirection state; Cancel puts them back as they were.
#pragma once

#include <cstdint>
#include <string>

#include "blockfiles/redirect_box_rows.h"
#include "win32.h"

namespace circuit {

// Each runs its box modally over `owner` (the block file dialog or the paste box); on
// OK the owner's preview (control 21005) is redrawn. 1 on OK, 0 on Cancel.
int32_t ShowBusWireBlockControlBox(HWND owner);
int32_t ShowPlaceBlockControlBox(HWND owner);
int32_t ShowTerminalBlockControlBox(HWND owner);
int32_t ShowWireBlockControlBox(HWND owner);

INT_PTR CALLBACK BusWireBlockControlDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK PlaceBlockControlDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK TerminalBlockControlDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK WireBlockControlDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The redirect button of each box: the kind's picker, its choice taken as the selected
// row's manual target (the row's automatic target clears it instead); a beep without a
// row or a choice. The picker runs once at a time.
void BusWireRedirectPick(HWND dialog);
void PlaceRedirectPick(HWND dialog);
void TerminalRedirectPick(HWND dialog);
void WireRedirectPick(HWND dialog);

// The target text of block entry `row` of a kind: "---> " and the chosen target, "!!! "
// and what differs for a bus wire or place that found a differing entry by itself,
// nothing for an entry found whole, else the kind's new-entry text.
std::string RedirectTargetText(RedirectKind kind, int32_t row);

}  // namespace circuit
