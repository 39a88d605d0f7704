// The small apparatus record ("TinyApparat") that a communication device box drawn on
// the communication plan page carries: the device's essential data, so that the page
// shows and restores the device without its field database. Its current layout, the
// older "TINY-V8.50" one and its conversion, the reading of the item back from a box
// group, the device entry of the refresh that a box is built from, and the box itself.
#pragma once

#include <cstddef>
#include <cstdint>

#include "stores/apparatus.h"
#include "stores/places.h"

namespace baydevices {

#pragma pack(push, 1)

// A device collected for the communication plan page, in collection order.
struct [[gnu::packed]] CommunicationDeviceEntry {
  uint8_t field;          // 1-254
  int16_t apparatus;      // its element in the field database
  uint8_t positioned;     // 1: the position is valid
  double x, y;            // drawing units
  modulekit::ApparatusRecord record;
  modulekit::PlaceRecord place;      // the device's mounting place
};
static_assert(sizeof(CommunicationDeviceEntry) == 19351);
static_assert(offsetof(CommunicationDeviceEntry, apparatus) == 1);
static_assert(offsetof(CommunicationDeviceEntry, positioned) == 3);
static_assert(offsetof(CommunicationDeviceEntry, x) == 4);
static_assert(offsetof(CommunicationDeviceEntry, record) == 20);
static_assert(offsetof(CommunicationDeviceEntry, place) == 14629);

// The item "TinyApparat", version "TINY-V10.0". Texts are zero-terminated and padded.
struct [[gnu::packed]] TinyApparatItem {
  char version[11];
  char designation[69];     // =field+place, and /rail on a rail
  char deviceName[17];
  uint8_t state;            // 1 existing, 2 used, 3 to be dismantled, 4 to be replaced, else new
  char manufacturer[24];    // the first 24 characters of the manufacturer reference
  uint8_t zero122[9];
  int16_t referenceKind;    // of the apparatus record's offset 41
  int16_t value133;         // of its offset 43
  char firstLine[31];       // the box's first line (its offset 140)
  char typeText[37];
  char nominal[32];         // three tab-separated values
  int32_t value235;
  int16_t value239;
  uint8_t value241;
  uint8_t zero242[24];
  uint8_t flags;            // the low byte of the device's flag word: 0x20 a communication device
  uint8_t deviceFunctions;  // the device-function count
  uint8_t value268;         // of the apparatus record's offset 13828
};
static_assert(sizeof(TinyApparatItem) == 269);
static_assert(offsetof(TinyApparatItem, designation) == 11);
static_assert(offsetof(TinyApparatItem, deviceName) == 80);
static_assert(offsetof(TinyApparatItem, state) == 97);
static_assert(offsetof(TinyApparatItem, manufacturer) == 98);
static_assert(offsetof(TinyApparatItem, zero122) == 122);
static_assert(offsetof(TinyApparatItem, referenceKind) == 131);
static_assert(offsetof(TinyApparatItem, value133) == 133);
static_assert(offsetof(TinyApparatItem, firstLine) == 135);
static_assert(offsetof(TinyApparatItem, typeText) == 166);
static_assert(offsetof(TinyApparatItem, nominal) == 203);
static_assert(offsetof(TinyApparatItem, value235) == 235);
static_assert(offsetof(TinyApparatItem, value239) == 239);
static_assert(offsetof(TinyApparatItem, value241) == 241);
static_assert(offsetof(TinyApparatItem, zero242) == 242);
static_assert(offsetof(TinyApparatItem, flags) == 266);
static_assert(offsetof(TinyApparatItem, deviceFunctions) == 267);
static_assert(offsetof(TinyApparatItem, value268) == 268);

// The older item, version "TINY-V8.50".
struct [[gnu::packed]] TinyApparatItemV850 {
  char version[11];
  char designation[69];
  char deviceName[17];
  uint8_t state;
  int16_t referenceKind;
  int16_t value100;
  char firstLine[31];
  char typeText[21];
  uint8_t nominal1[16];
  uint8_t nominal2[16];
  int32_t value186;
  int16_t value190;
  uint8_t value192;
  uint8_t flags;
  uint8_t deviceFunctions;
  uint8_t value195;
};
static_assert(sizeof(TinyApparatItemV850) == 196);
static_assert(offsetof(TinyApparatItemV850, deviceName) == 80);
static_assert(offsetof(TinyApparatItemV850, state) == 97);
static_assert(offsetof(TinyApparatItemV850, referenceKind) == 98);
static_assert(offsetof(TinyApparatItemV850, value100) == 100);
static_assert(offsetof(TinyApparatItemV850, firstLine) == 102);
static_assert(offsetof(TinyApparatItemV850, typeText) == 133);
static_assert(offsetof(TinyApparatItemV850, nominal1) == 154);
static_assert(offsetof(TinyApparatItemV850, nominal2) == 170);
static_assert(offsetof(TinyApparatItemV850, value186) == 186);
static_assert(offsetof(TinyApparatItemV850, value190) == 190);
static_assert(offsetof(TinyApparatItemV850, value192) == 192);
static_assert(offsetof(TinyApparatItemV850, flags) == 193);
static_assert(offsetof(TinyApparatItemV850, deviceFunctions) == 194);
static_assert(offsetof(TinyApparatItemV850, value195) == 195);

// What a communication device group carries besides its name "PlanwiseElem" (built from
// the circuit diagrams) or "CommunicateElem" (placed by the user), under its item name.
struct [[gnu::packed]] CommunicationGroupData {
  int16_t apparatus;
  uint8_t field;
  uint8_t flag;
};
static_assert(sizeof(CommunicationGroupData) == 4);

// The same item of a "CommunicateElem" group: the device's apparatus number, of the
// current field. Groups placed before carried it in the layout above (with the current
// field and flag 1); the flag in the top byte, which no apparatus number reaches, tells
// them apart.
struct [[gnu::packed]] PlacedCommunicationGroupData {
  int32_t apparatus;
};
static_assert(sizeof(PlacedCommunicationGroupData) == 4);
static_assert(offsetof(PlacedCommunicationGroupData, apparatus) == 0);

#pragma pack(pop)

constexpr char kTinyApparatItemName[] = "TinyApparat";
constexpr char kTinyApparatVersion[] = "TINY-V10.0";
constexpr char kTinyApparatVersionV850[] = "TINY-V8.50";
constexpr char kCommunicationGroupDataName[] = "CommunicationDevice_V10.0";
constexpr char kGeneratedCommunicationGroupName[] = "PlanwiseElem";
// The graphic type of communication device groups.
constexpr int32_t kCommunicationDeviceGraphicType = 642000;
// The box: 60 x 15 drawing units from its reference point.
constexpr double kTinyApparatBoxWidth = 60.0;
constexpr double kTinyApparatBoxHeight = 15.0;

// The item of the entry's device: its designation from the entry's place record and the
// device's rail, the other fields from its apparatus record.
TinyApparatItem TinyApparatMake(const CommunicationDeviceEntry& entry);
// The apparatus record (cleared first) of what a box's item carries of its device.
void ApparatusRecordFromTinyApparat(const TinyApparatItem& item, modulekit::ApparatusRecord& record);
// Rewrites a 269-byte buffer holding a "TINY-V8.50" item as "TINY-V10.0".
void ConvertTinyApparatV850(uint8_t* buffer);
// The "TinyApparat" item of the group whose header was read last: "TINY-V10.0" as it is,
// "TINY-V8.50" converted, anything else (another version, a short item, none) all zero.
// Returns 1 when the item held a device, else 0.
int32_t TinyApparatRead(TinyApparatItem& item);

// Builds the box group of the entry's device in the paste buffer (emptied first), with
// its item; the drawing buffer is current afterwards. The caller places it.
void BuildTinyApparatusGraphic(const CommunicationDeviceEntry& entry);

}  // namespace baydevices
