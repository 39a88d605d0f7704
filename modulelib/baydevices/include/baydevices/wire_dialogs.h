// The dialogs of the communication wires: the list "IEC_61850_Wire_List_Box" with its
// new/modify dialog, its sort dialogs and its template files, and the selection
// "IEC_61850_Wire_Select_Box" through which the draw and change commands choose a wire
// and its layer.
#pragma once

#include <cstdint>

#include "list_control.h"
#include "win32.h"

namespace baydevices {

constexpr int32_t kWireListControl = 1651;
// The selection's button that ends the change command.
constexpr int32_t kWireSelectEnd = 7;

// Command 14611 (reset marks 1) and the selection's list button (0): the dialog over the
// module's list. OK stores the list in the technical plan database and writes the drawn
// wires of changed line attributes again; Cancel puts the list back. The dialog result.
INT_PTR CommunicationWireListBox(HWND parent, int32_t resetMarks);
// The selection of a wire (its slot in `CommunicationWireCurrent()`) and of the wire
// layer: 1 OK, 2 Cancel, kWireSelectEnd (change mode only).
INT_PTR CommunicationWireSelect(HWND parent, int32_t changeMode);
// The layer the drawn wires are written on.
int32_t& CommunicationWireLayer();

INT_PTR CALLBACK SetKommunikWireListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK KommunikWireNewDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK SetKommunikWireSortDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK SetKommunikWireSelDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK KommunikWireDirectionDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The name commit of the list dialog: the typed name (the focused wire's name before
// the edit given back first) stored unless it is empty, unchanged or another wire's; for
// another wire's, question 659 of the button type is shown and its answer returned.
int32_t WireNameCommit(HWND dialog, const char* typed, int32_t buttons);

}  // namespace baydevices
