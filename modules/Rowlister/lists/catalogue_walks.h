// The walks over a catalogue or symbol database of the list source in its stored
// order: each opens its database, descends the element hierarchy, reads what the line
// writer needs, counts the items, shows its progress and stops at the user's request.
// Without a line writer a walk only counts (the list worker's counting pass).
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>


using CatalogueLineWriter = void (*)(int index);

enum CatalogueWalkKind : int32_t {
  kWalkFrames = 1,
  kWalkCircuitSymbols = 2,
  kWalkSingleLine = 3,
  kWalkPlaceSymbols = 4,
  kWalkCabinets = 5,
  kWalkDevices = 6,
  kWalkCables = 7,
  kWalkTerminals = 8,
  kWalkMaterials = 9,
};

constexpr int kWalkLevels = 5;

// What a walk leaves for its line writer. Levels count from the catalogue's top group
// (materials: main group, group, material; cables: type, construction; devices: main
// group, group, device, type; terminals: group, type, code).
struct CatalogueWalkState {
  int32_t kind = 0;
  int32_t unit = 0;
  int32_t itemCount = 0;
  int32_t symbolMode = 0;
  // The element being written at each level, -1 outside.
  int32_t element[kWalkLevels] = {-1, -1, -1, -1, -1};
  // Set when the walk enters a new element of the level; the line writers clear them.
  int32_t current[kWalkLevels] = {};
  char name[kWalkLevels][64] = {};
  // The item's material number or code number (segment 1), the terminal code's text.
  char number[16] = "";
  char codeText[21] = "";
  // The current type's nominal data list (devices), "NominalList_V10.0" then entries.
  uint8_t nominalList[8919] = {};
  int32_t nominalCount = 0;
  // The terminal walk's group and code data records.
  uint8_t terminalGroup[183] = {};
  uint8_t terminalCode[427] = {};
  int32_t makerTerminalData = 0;  // manufacturer terminal data are loaded
};
CatalogueWalkState& CatalogueWalk();

// The source kind's data folder and, for the qualified source, the manufacturer's unit
// table (seven values; entry 0 above 0 without a manufacturer).
int32_t* ManufacturerUnits();

void MaterialCatalogueWalk(CatalogueLineWriter writer);
void CableCatalogueWalk(CatalogueLineWriter writer);
void DeviceCatalogueWalk(CatalogueLineWriter writer);
void TerminalCatalogueWalk(CatalogueLineWriter writer);
void SymbolDatabaseWalk(int32_t kind, const char* fileName, const char* identification, int32_t unit,
                        int32_t symbolMode, CatalogueLineWriter writer);
// The plain terminal walk that the manufacturer handling runs once or around its lists.
void PlainTerminalWalk(CatalogueLineWriter writer);

// One child list of a level: the tag (if any) and its entries.
struct ChildList {
  std::vector<uint8_t> bytes;
  int tagLength = 0;
  int entrySize = 0;
  int count = 0;
  int16_t Element(int i) const {
    int16_t e;
    std::memcpy(&e, bytes.data() + tagLength + i * entrySize, 2);
    return e;
  }
  const char* Name(int i) const {
    return reinterpret_cast<const char*>(bytes.data() + tagLength + i * entrySize + 2);
  }
};

struct ListForm {
  const char* tag;  // nullptr for a plain list
  int tagLength;
  int entrySize;
  int most;
  int bufferSize;
};
// The terminal catalogue's lists: groups and types (plain), codes (tagged).
constexpr ListForm kTerminalList{nullptr, 0, 23, 256, 5911};
constexpr ListForm kTerminalCodeForm{"Terminal_KOD_V9.10", 19, 23, 73, 1721};
// The children of an element on a level in the form given; none when unreadable.
ChildList ReadList(int unit, int level, int element, const ListForm& f);

// Marks every level current again (the first line of a new page repeats every level).
void WalkLevelsAllCurrent();
void WalkLevelsClear();
