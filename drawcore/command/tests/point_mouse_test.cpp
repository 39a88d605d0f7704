// The wheel zoom about the cursor and the pointer exports of the mouse handler.
#include <gtest/gtest.h>

#include "../../render/tests/render_fixture.h"
#include "point_input.h"
#include "point_mouse.h"

namespace {

// Calls the wheel zoom step and the two pointer setters directly instead of sending mouse
// messages. SetUp makes a separate popup the active window, turns the wheel zoom option on and
// clears the point input flag, so the zoom is measured with no input running, by comparing the
// width of ViewRect before and after a step.
class WheelTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    UseUnitView();
    work_ = CreateWindowExA(0, "RenderTestMain", "", WS_POPUP, 0, 0, 100, 80, nullptr, nullptr, nullptr, nullptr);
    active_ = work_;
    host_->GorgetoKerekZoom = 1;
    host_->MouseModeBits = 0;
    PointInputStateRecord()->PointInputFlag = 0;
  }
  void TearDown() override {
    DestroyWindow(work_);
    RenderTest::TearDown();
  }
  double Width() { return state().ViewRect[2] - state().ViewRect[0]; }
  HWND work_ = nullptr;
};

TEST_F(WheelTest, ANotchZoomsByOnePointTwoAboutTheCursorAndTwoNotchesByTwoPointFour) {
  // The factor grows linearly with the notches and is not a power: 240 gives 1 / 2.4, not 1 /
  // 1.44. A delta of 40, a third of a notch, still zooms like a full one.
  const struct {
    int32_t delta;
    double factor;
  } rows[] = {{120, 1 / 1.2}, {-120, 1.2}, {240, 1 / 2.4}, {-240, 2.4}, {40, 1 / 1.2}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.delta);
    UseUnitView();
    const double before = Width();
    const int32_t wheel[3] = {row.delta, 50, 39};  // user point (50, 40)
    WheelZoomStep(wheel, 0);
    EXPECT_NEAR(Width(), before * row.factor, 1e-6);
    EXPECT_NEAR((state().ViewRect[0] + state().ViewRect[2]) / 2, 50, 1e-6);
  }
}

TEST_F(WheelTest, TheCursorExportsKeepWhatTheyAreGiven) {
  host_->NullCursor = LoadCursorA(nullptr, IDC_CROSS);
  SetPointInputCursor(nullptr);
  EXPECT_EQ(SetPointInputCursor(LoadCursorA(nullptr, IDC_ARROW)), host_->NullCursor);
  HWND button = reinterpret_cast<HWND>(0x1234);
  EXPECT_EQ(SetGombMellette(button), button);
}

}  // namespace
