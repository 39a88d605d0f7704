// The renumbering of the devices of a sign code in the order in which they lie on the
// plan pages: the sort key of a page position, the first occurrence of a device among
// its placed symbols and terminal groups, the collection of a sign's devices, their
// order and new numbers, and the runs over one sign code or every code of the field.
// The new numbers are given for the whole code or place by place, and the runs report
// in the order dialog.
#pragma once

#include <cstdint>
#include <vector>

#include "stores/apparatus.h"
#include "typechange/type_change_model.h"
#include "win32.h"

namespace circuit {

// Page x 10000, then by columns (direction set: column x 100 + row) or by rows.
int32_t PlanMarkSortKey(int32_t direction, int32_t page, int32_t column, int32_t row);

// The entry's page, column, row, kind and index from the device's first occurrence: its
// first symbol when that is placed (unless `force`), else the earliest of its placed
// symbols and used terminal groups by sort key (symbols before terminal groups and lower
// indexes first among equal keys); zeros when it has none. False, with the entry left
// as it was, when the stop word was set once the occurrences were gathered.
bool PlanMarkFirstOccurrence(const modulekit::ApparatusStore& device, int32_t direction, bool force, PlanMarkEntry& entry);

// Every entry's sort key set; the entries in key order, an exchange moving an entry in
// front only for a strictly smaller key (equal keys keep their collected order).
void PlanMarkSort(std::vector<PlanMarkEntry>& entries, int32_t direction);

// The graphics of the loaded device's placed symbol parts and used boxes made again
// when a field is current; true when one of them lies on the shown page.
bool PlanMarkGraphicsRegenerate(int32_t apparatus);

// The stop word of a run (the keep-running word of the electrical record, here 1 =
// stop asked): cleared when a run starts, set by Escape or by the dialog's Cancel.
int32_t PlanMarkStopWord();
void PlanMarkStopWordSet(int32_t value);

// What a run counts and whether the shown page needs a redraw.
struct PlanMarkRunState {
  int32_t running = 0;
  int32_t processed = 0;
  int32_t changed = 0;
  int32_t differing = 0;     // records whose name was not the one the list gave
  int32_t redrawNeeded = 0;
  int32_t listCount = 0;     // slots of the number list being rebuilt
};
PlanMarkRunState& PlanMarkRun();

// Appends one entry per device of the loaded sign number list to `PlanMarkList` with the
// position of its first occurrence, telling each in item 1670 of the dialog; ends when
// the stop word is set (Escape). A device record that cannot be read keeps its slot
// with no position.
void CollectPlanMarkDevices(HWND dialog, int32_t direction, int32_t force);

// Orders `PlanMarkList` by page position and numbers it, the whole sign from 1 or each
// mounting place (in the place order) from 1; rebuilds the loaded number list in the new
// order. 1 when the list differs from the old one.
int SortDevices(HWND dialog, const char* signCode, int32_t wholeSign, int32_t direction);

// Gives entry `index` the running number `number` (advanced): the next slot of the
// number list, and the device's record and symbols when its designation changes.
// `changed` is set when the list slot differs from what it held.
void PlanMarkApply(const char* signCode, int32_t& number, int32_t index, int32_t& changed);

// Every sign code of the field renumbered one after the other; `current` is the group of
// the module's current code, whose list is loaded again at the end. 1 when some list
// changed, 0 when nothing did or the user stopped the run.
int ApplyPlanMarkChanges(HWND dialog, int32_t current, int32_t wholeSign, int32_t force, int32_t direction);
// The loaded number list of sign code `group` alone, with the marks made of `signText`;
// the list is written when it changed. Same result.
int ApplyPlanMarkChangesSign(HWND dialog, int32_t group, const char* signText, int32_t wholeSign, int32_t force,
                             int32_t direction);

}  // namespace circuit
