// The fitting data of one mounting place as a plan-nature run builds it in the current and
// in the reference project: its devices with their parts and points, the terminal strips
// of its rails, the cables that end there, the bus wires it reaches, the junction chains
// and the potential list, each connection point with the `ConnectionItem` that says what
// it is connected to. Bit 0 of a record's flags byte marks it new or changed against the
// reference; bit 5 of an item marks a reference item already matched.
//
// The plan analysis reads the current list through the cell the collect export fills: the
// list is a `FittingPlaceList` (three pointer words: first record, one past the last,
// end of storage), whose records it reads with these layouts and never changes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "fittingplans/potencial_list_entry.h"

namespace fittingplans {

constexpr uint8_t kFitChanged = 1;    // new or changed
constexpr uint8_t kFitMatched = 32;   // a reference item matched during a comparison

#pragma pack(push, 1)
// What one connection point is connected to.
struct [[gnu::packed]] ConnectionItem {
  uint8_t flags;
  uint8_t kind;              // 0 none, 1 core, 2 device point, 3 terminal, 6/7 named point, 8 bus wire, 9 page wire, 64 error
  char placeText[25];
  char extraText[69];
  char designation[18];
  char pointLabel[9];
  char typeText[33];
  uint8_t coreNumber;        // kind 1: 1-126; other kinds: the wire type index
  uint8_t originField;
  uint8_t cableField;
  int16_t number;
  int16_t sideKey;
  uint8_t secondCoreCode;
  // The owner block: who holds the item.
  uint8_t ownerKind;
  int16_t ownerApparatus;
  int16_t ownerPoint;        // -1 for a single point
  int16_t ownerIndex;
  uint8_t reserved1[6];
  int16_t terminalKey;
  int16_t coreKeys[4];       // field, cable field, cable number, core number (from 1)
  uint8_t reserved2[2];
  int16_t pageWireKeys[6];
  // The target block: where the item leads.
  uint8_t kindCopy;
  int16_t devicePointKeys[3];   // apparatus, point, index
  uint8_t terminalPlace;
  uint8_t reserved3;
  int16_t terminalRail;
  int16_t terminalNumber;
  int16_t endCode;
  int16_t cableKeys[4];
  int16_t busWireKey;
  int16_t pageWireNumbers[6];
};
static_assert(sizeof(ConnectionItem) == 238);
static_assert(offsetof(ConnectionItem, placeText) == 2);
static_assert(offsetof(ConnectionItem, designation) == 96);
static_assert(offsetof(ConnectionItem, typeText) == 123);
static_assert(offsetof(ConnectionItem, ownerKind) == 164);
static_assert(offsetof(ConnectionItem, coreKeys) == 179);
static_assert(offsetof(ConnectionItem, kindCopy) == 201);
static_assert(offsetof(ConnectionItem, terminalPlace) == 208);
static_assert(offsetof(ConnectionItem, cableKeys) == 216);
static_assert(offsetof(ConnectionItem, pageWireNumbers) == 226);

#pragma pack(pop)

struct FittingDevicePoint {
  uint8_t flags = 0;
  char label[9] = {};
  ConnectionItem item[2] = {};
};

struct FittingSinglePoint {
  // The last character position of the name is the single point's flags byte.
  char pointName[74] = {};
  char label[9] = {};
  ConnectionItem item[2] = {};
  uint8_t& Flags() { return reinterpret_cast<uint8_t&>(pointName[73]); }
  uint8_t Flags() const { return static_cast<uint8_t>(pointName[73]); }
};

struct FittingPointGroup {
  int32_t groupId = 0;
  char groupName[32] = {};
  std::vector<FittingDevicePoint> points;
};

struct FittingDevicePart {
  uint8_t flags = 0;
  char partName[37] = {};
  char text[3][21] = {};
  std::vector<FittingPointGroup> groups;
  std::vector<FittingSinglePoint> singles;
  int16_t firstGroupPoint = 0, endGroupPoint = 0;
  int16_t firstSinglePoint = 0, endSinglePoint = 0;
};

struct FittingDevice {
  uint8_t flags = 0;
  int16_t apparatus = 0;
  int16_t placement = 0;
  uint8_t kindByte = 0;
  uint8_t placementByte = 0;
  uint8_t secondKindByte = 0;
  char sign[17] = {};
  char text[31] = {};
  std::vector<FittingDevicePart> parts;
};

struct FittingTerminalLevel {
  char label[9] = {};
  int16_t level = 0;
  ConnectionItem item[4] = {};   // 0, 1 side 1; 2, 3 side 2
};

struct FittingTerminal {
  uint8_t flags = 0;
  int16_t pointIndex = 0;
  uint8_t typeIndex = 0;
  char typeName[21] = {};
  char secondTypeName[21] = {};
  uint8_t terminalKind = 0;
  int16_t firstNumber = 0;
  uint8_t changeBits = 0;
  uint8_t changeDetails = 0;
  uint8_t connectionKind = 0;
  uint8_t wireEndKind = 0;
  int16_t connectionFlags = 0;
  uint8_t run1 = 0, run2 = 0;
  uint8_t display1 = 0, display2 = 0;
  uint8_t bridge1 = 0, bridge2 = 0;
  uint8_t bridgeDisplay1 = 0, bridgeDisplay2 = 0;
  std::vector<FittingTerminalLevel> levels;
};

struct FittingStrip {
  uint8_t flags = 0;
  int16_t rail = 0;   // from 0
  char name[17] = {};
  std::vector<FittingTerminal> terminals;
};

struct FittingCore {
  uint8_t flags = 0;
  uint8_t coreByte = 0;
  ConnectionItem item = {};
};

struct FittingCable {
  uint8_t flags = 0;
  uint8_t currentField = 0;
  uint8_t cableField = 0;
  int16_t number = 0;
  char designation[17] = {};
  char type[25] = {};
  char text[28] = {};
  uint8_t indexByte = 0;
  uint8_t state = 0;
  char thisEnd[69] = {};
  char farEnd[69] = {};
  uint8_t changeBits = 0;
  std::vector<FittingCore> cores;
};

struct FittingBusWire {
  uint8_t flags = 0;
  int16_t number = 0;
  char name[11] = {};
  char title[33] = {};
  std::vector<ConnectionItem> items;
};

struct FittingJumper {
  uint8_t flags = 0;
  int32_t index = 0;
  int16_t role = 0;
  uint8_t toFlags = 0;
  char toDesignation[18] = {};
  char toPoint[9] = {};
  uint8_t fromFlags = 0;
  char fromDesignation[18] = {};
  char fromPoint[9] = {};
};

struct FittingJunction {
  uint8_t flags = 0;
  int32_t potential = 0;
  char name[18] = {};
  char suffix[9] = {};
  std::vector<FittingJumper> jumpers;
};

struct FittingPlaceData {
  uint8_t flags = 0;
  int16_t place = 0;        // 1-based
  int16_t fieldIndex = 0;   // 0-based; -1 in the records of the plan-nature collect
  char designation[18] = {};
  char title[34] = {};
  std::vector<FittingDevice> devices;
  std::vector<FittingStrip> strips;
  std::vector<FittingCable> cables;
  std::vector<FittingBusWire> busWires;
  std::vector<FittingJunction> junctions;
  std::vector<PotencialListEntry> wires;
};

using FittingPlaceList = std::vector<FittingPlaceData>;

}  // namespace fittingplans
