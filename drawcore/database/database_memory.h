// The drawing database's side of the start-up: the shell sizes and allocates the
// memory blocks and hands them over here; the database publishes its own records and
// variables in the host record. Internal to Drawcore32.
#pragma once

#include <cstdint>

struct UndoBuffer;

namespace drawdb {

struct DatabaseMemoryBlocks {
  uint8_t* recordIo;          // record buffer, may be null
  int32_t recordIoSize;
  uint8_t* groupHeader;       // second record buffer, may be null
  int32_t groupHeaderSize;
  uint8_t* drawing;           // the drawing and paste blocks come zeroed
  int32_t drawingSize;
  uint8_t* paste;
  int32_t pasteSize;
  UndoBuffer* drawingUndo;
  UndoBuffer* pasteUndo;
};

// Publishes the base state, drawing settings, buffer states and the buffer variables
// in the host record.
void DatabaseAddressesPublish();
// Takes the blocks as the drawing and paste buffers and empties both.
void DatabaseMemoryAttach(const DatabaseMemoryBlocks& blocks);
// Forgets what the database knew of the drawing and paste blocks' contents, before the
// shell gives them back: from then on both buffers are empty and hold no address.
void DatabaseMemoryDetach();
// The size of the record buffer the start-up took, which the characteristic buffer
// takes when it is first needed.
void CharacteristicRecordSizeSet(int32_t size);
// Empties the paste and the drawing buffer and leaves the drawing buffer current.
void DatabaseBuffersClear();

}  // namespace drawdb
