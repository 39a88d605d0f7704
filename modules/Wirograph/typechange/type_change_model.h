// The records a type change works on: the two change lists (devices, cables), the old
// ("From") and new ("To") catalogue type of a change, the working copies of the devices
// a run changed, the devices collected for plan-mark renumbering, and the module-wide
// state of an open change. They live only while a change dialog or run is open.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "optical_data.h"
#include "qualified_db.h"
#include "stores/apparatus.h"
#include "stores/letter_lists.h"
#include "stores/symbol_data_record.h"

namespace circuit {

constexpr int32_t kTypeChangeSymbols = 248;
constexpr int32_t kTypeChangeTerminals = 510;
constexpr int32_t kTypeChangeCores = 126;

// The failure field of a device entry: string ids of the module's string table.
constexpr int32_t kChangeFailedRead = 1;
constexpr int32_t kChangeFailedUnassigned = 124;
constexpr int32_t kChangeFailedTooMany = 290;

#pragma pack(push, 1)

// The nominal data record of a type, as the device record keeps it at offset 13435.
struct [[gnu::packed]] DeviceNominalData {
  uint8_t data[60];
  int16_t value;
  uint8_t flag;
};
static_assert(sizeof(DeviceNominalData) == 63);

struct [[gnu::packed]] DeviceChangeEntry {
  uint8_t mark;               // 1: marked for the change
  uint8_t state;              // bit 0 changeable, bit 1 some symbol assigned by its frame
  char signClass[4];
  char designation[17];
  int16_t symbolCount;
  int16_t terminalCount;
  int16_t deviceNumber;       // element of level 3 of the field data file
  int16_t elementIndex;       // -1 the device itself
  char elementDesignation[7];
  uint8_t elementFlags;
  int16_t place;
  int16_t rail;
  uint8_t cableable;
  uint8_t terminalType;
  uint8_t installState;
  char deviceText[31];
  uint8_t symbolPresent[kTypeChangeSymbols];
  uint8_t terminalPresent[kTypeChangeTerminals];
  int32_t failure;
  int16_t oldSymbolState[kTypeChangeSymbols];   // 2 placed, 0 not placed, -1 assigned
  int16_t oldSymbolNumber[kTypeChangeSymbols];
  int16_t assignment[kTypeChangeSymbols];       // per new position: the old one, -1 none
  int16_t assignedNumber[kTypeChangeSymbols];
  int16_t reverseAssignment[kTypeChangeSymbols];
  uint8_t matchKind[kTypeChangeSymbols];
};
static_assert(offsetof(DeviceChangeEntry, symbolCount) == 23);
static_assert(offsetof(DeviceChangeEntry, deviceNumber) == 27);
static_assert(offsetof(DeviceChangeEntry, elementDesignation) == 31);
static_assert(offsetof(DeviceChangeEntry, place) == 39);
static_assert(offsetof(DeviceChangeEntry, deviceText) == 46);
static_assert(offsetof(DeviceChangeEntry, symbolPresent) == 77);
static_assert(offsetof(DeviceChangeEntry, failure) == 835);
static_assert(offsetof(DeviceChangeEntry, matchKind) == 839 + 5 * 2 * kTypeChangeSymbols);
static_assert(sizeof(DeviceChangeEntry) == 839 + 11 * kTypeChangeSymbols);

struct [[gnu::packed]] DeviceTypeChangeSide {
  int16_t typeId;
  int16_t nominalId;
  char typeText[37];
  char nominalText[63];
  char nominalValue[3][21];
  DeviceNominalData nominalData;
  ManufacturerReference manufacturer;
  int16_t symbolCount;
  int16_t terminalCount;
  int16_t symbolNumbers[kTypeChangeSymbols];   // above 2048: qualified symbol + 2048
  uint8_t flags;                               // bit 0 box device
  char connectionNames[kTypeChangeSymbols][16][9];
  int16_t frameIds[kTypeChangeSymbols];
  modulekit::SymbolDataRecord frames[kTypeChangeSymbols];
};
static_assert(offsetof(DeviceTypeChangeSide, nominalText) == 41);
static_assert(offsetof(DeviceTypeChangeSide, nominalValue) == 104);
static_assert(offsetof(DeviceTypeChangeSide, nominalData) == 167);
static_assert(offsetof(DeviceTypeChangeSide, manufacturer) == 230);
static_assert(offsetof(DeviceTypeChangeSide, symbolCount) == 263);
static_assert(offsetof(DeviceTypeChangeSide, symbolNumbers) == 267);
static_assert(offsetof(DeviceTypeChangeSide, flags) == 763);
static_assert(offsetof(DeviceTypeChangeSide, connectionNames) == 764);
static_assert(sizeof(modulekit::SymbolDataRecord) == 1642);

struct [[gnu::packed]] CableTypeChangeSide {
  int16_t typeId;
  int16_t constructionId;
  char typeText[25];
  char constructionText[28];
  ManufacturerReference manufacturer;
  int32_t coreCount;
  uint8_t opticalFlags;        // bit 0 optical
  CableOpticalRecord optical;
  char coreNames[kTypeChangeCores][32];
};
static_assert(offsetof(CableTypeChangeSide, manufacturer) == 57);
static_assert(offsetof(CableTypeChangeSide, coreCount) == 90);
static_assert(offsetof(CableTypeChangeSide, optical) == 95);
static_assert(offsetof(CableTypeChangeSide, coreNames) == 149);
static_assert(sizeof(CableTypeChangeSide) == 149 + 126 * 32);

struct [[gnu::packed]] CableChangeEntry {
  uint8_t mark;
  uint8_t state;               // bit 0 the change is possible
  int16_t usedCores;
  int16_t cableIndex;          // position in the cable table
  uint8_t zero[4];
};
static_assert(sizeof(CableChangeEntry) == 10);

struct [[gnu::packed]] PlanMarkEntry {
  uint8_t zero;
  modulekit::SignNumberEntry device;    // the device's entry of the sign number list
  int16_t page;
  int16_t column;
  int16_t row;
  int32_t sortKey;
  int16_t number;
  uint8_t kind;                // 0 symbol, 1 terminal
  int16_t index;
};
static_assert(offsetof(PlanMarkEntry, page) == 30);
static_assert(offsetof(PlanMarkEntry, sortKey) == 36);
static_assert(sizeof(PlanMarkEntry) == 45);

#pragma pack(pop)

// One device as a run changed it in memory.
struct DeviceWorkCopy {
  modulekit::ApparatusRecord record;
  modulekit::ApparatusSymbolBlock symbols;
  modulekit::ApparatusTerminalBlock terminals;
  int16_t deviceNumber = 0;
  int32_t oldSymbolCount = 0;
  int32_t oldTerminalCount = 0;
};

// The state of the open change (one set per module).
struct TypeChangeState {
  int32_t checkState = 0;      // 0 not evaluated, 1 all, 2 none, 3 some or by frame
  int32_t scope = 1;           // 1 all, 2 the From device's place, 3 its sign class
  int16_t fromPlace = 0;
  int16_t fromRail = 0;
  int16_t fromDevice = 0;
  int16_t fromElement = -1;
  char fromSignClass[5] = "";
  int32_t highestSymbol = 0;   // cables: the highest used core count
  int32_t highestTerminal = 0;
  int32_t projectSelect = 0;
  int32_t symbolSequence = 0;
  int32_t partNumber = 1;      // 0 exactly as many, 1 at least as many, 2 any
  bool frameMatched = false;
  bool unassigned = false;
  bool someChangeable = false;
  bool questionMode = false;
};

std::vector<DeviceChangeEntry>& DeviceChangeList();
std::vector<DeviceWorkCopy>& ChangedDeviceList();
std::vector<CableChangeEntry>& CableChangeList();
std::vector<PlanMarkEntry>& PlanMarkList();
DeviceTypeChangeSide& DeviceChangeFrom();
DeviceTypeChangeSide& DeviceChangeTo();
CableTypeChangeSide& CableChangeFrom();
CableTypeChangeSide& CableChangeTo();
TypeChangeState& TypeChangeStateOf();

// Empties the lists and the sides and resets the state (a dialog opens or a run ended).
void TypeChangeReset();

}  // namespace circuit
