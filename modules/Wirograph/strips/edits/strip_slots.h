// The slot edits of the renumbering editor on one strip's record: empty slots inserted
// in front of a terminal (never between two bridged terminals) or removed, and selected
// rows moved to a drop row. Every edit moves a table entry and its new position value
// together, so that the new positions keep naming each terminal's old number.
#pragma once

#include <cstdint>

#include "terminals/strip_tables.h"

// Whether the terminal in slot `slot` is bridged by a jumper to the slot before it.
bool SlotBridgedToPrevious(const modulelib::ConnectionPointTable& table, int slot);

// An empty slot in front of slot `at` (new position -1, run codes from the slot before);
// false (nothing changes) when the table is full or `at` is bridged to the slot before.
bool EmptySlotInsert(StripRenumberRecord& record, int at);
// The empty slot `at` taken out; false when it holds a terminal.
bool EmptySlotRemove(StripRenumberRecord& record, int at);

// Moves the rows flagged in `selected` (one flag per row) to the drop row; false (with a
// beep) when the drop row lies between bridged terminals, or nothing to do.
bool StripRowsMove(StripRenumberRecord& record, int dropRow, int firstSelected, const uint8_t* selected,
                   int16_t* rowIndex, int16_t* reselect);
