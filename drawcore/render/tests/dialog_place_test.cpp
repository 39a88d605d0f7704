// Dialog placement on the monitor's work area, over windows and beside points and drawing
// areas, and the combo text histories.
#include "dialog_place.h"
#include "../../shell/tests/shell_fixture.h"

namespace {

RECT PrimaryWorkArea() {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  GetMonitorInfoA(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTONEAREST), &info);
  return info.rcWork;
}

TEST_F(ShellTest, WindowsLargerThanTheWorkAreaKeepTheirLeftEdgeInside) {
  const RECT w = PrimaryWorkArea();
  const int fx = GetSystemMetrics(SM_CXDLGFRAME), fy = GetSystemMetrics(SM_CYDLGFRAME);
  int32_t x = 100, y = 100;
  MoveDialogBoxToPoint(&x, &y, w.right - w.left + 50, w.bottom - w.top + 50);
  EXPECT_EQ(x, w.left + fx);
  EXPECT_EQ(y, w.top - fy);
  x = w.right - 10, y = w.bottom - 10;
  MoveDialogBoxToPoint(&x, &y, 200, 100);
  EXPECT_EQ(x, w.right - fx - 200);
  EXPECT_EQ(y, w.bottom - fy - 100);
}

TEST_F(ShellTest, PlacementRecordsAreWidenedByTheSizingFrameOnlyWhenAsLargeAsTheArea) {
  const RECT w = PrimaryWorkArea();
  int32_t exact[4] = {w.left, w.top, w.right - w.left, 100};
  EXPECT_EQ(MoveDialogBoxToPoint_EX(exact), 0);
  int32_t off[4] = {w.right - 50, w.top + 10, w.right - w.left, 100};
  EXPECT_EQ(MoveDialogBoxToPoint_EX(off), 1);
  EXPECT_EQ(off[2], w.right - w.left);   // size unchanged
  EXPECT_EQ(off[0], w.right + 2 * GetSystemMetrics(SM_CXFRAME) - off[2]);
  int32_t x = 10, y = 10, width = 300, height = 200;
  EXPECT_EQ(MoveDialogBoxToPoint_EXtend(&x, &y, &width, &height), 0);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(height, 200);
}

TEST_F(ShellTest, PlacementTrackReportsAChangeOnceAndTheMinimumSize) {
  MoveWindow(window_, 40, 50, 120, 90, FALSE);
  RECT last{};
  POINT position{};
  SIZE size{};
  EXPECT_EQ(DlgPlacementTrack(window_, &last, 200, 80, &position, &size), 1);
  EXPECT_EQ(position.x, 40);
  EXPECT_EQ(size.cx, 200);
  EXPECT_EQ(size.cy, 90);
  EXPECT_EQ(DlgPlacementTrack(window_, &last, 200, 80, &position, &size), 0);
}

class ComboHistory : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    combo_ = CreateWindowExA(0, "combobox", "", WS_CHILD | CBS_DROPDOWN, 0, 0, 200, 100, window_,
                             reinterpret_cast<HMENU>(static_cast<intptr_t>(77)), nullptr, nullptr);
    ASSERT_TRUE(combo_);
  }
  std::string Key(int i) {
    char text[200] = {};
    GetPrivateProfileStringA("Keres", ("Modul" + std::to_string(i)).c_str(), "<none>", text,
                             sizeof text, "C:\\TarvoWin32\\UserSettings\\User.ini");
    return text;
  }
  HWND combo_ = nullptr;
};

TEST_F(ComboHistory, TextsAreAddedOnceAndComeBackCutTo71Characters) {
  int32_t changed = 0;
  SetWindowTextA(combo_, "");
  ComboTextHistoryAdd(window_, 77, "Keres", "User.ini", 127, &changed);
  EXPECT_EQ(changed, 0);
  const std::string longText(80, 'k');
  SetWindowTextA(combo_, longText.c_str());
  ComboTextHistoryAdd(window_, 77, "Keres", "User.ini", 127, &changed);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(Key(0), longText);
  changed = 0;
  ComboTextHistoryAdd(window_, 77, "Keres", "User.ini", 127, &changed);
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(Key(1), "<none>");
  EXPECT_EQ(ComboTextHistoryLoad(window_, 77, "Keres", "User.ini"), 1);
  char item[128] = {};
  SendMessageA(combo_, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(item));
  EXPECT_EQ(std::string(item), longText.substr(0, 71));
}

TEST_F(ComboHistory, RemovingTheOnlyEntryLeavesAnEmptyHistory) {
  int32_t changed = 0;
  SetWindowTextA(combo_, "egyetlen");
  ComboTextHistoryAdd(window_, 77, "Keres", "User.ini", 127, &changed);
  changed = 0;
  ComboTextHistoryStore(window_, 77, "Keres", "User.ini", 127, &changed);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(Key(0), "<none>");
  EXPECT_EQ(SendMessageA(combo_, CB_GETCOUNT, 0, 0), 0);
}

}  // namespace

// Dialogs placed over a window, beside a point, with a dialog point on a point and beside
// an area of the drawing: a 200 x 100 dialog, a virtual screen whose corner is 0, 0.
class DialogBesidePlacement : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    dialog_ = CreateWindowExA(0, "ShellTestMain", "", WS_POPUP, 0, 0, 200, 100, window_, nullptr,
                              nullptr, nullptr);
    ASSERT_TRUE(dialog_);
  }
  void TearDown() override {
    DestroyWindow(dialog_);
    ShellTest::TearDown();
  }
  // Left and top of the dialog, and that its size stayed.
  POINT Corner() {
    RECT r{};
    GetWindowRect(dialog_, &r);
    EXPECT_EQ(r.right - r.left, 200);
    EXPECT_EQ(r.bottom - r.top, 100);
    return POINT{r.left, r.top};
  }
  // The drawing window's client rectangle on the screen.
  RECT DrawingWindowOnScreen() {
    POINT a{host_->WorkAreaRect.left, host_->WorkAreaRect.top};
    POINT b{host_->WorkAreaRect.right, host_->WorkAreaRect.bottom};
    ClientToScreen(window_, &a);
    ClientToScreen(window_, &b);
    return RECT{a.x, a.y, b.x, b.y};
  }
  HWND dialog_ = nullptr;
};

TEST_F(DialogBesidePlacement, CentredOverTheWindowButNeverOffTheVirtualScreen) {
  MoveWindow(window_, 101, 100, 801, 600, FALSE);
  DialogBoxKozepre(window_, dialog_);
  POINT c = Corner();
  EXPECT_EQ(c.x, 101 + (801 - 200) / 2);
  EXPECT_EQ(c.y, 100 + (600 - 100) / 2);
  // A window reaching left of and above the screen's corner.
  MoveWindow(window_, -300, -200, 400, 300, FALSE);
  DialogBoxKozepre(window_, dialog_);
  c = Corner();
  EXPECT_EQ(c.x, 0);
  EXPECT_EQ(c.y, 0);
}

// A dialog taller or wider than the room the window leaves below or beside its middle
// stays on the monitor: centred where it fits, moved in where it would reach past the
// work area's edge, its caption kept on the screen when it is larger than the monitor.
TEST_F(DialogBesidePlacement, CentredOverTheWindowAndKeptOnTheMonitor) {
  RECT work{};
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
  const int32_t W = work.right - work.left, H = work.bottom - work.top;
  struct Case {
    RECT window;
    SIZE dialog;
    POINT expected;
  } cases[] = {
      {{W / 2 - 100, H / 2 - 100, W / 2 + 300, H / 2 + 200}, {200, H - 40}, {W / 2, work.bottom - (H - 40)}},
      {{W - 200, 10, W + 200, 310}, {600, 200}, {work.right - 600, 60}},
      {{10, 10, 410, 310}, {W + 100, H + 100}, {work.left, work.top}},
  };
  for (const Case& c : cases) {
    MoveWindow(window_, c.window.left, c.window.top, c.window.right - c.window.left, c.window.bottom - c.window.top,
               FALSE);
    MoveWindow(dialog_, 0, 0, c.dialog.cx, c.dialog.cy, FALSE);
    DialogBoxKozepre(window_, dialog_);
    RECT r{};
    GetWindowRect(dialog_, &r);
    EXPECT_EQ(r.left, c.expected.x) << c.window.left << "," << c.window.top;
    EXPECT_EQ(r.top, c.expected.y) << c.window.left << "," << c.window.top;
    EXPECT_EQ(r.right - r.left, c.dialog.cx);
  }
  MoveWindow(dialog_, 0, 0, 200, 100, FALSE);
}

TEST_F(DialogBesidePlacement, BesideAPointOnTheRightOrElseOnTheLeftWithTheSameGap) {
  struct Case {
    POINT point;
    RECT area;
    POINT expected;
  } cases[] = {
      {{500, 400}, {0, 0, 1000, 800}, {510, 350}},     // right of the point, centred on it
      {{900, 400}, {0, 0, 1000, 800}, {690, 350}},     // no room on the right: left of it
      {{100, 790}, {0, 0, 1000, 800}, {110, 700}},     // kept above the area's bottom
      {{150, 30}, {100, 50, 300, 800}, {100, 50}},     // no room either side, above the top
      {{50, 30}, {-500, -300, 220, 800}, {0, 0}},      // area off the screen's corner
  };
  const int32_t gap = 20;
  for (const Case& c : cases) {
    DialogBoxPontMelleIgazit(dialog_, &c.point, &gap, &c.area);
    const POINT at = Corner();
    EXPECT_EQ(at.x, c.expected.x) << c.point.x << "," << c.point.y;
    EXPECT_EQ(at.y, c.expected.y) << c.point.x << "," << c.point.y;
  }
  // Without an area the drawing window bounds the dialog.
  MoveWindow(window_, 40, 30, 900, 700, FALSE);
  host_->WorkAreaRect = RECT{10, 20, 610, 420};
  const RECT drawing = DrawingWindowOnScreen();
  const POINT nearRight{drawing.right - 5, drawing.bottom - 5};
  DialogBoxPontMelleIgazit(dialog_, &nearRight, &gap, nullptr);
  const POINT at = Corner();
  EXPECT_EQ(at.x, nearRight.x - 10 - 200);
  EXPECT_EQ(at.y, drawing.bottom - 100);
}

TEST_F(DialogBesidePlacement, DialogPointOntoAScreenPointInsideTheDrawingArea) {
  MoveWindow(window_, 40, 30, 900, 700, FALSE);
  const RECT client{10, 20, 610, 420};
  host_->WorkAreaRect = client;
  const RECT drawing = DrawingWindowOnScreen();
  const POINT offset{30, 40};
  const POINT inside{drawing.left + 300, drawing.top + 200};
  DialogBoxPontraIgazit(dialog_, &offset, &inside, &client);
  POINT at = Corner();
  EXPECT_EQ(at.x, inside.x - 30);
  EXPECT_EQ(at.y, inside.y - 40);
  const POINT corner{drawing.right - 10, drawing.bottom - 10};
  DialogBoxPontraIgazit(dialog_, &offset, &corner, nullptr);
  at = Corner();
  EXPECT_EQ(at.x, drawing.right - 200);
  EXPECT_EQ(at.y, drawing.bottom - 100);
}

TEST_F(DialogBesidePlacement, BesideADrawingAreaRightOfItOrElseLeftOfIt) {
  WriteIni("");
  ASSERT_EQ(GetSystemData(), 0);
  // One user unit a pixel; user y grows upwards from the window's last row (299).
  BaseState& s = state();
  s.OrthoOn = 0;
  const int32_t window[4] = {0, 0, 1000, 300};
  std::memcpy(s.WindowRect, window, sizeof window);
  const double view[4] = {0.0, 0.0, 1000.0, 300.0};
  std::memcpy(s.ViewRect, view, sizeof view);
  s.XScale = 1.0;
  s.YScale = 1.0;
  host_->WorkAreaScreenRect.top = 25;
  const RECT area{0, 0, 1000, 800};
  const double points[8] = {100.0, 99.0, 300.0, 99.0, 300.0, 199.0, 100.0, 199.0};  // pixels y 100..200
  DialogBoxTeruletMelleIgazit(dialog_, points, 15, &area);
  POINT at = Corner();
  EXPECT_EQ(at.x, 300 + 15);
  EXPECT_EQ(at.y, (100 + 200) / 2 + 25 - 50);
  const double farRight[8] = {700.0, 99.0, 900.0, 99.0, 900.0, 199.0, 700.0, 199.0};
  DialogBoxTeruletMelleIgazit(dialog_, farRight, 15, &area);
  at = Corner();
  EXPECT_EQ(at.x, 700 - 200 - 15);
  // Points beyond the area count as its edge: pixels y -1000..200 centre at 100.
  const double tall[8] = {100.0, 99.0, 300.0, 99.0, 300.0, 1299.0, 100.0, 1299.0};
  DialogBoxTeruletMelleIgazit(dialog_, tall, 15, &area);
  at = Corner();
  EXPECT_EQ(at.x, 315);
  EXPECT_EQ(at.y, 100 + 25 - 50);
}
