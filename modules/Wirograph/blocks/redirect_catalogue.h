// The redirection catalogue of block pastes: an image of the device catalogue's types
// and data entries and of the circuit symbol databases' symbols, each entry with the
// redirection the user gave it (and the one it had when the template files were read).
// Entry n of a table is element n of the level it came from; one per module run.
#pragma once

#include <cstdint>
#include <vector>

#include "stores/catalogue_records.h"
#include "stores/symbol_data_record.h"

namespace circuit {

constexpr int32_t kCatalogueTypeSlots = 8191;
constexpr int32_t kCatalogueOwnSymbols = 2048;
constexpr int32_t kCatalogueSymbols = 4096;
// Data numbers of the qualified symbol database count from 1025.
constexpr int32_t kCatalogueOwnSymbolDatas = 1024;
constexpr size_t kTypeTerminalEntrySize = 123;

struct CatalogueTypeEntry {
  uint8_t exists = 0;
  char name[37] = {};
  int32_t redirect = 0;
  int32_t redirectAtLoad = 0;
  int16_t symbolCount = 0;
  int16_t terminalCount = 0;
  int32_t firstSymbol = 0;
  int32_t firstTerminal = 0;
};

struct CatalogueDataEntry {
  uint8_t exists = 0;
  int32_t ownerType = 0;
  char name[63] = {};
  int32_t redirect = 0;
  int32_t redirectAtLoad = 0;
};

struct CatalogueSymbolEntry {
  uint8_t exists = 0;
  char name[36] = {};
  int16_t dataNumber = 0;
  int16_t redirect = 0;
  int16_t redirectAtLoad = 0;
};

struct CatalogueSymbolDataEntry {
  uint8_t exists = 0;
  char name[36] = {};        // the frame's own name
  char symbolName[36] = {};  // the name of the first symbol that refers to it
  modulekit::SymbolDataRecord data{};
};

struct TypeTerminalEntry {
  uint8_t bytes[kTypeTerminalEntrySize] = {};
};

// The redirection of one block device (part -1) or of one of its parts, as the device
// list shows it and the type resolution leaves it.
struct DeviceRedirectRow {
  int32_t device = 0;
  int32_t part = -1;
  char letterCode[4] = {};
  int16_t manualType = 0;
  int16_t manualTypeKept = 0;
  int16_t manualData = 0;
  int16_t manualDataKept = 0;
  int16_t automaticType = 0;
  int16_t automaticData = 0;
  uint8_t manualFlags = 0;
  uint8_t manualFlagsKept = 0;
  uint8_t manualState = 0;
  uint8_t automaticFlags = 0;
  uint8_t automaticState = 0;
  int16_t blockType = 0;
  int16_t blockData = 0;
};
// Flag bits of a device redirection (automatic and manual).
constexpr uint8_t kTypeSwitchedOff = 0x01;
constexpr uint8_t kTypeDataTexts = 0x02;
constexpr uint8_t kTypeDataNumber = 0x04;
constexpr uint8_t kTypeFits = 0x08;
constexpr uint8_t kTypeNameContained = 0x10;
constexpr uint8_t kTypeSameName = 0x20;
constexpr uint8_t kTypeSameNumber = 0x40;
// Automatic state of a device from a qualified manufacturer database: never redirected.
constexpr uint8_t kTypeQualified = 0x80;

struct RedirectCatalogue {
  bool loaded = false;
  bool positionsRead = false;
  std::vector<CatalogueTypeEntry> types;
  std::vector<CatalogueDataEntry> datas;
  std::vector<CatalogueSymbolEntry> symbols;
  std::vector<CatalogueSymbolDataEntry> symbolDatas;
  std::vector<modulekit::DeviceTypeSymbolEntry> typeSymbols;
  std::vector<TypeTerminalEntry> typeTerminals;
  std::vector<DeviceRedirectRow> rows;
};
RedirectCatalogue& RedirectCache();

// Loads the catalogue at the first paste of a module run (a database that does not open
// leaves its tables empty); the template files' redirections come with it.
void RedirectCacheLoad();
// At the module's end: the template files rewritten when a redirection changed, the
// tables emptied.
void RedirectCacheRelease();
void OpenDeviceMsfDatabase();
void SymbolCatalogueLoad();
void SymbolDataCatalogueLoad();

// The type's symbol (terminal) list put into the module's list buffer from the tables,
// in the catalogue's own layout; a type outside the table or empty leaves count 0.
void TypeSymbolsFetch(int32_t type);
void TypeTerminalsFetch(int32_t type);
// The entry's name into `out` when the number names an existing entry; else `out` stays.
void CatalogueTypeName(int32_t type, char* out, size_t size);
void CatalogueDataText(int32_t data, char* out, size_t size);
// The catalogue's entries by number, null outside the table or for an empty slot.
const CatalogueTypeEntry* CatalogueType(int32_t type);
const CatalogueDataEntry* CatalogueData(int32_t data);
const CatalogueSymbolEntry* CatalogueSymbol(int32_t symbol);
const CatalogueSymbolDataEntry* CatalogueSymbolData(int32_t data);
// Block symbol `number` (1-4096; above 2048 the qualified database's number - 2048) as
// the symbol databases hold it now: its name (36 bytes), its frame number in the block's
// numbering (above 1024 the qualified database's; 0 none), the frame's own name (36
// bytes) and the frame's record; false when there is no such symbol.
bool SourceSymbolRead(int32_t number, char* name, int16_t* frame, char* frameName, modulekit::SymbolDataRecord* data);

// The device rows rebuilt from the loaded block's devices: a redirection the user made
// for a source type or data number comes back as the row's manual one.
void DeviceRedirectRowsBuild();
DeviceRedirectRow* DeviceRedirectRowFind(int32_t device, int32_t part);

// Whether a redirection changed since the template files were read.
bool DeviceRedirectsChanged();
bool SymbolRedirectsChanged();

}  // namespace circuit
