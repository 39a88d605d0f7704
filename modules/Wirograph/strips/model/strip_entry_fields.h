// What the strip editors read of a terminal's table entry, by the meaning of its bytes:
// the jumper and rail numbers of level 0 on each side, the rail run codes, the block
// marker and the four connection words (page numbers) of a level.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "pointfiles/point_records.h"

// Sides are 0 (side 1) and 1 (side 2).
inline int StripJumper(const modulelib::ConnectionPointEntry& e, int side) {
  return side == 0 ? e.sub[0].sideA : e.sub[0].sideB;
}
inline int StripRail(const modulelib::ConnectionPointEntry& e, int side) {
  return side == 0 ? e.sub[0].value4 : e.sub[0].value5;
}
// Run codes: 1, 3, 5, 10, 30 inside a run, 2 and 20 close it, 4 passes it.
inline int StripRailCode(const modulelib::ConnectionPointEntry& e, int side) {
  return side == 0 ? e.sub[0].thirdSource : e.sub[0].fourthSource;
}
inline void StripRailCodeSet(modulelib::ConnectionPointEntry& e, int side, int code) {
  (side == 0 ? e.sub[0].thirdSource : e.sub[0].fourthSource) = static_cast<uint8_t>(code);
}
// Block marker: non-zero inside a block, 3 closes it, 4 passes it.
inline int StripBlockMarker(const modulelib::ConnectionPointEntry& e) { return static_cast<uint8_t>(e.sub[0].kind); }
inline void StripBlockMarkerSet(modulelib::ConnectionPointEntry& e, int marker) { e.sub[0].kind = static_cast<int8_t>(marker); }
inline int StripConnectionWord(const modulelib::ConnectionPointEntry& e, int level, int word) {
  return e.sub[level].values9[word];
}
// The terminal's own name, kept in level 0 where a numbered terminal keeps nothing; it is
// shown in place of the number when the name mode is above 0.
inline std::string StripTerminalName(const modulelib::ConnectionPointEntry& e) {
  const char* name = reinterpret_cast<const char*>(&e) + offsetof(modulelib::ConnectionPointEntry, sub) + 44;
  return std::string(name, strnlen(name, 5));
}
inline bool StripTerminalNamed(const modulelib::ConnectionPointEntry& e) { return e.nameMode > 0; }
inline bool StripSlotUsed(const modulelib::ConnectionPointEntry& e) { return e.inUse > 0; }
inline bool StripTerminalFixed(const modulelib::ConnectionPointEntry& e) { return e.positionLock > 0; }
