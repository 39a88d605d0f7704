// The layout of a record buffer's undo log, which the toolbar state reads below the
// database that writes it.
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
