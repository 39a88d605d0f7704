// The terminal row list's records: one record per terminal of every rail of the field's
// mounting places, with its type's catalogue texts, its bus wire and the four connection
// texts of the rail's destination table.
#pragma once

#include <cstdint>
#include <string>

#include "docoutput/dbase_file.h"
#include "pointfiles/terminal_strip_services.h"

// Reads the connection text table of (place, rail from 1) from the unit into `table`, a
// "V8.30" one converted to the current layout; a table of another version or a failed
// read leaves it empty (count 0).
void TerminalConnectionTextsRead(int unit, int place, int rail, modulelib::ConnectionTextTable& table);

// A connection text of a terminal: zone `zone`'s four parts (18, 35, 18 and 11 bytes)
// joined without separator, cut at 76 characters.
std::string ConnectionTextOf(const modulelib::ConnectionTextZone& zone);

// The bar mark of a side: "S" and two characters by the bar code; empty for code 0.
const char* BarMarkText(int code);
// The lamella mark from the terminal's lamella code and the two sides' connection flag
// words: empty, "L<", "L+", "L>" or "L?".
const char* LamellaMarkText(int code, int16_t flags1, int16_t flags2);

// The records of the current field's terminal rows appended to the list; the count
// written.
int GenerateTerminalRows(docoutput::DbaseWriter& file);
