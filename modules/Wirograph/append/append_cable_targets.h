// The cable targets the user gives the page cables of an append before the run: the
// rows of the cable copy dialog's list with its filter, the free-number search, the
// break change with its conflict, the number choice, the move to another field and the
// undo of each target. Every change rebuilds the cable work list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "append/append_cables.h"
#include "win32.h"

constexpr int32_t kCableNoBreak = 63;  // a target break of "no letter"
// The row the cable list shows when no row passes its filter.
constexpr int32_t kCableRowEmpty = 3;

// A row of the list "CableSet": a field's header row (kind 2) or a cable (kind 1), the
// existing cables of the field and the page cables that go there, by number; kind 0 the
// data not loaded yet, kind 3 the empty list.
struct CableSetRow {
  int32_t kind = 1;
  int32_t field = 0;   // 1-254, as after the run
  int32_t number = 0;  // as after the run
  int32_t page = -1;   // index of the page cable, -1 an existing cable
  modulekit::CableIndexEntry entry{};
  int32_t breakNumber = 0;  // letter index + 1, 63 none
};

// The dialog's filter; kept while the module is loaded.
struct CableSetFilter {
  int32_t placeMode = 0;            // 0 by field, 1 an end at place2, 2 between place1 and place2
  int32_t inside = 1, outside = 1;  // with mode 0: both ends in the current field / not
  int32_t fieldMode = 0;            // 0 all, 1 the current field, 2 the chosen field
  int32_t chosenField = 0;
  int32_t existing = 1, pages = 1;  // cables that are not page cables / page cables
  int32_t place1 = 0, place2 = 0;   // filter places (place numbers)
};
CableSetFilter& AppendCableFilter();

// The target place list and the cable work list built anew from the page cables and
// their requests; 1 when the target place list could not be built.
int32_t CableWorkListRebuild(HWND owner);
std::vector<CableSetRow> CableSetRows();
bool CableWorkRowFilter(const CableSetRow& row);
// A field's cable number as the user sees it (from the field's first cable number), and
// the break letters (capitals when fixed).
std::string CableNumberText(int32_t field, int32_t number);
std::string CableBreakText(int32_t breakNumber, bool fixed);

bool CableNumbersFixed();
bool CableBreaksFixed();
// The next free number above (direction 1) or below (-1) page cable k's: 1 and the
// number, 0 none.
int32_t FindFreeCableNumber(int32_t k, int32_t direction, int32_t* number);
// Another cable between the same ends of k's target field that holds letter `index`
// (0-61): its row, or kind 0 when the letter is free for k.
CableSetRow CableBreakHolder(int32_t k, int32_t index);
// Page cable k gets letter `index` (0-61, 62 no letter) as its target break; a cable
// that holds it already is asked about. 1 the calling dialog stays open, 0 not.
int32_t SetCableTargetBreak(HWND owner, int32_t k, int32_t index, bool fromBreakDialog);
// The number chosen in the number dialog: free number `number`, or the cable of row
// `chosen`. 1 the dialog stays open, 0 not.
int32_t CableTargetNumberSet(HWND owner, int32_t k, const CableSetRow& chosen);
// The given page cables go to `field`, their number and break requests cleared; 1 when
// one changed.
int32_t MoveCablesToField(HWND owner, const std::vector<int32_t>& pages, int32_t field);
// Undo of the targets of the given page cables: 1 field (with number and break), 2
// number, 4 break; 1 when something was cleared.
int32_t CableTargetsClearSelected(HWND owner, const std::vector<int32_t>& pages, int32_t parts);
int32_t CableTargetsClearAll(HWND owner);
