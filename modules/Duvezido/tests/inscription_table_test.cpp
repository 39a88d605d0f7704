// The device inscription table's row and header heights by how many of the plate, frame
// and inscription data lines a band shows, and the texts of a cell's sizes and colour.
#include "inscription_table.h"

#include <gtest/gtest.h>

namespace {

TEST(InscriptionTable, ABandGrowsByALineForEachOfTheTextAndColourShown) {
  struct Case {
    const char* what;
    int32_t plateText, plateColour, frameShown, frameText, dataShown, dataColour;
    int lines;  // extra text lines of a band
  } cases[] = {
      {"only the sizes", 0, 0, 1, 0, 1, 0, 0},
      {"the plate's text", 1, 0, 1, 0, 1, 0, 1},
      {"the plate's text and colour", 1, 1, 1, 0, 1, 0, 2},
      {"a hidden frame's text counts not", 0, 0, 0, 1, 1, 0, 0},
      {"the inscription data's colour", 0, 0, 1, 0, 1, 1, 1},
  };
  for (const Case& c : cases) {
    InscriptionBoardSettings s = InscriptionTableDefaults();
    s.plateText = c.plateText;
    s.plateColour = c.plateColour;
    s.frameShown = c.frameShown;
    s.frameText = c.frameText;
    s.frameColour = 0;
    s.dataShown = c.dataShown;
    s.dataText = 0;
    s.dataColour = c.dataColour;
    double row = 0, header = 0;
    TableRowMetrics(s, &row, &header);
    EXPECT_DOUBLE_EQ(row, 3.0 * (1 + c.lines)) << c.what;
    // 0.9 x the 3 mm cell text: 2 whole mm, and half a mm.
    EXPECT_DOUBLE_EQ(header, 2 * 5.0 + 2.5 * (1 + c.lines)) << c.what;
  }
  InscriptionBoardSettings s = InscriptionTableDefaults();
  s.rowSize = 0.5;
  double row = 0, header = 0;
  TableRowMetrics(s, &row, &header);
  EXPECT_DOUBLE_EQ(row, 1.0 * 3) << "a row line is at least 1 mm";
}

TEST(InscriptionTable, ACellShowsItsSizesWithOneDecimalAndItsColourAsRedGreenBlue) {
  InscriptionItem item{};
  item.size[0] = 40;
  item.size[1] = 12.25;
  item.colour[0] = 255;
  item.colour[1] = 128;
  item.colour[2] = 0;
  item.colour[3] = 77;
  EXPECT_EQ(InscriptionSizeText(item), "40.0 x 12.2");
  EXPECT_EQ(InscriptionColourText(item), "(255,128,0)");
}

}  // namespace
