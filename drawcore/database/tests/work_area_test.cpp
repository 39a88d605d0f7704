// The element work area: setters and getters, their clamps, attribute comparisons, the
// point history, background contrast, and every element type through a record and back.
#include "drawing_fixture.h"

namespace {

using WorkArea = DrawingTest;

TEST_F(WorkArea, CountsAreClampedToWhatARecordHolds) {
  std::vector<double> pts(600);
  for (size_t i = 0; i < pts.size(); ++i) pts[i] = static_cast<double>(i);
  SetLine(nullptr, 300, pts.data());
  int32_t n = 0;
  std::vector<double> out(600, -1.0);
  GetLine(nullptr, &n, out.data());
  EXPECT_EQ(n, 255);
  EXPECT_EQ(out[509], 509.0);
  EXPECT_EQ(out[510], -1.0);
  SetLine(nullptr, -4, pts.data());
  GetLine(nullptr, &n, nullptr);
  EXPECT_EQ(n, 0);

  const std::string text(200, 'k');
  const double pos[2] = {1, 2};
  SetText(nullptr, 200, pos, text.data());
  char chars[200];
  GetText(nullptr, &n, nullptr, chars);
  EXPECT_EQ(n, 128);
  SetText(nullptr, -1, pos, text.data());
  GetText(nullptr, &n, nullptr, chars);
  EXPECT_EQ(n, 0);
}

TEST_F(WorkArea, AttributeComparisonsAreByteWise) {
  TextAttrib a{};
  a.height = 2.5;
  EXPECT_EQ(IsDiffrentTextAttrib(&a, &a), 0);
  TextAttrib b = a;
  b.angle = 90.0;
  EXPECT_EQ(IsDiffrentTextAttrib(&a, &b), 1);
  b = a;
  b.color = 0x100;  // a high byte that a record does not keep
  EXPECT_EQ(IsDiffrentTextAttrib(&a, &b), 1);
  SymbolAttrib s{1, 2, 3, 4, 5, 6.0, 7.0};
  SymbolAttrib t = s;
  EXPECT_EQ(IsDiffrentSymbolAttrib(&s, &t), 0);
  t.sizeY = 7.5;
  EXPECT_EQ(IsDiffrentSymbolAttrib(&s, &t), 1);
}

TEST_F(WorkArea, SettingsAndPointHistory) {
  LineAttrib l{5, 6, 7};
  PutLineAttrib(&l);
  LineAttrib lo{};
  GetLineAttrib(&lo);
  EXPECT_EQ(lo.width, 7);
  TextAttrib t{};
  t.fontSlot = 3;
  PutTextAttrib(&t);
  TextAttrib to{};
  GetTextAttrib(&to);
  EXPECT_EQ(to.fontSlot, 3);

  for (int i = 0; i < 8; ++i) state().PointHistory[i] = i + 0.5;
  state().PointStatus = 200;
  double out[8];
  EXPECT_EQ(GetPoint(out), 200);
  EXPECT_EQ(out[0], 0.5);
  EXPECT_EQ(out[7], 7.5);
}

TEST_F(WorkArea, ContrastAgainstTheBackground) {
  struct Case {
    uint32_t background, color, expected;
  } cases[] = {
      {0x000000, 0x101010, 0xEFEFEF},  // dark on dark: inverted
      {0xFFFFFF, 0xF0F0F0, 0x0F0F0F},  // light on light: inverted
      {0x000000, 0x10FF10, 0x10FF10},  // one channel contrasts
      {0x808080, 0x101010, 0x101010},  // background in the middle
      {0x000000, 0x101080, 0x101080},  // not every channel close
  };
  for (const Case& c : cases) {
    state().BackgroundColor = c.background;
    EXPECT_EQ(ContrastColorToBackground(c.color), c.expected) << std::hex << c.color;
  }
  state().BackgroundColor = 0;
}

// Fields of packed blocks are compared as values (+x): gtest binds references.
// Each element type written from the work area and read back into an emptied one.
TEST_F(WorkArea, EveryTypeSurvivesARecord) {
  LineAttrib line{1, 2, 3};
  BrushAttrib brush{1, 9, 44, 1};
  double arc[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  SetArc(&line, arc);
  SetBrush(&brush);
  EllipseBlock e{1, 10.0, 11.0, 5.0, 0.5, 0.25, 0.1, 3.0};
  state().Ellipse = e;
  PictureBlock pic{};
  std::strcpy(pic.name, "alaprajz.bmp");
  pic.width = 40.0;
  pic.angle = 30.0;
  pic.extraY = 99.0;
  pic.tail[7] = 0xAB;
  state().Picture = pic;
  const uint8_t types[] = {REC_ARC, REC_FILLED_ARC, REC_ELLIPSE, REC_FILLED_ELLIPSE, REC_PICTURE};
  for (uint8_t t : types) ASSERT_EQ(record_write(t), 1) << int(t);

  state().Arc = ArcBlock{};
  state().Ellipse = EllipseBlock{};
  state().Picture = PictureBlock{};
  const BrushAttrib none{};
  SetBrush(&none);
  const std::vector<int32_t> all = Walk();
  ASSERT_EQ(all.size(), 5u);
  for (size_t i = 0; i < all.size(); ++i) {
    set_record_adress(all[i]);
    record_data_read(types[i]);
  }
  double arcOut[8];
  LineAttrib lineOut{};
  GetArc(&lineOut, arcOut);
  EXPECT_EQ(arcOut[7], 8.0);
  EXPECT_EQ(lineOut.width, 3);
  BrushAttrib brushOut{};
  GetBrush(&brushOut);
  EXPECT_EQ(brushOut.pattern, 44);
  EXPECT_EQ(brushOut.arcFillMode, 1);
  const EllipseBlock eo = state().Ellipse;
  EXPECT_EQ(eo.flags, 1);
  EXPECT_EQ(+eo.endAngle, 3.0);
  const PictureBlock po = state().Picture;
  EXPECT_STREQ(po.name, "alaprajz.bmp");
  EXPECT_EQ(+po.angle, 30.0);
  EXPECT_EQ(+po.extraY, 99.0);
  EXPECT_EQ(po.tail[7], 0xAB);
}

TEST_F(WorkArea, ShortPictureRecordIsConverted) {
  // A 134-byte record of the earlier form: 14-byte name, width, height, x, y.
  ASSERT_EQ(WriteText(1, std::string(75, 'p')), 1);
  const int32_t at = Walk().back();
  uint8_t* r = set_record_adress(at) - 11;
  ASSERT_EQ(r[0] | (r[1] << 8), 134);
  r[3] = REC_PICTURE;
  std::memset(r + 11, 0, 120);
  std::memcpy(r + 11, "regi.bmp", 8);
  const double v[4] = {12.0, 8.0, 100.0, 200.0};
  std::memcpy(r + 11 + 14, v, sizeof(v));
  state().Picture.angle = 77.0;
  set_record_adress(at);
  record_data_read(REC_PICTURE);
  const PictureBlock p = state().Picture;
  EXPECT_STREQ(p.name, "regi.bmp");
  EXPECT_STREQ(p.nameCopy, "regi.bmp");
  EXPECT_EQ(+p.width, 12.0);
  EXPECT_EQ(+p.refY, 200.0);
  EXPECT_EQ(+p.unrotatedWidth, 12.0);
  EXPECT_EQ(+p.unrotatedHeight, 8.0);
  EXPECT_EQ(+p.extraX, 100.0);
  EXPECT_EQ(+p.extraY, 200.0);
  EXPECT_EQ(+p.angle, 0.0);
}

// A count byte larger than the record's length is held to the record.
TEST_F(WorkArea, CountBytesBeyondTheRecordAreNotFollowed) {
  ASSERT_EQ(WriteLine(1, 3, 1.0), 1);
  ASSERT_EQ(WriteText(1, "abc"), 1);
  const std::vector<int32_t> all = Walk();
  (set_record_adress(all[0]) - 11)[11] = 200;
  (set_record_adress(all[1]) - 11)[11] = 120;
  set_record_adress(all[0]);
  record_data_read(REC_POLYLINE);
  int32_t n = 0;
  GetLine(nullptr, &n, nullptr);
  EXPECT_EQ(n, 3);
  set_record_adress(all[1]);
  record_data_read(REC_TEXT);
  GetText(nullptr, &n, nullptr, nullptr);
  EXPECT_EQ(n, 3);
}

}  // namespace
