// Undo and redo of the record buffers: per buffer a log of the record addresses whose
// live flag each command changed, kept in a delete-on-close file of the work folder.
#pragma once

#include <cstdint>

#include "win32.h"

// The log file is a sequence of these 5-byte entries.
#define UNDO_ENTRY_SIZE 5
#define UNDO_BUFFER_TAG 700

struct UndoBuffer {
  int32_t tag;              // 700
  HGLOBAL memoryHandle;
  int32_t logOpen;
  HANDLE logHandle;
  char logName[260];
  int32_t highWater;
  int32_t position;
  uint8_t commandNumber;    // 1..255
  int32_t pendingAddress;
  int32_t entryAddress;     // 0: empty
  uint8_t entryCommand;     // 0: empty
};

TARVO_EXPORT UndoBuffer* CreateUndoBuffer(void);
TARVO_EXPORT void ReleaseUndoBuffer(UndoBuffer* buffer);
TARVO_EXPORT int32_t CommandTypeChange(void);
TARVO_EXPORT void SetCommandTypeBefore(void);
TARVO_EXPORT void set_command_arrow(void);
TARVO_EXPORT void all_command_arrow_clear(void);
TARVO_EXPORT int32_t Is_Undo_Command(int32_t kind);
TARVO_EXPORT void CommandUndo(int32_t kind);
