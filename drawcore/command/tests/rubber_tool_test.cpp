// The rubber tool window: the texts of lines, circles, ellipses and arcs, the cases in
// which no text is taken, and the window that the timer brings up beside the anchor,
// above the cursor near the bottom of the screen, and that a mouse move over it closes.
#include "command_fixture.h"

#include <cmath>

#include "point_keys.h"
#include "rubber_tool.h"
#include "../command.h"

namespace {

// Follows a measurement from geometry to the tool window. The text setters turn points,
// state().Arc or state().Ellipse into lines in RubberToolText; RubberToolShow, called here in
// place of the timer, builds a window from that text and leaves its handle in
// input_->RubberToolWindow. SetUp switches the tool on, empties the shared text and fixes the
// font, colours and unit that the expected strings, sizes and pixels depend on. TearDown closes
// the window while the font is still set.
class RubberToolTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    // This bit switches the tool on; with it clear no text is taken.
    host_->MouseModeBits = 0x10;
    host_->PointToolTime = 120;
    host_->PointToolBrush = RGB(255, 255, 185);
    host_->PointToolTextColor = RGB(0, 0, 0);
    host_->MenuFont = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    tool_ = RubberToolStateRecord();
    std::memset(tool_->RubberToolText, 0, sizeof tool_->RubberToolText);
    TypedDistanceStateRecord()->DistBoxOpen = 0;
    // Three bytes, so the terminating null is copied too.
    std::memcpy(host_->DrawingSettingsRecord->UnitText, "mm", 3);
  }
  void TearDown() override {
    RubberToolClose();
    host_->MenuFont = nullptr;
    CommandTest::TearDown();
  }
  std::string Text() { return tool_->RubberToolText; }
  // The angles are those of the ellipse's parameter, not of the ray from the centre. With radii 10
  // and 5, 30 degrees gives the point (8.66, 2.5), which is seen from the centre at about 16
  // degrees, yet the text is expected to count it as 30.
  void SetArc(double x1, double y1, double x2, double y2, double startDeg, double endDeg) {
    ArcBlock a{};
    a.x1 = x1, a.y1 = y1, a.x2 = x2, a.y2 = y2;
    const double cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
    const double rx = std::fabs(x2 - x1) / 2, ry = std::fabs(y2 - y1) / 2;
    a.startX = cx + rx * std::cos(startDeg * M_PI / 180);
    a.startY = cy + ry * std::sin(startDeg * M_PI / 180);
    a.endX = cx + rx * std::cos(endDeg * M_PI / 180);
    a.endY = cy + ry * std::sin(endDeg * M_PI / 180);
    state().Arc = a;
  }
  HWND ShowAt(int32_t x, int32_t y) {
    SetPointRubberToolTextPont("Hossz=10.00mm\ndX=10.00mm", x, y);
    RubberToolShow();
    return input_->RubberToolWindow;
  }
  drawcmd::RubberToolState* tool_ = nullptr;
};

TEST_F(RubberToolTest, ALineShowsItsLengthAndDeltasOrItsDirection) {
  // The labels come from the program's own text table, so the expected strings follow whatever
  // texts are loaded.
  const std::string length = BaseText(252), direction = BaseText(253);
  ASSERT_FALSE(length.empty());
  // A delta of zero gets no line: (0, 0) to (10, 0) has no dY, and two equal points leave just the
  // length. A number too long to show, such as 1e21, is cut to its first digit and asterisks.
  // Directions run counterclockwise from the x axis, so straight down is 270.
  const struct {
    int32_t angleDisplay;
    double p[4];
    std::string text;
  } rows[] = {
      {0, {0, 0, 10, 0}, length + "=10.00mm\ndX=10.00mm"},
      {0, {1, 1, 4, 5}, length + "=5.00mm\ndX=3.00mm\ndY=4.00mm"},
      {0, {2, 2, 2, 2}, length + "=0.00mm"},
      {0, {0, 0, 1e21, 0}, length + "=1****mm\ndX=1****mm"},
      {1, {0, 0, 10, 0}, direction + "=0.00"},
      {1, {0, 0, 0, -5}, direction + "=270.00"},
  };
  for (const auto& row : rows) {
    host_->InteractionBits = row.angleDisplay ? POINT_OPTION_ANGLE_DISPLAY : 0;
    SetPointDeltaRubberToolText(row.p[0], row.p[1], row.p[2], row.p[3]);
    EXPECT_EQ(Text(), row.text);
  }
}

TEST_F(RubberToolTest, CirclesEllipsesAndArcsShowTheirSizeAndAngles) {
  const std::string start = BaseText(254), end = BaseText(255);
  // Radius 1 asks for radii and 0 for diameters; equal ones share a single line. Equal start and
  // end angles mean a full figure without angle lines. The user angle is subtracted from both: 30
  // and 90 under a rotation of 30 read 0 and 60.
  const struct {
    double box[4];
    double angles[2];
    int32_t radius;
    double userAngle;  // user transformation on when not 0
    std::string text;
  } rows[] = {
      {{-5, -5, 5, 5}, {0, 0}, 1, 0, "R=5.00mm"},
      {{-5, -5, 5, 5}, {0, 0}, 0, 0, "D=10.00mm"},
      {{-10, -5, 10, 5}, {0, 0}, 0, 0, "Dx=20.00mm\nDy=10.00mm"},
      {{-10, -5, 10, 5}, {0, 0}, 1, 0, "Rx=10.00mm\nRy=5.00mm"},
      // From 150 round to 60: the end angle goes past 360.
      {{-5, -5, 5, 5}, {150, 60}, 1, 0,
       "R=5.00mm\n" + start + "=150.00\xB0\n" + end + "=420.00\xB0"},
      {{-10, -5, 10, 5}, {30, 90}, 0, 30,
       "Dx=20.00mm\nDy=10.00mm\n" + start + "=0.00\xB0\n" + end + "=60.00\xB0"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    SetArc(row.box[0], row.box[1], row.box[2], row.box[3], row.angles[0], row.angles[1]);
    state().OrthoOn = row.userAngle != 0;
    state().OrthoAngle = row.userAngle;
    SetPointRubberRadiusToolText(row.radius);
    EXPECT_EQ(Text(), row.text);
  }
  state().OrthoOn = 0;
  // A flat box gives no text at all.
  std::memset(tool_->RubberToolText, 0, sizeof tool_->RubberToolText);
  // The box has no height. The text was emptied just before, so the last row's text can't be taken
  // for a result of this call.
  SetArc(0, 0, 10, 0, 0, 90);
  SetPointRubberRadiusToolText(1);
  EXPECT_EQ(Text(), "");
}

TEST_F(RubberToolTest, AnEllipseShowsItsAxesAndWhenPartialItsAngles) {
  const std::string start = BaseText(254), end = BaseText(255);
  EllipseBlock e{};
  e.semiAxisA = 10;
  // The second half axis is 10 * 0.5 = 5, hence Dy=10.00.
  e.axisRatio = 0.5;
  e.startAngle = M_PI / 2;
  e.endAngle = M_PI;
  state().Ellipse = e;
  SetEllipseRubberToolText();
  EXPECT_EQ(Text(), "Dx=20.00mm\nDy=10.00mm");
  // The angles were set before as well, but they show up once bit 0 marks the ellipse as partial.
  e.flags = 1;
  state().Ellipse = e;
  SetEllipseRubberToolText();
  EXPECT_EQ(Text(), "Dx=20.00mm\nDy=10.00mm\n" + start + "=90.00\xB0\n" + end + "=180.00\xB0");
}

TEST_F(RubberToolTest, NoTextIsTakenWhileOffInADialogOrInTheDialogModes) {
  // Each row breaks one condition and keeps the others: the tool off, a dialog open, then the two
  // point modes without a tool text.
  const struct {
    int32_t bits;
    int32_t dialog;
    uint8_t mode;
  } rows[] = {{0, 0, 0}, {0x10, 1, 0}, {0x10, 0, 8}, {0x10, 0, 10}};
  for (const auto& row : rows) {
    host_->MouseModeBits = row.bits;
    input_->DialogOpen = row.dialog;
    input_->PointMod = row.mode;
    SetPointRubberToolText("x");
    EXPECT_EQ(Text(), "");
    RubberToolShow();
    EXPECT_EQ(input_->RubberToolWindow, nullptr);
  }
}

TEST_F(RubberToolTest, ATextLongerThanTheBufferIsCutNotOverrun) {
  const std::string longText(700, 'x');
  SetPointRubberToolText(longText.c_str());
  // 511 characters are kept, which leaves room for the terminating null in 512 bytes.
  EXPECT_EQ(Text(), std::string(511, 'x'));
}

TEST_F(RubberToolTest, TheTimerShowsTheWindowBesideTheLastBandPixelWithoutTakingTheFocus) {
  SetFocus(window_);
  // With no position given, the text is anchored to this pixel; the window opens 5 pixels right of
  // it and 5 below, at (25, 35) in the client area.
  input_->StartPixel[0] = 20;
  input_->StartPixel[1] = 30;
  SetPointRubberToolText("Hossz=10.00mm");
  EXPECT_EQ(input_->RubberToolWindow, nullptr);  // not before the timer
  RubberToolShow();
  HWND tool = input_->RubberToolWindow;
  ASSERT_TRUE(tool);
  EXPECT_TRUE(IsWindowVisible(tool));
  EXPECT_EQ(GetFocus(), window_);
  RECT r{};
  GetWindowRect(tool, &r);
  POINT anchor{25, 35};
  ClientToScreen(window_, &anchor);
  EXPECT_EQ(r.left, anchor.x);
  EXPECT_EQ(r.top, anchor.y);
  HDC dc = GetDC(tool);
  RECT measured{0, 0, 0, 0};
  // The text must be measured in the menu font, or the expected size would come from the DC's
  // default font. The window adds 8 pixels to the width and 6 to the height.
  SelectObject(dc, host_->MenuFont);
  DrawTextA(dc, "Hossz=10.00mm", -1, &measured, DT_CALCRECT);
  ReleaseDC(tool, dc);
  EXPECT_EQ(r.right - r.left, measured.right + 8);
  EXPECT_EQ(r.bottom - r.top, measured.bottom + 6);

  // While the distance box is open the window comes below it.
  TypedDistanceStateRecord()->DistBoxOpen = 1;
  RubberToolShow();
  GetWindowRect(input_->RubberToolWindow, &r);
  EXPECT_EQ(r.top, anchor.y + 18);
  EXPECT_FALSE(IsWindow(tool));  // the earlier window went first
}

TEST_F(RubberToolTest, NearTheScreenEdgesTheWindowStaysOnTheScreen) {
  const int32_t maxX = GetSystemMetrics(SM_CXMAXTRACK);
  const int32_t maxY = GetSystemMetrics(SM_CYMAXTRACK) + GetSystemMetrics(SM_CYCAPTION);
  POINT origin{0, 0};
  ClientToScreen(window_, &origin);
  // ShowAt takes client coordinates, so the window's origin is subtracted to put the point 3
  // pixels inside both screen limits.
  const int32_t x = maxX - 3 - origin.x, y = maxY - 3 - origin.y;
  HWND tool = ShowAt(x, y);
  ASSERT_TRUE(tool);
  RECT r{};
  GetWindowRect(tool, &r);
  // Sideways the window is just pushed back to the limit; at the bottom it moves above the point
  // by half the cursor's height.
  EXPECT_EQ(r.right, maxX);
  EXPECT_EQ(r.bottom, maxY - 3 - GetSystemMetrics(SM_CYCURSOR) / 2);  // above the cursor
}

TEST_F(RubberToolTest, TheWindowPaintsItsTextAndAMoveOverItClosesItAndClearsTheText) {
  HWND tool = ShowAt(10, 10);
  ASSERT_TRUE(tool);
  // Forces the paint now, as the pixels are read before any message loop runs.
  UpdateWindow(tool);
  HDC dc = GetDC(tool);
  RECT r{};
  GetClientRect(tool, &r);
  // This pixel lies in the margin between text and frame, so it shows the plain background.
  EXPECT_EQ(GetPixel(dc, r.right - 3, r.bottom - 3), RGB(255, 255, 185));
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 0));  // the frame
  ReleaseDC(tool, dc);

  // Set to nonzero first, so that the zero expected below proves the move reset it.
  host_->PointMouseState = 1;
  SendMessageA(tool, WM_MOUSEMOVE, 0, 0);
  EXPECT_FALSE(IsWindow(tool));
  EXPECT_EQ(input_->RubberToolWindow, nullptr);
  EXPECT_EQ(Text(), "");
  EXPECT_EQ(host_->PointMouseState, 0);
  RubberToolShow();  // a late timer finds nothing to show
  EXPECT_EQ(input_->RubberToolWindow, nullptr);
}

}  // namespace
