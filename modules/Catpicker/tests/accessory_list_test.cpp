// The accessory rows of the list of all terminals over a manufacturer catalogue: one row
// per article number and per kind or accessory without children, their cells, the
// accessory and number filters, the sources that give no accessories, a walk stopped
// half-way.
#include "catpicker_fixture.h"

#include <cstring>
#include <string>
#include <vector>

#include "accessory_list.h"
#include "cp1250.h"
#include "terminal_catalogue_writer.h"

using namespace catpicker;
using namespace catpicker_test;

namespace {

class AccessoryListTest : public CatpickerTest {
 protected:
  void SetUp() override {
    CatpickerTest::SetUp();
    records_.ell->KeepRunning = 1;
  }
  // Terminal kind "UK"; accessory kinds "Hidak" (accessories "WQV 2" with article number
  // 1053660000 in red polyamide, and "wqv 3" without numbers) and "Jelölők" without
  // accessories. `header`: the catalogue has a manufacturer header.
  static void CatalogueWrite(bool header) {
    const int16_t levels[5] = {2, 8, 64, 128, 0};
    Catalogues().requestKind = kCatalogueSwitchingPoints;
    ASSERT_EQ(MsfDataBaseCreate(kOwnUnit, "C:\\Gyartoi\\", header ? "Weidmuller" : "Sajat", levels,
                                kTerminalIdentification),
              0);
    ASSERT_EQ(DataBaseSetSegmens(kOwnUnit, 0, 1, 4), 0);
    TerminalList(kOwnUnit, 0, 1, false, {{1, "UK"}});
    if (header) {
      const char text[18] = "Manufacturer 1.00";
      const int32_t maker = 1;
      ASSERT_EQ(DataBaseSegmensWrite(kOwnUnit, 0, 1, 3, text, sizeof text), 0);
      ASSERT_EQ(DataBaseSegmensWrite(kOwnUnit, 0, 1, 4, &maker, sizeof maker), 0);
    }
    TerminalElement(kOwnUnit, 1, 1, "UK", 1);
    const std::string markers = cp1250::FromUtf8("Jelölők");
    TerminalList(kOwnUnit, 0, 2, false, {{2, "Hidak"}, {3, markers.c_str()}});
    TerminalElement(kOwnUnit, 1, 2, "Hidak", 1);
    TerminalElement(kOwnUnit, 1, 3, markers.c_str(), 1);
    TerminalList(kOwnUnit, 1, 2, false, {{40, "WQV 2"}, {41, "wqv 3"}});
    TerminalElement(kOwnUnit, 2, 40, "WQV 2", 3);
    TerminalElement(kOwnUnit, 2, 41, "wqv 3", 3);
    TerminalList(kOwnUnit, 2, 40, true, {{120, "1053660000"}});
    TerminalElement(kOwnUnit, 3, 120, "1053660000", 4);
    char material[15] = {};
    std::memcpy(material, "WM-1053660000", 13);
    ASSERT_EQ(DataBaseSegmensWrite(kOwnUnit, 3, 120, 1, material, sizeof material), 0);
    uint8_t data[kAccessoryNumberDataSize] = {};
    const std::string colour = cp1250::FromUtf8("piros");
    std::memcpy(data, colour.data(), colour.size());
    std::memcpy(data + 24, "PA 66", 5);
    std::memcpy(data + 48, "2 x 5,1", 7);
    ASSERT_EQ(DataBaseSegmensWrite(kOwnUnit, 3, 120, 4, data, sizeof data), 0);
  }
};

TEST_F(AccessoryListTest, ACatalogueGivesOneRowPerNumberAndPerChildlessKindAndAccessoryThroughTheFilters) {
  CatalogueWrite(true);
  std::vector<AccessoryListItem> rows;
  ASSERT_TRUE(AccessoryListBuild(kOwnUnit, &rows));
  ASSERT_EQ(rows.size(), 3u) << "the terminals under root element 1 are not accessories";
  EXPECT_EQ(rows[0].number, 120);
  EXPECT_STREQ(rows[0].material, "WM-1053660000");
  EXPECT_EQ(AccessoryRowCells(rows[0]), 7);
  EXPECT_EQ(AccessoryRowText(rows[0], 1), "Hidak");
  EXPECT_EQ(AccessoryRowText(rows[0], 2), "WQV 2");
  EXPECT_EQ(AccessoryRowText(rows[0], 3), "1053660000");
  EXPECT_EQ(AccessoryRowText(rows[0], 4), "piros");
  EXPECT_EQ(AccessoryRowText(rows[0], 5), "PA 66");
  EXPECT_EQ(AccessoryRowText(rows[0], 6), "2 x 5,1");
  EXPECT_EQ(AccessoryRowText(rows[0], 7), "-?");
  EXPECT_EQ(rows[1].accessory, 41);
  EXPECT_EQ(rows[1].number, -1);
  EXPECT_EQ(AccessoryRowCells(rows[1]), 3) << "an accessory without numbers stops after its name";
  EXPECT_EQ(rows[2].accessory, -1);
  EXPECT_EQ(cp1250::ToUtf8(AccessoryRowText(rows[2], 1).c_str()), "Jelölők");
  EXPECT_EQ(AccessoryRowCells(rows[2]), 2) << "a kind without accessories shows the source and the kind";

  struct Case {
    const char* what;
    bool accessoryOn, numberOn;
    const char *accessory, *number;
    bool exact;
    std::vector<bool> passes;
  };
  const Case cases[] = {
      {"none", false, false, "", "", false, {true, true, true}},
      {"accessory text, case ignored", true, false, "wqv", "", false, {true, true, false}},
      {"accessory text, case told", true, false, "wqv", "", true, {false, true, false}},
      {"number text hides rows without number", false, true, "", "10536", false, {true, false, false}},
      {"a text kept while its filter is off", false, false, "xyz", "xyz", false, {true, true, true}},
      {"switched on without text", true, true, "", "", false, {true, true, true}},
  };
  for (const Case& c : cases) {
    AccessoryListFilters f;
    f.accessoryOn = c.accessoryOn;
    f.numberOn = c.numberOn;
    std::strcpy(f.accessory, c.accessory);
    std::strcpy(f.number, c.number);
    for (size_t i = 0; i < rows.size(); ++i)
      EXPECT_EQ(AccessoryRowPasses(rows[i], f, c.exact), c.passes[i]) << c.what << " row " << i;
  }
}

TEST_F(AccessoryListTest, OnlyAManufacturerCatalogueWithAHeaderGivesAccessories) {
  std::vector<AccessoryListItem> rows;
  CatalogueWrite(false);
  EXPECT_TRUE(AccessorySourceLoad(kOwnUnit, true, &rows));
  EXPECT_TRUE(rows.empty()) << "no manufacturer header";
  DataBaseUnitCloseQuiet(kOwnUnit);

  CatalogueWrite(true);
  EXPECT_TRUE(AccessorySourceLoad(kOwnUnit, false, &rows));
  EXPECT_TRUE(rows.empty()) << "an own source never shows accessories";
  EXPECT_TRUE(AccessorySourceLoad(kOwnUnit, true, &rows));
  EXPECT_EQ(rows.size(), 3u);
}

TEST_F(AccessoryListTest, AWalkStoppedByTheKeepRunningWordLeavesNoRows) {
  CatalogueWrite(true);
  records_.ell->KeepRunning = 0;
  std::vector<AccessoryListItem> rows;
  EXPECT_FALSE(AccessorySourceLoad(kOwnUnit, true, &rows));
  EXPECT_TRUE(rows.empty());
  records_.ell->KeepRunning = 1;
  EXPECT_TRUE(AccessorySourceLoad(kOwnUnit, true, &rows));
  EXPECT_EQ(rows.size(), 3u);
}

}  // namespace
