// The field connect cables file of a field ("Kabelok.000" in the field folder): the
// cables drawn in other fields whose cores arrive in this one. A header (the version text
// and the cable count), one entry per cable and, behind the entries, each cable's core
// block. Written by the analysis of a multi-field run, read by the circuit diagram
// module's cable search and attribute rows. Older versions (V9.00, V8.40) are read only.
#pragma once

#include <cstddef>
#include <cstdint>

namespace modulekit {

constexpr int kFieldConnectIdSize = 43;
constexpr int kFieldConnectHeaderSize = kFieldConnectIdSize + 4;
constexpr int kFieldConnectEntrySize = 887;
constexpr int kFieldConnectEntrySizeV900 = 616;
constexpr int kFieldConnectEntrySizeV840 = 225;
constexpr int kFieldConnectCores = 126;

// The identification texts of the three versions, written without their terminating zero.
inline constexpr char kFieldConnectIdV100[kFieldConnectIdSize + 1] = "TarvoCAD_VOLMARK Field Connect Cables:V10.0";
inline constexpr char kFieldConnectIdV900[kFieldConnectIdSize + 1] = "TarvoCAD_VOLMARK Field Connect Cables:V9.00";
inline constexpr char kFieldConnectIdV840[kFieldConnectIdSize + 1] = "TarvoCAD_VOLMARK Field Connect Cables:V8.40";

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

#pragma pack(pop)

// The entry of cable `cableIndex` (0-based) of the cable file read last (its record in
// the record buffer): the ends' places and rails from the current place list, in the
// place order, the cable's data, and each core's name and whether its number was fixed
// by its mark. `cores` holds kFieldConnectCores entries; their arrival cells are kept.
void FieldConnectCableFill(int cableIndex, FieldConnectCableData& data, CableSearchCore* cores);

}  // namespace modulekit
