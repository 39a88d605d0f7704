// Catalogue databases: the identification texts each kind accepts and the format
// marks they give, creation, and the material code index.
#include "../../../segbase/tests/segbase_fixture.h"
#include <cstring>

#include "cp1250.h"
#include "stores/catalogues.h"

using namespace modulekit;

namespace {

constexpr char kApparatus[] = "AparatDataBase for TarvoCAD VOLMARK V9.3";
constexpr char kMaterials[] = "MaterialDataBase for TarvoCAD VOLMARK V9.3";

TEST(CatalogueMarkTest, AcceptedTextsAndTheirMarks) {
  struct Case { int kind; const char* expected; const char* found; int mark; };
  const Case cases[] = {
      {6, kApparatus, kApparatus, 5},
      {6, kApparatus, "AparatDataBase for TarvoCAD VOLMARK V8.6", 3},
      {6, kApparatus, "AparatDataBase for TarvoCAD VOLMARK V8.0", 1},
      {6, kApparatus, "AparatDataBase for TarvoCAD VOLMARK V9.0", 1},
      {6, kApparatus, "AparatDataBase for TarvoCAD VOLMARK V6.0", 0},
      {6, kApparatus, "AparatDataBase for TarvoCAD VOLMARK V7.3", -1},
      {9, kMaterials, "MaterialDataBase for TarvoCAD VOLMARK V9.0", -1},
      {9, kMaterials, "MaterialDataBase for TarvoCAD VOLMARK V6.0", 0},
      {2, "LogikalSymbolData for TarvoCAD VOLMARK V8.4", "LogikalSymbolData for TarvoCAD VOLMARK V8.4", 2},
      {5, "FieldSymbolData for TarvoCAD VOLMARK V9.3", "FieldSymbolData for TarvoCAD VOLMARK V8.4", 2},
      {8, "SwichPointDataBase for TarvoCAD VOLMARK V9.3", "SwichPointDataBase for TarvoCAD VOLMARK V9.3", 4},
      {8, "SwichPointDataBase for TarvoCAD VOLMARK V9.3", "SwichPointDataBase for TarvoCAD VOLMARK V8.6", 3},
  };
  for (const Case& c : cases) EXPECT_EQ(CatalogueFormatMark(c.kind, c.expected, c.found), c.mark) << c.found;
}

using CataloguesTest = SegbaseTest;

TEST_F(CataloguesTest, CreatedCatalogueOpensAndAForeignOneIsRefusedWithItsPath) {
  const int16_t levels[5] = {2, 0, 0, 20, 0};
  Catalogues().requestKind = kCatalogueApparatus;
  ASSERT_EQ(MsfDataBaseCreate(2, "C:\\Data\\", "Keszulek", levels, kApparatus), 0);
  int count = 0;
  int lengths[4];
  ASSERT_EQ(DataBaseGetSegmens(2, 0, 1, &count, lengths, 4), 0);
  EXPECT_EQ(count, 3);
  DataBaseUnitClose(2);
  EXPECT_EQ(MsfDataBaseOpen(2, "C:\\Data\\", kCatalogueApparatus, "Keszulek", kApparatus, 0), 0);
  EXPECT_EQ(Catalogues().formatMark, 5);
  DataBaseUnitClose(2);
  EXPECT_LT(MsfDataBaseOpen(8, "C:\\Data\\", kCatalogueCables, "Keszulek",
                            "KabelDataBase for TarvoCAD VOLMARK V9.3", 0), 0);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Keszulek.Msf", 0), 0);
  EXPECT_LT(DataBaseCheck(8, 0, 1), 0);
}

TEST_F(CataloguesTest, MaterialIndexIsBuiltStoredAndReadBack) {
  const int16_t levels[5] = {2, 0, 0, 40, 0};
  Catalogues().requestKind = kCatalogueMaterials;
  ASSERT_EQ(MsfDataBaseCreate(10, "C:\\Data\\", "Anyagok", levels, kMaterials), 0);
  auto material = [](int element, const char* code) {
    char record[40] = {};
    std::memcpy(record, code, std::strlen(code));
    ASSERT_EQ(DataBaseSetSegmens(10, 3, element, 1), 0);
    ASSERT_EQ(DataBaseSegmensWrite(10, 3, element, 1, record, 40), 0);
  };
  material(3, "KAB-NYY-3X2.5");
  material(7, "?nincs");
  material(9, "CSAVAR-M6");
  DataBaseUnitClose(10);
  MaterialIndexFree();
  ASSERT_EQ(MaterialIndexLoad(10, "C:\\Data\\", 1), 0);
  EXPECT_EQ(MaterialIndexCount(), 2);
  EXPECT_EQ(Boxes(), 0);  // the walk stays within the level
  int element = 0;
  EXPECT_EQ(MaterialIndexFind("CSAVAR-M6", &element), 1);
  EXPECT_EQ(element, 9);
  // The stored index (2 x 17 bytes) is read the next time instead of being rebuilt.
  MaterialIndexFree();
  ASSERT_EQ(DataBaseUnitOpen(10, "C:\\Data\\Anyagok.Msf", 1), 0);
  EXPECT_EQ(ReadSegment(10, 0, 1, 2).size(), 34u);
  auto index = ReadSegment(10, 0, 1, 2);
  index.push_back(0x55);  // one stray byte behind the two entries
  ASSERT_EQ(DataBaseSegmensWrite(10, 0, 1, 2, index.data(), 35), 0);
  DataBaseUnitClose(10);
  ASSERT_EQ(MaterialIndexLoad(10, "C:\\Data\\", 1), 0);
  EXPECT_EQ(MaterialIndexCount(), 2);  // 35 bytes give two whole entries

  std::strcpy(Catalogues().dataDirectory, "C:\\Data\\");
  element = 3;
  EXPECT_EQ(MaterialIdResolve("KAB-NYY-3X2.5", &element), 0);
  EXPECT_EQ(element, 3);
  element = 3;
  EXPECT_EQ(MaterialIdResolve("CSAVAR-M6", &element), 0);
  EXPECT_EQ(element, 9);
  EXPECT_EQ(MaterialIdResolve("NINCS-ILYEN", &element), 1);
  MaterialIndexFree();
}

}  // namespace
