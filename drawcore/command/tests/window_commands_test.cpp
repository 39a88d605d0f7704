// The window commands: the zoom rectangles, the immediate zooms and pans with the view
// history, the two-point commands through point input, the transparent zoom during a
// running command, everything drawn on a loaded drawing and the memory warning.
#include <cmath>
#include <string>

#include "command_fixture.h"
#include "base_commands.h"
#include "coordinates.h"
#include "drawing_file.h"
#include "drawing_settings.h"
#include "drawing_size.h"
#include "plan_page_file.h"
#include "rubber_bands.h"
#include "shell_startup.h"
#include "win32_automation.h"
#include "window_commands.h"

namespace {

struct View {
  double v[4];
};

class WindowCommandsTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    host_->WindowZoom = 1.5;
    state().ZoomHistoryIndex = 0;
    std::memset(state().ZoomHistory, 0, sizeof state().ZoomHistory);
    state().WindowProportion = 1.0;
    DrawingSettings& d = *host_->DrawingSettingsRecord;
    d.PaperWidth = 400;
    d.PaperHeight = 200;
    d.DrawingScale = 1.0;
    d.OriginX = d.OriginY = 0;
  }

  void SetView(double x0, double y0, double x1, double y1) {
    const double v[4] = {x0, y0, x1, y1};
    std::memcpy(state().ViewRect, v, sizeof v);
  }
  void ExpectView(const View& e, double tolerance = 1e-9) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(state().ViewRect[i], e.v[i], tolerance) << "bound " << i;
  }
  View Current() { return View{{state().ViewRect[0], state().ViewRect[1], state().ViewRect[2], state().ViewRect[3]}}; }
  // The history entry at the index, as a view rectangle.
  View HistoryEntry(int i) {
    double e[4];
    std::memcpy(e, state().ZoomHistory[i], sizeof e);
    return View{{e[0], e[2], e[1], e[3]}};
  }
  // A 300 x 150 pixel window over the same user rectangle: half sizes 150 and 75.
  void WideWindow() {
    const int32_t rect[4] = {0, 0, 300, 150};
    std::memcpy(state().WindowRect, rect, sizeof rect);
    state().XScale = state().YScale = 1;
    SetView(0, 0, 300, 150);
  }
  void Turn(double angle) {
    OrthoFrame o{};
    o.on = 1;
    o.viewTurned = 1;
    o.angle = angle;
    SetOrtho(state(), o);
  }
  // The drawing path of the case and what a load needs beside it.
  void UseDrawingFile() {
    std::filesystem::create_directories(drive_.Linux("Rajz"));
    std::strcpy(host_->DrawingFolder, "C:\\Rajz\\");
    std::strcpy(host_->DrawingFileName, "doboz.Raj");
    std::strcpy(host_->DrawingPath, "C:\\Rajz\\doboz.Raj");
    if (!host_->TranslationSettingsRecord)
      host_->TranslationSettingsRecord = reinterpret_cast<TranslationSettings*>(translation_);
    host_->DrawingDataPage = &page_;
    AutomationSetMessageBoxPolicy([](const char*, const char*, UINT, void*) { return IDYES; }, nullptr);
  }
  POINT CursorClient() {
    POINT p{};
    GetCursorPos(&p);
    ScreenToClient(window_, &p);
    return p;
  }

  uint8_t translation_[552] = {};
  DrawingDataPage page_{};
};

TEST_F(WindowCommandsTest, ZoomRectanglesKeepTheProportionFactor) {
  struct Case {
    bool centre;
    double k;
    double a[2], b[2];
    View expected;
  };
  const Case cases[] = {
      // Wide pick: x as given, y from the first point towards the second.
      {false, 1, {0, 0}, {40, 20}, {{0, 0, 40, 40}}},
      {false, 1, {0, 0}, {40, -20}, {{0, -40, 40, 0}}},
      {false, 2, {0, 0}, {40, 10}, {{0, 0, 40, 20}}},
      // Tall pick: y as given, x of k times the height ending at the larger x.
      {false, 1, {0, 0}, {10, 30}, {{-20, 0, 10, 30}}},
      {false, 1, {10, 30}, {0, 0}, {{-20, 0, 10, 30}}},
      {false, 2, {0, 0}, {40, 30}, {{-20, 0, 40, 30}}},
      // About the first point through the second.
      {true, 1, {10, 10}, {14, 13}, {{6, 6, 14, 14}}},
      {true, 2, {10, 10}, {14, 13}, {{4, 7, 16, 13}}},
      {true, 2, {10, 10}, {20, 11}, {{0, 5, 20, 15}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.centre ? "centre " : "corners ") << c.b[0] << "," << c.b[1] << " k=" << c.k);
    state().WindowProportion = c.k;
    double out[4] = {};
    if (c.centre) ZoomRectFromCentre(&c.a[0], &c.a[1], &c.b[0], &c.b[1], out);
    else ZoomRectFromCorners(&c.a[0], &c.a[1], &c.b[0], &c.b[1], out);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(out[i], c.expected.v[i], 1e-9) << "bound " << i;
  }

  // In the turned view the rectangle is taken in the view's own coordinates: turned a
  // quarter, the user points (0, 0) and (-20, 40) are (0, 0) and (40, 20) there.
  Turn(90);
  state().WindowProportion = 1;
  const double a[2] = {0, 0}, b[2] = {-20, 40};
  double out[4] = {};
  ZoomRectFromCorners(&a[0], &a[1], &b[0], &b[1], out);
  const double expected[4] = {0, 0, 40, 40};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(out[i], expected[i], 1e-5) << "bound " << i;
}

TEST_F(WindowCommandsTest, ImmediateZoomsAndPansMoveTheViewAndPushIt) {
  struct Case {
    int32_t id;
    View expected;
  };
  const Case cases[] = {
      {29004, {{50, 25, 250, 125}}},        {29017, {{50, 25, 250, 125}}},
      {29005, {{-75, -37.5, 375, 187.5}}},  {29022, {{-75, -37.5, 375, 187.5}}},
      {29009, {{0, 75, 300, 225}}},         {29250, {{0, 75, 300, 225}}},
      {29010, {{150, 75, 450, 225}}},       {29251, {{150, 75, 450, 225}}},
      {29011, {{150, 0, 450, 150}}},        {29254, {{150, 0, 450, 150}}},
      {29012, {{150, -75, 450, 75}}},       {29257, {{150, -75, 450, 75}}},
      {29013, {{0, -75, 300, 75}}},         {29256, {{0, -75, 300, 75}}},
      {29014, {{-150, -75, 150, 75}}},      {29255, {{-150, -75, 150, 75}}},
      {29015, {{-150, 0, 150, 150}}},       {29252, {{-150, 0, 150, 150}}},
      {29016, {{-150, 75, 150, 225}}},      {29249, {{-150, 75, 150, 225}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    WideWindow();
    state().ZoomHistoryIndex = 2;
    SetMessageText("");
    WindowCommand(c.id);
    ExpectView(c.expected);
    EXPECT_EQ(+state().ZoomHistoryIndex, 3);
    ExpectView(HistoryEntry(3));
    EXPECT_EQ(MessageLineText(), BaseText(114));
  }

  // A redraw changes nothing; an id outside the commands is not one of them.
  WideWindow();
  state().ZoomHistoryIndex = 2;
  WindowCommand(29007);
  WindowCommand(29024);
  ExpectView(View{{0, 0, 300, 150}});
  EXPECT_EQ(+state().ZoomHistoryIndex, 2);
}

TEST_F(WindowCommandsTest, PreviousViewStepsBackThroughTheHistoryAndWrapsBelowZero) {
  const double entry5[4] = {10, 110, 20, 100};  // x min, x max, y min, y max
  std::memcpy(state().ZoomHistory[5], entry5, sizeof entry5);
  const double entry4[4] = {-5, 5, -4, 4};
  std::memcpy(state().ZoomHistory[4], entry4, sizeof entry4);
  state().ZoomHistoryIndex = 0;

  WindowCommand(29006);
  EXPECT_EQ(+state().ZoomHistoryIndex, 5);
  ExpectView(View{{10, 20, 110, 100}});
  WindowCommand(29018);
  EXPECT_EQ(+state().ZoomHistoryIndex, 4);
  ExpectView(View{{-5, -4, 5, 4}});
  // An entry that never held a view leaves the view as it is.
  WindowCommand(29253);
  EXPECT_EQ(+state().ZoomHistoryIndex, 3);
  ExpectView(View{{-5, -4, 5, 4}});
}

TEST_F(WindowCommandsTest, ZoomRectangleTakesTwoPointsAndEndsWithTheWindowMode) {
  state().PointMod = 2;
  WindowCommand(29001);
  EXPECT_EQ(IsPointInputFlag(), 1);
  EXPECT_EQ(state().PointMod, 0) << "window input snaps to nothing";
  EXPECT_EQ(MessageLineText(), BaseText(39));
  ClickAt(20, 58);  // user 20, 20
  EXPECT_EQ(MessageLineText(), BaseText(40));
  ClickAt(60, 38);  // user 60, 40
  ExpectView(View{{20, 20, 60, 60}});
  ExpectView(HistoryEntry(state().ZoomHistoryIndex));
  EXPECT_EQ(IsPointInputFlag(), 0);
  EXPECT_EQ(state().PointMod, 2);
  EXPECT_EQ(MessageLineText(), BaseText(114));

  // Pan by two points: the drawing follows the drag.
  UseUnitView();
  WindowCommand(29003);
  EXPECT_EQ(MessageLineText(), BaseText(43));
  ClickAt(20, 58);  // user 20, 20
  EXPECT_EQ(MessageLineText(), BaseText(44));
  ClickAt(50, 38);  // user 50, 40
  ExpectView(View{{-30, -20, 70, 60}});

  // Zoom about a centre.
  UseUnitView();
  state().WindowProportion = 1;
  WindowCommand(29248);
  EXPECT_EQ(MessageLineText(), BaseText(41));
  ClickAt(50, 38);  // user 50, 40
  ClickAt(60, 33);  // user 60, 45
  ExpectView(View{{40, 30, 60, 50}});
}

TEST_F(WindowCommandsTest, ACancelledSecondPointEndsTheCommandAndKeepsTheView) {
  state().PointMod = 2;
  WindowCommand(29247);
  ClickAt(20, 58);
  Answer(POINT_RESULT_CANCEL);
  ExpectView(View{{0, 0, 100, 80}});
  EXPECT_EQ(process_->StepCount, 0) << "the command is cleared";
  EXPECT_EQ(IsPointInputFlag(), 0);
  EXPECT_EQ(state().PointMod, 2);
  EXPECT_EQ(MessageLineText(), BaseText(114));
  EXPECT_EQ(+state().ZoomHistoryIndex, 0) << "nothing pushed";
}

TEST_F(WindowCommandsTest, ZoomKeysDuringACommandKeepItRunningAndTheCursorOverItsPoint) {
  ProcessItem(Point, rubber_single_line, 2, nullptr, 0);
  ProcessItem(FunctionEnd, nullptr, 0, nullptr, 0);
  CommandProcessing();
  ASSERT_EQ(IsPointInputFlag(), 1);
  MoveTo(30, 40);  // user 30, 38
  const std::string prompt = MessageLineText();

  WindowCommand(29017);
  EXPECT_EQ(IsPointInputFlag(), 1);
  EXPECT_EQ(process_->CurrentStep, 0);
  EXPECT_EQ(MessageLineText(), prompt) << "a zoom key does not end the command";
  // The view is the window divided by the factor about the cursor point.
  ExpectView(View{{30 - 33, 38 - 79 / 3.0, 30 + 33, 38 + 79 / 3.0}}, 1e-9);
  const POINT at = CursorClient();
  double user[2] = {};
  PointFromSreenToUser(at.x, at.y, &user[0], &user[1], 0);
  EXPECT_NEAR(user[0], 30, state().XScale);
  EXPECT_NEAR(user[1], 38, state().YScale);

  // The pan key centres the view on the cursor; the command goes on to its next step.
  WindowCommand(29020);
  EXPECT_EQ(IsPointInputFlag(), 1);
  ClickAt(at.x, at.y);
  EXPECT_EQ(IsPointInputFlag(), 0);
  EXPECT_NEAR(state().PointHistory[0], 30, state().XScale);
  EXPECT_NEAR(state().PointHistory[1], 38, state().YScale);
}

TEST_F(WindowCommandsTest, AZoomKeyDuringTheRectangleZoomLeavesItToFinishAsARectangle) {
  state().PointMod = 2;
  WindowCommand(29001);
  ClickAt(20, 58);  // user 20, 20
  MoveTo(40, 40);
  WindowCommand(29017);
  EXPECT_EQ(IsPointInputFlag(), 1);
  EXPECT_EQ(process_->CurrentStep, 2);
  EXPECT_EQ(state().PointMod, 0) << "still the window mode";

  double second[2] = {};
  PointFromSreenToUser(70, 20, &second[0], &second[1], 0);
  const double first[2] = {20, 20};
  double expected[4] = {};
  ClickAt(70, 20);
  ZoomRectFromCorners(&first[0], &first[1], &second[0], &second[1], expected);
  ExpectView(View{{expected[0], expected[1], expected[2], expected[3]}});
  EXPECT_LE(+state().ViewRect[0], 20);
  EXPECT_GE(+state().ViewRect[2], second[0]);
  EXPECT_EQ(state().PointMod, 2) << "the user's mode comes back";
}

TEST_F(WindowCommandsTest, EverythingDrawnOnALoadedDrawingThenWholePaperThenBack) {
  UseDrawingFile();
  DefaultDrawingSettings();
  DrawingSettings& d = *host_->DrawingSettingsRecord;
  d.PaperWidth = 420;
  d.PaperHeight = 297;
  d.DrawingScale = 1.0;
  d.OriginX = d.OriginY = 0;
  // Records inside the box 20..220 x 30..130.
  const double diagonal[4] = {20, 30, 220, 130};
  const double edge[4] = {100, 30, 100, 130};
  LineAttrib a{0, 1, 0};
  SetLine(&a, 2, diagonal);
  ASSERT_EQ(record_write(REC_POLYLINE), 1);
  SetLine(&a, 2, edge);
  ASSERT_EQ(record_write(REC_POLYLINE), 1);
  ASSERT_EQ(SaveDrawingData(), 0);
  grafik_layers_clear();
  LoadDrawingData();
  SetView(0, 0, 10, 10);

  BaseCommandDispatch(MAKEWPARAM(29023, 0), 0);
  const BaseState& s = state();
  const double vw = s.ViewRect[2] - s.ViewRect[0], vh = s.ViewRect[3] - s.ViewRect[1];
  // The spans of pixels the view is mapped onto, one less than the window's sides.
  const double ww = s.WindowRect[2] - s.WindowRect[0] - 1, wh = s.WindowRect[3] - s.WindowRect[1] - 1;
  EXPECT_NEAR(vw / vh, ww / wh, 1e-9) << "the window's proportions";
  EXPECT_NEAR(s.ViewRect[0], 20, 1e-9);
  EXPECT_NEAR(s.ViewRect[2], 220, 1e-9);
  EXPECT_LE(+s.ViewRect[1], 30);
  EXPECT_GE(+s.ViewRect[3], 130);
  EXPECT_NEAR((s.ViewRect[1] + s.ViewRect[3]) / 2, 80, 1e-9) << "centred";
  const View extent = Current();

  WindowCommand(29008);
  EXPECT_LE(+s.ViewRect[0], 0 + 1e-9);
  EXPECT_LE(+s.ViewRect[1], 0 + 1e-9);
  EXPECT_GE(+s.ViewRect[2], 420 - 1e-9);
  EXPECT_GE(+s.ViewRect[3], 297 - 1e-9);

  WindowCommand(29006);
  ExpectView(extent);

  // With nothing drawn the view stays.
  grafik_layers_clear();
  SetView(0, 0, 10, 10);
  WindowCommand(29023);
  ExpectView(View{{0, 0, 10, 10}});
}

TEST_F(WindowCommandsTest, TheSpillWarningComesOncePerLoadedDrawing) {
  auto warnings = [] {
    int count = 0;
    // The record walk may complain about the shortened buffer under its own caption.
    for (int i = AutomationLogFind(AUTOMATION_DIALOG, BASE_MESSAGE_CAPTION, 0); i >= 0;
         i = AutomationLogFind(AUTOMATION_DIALOG, BASE_MESSAGE_CAPTION, i + 1))
      ++count;
    return count;
  };
  RecordBufferDesc* drawing = DrawingDataAdress(1);
  ASSERT_EQ(WriteLine(1, 4), 1);
  const int32_t limit = drawing->memoryLimit;
  host_->UsingTmpFileSign = 0;
  drawing->memoryLimit = drawing->position->end - 1;
  WindowCommand(29007);
  EXPECT_EQ(warnings(), 0) << "the option is off";

  host_->UsingTmpFileSign = 1;
  drawing->memoryLimit = limit;
  WindowCommand(29007);
  EXPECT_EQ(warnings(), 0) << "the drawing fits";
  drawing->memoryLimit = drawing->position->end - 1;
  WindowCommand(29007);
  WindowCommand(29019);
  EXPECT_EQ(warnings(), 1);

  // A loaded drawing may warn again.
  drawing->memoryLimit = limit;
  UseDrawingFile();
  ASSERT_EQ(SaveDrawingData(), 0);
  LoadDrawingData();
  drawing = DrawingDataAdress(1);
  drawing->memoryLimit = drawing->position->end - 1;
  WindowCommand(29007);
  EXPECT_EQ(warnings(), 2);
  drawing->memoryLimit = limit;
  host_->UsingTmpFileSign = 0;
}

}  // namespace
