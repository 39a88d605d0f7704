// The redirection catalogue's load from the device catalogue and the circuit symbol
// database, and its release with the template files written when a redirection changed.
#include "blocks/redirect_catalogue.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "blocks/redirect_templates.h"
#include "frame/module_shell.h"
#include "segbase.h"

namespace circuit {

namespace {

constexpr int kTypeLevel = 3;
constexpr int kDataLevel = 4;
constexpr int kSymbolLevel = 1;

std::string DataPath(const char* name) {
  const ApplDllVezMu* host = ModuleHost();
  return std::string(host ? host->InstallationRoot : "") + "TarvoWin32\\Data\\" + name;
}

bool HasSegments(int unit, int level, int element) {
  int count = 0;
  return DataBaseGetSegmens(unit, level, element, &count, nullptr, 0) == 0 && count > 0;
}

// The database opened read-only on a free unit; -1 when it does not open.
int OpenReadOnly(const char* name) {
  const int unit = GetFirstFreeUnit();
  if (unit < 0) return -1;
  return DataBaseUnitOpen(unit, DataPath(name).c_str(), 0) >= 0 ? unit : -1;
}

int Slots(int unit, int level) {
  int size = 0;
  return GetHiearcElems(unit, level, &size) == 0 && size > 0 ? size : 0;
}

}  // namespace

RedirectCatalogue& RedirectCache() {
  static RedirectCatalogue cache;
  return cache;
}

void OpenDeviceMsfDatabase() {
  RedirectCatalogue& c = RedirectCache();
  c.types.clear();
  c.datas.clear();
  const int unit = OpenReadOnly("Keszulek.Msf");
  if (unit >= 0) {
    const int types = Slots(unit, kTypeLevel);
    c.types.resize(static_cast<size_t>(types));
    for (int e = 1; e <= types; ++e) {
      CatalogueTypeEntry& t = c.types[static_cast<size_t>(e - 1)];
      t.exists = HasSegments(unit, kTypeLevel, e) ? 1 : 0;
      if (t.exists) DataBaseNameRead(unit, kTypeLevel, e, t.name, sizeof t.name - 1);
    }
    const int datas = Slots(unit, kDataLevel);
    c.datas.resize(static_cast<size_t>(datas));
    for (int e = 1; e <= datas; ++e) {
      CatalogueDataEntry& d = c.datas[static_cast<size_t>(e - 1)];
      d.exists = HasSegments(unit, kDataLevel, e) ? 1 : 0;
      if (!d.exists) continue;
      DataBaseNameRead(unit, kDataLevel, e, d.name, sizeof d.name - 1);
      int16_t owner = 0;
      int length = 0;
      if (DataBaseSegmensRead(unit, kDataLevel, e, 2, &owner, sizeof owner, &length) == 0 && length >= 2 &&
          owner >= 1 && owner <= types)
        d.ownerType = owner;
    }
    DataBaseUnitClose(unit);
  }
  if (c.types.size() < static_cast<size_t>(kCatalogueTypeSlots)) c.types.resize(kCatalogueTypeSlots);
  DeviceTemplateRead();
}

void SymbolCatalogueLoad() {
  RedirectCatalogue& c = RedirectCache();
  c.symbols.assign(kCatalogueSymbols, CatalogueSymbolEntry{});
  const int unit = OpenReadOnly("Rezevovo.Msf");
  if (unit >= 0) {
    const int own = std::min(Slots(unit, kSymbolLevel), kCatalogueOwnSymbols);
    for (int e = 1; e <= own; ++e) {
      CatalogueSymbolEntry& s = c.symbols[static_cast<size_t>(e - 1)];
      s.exists = HasSegments(unit, kSymbolLevel, e) ? 1 : 0;
      if (!s.exists) continue;
      DataBaseNameRead(unit, kSymbolLevel, e, s.name, sizeof s.name - 1);
      int16_t values[1] = {};
      DataBaseJellemzoRead(unit, kSymbolLevel, e, values, 1);
      s.dataNumber = values[0] > 0 ? values[0] : -1;
    }
    DataBaseUnitClose(unit);
  }
  // The own symbols' redirections are read before the qualified ones join the table.
  c.symbols.resize(kCatalogueOwnSymbols);
  SymbolTemplateRead();
  c.symbols.resize(kCatalogueSymbols);
}

void RedirectCacheLoad() {
  RedirectCatalogue& c = RedirectCache();
  if (c.loaded) return;
  OpenDeviceMsfDatabase();
  SymbolCatalogueLoad();
  c.loaded = true;
}

void RedirectCacheRelease() {
  RedirectCatalogue& c = RedirectCache();
  if (c.loaded) {
    if (DeviceRedirectsChanged()) DeviceTemplateWrite();
    if (SymbolRedirectsChanged()) SymbolTemplateWrite();
  }
  c = RedirectCatalogue{};
}

}  // namespace circuit
