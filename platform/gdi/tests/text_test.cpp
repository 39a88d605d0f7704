// Fonts and text: face mapping, metrics, extents, drawing and DrawTextA layout.
#include <cstring>

#include "cp1250.h"
#include "gdi_fixture.h"

namespace {

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);

HFONT Font(const char* face, int height, int weight = FW_NORMAL, BYTE pitchAndFamily = 0) {
  return CreateFontA(height, 0, 0, 0, weight, 0, 0, 0, EASTEUROPE_CHARSET, 0, 0, 0, pitchAndFamily, face);
}

SIZE Extent(HDC dc, const std::string& text) {
  SIZE s{};
  GetTextExtentPoint32A(dc, text.data(), int(text.size()), &s);
  return s;
}

TEST(Fonts, FacesMapOntoMetricCompatibleFonts) {
  MemoryCanvas canvas(4, 4);
  HDC dc = canvas.dc();
  struct Case {
    const char* face;
    BYTE family;
    const char* same;
  } cases[] = {
      {"Arial", 0, "Liberation Sans"},
      {"Times New Roman", 0, "Liberation Serif"},
      {"Courier New", 0, "Liberation Mono"},
      {"Some Unknown Face", FF_ROMAN, "Liberation Serif"},
      {"Another Face", FIXED_PITCH, "Liberation Mono"},
      {"Another Face", FF_SWISS, "Liberation Sans"},
  };
  for (const Case& c : cases) {
    HFONT a = Font(c.face, -16, FW_NORMAL, c.family);
    HFONT b = Font(c.same, -16);
    HGDIOBJ old = SelectObject(dc, a);
    const SIZE sa = Extent(dc, "Tervjegyzék 1234567890");
    SelectObject(dc, b);
    const SIZE sb = Extent(dc, "Tervjegyzék 1234567890");
    EXPECT_EQ(sa.cx, sb.cx) << c.face;
    EXPECT_EQ(sa.cy, sb.cy) << c.face;
    SelectObject(dc, old);
    DeleteObject(a);
    DeleteObject(b);
  }
}

TEST(Fonts, MetricsFollowTheRequestedHeight) {
  MemoryCanvas canvas(4, 4);
  HDC dc = canvas.dc();
  HFONT cell = Font("Arial", 20);   // positive: cell height
  HFONT em = Font("Arial", -20);    // negative: character height
  TEXTMETRICA tm;
  SelectObject(dc, cell);
  GetTextMetricsA(dc, &tm);
  EXPECT_EQ(tm.tmHeight, 20);
  EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
  EXPECT_GT(tm.tmInternalLeading, 0);
  EXPECT_TRUE(tm.tmPitchAndFamily & TMPF_TRUETYPE);
  SelectObject(dc, em);
  GetTextMetricsA(dc, &tm);
  EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 20);
  EXPECT_EQ(tm.tmCharSet, EASTEUROPE_CHARSET);

  // Courier New is fixed pitch: every character is as wide as the average.
  HFONT mono = Font("Courier New", -13);
  SelectObject(dc, mono);
  GetTextMetricsA(dc, &tm);
  EXPECT_FALSE(tm.tmPitchAndFamily & TMPF_FIXED_PITCH);
  int widths[3];
  const unsigned char probe[3] = {'i', 'W', 0xF5};  // ő
  for (int i = 0; i < 3; ++i) GetCharWidth32A(dc, probe[i], probe[i], &widths[i]);
  EXPECT_EQ(widths[0], widths[1]);
  EXPECT_EQ(widths[1], widths[2]);
  EXPECT_EQ(widths[0], tm.tmAveCharWidth);
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  for (HFONT f : {cell, em, mono}) DeleteObject(f);
}

TEST(Fonts, ExtentsAreSumsOfCharacterWidthsAndStable) {
  MemoryCanvas canvas(4, 4);
  HDC dc = canvas.dc();
  HFONT f = Font("Arial", -13);
  SelectObject(dc, f);
  const std::string text("Kábel ŐŰ őű 61850"_cp);
  int sum = 0;
  for (unsigned char ch : text) {
    int w = 0;
    GetCharWidth32A(dc, ch, ch, &w);
    EXPECT_GT(w, 0) << int(ch);
    sum += w;
  }
  EXPECT_EQ(Extent(dc, text).cx, sum);
  EXPECT_EQ(Extent(dc, text).cx, Extent(dc, text).cx);
  // Accented letters have their own glyphs, not a substitute.
  int o = 0, oAcute = 0, question = 0;
  GetCharWidth32A(dc, 'O', 'O', &o);
  GetCharWidth32A(dc, 0xD5, 0xD5, &oAcute);  // Ő
  GetCharWidth32A(dc, '?', '?', &question);
  EXPECT_EQ(o, oAcute);
  EXPECT_NE(oAcute, question);
  HFONT bold = Font("Arial", -13, FW_BOLD);
  SelectObject(dc, bold);
  EXPECT_GT(Extent(dc, "Wirograph").cx, 0);
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(f);
  DeleteObject(bold);
}

// The box of the pixels of a colour.
RECT InkBox(const MemoryCanvas& canvas, int w, int h, COLORREF c) {
  RECT box{w, h, -1, -1};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (GetPixel(canvas.dc(), x, y) == c) {
        box.left = std::min<LONG>(box.left, x);
        box.top = std::min<LONG>(box.top, y);
        box.right = std::max<LONG>(box.right, x + 1);
        box.bottom = std::max<LONG>(box.bottom, y + 1);
      }
  return box;
}

TEST(Text, TextOutDrawsAliasedInsideItsCellAndHonoursAlignment) {
  MemoryCanvas canvas(120, 40);
  HDC dc = canvas.dc();
  HFONT f = Font("Arial", -16);
  SelectObject(dc, f);
  SetBkMode(dc, TRANSPARENT);
  const std::string text("Hálózat"_cp);
  TextOutA(dc, 10, 5, text.data(), int(text.size()));
  const SIZE size = Extent(dc, text);
  // Only the text colour and the background: no anti-aliased shades.
  int other = 0;
  for (COLORREF p : canvas.Pixels()) other += p != kBlack && p != kWhite;
  EXPECT_EQ(other, 0);
  RECT ink = InkBox(canvas, 120, 40, kBlack);
  EXPECT_GE(ink.left, 10);
  EXPECT_GE(ink.top, 5);
  EXPECT_LE(ink.right, 10 + size.cx + 1);
  EXPECT_LE(ink.bottom, 5 + size.cy);

  // Right and baseline alignment move the text to the left of and above the point.
  canvas.Clear(kWhite);
  SetTextAlign(dc, TA_RIGHT | TA_BASELINE);
  TextOutA(dc, 110, 30, text.data(), int(text.size()));
  ink = InkBox(canvas, 120, 40, kBlack);
  EXPECT_LE(ink.right, 111);
  EXPECT_GE(ink.left, 110 - size.cx - 1);
  EXPECT_LE(ink.bottom, 30 + 1);

  // Opaque mode fills the cell with the background colour.
  canvas.Clear(kWhite);
  SetTextAlign(dc, TA_LEFT | TA_TOP);
  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, RGB(0, 0, 255));
  TextOutA(dc, 0, 0, text.data(), int(text.size()));
  EXPECT_EQ(InkBox(canvas, 120, 40, RGB(0, 0, 255)).right, size.cx);
  EXPECT_EQ(canvas.Count(RGB(0, 0, 255)) + canvas.Count(kBlack), size.cx * size.cy);
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(f);
}

TEST(Text, DrawTextLaysOutLinesAndEllipses) {
  MemoryCanvas canvas(200, 100);
  HDC dc = canvas.dc();
  HFONT f = Font("Arial", -12);
  SelectObject(dc, f);
  TEXTMETRICA tm;
  GetTextMetricsA(dc, &tm);

  RECT calc{0, 0, 0, 0};
  int h = DrawTextA(dc, "Egy sor", -1, &calc, DT_CALCRECT | DT_SINGLELINE);
  EXPECT_EQ(h, tm.tmHeight);
  EXPECT_EQ(calc.right, Extent(dc, "Egy sor").cx);

  RECT two{0, 0, 200, 0};
  EXPECT_EQ(DrawTextA(dc, "első\r\nmásodik", -1, &two, DT_CALCRECT), 2 * tm.tmHeight);

  // Word breaking keeps each line inside the width.
  const char* longText = "kapcsolószekrény elosztó sín megszakító szakaszoló";
  RECT narrow{0, 0, 90, 0};
  h = DrawTextA(dc, longText, -1, &narrow, DT_CALCRECT | DT_WORDBREAK);
  EXPECT_GT(h, 2 * tm.tmHeight);
  EXPECT_LE(narrow.right, 90 + Extent(dc, "kapcsolószekrény").cx);

  // The ellipsis shortens the text to the rectangle; nothing is drawn outside it.
  RECT box{10, 10, 70, 40};
  SetBkMode(dc, TRANSPARENT);
  DrawTextA(dc, longText, -1, &box, DT_SINGLELINE | DT_END_ELLIPSIS);
  const RECT ink = InkBox(canvas, 200, 100, kBlack);
  EXPECT_GE(ink.left, 10);
  EXPECT_LE(ink.right, 70);
  EXPECT_GT(canvas.Count(kBlack), 0);

  // Centring in both directions.
  canvas.Clear(kWhite);
  RECT whole{0, 0, 200, 100};
  DrawTextA(dc, "&Mégse", -1, &whole, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  const RECT centred = InkBox(canvas, 200, 100, kBlack);
  EXPECT_NEAR((centred.left + centred.right) / 2, 100, 3);
  EXPECT_NEAR((centred.top + centred.bottom) / 2, 50, 4);
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(f);
}

TEST(Fonts, EnumerationOffersTheMappedFaces) {
  MemoryCanvas canvas(2, 2);
  LOGFONTA wanted{};
  wanted.lfCharSet = EASTEUROPE_CHARSET;
  std::vector<std::string> faces;
  EnumFontFamiliesExA(
      canvas.dc(), &wanted,
      [](const LOGFONTA* lf, const TEXTMETRICA*, DWORD type, LPARAM p) {
        EXPECT_EQ(type, DWORD(TRUETYPE_FONTTYPE));
        reinterpret_cast<std::vector<std::string>*>(p)->push_back(lf->lfFaceName);
        return 1;
      },
      reinterpret_cast<LPARAM>(&faces), 0);
  EXPECT_NE(std::find(faces.begin(), faces.end(), "Arial"), faces.end());
  EXPECT_NE(std::find(faces.begin(), faces.end(), "Courier New"), faces.end());
  std::strcpy(wanted.lfFaceName, "Times New Roman");
  int count = 0;
  EnumFontFamiliesExA(
      canvas.dc(), &wanted, [](const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM p) { return ++*reinterpret_cast<int*>(p), 0; },
      reinterpret_cast<LPARAM>(&count), 0);
  EXPECT_EQ(count, 1);  // a callback answering 0 stops the enumeration
}

}  // namespace

namespace {

TEST(Text, EscapementTurnsTheBaseline) {
  MemoryCanvas canvas(80, 120);
  HFONT up = CreateFontA(-16, 0, 900, 900, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  SelectObject(canvas.dc(), up);
  SetBkMode(canvas.dc(), TRANSPARENT);
  TextOutA(canvas.dc(), 30, 110, "Szakasz", 7);
  const RECT ink = InkBox(canvas, 80, 120, RGB(0, 0, 0));
  // Written upwards from the point: tall and narrow, above and right of it.
  EXPECT_GT(ink.bottom - ink.top, 2 * (ink.right - ink.left));
  EXPECT_LE(ink.bottom, 111);
  EXPECT_GE(ink.left, 29);
  SelectObject(canvas.dc(), GetStockObject(SYSTEM_FONT));
  DeleteObject(up);
}

}  // namespace

namespace {

TEST(Fonts, CharacterSetsChooseTheCodePageOfTheBytes) {
  MemoryCanvas canvas(4, 4);
  // 0xC0 is "Ŕ" in code page 1250 and "А" (Cyrillic) in 1251, which is as wide as "A".
  HFONT latin = CreateFontA(-40, 0, 0, 0, FW_NORMAL, 0, 0, 0, EASTEUROPE_CHARSET, 0, 0, 0, 0, "Arial");
  HFONT cyrillic = CreateFontA(-40, 0, 0, 0, FW_NORMAL, 0, 0, 0, RUSSIAN_CHARSET, 0, 0, 0, 0, "Arial");
  int a = 0, r = 0, cyrillicA = 0, ya = 0;
  SelectObject(canvas.dc(), latin);
  GetCharWidth32A(canvas.dc(), 'A', 'A', &a);
  GetCharWidth32A(canvas.dc(), 0xC0, 0xC0, &r);
  SelectObject(canvas.dc(), cyrillic);
  GetCharWidth32A(canvas.dc(), 0xC0, 0xC0, &cyrillicA);
  GetCharWidth32A(canvas.dc(), 0xFF, 0xFF, &ya);  // я
  EXPECT_EQ(cyrillicA, a);
  EXPECT_NE(r, a);
  EXPECT_GT(ya, 0);
  SelectObject(canvas.dc(), GetStockObject(SYSTEM_FONT));
  DeleteObject(latin);
  DeleteObject(cyrillic);
}

}  // namespace

namespace {

TEST(Text, DrawTextUnderlinesTheMnemonic) {
  MemoryCanvas plain(100, 30), marked(100, 30), doubled(100, 30);
  for (MemoryCanvas* c : {&plain, &marked, &doubled}) {
    SelectObject(c->dc(), GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(c->dc(), TRANSPARENT);
  }
  RECT r{0, 0, 100, 30};
  DrawTextA(plain.dc(), "Megse", -1, &r, DT_SINGLELINE);
  DrawTextA(marked.dc(), "&Megse", -1, &r, DT_SINGLELINE);
  DrawTextA(doubled.dc(), "Megse&&", -1, &r, DT_SINGLELINE);
  int width = 0;
  GetCharWidth32A(plain.dc(), 'M', 'M', &width);
  // The same glyphs, and a line under the M only.
  EXPECT_GE(marked.Count(RGB(0, 0, 0)) - plain.Count(RGB(0, 0, 0)), width - 2);
  for (int x = width; x < 100; ++x)
    for (int y = 0; y < 30; ++y) ASSERT_EQ(GetPixel(marked.dc(), x, y), GetPixel(plain.dc(), x, y)) << x << "," << y;
  // "&&" is one ampersand, with nothing underlined.
  EXPECT_GT(doubled.Count(RGB(0, 0, 0)), plain.Count(RGB(0, 0, 0)));
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < 30; ++y) ASSERT_EQ(GetPixel(doubled.dc(), x, y), GetPixel(plain.dc(), x, y)) << x << "," << y;
}

}  // namespace
