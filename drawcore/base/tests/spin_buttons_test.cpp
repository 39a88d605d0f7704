// The increment buttons: their arrows, the repeat that a press starts and a release
// ends, its pace from the main ini file, and the cases that must not repeat.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "../../render/tests/render_fixture.h"
#include "spin_buttons.h"

namespace {

constexpr int kUp = 601, kDown = 602;
constexpr COLORREF kLightGrey = 0xC0C0C0;

std::vector<int> g_Commands;  // WM_COMMAND ids the test dialog received

LRESULT CALLBACK SpinDialogProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  switch (m) {
    case WM_COMMAND:
      g_Commands.push_back(LOWORD(wp));
      return 0;
    case WM_DRAWITEM:
      CheckIncrementButton(reinterpret_cast<const DRAWITEMSTRUCT*>(lp), wp == kUp ? 1 : 2, w);
      return TRUE;
    case WM_TIMER:
      if (wp == INCREMENT_BUTTON_TIMER) IncrementButtonTimer(nullptr, w);
      return 0;
  }
  return DefWindowProcA(w, m, wp, lp);
}

class SpinButtonTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    WNDCLASSA wc{};
    wc.lpfnWndProc = SpinDialogProc;
    wc.lpszClassName = "SpinTestDialog";
    RegisterClassA(&wc);
    dialog_ = CreateWindowExA(0, "SpinTestDialog", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                              nullptr, nullptr);
    for (int id : {kUp, kDown})
      CreateWindowExA(0, "button", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, id == kUp ? 10 : 40, 10, 20, 12, dialog_,
                      reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
    // Nothing is painted yet: the first drawing of a button reads the pace.
    g_Commands.clear();
  }
  void TearDown() override {
    Select(kUp, 0);
    DestroyWindow(dialog_);
    RenderTest::TearDown();
  }
  // Delivers the commands the ticks posted. The button's own timer is left alone: on a
  // loaded machine it may come due while the test runs, and its tick is not the test's.
  void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, dialog_, WM_COMMAND, WM_COMMAND, PM_REMOVE)) DispatchMessageA(&msg);
  }
  // A change of the pressed state of a button, as the button itself reports it.
  void Select(int id, UINT state, UINT action = ODA_SELECT, UINT type = ODT_BUTTON) {
    DRAWITEMSTRUCT item{type, static_cast<UINT>(id), 0, action, state, GetDlgItem(dialog_, id), nullptr,
                        RECT{0, 0, 20, 12}, 0};
    IncrementButtonTimer(&item, dialog_);
  }
  UINT Interval() { return AutomationTimerInterval(dialog_, INCREMENT_BUTTON_TIMER); }
  // The interval after each of `ticks` ticks; every tick posts the held command.
  std::vector<UINT> Ticks(int ticks) {
    std::vector<UINT> intervals;
    for (int i = 0; i < ticks; ++i) {
      SendMessageA(dialog_, WM_TIMER, INCREMENT_BUTTON_TIMER, 0);
      intervals.push_back(Interval());
    }
    Pump();
    return intervals;
  }
  void Pace(const char* key, const char* value) {
    WritePrivateProfileStringA("UpDownTimeSet", key, value, host_->MainIniPath);
  }

  HWND dialog_ = nullptr;
};

// --- drawing -------------------------------------------------------------------------------

struct Picture {
  static constexpr int W = 20, H = 12;
  COLORREF px[H][W];
  bool Arrow(int x, int y, COLORREF colour) const { return (px[y][x] & 0xFFFFFF) == colour; }
};

Picture DrawButton(int32_t direction, UINT state) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, Picture::W, Picture::H);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  DRAWITEMSTRUCT item{ODT_BUTTON, 0, 0, ODA_DRAWENTIRE, state, nullptr, dc, RECT{0, 0, Picture::W, Picture::H}, 0};
  CheckIncrementButton(&item, direction, nullptr);
  Picture p{};
  for (int y = 0; y < Picture::H; ++y)
    for (int x = 0; x < Picture::W; ++x) p.px[y][x] = GetPixel(dc, x, y);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return p;
}

int RowCount(const Picture& p, int y, COLORREF colour) {
  int n = 0;
  for (int x = 1; x < Picture::W - 1; ++x) n += p.Arrow(x, y, colour);
  return n;
}

TEST_F(SpinButtonTest, ArrowsPointTheirWayAndAPressedOneSinksByAPixel) {
  const Picture up = DrawButton(1, 0), down = DrawButton(2, 0);
  EXPECT_EQ(up.px[0][0] & 0xFFFFFF, 0u) << "black frame";
  EXPECT_EQ(up.px[1][1] & 0xFFFFFF, kLightGrey) << "light grey face";
  // Top of the arrow at row 2, its base at row H - 3.
  EXPECT_LT(RowCount(up, 2, 0), RowCount(up, Picture::H - 4, 0));
  EXPECT_GT(RowCount(down, 2, 0), RowCount(down, Picture::H - 4, 0));
  EXPECT_TRUE(up.Arrow(10, 3, 0)) << "the point lies on the middle";

  for (int32_t direction : {1, 2}) {
    const Picture still = DrawButton(direction, 0), pressed = DrawButton(direction, ODS_SELECTED);
    int arrowPixels = 0;
    for (int y = 2; y < Picture::H - 2; ++y)
      for (int x = 2; x < Picture::W - 2; ++x) {
        arrowPixels += still.Arrow(x, y, 0);
        EXPECT_EQ(still.Arrow(x, y, 0), pressed.Arrow(x + 1, y + 1, 0)) << direction << " " << x << "," << y;
      }
    EXPECT_GT(arrowPixels, 20) << direction;
  }
}

TEST_F(SpinButtonTest, ADisabledButtonIsGreyAndStartsNoRepeat) {
  const Picture p = DrawButton(1, ODS_DISABLED | ODS_SELECTED);
  EXPECT_EQ(p.px[0][0] & 0xFFFFFF, 0x7F7F7Fu);
  EXPECT_EQ(p.px[1][1] & 0xFFFFFF, kLightGrey);
  EXPECT_EQ(RowCount(p, Picture::H - 4, 0), 0) << "no black arrow";
  EXPECT_GT(RowCount(p, Picture::H - 4, 0x404040), 5) << "a dark grey one";

  Select(kUp, ODS_SELECTED | ODS_DISABLED);
  EXPECT_EQ(Interval(), 0u);
}

// --- the repeat ----------------------------------------------------------------------------

TEST_F(SpinButtonTest, AHeldButtonRepeatsFasterAndFasterUntilReleased) {
  Select(kUp, ODS_SELECTED);
  EXPECT_EQ(Interval(), 200u);
  const std::vector<UINT> intervals = Ticks(20);
  // 200 ms, after five repeats 40, after five more 8, then 1 (the timer's floor is 10 ms).
  const std::vector<UINT> expected = {200, 200, 200, 200, 40, 40, 40, 40, 40, 10,
                                      10,  10,  10,  10,  10, 10, 10, 10, 10, 10};
  EXPECT_EQ(intervals, expected);
  EXPECT_EQ(g_Commands, std::vector<int>(20, kUp));

  Select(kUp, 0);
  EXPECT_EQ(Interval(), 0u);
  Ticks(1);
  EXPECT_EQ(g_Commands.size(), 20u) << "no repeat after the release";

  // A new press starts again from the first interval.
  Select(kDown, ODS_SELECTED);
  Ticks(6);
  EXPECT_EQ(Interval(), 40u);
  Select(kDown, ODS_SELECTED);
  EXPECT_EQ(Interval(), 200u);
  Ticks(2);
  EXPECT_EQ(g_Commands.back(), kDown);
}

TEST_F(SpinButtonTest, ARepaintADisabledOrForeignItemAndAShortClickRepeatNothing) {
  Select(kUp, ODS_SELECTED, ODA_DRAWENTIRE);
  Select(kUp, ODS_SELECTED, ODA_SELECT, ODT_LISTBOX);
  Select(kUp, ODS_SELECTED | ODS_DISABLED);
  EXPECT_EQ(Interval(), 0u);
  Ticks(3);
  EXPECT_TRUE(g_Commands.empty());

  // A real click shorter than the first interval: the button's own command steps once.
  HWND up = GetDlgItem(dialog_, kUp);
  SendMessageA(up, WM_LBUTTONDOWN, MK_LBUTTON, 0);
  EXPECT_EQ(Interval(), 200u) << "the press reaches the dialog as a selection change";
  SendMessageA(up, WM_LBUTTONUP, 0, 0);
  EXPECT_EQ(Interval(), 0u);
  Ticks(1);
  EXPECT_EQ(g_Commands, std::vector<int>{kUp});

  // The repeat belongs to the dialog whose button is held: another window's tick steps
  // nothing there.
  Select(kUp, ODS_SELECTED);
  IncrementButtonTimer(nullptr, window_);
  Pump();
  EXPECT_EQ(g_Commands, std::vector<int>{kUp});
}

TEST_F(SpinButtonTest, AButtonDisabledWhileHeldEndsItsRepeat) {
  Select(kUp, ODS_SELECTED);
  Ticks(2);
  EnableWindow(GetDlgItem(dialog_, kUp), FALSE);  // its value reached the limit
  Ticks(3);
  EXPECT_EQ(g_Commands, std::vector<int>(2, kUp));
  EXPECT_EQ(Interval(), 0u);
}

// The pace is read once per process, so each case runs in a fresh one.
struct PaceCase {
  const char* timer;
  const char* stepMax;
  const char* speed;
  const char* divide;
  std::vector<UINT> intervals;  // after press, then after each tick
};

TEST_F(SpinButtonTest, PaceComesFromTheIniWithFallbacksOutsideTheRanges) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const PaceCase cases[] = {
      {"1000", "2", "3", "4", {1000, 1000, 1000, 250, 250, 250, 62, 62, 62, 62}},
      {"300", "0", "2", "5", {300, 300, 300, 300, 300, 300}},                      // never shortened
      {"300", "3", "2", "1", {300, 300, 300, 300, 300, 300}},                      // divided by 1
      {"5000", "11", "1", "11", {200, 200, 200, 200, 200, 100, 100}},              // 200, 3, 5, 2
      {"1", "-1", "21", "0", {200, 200, 200, 200, 200, 100}},
      {"2000", "10", "20", "10", {2000, 2000}},
  };
  for (const PaceCase& c : cases) {
    EXPECT_EXIT(
        {
          Pace("Timer", c.timer);
          Pace("StepMax", c.stepMax);
          Pace("Speed", c.speed);
          Pace("Devide", c.divide);
          Select(kUp, ODS_SELECTED);
          std::vector<UINT> got{Interval()};
          for (UINT i : Ticks(static_cast<int>(c.intervals.size()) - 1)) got.push_back(i);
          // Read once: a later change of the file does not count.
          Pace("Timer", "700");
          Select(kUp, 0);
          Select(kUp, ODS_SELECTED);
          const bool same = got == c.intervals && Interval() == c.intervals[0];
          for (UINT i : got) std::fprintf(stderr, "%u ", i);
          std::fprintf(stderr, "/ %u\n", Interval());
          std::exit(same ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "")
        << c.timer << " " << c.stepMax << " " << c.speed << " " << c.divide;
  }
}

}  // namespace
