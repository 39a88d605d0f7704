// The multi-selection of a device's symbol parts in the new device dialog: every selected
// part carries a selection order (1, 2, ...); SHIFT selects a run, CONTROL adds one, a
// plain click selects one. Only parts that hold a symbol and are not placed are taken.
#pragma once

#include <cstdint>

// Whether a part can be selected (it holds a symbol and is not placed).
typedef bool (*PartSelectable)(int32_t slot);

void PartSelectionClear();
// 0 for an unselected part, else the number of selected parts whose order is not
// greater than its own (1 = first).
int32_t PartSelectionRank(int32_t slot);
// The number of selected parts.
int32_t PartSelectionMax();
// The first part with that rank, -1 when none has it.
int32_t PartSelectionRowOfRank(int32_t rank);
// A click on `slot` of `slotCount` parts while `selectedSlot` is the selected one.
void PartSelectionUpdate(bool shift, bool control, int32_t slot, int32_t selectedSlot, int32_t slotCount,
                         PartSelectable selectable);
// Takes the part out of the selection.
void PartSelectionDrop(int32_t slot);
