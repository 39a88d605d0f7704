// The old DOS version's plotter drawings (".PLO"): a byte stream of blocks, each a length
// byte, its data and a trailer byte, whose records are converted into elements of the
// current drawing through the element work area. A static library of its own, so that
// its tests and fuzz target read files without the add-on's dialogs.
#pragma once

#include <cstdint>

#include "win32.h"

// The length byte of a block: 1..128 data bytes ending the record, 129 a full block the
// record continues after, 130 the end of the file.
#define PLO_BLOCK_CONTINUES 129
#define PLO_FILE_END 130

// The reading position in a plotter file: the current block and the coordinate transform
// of the records read so far.
struct PloReader {
  HANDLE file = INVALID_HANDLE_VALUE;
  uint8_t buffer[4096] = {};
  uint32_t bufferUsed = 0, bufferFill = 0;
  int32_t blockLength = 0;  // data bytes of the current block
  int32_t blockRead = 0;    // of them read
  bool continues = false;   // the record goes on in the next block
  double sx = 1, ox = 0, sy = 1, oy = 0;
  double a = 0, b = 0, c = 0, d = 0;  // the drawing window of the header
};

// One raw byte of the file, or -1 at its end.
int32_t PloFileByte(PloReader& r);
// Reads a block's length byte: its data byte count, or -1 at the end mark or the end of
// the file. The read position in the block returns to 0.
int32_t PloReadBlockHeader(PloReader& r);
// The next data byte of the record: -2 when the record has no more data, -1 at the end
// of the file.
int32_t PloReadByte(PloReader& r);
// Skips the rest of the record's block and its trailer byte: false at the end of the file.
bool PloSkipByte(PloReader& r);
// Little-endian int16 and single-precision real of the record: false when the record or
// the file ended first.
bool PloReadInt16(PloReader& r, int32_t* value);
bool PloReadFloat(PloReader& r, double* value);
// x' = x * sx - ox, y' = y * sy - oy.
void PloPointTransform(const PloReader& r, double* x, double* y);
// The records after the header as elements of the current drawing: the count written.
int32_t PloRecordsConvert(PloReader& r);
// Converts the file into the current drawing (one undo step): the elements written, or
// -1 when the file cannot be opened or its header is short.
int32_t PloFileConvert(const char* path);
