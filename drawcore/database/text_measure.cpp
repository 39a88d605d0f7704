// Text measures in user units without a device: the metrics table of the drawing's
// eight font slots, each measured once per face and character set, and the size and
// outline of a text taken from it. Below every layer that places or hits a text.
#include "font_metrics.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "../base/context.h"
#include "text_measure.h"
#include "user_transform.h"

using drawbase::Settings;
using drawbase::State;

namespace drawdb {

FontMetricsEntry g_FontMetrics[8];

namespace {

constexpr double kTiny = 1.1920928955078125e-07;
constexpr int32_t kMeasureWidth = 250;
constexpr int32_t kMeasureHeight = 500;
constexpr int32_t kWeightNormal = 350;
constexpr int32_t kWeightBold = 720;
constexpr BYTE kTrueTypeOnly = 7;

void MeasureWeight(HDC dc, const FontSlot& slot, int32_t weight, double* widths, int32_t* height64) {
  LOGFONTA lf{};
  lf.lfWidth = kMeasureWidth;
  lf.lfHeight = kMeasureHeight;
  lf.lfWeight = weight;
  lf.lfCharSet = slot.CharSetFound;
  lf.lfOutPrecision = kTrueTypeOnly;
  FaceCopy(lf.lfFaceName, sizeof lf.lfFaceName, slot.Name);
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
  FaceCopy(face, sizeof face, f.Name);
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

}  // namespace

void FaceCopy(char* out, size_t size, const char* face) {
  // Without a formatted print: every text measured and drawn copies its face a few times.
  if (size == 0) return;
  const size_t length = strnlen(face, size - 1);
  std::memmove(out, face, length);
  out[length] = 0;
}

int32_t FontSlotIndex(int32_t slot) { return slot < 0 || slot > 7 ? 0 : slot; }

void MeasureFontSlot(HDC dc, int32_t slot) {
  slot = FontSlotIndex(slot);
  if (SlotMeasured(slot)) return;
  const FontSlot& f = Settings().Fonts[slot];
  FontMetricsEntry& m = g_FontMetrics[slot];
  char face[40];
  FaceCopy(face, sizeof face, f.Name);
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

}  // namespace drawdb

using namespace drawdb;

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
  FaceCopy(lf.lfFaceName, sizeof lf.lfFaceName, f.Name);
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

TARVO_EXPORT void TranslateTranszfom(int32_t scaled, double height, double angle, double gap, double x,
                                     double y, double* outX, double* outY) {
  double h = height;
  const double scale = Settings().DrawingScale;
  if (scaled && scale != 0) h /= scale;
  double px = 0, py = -(0.9 * h + gap);
  const double origin = 0, turn = -angle;
  UserPointTransz(&px, &py, &origin, &origin, &turn);
  if (outX) *outX = px + x;
  if (outY) *outY = py + y;
}
