// The base's drawing commands driven through point input with mouse clicks: the
// records they write (type, points, attributes, layer), one undo step per element, the
// re-arming after each element and the end at Escape; the polyline's finishing rules
// and its end-of-input answers; the fill of a picked element; the text placement and
// the change that empties a text.
#include "command_fixture.h"

#include <cmath>
#include <string>

#include "cp1250.h"
#include "drawing_commands.h"
#include "identify.h"
#include "drawing_settings.h"
#include "shape_builders.h"
#include "win32_automation.h"
#include "work_area.h"

namespace {

// The text dialog, as a user answers it: OK with a text, or Cancel.
struct TextAnswer {
  // 1 is answered with OK; AnswerTextEntry takes any other value as Cancel.
  int32_t result = 1;
  std::string text;
  int calls = 0;
};
// The answer callback is registered with a null context, so it reads its answer here. SetUp resets
// it, which also puts the call count back to zero.
TextAnswer g_Text;

}  // namespace

namespace {

// The text entry dialog answered with the text, or cancelled.
int AnswerTextEntry(HWND dialog, const char*, void*) {
  // Counted before the branch, so a cancelled dialog counts as well.
  ++g_Text.calls;
  if (g_Text.result != 1) {
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }
  // The text is held in code page 1250 and converted to UTF-8 for the automation call. It has to
  // be in the control before OK is clicked.
  AutomationSetText(dialog, 305, cp1250::ToUtf8(g_Text.text).c_str());
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

}  // namespace

namespace {

// A copy of what one record holds, because the next record_data_read replaces the current record's
// data.
struct Written {
  uint8_t type;
  uint8_t layer;
};

class DrawingCommandsTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    g_Text = TextAnswer{};
    AutomationAnswerDialog("SetTextStringBox", AnswerTextEntry, nullptr);
    // Elements are written on layer 7; the fill's outline lies on layer 2.
    DrawingSettings& d = *host_->DrawingSettingsRecord;
    // Layer numbers start at 1 and States at 0, so layers 2 and 7 are States[1] and States[6].
    d.ActiveLayer = 7;
    d.Layers.States[1] = d.Layers.States[6] = 1;
    state().LineAttribSetting = LineAttrib{1, 4, 2};
    BrushAttrib brush{};
    // Differs from the line colour 4, so a fill written with the line's colour would show.
    brush.color = 5;
    state().BrushAttribSetting = brush;
    ClearInputPointList();
    BuiltinToolbarId = 0;
  }

  // The live records of the drawing, oldest first.
  std::vector<Written> Records() {
    // Walking the drawing has a side effect the tests use: the last record stays in the work area.
    // With a single record, GetArc, GetLine or state().Ellipse can follow Records() or Types()
    // directly; with several, ReadRecord has to select one first.
    std::vector<Written> out;
    for (int32_t address : Walk()) {
      // get_record_layer takes no address, so the record must be made current before its type,
      // data and layer are read.
      set_record_adress(address);
      const uint8_t type = get_record_type(address);
      record_data_read(type);
      out.push_back({type, get_record_layer()});
    }
    return out;
  }
  std::vector<uint8_t> Types() {
    std::vector<uint8_t> out;
    for (const Written& w : Records()) out.push_back(w.type);
    return out;
  }
  // Reads the record at an index of Records() into the work area.
  void ReadRecord(size_t index) {
    const std::vector<int32_t> all = Walk();
    // A failed ASSERT leaves only this helper; the calling test runs on with whatever the work
    // area held before.
    ASSERT_LT(index, all.size());
    set_record_adress(all[index]);
    record_data_read(get_record_type(all[index]));
  }
  // Returns the line in the work area as x, y pairs, so three points give six values. A record
  // must have been read first.
  std::vector<double> LinePoints() {
    LineAttrib attrib{};
    int32_t count = 0;
    double points[2 * MAX_WORK_POINTS] = {};
    GetLine(&attrib, &count, points);
    return std::vector<double>(points, points + 2 * count);
  }
  // Pixels become drawing coordinates through the fixture's UserOf. In these tests x stays and y
  // is 78 minus the pixel row, so pixel (10, 10) is user (10, 68).
  std::vector<double> UserPoints(std::initializer_list<std::pair<int, int>> pixels) {
    std::vector<double> out;
    for (auto [x, y] : pixels) {
      double p[2];
      UserOf(x, y, p);
      out.push_back(p[0]);
      out.push_back(p[1]);
    }
    return out;
  }
  // Searches the log from its start, so one beep keeps this true until the log is cleared.
  bool Beeped() { return AutomationLogFind(AUTOMATION_BEEP, nullptr, 0) >= 0; }
  // True when the command waits for its first point again. In these tests a command with n fixed
  // points has 2n + 1 steps: 3 for one point, 5 for two, 7 for three, 9 for four. The polyline,
  // which takes any number of points, has 2.
  bool Armed(int32_t steps) {
    return process_->StepCount == steps && process_->CurrentStep == 0 && IsPointInputFlag() == 1;
  }
  void Escape() { Answer(POINT_RESULT_CANCEL); }
};

TEST_F(DrawingCommandsTest, CircleByCentreWritesAnArcOnTheCurrentLayerAndRearmsUntilEscape) {
  CircleCentreCommand(1);
  CommandProcessing();
  EXPECT_EQ(MessageLineText(), BaseText(157));
  ClickAt(30, 40);
  EXPECT_EQ(MessageLineText(), BaseText(158));
  ClickAt(40, 40);

  const std::vector<Written> written = Records();
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0].type, REC_ARC);
  EXPECT_EQ(written[0].layer, 7);
  LineAttrib attrib{};
  double arc[8];
  // Reads the arc that Records() left in the work area.
  GetArc(&attrib, arc);
  double centre[2];
  UserOf(30, 40, centre);
  // The bounding box of the circle of radius 10 about the first point.
  EXPECT_NEAR((arc[0] + arc[2]) / 2, centre[0], 1e-9);
  EXPECT_NEAR((arc[1] + arc[3]) / 2, centre[1], 1e-9);
  // The corners may come in either order, so the size is compared without its sign: twice the
  // click distance 40 - 30 = 10.
  EXPECT_NEAR(std::fabs(arc[2] - arc[0]), 20, 1e-9);
  EXPECT_NEAR(std::fabs(arc[3] - arc[1]), 20, 1e-9);
  // The unary plus yields a temporary value, so the check does not bind a reference to the member
  // itself.
  EXPECT_EQ(+attrib.lineType, 1);
  EXPECT_EQ(+attrib.color, 4);
  EXPECT_EQ(+attrib.width, 2);
  // Set up again for the next circle.
  EXPECT_TRUE(Armed(5));
  EXPECT_EQ(MessageLineText(), BaseText(157));

  // Only the centre of a second circle is given; Escape must drop it, and the record count stays
  // at 1.
  ClickAt(60, 40);
  Escape();
  EXPECT_EQ(process_->StepCount, 0);
  EXPECT_EQ(IsPointInputFlag(), 0);
  EXPECT_EQ(MessageLineText(), BaseText(114));
  EXPECT_EQ(Records().size(), 1u);
}

TEST_F(DrawingCommandsTest, TheKindChoosesArcFilledArcOrBothInOneUndoStep) {
  // Kind 1 writes the outline, 2 the filled arc and 3 both, with the filled one first. The order
  // matters because Types() is compared as a sequence.
  struct Case {
    void (*setUp)(int32_t);
    int32_t kind;
    std::vector<uint8_t> types;
  } cases[] = {
      {CircleCentreCommand, 1, {REC_ARC}},
      {CircleCentreCommand, 2, {REC_FILLED_ARC}},
      {CircleDiameterCommand, 3, {REC_FILLED_ARC, REC_ARC}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    grafik_layers_clear();
    c.setUp(c.kind);
    CommandProcessing();
    ClickAt(20, 40);
    ClickAt(40, 40);
    Escape();
    EXPECT_EQ(Types(), c.types);
    if (c.types.size() == 2) {
      ReadRecord(0);
      BrushAttrib brush{};
      GetBrush(&brush);
      EXPECT_EQ(+brush.color, 5);
      // On a diameter: the centre lies half way.
      double arc[8];
      LineAttrib attrib{};
      ReadRecord(1);
      GetArc(&attrib, arc);
      // The clicks at x 20 and 40 are the ends of the diameter, so the centre is at 30. Taken as
      // centre and rim, the same clicks would give 20.
      EXPECT_NEAR((arc[0] + arc[2]) / 2, 30, 1e-9);
    }
    // A single undo has to take both records of kind 3 away; two separate steps would leave one
    // behind.
    CommandUndo(1);
    EXPECT_TRUE(Records().empty());
  }
}

TEST_F(DrawingCommandsTest, ArcByCentreTakesItsDirectionsFromTheThirdAndFourthPoints) {
  ArcCentreCommand(1);
  CommandProcessing();
  ClickAt(40, 40);
  ClickAt(50, 40);
  ClickAt(40, 20);
  ClickAt(20, 40);
  ASSERT_EQ(Types(), std::vector<uint8_t>{REC_ARC});
  LineAttrib attrib{};
  double arc[8];
  GetArc(&attrib, arc);
  const std::vector<double> rays = UserPoints({{40, 20}, {20, 40}});
  // The two direction points are stored exactly as clicked and are not moved onto the circle: they
  // lie 20 from the centre while the radius is 10.
  EXPECT_EQ(std::vector<double>(arc + 4, arc + 8), rays);
  EXPECT_TRUE(Armed(9));
}

TEST_F(DrawingCommandsTest, TheCircleThroughThreePointsAsksForACircleAndTheArcForAnArc) {
  struct Case {
    // The top bit added to kind 1 selects the arc's prompts. The cast is needed because 0x80000001
    // does not fit a positive int32_t.
    int32_t kind;
    int prompts[3];
  } cases[] = {{1, {19, 20, 35}}, {static_cast<int32_t>(0x80000001u), {72, 73, 74}}};
  for (const Case& c : cases) {
    CircleThreePointCommand(c.kind);
    CommandProcessing();
    EXPECT_EQ(MessageLineText(), BaseText(c.prompts[0])) << c.kind;
    ClickAt(10, 40);
    EXPECT_EQ(MessageLineText(), BaseText(c.prompts[1])) << c.kind;
    ClickAt(50, 40);
    EXPECT_EQ(MessageLineText(), BaseText(c.prompts[2])) << c.kind;
    // The command still waits for its third point; clearing it lets the next case begin at its
    // first prompt.
    ProcessClear();
  }
  EXPECT_NE(BaseText(72).find("\xEDv "), std::string::npos) << "the arc's prompts name the arc";
}

TEST_F(DrawingCommandsTest, ThreeCollinearPointsBeepWriteNothingAndKeepTheCommand) {
  CircleThreePointCommand(1);
  CommandProcessing();
  ClickAt(10, 40);
  ClickAt(30, 40);
  // All three clicks are on pixel row 40, and no circle passes through three points of a line.
  ClickAt(50, 40);
  EXPECT_TRUE(Beeped());
  EXPECT_TRUE(Records().empty());
  EXPECT_TRUE(Armed(7));

  // The refused points are gone: three new clicks are needed, and the last one is now off the
  // line.
  ClickAt(10, 40);
  ClickAt(50, 40);
  ClickAt(30, 20);
  EXPECT_EQ(Types(), std::vector<uint8_t>{REC_ARC});
}

TEST_F(DrawingCommandsTest, EllipseInARectangleAndTheEllipticArcWithItsAngles) {
  EllipseCommand(0);
  CommandProcessing();
  EXPECT_EQ(host_->CommandMenuBits & 1, 1);
  EXPECT_EQ(MessageLineText(), BaseText(31));
  ClickAt(10, 60);
  ClickAt(50, 40);
  ASSERT_EQ(Types(), std::vector<uint8_t>{REC_ELLIPSE});
  // The clicks are user (10, 18) and (50, 38): centre x 30, half axes 20 and 10, hence the ratio
  // 0.5. Bit 0 of the flags is clear for a whole ellipse and set for an arc.
  EllipseBlock e = state().Ellipse;
  EXPECT_DOUBLE_EQ(+e.centerX, 30);
  EXPECT_DOUBLE_EQ(+e.semiAxisA, 20);
  EXPECT_DOUBLE_EQ(+e.axisRatio, 0.5);
  EXPECT_EQ(+e.flags & 1, 0);
  EXPECT_TRUE(Armed(5));
  Escape();

  grafik_layers_clear();
  EllipseCommand(1);
  CommandProcessing();
  ClickAt(10, 60);
  ClickAt(50, 40);
  // The centre is at pixel (30, 50). This click and the next lie 30 away, off the ellipse, and
  // serve only as directions: angles 0 and a quarter turn.
  ClickAt(60, 50);  // straight right of the centre
  ClickAt(30, 20);  // straight above it
  ASSERT_EQ(Types(), std::vector<uint8_t>{REC_ELLIPSE});
  e = state().Ellipse;
  EXPECT_EQ(+e.flags & 1, 1);
  EXPECT_NEAR(+e.startAngle, 0, 1e-12);
  EXPECT_NEAR(+e.endAngle, std::atan2(1.0, 0.0), 1e-12);
  EXPECT_TRUE(Armed(9));
}

TEST_F(DrawingCommandsTest, RegularPolygonWritesFillAndOutlineByTheConstructionFlags) {
  // Both bits are set, so the fill and the outline are both written, the fill first.
  state().ConstructionFlags = 2 | 4;
  RegularPolygonCommand(3);
  CommandProcessing();
  EXPECT_EQ(host_->CommandMenuBits & (4 | 1 | 512 | 1024), 4 | 1 | 512 | 1024);
  ClickAt(40, 40);
  ClickAt(60, 40);
  ASSERT_EQ(Types(), (std::vector<uint8_t>{REC_FILLED_POLYLINE, REC_POLYLINE}));
  ReadRecord(1);
  const std::vector<double> points = LinePoints();
  ASSERT_EQ(points.size(), 8u);  // three sides, closed
  EXPECT_NEAR(points[0], points[6], 1e-5);
  EXPECT_NEAR(points[1], points[7], 1e-5);
  EXPECT_TRUE(Armed(5));
  // The number of sides is kept for the next polygon.
  EXPECT_EQ(process_->Parameter, 3);
}

TEST_F(DrawingCommandsTest, FillAddsAFilledCopyAndKeepsTheOutlineOrBeepsOnNothing) {
  const double square[10] = {10, 10, 30, 10, 30, 30, 10, 30, 10, 10};
  const LineAttrib attrib{0, 1, 0};
  // The outline is written directly, without a command, on layer 2, so a fill that took over its
  // layer would differ from the active layer 7.
  SetLine(&attrib, 5, square);
  SetWriteLayer(2);
  ASSERT_EQ(record_write(REC_POLYLINE), 1);

  FillElementCommand();
  CommandProcessing();
  EXPECT_EQ(MessageLineText(), BaseText(28));
  ClickAt(90, 5);  // nothing near
  EXPECT_TRUE(Beeped());
  EXPECT_EQ(Records().size(), 1u);
  ASSERT_TRUE(Armed(3));

  // Pixel row 58 is user y 20, the middle of the side x = 30 that runs from y 10 to 30.
  ClickAt(30, 78 - 20);  // on the right side
  const std::vector<Written> written = Records();
  ASSERT_EQ(written.size(), 2u);
  EXPECT_EQ(written[0].type, REC_POLYLINE);
  EXPECT_EQ(written[1].type, REC_FILLED_POLYLINE);
  EXPECT_EQ(written[1].layer, 7);
  ReadRecord(1);
  EXPECT_EQ(LinePoints(), std::vector<double>(square, square + 10));
  BrushAttrib brush{};
  GetBrush(&brush);
  EXPECT_EQ(+brush.color, 5);
  EXPECT_TRUE(Armed(3));
}

// The polyline started as the dispatcher starts it.
class PolylineTest : public DrawingCommandsTest {
 protected:
  void Start() {
    // Points left from an earlier start, such as the two kept after OK in the end dialog, must not
    // count towards this polyline.
    ClearInputPointList();
    BuiltinToolbarId = 303;
    PolylineCommand();
    CommandProcessing();
  }
  int32_t ListCount() { return state().InputPointCount; }
};

TEST_F(PolylineTest, PointsCollectUntilTheEndKeyWritesThePolyline) {
  Start();
  EXPECT_EQ(MessageLineText(), BaseText(3));
  // The top bit makes the int32_t field negative, so it is compared as unsigned.
  EXPECT_EQ(static_cast<uint32_t>(host_->CommandMenuBits) & 0x80000001u, 0x80000001u);
  ClickAt(10, 10);
  EXPECT_EQ(MessageLineText(), BaseText(4));
  EXPECT_EQ(host_->InteractionBits & 0x10, 0x10);
  ClickAt(30, 10);
  ClickAt(30, 30);
  EXPECT_TRUE(Records().empty());
  EXPECT_EQ(ListCount(), 3);

  // The end key also ends the command, whereas a repeated point writes the polyline and arms a new
  // one.
  Answer(POINT_RESULT_END);
  const std::vector<Written> written = Records();
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0].type, REC_POLYLINE);
  EXPECT_EQ(written[0].layer, 7);
  ReadRecord(0);
  EXPECT_EQ(LinePoints(), UserPoints({{10, 10}, {30, 10}, {30, 30}}));
  EXPECT_EQ(ListCount(), 0);
  EXPECT_EQ(process_->StepCount, 0);
  EXPECT_EQ(MessageLineText(), BaseText(114));
}

TEST_F(PolylineTest, ARepeatedPointFinishesWithoutItAndANewPolylineStarts) {
  Start();
  ClickAt(10, 10);
  ClickAt(30, 10);
  ClickAt(30, 10);
  ASSERT_EQ(Types(), std::vector<uint8_t>{REC_POLYLINE});
  ReadRecord(0);
  EXPECT_EQ(LinePoints(), UserPoints({{10, 10}, {30, 10}}));
  EXPECT_EQ(ListCount(), 0);
  EXPECT_TRUE(Armed(2));
  EXPECT_EQ(MessageLineText(), BaseText(3));
}

TEST_F(PolylineTest, The255thPointWritesThePolylineWithoutAskingAndGoesOnFromIt) {
  Start();
  // Neighbouring clicks must differ, since a repeated point would finish the line early. x steps
  // by one and wraps after 90: i = 89 gives (94, 6), i = 90 gives (5, 25) and i = 254 gives (79,
  // 45).
  for (int i = 0; i < 255; ++i) ClickAt(5 + i % 90, 5 + (i / 90) * 20 + (i % 2));
  ASSERT_EQ(Types(), std::vector<uint8_t>{REC_POLYLINE});
  ReadRecord(0);
  EXPECT_EQ(LinePoints().size(), 2u * 255);
  // The next record starts at the last point written.
  EXPECT_EQ(ListCount(), 1);
  EXPECT_TRUE(Armed(2));
  EXPECT_EQ(AutomationLogFind(AUTOMATION_DIALOG, nullptr, 0), -1);
}

TEST_F(PolylineTest, EscapeWithTheFloatingMenuDiscardsThePolyline) {
  host_->MouseModeBits = 1;
  Start();
  ClickAt(10, 10);
  ClickAt(30, 10);
  Escape();
  EXPECT_TRUE(Records().empty());
  EXPECT_EQ(ListCount(), 0);
  EXPECT_EQ(process_->StepCount, 0);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_DIALOG, "BoxLineEnd", 0), -1);
}

TEST_F(PolylineTest, FloatingMenuEntriesCloseRemoveAndFinish) {
  host_->MouseModeBits = 1;
  Start();
  ClickAt(10, 10);
  // 101 removes the last point, and is refused with a beep while there is just one.
  Answer(101);  // one point cannot lose its last
  EXPECT_TRUE(Beeped());
  EXPECT_EQ(ListCount(), 1);
  ClickAt(30, 10);
  ClickAt(30, 30);
  ClickAt(50, 50);
  Answer(101);
  EXPECT_EQ(ListCount(), 3);
  EXPECT_EQ(+state().PointHistory[0], 30);  // goes on from the new last point
  // 104 appends the first point before writing, so the three remaining points give four in the
  // record.
  Answer(104);  // close, finish and start anew
  ASSERT_EQ(Types(), std::vector<uint8_t>{REC_POLYLINE});
  ReadRecord(0);
  EXPECT_EQ(LinePoints(), UserPoints({{10, 10}, {30, 10}, {30, 30}, {10, 10}}));
  EXPECT_TRUE(Armed(2));
  EXPECT_EQ(ListCount(), 0);

  ClickAt(60, 10);
  Answer(106);  // discard: nothing written, a new one starts
  EXPECT_EQ(Records().size(), 1u);
  EXPECT_TRUE(Armed(2));
}

int PressButton(HWND dialog, const char*, void* context) {
  AutomationClick(dialog, *static_cast<int*>(context));
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(PolylineTest, EscapeWithoutTheFloatingMenuAsksHowToGoOn) {
  // 1105 writes the line and starts anew, 1107 discards it and starts anew, Cancel discards it and
  // ends the command, and OK returns to the input with both points kept.
  struct Case {
    int button;
    size_t records;
    bool goesOn;
  } cases[] = {{1105, 1, true}, {1107, 0, true}, {IDCANCEL, 0, false}, {IDOK, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    grafik_layers_clear();
    AutomationLogClear();
    // The callback gets this address as a non-const pointer, so the const case cannot be passed.
    // The variable has to live until Escape has opened the dialog.
    int button = c.button;
    AutomationAnswerDialog("BoxLineEnd", PressButton, &button);
    Start();
    ClickAt(10, 10);
    ClickAt(30, 10);
    Escape();
    EXPECT_GE(AutomationLogFind(AUTOMATION_DIALOG, "BoxLineEnd", 0), 0);
    EXPECT_EQ(Records().size(), c.records);
    EXPECT_EQ(process_->StepCount != 0, c.goesOn);
    EXPECT_EQ(ListCount(), c.button == IDOK ? 2 : 0);
    ProcessClear();
  }

  // One point only: no question, the polyline is cancelled.
  AutomationLogClear();
  Start();
  ClickAt(10, 10);
  Escape();
  EXPECT_EQ(AutomationLogFind(AUTOMATION_DIALOG, "BoxLineEnd", 0), -1);
  EXPECT_EQ(process_->StepCount, 0);
  EXPECT_EQ(ListCount(), 0);
}

TEST_F(DrawingCommandsTest, TextPlacementRepeatsTheEnteredTextAtEveryClick) {
  TextAttrib attrib{};
  attrib.color = 3;
  attrib.height = 4;
  attrib.width = 2;
  state().TextAttribSetting = attrib;
  g_Text.text = "Kapcsoló"_cp;
  // The dialog opens inside this call, before any step runs; that is why the cancelled call at the
  // end of the test needs no CommandProcessing.
  TextPlaceCommand(1);
  CommandProcessing();
  EXPECT_EQ(g_Text.calls, 1);
  EXPECT_EQ(MessageLineText(), BaseText(13));
  ClickAt(20, 20);
  ClickAt(60, 50);
  EXPECT_EQ(g_Text.calls, 1);  // asked once
  const std::vector<Written> written = Records();
  ASSERT_EQ(written.size(), 2u);
  const std::vector<double> at = UserPoints({{20, 20}, {60, 50}});
  for (size_t i = 0; i < 2; ++i) {
    ReadRecord(i);
    EXPECT_EQ(written[i].type, REC_TEXT);
    EXPECT_EQ(written[i].layer, 7);
    TextAttrib read{};
    double position[2];
    char characters[MAX_TEXT_CHARS] = {};
    int32_t count = 0;
    GetText(&read, &count, position, characters);
    // The string is built from the returned count and does not rely on a terminator.
    EXPECT_EQ(std::string(characters, static_cast<size_t>(count)), std::string("Kapcsoló"_cp));
    EXPECT_EQ(+read.color, 3);
    EXPECT_EQ(position[0], at[2 * i]);
    EXPECT_EQ(position[1], at[2 * i + 1]);
  }
  EXPECT_TRUE(Armed(3));
  // A right button passes the check; the placement ends instead of hanging on with
  // no input running.
  Answer(POINT_RESULT_RIGHT_BUTTON);
  EXPECT_EQ(process_->StepCount, 0);
  EXPECT_EQ(IsPointInputFlag(), 0);
  EXPECT_EQ(Records().size(), 2u);

  // Cancel in the dialog starts nothing.
  g_Text.result = 0;
  TextPlaceCommand(1);
  EXPECT_EQ(process_->StepCount, 0);
}

TEST_F(DrawingCommandsTest, TextChangeWritesANewTextAndAnEmptiedTextIsDeleted) {
  UseArialFont();
  TextAttrib attrib{};
  attrib.height = 6;
  attrib.width = 3;
  state().TextAttribSetting = attrib;
  g_Text.text = "Elosztó"_cp;
  TextModifyCommand(0);
  CommandProcessing();
  ClickAt(20, 40);
  ASSERT_EQ(Types(), std::vector<uint8_t>{REC_TEXT});
  EXPECT_TRUE(Armed(3));
  Escape();

  g_Text.text = "";
  TextModifyCommand(1);
  CommandProcessing();
  EXPECT_EQ(MessageLineText(), BaseText(28));
  // User (22, 41), which is 2 right of and 3 above the point where the text was placed, with a
  // text height of 6.
  ClickAt(22, 37);  // inside the text
  // One dialog for the new text and one for the change.
  EXPECT_EQ(g_Text.calls, 2);
  EXPECT_TRUE(Records().empty());
  EXPECT_TRUE(Armed(3));
}

}  // namespace
