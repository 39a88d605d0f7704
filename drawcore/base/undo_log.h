// Whether the selected record buffer's undo log holds a command to undo or to redo, read
// from the log by whoever needs it: the database's export and the toolbar state below it.
#pragma once

#include <cstdint>

#include "undo_buffer_layout.h"

namespace drawbase {

// The database names once, when the library loads, where it keeps the undo log of the
// selected buffer; until then the toolbar offers neither undo nor redo.
void SelectedUndoLogAt(UndoBuffer* const* where);

// Kind 1: a command to undo, 2: one to redo (other kinds and a buffer without a log
// answer 1); nothing while the interaction is locked.
int32_t UndoCommandAvailable(const UndoBuffer* log, int32_t kind);

// The same for the selected buffer's log; 0 before the database named it.
int32_t SelectedUndoCommandAvailable(int32_t kind);

}  // namespace drawbase
