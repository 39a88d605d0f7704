// The cover page's bus-wire lines over field 1 of the sample: the segment's direction
// rule, a line drawn as one segment of the chosen bus wire in the remembered line, the
// bus wire asked for again for the next line, and the change of a drawn line's bus wire.
#include "singleline/cover_bus_wires.h"

#include <vector>

#include "command_fixture.h"
#include "identify.h"
#include "plans/bus_wire_editing.h"
#include "point_input.h"
#include "point_input_state.h"
#include "stores/project_settings.h"
#include "win32_automation.h"

using namespace modulekit;
using namespace modulelib;

namespace {

TEST(BusWireSegment, TheLongerRunDecidesAndEqualRunsAreVertical) {
  struct Case {
    double to[2];
    bool horizontal;
    double end[2];
  };
  const double start[2] = {10, 10};
  const Case cases[] = {
      {{50, 20}, true, {50, 10}},  {{15, 40}, false, {10, 40}},  {{-30, 5}, true, {-30, 10}},
      {{20, 20}, false, {10, 20}}, {{0, 0}, false, {10, 0}},     {{10, 10}, false, {10, 10}},
  };
  for (const Case& c : cases) {
    double end[2] = {};
    singleline::BusWireSegmentEnd(start, c.to, end);
    EXPECT_EQ(singleline::BusWireSegmentHorizontal(start, c.to), c.horizontal) << c.to[0] << "," << c.to[1];
    EXPECT_EQ(end[0], c.end[0]) << c.to[0] << "," << c.to[1];
    EXPECT_EQ(end[1], c.end[1]) << c.to[0] << "," << c.to[1];
  }
}

class CoverBusWiresTest : public SingleLineCommandTest {
 protected:
  void SetUp() override {
    SingleLineCommandTest::SetUp();
    if (HasFatalFailure()) return;
    ProjectSettingsRecord& r = CurrentProjectSettings();
    r.changed = 0;
    r.busWireLine = LineAttrib{0, 5, 3};
    TitleBlockHost()->BaseStateRecord->LineAttribSetting = LineAttrib{0, 7, 1};
    BusWireView().moduleBusWire = 2;
    choices_ = 0;
    AutomationAnswerDialog("KorvezetekValasztBox", [](HWND dialog, const char*, void* count) {
      ++*static_cast<int*>(count);
      AutomationClick(dialog, *static_cast<int*>(count) == 1 ? IDOK : IDCANCEL);
      return AUTOMATION_DIALOG_DONE;
    }, &choices_);
  }
  void TearDown() override {
    AutomationAnswerDialog("KorvezetekValasztBox", nullptr, nullptr);
    SingleLineCommandTest::TearDown();
  }
  struct Line {
    int32_t type;
    LineAttrib attrib;
    std::vector<double> points;
  };
  static std::vector<Line> Lines() {
    std::vector<Line> lines;
    DrawingDataAdress(1);
    rewind_record();
    for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
      if (t != REC_POLYLINE) continue;
      Line l{GetGrafikType(), {}, {}};
      record_data_read(t);
      int32_t count = 0;
      double points[16] = {};
      GetLine(&l.attrib, &count, points);
      l.points.assign(points, points + 2 * count);
      lines.push_back(l);
    }
    return lines;
  }
  // The cursor where the rubber band last drew, then the point given.
  static void PointWithRubber(double x, double y, double rubberX, double rubberY) {
    PointInputState* input = PointInputStateRecord();
    input->RubOldPoint[0] = rubberX;
    input->RubOldPoint[1] = rubberY;
    PointAnswer(1, x, y);
  }
  int choices_ = 0;
};

TEST_F(CoverBusWiresTest, ALineIsOneOrthogonalSegmentOfTheChosenBusWireAndTheNextLineAsksAgain) {
  singleline::BusWireLineCommand();
  ASSERT_EQ(choices_, 1) << "the bus wire is chosen first";
  const int32_t chosen = BusWireView().moduleBusWire;
  PointAnswer(1, 10, 10);
  // The rubber band ran horizontally; the point given a little off the line.
  PointWithRubber(60, 13, 60, 12);
  const std::vector<Line> lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].type, singleline::kCoverBusWireFirstType + chosen);
  EXPECT_EQ(lines[0].points, (std::vector<double>{10, 10, 60, 10}));
  EXPECT_EQ(lines[0].attrib.color, 5) << "the remembered bus-wire line";
  EXPECT_EQ(choices_, 2) << "a new line chooses its bus wire again";
  EXPECT_EQ(TitleBlockHost()->BaseStateRecord->LineAttribSetting.color, 7) << "cancelled: the host's line is back";
  EXPECT_EQ(CurrentProjectSettings().changed, 0);
}

TEST_F(CoverBusWiresTest, EscapeAfterTheFirstPointWritesNothing) {
  singleline::BusWireLineCommand();
  PointAnswer(1, 10, 10);
  PointAnswer(3, 0, 0);
  EXPECT_TRUE(Lines().empty());
  EXPECT_TRUE(singleline::BusWireLinePoints().empty());
  EXPECT_EQ(RunningCommand()->StepCount, 0);
}

TEST_F(CoverBusWiresTest, TheChangeOpensTheChoiceOnThePickedLinesBusWireAndAPickOnNothingBeeps) {
  singleline::BusWireLineCommand();
  PointAnswer(1, 10, 10);
  PointWithRubber(10, 80, 11, 80);
  ASSERT_EQ(Lines().size(), 1u);
  EXPECT_EQ(Lines()[0].points, (std::vector<double>{10, 10, 10, 80})) << "vertical";
  const int32_t before = Lines()[0].type;

  static int32_t opened = -1;
  opened = -1;
  BusWireView().moduleBusWire = 0;
  AutomationAnswerDialog("KorvezetekValasztBox", [](HWND dialog, const char*, void*) {
    opened = BusWireView().moduleBusWire;
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  if (TitleBlockHost()->BaseStateRecord->XScale <= 0) TitleBlockHost()->BaseStateRecord->XScale = 0.2;
  singleline::BusWireChangeCommand();
  PointAnswer(1, 10, 40);
  EXPECT_EQ(opened, before - singleline::kCoverBusWireFirstType);
  EXPECT_EQ(Lines().size(), 1u);
  EXPECT_EQ(Lines()[0].type, before) << "cancelled: unchanged";
  EXPECT_EQ(RunningCommand()->StepCount, 0) << "cancelled: the command ends";

  AutomationLogClear();
  singleline::BusWireChangeCommand();
  PointAnswer(1, 300, 300);
  EXPECT_GE(AutomationLogFind(0, nullptr, 0), 0) << "a beep or the question";
  EXPECT_GT(RunningCommand()->StepCount, 0) << "the pick starts again";
  PointAnswer(3, 0, 0);
}

}  // namespace
