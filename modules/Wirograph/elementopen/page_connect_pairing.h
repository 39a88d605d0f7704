// Finding and pairing the page connections of the current field: the pairing of two
// ends (each end's connector target and its work file record), the connection search
// (command 27101, "LapKapcsolatKeresBox") that shows the chosen end on its page, and the
// pairing from the connection list (command 27104, "LapKapcsolatMegadBox").
#pragma once

#include <cstdint>

#include "win32.h"

// A connection end of the current field.
struct ConnectionEndRef {
  int page = 0;
  int column = 0;
  int row = 0;
  int number = 0;
  char name[65] = "";
};

// Writes each end's target and its partner into the work file, A first; the page of each
// end is made current for its writing. 0 when an end is paired with itself (message 134)
// or when the work file cannot take the records (its message; no cell changes).
int PageConnectEndsPair(HWND owner, const ConnectionEndRef& a, const ConnectionEndRef& b);

// Makes the selected connection's page current and redraws it; a beep without one.
void ShowSelectedConnection();

void PageConnectSearchStart();
// 27104 pairs two connections of the field, 27105 a connection of the field with one of
// another field.
void ConnectAssignStart(int command);

// Pairing that starts at the picked connector (the connector dialog's actions): with
// direct 0 the page or the partner is chosen in "MezoLapKijelolBox" first, with 1 the
// partner is picked on the current page. 1 when the pick was started.
int PageConnectPairStart(int direct);
// The step of the partner's pick: a connector picked is the partner; the view point the
// connector dialog kept is put back.
int32_t PageConnectPairPick();
// Pairs the first end with the row selected in the connection list (mode 2).
void PageConnectAssignFromList(HWND owner);
// Starts again the command that opened the connector dialog.
void PairingCommandRestart();
void PairingOkDispatch(HWND dialog);
// The list mode of the selection dialog: 0 pages, 1 connections with page browsing, 2
// connections for pairing from the list.
int& ConnectListMode();
// The list options and the pairing mode kept in the system record: taken into the
// working copies, and written back (the record marked changed) where they differ.
// The title of a pairing dialog of the current field: the string `id` (or `fallback`),
// the field's designation, " - " and its two descriptions.
void PartnerFieldTitleSet(HWND dialog, int id, const char* fallback);
void ConnectOptionsFromSystem(bool pages, bool fields, bool mode);
void ConnectOptionsToSystem(bool pages, bool fields, bool mode);

// The pairing's state for the field pairing: its first end, the command that runs it,
// the end of the selected list row and of a connector cell of the loaded page, and the
// page chosen in the selection dialog.
ConnectionEndRef& PairingFirstEnd();
int PairingCommand();
ConnectionEndRef SelectedConnectionEnd();
bool SelectedConnectionValid();
ConnectionEndRef ConnectorEndAt(int column, int row);
int PageConnectChosenPage();

INT_PTR CALLBACK PageConnectSelectDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK PageConnectSearchDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK ConnectAssignDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK ConnectPartnerDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
