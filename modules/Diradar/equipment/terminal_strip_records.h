// Reading and marking the fields of the current terminal table's records as the strip
// passes use them: level 0 is a terminal's main level, the fixed flag pins a position,
// the placement mark tells what a pass has placed. Internal to the equipment analyses.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "pointfiles/point_files.h"
#include "pointfiles/point_records.h"
#include "terminal_order.h"
#include "terminal_tables.h"

namespace strip_records {

constexpr int32_t kRecordsMaximum = 1022;
constexpr int8_t kPinned = 2, kFree = -1;
constexpr uint8_t kPlaced = 2, kUnplaced = 255, kCarried = 3;
constexpr uint8_t kSlotEmpty = 255, kSlotTerminal = 3, kSlotJunction = 4;
constexpr uint8_t kAlone = 0, kFirst = 1, kInner = 2, kLast = 3;

inline TerminalTable& Table() { return modulelib::ConnectionPoints(); }
inline int32_t Count() { return Table().count; }
inline bool Inside(int32_t i) { return i >= 0 && i < Count(); }
inline TerminalRecord& Rec(int32_t i) { return Table().entries[i]; }
inline modulelib::ConnectionPointLevel& Main(int32_t i) { return Rec(i).sub[0]; }

inline bool Collected(int32_t i) { return Rec(i).inUse > 0; }
inline bool Pinned(int32_t i) { return Rec(i).positionLock == kPinned; }
inline bool FreeFlag(int32_t i) { return Rec(i).positionLock == kFree; }
inline void Pin(int32_t i) { Rec(i).positionLock = kPinned; }
inline bool Placed(int32_t i) { return Rec(i).wireColour == kPlaced; }
inline void MarkPlaced(int32_t i) { Rec(i).wireColour = kPlaced; }
inline bool OfType(int32_t i, int32_t type) { return type == -1 || Rec(i).typeCode == type; }
inline bool SingleLevel(int32_t i) { return Rec(i).subPoints <= 1; }
inline bool BackupPinned(int32_t i) { return i < kRecordsMaximum && TerminalStrip().fixedBackup[i] == kPinned; }

// Link k (1 or 2) and jumper k of level 0, with the page each was read on.
inline int32_t Link(int32_t i, int k) { return k == 1 ? Main(i).sideA : Main(i).sideB; }
inline int32_t LinkPage(int32_t i, int k) { return k == 1 ? Main(i).chainA : Main(i).chainB; }
inline int32_t Jumper(int32_t i, int k) { return static_cast<int8_t>(k == 1 ? Main(i).value4 : Main(i).value5); }
inline int32_t JumperPage(int32_t i, int k) { return Main(i).values135[k - 1]; }
inline bool HasLink(int32_t i) { return Link(i, 1) > 0 || Link(i, 2) > 0; }
inline bool HasJumper(int32_t i) { return Jumper(i, 1) > 0 || Jumper(i, 2) > 0; }
inline int32_t Potential(int32_t i) { return Main(i).potential; }
inline uint8_t GroupPosition(int32_t i) { return static_cast<uint8_t>(Main(i).kind); }
inline void SetGroupPosition(int32_t i, uint8_t position) { Main(i).kind = static_cast<int8_t>(position); }
inline int32_t Key(int32_t i) { return TerminalOrderKey(Rec(i)); }


// The number label of a level (at level offset 44).
inline std::string LevelLabel(int32_t i, int level) {
  const modulelib::ConnectionPointLevel& l = Rec(i).sub[level];
  char text[6] = {};
  std::memcpy(text, reinterpret_cast<const char*>(&l) + 44, 5);
  text[5] = 0;
  return text;
}
// Up to 5 characters; a label of 5 has no end mark in the record.
inline void LevelLabelSet(int32_t i, int level, const char* label) {
  char text[5] = {};
  std::memcpy(text, label, std::min<size_t>(std::strlen(label), sizeof text));
  std::memcpy(reinterpret_cast<char*>(&Rec(i).sub[level]) + 44, text, 5);
}

// Slot s of record b reaches one of a's occurrences in the current place (kind 3).
inline bool SlotReaches(const modulelib::ConnectionReferenceGroup& s, int32_t a) {
  if (s.head[0] != kSlotTerminal || s.head[1] != TerminalStrip().place) return false;
  const modulelib::ConnectionPointLevel& l = Main(a);
  const uint8_t column = static_cast<uint8_t>(s.text[0]), row = static_cast<uint8_t>(s.text[1]);
  for (int k = 0; k < 4; ++k)
    if (l.values9[k] >= 0 && l.values9[k] == s.values[0] && l.values17[k] == column && l.values21[k] == row)
      return true;
  return false;
}

inline bool SharedJunction(int32_t a, int32_t b) {
  for (const modulelib::ConnectionReferenceGroup& sa : Main(a).references)
    if (sa.head[0] == kSlotJunction)
      for (const modulelib::ConnectionReferenceGroup& sb : Main(b).references)
        if (sb.head[0] == kSlotJunction && sb.values[1] == sa.values[1]) return true;
  return false;
}

}  // namespace strip_records
