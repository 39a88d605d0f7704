// Texts on the output device: a device font at the text's alignment point, turned so
// that it does not read upside down unless the text asks for it, and the dictionary
// translations stacked under it.
#include <cmath>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "drawing_settings.h"
#include "host_base_state.h"
#include "output_engine.h"
#include "print_view.h"
#include "text_draw.h"
#include "text_translation.h"
#include "win32.h"

namespace {

OutputState& Out() { return OutputStateRecord; }
ApplDllVezMu& Host() { return *OutputHostRecord(); }
BaseState& State() { return *HostBaseState(&Host()); }

constexpr double kTiny = 1.1920928955078125e-7;  // 2^-23

// fmod keeps the sign of its argument, so a negative remainder gets a full turn added: -30 becomes
// 330. An infinite or NaN angle counts as 0.
double Normalized(double angle) {
  if (!std::isfinite(angle)) return 0;
  angle = std::fmod(angle, 360.0);
  if (angle < 0) angle += 360;
  return angle;
}

// The range must stay the same as the one in DrawTextElementToDevice, which turns the font angle,
// while this result picks the corner where the text starts.
bool Turned(const TextAttrib& a) {
  const double n = Normalized(a.angle);
  return !a.keepUpsideDown && n >= 120 && n <= 300;
}

}  // namespace

// The origin is added after the rotation, so it is a shift and not a pivot. With y growing
// downwards, 90 degrees takes (1, 0) to about (0, -1), which is up on the page. Both results are
// computed before either input is overwritten.
void RotatePoint(double* x, double* y, const double* originX, const double* originY, const double* angle) {
  const double t = *angle * 6.283185005187988 / 360.0;
  const double c = std::cos(t), s = std::sin(t);
  const double nx = *x * c + *y * s + *originX;
  const double ny = *y * c - *x * s + *originY;
  *x = nx;
  *y = ny;
}

void TextAlignOffset(HDC dc, int32_t* x, int32_t* y, int32_t* cornerX, int32_t* cornerY, const double* offsetX,
                     const double* offsetY, const double* angle, int32_t alignment, const char* text,
                     int32_t length) {
  // The size is that of the font currently selected into dc, so the caller selects it first. If
  // measuring fails, a 10 by 10 box is used.
  SIZE size{};
  double W = 10, H = 10;
  if (GetTextExtentPoint32A(dc, text, length, &size)) {
    W = size.cx;
    H = size.cy;
  }
  double ox = 0, oy = 0;
  // Offset of the box's top left corner from the alignment point, before rotation. Values 0 to 2
  // put the box above the point, 3 to 5 centre it vertically, and 6 to 8 hang it below; 6 takes
  // the default with no offset. A 40 by 10 text with alignment 4 gets (-20, -5).
  switch (alignment) {
    case 0: ox = 0, oy = -H; break;
    case 1: ox = -W / 2, oy = -H; break;
    case 2: ox = -W, oy = -H; break;
    case 3: ox = 0, oy = -H / 2; break;
    case 4: ox = -W / 2, oy = -H / 2; break;
    case 5: ox = -W, oy = -H / 2; break;
    case 7: ox = -W / 2, oy = 0; break;
    case 8: ox = -W, oy = 0; break;
    default: break;
  }
  // The opposite corner has to be taken before RotatePoint overwrites ox and oy.
  double cx = ox + W, cy = oy + H;
  RotatePoint(&ox, &oy, offsetX, offsetY, angle);
  RotatePoint(&cx, &cy, offsetX, offsetY, angle);
  const int32_t baseX = *x, baseY = *y;
  *x = baseX + static_cast<int32_t>(std::floor(ox));
  *y = baseY + static_cast<int32_t>(std::floor(oy));
  *cornerX = baseX + static_cast<int32_t>(std::floor(cx));
  *cornerY = baseY + static_cast<int32_t>(std::floor(cy));
}

void DrawTextItem(double angle, int32_t x, int32_t y, double width, double height, const char* text,
                  int32_t length, uint8_t fontSlot) {
  OutputState& o = Out();
  TextAttrib& a = State().ElementTextAttrib;
  if (a.height < kTiny) a.height = 1;
  LOGFONTA lf{};
  double relW = 0, relH = 0;
  // This call supplies relW and the font record that the next one adjusts. The ratio falls back to
  // 1 when height is not positive, which avoids a division by zero.
  TxtBefMeretKiszamol(&lf, height > 0 ? width / height : 1, angle, &relW, &relH, text, length, a.bold, fontSlot);
  TxtPixMeretKiszamolEsBeallit(o.dc, &lf, width, height, relW, text, length, 0);
  if (lf.lfHeight < 2) lf.lfHeight = 2;
  if (lf.lfWidth < 2) lf.lfWidth = 2;
  // Escapement is in tenths of a degree, so an exact 90 or 180 degrees is drawn at 89.9 or 179.9.
  if (lf.lfEscapement == 900) lf.lfEscapement = lf.lfOrientation = 899;
  if (lf.lfEscapement == 1800) lf.lfEscapement = lf.lfOrientation = 1799;
  HFONT font = CreateFontIndirectA(&lf);
  if (!font) return;
  HGDIOBJ previous = SelectObject(o.dc, font);
  int32_t x1 = x, y1 = y, x2 = 0, y2 = 0;
  const double zero = 0;
  // The box is laid out at the element's own angle: a text turned upright then starts
  // at the far corner of that box and covers the same place.
  const double boxAngle = a.angle;
  TextAlignOffset(o.dc, &x1, &y1, &x2, &y2, &zero, &zero, &boxAngle, a.alignment, text, length);
  // The font angle of a turned text already includes the extra 180 degrees. At 180 degrees with
  // alignment 6, a 40 by 10 text starts about 40 left of and 10 above its point and runs back to
  // it.
  const bool fromCorner = Turned(a);
  SetBkMode(o.dc, a.opaque ? OPAQUE : TRANSPARENT);
  TextOutA(o.dc, fromCorner ? x2 : x1, fromCorner ? y2 : y1, text, length);
  SetBkMode(o.dc, TRANSPARENT);
  // The font must be out of the device context before it can be deleted.
  SelectObject(o.dc, previous);
  DeleteObject(font);
}

void DrawTextElementToDevice(void) {
  OutputState& o = Out();
  BaseState& s = State();
  const DrawingSettings& d = *Host().DrawingSettingsRecord;
  TextAttrib& a = s.ElementTextAttrib;
  double pos[2] = {s.TextPosition[0], s.TextPosition[1]};
  int32_t px, py;
  UserToDevicePixel(&pos[0], &pos[1], &px, &py);
  // The range test comes first because the slot indexes Fonts. The fallback is stored in the
  // shared element, not in a copy.
  if (a.fontSlot > 7 || d.Fonts[a.fontSlot].Name[0] == 0) a.fontSlot = 0;
  int32_t length = s.CharacterCount;
  if (length < 0) length = 0;
  if (length >= 128) length = 127;
  // The local copy keeps the original text, since TranslationIntoWorkArea puts the translation
  // into the work area that is drawn from below. At most 127 characters leave room for the
  // terminator.
  char text[128];
  std::memcpy(text, s.TextCharacters, size_t(length));
  text[length] = 0;
  SetTextColor(o.dc, OutputColor(a.color));

  const double limit = std::fmin(d.PaperHeight * o.rateY, d.PaperWidth * o.rateX) / o.mmPerPixelX;
  const PrintViewValues* v = PrintViewOf(OutputHostRecord());
  double pixelHeight, pixelWidth;
  // Paper sizes skip DrawingScale, others are multiplied by it. With height 2.5, scale 2, rateY 1
  // and mmPerPixelY 0.1 the result is 25 pixels or 50.
  if (a.paperSize) {
    if (a.height < kTiny) a.height = 1 / d.DrawingScale;
    if (a.width < kTiny) a.width = 1 / d.DrawingScale;
    pixelHeight = a.height * v->rateY / o.mmPerPixelY;
    pixelWidth = a.width * v->rateX / o.mmPerPixelX;
  } else {
    if (a.height < kTiny) a.height = 1;
    if (a.width < kTiny) a.width = 1;
    pixelHeight = a.height * d.DrawingScale * v->rateY / o.mmPerPixelY;
    pixelWidth = a.width * d.DrawingScale * v->rateX / o.mmPerPixelX;
  }
  // Text larger than the shorter paper side is not drawn; the negated form also drops NaN sizes.
  if (!(pixelHeight <= limit) || !(pixelWidth <= limit)) return;
  double angle = Normalized(a.angle);
  if (!a.keepUpsideDown && angle >= 120 && angle <= 300) angle = std::fmod(angle + 180, 360);

  OutputTranslation tr;
  if (!OutputTranslationOf(a, &tr)) {
    DrawTextItem(angle, px, py, pixelWidth, pixelHeight, text, length, a.fontSlot);
    return;
  }
  // Both low bits are needed to hide the original; with bit 2 alone it is still drawn.
  const bool originalHidden = (tr.flags & 3) == 3;
  const double stackAngle = Normalized(a.angle);
  // The position advances in user coordinates along the element's own angle, not the turned one,
  // and is then converted to pixels again.
  auto nextLine = [&]() {
    TranslationNextLine(a, stackAngle, tr, &pos[0], &pos[1]);
    UserToDevicePixel(&pos[0], &pos[1], &px, &py);
  };
  if (!originalHidden) {
    DrawTextItem(angle, px, py, pixelWidth, pixelHeight, text, length, a.fontSlot);
    nextLine();
  }
  if (!(tr.flags & 1)) return;
  if (tr.flags & 4) {
    TranslationIntoWorkArea(text, length, 1);
    DrawTextItem(angle, px, py, pixelWidth, pixelHeight, s.TextCharacters, s.CharacterCount, tr.slot1);
    nextLine();
  }
  // The second translation needs both bits, 8 and 16. Without the first one it takes that line's
  // place, because nextLine was not called for it.
  if ((tr.flags & 0x18) == 0x18) {
    TranslationIntoWorkArea(text, length, 2);
    DrawTextItem(angle, px, py, pixelWidth, pixelHeight, s.TextCharacters, s.CharacterCount, tr.slot2);
  }
}
