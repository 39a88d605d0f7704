// Dimension blocks: the generators of linear, radius/diameter and angle dimensions in
// the dimension's own frame, the group of graphic type 516 that holds their records
// with the style and the measured data as items, the reading back of such a group,
// and the settings dialog of the style and its six standards.
#include "dimension_blocks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "../base/context.h"
#include "construction_common.h"
#include "db_elem.h"
#include "drawing_settings.h"
#include "message_box.h"
#include "record_api.h"
#include "text_draw.h"
#include "toolbar_state.h"
#include "work_area.h"
#include "command.h"
#include "designation_internal.h"

using drawbase::Host;
using drawbase::State;
using namespace drawcmd;

namespace {

// MakeDimensionBlock stores its items under these names and ReadDimensionBlock finds them by the
// same text, so changing a string cuts off the groups already stored under the old one.
constexpr char kStyleItem[] = "DimensionBlokkAttributumV8.20";
constexpr char kLineName[] = "DimensionBlokk-Line";
constexpr char kCircName[] = "DimensionBlokk-Circ";
constexpr char kAngleName[] = "DimensionBlokk-Angle";
constexpr char kLineCount[] = "DimensionBlokk-Line-LengV8.20";
constexpr char kLinePositions[] = "DimensionBlokk-Line-DestinationV8.20";
constexpr char kLinePoints[] = "DimensionBlokk-Line-PointV8.20";
constexpr char kCircSize[] = "DimensionBlokk-Circ-SizeV8.20";
constexpr char kAngleSize[] = "DimensionBlokk-Angle-SizeV8.20";
constexpr double kDegree = 3.14159265358979323846 / 180.0;

// kind is 0 for no dimension, 1 linear, 2 radius or diameter, 3 angle, and MakeDimensionBlock uses
// only the data of that kind. The first entry of positions is a coordinate, the later ones are
// segment lengths; pairs holds an angle and a distance for each position.
struct BlockData {
  int32_t kind = 0;
  DimensionStyle style{};
  int32_t count = 0;
  double positions[DIMENSION_MAX_POSITIONS] = {};
  double pairs[DIMENSION_MAX_POSITIONS][2] = {};
  DimensionCircleData circle{};
  DimensionAngleData angle{};
};
BlockData g_Block;

double Scale() {
  const double s = drawbase::Settings().DrawingScale;
  return s > 0 ? s : 1.0;
}

// The style's lengths in user units.
struct Frame {
  double ext, gap, over, arrow, arrowH;
  explicit Frame(const DimensionStyle& s) {
    const double scale = Scale();
    ext = s.extensionOffset / scale;
    gap = s.textDistance / scale;
    over = s.overrun / scale;
    arrow = s.arrow.sizeX / scale;
    arrowH = s.arrow.sizeY / scale;
  }
};

// Rounds before cutting the printed text, since a cut alone would just drop digits. 12.346 with 2
// decimals and the prefix R= prints as R=12.35000 plus padding and is cut to R=12.35; with 0
// decimals the point goes too. Five decimals are printed, so no more can be shown.
std::string ValueText(double value, int32_t decimals, const char* prefix) {
  char text[64];
  std::snprintf(text, sizeof text, "%s%-20.5f", prefix, QuantizeToDecimals(value, decimals));
  std::string s = text;
  const size_t dot = s.find('.');
  if (dot != std::string::npos) s.resize(decimals > 0 ? dot + 1 + static_cast<size_t>(decimals) : dot);
  return s;
}

// Only a text with paperSize set is scaled; otherwise its height and width count as drawing
// lengths already.
TextAttrib TextOf(const DimensionStyle& s, int32_t alignment, double angle) {
  TextAttrib a = s.text;
  if (a.paperSize) {
    a.height /= Scale();
    a.width /= Scale();
  }
  a.alignment = alignment;
  a.angle = angle;
  return a;
}

double TextWidth(TextAttrib a, const std::string& text) {
  return TxtBefHosszUserKiszamol(&a, text.c_str(), static_cast<int32_t>(text.size()));
}

void WriteLine(const LineAttrib& attrib, double x1, double y1, double x2, double y2) {
  const double points[4] = {x1, y1, x2, y2};
  SetLine(&attrib, 2, points);
  record_write(REC_POLYLINE);
}

void WriteText(const TextAttrib& attrib, const std::string& text, double x, double y) {
  const double position[2] = {x, y};
  SetText(&attrib, static_cast<int32_t>(text.size()), position, text.c_str());
  record_write(REC_TEXT);
}

void WriteArrow(const DimensionStyle& s, double x, double y, double angle) {
  SymbolAttrib a = s.arrow;
  a.sizeX /= Scale();
  a.sizeY /= Scale();
  const double position[2] = {x, y};
  SetSymbol(&a, position, &angle);
  record_write(REC_POINT_SYMBOL);
}

bool StandardArrow(const DimensionStyle& s) { return s.arrow.kind == 0 && s.arrow.number == 3; }

}  // namespace

void drawcmd::DimensionBlockStyleReplace(const DimensionStyle& style) { g_Block.style = style; }

// Halves round upwards, for negative values too: with n = 1, 0.25 gives 0.3 and -0.25 gives -0.2.
TARVO_EXPORT double QuantizeToDecimals(double value, int32_t n) {
  const double p = std::pow(10.0, n);
  return std::floor(p * value + 0.5) / p;
}

// Draws along y = 0. The positions {0, 100, 50} put extension lines at 0, 100 and 150, with two
// segments between them. pairs may be null, and then the extension lines are symmetrical about the
// dimension line.
TARVO_EXPORT void LineMeretHaloGeneral(DimensionStyle style, int32_t count, const double* positions,
                                       const double* pairs) {
  count = std::clamp(count, 0, DIMENSION_MAX_POSITIONS);
  if (count < 1 || !positions) return;
  const Frame f(style);
  const double scale = Scale();
  std::vector<double> x(static_cast<size_t>(count));
  x[0] = positions[0];
  for (int32_t i = 1; i < count; ++i) x[i] = x[i - 1] + positions[i];
  // Extension lines.
  for (int32_t i = 0; i < count; ++i) {
    // The line has length d and begins ext beyond the dimension line on the opposite side. With
    // ext 2 and d 30, an angle of 90 gives -2 to 28 and 270 gives 2 to -28; angle 0 falls under
    // the second case.
    if (style.keepMeasuredPoints && pairs) {
      const double angle = pairs[2 * i], d = pairs[2 * i + 1];
      if (angle > 0 && angle <= 180) WriteLine(style.extensionLine, x[i], -f.ext, x[i], d - f.ext);
      else WriteLine(style.extensionLine, x[i], f.ext, x[i], f.ext - d);
    } else {
      WriteLine(style.extensionLine, x[i], -f.ext, x[i], f.ext);
    }
  }
  // How far the dimension line runs past its ends. Outward arrows and texts change these below,
  // which is why the line is written last.
  double leftOver = f.over, rightOver = f.over;
  const int32_t segments = count - 1;
  // Arrows.
  if (StandardArrow(style)) {
    for (int32_t i = 1; i < count; ++i) {
      const double s = x[i - 1], L = positions[i];
      // With an arrow of 4 the limit is 5. In a shorter segment no arrows go between the ends: the
      // first segment gets a reversed one at its left end, the last at its right end, each
      // lengthening the line by half an arrow. A lone segment is both first and last.
      if (L >= 1.25 * f.arrow) {
        WriteArrow(style, s, 0, 180);
        WriteArrow(style, s + L, 0, 0);
        continue;
      }
      if (i == 1) {
        WriteArrow(style, s, 0, 0);
        leftOver += f.arrow / 2;
      }
      if (i == segments) {
        WriteArrow(style, s + L, 0, 180);
        rightOver += f.arrow / 2;
      }
    }
  } else {
    for (int32_t i = 0; i < count; ++i) WriteArrow(style, x[i], 0, 0);
  }
  // Texts.
  const TextAttrib ta = TextOf(style, 1, 0);
  const double h = ta.height;
  const double g = std::max(f.gap, 2 / scale);
  std::vector<std::string> texts(static_cast<size_t>(count));
  std::vector<double> widths(static_cast<size_t>(count), 0);
  for (int32_t i = 1; i < count; ++i) {
    texts[i] = ValueText(positions[i], style.decimals, "");
    widths[i] = TextWidth(ta, texts[i]) + 0.5 / scale;
  }
  bool raiseNext = true;
  for (int32_t i = 1; i < count; ++i) {
    const double s = x[i - 1], L = positions[i];
    if (QuantizeToDecimals(L, style.decimals) == 0) continue;
    const double tw = widths[i];
    double tx = s + L / 2, ty = f.gap;
    bool alternating = false;
    // A text wider than its segment goes to the first place that suits: left of the dimension,
    // right of it, over the next segment, over the previous one, else alternately above and below.
    // A neighbour needs room beside its own centred text: with gap 1, width 10, g 2 and a
    // neighbour text of 8 it must exceed 2 * 13 + 8 = 34. A lone segment's text goes right.
    if (tw > L) {
      if (i == 1 && segments > 1) {
        tx = -(tw / 2 + f.gap);
        leftOver = tw + f.gap;
      } else if (i == segments) {
        tx = x[count - 1] + f.gap + tw / 2;
        rightOver = f.gap + tw;
      } else if (i + 1 < count && positions[i + 1] > 2 * (f.gap + tw + g) + widths[i + 1]) {
        tx = s + L + f.gap + tw / 2;
      } else if (i > 1 && positions[i - 1] > 2 * (f.gap + tw + g) + widths[i - 1]) {
        tx = s - f.gap - tw / 2;
      } else {
        alternating = true;
        ty = raiseNext ? f.gap + h : -h - 2 * f.gap;
        raiseNext = !raiseNext;
      }
    }
    if (!alternating) raiseNext = true;
    WriteText(ta, texts[i], tx, ty);
  }
  WriteLine(style.dimensionLine, -leftOver, 0, x[count - 1] + rightOver, 0);
}

// Draws along the x axis with the circle's centre at 0 and returns the negated direction of the
// given point in degrees: (0, 5) gives -90 and (0, -5) gives -270. Unlike the linear and angle
// generators it clears the layers itself.
TARVO_EXPORT double SugarMeretHaloGeneral(DimensionStyle style, DimensionCircleData circle) {
  DrawingDataAdress(0);
  grafik_layers_clear();
  const Frame f(style);
  const double r = circle.radius;
  const double dist = std::hypot(circle.x, circle.y);
  const bool radius = circle.kind == 1;
  const std::string text = radius ? ValueText(r, style.decimals, "R=") : ValueText(2 * r, style.decimals, "D=");
  const TextAttrib left = TextOf(style, 0, 0);
  const double L = f.over + f.arrow / 2 + TextWidth(left, text);
  if (radius) {
    // A point nearer to the centre than the radius puts the dimension inside. With r 50 and L 14
    // the line then runs from 36 to the rim at 50, else from 50 out to 64 with the arrow reversed.
    if (r > dist) {
      WriteLine(style.dimensionLine, r - L, 0, r, 0);
      WriteText(left, text, r - L, f.gap);
      WriteArrow(style, r, 0, 0);
    } else {
      WriteLine(style.dimensionLine, r, 0, r + L, 0);
      WriteText(left, text, r + f.over + f.arrow / 2, f.gap);
      WriteArrow(style, r, 0, 180);
    }
  } else if (r > dist) {
    WriteLine(style.dimensionLine, -r, 0, r, 0);
    WriteText(TextOf(style, 1, 0), text, 0, f.gap);
    WriteArrow(style, r, 0, 0);
    WriteArrow(style, -r, 0, 180);
  } else {
    WriteLine(style.dimensionLine, -r - f.over - f.arrow / 2, 0, r + L, 0);
    WriteText(left, text, r + f.over + f.arrow / 2, f.gap);
    WriteArrow(style, r, 0, 180);
    WriteArrow(style, -r, 0, 0);
  }
  double direction = std::atan2(circle.y, circle.x) / kDegree;
  if (direction < 0) direction += 360;
  return -direction;
}

// The vertex is the origin: the legs give only directions, arc only the radius. The angle runs
// counterclockwise from leg1 to leg2, so swapping the legs measures the rest of the full turn.
TARVO_EXPORT void SzogMeretHaloGeneral(DimensionStyle style, DimensionAngleData data) {
  const Frame f(style);
  auto direction = [](const double* p) {
    double a = std::atan2(p[1], p[0]) / kDegree;
    return a < 0 ? a + 360 : a;
  };
  const double a1 = direction(data.leg1), a2 = direction(data.leg2);
  const double R = std::hypot(data.arc[0], data.arc[1]);
  double span = a2 - a1;
  // Carries the span over the zero direction: from 350 to 20 it is -330 + 360 = 30.
  if (a1 > a2) span += 360;
  const std::string text = ValueText(span, style.decimals, "");
  const TextAttrib probe = TextOf(style, 3, 0);
  const double tw = TextWidth(probe, text), hh = probe.height / 2;
  const double q1[2] = {R * std::cos(a1 * kDegree), R * std::sin(a1 * kDegree)};
  const double q2[2] = {R * std::cos(a2 * kDegree), R * std::sin(a2 * kDegree)};
  // The straight distance between the arc's ends stands for the room available. R 10 and a span of
  // 30 give about 5.18: a standard arrow of 5 by 2 has the limit 5.5 and turns outside, and a text
  // 6 wide goes beside the arc.
  const double chord = std::hypot(q1[0] - q2[0], q1[1] - q2[1]);
  const bool outside = StandardArrow(style) && chord <= 1.1 * std::max(f.arrow, f.arrowH);
  const bool beside = tw >= chord;
  if (beside) {
    double angle = a1 - 90;
    while (angle < 0) angle += 360;
    const double lx = R + f.gap + hh, ly = -f.gap;
    const double c = std::cos(a1 * kDegree), s = std::sin(a1 * kDegree);
    WriteText(TextOf(style, 3, angle), text, lx * c - ly * s, lx * s + ly * c);
  } else {
    // The middle comes from the span, not from the mean of a1 and a2: 350 to 20 gives 365, which
    // is 5 degrees, where the mean would be 185.
    const double mid = (a1 + span / 2) * kDegree, rr = R + f.gap + hh;
    WriteText(TextOf(style, 4, (a2 - a1) / 2 + a1 - 90), text, rr * std::cos(mid), rr * std::sin(mid));
  }
  const double legs[2] = {a1, a2};
  for (int k = 0; k < 2; ++k) {
    const double c = std::cos(legs[k] * kDegree), s = std::sin(legs[k] * kDegree);
    WriteLine(style.extensionLine, (R - f.ext) * c, (R - f.ext) * s, (R + f.ext) * c, (R + f.ext) * s);
    const double* q = k == 0 ? q1 : q2;
    const double arrowAngle = outside ? (k == 0 ? -a1 - 90 : -a2 + 90) : (k == 0 ? -a1 + 90 : -a2 - 90);
    WriteArrow(style, q[0], q[1], arrowAngle);
  }
  // One tail at the first end serves both needs, so the longer wins: arrow 4 and overrun 2 ask for
  // 4, a text of 10 with gap 1 asks for 13.
  if (beside || outside) {
    double length = 0;
    if (outside) length = f.arrow / 2 + f.over;
    if (beside) length = std::max(length, f.over + f.gap + tw);
    // Tangential, away from the arc at its first end.
    const double t[2] = {std::sin(a1 * kDegree), -std::cos(a1 * kDegree)};
    WriteLine(style.dimensionLine, q1[0], q1[1], q1[0] + t[0] * length, q1[1] + t[1] * length);
  }
  const double arc8[8] = {R, R, -R, -R, q1[0], q1[1], q2[0], q2[1]};
  SetArc(&style.dimensionLine, arc8);
  record_write(REC_ARC);
}

// Everything is cleared first, so a null argument leaves zeros, or the current setting for the
// style. The data is copied; positions must hold count doubles and pairs twice as many, with count
// limited to DIMENSION_MAX_POSITIONS.
TARVO_EXPORT void SetDimensionBlockData(int32_t kind, const DimensionStyle* style, int32_t count,
                                        const double* positions, const double* pairs,
                                        const DimensionCircleData* circle, const DimensionAngleData* angle) {
  g_Block = BlockData{};
  g_Block.kind = kind;
  g_Block.style = style ? *style : State().DimensionStyleSetting;
  g_Block.count = std::clamp(count, 0, DIMENSION_MAX_POSITIONS);
  if (positions) std::memcpy(g_Block.positions, positions, sizeof(double) * static_cast<size_t>(g_Block.count));
  if (pairs) std::memcpy(g_Block.pairs, pairs, 2 * sizeof(double) * static_cast<size_t>(g_Block.count));
  if (circle) g_Block.circle = *circle;
  if (angle) g_Block.angle = *angle;
}

TARVO_EXPORT int32_t GetDimensionBlockKind(DimensionStyle* outStyle) {
  if (outStyle) *outStyle = g_Block.style;
  return g_Block.kind;
}

// Copies the whole arrays whatever the count is: outPositions needs room for
// DIMENSION_MAX_POSITIONS doubles and outPairs for twice that. Null pointers are skipped.
TARVO_EXPORT int32_t GetDimensionBlockData(DimensionStyle* outStyle, int32_t* outCount, double* outPositions,
                                           double* outPairs, DimensionCircleData* outCircle,
                                           DimensionAngleData* outAngle) {
  const BlockData& b = g_Block;
  if (outStyle) *outStyle = b.style;
  if (outCount) *outCount = b.count;
  if (outPositions) std::memcpy(outPositions, b.positions, sizeof b.positions);
  if (outPairs) std::memcpy(outPairs, b.pairs, sizeof b.pairs);
  if (outCircle) *outCircle = b.circle;
  if (outAngle) *outAngle = b.angle;
  return b.kind;
}

TARVO_EXPORT void MakeDimensionBlock(void) {
  DrawingDataAdress(0);
  grafik_layers_clear();
  const BlockData& b = g_Block;
  const char* name = nullptr;
  switch (b.kind) {
    case 1: LineMeretHaloGeneral(b.style, b.count, b.positions, &b.pairs[0][0]); name = kLineName; break;
    case 2: SugarMeretHaloGeneral(b.style, b.circle); name = kCircName; break;
    case 3: SzogMeretHaloGeneral(b.style, b.angle); name = kAngleName; break;
    default: break;
  }
  if (!name) {
    DrawingDataAdress(1);
    return;
  }
  DrawingDataAdress(0);
  DbElemHeaderReset();
  // A generation without visible records keeps a frame of 200 units around the origin.
  double lo[2] = {-200, -200}, hi[2] = {200, 200};
  RajzHatarKeres(lo, hi, nullptr, 0);
  const double frame[4] = {lo[0], lo[1], hi[0], hi[1]};
  DbElemFrameSet(frame, nullptr);
  // The style goes out as raw bytes, so its layout is a storage format: after a change of its size
  // ReadDimensionBlock uses the current setting in place of the stored style.
  JellDataAppend(kStyleItem, reinterpret_cast<const uint8_t*>(&b.style), sizeof b.style);
  DbElemNamesSet(name, nullptr, nullptr);
  if (b.kind == 1) {
    JellDataAppend(kLineCount, reinterpret_cast<const uint8_t*>(&b.count), sizeof b.count);
    JellDataAppend(kLinePositions, reinterpret_cast<const uint8_t*>(b.positions),
                   static_cast<int32_t>(sizeof(double)) * b.count);
    if (b.style.keepMeasuredPoints)
      JellDataAppend(kLinePoints, reinterpret_cast<const uint8_t*>(b.pairs), 2 * static_cast<int32_t>(sizeof(double)) * b.count);
  } else if (b.kind == 2) {
    JellDataAppend(kCircSize, reinterpret_cast<const uint8_t*>(&b.circle), sizeof b.circle);
  } else {
    JellDataAppend(kAngleSize, reinterpret_cast<const uint8_t*>(&b.angle), sizeof b.angle);
  }
  RecordsToDbElem(DIMENSION_BLOCK_GRAPHIC_TYPE);
  DrawingDataAdress(1);
}

// Reads into a local and hands it to g_Block only when the measured data is complete. A failure
// beeps, returns 0 and leaves g_Block empty, so a later MakeDimensionBlock makes no group.
TARVO_EXPORT int32_t ReadDimensionBlock(void) {
  BlockData read;
  char name[51] = {}, code1[10] = {}, code2[10] = {};
  DbElemNamesGet(name, code1, code2);
  if (std::strcmp(name, kLineName) == 0) read.kind = 1;
  else if (std::strcmp(name, kCircName) == 0) read.kind = 2;
  else if (std::strcmp(name, kAngleName) == 0) read.kind = 3;
  g_Block = BlockData{};
  if (!read.kind) {
    MessageBeep(MB_ICONEXCLAMATION);
    return 0;
  }
  if (JellOlvAdat_Nev(kStyleItem, reinterpret_cast<uint8_t*>(&read.style), sizeof read.style) != sizeof read.style)
    read.style = State().DimensionStyleSetting;
  bool complete = true;
  if (read.kind == 1) {
    complete = JellOlvAdat_Nev(kLineCount, reinterpret_cast<uint8_t*>(&read.count), sizeof read.count) == 4;
    // Clamped before it bounds the loop below, because a stored count beyond the arrays would run
    // past their end.
    read.count = std::clamp(read.count, 0, DIMENSION_MAX_POSITIONS);
    complete = complete && JellOlvAdat_Nev(kLinePositions, reinterpret_cast<uint8_t*>(read.positions),
                                           static_cast<int32_t>(sizeof read.positions)) >= 8 * read.count;
    // A block that should keep its points but lost the item keeps the presets.
    for (int32_t i = 0; i < read.count; ++i) read.pairs[i][1] = 2 * read.style.extensionOffset / Scale();
    if (read.style.keepMeasuredPoints)
      JellOlvAdat_Nev(kLinePoints, reinterpret_cast<uint8_t*>(read.pairs), static_cast<int32_t>(sizeof read.pairs));
  } else if (read.kind == 2) {
    // The 28 bytes here and the 48 of the angle are fixed: resizing either struct makes its test
    // fail.
    complete = JellOlvAdat_Nev(kCircSize, reinterpret_cast<uint8_t*>(&read.circle), sizeof read.circle) == 28;
  } else {
    complete = JellOlvAdat_Nev(kAngleSize, reinterpret_cast<uint8_t*>(&read.angle), sizeof read.angle) == 48;
  }
  if (!complete) {
    MessageBeep(MB_ICONEXCLAMATION);
    return 0;
  }
  g_Block = read;
  return 1;
}
