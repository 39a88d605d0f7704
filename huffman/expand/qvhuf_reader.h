// The stream slot of Qv_Expand (one per process) and the reading of a QvHuf file
// through it: open and check the header and node table, then decode on demand.
#pragma once

#include <cstddef>
#include <cstdint>

#include "huffman_decoder.h"
#include "huffman_file.h"
#include "win32_base.h"

// The system's callers hand paths of at most 79 characters.
inline constexpr size_t kQvExpPathSize = 80;

struct QvExpSlot {
  HANDLE file;  // null while the slot is free
  char path[kQvExpPathSize];
  char sourceName[sizeof HuffmanFile::sourceName];
  int16_t symbolCount;
  uint32_t length;     // bytes of the uncompressed source
  uint32_t delivered;  // bytes decoded since the open
  bool inputEnded;     // the compressed file has no more bytes
  HuffDecoder decoder;
  // The packed bytes read ahead: the slot's own buffer, or a larger one a whole-file
  // expansion lends for its run (the slot's own again once closed).
  uint8_t* input;
  size_t inputRoom;
  size_t fill;
  size_t pos;
  uint8_t buffer[kHuffBufferSize];
};

extern QvExpSlot g_qvExpSlot;

// Opens path into the free slot and checks it. 0, or -1 with the slot left free: a
// file that cannot be opened or is not a QvHuf file is refused silently, a short or
// damaged one with its message.
int QvExpSlotOpen(QvExpSlot* slot, const char* path);
void QvExpSlotClose(QvExpSlot* slot);
// Decodes up to want bytes, never past the uncompressed length; fewer when the file
// ends early.
size_t QvExpSlotDecode(QvExpSlot* slot, uint8_t* out, size_t want);
