// Fonts of the drawing: the metrics table of the eight font slots, from which every
// text measure in user units is taken without a device; the fitting of a GDI font to a
// wanted pixel size; and the check that the slots' faces exist, with substitution by a
// known face and character set when they do not.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "../base/base_messages.h"
#include "../base/context.h"
#include "cp1250.h"
#include "message_box.h"
#include "text_draw.h"
#include "text_internal.h"
#include "user_transform.h"

namespace drawrender {

FontMetricsEntry g_FontMetrics[8];

namespace {

using drawdb::Host;
using drawdb::Settings;
using drawdb::State;

constexpr double kTiny = 1.1920928955078125e-07;
constexpr int32_t kMeasureWidth = 250;
constexpr int32_t kMeasureHeight = 500;
constexpr int32_t kWeightNormal = 350;
constexpr int32_t kWeightBold = 720;
constexpr BYTE kTrueTypeOnly = 7;
// A text font is never fitted beyond this many steps: the measures of a real font
// change long before, and a font that never answers must not hold the window thread.
constexpr int32_t kFitStepLimit = 4096;

const char* const kKnownFaces[] = {"Arial", "Arial Narrow", "Arial Tarvo 2002", "Arial Tarvo",
                                   "Times New Roman"};
const uint8_t kCharSetPreference[] = {238, 0, 2};

constexpr auto kMissingFontsDefault = "Hiányzó betűtípusok: %s"_cp;

void CopyFace(char* out, size_t size, const char* face) {
  std::snprintf(out, size, "%.*s", static_cast<int>(size - 1), face);
}

int32_t Rank(const uint8_t* list, size_t n, uint8_t value) {
  for (size_t i = 0; i < n; ++i)
    if (list[i] == value) return static_cast<int32_t>(i);
  return static_cast<int32_t>(n);
}

int32_t FaceRank(const char* face) {
  const size_t n = sizeof kKnownFaces / sizeof kKnownFaces[0];
  for (size_t i = 0; i < n; ++i)
    if (std::strcmp(face, kKnownFaces[i]) == 0) return static_cast<int32_t>(i);
  return static_cast<int32_t>(n);
}

// What one font enumeration found.
struct FontSearch {
  int32_t answered = 0;
  uint8_t charSet = 0;
  char face[LF_FACESIZE] = {};
  char script[32] = {};
};

void TakeScript(FontSearch& s, const LOGFONTA* font) {
  const auto* e = reinterpret_cast<const ENUMLOGFONTEXA*>(font);
  CopyFace(s.script, sizeof s.script, reinterpret_cast<const char*>(e->elfScript));
}

int32_t MeasureText(HDC dc, const LOGFONTA& lf, const char* text, int32_t length, SIZE* out) {
  HFONT font = CreateFontIndirectA(&lf);
  if (!font) return 0;
  HGDIOBJ previous = SelectObject(dc, font);
  *out = SIZE{};
  GetTextExtentPoint32A(dc, text, length, out);
  SelectObject(dc, previous);
  DeleteObject(font);
  return 1;
}

void MeasureWeight(HDC dc, const FontSlot& slot, int32_t weight, double* widths, int32_t* height64) {
  LOGFONTA lf{};
  lf.lfWidth = kMeasureWidth;
  lf.lfHeight = kMeasureHeight;
  lf.lfWeight = weight;
  lf.lfCharSet = slot.CharSetFound;
  lf.lfOutPrecision = kTrueTypeOnly;
  CopyFace(lf.lfFaceName, sizeof lf.lfFaceName, slot.Name);
  HFONT font = CreateFontIndirectA(&lf);
  if (!font) return;
  HGDIOBJ previous = SelectObject(dc, font);
  char repeated[20];
  for (int32_t code = 0; code < 256; ++code) {
    std::memset(repeated, code, sizeof repeated);
    SIZE size{};
    GetTextExtentPoint32A(dc, repeated, sizeof repeated, &size);
    widths[code] = size.cx / 20.0;
    if (code == 64) *height64 = size.cy;
  }
  SelectObject(dc, previous);
  DeleteObject(font);
}

// The entry holds the slot's face and character set in use.
bool SlotMeasured(int32_t slot) {
  const FontSlot& f = Settings().Fonts[slot];
  const FontMetricsEntry& m = g_FontMetrics[slot];
  char face[40];
  CopyFace(face, sizeof face, f.Name);
  return m.height64 != 0 && m.charSet == f.CharSetFound && std::strncmp(m.face, face, sizeof m.face) == 0;
}

// A slot whose face or character set changed since it was measured is measured again
// before its widths are used, once per change.
void MeasuredSlot(int32_t slot) {
  if (!Settings().Fonts[slot].Name[0] || SlotMeasured(slot)) return;
  HDC dc = CreateCompatibleDC(nullptr);
  MeasureFontSlot(dc, slot);
  DeleteDC(dc);
}

// The sum of the character widths of a text in the slot's table.
double WidthSum(int32_t slot, const char* text, int32_t length, int32_t bold) {
  slot = FontSlotIndex(slot);
  MeasuredSlot(slot);
  const FontMetricsEntry& m = g_FontMetrics[slot];
  // The packed entry's doubles may be misaligned: read each one by its bytes.
  const auto* table = reinterpret_cast<const uint8_t*>(bold ? &m.boldWidths : &m.widths);
  double sum = 0;
  for (int32_t i = 0; i < length; ++i) {
    double width;
    std::memcpy(&width, table + sizeof(double) * static_cast<uint8_t>(text[i]), sizeof width);
    sum += width;
  }
  return std::floor(sum + 0.5);
}

// Replaces a zero character size in the attribute itself, as every measure does.
// (By value: the attribute is packed and its doubles may be misaligned.)
double FixZeroSize(double size, int32_t paper) {
  if (size >= kTiny) return size;
  const double scale = Settings().DrawingScale;
  return paper && scale != 0 ? 1.0 / scale : 1.0;
}

double PaperDivided(double value, int32_t paper) {
  const double scale = Settings().DrawingScale;
  return paper && scale != 0 ? value / scale : value;
}

int32_t EnumerateFace(HDC dc, const char* face, uint8_t charSet, FONTENUMPROCA proc, FontSearch& search) {
  LOGFONTA lf{};
  lf.lfCharSet = charSet;
  CopyFace(lf.lfFaceName, sizeof lf.lfFaceName, face);
  EnumFontFamiliesExA(dc, &lf, proc, reinterpret_cast<LPARAM>(&search), 0);
  return search.answered;
}

const char* FirstBaseText() {
  const char* table = static_cast<const char*>(Host()->BaseTextTable);
  return table ? table : "";
}

// 0 when the slot's own face was found; 1 when it is missing (substituted when any font
// answers).
int32_t FontSlotCheck(HDC dc, int32_t slot) {
  FontSlot& f = Settings().Fonts[slot];
  char script[32];
  CopyFace(script, sizeof script, FirstBaseText());
  int32_t result = 1;

  FontSearch exact;
  FontSearch anySet;
  if (EnumerateFace(dc, f.Name, f.CharSetWanted, FontEllenorzesEnumProc, exact)) {
    f.CharSetFound = f.CharSetWanted;
    CopyFace(script, sizeof script, exact.script);
    result = 0;
  } else if (EnumerateFace(dc, f.Name, DEFAULT_CHARSET, FontKeszletKeresEnumProc, anySet)) {
    f.CharSetFound = anySet.charSet;
    CopyFace(script, sizeof script, anySet.script);
    result = 0;
  } else {
    FontSearch faces;
    if (!EnumerateFace(dc, "", DEFAULT_CHARSET, FontTipusKeresEnumProc, faces)) {
      MessageBeep(0);
      f.CharSetFound = 1;
      for (int32_t i = 0; i < 8; ++i) MeasureFontSlot(dc, i);
      CopyFace(Host()->FontSlotScripts[slot], 32, script);
      return 1;
    }
    CopyFace(f.Name, sizeof f.Name, faces.face);
    FontSearch sets;
    if (EnumerateFace(dc, f.Name, DEFAULT_CHARSET, FontKeszletKeresEnumProc, sets)) {
      f.CharSetFound = sets.charSet;
      CopyFace(script, sizeof script, sets.script);
    }
  }
  if (result == 0 || f.Name[0]) MeasureFontSlot(dc, slot);
  CopyFace(Host()->FontSlotScripts[slot], 32, script);
  return result;
}

}  // namespace

int32_t FontSlotIndex(int32_t slot) { return slot < 0 || slot > 7 ? 0 : slot; }

void MeasureFontSlot(HDC dc, int32_t slot) {
  slot = FontSlotIndex(slot);
  if (SlotMeasured(slot)) return;
  const FontSlot& f = Settings().Fonts[slot];
  FontMetricsEntry& m = g_FontMetrics[slot];
  char face[40];
  CopyFace(face, sizeof face, f.Name);
  m = FontMetricsEntry{};
  // The entry is packed: measure into aligned locals, then copy the bytes in.
  double widths[256];
  double boldWidths[256];
  int32_t height64 = 0;
  int32_t boldHeight = 0;
  MeasureWeight(dc, f, kWeightNormal, widths, &height64);
  MeasureWeight(dc, f, kWeightBold, boldWidths, &boldHeight);
  std::memcpy(&m.widths, widths, sizeof widths);
  std::memcpy(&m.boldWidths, boldWidths, sizeof boldWidths);
  m.height64 = height64;
  std::memcpy(m.face, face, sizeof m.face);
  m.charSet = f.CharSetFound;
}

}  // namespace drawrender

using namespace drawrender;

TARVO_EXPORT void TxtBefMeretKiszamol(LOGFONTA* outFont, double ratio, double angle, double* outRelativeWidth,
                                      double* outRelativeHeight, const char* text, int32_t length, int32_t bold,
                                      int32_t fontSlot) {
  const int32_t slot = FontSlotIndex(fontSlot);
  const FontSlot& f = Settings().Fonts[slot];
  const TextAttrib& a = State().ElementTextAttrib;
  LOGFONTA lf{};
  lf.lfWidth = kMeasureWidth;
  // A zero or broken ratio would divide by zero; such a text is measured as a square cell.
  const double height = ratio >= kTiny && std::isfinite(ratio) ? kMeasureWidth / ratio + 0.5 : kMeasureHeight;
  lf.lfHeight = static_cast<LONG>(std::fmin(std::floor(height), 1e6));
  const double tenths = std::isfinite(angle) ? std::floor(std::fmod(angle, 360.0) * 10 + 0.5) : 0;
  lf.lfEscapement = lf.lfOrientation = static_cast<LONG>(tenths);
  lf.lfWeight = a.bold ? kWeightBold : kWeightNormal;
  lf.lfItalic = a.italic ? 1 : 0;
  lf.lfUnderline = a.underline ? 1 : 0;
  lf.lfCharSet = f.CharSetFound;
  lf.lfOutPrecision = kTrueTypeOnly;
  CopyFace(lf.lfFaceName, sizeof lf.lfFaceName, f.Name);
  if (outFont) *outFont = lf;
  MeasuredSlot(slot);
  const double sum = text && length > 0 ? WidthSum(slot, text, length, bold) : 0;
  if (outRelativeWidth) *outRelativeWidth = sum / kMeasureWidth;
  if (outRelativeHeight) *outRelativeHeight = 0.5 * g_FontMetrics[slot].height64 / kMeasureWidth;
}

TARVO_EXPORT double TxtBefHosszUserKiszamol(TextAttrib* attrib, const char* text, int32_t length) {
  if (!attrib || !text || length <= 0) return 0;
  attrib->width = FixZeroSize(attrib->width, attrib->paperSize);
  const double sum = WidthSum(attrib->fontSlot, text, length, attrib->bold);
  return PaperDivided(sum / kMeasureWidth * attrib->width, attrib->paperSize);
}

TARVO_EXPORT void TxtRectUserKiszamol(TextAttrib* attrib, const char* text, int32_t length, double x, double y,
                                      double* out10) {
  if (!attrib || !out10) return;
  double angle = attrib->angle;
  if (!std::isfinite(angle)) angle = 0;
  angle = std::fmod(angle, 360.0);
  if (angle < 0) angle += 360;
  attrib->width = FixZeroSize(attrib->width, attrib->paperSize);
  attrib->height = FixZeroSize(attrib->height, attrib->paperSize);
  double relW = 0, relH = 0;
  TxtBefMeretKiszamol(nullptr, attrib->width / attrib->height, angle, &relW, &relH, text, text ? length : 0,
                      attrib->bold, attrib->fontSlot);
  const double w = PaperDivided(relW * attrib->width, attrib->paperSize);
  const double h = PaperDivided(relH * attrib->height, attrib->paperSize);
  double x0 = 0, y0 = 0;
  switch (attrib->alignment) {
    case 1: x0 = -w / 2; break;
    case 2: x0 = -w; break;
    case 3: y0 = -h / 2; break;
    case 4: x0 = -w / 2; y0 = -h / 2; break;
    case 5: x0 = -w; y0 = -h / 2; break;
    case 6: y0 = -h; break;
    case 7: x0 = -w / 2; y0 = -h; break;
    case 8: x0 = -w; y0 = -h; break;
    default: break;
  }
  const double turn = -angle;
  const double corners[5][2] = {{x0, y0}, {x0 + w, y0}, {x0 + w, y0 + h}, {x0, y0 + h}, {x0, y0}};
  for (int i = 0; i < 5; ++i) {
    double px = corners[i][0], py = corners[i][1];
    // The transformation turns clockwise; text angles count counterclockwise.
    UserPointTransz(&px, &py, &x, &y, &turn);
    out10[2 * i] = px;
    out10[2 * i + 1] = py;
  }
}

TARVO_EXPORT int32_t TxtPixMeretKiszamolEsBeallit(HDC dc, LOGFONTA* font, double pixelWidth, double pixelHeight,
                                                  double relativeWidth, const char* text, int32_t length,
                                                  int32_t fastAllowed) {
  if (!font) return 0;
  auto clampPixels = [](double v) {
    if (!std::isfinite(v)) return 1L;
    return static_cast<long>(std::fmax(1.0, std::fmin(std::floor(v + 0.5), 100000.0)));
  };
  font->lfWidth = static_cast<LONG>(clampPixels(pixelWidth));
  font->lfHeight = static_cast<LONG>(clampPixels(pixelHeight));
  if ((Host()->GyorsSzoveg && fastAllowed) || font->lfWidth < 2 || font->lfHeight < 2) return 1;
  if (!text || length <= 0) return 1;

  const LONG wantedHeight = font->lfHeight;
  const LONG wantedWidth = static_cast<LONG>(clampPixels(pixelWidth * relativeWidth));
  SIZE m{};
  if (!MeasureText(dc, *font, text, length, &m)) return 0;
  auto heightTowardsWanted = [&](const SIZE& measured) {
    if (measured.cy > wantedHeight && font->lfHeight > 1) --font->lfHeight;
    else if (measured.cy < wantedHeight) ++font->lfHeight;
  };

  if (m.cx > wantedWidth) {
    for (int32_t step = 0; step < kFitStepLimit && font->lfWidth > 1 && m.cx > wantedWidth; ++step) {
      const SIZE before = m;
      --font->lfWidth;
      if (m.cy != wantedHeight) heightTowardsWanted(m);
      if (!MeasureText(dc, *font, text, length, &m)) return 0;
      if (m.cx == before.cx && m.cy == before.cy) break;
    }
  } else if (m.cx < wantedWidth) {
    for (int32_t step = 0; step < kFitStepLimit && m.cx < wantedWidth; ++step) {
      const SIZE before = m;
      ++font->lfWidth;
      if (m.cy != wantedHeight) heightTowardsWanted(m);
      if (!MeasureText(dc, *font, text, length, &m)) return 0;
      if (m.cx > wantedWidth) {
        --font->lfWidth;
        if (!MeasureText(dc, *font, text, length, &m)) return 0;
        break;
      }
      if (m.cx == before.cx && m.cy == before.cy) break;
    }
  }

  for (int32_t step = 0; step < kFitStepLimit; ++step) {
    const SIZE before = m;
    if (m.cy > wantedHeight && font->lfHeight > 1) {
      --font->lfHeight;
      if (!MeasureText(dc, *font, text, length, &m)) return 0;
    } else if (m.cy < wantedHeight) {
      ++font->lfHeight;
      if (!MeasureText(dc, *font, text, length, &m)) return 0;
      if (m.cy > wantedHeight) {
        --font->lfHeight;
        break;
      }
    } else {
      break;
    }
    if (m.cy == before.cy) break;
  }
  return 1;
}

TARVO_EXPORT HFONT CreateHfontForDlgBoxControl(int32_t width, int32_t height, int32_t weight, int8_t fontSlot) {
  const FontSlot& f = Settings().Fonts[FontSlotIndex(fontSlot)];
  LOGFONTA lf{};
  lf.lfWidth = width;
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfCharSet = f.CharSetFound;
  CopyFace(lf.lfFaceName, sizeof lf.lfFaceName, f.Name);
  return CreateFontIndirectA(&lf);
}

TARVO_EXPORT int CALLBACK FontEllenorzesEnumProc(const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM data) {
  auto& search = *reinterpret_cast<FontSearch*>(data);
  search.answered = 1;
  search.charSet = font->lfCharSet;
  TakeScript(search, font);
  return 0;
}

TARVO_EXPORT int CALLBACK FontKeszletKeresEnumProc(const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM data) {
  auto& search = *reinterpret_cast<FontSearch*>(data);
  const size_t n = sizeof kCharSetPreference;
  if (!search.answered ||
      Rank(kCharSetPreference, n, font->lfCharSet) < Rank(kCharSetPreference, n, search.charSet)) {
    search.answered = 1;
    search.charSet = font->lfCharSet;
    TakeScript(search, font);
  }
  return 1;
}

TARVO_EXPORT int CALLBACK FontTipusKeresEnumProc(const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM data) {
  auto& search = *reinterpret_cast<FontSearch*>(data);
  char face[LF_FACESIZE];
  CopyFace(face, sizeof face, font->lfFaceName);
  if (!search.answered || FaceRank(face) < FaceRank(search.face)) {
    search.answered = 1;
    CopyFace(search.face, sizeof search.face, face);
  }
  return 1;
}

TARVO_EXPORT void FontEllenorzes(int32_t report) {
  ApplDllVezMu* host = Host();
  std::memset(host->FontSlotScripts, 0, sizeof host->FontSlotScripts);
  HDC dc = CreateCompatibleDC(nullptr);
  char missing[8 * 41 + 1] = {};
  size_t used = 0;
  int32_t failed = 0;
  for (int32_t slot = 0; slot < 8; ++slot) {
    FontSlot& f = Settings().Fonts[slot];
    if (!f.Name[0]) continue;
    char name[41];
    CopyFace(name, sizeof name, f.Name);
    if (FontSlotCheck(dc, slot) == 0) continue;
    used += static_cast<size_t>(std::snprintf(missing + used, sizeof missing - used, "%s%s",
                                              failed ? ", " : "", name));
    ++failed;
  }
  DeleteDC(dc);
  if (!report || !failed) return;
  const char* format = drawdb::BaseString(123);
  char text[512];
  std::snprintf(text, sizeof text, format[0] ? format : kMissingFontsDefault, missing);
  if (!(host->SystemOptionBits & 16)) {
    BoxQuestionHwnd(host->MainWindowHandle, 0, text, MB_ICONSTOP);
    return;
  }
  for (char* c = text; *c; ++c)
    if (*c == '\r' || *c == '\n') *c = ' ';
  drawdb::MessageLineText(text);
}

TARVO_EXPORT void TarvoIniGetTextExtent(void) {
  HDC dc = CreateCompatibleDC(nullptr);
  for (int32_t slot = 0; slot < 8; ++slot)
    if (Settings().Fonts[slot].Name[0]) MeasureFontSlot(dc, slot);
  DeleteDC(dc);
}
