// Dialog tooltips: registration up to 36 controls, the rest timer started per control
// (again only through a retrigger), the tip window with a string or a callback text,
// cancelling and freeing the record.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "../../command/tests/command_fixture.h"
#include "dialog_tooltips.h"
#include "win32_automation.h"

namespace {

constexpr int kFirst = 200;  // controls kFirst .. kFirst + 39

std::vector<HWND> g_TextCalls;
const char* g_Text = "Tipp";
int32_t g_Retrigger = 0;

const char* CallbackText(HWND control, POINT*, int32_t) {
  g_TextCalls.push_back(control);
  return g_Text;
}
int32_t Retrigger(HWND, POINT*, int32_t) { return g_Retrigger; }

class DlgToolTipTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    dialog_ = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                              nullptr, nullptr, nullptr);
    for (int i = 0; i < 40; ++i)
      CreateWindowExA(0, "BUTTON", "", WS_CHILD | WS_VISIBLE, 0, i * 4, 20, 4, dialog_,
                      reinterpret_cast<HMENU>(static_cast<intptr_t>(kFirst + i)), nullptr, nullptr);
    host_->MouseModeBits = 0x20;
    host_->ToolWindowDelay = 750;
    DlgToolTipSetInstance(library_);
    tips_ = DlgToolTipSet{};
    g_TextCalls.clear();
    g_Text = "Tipp";
    g_Retrigger = 0;
  }
  void TearDown() override {
    DlgToolTipFree(&tips_, dialog_);
    DestroyWindow(dialog_);
    CommandTest::TearDown();
  }
  HWND Control(int i) { return GetDlgItem(dialog_, kFirst + i); }
  void Rest(int i) {
    DlgToolTipMouseMove(&tips_, dialog_, Control(i), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  }
  UINT Timer() { return AutomationTimerInterval(dialog_, DLG_TOOLTIP_TIMER); }
  // The tip window of the packed record, by value.
  HWND Tip() const { return tips_.TipWindow; }

  HWND dialog_ = nullptr;
  DlgToolTipSet tips_{};
};

TEST_F(DlgToolTipTest, AtMost36ControlsAreRegistered) {
  for (int i = 0; i < 40; ++i) DlgToolTipAdd(&tips_, dialog_, kFirst + i, 19015);
  EXPECT_EQ(tips_.Count, 36);
  const HWND last = tips_.Controls[35];
  EXPECT_EQ(last, Control(35));
  Rest(36);  // not registered
  EXPECT_EQ(tips_.Current, 0);
  EXPECT_EQ(Timer(), 0u);
}

TEST_F(DlgToolTipTest, ARestShowsTheStringTipOnceAndLeavingTheControlRemovesIt) {
  DlgToolTipAdd(&tips_, dialog_, kFirst, 19015);
  DlgToolTipAdd(&tips_, dialog_, kFirst + 1, 19016);
  Rest(1);
  EXPECT_EQ(tips_.Current, 2);
  EXPECT_GT(Timer(), 0u);
  DlgToolTipHide(&tips_, dialog_);  // the timer's tick
  EXPECT_EQ(Timer(), 0u);
  const HWND tip = tips_.TipWindow;
  ASSERT_TRUE(tip && IsWindow(tip));
  char cls[64] = {};
  GetClassNameA(tip, cls, sizeof cls);
  EXPECT_STREQ(cls, "TarvoToolTipWnd");
  RECT r{};
  GetWindowRect(tip, &r);
  EXPECT_GT(r.right - r.left, 8);  // the text was measured
  EXPECT_TRUE(IsWindowVisible(tip));

  Rest(1);  // the same control without a retrigger: nothing restarts
  EXPECT_EQ(Tip(), tip);
  EXPECT_EQ(Timer(), 0u);

  // Off every registered control: the tip goes, nothing is current.
  DlgToolTipMouseMove(&tips_, dialog_, dialog_, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_FALSE(IsWindow(tip));
  EXPECT_EQ(Tip(), nullptr);
  EXPECT_EQ(tips_.Current, 0);

  // Other hit tests, other mouse messages and switched-off tips are ignored.
  DlgToolTipMouseMove(&tips_, dialog_, Control(0), MAKELPARAM(HTCAPTION, WM_MOUSEMOVE));
  DlgToolTipMouseMove(&tips_, dialog_, Control(0), MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
  host_->MouseModeBits = 0;
  Rest(0);
  EXPECT_EQ(tips_.Current, 0);
  EXPECT_EQ(Timer(), 0u);
}

TEST_F(DlgToolTipTest, CallbackTextsAndRetriggers) {
  DlgToolTipAddCallback(&tips_, dialog_, kFirst, CallbackText, Retrigger);
  Rest(0);
  g_Text = nullptr;  // no tip for this rest
  DlgToolTipHide(&tips_, dialog_);
  EXPECT_EQ(Tip(), nullptr);
  EXPECT_EQ(g_TextCalls, std::vector<HWND>{Control(0)});

  g_Text = "Sor 3";
  DlgToolTipShow(&tips_, dialog_);
  const HWND tip = tips_.TipWindow;
  ASSERT_TRUE(tip);
  Rest(0);  // the retrigger says no: the tip stays
  EXPECT_EQ(Tip(), tip);
  g_Retrigger = 1;
  Rest(0);  // another part of the control: the delay starts again
  EXPECT_FALSE(IsWindow(tip));
  EXPECT_EQ(Tip(), nullptr);
  EXPECT_GT(Timer(), 0u);

  // A click activates the dialog: timer and tip go.
  DlgToolTipShow(&tips_, dialog_);
  DlgToolTipCancel(&tips_, dialog_);
  EXPECT_EQ(Timer(), 0u);
  EXPECT_EQ(Tip(), nullptr);
  EXPECT_EQ(tips_.Current, 0);
}

TEST_F(DlgToolTipTest, TheTipGoesWhenTheMouseMovesOntoIt) {
  DlgToolTipAdd(&tips_, dialog_, kFirst, 19015);
  Rest(0);
  DlgToolTipHide(&tips_, dialog_);
  const HWND tip = tips_.TipWindow;
  ASSERT_TRUE(tip);
  SendMessageA(tip, WM_MOUSEMOVE, 0, 0);
  EXPECT_FALSE(IsWindow(tip));
  // The record still names it until the mouse leaves the control.
  Rest(0);
  DlgToolTipShow(&tips_, dialog_);
  EXPECT_EQ(Tip(), tip);
}

TEST_F(DlgToolTipTest, FreeingCallsTheTextCallbacksAndClearsTheRecord) {
  DlgToolTipAdd(&tips_, dialog_, kFirst, 19015);
  DlgToolTipAddCallback(&tips_, dialog_, kFirst + 1, CallbackText, nullptr);
  Rest(1);
  DlgToolTipHide(&tips_, dialog_);
  const HWND tip = tips_.TipWindow;
  g_TextCalls.clear();
  DlgToolTipFree(&tips_, dialog_);
  EXPECT_FALSE(IsWindow(tip));
  EXPECT_EQ(g_TextCalls, std::vector<HWND>{nullptr});
  const DlgToolTipSet zero{};
  EXPECT_EQ(std::memcmp(&tips_, &zero, sizeof zero), 0);

  // Strings only: no callback, an all-zero record.
  DlgToolTipAdd(&tips_, dialog_, kFirst, 19015);
  g_TextCalls.clear();
  DlgToolTipFree(&tips_, dialog_);
  EXPECT_TRUE(g_TextCalls.empty());
  EXPECT_EQ(std::memcmp(&tips_, &zero, sizeof zero), 0);
}

}  // namespace
