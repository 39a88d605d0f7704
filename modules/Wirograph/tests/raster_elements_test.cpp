// Which logical element a raster cell holds, in the order of the tests over its words and,
// for wires, by the drawing point's distance from the cell's grid lines; the packed
// position words; the grid texts of a raster position.
#include "attributes/raster_elements.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "appl_dll_vez_mu.h"
#include "frame/frame_utils.h"
#include "../../../modulelib/raster/tests/raster_fixture.h"
#include "raster/wires/page_links.h"

using namespace modulekit;

namespace {

constexpr uint32_t kOrigin = 0x20000;

class RasterElements : public RasterPageTest {
 protected:
  void SetUp() override {
    RasterPageTest::SetUp();
    host_ = std::make_unique<ApplDllVezMu>();
    host_->SystemOptionBits = 0x40000;
    ModuleGlobalsRecord().host = host_.get();
    logical::LogicalPage().display.cableMarks = 1;
  }
  void TearDown() override {
    ModuleGlobalsRecord().host = nullptr;
    logical::LogicalPage().display = logical::LogicalPageDisplay{};
    RasterPageTest::TearDown();
  }
  // Classifies the cell with its own point moved by (dx, dy); the position as "c,r".
  static std::string At(int32_t column, int32_t row, double dx = 0, double dy = 0, int32_t* kind = nullptr) {
    double x = 0, y = 0;
    GridCellToPoint(column, row, &x, &y);
    int32_t position = -1;
    const int32_t k = ClassifyRasterElement(&position, column, row, x + dx, y + dy);
    if (kind) *kind = k;
    int32_t c = 0, r = 0;
    RasterPositionUnpack(position, &c, &r);
    return std::to_string(k) + "@" + std::to_string(c) + "," + std::to_string(r);
  }
  std::unique_ptr<ApplDllVezMu> host_;
};

TEST_F(RasterElements, CellWordsChooseTheKindInTheirOrder) {
  Element(1, 1, 0, 254);                   // field name mark
  Element(2, 1, 0, 253, 0, kOrigin);       // page connector at its origin
  Element(3, 1, 0, 253);                   // a connector cell that is not the origin
  Element(4, 1, 0, 252);                   // cable core mark
  Element(5, 1, 0, 251);                   // field connection cable mark
  Or(1, 6, 1, 0x10000);                    // terminal
  Or(2, 7, 1, 0x10);                       // a wire through the cell
  Element(8, 1, 0, 255);                   // potential name mark on a wire
  Or(2, 8, 1, 0x10);
  Element(9, 1, 4, 255);                   // element number set: a wire run
  Or(2, 9, 1, 0x10);
  Element(10, 1, 3, 0, 0, kOrigin);        // free symbol
  Element(12, 3, 5, 2, 0, kOrigin);        // device part: origin at the bottom
  Element(12, 2, 5, 2);
  Or(2, 14, 1, 0x20);                      // potential point
  struct Case {
    int32_t column, row;
    const char* expected;
  } cases[] = {
      {1, 1, "101@1,1"},  {2, 1, "102@2,1"},  {3, 1, "0@0,0"},    {4, 1, "103@4,1"},   {5, 1, "112@5,1"},
      {6, 1, "104@6,1"},  {7, 1, "108@7,1"},  {8, 1, "109@8,1"},  {9, 1, "108@9,1"},   {10, 1, "105@10,1"},
      {12, 2, "107@12,3"}, {12, 3, "107@12,3"}, {14, 1, "113@14,1"}, {30, 30, "0@0,0"},
  };
  for (const Case& c : cases) EXPECT_EQ(At(c.column, c.row), c.expected) << c.column << "," << c.row;
}

TEST_F(RasterElements, PotentialPointAgainstCableCoreMark) {
  Element(4, 1, 0, 252);
  Or(2, 4, 1, 0x20);
  EXPECT_EQ(At(4, 1), "103@4,1");
  logical::LogicalPage().display.cableMarks = 0;
  EXPECT_EQ(At(4, 1), "113@4,1");
  // Without the field's link data the potential bit means nothing.
  host_->SystemOptionBits = 0;
  EXPECT_EQ(At(4, 1), "103@4,1");
  EXPECT_EQ(raster::RasterPointHasLink(4, 1), 0);
}

TEST_F(RasterElements, WiresByThePointsDistanceFromTheGridLines) {
  Across(10, 5, 9);  // a wire from column 5 to column 9, each cell linked to the right
  EXPECT_EQ(At(5, 10), "110@5,10");
  EXPECT_EQ(At(5, 10, 0.5, 0.9), "110@5,10");
  // Straight wire: a point off both the row line and the column line is on nothing.
  EXPECT_EQ(At(5, 10, 1.5, 1.5), "0@0,0");
  // A diagonal link is found wherever the point lies in the cell.
  Or(2, 40, 20, 4);
  EXPECT_EQ(At(40, 20, 1.5, 1.5), "110@40,20");
  // Nothing leaves the cell.
  EXPECT_EQ(At(60, 40), "0@0,0");
}

TEST_F(RasterElements, WireLeavingLeftOrUpGoesToTheRunsFirstCell) {
  // The cell left of (24, 12) is the last of a wire run starting at column 20.
  for (int32_t c = 20; c < 24; ++c) Or(2, c, 12, 0x10 | 2);
  EXPECT_EQ(At(24, 12), "110@20,12");
  // A run upwards: the cell above carries the wire bit, the run starts at row 5.
  for (int32_t r = 5; r < 9; ++r) Or(2, 50, r, 0x10 | 1);
  EXPECT_EQ(At(50, 9, 0, 2.0), "108@50,5");
  // Upwards without the wire bit above: nothing.
  Down(60, 5, 9);
  EXPECT_EQ(At(60, 9, 0, 2.0), "0@0,0");
}

TEST(RasterPositionWords, PackAndUnpack) {
  int32_t word = -1;
  EXPECT_EQ(*RasterPositionPack(5, 10, &word), 0x0A05);
  RasterPositionPack(0x1FF, 0x2FF, &word);
  EXPECT_EQ(word & ~0xFFFF, 0);
  int32_t c = 0, r = 0;
  RasterPositionUnpack(0x0A05, &c, &r);
  EXPECT_EQ(c, 5);
  EXPECT_EQ(r, 10);
}

TEST(RasterPositionTexts, GridColumnAndRowWithTheirOffsets) {
  struct Case {
    int32_t column, row;
    const char* columnText;
    const char* rowText;
  } cases[] = {
      {0, 0, "--1", "--A"},   {2, 2, "1", "A"},        {4, 4, "1++", "A++"}, {6, 8, "-2", "B+"},
      {79, 49, "16++", "J++"}, {-5, -1, "--1", "--A"}, {200, 70, "16++", "J++"},
  };
  for (const Case& c : cases) {
    char column[16], row[16];
    std::memset(column, 'x', sizeof column);
    std::memset(row, 'x', sizeof row);
    RasterPositionText(c.column, c.row, sizeof column, column, row);
    EXPECT_STREQ(column, c.columnText) << c.column;
    EXPECT_STREQ(row, c.rowText) << c.row;
    EXPECT_EQ(column[15], 0);
  }
  // A short buffer keeps its terminating zero.
  char column[3], row[3];
  RasterPositionText(79, 49, sizeof column, column, row);
  EXPECT_STREQ(column, "16");
  EXPECT_STREQ(row, "J+");
}

}  // namespace

#include "attributes/element_tool_open.h"

namespace {

TEST(ElementToolOpen, DrawingRecordsByTheirGraphicType) {
  struct Case {
    int32_t kind, graphicType, opens;
  } cases[] = {
      {2, 28064, 2},    {2, 28065, 0},    {2, 800000, 2},   {2, 800128, 0}, {2, 30000, 2}, {2, 29999, 0},
      {5, 10001, 5},    {5, 32001, 5},    {5, 20005, 0},    {5, 10000, 5},  {1, 10000, 1}, {1, 28000, 0},
      {3, 10010, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ToolWindowKindFor(c.kind, c.graphicType), c.opens) << c.kind << " " << c.graphicType;
}

}  // namespace
