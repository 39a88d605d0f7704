// The writers of the records a field copy's merge puts into the target project's
// catalogue copies, each the counterpart of a reader of the project data stores. Each
// takes the unit and the element first, writes nothing for an element that is not
// positive (-1 where it returns a value) and gives the element the segments it writes.
#pragma once

#include <cstdint>

#include "frame/name_lists.h"
#include "stores/catalogue_records.h"

constexpr int kTypeTerminalEntry = 123;
constexpr int kApparatTypeDataBytes = 316;
constexpr int kSymbolDrawDataBytes = 4210;
constexpr int kTypeAttributesBytes = 79;
constexpr int kSymbolIndexEntryBytes = sizeof(modulekit::SymbolIndexEntry);

// Segment 3 of a device type: int16 count, "V10.0" at 2, the 123-byte entries from 8,
// each with its bytes 8 and 81 cleared; `reopen` closes and reopens the unit after it.
int DeviceTerminalRecordsWrite(int unit, int element, const uint8_t* entries, int count, int reopen);
// Segments 4 and 5 of a device type: the symbol lists with "V9.00" at 4, entries from 10.
int DeviceCircuitSymbolListWrite(int unit, int element, const modulekit::DeviceTypeSymbolList& list, int reopen);
int DeviceSingleLineListWrite(int unit, int element, const modulekit::DeviceTypeSymbolList& list, int reopen);
int ElementWordWrite(int unit, int level, int element, int segment, int16_t value);
int TypeWordWrite(int unit, int element, int16_t value);
// Segment 1 of a cable construction: the record up to its last core entry in use.
int CableTypeRecordWrite(int unit, int element, const modulekit::CableTypeRecord& record);
// The number of bytes CableTypeRecordWrite writes for the record.
int CableTypeRecordLength(const modulekit::CableTypeRecord& record);
int TypeAttributesWrite(int unit, int element, const char texts[3][21]);
int TypeCodeWrite(int unit, int element, const char* code4);
int ApparatTypeDataWrite(int unit, int element, const uint8_t* record316);
int SymbolDrawDataWrite(int unit, int level, int element, int segment, const uint8_t* record4210);
// Segment 2: the int16 count and the 4-byte entries of a designation record.
int CircuitSymbolMarkWrite(int unit, int level, int element, const uint8_t* record50);
// The characteristic of a level-1 element, written only when positive.
int LevelOneCharacteristicWrite(int unit, int element, int16_t value);
// The code list of element (0,1): the element's entry found or appended (at most 256)
// and its code replaced. 0 also when the list is full (nothing changed).
int CodeListSet(int unit, int element, const char* code4);
// A symbol set's index: the count as the characteristic of level-0 element 1 (2 for
// set 1, the frames), the entries as its segment 1.
int SymbolIndexWrite(int unit, int set, const modulekit::SymbolIndexEntry* entries, int count, int reopen);
// The index of a symbol set as stored (an index whose length disagrees reads empty).
int SymbolIndexReadAll(int unit, int set, modulekit::SymbolIndexEntry* entries, int most);
