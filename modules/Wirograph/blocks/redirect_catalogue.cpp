// The redirection catalogue's load from the device catalogue and the circuit symbol
// database, and its release with the template files written when a redirection changed.
#include "blocks/redirect_catalogue.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "blocks/block_devices.h"
#include "blocks/block_dialog_positions.h"
#include "blocks/redirect_templates.h"
#include "frame/ell.h"
#include "frame/module_shell.h"
#include "qualified_db.h"
#include "segbase.h"
#include "stores/field_database.h"
#include "symbols/symbol_graphics.h"

using namespace modulekit;
using namespace modulelib;

namespace circuit {

namespace {

constexpr int kTypeLevel = 3;
constexpr int kDataLevel = 4;
constexpr int kSymbolLevel = 1;
constexpr int kDataSymbolLevel = 2;
constexpr int kSymbolUnit = 4;

// The open project's data folder, where the module opens its circuit symbol database
// and where the project keeps its own device catalogue (in a utility project the
// utility's central folder); before a project is open the installation's data folder.
std::string DataPath(const char* name) {
  const char* folder = FieldProject().dataDirectory;
  const bool rooted = folder[0] == '\\' || (folder[0] && folder[1] == ':');
  const ApplDllVezMu* host = ModuleHost();
  return std::string(rooted || !host ? "" : host->InstallationRoot) + folder + name;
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

// The circuit symbol database: unit 4 as the module's data start opened it, else the
// same data folder's Rezevovo.Msf opened for the load (`opened` then says to close it).
int SymbolUnit(bool* opened) {
  *opened = false;
  if (Slots(kSymbolUnit, kSymbolLevel) > 0) return kSymbolUnit;
  const int unit = OpenReadOnly("Rezevovo.Msf");
  *opened = unit >= 0;
  return unit;
}

class SymbolUnitUse {
 public:
  SymbolUnitUse() : unit_(SymbolUnit(&opened_)) {}
  ~SymbolUnitUse() {
    if (opened_) DataBaseUnitClose(unit_);
  }
  SymbolUnitUse(const SymbolUnitUse&) = delete;
  SymbolUnitUse& operator=(const SymbolUnitUse&) = delete;
  int unit() const { return unit_; }

 private:
  bool opened_ = false;
  int unit_ = -1;
};

// The unit of the qualified circuit symbol database; -1 while none is open.
int QualifiedSymbolUnit() {
  const Ell* ell = ModuleEll();
  if (!ell || !ell->QualifiedTable) return -1;
  const auto* table = reinterpret_cast<const QualifiedDatabaseTable*>(ell->QualifiedTable);
  const int32_t unit = table->Symbol[0].Unit;
  return unit >= 17 && unit <= 127 ? unit : -1;
}

void SymbolEntriesAdd(int unit, int slots, int16_t dataOffset) {
  RedirectCatalogue& c = RedirectCache();
  for (int e = 1; e <= slots; ++e) {
    CatalogueSymbolEntry s;
    if (unit >= 0 && HasSegments(unit, kSymbolLevel, e)) {
      s.exists = 1;
      DataBaseNameRead(unit, kSymbolLevel, e, s.name, sizeof s.name - 1);
      int16_t values[1] = {};
      DataBaseJellemzoRead(unit, kSymbolLevel, e, values, 1);
      s.dataNumber = values[0] > 0 ? static_cast<int16_t>(values[0] + dataOffset) : -1;
    }
    c.symbols.push_back(s);
  }
}

// The highest level-2 slot that has segments.
int LastDataSlot(int unit) {
  for (int e = Slots(unit, kDataSymbolLevel); e >= 1; --e)
    if (HasSegments(unit, kDataSymbolLevel, e)) return e;
  return 0;
}

// Data entries 1..last of a database: filled for the data numbers that a symbol of
// [firstSymbol, lastSymbol) names.
void SymbolDataEntriesAdd(int unit, int last, int32_t offset, size_t firstSymbol, size_t lastSymbol) {
  RedirectCatalogue& c = RedirectCache();
  for (int n = 1; n <= last; ++n) {
    CatalogueSymbolDataEntry d;
    for (size_t i = firstSymbol; i < lastSymbol && i < c.symbols.size(); ++i) {
      const CatalogueSymbolEntry& s = c.symbols[i];
      if (!s.exists || s.dataNumber != n + offset) continue;
      d.exists = 1;
      DataBaseNameRead(unit, kDataSymbolLevel, n, d.name, sizeof d.name - 1);
      std::memcpy(d.symbolName, s.name, sizeof d.symbolName);
      SymbolDataRecordRead(unit, n, d.data);
      break;
    }
    c.symbolDatas.push_back(d);
  }
}

}  // namespace

RedirectCatalogue& RedirectCache() {
  static RedirectCatalogue cache;
  return cache;
}

bool SourceSymbolRead(int32_t number, char* name, int16_t* frame, char* frameName, SymbolDataRecord* data) {
  std::memset(name, 0, 36);
  std::memset(frameName, 0, 36);
  *frame = 0;
  if (number < 1 || number > kCatalogueSymbols) return false;
  const bool qualified = number > kCatalogueOwnSymbols;
  const SymbolUnitUse own;
  const int unit = qualified ? QualifiedSymbolUnit() : own.unit();
  const int element = qualified ? number - kCatalogueOwnSymbols : number;
  if (unit < 0 || !HasSegments(unit, kSymbolLevel, element)) return false;
  DataBaseNameRead(unit, kSymbolLevel, element, name, 35);
  int16_t values[1] = {};
  DataBaseJellemzoRead(unit, kSymbolLevel, element, values, 1);
  if (values[0] <= 0) return true;
  *frame = static_cast<int16_t>(values[0] + (qualified ? kCatalogueOwnSymbolDatas : 0));
  DataBaseNameRead(unit, kDataSymbolLevel, values[0], frameName, 35);
  if (data) SymbolDataRecordRead(unit, values[0], *data);
  return true;
}

void OpenDeviceMsfDatabase() {
  RedirectCatalogue& c = RedirectCache();
  c.types.clear();
  c.datas.clear();
  c.typeSymbols.clear();
  c.typeTerminals.clear();
  const int unit = OpenReadOnly("Keszulek.Msf");
  if (unit >= 0) {
    const int types = Slots(unit, kTypeLevel);
    c.types.resize(static_cast<size_t>(types));
    DeviceTypeSymbolList& symbols = CatalogueRecords().symbols;
    const uint8_t* terminals = DeviceTypeTerminalList();
    for (int e = 1; e <= types; ++e) {
      CatalogueTypeEntry& t = c.types[static_cast<size_t>(e - 1)];
      t.exists = HasSegments(unit, kTypeLevel, e) ? 1 : 0;
      if (!t.exists) continue;
      DataBaseNameRead(unit, kTypeLevel, e, t.name, sizeof t.name - 1);
      DeviceTypeList248Read(unit, e);
      DeviceTypeListRead(unit, e);
      const int16_t symbolCount = std::clamp<int16_t>(symbols.count, 0, 250);
      int16_t terminalCount = 0;
      std::memcpy(&terminalCount, terminals, sizeof terminalCount);
      terminalCount = std::clamp<int16_t>(terminalCount, 0, 510);
      t.symbolCount = symbolCount;
      t.terminalCount = terminalCount;
      t.firstSymbol = static_cast<int32_t>(c.typeSymbols.size());
      t.firstTerminal = static_cast<int32_t>(c.typeTerminals.size());
      c.typeSymbols.insert(c.typeSymbols.end(), symbols.entry, symbols.entry + symbolCount);
      for (int16_t i = 0; i < terminalCount; ++i) {
        TypeTerminalEntry entry;
        std::memcpy(entry.bytes, terminals + 8 + kTypeTerminalEntrySize * static_cast<size_t>(i), sizeof entry.bytes);
        c.typeTerminals.push_back(entry);
      }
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
    // The list buffers are the module's: nothing of the last type read stays in them.
    TypeSymbolsFetch(0);
    TypeTerminalsFetch(0);
  }
  if (c.types.size() < static_cast<size_t>(kCatalogueTypeSlots)) c.types.resize(kCatalogueTypeSlots);
  DeviceTemplateRead();
}

void SymbolCatalogueLoad() {
  RedirectCatalogue& c = RedirectCache();
  c.symbols.clear();
  {
    const SymbolUnitUse own;
    if (own.unit() >= 0) SymbolEntriesAdd(own.unit(), std::min(Slots(own.unit(), kSymbolLevel), kCatalogueOwnSymbols), 0);
  }
  // The own symbols' redirections are read before the qualified ones join the table.
  c.symbols.resize(kCatalogueOwnSymbols);
  SymbolTemplateRead();
  if (const int qualified = QualifiedSymbolUnit(); qualified >= 0)
    SymbolEntriesAdd(qualified, std::min(Slots(qualified, kSymbolLevel), kCatalogueOwnSymbols),
                     kCatalogueOwnSymbolDatas);
  c.symbols.resize(kCatalogueSymbols);
}

void SymbolDataCatalogueLoad() {
  RedirectCatalogue& c = RedirectCache();
  c.symbolDatas.clear();
  {
    const SymbolUnitUse own;
    if (own.unit() >= 0)
      SymbolDataEntriesAdd(own.unit(), std::min(LastDataSlot(own.unit()), kCatalogueOwnSymbolDatas), 0, 0,
                           kCatalogueOwnSymbols);
  }
  c.symbolDatas.resize(kCatalogueOwnSymbolDatas);
  if (const int qualified = QualifiedSymbolUnit(); qualified >= 0)
    SymbolDataEntriesAdd(qualified, LastDataSlot(qualified), kCatalogueOwnSymbolDatas, kCatalogueOwnSymbols,
                         kCatalogueSymbols);
}

void TypeSymbolsFetch(int32_t type) {
  const RedirectCatalogue& c = RedirectCache();
  DeviceTypeSymbolList& list = CatalogueRecords().symbols;
  std::memset(&list, 0, sizeof list);
  const CatalogueTypeEntry* t = CatalogueType(type);
  if (!t || t->symbolCount <= 0) return;
  const size_t first = static_cast<size_t>(t->firstSymbol);
  const size_t count = std::min<size_t>(static_cast<size_t>(t->symbolCount), 250);
  if (first + count > c.typeSymbols.size()) return;
  list.count = static_cast<int16_t>(count);
  std::memcpy(list.version, "V9.00", 6);
  std::copy(c.typeSymbols.begin() + static_cast<std::ptrdiff_t>(first),
            c.typeSymbols.begin() + static_cast<std::ptrdiff_t>(first + count), list.entry);
}

void TypeTerminalsFetch(int32_t type) {
  const RedirectCatalogue& c = RedirectCache();
  uint8_t* list = DeviceTypeTerminalList();
  std::memset(list, 0, 8 + kTypeTerminalEntrySize * 510 + 1);
  const CatalogueTypeEntry* t = CatalogueType(type);
  if (!t || t->terminalCount <= 0) return;
  const size_t first = static_cast<size_t>(t->firstTerminal);
  const size_t count = std::min<size_t>(static_cast<size_t>(t->terminalCount), 510);
  if (first + count > c.typeTerminals.size()) return;
  const int16_t stored = static_cast<int16_t>(count);
  std::memcpy(list, &stored, sizeof stored);
  std::memcpy(list + 2, "V10.0", 6);
  for (size_t i = 0; i < count; ++i)
    std::memcpy(list + 8 + kTypeTerminalEntrySize * i, c.typeTerminals[first + i].bytes, kTypeTerminalEntrySize);
}

const CatalogueTypeEntry* CatalogueType(int32_t type) {
  const auto& t = RedirectCache().types;
  if (type < 1 || static_cast<size_t>(type) > t.size() || !t[static_cast<size_t>(type - 1)].exists) return nullptr;
  return &t[static_cast<size_t>(type - 1)];
}

const CatalogueDataEntry* CatalogueData(int32_t data) {
  const auto& d = RedirectCache().datas;
  if (data < 1 || static_cast<size_t>(data) > d.size() || !d[static_cast<size_t>(data - 1)].exists) return nullptr;
  return &d[static_cast<size_t>(data - 1)];
}

const CatalogueSymbolEntry* CatalogueSymbol(int32_t symbol) {
  const auto& s = RedirectCache().symbols;
  if (symbol < 1 || static_cast<size_t>(symbol) > s.size() || !s[static_cast<size_t>(symbol - 1)].exists)
    return nullptr;
  return &s[static_cast<size_t>(symbol - 1)];
}

const CatalogueSymbolDataEntry* CatalogueSymbolData(int32_t data) {
  const auto& d = RedirectCache().symbolDatas;
  if (data < 1 || static_cast<size_t>(data) > d.size() || !d[static_cast<size_t>(data - 1)].exists) return nullptr;
  return &d[static_cast<size_t>(data - 1)];
}

void CatalogueTypeName(int32_t type, char* out, size_t size) {
  if (const CatalogueTypeEntry* t = CatalogueType(type); t && size > 0) {
    std::strncpy(out, t->name, size - 1);
    out[size - 1] = 0;
  }
}

void CatalogueDataText(int32_t data, char* out, size_t size) {
  if (const CatalogueDataEntry* d = CatalogueData(data); d && size > 0) {
    std::strncpy(out, d->name, size - 1);
    out[size - 1] = 0;
  }
}

namespace {

bool ManufacturerSet(const uint8_t* reference) { return reference[0] != 0; }

void RowAdd(int32_t device, int32_t part, const char* letterCode, int16_t type, int16_t data,
            const uint8_t* manufacturer) {
  RedirectCatalogue& c = RedirectCache();
  DeviceRedirectRow row;
  row.device = device;
  row.part = part;
  std::memcpy(row.letterCode, letterCode, sizeof row.letterCode - 1);
  row.blockType = type;
  row.blockData = data;
  if (ManufacturerSet(manufacturer)) {
    row.automaticState = kTypeQualified;
  } else {
    if (type >= 1 && static_cast<size_t>(type) <= c.types.size() && c.types[static_cast<size_t>(type - 1)].redirect > 0)
      row.manualType = static_cast<int16_t>(c.types[static_cast<size_t>(type - 1)].redirect);
    if (data >= 1 && static_cast<size_t>(data) <= c.datas.size() && c.datas[static_cast<size_t>(data - 1)].redirect > 0)
      row.manualData = static_cast<int16_t>(c.datas[static_cast<size_t>(data - 1)].redirect);
  }
  c.rows.push_back(row);
}

}  // namespace

void DeviceRedirectRowsBuild() {
  RedirectCatalogue& c = RedirectCache();
  c.rows.clear();
  BlockDeviceTables* tables = BlockDevices();
  if (!tables) return;
  for (int32_t i = 0; i < tables->deviceCount; ++i) {
    const ApparatusRecord& r = tables->devices[i].stored;
    RowAdd(i, -1, r.letterCode, r.typeNumber, r.secondNumber, r.manufacturer);
    for (int32_t k = 0; k < kApparatusGroups && r.groupType[k] > 0; ++k)
      RowAdd(i, k, r.letterCode, r.groupType[k], r.groupSecond[k], r.groupManufacturer[k]);
  }
}

DeviceRedirectRow* DeviceRedirectRowFind(int32_t device, int32_t part) {
  for (DeviceRedirectRow& row : RedirectCache().rows)
    if (row.device == device && row.part == part) return &row;
  return nullptr;
}

void RedirectCacheLoad() {
  RedirectCatalogue& c = RedirectCache();
  if (c.loaded) return;
  SymbolCatalogueLoad();
  SymbolDataCatalogueLoad();
  OpenDeviceMsfDatabase();
  BlockDevicePositionsRead();
  c.loaded = true;
}

void RedirectCacheRelease() {
  RedirectCatalogue& c = RedirectCache();
  if (c.loaded) {
    if (DeviceRedirectsChanged()) DeviceTemplateWrite();
    if (SymbolRedirectsChanged()) SymbolTemplateWrite();
    BlockDevicePositionsWrite();
  }
  c = RedirectCatalogue{};
}

}  // namespace circuit
