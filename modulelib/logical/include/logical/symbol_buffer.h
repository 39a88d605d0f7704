// The symbol buffer of the logical page drawing: the drawing of one symbol or device
// part, read from its database segment, made the paste buffer while it is drawn at a
// cell of the logical page. A segment whose records do not chain up is not drawn.
#pragma once

#include <cstdint>

namespace logical {

constexpr int32_t kSymbolBufferBytes = 128000;

// Reads the segment into the buffer; false (buffer emptied) on a read error or a record
// chain that does not hold.
bool SymbolBufferLoad(int unit, int level, int element, int segment);
// Loads raw record bytes (tests and imports); the same check.
bool SymbolBufferLoadBytes(const uint8_t* bytes, int32_t length);
int32_t SymbolBufferRecordBytes();
// Draws the buffer through the paste operation, moved to (x, y) and turned by `angle`;
// the paste operation is given the variant (the paste's draw mask).
void SymbolBufferDraw(int32_t mode, int32_t variant, double x, double y, double angle);
// The variant a symbol is drawn with under the graphic base's current raster operation:
// copy pen (13) draws (1), erase (16) erases (0), invert (6) inverts (2); any other
// operation gives the symbol's rotation.
int32_t SymbolDrawVariant(int32_t rasterOperation, int32_t rotation);
// The unit of the project's symbol database for plain symbols (-1 none).
int32_t& SymbolDatabaseUnit();

}  // namespace logical
