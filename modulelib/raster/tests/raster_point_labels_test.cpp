// The texts at raster points, as text records of the drawing: the two point labels of a
// cell written, found and removed with the cell's label bit, and the point text found
// within its reach.
#include "raster/wires/raster_point_labels.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "frame/module_globals.h"
#include "raster_fixture.h"
#include "record_api.h"
#include "title_blocks.h"

namespace {

class RasterPointLabelTexts : public RasterBaseTest {
 protected:
  void SetUp() override {
    RasterBaseTest::SetUp();
    grafik_layers_clear();
  }
  void TearDown() override {
    grafik_layers_clear();
    RasterBaseTest::TearDown();
  }
  static int32_t Text(int32_t graphicType, double x, double y, const char* text) {
    TextAttrib attrib{};
    attrib.color = 1;
    attrib.width = 1.0;
    attrib.height = 2.5;
    const double position[2] = {x, y};
    SetText(&attrib, static_cast<int32_t>(std::strlen(text)), position, text);
    SetWriteGrafikType(graphicType);
    const int32_t address = get_record_adress(1001);
    EXPECT_GT(record_write(REC_TEXT), 0);
    SetWriteGrafikType(0);
    return address;
  }
  static int32_t LiveTexts() {
    int32_t n = 0;
    rewind_record();
    for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) n += t == REC_TEXT;
    return n;
  }
};

TEST_F(RasterPointLabelTexts, LabelsAreWrittenFoundAndRemovedWithTheCellsLabelBit) {
  char first[128] = "x", second[128] = "x";
  EXPECT_EQ(raster::RasterPointLabels(10, 20, first, second, 0, 0, 0, 0, 0), 0) << "no label bit";
  EXPECT_STREQ(first, "");

  ASSERT_EQ(raster::RasterPointLabels(10, 20, const_cast<char*>("L1"), const_cast<char*>("L2"), 1, 0, 0, 0, 0), 2);
  EXPECT_EQ(Word(2, 10, 20) & raster::kLinkPointLabels, static_cast<uint32_t>(raster::kLinkPointLabels));
  EXPECT_EQ(LiveTexts(), 2);
  // Rotation 0: the first label left of the point, the second right of it.
  EXPECT_EQ(raster::FindTextOfTypeAtRaster(10, 20, first, raster::kPointLabelFirst, 128, 0, nullptr, nullptr, nullptr, nullptr, 0), 0)
      << "3 units away is beyond the type search's reach";

  ASSERT_EQ(raster::RasterPointLabels(10, 20, first, second, 0, 0, 0, 0, 0), 2);
  EXPECT_STREQ(first, "L1");
  EXPECT_STREQ(second, "L2");

  // Two empty texts replace the labels with none and clear the bit.
  ASSERT_EQ(raster::RasterPointLabels(10, 20, const_cast<char*>(""), const_cast<char*>(""), 1, 0, 0, 0, 0), 0);
  EXPECT_EQ(Word(2, 10, 20) & raster::kLinkPointLabels, 0u);
  EXPECT_EQ(LiveTexts(), 0);

  // Searching with other 1 deletes what it finds.
  ASSERT_EQ(raster::RasterPointLabels(10, 20, const_cast<char*>("A"), const_cast<char*>("B"), 1, 0, 0, 0, 0), 2);
  EXPECT_EQ(raster::RasterPointLabels(10, 20, first, second, 0, 1, 0, 0, 0), 2);
  EXPECT_EQ(LiveTexts(), 0);
}

TEST_F(RasterPointLabelTexts, ThePointTextIsTheNearestWithinItsReach) {
  // Cell (10, 20) lies at (50, 145).
  struct Case {
    double dx, dy;
    bool found;
  };
  for (const Case& c : {Case{4.75, 0, true}, Case{4.76, 0, false}, Case{-4.75, 4.75, true}, Case{0, 4.8, false}}) {
    grafik_layers_clear();
    Text(raster::kPointText, 50 + c.dx, 145 + c.dy, "T");
    char text[64];
    EXPECT_EQ(raster::FindNearestTextAtRaster(10, 20, text, nullptr, nullptr, nullptr, nullptr, 0, 0, 0) != 0, c.found)
        << c.dx << "," << c.dy;
  }
  grafik_layers_clear();
  Text(raster::kPointText + 1, 50, 145, "other type");
  const int32_t firstAddress = Text(raster::kPointText, 51, 145, "first");
  Text(raster::kPointText, 49, 145, "second");
  char text[64];
  double dx = 0, dy = 0;
  EXPECT_EQ(raster::FindNearestTextAtRaster(10, 20, text, &dx, &dy, nullptr, nullptr, 0, 0, 0), firstAddress);
  EXPECT_STREQ(text, "first");
  EXPECT_EQ(dx, 1);
  EXPECT_EQ(raster::DeleteNearestTextAtRaster(10, 20, 0, 1), firstAddress);
  EXPECT_EQ(raster::FindNearestTextAtRaster(10, 20, text, nullptr, nullptr, nullptr, nullptr, 0, 0, 0) != 0, true);
  EXPECT_STREQ(text, "second");
}

}  // namespace
