// The geometry comparison of a block's symbols with the catalogue's, the automatic
// target each own symbol finds by its order of precedence, and the geometry a device's
// symbol record takes from the catalogue.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "blocks/block_devices.h"
#include "blocks/block_symbols.h"
#include "blocks/redirect_catalogue.h"

using namespace modulekit;

using namespace circuit;

namespace {

// A frame of 10 x 20 in every variant and `points` connection points along its top.
SymbolDataRecord Geometry(int points, float shift = 0) {
  SymbolDataRecord d{};
  d.terminalCount = static_cast<int16_t>(points);
  for (int v = 0; v < 4; ++v) {
    d.x1[v] = -5, d.y1[v] = -10, d.x2[v] = 5, d.y2[v] = 10;
    for (int j = 0; j < points; ++j) d.terminal[j].point[v][0] = -5 + 5 * j + shift, d.terminal[j].point[v][1] = 10;
  }
  return d;
}

class BlockSymbolResolveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(BlockSymbolTableAllocate());
    RedirectCatalogue& c = RedirectCache();
    c = RedirectCatalogue{};
    c.loaded = true;
    c.symbols.resize(kCatalogueSymbols);
    c.symbolDatas.resize(kCatalogueOwnSymbolDatas);
  }
  void TearDown() override {
    BlockSymbolTableFree();
    RedirectCache() = RedirectCatalogue{};
  }
  // Catalogue symbol n named `name` on data entry `data` with that geometry.
  static void Catalogue(int n, const char* name, int data, const SymbolDataRecord& geometry, const char* dataName = "") {
    CatalogueSymbolEntry& s = RedirectCache().symbols[static_cast<size_t>(n - 1)];
    s.exists = 1;
    std::strncpy(s.name, name, sizeof s.name - 1);
    s.dataNumber = static_cast<int16_t>(data);
    CatalogueSymbolDataEntry& d = RedirectCache().symbolDatas[static_cast<size_t>(data - 1)];
    d.exists = 1;
    std::strncpy(d.name, dataName[0] ? dataName : name, sizeof d.name - 1);
    if (!d.symbolName[0]) std::strncpy(d.symbolName, name, sizeof d.symbolName - 1);
    d.data = geometry;
  }
  static BlockSymbolRecord& Block(int n, const char* name, const SymbolDataRecord& geometry, const char* dataName = "") {
    BlockSymbolRecord& s = BlockSymbolTable()[n - 1];
    s.used = 1;
    s.variant[0] = 1;
    std::strncpy(s.name, name, sizeof s.name - 1);
    std::strncpy(s.dataName, dataName, sizeof s.dataName - 1);
    s.dataPresence = 1;
    s.data = geometry;
    return s;
  }
};

TEST_F(BlockSymbolResolveTest, GeometryMatchGradesFramesCountsAndPoints) {
  SymbolDataRecord wider = Geometry(2);
  wider.x2[0] = 6.7f;
  SymbolDataRecord otherVariant = Geometry(2);
  otherVariant.y2[2] = 30;
  SymbolDataRecord fraction = Geometry(2);
  fraction.x2[0] = 5.9f;  // compared after truncation
  struct Case {
    const char* what;
    SymbolDataRecord data;
    uint8_t expected;
  };
  const Case cases[] = {
      {"the same geometry", Geometry(2), 14},
      {"a frame that differs", wider, 0},
      {"a frame that differs only in an unused variant", otherVariant, 14},
      {"a frame the same after truncation", fraction, 14},
      {"another point count", Geometry(3), 4},
      {"points elsewhere", Geometry(2, 2.5f), 6},
  };
  Block(1, "K", Geometry(2));
  for (const Case& c : cases) {
    RedirectCache().symbolDatas[0].data = c.data;
    EXPECT_EQ(SymbolGeometryMatch(0, 0), c.expected) << c.what;
  }
  BlockSymbolTable()[0].dataPresence = 0;
  RedirectCache().symbolDatas[0].data = Geometry(2);
  EXPECT_EQ(SymbolGeometryMatch(0, 0), 0) << "a symbol without data";
}

TEST_F(BlockSymbolResolveTest, AutomaticTargetsFollowTheirPrecedence) {
  // 1: its own number and name fit.
  Catalogue(1, "Relay", 1, Geometry(2));
  Block(1, "Relay", Geometry(2));
  // 2: the name is found elsewhere; only the first symbol of that name counts.
  Catalogue(20, "Lamp", 20, Geometry(3));
  Catalogue(21, "Lamp", 21, Geometry(2));
  Catalogue(2, "Other", 2, Geometry(2));
  Block(2, "Lamp", Geometry(2));
  // 3: a fitting data entry that no symbol uses is passed over for the next one.
  RedirectCache().symbolDatas[29].exists = 1;
  RedirectCache().symbolDatas[29].data = Geometry(4);
  Catalogue(40, "Four", 31, Geometry(4));
  Block(3, "Nothing like it", Geometry(4));
  // 4: only the frames and the count agree; the data entry with its data name wins.
  Catalogue(50, "Five A", 50, Geometry(5, 1));
  Catalogue(51, "Five B", 51, Geometry(5, 2), "FiveData");
  Block(4, "Five", Geometry(5), "FiveData");
  // 5: as 4 from a file written when a frame went by its first symbol's name.
  Block(5, "Five", Geometry(5), "Five B");
  // 2100: a qualified symbol stays itself.
  Block(2100, "Qualified", Geometry(2));

  BlockSymbolsResolve();
  const BlockSymbolRecord* t = BlockSymbolTable();
  EXPECT_EQ(t[0].automaticTarget, 1);
  EXPECT_EQ(t[0].automaticFlags, 14 | 0x30);
  // "Lamp" 20 does not fit and 21 is not looked at; symbol 2 of another name fits.
  EXPECT_EQ(t[1].automaticTarget, 2);
  EXPECT_EQ(t[1].automaticFlags, 14 | 0x20);
  EXPECT_EQ(t[2].automaticTarget, 40);
  EXPECT_EQ(t[2].automaticFlags, 14);
  EXPECT_EQ(t[3].automaticTarget, 51);
  EXPECT_EQ(t[3].automaticFlags, 6) << "the flags of the entry the walk reached";
  EXPECT_EQ(t[4].automaticTarget, 51) << "no frame has the name, the symbol that used one has";
  EXPECT_EQ(t[2099].automaticTarget, 2100);
  EXPECT_EQ(t[2099].automaticFlags & kSymbolQualified, kSymbolQualified);
}

TEST_F(BlockSymbolResolveTest, RedirectionsOfTheCatalogueBecomeManualTargets) {
  Catalogue(7, "Coil", 7, Geometry(2));
  Catalogue(8, "Coil big", 8, Geometry(3));
  Block(5, "Nothing", Geometry(2));
  Block(6, "Nothing", Geometry(2));
  RedirectCache().symbols[4].redirect = 8;  // frames agree, counts do not
  RedirectCache().symbols[5].redirect = 5000;  // outside the table
  BlockSymbolsResolve();
  const BlockSymbolRecord* t = BlockSymbolTable();
  EXPECT_EQ(t[4].manualTarget, 8);
  EXPECT_EQ(t[4].manualFlags, 4);
  EXPECT_EQ(t[5].manualTarget, 0);
  EXPECT_EQ(t[5].automaticTarget, 7);
  // The manual target with agreeing frames is used, and the check reports the misfit.
  EXPECT_EQ(BlockSymbolNumberRedirect(5), 8);
  int32_t text = 0, icon = 0;
  EXPECT_TRUE(BlockPasteSymbolCheck(nullptr, &text, &icon));
  EXPECT_EQ(text, 21111);
}

TEST_F(BlockSymbolResolveTest, AssignedSymbolTakesNameNumbersAndGeometry) {
  ASSERT_EQ(AllocBlockDeviceTables(), 0);
  BlockDevices()->deviceCount = 1;
  Catalogue(12, "Contactor long name", 12, Geometry(5));
  BlockSymbolAssign(0, 2, 12, 1);
  const ApparatusSymbolRecord& r = BlockDevices()->devices[0].storedSymbols.symbol[2];
  EXPECT_EQ(r.symbolNumber, 12);
  EXPECT_EQ(std::string(r.terminalList), "Contacto,30,31,32,33,34");
  EXPECT_EQ(r.rotation, 1);
  EXPECT_EQ(r.terminalTextCount, 5);
  EXPECT_FLOAT_EQ(r.frame[3], 10.0f);
  BlockSymbolAssign(0, 0, 5000, 0);
  EXPECT_EQ(std::string(BlockDevices()->devices[0].storedSymbols.symbol[0].terminalList).substr(0, 1), "?");
  FreeBlockDeviceTables();
}

}  // namespace
