// The construction line commands and the array dialogs on a started base: angle fields
// show the degree unit text of the host's text table, and the line at an angle erases
// the line it drew at the start with the first move.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "dialog_actions.h"
#include "dimens_fixture.h"

namespace {

class ConstructionLineTest : public DimensTest {
 protected:
  void SetUp() override {
    DimensTest::SetUp();
    std::memcpy(texts_ + 3059, "fok", 4);
    host_->BaseTextTable = texts_;
  }
  void TearDown() override {
    for (const char* name : {"BoxSzogDialog", "BoxMatrixIvDialog"}) AutomationAnswerDialog(name, nullptr, nullptr);
    host_->BaseTextTable = nullptr;
    DimensTest::TearDown();
  }
  char texts_[3808] = {};
};

TEST_F(ConstructionLineTest, AngleFieldsEndInTheHostsDegreeText) {
  struct Case {
    int32_t command;
    const char* dialog;
    int field;
  } const cases[] = {
      {19040, "BoxSzogDialog", 32001},
      {19082, "BoxMatrixIvDialog", 32009},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog);
    state().CurrentAngle = 45;
    std::string shown;
    DialogAction read = [&](HWND dialog) { shown = ControlText(dialog, c.field); };
    AnswerWith(c.dialog, read);
    qvdimens::DimensionCommandStart(host_.get(), c.command);
    EXPECT_EQ(shown.substr(shown.size() - 3), "fok") << shown;
    EXPECT_EQ(shown.find('\xB0'), std::string::npos) << "no degree sign of its own";
    if (c.command == 19040) {
      EXPECT_EQ(shown, "45.00  fok");
    }
    DrainMessages();
  }
}

// The line at an angle follows the cursor: the line drawn where the point input started
// is the one the first move erases.
TEST_F(ConstructionLineTest, TheAngleLineDrawnAtTheStartIsErasedByTheFirstMove) {
  state().CurrentAngle = 0;
  DialogAction ok = [](HWND dialog) { AutomationClick(dialog, IDOK); };
  AnswerWith("BoxSzogDialog", ok);
  HDC dc = GetDC(window_);
  const RECT all{0, 0, 120, 90};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  MoveTo(30, 78 - 60);
  qvdimens::DimensionCommandStart(host_.get(), 19040);
  ASSERT_EQ(IsPointInputFlag(), 1);
  const int startRow = 78 - static_cast<int>(std::lround(input_->RubPoint[1]));
  auto inked = [&](int row) {
    int n = 0;
    for (int x = 5; x < 95; ++x) n += (GetPixel(dc, x, row) & 0xFFFFFF) != RGB(255, 255, 255);
    return n;
  };
  EXPECT_GT(inked(startRow), 80) << "the line at the start point";
  MoveTo(50, 78 - 20);
  EXPECT_EQ(inked(startRow), 0) << "erased by the first move";
  EXPECT_GT(inked(78 - 20), 80);
  ReleaseDC(window_, dc);
  Answer(POINT_RESULT_CANCEL);
}

}  // namespace
