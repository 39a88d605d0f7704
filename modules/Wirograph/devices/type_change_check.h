// The check of a device type change: whether the user has to see how the placed symbol
// parts of the old type go over to the symbols of the new type, the side-by-side
// comparison with one row per symbol part, the redirection of an old part to another
// new symbol, and the move of a part's raster origin that a shifted pair asks for.
#pragma once

#include <cstdint>
#include <vector>

#include "devices/type_change_match.h"
#include "stores/apparatus.h"
#include "win32.h"

// The new type of a check, set by the caller: its symbol list (an int16 count, entry i
// at byte 10 + 346 i), terminal count, names and manufacturer reference.
constexpr int32_t kTypeListEntry = 346;
constexpr int32_t kTypeListFirst = 10;
struct TypeChangeNewType {
  std::vector<uint8_t> symbolList;
  int32_t terminalCount = 0;
  int32_t catalogueType = 0;
  char typeName[37] = "";
  char construction[63] = "";
  uint8_t labels[63] = {};
  uint8_t manufacturer[33] = {};
};
TypeChangeNewType& TypeChangeNewTypeData();

// One comparison, module-wide, built for one check and freed at its end; the pairs are
// the correspondence's (old part to new position and back).
struct TypeChangeComparison {
  // The device whose type changes and its current part: the device editor's (set by the
  // caller), else the current apparatus of the field's store.
  modulekit::ApparatusStore* device = nullptr;
  int32_t currentPart = -1;
  std::vector<modulekit::ApparatusSymbolRecord> oldTable, newTable;
  std::vector<SymbolComparisonEntry> oldMatrix, newMatrix;
  uint8_t quality[kTypeChangeParts] = {};
  int32_t largestTerminals = 8;
  int32_t current = 0;  // the old part being redirected
  HWND owner = nullptr;
  int32_t cancelled = 0;
  int32_t repeat = 0;
  int32_t lookMode = 0;
  int32_t always[2] = {};      // 0 look ("AlwaysCheck"), 1 check ("AlwaysLook")
  int32_t alwaysSaved[2] = {};
  bool alwaysRead = false;
};
TypeChangeComparison& TypeChangeComparisonState();
modulekit::ApparatusStore& TypeChangeDevice();

// The quality of a pair byte: 0 identical (bit 1), 1 same class, 2 same shape, else the
// shift direction (16, 32, 64, 128); no bit 0.
uint8_t PairQualityCode(uint8_t pair);

int32_t TypeChangeAlwaysFlag(int32_t mode);
void TypeChangeAlwaysFlagsSave();

// 0 the type change may go on with the current pairs, 1 refused (mode 1 check, 0 look).
int32_t DeviceTypeChangeCheck(HWND owner, int32_t mode);
// Builds the comparison's two tables from the device and the new type, runs the later
// passes and points the correspondence at the tables. 0 built, 1 no memory.
int32_t TypeChangeComparisonBuild(const modulekit::ApparatusStore& device);
void TypeChangeComparisonFree();
// The panels and the part list of a comparison box (the list window, its record in
// section "DeviceTypeChangeLis").
HWND TypeChangeComparisonShow(HWND dialog);
struct ListControlDesc* TypeChangeComparisonList();
// The mode settings box "SetDeviceTypeChangeModeBox": 1 when the user changed them.
int32_t DeviceTypeChangeModeBox(HWND owner);

// The connection geometry of variant 0..3 of the symbol of record `index` of a table
// (without header), with its terminal count and looks.
void LoadSymbolConnectionGeometry(modulekit::ApparatusSymbolRecord* table, int32_t index, int32_t variant);

// The same geometry for every placed record of a symbol block, each with its own
// variant (terminal counts and looks stay).
void RefreshPlacedSymbolGeometry(modulekit::ApparatusSymbolBlock& symbols, int32_t count);

// The placement of old part o moved to new symbol n (o below 0: n's placement cleared;
// n below 0: nothing).
void CopyPlacementToNewSymbol(int32_t n, int32_t o);
// Old part o paired with new symbol n: the part that had n takes the symbol o had (or
// none). Nothing changes for the existing pair or one whose pair byte is 0.
void RedirectPairApply(int32_t o, int32_t n);
void RedirectTypeChangePair(HWND owner);

// A type offering both symbol and box parts: 6 the symbol parts, 7 the box parts, 2
// cancelled. A level of the "SymbolOrBox" setting that fixes the choice decides without
// asking (the project's first); without an owner the user's level decides.
int32_t ChooseSymbolOrBoxParts(HWND owner);

// The raster origin of placed symbol part `index` of the device moved one cell as its
// shift byte (+2517) asks; the byte is cleared.
void ShiftSymbolOrigin(modulekit::ApparatusSymbolBlock& symbols, int32_t index);
