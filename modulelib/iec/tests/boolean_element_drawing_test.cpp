// The size rules of the Boolean element pieces, their filled areas with and without the
// write switch, the cross-reference of an unconnected pin, and the pieces as drawn.
#include "iec/boolean_element_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "../../../host/tests/golden_png.h"
#include "base_state.h"
#include "block_dialogs.h"
#include "cp1250.h"
#include "frame/module_globals.h"
#include "record_api.h"
#include "stores/field_unit.h"
#include "stores/project_data.h"
#include "temp_drive.h"
#include "title_blocks.h"
#include "win32_automation.h"
#include "win32_gdi_capture.h"
#include "win32_user.h"

using namespace modulekit;
using namespace modulelib;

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

// The pieces as the editor draws them with the write switch, measured by the graphic
// base and painted over their frames: a pulse gate with its title, names and fills, a
// physical input and a GOOSE output, each with its connection part.
class BooleanPiecesPictureTest : public BooleanPiecesTest {
 protected:
  void SetUp() override {
    BooleanPiecesTest::SetUp();
    BooleanTextMeasureSet(nullptr);
    const TextAttrib text{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3.0, 1.75, 0};
    for (size_t at : {82u, 134u, 186u, 238u, 290u, 342u, 550u}) Put(blocks_->attrib, at, text);
    for (size_t at : {34u, 46u, 58u}) Put(blocks_->attrib, at, LineAttrib{0, 1, 0});
    Put(blocks_->attrib, 602, BrushAttrib{0, 3, 0, 0});
    Put(blocks_->attrib, 618, BrushAttrib{0, 6, 0, 0});
    window_ = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 420, 220, nullptr, nullptr, nullptr, nullptr);
    CreateWindowExA(0, "Static", "", WS_CHILD | WS_VISIBLE, 0, 0, 400, 200, window_,
                    reinterpret_cast<HMENU>(static_cast<intptr_t>(kPicture)), nullptr, nullptr);
  }
  void TearDown() override {
    DestroyWindow(window_);
    BooleanPiecesTest::TearDown();
  }
  void Connected() {
    Put(blocks_->connect, 14, int32_t{1});
    Put(blocks_->connect, 24, int16_t{3});
    Put(blocks_->connect, 26, 27.5);
    Put(blocks_->connect, 34, 100.0);
    std::strcpy(reinterpret_cast<char*>(blocks_->connect + 46), "ME003");
    std::strcpy(reinterpret_cast<char*>(blocks_->connect + 71), "Kioldás"_cp.c_str());
  }
  // The piece written into the paste buffer and painted over its frame, with room around
  // it for the cross-reference that stands beyond the connection's end.
  void ExpectPicture(void (*draw)(const BooleanPieceBlocks&, int32_t), const std::string& name) {
    DrawingDataAdress(0);
    all_grafik_layers_clear();
    draw(*blocks_, 1);
    DrawingDataAdress(1);
    BaseState& base = *TitleBlockHost()->BaseStateRecord;
    const BooleanPieceFrame frame = BooleanLastPiece().frame;
    EXPECT_EQ(+base.PasteFrame[0], frame.left);
    EXPECT_EQ(+base.PasteFrame[3], frame.top);
    base.PasteFrame[0] = frame.left - 12;
    base.PasteFrame[1] = frame.bottom - 8;
    base.PasteFrame[2] = frame.right + 12;
    base.PasteFrame[3] = frame.top + 4;
    PasteFrameExamplePaint(window_, kPicture);
    const std::filesystem::path picture =
        std::filesystem::temp_directory_path() / (name + "_" + std::to_string(getpid()) + ".png");
    ASSERT_TRUE(GdiSaveWindowPng(GetDlgItem(window_, kPicture), picture.string().c_str()));
    ExpectGoldenPng(picture, name + ".png");
    std::filesystem::remove(picture);
  }
  static constexpr int kPicture = 100;
  HWND window_ = nullptr;
};

TEST_F(BooleanPiecesPictureTest, ThePiecesAreTheReviewedPictures) {
  Gate(7, 2, kPieceTitle | kPieceTitleFill | kPieceBodyFill | kPieceNames | kPieceMargin, "Impulzus");
  std::strcpy(reinterpret_cast<char*>(blocks_->inputNames + 11), "BE1");
  std::strcpy(reinterpret_cast<char*>(blocks_->inputNames + 27), "BE2");
  std::strcpy(reinterpret_cast<char*>(blocks_->outputNames + 11), "KI");
  ExpectPicture(BooleanGateDraw, "boolean_gate");

  Put(blocks_->attrib, 14, kPieceConnection | kPieceHeaderText | kPieceTitleFill);
  std::strcpy(reinterpret_cast<char*>(blocks_->physical + 27), "X1:5");
  std::strcpy(reinterpret_cast<char*>(blocks_->physical + 36), "Kapcsoló"_cp.c_str());
  Connected();
  ExpectPicture(BooleanPhysicalInputDraw, "boolean_physical_input");

  GooseObjectDescriptor d{};
  std::strcpy(d.logicalDevice.name, "LD0");
  std::strcpy(d.controlBlockNode.nodeClass, "LLN0");
  std::strcpy(d.controlBlock.name, "G1");
  std::strcpy(d.controlBlock.description, "Kioldás"_cp.c_str());
  std::strcpy(d.data.name, "Op");
  std::strcpy(d.attribute.name, "general");
  std::memcpy(blocks_->goose, &d, sizeof d);
  Put(blocks_->attrib, 14, kPieceConnection | kPieceConnectLow | kPieceNames | kPieceMargin | 0x800000);
  ExpectPicture(BooleanGooseOutputDraw, "boolean_goose_output");
}

}  // namespace
