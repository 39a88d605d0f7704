// The drawers of the output device on a bitmap of 10 pixels per millimetre: special
// line patterns with their fallback, dash phases, fills, point symbols and texts.
#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "base_state.h"
#include "drawing_settings.h"
#include "line_pattern_file.h"
#include "output_fixture.h"
#include "record_api.h"
#include "user_transform.h"

namespace {

class DeviceDrawTest : public SampleOutputTest {
 protected:
  void SetUp() override {
    SampleOutputTest::SetUp();
    HDC screen = GetDC(nullptr);
    dc_ = CreateCompatibleDC(screen);
    bitmap_ = CreateCompatibleBitmap(screen, kW, kH);
    ReleaseDC(nullptr, screen);
    SelectObject(dc_, bitmap_);
    Clear();
    OutputState& o = OutputStateRecord;
    o.dc = dc_;
    o.horzRes = kW;
    o.vertRes = kH;
    o.horzSize = kW / 10;
    o.vertSize = kH / 10;
    DrawingSettings& d = *host_->DrawingSettingsRecord;
    d.DrawingScale = 1;
    d.OriginX = d.OriginY = 0;
    SetupDeviceMetrics();
    host_->BaseStateRecord->ColorsInUse[0] = RGB(0, 0, 0);
    o.rateX = o.rateY = 1;
  }
  void TearDown() override {
    OutputStateRecord.dc = nullptr;
    DeleteDC(dc_);
    DeleteObject(bitmap_);
    SampleOutputTest::TearDown();
  }
  void Clear() {
    const RECT all{0, 0, kW, kH};
    FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  }
  bool Ink(int x, int y) { return GetPixel(dc_, x, y) != RGB(255, 255, 255); }
  int InkCount() {
    int n = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) n += Ink(x, y);
    return n;
  }
  // The smallest rectangle around the ink (right and bottom inclusive).
  RECT InkBounds() {
    RECT r{kW, kH, -1, -1};
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        if (Ink(x, y)) r = RECT{std::min<LONG>(r.left, x), std::min<LONG>(r.top, y), std::max<LONG>(r.right, x),
                                std::max<LONG>(r.bottom, y)};
    return r;
  }
  // A text 5 mm high in font slot 0 (Arial) drawn on a cleared bitmap.
  void TextDraw(const char* text, double x, double y, double angle, int32_t alignment, uint8_t translation) {
    Clear();
    DrawingSettings& d = *host_->DrawingSettingsRecord;
    std::memset(d.Fonts, 0, sizeof d.Fonts);
    std::strcpy(d.Fonts[0].Name, "Arial");
    BaseState& s = *host_->BaseStateRecord;
    s.ElementTextAttrib = TextAttrib{};
    s.ElementTextAttrib.height = 5;
    s.ElementTextAttrib.width = 4;
    s.ElementTextAttrib.angle = angle;
    s.ElementTextAttrib.alignment = alignment;
    s.ElementTextAttrib.translation = translation;
    std::strcpy(s.TextCharacters, text);
    s.CharacterCount = static_cast<int32_t>(std::strlen(text));
    s.TextPosition[0] = x;
    s.TextPosition[1] = y;
    DrawTextElementToDevice();
  }
  // A line in millimetres of the paper (drawing scale 1) along the work area.
  void Line(int32_t type, std::initializer_list<double> xy) {
    BaseState& s = *host_->BaseStateRecord;
    s.ElementLineAttrib = LineAttrib{type, 0, 0};
    s.PointCount = int32_t(xy.size() / 2);
    int i = 0;
    for (double v : xy) s.PointList[i / 2][i % 2] = v, ++i;
    DrawPolylineToDevice();
  }
  static constexpr int kW = 800, kH = 200;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
};

TEST_F(DeviceDrawTest, MissingSpecialPatternDrawsDashesWithAQuestionMark) {
  host_->LinePatternTable = nullptr;
  host_->BaseStateRecord->ColorsInUse[0] = RGB(0, 0, 0);
  Line(32, {0, 10, 72, 10});  // y = 10 mm is row 199 - 100
  const int row = kH - 1 - 100;
  EXPECT_TRUE(Ink(150, row));    // inside the first 30 mm dash
  EXPECT_FALSE(Ink(320, row));   // in the gap: the question mark stands above and below
  int mark = 0;
  for (int y = row - 20; y <= row + 20; ++y)
    for (int x = 310; x < 350; ++x) mark += Ink(x, y) && y != row;
  EXPECT_GT(mark, 10);
  EXPECT_TRUE(Ink(400, row));    // the second dash
}

// The base frees its pattern table at its end and reads another at its next start: a
// line drawn after that takes the host's table of the moment, here none, so the fallback.
TEST_F(DeviceDrawTest, ASpecialLineTakesTheHostsPatternTableOfTheMoment) {
  const int row = kH - 1 - 100;
  auto rowInk = [&] {
    std::string ink;
    for (int x = 0; x < kW; ++x) ink += Ink(x, row) ? '#' : '.';
    return ink;
  };
  ASSERT_NE(host_->LinePatternTable, nullptr);
  Line(32, {0, 10, 72, 10});
  const std::string withTable = rowInk();
  Clear();
  host_->LinePatternTable = nullptr;
  RestartSpecialPattern();
  Line(32, {0, 10, 72, 10});
  EXPECT_NE(rowInk(), withTable);
  EXPECT_TRUE(Ink(150, row));
  EXPECT_FALSE(Ink(320, row)) << "the fallback's gap, where its question mark stands";
  EXPECT_TRUE(Ink(400, row));
}

// The built-in dashes come from the graphic base's drawer, stretched by the device's dash
// scale (10 pixels per millimetre: 2.5): a dash of 12 and a gap of 4 table units are 30
// and 10 pixels, dash dot puts a dot of 3 units (7.5 pixels) between them, dots are 4 and
// 4 units; the phase runs on from one segment into the next. Pixels are tried in the
// middle of each run, clear of the pen's ends.
TEST_F(DeviceDrawTest, BuiltInDashesComeFromTheBaseAtTheDevicesScale) {
  ASSERT_DOUBLE_EQ(OutputStateRecord.dashScale, 2.5);
  const int row = kH - 1 - 100;
  struct Case {
    int32_t type;
    std::vector<double> line;          // millimetres along y = 10
    std::vector<std::pair<int, bool>> pixels;  // x, inked
  };
  const Case cases[] = {
      {1, {10, 10, 30, 10}, {{115, true}, {135, false}, {155, true}, {175, false}, {195, true}}},
      {6, {10, 10, 30, 10}, {{115, true}, {135, false}, {155, true}}},
      {3, {10, 10, 30, 10}, {{115, true}, {135, false}, {144, true}, {152, false}, {172, true}, {192, false}}},
      {4, {10, 10, 30, 10}, {{115, true}, {135, false}, {144, true}, {152, false}, {161, true}, {170, false}}},
      {2, {10, 10, 30, 10}, {{105, true}, {115, false}, {125, true}, {135, false}}},
      // The first segment ends 5 pixels into the gap; the second goes on with the gap.
      {1, {10, 10, 13.5, 10, 20, 10}, {{115, true}, {137, false}, {155, true}, {175, false}}},
  };
  for (const Case& c : cases) {
    Clear();
    RestartDashPattern();
    BaseState& st = *host_->BaseStateRecord;
    st.ElementLineAttrib = LineAttrib{c.type, 0, 0};
    st.PointCount = int32_t(c.line.size() / 2);
    for (size_t i = 0; i < c.line.size(); ++i) st.PointList[i / 2][i % 2] = c.line[i];
    DrawPolylineToDevice();
    for (const auto& [x, inked] : c.pixels)
      EXPECT_EQ(Ink(x, row), inked) << "type " << c.type << " points " << c.line.size() / 2 << " x " << x;
  }
}

TEST_F(DeviceDrawTest, SpecialLineShorterThanItsDashIsSolidAndPhaseCarriesOver) {
  host_->LinePatternTable = nullptr;
  Line(32, {0, 10, 20, 10});
  EXPECT_EQ(OutputStateRecord.patternSegment, 0);
  EXPECT_DOUBLE_EQ(OutputStateRecord.patternPhase, 20);
  for (int x = 5; x < 195; x += 10) EXPECT_TRUE(Ink(x, kH - 1 - 100)) << x;
}

TEST_F(DeviceDrawTest, NothingFromAPointPolylineOrAPatternBeyondTheTable) {
  Line(0, {10, 10});
  EXPECT_EQ(InkCount(), 0);
  BaseState& s = *host_->BaseStateRecord;
  s.ElementBrushAttrib = BrushAttrib{2, 0, 112, 0};
  s.PointCount = 4;
  const double square[4][2] = {{1, 1}, {20, 1}, {20, 15}, {1, 15}};
  std::memcpy(s.PointList, square, sizeof square);
  FillHatchedPolygon();
  EXPECT_EQ(InkCount(), 0);
  // Three points whose first and last coincide are no polygon.
  s.ElementBrushAttrib = BrushAttrib{0, 0, 0, 0};
  const double flat[3][2] = {{1, 1}, {20, 15}, {1, 1}};
  std::memcpy(s.PointList, flat, sizeof flat);
  s.PointCount = 3;
  FillHatchedPolygon();
  EXPECT_EQ(InkCount(), 0);
  // The closed square fills.
  std::memcpy(s.PointList, square, sizeof square);
  s.PointList[4][0] = 1, s.PointList[4][1] = 1;
  s.PointCount = 5;
  FillHatchedPolygon();
  EXPECT_TRUE(Ink(100, kH - 1 - 80));
}

// The copy's own fill: the polygon as it stands (a point on a straight edge stays in the
// work area, where the engine's fill drops it), nothing outside the page or for a pattern
// beyond the table, white over what lies below, hatching that leaves the ground between.
TEST_F(DeviceDrawTest, TheCopysOwnFillTakesThePolygonAsItStands) {
  BaseState& s = *host_->BaseStateRecord;
  const double square[5][2] = {{1, 1}, {10, 1}, {20, 1}, {20, 15}, {1, 15}};
  auto Square = [&](double dx, BrushAttrib brush) {
    s.ElementBrushAttrib = brush;
    s.PointCount = 5;
    for (int i = 0; i < 5; ++i) s.PointList[i][0] = square[i][0] + dx, s.PointList[i][1] = square[i][1];
  };
  Square(0, BrushAttrib{0, 0, 0, 0});
  FillHatchedPolygon();
  EXPECT_EQ(s.PointCount, 4) << "the engine's fill drops the point on the edge";
  Clear();
  OutputStateRecord.filledPolygon = FilledPolygonDraw;
  Square(0, BrushAttrib{0, 0, 0, 0});
  FillHatchedPolygon();
  EXPECT_EQ(s.PointCount, 5);
  EXPECT_TRUE(Ink(100, kH - 1 - 80));
  const int solid = InkCount();
  Square(0, BrushAttrib{3, 0, 0, 0});
  FillHatchedPolygon();
  EXPECT_EQ(InkCount(), 0) << "white over the square";
  Clear();
  Square(-40, BrushAttrib{0, 0, 0, 0});
  FillHatchedPolygon();
  Square(0, BrushAttrib{2, 0, 112, 0});
  FillHatchedPolygon();
  EXPECT_EQ(InkCount(), 0);
  Square(0, BrushAttrib{1, 0, 0, 0});
  FillHatchedPolygon();
  EXPECT_GT(InkCount(), 0);
  EXPECT_LT(InkCount(), solid) << "the hatching leaves the ground between its lines";
  OutputStateRecord.filledPolygon = nullptr;
}

// A circle of 5 mm radius at (20, 10) mm: on the device 50 pixels round (200, 99). The
// screen's view says nothing about the paper: while the screen shows a whole sheet in
// few pixels (a large scale), the circle and the filled circle still print round.
TEST_F(DeviceDrawTest, CirclesPrintRoundWhateverTheScreenShows) {
  BaseState& s = *host_->BaseStateRecord;
  s.XScale = 297;
  auto near = [&](int x, int y) {
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx)
        if (Ink(x + dx, y + dy)) return true;
    return false;
  };
  const ArcBlock circle{15, 5, 25, 15, 25, 10, 25, 10};
  s.ElementLineAttrib = LineAttrib{0, 0, 0};
  s.Arc = circle;
  DrawArcToDevice();
  const RECT box = InkBounds();
  EXPECT_NEAR(box.left, 150, 2);
  EXPECT_NEAR(box.right, 250, 2);
  EXPECT_NEAR(box.top, 49, 2);
  EXPECT_NEAR(box.bottom, 149, 2);
  EXPECT_TRUE(near(235, 64)) << "the outline at 45 degrees lies on the circle";
  EXPECT_FALSE(near(225, 74)) << "not on a diamond's side";
  EXPECT_FALSE(Ink(200, 99));

  Clear();
  s.ElementBrushAttrib = BrushAttrib{};
  s.Arc = circle;
  FillArcToDevice();
  EXPECT_TRUE(Ink(200, 99));
  EXPECT_TRUE(Ink(231, 68)) << "inside the circle at 45 degrees";
  EXPECT_FALSE(Ink(239, 60)) << "outside it";
  EXPECT_NEAR(InkBounds().left, 150, 2);
}

TEST_F(DeviceDrawTest, UnknownSymbolDrawsKindZeroNumberOne) {
  BaseState& s = *host_->BaseStateRecord;
  const double zero = 0;
  SetTranszform(0, &zero, &zero, &zero);
  const double x = 20, y = 10, angle = 0;
  SetTranszform(1, &x, &y, &angle);
  DrawPointSymbolToDevice(7, 3, 0, 0, 2, 10, 10);
  const int unknown = InkCount();
  EXPECT_GT(unknown, 0);
  Clear();
  SetTranszform(1, &x, &y, &angle);
  DrawPointSymbolToDevice(0, 1, 0, 0, 2, 10, 10);
  EXPECT_EQ(InkCount(), unknown);
  (void)s;
}

// A page's records are placed by the page's transformation; a point symbol among them
// is placed by its own on top of it, and the records after it are not.
TEST_F(DeviceDrawTest, TheRecordsAfterAPointSymbolArePlacedByThePageAgain) {
  BaseState& s = *host_->BaseStateRecord;
  const double zero = 0;
  SetTranszform(0, &zero, &zero, &zero);
  s.SymbolPosition[0] = 40;
  s.SymbolPosition[1] = 10;
  s.SymbolAngle = 0;
  s.ElementSymbolAttrib = SymbolAttrib{};
  s.ElementSymbolAttrib.number = 1;
  s.ElementSymbolAttrib.sizeX = s.ElementSymbolAttrib.sizeY = 10;
  SymbolRecordToDevice();
  EXPECT_EQ(s.Transform.level, 0);
  Clear();
  s.PointCount = 2;
  s.PointList[0][0] = 5, s.PointList[0][1] = 5;
  s.PointList[1][0] = 15, s.PointList[1][1] = 5;
  LineTranszformacio();
  Line(0, {s.PointList[0][0], s.PointList[0][1], s.PointList[1][0], s.PointList[1][1]});
  const RECT ink = InkBounds();
  EXPECT_LE(ink.left, 52) << "the line starts 5 mm in, not moved by the symbol's 40 mm";
  EXPECT_GE(ink.right, 148);
  EXPECT_LE(ink.right, 152);
}

TEST_F(DeviceDrawTest, UpsideDownTextCoversTheSamePlaceReadingLeftToRight) {
  BaseState& s = *host_->BaseStateRecord;
  TextDraw("TARVO", 40, 10, 0, 4, 0);
  const RECT upright = InkBounds();
  TextDraw("TARVO", 40, 10, 180, 4, 0);
  const RECT turned = InkBounds();
  ASSERT_LT(upright.left, upright.right);
  EXPECT_NEAR(turned.left, upright.left, 6);
  EXPECT_NEAR(turned.right, upright.right, 6);
  // A text higher than the page is left out.
  Clear();
  s.ElementTextAttrib.angle = 0;
  s.ElementTextAttrib.height = 500;
  DrawTextElementToDevice();
  EXPECT_EQ(InkCount(), 0);
}

TEST_F(DeviceDrawTest, TranslationsAreDrawnInLinesUnderTheText) {
  auto rows = [&](int32_t mode, uint8_t translation) {
    DictionaryOn dictionary(host_.get(), mode, 1.0);
    TextDraw("Kapocs", 10, 15, 0, 0, translation);
    return InkBounds();
  };
  const RECT alone = rows(1 | 4, 0);  // the text takes no part in the translation
  ASSERT_LT(alone.top, alone.bottom);
  // The text and its translation: two lines, the second 0.9 heights and the 1 mm gap
  // (55 pixels) lower.
  const RECT both = rows(1 | 4, 1);
  EXPECT_NEAR(both.top, alone.top, 2);
  EXPECT_NEAR(both.bottom, alone.bottom + 55, 6);
  // Only the translation: on paper it takes the text's own place.
  const RECT translated = rows(1 | 2 | 4, 1);
  EXPECT_NEAR(translated.top, alone.top, 3);
  EXPECT_NEAR(translated.bottom, alone.bottom, 3);
  const BaseState& s = *host_->BaseStateRecord;
  EXPECT_EQ(std::string(s.TextCharacters, size_t(s.CharacterCount)), "Clamp");
}

TEST_F(DeviceDrawTest, PictureIsDrawnOnlyWhereItMeetsThePage) {
  BaseState& s = *host_->BaseStateRecord;
  std::memset(&s.Picture, 0, sizeof s.Picture);
  std::strcpy(s.Picture.name, kSamplePictureName);
  s.Picture.width = 20;
  s.Picture.height = 17.5;
  s.Picture.refX = 5000;
  s.Picture.refY = 5000;
  DrawPictureToDevice();
  EXPECT_EQ(InkCount(), 0);
  s.Picture.refX = 10;
  s.Picture.refY = 2;
  DrawPictureToDevice();
  // The warning sign: its dark border covers the paper, its white ground lets it show.
  EXPECT_GT(InkCount(), 200);
  EXPECT_FALSE(Ink(50, 10));
}

TEST_F(DeviceDrawTest, AbortProcStopsTheJobOnlyThroughItsDialog) {
  OutputStateRecord.progressWindow = nullptr;
  OutputStateRecord.abortFlag = 1;
  EXPECT_TRUE(AbortProc(dc_, 0));
  OutputStateRecord.progressWindow = host_->MainWindowHandle ? host_->MainWindowHandle : GetDesktopWindow();
  EXPECT_FALSE(AbortProc(dc_, 0));
  OutputStateRecord.abortFlag = 0;
  EXPECT_TRUE(AbortProc(dc_, 0));
  OutputStateRecord.progressWindow = nullptr;
}

}  // namespace
