// The planning passes of the strip editors: where every terminal given another strip
// lands and which assignments would break a jumper, a rail run, a block or a kept
// position (exchange), which new types would split such a group (type change), and the
// counts the pending changes question shows. The passes fill only the derived fields of
// the editor's working records; the terminals themselves stay as loaded.
#pragma once

#include <cstdint>

#include "terminals/strip_tables.h"

// Type change state bits of a terminal.
constexpr uint8_t kTypeJumperConflict = 1, kTypeRailConflict = 2, kTypeBlockConflict = 4;
constexpr uint8_t kTypeConflicts = 7, kTypeStateChanged = 8, kTypeRepaint = 16;
// The common target of a run that holds a terminal already in conflict: no strip.
constexpr int kNoStrip = 63;

// The exchange pass over the 62 records; true when it found a conflict (it beeps once
// then). Sets the pending flag of the first record when some strip has moves.
bool PlanStripExchange(StripExchangeRecord* records);
bool PlanStripExchange();

// The type change pass over one strip's record; true (with one beep) when it marked a
// conflict.
bool PlanTypeChange(StripTypeChangeRecord& record);
bool PlanTypeChange();

// Whether some strip has anything to carry over; also the pending flag of the block.
bool ExchangePending();
bool TypeChangePending();
// Renumbering of one strip pending: some slot has a position other than its own.
bool RenumberStripPending(const StripRenumberRecord& record);
bool RenumberPending();

// The pending changes question's counts; the result is the number of conflicts.
int CountExchangeChanges(int* rails, int* jumpers, int* third, int* changes);
int CountRenumberChanges(int* rails, int* jumpers, int* third, int* changes);
int CountTypeChanges(int* rails, int* jumpers, int* third, int* changes);
