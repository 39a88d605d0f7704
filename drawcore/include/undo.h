// Undo and redo of the record buffers: per buffer a log of the record addresses whose
// live flag each command changed, kept in a delete-on-close file of the work folder.
#pragma once

#include <cstdint>

#include "undo_buffer_layout.h"

TARVO_EXPORT UndoBuffer* CreateUndoBuffer(void);
TARVO_EXPORT void ReleaseUndoBuffer(UndoBuffer* buffer);
TARVO_EXPORT int32_t CommandTypeChange(void);
TARVO_EXPORT void SetCommandTypeBefore(void);
TARVO_EXPORT void set_command_arrow(void);
TARVO_EXPORT void all_command_arrow_clear(void);
TARVO_EXPORT int32_t Is_Undo_Command(int32_t kind);
TARVO_EXPORT void CommandUndo(int32_t kind);
