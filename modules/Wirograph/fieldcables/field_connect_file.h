// The field connect cables file of a field ("Kabelok.000" in the field folder): the cache
// of the cables drawn in other fields whose cores arrive in this one. Its entry and core
// layouts, the readers of the three versions (older entries converted in memory) into the
// search list of the cable search dialog, and the writer of the newest version from the
// collected cable tree.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "win32.h"

namespace circuit {

constexpr int kFieldConnectIdSize = 43;
constexpr int kFieldConnectHeaderSize = kFieldConnectIdSize + 4;
constexpr int kFieldConnectEntrySize = 887;
constexpr int kFieldConnectEntrySizeV900 = 616;
constexpr int kFieldConnectEntrySizeV840 = 225;
constexpr int kFieldConnectCores = 126;

extern const char kFieldConnectIdV100[kFieldConnectIdSize + 1];
extern const char kFieldConnectIdV900[kFieldConnectIdSize + 1];
extern const char kFieldConnectIdV840[kFieldConnectIdSize + 1];

#pragma pack(push, 1)

// Where one core of the cable arrives in the field.
struct [[gnu::packed]] CableSearchCore {
  uint8_t Connected;      // 1: the core record has Used and Confirmed above 0 ('P', else 'f')
  int16_t ArrivalPage;    // 0: the core does not arrive
  uint8_t ArrivalColumn;  // 0-80
  uint8_t ArrivalRow;     // 0-49
  char CoreName[16];
};
static_assert(sizeof(CableSearchCore) == 21);
static_assert(offsetof(CableSearchCore, ArrivalPage) == 1);
static_assert(offsetof(CableSearchCore, ArrivalColumn) == 3);
static_assert(offsetof(CableSearchCore, ArrivalRow) == 4);
static_assert(offsetof(CableSearchCore, CoreName) == 5);

// One end of the cable: its mounting place (name without prefix and rail), rail and the
// device data of the cable record's end.
struct [[gnu::packed]] FieldConnectCableEnd {
  char PlaceName[17];
  char RailName[17];      // empty without a rail
  uint8_t PlaceField;     // the place's field number
  char DeviceSign[17];
  uint8_t Assigned;
  uint8_t State;          // 0 undefined, 1 defined, 2 doubtful
};
static_assert(sizeof(FieldConnectCableEnd) == 54);
static_assert(offsetof(FieldConnectCableEnd, RailName) == 17);
static_assert(offsetof(FieldConnectCableEnd, PlaceField) == 34);
static_assert(offsetof(FieldConnectCableEnd, DeviceSign) == 35);
static_assert(offsetof(FieldConnectCableEnd, Assigned) == 52);
static_assert(offsetof(FieldConnectCableEnd, State) == 53);

// The entry's bytes 8-886: the ends and the condensed cable data.
struct [[gnu::packed]] FieldConnectCableData {
  FieldConnectCableEnd EndA;     // 'Honnan'
  FieldConnectCableEnd EndB;     // 'Hová'
  uint8_t ListMark;              // non-zero shown as "R"
  uint8_t Sign;                  // 1-62, 0 none
  uint8_t SignFixed;             // above 0: set by hand, letter in capitals
  int16_t TypeNumber;
  uint8_t Manufacturer[33];
  char TypeName[25];
  char Construction[28];
  uint8_t CoreCount;             // 0-126
  uint8_t SpareCores;
  uint8_t State;                 // 1 existing, 2 used, 3 to be dismantled, 4 to be replaced, else new
  uint8_t NumberMark;
  double Length;
  char Name[31];
  char Designation[17];
  uint8_t LengthSource;          // bit 0: the measured length is in force
  double MeasuredLength;
  uint8_t Record173[8];
  uint8_t Flags;                 // bit 0 optical, bit 1 patch cord, bit 3 optical state mark
  uint8_t OpticalData[54];
  uint8_t OpticalEnds[548];
};
static_assert(sizeof(FieldConnectCableData) == kFieldConnectEntrySize - 8);

// A V10.0 entry of the file.
struct [[gnu::packed]] FieldConnectCableEntry {
  int32_t CoreBlockOffset;
  uint8_t DrawingField;          // field number - 1
  uint8_t CableField;            // number of the cable file Kabelok.n - 1
  int16_t CableNumber;           // 1-1022
  FieldConnectCableData data;
};
static_assert(sizeof(FieldConnectCableEntry) == kFieldConnectEntrySize);
static_assert(offsetof(FieldConnectCableEntry, data) + offsetof(FieldConnectCableData, EndA) == 8);
static_assert(offsetof(FieldConnectCableEntry, data) + offsetof(FieldConnectCableData, EndB) == 62);
static_assert(offsetof(FieldConnectCableEntry, data) + offsetof(FieldConnectCableData, ListMark) == 116);
static_assert(offsetof(FieldConnectCableEntry, data) + offsetof(FieldConnectCableData, TypeNumber) == 119);
static_assert(offsetof(FieldConnectCableEntry, data) + offsetof(FieldConnectCableData, Manufacturer) == 121);
static_assert(offsetof(FieldConnectCableEntry, data) + offsetof(FieldConnectCableData, TypeName) == 154);
static_assert(offsetof(FieldConnectCableEntry, data) + offsetof(FieldConnectCableData, Construction) == 179);
static_assert(offsetof(FieldConnectCableEntry, data) + offsetof(FieldConnectCableData, CoreCount) == 207);
static_assert(offsetof(FieldConnectCableEntry, data) + offsetof(FieldConnectCableData, Length) == 211);
static_assert(offsetof(FieldConnectCableEntry, data) + offsetof(FieldConnectCableData, Name) == 219);
static_assert(offsetof(FieldConnectCableEntry, data) + offsetof(FieldConnectCableData, Designation) == 250);
static_assert(offsetof(FieldConnectCableEntry, data) + offsetof(FieldConnectCableData, LengthSource) == 267);
static_assert(offsetof(FieldConnectCableEntry, data) + offsetof(FieldConnectCableData, MeasuredLength) == 268);
static_assert(offsetof(FieldConnectCableEntry, data) + offsetof(FieldConnectCableData, Record173) == 276);
static_assert(offsetof(FieldConnectCableEntry, data) + offsetof(FieldConnectCableData, Flags) == 284);
static_assert(offsetof(FieldConnectCableEntry, data) + offsetof(FieldConnectCableData, OpticalData) == 285);
static_assert(offsetof(FieldConnectCableEntry, data) + offsetof(FieldConnectCableData, OpticalEnds) == 339);

// A V9.00 entry; a V8.40 entry is its first 225 bytes.
struct [[gnu::packed]] FieldConnectCableEntryV900 {
  uint8_t head[8];               // as in V10.0
  FieldConnectCableEnd EndA;
  FieldConnectCableEnd EndB;
  uint8_t ListMark;
  uint8_t Sign;
  uint8_t SignFixed;
  char TypeName[13];
  char Construction[16];
  uint8_t CoreCount;
  uint8_t SpareCores;
  uint8_t State;
  uint8_t NumberMark;
  double Length;
  char Name[31];
  char Designation[17];
  uint8_t LengthSource;
  double MeasuredLength;
  uint8_t Record173[8];
  uint8_t Flags;                 // from here on V9.00 only
  uint8_t OpticalData[54];
  uint8_t OpticalCodesA[24];     // OpticalEnds bytes 0-23
  uint8_t unknown304[36];
  uint8_t MaterialA1[4];         // OpticalEnds bytes 80-83
  uint8_t unknown344[68];
  uint8_t MaterialA2[4];         // 205-208
  uint8_t unknown416[32];
  uint8_t OpticalCodesB[24];     // 274-297
  uint8_t unknown472[36];
  uint8_t MaterialB1[4];         // 354-357
  uint8_t unknown512[68];
  uint8_t MaterialB2[4];         // 479-482
  uint8_t unknown584[32];
};
static_assert(sizeof(FieldConnectCableEntryV900) == kFieldConnectEntrySizeV900);
static_assert(offsetof(FieldConnectCableEntryV900, TypeName) == 119);
static_assert(offsetof(FieldConnectCableEntryV900, Construction) == 132);
static_assert(offsetof(FieldConnectCableEntryV900, CoreCount) == 148);
static_assert(offsetof(FieldConnectCableEntryV900, Length) == 152);
static_assert(offsetof(FieldConnectCableEntryV900, Name) == 160);
static_assert(offsetof(FieldConnectCableEntryV900, Designation) == 191);
static_assert(offsetof(FieldConnectCableEntryV900, LengthSource) == 208);
static_assert(offsetof(FieldConnectCableEntryV900, MeasuredLength) == 209);
static_assert(offsetof(FieldConnectCableEntryV900, Record173) == 217);
static_assert(offsetof(FieldConnectCableEntryV900, Flags) == kFieldConnectEntrySizeV840);
static_assert(offsetof(FieldConnectCableEntryV900, OpticalData) == 226);
static_assert(offsetof(FieldConnectCableEntryV900, OpticalCodesA) == 280);
static_assert(offsetof(FieldConnectCableEntryV900, MaterialA1) == 340);
static_assert(offsetof(FieldConnectCableEntryV900, MaterialA2) == 412);
static_assert(offsetof(FieldConnectCableEntryV900, OpticalCodesB) == 448);
static_assert(offsetof(FieldConnectCableEntryV900, MaterialB1) == 508);
static_assert(offsetof(FieldConnectCableEntryV900, MaterialB2) == 580);

// One row of the field connect list of the search dialog: a cable (Kind 1) or the
// heading of a drawing field's group (Kind 2, only DrawingField set; Kind 0 the row that
// says the list was not loaded).
struct [[gnu::packed]] CableSearchRecord {
  uint8_t Kind;
  uint8_t CableField;            // field number - 1
  uint8_t DrawingField;          // field number - 1
  int16_t CableNumber;
  int32_t EndAPlace;             // 1-based place of the current place list, -1 not found
  int32_t EndBPlace;
  FieldConnectCableData data;
  CableSearchCore cores[kFieldConnectCores];
};

#pragma pack(pop)

constexpr uint8_t kSearchRowNone = 0;
constexpr uint8_t kSearchRowCable = 1;
constexpr uint8_t kSearchRowHeading = 2;

// The field connect list while the search dialog is open, and its search field (the
// field of the field filter: 1-based, 0 none set).
struct FieldConnectCableList {
  std::vector<CableSearchRecord> rows;
  bool loaded = false;
  int searchField = 0;
};
FieldConnectCableList& FieldConnectCables();
void FieldConnectCablesFree();

// The path of the current field's file.
std::string FieldConnectCablesPath();

// Reads the current field's file into the list. 0 the list (possibly empty) is settled,
// 1 memory for it was lacking. A missing file asks (22526) whether the cable lists module
// should make it.
int ReadFieldConnectCables(HWND window);
// The entry readers of the older layouts: the entry's V10.0 form.
void ReadFieldConnectCablesV840(const uint8_t* entry, FieldConnectCableEntry& out);
void ReadFieldConnectCablesV900(const uint8_t* entry, FieldConnectCableEntry& out);
// Writes the collected cable tree to the current field's file in the V10.0 layout.
void WriteFieldConnectCables(HWND window);

// The 1-based positions of the cable ends' places in the current place list (-1 none);
// false when Escape stopped it.
bool CablePlaceMatch(HWND window, std::vector<CableSearchRecord>& rows);
// The search field after a list was built: `firstListed` the field of the first group
// (0 none), `old` true for a list of an older file or an empty one.
void FieldConnectSearchFieldSettle(FieldConnectCableList& list, int firstListed, int inForceAtFirst, bool old);
// Control 10202: the field prefix and the search field's name.
void FieldConnectSearchFieldShow(HWND window, int field);

}  // namespace circuit
