// The position row's texts of a raster cell: the defaults of an empty cell, the target of
// a page connector in this or another field or a field connection with its labels, and a
// strip terminal with its place, rail and number and its double marker.
#include "attributes/cell_description.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../../../modulelib/raster/tests/raster_fixture.h"
#include "stores/designations.h"
#include "stores/field_records.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace {

constexpr uint32_t kOrigin = 0x20000;

std::string Shell(int32_t id) {
  char buffer[kCellTextSize] = "";
  ElSysString(id, buffer, sizeof buffer);
  return buffer;
}

class CellDescription : public RasterPageTest {
 protected:
  void SetUp() override {
    RasterPageTest::SetUp();
    CurrentProjectSettings().currentField = 1;
    std::strcpy(ProjectFieldNames().designation[2], "F3");
    PageList().firstPage = 0;
  }
  void TearDown() override {
    std::memset(ProjectFieldNames().designation[2], 0, 17);
    RasterPageTest::TearDown();
  }
  struct Row {
    std::string label, description;
    int32_t flag;
  };
  static Row At(int32_t column, int32_t row) {
    Row out{};
    char label[kCellTextSize], description[kCellTextSize];
    RasterCellDescription(column, row, label, description, &out.flag);
    out.label = label;
    out.description = description;
    return out;
  }
  // A page connector to page p, grid (g1, g2) of field t.
  static void Connector(int32_t column, int32_t row, int32_t t, int32_t p, int32_t g1, int32_t g2,
                        uint32_t linkBits = 0) {
    Element(column, row, 0, 253, 0, kOrigin);
    Set(4, column, row, static_cast<uint32_t>(t & 0x7f) | (static_cast<uint32_t>(p) << 7) |
                            (static_cast<uint32_t>(g1) << 16) | (static_cast<uint32_t>(g2) << 24));
    Or(2, column, row, linkBits | ((t & 0x80) ? 0x80000000u : 0));
  }
  static std::string Ref(int32_t page, int32_t g1, int32_t g2) {
    char text[64] = "";
    PageGridRefFormat(page, g1, g2, text);
    return text;
  }
};

TEST_F(CellDescription, EmptyCellGivesTheDefaults) {
  const Row row = At(10, 10);
  EXPECT_EQ(row.label, Shell(354));
  EXPECT_EQ(row.description, " -" + Shell(318));
  EXPECT_EQ(row.flag, kRowRed);
  // A cable mark without its element keeps them as well.
  Element(11, 10, 0, 252);
  EXPECT_EQ(At(11, 10).flag, kRowRed);
}

TEST_F(CellDescription, PageConnectorTargets) {
  Connector(5, 5, 1, 7, 3, 4);
  Row row = At(5, 5);
  EXPECT_EQ(row.label, Shell(402) + ":");
  EXPECT_EQ(row.description, Ref(7, 3, 4));
  EXPECT_EQ(row.flag, 0);

  PageList().firstPage = 20;
  EXPECT_EQ(At(5, 5).description, Ref(27, 3, 4));

  Connector(6, 5, 3, 2, 1, 9);
  row = At(6, 5);
  EXPECT_EQ(row.label, Shell(404) + ":");
  EXPECT_EQ(row.description, "(3) =F3 -> " + Ref(2, 1, 9));
  EXPECT_EQ(row.flag, 0);

  Connector(7, 5, 0, 2, 1, 9);
  row = At(7, 5);
  EXPECT_EQ(row.description, " - " + Shell(403));
  EXPECT_EQ(row.flag, kRowRed);

  Connector(8, 5, 3, 0, 0, 0, 0x20000000u);
  row = At(8, 5);
  EXPECT_EQ(row.label, Shell(400) + ":");
  EXPECT_EQ(row.description, "(3) =F3");
  EXPECT_EQ(row.flag, kRowBlue);
}

}  // namespace

namespace {

class TerminalDescription : public CellDescription {
 protected:
  void SetUp() override {
    CellDescription::SetUp();
    kept_ = Places().records;
    keptCount_ = Places().count;
    Places().count = 1;
    Places().records.assign(2, PlaceRecord{});
    for (size_t i = 0; i < std::size(Places().records[0].railValue); ++i) Places().records[0].railValue[i] = 100;
    Places().records[0].field = 1;
  }
  void TearDown() override {
    Places().records = kept_;
    Places().count = keptCount_;
    FieldRecords().terminalTypes.further[3] = 0;
    CellDescription::TearDown();
  }
  // A strip terminal of type `type` on place 1 at its rail offset.
  static void Terminal(int32_t column, int32_t row, int32_t type, int32_t offset, uint32_t content = 0) {
    Or(1, column, row, 0x10000u | (1u << 2));
    Set(3, column, row, (static_cast<uint32_t>(type) << 3) | (static_cast<uint32_t>(offset) << 8) | content);
  }
  static bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
  }
  std::vector<PlaceRecord> kept_;
  int32_t keptCount_ = 0;
};

TEST_F(TerminalDescription, ConnectionPointsAndStripTerminals) {
  Terminal(2, 2, 0, 0);
  EXPECT_EQ(At(2, 2).description, " - " + Shell(178));
  Terminal(3, 2, 1, 0);
  EXPECT_EQ(At(3, 2).description, " - " + Shell(179));

  FieldRecords().terminalTypes.further[3] = 2;
  Terminal(4, 2, 3, 5);
  Row row = At(4, 2);
  EXPECT_EQ(row.label, Shell(349) + ":");
  EXPECT_TRUE(EndsWith(row.description, "105 ")) << row.description;
  EXPECT_EQ(row.flag, 0);

  // A label number stands for the terminal's number, in blue.
  Terminal(5, 2, 3, 5);
  Set(5, 5, 2, 16u | (12u << 16));
  row = At(5, 2);
  EXPECT_TRUE(EndsWith(row.description, "12  ")) << row.description;
  EXPECT_EQ(row.flag, kRowBlue);
}

TEST_F(TerminalDescription, DoubleMarkerTellsTheTurn) {
  FieldRecords().terminalTypes.further[3] = 2;
  struct Case {
    bool doubled, turned;
    int32_t text;
  } cases[] = {{true, false, 405}, {false, true, 405}, {true, true, 406}, {false, false, 406}};
  int32_t column = 10;
  for (const Case& c : cases) {
    Terminal(column, 4, 3, 1, 1u << 29);
    if (c.doubled) Or(4, column, 4, 1u << 30);
    if (c.turned) Or(1, column, 4, 1u << 19);
    const Row row = At(column, 4);
    EXPECT_TRUE(EndsWith(row.description, "   (Dupla-" + Shell(c.text) + ")")) << row.description;
    EXPECT_EQ(logical::IsLogicalCellReversed(column, 4) != 0, c.turned);
    ++column;
  }
}

}  // namespace
