// The core order of the current cable: which of its cores each core number carries from
// now on. The order dialog "KabelErRendezBox" (rows dragged, ordered by the cores'
// positions on the pages, or rearranged one by one in "KabelErRendezeseBox") and its
// question "QuestionForKabelErBox"; a confirmed order is handed to the page walk that
// renumbers the marks, through the renumber-requested flag.
#pragma once

#include <cstdint>
#include <vector>

#include "list_control.h"
#include "stores/cable_file.h"
#include "win32.h"

namespace circuit {

// Entry r of a map: the index of the core that becomes core number r + 1, or -1.
struct CoreOrderState {
  int32_t order[modulekit::kCableCoresMaximum] = {};
  int32_t arrange[modulekit::kCableCoresMaximum] = {};
  bool keepOrder = false;          // reopening keeps the order built before
  bool renumberRequested = false;  // a new order was confirmed
  int32_t currentRow = 0, arrangeRow = 0;
  bool subDialogOpen = false;
};
CoreOrderState& CoreOrder();

constexpr int32_t kCoreUnplacedKey = 10260000;

// Page x 20000 + Row x 100 + Column; a core that is not in use sorts last.
int32_t CorePositionKey(const modulekit::CableCore& core);
// Entry i = i for every core in use, -1 for the others.
void CoreOrderMapBuild(const modulekit::CableRecord& record, int32_t* map);
// The order of the used cores by their positions; whether it differs from `map` in the
// first CoreCount entries; with `store` it is copied there.
bool CoreOrderByPosition(const modulekit::CableRecord& record, int32_t* map, bool store);
// Whether some row carries a used core other than its own.
bool CoreOrderChanged(const modulekit::CableRecord& record, const int32_t* map);

// One entry taken out at `from` and put in at `to`, those between shifting towards
// `from`; nothing when either is at or beyond the core count.
void CoreMapMoveEntry(int32_t* map, int32_t coreCount, int32_t from, int32_t to);
void CoreOrderMoveEntry(int32_t from, int32_t to);
void CoreArrangeMoveEntry(int32_t from, int32_t to);
// The selected rows (ascending) moved to the drop row, keeping their order; the rows
// that received them, empty with a beep for a drop beyond the cores or nothing for a
// drop on the current row.
std::vector<int32_t> CoreMapDrop(int32_t* map, int32_t coreCount, const std::vector<int32_t>& selected,
                                 int32_t drop, int32_t current);

// The order map turned into where each core goes: entry k = the new index of core k
// (k itself when it keeps its number). Only cores in use of `cores` move.
void CoreMoveMapFromOrder(const int32_t* order, const modulekit::CableCore* cores, int32_t* move);

// The texts of a row of the order list: number, core name (with names), status,
// position, and the old number when another core comes to the row.
void CoreOrderRowTexts(const modulekit::CableRecord& record, const int32_t* map, int32_t row, bool withNames,
                       int32_t pageOffset, char texts[5][64]);

// Runs the order dialog for the current cable with the given row current; 1 when a new
// order was confirmed.
int32_t CoreOrderDialog(HWND owner, int32_t currentRow);
INT_PTR CALLBACK CoreOrderDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK CoreArrangeDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The arrangement dialog "KabelErRendezeseBox" on its own over `map` (the first `count`
// core numbers) of `record`, as the cable list editor opens it; 1 with the map changed.
// The module's cable record and order state are as before afterwards.
int32_t CoreArrangeDialog(HWND owner, const modulekit::CableRecord& record, int32_t* map, int32_t count);
INT_PTR CALLBACK CoreOrderQuestionDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Paints one row of a core order list over `map`; `arrow` is the loaded "SorLec" strip
// whose arrow cell marks a row that receives another core (none drawn when null).
void CoreOrderRowDraw(const DRAWITEMSTRUCT* item, HWND list, ListControlDesc* record, const int32_t* map,
                      HBITMAP arrow);
void CoreOrderDrop(HWND dialog, int32_t drop);
void CoreArrangeDrop(HWND dialog, int32_t drop);
void CoreOrderItemChanged(HWND dialog, int32_t row);
void CoreArrangeItemChanged(HWND dialog, int32_t row);

}  // namespace circuit
