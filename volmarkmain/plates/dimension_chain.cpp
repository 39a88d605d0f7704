// The linear dimension chain of the plate plans: the base's linear dimensioning built in
// a local frame, placed by the user transformation, with scaled printed values.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "drawing_settings_record.h"
#include "numeric_fields.h"
#include "plate_cutout.h"
#include "record_api.h"
#include "text_draw.h"
#include "user_transform.h"
#include "context/shell_context.h"
#include "work_area.h"
#include "volmarkmain.h"

namespace {

// The size of the fixed arrays below; points beyond it are not drawn.
constexpr int32_t kChainMaximum = 256;

// The transformation call stands between filling the record and writing it, so callers pass
// coordinates of the chain's own frame. The symbol and text helpers keep the same order.
void LocalLine(const LineAttrib& attrib, double x1, double y1, double x2, double y2) {
  const double points[4] = {x1, y1, x2, y2};
  SetLine(&attrib, 2, points);
  LineTranszformacio();
  record_write(REC_POLYLINE);
}

void LocalSymbol(const SymbolAttrib& attrib, double x, double y, double angle) {
  const double position[2] = {x, y};
  SetSymbol(&attrib, position, &angle);
  SymbolTranszformacio();
  record_write(REC_SYMBOL);
}

void LocalText(const TextAttrib& attrib, double x, double y, const char* text) {
  const double position[2] = {x, y};
  SetText(&attrib, static_cast<int32_t>(std::strlen(text)), position, text);
  TextTranszformacio();
  record_write(REC_TEXT);
}

void SetLevel0(double x, double y, double angle) { SetTranszform(0, &x, &y, &angle); }

}  // namespace

TARVO_EXPORT double RoundToDecimals(double x, int32_t n) {
  if (n <= 0) return x;
  const double p = std::pow(10.0, n);
  // Halves round upwards: with one decimal 1.25 becomes 1.3 and -1.25 becomes -1.2.
  return std::floor(x * p + 0.5) / p;
}

TARVO_EXPORT void LineMeretHaloGeneralTransz(DimensionChainArgs args) {
  // The count is of points, so n points make n - 1 segments; segment i runs from point i - 1 to
  // point i, and step[0] only places the first point.
  const int32_t n = std::min(args.count, kChainMaximum);
  if (n < 1 || !args.steps || !args.extensions) return;
  const DrawingSettings* drawing = volmark::ShellHost() ? volmark::ShellHost()->DrawingSettingsRecord : nullptr;
  // The fallback to 1.0 also keeps the divisions below away from zero. Dividing turns a paper size
  // into plan units: 2 at scale 0.2 becomes 10.
  const double s = drawing && drawing->DrawingScale > 0.0 ? drawing->DrawingScale : 1.0;
  const DimensionStyle& st = args.settings;
  SetLevel0(args.originX, args.originY, args.angle);

  const double d = st.textDistance / s;
  const double g = std::max(+st.textDistance, 2.0) / s;
  const double o = st.extensionOffset / s;
  double eLeft = st.overrun / s, eRight = st.overrun / s;
  SymbolAttrib symbol = st.arrow;
  symbol.sizeX /= s;
  symbol.sizeY /= s;
  const double a = symbol.sizeX;
  const double arrowRoom = 1.25 * a;
  TextAttrib text = st.text;
  text.alignment = 1;
  // The printed value keeps at most the five decimals of its format.
  const int32_t decimals = std::min(st.decimals, 5);

  // Thread-local storage keeps these arrays off the stack. Old contents survive between calls, and
  // entry 0 of value, width and label is never filled, so the loops over them start at 1.
  static thread_local double value[kChainMaximum];
  static thread_local double width[kChainMaximum];
  static thread_local char label[kChainMaximum][32];
  static thread_local double p[kChainMaximum];
  const double* step = args.steps;
  for (int32_t i = 1; i < n; ++i) {
    value[i] = RoundToDecimals(step[i], st.decimals);
    char buffer[64] = {};
    FormatNumberSafe(buffer, "%-20.5f", value[i] * args.valueFactor);
    // Cuts the surplus digits and the padding blanks together: with two decimals "1234.56000" ends
    // as "1234.56". With none the point goes too.
    if (char* point = std::strchr(buffer, '.')) point[decimals > 0 ? decimals + 1 : 0] = '\0';
    std::snprintf(label[i], sizeof label[i], "%s", buffer);
    width[i] = TxtBefHosszUserKiszamol(&text, label[i], static_cast<int32_t>(std::strlen(label[i]))) + 0.5 / s;
  }

  // Running sums: steps 0, 100, 250 give points 0, 100, 350.
  p[0] = step[0];
  for (int32_t i = 1; i < n; ++i) p[i] = p[i - 1] + step[i];
  const bool follow = st.keepMeasuredPoints != 0;
  for (int32_t k = 0; k < n; ++k) {
    const double direction = args.extensions[2 * k];
    const double length = args.extensions[2 * k + 1];
    if (follow && direction > 0.0 && direction <= 180.0) LocalLine(st.extensionLine, p[k], -o, p[k], length - o);
    else if (follow) LocalLine(st.extensionLine, p[k], o, p[k], o - length);
    else LocalLine(st.extensionLine, p[k], -o, p[k], o);
  }

  // This symbol is drawn twice per segment, once at each end and turned to face apart. Any other
  // symbol is drawn once per point.
  if (symbol.kind == 0 && symbol.number == 3) {
    for (int32_t i = 1; i < n; ++i) {
      if (step[i] >= arrowRoom) {
        LocalSymbol(symbol, p[i - 1], 0.0, 180.0);
        LocalSymbol(symbol, p[i], 0.0, 0.0);
      } else if (i == 1) {
        // Too narrow for arrows inside: the symbol is turned round and the dimension line
        // lengthened by half an arrow. Narrow segments between the first and the last get no
        // symbols of their own.
        LocalSymbol(symbol, p[0], 0.0, 0.0);
        eLeft += a / 2;
        // A single segment is first and last at once, and the branch for the last is not reached,
        // so its right end is handled here.
        if (n == 2) {
          LocalSymbol(symbol, p[1], 0.0, 180.0);
          eRight += a / 2;
        }
      } else if (i == n - 1) {
        LocalSymbol(symbol, p[n - 1], 0.0, 180.0);
        eRight += a / 2;
      }
    }
  } else {
    for (int32_t k = 0; k < n; ++k) LocalSymbol(symbol, p[k], 0.0, 0.0);
  }

  const double h = st.text.paperSize ? st.text.height / s : st.text.height;
  bool staggering = false, lastUp = false;
  for (int32_t i = 1; i < n; ++i) {
    if (value[i] == 0.0) continue;
    const double w = width[i];
    double x = p[i - 1] + step[i] / 2, y = d;
    bool staggered = false;
    if (w > step[i]) {
      // The order of these tests also guards the indexes: the last segment is settled before
      // step[i + 1] is read, and the first before width[i - 1] is.
      if (i == 1 && n - 1 > 1) {
        x = -(w / 2 + d);
        eLeft = w + d;
      } else if (i == n - 1) {
        x = p[i] + d + w / 2;
        // The neighbour's own text sits in its middle, so the room is needed twice. With w 30, d
        // 5, g 5 and a neighbour text of 40, its step must exceed 120.
        eRight = w + d;
      } else if (step[i + 1] > 2 * (w + d + g) + width[i + 1]) {
        x = p[i] + d + w / 2;
      } else if (step[i - 1] > 2 * (w + d + g) + width[i - 1]) {
        x = p[i - 1] - (w / 2 + d);
      } else {
        staggered = true;
        // A run of staggered texts starts above the line and alternates; a text that fits in
        // between starts a new run.
        const bool up = !(staggering && lastUp);
        y = up ? d + h : -h - 2 * d;
        lastUp = up;
      }
    }
    staggering = staggered;
    LocalText(text, x, y, label[i]);
  }

  // Drawn last because the arrows and the outer texts above may still change both overruns.
  LocalLine(st.dimensionLine, -eLeft, 0.0, p[n - 1] + eRight, 0.0);
  SetLevel0(0.0, 0.0, 0.0);
}
