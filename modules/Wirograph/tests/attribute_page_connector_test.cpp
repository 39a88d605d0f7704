// The rows of a page connector by its kind (in this field, to another field, a field
// connector with or without labels, without a target), its identifiers, the target
// field above 127, the windows its texts and labels open, the module's own Hungarian
// texts behind the rows, and the target a raster cell stores for the wire rows.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "attribute_list_fixture.h"
#include "attributes/cell_description.h"
#include "cp1250.h"
#include "../../../modulelib/raster/tests/raster_fixture.h"
#include "record_api.h"
#include "raster/wires/raster_point_labels.h"
#include "work_area.h"
#include "stores/designations.h"
#include "stores/page_lists.h"
#include "stores/field_page_offsets.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "wirograph_resources.h"

using namespace modulekit;

namespace {

constexpr uint32_t kOrigin = 0x20000;
constexpr uint32_t kFieldConnector = 0x20000000u;
constexpr uint32_t kLabels = 0x40000000u;

class PageConnectorRows : public RasterBaseTest {
 protected:
  void SetUp() override {
    RasterBaseTest::SetUp();
    resources_ = std::make_unique<WirographResources>(drive_);
    CurrentProjectSettings().currentField = 1;
    std::strcpy(ProjectFieldNames().designation[0], "F1");
    std::strcpy(ProjectFieldNames().designation[2], "F3");
    std::strcpy(ProjectFieldNames().designation[199], "F200");
    PageList().firstPage = 10;
  }
  void TearDown() override {
    for (int f : {0, 2, 199}) std::memset(ProjectFieldNames().designation[f], 0, 17);
    PageList().firstPage = 0;
    resources_.reset();
    RasterBaseTest::TearDown();
  }
  // A connector to page p, grid (g1, g2) of field t, with its own and its partner's id.
  static void Connector(int32_t column, int32_t row, int32_t t, int32_t p, int32_t g1, int32_t g2, int32_t own,
                        int32_t partner, uint32_t linkBits = 0) {
    Element(column, row, own, 253, 0, kOrigin);
    Set(4, column, row, static_cast<uint32_t>(t & 0x7f) | (static_cast<uint32_t>(p) << 7) |
                            (static_cast<uint32_t>(g1) << 16) | (static_cast<uint32_t>(g2) << 24));
    Or(2, column, row, linkBits | (static_cast<uint32_t>(partner) << 17) | ((t & 0x80) ? 0x80000000u : 0));
  }
  std::vector<ListRow> Fill(int32_t column, int32_t row) {
    list_ = std::make_unique<AttributeList>();
    FillPageConnectorAttributeList(list_->list(), list_->record(), column, row);
    EXPECT_EQ(list_->record()->rowCount, static_cast<int32_t>(list_->Rows().size()));
    return list_->Rows();
  }
  static std::string Ref(int32_t page, int32_t g1, int32_t g2) {
    char text[64] = "";
    PageGridRefFormat(page, g1, g2, text);
    return text;
  }
  std::unique_ptr<AttributeList> list_;
  std::unique_ptr<WirographResources> resources_;
};

TEST_F(PageConnectorRows, EachKindOfConnectorShowsItsTarget) {
  struct Case {
    const char* what;
    int32_t field, own, partner;
    uint32_t bits;
    std::string expected;
  };
  const std::string head3 = E(354) + " ID: | [ 7 ] | 0x2\n";
  const Case cases[] = {
      {"same field", 1, 7, 9, 0,
       E(408) + " | " + E(402) + "! | 0x2\n" + E(363) + " |  | 0x1\n" + head3 + E(410) + " | " + Ref(15, 3, 4) +
           " | 0x1\n" + E(411) + " ID: | [ 9 ] | 0\n"},
      {"other field", 3, 7, 0, 0,
       E(408) + " | " + E(404) + "! | 0x2\n" + E(363) + " |  | 0x1\n" + head3 + E(364) + ": |  | 0x1\n" + E(365) +
           ": |  | 0x2\n" + E(409) + " | (3) =F3 | 0x1\n" + E(410) + " | " +
           Ref(5 + 6, 3, 4) + " | 0\n" + E(411) + " ID: | [ 0 ] | 0x1000\n"},
      {"field connector", 3, 7, 0, kFieldConnector,
       E(408) + " | " + E(400) + "! | 0x2002\n" + E(363) + " |  | 0x1\n" + head3 + E(401) + " | (3) =F3 | 0x1\n"},
      {"field connector with labels", 0, 7, 0, kFieldConnector | kLabels,
       E(408) + " | " + E(399) + "! | 0x2002\n" + E(363) + " |  | 0x1\n" + E(354) + " ID: | [ 7 ] | 0\n" + E(364) +
           ": |  | 0x1\n" + E(365) + ": |  | 0x2\n" + E(401) + " | (0) =F1 | 0x1\n"},
      {"no target", 0, 0, 0, 0,
       E(408) + " |  - " + E(403) + " | 0x1002\n" + E(363) + " |  | 0x1\n" + E(354) + " ID: | [ 0 ] | 0x1000\n"},
      {"field above 127", 200, 7, 0, kFieldConnector,
       E(408) + " | " + E(400) + "! | 0x2002\n" + E(363) + " |  | 0x1\n" + head3 + E(401) + " | (200) =F200 | 0x1\n"},
  };
  int32_t column = 2;
  // Field 3's pages are numbered after its own six earlier pages.
  FieldPageNumberOffsets[3] = 6;
  for (const Case& c : cases) {
    Connector(column, 5, c.field, 5, 3, 4, c.own, c.partner, c.bits);
    EXPECT_EQ(RowsText(Fill(column, 5)), c.expected) << c.what;
    column += 2;
  }
  FieldPageNumberOffsets[3] = 0;
  EXPECT_EQ(Word(4, 12, 5) & 0x7f, 72u) << "field 200 keeps 72 in the low bits";
}

TEST_F(PageConnectorRows, TheRowsSpeakTheModulesOwnHungarianTexts) {
  ASSERT_TRUE(resources_->loaded());
  Connector(4, 4, 1, 2, 1, 1, 3, 4);
  const std::vector<ListRow> rows = Fill(4, 4);
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0].label(), "Csatlakozás"_cp.c_str());
  EXPECT_EQ(rows[0].value(), "Lapcsatlakozó!"_cp.c_str());
  EXPECT_EQ(rows[3].label(), "Cél"_cp.c_str());
}

TEST_F(PageConnectorRows, TheConnectorsTextsOpenTheirWindows) {
  grafik_layers_clear();
  Connector(10, 20, 3, 2, 1, 1, 4, 0);
  ASSERT_EQ(raster::RasterPointLabels(10, 20, const_cast<char*>("L1"), const_cast<char*>("L2"), 1, 0, 0, 0, 0), 2);
  // The point text 1 unit right of the cell's point (50, 145).
  TextAttrib attrib{};
  attrib.color = 1;
  attrib.width = 1.0;
  attrib.height = 2.5;
  const double position[2] = {51, 145};
  SetText(&attrib, 2, position, "K5");
  SetWriteGrafikType(raster::kPointText);
  ASSERT_GT(record_write(REC_TEXT), 0);
  SetWriteGrafikType(0);
  const std::vector<ListRow> rows = Fill(10, 20);
  ASSERT_EQ(rows.size(), 8u);
  EXPECT_EQ(rows[1].value(), "K5");
  EXPECT_EQ(rows[1].data, 0x812001u) << "the geometry window of the text";
  EXPECT_EQ(rows[3].value(), "L1");
  EXPECT_EQ(rows[3].data, 0x410001u) << "the raster text window of the first label";
  EXPECT_EQ(rows[4].value(), "L2");
  EXPECT_EQ(rows[4].data, 0x410002u);
  grafik_layers_clear();
}

TEST_F(PageConnectorRows, ACellGivesItsStoredTargetUnlessItIsAStopMark) {
  Connector(6, 6, 1, 8, 12, 30, 1, 1);
  int32_t page = 0, column = 0, row = 0;
  ASSERT_EQ(RasterCellPageTarget(6, 6, &page, &column, &row), 1);
  EXPECT_EQ(page, 18);
  EXPECT_EQ(column, 12);
  EXPECT_EQ(row, 30);
  EXPECT_EQ(RasterCellPageTarget(7, 6, &page, &column, &row), 0) << "no target word";
  Or(1, 6, 6, 0x10000);
  EXPECT_EQ(RasterCellPageTarget(6, 6, &page, &column, &row), 0) << "a stop mark";
}

}  // namespace
