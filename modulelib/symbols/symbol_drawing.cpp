// A stored symbol drawing laid into a record buffer, in either of its stored layouts.
#include "symbols/symbol_drawing.h"

#include <cstring>

#include "grafik_record.h"

namespace modulelib {

namespace {

// A record of no content: the buffer's head (type empty) or its closing record (type 0).
void BareRecordWrite(uint8_t* out, uint8_t type) {
  const int16_t length = GRAFIK_RECORD_OVERHEAD;
  std::memset(out, 0, GRAFIK_RECORD_OVERHEAD);
  std::memcpy(out, &length, sizeof length);
  out[2] = 1;
  out[3] = type;
  out[8] = 1;
  std::memcpy(out + GRAFIK_RECORD_OVERHEAD - 2, &length, sizeof length);
}

}  // namespace

int32_t SymbolDrawingStart(const uint8_t* bytes, int32_t length) {
  const bool headed = bytes != nullptr && length >= GRAFIK_RECORD_OVERHEAD && bytes[3] == REC_EMPTY;
  return headed ? 0 : GRAFIK_RECORD_OVERHEAD;
}

int32_t SymbolDrawingIntoBuffer(RecordBufferDesc* buffer, const uint8_t* bytes, int32_t length) {
  if (buffer == nullptr || buffer->data == nullptr || buffer->position == nullptr) return 0;
  if (bytes == nullptr) length = 0;
  const int32_t start = SymbolDrawingStart(bytes, length);
  if (buffer->memoryLimit < start + GRAFIK_RECORD_OVERHEAD) return 0;
  const int32_t room = buffer->memoryLimit - GRAFIK_RECORD_OVERHEAD - start;
  int32_t at = 0;
  while (at + GRAFIK_RECORD_OVERHEAD <= length) {
    int16_t size;
    std::memcpy(&size, bytes + at, sizeof size);
    if (size < GRAFIK_RECORD_OVERHEAD || at + size > length || at + size > room) break;
    int16_t trailer;
    std::memcpy(&trailer, bytes + at + size - 2, sizeof trailer);
    if (trailer != size || bytes[at + 3] == REC_TERMINATOR) break;
    at += size;
  }
  if (start > 0) BareRecordWrite(buffer->data, REC_EMPTY);
  if (at > 0) std::memcpy(buffer->data + start, bytes, static_cast<size_t>(at));
  BareRecordWrite(buffer->data + start + at, REC_TERMINATOR);
  buffer->position->end = start + at;
  buffer->position->current = 0;
  buffer->position->changed = 1;
  return start + at;
}

}  // namespace modulelib
