// The probe of the interruptible redraw: a click in the work area breaks the redraw
// off and comes back after it; one outside does not.
#include <gtest/gtest.h>

#include "../../render/tests/render_fixture.h"
#include "point_input.h"
#include "point_mouse.h"
#include "floating_menus.h"
#include "designation.h"

namespace {

class PollTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    UseUnitView();
    work_ = CreateWindowExA(0, "RenderTestMain", "", WS_POPUP, 0, 0, 100, 80, nullptr, nullptr, nullptr, nullptr);
    active_ = work_;  // the redraw goes straight to the screen
    host_->GorgetoKerekZoom = 0;
    host_->MouseStateOption = 0;
    PointInputStateRecord()->MouseInWork = 1;
    MSG m{};
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
    }
  }
  void TearDown() override {
    DestroyWindow(work_);
    RenderTest::TearDown();
  }
  bool Queued(UINT message) {
    MSG m{};
    return PeekMessageA(&m, work_, message, message, PM_REMOVE) != 0;
  }
  HWND work_ = nullptr;
};

TEST_F(PollTest, AClickInTheWorkAreaStopsTheRedrawAndIsReplayedAfterIt) {
  EXPECT_EQ(CheckMouseState(), 0) << "no redraw runs";
  PostMessageA(work_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
  InterruptibleRedraw(0, 0);
  EXPECT_TRUE(Queued(WM_LBUTTONDOWN)) << "the click comes back once the redraw is over";
  EXPECT_EQ(CheckMouseState(), 0) << "the redraw is over";
}

TEST_F(PollTest, AClickOutsideTheWorkAreaIsNotKept) {
  PostMessageA(work_, WM_MOUSEMOVE, 0, MAKELPARAM(150, 20));
  PostMessageA(work_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, 20));
  InterruptibleRedraw(0, 0);
  EXPECT_FALSE(Queued(WM_LBUTTONDOWN));
  EXPECT_EQ(PointInputStateRecord()->MouseInWork, 0);
}

TEST_F(PollTest, OnlyEveryIntervalPlusFirstCallLooksIntoTheQueue) {
  host_->MouseStateOption = 10;
  for (int i = 0; i < 3; ++i) PostMessageA(work_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
  InterruptibleRedraw(0, 0);
  // However many probes the redraw made, each look took one message at most.
  int left = 0;
  while (Queued(WM_LBUTTONDOWN)) ++left;
  EXPECT_GE(left, 2);
}

TEST_F(PollTest, WithoutARedrawTheProbeLeavesTheQueueAlone) {
  PostMessageA(work_, WM_VSCROLL, SB_LINEDOWN, 0);
  PostMessageA(work_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
  EXPECT_EQ(CheckMouseState(), 0);
  EXPECT_TRUE(Queued(WM_LBUTTONDOWN)) << "no redraw runs: the click stays queued";
  EXPECT_TRUE(Queued(WM_VSCROLL)) << "no scroll loop runs: the scroll message stays queued";
}

// The progressive display of a redraw in the main window: a copy of the virtual display
// at most once per refresh interval, none while the drawing is in another window.
TEST_F(PollTest, TheProgressiveDisplayIsShownAtMostOncePerInterval) {
  active_ = window_;  // the drawing is in the main window
  Sleep(1000);
  EXPECT_GE(VirtualDisplayRefresh(), 1000) << "the time since the previous refresh";
  EXPECT_EQ(VirtualDisplayRefresh(), 0) << "too soon after the previous one";
  Sleep(1000);
  EXPECT_GE(VirtualDisplayRefresh(), 1000);
  active_ = work_;
  Sleep(1000);
  EXPECT_EQ(VirtualDisplayRefresh(), 0) << "the drawing is not in the main window";
}

}  // namespace
