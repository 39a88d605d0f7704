// Potential sign placement, text and shape: the explicit and automatic placements, the
// centre beside the anchor, the rounded shapes and the sign text with its field part.
#include "logical/potential_sign.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "draw_recorder.h"
#include "frame/module_globals.h"
#include "logical/logical_page.h"
#include "stores/field_unit.h"
#include "stores/project_records.h"

using namespace modulekit;

namespace {

class PotentialSignTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(logical::LogicalPageAllocate());
    logical::ClearLogicalPage();
    std::memset(settings_, 0, sizeof settings_);
    ModuleGlobalsRecord().settings = settings_;
    std::memset(&record_, 0, sizeof record_);
    std::strcpy(record_.name, "A421");
    DrawRecorderInstall();
  }
  void TearDown() override {
    logical::LogicalPageFree();
    ModuleGlobalsRecord().settings = nullptr;
  }
  void Place(int column, int row, int direction, int place, int32_t* alignment, double* angle) {
    record_.directionCode = static_cast<int16_t>(direction);
    record_.placeCode = static_cast<int16_t>(place);
    bool automatic = false;
    logical::PotentialSignPlacement(column, row, record_, alignment, angle, &automatic, nullptr);
  }
  uint8_t settings_[15423];
  logical::PotentialDisplayRecord record_;
};

TEST_F(PotentialSignTest, PlacementByTheStoredCodesOrTheWires) {
  int32_t alignment;
  double angle;
  Place(10, 10, 6, 2, &alignment, &angle);  // beside, vertical, right
  EXPECT_EQ(alignment, logical::kSignRight);
  EXPECT_EQ(angle, 90);
  Place(10, 10, 9, 8, &alignment, &angle);  // above or below, horizontal, below
  EXPECT_EQ(alignment, logical::kSignBelow);
  EXPECT_EQ(angle, 0);
  Place(0, 10, 2, 8, &alignment, &angle);   // column 0: always left and horizontal
  EXPECT_EQ(alignment, logical::kSignLeft);
  EXPECT_EQ(angle, 0);
  // A horizontal wire through the cell: above it.
  *logical::LogicalWordRef(2, 9, 20) = 2;
  *logical::LogicalWordRef(2, 10, 20) = 2;
  Place(10, 20, 0, 0, &alignment, &angle);
  EXPECT_EQ(alignment, logical::kSignAbove);
  EXPECT_EQ(angle, 0);
  // A vertical wire through the cell: beside it, turned.
  *logical::LogicalWordRef(2, 30, 19) = 1;
  *logical::LogicalWordRef(2, 30, 20) = 1;
  Place(30, 20, 0, 2, &alignment, &angle);
  EXPECT_EQ(alignment, logical::kSignRight);
  EXPECT_EQ(angle, 90);
}

TEST_F(PotentialSignTest, CentreUsesTheTurnedExtent) {
  double cx, cy;
  logical::PotentialSignCentre(100, 50, 10, 4, 90, logical::kSignRight, 1.5, &cx, &cy);
  EXPECT_DOUBLE_EQ(cx, 100 + 2 + 1.5);
  EXPECT_DOUBLE_EQ(cy, 50);
  logical::PotentialSignCentre(100, 50, 10, 4, 0, logical::kSignLeft, 1.5, &cx, &cy);
  EXPECT_DOUBLE_EQ(cx, 100 - 6.5);
  logical::PotentialSignCentre(100, 50, 10, 4, 0, logical::kSignBelow, 1.0, &cx, &cy);
  EXPECT_DOUBLE_EQ(cy, 47);
}

TEST_F(PotentialSignTest, ShapesFollowTheRadius) {
  PotentialSignRecord style{};
  style.flags = 1 | 8 | 16;  // frame, rounded, fixed size
  style.fixedWidth = 10;
  style.fixedHeight = 4;
  style.text.height = 2.5;
  style.radius = 3;  // at least hh, below hw: a stadium of three arcs and a closing point
  logical::PotentialSignDraw(0, 0, 0, record_, style, 0, logical::kSignLeft);
  ASSERT_EQ(CountOf("line"), 1);
  const auto& stadium = Drawn().back().points;
  EXPECT_EQ(stadium.size() / 2, 10u + 19u + 10u + 1u);
  EXPECT_EQ(stadium.front(), stadium[stadium.size() - 2]);
  Drawn().clear();
  style.radius = 0.05;  // too small to round: the rectangle
  logical::PotentialSignDraw(0, 0, 0, record_, style, 0, logical::kSignLeft);
  EXPECT_EQ(Drawn().back().points.size(), 10u);
  // The text is centred in the sign.
  for (const auto& item : Drawn()) {
    if (item.op != "text") continue;
    EXPECT_EQ(item.text, "A421");
    EXPECT_EQ(item.alignment, 4);
  }
}

TEST_F(PotentialSignTest, TextTakesTheFieldOrThePrefix) {
  std::strcpy(ProjectFieldNames().designation[2], "=E03");
  FieldUnit().currentField = 3;
  char text[64];
  record_.prefixCode = 1;
  record_.prefixField = 0;
  logical::PotentialSignText(record_, text, sizeof text);
  EXPECT_STREQ(text, "=E03-A421");
  record_.prefixCode = 2 | 8;
  std::strcpy(record_.prefix, "K");
  logical::PotentialSignText(record_, text, sizeof text);
  EXPECT_STREQ(text, "A421-K");
  record_.prefixCode = 0;
  logical::PotentialSignText(record_, text, sizeof text);
  EXPECT_STREQ(text, "A421");
}

TEST_F(PotentialSignTest, IdentifierZeroDrawsQuestionMarksWithoutTheDatabase) {
  int32_t flags = 1;
  std::memcpy(settings_ + 8988, &flags, sizeof flags);
  PotentialSignRecord* style = logical::PotentialSignStyle();
  style->text.height = 2.5;
  *logical::LogicalWordRef(2, 10, 10) = 1 << 5;
  logical::LogicalCellDrawPotential(0, 10, 10);
  ASSERT_EQ(CountOf("text"), 1);
  EXPECT_EQ(Drawn()[0].text, "???");
  flags = 0;  // potentials off: nothing
  std::memcpy(settings_ + 8988, &flags, sizeof flags);
  Drawn().clear();
  logical::LogicalCellDrawPotential(0, 10, 10);
  EXPECT_TRUE(Drawn().empty());
}

}  // namespace
