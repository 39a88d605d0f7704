// Lines and figures: GDI's pixel rules, mix modes, pens and clipping.
#include <algorithm>
#include <iterator>

#include "gdi_fixture.h"

namespace {

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);

TEST(Lines, LineToLeavesOutItsLastPixelInEveryDirection) {
  struct Case {
    POINT to;
    int pixels;
  } cases[] = {{{22, 12}, 10}, {{12, 22}, 10}, {{2, 12}, 10}, {{12, 2}, 10}, {{19, 16}, 7}, {{7, 7}, 5}};
  for (const Case& c : cases) {
    MemoryCanvas canvas(24, 24);
    MoveToEx(canvas.dc(), 12, 12, nullptr);
    LineTo(canvas.dc(), c.to.x, c.to.y);
    EXPECT_EQ(canvas.Count(kBlack), c.pixels) << c.to.x << "," << c.to.y << "\n" << canvas.Picture(kBlack);
    EXPECT_EQ(GetPixel(canvas.dc(), 12, 12), kBlack);
    EXPECT_EQ(GetPixel(canvas.dc(), c.to.x, c.to.y), kWhite);
    POINT at;
    GetCurrentPositionEx(canvas.dc(), &at);
    EXPECT_EQ(at.x, c.to.x);
  }
}

TEST(Lines, ViewportOriginMovesDrawing) {
  MemoryCanvas canvas(10, 10);
  SetViewportOrgEx(canvas.dc(), 3, 4, nullptr);
  SetPixel(canvas.dc(), 1, 1, kBlack);
  SetViewportOrgEx(canvas.dc(), 0, 0, nullptr);
  EXPECT_EQ(GetPixel(canvas.dc(), 4, 5), kBlack);
  SetWindowOrgEx(canvas.dc(), 4, 5, nullptr);
  EXPECT_EQ(GetPixel(canvas.dc(), 8, 10), kBlack);
}

TEST(Lines, PolylineSegmentsMeetWithoutGapsOrOverlap) {
  MemoryCanvas canvas(20, 20);
  SetROP2(canvas.dc(), R2_NOT);
  const POINT square[] = {{2, 2}, {12, 2}, {12, 12}, {2, 12}, {2, 2}};
  Polyline(canvas.dc(), square, 5);
  // Inverted once each: a pixel drawn twice would be white again.
  EXPECT_EQ(canvas.Count(kBlack), 40) << canvas.Picture(kBlack);
}

// PolyPolyline draws each of its polylines as Polyline would, with a thin or a wide
// pen, solid or dashed, clipped or not, and neither reads nor moves the current position.
TEST(Lines, PolyPolylineDrawsEachPolylineAsPolylineDoes) {
  const POINT points[] = {{1, 1}, {14, 1},             // a level run
                          {14, 3}, {2, 3},             // the same leftwards
                          {3, 5}, {3, 14}, {12, 9},    // a bend
                          {0, 12}, {19, 12}};          // across the clip's edge
  const DWORD counts[] = {2, 2, 3, 2};
  struct Case {
    int style, width;
    bool clipped;
  } cases[] = {{PS_SOLID, 0, false}, {PS_SOLID, 0, true}, {PS_DOT, 0, false}, {PS_SOLID, 3, false}};
  for (const Case& c : cases) {
    MemoryCanvas one(20, 16), each(20, 16);
    for (HDC dc : {one.dc(), each.dc()}) {
      SelectObject(dc, CreatePen(c.style, c.width, kBlack));
      SetROP2(dc, R2_NOT);  // a pixel drawn twice shows white again
      if (c.clipped) IntersectClipRect(dc, 0, 0, 16, 16);
      MoveToEx(dc, 7, 7, nullptr);
    }
    ASSERT_TRUE(PolyPolyline(one.dc(), points, counts, 4));
    for (size_t i = 0, k = 0; i < std::size(counts); k += counts[i++]) Polyline(each.dc(), points + k, int(counts[i]));
    EXPECT_EQ(one.Picture(kBlack), each.Picture(kBlack)) << c.style << " " << c.width << " " << c.clipped;
    EXPECT_GT(one.Count(kBlack), 30);
    POINT at{};
    GetCurrentPositionEx(one.dc(), &at);
    EXPECT_EQ(at.x, 7);
    EXPECT_EQ(at.y, 7);
    DeleteObject(SelectObject(one.dc(), GetStockObject(BLACK_PEN)));
    DeleteObject(SelectObject(each.dc(), GetStockObject(BLACK_PEN)));
  }
  MemoryCanvas canvas(8, 8);
  const DWORD single[] = {2, 1};
  EXPECT_FALSE(PolyPolyline(canvas.dc(), points, single, 2));
  EXPECT_FALSE(PolyPolyline(canvas.dc(), points, counts, 0));
  EXPECT_FALSE(PolyPolyline(canvas.dc(), nullptr, counts, 1));
  EXPECT_EQ(canvas.Count(kBlack), 0);
}

TEST(Figures, RectangleExcludesRightAndBottomEdges) {
  MemoryCanvas canvas(16, 16);
  SelectObject(canvas.dc(), GetStockObject(NULL_BRUSH));
  Rectangle(canvas.dc(), 2, 3, 10, 8);
  EXPECT_EQ(canvas.Picture(kBlack),
            "................\n"
            "................\n"
            "................\n"
            "..########......\n"
            "..#......#......\n"
            "..#......#......\n"
            "..#......#......\n"
            "..########......\n"
            "................\n"
            "................\n"
            "................\n"
            "................\n"
            "................\n"
            "................\n"
            "................\n"
            "................\n");
}

TEST(Figures, RectangleFillAndNullPenSizes) {
  MemoryCanvas canvas(16, 16);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  HGDIOBJ oldBrush = SelectObject(canvas.dc(), red);
  Rectangle(canvas.dc(), 0, 0, 6, 6);
  EXPECT_EQ(canvas.Count(RGB(255, 0, 0)), 16);  // inside the one-pixel frame
  EXPECT_EQ(canvas.Count(kBlack), 20);
  canvas.Clear(kWhite);
  SelectObject(canvas.dc(), GetStockObject(NULL_PEN));
  Rectangle(canvas.dc(), 0, 0, 6, 6);
  EXPECT_EQ(canvas.Count(RGB(255, 0, 0)), 25);  // one pixel less each way
  SelectObject(canvas.dc(), oldBrush);
  DeleteObject(red);
}

// A wide pen's ring and the brush inside it cover the pen's outer box, each pixel
// painted once: inverted once, no pixel turns white again; a ring without room for an
// inside is the whole box.
TEST(Figures, WidePenRectangleRingAndInsidePaintEachPixelOnce) {
  struct Case {
    RECT box;
    int width;
    int ring, inside;  // pixels of the pen and of the brush
  } cases[] = {
      {{2, 2, 12, 12}, 3, 108, 36},  // outer 1..13, inside 4..10
      {{2, 2, 12, 8}, 5, 140, 0},    // outer 0..14 x 0..10: the ring meets itself
      {{3, 3, 5, 5}, 3, 16, 0},      // smaller than the pen
  };
  for (const Case& c : cases) {
    MemoryCanvas canvas(16, 16);
    HDC dc = canvas.dc();
    HPEN pen = CreatePen(PS_SOLID, c.width, kBlack);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    HGDIOBJ oldPen = SelectObject(dc, pen), oldBrush = SelectObject(dc, red);
    Rectangle(dc, c.box.left, c.box.top, c.box.right, c.box.bottom);
    EXPECT_EQ(canvas.Count(kBlack), c.ring) << c.width << "\n" << canvas.Picture(kBlack);
    EXPECT_EQ(canvas.Count(RGB(255, 0, 0)), c.inside) << c.width;
    canvas.Clear(kWhite);
    SetROP2(dc, R2_NOT);
    Rectangle(dc, c.box.left, c.box.top, c.box.right, c.box.bottom);
    EXPECT_EQ(canvas.Count(kBlack), c.ring + c.inside) << c.width << "\n" << canvas.Picture(kBlack);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(red);
  }
}

TEST(Figures, InvertingTwiceRestoresEveryPixel) {
  MemoryCanvas canvas(64, 48);
  // A background of many colours, so that any inexact mix would show.
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) SetPixel(canvas.dc(), x, y, RGB(x * 4, y * 5, (x * y) & 0xFF));
  const std::vector<COLORREF> before = canvas.Pixels();
  HDC dc = canvas.dc();
  HPEN wide = CreatePen(PS_SOLID, 3, RGB(10, 20, 30));
  HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, RGB(200, 0, 0));
  const POINT star[] = {{5, 40}, {30, 2}, {55, 40}, {2, 15}, {60, 15}};
  auto drawAll = [&] {
    MoveToEx(dc, 1, 1, nullptr);
    LineTo(dc, 60, 45);
    Rectangle(dc, 3, 3, 40, 30);
    Ellipse(dc, 10, 5, 50, 40);
    Polygon(dc, star, 5);
    Arc(dc, 5, 5, 45, 45, 45, 25, 5, 25);
    Pie(dc, 20, 10, 60, 46, 60, 10, 20, 10);
    RoundRect(dc, 8, 8, 56, 40, 12, 12);
    HGDIOBJ old = SelectObject(dc, wide);
    LineTo(dc, 3, 40);
    Ellipse(dc, 0, 0, 30, 20);
    SelectObject(dc, old);
  };
  for (int rop : {R2_NOT, R2_XORPEN, R2_NOTXORPEN}) {
    SetROP2(dc, rop);
    HGDIOBJ oldBrush = SelectObject(dc, hatch);
    drawAll();
    ASSERT_NE(canvas.Pixels(), before) << rop;
    drawAll();
    SelectObject(dc, oldBrush);
    EXPECT_EQ(canvas.Pixels(), before) << "mix mode " << rop;
  }
  DeleteObject(wide);
  DeleteObject(hatch);
}

TEST(Figures, MixModesCombinePenAndScreen) {
  struct Case {
    int rop;
    COLORREF expected;
  } cases[] = {
      {R2_COPYPEN, RGB(0xF0, 0x0F, 0x33)},     {R2_NOT, RGB(0xA5, 0x3C, 0x0F)},
      {R2_XORPEN, RGB(0xAA, 0xCC, 0xC3)},      {R2_MASKPEN, RGB(0x50, 0x03, 0x30)},
      {R2_MASKPENNOT, RGB(0xA0, 0x0C, 0x03)},  {R2_NOTXORPEN, RGB(0x55, 0x33, 0x3C)},
      {R2_MERGEPEN, RGB(0xFA, 0xCF, 0xF3)},    {R2_BLACK, RGB(0, 0, 0)},
      {R2_WHITE, RGB(255, 255, 255)},           {R2_NOP, RGB(0x5A, 0xC3, 0xF0)},
  };
  for (const Case& c : cases) {
    MemoryCanvas canvas(4, 4);
    canvas.Clear(RGB(0x5A, 0xC3, 0xF0));
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0xF0, 0x0F, 0x33));
    HGDIOBJ old = SelectObject(canvas.dc(), pen);
    SetROP2(canvas.dc(), c.rop);
    MoveToEx(canvas.dc(), 0, 1, nullptr);
    LineTo(canvas.dc(), 4, 1);
    EXPECT_EQ(GetPixel(canvas.dc(), 2, 1), c.expected) << "mix mode " << c.rop;
    SelectObject(canvas.dc(), old);
    DeleteObject(pen);
  }
}

TEST(Pens, DashStylesAndOpaqueGaps) {
  struct Case {
    int style;
    const char* row;
  } cases[] = {
      {PS_DOT, "###...###...###...###...###...##"},
      {PS_DASH, "##################......########"},
      {PS_DASHDOT, "#########......###......########"},
      {PS_DASHDOTDOT, "#########...###...###...########"},
      {PS_NULL, "................................"},
  };
  for (const Case& c : cases) {
    MemoryCanvas canvas(32, 3);
    HPEN pen = CreatePen(c.style, 1, kBlack);
    HGDIOBJ old = SelectObject(canvas.dc(), pen);
    SetBkMode(canvas.dc(), TRANSPARENT);
    MoveToEx(canvas.dc(), 0, 1, nullptr);
    LineTo(canvas.dc(), 32, 1);
    const std::string picture = canvas.Picture(kBlack);
    EXPECT_EQ(picture.substr(33, 32), c.row) << "style " << c.style;
    SelectObject(canvas.dc(), old);
    DeleteObject(pen);
  }
  // In opaque mode the gaps take the background colour.
  MemoryCanvas canvas(12, 1);
  HPEN dot = CreatePen(PS_DOT, 1, kBlack);
  SelectObject(canvas.dc(), dot);
  SetBkColor(canvas.dc(), RGB(0, 0, 255));
  LineTo(canvas.dc(), 12, 0);
  EXPECT_EQ(canvas.Picture(RGB(0, 0, 255)), "...###...###\n");
  SelectObject(canvas.dc(), GetStockObject(BLACK_PEN));
  DeleteObject(dot);
}

TEST(Pens, WidthsAndInsideFrame) {
  MemoryCanvas canvas(30, 30);
  HPEN wide = CreatePen(PS_SOLID, 5, kBlack);
  SelectObject(canvas.dc(), wide);
  MoveToEx(canvas.dc(), 5, 15, nullptr);
  LineTo(canvas.dc(), 25, 15);
  // Five pixels thick across the middle of the line.
  for (int y = 11; y < 20; ++y) EXPECT_EQ(GetPixel(canvas.dc(), 15, y), (y >= 13 && y <= 17) ? kBlack : kWhite) << y;
  canvas.Clear(kWhite);
  HPEN frame = CreatePen(PS_INSIDEFRAME, 4, kBlack);
  SelectObject(canvas.dc(), frame);
  SelectObject(canvas.dc(), GetStockObject(NULL_BRUSH));
  Rectangle(canvas.dc(), 5, 5, 25, 25);
  EXPECT_EQ(GetPixel(canvas.dc(), 4, 10), kWhite);
  EXPECT_EQ(GetPixel(canvas.dc(), 5, 10), kBlack);
  EXPECT_EQ(GetPixel(canvas.dc(), 8, 10), kBlack);
  EXPECT_EQ(GetPixel(canvas.dc(), 9, 10), kWhite);
  EXPECT_EQ(GetPixel(canvas.dc(), 24, 10), kBlack);
  EXPECT_EQ(GetPixel(canvas.dc(), 25, 10), kWhite);
  SelectObject(canvas.dc(), GetStockObject(BLACK_PEN));
  DeleteObject(wide);
  DeleteObject(frame);
}

TEST(Figures, EllipseStaysInsideItsBoxAndIsSymmetric) {
  MemoryCanvas canvas(24, 24);
  SelectObject(canvas.dc(), GetStockObject(BLACK_BRUSH));
  Ellipse(canvas.dc(), 2, 2, 22, 22);
  int count = 0;
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x) {
      const bool black = GetPixel(canvas.dc(), x, y) == kBlack;
      count += black;
      if (x < 2 || y < 2 || x >= 22 || y >= 22) {
        EXPECT_FALSE(black) << x << "," << y;
      }
      EXPECT_EQ(black, GetPixel(canvas.dc(), 23 - x, y) == kBlack) << x << "," << y;
      EXPECT_EQ(black, GetPixel(canvas.dc(), y, x) == kBlack) << x << "," << y;
    }
  EXPECT_NEAR(count, 314, 20);  // pi r^2 with r = 10
}

TEST(Clipping, IntersectAndExcludeLimitDrawing) {
  MemoryCanvas canvas(20, 20);
  IntersectClipRect(canvas.dc(), 5, 5, 15, 15);
  ExcludeClipRect(canvas.dc(), 8, 8, 12, 12);
  SelectObject(canvas.dc(), GetStockObject(BLACK_BRUSH));
  PatBlt(canvas.dc(), 0, 0, 20, 20, PATCOPY);
  EXPECT_EQ(canvas.Count(kBlack), 100 - 16);
  EXPECT_EQ(GetPixel(canvas.dc(), 10, 10), CLR_INVALID);  // outside the clip
  RECT box;
  EXPECT_EQ(GetClipBox(canvas.dc(), &box), COMPLEXREGION);
  EXPECT_EQ(box.left, 5);
  EXPECT_EQ(box.bottom, 15);

  SelectClipRgn(canvas.dc(), nullptr);
  canvas.Clear(kWhite);
  HRGN region = CreateRectRgn(0, 0, 3, 3);
  SelectClipRgn(canvas.dc(), region);
  DeleteObject(region);  // the DC keeps its own copy
  SetPixel(canvas.dc(), 1, 1, kBlack);
  SetPixel(canvas.dc(), 4, 4, kBlack);
  SelectClipRgn(canvas.dc(), nullptr);
  EXPECT_EQ(canvas.Count(kBlack), 1);
}

TEST(Regions, CombineGivesDisjointRectangles) {
  HRGN a = CreateRectRgn(0, 0, 10, 10);
  HRGN b = CreateRectRgn(5, 5, 15, 15);
  HRGN out = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(CombineRgn(out, a, b, RGN_OR), COMPLEXREGION);
  EXPECT_TRUE(PtInRegion(out, 12, 12));
  EXPECT_FALSE(PtInRegion(out, 12, 2));
  EXPECT_EQ(CombineRgn(out, a, b, RGN_AND), SIMPLEREGION);
  RECT box;
  GetRgnBox(out, &box);
  EXPECT_EQ(box.left, 5);
  EXPECT_EQ(box.right, 10);
  EXPECT_EQ(CombineRgn(out, a, a, RGN_DIFF), NULLREGION);
  EXPECT_EQ(CombineRgn(out, a, b, RGN_XOR), COMPLEXREGION);
  EXPECT_FALSE(PtInRegion(out, 7, 7));
  for (HRGN r : {a, b, out}) DeleteObject(r);
}

}  // namespace

namespace {

TEST(Figures, RectangleHelpersInvertAndFrameExactly) {
  MemoryCanvas canvas(12, 10);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 12; ++x) SetPixel(canvas.dc(), x, y, RGB(x * 20, y * 25, 90));
  const std::vector<COLORREF> before = canvas.Pixels();
  RECT r{1, 1, 11, 9};
  DrawFocusRect(canvas.dc(), &r);
  EXPECT_NE(canvas.Pixels(), before);
  DrawFocusRect(canvas.dc(), &r);
  InvertRect(canvas.dc(), &r);
  InvertRect(canvas.dc(), &r);
  PatBlt(canvas.dc(), 2, 2, 5, 5, DSTINVERT);
  PatBlt(canvas.dc(), 2, 2, 5, 5, DSTINVERT);
  EXPECT_EQ(canvas.Pixels(), before);

  canvas.Clear(RGB(255, 255, 255));
  FrameRect(canvas.dc(), &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(canvas.Count(RGB(0, 0, 0)), 2 * 10 + 2 * 6);
  RECT inner{2, 2, 10, 8};
  EXPECT_TRUE(FillRect(canvas.dc(), &inner, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)));
  EXPECT_EQ(GetPixel(canvas.dc(), 9, 7), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(GetPixel(canvas.dc(), 10, 8), RGB(0, 0, 0));
}

}  // namespace

namespace {

TEST(Lines, HugeCoordinatesDrawOnlyTheVisiblePartAndTheSamePixels) {
  MemoryCanvas near(64, 64), far(64, 64);
  MoveToEx(near.dc(), 0, 0, nullptr);
  LineTo(near.dc(), 2000, 1000);
  MoveToEx(far.dc(), 0, 0, nullptr);
  LineTo(far.dc(), 2000000000, 1000000000);  // walking it all would take seconds
  EXPECT_EQ(far.Pixels(), near.Pixels());
  EXPECT_EQ(near.Count(RGB(0, 0, 0)), 64);
  // A dashed line keeps its dash phase across the part it skips.
  MemoryCanvas a(40, 3), b(40, 3);
  HPEN dots[2] = {CreatePen(PS_DOT, 1, RGB(0, 0, 0)), CreatePen(PS_DOT, 1, RGB(0, 0, 0))};
  SelectObject(a.dc(), dots[0]);
  SelectObject(b.dc(), dots[1]);
  SetBkMode(a.dc(), TRANSPARENT);
  SetBkMode(b.dc(), TRANSPARENT);
  MoveToEx(a.dc(), -1000, 1, nullptr);
  LineTo(a.dc(), 40, 1);
  MoveToEx(b.dc(), -1000000, 1, nullptr);
  LineTo(b.dc(), -1000, 1);
  LineTo(b.dc(), 40, 1);
  EXPECT_EQ(a.Picture(RGB(0, 0, 0)).substr(41, 40), "..###...###...###...###...###...###...##");
  EXPECT_EQ(b.Pixels(), a.Pixels());
  for (HDC dc : {a.dc(), b.dc()}) SelectObject(dc, GetStockObject(BLACK_PEN));
  for (HPEN p : dots) DeleteObject(p);
}

}  // namespace
