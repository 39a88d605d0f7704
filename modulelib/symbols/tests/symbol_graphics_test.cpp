// The nominal-data texts around a symbol's frame, the two-line label split and the
// box-device layout routines.
#include "symbols/symbol_graphics.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "stores/field_database.h"
#include "temp_drive.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

TEST(SymbolGraphicsTest, ValueLinesStopAtTheFirstMissingPart) {
  const std::string names[3] = {"Un", "In", ""};
  EXPECT_EQ(NominalValueLines(true, names, "400V\t16A\t50Hz"), (std::vector<std::string>{"Un=400V", "In=16A"}));
  EXPECT_EQ(NominalValueLines(true, names, "\t?x"), (std::vector<std::string>{"Un=", "In="}));
  const std::string none[3] = {"", "", ""};
  EXPECT_EQ(NominalValueLines(false, none, "400V\t16A"), (std::vector<std::string>{"400V", "16A"}));
  // A "?" first value hides the others too.
  EXPECT_TRUE(NominalValueLines(false, none, "?\t16A").empty());
  const std::string unknown[3] = {"?Un", "In", "f"};
  EXPECT_TRUE(NominalValueLines(true, unknown, "1\t2\t3").empty());
}

TEST(SymbolGraphicsTest, PositionNineAboveTheFrameWithTwoValues) {
  const std::vector<std::string> values = {"400V", "16A"};
  const auto lines = NominalTextLayout("Megszakító", values, "400V\t16A", 9, false, 0, 10, 20, 50, 40, 2.5, 3);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_DOUBLE_EQ(lines[0].x, 10);
  EXPECT_NEAR(lines[0].y, 40 + 6.3, 1e-9);  // T = 2 x 2.9
  EXPECT_NEAR(lines[1].y, 40 + 3.4, 1e-9);
  EXPECT_NEAR(lines[2].y, 40 + 1.0, 1e-9);
  for (const PlacedText& line : lines) {
    EXPECT_EQ(line.alignment, 0);
    EXPECT_EQ(line.angle, 0);
  }
  EXPECT_FALSE(lines[0].values);
  EXPECT_TRUE(lines[2].values);
}

TEST(SymbolGraphicsTest, AnchorTablesPickCellsByRotationAndDirection) {
  struct Case {
    int16_t code;
    bool vertical;
    int rotation;
    double x, y;
    int32_t alignment;
    double nextX, nextY;  // value line 1 (one value, K = 3, L = 2.5)
  };
  // Frame (0, 0, 20, 10); S = 2.6, C = 2.75, Q = 2.9, T = 2.9 with one value.
  const Case cases[] = {
      {0, false, 0, 0.5, 10, 6, 0.5, 7.4},
      {4, false, 2, 10, 5, 4, 10, 7.75},
      {21, false, 1, -4.5, 10, 8, -4.5, 7.4},
      {23, false, 3, 24.5, 10 - 2.9, 6, 24.5, 10},
      {3, true, 1, 0.5 - 2.9, 5, 7, 0.5 - 2.9 - 2.9, 5},
      {18, true, 2, 20, 11, 0, 20 - 2.6, 11},
      {12, true, 0, -2.9 - 0.5, 10, 2, -0.5, 10},
  };
  for (const Case& c : cases) {
    const auto lines = NominalTextLayout("A", {"1"}, "1", c.code, c.vertical, c.rotation, 0, 0, 20, 10, 2.5, 3);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NEAR(lines[0].x, c.x, 1e-9) << c.code;
    EXPECT_NEAR(lines[0].y, c.y, 1e-9) << c.code;
    EXPECT_EQ(lines[0].alignment, c.alignment) << c.code;
    EXPECT_EQ(lines[0].angle, c.vertical ? 90 : 0);
    EXPECT_NEAR(lines[1].x, c.nextX, 1e-9) << c.code;
    EXPECT_NEAR(lines[1].y, c.nextY, 1e-9) << c.code;
  }
  // A code outside the tables puts everything at the frame's first corner.
  const auto off = NominalTextLayout("A", {"1"}, "1", 24, false, 0, 3, 4, 20, 10, 2.5, 3);
  EXPECT_EQ(off[1].x, 3);
  EXPECT_EQ(off[1].y, 4);
  EXPECT_EQ(off[1].alignment, 0);
  // The base line keeps 73 characters.
  EXPECT_EQ(NominalTextLayout(std::string(90, 'B'), {}, "", 4, false, 0, 0, 0, 1, 1, 2.5, 3)[0].text.size(), 73u);
}

TEST(SymbolGraphicsTest, FrameTurnsClockwiseAndStaysOrdered) {
  double x1 = 0, y1 = 0, x2 = 20, y2 = 10;
  NominalFrameRotate(1, x1, y1, x2, y2);
  EXPECT_NEAR(x1, 0, 1e-5);
  EXPECT_NEAR(y1, -20, 1e-5);
  EXPECT_NEAR(x2, 10, 1e-5);
  EXPECT_NEAR(y2, 0, 1e-5);
}

double Characters(const std::string& text, void*) { return static_cast<double>(text.size()); }

TEST(SymbolGraphicsTest, LabelsSplitAtTheBlankThatBalancesTheLines) {
  char first[73], second[73];
  LabelTwoLineSplitBy(1, "Kioldo tekercs", first, second, Characters, nullptr);
  EXPECT_STREQ(first, "Kioldo");
  EXPECT_STREQ(second, "tekercs");
  LabelTwoLineSplitBy(1, "A bb ccc dd", first, second, Characters, nullptr);
  EXPECT_STREQ(first, "A bb");
  EXPECT_STREQ(second, "ccc dd");
  LabelTwoLineSplitBy(1, "Tekercs", first, second, Characters, nullptr);
  EXPECT_STREQ(first, "Tekercs");
  EXPECT_STREQ(second, "");
  LabelTwoLineSplitBy(0, "Kioldo tekercs", first, second, Characters, nullptr);
  EXPECT_STREQ(first, "Kioldo tekercs");
  EXPECT_STREQ(second, "");
  const std::string longLabel(100, 'L');
  LabelTwoLineSplitBy(1, longLabel.c_str(), first, second, Characters, nullptr);
  EXPECT_EQ(std::strlen(first), 72u);
}

TEST(SymbolGraphicsTest, BoxLayoutSnapsAndPlacesItsSides) {
  for (auto [in, out] : {std::pair{7.0, 5.0}, {12.6, 10.0}, {-7.3, -5.0}, {4.4, 0.0}, {4.6, 5.0}, {-4.53, -5.0}}) {
    double v = in;
    SnapToFive(v);
    EXPECT_EQ(v, out) << in;
  }
  SymbolDataRecord layout{};
  layout.y1[1] = -12;
  layout.y1[3] = 18;
  layout.x2[0] = 7.2f;
  layout.x2[2] = -3;
  BoxLayoutCornersSnap(layout);
  EXPECT_EQ(+layout.x2[0], 5);
  SymbolTexts().boxSideTextAlignment = 3;
  SymbolTexts().boxSideLineAlignment = 5;
  BoxLayoutSideTextsPlace(layout);
  EXPECT_EQ(+layout.designation[0].x, 9);
  EXPECT_EQ(+layout.designation[0].angle, 90);
  EXPECT_EQ(+layout.designation[1].y, -14);
  EXPECT_EQ(+layout.designation[2].x, 4);   // -3 snaps to 0
  EXPECT_EQ(+layout.designation[3].y, 11);  // 18 snaps to 15
  EXPECT_EQ(+layout.designation[3].alignment, 3);
  CurrentBoxLayout().reference[0].x = 0;
  BoxLayoutSideLinesDefault(layout);
  EXPECT_EQ(+layout.reference[0].x, 6.5);
  EXPECT_EQ(+layout.reference[1].y, -11.5);
  EXPECT_EQ(+layout.reference[1].alignment, 5);
  // Side lines already placed stay.
  layout.reference[0].y = 3;
  layout.reference[0].x = 1;
  BoxLayoutSideLinesDefault(layout);
  EXPECT_EQ(+layout.reference[0].x, 1);
}

}  // namespace

namespace {

TEST(SymbolGraphicsTest, TerminalPointsOfAPlacement) {
  const PlacementTerminal right = PlacementTerminalGeometry(32000, 12, 20);
  EXPECT_EQ(right.edge, 1);
  EXPECT_EQ(right.x, 20);
  EXPECT_EQ(right.stubX, 15);
  EXPECT_EQ(right.textX, 17.5);
  const PlacementTerminal left = PlacementTerminalGeometry(-1, 12, 20);
  EXPECT_EQ(left.x, 0);
  EXPECT_EQ(left.textX, 2.5);
  EXPECT_EQ(left.stubX, 5);
  const PlacementTerminal bottom = PlacementTerminalGeometry(10, 0, 20);
  EXPECT_EQ(bottom.textY, 2.5);
  EXPECT_EQ(bottom.stubY, 5);
  const PlacementTerminal top = PlacementTerminalGeometry(10, 15, 20);
  EXPECT_EQ(top.textY, 12.5);
  EXPECT_EQ(top.stubY, 10);
}

TEST(SymbolGraphicsTest, LabelTablesOfPlacementsAndSymbols) {
  // Edge, bit 1 clear: outside the placement, above the line unless bit 3 says below.
  LabelPlacement p = PlacementLabelAtEdge(true, 20, 10, 0x00, 1, false);
  EXPECT_EQ(p.x1, 20.5);
  EXPECT_EQ(p.y1, 11.5);
  EXPECT_EQ(p.alignment, 3);
  p = PlacementLabelAtEdge(false, 20, 10, 0x08, 1, false);
  EXPECT_EQ(p.x1, -0.5);
  EXPECT_EQ(p.y1, 8.5);
  EXPECT_EQ(p.alignment, 5);
  p = PlacementLabelAtEdge(true, 20, 10, 0x02, 1, true);  // at 90 degrees, two lines
  EXPECT_EQ(p.angle, 90);
  EXPECT_EQ(p.x1, 20 - 8.5);
  EXPECT_EQ(p.x2, 14);
  p = PlacementLabelInner(false, 10, 0, 0x06, 1, true);
  EXPECT_EQ(p.y1, 5.5);
  EXPECT_EQ(p.x1, 8.75);
  EXPECT_EQ(p.alignment, 3);
  p = PlacementLabelInner(false, 10, 0, 0x02, 1, true);
  EXPECT_EQ(p.y1, 9);
  // The second label makes the first one give way.
  EXPECT_EQ(PlacementLabelBitsAdjust(0x11, 0x00), 0x13);
  EXPECT_EQ(PlacementLabelBitsAdjust(0x03, 0x02), 0x01);
  EXPECT_EQ(PlacementLabelBitsAdjust(0x01, 0x08), 0x01);
  EXPECT_EQ(PlacementLabelBitsAdjust(0x01, 0x00), 0x09);

  const float frame[4] = {0, 0, 20, 10};
  p = SymbolLabelPlacement(0, 0, frame, 0x04, 1);  // a corner with bit 2: beside the edge
  EXPECT_EQ(p.alignment, 5);
  EXPECT_EQ(p.x1, -0.5);
  EXPECT_EQ(p.y1, 1.5);
  p = SymbolLabelPlacement(5, 0.5, frame, 0x02, 1);  // bottom edge, inward
  EXPECT_EQ(p.angle, 90);
  EXPECT_EQ(p.x1, 6.5);
  EXPECT_EQ(p.y1, 0);
  p = SymbolLabelPlacement(20, 5, frame, 0x00, 1);
  EXPECT_EQ(p.alignment, 3);
  EXPECT_EQ(p.x1, 20.5);
  EXPECT_EQ(p.y1, 6.5);
}

}  // namespace

#include "stores/apparatus.h"

namespace {

TEST(SymbolGraphicsTest, FieldNamesWithoutACatalogueTypeComeFromTheRecord) {
  ApparatusRecord& record = Apparatus().record;
  std::memset(&record, 0, sizeof record);
  bool namesOn = true;
  EXPECT_FALSE(NominalFieldNamesResolve(namesOn));  // no nominal data
  EXPECT_FALSE(namesOn);
  std::strcpy(record.nominal, "400V\t16A");
  std::strcpy(record.nominalFieldName[0], "Un");
  EXPECT_TRUE(NominalFieldNamesResolve(namesOn));
  EXPECT_TRUE(namesOn);
  std::strcpy(record.nominalFieldName[0], "?");
  EXPECT_TRUE(NominalFieldNamesResolve(namesOn));
  EXPECT_FALSE(namesOn);
  std::strcpy(record.nominal, "?");
  EXPECT_FALSE(NominalFieldNamesResolve(namesOn));
  // A type without a second catalogue number has no value lines at all.
  record.typeNumber = 4;
  std::strcpy(record.nominal, "400V");
  EXPECT_FALSE(NominalFieldNamesResolve(namesOn));
  // With both numbers and names already in the record nothing is fetched.
  record.secondNumber = 2;
  std::strcpy(record.nominalFieldName[0], "Un");
  EXPECT_TRUE(NominalFieldNamesResolve(namesOn));
  EXPECT_TRUE(namesOn);
}

}  // namespace

#include "optical_data.h"

namespace {

TEST(SymbolGraphicsTest, OpticalMarksLeaveTheTerminalOutwards) {
  // A right-edge point: connector strokes to the right, receive arrow pointing back in.
  auto strokes = OpticalMarkStrokes(20, 10, 1, 0, true, true, 1, 1, 1, 3);
  ASSERT_EQ(strokes.size(), 4u);
  EXPECT_EQ(strokes[0].x2, 21);
  EXPECT_EQ(strokes[0].y1, 10.5);
  EXPECT_EQ(strokes[2].x1, 23);   // tail 3 units out
  EXPECT_EQ(strokes[2].x2, 21);   // tip 1 unit out
  EXPECT_EQ(strokes[2].y1, 11);
  strokes = OpticalMarkStrokes(5, 0, 0, -1, false, true, 2, 1.5, 1.5, 3.5);  // transmit, downwards
  ASSERT_EQ(strokes.size(), 2u);
  EXPECT_EQ(strokes[0].y2, -3.5);
  EXPECT_EQ(strokes[0].y1, -1.5);
  EXPECT_TRUE(OpticalMarkStrokes(5, 0, 0, -1, false, true, 0, 1.5, 1.5, 3.5).empty());
  // The codes: every part above 0 as a signed 16-bit value.
  EXPECT_NE(IsOpticalFiber(0x00020003, 1), 0);
  EXPECT_EQ(IsOpticalFiber(0x00020003, 0), 0);
  EXPECT_EQ(IsOpticalFiber(0x80000003, 1), 0);
  EXPECT_NE(IsOpticalJack(0x00010001), 0);
  EXPECT_EQ(IsOpticalJack(0x00000001), 0);
}

// The symbol texts take the project's database display settings: the attributes at
// 41, 98, 312 and 413 of the record and the page reference's prefix and suffix.
TEST(SymbolGraphicsTest, TextSettingsComeFromTheDatabaseDisplaySettings) {
  TempDrive drive;
  std::strcpy(FieldProject().dataDirectory, "C:\\Nincs\\");
  SymbolTexts() = SymbolTextSettings{};
  SymbolTextSettingsLoad();
  std::vector<uint8_t> state(955, 0);
  LoadDataBaseState("C:\\Nincs\\", state.data());
  const SymbolTextSettings& t = SymbolTexts();
  const struct {
    const TextAttrib* attrib;
    size_t offset;
  } cases[] = {{&t.terminal, 41}, {&t.designation, 98}, {&t.pageNumber, 312}, {&t.freeText, 413}};
  for (const auto& c : cases) {
    TextAttrib expected{};
    std::memcpy(&expected, state.data() + c.offset, sizeof expected);
    if (!(expected.height > 0)) expected.height = 3.0;
    EXPECT_DOUBLE_EQ(c.attrib->height, expected.height) << c.offset;
    EXPECT_GT(c.attrib->height, 0.0) << c.offset;
  }
  EXPECT_DOUBLE_EQ(t.designationHeight, t.designation.height);
  EXPECT_STREQ(t.pageNumberPrefix, "[");
  EXPECT_STREQ(t.pageNumberSuffix, ".]");
  SymbolTexts() = SymbolTextSettings{};
}

}  // namespace

