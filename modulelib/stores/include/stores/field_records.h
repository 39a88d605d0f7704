// The four small records of a field database: bus wires with their groups, terminal
// types, wire types and the map of allocated field-wide numbers. Each is read whole
// into a module buffer, upgraded from its older layouts and written whole.
#pragma once

#include <cstddef>
#include <cstdint>

#include "grafik_record.h"

#pragma pack(push, 1)

namespace modulekit {

constexpr int kBusWires = 255;
// The graphic types of busbar polylines on single-line pages: 14000 + the busbar number.
constexpr int32_t kBusBarTypeFirst = 14001, kBusBarTypeLast = 14255;
constexpr int kBusWireGroups = 32;

// Segment (0, 3, 1), version "V10.0" ("V8.00" has the same layout).
struct [[gnu::packed]] BusWireRecord {
  char version[6];
  uint8_t group[kBusWires];            // 1-32, 0 no group
  char groupName[kBusWireGroups][33];
  uint8_t groupOrder[kBusWireGroups];  // 1-32, 0 group not in use
  uint8_t groupOptions[kBusWireGroups];  // bit 0 own line, bit 1 text option (with bit 0)
  LineAttrib groupLine[kBusWireGroups];
  uint8_t order[kBusWires];            // 1-255, 0 not in use
  char name[kBusWires][11];
  char text[kBusWires][33];
};
static_assert(sizeof(BusWireRecord) == 13240);
static_assert(offsetof(BusWireRecord, group) == 6);
static_assert(offsetof(BusWireRecord, groupName) == 261);
static_assert(offsetof(BusWireRecord, groupOrder) == 1317);
static_assert(offsetof(BusWireRecord, groupOptions) == 1349);
static_assert(offsetof(BusWireRecord, groupLine) == 1381);
static_assert(offsetof(BusWireRecord, order) == 1765);
static_assert(offsetof(BusWireRecord, name) == 2020);
static_assert(offsetof(BusWireRecord, text) == 4825);

// A field's bus wires in a single-line utility data mode: the record followed by the
// catalogue device type of each bus bar (48,685 bytes in all).
struct [[gnu::packed]] BusWireUtilityArrays {
  int16_t utilityCode[kBusWires];      // of the assigned device type
  char manufacturer[kBusWires][33];    // 16 + 16 bytes and the kind byte
  int16_t typeNumber[kBusWires];       // 0 or less: no device assigned
  int16_t nominalNumber[kBusWires];    // 0 or less: none
  char typeName[kBusWires][37];
  char nominalText[kBusWires][63];     // three values separated by tabs
};
struct [[gnu::packed]] BusWireUtilityData {
  BusWireRecord small;
  BusWireUtilityArrays utility;
};
static_assert(sizeof(BusWireUtilityData) == 48685);
static_assert(offsetof(BusWireUtilityData, utility.utilityCode) == 13240);
static_assert(offsetof(BusWireUtilityData, utility.manufacturer) == 13750);
static_assert(offsetof(BusWireUtilityData, utility.typeNumber) == 22165);
static_assert(offsetof(BusWireUtilityData, utility.nominalNumber) == 22675);
static_assert(offsetof(BusWireUtilityData, utility.typeName) == 23185);
static_assert(offsetof(BusWireUtilityData, utility.nominalText) == 32620);

constexpr int kTerminalTypes = 30;

// Segment (0, 3, 2), version "V10.0".
struct [[gnu::packed]] TerminalTypesRecord {
  char version[6];
  uint8_t typeNumber[kTerminalTypes];
  uint8_t secondNumber[kTerminalTypes];
  char name[kTerminalTypes][21];
  char article[kTerminalTypes][21];
  int32_t catalogueId1[kTerminalTypes];
  int32_t catalogueId2[kTerminalTypes];
  uint8_t block1[kTerminalTypes][36];
  uint8_t block2[kTerminalTypes][36];
  uint8_t values12[kTerminalTypes][12];
  uint8_t values9[kTerminalTypes][9];
  char manufacturer[kTerminalTypes][33];
  int32_t further[kTerminalTypes];
};
static_assert(sizeof(TerminalTypesRecord) == 5466);
static_assert(offsetof(TerminalTypesRecord, secondNumber) == 36);
static_assert(offsetof(TerminalTypesRecord, name) == 66);
static_assert(offsetof(TerminalTypesRecord, article) == 696);
static_assert(offsetof(TerminalTypesRecord, catalogueId1) == 1326);
static_assert(offsetof(TerminalTypesRecord, catalogueId2) == 1446);
static_assert(offsetof(TerminalTypesRecord, block1) == 1566);
static_assert(offsetof(TerminalTypesRecord, block2) == 2646);
static_assert(offsetof(TerminalTypesRecord, values12) == 3726);
static_assert(offsetof(TerminalTypesRecord, values9) == 4086);
static_assert(offsetof(TerminalTypesRecord, manufacturer) == 4356);
static_assert(offsetof(TerminalTypesRecord, further) == 5346);

// One wire type of the list in segment (0, 3, 3).
struct [[gnu::packed]] WireTypeEntry {
  uint8_t number;              // 1-128
  uint8_t flag;
  char name[33];
  char crossText[10];
  uint8_t lineAttribute[12];
  int32_t values[4];
  uint8_t spare1[4];
  double valueA;
  double valueB;
  int32_t values2[7];
  double crossSection;
  double size;
  double valueC;
  uint8_t spare2[32];
};
static_assert(sizeof(WireTypeEntry) == 177);
static_assert(offsetof(WireTypeEntry, name) == 2);
static_assert(offsetof(WireTypeEntry, crossText) == 35);
static_assert(offsetof(WireTypeEntry, lineAttribute) == 45);
static_assert(offsetof(WireTypeEntry, values) == 57);
static_assert(offsetof(WireTypeEntry, valueA) == 77);
static_assert(offsetof(WireTypeEntry, valueB) == 85);
static_assert(offsetof(WireTypeEntry, values2) == 93);
static_assert(offsetof(WireTypeEntry, crossSection) == 121);
static_assert(offsetof(WireTypeEntry, size) == 129);
static_assert(offsetof(WireTypeEntry, valueC) == 137);

constexpr int kWireTypesMaximum = 129;

struct [[gnu::packed]] WireTypeList {
  char version[5];             // "V100"
  int16_t count;
  WireTypeEntry entry[kWireTypesMaximum];
};
static_assert(sizeof(WireTypeList) == 22840);
static_assert(offsetof(WireTypeList, count) == 5);
static_assert(offsetof(WireTypeList, entry) == 7);

// Segment (0, 11, 1): number n (1-4096) is allocated when bit (n-1) mod 8 of byte
// (n-1) / 8 of the bits is set.
struct [[gnu::packed]] NumberMapRecord {
  char version[6];             // "V8.00"
  uint8_t bits[512];
};
static_assert(sizeof(NumberMapRecord) == 518);

#pragma pack(pop)

// Bus wires.
void BusWireDefaults(BusWireRecord& record);
// The oldest 5760-byte layout (128 bus wires) into the current record.
void BusWireConvertOld(BusWireRecord& record, const uint8_t* old, size_t length);
// A segment image of any length: "V10.0" and "V8.00" as they are, anything else as
// the oldest layout.
void BusWireUpgrade(BusWireRecord& record, const uint8_t* data, size_t length);

// Terminal types.
void TerminalTypesDefaults(TerminalTypesRecord& record);
// Any stored image into the current layout, before the manufacturers are filled: an
// image of no known version is converted as the oldest layout; one too short for its
// layout leaves the defaults.
void TerminalTypesUpgrade(TerminalTypesRecord& record, const uint8_t* data, size_t length);
void TerminalTypesExtensionClear(TerminalTypesRecord& record);

// Wire types. `lineAttribute` is the wire line attribute of the project settings.
void WireTypeDefaultSet(WireTypeEntry& entry, int position, const uint8_t* lineAttribute12);
void WireTypesDefault(WireTypeList& list, const uint8_t* lineAttribute12);
// The list from a segment image: the count is kept within the entries the image
// holds, and an older version ("V100" is current) keeps at most 24 of them.
void WireTypesUpgrade(WireTypeList& list, const uint8_t* data, size_t length,
                      const uint8_t* lineAttribute12);
// Bytes of the list as stored: the header and count entries.
size_t WireTypesStoredLength(const WireTypeList& list);

// Number map.
void NumberMapReset(NumberMapRecord& map);
void NumberMapUpgrade(NumberMapRecord& map, const uint8_t* data, size_t length);
int NumberBitTest(const NumberMapRecord& map, int bit);
void NumberBitSet(NumberMapRecord& map, int bit);
// Takes the lowest free number (1-4096); 0 when all are taken.
int FreeNumberAllocate(NumberMapRecord& map);

// The module's copies of the records of the open field, their changed flags and the
// Segbase readers and writers on the field unit.
struct FieldRecordStore {
  BusWireRecord busWires;
  TerminalTypesRecord terminalTypes;
  WireTypeList wireTypes;
  NumberMapRecord numberMap;
  int busWiresChanged = 0;
  int wireTypesChanged = 0;
  int numberMapChanged = 0;
  int currentWireType = 0;
  int currentBusWireGroup = 0;      // 0 all, 1-32 one group, above 32 no group
  int16_t wireTypeTable[129];       // number -> list position, -1 none
  int16_t groupTable[kBusWireGroups + 1];
  int16_t busWireDisplay[kBusWires + 1];
  int listedBusWires = 0;
  uint8_t wireLineAttribute[12] = {};
};
FieldRecordStore& FieldRecords();

int BusWireDataRead();
int BusWireDataWrite();
int BusWireGroupOrderRebuild();
// Of a record read in an older version than "V10.0": the makers' references are made
// afresh from the V9.10 terminal tables of the project (the first 16 slots with both
// catalogue ids above 0; a slot the tables do not know keeps what it had and no maker),
// a Weidmuller article code shorter than 10 characters gets "0000", the version becomes
// "V10.0", and a record one slot of which was found is written back when the field is
// open for writing. The number of slots found.
int TerminalTypesUpgrade();
// The record of the field unit in the current layout; an older one is upgraded.
int TerminalTypesRead();
int TerminalTypesWrite();
void WireTypesRead();
int WireTypesWrite();
int WireTypesIndexBuild();
void NumberMapRead();
int NumberMapWrite();

}  // namespace modulekit
