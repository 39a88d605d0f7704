// The block's symbols and the targets in effect for a paste.
#include "blocks/block_symbols.h"

#include <cstring>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "blocks/block_devices.h"
#include "blocks/redirect_catalogue.h"
#include "frame/frame_utils.h"
#include "raster/wires/logical_symbols.h"
#include "frame/module_shell.h"
#include "frame/previews.h"
#include "plans/device_placement.h"
#include "plans/symbol_data.h"
#include "stores/apparatus.h"

using namespace modulekit;
using namespace modulelib;

namespace circuit {

namespace {

constexpr int32_t kTextAllFit = 21109;
constexpr int32_t kTextNoSymbols = 21110;
constexpr int32_t kTextSomeLack = 21111;
constexpr int kTextControl = 10502;

HGLOBAL g_Handle = nullptr;
BlockSymbolRecord* g_Table = nullptr;

bool Choose(int32_t chosen, uint8_t chosenFlags, int32_t* target, uint8_t* flags, int32_t* mark) {
  *target = chosen;
  *flags = chosenFlags;
  if (mark) *mark |= 2;
  return true;
}

constexpr uint8_t kFrames = 4;
constexpr uint8_t kPointCount = 2;
constexpr uint8_t kSameNumber = 0x20;
constexpr uint8_t kSameName = 0x10;

int32_t Trunc(float v) { return static_cast<int32_t>(std::trunc(v)); }

bool SameText(const char* a, const char* b, size_t size) { return std::strncmp(a, b, size) == 0; }

// The first data entry (1-based) whose frame has the block frame's name; 0 none, also
// for a frame without name. Block files written before the frame's own name was kept
// carry in its place the name of the first symbol that used the frame: such a name
// finds its entry when no frame has it as its own.
int32_t FrameNamedData(const char* name, size_t size) {
  if (!name[0]) return 0;
  const auto& datas = RedirectCache().symbolDatas;
  for (size_t d = 0; d < datas.size(); ++d)
    if (datas[d].exists && SameText(datas[d].name, name, size)) return static_cast<int32_t>(d + 1);
  for (size_t d = 0; d < datas.size(); ++d)
    if (datas[d].exists && SameText(datas[d].symbolName, name, size)) return static_cast<int32_t>(d + 1);
  return 0;
}

// The first catalogue symbol (1-based) that names data entry `data` (1-based); 0 none.
int32_t FirstSymbolOfData(int32_t data) {
  const auto& symbols = RedirectCache().symbols;
  for (size_t i = 0; i < symbols.size(); ++i)
    if (symbols[i].exists && symbols[i].dataNumber == data) return static_cast<int32_t>(i + 1);
  return 0;
}

// The match of a block symbol against a catalogue symbol's data entry; 0 when the symbol
// or its data entry does not exist.
uint8_t SymbolMatch(int32_t symbol, int32_t catalogueSymbol) {
  const CatalogueSymbolEntry* entry = CatalogueSymbol(catalogueSymbol);
  if (!entry || !CatalogueSymbolData(entry->dataNumber)) return 0;
  return SymbolGeometryMatch(symbol, entry->dataNumber - 1);
}

struct AutomaticTarget {
  int32_t target = 0;
  uint8_t flags = 0;
};

// The data entries walked in table order for the first whose match has all of `bits`
// and that some symbol uses; the name-matched entry takes its place as target when its
// own match has them too.
bool DataWalk(int32_t symbol, uint8_t bits, int32_t nameData, uint8_t nameResult, AutomaticTarget& found) {
  const auto& datas = RedirectCache().symbolDatas;
  for (size_t d = 0; d < datas.size(); ++d) {
    if (!datas[d].exists) continue;
    const uint8_t result = SymbolGeometryMatch(symbol, static_cast<int32_t>(d));
    if ((result & bits) != bits) continue;
    int32_t chosen = static_cast<int32_t>(d + 1);
    if (nameData > 0 && (nameResult & bits) == bits && bits != kSymbolFits) chosen = nameData;
    const int32_t target = FirstSymbolOfData(chosen);
    if (target < 1) continue;
    found = {target, result};
    return true;
  }
  return false;
}

AutomaticTarget AutomaticSymbolTarget(int32_t symbol) {
  const BlockSymbolRecord& s = g_Table[symbol];
  const int32_t own = symbol + 1;
  const CatalogueSymbolEntry* same = CatalogueSymbol(own);
  if (same && SameText(same->name, s.name, sizeof s.name)) {
    const uint8_t result = SymbolMatch(symbol, own);
    if (result & kSymbolFits) return {own, static_cast<uint8_t>(result | kSameNumber | kSameName)};
  }
  const auto& symbols = RedirectCache().symbols;
  for (size_t i = 0; i < symbols.size(); ++i) {
    if (!symbols[i].exists || !SameText(symbols[i].name, s.name, sizeof s.name)) continue;
    const uint8_t result = SymbolMatch(symbol, static_cast<int32_t>(i + 1));
    if (result & kSymbolFits) return {static_cast<int32_t>(i + 1), static_cast<uint8_t>(result | kSameName)};
    break;
  }
  if (same) {
    const uint8_t result = SymbolMatch(symbol, own);
    if (result & kSymbolFits) return {own, static_cast<uint8_t>(result | kSameNumber)};
  }
  int32_t nameData = 0;
  uint8_t nameResult = 0;
  if (const int32_t named = FrameNamedData(s.dataName, sizeof s.dataName); named > 0) {
    nameData = named;
    nameResult = SymbolGeometryMatch(symbol, named - 1);
    if (nameResult & kSymbolFits) {
      if (const int32_t target = FirstSymbolOfData(nameData); target > 0) return {target, nameResult};
    }
  }
  AutomaticTarget found;
  if (DataWalk(symbol, kSymbolFits, 0, 0, found)) return found;
  if (DataWalk(symbol, kFrames | kPointCount, nameData, nameResult, found)) return found;
  if (DataWalk(symbol, kFrames, nameData, nameResult, found)) return found;
  return {};
}

// Scratch record of a catalogue symbol's geometry: the defaults of a symbol without
// data entry, overlaid by its entry when it has one.
SymbolDataRecord CatalogueGeometry(int32_t number) {
  SymbolDataRecord data{};
  SymbolDataDefaults(data);
  if (const CatalogueSymbolEntry* s = CatalogueSymbol(number))
    if (const CatalogueSymbolDataEntry* d = CatalogueSymbolData(s->dataNumber)) data = d->data;
  return data;
}

void GeometryCopy(ApparatusSymbolRecord& record, const SymbolDataRecord& data, int32_t variant) {
  record.terminalTextCount = std::clamp<int16_t>(data.terminalCount, 0, 16);
  FrameGeometryTake(record, data, variant);
}

BlockDeviceEntry* BlockDevice(int32_t device) {
  BlockDeviceTables* t = BlockDevices();
  if (!t || !t->devices || device < 0 || device >= std::min(t->deviceCount, kBlockDevices)) return nullptr;
  return &t->devices[device];
}

}  // namespace

int32_t BlockTextResource(int32_t id) {
  constexpr int32_t kMoved = 37000 - 21100;
  return id > 21100 && id < 21200 ? id + kMoved : id;
}

void BlockTextLoad(int32_t id, const char* fallback, char* out, int size) {
  if (size <= 0) return;
  if (LoadStringA(ModuleResourceInstance(), static_cast<UINT>(BlockTextResource(id)), out, size) > 0) return;
  std::strncpy(out, fallback, static_cast<size_t>(size) - 1);
  out[size - 1] = 0;
}

uint8_t SymbolGeometryMatch(int32_t symbol, int32_t data) {
  const auto& datas = RedirectCache().symbolDatas;
  if (!g_Table || symbol < 0 || symbol >= kBlockSymbols || data < 0 || static_cast<size_t>(data) >= datas.size())
    return 0;
  const BlockSymbolRecord& s = g_Table[symbol];
  if (s.dataPresence <= 0) return 0;
  const SymbolDataRecord& a = s.data;
  const SymbolDataRecord& b = datas[static_cast<size_t>(data)].data;
  for (int v = 0; v < 4; ++v) {
    if (!s.variant[v]) continue;
    if (Trunc(a.x1[v]) != Trunc(b.x1[v]) || Trunc(a.y1[v]) != Trunc(b.y1[v]) || Trunc(a.x2[v]) != Trunc(b.x2[v]) ||
        Trunc(a.y2[v]) != Trunc(b.y2[v]))
      return 0;
  }
  if (a.terminalCount != b.terminalCount) return kFrames;
  const int points = std::clamp<int>(a.terminalCount, 0, 16);
  for (int v = 0; v < 4; ++v) {
    if (!s.variant[v]) continue;
    for (int j = 0; j < points; ++j) {
      const int32_t x = Trunc(a.terminal[j].point[v][0]), y = Trunc(a.terminal[j].point[v][1]);
      bool found = false;
      for (int k = 0; k < points && !found; ++k)
        found = Trunc(b.terminal[k].point[v][0]) == x && Trunc(b.terminal[k].point[v][1]) == y;
      if (!found) return kFrames | kPointCount;
    }
  }
  return kSymbolFits | kFrames | kPointCount;
}

void BlockSymbolsResolve() {
  if (!g_Table) return;
  const RedirectCatalogue& c = RedirectCache();
  for (int32_t n = kBlockOwnSymbols + 1; n <= kBlockSymbols; ++n) {
    BlockSymbolRecord& s = g_Table[n - 1];
    if (!s.used) continue;
    s.automaticFlags |= kSymbolQualified;
    s.automaticTarget = static_cast<int16_t>(n);
  }
  for (int32_t n = 1; n <= kBlockOwnSymbols; ++n) {
    BlockSymbolRecord& s = g_Table[n - 1];
    if (!s.used) continue;
    s.manualFlags = 0;
    if (static_cast<size_t>(n) > c.symbols.size()) continue;
    const int32_t r = c.symbols[static_cast<size_t>(n - 1)].redirect;
    if (r < 1 || static_cast<size_t>(r) > c.symbols.size()) continue;
    s.manualTarget = static_cast<int16_t>(r);
    const int32_t data = c.symbols[static_cast<size_t>(r - 1)].dataNumber;
    if (CatalogueSymbolData(data)) s.manualFlags = SymbolGeometryMatch(n - 1, data - 1);
  }
  for (int32_t n = 1; n <= kBlockOwnSymbols; ++n) {
    BlockSymbolRecord& s = g_Table[n - 1];
    if (!s.used) continue;
    const AutomaticTarget found = AutomaticSymbolTarget(n - 1);
    s.automaticTarget = static_cast<int16_t>(found.target);
    s.automaticFlags = found.flags;
  }
}

void BlockSymbolAssign(int32_t device, int32_t index, int32_t number, int32_t variant) {
  BlockDeviceEntry* d = BlockDevice(device);
  if (!d || index < 0 || index >= kApparatusSymbols) return;
  ApparatusSymbolRecord& record = d->storedSymbols.symbol[index];
  record.symbolNumber = static_cast<int16_t>(number);
  const SymbolDataRecord data = CatalogueGeometry(number);
  std::string name;
  const auto& symbols = RedirectCache().symbols;
  if (number < 1 || static_cast<size_t>(number) > symbols.size()) {
    name.assign(1, '?');
  } else if (const CatalogueSymbolEntry* s = CatalogueSymbol(number)) {
    name.assign(s->name, strnlen(s->name, 8));
  }
  const int points = std::clamp<int>(data.terminalCount, 0, 16);
  for (int j = 0; j < points; ++j) {
    char numberText[16];
    std::snprintf(numberText, sizeof numberText, "%-5i", (index + 1) * 10 + j);
    std::string text(numberText);
    text.erase(text.find_last_not_of(' ') + 1);
    name += "," + text;
  }
  std::memset(record.terminalList, 0, sizeof record.terminalList);
  std::memcpy(record.terminalList, name.data(), std::min(name.size(), sizeof record.terminalList - 1));
  record.rotation = static_cast<int16_t>(variant & 3);
  GeometryCopy(record, data, variant);
}

void BlockSymbolGeometryRefresh(int32_t device, int32_t index, int32_t variant) {
  BlockDeviceEntry* d = BlockDevice(device);
  if (!d || index < 0 || index >= kApparatusSymbols) return;
  ApparatusSymbolRecord& record = d->symbols.symbol[index];
  if (RedirectCache().loaded) {
    GeometryCopy(record, CatalogueGeometry(record.symbolNumber), variant);
    return;
  }
  SymbolFrameRecordLoad(raster::kLogicalSymbolUnit, d->storedSymbols.symbol[index].symbolNumber);
  GeometryCopy(record, CurrentSymbolData(), variant);
}

void CurrentSymbolGeometryRefresh(int32_t index) {
  if (index < 0 || index >= kApparatusSymbols) return;
  ApparatusSymbolRecord& record = Apparatus().symbols.symbol[index];
  GeometryCopy(record, CatalogueGeometry(record.symbolNumber), 0);
}

BlockSymbolRecord* BlockSymbolTable() { return g_Table; }

bool BlockHasSymbols() {
  if (!g_Table) return false;
  for (int32_t i = 0; i < kBlockSymbols; ++i)
    if (g_Table[i].used) return true;
  return false;
}

bool BlockSymbolTableAllocate() {
  BlockSymbolTableFree();
  g_Table = static_cast<BlockSymbolRecord*>(TarvoMemLock(&g_Handle, sizeof(BlockSymbolRecord) * kBlockSymbols));
  return g_Table != nullptr;
}

void BlockSymbolTableFree() {
  if (g_Handle) TarvoMemFree(&g_Handle);
  g_Table = nullptr;
}

bool EffectiveBlockSymbol(int32_t number, int32_t* target, uint8_t* flags, int32_t* mark) {
  *flags = 0;
  if (!g_Table || number < 1 || number > kBlockSymbols) return false;
  const BlockSymbolRecord& s = g_Table[number - 1];
  const int32_t m = s.manualTarget, t = s.automaticTarget;
  const uint8_t mf = s.manualFlags, tf = s.automaticFlags;
  const bool switchedOn = !(mf & kSymbolSwitchedOff);
  auto automatic = [&] {
    if (t >= 1 && tf >= 4) return Choose(t, tf, target, flags, mark);
    *target = number;
    return false;
  };
  if (m > 0 && (mf & kSymbolFits)) {
    if (mark) *mark = 5;
    if (switchedOn) return Choose(m, mf, target, flags, mark);
    if (t > 0 && tf > 3) return Choose(t, tf, target, flags, mark);
  }
  if (m < 1 && t < 1) return false;
  if (m < 1 || mf < 4) return automatic();
  if (mark) *mark = 5;
  if (!switchedOn) return automatic();
  return Choose(m, mf, target, flags, mark);
}

int32_t BlockSymbolNumberRedirect(int32_t number) {
  if (number < 1 || number > kBlockSymbols || !g_Table || !g_Table[number - 1].used) return number;
  int32_t target = number, mark = 0;
  uint8_t flags = 0;
  return EffectiveBlockSymbol(number, &target, &flags, &mark) ? target : number;
}

bool BlockPasteSymbolCheck(HWND dialog, int32_t* textId, int32_t* icon) {
  int32_t text = kTextNoSymbols, shown = 4;
  bool lacking = false;
  if (g_Table) {
    bool own = false, qualified = false;
    for (int32_t n = 1; n <= kBlockSymbols && !lacking; ++n) {
      if (!g_Table[n - 1].used) continue;
      if (n > kBlockOwnSymbols) {
        qualified = true;
        continue;
      }
      own = true;
      int32_t target = n, mark = 0;
      uint8_t flags = 0;
      EffectiveBlockSymbol(n, &target, &flags, &mark);
      lacking = !(flags & kSymbolFits);
    }
    if (lacking) {
      text = kTextSomeLack, shown = 3;
    } else if (own || qualified) {
      text = kTextAllFit, shown = 1;
    }
  }
  if (textId) *textId = text;
  if (icon) *icon = shown;
  if (dialog) {
    char buffer[256] = "";
    BlockTextLoad(text, "", buffer, sizeof buffer);
    SetDlgItemTextA(dialog, kTextControl, buffer);
    StatusIconDraw(dialog, shown);
  }
  return lacking;
}

}  // namespace circuit
