// Typed records of the catalogue databases: the plan-sign index of the device catalogue,
// the symbol list of a device type, the cable type record, attribute texts, material
// properties and cost data. Each reader fills
// its defaults, reads one segment and converts the older layouts.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

namespace modulekit {

// One entry of a catalogue's code index (segment 3 of element 1 of level 0, its count in
// segment 2): a level-2 element (the device catalogue's device, the terminal
// catalogue's type) and its code of up to three letters (a device's plan sign).
struct [[gnu::packed]] PlanSignEntry {
  int16_t device;
  char sign[4];
};
static_assert(sizeof(PlanSignEntry) == 6);
static_assert(offsetof(PlanSignEntry, sign) == 2);

struct [[gnu::packed]] DeviceTypeSymbolEntry {
  char name[36];
  char terminal[16][11];
  int16_t terminalCount;
  int16_t value;
  char text[31];
  uint8_t rest[99];
};
static_assert(sizeof(DeviceTypeSymbolEntry) == 346);
static_assert(offsetof(DeviceTypeSymbolEntry, terminalCount) == 212);
static_assert(offsetof(DeviceTypeSymbolEntry, text) == 216);

struct [[gnu::packed]] DeviceTypeSymbolList {
  int16_t count;               // at most 248
  int16_t value;
  char version[6];             // "V9.00"
  DeviceTypeSymbolEntry entry[250];
};
static_assert(sizeof(DeviceTypeSymbolList) == 86510);

struct [[gnu::packed]] CableTypeRecord {
  char version[6];             // "V10.0"
  char text[3][15];
  int16_t coreCount;
  double value53;
  uint8_t byte61;
  double value62;
  double value70;
  double value78;
  uint8_t spare86[98];
  char core[126][2][16];
};
static_assert(sizeof(CableTypeRecord) == 4216);
static_assert(offsetof(CableTypeRecord, coreCount) == 51);
static_assert(offsetof(CableTypeRecord, value53) == 53);
static_assert(offsetof(CableTypeRecord, byte61) == 61);
static_assert(offsetof(CableTypeRecord, value62) == 62);
static_assert(offsetof(CableTypeRecord, core) == 184);

struct [[gnu::packed]] CostDataRecord {
  char version[15];            // "CostData_V10.0"
  char text[756];
  double values[2];
  char unit[11];
  char text33[33];
  uint8_t flag;
  double rowValue[12];
  char rowCode[12][15];
  char rowText[12][41];
  int32_t rowNumber[12];
  double value;
  char rowSource[12][33];  // the qualified reference of the database a linked item comes from
  uint8_t rest[64];
};
static_assert(sizeof(CostDataRecord) == 2116);
static_assert(offsetof(CostDataRecord, rowSource) == 1656);
static_assert(offsetof(CostDataRecord, values) == 771);
static_assert(offsetof(CostDataRecord, unit) == 787);
static_assert(offsetof(CostDataRecord, flag) == 831);
static_assert(offsetof(CostDataRecord, rowValue) == 832);
static_assert(offsetof(CostDataRecord, rowCode) == 928);
static_assert(offsetof(CostDataRecord, rowText) == 1108);
static_assert(offsetof(CostDataRecord, rowNumber) == 1600);
static_assert(offsetof(CostDataRecord, value) == 1648);

// The material properties record: the type and, by type, its data.
struct [[gnu::packed]] MaterialProperties {
  char version[6];     // "V10.0"
  int32_t type;        // @6: 0 none, 1 cable end seal, 2 cable end fitting, 3 cable gland, 4 optical connector
  uint8_t reserved10[4];
  union [[gnu::packed]] {
    struct [[gnu::packed]] {
      int32_t minimumCores;  // @14
      int32_t maximumCores;  // @18
    } cores;
    struct [[gnu::packed]] {
      double minimumDiameter;  // @14
      double maximumDiameter;  // @22
      double holeDiameter;     // @30
      double outerDiameter;    // @38
      int32_t protection;      // @46 packed IP rating
    } gland;
    struct [[gnu::packed]] {
      int32_t jack[2];  // @14 connector code
      int32_t jackMore; // @22
    } optical;
  };
  uint8_t rest[220];
};
static_assert(sizeof(MaterialProperties) == 270);
static_assert(offsetof(MaterialProperties, type) == 6);
static_assert(offsetof(MaterialProperties, gland) == 14);
#pragma pack(pop)

struct CatalogueRecordStore {
  DeviceTypeSymbolList symbols;
  DeviceTypeSymbolList typeList;
  CableTypeRecord cableType;
  char attributes[3][21];
  CostDataRecord cost;
};
CatalogueRecordStore& CatalogueRecords();

// How an older list is brought forward: the symbol list keeps the 31-character texts
// of the V8.00 layout and the terminal names of the unversioned one; the type list
// keeps only the code texts of the V8.00 layout.
enum class DeviceTypeListForm { kSymbols, kCodes };
void DeviceTypeSymbolListUpgrade(DeviceTypeSymbolList& list, const uint8_t* data, size_t length,
                                 DeviceTypeListForm form = DeviceTypeListForm::kSymbols);
void DeviceTypeList248Read(int unit, int type);
// The type list of a device catalogue element (segment 5 of its level-3 element, the
// symbol list's layout) into the store's type list, brought to "V9.00"; the count 0 for
// an element below 1 or a failed read.
void SegmentRecordReadUpgrade(int unit, int element);
// The terminal list of a device type (segment 3): an int16 count (at most 510), "V10.0"
// at 2 and 123-byte entries from 8, older layouts upgraded; the count 0 when the read
// fails or the type is below 1. The module's buffer holds 62861 bytes.
void DeviceTypeListRead(int unit, int type);
uint8_t* DeviceTypeTerminalList();
int RecordWordRead(int unit, int element);
// The symbol of a catalogue device in the numbering from 5000: its nominal entry's
// (segment 6 of the level-4 element; 1-2048 count from 5001, 10000 and 5001-7048 stay),
// else its type's (segment 6 of the level-3 element; 5000 and 1-2048 stay); -1 when
// neither holds one, or for a type below 1.
void ElementSymbolNumberRead(int unit, int type, int nominal, int16_t* symbol);
// The symbol of a nominal entry in the numbering from 10000: 1-2048 count from 10001,
// 10000 and 5001-7048 stay; -1 for anything else or an entry below 1.
int16_t ElementSymbolNumberLevel4(int unit, int nominal);
void CableTypeRecordDefaults(CableTypeRecord& record);
// The oldest layout, 51 bytes: three 15-character texts, the core count and a float.
void CableTypeRecordConvert51(CableTypeRecord& record, const uint8_t* data51);
// The 4132-byte layout (its first 51 bytes as above, then a byte, three doubles and the
// 126 core entries from 100); a shorter `length` keeps the entries it does not hold.
void CableTypeRecordConvert4132(CableTypeRecord& record, const uint8_t* data, size_t length);
// The record from a segment of `length` bytes by its version text or its length.
void CableTypeRecordUpgrade(CableTypeRecord& record, const uint8_t* data, size_t length);
int CableTypeRecordRead(int unit, int type);
void AttributeRecordClear();
// The three 11-byte texts of the 33-byte layout into the attribute texts.
void AttributeRecordConvertOld(const uint8_t* old33);
int AttributeRecordRead(int unit, int element);
int MaterialPropertiesWrite(int unit, int element, const uint8_t* properties264);
void CostDataDefaults(CostDataRecord& record);
// The quantity unit of a fresh cost record, "db...." until the module's start gives the
// shell's plan text; an empty text keeps it.
void CostDataUnitDefaultSet(const char* unit);
void CostDataUpgrade(CostDataRecord& record, const uint8_t* data, size_t length);
int CostDataRead(int unit, int level, int element, int segment);
int CostDataWrite(int unit, int level, int element, int segment);
// "Rx" (1) or "Tx" (2) by the port name, else by the flags; "??" and 0 when undecided.
int RxTxKindOfText(int flags, const char* portName, char* out3);

}  // namespace modulekit
