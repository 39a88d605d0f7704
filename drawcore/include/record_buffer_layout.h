// The layouts of a record buffer and its cursor, which the host record points at.
#pragma once

#include <cstdint>

#include "win32.h"

struct UndoBuffer;

// The cursor of one buffer; the host record points at the drawing buffer's.
#pragma pack(push, 1)
struct [[gnu::packed]] RecordPosition {
  int32_t current;     // address of the current record
  int32_t end;         // where the next record is appended (the terminator)
  uint8_t changed;     // set by every change, cleared after load and save
};
#pragma pack(pop)
static_assert(sizeof(RecordPosition) == 9);

// One record buffer. The drawing and paste buffers use the first eight fields; buffers
// made by LockPageMemoryAll carry all of them.
struct RecordBufferDesc {
  uint8_t* data;
  RecordPosition* position;
  UndoBuffer* undo;
  int32_t memoryLimit;      // addresses at or above it lie in the spill file
  int32_t memoryCapacity;
  int32_t spillOpen;
  HANDLE spillHandle;       // INVALID_HANDLE_VALUE when none
  char spillName[40];
  HGLOBAL memoryHandle;
  uint8_t* lockedMemory;
  int32_t size;
  UndoBuffer* ownedUndo;
  RecordPosition cursor;
};
