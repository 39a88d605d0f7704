// The plan of the cable move and renumbering dialog: for every cable number of the
// source field the field it goes to, its new number and its new sign, with the
// operations that keep the plan consistent (exchanging numbers, shifting positions,
// inserting and removing empty numbers, the signs of cables between the same ends) and
// the warning states of the current cable. Nothing here touches a file.
#pragma once

#include <cstdint>
#include <vector>

#include "cables/core_marks.h"
#include "list_control.h"
#include "stores/cable_file.h"
#include "win32.h"

namespace circuit {

constexpr int32_t kMoveCables = modulekit::kCableIndexRead;  // cable numbers 1..1022

struct CableMovePlanState {
  int32_t sourceField = 0;
  int32_t displayBase = 0;                 // the source field's first cable number - 1
  modulekit::CableIndexEntry index[modulekit::kCableIndexEntries] = {};  // the source field's index as read
  uint8_t targetField[kMoveCables + 1] = {};
  int16_t newNumber[kMoveCables + 1] = {};
  uint8_t oldSign[kMoveCables + 1] = {};
  uint8_t newSign[kMoveCables + 1] = {};
  int16_t rowCable[kMoveCables] = {};
  int32_t current = 0;                     // the current cable, 0 none
  int32_t maxPlanned = 0;                  // `MaxPlannedNumber`
  int32_t highestRead = 0;                 // the highest used number as read
  int32_t rowCount = 0;
  bool confirmed = false;
  HWND list = nullptr;                     // rows are appended to it when set
  ListControlDesc* record = nullptr;
};
CableMovePlanState& CableMovePlan();

bool MoveCableUsed(int32_t k);
CoreMarkEnds MoveCableEnds(int32_t k);
// Two cables run between the same ends, in either order.
bool MoveCablesSameEnds(int32_t a, int32_t b);
// The used cable planned at list position d (1-based), 0 none.
int32_t MoveCableAtPosition(int32_t d);

// The plan of the source field as it stands: every cable keeps its field, number, sign.
void CablePlanReset();
void MoveListNumberRemove(int32_t number);
int32_t MoveListEntryRestore(int32_t cable);
void MoveListFreeRowsAdd(int32_t count);
void CableNumberPlan(int32_t cable, int32_t number);
void CableMoveToPosition(int32_t cable, int32_t position);
void CableMovePlanNormalize();
void CableMoveMaxNumber();
// Whether some used cable would change field, number or sign.
bool CableMovePlanChanged();
// The state of the current cable's number (control 23005) or sign (23006): 0 none,
// 1 changed, 2 in conflict, 3 moved to another field; the message that tells it, -1 none.
int32_t CableMoveWarningState(int32_t control, int32_t* message);
// The selected rows (ascending) moved so that the current cable's row lands on the
// target row; the rows the moved cables stand in afterwards.
std::vector<int32_t> CableMoveDropRows(const std::vector<int32_t>& selected, int32_t target);
// The selected positions without a cable closed up; the number of rows left.
int32_t CableMoveEmptyRemoveRows(const std::vector<int32_t>& selected);
// n empty numbers before the row: the cables from there on move n positions down.
void CableMoveEmptyInsertAt(int32_t row, int32_t count);
void CableMoveRowsResetRows(const std::vector<int32_t>& selected);

// Message ids of the plan's question and warnings (the module's strings).
constexpr int32_t kMovePlanQuestion = 35810;
constexpr int32_t kMoveNumberOtherField = 35811, kMoveSignOtherField = 35812, kMoveNumberChanged = 35813,
                  kMoveNumberConflict = 35814, kMoveSignChanged = 35815, kMoveSignConflict = 35816;

}  // namespace circuit
