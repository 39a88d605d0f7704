// The device type resolution of a pasted block's devices over the redirection catalogue.
#include "blocks/device_type_resolve.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <cstdio>
#include <string>
#include <vector>

#include "blockfiles/block_shared_operations.h"
#include "blocks/block_devices.h"
#include "blocks/block_symbols.h"
#include "blocks/redirect_catalogue.h"
#include "cp1250.h"
#include "packed_field.h"
#include "frame/frame_utils.h"
#include "plans/device_appended_types.h"
#include "plans/device_edit.h"
#include "stores/apparatus.h"
#include "stores/catalogue_records.h"

using namespace modulekit;
using namespace modulelib;

namespace circuit {

namespace {

constexpr int32_t kTypeNameBytes = 37;
constexpr int32_t kDataTextBytes = 63;
constexpr size_t kDataTextPart = 20;

int32_t LastUsedSymbol() {
  const ApparatusSymbolBlock& b = Apparatus().symbols;
  for (int32_t i = kApparatusSymbols - 1; i >= 0; --i)
    if (b.symbol[i].symbolNumber > 0) return i + 1;
  return 0;
}

int32_t LastUsedTerminal() {
  const ApparatusTerminalBlock& b = Apparatus().terminals;
  for (int32_t i = kApparatusTerminals - 1; i >= 0; --i)
    if (b.point[i].placement > 0) return i + 1;
  return 0;
}

// The pairing of the used symbols among the first `used` records with the entries of
// `entries` (count `count`): pair[i] the record that entry i takes, -1 none. False when
// a used symbol has no entry.
bool SymbolsPair(const ApparatusSymbolBlock& b, int32_t used, const DeviceTypeSymbolEntry* entries, int32_t count,
                 std::array<int16_t, 250>& pair) {
  pair.fill(-1);
  for (int32_t i = 0; i < used && i < kApparatusSymbols; ++i) {
    const int16_t number = b.symbol[i].symbolNumber;
    if (number <= 0) continue;
    int32_t entry = -1;
    if (i < count && entries[i].value == number && pair[static_cast<size_t>(i)] < 0) entry = i;
    for (int32_t k = 0; k < count && entry < 0; ++k)
      if (entries[k].value == number && pair[static_cast<size_t>(k)] < 0) entry = k;
    if (entry < 0) return false;
    pair[static_cast<size_t>(entry)] = static_cast<int16_t>(i);
  }
  return true;
}

// The three tab-separated texts of a data text; one beginning with "?" counts as empty.
std::array<std::string, 3> DataTexts(const char* text, size_t size) {
  std::array<std::string, 3> parts;
  const std::string whole(text, strnlen(text, size));
  size_t from = 0;
  for (size_t k = 0; k < parts.size() && from <= whole.size(); ++k) {
    const size_t tab = whole.find('\t', from);
    std::string part = whole.substr(from, tab == std::string::npos ? std::string::npos : tab - from);
    if (part.size() > kDataTextPart) part.resize(kDataTextPart);
    if (!part.empty() && part[0] == '?') part.clear();
    parts[k] = part;
    if (tab == std::string::npos) break;
    from = tab + 1;
  }
  return parts;
}

std::array<std::string, 3> CatalogueDataTexts(int32_t data) {
  const CatalogueDataEntry* d = CatalogueData(data);
  return d ? DataTexts(d->name, sizeof d->name) : std::array<std::string, 3>{};
}

std::string TypeNameOf(int32_t type) {
  const CatalogueTypeEntry* t = CatalogueType(type);
  return t ? std::string(t->name, strnlen(t->name, sizeof t->name)) : std::string();
}

class DeviceTry {
 public:
  DeviceTry(const ApparatusSymbolBlock& stored, int32_t symbols, int32_t terminals)
      : stored_(stored), symbols_(symbols), terminals_(terminals) {}

  // The type tried on the current device from its stored state: true with the counts
  // set when it fits.
  bool Try(int32_t type) {
    if (!Plausible(type)) return false;
    ApparatusStore& s = Apparatus();
    int32_t c = type, symbolCount = symbols_, terminalCount = terminals_;
    if (symbols_ >= 1) {
      Restore();
      TypeSymbolsTry(&c, &symbolCount);
      if (c == -1) return false;
    }
    if (terminals_ > 0) {
      TypeTerminalsApply(&c, &terminalCount);
      if (c == -1) {
        Restore();
        return false;
      }
    }
    if (symbols_ == 0 && terminals_ > 0) TypeSymbolsTry(&c, &symbolCount);
    s.record.symbolCount = static_cast<int16_t>(symbolCount);
    s.record.terminalCount = static_cast<int16_t>(terminalCount);
    return true;
  }

  void Restore() { std::memcpy(&Apparatus().symbols, &stored_, sizeof stored_); }
  void RestoreCounts() {
    Apparatus().record.symbolCount = static_cast<int16_t>(symbols_);
    Apparatus().record.terminalCount = static_cast<int16_t>(terminals_);
  }

 private:
  // A quick look at the catalogue's tables before the device's records are touched:
  // the whole catalogue may be tried three times for every device.
  bool Plausible(int32_t type) const {
    const CatalogueTypeEntry* t = CatalogueType(type);
    if (!t) return false;
    if (terminals_ > 0 && t->terminalCount < usedTerminals_) return false;
    if (symbols_ < 1) return true;
    const auto& all = RedirectCache().typeSymbols;
    const size_t first = static_cast<size_t>(std::max(t->firstSymbol, 0));
    const int32_t count = std::min<int32_t>(t->symbolCount, 250);
    if (first + static_cast<size_t>(std::max(count, 0)) > all.size()) return false;
    std::array<int16_t, 250> pair;
    return SymbolsPair(stored_, usedSymbols_, all.data() + first, count, pair);
  }

  const ApparatusSymbolBlock& stored_;
  int32_t symbols_, terminals_;
  int32_t usedSymbols_ = LastUsedSymbolOf();
  int32_t usedTerminals_ = LastUsedTerminal();

  int32_t LastUsedSymbolOf() const {
    for (int32_t i = kApparatusSymbols - 1; i >= 0; --i)
      if (stored_.symbol[i].symbolNumber > 0) return i + 1;
    return 0;
  }
};

bool NamesContain(const std::string& a, const std::string& b) {
  return a.find(b) != std::string::npos || b.find(a) != std::string::npos;
}

}  // namespace

int32_t FitSymbolsToCatalogueType(int32_t usedSymbols) {
  ApparatusSymbolBlock& b = Apparatus().symbols;
  const DeviceTypeSymbolList& list = CatalogueRecords().symbols;
  const int32_t count = std::clamp<int32_t>(list.count, 0, kApparatusSymbols);
  usedSymbols = std::clamp<int32_t>(usedSymbols, 0, kApparatusSymbols);
  // The slots behind the used ones take part in no numbering.
  for (int32_t i = usedSymbols; i < kApparatusSymbols; ++i) b.symbol[i].kept6 = 0;
  std::array<int16_t, 250> pair;
  if (!SymbolsPair(b, usedSymbols, list.entry, count, pair)) return 1;
  HGLOBAL memory = nullptr;
  auto* old = static_cast<ApparatusSymbolBlock*>(TarvoMemLock(&memory, sizeof(ApparatusSymbolBlock)));
  if (!old) return 1;
  std::memcpy(old, &b, sizeof b);
  std::memset(b.symbol, 0, sizeof b.symbol);
  for (int32_t i = 0; i < count; ++i) {
    ApparatusSymbolRecord& slot = b.symbol[i];
    if (pair[static_cast<size_t>(i)] >= 0) slot = old->symbol[pair[static_cast<size_t>(i)]];
    SymbolEntryToRecord(list.entry[i], slot);
  }
  TarvoMemFree(&memory);
  return 0;
}

int32_t TypeSymbolsTry(int32_t* type, int32_t* symbolCount) {
  TypeSymbolsFetch(*type);
  if (FitSymbolsToCatalogueType(LastUsedSymbol()) != 0) {
    *type = -1;
    return 0;
  }
  *symbolCount = std::clamp<int32_t>(CatalogueRecords().symbols.count, 0, kApparatusSymbols);
  return 0;
}

int32_t TypeTerminalsApply(int32_t* type, int32_t* terminalCount) {
  const int32_t used = LastUsedTerminal();
  TypeTerminalsFetch(*type);
  const uint8_t* list = DeviceTypeTerminalList();
  int16_t count = 0;
  std::memcpy(&count, list, sizeof count);
  const int32_t entries = std::clamp<int32_t>(count, 0, kApparatusTerminals);
  if (entries < used) {
    *type = -1;
    return 0;
  }
  *terminalCount = entries;
  ApparatusTerminalBlock& b = Apparatus().terminals;
  for (int32_t i = 0; i < entries; ++i) TerminalEntryToRecord(list + 8 + kTypeTerminalEntrySize * i, b.point[i]);
  return 0;
}

int32_t TypeDataCheck(int32_t type, int32_t* data) {
  const auto& datas = RedirectCache().datas;
  if (*data < 1 || static_cast<size_t>(*data) > datas.size()) {
    *data = -1;
    return 0;
  }
  const CatalogueDataEntry& d = datas[static_cast<size_t>(*data - 1)];
  if (d.exists && d.ownerType != type) *data = -1;
  return 0;
}

int32_t DeviceTypeResolve(int32_t device, int32_t part, int32_t* type, int32_t* data, const char* typeName,
                          const char* dataText) {
  ApparatusStore& s = Apparatus();
  const int32_t symbols = std::clamp<int32_t>(s.record.symbolCount, 0, kApparatusSymbols);
  const int32_t terminals = std::clamp<int32_t>(s.record.terminalCount, 0, kApparatusTerminals);
  HGLOBAL storedMemory = nullptr;
  auto* stored = static_cast<ApparatusSymbolBlock*>(TarvoMemLock(&storedMemory, sizeof(ApparatusSymbolBlock)));
  if (!stored) return 1;
  std::memcpy(stored, &s.symbols, sizeof s.symbols);
  DeviceTry device_(*stored, symbols, terminals);

  const std::string name(typeName, strnlen(typeName, kTypeNameBytes));
  const int32_t storedData = *data;
  const auto texts = storedData < 1 ? std::array<std::string, 3>{} : DataTexts(dataText, kDataTextBytes);
  const auto& types = RedirectCache().types;
  const int32_t typeCount = static_cast<int32_t>(types.size());

  int32_t T = *type, D = *data, found = -1;
  uint8_t flags = 0;
  bool searchAll = false;
  if (T >= 1 && CatalogueType(T) && TypeNameOf(T) == name && device_.Try(T)) found = T, flags = 0x68;
  if (found < 0) {
    searchAll = T < 1;
    struct Pass {
      uint8_t flags;
      bool (*accepts)(const std::string&, const std::string&);
    };
    const Pass passes[] = {
        {0x28, [](const std::string& a, const std::string& b) { return a == b; }},
        {0x18, [](const std::string& a, const std::string& b) { return NamesContain(a, b); }},
        {0x08, [](const std::string&, const std::string&) { return true; }},
    };
    for (const Pass& pass : passes) {
      if (searchAll && pass.flags != 0x08) continue;
      for (int32_t e = 1; e <= typeCount && found < 0; ++e) {
        if (e == T || !CatalogueType(e) || !pass.accepts(TypeNameOf(e), name)) continue;
        if (device_.Try(e)) found = e, flags = pass.flags;
      }
      if (found >= 0) break;
    }
  }

  if (found >= 0) {
    T = found;
    if (D >= 1) {
      TypeDataCheck(found, &D);
      if (D >= 1 && CatalogueDataTexts(D) == texts) {
        flags |= kTypeDataNumber | kTypeDataTexts;
      } else {
        D = -1;
        const auto& datas = RedirectCache().datas;
        for (size_t k = 0; k < datas.size(); ++k) {
          const int32_t n = static_cast<int32_t>(k + 1);
          if (!datas[k].exists || datas[k].ownerType != found || n == storedData) continue;
          if (CatalogueDataTexts(n) == texts) {
            D = n, flags |= kTypeDataTexts;
            break;
          }
        }
      }
    } else if (searchAll) {
      D = -1;
      const auto& datas = RedirectCache().datas;
      for (size_t k = 0; k < datas.size() && D < 0; ++k)
        if (datas[k].exists && datas[k].ownerType == found) D = static_cast<int32_t>(k + 1);
    } else {
      D = -1;
    }
  } else {
    T = -1, D = -1;
  }

  DeviceRedirectRow scratch;
  DeviceRedirectRow* row = DeviceRedirectRowFind(device, part);
  if (!row) row = &scratch;
  row->automaticType = static_cast<int16_t>(T);
  row->automaticData = static_cast<int16_t>(D);
  row->automaticFlags = flags;
  row->automaticState = found >= 0 ? 3 : 0;
  row->manualState = 0;

  const int32_t M = row->manualType;
  if (M > 0) {
    row->manualFlags &= kTypeSwitchedOff;
    row->manualState = 1;
    if (!(row->manualFlags & kTypeSwitchedOff)) {
      HGLOBAL autoMemory = nullptr;
      ApparatusSymbolBlock* automatic = nullptr;
      const int16_t autoSymbols = s.record.symbolCount, autoTerminals = s.record.terminalCount;
      if (found >= 0) {
        automatic = static_cast<ApparatusSymbolBlock*>(TarvoMemLock(&autoMemory, sizeof(ApparatusSymbolBlock)));
        if (!automatic) {
          TarvoMemFree(&storedMemory);
          return 1;
        }
        std::memcpy(automatic, &s.symbols, sizeof s.symbols);
        device_.Restore();
        device_.RestoreCounts();
      }
      if (!device_.Try(M)) {
        if (automatic) {
          std::memcpy(&s.symbols, automatic, sizeof s.symbols);
          s.record.symbolCount = autoSymbols;
          s.record.terminalCount = autoTerminals;
        } else {
          device_.Restore();
          device_.RestoreCounts();
        }
        row->manualState = 5;
      } else {
        uint8_t manual = M == found ? 0x48 : 0x08;
        const std::string target = TypeNameOf(M);
        if (target == name) {
          manual |= kTypeSameName;
        } else if (NamesContain(target, name)) {
          manual |= kTypeNameContained;
        }
        T = M;
        row->manualState = 3;
        int32_t manualData = row->manualData > 0 ? row->manualData : -1;
        if (manualData > 0) TypeDataCheck(M, &manualData);
        if (manualData > 0) {
          manual |= kTypeDataNumber;
          if (CatalogueDataTexts(manualData) == texts) manual |= kTypeDataNumber | kTypeDataTexts;
          D = manualData;
          row->automaticState &= static_cast<uint8_t>(~2);
        }
        row->manualFlags = manual;
      }
      if (autoMemory) TarvoMemFree(&autoMemory);
    }
  }
  *type = T;
  *data = D;
  TarvoMemFree(&storedMemory);
  return 0;
}

namespace {

// The symbol each raster point entry of a device symbol named when the block was read
// (its 1-based place in the device's table as read). The resolution may move the
// symbols into the order of their type; every run starts from the table as read, so
// the entries are mapped from these again each time.
struct ReadSymbolSlots {
  const BlockSymbolPosition* table = nullptr;
  int32_t count = 0;
  std::vector<int32_t> index;
};
ReadSymbolSlots g_ReadSlots;

void ReadSymbolSlotsTake(const BlockDeviceTables& t) {
  g_ReadSlots.table = t.positions;
  g_ReadSlots.count = std::max(t.positionCount, 0);
  g_ReadSlots.index.assign(static_cast<size_t>(g_ReadSlots.count), 0);
  for (int32_t p = 0; p < g_ReadSlots.count && t.positions; ++p) g_ReadSlots.index[p] = t.positions[p].index;
}

// The used symbols of the device as read numbered 1, 2, ... in their slot bytes and
// marked placed; `readIndex[n]` keeps the place of slot n in the table as read.
int32_t UsedSymbolsNumber(BlockDeviceEntry& d, std::array<int32_t, kApparatusSymbols + 1>& readIndex) {
  int32_t n = 0;
  for (int32_t k = 0; k < kApparatusSymbols; ++k) {
    ApparatusSymbolRecord& symbol = d.symbols.symbol[k];
    if (symbol.symbolNumber <= 0) continue;
    symbol.kept6 = static_cast<uint8_t>(++n);
    symbol.placed = 2;
    readIndex[n] = k + 1;
  }
  return n;
}

// The raster point entries of the device's symbols follow their symbols to the places
// the resolution gave them.
void SymbolPositionsFollow(const BlockDeviceTables& t, const BlockDeviceEntry& d, int32_t used,
                           const std::array<int32_t, kApparatusSymbols + 1>& readIndex) {
  std::array<int32_t, kApparatusSymbols + 1> newIndex{};
  for (int32_t k = 0; k < kApparatusSymbols; ++k) {
    const ApparatusSymbolRecord& symbol = d.symbols.symbol[k];
    const int32_t slot = symbol.kept6;
    if (symbol.symbolNumber > 0 && slot >= 1 && slot <= used) newIndex[readIndex[slot]] = k + 1;
  }
  for (int32_t p = 0; p < g_ReadSlots.count; ++p) {
    BlockSymbolPosition& position = t.positions[p];
    if (position.device != d.deviceId || position.kind != 0) continue;
    const int32_t read = g_ReadSlots.index[p];
    if (read >= 1 && read <= kApparatusSymbols && newIndex[read] > 0) position.index = newIndex[read];
  }
}

// The ids a resolution gave (0 none) written into a device's or a part's fields, the
// type text its type's name ("Típus nélkül" without a type) and the construction text
// that of the construction when there is one (else the text as read stays).
// The numbers go into fields of packed records: their bytes are copied.
void ResolvedFieldsSet(int32_t type, int32_t data, int16_t* typeId, int16_t* dataId, char* typeText, size_t typeSize,
                       char* dataText, size_t dataSize) {
  PackedStore(typeId, static_cast<int16_t>(std::max(type, 0)));
  PackedStore(dataId, static_cast<int16_t>(std::max(data, 0)));
  std::memset(typeText, 0, typeSize);
  if (type > 0) {
    CatalogueTypeName(type, typeText, typeSize);
  } else {
    std::snprintf(typeText, typeSize, "%s", static_cast<const char*>("Típus nélkül"_cp));
  }
  if (data > 0) {
    std::memset(dataText, 0, dataSize);
    CatalogueDataText(data, dataText, dataSize);
  }
}

// The symbol and terminal tables of the device as the work began, from the module's
// memory.
class DeviceTablesCopy {
 public:
  DeviceTablesCopy() {
    symbols_ = static_cast<ApparatusSymbolBlock*>(TarvoMemLock(&symbolMemory_, sizeof(ApparatusSymbolBlock)));
    terminals_ = symbols_ ? static_cast<ApparatusTerminalBlock*>(
                                TarvoMemLock(&terminalMemory_, sizeof(ApparatusTerminalBlock)))
                          : nullptr;
  }
  ~DeviceTablesCopy() {
    if (symbolMemory_) TarvoMemFree(&symbolMemory_);
    if (terminalMemory_) TarvoMemFree(&terminalMemory_);
  }
  DeviceTablesCopy(const DeviceTablesCopy&) = delete;
  DeviceTablesCopy& operator=(const DeviceTablesCopy&) = delete;
  bool Taken() const { return symbols_ && terminals_; }
  void From(const ApparatusStore& s) {
    std::memcpy(symbols_, &s.symbols, sizeof s.symbols);
    std::memcpy(terminals_, &s.terminals, sizeof s.terminals);
  }
  void Into(ApparatusStore& s) const {
    std::memcpy(&s.symbols, symbols_, sizeof s.symbols);
    std::memcpy(&s.terminals, terminals_, sizeof s.terminals);
  }
  const ApparatusSymbolBlock* symbols() const { return symbols_; }
  const ApparatusTerminalBlock* terminals() const { return terminals_; }

 private:
  HGLOBAL symbolMemory_ = nullptr, terminalMemory_ = nullptr;
  ApparatusSymbolBlock* symbols_ = nullptr;
  ApparatusTerminalBlock* terminals_ = nullptr;
};

// The symbols (or terminals) the parts of the backup hold together, one part left out.
int32_t PartsTotal(const AppendedTypesState& a, int32_t parts, int32_t except, bool terminals) {
  int32_t total = 0;
  for (int32_t k = 0; k < parts; ++k)
    if (k != except) total += terminals ? a.terminals->count[k] : a.symbols->count[k];
  return total;
}

constexpr int32_t kMultiPartResolved = 0, kMultiPartFailed = 1, kMultiPartOwnKept = 2;

// A device with a part list, the current device: its own rows and then each part in
// turn, up to the first slot without a type, take the type their resolution gives, each
// only while the device stays within 248 symbols and 510 terminals in all (a part or
// its own rows that would pass them keep theirs as read); the device's tables are joined
// again from the parts afterwards. The type and data of its own rows go into `type` and
// `data`. kMultiPartOwnKept when its own rows keep their type (nothing left to write),
// kMultiPartFailed when a resolution or a working copy had no memory.
int32_t MultiPartResolve(int32_t device, const ApparatusRecord& stored, int32_t* type, int32_t* data) {
  ApparatusStore& s = Apparatus();
  ApparatusRecord& r = s.record;
  // Without the parts' backup the parts cannot be told apart: the device stays as read.
  if (SaveDevicePartsBackup() != 0) return kMultiPartOwnKept;
  struct BackupFree {
    ~BackupFree() { FreeDevicePartsBackup(); }
  } backupFree;
  DeviceTablesCopy work;
  if (!work.Taken()) return kMultiPartFailed;
  const AppendedTypesState& a = AppendedTypes();
  const int32_t parts = AppendedTypeCount(r);
  const int32_t ownSymbols = std::clamp<int32_t>(r.tableAStart, 0, kApparatusSymbols);
  const int32_t ownTerminals = std::clamp<int32_t>(r.tableBStart, 0, kApparatusTerminals);
  work.From(s);
  // The device's own rows alone, the parts' rows kept in the backup.
  for (int32_t k = ownSymbols; k < kApparatusSymbols; ++k) std::memset(&s.symbols.symbol[k], 0, sizeof s.symbols.symbol[k]);
  for (int32_t k = ownTerminals; k < kApparatusTerminals; ++k)
    std::memset(&s.terminals.point[k], 0, sizeof s.terminals.point[k]);
  r.symbolCount = static_cast<int16_t>(ownSymbols);
  r.terminalCount = static_cast<int16_t>(ownTerminals);
  if (DeviceTypeResolve(device, -1, type, data, stored.typeText, stored.nominal) != 0) return kMultiPartFailed;
  int32_t result = kMultiPartResolved;
  if (*type < 1 || r.symbolCount + PartsTotal(a, parts, -1, false) > kApparatusSymbols ||
      r.terminalCount + PartsTotal(a, parts, -1, true) > kApparatusTerminals) {
    work.Into(s);
    r.symbolCount = static_cast<int16_t>(ownSymbols);
    r.terminalCount = static_cast<int16_t>(ownTerminals);
    // A device whose own rows found no type is told so, as a device without parts is.
    if (*type >= 1) result = kMultiPartOwnKept;
  }
  r.tableAStart = r.symbolCount;
  r.tableBStart = r.terminalCount;
  work.From(s);
  for (int32_t k = 0; k < parts; ++k) {
    // A part of a qualified manufacturer database keeps its own type and rows.
    if (r.groupManufacturer[k][0] != 0) continue;
    std::memcpy(s.symbols.symbol, a.symbols->part[k].symbol, sizeof s.symbols.symbol);
    std::memcpy(s.terminals.point, a.terminals->part[k].point, sizeof s.terminals.point);
    r.symbolCount = static_cast<int16_t>(a.symbols->count[k]);
    r.terminalCount = static_cast<int16_t>(a.terminals->count[k]);
    int32_t partType = stored.groupType[k], partData = stored.groupSecond[k];
    if (DeviceTypeResolve(device, k, &partType, &partData, stored.groupTypeText[k], stored.groupNominal[k]) != 0)
      return kMultiPartFailed;
    if (partType < 1) continue;
    const int32_t symbols = std::clamp<int32_t>(r.symbolCount, 0, kApparatusSymbols);
    const int32_t terminals = std::clamp<int32_t>(r.terminalCount, 0, kApparatusTerminals);
    if (r.tableAStart + PartsTotal(a, parts, k, false) + symbols > kApparatusSymbols ||
        r.tableBStart + PartsTotal(a, parts, k, true) + terminals > kApparatusTerminals)
      continue;
    std::memcpy(a.symbols->part[k].symbol, s.symbols.symbol, sizeof s.symbols.symbol);
    std::memcpy(a.terminals->part[k].point, s.terminals.point, sizeof s.terminals.point);
    a.symbols->count[k] = symbols;
    a.terminals->count[k] = terminals;
    r.tableA[k] = static_cast<int16_t>(symbols);
    r.tableB[k] = static_cast<int16_t>(terminals);
    ResolvedFieldsSet(partType, partData, &r.groupType[k], &r.groupSecond[k], r.groupTypeText[k],
                      sizeof r.groupTypeText[k], r.groupNominal[k], sizeof r.groupNominal[k]);
  }
  RestoreDevicePartsBackup(work.symbols(), work.terminals());
  return result;
}

}  // namespace

int32_t RefreshBlockDeviceTypes() {
  BlockDeviceTables* t = BlockDevices();
  if (!t || !t->devices) return 0;
  ReadSymbolSlotsTake(*t);
  return BlockDevicesRedirectApply();
}

int32_t BlockDevicesRedirectApply() {
  BlockDeviceTables* t = BlockDevices();
  if (!t || !t->devices) return 0;
  if (g_ReadSlots.table != t->positions || g_ReadSlots.count != std::max(t->positionCount, 0)) ReadSymbolSlotsTake(*t);
  ApparatusStore& current = Apparatus();
  const int32_t count = std::clamp(t->deviceCount, 0, kBlockDevices);
  for (int32_t i = 0; i < count; ++i) {
    BlockDeviceEntry& d = t->devices[i];
    d.record = d.stored;
    d.symbols = d.storedSymbols;
    for (ApparatusSymbolRecord& symbol : d.symbols.symbol)
      if (symbol.symbolNumber > 0)
        symbol.symbolNumber = static_cast<int16_t>(BlockSymbolNumberRedirect(symbol.symbolNumber));
    std::array<int32_t, kApparatusSymbols + 1> readIndex{};
    const int32_t used = UsedSymbolsNumber(d, readIndex);
    if (d.stored.manufacturer[0] != 0) {
      // A device of a manufacturer's database takes its type's lists from there; one whose
      // database does not open keeps the lists it came with.
      if (d.stored.typeNumber > 0 && d.stored.groupType[0] <= 0) {
        current.record = d.record;
        current.symbols = d.symbols;
        current.terminals = d.terminals;
        char manufacturer[sizeof d.stored.manufacturer + 1] = {};
        std::memcpy(manufacturer, d.stored.manufacturer, sizeof d.stored.manufacturer);
        if (LoadCatalogueTypeLists(manufacturer, d.stored.typeNumber) == 0) {
          d.record = current.record;
          d.symbols = current.symbols;
          d.terminals = current.terminals;
        }
      }
      SymbolPositionsFollow(*t, d, used, readIndex);
      continue;
    }
    current.record = d.record;
    current.symbols = d.symbols;
    current.terminals = d.terminals;
    int32_t type = d.stored.typeNumber, data = d.stored.secondNumber;
    const int32_t resolved = d.stored.groupType[0] > 0
                                 ? MultiPartResolve(i, d.stored, &type, &data)
                                 : DeviceTypeResolve(i, -1, &type, &data, d.stored.typeText, d.stored.nominal);
    if (resolved == kMultiPartFailed) return 1;
    d.record = current.record;
    d.symbols = current.symbols;
    d.terminals = current.terminals;
    SymbolPositionsFollow(*t, d, used, readIndex);
    if (resolved == kMultiPartOwnKept) continue;
    ResolvedFieldsSet(type, data, &d.record.typeNumber, &d.record.secondNumber, d.record.typeText,
                      sizeof d.record.typeText, d.record.nominal, sizeof d.record.nominal);
  }
  return 0;
}

}  // namespace circuit
