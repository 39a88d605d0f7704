// The symbol code interpreter on a small table made here: every item kind by its
// pixels, sizes and angle, the values it replaces, the hit test, and damaged tables
// that must end a symbol without reading past the table.
#include <cmath>

#include "output_targets.h"
#include "render_fixture.h"
#include "second_process.h"
#include "symbol_draw.h"
#include "symbol_table.h"
#include "user_transform.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(200, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 200);
constexpr int M = 10000;

// Symbols of kind 2, one item each (numbers 1..7), and a two-item one (8).
void FillTable(BaseSymbolTable* t) {
  SymbolTableBuilder b(t);
  b.Begin(2, 1), b.Line({-M, 0, M, 0}), b.End();
  b.Begin(2, 2), b.Line({-M / 2, -M / 2, M / 2, -M / 2, M / 2, M / 2, -M / 2, M / 2}, true), b.End();
  b.Begin(2, 3), b.Circle(0, 0, M), b.End();
  b.Begin(2, 4), b.Circle(0, 0, M / 2, true), b.End();
  b.Begin(2, 5), b.Arc(0, 0, M, M, 0, 0, M), b.End();
  // Filled quarter arcs: as a sector (mode 1) and as a chord (mode 0).
  for (int mode : {1, 0}) {
    b.Begin(2, 7 - mode);
    b.Arc(0, 0, M, M, 0, 0, M);
    t->Strokes[t->FirstFree - 8] = SYMBOL_ARC_FILLED;
    t->Strokes[t->FirstFree++] = static_cast<int16_t>(mode);
    b.End();
  }
  b.Begin(2, 8), b.Line({0, 0, M, 0}), b.Line({0, 0, 0, M}), b.End();
}

class SymbolDrawTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    UseUnitView();
    BaseState& s = state();
    s.ColorsInUse[0] = kBlue;
    s.ColorsInUse[2] = kRed;
    CanvasOpen();
    FillTable(&table_);
    host_->BaseSymbolTable = &table_;
    Clear();
  }
  void TearDown() override {
    host_->BaseSymbolTable = nullptr;
    RenderTest::TearDown();
  }

  void Clear() {
    HBRUSH brush = CreateSolidBrush(kWhite);
    const RECT all{0, 0, 100, 80};
    FillRect(canvas_, &all, brush);
    DeleteObject(brush);
  }
  // The pixel of a drawing point (one unit a pixel, y up from the window's last row).
  COLORREF At(double x, double y) {
    return GetPixel(canvas_, static_cast<int>(std::lround(x)), 78 - static_cast<int>(std::lround(y))) & 0xFFFFFF;
  }
  // Whether the pixel or one of its eight neighbours has the colour: curves pass
  // within a pixel of where they are measured.
  bool Near(double x, double y, COLORREF colour) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (At(x + dx, y + dy) == colour) return true;
    return false;
  }
  int Painted() {
    int n = 0;
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 100; ++x) n += (GetPixel(canvas_, x, y) & 0xFFFFFF) != kWhite;
    return n;
  }
  // Symbol `number` of kind 2 in colour 2 at (50, 40), 40 units a side unless told.
  void Draw(int32_t number, double sizeX = 40, double sizeY = 40, double angle = 0, int32_t kind = 2,
            int32_t color = 2) {
    const double x = 50, y = 40;
    SetTranszform(0, &x, &y, &angle);
    ScreenON();
    SimbolDrawScreen(kind, number, 0, color, 0, &sizeX, &sizeY);
    ScreenOFF();
  }

  BaseSymbolTable table_{};
};

TEST_F(SymbolDrawTest, EveryItemKindDrawsItsShape) {
  struct Probe {
    double x, y;
    bool painted;
  };
  struct Case {
    int32_t number;
    const char* what;
    std::vector<Probe> probes;
  } cases[] = {
      {1, "polyline", {{32, 40, true}, {68, 40, true}, {50, 45, false}, {75, 40, false}}},
      {2, "filled polygon", {{50, 40, true}, {57, 33, true}, {50, 55, false}}},
      {3, "circle", {{70, 40, true}, {30, 40, true}, {50, 60, true}, {50, 40, false}}},
      {4, "filled circle", {{50, 40, true}, {57, 40, true}, {50, 55, false}}},
      // A quarter counter-clockwise from (r, 0) to (0, r): the upper right only.
      {5, "arc", {{64, 54, true}, {36, 26, false}, {50, 40, false}, {64, 26, false}}},
      {6, "sector", {{57, 47, true}, {53, 42, true}, {43, 33, false}, {64, 54, true}}},
      {7, "chord", {{53, 42, false}, {64, 54, true}, {43, 33, false}}},
  };
  for (const Case& c : cases) {
    Clear();
    Draw(c.number);
    for (const Probe& p : c.probes)
      EXPECT_EQ(Near(p.x, p.y, kRed), p.painted) << c.what << " at " << p.x << ", " << p.y;
  }
}

TEST_F(SymbolDrawTest, SizesScaleEachAxisAndTheAngleTurnsClockwise) {
  // Two rays of 20 units from the insertion point: right and up.
  Draw(8, 20, 60);
  EXPECT_EQ(At(59, 40), kRed);
  EXPECT_EQ(At(62, 40), kWhite) << "x size 20 makes the ray 10 long";
  EXPECT_EQ(At(50, 69), kRed);
  EXPECT_EQ(At(50, 72), kWhite) << "y size 60 makes the ray 30 long";

  Clear();
  Draw(8, 40, 40, 90);
  EXPECT_EQ(At(50, 25), kRed) << "the right ray turned down";
  EXPECT_EQ(At(65, 40), kRed) << "the upward ray turned right";
  EXPECT_EQ(At(50, 55), kWhite);
  EXPECT_EQ(At(35, 40), kWhite);
}

TEST_F(SymbolDrawTest, OutOfRangeArgumentsAreReplacedAndSizesWrittenBack) {
  BaseState& s = state();
  s.SymbolAttribSetting.kind = 2;
  s.SymbolAttribSetting.number = 3;
  struct Case {
    int32_t kind, number, color;
    double sizeX, sizeY;
    double wantX, wantY;
    COLORREF colour;
  } cases[] = {
      {6, 1, 2, 40, 40, 40, 40, kRed},            // kind 6: the circle in use
      {2, 0, 2, 40, 40, 40, 40, kRed},            // number 0: the same
      {-1, 37, 2, 40, 40, 40, 40, kRed},
      {2, 3, 40, 40, 40, 40, 40, kBlue},          // an unknown colour is colour 0
      {2, 3, 2, 0, 5000, 1, 1000, kRed},
      {2, 3, 2, -40, -0.5, 1, 1, kRed},           // no size mirrors
  };
  for (const Case& c : cases) {
    Clear();
    const LineAttrib line{3, 7, 5};
    const BrushAttrib brush{2, 9, 11, 1};
    s.ElementLineAttrib = line;
    s.ElementBrushAttrib = brush;
    const double x = 50, y = 40, angle = 0;
    SetTranszform(0, &x, &y, &angle);
    double sizeX = c.sizeX, sizeY = c.sizeY;
    ScreenON();
    SimbolDrawScreen(c.kind, c.number, 99, c.color, 99, &sizeX, &sizeY);
    ScreenOFF();
    EXPECT_EQ(sizeX, c.wantX) << c.sizeX;
    EXPECT_EQ(sizeY, c.wantY) << c.sizeY;
    if (c.wantX == 40) {
      EXPECT_EQ(At(70, 40), c.colour) << c.kind << " " << c.number;
    }
    EXPECT_GT(Painted(), 0);
    EXPECT_EQ(std::memcmp(&s.ElementLineAttrib, &line, sizeof line), 0) << "line attribute restored";
    EXPECT_EQ(std::memcmp(&s.ElementBrushAttrib, &brush, sizeof brush), 0) << "fill attribute restored";
  }
}

TEST_F(SymbolDrawTest, DamagedTablesDrawNothingBeyondTheirEnd) {
  // The overrun is told once in the program's life.
  if (!InAProgramOfItsOwn()) return;
  AutomationLogClear();
  // A missing symbol, and a missing table, draw nothing and say nothing.
  Draw(20);
  host_->BaseSymbolTable = nullptr;
  Draw(1);
  host_->BaseSymbolTable = &table_;
  EXPECT_EQ(Painted(), 0);
  EXPECT_EQ(MessageBoxes(), 0);

  // Start indexes outside the code area.
  for (int16_t start : {int16_t{5000}, int16_t{32767}, int16_t{-7}}) {
    table_.Start[2 * 36 + 20 - 1] = start;
    Draw(20);
    EXPECT_EQ(Painted(), 0) << start;
  }
  // A polyline whose points would run past the code area, right at its end.
  table_.Start[2 * 36 + 20 - 1] = 4990;
  table_.Strokes[4990] = 20000 + 10;
  for (int i = 4991; i < 5000; ++i) table_.Strokes[i] = static_cast<int16_t>(i % 2 ? -M : M);
  Draw(20);
  EXPECT_EQ(Painted(), 0);
  // A polygon count far beyond the table (code 32001), and a symbol without its end
  // code: the items before the end are drawn, nothing after.
  table_.Start[2 * 36 + 20 - 1] = 4980;
  table_.Strokes[4980] = 32001;
  Draw(20);
  EXPECT_EQ(Painted(), 0);
  const int16_t line[] = {20002, -M, 0, M, 0};
  std::memcpy(&table_.Strokes[4995], line, sizeof line);
  table_.Start[2 * 36 + 20 - 1] = 4995;
  Draw(20);
  EXPECT_EQ(At(35, 40), kRed) << "the complete polyline before the end is drawn";
  EXPECT_EQ(MessageBoxes(), 1) << "the overrun is told once";
}

TEST_F(SymbolDrawTest, AnUnknownCodeEndsTheSymbolThereForGood) {
  // Symbol 8 is two rays; its second code word becomes one of no kind.
  const int16_t start = table_.Start[2 * 36 + 8 - 1];
  table_.Strokes[start + 5] = 19500;
  Draw(8);
  EXPECT_EQ(At(65, 40), kRed);
  EXPECT_EQ(At(50, 55), kWhite);
  EXPECT_EQ(table_.Strokes[start + 5], SYMBOL_END);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0), -1);
}

TEST_F(SymbolDrawTest, ItemsLongerThanTheWorkAreaPolylineStayWithinIt) {
  // A zigzag of 400 points across the window, and a polygon of 300.
  SymbolTableBuilder b(&table_, false);
  int xy[800];
  for (int i = 0; i < 400; ++i) {
    xy[2 * i] = -M + i * 50;
    xy[2 * i + 1] = i % 2 ? 1000 : -1000;
  }
  ASSERT_TRUE(b.Begin(3, 1));
  b.Points(xy, 400), b.End();
  ASSERT_TRUE(b.Begin(3, 2));
  b.Points(xy, 300, true), b.End();
  Draw(1, 40, 40, 0, 3);
  EXPECT_EQ(At(31, 40), kRed);
  EXPECT_EQ(At(69, 40), kRed) << "the points after the first 256 are drawn too";
  EXPECT_LE(+state().PointCount, MAX_WORK_POINTS);
  Draw(2, 40, 40, 0, 3);
  EXPECT_LE(+state().PointCount, MAX_WORK_POINTS);
}

TEST_F(SymbolDrawTest, TheWorkAreaSymbolDrawsAtItsInsertionPointOnEachTarget) {
  BaseState& s = state();
  s.ElementSymbolAttrib = SymbolAttrib{2, 3, 0, 2, 0, 20, 20};
  s.SymbolPosition[0] = 30;
  s.SymbolPosition[1] = 30;
  s.SymbolAngle = 0;
  s.Transform = UserTransform{};
  SymDraw(1);
  EXPECT_EQ(At(40, 30), kRed);
  EXPECT_EQ(At(30, 30), kWhite);
  EXPECT_EQ(+s.Transform.level, 0) << "the placement level is taken off again";
}

// Nothing in this process sets identification's search point, so it stays at the
// origin and each case moves the symbol around it instead.
TEST_F(SymbolDrawTest, HitTestMeasuresLinesAndArcsFromTheSearchPoint) {
  struct Case {
    int32_t number;
    double x, y, angle;
    double best;
    int32_t hit;
    double bestAfter;
  } cases[] = {
      {1, 0, 3, 0, 5, 1, 3},          // 3 above a horizontal line
      {1, 0, 3, 0, 2, 0, 2},          // not nearer than the best so far
      {1, 25, 0, 0, 10, 0, 10},       // beyond the line's end: not seen by the segment
      {1, 0, 3, 90, 5, 1, 0},         // turned upright through the point
      {3, 21, 0, 0, 5, 1, 1},         // a full circle of radius 20
      {5, -14.142136, -14.142136, 0, 1, 1, 0},  // on the quarter arc
      {5, 14.142136, 14.142136, 0, 1, 0, 1},    // on its circle, off the arc
      {20, 0, 0, 0, 5, 0, 5},         // no such symbol
  };
  for (const Case& c : cases) {
    SetTranszform(0, &c.x, &c.y, &c.angle);
    double best = c.best;
    EXPECT_EQ(SymbolShapeHit(2, c.number, 0, 2, 0, 40, 40, &best), c.hit) << c.number << " " << c.x;
    EXPECT_NEAR(best, c.bestAfter, 1e-6) << c.number << " " << c.x;
  }
  EXPECT_EQ(SymbolShapeHit(2, 1, 0, 0, 0, 40, 40, nullptr), 0);
}

}  // namespace
