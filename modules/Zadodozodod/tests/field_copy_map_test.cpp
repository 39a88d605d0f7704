// The field numbering of a copied field: the two maps, the grid cell rewrite and the
// cable files named after other fields.
#include "base/field_copy_map.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "project_drive.h"
#include "stores/places.h"
#include "stores/project_records.h"

using namespace modulekit;

namespace {

struct Tables {
  FieldNameTable source{};
  FieldNameTable target{};
  uint8_t targetDefined[255] = {};
  void Source(int field, const char* name, int32_t indent = 0) {
    std::strcpy(source.designation[field - 1], name);
    source.indent[field - 1] = indent;
  }
  void Target(int field, const char* name, int32_t indent = 0) {
    std::strcpy(target.designation[field - 1], name);
    target.indent[field - 1] = indent;
    targetDefined[field - 1] = 1;
  }
};

PlaceRecord Place(int field, int order) {
  PlaceRecord place{};
  place.field = static_cast<uint8_t>(field);
  place.order = order;
  return place;
}

// Copying source field 3 of another project into target field 7.
constexpr int kSource = 3;
constexpr int kTarget = 7;

TEST(FieldCopyMapTest, NamesMapToTheLastEqualTargetAndPlacesToTheFirst) {
  Tables tables;
  tables.Source(kSource, "E01");
  tables.Source(10, "K1");
  tables.Source(11, "UNUSED");
  tables.Target(20, "K1");
  tables.Target(30, "K1");
  std::vector<PlaceRecord> places = {Place(10, 1), Place(0, 2), Place(kSource, 3), Place(10, 0)};
  FieldCopyMap map;
  FieldCopyMapBuild(map, tables.source, tables.target, tables.targetDefined, kSource, kTarget, places.data(),
                    static_cast<int>(places.size()));

  EXPECT_EQ(map.name[10 - 1], 30);
  EXPECT_EQ(map.place[10 - 1], 20);
  EXPECT_EQ(map.name[kSource - 1], kTarget);
  EXPECT_EQ(map.place[kSource - 1], kTarget);
  // A field no place refers to is absent from the place map; one without a name maps nowhere.
  EXPECT_EQ(map.name[11 - 1], -1);
  EXPECT_EQ(map.place[11 - 1], 0);
  EXPECT_EQ(map.name[50 - 1], -1);
  EXPECT_EQ(places[0].field, 20);
  EXPECT_EQ(places[1].field, kTarget);   // no field number: the copied field's own
  EXPECT_EQ(places[2].field, kTarget);
  EXPECT_EQ(places[3].field, 10);        // a free slot is left alone
  EXPECT_FALSE(map.missingFields);
}

TEST(FieldCopyMapTest, AReferredFieldWithoutEqualNameIsMissingOnlyWhereTheTargetSlotIsFree) {
  struct Case {
    bool slotDefined;
    int32_t sourceTag, targetTag;
    bool missing, tagsDiffer;
  } cases[] = {{false, 5, 5, true, false}, {false, 5, 6, true, true}, {true, 5, 6, false, false}};
  for (const Case& c : cases) {
    Tables tables;
    tables.Source(12, "Q9", c.sourceTag);
    tables.target.indent[12 - 1] = c.targetTag;
    if (c.slotDefined) tables.Target(12, "OTHER", c.targetTag);
    PlaceRecord place = Place(12, 1);
    FieldCopyMap map;
    FieldCopyMapBuild(map, tables.source, tables.target, tables.targetDefined, kSource, kTarget, &place, 1);
    EXPECT_EQ(map.place[12 - 1], -1);
    EXPECT_EQ(place.field, 12);
    EXPECT_EQ(map.missingFields, c.missing) << c.slotDefined;
    EXPECT_EQ(map.tagsDiffer, c.tagsDiffer) << c.sourceTag << c.targetTag;
  }
}

TEST(GridCellFieldTest, FieldsAboveOneTwentySevenUseTheSecondWordsTopBit) {
  uint32_t second = 0x1234;
  uint32_t fourth = 0x00ABCDEF;
  GridCellReferenceFieldSet(second, fourth, 200);
  EXPECT_EQ(fourth >> 25, 72u);
  EXPECT_EQ(fourth & 0x01FFFFFF, 0x00ABCDEFu);
  EXPECT_EQ(second, 0x80001234u);
  EXPECT_EQ(GridCellReferenceField(second, fourth), 200);
  GridCellReferenceFieldSet(second, fourth, 5);
  EXPECT_EQ(second, 0x1234u);
  EXPECT_EQ(GridCellReferenceField(second, fourth), 5);
}

class GridPageRenumberTest : public ::testing::Test {
 protected:
  void SetUp() override {
    page = std::make_unique<GridPage>();
    std::memset(page.get(), 0, sizeof(GridPage));
    std::fill(std::begin(map.name), std::end(map.name), int16_t{-1});
    std::fill(std::begin(map.place), std::end(map.place), int16_t{0});
    map.name[kSource - 1] = map.place[kSource - 1] = kTarget;
    map.name[40 - 1] = 140;   // field 40's name is field 140 in the target
    map.place[40 - 1] = 41;   // and its places went to field 41
  }
  int Cell(int column, int row, int kind, int element = 0) {
    const int cell = row * kGridColumns + column;
    page->plane[0][cell] = 0x20001;
    page->plane[2][cell] = static_cast<uint32_t>(kind << 1 | element << 9);
    return cell;
  }
  std::unique_ptr<GridPage> page;
  FieldCopyMap map{};
};

TEST_F(GridPageRenumberTest, ReferencesUseThePlaceMapAndFieldSignsTheNameMap) {
  const int reference = Cell(1, 0, 252);
  GridCellReferenceFieldSet(page->plane[1][reference], page->plane[3][reference], 40);
  const int own = Cell(2, 0, 252);
  GridCellReferenceFieldSet(page->plane[1][own], page->plane[3][own], kSource);
  const int sign = Cell(3, 0, 253);
  page->plane[3][sign] = 40;
  const int unmapped = Cell(4, 0, 253);
  page->plane[3][unmapped] = 77;
  const int removed = Cell(5, 1, 251);
  page->plane[0][removed] |= 0xF0000;
  page->plane[2][removed] |= 0x80000001u;
  page->plane[3][removed] = 99;

  bool marked = true;
  EXPECT_TRUE(GridPageRenumber(*page, map, kSource, kTarget, nullptr, marked));
  EXPECT_EQ(GridCellReferenceField(page->plane[1][reference], page->plane[3][reference]), 41);
  EXPECT_EQ(GridCellReferenceField(page->plane[1][own], page->plane[3][own]), kTarget);
  EXPECT_EQ(page->plane[3][sign], 140u - 128u);
  EXPECT_NE(page->plane[1][sign] & 0x80000000u, 0u);
  EXPECT_EQ(page->plane[3][unmapped], 77u);
  EXPECT_EQ(page->plane[0][removed], 0u);   // bit 17 lies among 16-19
  EXPECT_EQ(page->plane[2][removed], 0x80000001u);
  EXPECT_EQ(page->plane[3][removed], 0u);
  EXPECT_FALSE(marked);   // no free symbol on the page
}

// Any used cell holding a free symbol (kind 0, catalogue number 1-2048) marks the page for
// the merge's renumbering, whatever stands before it.
TEST_F(GridPageRenumberTest, AFreeSymbolAnywhereOnThePageMarksIt) {
  const struct {
    const char* what;
    int element;
    bool used;
    bool marked;
  } cases[] = {{"after a reference", 17, true, true},  {"the last number", 2048, true, true},
               {"no number", 0, true, false},          {"beyond the catalogue", 2049, true, false},
               {"in an unused cell", 17, false, false}};
  for (const auto& c : cases) {
    std::memset(page.get(), 0, sizeof(GridPage));
    Cell(0, 0, 252);   // a reference comes first
    Cell(3, 2, 253);
    const int symbol = Cell(5, 4, 0, c.element);
    if (!c.used) page->plane[0][symbol] = 0x1;
    bool marked = !c.marked;
    GridPageRenumber(*page, map, kSource, kTarget, nullptr, marked);
    EXPECT_EQ(marked, c.marked) << c.what;
  }
}

TEST_F(GridPageRenumberTest, AFreeSymbolFirstMarksThePageAndPotentialsAreCopiedOrDropped) {
  Cell(0, 0, 0, 2048);
  page->plane[1][10] = 0x20;
  page->plane[4][10] = 5;
  page->plane[1][11] = 0x20;
  page->plane[4][11] = 6;
  std::vector<int32_t> asked;
  auto copy = [&](int, int, int32_t id) {
    asked.push_back(id);
    return id == 5 ? 500 : 0;
  };
  bool marked = false;
  EXPECT_TRUE(GridPageRenumber(*page, map, kSource, kTarget, copy, marked));
  EXPECT_TRUE(marked);
  EXPECT_EQ(asked, (std::vector<int32_t>{5, 6}));
  EXPECT_EQ(page->plane[4][10], 500u);
  EXPECT_EQ(page->plane[1][11], 0u);
  EXPECT_EQ(page->plane[4][11], 0u);
}

class CableFilesTest : public ProjectDriveTest {
 protected:
  void File(const std::string& name, size_t size, char fill) {
    std::ofstream(Linux("Uj.All/MEZO_07/" + name), std::ios::binary) << std::string(size, fill);
  }
  std::string Content(const std::string& name) {
    std::ifstream in(Linux("Uj.All/MEZO_07/" + name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  void SetUp() override {
    ProjectDriveTest::SetUp();
    std::filesystem::create_directories(Linux("Uj.All/MEZO_07"));
  }
  const std::string folder = "C:\\Data\\Uj.All\\MEZO_07";
};

TEST_F(CableFilesTest, OnlyFilesOfTheEmptySizeAreDeleted) {
  File("Kabelok.3", 25616, 'a');
  File("Kabelok.4", 25617, 'b');
  File("Other.3", 25616, 'c');
  DeleteBlankFieldCableFiles(folder);
  EXPECT_FALSE(std::filesystem::exists(Linux("Uj.All/MEZO_07/Kabelok.3")));
  EXPECT_TRUE(std::filesystem::exists(Linux("Uj.All/MEZO_07/Kabelok.4")));
  EXPECT_TRUE(std::filesystem::exists(Linux("Uj.All/MEZO_07/Other.3")));
}

TEST_F(CableFilesTest, ASwapOfTwoFieldsKeepsBothFiles) {
  FieldCopyMap map{};
  std::fill(std::begin(map.name), std::end(map.name), int16_t{-1});
  map.name[1 - 1] = 2;
  map.name[2 - 1] = 1;
  map.name[5 - 1] = 9;
  map.name[6 - 1] = 6;
  File("Kabelok.1", 3, '1');
  File("Kabelok.2", 3, '2');
  File("Kabelok.5", 3, '5');
  File("Kabelok.6", 3, '6');
  CableFilesRenumber(folder, map);
  EXPECT_EQ(Content("Kabelok.1"), "222");
  EXPECT_EQ(Content("Kabelok.2"), "111");
  EXPECT_EQ(Content("Kabelok.9"), "555");
  EXPECT_EQ(Content("Kabelok.6"), "666");
  EXPECT_FALSE(std::filesystem::exists(Linux("Uj.All/MEZO_07/Kabelok.5")));
  EXPECT_FALSE(std::filesystem::exists(Linux("Uj.All/MEZO_07/Kabelok.1x")));
}

}  // namespace
