// The part correspondence of a device type change: which symbol position of the new
// type each placed symbol part of the old type goes to. A first pass by symbol number
// (and terminal names), further passes by symbol class, by frame shape and by the frame
// shape shifted one grid step; then the placement data go over to the new positions and
// the compatibility and ambiguity bits the comparison dialog shows are set.
#pragma once

#include <cstddef>
#include <cstdint>

#include "devices/device_parts.h"
#include "stores/apparatus.h"
#include "stores/symbol_data_record.h"
#include "win32.h"

constexpr int32_t kTypeChangeParts = 248;

// Compatibility bits of a pair (set on both sides) and the ambiguity bit.
constexpr uint8_t kPairSameNumber = 1;
constexpr uint8_t kPairSameClass = 2;
constexpr uint8_t kPairSameShape = 4;
constexpr uint8_t kPairAmbiguous = 8;
// The shifted-shape bits are the shift directions of the device part utilities (16 left,
// 32 right, 64 up, 128 down).

#pragma pack(push, 1)
// One symbol of either side as the passes compare it.
struct [[gnu::packed]] SymbolComparisonEntry {
  int32_t symbolClass;  // element of level 2; a qualified class as number + 2048
  char className[36];
  modulekit::SymbolDataRecord frame;
  uint8_t rowByte;      // the ambiguity byte (old side); the pair's quality (new side, comparison dialog)
  uint8_t pair[kTypeChangeParts];
};
#pragma pack(pop)
static_assert(sizeof(SymbolComparisonEntry) == 1931);
static_assert(offsetof(SymbolComparisonEntry, className) == 4);
static_assert(offsetof(SymbolComparisonEntry, frame) == 40);
static_assert(offsetof(SymbolComparisonEntry, rowByte) == 1682);
static_assert(offsetof(SymbolComparisonEntry, pair) == 1683);

// The mode settings of section "DeviceTypeChange" (all '+' by default).
constexpr int32_t kMatchConnects = 1;        // "Connects": terminal names must be equal too
constexpr int32_t kMatchFrameId = 2;         // "FrameID": the class pass
constexpr int32_t kMatchFrameSame = 4;       // "FrameSame": the shape pass
constexpr int32_t kMatchFrameReference = 8;  // "FrameReference": the shifted-shape pass

// The correspondence of one type change: the old parts (the device's symbol records
// without header) and the new positions (the new type's list as symbol records), the
// arrays of the pairs (-1 none), and both sides' comparison entries.
struct TypeChangeMatch {
  modulekit::ApparatusSymbolRecord* oldParts = nullptr;
  int32_t oldCount = 0;
  modulekit::ApparatusSymbolRecord* newParts = nullptr;
  int32_t newCount = 0;
  SymbolComparisonEntry* oldEntries = nullptr;
  SymbolComparisonEntry* newEntries = nullptr;
  int32_t newTerminalCount = 0;    // of the new type
  int32_t lastBoxTerminal = -1;    // the device's last terminal shown in a box, -1 none

  int16_t oldSymbol[kTypeChangeParts];
  int16_t oldUnassigned[kTypeChangeParts];  // > 0 placed and not yet assigned
  int16_t oldTarget[kTypeChangeParts];
  uint8_t oldKind[kTypeChangeParts];        // 0 number, 1 class, 2 shape, 16..128 shifted shape
  int16_t newSymbol[kTypeChangeParts];
  int16_t newOld[kTypeChangeParts];

  int32_t settings = kMatchConnects | kMatchFrameId | kMatchFrameSame | kMatchFrameReference;
  bool settingsRead = false;
};
TypeChangeMatch& TypeChangeMatchState();

// The qualified equivalents of project symbols and classes (1..2048), looked up once per
// module run: the number at byte 0, the looked-up mark at byte 6.
#pragma pack(push, 1)
struct [[gnu::packed]] CatalogueIdCacheEntry {
  int16_t number;
  uint8_t kept[4];
  uint8_t looked;
};
#pragma pack(pop)
static_assert(sizeof(CatalogueIdCacheEntry) == 7);
CatalogueIdCacheEntry* SymbolCatalogueIdCache();
CatalogueIdCacheEntry* FrameCatalogueIdCache();
void CatalogueIdCachesClear();
// The effective number of a project symbol (level 1) or class (level 2) of the symbol
// database unit: 2048 + its qualified equivalent, else the number; -1 when the lookup
// fails.
int32_t EffectiveSymbolNumber(int32_t unit, int32_t level, int32_t number);

// The first pass (see the driver's results): 0 correspondence found or accepted, 1 a
// catalogue id lookup failed, 124 refused (or parts left unassigned without owner), 125
// placed box terminals beyond the new type's terminals (message 125 with an owner).
int32_t MatchPartsBySymbolNumber(HWND owner);
// Reads the '+'/'-' mode settings once; the "always" flag of a mode (1 check: "AlwaysLook",
// 0 look: "AlwaysCheck").
void TypeChangeSettingsRead();
int32_t LoadDeviceTypeChangeFlags(int32_t mode);

// The frame of a symbol (a number above 2048 in its qualified database): the frame id,
// the first characteristic value of the symbol, with the frame record read into
// `frame`; 0 for a symbol without frame (the record then stays as it was).
int32_t SymbolFrameRecordLoad(int32_t number, modulekit::SymbolDataRecord& frame);

// The later passes, in the order the check runs them.
int32_t LoadCatalogueIds();
void LoadOldSymbolFrames();
void MatchPartsByTerminalNames();
void MatchPartsByFrameShape();
void MatchPartsByRotatedShape();
void TransferPartPlacements();

// The score of two symbols by frame and connection geometry: 0x20000 or more for equal
// frames of all variants with every connection point found on the other side.
int32_t CompareSymbolRecords(modulekit::SymbolDataRecord a, modulekit::SymbolDataRecord b);

// 0 when the symbol frame `element` of the symbol database `unit` and frame
// `catalogueElement` of the qualified circuit symbol database compare as the same shape;
// 1 otherwise, or when that database is not available.
int32_t SymbolsSameShape(int32_t unit, int32_t element, int32_t catalogueElement);

// The two catalogue ids of segment 4 of a device element (level 1) or second-level
// element (level 2): 0 read; 1 for a bad argument, a read error or a segment of another
// version (both ids are then 0).
int32_t ReadCatalogueIdSegment(int32_t unit, int32_t level, int32_t element, int32_t out[2]);
