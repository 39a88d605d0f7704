// The polar array on a started base: its first copy follows the cursor turned by the
// rotation angle, and the copies are placed in the user coordinate system the user had.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base_commands.h"
#include "dialog_actions.h"
#include "dimens_fixture.h"

namespace {

struct Copy {
  double x, y, angle;
};

class PolarArrayTest : public DimensTest {
 protected:
  void SetUp() override {
    DimensTest::SetUp();
    state().PointSymbolAttribSetting = SymbolAttrib{0, 1, 0, 0, 0, 2, 2};
    state().CurrentDistance = 20;
    answer_ = [](HWND dialog) {
      AutomationClick(dialog, 65);  // the point symbol
      AutomationSetText(dialog, 32009, "0");
      AutomationSetText(dialog, 32013, "360");
      AutomationSetText(dialog, 29022, "30");
      AutomationSetText(dialog, 29027, "90");
      AutomationClick(dialog, IDOK);
    };
    AnswerWith("BoxMatrixIvDialog", answer_);
  }
  void TearDown() override {
    AutomationAnswerDialog("BoxMatrixIvDialog", nullptr, nullptr);
    state().OrthoOn = 0;
    state().OrthoAngle = 0;
    DimensTest::TearDown();
  }
  void UserSystem(int32_t on, double angle) {
    state().OrthoOn = on;
    state().OrthoAngle = angle;
  }
  // The symbols of the drawing (the copies of the point symbol), oldest first.
  std::vector<Copy> Copies() {
    std::vector<Copy> out;
    DrawingDataAdress(1);
    for (int32_t address : Walk()) {
      if (get_record_type(address) != REC_SYMBOL) continue;
      set_record_adress(address);
      record_data_read(REC_SYMBOL);
      SymbolAttrib a{};
      double at[2] = {}, angle = 0;
      GetSymbol(&a, at, &angle);
      out.push_back(Copy{at[0], at[1], angle});
    }
    return out;
  }

  DialogAction answer_;
};

TEST_F(PolarArrayTest, TheFirstCopyIsPreviewedTurnedByTheRotationAndTheUserSystemComesBack) {
  struct Case {
    int32_t on;
    double angle, previewed;
  };
  for (const Case c : {Case{0, 0, 30}, Case{1, 10, 40}}) {
    SCOPED_TRACE(c.on);
    UserSystem(c.on, c.angle);
    qvdimens::DimensionCommandStart(host_.get(), 19082);
    ASSERT_EQ(IsPointInputFlag(), 1);
    EXPECT_EQ(state().OrthoOn, 1);
    EXPECT_NEAR(state().OrthoAngle, c.previewed, 1e-9);
    Answer(POINT_RESULT_CANCEL);
    EXPECT_EQ(state().OrthoOn, c.on);
    EXPECT_NEAR(state().OrthoAngle, c.angle, 1e-9);
  }
}

// A polar array that ends without placing (Escape at its centre, or another command
// of the base or of this module started meanwhile, which clears its steps) gives the
// user coordinate system back as it was and places nothing; the module's own next
// command keeps its texts and waits for its point.
TEST_F(PolarArrayTest, AnArrayEndedWithoutPlacingGivesTheUserSystemBack) {
  enum End { kEscape, kBaseCommand, kModuleCommand };
  for (const End end : {kEscape, kBaseCommand, kModuleCommand}) {
    SCOPED_TRACE(end);
    UserSystem(1, 10);
    const size_t before = Copies().size();
    DrainMessages();
    qvdimens::DimensionCommandStart(host_.get(), 19082);
    ASSERT_EQ(IsPointInputFlag(), 1);
    ASSERT_NEAR(state().OrthoAngle, 40, 1e-9) << "the preview turned it";
    if (end == kEscape) Answer(POINT_RESULT_CANCEL);
    else if (end == kBaseCommand) BaseCommandDispatch(MAKEWPARAM(303, 0), 0);
    else qvdimens::DimensionCommandStart(host_.get(), 19001);
    if (end == kModuleCommand) {
      EXPECT_EQ(IsPointInputFlag(), 1) << "the dimension waits for its first point";
      EXPECT_NE(qvdimens::Module().resources, nullptr);
    }
    EXPECT_EQ(state().OrthoOn, 1);
    EXPECT_NEAR(state().OrthoAngle, 10, 1e-9);
    EXPECT_EQ(Copies().size(), before);
    DrainMessages();
    ProcessClear();
    if (IsPointInputFlag()) Answer(POINT_RESULT_CANCEL);
  }
}

TEST_F(PolarArrayTest, TheCopiesStandAroundTheCentreInTheUsersSystem) {
  UserSystem(1, 10);
  qvdimens::DimensionCommandStart(host_.get(), 19082);
  ASSERT_EQ(IsPointInputFlag(), 1);
  ClickAt(50, 40);
  const double cx = state().PointHistory[0], cy = state().PointHistory[1];
  const std::vector<Copy> copies = Copies();
  ASSERT_EQ(copies.size(), 4u);
  for (size_t k = 0; k < copies.size(); ++k) {
    SCOPED_TRACE(k);
    const double t = (90.0 * static_cast<double>(k) + 10) * 0.017453291681077746;
    EXPECT_NEAR(copies[k].x, cx + 20 * std::cos(t), 1e-6);
    EXPECT_NEAR(copies[k].y, cy + 20 * std::sin(t), 1e-6);
    EXPECT_NEAR(copies[k].angle, -40, 1e-6) << "minus the rotation and the user system's angle";
  }
  EXPECT_EQ(state().OrthoOn, 1);
  EXPECT_NEAR(state().OrthoAngle, 10, 1e-9);
}

// The copies go on to the end angle however many the step gives; a step too small to
// move the angle on is refused with a message, and nothing is placed.
TEST_F(PolarArrayTest, EveryCopyUpToTheEndAngleIsPlacedAndAStepThatCannotEndIsRefused) {
  struct Case {
    const char* step;
    size_t copies;
    bool refused;
  };
  for (const Case c : {Case{"0.03", 12000, false}, Case{"1e-20", 0, true}}) {
    SCOPED_TRACE(c.step);
    const size_t before = Copies().size();
    AutomationLogClear();
    DialogAction many = [&](HWND dialog) {
      AutomationClick(dialog, 65);
      AutomationSetText(dialog, 32009, "0");
      AutomationSetText(dialog, 32013, "360");
      AutomationSetText(dialog, 29022, "0");
      AutomationSetText(dialog, 29027, c.step);
      AutomationClick(dialog, IDOK);
    };
    AnswerWith("BoxMatrixIvDialog", many);
    qvdimens::DimensionCommandStart(host_.get(), 19082);
    ASSERT_EQ(IsPointInputFlag(), 1);
    ClickAt(50, 40);
    const size_t n = Copies().size() - before;
    EXPECT_GE(n, c.copies);
    EXPECT_LE(n, c.copies + 1);  // the last step may fall a rounding short of the end
    EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "lépésszöge", 0) >= 0, c.refused);
  }
}

// The rectangular array dialog shows a count as "%5i." when it opens and as "%-5i" after
// a spin.
TEST_F(DimensTest, TheArrayDialogShowsItsCountsRightAlignedWhenItOpens) {
  DialogAction typed = [](HWND dialog) {
    AutomationSetText(dialog, 19201, "3");
    AutomationClick(dialog, IDOK);
  };
  AnswerWith("BoxMatrixDialog", typed);
  qvdimens::DimensionCommandStart(host_.get(), 19081);
  ASSERT_EQ(IsPointInputFlag(), 1);
  Answer(POINT_RESULT_CANCEL);
  std::string opened, spun;
  DialogAction look = [&](HWND dialog) {
    opened = ControlText(dialog, 19201);
    AutomationClick(dialog, 19202);
    spun = ControlText(dialog, 19201);
    AutomationClick(dialog, IDCANCEL);
  };
  AnswerWith("BoxMatrixDialog", look);
  qvdimens::DimensionCommandStart(host_.get(), 19081);
  AutomationAnswerDialog("BoxMatrixDialog", nullptr, nullptr);
  EXPECT_EQ(opened, "    3.");
  EXPECT_EQ(spun, "4    ");
}

}  // namespace
