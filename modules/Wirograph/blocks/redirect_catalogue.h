// The redirection catalogue of block pastes: an image of the device catalogue's types
// and data entries and of the circuit symbol databases' symbols, each entry with the
// redirection the user gave it (and the one it had when the template files were read).
// Entry n of a table is element n of the level it came from; one per module run.
#pragma once

#include <cstdint>
#include <vector>

namespace circuit {

constexpr int32_t kCatalogueTypeSlots = 8191;
constexpr int32_t kCatalogueOwnSymbols = 2048;
constexpr int32_t kCatalogueSymbols = 4096;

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

struct RedirectCatalogue {
  bool loaded = false;
  std::vector<CatalogueTypeEntry> types;
  std::vector<CatalogueDataEntry> datas;
  std::vector<CatalogueSymbolEntry> symbols;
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

// Whether a redirection changed since the template files were read.
bool DeviceRedirectsChanged();
bool SymbolRedirectsChanged();

}  // namespace circuit
