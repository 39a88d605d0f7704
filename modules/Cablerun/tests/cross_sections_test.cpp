// The channel cross-sections: cables packed as circles into a compartment (the floor
// row, then the lowest place against a wall or between two), the compartments of the
// section kinds, and the section of a comb's channel part drawn into the paste buffer,
// its label turned with it.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "cablelists/cable_list.h"
#include "drawing_fixture.h"
#include "base/analysis_settings.h"
#include "network/comb_steps.h"
#include "network/cross_sections.h"
#include "base/state_files.h"

using namespace modulekit;

namespace {

const SectionArea kHundredWide{0, 100, -600, 0};

TEST(CrossSectionPacking, CablesLieSideBySideOnTheFloorThenInTheLowestPlaceAbove) {
  // Three of 20 mm: on the floor at 10, 30, 50.
  const PackedCompartment three = CirclesPack(kHundredWide, {20, 20, 20});
  ASSERT_EQ(three.circles.size(), 3u);
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_NEAR(three.circles[k].x, 10 + 20.0 * k, 1e-9) << k;
    EXPECT_NEAR(three.circles[k].y, -590, 1e-9) << k;
  }
  EXPECT_NEAR(three.height, 20, 1e-9);
  EXPECT_FALSE(three.overflow);

  // Five of 40 mm: two on the floor, the third as low as the gap or a wall allows, and
  // no two circles overlapping anywhere.
  const PackedCompartment five = CirclesPack(kHundredWide, {40, 40, 40, 40, 40});
  ASSERT_EQ(five.circles.size(), 5u);
  EXPECT_NEAR(five.circles[0].x, 20, 1e-9);
  EXPECT_NEAR(five.circles[1].x, 60, 1e-9);
  EXPECT_NEAR(five.circles[1].y, -580, 1e-9);
  const double third = -580 + std::sqrt(40.0 * 40.0 - 20.0 * 20.0);
  EXPECT_NEAR(five.circles[2].y, third, 1e-9);
  EXPECT_TRUE(std::fabs(five.circles[2].x - 40) < 1e-9 || std::fabs(five.circles[2].x - 80) < 1e-9)
      << five.circles[2].x;
  for (size_t i = 0; i < 5; ++i) {
    const SectionCircle& a = five.circles[i];
    EXPECT_GE(a.x - a.r, -1e-6);
    EXPECT_LE(a.x + a.r, 100 + 1e-6);
    EXPECT_GE(a.y - a.r, -600 - 1e-6);
    for (size_t j = i + 1; j < 5; ++j) {
      const SectionCircle& b = five.circles[j];
      EXPECT_GE(std::hypot(a.x - b.x, a.y - b.y), a.r + b.r - 1e-6) << i << " " << j;
    }
  }
}

TEST(CrossSectionPacking, AMissingDiameterCountsAsTenAndATallStackOverflows) {
  const PackedCompartment zero = CirclesPack(kHundredWide, {0, -3});
  ASSERT_EQ(zero.circles.size(), 2u);
  EXPECT_DOUBLE_EQ(zero.circles[0].r, 5);
  EXPECT_DOUBLE_EQ(zero.circles[1].r, 5);
  EXPECT_NEAR(zero.circles[1].x, 15, 1e-9);

  // 30 mm high: the third 20 mm cable of a 40 mm wide area sits on the two below it.
  const SectionArea low{0, 40, -30, 0};
  const PackedCompartment tall = CirclesPack(low, {20, 20, 20});
  ASSERT_EQ(tall.circles.size(), 3u);
  EXPECT_GT(tall.height, 30);
  EXPECT_TRUE(tall.overflow);
  // No room beside the first: the second leans on it against the right wall, lower
  // than straight above it.
  const PackedCompartment column = CirclesPack({0, 30, -30, 0}, {20, 20});
  ASSERT_EQ(column.circles.size(), 2u);
  EXPECT_NEAR(column.circles[1].x, 20, 1e-9);
  EXPECT_NEAR(column.circles[1].y, -20 + std::sqrt(300.0), 1e-9);
  EXPECT_TRUE(column.overflow);
}

TEST(CrossSectionAreas, CompartmentsAndTraysOfTheSectionKinds) {
  ChannelStandard g = ChannelStandardDefault();
  g.leftHalfWidth = g.rightHalfWidth = 200;
  g.wallThickness = 80;
  g.sectionHeight = 600;
  g.partitionHeight = 300;
  g.partitionThickness = 30;
  g.value[0] = 100, g.value[1] = 120, g.value[2] = 50;
  struct Case {
    uint8_t kind, extra;
    bool measuring;
    std::vector<SectionArea> areas;
  } cases[] = {
      {1, 0, false, {{80, 480, -600, 0}}},
      {0, 0, false, {{80, 480, -600, 0}}},
      {2, 2, false, {{80, 180, -600, -300}, {210, 330, -600, -300}, {360, 480, -600, -300}}},
      {8, 2, false, {{80, 480, -600, 0}, {80, 480, -1380, -780}, {80, 480, -2180, -1580}}},
      {8, 2, true, {{80, 480, -600, 0}}},
  };
  for (const Case& c : cases) {
    g.kind = c.kind;
    g.extraCompartments = c.extra;
    const std::vector<SectionArea> areas = CompartmentAreas(g, c.measuring);
    ASSERT_EQ(areas.size(), c.areas.size()) << int(c.kind);
    for (size_t k = 0; k < areas.size(); ++k) {
      EXPECT_DOUBLE_EQ(areas[k].x0, c.areas[k].x0) << int(c.kind) << " " << k;
      EXPECT_DOUBLE_EQ(areas[k].x1, c.areas[k].x1) << int(c.kind) << " " << k;
      EXPECT_DOUBLE_EQ(areas[k].y0, c.areas[k].y0) << int(c.kind) << " " << k;
      EXPECT_DOUBLE_EQ(areas[k].y1, c.areas[k].y1) << int(c.kind) << " " << k;
    }
  }
}

class CrossSectionDrawTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    cablelists::CableListMemoryFree();
    cablelists::CableListHeaderReset(false);
    ChannelAnalyzeDefaults(ChannelAnalyzeSettingsRecord());
    for (double d : {20.0, 0.0}) {
      cablelists::CableListRecord* r = cablelists::CableListAppend();
      ASSERT_NE(r, nullptr);
      r->outerDiameter = d;
      r->costCode = d > 0 ? 1 : 9;
    }
    part_.OnChannel = 1;
    part_.ChanelAtComb.settings = ChannelStandardDefault();
    part_.Cables = {0, 1};
    CombSettingsDefaults(part_.Attributes.settings);
    part_.Attributes.settings.layoutFlags |= 0x04;
    std::strcpy(part_.Attributes.settings.code, "A");
    part_.SegmentNumber = 1;  // a numbered comb: its label "1" fits the round label
  }
  void TearDown() override {
    cablelists::CableListMemoryFree();
    DrawingTest::TearDown();
  }

  struct Drawn {
    std::vector<std::array<double, 3>> circles;  // centre and radius of the full arcs
    std::vector<std::vector<double>> outlines;
    double textX = 0, textY = 0;
    std::string text;
  };
  Drawn Draw(double box[8]) {
    DrawingDataAdress(0);
    CrossSectionDraw(part_, box);
    Drawn d;
    rewind_record();
    for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
      record_data_read(t);
      if (t == REC_ARC) {
        LineAttrib a{};
        double arc[8];
        GetArc(&a, arc);
        d.circles.push_back({(arc[0] + arc[2]) / 2, (arc[1] + arc[3]) / 2, (arc[2] - arc[0]) / 2});
      } else if (t == REC_POLYLINE) {
        LineAttrib a{};
        int32_t n = 0;
        std::vector<double> p(64);
        GetLine(&a, &n, p.data());
        d.outlines.emplace_back(p.begin(), p.begin() + 2 * n);
      } else if (t == REC_TEXT) {
        TextAttrib a{};
        double at[2];
        char text[64];
        int32_t length = 0;
        GetText(&a, &length, at, text);
        d.textX = at[0], d.textY = at[1];
        d.text.assign(text, static_cast<size_t>(std::max(length, 0)));
      }
    }
    DrawingDataAdress(1);
    return d;
  }
  CombTableRow part_;
};

// The default channel: walls 80, inner width 400, depth 600, bottom 60; the label above.
TEST_F(CrossSectionDrawTest, TheSectionHoldsItsCablesAndTheLabelStandsAboveIt) {
  double box[8];
  const Drawn d = Draw(box);
  ASSERT_FALSE(d.outlines.empty());
  const std::vector<double>& body = d.outlines[0];
  ASSERT_EQ(body.size(), 18u) << "a walled channel's outline has nine points";
  double minY = 1e9, maxY = -1e9;
  for (size_t k = 1; k < body.size(); k += 2) minY = std::min(minY, body[k]), maxY = std::max(maxY, body[k]);
  EXPECT_NEAR(maxY - minY, 660, 1e-6);
  // The label circle and the two cables: 20 mm and the missing diameter as 10 mm, both
  // on the inner floor next to the left wall.
  ASSERT_EQ(d.circles.size(), 3u);
  EXPECT_NEAR(d.circles[1][2], 10, 1e-9);
  EXPECT_NEAR(d.circles[2][2], 5, 1e-9);
  EXPECT_NEAR(d.circles[1][1] - 10, d.circles[2][1] - 5, 1e-9) << "both on the floor";
  EXPECT_NEAR(d.circles[1][1] - 10, minY + 60, 1e-6);
  EXPECT_GT(d.textY, maxY) << "the label above the section";
  EXPECT_NEAR(box[0], 0, 1e-9);
  EXPECT_NEAR(box[1], 0, 1e-9);
  EXPECT_NEAR(box[4], 560, 1e-6) << "as wide as the channel with its walls";
}

// The label names the part by the comb's kind of label: a number or letters from the
// comb's own number, else from the channel part's, or the comb's own text; never a code
// the comb carried from before.
TEST_F(CrossSectionDrawTest, TheLabelIsTheNumberOrLettersOfThePart) {
  const struct {
    uint8_t style;
    int16_t own;
    int32_t part;
    const char* stored;
    const char* label;
  } cases[] = {{1, 0, 7, "?1", "7"}, {2, 0, 3, "?A", "C"}, {2, 0, 27, "?A", "AB"}, {1, 12, 3, "5", "12"},
               {0, 0, 3, "K2", "K2"}};
  for (const auto& c : cases) {
    CombSettings& s = part_.Attributes.settings;
    s.codeStyle = c.style;
    s.fixedNumber = c.own;
    std::memset(s.code, 0, sizeof s.code);
    std::strcpy(s.code, c.stored);
    part_.SegmentNumber = c.part;
    double box[8];
    EXPECT_EQ(Draw(box).text, c.label) << c.stored << " part " << c.part;
    EXPECT_EQ(SectionLabelText(part_), c.label);
  }
}

TEST_F(CrossSectionDrawTest, AFixedNinetyOrMinusNinetyTurnsTheSectionAndItsLabel) {
  const struct {
    uint8_t direction;
    double angle;
    int side;  // where the label lies from the section: +1 right, -1 left
  } cases[] = {{0x10, 0, -1}, {0x20, 90, 1}};
  for (const auto& c : cases) {
    part_.Attributes.settings.directionFlags = c.direction;
    part_.Attributes.settings.angle = c.angle;
    double box[8];
    const Drawn d = Draw(box);
    ASSERT_FALSE(d.outlines.empty());
    double minX = 1e9, maxX = -1e9;
    for (size_t k = 0; k < d.outlines[0].size(); k += 2)
      minX = std::min(minX, d.outlines[0][k]), maxX = std::max(maxX, d.outlines[0][k]);
    if (c.side > 0) EXPECT_GT(d.textX, maxX) << int(c.direction);
    else EXPECT_LT(d.textX, minX) << int(c.direction);
    EXPECT_NEAR(box[1] - box[5], 560, 1e-6) << "the box turned: its height is the channel's width";
    EXPECT_GT(box[4] - box[0], 660) << "and its width the section's height with the label";
  }
}

// Two trays: a cable whose designation carries the first list's sign lies in the upper
// tray, the other one in the lower, a tray's height, sheet and gap further down.
TEST_F(CrossSectionDrawTest, TraysTakeTheirCablesBySignTopDown) {
  ChannelStandard& g = part_.ChanelAtComb.settings;
  g.kind = 8;
  g.extraCompartments = 1;
  g.sectionHeight = 80;
  g.wallThickness = 3;
  g.value[0] = 100;
  std::memset(g.signs, 0, sizeof g.signs);
  std::strcpy(g.signs[0].entry[0].text, "B");
  g.signs[0].entry[0].number = 1;
  std::strcpy(cablelists::CableListRow(0).designation, "A1");
  std::strcpy(cablelists::CableListRow(1).designation, "B1");
  cablelists::CableListRow(1).outerDiameter = 20;
  double box[8];
  const Drawn d = Draw(box);
  ASSERT_EQ(d.circles.size(), 3u) << "the label and the two cables";
  EXPECT_NEAR(d.circles[1][1] - d.circles[2][1], 80 + 3 + 100, 1e-6) << "B above, A below";
  EXPECT_EQ(d.outlines.size(), 2u) << "one outline a tray";
}

}  // namespace
