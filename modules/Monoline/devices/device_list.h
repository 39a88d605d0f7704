// The single-line device list (command 13604): the field's devices with their
// designation, type, description, nominal data and state, in the list dialog of the
// module's variant.
#pragma once

#include "win32.h"

// Ends with the show-on-page button by framing the chosen device's symbol on its page;
// nothing opens while the module's symbol database cannot be opened.
void SingleLineDeviceListBox();
// Whether the module's single-line symbol database opens (it is closed again).
bool SingleLineSymbolDatabaseAvailable();
// The rows of the devices of the current letter's number list, their count shown; the
// number of rows.
int SingleLineDeviceListFill(HWND dialog, HWND list);
// The equipment state, description, catalogue type and nominal data edited in the list
// written into the current device's record where they differ, after the save question (127) when `ask` and
// confirmations are on: 1 when written.
int StoreSingleLineDeviceEdits(HWND dialog, int ask);
// A newly selected row: the edits of the row left committed with the question, then its
// device made current with its edit state; a row without a device beeps.
void SingleLineDeviceListRowSelect(HWND dialog, int row);
// The edit state of the current device loaded from its record, where its symbol lies
// shown and the show-on-page button enabled by it.
void SingleLineListEditState(HWND dialog);
INT_PTR CALLBACK SingleLineDeviceListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
