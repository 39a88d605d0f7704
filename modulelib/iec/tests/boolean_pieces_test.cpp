// The size rules of the Boolean element pieces, their filled areas with and without the
// write switch, and the cross-reference of an unconnected pin.
#include "iec/boolean_pieces.h"

#include <gtest/gtest.h>

#include <cstring>
#include <algorithm>
#include <memory>

#include "frame/module_globals.h"
#include "record_api.h"
#include "stores/field_unit.h"
#include "stores/project_data.h"
#include "temp_drive.h"
#include "title_blocks.h"
#include "win32_automation.h"

namespace {

template <class T>
void Put(uint8_t* block, size_t offset, const T& value) {
  std::memcpy(block + offset, &value, sizeof value);
}

double Characters(const TextAttrib&, const std::string& text) { return static_cast<double>(text.size()); }

class BooleanPiecesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    ModuleGlobalsRecord().host = TitleBlockHost();
    grafik_layers_clear();
    BooleanTextMeasureSet(Characters);
    blocks_ = std::make_unique<BooleanPieceBlocks>();
    std::memset(blocks_.get(), 0, sizeof *blocks_);
    Put(blocks_->attrib, 18, 2.5);  // grid unit
  }
  void TearDown() override {
    BooleanTextMeasureSet(nullptr);
    ModuleGlobalsRecord().host = nullptr;
    grafik_layers_clear();
  }
  void Gate(int32_t type, int32_t inputs, int32_t flags, const char* title = "") {
    Put(blocks_->boolean, 18, int32_t{1});
    Put(blocks_->boolean, 38, type);
    Put(blocks_->boolean, 42, inputs);
    std::memset(blocks_->boolean + 22, 0, 16);
    std::memcpy(blocks_->boolean + 22, title, std::min<size_t>(std::strlen(title), 15));
    Put(blocks_->attrib, 14, flags);
    Put(blocks_->attrib, 30, int32_t{2});
  }
  int FilledRecords() {
    int n = 0;
    rewind_record();
    for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) n += t == REC_FILLED_POLYLINE;
    return n;
  }
  TempDrive drive_;
  std::unique_ptr<BooleanPieceBlocks> blocks_;
};

TEST_F(BooleanPiecesTest, GateHeightFollowsTheInputsAndPulseGatesAreWider) {
  const struct {
    int32_t type, inputs;
    double height, minimumWidth;
  } cases[] = {{0, 1, 2.5, 0}, {0, 3, 12.5, 0}, {7, 1, 7.5, 15}, {8, 2, 12.5, 15}};
  for (const auto& c : cases) {
    Gate(c.type, c.inputs, 0);
    BooleanGateDraw(*blocks_, 0);
    EXPECT_DOUBLE_EQ(BooleanLastPiece().height, c.height) << c.type << " " << c.inputs;
    EXPECT_GE(BooleanLastPiece().width, c.minimumWidth);
    EXPECT_DOUBLE_EQ(BooleanLastPiece().frame.bottom, -c.height);
  }
}

TEST_F(BooleanPiecesTest, MeasuredWidthsRoundUpToWholeUnits) {
  Gate(0, 2, kPieceTitle, "ABCDEFGHI");  // 9 + 1 = 10 = 4 units
  BooleanGateDraw(*blocks_, 0);
  EXPECT_DOUBLE_EQ(BooleanLastPiece().width, 10);
  Gate(0, 2, kPieceTitle, "ABCDEFGHIJ");  // one drawing unit more: 5 units
  BooleanGateDraw(*blocks_, 0);
  EXPECT_DOUBLE_EQ(BooleanLastPiece().width, 12.5);
  Gate(0, 2, kPieceTitle | kPieceMargin, "ABCDEFGHI");
  BooleanGateDraw(*blocks_, 0);
  EXPECT_DOUBLE_EQ(BooleanLastPiece().frame.right, 15);  // a unit of margin on both sides
  EXPECT_DOUBLE_EQ(BooleanLastPiece().frame.top, 2.5 + 5);
  Put(blocks_->attrib, 26, int32_t{8});
  Gate(0, 2, kPieceFixedWidth | kPieceTitle, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  BooleanGateDraw(*blocks_, 0);
  EXPECT_DOUBLE_EQ(BooleanLastPiece().width, 20);
  EXPECT_DOUBLE_EQ(BooleanUnitsRound(7.5, 2.5), 7.5);
  EXPECT_DOUBLE_EQ(BooleanUnitsRound(7.6, 2.5), 10);
}

TEST_F(BooleanPiecesTest, FillsAreWrittenOnlyWithTheWriteSwitch) {
  Gate(0, 2, kPieceTitle | kPieceTitleFill | kPieceBodyFill, "AND");
  BooleanGateDraw(*blocks_, 0);
  EXPECT_EQ(BooleanLastPiece().fills, 0);
  EXPECT_EQ(FilledRecords(), 0);
  BooleanGateDraw(*blocks_, 1);
  EXPECT_EQ(BooleanLastPiece().fills, 2);
  EXPECT_EQ(FilledRecords(), 2);
}

TEST_F(BooleanPiecesTest, AnUnconnectedPinShowsQuestionMarks) {
  Put(blocks_->attrib, 14, kPieceConnection);
  EXPECT_EQ(BooleanConnectionReference(*blocks_), "\?\?/\?\?");
  std::strcpy(reinterpret_cast<char*>(blocks_->connect + 46), "ME003/12");
  // The widest text is the plan number (8 characters): two whole units, to the left of
  // an input.
  EXPECT_DOUBLE_EQ(BooleanConnectionWidth(*blocks_, true), -10);
  EXPECT_DOUBLE_EQ(BooleanConnectionWidth(*blocks_, false), 10);
  std::strcpy(reinterpret_cast<char*>(blocks_->physical + 27), "X1:5");
  BooleanPhysicalInputDraw(*blocks_, 0);
  EXPECT_DOUBLE_EQ(BooleanLastPiece().frame.left, -10);
  Put(blocks_->attrib, 14, int32_t{0});
  EXPECT_EQ(BooleanConnectionWidth(*blocks_, true), 0);  // no connection part
  BooleanPhysicalOutputDraw(*blocks_, 0);
  EXPECT_LT(BooleanLastPiece().frame.left, 0);
  EXPECT_EQ(BooleanLastPiece().frame.right, 0);
}

// A connected page of another field is shown with that field's page offset; a page of the
// current field, or one whose field is not known, as it stands.
TEST_F(BooleanPiecesTest, AnotherFieldsPageIsShownThroughItsPageOffset) {
  Put(blocks_->connect, 14, int32_t{1});
  Put(blocks_->connect, 24, int16_t{3});
  Put(blocks_->connect, 26, 27.5);  // column 6, the second column of five
  Put(blocks_->connect, 34, 100.0);
  FieldUnit().currentField = 2;
  ProjectFieldStates().word[3] = 20;
  const struct {
    int16_t field;
    const char* shown;
  } cases[] = {{2, "3/2"}, {0, "3/2"}, {4, "23/2"}, {300, "3/2"}};
  for (const auto& c : cases) {
    Put(blocks_->connect, 18, c.field);
    EXPECT_EQ(BooleanConnectionReference(*blocks_), c.shown) << c.field;
  }
  ProjectFieldStates().word[3] = 1;
  FieldUnit().currentField = 0;
}

}  // namespace
