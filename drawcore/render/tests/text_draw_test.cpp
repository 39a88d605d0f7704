// Texts: the font slot check with its substitution and report, text measures in user
// units, the text frame, and drawing at angles and alignments, as boxes when too small,
// as frames in invert mode and not at all when larger than the window.
#include <cmath>
#include <string>
#include <vector>

#include "drawing_settings.h"
#include "golden_image.h"
#include "output_targets.h"
#include "dictionary.h"
#include "render_fixture.h"
#include "selection_lists.h"
#include "text_draw.h"
#include "win32_automation.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kInk = RGB(0, 0, 160);
constexpr int kWidth = 200;
constexpr int kHeight = 160;

class TextTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    DrawingSettings& d = *host_->DrawingSettingsRecord;
    std::memset(d.Fonts, 0, sizeof d.Fonts);
    std::strcpy(d.Fonts[0].Name, "Arial");
    d.Fonts[0].CharSetWanted = 238;
    d.DrawingScale = 1;
    host_->MinKarakterSize = 1;
    host_->NullaHosszuVonalElhagy = 0;
    host_->GyorsSzoveg = 0;
    host_->SystemOptionBits = 0;
    FontEllenorzes(0);

    BaseState& s = state();
    s.XScale = s.YScale = 1;
    s.YXScaleRatio = 1;
    const double view[4] = {0, 0, 200, 160};
    std::memcpy(s.ViewRect, view, sizeof view);
    const int32_t rect[4] = {0, 0, kWidth - 1, kHeight - 1};
    std::memcpy(s.WindowRect, rect, sizeof rect);
    host_->WorkAreaRect = RECT{0, 0, kWidth, kHeight};
    SetOrtho(s, OrthoFrame{});
    s.ColorsInUse[1] = kInk;
    s.BackgroundColor = kWhite;

    dc_ = CreateCompatibleDC(nullptr);
    HDC windowDc = GetDC(window_);
    bitmap_ = CreateCompatibleBitmap(windowDc, kWidth, kHeight);
    ReleaseDC(window_, windowDc);
    SelectObject(dc_, bitmap_);
    PatBlt(dc_, 0, 0, kWidth, kHeight, WHITENESS);
    host_->ModuleDrawDC = dc_;
  }
  void TearDown() override {
    host_->ModuleDrawDC = nullptr;
    DeleteDC(dc_);
    DeleteObject(bitmap_);
    RenderTest::TearDown();
  }

  TextAttrib Attrib(double height, double angle, int32_t alignment) {
    TextAttrib a{};
    a.color = 1;
    a.alignment = alignment;
    a.width = height * 0.6;
    a.height = height;
    a.angle = angle;
    return a;
  }

  void Draw(const TextAttrib& a, double x, double y, const char* text) {
    const double position[2] = {x, y};
    SetText(&a, static_cast<int32_t>(std::strlen(text)), position, text);
    TextDraw(1);
  }

  // Bounding box of the pixels that are not white, and how many there are.
  int Ink(RECT* box = nullptr) {
    int n = 0;
    RECT b{1000, 1000, -1, -1};
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if ((GetPixel(dc_, x, y) & 0xFFFFFF) != kWhite) {
          ++n;
          b = RECT{std::min<LONG>(b.left, x), std::min<LONG>(b.top, y), std::max<LONG>(b.right, x),
                   std::max<LONG>(b.bottom, y)};
        }
    if (box) *box = b;
    return n;
  }

  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
};

TEST_F(TextTest, AMissingFaceIsReplacedByArialAndReported) {
  DrawingSettings& d = *host_->DrawingSettingsRecord;
  std::strcpy(d.Fonts[3].Name, "Nincs Ilyen Betu");
  d.Fonts[3].CharSetWanted = 238;
  std::strcpy(d.Fonts[4].Name, "Times New Roman");
  d.Fonts[4].CharSetWanted = 186;  // not offered: the preferred set that exists is taken
  AutomationLogClear();
  FontEllenorzes(1);
  EXPECT_STREQ(d.Fonts[3].Name, "Arial");
  EXPECT_EQ(d.Fonts[3].CharSetFound, 238);
  EXPECT_STREQ(d.Fonts[4].Name, "Times New Roman");
  EXPECT_EQ(d.Fonts[4].CharSetFound, 238);
  EXPECT_STREQ(host_->FontSlotScripts[0], "Central European");
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Nincs Ilyen Betu", 0), 0);
  EXPECT_LT(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Times New Roman", 0), 0);

  // With font messages on the message line no box opens.
  std::strcpy(d.Fonts[3].Name, "Nincs Ilyen Betu");
  host_->SystemOptionBits = 16;
  AutomationLogClear();
  FontEllenorzes(1);
  EXPECT_LT(AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0), 0);
}

TEST_F(TextTest, MeasuresComeFromTheMetricsTableInUserUnits) {
  TextAttrib a = Attrib(10, 0, 0);
  const double narrow = TxtBefHosszUserKiszamol(&a, "iii", 3);
  const double wide = TxtBefHosszUserKiszamol(&a, "WWW", 3);
  EXPECT_GT(narrow, 0);
  EXPECT_GT(wide, 2 * narrow);
  a.width *= 2;
  EXPECT_DOUBLE_EQ(TxtBefHosszUserKiszamol(&a, "WWW", 3), 2 * wide);
  a.bold = 1;
  EXPECT_GT(TxtBefHosszUserKiszamol(&a, "iii", 3), 2 * narrow);
  EXPECT_EQ(TxtBefHosszUserKiszamol(&a, "WWW", 0), 0);

  // A zero width is replaced in the attribute; with the paper flag by 1 / drawing scale.
  host_->DrawingSettingsRecord->DrawingScale = 4;
  TextAttrib z = Attrib(10, 0, 0);
  z.width = 0;
  z.paperSize = 1;
  const double paper = TxtBefHosszUserKiszamol(&z, "WWW", 3);
  EXPECT_DOUBLE_EQ(z.width, 0.25);
  EXPECT_NEAR(paper, wide / 6 * 0.25 / 4, 1e-12);

  // A slot whose face changed is measured anew before its widths are used.
  TextAttrib serif = Attrib(10, 0, 0);
  std::strcpy(host_->DrawingSettingsRecord->Fonts[0].Name, "Times New Roman");
  const double times = TxtBefHosszUserKiszamol(&serif, "WWW", 3);
  std::strcpy(host_->DrawingSettingsRecord->Fonts[0].Name, "Arial");
  EXPECT_NE(times, wide);
  EXPECT_DOUBLE_EQ(TxtBefHosszUserKiszamol(&serif, "WWW", 3), wide);

  // A damaged font slot reads slot 0 instead of running past the table.
  TextAttrib damaged = Attrib(10, 0, 0);
  damaged.fontSlot = 200;
  EXPECT_DOUBLE_EQ(TxtBefHosszUserKiszamol(&damaged, "WWW", 3), wide);
}

TEST_F(TextTest, TheFrameTurnsCounterclockwiseAboutTheAlignedPoint) {
  TextAttrib a = Attrib(10, 0, 4);
  double f[10];
  TxtRectUserKiszamol(&a, "Abc", 3, 50, 40, f);
  EXPECT_NEAR((f[0] + f[4]) / 2, 50, 1e-9);
  EXPECT_NEAR((f[1] + f[5]) / 2, 40, 1e-9);
  EXPECT_EQ(f[0], f[8]);
  EXPECT_EQ(f[1], f[9]);
  const double w = f[2] - f[0], h = f[5] - f[3];
  EXPECT_GT(w, 0);
  EXPECT_GT(h, 0);

  TextAttrib up = Attrib(10, 90, 0);
  TxtRectUserKiszamol(&up, "Abc", 3, 10, 10, f);
  const double expected[10] = {10, 10, 10, 10 + w, 10 - h, 10 + w, 10 - h, 10, 10, 10};
  for (int i = 0; i < 10; ++i) EXPECT_NEAR(f[i], expected[i], 1e-5) << i;
}

TEST_F(TextTest, FittingKeepsTheCellWithinTheWantedSize) {
  LOGFONTA lf{};
  double relW = 0, relH = 0;
  TxtBefMeretKiszamol(&lf, 0.6, 0, &relW, &relH, "Fitted", 6, 0, 0);
  EXPECT_EQ(lf.lfWidth, 250);
  EXPECT_EQ(lf.lfHeight, 417);
  EXPECT_EQ(lf.lfWeight, 350);
  EXPECT_EQ(lf.lfOutPrecision, 7);
  EXPECT_STREQ(lf.lfFaceName, "Arial");
  ASSERT_EQ(TxtPixMeretKiszamolEsBeallit(dc_, &lf, 12, 20, relW, "Fitted", 6, 1), 1);
  HFONT font = CreateFontIndirectA(&lf);
  HGDIOBJ previous = SelectObject(dc_, font);
  SIZE size{};
  GetTextExtentPoint32A(dc_, "Fitted", 6, &size);
  SelectObject(dc_, previous);
  DeleteObject(font);
  EXPECT_LE(size.cy, 20);
  EXPECT_GE(size.cy, 18);
  EXPECT_LE(size.cx, std::lround(12 * relW));
  EXPECT_GE(size.cx, std::lround(12 * relW) - 2);

  // A zero ratio measures a square cell instead of dividing by zero.
  TxtBefMeretKiszamol(&lf, 0, 0, &relW, &relH, "x", 1, 0, 0);
  EXPECT_EQ(lf.lfHeight, 500);
}

TEST_F(TextTest, AFitIsTakenAgainOnlyForItsOwnTextOnADeviceInPixels) {
  LOGFONTA asked{};
  double relW = 0, relH = 0;
  TxtBefMeretKiszamol(&asked, 0.6, 0, &relW, &relH, "Fitted", 6, 0, 0);
  auto fit = [&](HDC dc, const char* text) {
    LOGFONTA lf = asked;
    EXPECT_EQ(TxtPixMeretKiszamolEsBeallit(dc, &lf, 12, 20, relW, text, static_cast<int32_t>(std::strlen(text)), 1), 1);
    return std::pair{lf.lfWidth, lf.lfHeight};
  };
  // A device whose logical unit is three of its pixels measures in steps of three.
  HDC scaled = CreateCompatibleDC(dc_);
  SetMapMode(scaled, MM_ANISOTROPIC);
  SetWindowExtEx(scaled, 3, 3, nullptr);
  SetViewportExtEx(scaled, 1, 1, nullptr);
  const auto onScaled = fit(scaled, "Fitted");
  const auto onPixels = fit(dc_, "Fitted");
  EXPECT_NE(onScaled, onPixels);
  EXPECT_EQ(fit(scaled, "Fitted"), onScaled);
  EXPECT_EQ(fit(dc_, "Fitted"), onPixels);
  // The same font and sizes for a longer text: its own, narrower fit.
  EXPECT_LT(fit(dc_, "Fitted twice over").first, onPixels.first);
  EXPECT_EQ(fit(dc_, "Fitted"), onPixels);
  DeleteDC(scaled);
}

TEST_F(TextTest, UpsideDownTextsAreDrawnUprightInTheSameFrame) {
  RECT upright{}, kept{}, plain{};
  Draw(Attrib(12, 200, 0), 70, 40, "Felirat");
  ASSERT_GT(Ink(&upright), 0);
  PatBlt(dc_, 0, 0, kWidth, kHeight, WHITENESS);
  TextAttrib keep = Attrib(12, 200, 0);
  keep.keepUpsideDown = 1;
  Draw(keep, 70, 40, "Felirat");
  ASSERT_GT(Ink(&kept), 0);
  PatBlt(dc_, 0, 0, kWidth, kHeight, WHITENESS);
  Draw(Attrib(12, 20, 0), 20, 40, "Felirat");
  ASSERT_GT(Ink(&plain), 0);
  // Both lie left of the position, as a text turned by 200 degrees does; a text at
  // 20 degrees lies right of it.
  EXPECT_LT(upright.left + upright.right, 2 * 70 - 16);
  EXPECT_LT(kept.left + kept.right, 2 * 70 - 16);
  EXPECT_GT(plain.left + plain.right, 2 * 20 + 16);
  EXPECT_NEAR(upright.right - upright.left, kept.right - kept.left, 3);
  EXPECT_NEAR(upright.bottom - upright.top, kept.bottom - kept.top, 3);
}

TEST_F(TextTest, SmallTextsAreBoxesAndTheInvertModeDrawsTheFrame) {
  // Characters of one pixel: a line in the text colour.
  Draw(Attrib(1, 0, 0), 10, 40, "Kicsi szoveg");
  RECT box{};
  ASSERT_GT(Ink(&box), 0);
  EXPECT_EQ(box.top, box.bottom);
  for (LONG x = box.left; x <= box.right; ++x) EXPECT_EQ(GetPixel(dc_, x, box.top) & 0xFFFFFF, kInk);

  // A larger "MinKarakterSize" turns a readable text into its outline rectangle.
  PatBlt(dc_, 0, 0, kWidth, kHeight, WHITENESS);
  host_->MinKarakterSize = 40;
  Draw(Attrib(12, 0, 0), 10, 40, "Doboz");
  ASSERT_GT(Ink(&box), 0);
  EXPECT_GT(box.bottom - box.top, 6);
  EXPECT_EQ(GetPixel(dc_, (box.left + box.right) / 2, (box.top + box.bottom) / 2) & 0xFFFFFF, kWhite);

  // Invert mode: only the frame, inverted.
  host_->MinKarakterSize = 1;
  PatBlt(dc_, 0, 0, kWidth, kHeight, WHITENESS);
  state().DrawMode = R2_NOT;
  Draw(Attrib(12, 0, 0), 10, 40, "Keret");
  ASSERT_GT(Ink(&box), 0);
  EXPECT_EQ(GetPixel(dc_, box.left, box.top) & 0xFFFFFF, 0u);
  EXPECT_EQ(GetPixel(dc_, (box.left + box.right) / 2, (box.top + box.bottom) / 2) & 0xFFFFFF, kWhite);
}

TEST_F(TextTest, TextsLargerThanTheWindowOrOfNoScaleDrawNothing) {
  Draw(Attrib(170, 0, 0), 10, 40, "Nagy");
  EXPECT_EQ(Ink(), 0);
  state().XScale = 0;
  Draw(Attrib(10, 0, 0), 10, 40, "Nulla");
  EXPECT_EQ(Ink(), 0);
  state().XScale = 1;
  host_->DrawingSettingsRecord->DrawingScale = 0;
  TextAttrib paper = Attrib(0, 0, 0);
  paper.paperSize = 1;
  Draw(paper, 10, 40, "Papir");
  EXPECT_EQ(Ink(), 0);
  EXPECT_EQ(+state().ElementTextAttrib.height, 1.0);
  Draw(Attrib(10, 0, 0), 10, 40, "");
  EXPECT_EQ(Ink(), 0);
}

TEST_F(TextTest, TextsAtAnglesAndAlignmentsMatchTheirGoldenImage) {
  Draw(Attrib(16, 0, 0), 6, 140, "Alap");
  Draw(Attrib(16, 0, 8), 196, 156, "Jobb");
  Draw(Attrib(14, 90, 4), 100, 80, "Fel");
  Draw(Attrib(14, 200, 4), 140, 60, "Fordit");
  TextAttrib opaque = Attrib(14, 30, 3);
  opaque.opaque = 1;
  opaque.bold = 1;
  state().BackgroundColor = RGB(255, 255, 0);
  Draw(opaque, 8, 60, "Hatter");
  state().BackgroundColor = kWhite;
  Draw(Attrib(1.5, 0, 0), 120, 20, "apro betuk sora");
  ExpectGolden(dc_, drive_, "texts.png");
}

// The translation display: the drawing's text and its translations as lines below each
// other, each marked as the settings say. Every case is compared pixel for pixel with
// the same lines drawn as plain texts (underline and opaque cells through the text's
// own flags), so that a line at the wrong place, in the wrong font or marked wrongly
// shows.
class TranslationDisplayTest : public TextTest {
 protected:
  static constexpr COLORREF kColour1 = RGB(255, 220, 120);
  static constexpr COLORREF kColour2 = RGB(150, 230, 255);

  void SetUp() override {
    TextTest::SetUp();
    DrawingSettings& d = *host_->DrawingSettingsRecord;
    std::strcpy(d.Fonts[1].Name, "Times New Roman");
    d.Fonts[1].CharSetWanted = 238;
    FontEllenorzes(0);
    std::memset(block_, 0, sizeof block_);
    host_->TranslationSettingsRecord = reinterpret_cast<TranslationSettings*>(block_);
    const int32_t on = 1;
    std::memcpy(block_, &on, 4);
    std::memcpy(block_ + 536, &kColour1, 4);
    std::memcpy(block_ + 540, &kColour2, 4);
    block_[530] = 1;  // the first translation in Times New Roman
    block_[531] = 6;  // an empty slot: Arial
    block_[528] = 0;  // the first translation from the first foreign language
    block_[529] = 1;  // the second from the second
    // The next line 0.9 heights plus the gap below: 21 units for a height of 14.
    const double gap = 8.4;
    std::memcpy(block_ + 544, &gap, 8);
    // The dictionary: the first and second translation of "Ab" are "Elso forditas" and
    // "Masodik sor itt".
    DictionaryState& dictionary = *DictionaryStateRecord();
    dictionary = DictionaryState{};
    dictionary.Flags = DICTIONARY_LOADED;
    dictionary.ForeignCount = 2;
    DictionaryElemListaReset();
    DictionaryElem e{};
    std::strcpy(e.Texts[0], "Ab");
    std::strcpy(e.Texts[1], "Elso forditas");
    std::strcpy(e.Texts[2], "Masodik sor itt");
    DictionaryElemListaAdd(e);
  }
  void TearDown() override {
    DictionaryElemListaReset();
    *DictionaryStateRecord() = DictionaryState{};
    host_->TranslationSettingsRecord = nullptr;
    TextTest::TearDown();
  }

  void Settings(int32_t mode, int32_t marks) {
    std::memcpy(block_ + 524, &mode, 4);
    std::memcpy(block_ + 532, &marks, 4);
  }
  TextAttrib Marked() {
    TextAttrib a = Attrib(14, 0, 0);
    a.translation = 1;
    return a;
  }

  struct Line {
    const char* text;
    int slot;
    bool underline;
    COLORREF opaque;  // kWhite: transparent
  };
  // The lines drawn one under the other from (20, 120) as plain texts, into an image.
  std::vector<COLORREF> Expected(const std::vector<Line>& lines) {
    PatBlt(dc_, 0, 0, kWidth, kHeight, WHITENESS);
    double y = 120;
    for (const Line& l : lines) {
      TextAttrib a = Attrib(14, 0, 0);
      a.fontSlot = static_cast<uint8_t>(l.slot);
      a.underline = l.underline;
      a.opaque = l.opaque != kWhite;
      state().BackgroundColor = l.opaque;
      if (l.text) Draw(a, 20, y, l.text);
      state().BackgroundColor = kWhite;
      y -= 1.5 * 14;
    }
    return Pixels();
  }
  std::vector<COLORREF> Shown(int32_t mode, int32_t marks) {
    PatBlt(dc_, 0, 0, kWidth, kHeight, WHITENESS);
    Settings(mode, marks);
    Draw(Marked(), 20, 120, "Ab");
    return Pixels();
  }
  std::vector<COLORREF> Pixels() {
    std::vector<COLORREF> out;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) out.push_back(GetPixel(dc_, x, y) & 0xFFFFFF);
    return out;
  }

  uint8_t block_[552];
};

TEST_F(TranslationDisplayTest, LinesFollowTheModeAndMarks) {
  struct Case {
    int32_t mode, marks;
    std::vector<Line> lines;
  };
  const Case cases[] = {
      // Translations shown, first only: the text and the first translation below it.
      {1 | 4, 0, {{"Ab", 0, false, kWhite}, {"Elso forditas", 1, false, kWhite}}},
      // Both translations; the second, its slot empty, in slot 0.
      {1 | 4 | 24, 0,
       {{"Ab", 0, false, kWhite}, {"Elso forditas", 1, false, kWhite}, {"Masodik sor itt", 0, false, kWhite}}},
      // Translations only: they start at the text's own place.
      {3 | 4 | 24, 0, {{"Elso forditas", 1, false, kWhite}, {"Masodik sor itt", 0, false, kWhite}}},
      // The second translation without the first comes right under the text.
      {1 | 24, 0, {{"Ab", 0, false, kWhite}, {"Masodik sor itt", 0, false, kWhite}}},
      // Translations not shown: the text alone, its next line left empty.
      {4 | 24, 0, {{"Ab", 0, false, kWhite}}},
      // The untranslated text underlined, the translations in opaque cells of colour 2.
      {1 | 4, 1 | 2 | 8 | 32, {{"Ab", 0, true, kWhite}, {"Elso forditas", 1, false, kColour2}}},
      // The untranslated text in colour 1, the translations underlined.
      {1 | 4 | 24, 1 | 4 | 8 | 16,
       {{"Ab", 0, false, kColour1}, {"Elso forditas", 1, true, kWhite}, {"Masodik sor itt", 0, true, kWhite}}},
      // Underline wins over the opaque cell; marks of translations do nothing without bit 3.
      {1 | 4, 1 | 2 | 4 | 16 | 32, {{"Ab", 0, true, kWhite}, {"Elso forditas", 1, false, kWhite}}},
  };
  for (const Case& c : cases) {
    const std::vector<COLORREF> shown = Shown(c.mode, c.marks);
    EXPECT_TRUE(shown == Expected(c.lines)) << "mode " << c.mode << " marks " << c.marks;
  }
}

TEST_F(TranslationDisplayTest, StrikeoutMarksAndTheWorkAreaIsGivenBack) {
  // Bit 0 alone strikes the untranslated text out; bit 3 alone the translations.
  for (int32_t marks : {1, 8}) {
    const std::vector<COLORREF> struck = Shown(1 | 4, marks);
    const std::vector<COLORREF> plain = Shown(1 | 4, 0);
    EXPECT_FALSE(struck == plain) << marks;
    // Marked lines differ from the plain ones only inside the band of the marked line.
    int firstRow = kHeight, lastRow = -1;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (struck[y * kWidth + x] != plain[y * kWidth + x]) {
          firstRow = std::min(firstRow, y);
          lastRow = std::max(lastRow, y);
        }
    const int lineTop = marks == 1 ? 160 - 120 - 14 : 160 - 120 + 21 - 14;
    EXPECT_GE(firstRow, lineTop) << marks;
    EXPECT_LE(lastRow, lineTop + 14) << marks;
  }

  // Turned texts keep the work area as the drawing had it.
  Settings(1 | 4 | 24, 1 | 4 | 8 | 32);
  TextAttrib a = Marked();
  a.angle = 200;  // displayed at 20 degrees
  Draw(a, 20, 120, "Ab");
  // The work area holds the drawing's text and flags again.
  const BaseState& s = state();
  EXPECT_EQ(+s.CharacterCount, 2);
  EXPECT_EQ(std::string(s.TextCharacters, 2), "Ab");
  EXPECT_EQ(s.ElementTextAttrib.opaque, 0);

  // A text that takes no part, or a display switched off, draws the text alone.
  PatBlt(dc_, 0, 0, kWidth, kHeight, WHITENESS);
  Draw(Attrib(14, 0, 0), 20, 120, "Ab");
  const int32_t off = 0;
  std::memcpy(block_, &off, 4);
  Draw(Marked(), 20, 120, "Ab");
  EXPECT_TRUE(Pixels() == Expected({{"Ab", 0, false, kWhite}}));
}

}  // namespace
