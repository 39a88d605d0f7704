// A symbol drawing as a symbol database stores it, laid into a record buffer. Drawings
// are stored in two layouts: from the buffer's address 0, its 13-byte empty head record
// first, or the bare records without that head. Every walk of a buffer steps over the
// record at address 0, so a drawing of the second layout goes in behind a head of the
// buffer's own.
#pragma once

#include <cstdint>

#include "record_buffer_layout.h"

namespace modulelib {

// Where the drawing's bytes begin in the buffer: 0 for a drawing stored with its head,
// behind the head otherwise.
int32_t SymbolDrawingStart(const uint8_t* bytes, int32_t length);
// Lays the drawing into the buffer (whose former content goes): its head where it has
// none, its records as far as they form a sound chain (each length within the drawing
// and the buffer's memory, and repeated at its end) up to its closing record, then the
// closing record. What follows a damaged record stays out. The buffer's end, the
// address of the closing record; 0 without a buffer.
int32_t SymbolDrawingIntoBuffer(RecordBufferDesc* buffer, const uint8_t* bytes, int32_t length);

}  // namespace modulelib
