// Point input driven as the mouse handler drives it: a command with point steps runs
// end to end, points are stored, ends and cancels reach the check step, and the start
// of an input follows the mode, the step's flag and the host's point options.
#include "command_fixture.h"

#include <cmath>

#include "work_area.h"

namespace {

struct BandCall {
  int32_t flags;
  double rub[2];
};
std::vector<BandCall> g_Band;
void RecordingBand(int32_t flags) {
  BandCall c{flags, {}};
  GetRubPoint(c.rub);
  g_Band.push_back(c);
}

// The last step of a two-point line command: reads both points and sets itself up
// again for the next line, as the drawing commands do.
std::vector<std::vector<double>> g_Lines;
std::vector<uint8_t> g_StatusSeen;
int32_t LineCommandSetUp();
int32_t LineDone() {
  double h[8];
  g_StatusSeen.push_back(GetPoint(h));
  g_Lines.push_back({h[2], h[3], h[0], h[1]});
  return LineCommandSetUp();
}
int32_t LineCommandSetUp() {
  ProcessClear();
  ProcessItem(Point, RecordingBand, 3, nullptr, 0);
  ProcessItem(EscapeCommandProcessing, nullptr, 0, nullptr, 0);
  ProcessItem(Point, RecordingBand, 4, nullptr, 0);
  ProcessItem(EscapeCommandProcessing, nullptr, 0, nullptr, 0);
  ProcessItem(LineDone, nullptr, 0, nullptr, 0);
  return CommandProcessing();
}

int g_Cleared = 0;
void ClearedHook() { ++g_Cleared; }

class PointInputTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    g_Band.clear();
    g_Lines.clear();
    g_StatusSeen.clear();
    g_Cleared = 0;
  }
  // A point step, its check and a step that keeps what it was given.
  void StartOneStep(int32_t prompt, int32_t flag) {
    ProcessItem(Point, RecordingBand, prompt, nullptr, flag);
    ProcessItem(EscapeCommandProcessing, nullptr, 0, nullptr, 0);
    ProcessItem(KeepPoint, nullptr, 0, nullptr, 0);
    CommandProcessing();
  }
  static int32_t KeepPoint() {
    g_StatusSeen.push_back(GetPoint(g_Kept));
    return ProcessClear();
  }
  static inline double g_Kept[8] = {};
};

TEST_F(PointInputTest, LineCommandTakesTwoPointsRearmsAndEndsOnEscape) {
  host_->CommandClearedHook = ClearedHook;
  state().PointHistory[0] = 5;
  state().PointHistory[1] = 6;
  LineCommandSetUp();
  ASSERT_EQ(IsPointInputFlag(), 1);
  EXPECT_EQ(process_->CurrentStep, 0);
  EXPECT_EQ(MessageLineText(), BaseText(3));
  // The band starts at the last point.
  ASSERT_FALSE(g_Band.empty());
  EXPECT_EQ(g_Band.back().flags, 2);
  EXPECT_EQ(g_Band.back().rub[0], 5);
  EXPECT_EQ(g_Band.back().rub[1], 6);

  MoveTo(10, 20);
  EXPECT_EQ(g_Band.back().flags, 6);
  double at[2];
  UserOf(10, 20, at);
  EXPECT_EQ(g_Band.back().rub[0], at[0]);
  EXPECT_EQ(g_Band.back().rub[1], at[1]);
  g_Band.clear();
  Answer(POINT_RESULT_POINT);
  // The band goes before the next step, whose band starts at the new point.
  ASSERT_EQ(g_Band.size(), 2u);
  EXPECT_EQ(g_Band[0].flags, 4);
  EXPECT_EQ(g_Band[1].flags, 2);
  EXPECT_EQ(g_Band[1].rub[0], at[0]);
  EXPECT_EQ(process_->CurrentStep, 2);
  EXPECT_EQ(MessageLineText(), BaseText(4));
  EXPECT_EQ(IsPointInputFlag(), 1);

  ClickAt(40, 50);
  ASSERT_EQ(g_Lines.size(), 1u);
  double end[2];
  UserOf(40, 50, end);
  EXPECT_EQ(g_Lines[0], (std::vector<double>{at[0], at[1], end[0], end[1]}));
  EXPECT_EQ(g_StatusSeen[0], 1);
  // The command set itself up again and waits for the next first point.
  EXPECT_EQ(IsPointInputFlag(), 1);
  EXPECT_EQ(process_->CurrentStep, 0);
  EXPECT_EQ(g_Cleared, 1);  // cleared once by its own restart

  double history[8];
  GetPoint(history);
  host_->PastePlaceState = 1;
  Answer(POINT_RESULT_CANCEL);
  EXPECT_EQ(IsPointInputFlag(), 0);
  EXPECT_EQ(process_->StepCount, 0);
  EXPECT_EQ(state().PointStatus, 0);  // cleared with the command
  EXPECT_EQ(host_->PastePlaceState, 0);
  EXPECT_EQ(MessageLineText(), BaseText(114));
  EXPECT_EQ(g_Cleared, 2);
  double after[8];
  GetPoint(after);
  EXPECT_EQ(std::memcmp(history, after, sizeof history), 0);  // Esc stores no point
}

TEST_F(PointInputTest, EndsReachTheCheckStepWithTheirStatusAndStoreNoPoint) {
  struct Case {
    int32_t result;
    bool goesOn;
  } cases[] = {{POINT_RESULT_RIGHT_BUTTON, true}, {POINT_RESULT_END, false}, {POINT_RESULT_CANCEL, false}};
  for (const Case& c : cases) {
    g_StatusSeen.clear();
    state().PointHistory[0] = 1;
    ProcessItem(Point, RecordingBand, 3, nullptr, 0);
    ProcessItem(EscapeCommandProcessing, nullptr, 0, nullptr, 0);
    ProcessItem([]() -> int32_t {
      double h[8];
      g_StatusSeen.push_back(GetPoint(h));
      return ProcessClear();
    }, nullptr, 0, nullptr, 0);
    CommandProcessing();
    MoveTo(30, 30);
    Answer(c.result);
    EXPECT_EQ(g_StatusSeen.size(), c.goesOn ? 1u : 0u) << c.result;
    if (c.goesOn) {
      EXPECT_EQ(g_StatusSeen[0], 200);
    }
    EXPECT_EQ(+state().PointHistory[0], 1) << c.result;
    EXPECT_EQ(process_->StepCount, 0);
  }
}

TEST_F(PointInputTest, AComputedPointReadsAsAPointAndIsStoredInsteadOfTheRubberPoint) {
  StartOneStep(3, 0);
  MoveTo(10, 10);
  input_->ComputedPoint[0] = 123.5;
  input_->ComputedPoint[1] = -7;
  Answer(POINT_RESULT_COMPUTED);
  ASSERT_EQ(g_StatusSeen.size(), 1u);
  EXPECT_EQ(g_StatusSeen[0], 1);
  EXPECT_EQ(g_Kept[0], 123.5);
  EXPECT_EQ(g_Kept[1], -7);

  // A typed distance waiting in the computed point is taken in any mode.
  state().PointMod = 1;
  StartOneStep(3, 0);
  input_->ComputedPoint[0] = 2.25;
  input_->ComputedPoint[1] = 3.75;
  input_->ComputedPending = 1;
  Answer(POINT_RESULT_POINT);
  EXPECT_EQ(g_Kept[0], 2.25);
  EXPECT_EQ(g_Kept[1], 3.75);
  EXPECT_EQ(input_->ComputedPending, 0);
  EXPECT_EQ(state().PointMod, 1);
}

TEST_F(PointInputTest, MovesOnTheWorkAreaEdgeCountAndMovesOutsideAreIgnored) {
  StartOneStep(3, 0);
  struct Case {
    int32_t x, y;
    bool taken;
  } cases[] = {{0, 0, true}, {99, 79, true}, {-1, 5, false}, {100, 5, false}, {5, 80, false}};
  for (const Case& c : cases) {
    MoveTo(50, 40);
    MoveTo(c.x, c.y);
    EXPECT_EQ(input_->MousePos[0], c.taken ? c.x : 50) << c.x << "," << c.y;
    EXPECT_EQ(input_->MousePos[1], c.taken ? c.y : 40) << c.x << "," << c.y;
  }
}

TEST_F(PointInputTest, TheStepFlagAndTheModeChooseTheEffectiveModeAndTheArrowStep) {
  BaseState& s = state();
  s.GridStepX = s.GridStepY = 5;
  s.XScale = s.YScale = 0.5;
  struct Case {
    uint8_t mode;
    int32_t flag;
    uint8_t effective;
    int32_t arrowStep;
  } cases[] = {{4, 11, 1, 10}, {1, 0, 1, 10}, {2, 11, POINT_MODE_PICK, 1}, {0, 0, 0, 1},
               {3, 0, 0, 1}, {4, 0, 1, 10}};
  for (const Case& c : cases) {
    s.PointMod = c.mode;
    StartOneStep(3, c.flag);
    EXPECT_EQ(input_->PointMod, c.effective) << int(c.mode) << " " << c.flag;
    EXPECT_EQ(input_->GridStepPixel[0], c.arrowStep) << int(c.mode) << " " << c.flag;
    EXPECT_EQ(input_->CrossStyle, c.flag);
    Answer(POINT_RESULT_CANCEL);
    EXPECT_EQ(s.PointMod, c.mode);  // the user's mode comes back at the close
  }
  s.PointMod = 2;
  StartOneStep(3, 11);
  EXPECT_EQ(GetCursor(), LoadCursorA(library_, "TarvoWin"));
  EXPECT_EQ(MessageLineText(), BaseText(3));
  Answer(POINT_RESULT_CANCEL);
  StartOneStep(3, 0);
  EXPECT_EQ(MessageLineText(), BaseText(14));  // the mode's hint after the prompt
}

TEST_F(PointInputTest, MainDirectionIsAllowedOnlyForTheSecondPointOfLineLikeSteps) {
  state().PointMod = 3;
  // Step 2 with prompt 51 (second point of the mirror axis).
  ProcessItem(Point, RecordingBand, 50, nullptr, 0);
  ProcessItem(EscapeCommandProcessing, nullptr, 0, nullptr, 0);
  ProcessItem(Point, RecordingBand, 51, nullptr, 0);
  ProcessItem(EscapeCommandProcessing, nullptr, 0, nullptr, 0);
  CommandProcessing();
  EXPECT_EQ(input_->PointMod, 0);
  state().PointHistory[0] = 20;
  state().PointHistory[1] = 40;
  ClickAt(20, 38);
  EXPECT_EQ(input_->PointMod, 3);
  EXPECT_NE(host_->InteractionBits & POINT_OPTION_MAIN_DIRECTION, 0);
  // The rubber point keeps the y of the last point while the mouse moves mostly along x.
  double first[8];
  GetPoint(first);
  MoveTo(60, 36);
  double rub[2];
  GetRubPoint(rub);
  EXPECT_EQ(rub[1], first[1]);
  ProcessClear();
  EXPECT_EQ(host_->InteractionBits & POINT_OPTION_MAIN_DIRECTION, 0);
}

TEST_F(PointInputTest, TheStartFromTheMouseIsTakenOnceAndLeavesTheCursorWhereItIs) {
  POINT screen{30, 25};
  ClientToScreen(window_, &screen);
  SetCursorPos(screen.x, screen.y);
  state().PointHistory[0] = 70;
  state().PointHistory[1] = 10;
  host_->InteractionBits = POINT_OPTION_FROM_MOUSE;
  StartOneStep(3, 0);
  double rub[2];
  GetRubPoint(rub);
  double mouse[2];
  UserOf(30, 25, mouse);
  EXPECT_EQ(rub[0], mouse[0]);
  EXPECT_EQ(rub[1], mouse[1]);
  POINT now{};
  GetCursorPos(&now);
  EXPECT_EQ(now.x, screen.x);
  EXPECT_EQ(now.y, screen.y);
  EXPECT_EQ(host_->InteractionBits & POINT_OPTION_FROM_MOUSE, 0);
  Answer(POINT_RESULT_CANCEL);

  // The next input starts at the last point and puts the cursor there.
  StartOneStep(3, 0);
  GetRubPoint(rub);
  EXPECT_EQ(rub[0], 70);
  EXPECT_EQ(rub[1], 10);
  GetCursorPos(&now);
  ScreenToClient(window_, &now);
  EXPECT_EQ(now.x, 70);
  EXPECT_EQ(now.y, 68);
}

TEST_F(PointInputTest, ARepaintDrawsTheBandAgainAtTheMouse) {
  StartOneStep(3, 0);
  MoveTo(10, 10);
  POINT screen{20, 30};
  ClientToScreen(window_, &screen);
  SetCursorPos(screen.x, screen.y);
  InvalidateCursorCache();
  g_Band.clear();
  EXPECT_EQ(PointInputRepaint(), 1);
  ASSERT_EQ(g_Band.size(), 1u);
  EXPECT_EQ(g_Band[0].flags, 2);  // nothing to erase on the new picture
  Answer(POINT_RESULT_CANCEL);
  EXPECT_EQ(PointInputRepaint(), 0);
}

TEST_F(PointInputTest, IntersectionOfThePickedPairTakesTheResultNearerTheClick) {
  struct Case {
    uint8_t kinds[2];
    double geom[8];
    double click[2];
    int32_t result;
    double point[2];
  } cases[] = {
      // Two crossing segments.
      {{2, 2}, {0, 0, 10, 10, 0, 10, 10, 0}, {0, 0}, 0, {5, 5}},
      // Parallel segments.
      {{2, 2}, {0, 0, 10, 0, 0, 5, 10, 5}, {0, 0}, 1, {0, 0}},
      // A degenerate segment.
      {{2, 2}, {1, 1, 1, 1, 0, 5, 10, 5}, {0, 0}, 1, {0, 0}},
      // Circle of radius 5 about the origin and the x axis: the crossing nearer the click.
      {{3, 2}, {-5, -5, 5, 5, -10, 0, 10, 0}, {4, 1}, 0, {5, 0}},
      {{2, 3}, {-10, 0, 10, 0, -5, -5, 5, 5}, {-4, 1}, 0, {-5, 0}},
      // Equal distances take the second result.
      {{2, 3}, {-10, 0, 10, 0, -5, -5, 5, 5}, {0, 3}, 0, {0, 0}},
      // Circles apart.
      {{3, 3}, {-1, -1, 1, 1, 10, 10, 12, 12}, {0, 0}, 1, {0, 0}},
      // An element kind that takes no part.
      {{2, 0}, {0, 0, 10, 10, 0, 0, 0, 0}, {0, 0}, 1, {0, 0}},
  };
  for (const Case& c : cases) {
    input_->InterKinds[0] = c.kinds[0];
    input_->InterKinds[1] = c.kinds[1];
    std::memcpy(input_->InterGeom, c.geom, sizeof c.geom);
    input_->InterClick[0] = c.click[0];
    input_->InterClick[1] = c.click[1];
    input_->PointResult = POINT_RESULT_POINT;
    EXPECT_EQ(IntersectionPointCalc(), c.result) << int(c.kinds[0]) << int(c.kinds[1]);
    if (c.result != 0) {
      EXPECT_EQ(input_->PointResult, POINT_RESULT_POINT);
      continue;
    }
    EXPECT_EQ(input_->PointResult, POINT_RESULT_COMPUTED);
    if (c.point[0] == 0 && c.point[1] == 0) {
      // The tie: the second of the two crossings the construction gives.
      EXPECT_NEAR(std::fabs(input_->ComputedPoint[0]), 5, 1e-9);
    } else {
      EXPECT_NEAR(input_->ComputedPoint[0], c.point[0], 1e-9);
      EXPECT_NEAR(input_->ComputedPoint[1], c.point[1], 1e-9);
    }
  }
}

TEST_F(PointInputTest, ADialogIsPlacedBesideItsButtonOrLeftOfItAtTheScreenEdge) {
  AutomationSetScreenSize(800, 600);
  HWND button = CreateWindowExA(0, "BUTTON", "", WS_POPUP, 0, 0, 40, 20, nullptr, nullptr, nullptr, nullptr);
  HWND dialog = CreateWindowExA(0, "BUTTON", "", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
  input_->GombMellette = button;
  struct Case {
    int x, y, dialogHeight;
    int wantX, wantY;
  } cases[] = {
      {100, 200, 100, 145, 160},       // right of the button, centred on it
      {700, 200, 100, 740 + 5 - 50 - 200, 160},  // no room right: left of it
      {100, 580, 300, 145, 600 + 12 - 300 - 1},  // lifted to end above the limit
  };
  for (const Case& c : cases) {
    MoveWindow(button, c.x, c.y, 40, 20, FALSE);
    MoveWindow(dialog, 0, 0, 200, c.dialogHeight, FALSE);
    EXPECT_NE(DialogBoxGombMellette(dialog, 50, 5), 0);
    RECT r{};
    GetWindowRect(dialog, &r);
    EXPECT_EQ(r.left, c.wantX) << c.x << "," << c.y;
    EXPECT_EQ(r.top, c.wantY) << c.x << "," << c.y;
    EXPECT_EQ(r.bottom - r.top, c.dialogHeight);
  }
  input_->GombMellette = nullptr;
  EXPECT_EQ(DialogBoxGombMellette(dialog, 50, 5), 0);
  DestroyWindow(dialog);
  DestroyWindow(button);
}

}  // namespace
