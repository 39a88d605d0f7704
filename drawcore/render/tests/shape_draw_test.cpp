// Arcs and ellipses as polylines, filled shapes with their brushes and raster
// operations, and pictures stretched from the picture memory, also when cut by the
// window.
#include <array>
#include <cmath>

#include "capture_index.h"
#include "golden_image.h"
#include "output_targets.h"
#include "picture.h"
#include "render_fixture.h"
#include "shape_draw.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kRed = RGB(200, 0, 0);

class ShapeTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    UseUnitView();
    BaseState& s = state();
    s.ColorsInUse[2] = kRed;
    CanvasOpen();
    Clear(kWhite);
  }
  void TearDown() override {
    BitmapMemShutdown();
    host_->PatternBitmaps = nullptr;
    RenderTest::TearDown();
  }

  void Clear(COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    const RECT all{0, 0, 100, 80};
    FillRect(canvas_, &all, brush);
    DeleteObject(brush);
  }
  COLORREF At(double userX, double userY) {
    return GetPixel(canvas_, static_cast<int>(userX), 79 - static_cast<int>(userY)) & 0xFFFFFF;
  }

  void SetArcBox(double cx, double cy, double rx, double ry, double sx, double sy, double ex, double ey) {
    state().Arc = ArcBlock{cx - rx, cy - ry, cx + rx, cy + ry, sx, sy, ex, ey};
  }
  void SetSquare(double x1, double y1, double x2, double y2) {
    const double points[] = {x1, y1, x2, y1, x2, y2, x1, y2, x1, y1};
    LineAttrib a{0, 2, 0};
    SetLine(&a, 5, points);
  }
  void SetFill(int32_t kind, int32_t pattern, int32_t arcFillMode = 0) {
    state().ElementBrushAttrib = BrushAttrib{kind, 2, pattern, arcFillMode};
  }
  void FillOnWindow() {
    ScreenON();
    FillLineDrawScreen();
    ScreenOFF();
  }
  // An 8 x 8 pattern bitmap with black where black(column, row) holds, published as
  // pattern 5 of the host record.
  template <class Black>
  HBITMAP PublishPattern(Black black) {
    HDC patternDc = CreateCompatibleDC(nullptr);
    HBITMAP pattern = CreateCompatibleBitmap(canvas_, 8, 8);
    HGDIOBJ previous = SelectObject(patternDc, pattern);
    PatBlt(patternDc, 0, 0, 8, 8, WHITENESS);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        if (black(x, y)) SetPixel(patternDc, x, y, kBlack);
    SelectObject(patternDc, previous);
    DeleteDC(patternDc);
    patterns_[5] = pattern;
    host_->PatternBitmaps = patterns_;
    return pattern;
  }

  HBITMAP patterns_[112] = {};

};

TEST_F(ShapeTest, ArcsBecomePolylinesWithinThePolylineRoom) {
  BaseState& s = state();
  // Start = end: a full circle, not closed as a sector even when asked.
  SetArcBox(50, 40, 30, 30, 80, 40, 80, 40);
  MadeLineFromArc(1, 1, 0);
  ASSERT_GT(+s.PointCount, 20);
  EXPECT_LE(+s.PointCount, MAX_WORK_POINTS);
  for (int32_t i = 0; i < s.PointCount; ++i)
    EXPECT_NEAR(std::hypot(+s.PointList[i][0] - 50, +s.PointList[i][1] - 40), 30, 1e-9) << i;
  EXPECT_NEAR(+s.PointList[0][0], +s.PointList[s.PointCount - 1][0], 1e-5);
  EXPECT_NEAR(+s.PointList[0][1], +s.PointList[s.PointCount - 1][1], 1e-5);

  // The finest step at a fine scale still leaves room for the sector's two points.
  s.XScale = 1e-6;
  SetArcBox(0, 0, 1000, 1000, 1000, 0, 999.9, -10);
  MadeLineFromArc(1, 1, 0);
  EXPECT_LE(+s.PointCount, MAX_WORK_POINTS);
  EXPECT_GT(+s.PointCount, 240);
  EXPECT_EQ(+s.PointList[s.PointCount - 2][0], 0);
  s.XScale = 1;

  // A quarter arc closed through its centre: a sector.
  SetArcBox(50, 40, 20, 20, 70, 40, 50, 60);
  MadeLineFromArc(1, 1, 0);
  const int32_t n = s.PointCount;
  ASSERT_GT(n, 4);
  EXPECT_NEAR(+s.PointList[0][0], 70, 1e-9);
  EXPECT_NEAR(+s.PointList[n - 3][0], 50, 1e-5);
  EXPECT_NEAR(+s.PointList[n - 3][1], 60, 1e-9);
  EXPECT_EQ(+s.PointList[n - 2][0], 50);
  EXPECT_EQ(+s.PointList[n - 2][1], 40);
  EXPECT_EQ(+s.PointList[n - 1][0], +s.PointList[0][0]);

  // An elliptic arc from its box keeps to the ellipse.
  SetArcBox(50, 40, 30, 10, 80, 40, 20, 40);
  MadeLineFromArc(1, 0, 0);
  for (int32_t i = 0; i < s.PointCount; ++i) {
    const double u = (s.PointList[i][0] - 50) / 30, v = (s.PointList[i][1] - 40) / 10;
    EXPECT_NEAR(u * u + v * v, 1, 1e-9);
    EXPECT_GE(+s.PointList[i][1], 40 - 1e-9);
  }

  // Below a quarter of the pen: the five-point diamond.
  s.XScale = 1;
  SetArcBox(10, 10, 0.5, 0.5, 10.5, 10, 10, 10.5);
  MadeLineFromArc(8, 1, 0);
  ASSERT_EQ(+s.PointCount, 5);
  const double diamond[5][2] = {{10.5, 10}, {10, 10.5}, {9.5, 10}, {10, 9.5}, {10.5, 10}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(+s.PointList[i][0], diamond[i][0]);
    EXPECT_EQ(+s.PointList[i][1], diamond[i][1]);
  }
}

TEST_F(ShapeTest, EllipsesBecomePolylinesAndArcsOfThemCloseAsSectors) {
  BaseState& s = state();
  const double pi = 3.14159265358979323846;
  s.Ellipse = EllipseBlock{0, 50, 40, 30, 0.5, pi / 6, 0, 0};
  MadeLineFromEllipse(0, 1);
  ASSERT_GT(+s.PointCount, 250);
  EXPECT_LE(+s.PointCount, MAX_WORK_POINTS);
  for (int32_t i = 0; i < s.PointCount; ++i) {
    // Back into the ellipse's own axes.
    const double dx = s.PointList[i][0] - 50, dy = s.PointList[i][1] - 40;
    const double u = dx * std::cos(pi / 6) - dy * std::sin(pi / 6);
    const double v = dx * std::sin(pi / 6) + dy * std::cos(pi / 6);
    EXPECT_NEAR(u * u / 900 + v * v / 225, 1, 1e-9) << i;
  }

  s.Ellipse = EllipseBlock{1, 50, 40, 30, 0.5, 0, 0, pi / 2};
  MadeLineFromEllipse(0, 1);
  const int32_t n = s.PointCount;
  ASSERT_GT(n, 5);
  EXPECT_NEAR(+s.PointList[0][0], 80, 1e-9);
  EXPECT_NEAR(+s.PointList[n - 3][1], 55, 1e-9);
  EXPECT_EQ(+s.PointList[n - 2][0], 50);
  EXPECT_EQ(+s.PointList[n - 1][0], +s.PointList[0][0]);
  MadeLineFromEllipse(0, 0);
  EXPECT_EQ(+s.PointCount, n - 2);

  // Nothing of a vanishing or broken ellipse.
  s.Ellipse = EllipseBlock{0, 50, 40, 0, 0.5, 0, 0, 0};
  MadeLineFromEllipse(0, 1);
  EXPECT_EQ(+s.PointCount, 0);
  s.Ellipse = EllipseBlock{1, 50, 40, 10, 0.5, 0, NAN, 1};
  MadeLineFromEllipse(0, 1);
  EXPECT_EQ(+s.PointCount, 0);
}

TEST_F(ShapeTest, FillsPaintWithTheirBrushAndRasterOperation) {
  // Solid: the whole inside in the fill colour.
  SetSquare(20, 20, 60, 60);
  SetFill(0, 0);
  FillOnWindow();
  EXPECT_EQ(At(40, 40), kRed);
  EXPECT_EQ(At(10, 10), kWhite);

  // Hatch on a light background: strokes in the fill colour, the rest left as it was.
  struct Case {
    COLORREF background;
  } cases[] = {{kWhite}, {kBlack}};
  for (const Case& c : cases) {
    state().BackgroundColor = c.background;
    Clear(c.background);
    SetSquare(20, 20, 60, 60);
    SetFill(1, 4);  // horizontal
    FillOnWindow();
    int strokes = 0, left = 0, other = 0;
    for (int y = 25; y < 55; ++y) {
      const COLORREF p = At(40, y);
      if (p == kRed) ++strokes;
      else if (p == c.background) ++left;
      else ++other;
    }
    EXPECT_GT(strokes, 0) << c.background;
    EXPECT_GT(left, strokes) << c.background;
    EXPECT_EQ(other, 0) << c.background;
  }

  // Background kind: the background colour, also over a painted image.
  state().BackgroundColor = kWhite;
  Clear(kGrey);
  SetSquare(20, 20, 60, 60);
  SetFill(3, 0);
  FillOnWindow();
  EXPECT_EQ(At(40, 40), kWhite);
  EXPECT_EQ(At(10, 10), kGrey);

  // Wholly outside the window, a missing pattern or a pattern number past the table:
  // nothing.
  Clear(kGrey);
  SetSquare(200, 20, 260, 60);
  SetFill(0, 0);
  FillOnWindow();
  SetSquare(20, 20, 60, 60);
  SetFill(2, 112);
  FillOnWindow();
  SetFill(2, 0);
  FillOnWindow();
  EXPECT_EQ(At(40, 40), kGrey);
}

TEST_F(ShapeTest, APatternOnADarkBackgroundPaintsOnlyItsBlackPixels) {
  // A pattern of one black column in eight.
  HBITMAP pattern = PublishPattern([](int column, int) { return column == 0; });

  state().BackgroundColor = kBlack;
  Clear(kGrey);
  SetSquare(20, 20, 60, 60);
  SetFill(2, 5);
  FillOnWindow();
  // Columns of the pattern start at the polygon's left edge.
  int x0 = static_cast<int>(std::lround(20.0));
  for (int x = x0; x < x0 + 16; ++x) {
    const COLORREF expected = (x - x0) % 8 == 0 ? kRed : kGrey;
    EXPECT_EQ(GetPixel(canvas_, x, 79 - 40) & 0xFFFFFF, expected) << x;
  }
  EXPECT_EQ(At(10, 40), kGrey);
  DeleteObject(pattern);
}

TEST_F(ShapeTest, ALargePatternFillOnADarkBackgroundKeepsEveryRunAndEndsThePenAtTheLast) {
  // Even rows: every second column, four runs in a period. Odd rows: one run that goes
  // on from the period's last column into its first two.
  auto black = [](int column, int row) {
    return row % 2 == 0 ? column % 2 == 0 : (column == 7 || column <= 1);
  };
  HBITMAP pattern = PublishPattern(black);

  state().BackgroundColor = kBlack;
  Clear(kGrey);
  // A box of 95 x 76 pixels from (3, 2), not on a period of the pattern: over 2,000 runs,
  // handed to the DC in several batches.
  SetSquare(3, 2, 97, 77);
  SetFill(2, 5);
  ScreenON();
  FillLineDrawScreen();
  POINT pen{};
  GetCurrentPositionEx(canvas_, &pen);
  ScreenOFF();
  // The pattern counts from the box's top left pixel; inside the outline every pixel
  // of a black cell takes the fill colour and every other keeps the picture.
  // The unit view puts user y at pixel row 78 - y.
  const int left = 3, top = 78 - 77, bottom = 78 - 2;
  int wrong = 0;
  for (int y = top + 1; y < bottom; ++y)
    for (int x = left; x <= 97; ++x) {
      const COLORREF expected = black((x - left) % 8, (y - top) % 8) ? kRed : kGrey;
      wrong += (GetPixel(canvas_, x, y) & 0xFFFFFF) != expected;
    }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(GetPixel(canvas_, 2, 40) & 0xFFFFFF, kGrey);
  EXPECT_EQ(GetPixel(canvas_, 98, 40) & 0xFFFFFF, kGrey);
  // The last row is the bottom one (an odd row of the pattern): its last run is the one
  // at 90..92, so the pen stays at 93.
  EXPECT_EQ(pen.x, 93);
  EXPECT_EQ(pen.y, bottom);
  DeleteObject(pattern);
}

TEST_F(ShapeTest, FilledArcsAreSectorsOrSegments) {
  SetArcBox(50, 40, 30, 30, 80, 40, 50, 70);  // quarter from 0 to 90 degrees
  SetFill(0, 0, 1);
  ScreenON();
  FillArcDrawScreen();
  ScreenOFF();
  // Near the centre inside the quarter: only the sector reaches it.
  EXPECT_EQ(At(55, 45), kRed);
  Clear(kWhite);
  SetFill(0, 0, 0);
  ScreenON();
  FillArcDrawScreen();
  ScreenOFF();
  EXPECT_EQ(At(55, 45), kWhite);
  EXPECT_EQ(At(70, 60), kRed);
}

TEST_F(ShapeTest, CircularArcsEnterTheCaptureIndexAsArcsAndEllipticOnesDoNot) {
  BaseState& s = state();
  s.CaptureDistance = 5;
  int32_t centreOnly[9] = {0, 0, 0, 0, 1, 0, 0, 0, 0};
  std::memcpy(s.CaptureOptions, centreOnly, sizeof centreOnly);
  s.ScreenPenWidths[0] = 1;
  host_->CaptureListBits = 2;
  LineAttrib thin{0, 2, 0};
  struct Case {
    double ry;
    bool centreOffered;
  } cases[] = {{20, true}, {10, false}};
  for (const Case& c : cases) {
    ClearCaptureIndex(1);
    const double arc[8] = {30, 40 - c.ry, 70, 40 + c.ry, 70, 40, 50, 40 + c.ry};
    SetArc(&thin, arc);
    ArcDraw(1);
    double found[2] = {-1, -1};
    // The cursor on the top of the curve.
    const int32_t kind = CapturePointSearch(50, static_cast<int32_t>(78 - 40 - c.ry), found);
    if (c.centreOffered) {
      EXPECT_NE(kind, 0);
      EXPECT_EQ(found[0], 50);
      EXPECT_EQ(found[1], 40);
    } else {
      EXPECT_EQ(kind, 0) << c.ry;
    }
  }
  host_->CaptureListBits = 0;
  ClearCaptureIndex(1);
}

class PictureDrawTest : public ShapeTest {
 protected:
  // An 8 x 8 grey picture in two bands of four rows, bottom-up: its quadrants are white
  // at the bottom left and top right, black elsewhere.
  void PutPicture() {
    const size_t infoSize = sizeof(BitmapInfoBlock) + 256 * 4;
    HGLOBAL infoHandle = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, infoSize);
    HGLOBAL tableHandle =
        GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(BitmapStripTable) + sizeof(BitmapStrip));
    auto* info = static_cast<BitmapInfoBlock*>(GlobalLock(infoHandle));
    info->stripTable = tableHandle;
    BITMAPINFOHEADER& h = info->header;
    h.biSize = 40;
    h.biWidth = 8;
    h.biHeight = 8;
    h.biPlanes = 1;
    h.biBitCount = 8;
    auto* colours = reinterpret_cast<uint8_t*>(&h + 1);
    for (int i = 0; i < 256; ++i) colours[4 * i] = colours[4 * i + 1] = colours[4 * i + 2] = static_cast<uint8_t>(i);
    auto* table = static_cast<BitmapStripTable*>(GlobalLock(tableHandle));
    table->stripCount = 2;
    for (int band = 0; band < 2; ++band) {
      HGLOBAL rows = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 8 * 4 + 8);
      auto* bytes = static_cast<uint8_t*>(GlobalLock(rows));
      for (int r = 0; r < 4; ++r)
        for (int x = 0; x < 8; ++x) bytes[r * 8 + x] = ((x < 4) != (band == 0)) ? 0 : 255;
      GlobalUnlock(rows);
      table->strips[band] = BitmapStrip{rows, 4};
    }
    GlobalUnlock(tableHandle);
    GlobalUnlock(infoHandle);
    BitmapMemSlot& slot = host_->BitmapMemTable[0];
    std::strcpy(slot.PictureName, "kep.bmp");
    slot.InfoHandle = infoHandle;
  }

  void SetPicture(double left, double bottom, double size) {
    PictureBlock p{};
    std::strcpy(p.name, "kep.bmp");
    p.refX = left;
    p.refY = bottom;
    p.width = p.height = size;
    state().Picture = p;
  }

  void ExpectQuadrants(double left, double bottom, double size) {
    const double q = size / 4;
    EXPECT_EQ(At(left + q, bottom + q), kWhite);
    EXPECT_EQ(At(left + 3 * q, bottom + q), kBlack);
    EXPECT_EQ(At(left + q, bottom + 3 * q), kBlack);
    EXPECT_EQ(At(left + 3 * q, bottom + 3 * q), kWhite);
  }

  BitmapStripTable* Strips(BitmapInfoBlock** info) {
    *info = static_cast<BitmapInfoBlock*>(GlobalLock(host_->BitmapMemTable[0].InfoHandle));
    GlobalUnlock(host_->BitmapMemTable[0].InfoHandle);
    auto* table = static_cast<BitmapStripTable*>(GlobalLock((*info)->stripTable));
    GlobalUnlock((*info)->stripTable);
    return table;
  }
};

TEST_F(PictureDrawTest, BandsAndTheScreenImageGiveThePictureInItsRectangle) {
  PutPicture();
  Clear(kGrey);
  SetPicture(20, 20, 40);
  BitmapDraw(1);
  ExpectQuadrants(20, 20, 40);
  EXPECT_EQ(At(10, 10), kGrey);
  EXPECT_EQ(At(70, 70), kGrey);

  BitmapInfoBlock* info = nullptr;
  BitmapStripTable* strips = Strips(&info);
  BitmapScreenCache(strips, info, 0);
  ASSERT_TRUE(strips->cache[0].valid);
  Clear(kGrey);
  BitmapDraw(1);
  ExpectQuadrants(20, 20, 40);

  // Erasing paints the background; inverting turns white into black.
  state().DrawMode = R2_WHITE;
  state().BackgroundColor = RGB(0, 0, 255);
  BitmapDraw(1);
  EXPECT_EQ(At(30, 30), RGB(0, 0, 255));
  state().DrawMode = R2_COPYPEN;
  Clear(kWhite);
  state().DrawMode = R2_NOT;
  BitmapDraw(1);
  EXPECT_EQ(At(30, 30), kBlack);
  EXPECT_EQ(At(50, 30), kWhite);
}

TEST_F(PictureDrawTest, APictureCutByTheWindowShowsItsVisiblePartUndistorted) {
  PutPicture();
  for (int cached = 0; cached < 2; ++cached) {
    if (cached) {
      BitmapInfoBlock* info = nullptr;
      BitmapStripTable* strips = Strips(&info);
      BitmapScreenCache(strips, info, 0);
    }
    Clear(kGrey);
    SetPicture(-20, 20, 40);  // the left half lies outside
    BitmapDraw(1);
    for (int x = 1; x < 19; ++x) {
      EXPECT_EQ(At(x, 25), kBlack) << x;
      EXPECT_EQ(At(x, 55), kWhite) << x;
    }
    EXPECT_EQ(At(25, 40), kGrey);

    // Cut at the top: the rows of the lower band that remain stay where they were.
    Clear(kGrey);
    SetPicture(20, 60, 40);
    BitmapDraw(1);
    EXPECT_EQ(At(25, 65), kWhite);
    EXPECT_EQ(At(45, 65), kBlack);
    EXPECT_EQ(At(25, 78), kWhite);
  }

  // An unknown picture draws nothing.
  Clear(kGrey);
  PictureBlock unknown{};
  std::strcpy(unknown.name, "nincs.bmp");
  unknown.width = unknown.height = 40;
  state().Picture = unknown;
  BitmapDraw(1);
  EXPECT_EQ(At(10, 10), kGrey);
}

TEST_F(PictureDrawTest, ArcsEllipsesFillsAndAPictureMatchTheirGoldenImage) {
  const double pi = 3.14159265358979323846;
  BaseState& s = state();
  s.ScreenPenWidths[0] = 1;
  s.ScreenPenWidths[3] = 3;
  s.ColorsInUse[4] = RGB(0, 120, 0);
  s.ColorsInUse[5] = RGB(0, 0, 200);
  LineAttrib thin{0, 2, 0};
  SetArc(&thin, std::array<double, 8>{5, 45, 35, 75, 35, 60, 35, 60}.data());
  ArcDraw(1);
  LineAttrib wide{0, 5, 3};
  SetArc(&wide, std::array<double, 8>{40, 50, 70, 70, 70, 60, 40, 60}.data());
  ArcDraw(1);
  s.ElementLineAttrib = LineAttrib{0, 4, 0};
  s.Ellipse = EllipseBlock{1, 82, 60, 14, 0.5, 0.4, 0, 4};
  EllipseDraw(1);

  SetArc(&thin, std::array<double, 8>{5, 5, 35, 35, 35, 20, 20, 35}.data());
  SetFill(0, 0, 1);
  FillArcDraw(1);
  s.Ellipse = EllipseBlock{0, 50, 20, 13, 0.6, pi / 8, 0, 0};
  SetFill(1, 2);
  FillEllipseDraw(1);

  PutPicture();
  SetPicture(72, 5, 24);
  BitmapDraw(1);
  ExpectGolden(canvas_, drive_, "shapes.png");
}

}  // namespace
