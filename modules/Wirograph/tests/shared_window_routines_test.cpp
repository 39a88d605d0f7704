// The module's pop-up placement under the button that opened the dialog: at the button's
// bottom-left corner, sized around the dialog's client area, and moved up when the
// button sits so low that the dialog would leave the work area; without a button the
// dialog stays where it is. The posted OK of a list's double click.
#include <gtest/gtest.h>

#include "frame/shared_window_routines.h"
#include "win32_user.h"

namespace {

class PopupPlacement : public ::testing::Test {
 protected:
  void SetUp() override {
    dialog_ = CreateWindowExA(0, "Static", "", WS_POPUP, 10, 10, 200, 120, nullptr, nullptr, nullptr, nullptr);
  }
  void TearDown() override {
    CircuitDialogOpenerSet(nullptr);
    DestroyWindow(dialog_);
    if (button_) DestroyWindow(button_);
  }
  RECT PlacedUnder(int x, int y) {
    button_ = CreateWindowExA(0, "Button", "", WS_POPUP, x, y, 80, 20, nullptr, nullptr, nullptr, nullptr);
    CircuitDialogOpenerSet(button_);
    FitCircuitDialogFrameToClient(dialog_);
    RECT r{};
    GetWindowRect(dialog_, &r);
    return r;
  }
  HWND dialog_ = nullptr;
  HWND button_ = nullptr;
};

TEST_F(PopupPlacement, GoesUnderItsButtonAndStaysInTheWorkArea) {
  RECT client{};
  GetClientRect(dialog_, &client);
  const RECT high = PlacedUnder(300, 100);
  EXPECT_EQ(high.left, 300);
  EXPECT_EQ(high.top, 120);
  EXPECT_GE(high.right - high.left, client.right);
  EXPECT_GT(high.bottom - high.top, client.bottom);
  DestroyWindow(button_);
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  const RECT low = PlacedUnder(300, work.bottom - 30);
  EXPECT_EQ(low.left, 300);
  EXPECT_LE(low.bottom, work.bottom);
  EXPECT_LT(low.top, work.bottom - 10);
}

TEST_F(PopupPlacement, WithoutAButtonTheDialogStaysWhereItIs) {
  FitCircuitDialogFrameToClient(dialog_);
  RECT r{};
  GetWindowRect(dialog_, &r);
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.top, 10);
  EXPECT_EQ(r.right, 210);
}

TEST(PostOk, PostsCommandOneToTheWindow) {
  HWND list = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  PostOkCommand(list);
  MSG message{};
  ASSERT_TRUE(PeekMessageA(&message, list, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.message, static_cast<UINT>(WM_COMMAND));
  EXPECT_EQ(message.wParam, static_cast<WPARAM>(IDOK));
  DestroyWindow(list);
}

}  // namespace
