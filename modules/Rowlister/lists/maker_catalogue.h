// What the manufacturer terminal lists keep in memory between the counting and the
// writing pass of a run: the accessory catalogue with its groups, types and items, and
// the ten function lists of the database in their two entry layouts.
#pragma once

#include <cstdint>
#include <vector>

#include "terminalcatalogue/terminal_catalogue.h"

// The in-memory accessory catalogue: groups, their types, their items.
struct AccessoryItem {
  int32_t element = 0;
  char name[21] = "";
  uint8_t nominal[terminalcatalogue::kNominalDataSize] = {};
  std::vector<terminalcatalogue::AssignedTerminalEntry> assignments;  // at most 512
};
struct AccessoryType {
  int32_t element = 0;
  char name[21] = "";
  uint8_t data[183] = {};  // byte 0 manufacturer code, byte 1 obsolete
  std::vector<AccessoryItem> items;
};
struct AccessoryGroup {
  int32_t element = 0;
  char name[21] = "";
  uint8_t data[183] = {};
  std::vector<AccessoryType> types;
};
std::vector<AccessoryGroup>& AccessoryCatalogue();

// The ten function kinds in their order: name and entry layout (1 with sleeve and screw
// parts, 2-4 with properties).
struct FunctionKind {
  char name[16];
  int16_t layout;
};
constexpr int kFunctionKinds = 10;
const FunctionKind* FunctionKinds();

// The function lists held in memory: kinds 0-2 of the parts layout, 3-9 of the
// properties layout.
struct MakerFunctionLists {
  std::vector<terminalcatalogue::FunctionSetEntry> parts[kFunctionKinds];
  std::vector<terminalcatalogue::FunctionItemEntry> properties[kFunctionKinds];
};
MakerFunctionLists& FunctionLists();

void WriteFunctionList(std::vector<terminalcatalogue::FunctionItemEntry> list, int kind);
void WriteFunctionListParts(std::vector<terminalcatalogue::FunctionSetEntry> list, int kind);

// The last printed sleeve or screw numbers of a function list's accessory line.
struct FunctionPartNumbers {
  int32_t group = 0, type = 0, part = 0;
};
void FunctionPartColumns(char* line, int size, const terminalcatalogue::FunctionSetEntry& entry, int part, int offset,
                         FunctionPartNumbers& last);
