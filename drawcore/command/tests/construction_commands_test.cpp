// The construction commands driven through point input: rectangles and rounded
// rectangles (with the radius of the rounding dialog or a dragged one, and the
// obround a too large radius gives), the tangent line from an arc end and the arc from
// a line end; the records they write.
#include "command_fixture.h"

#include <cmath>
#include <string>
#include <vector>

#include "dialog_actions.h"
#include "rounding_dialog.h"
#include "shape_builders.h"
#include "work_area.h"

namespace {

class ConstructionTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    host_->DrawingSettingsRecord->ActiveLayer = 1;
    host_->DrawingSettingsRecord->Layers.States[0] = 1;
    state().LineAttribSetting = LineAttrib{0, 1, 0};
    BrushAttrib brush{};
    brush.color = 2;
    state().BrushAttribSetting = brush;
    ClearInputPointList();
  }
  void TearDown() override {
    AutomationAnswerDialog("BoxLekerekites", nullptr, nullptr);
    CommandTest::TearDown();
  }
  struct Rec {
    uint8_t type;
    std::vector<double> points;  // polylines: x, y, ...; arcs: the eight arc numbers
  };
  std::vector<Rec> Records() {
    std::vector<Rec> out;
    for (int32_t address : Walk()) {
      set_record_adress(address);
      const uint8_t type = get_record_type(address);
      record_data_read(type);
      Rec r{type, {}};
      if (type == REC_POLYLINE || type == REC_FILLED_POLYLINE) {
        LineAttrib a{};
        int32_t n = 0;
        double p[2 * MAX_WORK_POINTS] = {};
        GetLine(&a, &n, p);
        r.points.assign(p, p + 2 * n);
      } else if (type == REC_ARC || type == REC_FILLED_ARC) {
        LineAttrib a{};
        double arc[8];
        GetArc(&a, arc);
        r.points.assign(arc, arc + 8);
      }
      out.push_back(r);
    }
    return out;
  }
  size_t Count(const std::vector<Rec>& records, uint8_t type) {
    size_t n = 0;
    for (const Rec& r : records) n += r.type == type;
    return n;
  }
  // The rounding dialog answered with a radius and OK.
  void RadiusAnswer(const std::string& radius) {
    action_ = [radius](HWND dialog) {
      AutomationSetText(dialog, 32001, radius.c_str());
      AutomationClick(dialog, IDOK);
    };
    AnswerWith("BoxLekerekites", action_);
  }
  void Escape() { Answer(POINT_RESULT_CANCEL); }

  DialogAction action_;
};

TEST_F(ConstructionTest, ARectangleIsAClosedPolylineAndTheCommandGoesOnUntilEscape) {
  CreateRectangleCommand(309, 1);
  ClickAt(10, 10);
  ClickAt(50, 40);
  ClickAt(60, 10);
  ClickAt(90, 30);
  Escape();
  const std::vector<Rec> records = Records();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].type, REC_POLYLINE);
  ASSERT_EQ(records[0].points.size(), 10u);
  EXPECT_EQ(records[0].points[0], records[0].points[8]);
  EXPECT_EQ(records[0].points[1], records[0].points[9]);
  EXPECT_EQ(IsPointInputFlag(), 0);
}

TEST_F(ConstructionTest, TheRoundingDialogsRadiusGivesRoundedRectanglesAndObrounds) {
  struct Case {
    const char* radius;
    int32_t command;
    size_t fillPoints;   // 0: no fill
    size_t lines;
    size_t arcs;
    double shapeRadius;
  };
  // The box is 40 x 30 user units; radius 20 is more than half its height.
  const Case cases[] = {
      {"5", 638, 188, 0, 0, 5},
      {"20", 638, 184, 0, 0, 15},
      {"5", 637, 0, 4, 4, 5},
      {"20", 637, 0, 2, 2, 15},
  };
  for (const Case& c : cases) {
    all_grafik_layers_clear();
    RadiusAnswer(c.radius);
    RoundRectCommand(c.command, c.command == 638 ? 2 : 1);
    ClickAt(10, 10);
    ClickAt(50, 40);
    Escape();
    const std::vector<Rec> records = Records();
    EXPECT_EQ(Count(records, REC_FILLED_POLYLINE), c.fillPoints ? 1u : 0u) << c.radius << ' ' << c.command;
    for (const Rec& r : records) {
      if (r.type == REC_FILLED_POLYLINE) {
        EXPECT_EQ(r.points.size(), 2 * c.fillPoints) << c.radius;
      }
    }
    EXPECT_EQ(Count(records, REC_POLYLINE), c.lines) << c.radius << ' ' << c.command;
    EXPECT_EQ(Count(records, REC_ARC), c.arcs) << c.radius << ' ' << c.command;
    EXPECT_DOUBLE_EQ(ShapeRadius, c.shapeRadius) << c.radius;
  }
}

TEST_F(ConstructionTest, RadiusZeroDrawsAPlainRectangleAndCancelEndsTheCommand) {
  RadiusAnswer("0");
  state().ConstructionValues[2] = 0;
  RoundRectCommand(637, 1);
  ClickAt(10, 10);
  ClickAt(50, 40);
  Escape();
  std::vector<Rec> records = Records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].type, REC_POLYLINE);
  EXPECT_EQ(records[0].points.size(), 10u);

  AutomationAnswerDialog("BoxLekerekites", nullptr, nullptr);
  EXPECT_EQ(RoundRectCommand(637, 1), 0);
  EXPECT_EQ(IsPointInputFlag(), 0);
}

TEST_F(ConstructionTest, TheMeasureButtonMeasuresADistanceAndThenAsksTheRadiusAgain) {
  for (const int32_t command : {637, 641}) {
    all_grafik_layers_clear();
    int asked = 0;
    action_ = [&asked](HWND dialog) {
      if (asked++ == 0) {
        AutomationClick(dialog, 32004);
        return;
      }
      AutomationSetText(dialog, 32001, "5");
      AutomationClick(dialog, IDOK);
    };
    AnswerWith("BoxLekerekites", action_);
    if (command == 637) {
      EXPECT_EQ(RoundRectCommand(command, 1), 0);
    } else {
      EXPECT_EQ(LineEndArcStart(command), 0);
    }
    EXPECT_EQ(asked, 1) << command;
    // The distance measurement runs first; its two points bring the dialog back.
    ClickAt(10, 10);
    ClickAt(50, 40);
    EXPECT_EQ(asked, 2) << command;
    EXPECT_DOUBLE_EQ(RoundRadius, 5) << command;
    EXPECT_EQ(IsPointInputFlag(), 1) << command;
    if (command == 637) {
      ClickAt(10, 10);
      ClickAt(50, 40);
      const std::vector<Rec> records = Records();
      EXPECT_EQ(Count(records, REC_POLYLINE), 4u);
      EXPECT_EQ(Count(records, REC_ARC), 4u);
    }
    Escape();
  }
}

TEST_F(ConstructionTest, ASquareBoxDragsACircleAndItsHalfSideBecomesTheRadius) {
  RoundRectCommand(624, 1);
  ClickAt(10, 10);
  ClickAt(30, 50);  // the radius box is 20 x 40: half the smaller side
  EXPECT_DOUBLE_EQ(RoundRadius, 10.0);
  ClickAt(70, 50);
  Escape();
  // The box from (10, 10) to (70, 50) is 60 x 40 with radius 10: four sides and arcs.
  const std::vector<Rec> records = Records();
  EXPECT_EQ(Count(records, REC_POLYLINE), 4u);
  EXPECT_EQ(Count(records, REC_ARC), 4u);

  // A square radius box gives a full circle.
  all_grafik_layers_clear();
  RoundRectCommand(624, 1);
  ClickAt(10, 10);
  ClickAt(30, 30);
  EXPECT_DOUBLE_EQ(RoundRadius, 10.0);
  Escape();
}

TEST_F(ConstructionTest, TheTangentLineStartsAtTheNearerArcEndAlongTheTangent) {
  // A half circle of radius 20 about (50, 40): from (70, 40) counterclockwise to (30, 40).
  const LineAttrib attrib{0, 1, 0};
  const double arc[8] = {30, 20, 70, 60, 70, 40, 30, 40};
  SetArc(&attrib, arc);
  SetWriteLayer(1);
  record_write(REC_ARC);

  TangentLineCommand();
  CommandProcessing();
  double at[2];
  // (69, 41) in user units is the pixel (69, 79 - 41 - 1).
  ClickAt(69, 37);
  ASSERT_EQ(IsPointInputFlag(), 1);
  ClickAt(75, 10);
  Answer(POINT_RESULT_END);
  std::vector<Rec> lines;
  for (const Rec& r : Records())
    if (r.type == REC_POLYLINE) lines.push_back(r);
  ASSERT_EQ(lines.size(), 1u);
  ASSERT_EQ(lines[0].points.size(), 4u);
  EXPECT_DOUBLE_EQ(lines[0].points[0], 70);
  EXPECT_DOUBLE_EQ(lines[0].points[1], 40);
  // The tangent at (70, 40) is vertical.
  EXPECT_NEAR(lines[0].points[2], 70, 1e-9);
  UserOf(75, 10, at);
  EXPECT_NEAR(lines[0].points[3], at[1], 1e-9);
}

TEST_F(ConstructionTest, AFullCircleOrNothingAtThePickBeepsAndAsksAgain) {
  const LineAttrib attrib{0, 1, 0};
  const double circle[8] = {30, 20, 70, 60, 70, 40, 70, 40};
  SetArc(&attrib, circle);
  SetWriteLayer(1);
  record_write(REC_ARC);
  TangentLineCommand();
  CommandProcessing();
  AutomationLogClear();
  ClickAt(69, 37);
  EXPECT_GE(AutomationLogFind(AUTOMATION_BEEP, nullptr, 0), 0);
  EXPECT_EQ(IsPointInputFlag(), 1);
  AutomationLogClear();
  ClickAt(5, 5);
  EXPECT_GE(AutomationLogFind(AUTOMATION_BEEP, nullptr, 0), 0);
  Escape();
}

TEST_F(ConstructionTest, AnArcLeavesTheLineEndThroughAPointOrWithTheStoredRadius) {
  const LineAttrib attrib{0, 1, 0};
  const double points[4] = {10, 40, 40, 40};
  SetLine(&attrib, 2, points);
  SetWriteLayer(1);
  record_write(REC_POLYLINE);

  // 640: a point on the line's extension gives no arc; one beside it does.
  LineEndArcStart(640);
  ClickAt(35, 38);  // user (35, 40), nearer to (40, 40)
  ClickAt(60, 38);
  EXPECT_EQ(Count(Records(), REC_ARC), 0u);
  ClickAt(35, 38);
  ClickAt(50, 28);  // user (50, 50)
  std::vector<Rec> records = Records();
  ASSERT_EQ(Count(records, REC_ARC), 1u);
  const Rec& arc = records.back();
  // Tangent to the line at (40, 40): the centre lies straight above the end.
  const double cx = (arc.points[0] + arc.points[2]) / 2, cy = (arc.points[1] + arc.points[3]) / 2;
  EXPECT_NEAR(cx, 40, 1e-9);
  EXPECT_NEAR(std::hypot(50 - cx, 50 - cy), std::hypot(40 - cx, 40 - cy), 1e-9);
  Escape();

  // 641: the radius of the dialog, whatever the distance of the second point.
  RadiusAnswer("5");
  LineEndArcStart(641);
  ClickAt(35, 38);
  ClickAt(70, 8);
  records = Records();
  ASSERT_EQ(Count(records, REC_ARC), 2u);
  const Rec& rounded = records.back();
  EXPECT_NEAR(rounded.points[2] - rounded.points[0], 10, 1e-9);
  Escape();
}

}  // namespace
