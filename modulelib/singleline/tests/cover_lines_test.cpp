// The cover page's line command over field 1 of the sample: the points given become one
// polyline in the remembered line when a point is given twice or the line is ended, a
// point is taken back on request, Escape writes nothing, and a line chosen while drawing
// is remembered in the project settings.
#include "singleline/cover_lines.h"

#include <vector>

#include "command_fixture.h"
#include "stores/project_records.h"
#include "stores/project_settings.h"
#include "stores/record_text.h"
#include "win32_automation.h"

using namespace modulekit;

namespace {

class CoverLinesTest : public SingleLineCommandTest {
 protected:
  void SetUp() override {
    SingleLineCommandTest::SetUp();
    singleline::CoverLinePoints().clear();
    ProjectSettingsRecord& r = CurrentProjectSettings();
    r.changed = 0;
    r.coverLine = LineAttrib{0, 4, 2};
    TitleBlockHost()->BaseStateRecord->LineAttribSetting = LineAttrib{0, 7, 1};
  }
  struct Written {
    LineAttrib line;
    std::vector<double> points;
  };
  static std::vector<Written> Polylines() {
    std::vector<Written> lines;
    DrawingDataAdress(1);
    rewind_record();
    for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
      if (t != REC_POLYLINE) continue;
      record_data_read(t);
      Written w{};
      int32_t count = 0;
      double points[64] = {};
      GetLine(&w.line, &count, points);
      w.points.assign(points, points + 2 * count);
      lines.push_back(w);
    }
    return lines;
  }
};

TEST_F(CoverLinesTest, APointGivenTwiceEndsTheLineInTheRememberedAttribute) {
  singleline::CoverLineCommand();
  for (const auto& p : std::vector<std::pair<double, double>>{{10, 10}, {50, 10}, {50, 40}, {50, 40}})
    PointAnswer(1, p.first, p.second);
  const std::vector<Written> lines = Polylines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].points, (std::vector<double>{10, 10, 50, 10, 50, 40}));
  EXPECT_EQ(lines[0].line.color, 4);
  EXPECT_TRUE(singleline::CoverLinePoints().empty());
  EXPECT_GT(RunningCommand()->StepCount, 0) << "the next line can start";
  PointAnswer(3, 0, 0);
  EXPECT_EQ(TitleBlockHost()->BaseStateRecord->LineAttribSetting.color, 7) << "the host's line is back";
  EXPECT_EQ(CurrentProjectSettings().changed, 0);
}

TEST_F(CoverLinesTest, APointTakenBackIsNotWrittenAndEscapeWritesNothing) {
  singleline::CoverLineCommand();
  PointAnswer(1, 10, 10);
  PointAnswer(1, 20, 10);
  PointAnswer(1, 30, 10);
  PointAnswer(101, 0, 0);
  EXPECT_EQ(singleline::CoverLinePoints(), (std::vector<double>{10, 10, 20, 10}));
  PointAnswer(2, 0, 0);
  ASSERT_EQ(Polylines().size(), 1u);
  EXPECT_EQ(Polylines()[0].points, (std::vector<double>{10, 10, 20, 10}));
  EXPECT_EQ(RunningCommand()->StepCount, 0) << "the end key ends the command";

  singleline::CoverLineCommand();
  PointAnswer(1, 100, 100);
  PointAnswer(1, 120, 100);
  PointAnswer(3, 0, 0);
  EXPECT_EQ(Polylines().size(), 1u);
  EXPECT_TRUE(singleline::CoverLinePoints().empty());
}

TEST_F(CoverLinesTest, ALineChosenWhileDrawingIsRemembered) {
  singleline::CoverLineCommand();
  PointAnswer(1, 10, 10);
  TitleBlockHost()->BaseStateRecord->LineAttribSetting = LineAttrib{2, 9, 3};
  PointAnswer(1, 40, 10);
  EXPECT_EQ(CurrentProjectSettings().coverLine.color, 9);
  EXPECT_EQ(CurrentProjectSettings().changed, 1);
  EXPECT_EQ(TitleBlockHost()->BaseStateRecord->LineAttribSetting.color, 9) << "the next point goes on in it";
  PointAnswer(2, 0, 0);
  EXPECT_EQ(Polylines()[0].line.color, 9);
  EXPECT_EQ(TitleBlockHost()->BaseStateRecord->LineAttribSetting.color, 7);
}

}  // namespace

namespace {

// The field chosen in the field selection the first time; later ones are cancelled.
int FieldChosenOnce(HWND dialog, const char*, void* context) {
  int* opened = static_cast<int*>(context);
  AutomationClick(dialog, (*opened)++ == 0 ? IDOK : IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

class FieldLinesTest : public CoverLinesTest {
 protected:
  void SetUp() override {
    CoverLinesTest::SetUp();
    RecordTextSet(ProjectFieldNames().designation[0], "H01");
    ProjectSettingsRecord& r = CurrentProjectSettings();
    r.fieldLine = LineAttrib{0, 5, 3};
    r.fieldDesignationText = TextAttrib{};
    r.fieldDesignationText.height = 4.0;
    r.fieldDesignationText.width = 2.0;
    singleline::FieldFrame() = singleline::FieldFrameState{};
    AutomationAnswerDialog("MezoKijelolBox", FieldChosenOnce, &opened_);
  }
  void TearDown() override {
    AutomationAnswerDialog("MezoKijelolBox", nullptr, nullptr);
    CoverLinesTest::TearDown();
  }
  int opened_ = 0;
};

// A double click on the field line's last point ends it, and the field's "=" designation
// follows the cursor and is placed at the next point.
TEST_F(FieldLinesTest, ADoubleClickEndsTheFieldLineAndItsDesignationFollows) {
  singleline::FieldFrameCommand(13613, 1);
  ASSERT_EQ(opened_, 1);
  EXPECT_EQ(singleline::FieldFrame().field, 1);
  PointAnswer(1, 10, 10);
  PointAnswer(1, 60, 10);
  PointAnswer(1, 60, 10);
  ASSERT_EQ(Polylines().size(), 1u);
  EXPECT_EQ(Polylines()[0].points, (std::vector<double>{10, 10, 60, 10}));
  EXPECT_EQ(Polylines()[0].line.color, 5);
  EXPECT_EQ(TitleBlockHost()->BaseStateRecord->TextAttribSetting.height, 4.0) << "in the designation's attribute";
  PointAnswer(1, 30, 20);
  const std::vector<std::string> texts = BufferTexts(1);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], "=H01");
  EXPECT_EQ(opened_, 2) << "the next frame asks for its field again";
  EXPECT_EQ(TitleBlockHost()->BaseStateRecord->LineAttribSetting.color, 7);
}

// The field frame: the rectangle of the two corners, then its designation.
TEST_F(FieldLinesTest, TheFieldFrameIsTheRectangleOfItsCorners) {
  singleline::FieldFrameCommand(13612, 1);
  PointAnswer(1, 10, 20);
  BaseState& base = *TitleBlockHost()->BaseStateRecord;
  base.PointHistory[2] = 10;
  base.PointHistory[3] = 20;
  PointAnswer(1, 90, 70);
  ASSERT_EQ(Polylines().size(), 1u);
  EXPECT_EQ(Polylines()[0].points, (std::vector<double>{10, 20, 90, 20, 90, 70, 10, 70, 10, 20}));
  PointAnswer(1, 50, 75);
  EXPECT_EQ(BufferTexts(1), std::vector<std::string>{"=H01"});
  singleline::FieldFrameCommand(13612, 1);
  PointAnswer(3, 0, 0);
  EXPECT_EQ(base.LineAttribSetting.color, 7) << "Escape at the first corner gives the host's line back";
}

}  // namespace
