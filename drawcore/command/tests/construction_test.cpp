// The construction, measurement, vertex, corner and piece commands driven by clicks
// through point input, with their dialogs answered: what they write into the drawing,
// what they refuse (full records, a full buffer, a locked drawing) and what they keep.
#include "command_fixture.h"

#include <cmath>
#include <vector>

#include "arc_ellipse_dialog.h"
#include "corner_commands.h"
#include "dialog_actions.h"
#include "measurement.h"
#include "partial_delete.h"
#include "polyline_edit.h"
#include "undo.h"
#include "work_area.h"

namespace {

// Replays a user's clicks against the editing commands and compares the records left in the
// drawing with coordinates worked out by hand. A test writes its elements straight into the
// drawing, starts a command by its number, then clicks in user units; the results are read back by
// walking the records. A dialog's answer has to be registered before the step that opens it. The
// drawing, the host settings and the automation log are shared with the commands, so the setup
// resets the ones the tests depend on. Members are public because a free helper for the corner
// commands calls back into the fixture.
class ConstructionTest : public CommandTest {
 public:
  void SetUp() override {
    CommandTest::SetUp();
    DrawingSettings& d = *host_->DrawingSettingsRecord;
    d.ActiveLayer = 1;
    d.Layers.States[0] = 1;
    // These two together make the lock: bit 1 set with EditAllowed 0 refuses the edits, as the
    // locked drawing test shows. Both start at 0 so that the other tests can write.
    host_->SystemOptionBits = 0;
    host_->EditAllowed = 0;
    // The full buffer test puts a real limit here; with 0 the small drawings of the other tests
    // are written without hindrance.
    state().MaximumAddress = 0;
    state().OrthoOn = 0;
    // Beeps and message boxes are found by searching this log, so entries from earlier work would
    // be counted as the test's own.
    AutomationLogClear();
  }
  // Takes back the answer to the naming dialog. ACancelledNamingKeepsTheValueButStoresNothing
  // registers none and relies on the dialog ending as cancelled.
  void TearDown() override {
    AutomationAnswerDialog("MeresNevMegadas", nullptr, nullptr);
    CommandTest::TearDown();
  }

  // Takes a flat list x, y, x, y, so the point count is half its size. Points and layer must be
  // set before record_write, which takes them from the current state. A failed ASSERT returns from
  // this helper alone; the test body goes on.
  void Polyline(const std::vector<double>& xy) {
    const LineAttrib a{0, 2, 0};
    SetLine(&a, static_cast<int32_t>(xy.size() / 2), xy.data());
    SetWriteLayer(1);
    ASSERT_EQ(record_write(REC_POLYLINE), 1);
  }
  // ClickUser rounds to whole pixels and turns y over as 78 - y, so the point (60.6, 15) is
  // clicked at pixel (61, 63). A pick therefore has to lie near its target, not exactly on it.
  void Pick(const double* p) { ClickUser(p[0], p[1]); }
  // A click at a user point of the unit view.
  void ClickUser(double x, double y) { ClickAt(static_cast<int32_t>(std::lround(x)), static_cast<int32_t>(std::lround(78 - y))); }
  int Beeps() {
    int n = 0;
    // The search returns the index of the next match or a negative number, so starting again at i
    // + 1 counts a beep once.
    for (int i = AutomationLogFind(AUTOMATION_BEEP, nullptr, 0); i >= 0; i = AutomationLogFind(AUTOMATION_BEEP, nullptr, i + 1)) ++n;
    return n;
  }
  std::vector<ArcBlock> Arcs() {
    std::vector<ArcBlock> out;
    for (int32_t address : Walk()) {
      if (get_record_type(address) != REC_ARC) continue;
      set_record_adress(address);
      record_data_read(REC_ARC);
      // record_data_read unpacks into the one shared Arc block, so the arc is copied out before
      // the next record overwrites it.
      out.push_back(state().Arc);
    }
    return out;
  }
};

// SetLine alone is enough here: the check works on the current line, and nothing is written into
// the drawing.
TEST_F(ConstructionTest, ClosedPolylineIsToldWithinTheTolerance) {
  struct Case {
    double lastX, lastY;
    int32_t closed;
  };
  // The tolerance of 0.01 includes its limit and holds for x and y separately: (0.01, -0.01)
  // counts as closed although it is about 0.014 away from the start, while 0.0101 in x alone is
  // open.
  const Case cases[] = {{0.01, -0.01, 1}, {0.0101, 0, 0}, {0, 0, 1}, {-0.01, 0.011, 0}};
  for (const Case& c : cases) {
    const double xy[6] = {0, 0, 5, 5, c.lastX, c.lastY};
    const LineAttrib a{};
    SetLine(&a, 3, xy);
    EXPECT_EQ(ZartAVonalLanc(), c.closed) << c.lastX << ' ' << c.lastY;
  }
}

TEST_F(ConstructionTest, MovingTheFirstVertexOfAClosedPolylineMovesItsLastToo) {
  Polyline({20, 20, 60, 20, 60, 50, 20, 50, 20, 20});
  PolylineEditCommand(503);
  // Picks the vertex (20, 20) from one unit away; the next click gives its new place. A closed
  // polyline stores that corner twice, so both copies must become (10, 10) or the shape would
  // open.
  ClickUser(21, 21);
  ClickUser(10, 10);
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  const std::vector<double> expected{10, 10, 60, 20, 60, 50, 20, 50, 10, 10};
  EXPECT_EQ(lines[0], expected);
  // One undo step brings the old square back.
  CommandUndo(1);
  EXPECT_EQ(Lines()[0][0], 20);
}

TEST_F(ConstructionTest, InsertingAVertexGoesIntoThePickedSegment) {
  Polyline({10, 10, 50, 10, 50, 50});
  PolylineEditCommand(504);
  // The first click chooses the segment from (10, 10) to (50, 10), the second places the vertex,
  // which must land between these two ends and not at the end of the list.
  ClickUser(30, 10);
  ClickUser(30, 5);
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  const std::vector<double> expected{10, 10, 30, 5, 50, 10, 50, 50};
  EXPECT_EQ(lines[0], expected);
}

TEST_F(ConstructionTest, AVertexIsNotInsertedIntoAFullRecord) {
  std::vector<double> xy;
  // A zigzag of 255 points, as many as a record holds: x grows by 0.3 and y alternates between 20
  // and 30, ending at (86.2, 20).
  for (int k = 0; k < 255; ++k) xy.push_back(10 + k * 0.3), xy.push_back(k % 2 ? 30 : 20);
  Polyline(xy);
  PolylineEditCommand(504);
  // Halfway along the first segment, from (10, 20) to (10.3, 30).
  ClickUser(10.15, 25);
  ClickUser(11, 60);
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], xy);
  EXPECT_GE(Beeps(), 1);
}

TEST_F(ConstructionTest, DeletingVerticesKeepsAClosedPolylineClosedAndEndsATwoPointLine) {
  Polyline({20, 20, 60, 20, 60, 50, 20, 50, 20, 20});
  PolylineEditCommand(506);
  // Hits the corner stored both first and last. Both copies go and (60, 20), the new first point,
  // is repeated at the end: five points become four and the shape stays closed.
  ClickUser(20, 21);
  auto lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  const std::vector<double> closed{60, 20, 60, 50, 20, 50, 60, 20};
  EXPECT_EQ(lines[0], closed);
  // Ends the command and empties the drawing, so that the second half sees nothing but its own
  // line.
  ProcessClear();
  DrawingDataAdress(1);
  grafik_layers_clear();
  Polyline({20, 40, 70, 40});
  PolylineEditCommand(506);
  ClickUser(21, 40);
  // Taking one of two points would leave a single point, which is no polyline, so the whole record
  // goes.
  EXPECT_TRUE(Lines().empty());
}

TEST_F(ConstructionTest, AContinuedPolylineTakesItsNewPointsAndADuplicateClickEndsIt) {
  Polyline({10, 10, 30, 10});
  PolylineEditCommand(505);
  CommandProcessing();
  // Near (30, 10), which makes that end the one to continue. The last click repeats (50, 30): it
  // ends the line and is not stored as a fifth point.
  ClickUser(29, 10);
  ClickUser(30, 30);
  ClickUser(50, 30);
  ClickUser(50, 30);
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], (std::vector<double>{10, 10, 30, 10, 30, 30, 50, 30}));
  // The command starts again for the next polyline.
  EXPECT_EQ(process_->CurrentStep, 0);
}

TEST_F(ConstructionTest, AContinuedPolylineIsShortenedInItsEndBox) {
  Polyline({10, 10, 30, 10, 30, 30, 50, 30});
  DialogAction action = [](HWND dialog) {
    // Two clicks on 1005 and one on 1006 leave the line one point shorter, four points down to
    // three.
    AutomationClick(dialog, 1005);
    AutomationClick(dialog, 1005);
    AutomationClick(dialog, 1006);
    AutomationClick(dialog, 1105);
  };
  AnswerWith("BoxLineEnd", action);
  PolylineEditCommand(505);
  CommandProcessing();
  ClickUser(49, 30);
  // Cancelling the point input does not discard the work here: the shortened line is still
  // written, as the answered box left it.
  Answer(POINT_RESULT_CANCEL);
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], (std::vector<double>{10, 10, 30, 10, 30, 30}));
}

TEST_F(ConstructionTest, AFullBufferKeepsTheOldPolyline) {
  Polyline({20, 20, 60, 20, 60, 50});
  // Set after the polyline has been written, since an earlier limit could stop the fixture's own
  // write. The room left is too small for the edited copy, so the command must report it and leave
  // the old record in place.
  state().MaximumAddress = get_record_adress(1001) + 20;
  PolylineEditCommand(506);
  ClickUser(60, 49);
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  const std::vector<double> kept{20, 20, 60, 20, 60, 50};
  EXPECT_EQ(lines[0], kept);
  EXPECT_GE(MessageBoxes(), 1);
}

TEST_F(ConstructionTest, ALockedDrawingRefusesTheEditsUnlessAPageAllowsThem) {
  Polyline({20, 20, 60, 20, 60, 50});
  host_->SystemOptionBits = 1;
  PolylineEditCommand(506);
  EXPECT_EQ(process_->StepCount, 0);
  EXPECT_EQ(ArcEllipseDialog(host_->MainWindowHandle, 1, 1), 0);
  // A return value of 0 would also fit a dialog that was opened and cancelled; the log proves that
  // it was not opened at all.
  EXPECT_EQ(AutomationLogFind(AUTOMATION_DIALOG, "BoxArcDialog", 0), -1);
  host_->EditAllowed = 1;
  PolylineEditCommand(506);
  ClickUser(60, 49);
  // Three points less one are two, that is four numbers.
  EXPECT_EQ(Lines()[0].size(), 4u);
}

// A corner command (501 chamfer, 502 fillet) with the radius dialog answered with R,
// then the two picks.
void CornerAt(int32_t command, const char* radius, const double* first, const double* second,
              ConstructionTest& test) {
  // The lambda copies just the pointer, so the text must live until the dialog has been answered;
  // the callers pass string literals.
  DialogAction action = [radius](HWND dialog) {
    AutomationSetText(dialog, 32001, radius);
    AutomationClick(dialog, IDOK);
  };
  AnswerWith("BoxLekerekites", action);
  if (command == 501) ChamferCommand(nullptr);
  else FilletCommand(nullptr);
  test.Pick(first);
  test.Pick(second);
}

TEST_F(ConstructionTest, ChamferCutsTheCornerAtTheRadiusOnBothSegments) {
  Polyline({10, 10, 30, 10, 30, 30});
  const double first[2] = {27, 10}, second[2] = {30, 13};
  CornerAt(501, "2", first, second, *this);
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  // The corner (30, 10) is replaced by the points 2 units back along both segments, (28, 10) and
  // (30, 12), so one polyline of four points remains.
  const std::vector<double> expected{10, 10, 28, 10, 30, 12, 30, 30};
  ASSERT_EQ(lines[0].size(), expected.size());
  for (size_t k = 0; k < expected.size(); ++k) EXPECT_NEAR(lines[0][k], expected[k], 1e-9) << k;
}

TEST_F(ConstructionTest, ChamferLongerThanASegmentIsRefusedWithItsMessage) {
  Polyline({10, 10, 30, 10, 30, 13});
  const double first[2] = {27, 10}, second[2] = {30, 11};
  // Typed with a decimal comma: 3.5 is more than the second segment's length of 3, from (30, 10)
  // to (30, 13).
  CornerAt(501, "3,5", first, second, *this);
  EXPECT_EQ(Lines().size(), 1u);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0), 0);
  EXPECT_EQ(Lines()[0].size(), 6u);
}

TEST_F(ConstructionTest, FilletOnAnInnerVertexGivesTwoPolylinesAndATangentArc) {
  Polyline({10, 10, 30, 10, 30, 30});
  const double first[2] = {27, 10}, second[2] = {30, 13};
  CornerAt(502, "2", first, second, *this);
  const auto lines = Lines();
  // The arc is a record of its own, so the line must break at the corner: the first part ends at
  // (28, 10) and the second starts at (30, 12).
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NEAR(lines[0][2], 28, 1e-9);
  EXPECT_NEAR(lines[1][1], 12, 1e-9);
  const auto arcs = Arcs();
  ASSERT_EQ(arcs.size(), 1u);
  // The centre is the middle of the arc's box, (28, 12), 2 units from both segments; the box is
  // twice the radius wide.
  EXPECT_NEAR((arcs[0].x1 + arcs[0].x2) / 2, 28, 1e-9);
  EXPECT_NEAR((arcs[0].y1 + arcs[0].y2) / 2, 12, 1e-9);
  EXPECT_NEAR(std::fabs(arcs[0].x1 - arcs[0].x2), 4, 1e-9);
}

TEST_F(ConstructionTest, ChamferBetweenTwoPolylinesCutsBothEndsAndJoinsThem) {
  Polyline({10, 10, 30, 10});
  Polyline({30, 10, 30, 30});
  const double first[2] = {27, 10}, second[2] = {30, 13};
  CornerAt(501, "2", first, second, *this);
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  // The chamfer itself goes to the first picked polyline, which gains the point (30, 12); the
  // second merely starts there instead of at (30, 10).
  const std::vector<double> a{10, 10, 28, 10, 30, 12}, b{30, 12, 30, 30};
  for (size_t k = 0; k < a.size(); ++k) EXPECT_NEAR(lines[0][k], a[k], 1e-9) << k;
  for (size_t k = 0; k < b.size(); ++k) EXPECT_NEAR(lines[1][k], b[k], 1e-9) << k;
}

TEST_F(ConstructionTest, FilletOnTheClosingCornerLeavesAnOpenPolylineAndAnArc) {
  Polyline({10, 10, 40, 10, 40, 40, 10, 40, 10, 10});
  const double first[2] = {13, 10}, second[2] = {10, 13};
  CornerAt(502, "2", first, second, *this);
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  // The corner (10, 10) is both start and end of the list, so cutting it moves the start to (12,
  // 10) and the end to (10, 12). The polyline opens there but need not be split as at an inner
  // vertex.
  const std::vector<double> open{12, 10, 40, 10, 40, 40, 10, 40, 10, 12};
  ASSERT_EQ(lines[0].size(), open.size());
  for (size_t k = 0; k < open.size(); ++k) EXPECT_NEAR(lines[0][k], open[k], 1e-9) << k;
  EXPECT_EQ(Arcs().size(), 1u);
}

TEST_F(ConstructionTest, ChamferOfAFullPolylineIsRefused) {
  std::vector<double> xy;
  // 254 points 0.2 apart reach x = 10 + 253 * 0.2 = 60.6; the last one, at (60.6, 40), makes 255.
  // A chamfer puts two points in place of one and would need 256.
  for (int k = 0; k < 254; ++k) xy.push_back(10 + k * 0.2), xy.push_back(10);
  xy.push_back(60.6), xy.push_back(40);
  Polyline(xy);
  const double first[2] = {59, 10}, second[2] = {60.6, 15};
  CornerAt(501, "2", first, second, *this);
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], xy);
}

TEST_F(ConstructionTest, APieceOfASegmentGoesUpToTheCrossing) {
  Polyline({10, 40, 90, 40});
  Polyline({50, 20, 50, 60});
  PieceDeleteCommand(507);
  ClickUser(30, 40);
  auto lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  const std::vector<double> rest{50, 40, 90, 40};
  // The vertical line at x = 50 bounds the piece, so 10 to 50 goes. The shortened line comes after
  // the untouched vertical one in the walk, hence index 1.
  EXPECT_EQ(lines[1], rest);
  double a[2] = {1, 1};
  double pts[2 * 255];
  // Start and end are the same point: a segment without length gives -1 instead of a count of
  // crossings.
  EXPECT_EQ(SzakaszReszMetszetek(&a[0], &a[1], &a[0], &a[1], pts), -1);
}

TEST_F(ConstructionTest, APieceOfASegmentWithoutCrossingsSplitsThePolyline) {
  Polyline({10, 10, 40, 10, 40, 40, 70, 40});
  PieceDeleteCommand(507);
  ClickUser(40, 25);
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  // With nothing crossing it, the clicked segment goes from vertex to vertex, and the points
  // before and after it become two polylines.
  EXPECT_EQ(lines[0], (std::vector<double>{10, 10, 40, 10}));
  EXPECT_EQ(lines[1], (std::vector<double>{40, 40, 70, 40}));
}

TEST_F(ConstructionTest, ACircleCrossedTwiceLosesTheClickedArc) {
  const LineAttrib a{0, 2, 0};
  // The box gives the centre (50, 40) and radius 20; equal start and end points mean a full
  // circle. The lines at x = 40 and x = 60 cross it at y of about 22.7 and 57.3, and the click at
  // the top removes the part between the two upper crossings.
  const double circle[8] = {30, 60, 70, 20, 70, 40, 70, 40};
  SetArc(&a, circle);
  SetWriteLayer(1);
  ASSERT_EQ(record_write(REC_ARC), 1);
  Polyline({40, 10, 40, 70});
  Polyline({60, 10, 60, 70});
  PieceDeleteCommand(508);
  ClickUser(50, 60);
  const auto arcs = Arcs();
  ASSERT_EQ(arcs.size(), 1u);
  // What stays runs counterclockwise from the crossing at the top left around to the
  // top right.
  EXPECT_NEAR(arcs[0].startX, 40, 1e-9);
  EXPECT_NEAR(arcs[0].endX, 60, 1e-9);
  EXPECT_GT(arcs[0].startY, 40);
  EXPECT_GT(arcs[0].endY, 40);
}

TEST_F(ConstructionTest, AnEllipseCrossedTwiceBecomesTheArcAwayFromTheClick) {
  EllipseBlock e{};
  // Half axes 20 and 20 * 0.5 = 10 about (50, 40), over a full turn of 2 pi. The block is put into
  // the state directly, where record_write takes it from.
  e.centerX = 50, e.centerY = 40, e.semiAxisA = 20, e.axisRatio = 0.5, e.endAngle = 6.283185307179586;
  state().Ellipse = e;
  state().ElementLineAttrib = LineAttrib{0, 2, 0};
  SetWriteLayer(1);
  ASSERT_EQ(record_write(REC_ELLIPSE), 1);
  Polyline({40, 20, 40, 60});
  Polyline({60, 20, 60, 60});
  PieceDeleteCommand(508);
  ClickUser(50, 50);
  std::vector<EllipseBlock> kept;
  for (int32_t address : Walk()) {
    if (get_record_type(address) != REC_ELLIPSE) continue;
    set_record_adress(address);
    record_data_read(REC_ELLIPSE);
    kept.push_back(state().Ellipse);
  }
  ASSERT_EQ(kept.size(), 1u);
  // Bit 0 of the flags is set on the ellipse once it has become an arc.
  EXPECT_EQ(kept[0].flags & 1, 1);
  // From the crossing at the upper left counterclockwise round to the upper right.
  EXPECT_NEAR(kept[0].startAngle, std::atan2(8.660254, -10), 0.02);
  // At x = 60 the ellipse is 10 * sqrt(1 - 0.25) = 8.66 above its centre. The stored angles are
  // directions seen from the centre, about 139 and 41 degrees, and not the ellipse's parameter,
  // which would be 120 and 60.
  EXPECT_NEAR(kept[0].endAngle, std::atan2(8.660254, 10), 0.02);
}

TEST_F(ConstructionTest, ADistanceIsMeasuredAndNamedIntoAChosenSlot) {
  DialogAction action = [](HWND dialog) {
    AutomationSelect(dialog, 32019, 2);
    AutomationSetText(dialog, 32005, "Falvastagság");
    AutomationClick(dialog, IDOK);
  };
  AnswerWith("MeresNevMegadas", action);
  MeasureCommand(510);
  ClickUser(10, 10);
  ClickUser(40, 50);
  // The sides are 30 and 40, so the distance is 50.
  EXPECT_DOUBLE_EQ(state().CurrentDistance, 50);
  EXPECT_DOUBLE_EQ(state().DistanceValues[2], 50);
  EXPECT_EQ(+state().CurrentDistanceSlot, 2);
  // The name is kept in a one-byte code page, with the accented letter as E1. The g after it is no
  // hex digit, so the escape ends there.
  EXPECT_STREQ(state().DistanceNames[2], "Falvastags\xE1g");
  // The command measures again until Escape.
  EXPECT_EQ(process_->CurrentStep, 0);
  EXPECT_EQ(process_->StepCount, 5);
}

TEST_F(ConstructionTest, AnAngleIsTheDirectionFromTheFirstPointToTheSecond) {
  MeasureCommand(511);
  ClickUser(10, 10);
  ClickUser(20, 20);
  EXPECT_NEAR(state().CurrentAngle, 45, 1e-5);
  // The command has started again by itself, so these clicks form a second measurement: from (20,
  // 20) straight left, which is 180 degrees.
  ClickUser(20, 20);
  ClickUser(10, 20);
  EXPECT_NEAR(state().CurrentAngle, 180, 1e-5);
  EXPECT_GE(AutomationLogFind(AUTOMATION_DIALOG, "MeresNevMegadas", 0), 0);
}

TEST_F(ConstructionTest, ACancelledNamingKeepsTheValueButStoresNothing) {
  state().DistanceValues[0] = 7;
  state().CurrentDistanceSlot = 0;
  MeasureCommand(510);
  ClickUser(10, 10);
  // The same point twice gives the distance 0, easily told from the 7 waiting in slot 0.
  ClickUser(10, 10);
  EXPECT_DOUBLE_EQ(state().CurrentDistance, 0);
  EXPECT_DOUBLE_EQ(state().DistanceValues[0], 7);
  // The list with OK and no selection hands out the current value.
  DialogAction pick = [](HWND dialog) {
    // Index -1 clears the list's selection.
    SendDlgItemMessageA(dialog, 32019, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    AutomationClick(dialog, IDOK);
  };
  AnswerWith("MeresLekerdezes", pick);
  // Starts at -1 so that the expected 0 can come from nowhere but the call.
  double value = -1;
  EXPECT_EQ(MeresBufferLekerdezes(host_->MainWindowHandle, 1, &value, 1), 1);
  EXPECT_DOUBLE_EQ(value, 0);
}

TEST_F(ConstructionTest, TheArcDialogKeepsRadiusAndDiameterInStepAndPlacesOnePerClick) {
  std::string diameter;
  DialogAction action = [&diameter](HWND dialog) {
    AutomationSetText(dialog, 32001, "5");
    // Read before OK: the diameter must follow the radius as soon as that is typed.
    diameter = ControlText(dialog, 32005);
    AutomationSetText(dialog, 32005, "0,001");  // below the least diameter: ignored
    AutomationSetText(dialog, 32009, "0");
    AutomationSetText(dialog, 32013, "360");
    AutomationClick(dialog, IDOK);
  };
  AnswerWith("BoxArcDialog", action);
  ASSERT_EQ(ArcEllipseDialog(host_->MainWindowHandle, 1, 1), 1);
  EXPECT_EQ(diameter.substr(0, 5), "10.00");
  ClickUser(50, 40);
  ClickUser(20, 20);
  const auto arcs = Arcs();
  ASSERT_EQ(arcs.size(), 2u);
  // Radius 5 about (50, 40) gives 45 to 55, which shows that the diameter of 0.001 did not replace
  // it. The second click places another circle without a new dialog.
  EXPECT_NEAR(arcs[0].x1, 45, 1e-9);
  EXPECT_NEAR(arcs[0].y1, 45, 1e-9);
  EXPECT_NEAR(arcs[0].x2, 55, 1e-9);
  EXPECT_NEAR(arcs[1].x1, 15, 1e-9);
}

TEST_F(ConstructionTest, APolygonOfMoreSidesThanARecordHoldsIsNotWritten) {
  std::string sides;
  DialogAction action = [&sides](HWND dialog) {
    AutomationSetText(dialog, 32001, "10");
    AutomationSetText(dialog, 32009, "300");
    sides = ControlText(dialog, 32009);
    AutomationClick(dialog, IDOK);
  };
  AnswerWith("BoxSokszogSzerkesztes", action);
  state().ConstructionFlags = 2;
  ASSERT_EQ(PolygonCommand(host_->MainWindowHandle), 1);
  // 300 is cut to 255 while typing. A closed polygon repeats its first point, so 255 sides need
  // 256 points, one more than a record holds, and nothing is written.
  EXPECT_EQ(sides, "255");
  ClickUser(50, 40);
  EXPECT_TRUE(Lines().empty());
  ProcessClear();
  // Placed by its centre and a vertex, the same polygon is refused as well.
  DialogAction twoPoints = [](HWND dialog) {
    AutomationSetText(dialog, 32009, "255");
    AutomationClick(dialog, 32021);
    AutomationClick(dialog, IDOK);
  };
  AnswerWith("BoxSokszogSzerkesztes", twoPoints);
  ASSERT_EQ(PolygonCommand(host_->MainWindowHandle), 1);
  ClickUser(50, 40);
  ClickUser(60, 40);
  EXPECT_TRUE(Lines().empty());
  ProcessClear();
  state().ConstructionFlags = 2 | 0x10;
  DialogAction six = [](HWND dialog) {
    AutomationSetText(dialog, 32009, "6");
    AutomationClick(dialog, IDOK);
  };
  AnswerWith("BoxSokszogSzerkesztes", six);
  ASSERT_EQ(PolygonCommand(host_->MainWindowHandle), 1);
  ClickUser(50, 40);
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  // Six sides are seven points with the closing one, that is fourteen numbers.
  EXPECT_EQ(lines[0].size(), 14u);
}

}  // namespace
