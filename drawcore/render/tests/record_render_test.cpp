// Records drawn by type and layer, and one paste buffer record placed by the block
// scale factors and the user transformation.
#include <cmath>

#include "coordinates.h"
#include "db_elem.h"
#include "highlight.h"
#include "drawing_settings.h"
#include "output_targets.h"
#include "point_input.h"
#include "point_mouse.h"
#include "record_render.h"
#include "render_fixture.h"
#include "second_process.h"
#include "user_transform.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(200, 0, 0);
constexpr COLORREF kGreen = RGB(0, 160, 0);
constexpr COLORREF kGrey = RGB(128, 128, 128);

// Each test puts a shape or text into the base state, has the code under test draw or place it,
// then reads back canvas pixels or the changed state fields. SetUp starts from neutral conditions,
// with scale factors of 1, a zero placement and all layers shown, so a test sets only what it is
// about.
class RecordRenderTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    UseUnitView();
    BaseState& s = state();
    s.BackLightColor = kGrey;
    s.PasteFactors[0] = s.PasteFactors[1] = 1.0;
    // Slots 2 and 3 are the colour numbers the tests give to WriteSegment, so a line written with
    // 2 shows red and one with 3 green.
    settings().Colors[2] = static_cast<int32_t>(kRed);
    settings().Colors[3] = static_cast<int32_t>(kGreen);
    // The index is the layer number less one: States[1] belongs to layer 2. The tests use 1 for
    // shown, 2 for background and 0 for hidden.
    for (int i = 0; i < LAYER_COUNT; ++i) settings().Layers.States[i] = 1;
    CanvasOpen();
    SetScreenDrawFlag(1);
    SetPlacement(0, 0, 0);
    SetDrawLight();
  }
  void TearDown() override {
    if (work_) {
      // The host's ActiveWindowRef points at active_, so it goes back to the main window before
      // the window it names is destroyed.
      active_ = window_;
      DestroyWindow(work_);
    }
    RenderTest::TearDown();
  }

  DrawingSettings& settings() { return *host_->DrawingSettingsRecord; }
  HWND work_ = nullptr;
  // The point goes through the program's own user-to-screen mapping. It must fall on the 100 x 80
  // canvas: outside it GetPixel returns CLR_INVALID, which the mask turns into the same value as
  // kWhite.
  COLORREF At(double x, double y) {
    int32_t px = 0, py = 0;
    PointFromUserToSreen(&x, &y, &px, &py);
    return GetPixel(canvas_, px, py) & 0xFFFFFF;
  }
  void SetPlacement(double x, double y, double angle) { SetTranszform(0, &x, &y, &angle); }

  // Writes a two-point polyline and returns its address, which DrawRecordOnTargets takes later.
  // The address has to be asked for before record_write, while it is still the place where the new
  // record will go.
  int32_t WriteSegment(int32_t layer, int32_t color, double x1, double y1, double x2, double y2) {
    const double points[] = {x1, y1, x2, y2};
    LineAttrib a{0, color, 0};
    SetLine(&a, 2, points);
    SetWriteLayer(layer);
    const int32_t before = get_record_adress(1001);
    record_write(REC_POLYLINE);
    return before;
  }
  void SetWorkText(double angle, int32_t alignment) {
    TextAttrib a{};
    a.alignment = alignment;
    a.width = 2.0;
    a.height = 3.0;
    a.angle = angle;
    const double pos[2] = {4.0, 5.0};
    SetText(&a, 2, pos, "AB");
  }

  void Redraw() {
    ScreenON();
    aktual_layer_redraw(1);
    ScreenOFF();
  }

};

TEST_F(RecordRenderTest, DrawMaskSelectsCopyEraseOrInvertAndIgnoresOtherValues) {
  const struct {
    int32_t mask;
    uint8_t mode;
  } cases[] = {{1, R2_COPYPEN}, {0, R2_WHITE}, {2, R2_NOT}, {5, R2_NOT}, {-1, R2_NOT}, {1, R2_COPYPEN}};
  for (const auto& c : cases) {
    set_draw_maszk(c.mask);
    EXPECT_EQ(+state().DrawMode, c.mode) << c.mask;
  }
}

TEST_F(RecordRenderTest, BackgroundLayersComeFirstInTheBackLightColourOnlyOnTheScreenView) {
  settings().Layers.States[1] = 2;
  // The background line is written second, so drawing in plain record order would leave it on top
  // at (50, 40). Red there shows that layer state decides the order.
  WriteSegment(1, 2, 10, 40, 90, 40);   // shown, written first
  WriteSegment(2, 3, 50, 10, 50, 70);   // background, crossing it
  // The canvas is not cleared between the rounds: in the second one green has to replace the grey
  // left at (50, 20).
  for (int32_t screenView : {1, 0}) {
    state().BackgroundRedraw = screenView;
    Redraw();
    EXPECT_EQ(At(20, 40), kRed);
    // The shown layer covers the background layer where they cross.
    EXPECT_EQ(At(50, 40), kRed);
    EXPECT_EQ(At(50, 20), screenView ? kGrey : kGreen) << screenView;
  }
  // Hidden layers are never drawn.
  settings().Layers.States[1] = 0;
  const RECT all{0, 0, 100, 80};
  // The earlier redraws left the layer 2 line on the canvas, so without this wipe the check for a
  // hidden layer would read old pixels.
  FillRect(canvas_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  Redraw();
  EXPECT_EQ(At(50, 20), kWhite);
  EXPECT_EQ(At(20, 40), kRed);
}

TEST_F(RecordRenderTest, AClickStopsTheRedrawAfterTheCurrentRecordWithTheDrawingColoursInForce) {
  // The probe's checks count on through all the program's redraws.
  if (!InAProgramOfItsOwn()) return;
  settings().Layers.States[1] = 2;
  state().BackgroundRedraw = 1;
  WriteSegment(2, 3, 10, 10, 90, 10);
  WriteSegment(2, 3, 10, 20, 90, 20);
  WriteSegment(1, 2, 10, 40, 90, 40);
  // A click waits in the work area. The interruptible redraw looks at the queue at every
  // fourth check: the three before the walk pass, the one after the first record finds
  // the click.
  work_ = CreateWindowExA(0, "RenderTestMain", "", WS_POPUP, 0, 0, 100, 80, nullptr, nullptr, nullptr, nullptr);
  active_ = work_;
  host_->GorgetoKerekZoom = 0;
  host_->MouseStateOption = 3;
  PointInputStateRecord()->MouseInWork = 1;
  // The click is posted, not sent, so it stays in the queue until the redraw looks there.
  PostMessageA(work_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
  InterruptibleRedraw(0, 0);
  EXPECT_EQ(At(50, 10), kGrey);
  EXPECT_EQ(At(50, 20), kWhite);
  EXPECT_EQ(At(50, 40), kWhite);
  // The redraw stopped while drawing in the back light colour, yet slot 2 must hold red again for
  // whatever is drawn next.
  EXPECT_EQ(+state().ColorsInUse[2], kRed);
}

TEST_F(RecordRenderTest, DrawRecordOnTargetsDrawsNothingOnAMissingVirtualDisplay) {
  const int32_t address = WriteSegment(1, 2, 10, 40, 90, 40);
  host_->VirtualDisplayOn = 0;
  // A mode other than copy is set first, so that the check below can see the call put R2_COPYPEN
  // back.
  state().DrawMode = R2_NOT;
  DrawRecordOnTargets(2, address);
  EXPECT_EQ(At(50, 40), kWhite);
  EXPECT_EQ(+state().DrawMode, R2_COPYPEN);
  // The same address drawn on target 1 gives the line, so the white pixel above was due to the
  // target and not to a bad record.
  DrawRecordOnTargets(1, address);
  EXPECT_EQ(At(50, 40), kRed);
}

TEST_F(RecordRenderTest, AGroupIsDrawnWholeFromItsStartRecordAndNothingAfterItsEnd) {
  const double frame[4] = {0, 0, 100, 80};
  const double reference[3] = {0, 0, 0};
  DrawingDataAdress(0);
  WriteSegment(1, 2, 10, 40, 90, 40);
  WriteSegment(1, 2, 10, 20, 90, 20);
  DbElemHeaderReset();
  DbElemFrameSet(frame, reference);
  // The two segments written so far become the group. The one at y = 70 is written afterwards and
  // so lies behind the group's end.
  RecordsToDbElem(7);
  WriteSegment(1, 3, 10, 70, 90, 70);
  rewind_record();
  int32_t groupStart = 0;
  // The loop header reads one more record before it sees that groupStart is set, so the address
  // has to be taken inside the body.
  for (uint8_t t = next_record(252, 1); t && !groupStart; t = next_record(252, 1))
    if (t == REC_GROUP_START) groupStart = get_record_adress(1002);
  ASSERT_GT(groupStart, 0);
  DrawRecordOnTargets(1, groupStart);
  EXPECT_EQ(GetIndentElem(), groupStart);
  EXPECT_EQ(At(50, 40), kRed);
  EXPECT_EQ(At(50, 20), kRed);
  EXPECT_EQ(At(50, 70), kWhite);
}

TEST_F(RecordRenderTest, ScaleFactorsMirrorTextsAndScaleTheirSizesCrosswise) {
  SetScreenDrawFlag(0);
  SetPlacement(10, 0, 0);
  // Factors act before the placement: with fx = -1 the text's x of 4 becomes -4, then +10 gives 6.
  // A mirror in x turns angle 30 into 180 - 30 = 150, one in y into 330. At angle 0, fx = 2
  // doubles the height (3 to 6) and leaves the width at 2.
  const struct {
    double fx, fy, angle;
    int32_t alignment;
    double wantAngle;
    int32_t wantAlignment;
    double wantWidth, wantHeight, wantX, wantY;
  } cases[] = {
      {-1, 1, 30, 1, 150, 7, 2, 3, 6, 5},
      {-1, 1, 200, 4, 340, 4, 2, 3, 6, 5},   // -20 by the remainder, then the placement
      {1, -1, 30, 0, 330, 6, 2, 3, 14, -5},
      {2, 1, 0, 2, 0, 2, 2, 6, 18, 5},
      {-1, 1, 0, 12, 180, 12, 2, 3, 6, 5},   // no alignment code: left as it is
  };
  for (const auto& c : cases) {
    // RecordPlaceView changes the work text in place, so each case needs a fresh one.
    SetWorkText(c.angle, c.alignment);
    state().PasteFactors[0] = c.fx;
    state().PasteFactors[1] = c.fy;
    EXPECT_EQ(RecordPlaceView(REC_TEXT, 1, 0), 0);
    const TextAttrib a = state().ElementTextAttrib;
    // Adding 360 before the remainder lets -20 and 340 count as the same angle.
    EXPECT_DOUBLE_EQ(std::fmod(a.angle + 360.0, 360.0), c.wantAngle) << c.fx << " " << c.angle;
    EXPECT_EQ(a.alignment, c.wantAlignment);
    EXPECT_DOUBLE_EQ(a.width, c.wantWidth);
    EXPECT_DOUBLE_EQ(a.height, c.wantHeight);
    EXPECT_DOUBLE_EQ(+state().TextPosition[0], c.wantX);
    EXPECT_DOUBLE_EQ(+state().TextPosition[1], c.wantY);
  }
}

TEST_F(RecordRenderTest, AnArcMirroredByTheFactorsKeepsItsSense) {
  SetScreenDrawFlag(0);
  const ArcBlock arc{0, 0, 10, 10, 10, 5, 5, 10};
  for (double fx : {-1.0, 1.0}) {
    state().Arc = arc;
    state().PasteFactors[0] = fx;
    RecordPlaceView(REC_ARC, 1, 0);
    const ArcBlock a = state().Arc;
    EXPECT_DOUBLE_EQ(a.x1, 0 * fx);
    // The box corners are scaled but not sorted: with fx = -1, x1 stays 0 while x2 becomes -10.
    EXPECT_DOUBLE_EQ(a.x2, 10 * fx);
    if (fx < 0) {
      // Mirroring reverses the direction of travel, so the ends change places. The start (10, 5)
      // becomes the end (-10, 5), and the end (5, 10) becomes the start (-5, 10).
      EXPECT_DOUBLE_EQ(a.startX, -5);
      EXPECT_DOUBLE_EQ(a.startY, 10);
      EXPECT_DOUBLE_EQ(a.endX, -10);
      EXPECT_DOUBLE_EQ(a.endY, 5);
    } else {
      EXPECT_DOUBLE_EQ(a.startX, 10);
      EXPECT_DOUBLE_EQ(a.endX, 5);
    }
  }
}

TEST_F(RecordRenderTest, AnEllipseIsMirroredByASignButReshapedOnlyBySizeFactors) {
  SetScreenDrawFlag(0);
  const EllipseBlock start{0, 3, 4, 2, 0.5, 0.3, 0, 0};
  state().Ellipse = start;
  state().PasteFactors[0] = 1;
  state().PasteFactors[1] = -1;
  RecordPlaceView(REC_ELLIPSE, 1, 0);
  EllipseBlock e = state().Ellipse;
  EXPECT_DOUBLE_EQ(e.centerX, 3);
  EXPECT_DOUBLE_EQ(e.centerY, -4);
  EXPECT_DOUBLE_EQ(e.semiAxisA, 2);
  EXPECT_DOUBLE_EQ(e.axisRatio, 0.5);
  EXPECT_NEAR(e.rotation, -0.3, 1e-12);

  state().Ellipse = EllipseBlock{0, 3, 4, 2, 0.5, 0, 0, 0};
  state().PasteFactors[0] = 2;
  state().PasteFactors[1] = 1;
  RecordPlaceView(REC_ELLIPSE, 1, 0);
  e = state().Ellipse;
  EXPECT_DOUBLE_EQ(e.centerX, 6);
  EXPECT_DOUBLE_EQ(e.semiAxisA, 4);
  // The first semi-axis grows from 2 to 4 while the other stays at 2 * 0.5 = 1, so the ratio
  // becomes 1 / 4.
  EXPECT_DOUBLE_EQ(e.axisRatio, 0.25);
  EXPECT_DOUBLE_EQ(e.rotation, 0);

  // Scaled to nothing, the ellipse keeps its ratio instead of dividing by zero.
  state().Ellipse = EllipseBlock{0, 3, 4, 2, 0.5, 0, 0, 0};
  state().PasteFactors[0] = state().PasteFactors[1] = 0;
  RecordPlaceView(REC_ELLIPSE, 1, 0);
  EXPECT_DOUBLE_EQ(+state().Ellipse.axisRatio, 0.5);
  EXPECT_DOUBLE_EQ(+state().Ellipse.semiAxisA, 0);
}

TEST_F(RecordRenderTest, AGroupStartKeepsItsReferencePointButItsFrameIsPlaced) {
  SetScreenDrawFlag(0);
  const double frame[4] = {0, 0, 10, 5};
  const double reference[3] = {1, 2, 350};
  DbElemHeaderReset();
  DbElemFrameSet(frame, reference);
  SetPlacement(100, 0, 20);
  state().PasteFactors[0] = state().PasteFactors[1] = 1;
  RecordPlaceView(REC_GROUP_START, 1, 0);
  double outFrame[4] = {}, outReference[3] = {};
  DbElemFrameGet(outFrame, outReference);
  EXPECT_DOUBLE_EQ(outReference[0], 1);
  EXPECT_DOUBLE_EQ(outReference[1], 2);
  EXPECT_DOUBLE_EQ(outReference[2], 10);  // 370 brought into 0..360
  double corners[8] = {};
  DbElemCornersGet(corners);
  // The frame's first corner is the origin, which the 20 degree turn leaves in place, so only the
  // shift of 100 shows here.
  EXPECT_NEAR(corners[0], 100, 1e-9);
  EXPECT_NEAR(corners[1], 0, 1e-9);

  // A damaged angle far from 0..360 still ends in it, without stepping for ever.
  const double farOff[3] = {1, 2, 1e300};
  DbElemFrameSet(frame, farOff);
  RecordPlaceView(REC_GROUP_START, 1, 0);
  DbElemFrameGet(outFrame, outReference);
  EXPECT_GE(outReference[2], 0);
  EXPECT_LE(outReference[2], 360);
}

TEST_F(RecordRenderTest, APlacedRecordIsWrittenIntoTheDrawingAndThePasteBufferStaysCurrent) {
  DrawingDataAdress(0);
  const double points[] = {0, 0, 20, 0};
  LineAttrib a{0, 2, 0};
  SetLine(&a, 2, points);
  record_write(REC_POLYLINE);
  rewind_record();
  ASSERT_EQ(next_record(252, 1), REC_POLYLINE);
  const int32_t pasteAddress = get_record_adress(1002);
  record_data_read(REC_POLYLINE);
  SetPlacement(30, 40, 0);
  ScreenON();
  EXPECT_EQ(RecordPlaceView(REC_POLYLINE, 2, 1), 0);
  ScreenOFF();
  // Writing the copy into the drawing must not move the reader off the paste buffer record.
  EXPECT_EQ(get_record_adress(1002), pasteAddress);
  // The segment from (0, 0) to (20, 0) now runs from (30, 40) to (50, 40), and this is its middle.
  EXPECT_EQ(At(40, 40), kRed);
  // Data area 0 held the paste record; the placed copy is looked for in area 1.
  DrawingDataAdress(1);
  rewind_record();
  ASSERT_EQ(next_record(252, 1), REC_POLYLINE);
  record_data_read(REC_POLYLINE);
  EXPECT_DOUBLE_EQ(+state().PointList[0][0], 30);
  EXPECT_DOUBLE_EQ(+state().PointList[1][1], 40);
}

}  // namespace
