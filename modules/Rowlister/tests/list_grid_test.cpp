// The drawn lists' cell grid: the cells per row that fit the usable width for each kind
// of list, the picture cells' sizes in both modes, and the scale table.
#include <cstring>

#include <gtest/gtest.h>

#include "base/list_grid.h"
#include "base/list_settings.h"

namespace {

ListSettingsRecord Defaults() { return ListSettingsDefaults(); }

TEST(ListGrid, TheSymbolListsFitAsManyCellsAsTheirColumnsAllow) {
  ListSettingsRecord s = Defaults();
  // Single-line symbols with texts: 97 a cell, four in 410; a stored 6 becomes 4.
  s.singleLineCellsPerRow = 6;
  ListGrid g = SingleLineGridCompute(s, 410, s.singleLineCellsPerRow);
  EXPECT_EQ(g.maximum, 4);
  EXPECT_EQ(s.singleLineCellsPerRow, 4);
  EXPECT_DOUBLE_EQ(g.cellWidth, 102.5);
  EXPECT_DOUBLE_EQ(g.cellHeight, 50);
  // A text size of 36 asks at least 108 a cell, whatever the column.
  s.singleLineTextSize = 36;
  s.singleLineTexts = 0;
  EXPECT_EQ(SingleLineGridCompute(s, 410, s.singleLineCellsPerRow).maximum, 3);

  // Frames without texts and rotations: 50 a cell; with every rotation and texts: 388.
  s = Defaults();
  s.frameIdentifierTexts = s.frameSurfaceText = s.frameConnectionsText = 0;
  s.frameRotated90 = s.frameRotated180 = s.frameRotated270 = 0;
  s.frameCellsPerRow = 20;
  EXPECT_EQ(FrameGridCompute(s, 410, s.frameCellsPerRow).maximum, 8);
  EXPECT_EQ(s.frameCellsPerRow, 8);
  s = Defaults();
  EXPECT_EQ(FrameGridCompute(s, 410, s.frameCellsPerRow).maximum, 1);
  EXPECT_EQ(FrameGridCompute(s, 388, s.frameCellsPerRow).maximum, 1);
  EXPECT_EQ(FrameGridCompute(s, 776, s.frameCellsPerRow).maximum, 2);

  // Circuit symbols with the frame name at size 30: a base of 50 + 60, no rotations.
  s = Defaults();
  s.circuitRotated90 = s.circuitRotated180 = s.circuitRotated270 = 0;
  s.circuitFrameNameSize = 30;
  EXPECT_EQ(SymbolGridCompute(s, 330, s.circuitCellsPerRow).maximum, 3);
  EXPECT_EQ(SymbolGridCompute(s, 329, s.circuitCellsPerRow).maximum, 2);
}

TEST(ListGrid, APictureCellTakesItsPictureDimensionsAndTexts) {
  ListSettingsRecord s = Defaults();
  // The layout defaults: 600 x 600 at M=1:5, offsets 100, dimension lines 5 and 5.
  ListGrid g = ScaledCellGridCompute(LayoutSettingsLoad(s), 410, s.layoutCellsPerRow);
  EXPECT_DOUBLE_EQ(g.pictureWidth, 120);
  EXPECT_DOUBLE_EQ(g.pictureHeight, 120);
  EXPECT_DOUBLE_EQ(g.pictureColumn, 125);
  EXPECT_DOUBLE_EQ(g.cellHeight, 115.5);
  EXPECT_EQ(g.maximum, 2) << "a column of 172";
  // The fixed mode 40 x 40, y offset 10: a column of 40 + 5 + 47, a height of 45.5.
  s.layoutOptions.scaled = 0;
  g = ScaledCellGridCompute(LayoutSettingsLoad(s), 410, s.layoutCellsPerRow);
  EXPECT_DOUBLE_EQ(g.pictureColumn, 45);
  EXPECT_DOUBLE_EQ(g.cellHeight, 45.5);
  EXPECT_EQ(g.maximum, 4);
  // The cabinet defaults at M=1:10 without dimension lines: 140 x 240, 250.5 high.
  g = ScaledCellGridCompute(CabinetSettingsLoad(s), 410, s.cabinetCellsPerRow);
  EXPECT_DOUBLE_EQ(g.pictureWidth, 140);
  EXPECT_DOUBLE_EQ(g.pictureHeight, 240);
  EXPECT_DOUBLE_EQ(g.cellHeight, 250.5);
  // Each load brings its size limit; the cabinet block never carries the fixing point
  // coordinates or dimension lines, whatever the layout block holds.
  s.layoutOptions.fixingCoordinates = s.layoutOptions.dimensionLines = 1;
  EXPECT_EQ(LayoutSettingsLoad(s).limit, 1200);
  const PictureCellBlock cabinet = CabinetSettingsLoad(s);
  EXPECT_EQ(cabinet.limit, 2400);
  EXPECT_EQ(cabinet.options.fixingCoordinates, 0);
  EXPECT_EQ(cabinet.options.dimensionLines, 0);
  EXPECT_EQ(DevicePictureBlock(s).limit, 1200);
}

TEST(ListGrid, TheScalesKeepTheirDigitsAndAnUnknownFactorShowsTheFirst) {
  EXPECT_STREQ(ListScales()[5].text, "M=1:10  ");
  EXPECT_EQ(ListScales()[6].factor, 0.066666);
  EXPECT_EQ(ListScaleIndex(0.2), 4);
  EXPECT_EQ(ListScaleIndex(1.0 / 15), 0);
  EXPECT_EQ(std::strlen(ListScales()[21].text), 8u);
}

}  // namespace
