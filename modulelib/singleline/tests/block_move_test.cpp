// The block move over field 1 of the sample: the rectangle catches the same elements
// whichever corner comes first, the block moves relative to the corner given last, a
// device symbol's record follows it to its new place and page, a move to another page
// cancelled leaves both pages as they were, and a frame line the designer changes
// becomes "SingleLineBlockSet".
#include "singleline/block_move.h"

#include <cstring>
#include <vector>

#include "command_fixture.h"
#include "base_state.h"
#include "command_sequencer.h"
#include "db_elem_group.h"
#include "frame/user_settings.h"
#include "selection_lists.h"
#include "singleline/single_line_symbols.h"
#include "stores/apparatus.h"
#include "symbols/symbol_place.h"
#include "win32_ini.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kDevice = 3;

class BlockMoveTest : public SingleLineCommandTest {
 protected:
  void SetUp() override {
    SingleLineCommandTest::SetUp();
    singleline::SingleBlock() = singleline::SingleBlockData{};
  }
  void TearDown() override {
    SingleLineCommandTest::TearDown();
  }
  static void DeviceSymbol(int32_t device, double x, double y) { DeviceElementGroup(device, x, y, 12); }
  // The reference points of the page's device symbols.
  static std::vector<std::vector<double>> Symbols() {
    std::vector<std::vector<double>> at;
    singleline::SingleLineGroupStartsWalk([&](int32_t address, int32_t type) {
      if (type != kBoundSingleLineGroup || DbElemReadAt(address) != 1) return;
      double frame[4] = {}, reference[3] = {};
      DbElemFrameGet(frame, reference);
      at.push_back({reference[0], reference[1]});
    });
    return at;
  }
  // The two corners of the rectangle, the second one as the point input leaves it: last.
  static void Rectangle(double x1, double y1, double x2, double y2) {
    singleline::SingleBlockMoveCommand();
    PointAnswer(1, x1, y1);
    BaseState& base = *TitleBlockHost()->BaseStateRecord;
    base.PointHistory[2] = x1;
    base.PointHistory[3] = y1;
    PointAnswer(1, x2, y2);
  }
  // The page: a line at y 50 and the device's symbol at (30, 100) inside the rectangle
  // (0, 0)-(100, 120), a line at y 200 outside it.
  static void PageDraw() {
    DeviceSymbol(kDevice, 30.0, 100.0);
    DrawLine(50.0);
    DrawLine(200.0);
  }
};

TEST_F(BlockMoveTest, TheRectangleCatchesTheSameWhicheverCornerComesFirst) {
  PageDraw();
  const double corners[2][4] = {{100.0, 120.0, 0.0, 0.0}, {0.0, 0.0, 100.0, 120.0}};
  for (const auto& c : corners) {
    Rectangle(c[0], c[1], c[2], c[3]);
    EXPECT_EQ(GetModificationNumber(), 2) << "the symbol's group and the line at 50";
    EXPECT_EQ(singleline::SingleBlock().rectangle[2], 100.0);
    EXPECT_EQ(singleline::SingleBlock().reference[0], c[2]) << "the block moves relative to the corner given last";
    PointAnswer(3, 0, 0);
    EXPECT_EQ(RunningCommand()->StepCount, 0);
  }
  EXPECT_EQ(Lines(), (std::vector<double>{100.0, 50.0, 200.0}));
}

// The block put down 40 right and 20 up of the second corner; the device's record holds
// the symbol's new place on page 1, and the command waits for the next rectangle.
TEST_F(BlockMoveTest, TheBlockMovesOnThePageAndTheDeviceFollows) {
  PageDraw();
  ASSERT_EQ(singleline::PlacedSymbolPositionsUpdate(), 1);
  EXPECT_EQ(singleline::PlacedSymbolPositionsUpdate(), 0) << "a record that holds its place is not written again";
  Rectangle(100.0, 120.0, 0.0, 0.0);
  PointAnswer(1, 40.0, 20.0);
  EXPECT_EQ(Lines(), (std::vector<double>{200.0, 120.0, 70.0}));
  EXPECT_EQ(Symbols(), (std::vector<std::vector<double>>{{70.0, 120.0}}));
  ASSERT_EQ(ApparatusRecordRead(1, kDevice, 0, 0), 0);
  EXPECT_DOUBLE_EQ(Apparatus().record.singleLineX, 70.0);
  EXPECT_DOUBLE_EQ(Apparatus().record.singleLineY, 120.0);
  EXPECT_EQ(Apparatus().record.singleLinePage, 1);
  EXPECT_GT(RunningCommand()->StepCount, 0) << "the command starts again";
  EXPECT_EQ(singleline::PlacedSymbolPositionsUpdate(), 0);
}

TEST_F(BlockMoveTest, TheBlockMovesToAnotherPageOrStaysWhenCancelled) {
  PageDraw();
  ASSERT_EQ(PageNumberRegister(1), 1);
  AppendNewPage();
  ASSERT_EQ(+CurrentFieldState().pageNumber, 2);
  DrawLine(300.0);
  for (const uint8_t answer : {uint8_t{3}, uint8_t{1}}) {
    SCOPED_TRACE(answer);
    GoToPage(1);
    Rectangle(100.0, 120.0, 0.0, 0.0);
    GoToPage(2);
    PointAnswer(answer, 40.0, 20.0);
    if (answer == 3) {
      EXPECT_EQ(+CurrentFieldState().pageNumber, 1) << "back on the block's page";
      EXPECT_EQ(Lines(), (std::vector<double>{100.0, 50.0, 200.0}));
      GoToPage(2);
      EXPECT_EQ(Lines(), (std::vector<double>{300.0}));
      continue;
    }
    EXPECT_EQ(+CurrentFieldState().pageNumber, 2);
    EXPECT_EQ(Lines(), (std::vector<double>{300.0, 120.0, 70.0}));
    ASSERT_EQ(ApparatusRecordRead(1, kDevice, 0, 0), 0);
    EXPECT_EQ(Apparatus().record.singleLinePage, 2);
    EXPECT_DOUBLE_EQ(Apparatus().record.singleLineX, 70.0);
    PointAnswer(3, 0, 0);
    GoToPage(1);
    EXPECT_EQ(Lines(), (std::vector<double>{200.0}));
  }
}

// The designer's line during the rectangle is the frame line from now on; the host's
// own line comes back.
TEST_F(BlockMoveTest, AFrameLineChangedDuringTheRectangleIsKept) {
  BaseState& base = *TitleBlockHost()->BaseStateRecord;
  base.LineAttribSetting = LineAttrib{0, 2, 1};
  singleline::SingleBlockMoveCommand();
  EXPECT_EQ(base.LineAttribSetting.lineType, 1) << "the built-in frame line";
  PointAnswer(1, 0.0, 0.0);
  base.LineAttribSetting = LineAttrib{3, 5, 2};
  base.PointHistory[2] = 0.0;
  base.PointHistory[3] = 0.0;
  PointAnswer(1, 10.0, 10.0);
  EXPECT_EQ(base.LineAttribSetting.color, 2);
  EXPECT_EQ(GetPrivateProfileIntA("SingleLineBlockSet", "LineStyle", 0, kUserIni), 3);
  EXPECT_EQ(GetPrivateProfileIntA("SingleLineBlockSet", "LineColor", 0, kUserIni), 5);
  PointAnswer(3, 0, 0);
  singleline::SingleBlock() = singleline::SingleBlockData{};
  singleline::SingleBlockMoveCommand();
  EXPECT_EQ(base.LineAttribSetting.lineType, 3);
  PointAnswer(3, 0, 0);
  EXPECT_EQ(base.LineAttribSetting.color, 2) << "Escape at the first corner gives the host's line back";
}

}  // namespace
