// The block commands driven through point input with mouse clicks: move, copy, rotate
// and delete of the elements in a window, the records they leave, the re-arming and the
// end at Escape; the frame of the collected window, the rubber frame a module sets and
// the stretch of a polyline crossing the window border.
#include "command_fixture.h"

#include <vector>

#include "block_commands.h"
#include "cp1250.h"
#include "drawing_commands.h"
#include "drawing_settings.h"
#include "mirror.h"
#include "rubber_bands.h"
#include "selection_lists.h"
#include "user_transform.h"
#include "work_area.h"

namespace {

class BlockCommandsTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    DrawingSettings& d = *host_->DrawingSettingsRecord;
    for (int i = 0; i < LAYER_COUNT; ++i) d.Layers.States[i] = 1;
    d.ActiveLayer = 1;
    ReturnCommandId = 0;
    BuiltinToolbarId = 0;
    ModificationListaReset();
  }

  // A two-point line on layer 1 in user coordinates.
  void Line(double x1, double y1, double x2, double y2) {
    const double pts[4] = {x1, y1, x2, y2};
    LineAttrib a{2, 5, 3};
    SetLine(&a, 2, pts);
    SetWriteLayer(1);
    record_write(REC_POLYLINE);
  }
  // The window from pixel (10, 28) to (40, 48): user (10, 50) to (40, 30).
  void SpanWindow() {
    ClickAt(10, 28);
    ClickAt(40, 48);
  }
  bool Armed(int32_t steps) {
    return process_->StepCount == steps && process_->CurrentStep == 0 && IsPointInputFlag() == 1;
  }
};

void ExpectLine(const std::vector<double>& got, std::vector<double> want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-5) << i;
}

TEST_F(BlockCommandsTest, MovePlacesAtTheClickDeletesTheSourceAndStartsAgain) {
  Line(20, 40, 30, 40);
  BlockWindowCommand(BLOCK_MOVE);
  CommandProcessing();
  EXPECT_EQ(BuiltinToolbarId, 325);
  SpanWindow();
  // The target is asked for as a place, not as an element to pick.
  EXPECT_EQ(std::string(MessageLineShown()).find("Válassza ki"_cp.c_str()), std::string::npos) << MessageLineShown();
  // The window is collected relative to its second corner, user (40, 30).
  EXPECT_EQ(+host_->PastePlaceState, 1);
  EXPECT_EQ(GetModificationNumber(), 1);
  EXPECT_EQ(process_->Parameter, BLOCK_MOVE);
  ClickAt(50, 58);  // user (50, 20)

  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  ExpectLine(lines[0], {30, 30, 40, 30});
  EXPECT_EQ(+host_->PastePlaceState, 0);
  EXPECT_EQ(GetModificationNumber(), 0);
  EXPECT_TRUE(Armed(6));
  EXPECT_EQ(process_->Parameter, BLOCK_MOVE);
}

TEST_F(BlockCommandsTest, EscapeAtThePlacementLeavesTheSourceAndEndsTheCommand) {
  Line(20, 40, 30, 40);
  BlockWindowCommand(BLOCK_MOVE);
  CommandProcessing();
  SpanWindow();
  Answer(POINT_RESULT_CANCEL);
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  ExpectLine(lines[0], {20, 40, 30, 40});
  EXPECT_EQ(+host_->PastePlaceState, 0);
  EXPECT_EQ(GetModificationNumber(), 0);
  EXPECT_EQ(process_->StepCount, 0);
}

TEST_F(BlockCommandsTest, CopyPlacesAtEveryClickUntilEscape) {
  Line(20, 40, 30, 40);
  BlockWindowCommand(BLOCK_COPY);
  CommandProcessing();
  SpanWindow();
  EXPECT_EQ(+host_->PastePlaceState, 2);
  ClickAt(50, 58);  // user (50, 20): shift (10, -10)
  EXPECT_EQ(+host_->PastePlaceState, 2);
  EXPECT_TRUE(Armed(3));
  ClickAt(40, 78);  // user (40, 0): shift (0, -30)
  Answer(POINT_RESULT_CANCEL);

  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 3u);
  ExpectLine(lines[0], {20, 40, 30, 40});
  ExpectLine(lines[1], {30, 30, 40, 30});
  ExpectLine(lines[2], {20, 10, 30, 10});
  EXPECT_EQ(+host_->PastePlaceState, 0);
  EXPECT_EQ(process_->StepCount, 0);
}

TEST_F(BlockCommandsTest, RotationTurnsThePasteTowardsTheAnglePoint) {
  struct Case {
    int32_t x, y;              // pixel of the angle point; the centre is user (20, 40)
    std::vector<double> want;  // the line (20, 40)-(30, 40) after the rotation
  };
  const Case cases[] = {
      {30, 38, {20, 40, 30, 40}},  // east: unrotated
      {20, 28, {20, 40, 20, 50}},  // north: turned counterclockwise by 90
      {10, 38, {20, 40, 10, 40}},  // west
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    DrawingDataAdress(1);
    all_grafik_layers_clear();
    Line(20, 40, 30, 40);
    BlockWindowCommand(BLOCK_ROTATE);
    CommandProcessing();
    SpanWindow();
    EXPECT_EQ(process_->Parameter, BLOCK_ROTATE);
    ClickAt(20, 38);  // the centre
    ClickAt(c.x, c.y);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    ExpectLine(lines[0], c.want);
    // The rotation started from the window command returns to it.
    EXPECT_TRUE(Armed(6));
    EXPECT_EQ(BuiltinToolbarId, 327);
    ProcessClear();
  }
}

TEST_F(BlockCommandsTest, DeleteRemovesTheWindowsElementsAndArmsAgain) {
  Line(20, 40, 30, 40);
  Line(20, 45, 35, 45);
  Line(60, 10, 70, 10);  // outside the window
  BlockWindowCommand(BLOCK_DELETE);
  CommandProcessing();
  SpanWindow();
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  ExpectLine(lines[0], {60, 10, 70, 10});
  EXPECT_TRUE(Armed(6));
  EXPECT_EQ(process_->Parameter, BLOCK_DELETE);
  EXPECT_EQ(BuiltinToolbarId, 326);
}

// The block mirror asks for its window after the axis with the two mirror bands: the
// axis with the mirror image of the moving corner, then of the window; the mirrored
// copy is written beside the source.
TEST_F(BlockCommandsTest, TheMirrorWindowIsSpannedWithTheAxisBandsAndWritesTheImage) {
  Line(20, 40, 30, 40);
  MirrorAxisCommand(328);
  CommandProcessing();
  ClickAt(50, 68);  // the axis x = 50
  ClickAt(50, 18);
  ASSERT_EQ(process_->Parameter, BLOCK_MIRROR);
  EXPECT_EQ(process_->RubberBands[0], MirrorAxisRubberFirst);
  EXPECT_EQ(process_->RubberBands[2], MirrorAxisRubberSecond);
  MoveTo(15, 30);
  ClickAt(10, 28);
  MoveTo(35, 45);
  ClickAt(40, 48);
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  ExpectLine(lines[0], {20, 40, 30, 40});
  ExpectLine(lines[1], {80, 40, 70, 40});
}

TEST_F(BlockCommandsTest, TheWindowFrameIsOrderedWhicheverWayItWasSpanned) {
  const double corners[][4] = {{10, 50, 40, 30}, {40, 30, 10, 50}, {10, 30, 40, 50}, {40, 50, 10, 30}};
  for (const auto& c : corners) {
    BaseState& s = state();
    s.PointHistory[0] = 25;  // the reference point
    s.PointHistory[1] = 35;
    s.PointHistory[2] = c[2];
    s.PointHistory[3] = c[3];
    s.PointHistory[4] = c[0];
    s.PointHistory[5] = c[1];
    MadeGrafikBlokkParam(BLOCK_SAVE, 0);
    const BlokkFrame f = BlokkRubberFrame;
    EXPECT_EQ(f.x1, 10);
    EXPECT_EQ(f.y1, 30);
    EXPECT_EQ(f.x2, 40);
    EXPECT_EQ(f.y2, 50);
    EXPECT_EQ(f.refX, 25);
    EXPECT_EQ(f.refY, 35);
    EXPECT_EQ(+s.PasteFrame[0], -15);
    EXPECT_EQ(+s.PasteFrame[3], 15);
  }
}

TEST_F(BlockCommandsTest, AModuleFrameIsRelativeToTheMovingPoint) {
  SetBlokkRubberSize(-5, -2, 7, 3);
  const BlokkFrame f = BlokkRubberFrame;
  EXPECT_EQ(f.x1, -5);
  EXPECT_EQ(f.y2, 3);
  EXPECT_EQ(f.refX, 0);
  EXPECT_EQ(f.refY, 0);
  const double six[6] = {1, 2, 3, 4, 5, 6};
  SetBlokkNyujtStruct(six);
  EXPECT_EQ(BlokkNyujtStruct.x2, 3);
  EXPECT_EQ(BlokkNyujtStruct.refY, 6);
}

TEST_F(BlockCommandsTest, StretchMovesOnlyTheVerticesInsideTheWindow) {
  const double six[6] = {0, 0, 10, 10, 5, 5};
  SetBlokkNyujtStruct(six);
  const double x = 8, y = 5, angle = 0;
  SetTranszform(0, &x, &y, &angle);
  const double pts[6] = {-5, 5, 5, 5, 15, 5};
  LineAttrib a{1, 1, 1};
  SetLine(&a, 3, pts);
  StretchPolylinePoints();
  int32_t n = 0;
  double got[6] = {};
  GetLine(&a, &n, got);
  ASSERT_EQ(n, 3);
  ExpectLine(std::vector<double>(got, got + 6), {-5, 5, 8, 5, 15, 5});
}

TEST_F(BlockCommandsTest, ModificationRedrawOfAnEmptyListLeavesTheColours) {
  ModificationListaReset();
  state().ColorsInUse[0] = 0x123456;
  ModificationRedraw(1);
  EXPECT_EQ(+state().ColorsInUse[0], 0x123456u);
}


TEST_F(BlockCommandsTest, AMoveWithoutRoomForAllItsElementsLeavesTheDrawingAsItWas) {
  Line(20, 40, 30, 40);
  Line(20, 35, 30, 35);
  BlockWindowCommand(BLOCK_MOVE);
  CommandProcessing();
  SpanWindow();
  // Room for one of the two moved lines only.
  state().MaximumAddress = get_record_adress(1001) + 80;
  ClickAt(50, 58);
  state().MaximumAddress = 268435455;
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  ExpectLine(lines[0], {20, 40, 30, 40});
  ExpectLine(lines[1], {20, 35, 30, 35});
}

}  // namespace
