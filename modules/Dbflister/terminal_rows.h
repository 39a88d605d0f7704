// The terminal row list's records: one record per terminal of every rail of the field's
// mounting places, with its type's catalogue texts, its bus wire and the four connection
// texts of the rail's destination table.
#pragma once

#include <cstdint>
#include <string>

#include "dbase_file.h"

#pragma pack(push, 1)
// One text zone of a terminal in a rail's destination table: the other end's field and
// place designations, a reserved part, and the two texts with the wire type code.
struct [[gnu::packed]] ConnectionTextZone {
  char field[18];
  char place[18];
  char reserved[17];
  char text1[18];
  char text2[10];
  uint8_t wireType;
};
static_assert(sizeof(ConnectionTextZone) == 82);

// The destination table of a rail (segment rail of the place's element at level 2 of
// the connection wire file): int16 count, "V8.41", 328 bytes per terminal.
constexpr int kConnectionTextEntries = 1022;
struct [[gnu::packed]] ConnectionTextTable {
  int16_t count;
  char version[6];
  ConnectionTextZone entries[kConnectionTextEntries][4];
};
static_assert(sizeof(ConnectionTextTable) == 8 + 1022 * 328);
#pragma pack(pop)

// Reads the connection text table of (place, rail from 1) from the unit into `table`; a
// table of another version or a failed read leaves it empty (count 0).
void TerminalConnectionTextsRead(int unit, int place, int rail, ConnectionTextTable& table);

// A connection text of a terminal: zone `zone`'s four parts (18, 35, 18 and 11 bytes)
// joined without separator, cut at 76 characters.
std::string ConnectionTextOf(const ConnectionTextZone& zone);

// The bar mark of a side: "S" and two characters by the bar code; empty for code 0.
const char* BarMarkText(int code);
// The lamella mark from the terminal's lamella code and the two sides' connection flag
// words: empty, "L<", "L+", "L>" or "L?".
const char* LamellaMarkText(int code, int16_t flags1, int16_t flags2);

// The records of the current field's terminal rows appended to the list; the count
// written.
int GenerateTerminalRows(DbaseWriter& file);
