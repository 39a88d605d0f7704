// The central catalogue: the sample's device catalogue raised to the templates' element
// slots, and the cable and terminal catalogues, each element written with the segments
// the catalogue picker and the project's stores read.
#include "central_catalogue.h"

#include <cstring>
#include <string>
#include <vector>

#include "catalogue_templates.h"
#include "cp1250.h"
#include "frame/name_lists.h"
#include "frame/segment_readers.h"
#include "sample_catalogues.h"
#include "segbase.h"
#include "stores/catalogue_records.h"
#include "stores/catalogues.h"

using namespace modulekit;

namespace {

constexpr char kCableTypeTag[] = "CableType_V10.0";
constexpr char kConstructionTag[] = "CableConstruct_V10.0";
constexpr char kTerminalCodeTag[] = "Terminal_KOD_V9.10";
constexpr int kOpticalRecordSize = 54;
constexpr int kLifeCycleSize = 58;
// The terminal type data (segment 3 of a type) and the code data (segment 4 of a code),
// by the offsets of the fields set here.
constexpr int kTypeDataSize = 316, kTypeCurrentAt = 0, kTypeVoltageAt = 11, kTypeCrossAt = 22, kTypeSizeAt = 33,
              kTypeRailAt = 45, kTypeFunctionsAt = 46, kTypeMakerAt = 101;
constexpr int kCodeDataSize = 427, kCodeColourAt = 0, kCodeMaterialAt = 24;
constexpr uint8_t kRailTs35 = 2, kBreakable = 0x02, kBusRail = 0x10;

// The new project's template of the catalogue: its element slots and identification.
const CatalogueTemplate& TemplateOf(const char* base) {
  int count = 0;
  const CatalogueTemplate* templates = CatalogueTemplates(&count);
  for (int i = 0; i < count; ++i)
    if (std::strcmp(templates[i].base, base) == 0) return templates[i];
  return templates[0];
}

template <typename Entry>
Entry ListEntry(int16_t element, const char* name) {
  Entry entry{};
  entry.element = element;
  std::strncpy(entry.name, name, sizeof entry.name - 1);
  return entry;
}

// Writes a catalogue element by element; the first failure is kept.
class CatalogueWriter {
 public:
  explicit CatalogueWriter(int unit) : unit_(unit) {}

  bool Create(const char* folder, const char* base, int kind) {
    const int kindBefore = Catalogues().requestKind;
    Catalogues().requestKind = kind;
    const bool made = MsfDataBaseCreate(unit_, folder, base, TemplateOf(base).levels, TemplateOf(base).identification) >= 0;
    Catalogues().requestKind = kindBefore;
    return made;
  }
  void Element(int level, int element, const char* name, int segments) {
    failed_ |= DataBaseSetSegmens(unit_, level, element, segments) != 0;
    failed_ |= DataBaseNameWrite(unit_, level, element, name) != 0;
  }
  void Segment(int level, int element, int segment, const void* data, size_t length) {
    failed_ |= DataBaseSegmensWrite(unit_, level, element, segment, data, static_cast<int>(length)) != 0;
  }
  // The material number of an element, as the picker reads it.
  void Material(int level, int element, const char* number) {
    failed_ |= AnyagSzamKI(unit_, level, element, number) != 0;
  }
  // A material's properties record (segment 4).
  void Properties(int element, const MaterialProperties& properties) {
    failed_ |= MaterialPropertiesWrite(unit_, element, reinterpret_cast<const uint8_t*>(&properties) + 6) != 0;
  }
  // The element's cost record (segment 3) with its price.
  void Cost(int level, int element, double price, const char* quantityUnit) {
    failed_ |= CatalogueCostWrite(unit_, level, element, 3, price, quantityUnit) != 0;
  }
  // A child list: its version tag when it has one, then the entries.
  template <typename Entry>
  void List(int level, int element, const std::vector<Entry>& entries, const char* tag, int tagLength) {
    std::vector<uint8_t> block(static_cast<size_t>(tagLength) + (entries.size() + 1) * sizeof(Entry), 0);
    if (!entries.empty())
      std::memcpy(block.data() + tagLength, entries.data(), entries.size() * sizeof(Entry));
    const int count = static_cast<int>(entries.size());
    const int written = tag ? DataNameListKI_Version(unit_, level, sizeof(Entry), block.data(), element, count, tag,
                                                     tagLength)
                            : DataNameListKI(unit_, level, sizeof(Entry), block.data(), element, count);
    failed_ |= written < 0;
  }
  int Close() {
    failed_ |= DataBaseUnitClose(unit_) != 0;
    return failed_ ? 1 : 0;
  }

 private:
  int unit_;
  bool failed_ = false;
};

void TextAt(uint8_t* record, int at, int size, const char* text) {
  std::strncpy(reinterpret_cast<char*>(record) + at, text, static_cast<size_t>(size - 1));
}

// --- Cables ---------------------------------------------------------------------------

struct Core {
  const char* designation;
  const char* colour;
};
struct CableConstruction {
  const char* name;
  const char* material;
  std::vector<Core> cores;
  double price;     // forints a metre
  double diameter;  // outer, mm: what the cable entry chooses its gland by
};
struct CableType {
  const char* name;
  std::vector<CableConstruction> constructions;
};

// The phase, neutral and protective cores of a power cable, as many as it has.
std::vector<Core> PowerCores(int count) {
  static const std::vector<Core> five = {{"L1", "barna"}, {"L2", "fekete"}, {"L3", "szürke"_cp},
                                         {"N", "kék"_cp},  {"PE", "zöld-sárga"_cp}};
  if (count == 3) return {{"L1", "barna"}, {"N", "kék"_cp}, {"PE", "zöld-sárga"_cp}};
  if (count == 4) return {five[0], five[1], five[2], five[4]};
  return five;
}

// Numbered cores, the last one the protective core.
std::vector<Core> NumberedCores(int count, bool protective) {
  static const char* const numbers[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"};
  std::vector<Core> cores;
  for (int i = 0; i < count; ++i) cores.push_back({numbers[i], "fekete"});
  if (protective) cores.back() = {"PE", "zöld-sárga"_cp};
  return cores;
}

std::vector<Core> PairedCores(int count) {
  static const char* const colours[] = {"fehér"_cp, "barna", "zöld"_cp, "sárga"_cp,
                                        "szürke"_cp, "rózsaszín"_cp, "kék"_cp, "piros"};
  static const char* const numbers[] = {"1", "2", "3", "4", "5", "6", "7", "8"};
  std::vector<Core> cores;
  for (int i = 0; i < count; ++i) cores.push_back({numbers[i], colours[i]});
  return cores;
}

const std::vector<CableType>& Cables() {
  static const std::vector<CableType> cables = {
      {"NYY-J",
       {{"3x2,5", "KAB-NYY-3X2.5", PowerCores(3), 620, 11.0},
        {"4x2,5", "KAB-NYY-4X2.5", PowerCores(4), 790, 12.0},
        {"5x2,5", "KAB-NYY-5X2.5", PowerCores(5), 960, 13.0},
        {"4x16", "KAB-NYY-4X16", PowerCores(4), 3980, 19.0},
        {"5x16", "KAB-NYY-5X16", PowerCores(5), 4850, 21.0}}},
      {"JB-YY",
       {{"3x1,5", "KAB-JBYY-3X1.5", NumberedCores(3, true), 420, 7.6},
        {"7x1,5", "KAB-JBYY-7X1.5", NumberedCores(7, true), 880, 10.4},
        {"12x1,5", "KAB-JBYY-12X1.5", NumberedCores(12, true), 1380, 12.9}}},
      {"LiYCY",
       {{"2x0,75", "KAB-LIYCY-2X0.75", PairedCores(2), 310, 5.8},
        {"4x0,75", "KAB-LIYCY-4X0.75", PairedCores(4), 460, 6.6},
        {"8x0,5", "KAB-LIYCY-8X0.5", PairedCores(8), 640, 7.5}}},
      {"NA2XS2Y 20 kV",
       {{"1x95/16", "KAB-NA2XS2Y-95", {{"L", "fekete"}}, 5200, 29.0},
        {"1x150/25", "KAB-NA2XS2Y-150", {{"L", "fekete"}}, 6900, 33.0}}},
  };
  return cables;
}

// --- Cable glands --------------------------------------------------------------------

struct Gland {
  const char* name;
  const char* material;
  double clampMinimum, clampMaximum, hole, outer;  // mm
  double price;                                    // forints a piece
};
struct GlandGroup {
  const char* name;
  std::vector<Gland> glands;
};

// IP68: the first digit 6 and the second 8, each stored one higher.
constexpr int32_t kGlandIp68 = 7 | (9 << 8);

const std::vector<GlandGroup>& GlandGroups() {
  static const std::vector<GlandGroup> groups = {
      {"Poliamid kábeltömszelencék"_cp,
       {{"Kábeltömszelence M12x1,5 PA, 3-6,5 mm"_cp, "TSZ-PA-M12", 3.0, 6.5, 12.5, 15.0, 180},
        {"Kábeltömszelence M16x1,5 PA, 4,5-10 mm"_cp, "TSZ-PA-M16", 4.5, 10.0, 16.5, 20.0, 210},
        {"Kábeltömszelence M20x1,5 PA, 6-13 mm"_cp, "TSZ-PA-M20", 6.0, 13.0, 20.5, 24.0, 260},
        {"Kábeltömszelence M25x1,5 PA, 9-17 mm"_cp, "TSZ-PA-M25", 9.0, 17.0, 25.5, 30.0, 340},
        {"Kábeltömszelence M32x1,5 PA, 13-21 mm"_cp, "TSZ-PA-M32", 13.0, 21.0, 32.5, 38.0, 520},
        {"Kábeltömszelence M40x1,5 PA, 16-28 mm"_cp, "TSZ-PA-M40", 16.0, 28.0, 40.5, 47.0, 780},
        {"Kábeltömszelence M50x1,5 PA, 21-35 mm"_cp, "TSZ-PA-M50", 21.0, 35.0, 50.5, 58.0, 1240}}},
      {"Sárgaréz kábeltömszelencék, nikkelezett"_cp,
       {{"Kábeltömszelence M16x1,5 MS, 5-10 mm"_cp, "TSZ-MS-M16", 5.0, 10.0, 16.5, 22.0, 890},
        {"Kábeltömszelence M20x1,5 MS, 7-13 mm"_cp, "TSZ-MS-M20", 7.0, 13.0, 20.5, 26.0, 1060},
        {"Kábeltömszelence M25x1,5 MS, 9-17 mm"_cp, "TSZ-MS-M25", 9.0, 17.0, 25.5, 32.0, 1380},
        {"Kábeltömszelence M32x1,5 MS, 13-21 mm"_cp, "TSZ-MS-M32", 13.0, 21.0, 32.5, 41.0, 1950}}},
  };
  return groups;
}

// --- Terminals ------------------------------------------------------------------------

struct TerminalCode {
  const char* article;
  const char* material;
  const char* colour;
  double price;  // forints a piece
};
struct TerminalType {
  const char* name;
  uint8_t maker;
  const char* current;
  const char* voltage;
  const char* cross;
  float size[3];
  uint8_t functions;
  std::vector<TerminalCode> codes;
};
struct TerminalKind {
  const char* name;
  std::vector<TerminalType> types;
};

const std::vector<TerminalKind>& Terminals() {
  static const std::vector<TerminalKind> kinds = {
      {"Átmenő sorkapcsok"_cp,
       {{"WDU 2.5", kMakerWeidmuller, "24 A", "800 V", "2,5 mm2", {5.1f, 46.5f, 60.0f}, kBusRail,
         {{"1020000000", "SK-WDU2.5", "bézs"_cp, 298}, {"1020080000", "SK-WDU2.5-BL", "kék"_cp, 312}}},
        {"WDU 4", kMakerWeidmuller, "32 A", "800 V", "4 mm2", {6.1f, 46.5f, 60.0f}, kBusRail,
         {{"1020100000", "SK-WDU4", "bézs"_cp, 412}, {"1020180000", "SK-WDU4-BL", "kék"_cp, 428}}},
        {"WDU 10", kMakerWeidmuller, "57 A", "800 V", "10 mm2", {9.9f, 50.5f, 60.0f}, kBusRail,
         {{"1020300000", "SK-WDU10", "bézs"_cp, 890}}},
        {"UK 5 N", kMakerPhoenixContact, "32 A", "800 V", "4 mm2", {6.2f, 42.5f, 47.5f}, kBusRail,
         {{"3004362", "SK-UK5N", "szürke"_cp, 395}, {"3004372", "SK-UK5N-BU", "kék"_cp, 410}}},
        {"UK 10 N", kMakerPhoenixContact, "57 A", "800 V", "10 mm2", {8.2f, 42.5f, 47.5f}, kBusRail,
         {{"3005073", "SK-UK10N", "szürke"_cp, 845}}},
        {"PT 2,5", kMakerPhoenixContact, "24 A", "800 V", "2,5 mm2", {5.2f, 48.5f, 35.3f}, kBusRail,
         {{"3209510", "SK-PT2.5", "szürke"_cp, 365}, {"3209523", "SK-PT2.5-BU", "kék"_cp, 380}}}}},
      {"Védőföld sorkapcsok"_cp,
       {{"WPE 4", kMakerWeidmuller, "-", "-", "4 mm2", {6.1f, 46.5f, 56.0f}, 0,
         {{"1010100000", "SK-WPE4", "zöld-sárga"_cp, 1180}}},
        {"WPE 10", kMakerWeidmuller, "-", "-", "10 mm2", {9.9f, 50.5f, 56.0f}, 0,
         {{"1010300000", "SK-WPE10", "zöld-sárga"_cp, 1960}}},
        {"USLKG 5", kMakerPhoenixContact, "-", "-", "4 mm2", {6.2f, 42.5f, 56.0f}, 0,
         {{"0441504", "SK-USLKG5", "zöld-sárga"_cp, 1090}}}}},
      {"Szakaszolható sorkapcsok"_cp,
       {{"WTL 6", kMakerWeidmuller, "41 A", "400 V", "6 mm2", {7.9f, 69.5f, 60.0f}, kBreakable,
         {{"1016700000", "SK-WTL6", "bézs"_cp, 1640}}},
        {"URTK/S", kMakerPhoenixContact, "20 A", "400 V", "6 mm2", {8.2f, 72.5f, 60.0f}, kBreakable,
         {{"0311087", "SK-URTKS", "szürke"_cp, 1720}}}}},
  };
  return kinds;
}

}  // namespace

int CentralCableCatalogueWrite(int unit, const char* folder) {
  CatalogueWriter w(unit);
  if (!w.Create(folder, "Kabelek", kCatalogueCables)) return 1;
  std::vector<CableListEntry> types;
  int16_t type = 0, construction = 0;
  for (const CableType& t : Cables()) {
    ++type;
    types.push_back(ListEntry<CableListEntry>(type, t.name));
    w.Element(1, type, t.name, 3);
    const uint8_t optical[kOpticalRecordSize] = {};
    w.Segment(1, type, 2, optical, sizeof optical);
    uint8_t life[kLifeCycleSize] = {};
    std::memcpy(life, "V10.0", 6);
    w.Segment(1, type, 3, life, sizeof life);
    std::vector<CableListEntry> constructions;
    for (const CableConstruction& c : t.constructions) {
      ++construction;
      constructions.push_back(ListEntry<CableListEntry>(construction, c.name));
      w.Element(2, construction, c.name, 4);
      CableTypeRecord record;
      CableTypeRecordDefaults(record);
      std::memset(record.text[0], 0, sizeof record.text[0]);
      std::strncpy(record.text[0], c.material, sizeof record.text[0] - 1);
      record.coreCount = static_cast<int16_t>(c.cores.size());
      record.value62 = c.diameter;
      for (size_t k = 0; k < c.cores.size(); ++k) {
        std::strncpy(record.core[k][0], c.cores[k].designation, sizeof record.core[k][0] - 1);
        std::strncpy(record.core[k][1], c.cores[k].colour, sizeof record.core[k][1] - 1);
      }
      w.Segment(2, construction, 1, &record, sizeof record);
      w.Segment(2, construction, 2, &type, sizeof type);
      w.Cost(2, construction, c.price, "m");
    }
    w.List(1, type, constructions, kConstructionTag, sizeof kConstructionTag);
  }
  w.List(0, 1, types, kCableTypeTag, sizeof kCableTypeTag);
  return w.Close();
}

int GlandCatalogueWrite(int unit, const char* folder) {
  CatalogueWriter w(unit);
  if (!w.Create(folder, "Anyagok", kCatalogueMaterials)) return 1;
  constexpr char kTag[] = "Material_V10.0";
  const int16_t mainGroup = 1;
  w.Element(1, mainGroup, "Kábeltömszelencék"_cp, 2);
  w.List(0, 1, std::vector<MaterialListEntry>{ListEntry<MaterialListEntry>(mainGroup, "Kábeltömszelencék"_cp)}, kTag,
         sizeof kTag);
  std::vector<MaterialListEntry> groups;
  int16_t group = 0, material = 0;
  for (const GlandGroup& g : GlandGroups()) {
    ++group;
    groups.push_back(ListEntry<MaterialListEntry>(group, g.name));
    w.Element(2, group, g.name, 2);
    w.Segment(2, group, 2, &mainGroup, sizeof mainGroup);
    std::vector<MaterialListEntry> materials;
    for (const Gland& gland : g.glands) {
      ++material;
      materials.push_back(ListEntry<MaterialListEntry>(material, gland.name));
      w.Element(3, material, gland.name, 4);
      w.Segment(3, material, 2, &group, sizeof group);
      w.Material(3, material, gland.material);
      w.Cost(3, material, gland.price, "db");
      MaterialProperties properties{};
      properties.type = 3;
      properties.gland.minimumDiameter = gland.clampMinimum;
      properties.gland.maximumDiameter = gland.clampMaximum;
      properties.gland.holeDiameter = gland.hole;
      properties.gland.outerDiameter = gland.outer;
      properties.gland.protection = kGlandIp68;
      w.Properties(material, properties);
    }
    w.List(2, group, materials, kTag, sizeof kTag);
  }
  w.List(1, mainGroup, groups, kTag, sizeof kTag);
  return w.Close();
}

int CentralTerminalCatalogueWrite(int unit, const char* folder) {
  CatalogueWriter w(unit);
  if (!w.Create(folder, "Sorkapoc", kCatalogueSwitchingPoints)) return 1;
  std::vector<TerminalListEntry> kinds;
  int16_t kind = 0, type = 0, code = 0;
  for (const TerminalKind& k : Terminals()) {
    ++kind;
    kinds.push_back(ListEntry<TerminalListEntry>(kind, k.name));
    w.Element(1, kind, k.name, 1);
    std::vector<TerminalListEntry> types;
    for (const TerminalType& t : k.types) {
      ++type;
      types.push_back(ListEntry<TerminalListEntry>(type, t.name));
      w.Element(2, type, t.name, 3);
      w.Segment(2, type, 2, &kind, sizeof kind);
      uint8_t data[kTypeDataSize] = {};
      TextAt(data, kTypeCurrentAt, 11, t.current);
      TextAt(data, kTypeVoltageAt, 11, t.voltage);
      TextAt(data, kTypeCrossAt, 11, t.cross);
      std::memcpy(data + kTypeSizeAt, t.size, sizeof t.size);
      data[kTypeRailAt] = kRailTs35;
      data[kTypeFunctionsAt] = t.functions;
      data[kTypeMakerAt] = t.maker;
      w.Segment(2, type, 3, data, sizeof data);
      std::vector<TerminalListEntry> codes;
      for (const TerminalCode& c : t.codes) {
        ++code;
        codes.push_back(ListEntry<TerminalListEntry>(code, c.article));
        w.Element(3, code, c.article, 4);
        w.Material(3, code, c.material);
        uint8_t codeData[kCodeDataSize] = {};
        TextAt(codeData, kCodeColourAt, 24, c.colour);
        TextAt(codeData, kCodeMaterialAt, 24, "Poliamid PA 66");
        w.Segment(3, code, 4, codeData, sizeof codeData);
        w.Cost(3, code, c.price, "db");
      }
      w.List(2, type, codes, kTerminalCodeTag, sizeof kTerminalCodeTag);
    }
    w.List(1, kind, types, nullptr, 0);
  }
  w.List(0, 1, kinds, nullptr, 0);
  return w.Close();
}

bool CentralTerminalItemOf(const char* typeName, int article, CentralTerminalItem& item) {
  // The writer numbers types and articles in this order, each level from 1.
  int32_t type = 0, code = 0;
  for (const TerminalKind& k : Terminals())
    for (const TerminalType& t : k.types) {
      ++type;
      if (std::strcmp(t.name, typeName) == 0 && article >= 0 && article < static_cast<int>(t.codes.size())) {
        const TerminalCode& c = t.codes[static_cast<size_t>(article)];
        item = {type, code + article + 1, t.name, c.article, c.material};
        return true;
      }
      code += static_cast<int32_t>(t.codes.size());
    }
  return false;
}

int CentralCatalogueWrite(int unit, const char* folder) {
  if (FullDeviceCatalogueWrite(unit, folder, TemplateOf("Keszulek").levels) != 0) return 1;
  if (CentralCableCatalogueWrite(unit, folder) != 0) return 1;
  return CentralTerminalCatalogueWrite(unit, folder);
}

int DataFolderCataloguesWrite(int unit, const char* folder) {
  int count = 0;
  const CatalogueTemplate* templates = CatalogueTemplates(&count);
  int result = 0;
  for (int i = 0; i < count; ++i) {
    bool central = false;
    for (const char* base : kCentralCatalogues) central |= std::strcmp(base, templates[i].base) == 0;
    // The cable entry chooses its glands from the data folder's material catalogue.
    if (std::strcmp(templates[i].base, "Anyagok") == 0) result |= GlandCatalogueWrite(unit, folder);
    else if (!central) result |= CatalogueTemplateWrite(unit, folder, templates[i].base);
  }
  return result | CentralCatalogueWrite(unit, folder);
}
