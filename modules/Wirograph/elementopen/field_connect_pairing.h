// The pairing of a page connector with its partner in another field: the field switch
// into the partner field and back, both ends written (targets in the cells, partners in
// the two fields' work files) and both connectors labelled with the far end; from the
// connection list (command 27105, "LapMezoListaRendelBox"), or from the leave-mark
// dialog by picking the partner on a page of the other field or choosing it there in the
// connection list ("MezoLapKijelolBox").
#pragma once

#include <cstdint>

#include "win32.h"

// Continues 27105 after a connection of the own field was selected.
INT_PTR FieldConnectChooseField(HWND dialog);
// Opens the proposed field and pairs the first end with a connection chosen there.
int FieldConnectAssignSelected(HWND dialog);
// From the leave-mark dialog: opens the field and lets the user choose the partner
// there; non-zero when the pick of the partner is to start.
int FieldConnectOpenField(HWND dialog, int field);
INT_PTR FieldPageSelectBox(HWND owner);
INT_PTR CALLBACK FieldPageSelectDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void FieldConnectPickStart();
int32_t FieldConnectPick();
void FieldConnectAssignFromList(HWND owner);
// Back into the own field: failed 0 after the partner field was entered, 1 when
// entering it failed.
void FieldConnectReturn(HWND owner, int failed);
// The designation options of connection ends, taken from the project settings for the
// pairing that starts; the page selection in the partner field edits them, and they go
// back to the settings when the partner is chosen.
void FieldConnectOptionsTake();
// The options back into the project settings (their changed flag set when one changed).
void FieldConnectOptionsGiveBack();
// The options lent to the project settings while both ends of a page pairing are
// written, and the settings put back as they were afterwards, their changed flag
// included: a page pairing chooses the designations for its own ends only.
void PageConnectOptionsLend();
void PageConnectOptionsReturn();
// Their three check boxes (10610 field designation always, 10611 connection
// designations, 10616 second text, enabled only with 10611) shown from the options, and
// a click on one of them toggling its option; false for any other control.
void DesignationOptionBoxesShow(HWND dialog);
bool DesignationOptionCommand(HWND dialog, int id);
// The three options as the pairing holds them: field designation always, connection
// designations, second text.
const int32_t* DesignationOptions();
// The three options cleared, as a pairing from a connector starts.
void DesignationOptionsClear();
void ViewStateSave();
void ViewStateRestore();
// The field list dialog's row chosen (the proposed field) and opened (the pairing).
// A row of the field list clicked: its field proposed (a row without a field beeps).
void FieldListRowSelect(HWND dialog, int row);
void FieldListRowOpen(HWND dialog);
INT_PTR CALLBACK FieldListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The field list of the field dialogs (a list box of the fields that have a
// designation, the proposed one selected), and the field of its selected row (0 and a
// beep without one).
void FieldChoiceListFill(HWND dialog, int control, int proposed);
int FieldChoiceListSelected(HWND dialog, int control);
