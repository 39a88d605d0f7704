// The distance entry box typed into during a point input (Enter takes the point that
// far along the direction to the cursor, Esc leaves the input running), and the
// preview of a point typed into a point dialog: numbers to a drawing point, the band
// and the cross on and off the screen.
#include "command_fixture.h"

#include <cstring>
#include <string>
#include <vector>

#include "distance_box.h"
#include "point_keys.h"
#include "user_state.h"
#include "../../base/base.h"
#include "../command.h"

namespace {

std::vector<int32_t> g_Band;
void RecordingBand(int32_t flags) { g_Band.push_back(flags); }

double g_Kept[8];
uint8_t g_KeptStatus = 0;
int32_t KeepPoint() {
  g_KeptStatus = GetPoint(g_Kept);
  return ProcessClear();
}

// Types into the distance box once its loop runs, then presses the key: posted
// before the key that opens the box.
std::string g_Typed;
WPARAM g_EndKey = VK_RETURN;
std::string g_BoxText;
HWND g_BoxOwner = nullptr;
LRESULT CALLBACK Typist(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_USER) return DefWindowProcA(window, message, wParam, lParam);
  HWND box = FindWindowA("PtTavEditTextWnd", nullptr);
  HWND edit = box ? GetWindow(box, GW_CHILD) : nullptr;
  if (!edit) return 0;
  char text[64] = {};
  GetWindowTextA(edit, text, sizeof text);
  g_BoxText = text;
  g_BoxOwner = GetWindow(box, GW_OWNER);
  if (!g_Typed.empty()) SetWindowTextA(edit, g_Typed.c_str());
  PostMessageA(edit, WM_KEYDOWN, g_EndKey, 0);
  return 0;
}

class DistanceBoxTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    g_Band.clear();
    g_KeptStatus = 0;
    g_Typed.clear();
    g_BoxText.clear();
    g_EndKey = VK_RETURN;
    TypedCrossShown = 0;
    WNDCLASSA wc{};
    wc.lpfnWndProc = Typist;
    wc.lpszClassName = "DistanceBoxTypist";
    RegisterClassA(&wc);
    typist_ = CreateWindowExA(0, "DistanceBoxTypist", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                              nullptr, nullptr);
  }
  void TearDown() override {
    DestroyWindow(typist_);
    CommandTest::TearDown();
  }
  void StartInput() {
    StartOnePointCommand(RecordingBand, KeepPoint);
    // The last point at (10, 10), the cursor 12.3456 from it along (0.6, 0.8).
    state().PointHistory[0] = state().PointHistory[1] = 10;
    input_->RubPoint[0] = 10 + 12.3456 * 0.6;
    input_->RubPoint[1] = 10 + 12.3456 * 0.8;
  }
  void TypeIntoBox(const char* typed, WPARAM endKey) {
    g_Typed = std::string(typed);
    g_EndKey = endKey;
    PostMessageA(typist_, WM_USER, 0, 0);
  }
  HWND typist_ = nullptr;
};

TEST_F(DistanceBoxTest, EnterTakesThePointThatFarAlongTheDirection) {
  const struct {
    int32_t key;
    const char* typed;
    const char* boxText;
    double along;
  } rows[] = {{'0', "", "12.35", 12.35}, {'7', "7,5", "7", 7.5}, {VK_OEM_PLUS, "+2", "+", 14.3456}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.key);
    StartInput();
    TypeIntoBox(row.typed, VK_RETURN);
    EXPECT_EQ(DistanceEditBox(row.key), 0);
    EXPECT_EQ(g_BoxText, row.boxText);
    EXPECT_EQ(g_BoxOwner, window_);
    EXPECT_EQ(FindWindowA("PtTavEditTextWnd", nullptr), nullptr);  // the box is gone
    EXPECT_EQ(TypedDistanceStateRecord()->DistBoxOpen, 0);
    EXPECT_EQ(g_KeptStatus, 1);
    EXPECT_NEAR(g_Kept[0], 10 + row.along * 0.6, 1e-9);
    EXPECT_NEAR(g_Kept[1], 10 + row.along * 0.8, 1e-9);
    EXPECT_EQ(IsPointInputFlag(), 0);
    EXPECT_EQ(TypedCrossShown, 0);  // the preview went with the box
  }
}

TEST_F(DistanceBoxTest, EscClosesTheBoxAndTheInputGoesOn) {
  StartInput();
  TypeIntoBox("5", VK_ESCAPE);
  EXPECT_EQ(DistanceEditBox('5'), 0);
  EXPECT_EQ(FindWindowA("PtTavEditTextWnd", nullptr), nullptr);
  EXPECT_EQ(g_KeptStatus, 0);
  EXPECT_EQ(IsPointInputFlag(), 1);
  EXPECT_EQ(TypedCrossShown, 0);
}

TEST_F(DistanceBoxTest, WithoutADirectionNoBoxOpens) {
  StartInput();
  input_->RubPoint[0] = input_->RubPoint[1] = 10;  // on the last point
  TypeIntoBox("5", VK_RETURN);
  EXPECT_EQ(DistanceEditBox('5'), 0);
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  EXPECT_TRUE(g_BoxText.empty());  // the typist found no box
  EXPECT_EQ(IsPointInputFlag(), 1);
}

// A point dialog's two fields.
class TypedPointPreviewTest : public DistanceBoxTest {
 protected:
  void SetUp() override {
    DistanceBoxTest::SetUp();
    WritePrivateProfileStringA("UserState", "RelativPointInput", "-", host_->MainIniPath);
    UserStateSync(0);
    dialog_ = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 200, 60, nullptr, nullptr, nullptr,
                              nullptr);
    for (int id : {32002, 32003})
      CreateWindowExA(0, "EDIT", "", WS_CHILD, 0, 0, 80, 18, dialog_,
                      reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
  }
  void TearDown() override {
    DestroyWindow(dialog_);
    DistanceBoxTest::TearDown();
  }
  void Type(const char* first, const char* second) {
    SetDlgItemTextA(dialog_, 32002, first);
    SetDlgItemTextA(dialog_, 32003, second);
  }
  HWND dialog_ = nullptr;
};

TEST_F(TypedPointPreviewTest, TheNumbersGiveAPlainPolarFrameOrRelativePoint) {
  const struct {
    int32_t polar, frameOn, relative;
    const char* first;
    const char* second;
    double x, y;
  } rows[] = {
      {0, 0, 0, "30", "20,5", 30, 20.5},
      {1, 0, 0, "10", "90", 0, 10},        // distance and angle in degrees
      {0, 1, 0, "10", "0", 15, 2},         // in the frame whose origin is (5, 2)
      {0, 0, 1, "3", "4", 13, 14},         // from the last point (10, 10)
      {0, 1, 1, "0", "0", 5, 2},           // the frame wins over the relative input
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.first);
    state().PolarDisplay = row.polar;
    state().OrthoOn = row.frameOn;
    state().OrthoOriginX = 5;
    state().OrthoOriginY = 2;
    state().OrthoAngle = 0;
    WritePrivateProfileStringA("UserState", "RelativPointInput", row.relative ? "+" : "-",
                               host_->MainIniPath);
    UserStateSync(0);
    state().PointHistory[0] = state().PointHistory[1] = 10;
    Type(row.first, row.second);
    TypedPointPreview(dialog_, 32002, 32003, 2);
    double p[2];
    TypedPointGet(p);
    EXPECT_NEAR(p[0], row.x, 1e-6);
    EXPECT_NEAR(p[1], row.y, 1e-6);
  }
  // A turned frame: 90 degrees counterclockwise takes the frame's x axis up.
  state().OrthoOn = 1;
  state().OrthoAngle = 90;
  Type("10", "0");
  TypedPointPreview(dialog_, 32002, 32003, 2);
  double p[2];
  TypedPointGet(p);
  EXPECT_NEAR(p[0], 5, 1e-6);
  EXPECT_NEAR(p[1], 12, 1e-6);
  state().OrthoOn = 0;
  state().PolarDisplay = 0;
}

TEST_F(TypedPointPreviewTest, APointOutsideTheWindowErasesThePreviewAndInsideDrawsItAgain) {
  StartInput();
  g_Band.clear();
  Type("30", "40");
  TypedPointPreview(dialog_, 32002, 32003, 2);
  EXPECT_EQ(g_Band, std::vector<int32_t>{2});
  EXPECT_EQ(TypedCrossShown, 1);
  EXPECT_EQ(input_->RubPoint[0], 30);
  EXPECT_EQ(input_->RubOldPoint[1], 40);
  Type("31", "40");
  TypedPointPreview(dialog_, 32002, 32003, 6);
  EXPECT_EQ(g_Band, (std::vector<int32_t>{2, 6}));
  EXPECT_EQ(input_->RubPoint[0], 31);
  EXPECT_EQ(input_->RubOldPoint[0], 30);  // the band moves from where it was drawn
  Type("500", "40");  // outside the 100 x 80 window
  TypedPointPreview(dialog_, 32002, 32003, 6);
  EXPECT_EQ(g_Band, (std::vector<int32_t>{2, 6, 4}));
  EXPECT_EQ(TypedCrossShown, 0);
  TypedPointPreview(dialog_, 32002, 32003, 6);  // still outside: nothing more
  EXPECT_EQ(g_Band.size(), 3u);
  Type("20", "40");
  TypedPointPreview(dialog_, 32002, 32003, 6);
  EXPECT_EQ(g_Band, (std::vector<int32_t>{2, 6, 4, 2}));
  EXPECT_EQ(TypedCrossShown, 1);
  TypedPointPreview(nullptr, 0, 0, 4);  // the dialog ends: the last numbers, erased
  EXPECT_EQ(g_Band, (std::vector<int32_t>{2, 6, 4, 2, 4}));
  EXPECT_EQ(TypedCrossShown, 0);
}

}  // namespace
