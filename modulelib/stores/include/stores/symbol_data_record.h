// The symbol data record kept with each circuit symbol of the symbol database, which a
// box device reads as its layout.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

namespace modulekit {

// A text's place in the symbol data record: relative to the symbol's origin, angle in
// degrees, alignment code.
struct [[gnu::packed]] SymbolTextPlace {
  float x, y, angle;
  int16_t alignment;
};
// One terminal: its point per orientation, then its label place per orientation.
struct [[gnu::packed]] SymbolTerminalPlaces {
  float point[4][2];
  SymbolTextPlace label[4];
};
// The symbol data record kept with each symbol of the symbol database (1642 bytes): the
// outline of the four orientations, the designation and reference text places, the
// terminals and the type text places. A box device reads the same record as its layout:
// the outline gives the corners of its four variants, the designation places are its
// side texts and the reference places its side lines.
struct [[gnu::packed]] SymbolDataRecord {
  int16_t terminalCount;  // at most 16
  float x1[4], y1[4], x2[4], y2[4];
  SymbolTextPlace designation[4];
  SymbolTextPlace reference[4];
  SymbolTerminalPlaces terminal[16];
  SymbolTextPlace typeText[4];
};
#pragma pack(pop)
static_assert(sizeof(SymbolTextPlace) == 14);
static_assert(sizeof(SymbolTerminalPlaces) == 88);
static_assert(offsetof(SymbolDataRecord, x1) == 2);
static_assert(offsetof(SymbolDataRecord, y1) == 18);
static_assert(offsetof(SymbolDataRecord, x2) == 34);
static_assert(offsetof(SymbolDataRecord, y2) == 50);
static_assert(offsetof(SymbolDataRecord, designation) == 66);
static_assert(offsetof(SymbolDataRecord, reference) == 122);
static_assert(offsetof(SymbolDataRecord, terminal) == 178);
static_assert(offsetof(SymbolDataRecord, typeText) == 1586);
static_assert(sizeof(SymbolDataRecord) == 1642);

}  // namespace modulekit
