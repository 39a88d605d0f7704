// The TEXT entity: the text's size corrected by the character map, its insertion point
// moved from the reference point of its alignment to the left end of the base line,
// upside-down texts turned by half a turn, translations written under it, and texts
// of the Cyrillic and Greek character sets written as escape sequences.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "drawing_settings.h"
#include "host_base_state.h"
#include "output_engine.h"
#include "text_draw.h"
#include "text_translation.h"

namespace {

DxfWriterState& W() { return DxfWriter; }
ApplDllVezMu& Host() { return *OutputHostRecord(); }
BaseState& State() { return *HostBaseState(&Host()); }

constexpr double kPi = 3.14159;

int MirroredAlignment(int a) {
  static const int kMirror[9] = {8, 7, 6, 5, 4, 3, 2, 1, 0};
  return a >= 0 && a <= 8 ? kMirror[a] : a;
}

double Into360(double a) {
  if (!std::isfinite(a)) return 0;
  a = std::fmod(a, 360.0);
  if (a < 0) a += 360;
  return a;
}

}  // namespace

// Cyrillic (code page 1251) and Greek (1253) bytes lie at fixed distances below their
// Unicode code points; the export writes them as code points, the import takes them back.
constexpr int kCyrillicShift = 848;
constexpr int kGreekShift = 720;

int32_t DxfByteToCodePoint(uint8_t byte, int32_t charSet) {
  return byte + (charSet == 204 ? kCyrillicShift : kGreekShift);
}

uint8_t DxfCodePointToByte(int32_t v, int32_t fromUtf8) {
  if (v >= 1025 && v <= 1257) return uint8_t(v - kCyrillicShift);
  if (v >= 894 && v <= 974) return uint8_t(v - kGreekShift);
  // The Hungarian double-acute letters have their own places in code page 1250, also
  // when a writer escapes them as "\U+0150".
  switch (v) {
    case 336: return 213;
    case 337: return 245;
    case 368: return 219;
    case 369: return 251;
    default: break;
  }
  if (fromUtf8 && v >= 255 && v <= 383) return uint8_t((v - 127) & 0xFF);
  return uint8_t(v & 0xFF);
}

void ConvertDxfText(char* out, int32_t size, const char* text, int32_t length, int32_t charSet) {
  if (size <= 0) return;
  std::memset(out, 0, size_t(size));
  const int32_t c = size - 1;
  int32_t used = 0;
  if (charSet != 204 && charSet != 161) {
    const int32_t n = length < c ? length : c;
    std::memcpy(out, text, size_t(n > 0 ? n : 0));
    return;
  }
  for (int32_t i = 0; i < length && used < c; ++i) {
    const uint8_t b = static_cast<uint8_t>(text[i]);
    if (b < 0x80) {
      out[used++] = static_cast<char>(b);
      continue;
    }
    // An escape that does not fit whole is left out: half a sequence would be read as
    // other characters.
    if (used + 7 > c) break;
    std::snprintf(out + used, 8, "%s%04X", "\\U+", static_cast<unsigned>(DxfByteToCodePoint(b, charSet)));
    used += 7;
  }
}

void WriteDxfText(int32_t layer, const TextAttrib* attrib, double x, double y, int32_t length, const char* text) {
  DxfWriterState& w = W();
  if (w.countMode) return;
  const DrawingSettings& d = *Host().DrawingSettingsRecord;
  int slot = attrib->fontSlot;
  // A text of an unused slot is shown in slot 0, as on paper.
  if (slot > 7 || !d.Fonts[slot].Name[0]) slot = 0;
  const DxfTextStyle& style = w.styles[slot];
  char buffer[1024];
  if (length < 0) length = 0;
  if (style.convert) {
    ConvertDxfText(buffer, sizeof buffer, text, length, style.convertCharSet);
  } else {
    const int32_t n = length < 1023 ? length : 1023;
    std::memcpy(buffer, text, size_t(n));
    buffer[n] = 0;
  }
  // A line end inside a text would end the group value early.
  for (char* p = buffer; *p; ++p)
    if (*p == '\r' || *p == '\n') *p = ' ';
  const double rx = style.hasDistortionX ? style.distortionX : w.widthRatio;
  const double ry = style.hasDistortionY ? style.distortionY : w.heightRatio;
  const double s = w.scale;
  double wd = rx * attrib->width * s, hs = ry * attrib->height * s, h = attrib->height * s;
  // A run refuses a drawing without a scale; a text written outside a run keeps its size.
  if (attrib->paperSize && d.DrawingScale > 0) {
    wd /= d.DrawingScale;
    hs /= d.DrawingScale;
    h /= d.DrawingScale;
  }
  const double descender = hs * w.descenderRatio;
  // A text of no height is not seen on the sheet, but a reader takes height 0 as the
  // style's own height and draws it full size over the page: such a text stays out.
  if (!(std::fabs(hs - descender) >= 0.5e-14)) return;
  // Reduced once: an angle that came from a file may be far beyond one turn.
  double a = Into360(attrib->angle);
  int alignment = attrib->alignment;
  if (!attrib->keepUpsideDown && a >= 120 && a <= 300) {
    a = std::fmod(a + 180, 360);
    alignment = MirroredAlignment(alignment);
  }
  TextAttrib measured = *attrib;
  const double tw = TxtBefHosszUserKiszamol(&measured, buffer, static_cast<int32_t>(std::strlen(buffer))) * s;
  double ox = 0, oy = 0;
  switch (alignment) {
    case 1: ox = -tw / 2; break;
    case 2: ox = -tw; break;
    case 3: oy = -h / 2; break;
    case 4: ox = -tw / 2, oy = -h / 2; break;
    case 5: ox = -tw, oy = -h / 2; break;
    case 6: oy = -h; break;
    case 7: ox = -tw / 2, oy = -h; break;
    case 8: ox = -tw, oy = -h; break;
    default: break;
  }
  oy += descender;
  const double px = s * x + w.offsetX, py = s * y + w.offsetY;
  const double t = a * kPi / 180;
  const double X = px + ox * std::cos(t) - oy * std::sin(t);
  const double Y = py + ox * std::sin(t) + oy * std::cos(t);
  const char* name = DxfLayerName(layer);
  if (w.release14) {
    DxfPrintf("  0\r\nTEXT\r\n  5\r\n%x\r\n100\r\nAcDbEntity\r\n  8\r\n%s\r\n", static_cast<unsigned>(w.handleH++),
              name);
    DxfPrintf("100\r\nAcDbText\r\n");
  } else {
    DxfPrintf("  0\r\nTEXT\r\n  8\r\n%s\r\n", name);
  }
  DxfWriteNumber(" 10", X);
  DxfWriteNumber(" 20", Y);
  DxfPrintf(" 30\r\n0.0\r\n");
  DxfPrintf(" 40\r\n%16.14f\r\n", hs - descender);
  DxfPrintf("  1\r\n%s\r\n", buffer);
  DxfPrintf(" 50\r\n%16.14f\r\n", a);
  DxfPrintf(" 41\r\n%16.14f\r\n", hs != 0 ? wd / hs : 1.0);
  // The alignment travels as DXF's own codes with the reference point as alignment
  // point, so a reader places the text where the drawing has it whatever its length
  // comes to in the reader's font. Bottom rows stand on the base line.
  const int horizontal = alignment >= 0 && alignment <= 8 ? alignment % 3 : 0;
  const int vertical = alignment >= 3 && alignment <= 8 ? (alignment < 6 ? 2 : 3) : 0;
  DxfPrintf(" 72\r\n%i\r\n", horizontal);
  const int32_t color = attrib->color >= 0 && attrib->color < 32 ? w.colorMap[attrib->color] : 7;
  DxfPrintf(" 62\r\n%i\r\n", color);
  DxfWriteNumber(" 11", px);
  DxfWriteNumber(" 21", py);
  DxfPrintf(" 31\r\n0.0\r\n");
  if (w.release14) {
    DxfPrintf("  7\r\n%s-%i\r\n100\r\nAcDbText\r\n 73\r\n%i\r\n", "TarvoTextStyle", slot, vertical);
  } else {
    DxfPrintf(" 73\r\n%i\r\n", vertical);
  }
}

void TextElementToDxf(void) {
  BaseState& s = State();
  DxfWriterState& w = W();
  double x = s.TextPosition[0], y = s.TextPosition[1];
  TextAttrib a = s.ElementTextAttrib;
  int32_t length = s.CharacterCount;
  if (length < 0) length = 0;
  if (length > 127) length = 127;
  OutputTranslation tr;
  if (!OutputTranslationOf(a, &tr)) {
    WriteDxfText(w.layer, &a, x, y, length, s.TextCharacters);
    return;
  }
  if ((tr.flags & 3) != 3) WriteDxfText(w.layer, &a, x, y, length, s.TextCharacters);
  if (!(tr.flags & 1)) return;
  char kept[128];
  std::memcpy(kept, s.TextCharacters, size_t(length));
  kept[length] = 0;
  const double stackAngle = Into360(a.angle);
  if (tr.flags & 4) {
    TranslationNextLine(a, stackAngle, tr, &x, &y);
    TranslationIntoWorkArea(kept, length, 1);
    a.fontSlot = tr.slot1;
    WriteDxfText(w.layer, &a, x, y, s.CharacterCount, s.TextCharacters);
  }
  if ((tr.flags & 0x18) == 0x18) {
    TranslationNextLine(a, stackAngle, tr, &x, &y);
    TranslationIntoWorkArea(kept, length, 2);
    a.fontSlot = tr.slot2;
    WriteDxfText(w.layer, &a, x, y, s.CharacterCount, s.TextCharacters);
  }
}
