// The cables of a page append: the page cables that the selected pages' cable marks
// name, each given its cable in the target (the same cable when its field owns one of
// the target's mounting places, else a free number of the target field), and the
// cable transfer that writes the appended pages' cores into the target cable files.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "stores/cable_file.h"

constexpr int32_t kAppendCableNumbers = 1022;
constexpr int32_t kCableFlagUsedSameField = 0x1;
constexpr int32_t kCableFlagUsed = 0x2;
constexpr int32_t kCableFlagNoNumber = 0x4;
constexpr int32_t kCableFlagRenumbered = 0x8;
constexpr int32_t kCableFlagBreakCleared = 0x10;
constexpr int32_t kCableFlagNumberRequested = 0x20;
constexpr int32_t kCableFlagFieldRequested = 0x40;
constexpr int32_t kCableFlagBreakRequested = 0x80;
constexpr int32_t kCableFlagBreakChanged = 0x100;
constexpr int32_t kCableFlagNumberChanged = 0x200;

// One cable found on the selected pages, with the target the work list gives it.
struct AppendPageCable {
  int32_t field = 0;    // of the cable mark (1-254)
  int32_t number = 0;   // 1-1022
  modulekit::CableIndexEntry index{};  // as read from the cable's field
  modulekit::CableRecord record{};
  int32_t fixed = 0, breakNumber = 0, breakMark = 0;
  // Requested by the user in the cable dialogs, 0 none.
  int32_t requestedField = 0, requestedNumber = 0, requestedBreak = 0;
  // The target: field (1-254), number (above 1022: no free number), break, flags.
  int32_t targetField = 0, targetNumber = 0, targetBreak = 0;
  int32_t flags = 0;
  // The index entry with its ends on the target's places, and whether the target is this
  // very cable (it stays in its own field of this project under its own number).
  modulekit::CableIndexEntry targetIndex{};
  bool sameCable = false;
};

struct AppendCableState {
  std::vector<AppendPageCable> pageCables;
  // The cables that the target fields' cable files hold, read once per build: their
  // numbers (with those given to page cables) and their index entries.
  std::map<int32_t, std::set<int32_t>> fieldNumbers;
  std::map<int32_t, std::vector<std::pair<int32_t, modulekit::CableIndexEntry>>> fieldCables;
  bool built = false;
  // The transfer: the field whose cable file is open (0 none), the cable loaded (-1
  // none) and whether the index changed.
  int32_t openField = 0;
  int32_t loadedNumber = -1;
  bool indexChanged = false;
};
AppendCableState& AppendCables();

// The page cables with their targets; the targets alone (the work list is built anew
// when it is needed); the cables read from the target fields' cable files.
void AppendCablesFree();
void AppendCableWorkListFree();
void AppendSourceCablesFree();
// The page cables emptied, with room for the first 1024 of the usage scan, and shrunk to
// what it found at its end.
void PageCablesAlloc();
void PageCablesShrink();
// The old work list freed: no page cable has a target until the next build.
void CableWorkListAlloc();
// The cable of the cable mark at the cell, added once per field and number when its
// record exists in its field's cable file.
void PageCableCollect(int32_t column, int32_t row);
// The cables of every field that owns a place of the target (`targetPlaceFields` value
// 2), read from their cable files; the page cables' fields are read when they are
// assigned.
void SourceCablesCollect(const uint8_t* targetPlaceFields);
// The number the user sees for cable `number` of a field: from the field's first cable
// number on (1 when the field has none).
int32_t CableShownNumberInField(int32_t field, int32_t number);
// Gives every page cable its target; `targetPlaceFields` marks (value 2) the fields that
// own a place of the target place list.
void CableWorkListBuild(const uint8_t* targetPlaceFields);
// Page cable k's target field, number and, for a cable moved out of the source field,
// its ends on the target's places.
void CableTargetAssign(int32_t k, const uint8_t* targetPlaceFields);
// The number a cable gets in the field: the wanted one, or the smallest free one when
// the field has a cable of that number.
int32_t CableWorkListInsertPos(int32_t number, int32_t field);
std::set<int32_t>& CableFieldNumbers(int32_t field);
// The two cables run between the same ends, in either direction.
bool CableEndsSame(const modulekit::CableIndexEntry& a, const modulekit::CableIndexEntry& b);
// The break number of page cable `row` among the cables of its target field with the
// same ends (the field's other cables and the page cables with a requested, fixed break
// always counted): mode 0 the first free one (the page cables before it in the list
// counted), mode 1 its own when free (the other broken page cables counted), mode 2 its
// own when free of those alone. A fixed break without a number is 63 (no letter) in
// modes 1 and 2; 62 when 1-61 are all taken.
int32_t CableBreakNumberFind(int32_t row, int32_t mode);

// Transfers one core of an appended page's cable mark. Field or number -1 closes: what
// is loaded is written back. Outputs 0 when the cable is not a page cable. 0 done, 1 a
// write failed.
// The transfer's open cable file and loaded cable given up without writing them.
void AppendCableTransferDrop();
int32_t TransferCableCore(int32_t oldField, int32_t oldNumber, int32_t column, int32_t row, int32_t endFlag,
                          int32_t core, int32_t pageIndex, int32_t* newField, int32_t* newNumber,
                          int32_t* newBreak, int32_t* userNumber, int32_t* breakFlag);
