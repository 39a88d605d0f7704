// Rubber bands on the window image: a figure drawn and then erased leaves the picture
// as it was, and each figure lands where its points say.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "../../render/tests/render_fixture.h"
#include "../point_state_seam.h"
#include "command_sequencer.h"
#include "highlight.h"
#include "record_render.h"
#include "rubber_bands.h"

namespace {

// Calls the rubber callbacks directly with flags, 2 to draw, 4 to erase and 6 to erase and draw
// again, and reads the result back from the pixels of window_. The figures take their input from
// shared records: Points fills the start and moving point, History the earlier points,
// SetParameter the variant. As they invert the picture, an erase must repeat the last drawing
// exactly, so the callbacks keep its moving point in RubOldPoint. SetUp paints a white ground and
// resets the shared input for this.
void SetParameter(int32_t p) { ProcessParam(p); }

drawcmd::PointInputShared& PointInput() { return *PointInputStateRecord(); }

constexpr COLORREF kWhite = RGB(255, 255, 255);

class RubberTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    UseUnitView();
    SetDrawLight();
    other_ = CreateWindowExA(0, "RenderTestMain", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    active_ = other_;  // not the main window: every figure inverts
    HDC dc = GetDC(window_);
    // Larger than the 100 by 80 pixels that Picture reads, so no unpainted pixel gets into a
    // comparison.
    RECT all{0, 0, 120, 90};
    HBRUSH white = CreateSolidBrush(kWhite);
    FillRect(dc, &all, white);
    DeleteObject(white);
    ReleaseDC(window_, dc);
    LineAttrib line{0, 0, 0};
    PutLineAttrib(&line);
    state().ElementLineAttrib = line;
    PointInput() = drawcmd::PointInputShared{};
    PointInput().PointResult = 2;
    SetParameter(1);
    set_draw_maszk(2);
  }
  void TearDown() override {
    DestroyWindow(other_);
    RenderTest::TearDown();
  }
  std::vector<COLORREF> Picture() {
    std::vector<COLORREF> out;
    HDC dc = GetDC(window_);
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 100; ++x) out.push_back(GetPixel(dc, x, y));
    ReleaseDC(window_, dc);
    return out;
  }
  // Any colour but pure white counts as ink, so the ground must still be white where a test looks.
  bool Inked(int x, int y) {
    HDC dc = GetDC(window_);
    const bool inked = GetPixel(dc, x, y) != kWhite;
    ReleaseDC(window_, dc);
    return inked;
  }
  void Points(double sx, double sy, double mx, double my) {
    auto& pi = PointInput();
    pi.StartPoint[0] = sx, pi.StartPoint[1] = sy;
    pi.RubPoint[0] = mx, pi.RubPoint[1] = my;
  }
  // PointHistory holds x and y in turn: point i is at 2 * i and 2 * i + 1, and index 0 is the
  // newest point.
  void History(int i, double x, double y) {
    state().PointHistory[2 * i] = x;
    state().PointHistory[2 * i + 1] = y;
  }
  HWND other_ = nullptr;
};

struct Case {
  const char* name;
  void (*callback)(int32_t);
};

TEST_F(RubberTest, DrawingAndErasingLeavesThePictureAsItWas) {
  const Case cases[] = {
      {"rubber_single_line", rubber_single_line}, {"RubberSingleLineThick", RubberSingleLineThick},
      {"rubber_rect", rubber_rect},               {"rubber_rectangle", rubber_rectangle},
      {"rubber_corner_line", rubber_corner_line}, {"rubber_circle_diameter", rubber_circle_diameter},
      {"rubber_circle_centre", rubber_circle_centre}, {"rubber_arc_start", rubber_arc_start},
      {"rubber_ellipse", rubber_ellipse},         {"rubber_ellipse_start", rubber_ellipse_start},
      {"rubber_zoom_window_centre", rubber_zoom_window_centre}, {"rubber_zoom_window", rubber_zoom_window},
  };
  History(0, 50, 40);
  History(1, 30, 30);
  History(2, 70, 20);
  History(3, 10, 10);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto before = Picture();
    Points(20, 20, 70, 55);
    c.callback(2);
    EXPECT_NE(Picture(), before) << "the figure is drawn";
    EXPECT_DOUBLE_EQ(PointInput().RubOldPoint[0], 70);
    EXPECT_DOUBLE_EQ(PointInput().RubOldPoint[1], 55);
    // The moving point changes while the figure for (70, 55) is still on the screen. Flag 6 has to
    // erase that one from RubOldPoint before it draws for (40, 60), or the final comparison finds
    // leftovers.
    Points(20, 20, 40, 60);
    c.callback(6);
    EXPECT_DOUBLE_EQ(PointInput().RubOldPoint[0], 40) << "a move draws for the new point";
    c.callback(4);
    EXPECT_DOUBLE_EQ(PointInput().RubOldPoint[0], 40) << "an erase keeps the old point";
    EXPECT_EQ(Picture(), before) << "drawn twice is erased";
  }
}

TEST_F(RubberTest, TheLineRunsFromTheStartToTheMovingPoint) {
  Points(10, 10, 60, 10);
  rubber_single_line(2);
  EXPECT_TRUE(Inked(35, 68));  // y 10 is pixel row 79 - 10 - 1
  EXPECT_FALSE(Inked(35, 60));
  EXPECT_FALSE(Inked(70, 68));
}

TEST_F(RubberTest, TheCornerLineLeavesOutAThirdPointOnTheSecond) {
  History(1, 10, 10);
  // About 0.05 units from the second point, less than a pixel in this view.
  History(2, 10.04, 10.03);
  Points(0, 0, 60, 10);
  rubber_corner_line(2);
  EXPECT_TRUE(Inked(35, 68));
  // Erased while the third point is still the one it was drawn with.
  rubber_corner_line(4);
  History(2, 60, 50);  // far from H2: the polyline goes on from the moving point to it
  rubber_corner_line(2);
  EXPECT_TRUE(Inked(35, 68));
  // The second leg runs from (60, 10) up to (60, 50); its point at y 30 is pixel row 79 - 30 - 1 =
  // 48.
  EXPECT_TRUE(Inked(60, 48));
}

TEST_F(RubberTest, TheCircleParameterChoosesOutlineFillOrBoth) {
  BrushAttrib fill{0, 0, 0, 0};
  state().BrushAttribSetting = fill;
  const struct {
    int32_t parameter;
    bool centre, edge;
  } rows[] = {{1, false, true}, {2, true, true}, {3, true, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.parameter);
    SetParameter(row.parameter);
    Points(30, 40, 70, 40);  // diameter 40 around (50, 40)
    rubber_circle_diameter(2);
    EXPECT_EQ(Inked(50, 38), row.centre);
    // The left end of the diameter may round to either of two columns, so ink in one is enough.
    EXPECT_EQ(Inked(30, 38) || Inked(31, 38), row.edge);
    // Without this erase the next row would invert over the circle still there.
    rubber_circle_diameter(4);
  }
}

TEST_F(RubberTest, TheEllipseStartsAtTheMovingPointsDirection) {
  History(1, 20, 20);
  // With the point above this gives a box from (20, 20) to (80, 60), whose centre is (50, 40).
  History(0, 80, 60);
  Points(0, 0, 50, 40);  // the ellipse's centre: the whole ellipse
  rubber_ellipse_start(2);
  // Bit 0 of the flags marks a partial ellipse. A moving point on the centre has no direction to
  // start from, so the bit stays clear.
  EXPECT_EQ(state().Ellipse.flags & 1, 0);
  rubber_ellipse_start(4);
  Points(0, 0, 50, 10);  // straight below the centre
  rubber_ellipse_start(2);
  EXPECT_EQ(state().Ellipse.flags & 1, 1);
  // Straight down is 270 degrees, three quarters of a turn, about 4.7124 radians.
  EXPECT_NEAR(state().Ellipse.startAngle, 6.283185005187988 * 0.75, 1e-6);
}

TEST_F(RubberTest, SettingTheFirstCursorPositionMovesTheNewestPointAndTheRubberPoint) {
  double p[2] = {12.5, -3};
  // The call returns the pointer it was given.
  EXPECT_EQ(SetPointInputFirstCurPos(p), p);
  EXPECT_DOUBLE_EQ(state().PointHistory[0], 12.5);
  EXPECT_DOUBLE_EQ(PointInput().RubPoint[1], -3);
}

}  // namespace
