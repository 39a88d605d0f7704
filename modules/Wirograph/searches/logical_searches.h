// The searches over the last plan analysis of the current field: the screw connection
// points with what is connected to them (16003), the runs of bus wires with their
// connections (13039, 26016) and where each mounting place and rail occupies the pages
// (13037, 26015). One dialog design for the three: the field's places, the rails of the
// chosen one, for the first two the bus-wire groups and bus wires, three switches that
// widen the filter, and the result list; Show marks the selected result on its page, OK
// also makes the chosen place, rail and bus wire the module's current ones.
// The dialogs are "CsavarKeresBox", "KorvezetKeresBox" and "SzerhelyKeresBox"; their
// switches are kept in "LogikalSearchMod".
#pragma once

#include <cstdint>

#include "list_control.h"
#include "win32.h"

// The filter the three searches share for the module's run.
struct LogicalSearchFilter {
  int32_t place = 1;       // 1-based
  int32_t railIndex = 0;   // 0-61
  int32_t busWire = 0;     // 0-254
  int32_t allPlaces = 1, allRails = 1, allBusWires = 1;
  bool switchesRead = false;
};
LogicalSearchFilter& LogicalSearchState();

enum LogicalSearchKind { kScrewPointSearch, kBusWireSearch, kPlaceSearch };

// The rail a record is compared with: the list index, one more for a place with panels.
int32_t LogicalSearchRail();

void ScrewPointSearchCommand();
void BusWireSearchCommand();
void PlaceSearchCommand();

INT_PTR CALLBACK ScrewPointSearchDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK BusWireSearchDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK PlaceSearchDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The result list refilled from the kept work-file records that pass the filter; the
// first shown row selected. The number of rows shown.
int32_t FillScrewPointList(HWND dialog, HWND list, ListControlDesc* record);
int32_t FillBusWireRunList(HWND dialog, HWND list, ListControlDesc* record);
int32_t FillPlaceOccupationList(HWND dialog, HWND list, ListControlDesc* record);

// The selected result marked on its page (switched to when it is not the current one).
void ShowSelectedConnectionPoint();
void ShowSelectedBusWireRun();
void ShowSelectedPlace();
