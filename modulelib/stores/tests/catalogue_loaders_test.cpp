// Borrowed libraries: without the catalogue selection or page print library nothing is
// chosen or printed and nothing is left behind; the material properties are kept only
// in their current version.
#include "stores/catalogue_loaders.h"

#include <cstring>
#include <memory>
#include <vector>

#include "../../../segbase/tests/segbase_fixture.h"
#include "frame/module_globals.h"
#include "volmarkmain.h"

namespace {

class CatalogueLoadersTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    main_ = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
  }
  void TearDown() override {
    DestroyWindow(main_);
    ModuleGlobalsRecord() = ModuleGlobals{};
    SegbaseTest::TearDown();
  }
  HWND main_ = nullptr;
};

TEST_F(CatalogueLoadersTest, WithoutTheLibrariesNothingIsChosenOrPrinted) {
  int32_t number = 0, id = 0;
  char name[64] = {};
  char costUnit[kCostUnitSize];
  std::memset(costUnit, 'x', sizeof costUnit);
  ManufacturerReference manufacturer{};
  std::strcpy(manufacturer.Name, "Elozo");
  EXPECT_EQ(SelectMaterialFromCatalogue(main_, &number, &id, name, nullptr, nullptr, costUnit, 1, &manufacturer, 0,
                                        1),
            0);
  EXPECT_EQ(number, 0);
  EXPECT_EQ(std::vector<char>(costUnit, costUnit + kCostUnitSize), std::vector<char>(kCostUnitSize, 0))
      << "the cost unit is cleared before anything else";
  EXPECT_STREQ(manufacturer.Name, "Elozo") << "no selection leaves the manufacturer alone";
  PagePrintModuleRun1();
  PagePrintModuleRun0();
}

TEST_F(CatalogueLoadersTest, MaterialPropertiesAreKeptOnlyInTheirCurrentVersion) {
  Create(10, "Anyagok.Msf", {4, 4, 4, 8, 0});
  std::vector<uint8_t> current(270, 0), older(270, 0);
  std::memcpy(current.data(), "V10.0", 6);
  current[100] = 7;
  std::memcpy(older.data(), "V9.00", 6);
  older[100] = 7;
  for (int element : {2, 3}) ASSERT_EQ(DataBaseSetSegmens(10, 3, element, 4), 0);
  ASSERT_EQ(DataBaseSegmensWrite(10, 3, 2, 4, current.data(), 270), 0);
  ASSERT_EQ(DataBaseSegmensWrite(10, 3, 3, 4, older.data(), 270), 0);
  std::vector<uint8_t> record(270, 0xEE);
  EXPECT_EQ(LoadMaterialProperies(10, 2, record.data()), 0);
  EXPECT_EQ(record, current);
  EXPECT_EQ(LoadMaterialProperies(10, 3, record.data()), 0);
  EXPECT_EQ(record, std::vector<uint8_t>(270, 0));
  std::fill(record.begin(), record.end(), 0xEE);
  EXPECT_EQ(LoadMaterialProperies(10, 0, record.data()), 1);
  EXPECT_EQ(record[0], 0xEE) << "a bad argument leaves the record untouched";
  EXPECT_EQ(LoadMaterialProperies(0, 2, record.data()), 1);
  EXPECT_EQ(LoadMaterialProperies(10, 2, nullptr), 1);
}

}  // namespace
