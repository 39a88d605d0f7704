// The installation's central catalogue: the shipped files hold exactly what the generator
// writes, each opens as its kind with the element slots of the new project's templates,
// the device catalogue holds the sample's devices with those of its circuit pages, every
// cable construction carries its cores, and the terminal kinds hold the types of two
// makers with their article and material numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "../../../segbase/tests/segbase_fixture.h"
#include "catalogue_templates.h"
#include "central_catalogue.h"
#include "cp1250.h"
#include "frame/name_lists.h"
#include "frame/segment_readers.h"
#include "sample_catalogues.h"
#include "sample_pages.h"
#include "stores/catalogue_records.h"
#include "stores/catalogues.h"
#include "unit_contents.h"

using namespace modulekit;

namespace {

namespace fs = std::filesystem;

const CatalogueTemplate& Template(const char* base) {
  int count = 0;
  const CatalogueTemplate* templates = CatalogueTemplates(&count);
  for (int i = 0; i < count; ++i)
    if (std::strcmp(templates[i].base, base) == 0) return templates[i];
  return templates[0];
}

// A child list of the catalogue open on unit 22, after its tag when it has one.
template <typename Entry>
std::vector<Entry> List(int level, int element, const char* tag = nullptr) {
  const int tagLength = tag ? static_cast<int>(std::strlen(tag)) + 1 : 0;
  std::vector<uint8_t> buffer(static_cast<size_t>(tagLength) + 257 * sizeof(Entry));
  int count = 0;
  const int read = tag ? DataNameListBE_Version(22, level, static_cast<int>(buffer.size()), sizeof(Entry), 256,
                                                buffer.data(), element, &count, tag, tagLength)
                       : DataNameListBE(22, level, static_cast<int>(buffer.size()), sizeof(Entry), 256, buffer.data(),
                                        element, &count);
  std::vector<Entry> entries(static_cast<size_t>(read >= 0 && count > 0 ? count : 0));
  if (!entries.empty()) std::memcpy(entries.data(), buffer.data() + tagLength, entries.size() * sizeof(Entry));
  return entries;
}

class CentralCatalogueTest : public SegbaseTest {
 protected:
  // Opens the shipped catalogue as its kind on unit 22.
  void Open(const char* base, int kind) {
    const CatalogueTemplate& t = Template(base);
    const std::string folder = Windows(shipped_) + "\\";
    ASSERT_EQ(MsfDataBaseOpen(22, folder.c_str(), kind, base, t.identification, 0), 0) << base;
  }
  const fs::path shipped_ = CENTRAL_SHIPPED;
};

// The element's cost record, as the materials lists read it, holds a price in forints
// (a plausible one: a terminal costs hundreds, a breaker millions) and its unit.
bool Priced(int level, int element, const char* unit) {
  if (CostDataRead(22, level, element, 3) != 0) return false;
  const CostDataRecord& cost = CatalogueRecords().cost;
  const double price = cost.values[0];
  return price >= 100 && price <= 20000000 && std::string(cost.unit) == unit;
}

TEST_F(CentralCatalogueTest, ShippedFilesAreWhatTheGeneratorWritesWithTheTemplatesSlots) {
  ASSERT_EQ(CentralCatalogueWrite(20, "C:\\Data\\"), 0);
  const int kinds[] = {kCatalogueApparatus, kCatalogueCables, kCatalogueSwitchingPoints};
  int i = 0;
  for (const char* base : kCentralCatalogues) {
    const std::string file = std::string(base) + ".Msf";
    EXPECT_EQ(UnitContents(20, Linux(file)), UnitContents(21, shipped_ / file)) << file;
    Open(base, kinds[i++]);
    for (int level = 0; level < 5; ++level) {
      int size = 0;
      GetHiearcElems(22, level, &size);
      EXPECT_EQ(size, Template(base).levels[level]) << file << " level " << level;
    }
    DataBaseUnitClose(22);
  }
  // A catalogue that exists already is not written over.
  EXPECT_NE(CentralCatalogueWrite(20, "C:\\Data\\"), 0);
}

TEST_F(CentralCatalogueTest, TheDeviceCatalogueHoldsTheSamplesDevicesElementByElement) {
  // The elements in use, without the level sizes, which the sample keeps small.
  auto entries = [](std::vector<std::vector<uint8_t>> contents) {
    std::erase_if(contents, [](const std::vector<uint8_t>& e) {
      return e.size() == 2 || std::all_of(e.begin(), e.end(), [](uint8_t b) { return b == 0; });
    });
    return contents;
  };
  // The sample's own catalogue as its circuit pages' devices are placed: the group of
  // those devices too, whose types the materials lists look up in the data folder's copy.
  const bool placed = SampleCircuitDevicesPlaced();
  SampleCircuitDevicesPlace(true);
  const int written = SampleDeviceCatalogueWrite(20, "C:\\Data\\");
  SampleCircuitDevicesPlace(placed);
  ASSERT_EQ(written, 0);
  const auto central = entries(UnitContents(20, shipped_ / "Keszulek.Msf"));
  EXPECT_GT(central.size(), 100u);
  EXPECT_EQ(central, entries(UnitContents(21, Linux("Keszulek.Msf"))));
  Open("Keszulek", kCatalogueApparatus);
  std::set<std::string> mains;
  for (const NameListEntry& main : List<NameListEntry>(0, 1, "NameList_V10.0")) mains.insert(cp1250::ToUtf8(main.name));
  DataBaseUnitClose(22);
  EXPECT_TRUE(mains.contains("Segédáramköri készülékek")) << "the circuit pages' devices";
}

// The materials list, the picker and the device dialogs find a nominal value's type by
// its segment 2: every nominal value of the shipped device catalogue names the type that
// lists it, and carries its article number.
TEST_F(CentralCatalogueTest, EveryNominalValueNamesItsTypeAndArticleNumber) {
  Open("Keszulek", kCatalogueApparatus);
  int nominals = 0;
  for (const NameListEntry& main : List<NameListEntry>(0, 1, "NameList_V10.0"))
    for (const NameListEntry& group : List<NameListEntry>(0, main.element, "NameList_V10.0"))
      for (const NameListEntry& device : List<NameListEntry>(1, group.element, "NameList_V10.0"))
        for (const TypeListEntry& type : List<TypeListEntry>(2, device.element, "TypeList_V10.0"))
          for (const NominalListEntry& nominal : List<NominalListEntry>(3, type.element, "NominalList_V10.0")) {
            ++nominals;
            int16_t parent = 0;
            int length = 0;
            EXPECT_EQ(DataBaseSegmensRead(22, 4, nominal.element, 2, &parent, 2, &length), 0) << nominal.text;
            EXPECT_EQ(length, 2) << nominal.text;
            EXPECT_EQ(parent, type.element) << type.name << " " << nominal.text;
            char number[16] = {};
            SegmentText15Read(22, 4, nominal.element, number, &length);
            EXPECT_EQ(length, 15) << nominal.text;
            EXPECT_NE(std::string(number), "?") << nominal.text;
            // A number starting with "X" is the materials lists' mark of one not known yet.
            EXPECT_NE(number[0], 'X') << nominal.text;
            EXPECT_TRUE(Priced(4, nominal.element, "db")) << nominal.text;
          }
  EXPECT_GE(nominals, 40);
  DataBaseUnitClose(22);
}

TEST_F(CentralCatalogueTest, EveryCableConstructionCarriesItsCoresAndMaterialCode) {
  Open("Kabelek", kCatalogueCables);
  std::set<std::string> types;
  int constructions = 0;
  for (const CableListEntry& type : List<CableListEntry>(0, 1, "CableType_V10.0")) {
    types.insert(type.name);
    const std::vector<CableListEntry> list = List<CableListEntry>(1, type.element, "CableConstruct_V10.0");
    EXPECT_FALSE(list.empty()) << type.name;
    for (const CableListEntry& construction : list) {
      ++constructions;
      int16_t parent = 0;
      int length = 0;
      EXPECT_EQ(DataBaseSegmensRead(22, 2, construction.element, 2, &parent, 2, &length), 0);
      EXPECT_EQ(parent, type.element) << construction.name;
      ASSERT_GE(CableTypeRecordRead(22, construction.element), 0) << construction.name;
      const CableTypeRecord& record = CatalogueRecords().cableType;
      EXPECT_EQ(std::string(record.text[0]).rfind("KAB-", 0), 0u) << construction.name;
      // The core count of a name "NxA" is N; a single-core cable has one.
      const int named = std::atoi(construction.name);
      EXPECT_EQ(record.coreCount, named) << type.name << " " << construction.name;
      EXPECT_TRUE(Priced(2, construction.element, "m")) << construction.name << ": a price a metre";
      for (int k = 0; k < record.coreCount; ++k) {
        EXPECT_NE(record.core[k][0][0], 0) << construction.name << " core " << k;
        EXPECT_NE(record.core[k][1][0], 0) << construction.name << " core " << k;
      }
    }
  }
  EXPECT_EQ(types, (std::set<std::string>{"NYY-J", "JB-YY", "LiYCY", "NA2XS2Y 20 kV"}));
  EXPECT_GE(constructions, 10);
  DataBaseUnitClose(22);
}

TEST_F(CentralCatalogueTest, TerminalKindsHoldTypesOfTwoMakersWithTheirArticleAndMaterialNumbers) {
  Open("Sorkapoc", kCatalogueSwitchingPoints);
  const std::vector<TerminalListEntry> kinds = List<TerminalListEntry>(0, 1);
  ASSERT_EQ(kinds.size(), 3u);
  EXPECT_EQ(cp1250::ToUtf8(kinds[0].name), "Átmenő sorkapcsok");
  std::set<int> makers;
  int codes = 0;
  for (const TerminalListEntry& kind : kinds) {
    std::set<int> kindMakers;
    for (const TerminalListEntry& type : List<TerminalListEntry>(1, kind.element)) {
      uint8_t data[316] = {};
      int length = 0;
      ASSERT_EQ(DataBaseSegmensRead(22, 2, type.element, 3, data, sizeof data, &length), 0);
      EXPECT_EQ(length, 316);
      kindMakers.insert(data[101]);
      int16_t parent = 0;
      EXPECT_EQ(DataBaseSegmensRead(22, 2, type.element, 2, &parent, 2, &length), 0);
      EXPECT_EQ(parent, kind.element) << type.name;
      const std::vector<TerminalListEntry> list = List<TerminalListEntry>(2, type.element, "Terminal_KOD_V9.10");
      EXPECT_FALSE(list.empty()) << type.name;
      for (const TerminalListEntry& code : list) {
        ++codes;
        char material[16] = {};
        SegmentText15Read(22, 3, code.element, material, nullptr);
        EXPECT_EQ(std::string(material).rfind("SK-", 0), 0u) << code.name;
        EXPECT_GE(std::strlen(code.name), 7u) << "an article number: " << code.name;
        EXPECT_TRUE(Priced(3, code.element, "db")) << code.name;
      }
    }
    // Each kind offers both makers' terminals.
    EXPECT_EQ(kindMakers, (std::set<int>{kMakerWeidmuller, kMakerPhoenixContact})) << kind.name;
    makers.insert(kindMakers.begin(), kindMakers.end());
  }
  EXPECT_EQ(makers.size(), 2u);
  EXPECT_GE(codes, 14);
  DataBaseUnitClose(22);
}

}  // namespace
