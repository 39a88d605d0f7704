// The item callbacks of the text element lists (one line per catalogue item at fixed
// columns, the group texts on the first line of a group and at the top of every page)
// and of the cost lists (the item's cost record read, its material number handed to
// the cost list's item writer).
#pragma once

#include <cstdint>

void TextOtherMaterialLine(int index);
void TextCableLine(int index);
void TextDeviceTypeLines(int index);
// One device line, with the nominal data element's name and number (element 0: none).
void TextDeviceLine(const char* nominalName, const char* materialNumber, int32_t nominal);
void TextTerminalLine(int index);

void CostOtherMaterialItem(int index);
void CostCableItem(int index);
void CostDeviceItem(int index);
void CostTerminalItem(int index);
void CostCabinetItem(int index);
// A catalogue item of the cost record read, listed once under its material number.
void CostItemWrite(const char* materialNumber);

// The date pair of an element as the lists print it: " (created)" and " (changed)" or
// "         -" when unchanged to the minute; "?" in both when the times are unreadable.
// `terminal` leaves out the leading blank.
// The two times in the lists' date-and-minute form (40-byte buffers); false when they
// cannot be read. `unchanged`: changed in the minute of the creation, or never.
bool ElementDateStrings(int unit, int level, int element, char* created, char* changed, bool* unchanged);
void ElementDatesText(int unit, int level, int element, bool terminal, char* created, char* changed, int size);
