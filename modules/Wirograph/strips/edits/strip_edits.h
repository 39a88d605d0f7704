// The edits of the three strip editors over one strip's working record, each callable
// without a window: the exchange's target strips, the type change's new types and type
// replacements, the renumbering's empty slots and the sort dialog's row move. The rows
// an edit acts on are the selection of the editor's terminal list; the rows an edit
// refuses are counted, and the editor beeps once for each.
#pragma once

#include <cstdint>

#include "terminals/strip_tables.h"

// One flag per slot of a strip: the rows selected in an editor's terminal list.
struct StripRowSelection {
  uint8_t row[kStripSlots] = {};
  bool Has(int slot) const { return slot >= 0 && slot < kStripSlots && row[slot] != 0; }
};

// The exchange: the terminals (the selected ones, or all with no selection) go to strip
// `target` (1-62, 0 their own), a terminal with a fixed position keeping it when
// `keepFixed` is set.
void ExchangeTargetsSet(StripExchangeRecord& record, const StripRowSelection* selected, int target, bool keepFixed);
// Every target of the strip dropped.
void ExchangeTargetsClear(StripExchangeRecord& record);
// The targets of the selected terminals dropped; false when none of them had one.
bool ExchangeSelectedTargetsClear(StripExchangeRecord& record, const StripRowSelection& selected);

// The type change: the selected terminals get type index `chosen` as their new type
// (none where it is the type they have); false when no terminal is selected.
bool TypeChangeNewTypeSet(StripTypeChangeRecord& record, const StripRowSelection& selected, int chosen);
// The new types of the selected terminals dropped; false when no terminal is selected.
bool TypeChangeNewTypesClear(StripTypeChangeRecord& record, const StripRowSelection& selected);
// Every new type of the strip dropped; false for an empty strip.
bool TypeChangeAllNewTypesClear(StripTypeChangeRecord& record);
// Every terminal of type index `type` is to become type index `chosen` (none when it is
// the same type).
void TypeReplacementSet(StripTypeChangeRecord& record, int type, int chosen);
// The replacement of type index `type` dropped; false when it has none.
bool TypeReplacementClear(StripTypeChangeRecord& record, int type);
void TypeReplacementsClear(StripTypeChangeRecord& record);

// The renumbering. Each edit leaves in `reselect` (kStripSlots rows, ended by -1) the rows
// to select afterwards.
// The selected empty slots taken out (a selected terminal is refused); the number taken.
int EmptySlotsRemove(StripRenumberRecord& record, const StripRowSelection& selected, int16_t* reselect,
                     int* refused);
// An empty slot in front of each selected row (a full strip or a bridged row refused);
// the number inserted.
int EmptySlotsInsertBefore(StripRenumberRecord& record, const StripRowSelection& selected, int16_t* reselect,
                           int* refused);
// `count` empty slots in front of the first selected row that takes them all and is not
// bridged to the row before; false (nothing changes, `reselect` kept) when there is none.
bool EmptySlotsInsertAtSelection(StripRenumberRecord& record, const StripRowSelection& selected, int count,
                                 int16_t* reselect);
// The double-click on the first selected row that allows it: an empty slot taken out, or
// one inserted in front of a terminal (a bridged terminal is refused, and the next
// selected row tried); true when a row was acted on.
bool EmptySlotToggle(StripRenumberRecord& record, const StripRowSelection& selected, int* refused);
// The sort dialog's move of the rows flagged in `moving` to row `row` of the scratch
// record; the moved rows become the flags to move on with. -1 for a row past the strip,
// 0 when nothing moved.
int StripSortRowsMove(StripRenumberRecord& scratch, int row, uint8_t* moving, int16_t* reselect);
