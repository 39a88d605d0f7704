// Text drawing: the work-area text at its pixel position and display angle with a font
// fitted to its pixel size; texts too small to read are shown as their frame, texts
// far outside the window are skipped before any font is made, and the invert mode
// draws only the frame.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "../base/base_messages.h"
#include "../base/context.h"
#include "../database/font_metrics.h"
#include "coordinates.h"
#include "render_hooks.h"
#include "render_internal.h"
#include "render_state.h"
#include "text_draw.h"
#include "render_text_internal.h"
#include "translation_lookup.h"
#include "user_transform.h"

namespace drawrender {
namespace {

using drawbase::Host;
using drawbase::Settings;
using drawbase::State;

constexpr double kTiny = 1.1920928955078125e-07;

double Normalized(double angle) {
  if (!std::isfinite(angle)) return 0;
  angle = std::fmod(angle, 360.0);
  return angle < 0 ? angle + 360 : angle;
}

bool TurnedUpsideDown(double angle) { return angle >= 120 && angle <= 300; }

// Offsets of the text frame's top left corner from the position (y down).
void FrameOffset(int32_t alignment, double w, double h, double* dx, double* dy) {
  static const double kX[9] = {0, -0.5, -1, 0, -0.5, -1, 0, -0.5, -1};
  static const double kY[9] = {-1, -1, -1, -0.5, -0.5, -0.5, 0, 0, 0};
  const int32_t a = alignment < 0 || alignment > 8 ? 6 : alignment;
  *dx = kX[a] * w;
  *dy = kY[a] * h;
}

struct SineCache {
  int32_t angle = 0;
  int32_t sine = 0;
  int32_t cosine = 1000;
};
SineCache g_Sine;

// The text colour's pen for a text's frame, selected; the previous pen goes back after.
void SelectFramePen(HDC dc, HGDIOBJ* previous) { *previous = SelectObject(dc, RedrawPen(PS_SOLID, 1, GetTextColor(dc))); }

// The text as its frame when its characters would be smaller than "MinKarakterSize"
// pixels, or nothing when it lies far outside the window: true when handled.
bool SmallTextAsBox(HDC dc, LOGFONTA* font, int32_t x, int32_t y, int32_t angle, double pixelWidth,
                    double pixelHeight, double relWidth, double relHeight, const char* text, int32_t count) {
  const ApplDllVezMu* host = Host();
  const double w = pixelWidth * relWidth, h = pixelHeight * relHeight;
  if (w <= 1 && h <= 1 && host->NullaHosszuVonalElhagy) return true;

  angle %= 360;
  if (angle < 0) angle += 360;
  if (angle != g_Sine.angle) {
    const double radians = angle * 3.14159265358979323846 / 180.0;
    g_Sine = SineCache{angle, static_cast<int32_t>(std::lround(std::sin(radians) * 1000)),
                       static_cast<int32_t>(std::lround(std::cos(radians) * 1000))};
  }
  const int32_t alignment = State().ElementTextAttrib.alignment;
  double dx = 0, dy = 0;
  FrameOffset(alignment, w, h, &dx, &dy);
  const double local[4][2] = {{dx, dy}, {dx + w, dy}, {dx + w, dy + h}, {dx, dy + h}};
  POINT corner[4];
  double left = 1e300, right = -1e300, top = 1e300, bottom = -1e300;
  for (int i = 0; i < 4; ++i) {
    // Counterclockwise on the screen, whose y runs down.
    const double cx = x + (local[i][0] * g_Sine.cosine + local[i][1] * g_Sine.sine) / 1000.0;
    const double cy = y + (-local[i][0] * g_Sine.sine + local[i][1] * g_Sine.cosine) / 1000.0;
    left = std::fmin(left, cx);
    right = std::fmax(right, cx);
    top = std::fmin(top, cy);
    bottom = std::fmax(bottom, cy);
    corner[i] = POINT{static_cast<LONG>(std::fmax(-1e9, std::fmin(1e9, cx))),
                      static_cast<LONG>(std::fmax(-1e9, std::fmin(1e9, cy)))};
  }
  const auto window = WindowRectOf(State());
  const double qw = (window[2] - window[0]) / 4.0, qh = (window[3] - window[1]) / 4.0;
  if (right < window[0] - qw || left > window[2] + qw || bottom < window[1] - qh || top > window[3] + qh)
    return true;

  TxtPixMeretKiszamolEsBeallit(dc, font, pixelWidth, pixelHeight, relWidth, text, count, 1);
  if (host->MinKarakterSize < font->lfHeight && host->MinKarakterSize < font->lfWidth) return false;

  HGDIOBJ previous = nullptr;
  SelectFramePen(dc, &previous);
  if (h > 3) {
    MoveToEx(dc, corner[0].x, corner[0].y, nullptr);
    for (int i = 1; i <= 4; ++i) LineTo(dc, corner[i % 4].x, corner[i % 4].y);
  } else if (corner[0].x == corner[1].x && corner[0].y == corner[1].y) {
    SetPixel(dc, corner[0].x, corner[0].y, GetTextColor(dc));
  } else {
    MoveToEx(dc, corner[0].x, corner[0].y, nullptr);
    LineTo(dc, corner[1].x, corner[1].y);
  }
  SelectObject(dc, previous);
  return true;
}

void DrawTextLine(int32_t strikeout, int32_t underline, double displayAngle, double angle, int32_t x, int32_t y,
                  double pixelWidth, double pixelHeight, const char* text, int32_t count, int32_t slot) {
  BaseState& s = State();
  HDC dc = g_Out.CurrentDC;
  if (s.ElementTextAttrib.height < 0.001) s.ElementTextAttrib.height = 0.001;
  const TextAttrib a = s.ElementTextAttrib;
  LOGFONTA lf{};
  double relW = 0, relH = 0;
  TxtBefMeretKiszamol(&lf, pixelWidth / pixelHeight, displayAngle, &relW, &relH, text, count, a.bold, slot);
  if (strikeout) lf.lfStrikeOut = 1;
  if (underline) lf.lfUnderline = 1;

  if (s.DrawMode == R2_NOT) {
    TxtPixMeretKiszamolEsBeallit(dc, &lf, pixelWidth, pixelHeight, relW, text, count, 1);
    DrawTextFrame(dc, x, y, displayAngle, a.alignment, relW * pixelWidth, relH * pixelHeight);
    return;
  }
  if (SmallTextAsBox(dc, &lf, x, y, static_cast<int32_t>(displayAngle), pixelWidth, pixelHeight, relW, relH, text,
                     count))
    return;

  HFONT font = RedrawFont(lf);
  if (!font) return;
  HGDIOBJ previous = SelectObject(dc, font);
  int32_t x1 = x, y1 = y, x2 = 0, y2 = 0;
  const double origin = 0;
  // The frame lies as the text angle turns it; an upside-down text drawn upright fills
  // it from its far corner.
  TextScreenFrame(dc, &x1, &y1, &x2, &y2, &origin, &origin, &angle, a.alignment);
  // A text turned by half a turn is drawn from the opposite corner so that it still
  // fills the same frame.
  const bool fromSecond = !a.keepUpsideDown && TurnedUpsideDown(Normalized(angle));
  if (a.opaque) SetBkMode(dc, OPAQUE);
  TextOutA(dc, fromSecond ? x2 : x1, fromSecond ? y2 : y1, text, count);
  SetBkMode(dc, TRANSPARENT);
  SelectObject(dc, previous);
}

// The display fields of the translation settings block, as the drawing file stores it.
struct TranslationDisplay {
  int32_t mode = 0;    // bit 0 translations shown (with bit 1 only they), bit 2 the first,
                       // bits 3 and 4 the second
  int32_t marks = 0;   // bits 0-2 mark the untranslated text, bits 3-5 the translations
  COLORREF colour1 = 0;
  COLORREF colour2 = 0;
  uint8_t slot1 = 0;
  uint8_t slot2 = 0;
  double lineSpacing = 0;
};

// The display of a text that takes part in the translation, or false when the display
// is off.
bool TranslationDisplayOf(TranslationDisplay* out) {
  const TranslationSettings* t = Host()->TranslationSettingsRecord;
  if (!t) return false;
  if (!t->On) return false;
  out->mode = t->Mode;
  out->marks = t->Marks;
  out->colour1 = t->ColourA;
  out->colour2 = t->ColourB;
  out->slot1 = t->FontSlotA;
  out->slot2 = t->FontSlotB;
  out->lineSpacing = t->Gap;
  return true;
}

// How one kind of line is marked: three bits (mark, by underline, by opaque cell) taken
// from the marking bits at a shift; a marked line without either is struck out.
struct LineMark {
  int32_t strikeout = 0;
  int32_t underline = 0;
  bool opaque = false;
};

LineMark LineMarkOf(int32_t marks, int shift) {
  const int32_t m = marks >> shift;
  if (!(m & 1)) return {};
  if (m & 2) return {0, 1, false};
  if (m & 4) return {0, 0, true};
  return {1, 0, false};
}

// One line of the text at its pixel position and the next line's position below it.
struct TextLines {
  double displayAngle, angle;
  double widthPx, heightPx;
  double userX, userY;
  int32_t x, y;
  const TranslationDisplay* display;

  void Draw(const LineMark& mark, COLORREF opaqueColour, const char* text, int32_t count, int32_t slot) {
    BaseState& s = State();
    HDC dc = g_Out.CurrentDC;
    const uint8_t opaque = s.ElementTextAttrib.opaque;
    const COLORREF background = GetBkColor(dc);
    if (mark.opaque) {
      s.ElementTextAttrib.opaque = 1;
      SetBkColor(dc, opaqueColour);
    }
    DrawTextLine(mark.strikeout, mark.underline, displayAngle, angle, x, y, widthPx, heightPx, text, count, slot);
    if (mark.opaque) {
      s.ElementTextAttrib.opaque = opaque;
      SetBkColor(dc, background);
    }
  }

  void MoveToNextLine() {
    const TextAttrib& a = State().ElementTextAttrib;
    double nextX = userX, nextY = userY;
    TranslateTranszfom(a.paperSize, a.height, displayAngle, display->lineSpacing, userX, userY, &nextX, &nextY);
    userX = nextX;
    userY = nextY;
    PointFromUserToSreen(&userX, &userY, &x, &y);
  }
};

// A translation's font slot, slot 0 when it names no face.
int32_t UsableSlot(int32_t slot) {
  slot = drawdb::FontSlotIndex(slot);
  return Settings().Fonts[slot].Name[0] ? slot : 0;
}

// The first (1) or second (2) translation of the untranslated characters into the work
// area's text, drawn as a marked line.
void DrawTranslation(TextLines& lines, int32_t which, int32_t slot, const char* original, int32_t count) {
  BaseState& s = State();
  char translated[TRANSLATE_TEXT_SIZE] = {};
  int32_t found = 0;
  TranslateText(original, count, translated, &found, which);
  const int32_t length = std::clamp<int32_t>(found, 0, MAX_RECORD_TEXT_CHARS);
  std::memcpy(s.TextCharacters, translated, static_cast<size_t>(length));
  s.CharacterCount = length;
  if (length > 0)
    lines.Draw(LineMarkOf(lines.display->marks, 3), lines.display->colour2, translated, length, UsableSlot(slot));
}

// The text with its translations: the untranslated text first (unless only the
// translations are shown), then the first and the second translation, each a line
// further down.
void DrawTranslatedText(TextLines& lines, const char* text, int32_t count, int32_t slot) {
  const TranslationDisplay& t = *lines.display;
  const bool translationsOnly = (t.mode & 3) == 3;
  if (!translationsOnly) {
    lines.Draw(LineMarkOf(t.marks, 0), t.colour1, text, count, slot);
    lines.MoveToNextLine();
  }
  if (!(t.mode & 1)) return;
  BaseState& s = State();
  char original[MAX_TEXT_CHARS];
  const int32_t originalCount = std::min<int32_t>(count, MAX_RECORD_TEXT_CHARS);
  std::memcpy(original, s.TextCharacters, static_cast<size_t>(originalCount));
  const int32_t workCount = s.CharacterCount;
  if (t.mode & 4) {
    DrawTranslation(lines, 1, t.slot1, original, originalCount);
    lines.MoveToNextLine();
  }
  if ((t.mode & 0x18) == 0x18) DrawTranslation(lines, 2, t.slot2, original, originalCount);
  std::memcpy(s.TextCharacters, original, static_cast<size_t>(originalCount));
  s.CharacterCount = workCount;
}

}  // namespace

void DrawTextFrame(HDC dc, int32_t x, int32_t y, double angle, int32_t alignment, double width, double height) {
  double dx = 0, dy = 0;
  FrameOffset(alignment, width, height, &dx, &dy);
  const double local[4][2] = {{dx, dy}, {dx + width, dy}, {dx + width, dy + height}, {dx, dy + height}};
  const double ox = x, oy = y;
  POINT corner[5];
  for (int i = 0; i < 4; ++i) {
    double px = local[i][0], py = local[i][1];
    UserPointTransz(&px, &py, &ox, &oy, &angle);
    corner[i] = POINT{static_cast<LONG>(std::floor(std::fmax(-1e9, std::fmin(1e9, px)) + 0.5)),
                      static_cast<LONG>(std::floor(std::fmax(-1e9, std::fmin(1e9, py)) + 0.5))};
  }
  corner[4] = corner[0];
  HGDIOBJ previous = nullptr;
  SelectFramePen(dc, &previous);
  Polyline(dc, corner, 5);
  SelectObject(dc, previous);
}

}  // namespace drawrender

using namespace drawrender;

TARVO_EXPORT void TextDrawScreen(void) {
  BaseState& s = State();
  if (g_Out.NoOutputMode || s.CharacterCount <= 0 || !g_Out.CurrentDC) return;
  const int32_t count = s.CharacterCount > MAX_TEXT_CHARS ? MAX_TEXT_CHARS : s.CharacterCount;
  HDC dc = g_Out.CurrentDC;

  const double posX = s.TextPosition[0], posY = s.TextPosition[1];
  int32_t px = 0, py = 0;
  PointFromUserToSreen(&posX, &posY, &px, &py);
  int32_t slot = drawdb::FontSlotIndex(s.ElementTextAttrib.fontSlot);
  if (!Settings().Fonts[slot].Name[0]) slot = 0;
  int32_t colorIndex = s.ElementTextAttrib.color;
  SetTextColor(dc, ElementColor(&colorIndex));
  s.ElementTextAttrib.color = colorIndex;
  SetBkColor(dc, s.BackgroundColor);

  double angle = s.ElementTextAttrib.angle;
  if (s.OrthoOn && s.OrthoViewTurned) angle -= s.OrthoAngle;
  double display = Normalized(angle);
  if (!s.ElementTextAttrib.keepUpsideDown && TurnedUpsideDown(display)) display = std::fmod(display + 180, 360.0);

  const int32_t paper = s.ElementTextAttrib.paperSize;
  const double scale = Settings().DrawingScale;
  const double unit = paper && scale != 0 ? 1.0 / scale : 1.0;
  if (!(s.ElementTextAttrib.height >= kTiny)) s.ElementTextAttrib.height = unit;
  if (!(s.ElementTextAttrib.width >= kTiny)) s.ElementTextAttrib.width = unit;
  const double heightPx = paper ? s.ElementTextAttrib.height / (s.YScale * scale) : s.ElementTextAttrib.height / s.XScale;
  const double widthPx = paper ? s.ElementTextAttrib.width / (s.XScale * scale) : s.ElementTextAttrib.width / s.YScale;
  // Also refuses the sizes that a zero scale would make infinite or undefined.
  const double limit = std::fmin(s.WindowRect[2], s.WindowRect[3]);
  if (!(heightPx <= limit) || !(widthPx <= limit) || !(heightPx > 0) || !(widthPx > 0)) return;

  char text[MAX_TEXT_CHARS];
  std::memcpy(text, s.TextCharacters, static_cast<size_t>(count));
  TranslationDisplay translation;
  if (!s.ElementTextAttrib.translation || !TranslationDisplayOf(&translation)) {
    DrawTextLine(0, 0, display, angle, px, py, widthPx, heightPx, text, count, slot);
    return;
  }
  TextLines lines{display, angle, widthPx, heightPx, posX, posY, px, py, &translation};
  DrawTranslatedText(lines, text, count, slot);
}

TARVO_EXPORT void TextDraw(int8_t target) { DrawOnTarget(target, TextDrawScreen, TargetRule::Plain); }
