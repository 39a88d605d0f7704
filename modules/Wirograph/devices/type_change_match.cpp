// The part correspondence of a device type change.
#include "devices/type_change_match.h"

#include <algorithm>
#include <cstring>

#include "devices/device_parts.h"
#include "devices/type_change_check.h"
#include "frame/user_settings.h"
#include "qualified_db.h"
#include "segbase.h"
#include "stores/store_messages.h"
#include "symbols/symbol_graphics.h"

using namespace modulekit;
using namespace modulelib;

namespace {

// The project's circuit symbols, open while the module runs.
constexpr int32_t kProjectSymbolUnit = 4;
constexpr int32_t kQualifiedBase = 2048;
constexpr int32_t kCatalogueIdSegment = 4;
#pragma pack(push, 1)
struct [[gnu::packed]] CatalogueIdSegment {
  char version[6];  // "V10.0" and its terminator
  int32_t manufacturer;
  int32_t type;
  uint8_t rest[14];
};
#pragma pack(pop)
static_assert(sizeof(CatalogueIdSegment) == 28);
static_assert(offsetof(CatalogueIdSegment, manufacturer) == 6);
static_assert(offsetof(CatalogueIdSegment, type) == 10);

// The terminator is part of the version: "V10.0x" is another version.
constexpr char kCatalogueIdVersion[6] = "V10.0";
constexpr char kSection[] = "DeviceTypeChange";
constexpr int32_t kShapeScore = 0x20000;
// The units a qualified symbol database opens as.
constexpr int32_t kFirstShapeUnit = 17, kLastShapeUnit = 127;
constexpr uint8_t kDirections[4] = {kShiftLeft, kShiftUp, kShiftRight, kShiftDown};
constexpr uint8_t kKindClass = 1, kKindShape = 2;
constexpr int32_t kNoClass = 0;

TypeChangeMatch& M() { return TypeChangeMatchState(); }

int32_t Terminals(const ApparatusSymbolRecord& r) { return std::clamp<int32_t>(r.terminalTextCount, 0, 16); }

bool NamesEqual(int32_t i, int32_t j) {
  const ApparatusSymbolRecord &a = M().oldParts[i], &b = M().newParts[j];
  for (int32_t k = 0; k < Terminals(a); ++k)
    if (std::strncmp(a.terminalText[k].text, b.terminalText[k].text, 9) != 0) return false;
  return true;
}

bool Unassigned(int32_t i) { return M().oldUnassigned[i] > 0; }
bool Free(int32_t j) { return M().newSymbol[j] == -1 && M().newOld[j] == -1; }

void Assign(int32_t i, int32_t j, uint8_t kind) {
  TypeChangeMatch& m = M();
  m.oldTarget[i] = static_cast<int16_t>(j);
  m.oldUnassigned[i] = -1;
  m.oldKind[i] = kind;
  m.newSymbol[j] = m.newParts[j].symbolNumber;
  m.newOld[j] = static_cast<int16_t>(i);
}

// The three sub-passes every pass makes: with "Connects" the first free position that
// also has the part's terminal names, then the position of the part's own index, then
// the first free position at all.
template <class Fits>
void SubPasses(Fits fits, uint8_t kind) {
  TypeChangeMatch& m = M();
  if (m.settings & kMatchConnects)
    for (int32_t i = 0; i < m.oldCount; ++i)
      for (int32_t j = 0; Unassigned(i) && j < m.newCount; ++j)
        if (Free(j) && fits(i, j) && NamesEqual(i, j)) Assign(i, j, kind);
  for (int32_t i = 0; i < m.oldCount; ++i)
    if (Unassigned(i) && i < m.newCount && Free(i) && fits(i, i)) Assign(i, i, kind);
  for (int32_t i = 0; i < m.oldCount; ++i)
    for (int32_t j = 0; Unassigned(i) && j < m.newCount; ++j)
      if (Free(j) && fits(i, j)) Assign(i, j, kind);
}

// Equivalence of two symbol numbers through the qualified equivalents; lookups are
// cached, so the comparisons after LoadCatalogueIds cannot fail.
bool Equivalent(int32_t k, int32_t l) {
  if (k == l) return k > 0;
  if (k <= 0 || l <= 0) return false;
  if (k <= kQualifiedBase) return EffectiveSymbolNumber(kProjectSymbolUnit, 1, k) == l;
  if (l <= kQualifiedBase) return EffectiveSymbolNumber(kProjectSymbolUnit, 1, l) == k;
  return false;
}

int32_t EffectiveClass(int32_t c) {
  if (c > 0 && c <= kQualifiedBase) return EffectiveSymbolNumber(kProjectSymbolUnit, 2, c);
  return c;
}

void PairBit(int32_t i, int32_t j, uint8_t bit) {
  M().oldEntries[i].pair[j] |= bit;
  M().newEntries[j].pair[i] |= bit;
}

bool BothCarry(int32_t i, int32_t j, uint8_t bit) {
  return (M().oldEntries[i].pair[j] & bit) && (M().newEntries[j].pair[i] & bit);
}

void ResetArrays() {
  TypeChangeMatch& m = M();
  for (int32_t i = 0; i < kTypeChangeParts; ++i) {
    m.oldSymbol[i] = m.oldUnassigned[i] = m.oldTarget[i] = -1;
    m.newSymbol[i] = m.newOld[i] = -1;
    m.oldKind[i] = 0;
  }
}

// What a number's database and number in it are (above 2048: the qualified one).
int32_t SymbolUnit(int32_t number) {
  return number > kQualifiedBase ? UnitNumber_From_SymbolNumber(kProjectSymbolUnit, number, 0) : kProjectSymbolUnit;
}

void EntryLoad(SymbolComparisonEntry& entry, int32_t number) {
  std::memset(&entry.frame, 0, sizeof entry.frame);
  entry.symbolClass = kNoClass;
  std::memcpy(entry.className, "Nincs...  ", 11);
  if (number <= 0) return;
  const int32_t value = SymbolFrameRecordLoad(number, entry.frame);
  if (value <= 0) return;
  const int32_t unit = SymbolUnit(number);
  char name[37] = {};
  if (DataBaseNameRead(unit, 2, value, name, 36) >= 0) std::memcpy(entry.className, name, sizeof entry.className);
  if (number > kQualifiedBase) entry.symbolClass = value + kQualifiedBase;
  else entry.symbolClass = value;
  if (entry.symbolClass <= kQualifiedBase) EffectiveClass(entry.symbolClass);
}

void ClassPairsMark(bool bothMapped) {
  TypeChangeMatch& m = M();
  for (int32_t i = 0; i < m.oldCount; ++i)
    for (int32_t j = 0; j < m.newCount; ++j) {
      const int32_t a = m.oldEntries[i].symbolClass, b = m.newEntries[j].symbolClass;
      if (a <= 0 || b <= 0) continue;
      const bool equal = bothMapped ? EffectiveClass(a) == EffectiveClass(b)
                                    : (a == b || (a > kQualifiedBase && EffectiveClass(b) == a));
      if (equal) PairBit(i, j, kPairSameClass);
    }
}

// The byte that tells the renumbering to move the part's origin (+2517).
uint8_t& ShiftByte(ApparatusSymbolRecord& record) { return reinterpret_cast<uint8_t*>(&record)[2517]; }

void CopyRange(ApparatusSymbolRecord& to, const ApparatusSymbolRecord& from, size_t offset, size_t length) {
  std::memcpy(reinterpret_cast<uint8_t*>(&to) + offset, reinterpret_cast<const uint8_t*>(&from) + offset, length);
}

bool Placed(const ApparatusSymbolRecord& r) { return r.placed > 0; }

}  // namespace

int32_t SymbolFrameRecordLoad(int32_t number, SymbolDataRecord& frame) {
  if (number <= 0) return 0;
  const int32_t unit = SymbolUnit(number), inUnit = SymbolNumber_From_SymbolNumber(number);
  if (unit <= 0) return 0;
  int16_t value = 0;
  if (DataBaseJellemzoRead(unit, 1, inUnit, &value, 1) < 0 || value <= 0) return 0;
  SymbolDataRecordRead(unit, value, frame);
  return value;
}

TypeChangeMatch& TypeChangeMatchState() {
  static TypeChangeMatch state;
  return state;
}

CatalogueIdCacheEntry* SymbolCatalogueIdCache() {
  static CatalogueIdCacheEntry cache[kQualifiedBase + 1];
  return cache;
}

CatalogueIdCacheEntry* FrameCatalogueIdCache() {
  static CatalogueIdCacheEntry cache[kQualifiedBase + 1];
  return cache;
}

void CatalogueIdCachesClear() {
  std::memset(SymbolCatalogueIdCache(), 0, sizeof(CatalogueIdCacheEntry) * (kQualifiedBase + 1));
  std::memset(FrameCatalogueIdCache(), 0, sizeof(CatalogueIdCacheEntry) * (kQualifiedBase + 1));
}

int32_t EffectiveSymbolNumber(int32_t unit, int32_t level, int32_t number) {
  if (number <= 0 || number > kQualifiedBase) return number;
  if (unit <= 0 || (level != 1 && level != 2)) return -1;
  CatalogueIdCacheEntry& entry = (level == 1 ? SymbolCatalogueIdCache() : FrameCatalogueIdCache())[number];
  if (!entry.looked) {
    int segments = 0;
    int lengths[8] = {};
    if (DataBaseGetSegmens(unit, level, number, &segments, lengths, 8) != 0) return -1;
    int32_t ids[2] = {};
    // A symbol without the segment has no qualified equivalent.
    if (segments >= kCatalogueIdSegment && lengths[kCatalogueIdSegment - 1] > 0 &&
        ReadCatalogueIdSegment(unit, level, number, ids) != 0)
      return -1;
    entry.number = static_cast<int16_t>(ids[1] > 0 ? ids[1] : 0);
    entry.looked = 1;
  }
  return entry.number > 0 ? kQualifiedBase + entry.number : number;
}

void TypeChangeSettingsRead() {
  TypeChangeMatch& m = M();
  if (m.settingsRead) return;
  SettingFlagExchange(kSection, "Connects", '+', &m.settings, 0, kMatchConnects);
  SettingFlagExchange(kSection, "FrameID", '+', &m.settings, 0, kMatchFrameId);
  SettingFlagExchange(kSection, "FrameSame", '+', &m.settings, 0, kMatchFrameSame);
  SettingFlagExchange(kSection, "FrameReference", '+', &m.settings, 0, kMatchFrameReference);
  m.settingsRead = true;
}

int32_t LoadDeviceTypeChangeFlags(int32_t mode) {
  TypeChangeSettingsRead();
  return TypeChangeAlwaysFlag(mode);
}

int32_t MatchPartsBySymbolNumber(HWND owner) {
  for (;;) {
    TypeChangeSettingsRead();
    TypeChangeMatch& m = M();
    // Pairs by number are identical: a shift comes only from a pair the check finds.
    std::memset(TypeChangeComparisonState().quality, 0, sizeof TypeChangeComparisonState().quality);
    if (m.lastBoxTerminal >= 0 && m.lastBoxTerminal >= m.newTerminalCount) {
      if (owner) StoreMessageShow(125, nullptr);
      return 125;
    }
    ResetArrays();
    for (int32_t i = 0; i < m.oldCount; ++i) {
      m.oldSymbol[i] = m.oldParts[i].symbolNumber;
      if (Placed(m.oldParts[i])) m.oldUnassigned[i] = m.oldParts[i].placed;
    }
    // Every lookup the passes make is done here once, so a failing one ends the match.
    for (int32_t i = 0; i < m.oldCount; ++i)
      if (EffectiveSymbolNumber(kProjectSymbolUnit, 1, m.oldParts[i].symbolNumber) < 0) return 1;
    for (int32_t j = 0; j < m.newCount; ++j)
      if (EffectiveSymbolNumber(kProjectSymbolUnit, 1, m.newParts[j].symbolNumber) < 0) return 1;
    SubPasses([&](int32_t i, int32_t j) { return Equivalent(m.oldParts[i].symbolNumber, m.newParts[j].symbolNumber); },
              0);
    bool unassigned = false, moved = false;
    for (int32_t i = 0; i < m.oldCount; ++i) {
      unassigned |= Unassigned(i);
      if (m.oldTarget[i] >= 0 && m.oldTarget[i] != i) moved = true;
    }
    if (!unassigned && !moved) return 0;
    if (!owner) return unassigned ? 124 : 0;
    // The check works on tables of its own and lets them go: a repeat starts again on the
    // caller's parts and positions.
    const TypeChangeMatch caller = m;
    const int32_t refused = DeviceTypeChangeCheck(owner, unassigned ? 1 : 0);
    m.oldParts = caller.oldParts;
    m.newParts = caller.newParts;
    m.oldEntries = caller.oldEntries;
    m.newEntries = caller.newEntries;
    m.oldCount = caller.oldCount;
    m.newCount = caller.newCount;
    if (TypeChangeComparisonState().repeat) continue;
    return refused ? 124 : 0;
  }
}

int32_t LoadCatalogueIds() {
  const TypeChangeMatch& m = M();
  for (int32_t i = 0; i < m.oldCount; ++i)
    if (EffectiveSymbolNumber(kProjectSymbolUnit, 1, m.oldParts[i].symbolNumber) < 0) return 1;
  for (int32_t j = 0; j < m.newCount; ++j)
    if (EffectiveSymbolNumber(kProjectSymbolUnit, 1, m.newParts[j].symbolNumber) < 0) return 1;
  return 0;
}

void LoadOldSymbolFrames() {
  TypeChangeMatch& m = M();
  for (int32_t i = 0; i < m.oldCount; ++i) EntryLoad(m.oldEntries[i], m.oldParts[i].symbolNumber);
  for (int32_t j = 0; j < m.newCount; ++j) EntryLoad(m.newEntries[j], m.newParts[j].symbolNumber);
}

void MatchPartsByTerminalNames() {
  ClassPairsMark(false);
  SubPasses([&](int32_t i, int32_t j) { return BothCarry(i, j, kPairSameClass); }, kKindClass);
}

void MatchPartsByFrameShape() {
  TypeChangeMatch& m = M();
  for (int32_t i = 0; i < m.oldCount; ++i) {
    if (m.oldParts[i].symbolNumber <= 0) continue;
    for (int32_t j = 0; j < m.newCount; ++j)
      if (m.newParts[j].symbolNumber > 0 && CompareSymbolRecords(m.oldEntries[i].frame, m.newEntries[j].frame) >= kShapeScore)
        PairBit(i, j, kPairSameShape);
  }
  SubPasses([&](int32_t i, int32_t j) { return BothCarry(i, j, kPairSameShape); }, kKindShape);
}

void MatchPartsByRotatedShape() {
  TypeChangeMatch& m = M();
  for (int32_t i = 0; i < m.oldCount; ++i) {
    if (m.oldParts[i].symbolNumber <= 0) continue;
    for (uint8_t direction : kDirections) {
      SymbolDataRecord shifted = m.oldEntries[i].frame;
      FrameRecordShift(shifted, direction);
      for (int32_t j = 0; j < m.newCount; ++j)
        if (m.newParts[j].symbolNumber > 0 && CompareSymbolRecords(shifted, m.newEntries[j].frame) > kShapeScore - 1)
          PairBit(i, j, direction);
    }
  }
  if (m.settings & kMatchConnects)
    for (int32_t i = 0; i < m.oldCount; ++i)
      for (uint8_t d : kDirections)
        for (int32_t j = 0; Unassigned(i) && j < m.newCount; ++j)
          if (Free(j) && BothCarry(i, j, d) && NamesEqual(i, j)) Assign(i, j, d);
  for (int32_t i = 0; i < m.oldCount; ++i)
    for (uint8_t d : kDirections)
      if (Unassigned(i) && i < m.newCount && Free(i) && BothCarry(i, i, d)) Assign(i, i, d);
  for (uint8_t d : kDirections)
    for (int32_t i = 0; i < m.oldCount; ++i)
      for (int32_t j = 0; Unassigned(i) && j < m.newCount; ++j)
        if (Free(j) && BothCarry(i, j, d)) Assign(i, j, d);
}

void TransferPartPlacements() {
  TypeChangeMatch& m = M();
  for (int32_t j = 0; j < m.newCount; ++j) {
    const int32_t a = m.newOld[j];
    if (a < 0 || a >= m.oldCount) continue;
    ApparatusSymbolRecord& to = m.newParts[j];
    const ApparatusSymbolRecord& from = m.oldParts[a];
    if (Placed(from)) {
      to.placed = from.placed;
      to.page = from.page;
      to.column = from.column;
      to.row = from.row;
    }
    for (auto [offset, length] : {std::pair<size_t, size_t>{4, 2}, {6, 1}, {7, 2}, {9, 1}, {64, 1}, {641, 1},
                                  {642, 96}, {738, 2}, {2420, 80}, {2500, 8}, {2508, 1}})
      CopyRange(to, from, offset, length);
    for (int32_t k = 0; k < Terminals(from); ++k) std::memcpy(to.terminalLabel[k], from.terminalLabel[k], 105);
    if (m.oldKind[a] >= kShiftLeft) ShiftByte(to) = m.oldKind[a];
  }
  for (int32_t i = 0; i < m.oldCount; ++i)
    for (int32_t j = 0; j < m.newCount; ++j)
      if (Equivalent(m.oldParts[i].symbolNumber, m.newParts[j].symbolNumber)) PairBit(i, j, kPairSameNumber);
  if (m.settings & kMatchFrameId) ClassPairsMark(true);
  const uint8_t bits[7] = {kPairSameNumber, kPairSameClass, kPairSameShape, kShiftLeft, kShiftRight, kShiftUp, kShiftDown};
  for (int32_t i = 0; i < m.oldCount; ++i) {
    int32_t counts[7] = {}, exact = 0, shifted = 0;
    for (int32_t j = 0; j < m.newCount; ++j) {
      const uint8_t pair = m.oldEntries[i].pair[j];
      for (int32_t b = 0; b < 7; ++b) counts[b] += (pair & bits[b]) ? 1 : 0;
      exact += (pair & (kPairSameNumber | kPairSameClass | kPairSameShape)) ? 1 : 0;
      shifted += (pair & (kShiftLeft | kShiftRight | kShiftUp | kShiftDown)) ? 1 : 0;
    }
    uint8_t ambiguity = 0;
    for (int32_t b = 0; b < 7; ++b)
      if (counts[b] > 1) ambiguity |= bits[b];
    if (exact > 1 || shifted > 1) ambiguity |= kPairAmbiguous;
    m.oldEntries[i].rowByte = ambiguity;
  }
}

int32_t CompareSymbolRecords(SymbolDataRecord a, SymbolDataRecord b) {
  // The frame arrays sit unaligned in the packed record: read each corner by value, never through a float pointer.
  const auto corner = [](const SymbolDataRecord& r, int32_t f, int32_t v) -> float {
    switch (f) {
      case 0: return r.x1[v];
      case 1: return r.y1[v];
      case 2: return r.x2[v];
      default: return r.y2[v];
    }
  };
  for (int32_t f = 0; f < 4; ++f)
    for (int32_t v = 0; v < 4; ++v)
      if (static_cast<int32_t>(corner(a, f, v)) != static_cast<int32_t>(corner(b, f, v))) return 0;
  if (a.terminalCount != b.terminalCount) return 0x4000;
  const int32_t count = std::clamp<int32_t>(a.terminalCount, 0, 16);
  bool sameIndex = true;
  for (int32_t v = 0; v < 4; ++v)
    for (int32_t k = 0; k < count; ++k) {
      int32_t found = -1;
      for (int32_t l = 0; l < count && found < 0; ++l)
        if (static_cast<int32_t>(a.terminal[k].point[v][0]) == static_cast<int32_t>(b.terminal[l].point[v][0]) &&
            static_cast<int32_t>(a.terminal[k].point[v][1]) == static_cast<int32_t>(b.terminal[l].point[v][1]))
          found = l;
      if (found < 0) return 0xC000;
      sameIndex &= found == k;
    }
  int32_t score = sameIndex ? 0x3C000 : 0x2C000;
  const auto itemEqual = [](const SymbolTextPlace& p, const SymbolTextPlace& q) {
    return static_cast<int32_t>(p.x) == static_cast<int32_t>(q.x) && static_cast<int32_t>(p.y) == static_cast<int32_t>(q.y) &&
           static_cast<int32_t>(p.angle) == static_cast<int32_t>(q.angle) && p.alignment == q.alignment;
  };
  bool designation = true, reference = true, labels = true, typeText = true;
  for (int32_t v = 0; v < 4; ++v) {
    designation &= itemEqual(a.designation[v], b.designation[v]);
    reference &= itemEqual(a.reference[v], b.reference[v]);
    typeText &= itemEqual(a.typeText[v], b.typeText[v]);
    for (int32_t k = 0; k < count; ++k) labels &= itemEqual(a.terminal[k].label[v], b.terminal[k].label[v]);
  }
  return score + (designation ? 0x1000 : 0) + (reference ? 0x800 : 0) + (labels ? 0x400 : 0) + (typeText ? 0x200 : 0);
}

int32_t SymbolsSameShape(int32_t unit, int32_t element, int32_t catalogueElement) {
  const int32_t qualified = OpenQualifiedDataBase_Symbol(nullptr, 0);
  if (qualified < kFirstShapeUnit || qualified > kLastShapeUnit) return 1;
  SymbolDataRecord own{}, catalogue{};
  SymbolDataRecordRead(unit, element, own);
  SymbolDataRecordRead(qualified, catalogueElement, catalogue);
  return CompareSymbolRecords(own, catalogue) >= kShapeScore ? 0 : 1;
}

int32_t ReadCatalogueIdSegment(int32_t unit, int32_t level, int32_t element, int32_t out[2]) {
  if (unit <= 0 || (level != 1 && level != 2) || element <= 0 || !out) return 1;
  out[0] = out[1] = 0;
  CatalogueIdSegment segment{};
  int length = 0;
  if (DataBaseSegmensRead(unit, level, element, kCatalogueIdSegment, &segment, sizeof segment, &length) != 0)
    return 1;
  if (std::memcmp(segment.version, kCatalogueIdVersion, sizeof kCatalogueIdVersion) != 0) return 0;
  out[0] = segment.manufacturer;
  out[1] = segment.type;
  return 0;
}
