// Keys during a point input: quick keys switch the mode (for this input, or with
// Shift as the default), digits, plus and minus open the typed distance, the right
// button's end mode swallows the rest; the typed distance's arithmetic, its box's
// window procedure and the re-sync after a repaint. The distance box is driven through
// its window; the typed-point dialog is answered through the automation.
#include "command_fixture.h"

#include <cmath>
#include <cstring>

#include "distance_box.h"
#include "grid_dialogs.h"
#include "point_keys.h"
#include "win32_automation.h"
#include "../command.h"

namespace {

struct Seen {
  int32_t typedDialogs = 0;
};
Seen g_Seen;

std::vector<int32_t> g_Band;
void RecordingBand(int32_t flags) { g_Band.push_back(flags); }

int32_t KeepPoint() { return 0; }

// Closes the distance box with Esc once its loop runs: posted before the key.
LRESULT CALLBACK BoxCloser(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_USER) return DefWindowProcA(window, message, wParam, lParam);
  HWND box = FindWindowA("PtTavEditTextWnd", nullptr);
  HWND edit = box ? GetWindow(box, GW_CHILD) : nullptr;
  if (edit) PostMessageA(edit, WM_KEYDOWN, VK_ESCAPE, 0);
  return 0;
}

// The typed-point dialog answers "with the mouse": the input goes on.
int TypedDialogWithMouse(HWND dialog, const char*, void*) {
  ++g_Seen.typedDialogs;
  AutomationClick(dialog, 32000);
  return AUTOMATION_DIALOG_DONE;
}

class PointKeysTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    g_Seen = Seen{};
    g_Band.clear();
    TypedCrossShown = 0;
    *TypedDistanceStateRecord() = drawcmd::TypedDistanceState{};
    WNDCLASSA wc{};
    wc.lpfnWndProc = BoxCloser;
    wc.lpszClassName = "PointKeysBoxCloser";
    RegisterClassA(&wc);
    closer_ = CreateWindowExA(0, "PointKeysBoxCloser", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                              nullptr, nullptr);
    for (int key : {VK_LSHIFT, VK_LCONTROL, VK_LMENU}) AutomationSetKeyState(key, FALSE);
  }
  void TearDown() override {
    DestroyWindow(closer_);
    for (int key : {VK_LSHIFT, VK_LCONTROL, VK_LMENU}) AutomationSetKeyState(key, FALSE);
    CommandTest::TearDown();
  }
  void StartInput() {
    StartOnePointCommand(RecordingBand, KeepPoint);
  }
  // The last point at (10, 10) and the rubber point 12.3456 from it along (0.6, 0.8).
  void DirectionFromLastPoint() {
    state().PointHistory[0] = state().PointHistory[1] = 10;
    input_->RubPoint[0] = 10 + 12.3456 * 0.6;
    input_->RubPoint[1] = 10 + 12.3456 * 0.8;
  }
  HWND closer_ = nullptr;
};

TEST_F(PointKeysTest, AQuickKeySwitchesTheModeForThisInputAndWithShiftAsTheDefault) {
  StartInput();
  EXPECT_EQ(PointInputKey('R'), 1);
  EXPECT_EQ(IsPointInputFlag(), 1);
  EXPECT_EQ(input_->PointMod, 1);
  EXPECT_EQ(state().PointMod, 1);
  EXPECT_EQ(input_->ModDlgMode, 1);
  EXPECT_EQ(input_->KeyHandled, 1);
  EXPECT_EQ(input_->SavedPointMod, 0);
  PointInputClose();
  EXPECT_EQ(state().PointMod, 0);  // the plain letter changed this input only

  ProcessClear();
  StartInput();
  AutomationSetKeyState(VK_LSHIFT, TRUE);
  EXPECT_EQ(PointInputKey('F'), 1);  // mid point
  AutomationSetKeyState(VK_LSHIFT, FALSE);
  EXPECT_EQ(input_->PointMod, 5);
  EXPECT_EQ(input_->SavedPointMod, 5);
  PointInputClose();
  EXPECT_EQ(state().PointMod, 5);
}

TEST_F(PointKeysTest, LettersWithoutAQuickKeyOrOutsideTheQuickKeyModePassOn) {
  StartInput();
  EXPECT_EQ(PointInputKey('Q'), 0);
  EXPECT_EQ(input_->PointMod, 0);
  state().RightButtonMode = 0;
  EXPECT_EQ(PointInputKey('R'), 0);
  EXPECT_EQ(input_->PointMod, 0);
  EXPECT_EQ(PointInputKey(VK_RETURN), 0);
}

TEST_F(PointKeysTest, TheTypedPointKeyOpensItsDialogAtOnce) {
  AutomationAnswerDialog("PointInputBox", TypedDialogWithMouse, nullptr);
  StartInput();
  EXPECT_EQ(PointInputKey('P'), 1);
  EXPECT_EQ(g_Seen.typedDialogs, 1);
  EXPECT_EQ(input_->KeyHandled, 0);
  EXPECT_EQ(state().PointMod, 10);
  EXPECT_EQ(IsPointInputFlag(), 1);
  AutomationAnswerDialog("PointInputBox", nullptr, nullptr);
}

TEST_F(PointKeysTest, WhileTheRightButtonEndsOnlyEndEscapeAndTheArrowsPass) {
  StartInput();
  state().RightButtonMode = 200;
  const struct {
    int32_t key;
    int32_t result;
  } rows[] = {{'R', 1}, {'5', 1}, {VK_OEM_PLUS, 1}, {VK_RETURN, 1}, {VK_F2, 1},
              {VK_END, 0}, {VK_ESCAPE, 0}, {VK_LEFT, 0}, {VK_RIGHT, 0}, {VK_UP, 0}, {VK_DOWN, 0}};
  std::strcpy(TypedDistanceStateRecord()->DistText, "unchanged");
  for (const auto& row : rows) EXPECT_EQ(PointInputKey(row.key), row.result) << row.key;
  EXPECT_EQ(input_->PointMod, 0);
  EXPECT_STREQ(TypedDistanceStateRecord()->DistText, "unchanged");  // no box opened
}

TEST_F(PointKeysTest, DigitsPlusAndMinusOpenTheDistanceBox) {
  StartInput();
  DirectionFromLastPoint();
  const struct {
    int32_t wheel;
    int modifier;  // 0 none
    int32_t key;
    const char* boxText;  // the box's first text; null no box
  } rows[] = {
      {0, 0, '5', "5"},
      {0, 0, VK_NUMPAD0 + 5, nullptr},  // the keypad types only with the wheel zoom
      {1, 0, VK_NUMPAD0 + 5, "5"},
      {1, 0, VK_ADD, "+"},
      {1, 0, VK_SUBTRACT, "-"},
      {0, 0, VK_ADD, nullptr},
      {0, VK_LSHIFT, VK_OEM_PLUS, "+"},  // Shift and this key type "+"
      {0, 0, VK_OEM_MINUS, "-"},
      {0, VK_LSHIFT, '5', nullptr},
      {0, VK_LCONTROL, '5', nullptr},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.key);
    std::strcpy(TypedDistanceStateRecord()->DistText, "unchanged");
    g_Band.clear();
    if (row.boxText) PostMessageA(closer_, WM_USER, 0, 0);
    host_->GorgetoKerekZoom = row.wheel;
    if (row.modifier) AutomationSetKeyState(row.modifier, TRUE);
    EXPECT_EQ(PointInputKey(row.key), 0);
    if (row.modifier) AutomationSetKeyState(row.modifier, FALSE);
    if (row.boxText) {
      EXPECT_STREQ(TypedDistanceStateRecord()->DistText, row.boxText);
      ASSERT_FALSE(g_Band.empty());
      EXPECT_EQ(g_Band[0], 12);  // the band was erased first
      EXPECT_EQ(TypedDistanceStateRecord()->DistBoxOpen, 0);  // Esc closed the box
      EXPECT_EQ(IsPointInputFlag(), 1);                       // and the input goes on
      PointRubberUpdate(2);
    } else {
      EXPECT_STREQ(TypedDistanceStateRecord()->DistText, "unchanged");
    }
  }
}

TEST_F(PointKeysTest, TheTypedDistanceStartsFromTheLastPointOrTheRubberPoint) {
  DirectionFromLastPoint();
  const struct {
    int32_t key;
    const char* text;
    int32_t sel[2];
    const char* typed;
    double along;  // distance from the last point
  } rows[] = {
      {'0', "12.35", {2, 5}, "5", 5},
      {'7', "7", {1, 1}, "7", 7},
      {187, "+", {1, 1}, "+5", 17.3456},
      {189, "-", {1, 1}, "-2,5", 9.8456},  // decimal comma
      {187, "+", {1, 1}, "abc", 12.3456},  // not a number: the base itself
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.key);
    DirectionFromLastPoint();
    ASSERT_EQ(TypedDistanceInit(row.key), 1);
    const drawcmd::TypedDistanceState* d = TypedDistanceStateRecord();
    EXPECT_STREQ(d->DistText, row.text);
    EXPECT_EQ(std::make_pair(d->DistSel[0], d->DistSel[1]), std::make_pair(row.sel[0], row.sel[1]));
    double point[2] = {};
    TypedDistancePoint(row.typed, 2, point);
    EXPECT_NEAR(point[0], 10 + row.along * 0.6, 1e-9);
    EXPECT_NEAR(point[1], 10 + row.along * 0.8, 1e-9);
    // The echo put the rubber point there and shows its cross.
    EXPECT_EQ(TypedCrossShown, 1);
    EXPECT_EQ(input_->RubPoint[0], point[0]);
    EXPECT_EQ(input_->RubPoint[1], point[1]);
    TypedPointEcho(point, 4);
  }
  // Other keys leave the text empty.
  EXPECT_EQ(TypedDistanceInit('x'), 1);
  EXPECT_STREQ(TypedDistanceStateRecord()->DistText, "");
  // On the last point there is no direction: the box is refused.
  input_->RubPoint[0] = input_->RubPoint[1] = 10;
  EXPECT_EQ(TypedDistanceInit('5'), -1);
}


TEST_F(PointKeysTest, TheDistanceBoxPreviewsFromItsFocusAndGoesAwayWithIt) {
  DirectionFromLastPoint();
  ASSERT_EQ(TypedDistanceInit('3'), 1);
  WNDCLASSA wc{};
  wc.lpfnWndProc = DistanceEditWndProc;
  wc.lpszClassName = "PointKeysTestBox";
  RegisterClassA(&wc);
  HWND box = CreateWindowExA(0, "PointKeysTestBox", "", WS_POPUP | WS_VISIBLE | WS_BORDER, 0, 0,
                             102, 21, window_, nullptr, nullptr, nullptr);
  HWND edit = CreateWindowExA(0, "EDIT", "3", WS_CHILD | WS_VISIBLE | WS_BORDER, 0, 0, 100, 18, box,
                              nullptr, nullptr, nullptr);
  ASSERT_TRUE(box && edit);
  drawcmd::TypedDistanceState& d = *TypedDistanceStateRecord();
  d.DistBoxOpen = 1;
  SetCapture(box);
  auto command = [&](WORD code) {
    SendMessageA(box, WM_COMMAND, MAKEWPARAM(1, code), reinterpret_cast<LPARAM>(edit));
  };
  command(EN_CHANGE);  // before the focus: no preview yet
  EXPECT_EQ(TypedCrossShown, 0);
  command(EN_SETFOCUS);
  EXPECT_EQ(d.DistEdited, 1);
  EXPECT_EQ(TypedCrossShown, 1);
  EXPECT_NEAR(d.DistPoint[0], 10 + 3 * 0.6, 1e-9);
  EXPECT_NEAR(input_->RubPoint[0], 10 + 3 * 0.6, 1e-9);
  SetWindowTextA(edit, "10");
  command(EN_CHANGE);
  EXPECT_NEAR(d.DistPoint[1], 10 + 10 * 0.8, 1e-9);
  EXPECT_NEAR(input_->RubPoint[1], 10 + 10 * 0.8, 1e-9);
  command(EN_KILLFOCUS);
  EXPECT_FALSE(IsWindow(box));
  EXPECT_EQ(TypedCrossShown, 0);  // the echo was erased
  EXPECT_EQ(d.DistBoxOpen, 0);
  EXPECT_EQ(d.DistEdited, 0);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(PointKeysTest, AResyncShowsTheBandTheDistanceBoxPointOrTheDialogPreviewAgain) {
  EXPECT_EQ(RubberResync(), 0);  // no input: nothing
  EXPECT_TRUE(g_Band.empty());
  StartInput();
  MoveTo(40, 30);
  g_Band.clear();
  InvalidateCursorCache();
  RubberResync();
  EXPECT_EQ(g_Band, std::vector<int32_t>{2});  // the band is drawn again

  // With the distance box open its point is shown again instead of the mouse's.
  drawcmd::TypedDistanceState& d = *TypedDistanceStateRecord();
  d.DistBoxOpen = 1;
  d.DistPoint[0] = 3;
  d.DistPoint[1] = 4;
  g_Band.clear();
  RubberResync();
  EXPECT_EQ(g_Band, std::vector<int32_t>{2});  // the echo draws the band at the box's point
  EXPECT_EQ(input_->RubPoint[0], 3);
  EXPECT_EQ(input_->RubPoint[1], 4);
  EXPECT_EQ(TypedCrossShown, 1);
  TypedPointEcho(d.DistPoint, 4);
  d.DistBoxOpen = 0;

  // A point dialog: its preview, by the mode.
  input_->DialogOpen = 1;
  const struct {
    int32_t mode;
    bool workIsMain;
    int32_t shown;
    std::vector<int32_t> band;  // the preview's erase (4) and draw (2) of the band
    int32_t axisShown;
  } rows[] = {
      {0, true, 1, {}, 0},
      {1, true, 0, {}, 0},
      {1, true, 1, {4, 2}, 0},
      {8, true, 1, {4, 2}, 1},
      {0, false, 1, {4}, 0},
  };
  HWND other = CreateWindowExA(0, "RenderTestMain", "", WS_POPUP, 0, 0, 100, 80, nullptr, nullptr,
                               nullptr, nullptr);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.mode);
    g_Seen = Seen{};
    g_Band.clear();
    OrtoInputStateRecord()->AxisShown = 0;
    input_->PointMod = static_cast<uint8_t>(row.mode);
    state().PointMod = static_cast<uint8_t>(row.mode);
    active_ = row.workIsMain ? window_ : other;
    TypedCrossShown = row.shown;
    RubberResync();
    EXPECT_EQ(g_Band, row.band);
    EXPECT_EQ(OrtoInputStateRecord()->AxisShown, row.axisShown);
    EXPECT_EQ(TypedCrossShown, row.shown);  // an erase on another window still counts as shown
  }
  active_ = window_;
  DestroyWindow(other);
  input_->DialogOpen = 0;
}

}  // namespace
