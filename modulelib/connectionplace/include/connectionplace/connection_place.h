// The field's connection place unit ("ConectPlace" ".Inf", unit 8): level 1 one element
// per mounting place (the place's element number) with one segment per rail holding the
// rail's terminal strip list; level 2 the strip editor's accessory records, marked by
// "Weidmüller 1.00" in segment 2 of element 1 of level 0. Its opening, creation, upgrade
// and compression, and the strip lists read (the two older layouts converted) and written.
#pragma once

#include <cstdint>

#include "connectionplace/terminal_strip_list.h"

namespace connectionplace {

constexpr int32_t kConnectionPlaceUnit = 8;
constexpr int32_t kConnectionPlaceError = 311;

// -1 when unit 8 is open and usable; 311 after an error (the module's message `message`
// shown with the file's path, the unit closed). A missing file is created; a "V6.0" unit
// of a writable field is upgraded. With `level2` the unit is also made to have the strip
// editor's level of 255 elements with its marker; a unit that may only be read is used
// as it stands. A module whose string 311 means something else names its own text.
int32_t ReadConnectionPlaceFile(int32_t level2, int32_t message = kConnectionPlaceError);
// The field's unit opened as it stands (no creation, no upgrade): true when it is there
// with one of the two identifications (otherwise it is left closed).
bool ConnectionPlaceOpenExisting(int32_t write);
// Unit 8 compressed in place and opened again; false when that failed (the unit then
// stays as it was when the compression itself failed).
bool ConnectionPlaceCompress();

// The list of segment `segment` (the rail, 1..62) of place `place` (1-based) into `list`:
// cleared first, a "V10.0" list taken as stored, a "V8.00" or oldest one converted. The
// bytes read; 0 leaves an empty list (no segment or nothing stored), as does -1 for a
// segment that could not be read.
int32_t TerminalStripListRead(int32_t place, int32_t segment, TerminalStripRowList& list);
// Writes `list` as segment `segment` of the place's element ("V10.0" put in its head),
// the element's segments raised when it has fewer; false when any of it failed.
bool TerminalStripListWrite(int32_t place, int32_t segment, TerminalStripRowList& list);
// An older list (the block as read) converted in place to the current layout.
void TerminalStripListConvertV800(TerminalStripRowList& list);
void TerminalStripListConvertOldest(TerminalStripRowList& list);
// 1..4 for "Weidmuller", "WAGO", "Phoenix_Contact", "Next"; 0 for an empty name or
// another one.
int32_t TerminalMakerIndex(const char* name);
// Gives a list stored without kind bytes (at least one row with kind 0) its kinds from
// the rows' function byte, numbering, sizing and positioning its rows; the readers of
// the materials and fitting modules call it after the read.
void TerminalStripListUpgradeKinds(TerminalStripRowList& list);

}  // namespace connectionplace
