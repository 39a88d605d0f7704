// The construction point commands on a started base: the division command's first point
// awaited with the measuring bit set, its count kept in the base state, and the point
// rubber band drawn in the highlight
// colour over a picture the base restores in the main window, inverted elsewhere.
#include <gtest/gtest.h>

#include <string>

#include "construction_commands.h"
#include "record_render.h"
#include "dialog_actions.h"
#include "dimens_fixture.h"
#include "highlight.h"
#include "output_targets.h"
#include "symbol_table.h"
#include "value_dialogs.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

class ConstructionPointTest : public DimensTest {
 protected:
  void TearDown() override {
    AutomationAnswerDialog("BoxOsztasDialog", nullptr, nullptr);
    DimensTest::TearDown();
  }
};

TEST_F(ConstructionPointTest, TheDivisionCommandAwaitsItsFirstPointWithTheMeasuringBitSet) {
  DialogAction ok = [](HWND dialog) { AutomationClick(dialog, IDOK); };
  AnswerWith("BoxOsztasDialog", ok);
  qvdimens::DimensionCommandStart(host_.get(), 19024);
  ASSERT_EQ(IsPointInputFlag(), 1);
  EXPECT_NE(static_cast<uint32_t>(host_->InteractionBits) & 0x80000000u, 0u);
  Answer(POINT_RESULT_CANCEL);
}

// The dialog starts from the base state's count (2 when it holds none) and gives the
// confirmed count back to it.
TEST_F(ConstructionPointTest, TheDivisionCountIsTheBaseStates) {
  struct Case {
    int32_t stored;
    const char* shown;
    int32_t confirmed;
  };
  for (const Case c : {Case{5, "5", 6}, Case{0, "2", 3}, Case{64, "64", 64}}) {
    SCOPED_TRACE(c.stored);
    state().DivisionCount = c.stored;
    std::string shown;
    DialogAction up = [&](HWND dialog) {
      shown = ControlText(dialog, 32001);
      AutomationClick(dialog, 32002);
      AutomationClick(dialog, IDOK);
    };
    AnswerWith("BoxOsztasDialog", up);
    qvdimens::DimensionCommandStart(host_.get(), 19024);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(state().DivisionCount, c.confirmed);
    EXPECT_EQ(qvdimens::DivisionCount(), c.confirmed) << "the command divides by the confirmed count";
    Answer(POINT_RESULT_CANCEL);
  }
}

int DistanceOk(HWND dialog, const char*, void*) {
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

// While the line is picked the first point stays marked: each mouse move erases and
// draws the inverting marker, so it is never left switched off.
TEST_F(ConstructionPointTest, TheDistanceCommandsFirstPointStaysMarkedWhileTheLineIsPicked) {
  auto pixel = [&](int x, int y) {
    HDC dc = GetDC(window_);
    const COLORREF c = GetPixel(dc, x, y) & 0xFFFFFF;
    ReleaseDC(window_, dc);
    return c;
  };
  const COLORREF ground = pixel(54, 38);
  AutomationAnswerDialog("BoxTavolsagDialog", DistanceOk, nullptr);
  qvdimens::DimensionCommandStart(host_.get(), 19023);
  AutomationAnswerDialog("BoxTavolsagDialog", nullptr, nullptr);
  ASSERT_EQ(IsPointInputFlag(), 1);
  ClickAt(50, 38);  // the first point: a cross centred on this pixel
  ASSERT_EQ(IsPointInputFlag(), 1) << "the line pick awaits";
  EXPECT_NE(pixel(54, 38), ground) << "marked as the pick starts";
  MoveTo(20, 70);
  EXPECT_NE(pixel(54, 38), ground) << "still marked after a move";
  MoveTo(25, 65);
  EXPECT_NE(pixel(54, 38), ground) << "still marked after a second move";
  Answer(POINT_RESULT_CANCEL);
}

// The current point symbol is a filled square of 10 units in colour 2.
class PointRubberTest : public DimensTest {
 protected:
  void SetUp() override {
    DimensTest::SetUp();
    SymbolTableBuilder b(&table_);
    b.Begin(2, 1), b.Line({-5000, -5000, 5000, -5000, 5000, 5000, -5000, 5000}, true), b.End();
    host_->BaseSymbolTable = &table_;
    host_->DrawingSettingsRecord->Colors[2] = static_cast<int32_t>(RGB(200, 0, 0));
    state().PointSymbolAttribSetting = SymbolAttrib{2, 1, 0, 2, 0, 10, 10};
    SetNewHighLightColor();
    highlight_ = state().ColorsInUse[2] & 0xFFFFFF;
    SetDrawLight();
    normal_ = state().ColorsInUse[2] & 0xFFFFFF;
    CreateNewVirtualDisplay();
    HDC dc = GetDC(window_);
    const RECT all{0, 0, 120, 90};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ReleaseDC(window_, dc);
    other_ = CreateWindowExA(0, "RenderTestMain", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  }
  void TearDown() override {
    CloseNewVirtualDisplay(0);
    host_->BaseSymbolTable = nullptr;
    DestroyWindow(other_);
    DimensTest::TearDown();
  }
  // As the point input calls a rubber band: in the inverting draw mode.
  static void Rubber(int32_t flags) {
    set_draw_maszk(2);
    PontSzerkRubber(flags);
  }
  void CursorAt(double x, double y) {
    input_->RubPoint[0] = x;
    input_->RubPoint[1] = y;
  }
  // The pixel of a drawing point of the unit view.
  COLORREF At(int x, int y) {
    HDC dc = GetDC(window_);
    const COLORREF c = GetPixel(dc, x, 78 - y) & 0xFFFFFF;
    ReleaseDC(window_, dc);
    return c;
  }

  BaseSymbolTable table_{};
  COLORREF highlight_ = 0, normal_ = 0;
  HWND other_ = nullptr;
};

TEST_F(PointRubberTest, InTheMainWindowTheSymbolIsHighlightedAndTheErasureRestoresThePicture) {
  ASSERT_NE(highlight_, kWhite);
  ASSERT_NE(highlight_, normal_);
  CursorAt(50, 40);
  Rubber(2);
  Rubber(2);
  EXPECT_EQ(At(50, 40), highlight_) << "drawn in the highlight colour, not inverted";
  EXPECT_DOUBLE_EQ(input_->RubOldPoint[0], 50) << "the drawn point is the rubber band's previous point";
  EXPECT_DOUBLE_EQ(input_->RubOldPoint[1], 40);
  CursorAt(20, 20);
  Rubber(4);
  EXPECT_EQ(At(50, 40), kWhite) << "the picture comes back from the virtual display";
  EXPECT_EQ(At(20, 20), kWhite);
}

TEST_F(PointRubberTest, InAnotherWindowTheSymbolInvertsAtTheLastAndTheCurrentPoint) {
  active_ = other_;
  CursorAt(50, 40);
  Rubber(2);
  EXPECT_NE(At(50, 40), kWhite);
  EXPECT_DOUBLE_EQ(input_->RubOldPoint[0], 50);
  CursorAt(20, 20);
  Rubber(6);
  EXPECT_EQ(At(50, 40), kWhite) << "the symbol at the last drawn point is erased";
  EXPECT_NE(At(20, 20), kWhite);
  Rubber(4);
  EXPECT_EQ(At(20, 20), kWhite);
}

}  // namespace
