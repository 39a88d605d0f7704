// The utility variants of the sample's catalogues: the device catalogue and the
// single-line symbol set written as for an ordinary project, then stamped, and the
// symbols given the groups and phases of the utility's device kinds.
#include "utility_catalogues.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "circuit_symbols.h"
#include "cp1250.h"
#include "frame/name_lists.h"
#include "sample_catalogues.h"
#include "segbase.h"
#include "win32_file.h"

using namespace modulekit;

namespace {

constexpr int kDeviceUnit = 2, kSymbolUnit = 5;
constexpr int kDeviceStampSegment = 4, kSymbolStampSegment = 2;
constexpr int kStampSize = 23;
constexpr int kGroupNameSize = 36, kGroupSlots = 64;

// A symbol of the single-line set, its group (an index into the utility's names) and
// the phases it is installed in (0: not marked).
struct SymbolKind {
  int number;
  int group;
  int16_t phases;
};

// The group names are the utility's device kind names; the last names no kind.
const char* const kBelixGroups[] = {"Megszakító"_cp, "Szakaszoló"_cp, "Teljesítmény szakaszoló"_cp,
                                    "Földelés"_cp,    "Biztosító"_cp,  "Áramváltó"_cp,
                                    "Feszültségváltó"_cp, "Transzformátor"_cp, "Mérés és védelem"_cp};
const char* const kPeloGroups[] = {"Megszakító"_cp, "Szakaszoló"_cp, "Egyéb"_cp, "Biztosító"_cp,
                                   "Áramváltó"_cp, "Feszültségváltó"_cp, "3 fázisú Transzformátor"_cp,
                                   "Mérés és védelem"_cp};

const SymbolKind kBelixKinds[] = {
    {kSymbolCircuitBreaker, 0, 0},      {kSymbolDisconnector, 1, 0}, {kSymbolLoadSwitch, 2, 0},
    {kSymbolEarthingSwitch, 3, 0},      {kSymbolFuse, 4, 0},         {kSymbolCurrentTransformer, 5, 3},
    {kSymbolVoltageTransformer, 6, 3},  {kSymbolTransformer, 7, 0},  {kSymbolOvercurrentRelay, 8, 0},
    {kSymbolAmmeter, 8, 1},             {kSymbolVoltmeter, 8, 1},    {kSymbolEarth, 3, 0},
};
const SymbolKind kPeloKinds[] = {
    {kSymbolCircuitBreaker, 0, 0},     {kSymbolDisconnector, 1, 0}, {kSymbolLoadSwitch, 1, 0},
    {kSymbolEarthingSwitch, 2, 0},     {kSymbolFuse, 3, 3},         {kSymbolCurrentTransformer, 4, 3},
    {kSymbolVoltageTransformer, 5, 3}, {kSymbolTransformer, 6, 0},  {kSymbolOvercurrentRelay, 7, 0},
    {kSymbolAmmeter, 7, 1},            {kSymbolVoltmeter, 7, 1},    {kSymbolEarth, 2, 0},
};

int SegmentsAtLeast(int unit, int level, int element, int segments) {
  int now = 0;
  const int result = DataBaseGetSegmens(unit, level, element, &now, nullptr, 0);
  if (result < 0) return result;
  return now >= segments ? 0 : DataBaseSetSegmens(unit, level, element, segments);
}

int StampBytesWrite(int unit, int segment, const std::string& bytes, bool withLimit, int16_t limit) {
  std::vector<uint8_t> data(kStampSize, 0);
  std::memcpy(data.data(), bytes.data(), std::min<size_t>(bytes.size(), kStampSize));
  if (withLimit) {
    data.resize(kStampSize + sizeof limit);
    std::memcpy(&data[kStampSize], &limit, sizeof limit);
  }
  if (SegmentsAtLeast(unit, 0, 1, segment) != 0) return 1;
  return DataBaseSegmensWrite(unit, 0, 1, segment, data.data(), static_cast<int>(data.size())) != 0;
}

// The groups, the index's group sets and each symbol's header (group set and phases).
int SymbolGroupsRewrite(int unit, SampleUtility utility) {
  const bool belix = utility == SampleUtility::kBelix;
  const char* const* names = belix ? kBelixGroups : kPeloGroups;
  const size_t nameCount = belix ? std::size(kBelixGroups) : std::size(kPeloGroups);
  const SymbolKind* kinds = belix ? kBelixKinds : kPeloKinds;
  const size_t kindCount = belix ? std::size(kBelixKinds) : std::size(kPeloKinds);
  std::vector<char> groups(static_cast<size_t>(kGroupSlots) * kGroupNameSize, 0);
  for (size_t g = 0; g < nameCount; ++g) std::memcpy(&groups[g * kGroupNameSize], names[g], std::strlen(names[g]));
  int r = DataBaseSegmensWrite(unit, 0, 1, 3, groups.data(), static_cast<int>(groups.size()));
  std::vector<SymbolIndexEntry> index(64);
  int read = 0;
  if (DataBaseSegmensRead(unit, 0, 1, 1, index.data(), static_cast<int>(index.size() * sizeof(SymbolIndexEntry)),
                          &read) < 0)
    return 1;
  index.resize(static_cast<size_t>(read) / sizeof(SymbolIndexEntry));
  std::vector<uint8_t> sets;
  for (const SymbolIndexEntry& entry : index) {
    uint8_t header[10] = {};
    for (size_t k = 0; k < kindCount; ++k) {
      if (kinds[k].number != entry.number) continue;
      const uint32_t low = 1u << kinds[k].group;
      std::memcpy(header, &low, sizeof low);
      std::memcpy(header + 8, &kinds[k].phases, sizeof kinds[k].phases);
    }
    sets.insert(sets.end(), header, header + 8);
    r |= DataBaseSegmensWrite(unit, 1, entry.number, 3, header, sizeof header);
  }
  r |= DataBaseSegmensWrite(unit, 0, 1, 4, sets.data(), static_cast<int>(sets.size()));
  return r != 0;
}

// The utility's device kinds in the device catalogue, first of its main groups, as the
// TERONIS refresh reads them: a subgroup is the element of its PELO device code (voltage
// index x 27 + kind + 1), with a type list that the refresh adds the asset data's types
// to (the transformer's and the bus bar's list a type already). The sample's: the 20 kV bus
// bar, breaker, disconnector and three-phase transformer, and the breaker drive
// (voltage index 17).
struct PeloSubgroup {
  int16_t code;
  const char* name;
};
const PeloSubgroup kPeloSubgroups[] = {{9 * 27 + 7 + 1, "Gyűjtősín 20 kV"_cp},
                                       {9 * 27 + 14 + 1, "Megszakító 20 kV"_cp},
                                       {9 * 27 + 19 + 1, "Szakaszoló 20 kV"_cp},
                                       {9 * 27 + 21 + 1, "3 fázisú Transzformátor 20 kV"_cp},
                                       {17 * 27 + 15 + 1, "Megszakító hajtás"_cp}};
// Sized for the device codes (up to 27 x 18) and the types and nominal entries the
// refresh adds.
const int16_t kPeloLevels[5] = {8, 32, 500, 400, 1000};
// The types the centre's catalogue already lists. The combined transformer of the
// asset data, under its name as the refresh takes it over ("51-OTR 630 kombi"), kept
// on the last type element so that the refresh's new types take the first free ones.
constexpr int16_t kPeloTransformerCode = 9 * 27 + 21 + 1;
constexpr int16_t kPeloTransformerType = 400;
constexpr char kPeloTransformerTypeName[] = "OTR 630";
constexpr int kPeloTypeSegments = 12;
// A bus bar type the designer may give a 20 kV bus wire, on the element below the
// transformer's for the same reason; its name is none the asset data give.
constexpr int16_t kPeloBusBarCode = 9 * 27 + 7 + 1;
constexpr int16_t kPeloBusBarType = 399;
constexpr char kPeloBusBarTypeName[] = "Cu 80x10";
struct PeloType {
  int16_t subgroup;
  int16_t element;
  const char* name;
};
const PeloType kPeloTypes[] = {{kPeloTransformerCode, kPeloTransformerType, kPeloTransformerTypeName},
                               {kPeloBusBarCode, kPeloBusBarType, kPeloBusBarTypeName}};
constexpr char kNameTag[] = "NameList_V10.0";
constexpr char kTypeTag[] = "TypeList_V10.0";

template <typename Entry, size_t TagSize>
int ListWrite(int unit, int level, int element, const std::vector<Entry>& entries, const char (&tag)[TagSize]) {
  std::vector<uint8_t> block(TagSize + entries.size() * sizeof(Entry) + 1, 0);
  if (!entries.empty()) std::memcpy(block.data() + TagSize, entries.data(), entries.size() * sizeof(Entry));
  return DataNameListKI_Version(unit, level, sizeof(Entry), block.data(), element, static_cast<int>(entries.size()),
                                tag, TagSize) < 0;
}

NameListEntry NameOf(int16_t element, const char* name) {
  NameListEntry entry{element, {}};
  std::strncpy(entry.name, name, sizeof entry.name - 1);
  return entry;
}

int PeloDeviceKindsWrite(int unit, const char* folder) {
  const std::string path = std::string(folder) + "Keszulek.Msf";
  if (DataBaseUnitOpen(unit, path.c_str(), 1) < 0) return 1;
  std::vector<uint8_t> buffer(sizeof kNameTag + 128 * sizeof(NameListEntry), 0);
  int count = 0;
  int r = DataNameListBE_Version(unit, 0, static_cast<int>(buffer.size()), sizeof(NameListEntry), 128, buffer.data(),
                                 1, &count, kNameTag, sizeof kNameTag) < 0;
  std::vector<NameListEntry> mains(static_cast<size_t>(count));
  if (count > 0) std::memcpy(mains.data(), buffer.data() + sizeof kNameTag, mains.size() * sizeof(NameListEntry));
  int main = 0, group = 0;
  r |= DataBaseFirstEmpty(unit, 0, 2, &main) != 0 || DataBaseFirstEmpty(unit, 1, 1, &group) != 0;
  if (r != 0) {
    DataBaseUnitClose(unit);
    return 1;
  }
  const char* const kMainName = "TERONIS készülékek"_cp;
  const char* const kGroupName = "Alállomási berendezések"_cp;
  r |= NamedElement(unit, 0, main, kMainName, 1, -1);
  r |= NamedElement(unit, 1, group, kGroupName, 2, static_cast<int16_t>(main));
  std::vector<NameListEntry> subgroups;
  for (const PeloSubgroup& s : kPeloSubgroups) {
    r |= NamedElement(unit, 2, s.code, s.name, 5, static_cast<int16_t>(group));
    std::vector<TypeListEntry> types;
    for (const PeloType& t : kPeloTypes) {
      if (t.subgroup != s.code) continue;
      r |= NamedElement(unit, 3, t.element, t.name, kPeloTypeSegments, s.code);
      TypeListEntry type{};
      type.element = t.element;
      std::strncpy(type.name, t.name, sizeof type.name - 1);
      types.push_back(type);
    }
    r |= ListWrite(unit, 2, s.code, types, kTypeTag);
    subgroups.push_back(NameOf(s.code, s.name));
  }
  r |= ListWrite(unit, 1, group, subgroups, kNameTag);
  r |= ListWrite(unit, 0, main, std::vector<NameListEntry>{NameOf(static_cast<int16_t>(group), kGroupName)}, kNameTag);
  mains.insert(mains.begin(), NameOf(static_cast<int16_t>(main), kMainName));
  r |= ListWrite(unit, 0, 1, mains, kNameTag);
  r |= DataBaseUnitClose(unit) != 0;
  return r;
}

}  // namespace

int NamedElement(int unit, int level, int element, const char* name, int segments, int16_t parent) {
  int r = DataBaseSetSegmens(unit, level, element, segments) != 0;
  r |= DataBaseNameWrite(unit, level, element, name) != 0;
  if (parent > 0) r |= DataBaseSegmensWrite(unit, level, element, 2, &parent, sizeof parent) != 0;
  return r;
}

int UtilityCataloguesWrite(const char* folder, SampleUtility utility) {
  const char* stamp = utility == SampleUtility::kBelix ? kSampleBelixStamp : kSamplePeloStamp;
  // The catalogues are written anew.
  for (const char* base : {"Keszulek", kSingleLineSymbolBase}) DeleteFileA((std::string(folder) + base + ".Msf").c_str());
  const bool pelo = utility == SampleUtility::kPelo;
  if (SampleDeviceCatalogueWrite(kDeviceUnit, folder, pelo ? kPeloLevels : nullptr) != 0) return 1;
  if (pelo && PeloDeviceKindsWrite(kDeviceUnit, folder) != 0) return 1;
  if (SingleLineSymbolDatabaseWrite(kSymbolUnit, folder, kSingleLineSymbolBase, true) != 0) return 1;
  int r = SymbolGroupsRewrite(kSymbolUnit, utility);
  r |= StampBytesWrite(kSymbolUnit, kSymbolStampSegment, stamp, true, kSampleUtilitySymbolLimit);
  r |= DataBaseUnitClose(kSymbolUnit);
  return r != 0 || CatalogueStampWrite(folder, false, stamp) != 0;
}

int CatalogueStampWrite(const char* folder, bool symbols, const std::string& bytes, int16_t limit) {
  const int unit = symbols ? kSymbolUnit : kDeviceUnit;
  const std::string path = std::string(folder) + (symbols ? kSingleLineSymbolBase : "Keszulek") + ".Msf";
  if (DataBaseUnitOpen(unit, path.c_str(), 1) < 0) return 1;
  const int r = StampBytesWrite(unit, symbols ? kSymbolStampSegment : kDeviceStampSegment, bytes, symbols, limit);
  return (DataBaseUnitClose(unit) | r) != 0;
}
