// The nominal-data texts, label splits and box-device layout of a device's symbols.
#include "symbols/symbol_graphics.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <type_traits>

#include "frame/geometry.h"
#include "frame/module_root.h"
#include "frame/name_lists.h"
#include "qualified_db.h"
#include "record_api.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/catalogue_records.h"
#include "stores/catalogues.h"
#include "stores/field_database.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "text_draw.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr size_t kLabelBytes = 73;
constexpr size_t kNominalUsed = 73;
constexpr size_t kFieldNameUsed = 21;

// The anchor tables, one cell per position code and rotation code: "x;y;alignment;
// step x;step y". A coordinate is x1, xm or x2 (y1, ym, y2) followed by terms: +T, -T
// or a number; a step is 0 or S, C, Q with an optional sign.
// Horizontal texts; codes 0-20 read the same for rotation codes 0 and 1 and for 2 and 3.
const char* const kHorizontal[24][4] = {
    {"x1+.5;y2;6;0;-S", "x1+.5;y2;6;0;-S", "x2-.5;y1;2;0;S", "x2-.5;y1;2;0;S"},
    {"xm;y2;7;0;-S", "xm;y2;7;0;-S", "xm+.5;y1;1;0;S", "xm+.5;y1;1;0;S"},
    {"x2-.5;y2;8;0;-S", "x2-.5;y2;8;0;-S", "x1+.5;y1;0;0;S", "x1+.5;y1;0;0;S"},
    {"x1+.5;ym;3;0;-C", "x1+.5;ym;3;0;-C", "x2-.5;ym;5;0;C", "x2-.5;ym;5;0;C"},
    {"xm;ym;4;0;-C", "xm;ym;4;0;-C", "xm;ym;4;0;C", "xm;ym;4;0;C"},
    {"x2-.5;ym;5;0;-C", "x2-.5;ym;5;0;-C", "x1+.5;ym;3;0;C", "x1+.5;ym;3;0;C"},
    {"x1+.5;y1+T;0;0;-Q", "x1+.5;y1+T;0;0;-Q", "x2-.5;y2-T;8;0;Q", "x2-.5;y2-T;8;0;Q"},
    {"xm+.5;y1+T;1;0;-Q", "xm+.5;y1+T;1;0;-Q", "xm;y2-T;7;0;Q", "xm;y2-T;7;0;Q"},
    {"x2-.5;y1+T;2;0;-Q", "x2-.5;y1+T;2;0;-Q", "x1+.5;y2-T;6;0;Q", "x1+.5;y2-T;6;0;Q"},
    {"x1;y2+T+.5;0;0;-Q", "x1;y2+T+.5;0;0;-Q", "x2;y1-T-.5;8;0;Q", "x2;y1-T-.5;8;0;Q"},
    {"xm;y2+T+.5;1;0;-Q", "xm;y2+T+.5;1;0;-Q", "xm;y1-T-.5;7;0;Q", "xm;y1-T-.5;7;0;Q"},
    {"x2;y2+T+.5;2;0;-Q", "x2;y2+T+.5;2;0;-Q", "x1;y1-T-.5;6;0;Q", "x1;y1-T-.5;6;0;Q"},
    {"x1-.5;y2;8;0;-S", "x1-.5;y2;8;0;-S", "x2+.5;y1;0;0;S", "x2+.5;y1;0;0;S"},
    {"x1-.5;ym;5;0;-C", "x1-.5;ym;5;0;-C", "x2+.5;ym;3;0;C", "x2+.5;ym;3;0;C"},
    {"x1-.5;y1+T;2;0;-Q", "x1-.5;y1+T;2;0;-Q", "x2+.5;y2-T;6;0;Q", "x2+.5;y2-T;6;0;Q"},
    {"x2+.5;y2;6;0;-S", "x2+.5;y2;6;0;-S", "x1-.5;y1;2;0;S", "x1-.5;y1;2;0;S"},
    {"x2+.5;ym;3;0;-C", "x2+.5;ym;3;0;-C", "x1-.5;ym;5;0;C", "x1-.5;ym;5;0;C"},
    {"x2+.5;y1+T;0;0;-Q", "x2+.5;y1+T;0;0;-Q", "x1-.5;y2-T;8;0;Q", "x1-.5;y2-T;8;0;Q"},
    {"x1;y1-.5;6;0;-S", "x1;y1-.5;6;0;-S", "x2;y2+.5;2;0;S", "x2;y2+.5;2;0;S"},
    {"xm;y1-.5;7;0;-S", "xm;y1-.5;7;0;-S", "xm;y2+.5;1;0;S", "xm;y2+.5;1;0;S"},
    {"x2;y1-.5;8;0;-S", "x2;y1-.5;8;0;-S", "x1;y2+.5;0;0;S", "x1;y2+.5;0;0;S"},
    {"x2+4.5;y2;6;0;-S", "x1-4.5;y2;8;0;-S", "x1-4.5;y1;2;0;S", "x2+4.5;y1;0;0;S"},
    {"x2+4.5;ym;3;0;-C", "x1-4.5;ym;5;0;-C", "x1-4.5;ym;5;0;C", "x2+4.5;ym;3;0;C"},
    {"x2+4.5;y1+T;0;0;-Q", "x1-4.5;y1+T;2;0;-Q", "x1-4.5;y2-T;8;0;Q", "x2+4.5;y2-T;6;0;Q"},
};
// Texts at 90 degrees.
const char* const kVertical[24][4] = {
    {"x1;y2-.5;8;S;0", "x1+T;y2-.5;8;-Q;0", "x2;y1+.5;0;-S;0", "x2-T;y1+.5;0;Q;0"},
    {"xm;y2-.5;5;C;0", "xm;y2-.5;5;-C;0", "xm;y1+.5;3;-C;0", "xm;y1+.5;3;C;0"},
    {"x2-T;y2-.5;2;Q;0", "x2;y2-.5;2;-S;0", "x1+T;y1+.5;6;-Q;0", "x1;y1+.5;6;S;0"},
    {"x1+.5;ym;7;S;0", "x1-T+.5;ym;7;-Q;0", "x2-.5;ym;1;-S;0", "x2-T;ym;1;Q;0"},
    {"xm;ym;4;C;0", "xm;ym;4;-C;0", "xm;ym;4;-C;0", "xm;ym;4;C;0"},
    {"x2-T;ym;1;Q;0", "x2;ym;1;-S;0", "x1+T;ym;7;-Q;0", "x1;ym;7;S;0"},
    {"x1;y1+.5;6;S;0", "x1+T;y1+.5;6;-Q;0", "x2;y2-.5;2;-S;0", "x2-T;y2-.5;2;Q;0"},
    {"xm;y1+.5;3;C;0", "xm;y1+.5;3;-C;0", "xm;y2-.5;5;-C;0", "xm;y2-.5;5;C;0"},
    {"x2-T;y1+.5;0;Q;0", "x2;y1+.5;0;-S;0", "x1+T;y2-.5;8;-Q;0", "x1;y2-.5;8;S;0"},
    {"x1;y2+.5;6;S;0", "x1+T;y2+.5;6;-Q;0", "x2;y1-.5;2;-S;0", "x2-T;y1-.5;2;Q;0"},
    {"xm;y2+.5;3;C;0", "xm;y2+.5;3;-C;0", "xm;y1-.5;5;-C;0", "xm;y1-.5;5;C;0"},
    {"x2-T;y2+.5;0;Q;0", "x2;y2+.5;0;-S;0", "x1+T;y1-.5;8;-Q;0", "x1;y1-.5;8;S;0"},
    {"x1-T-.5;y2;2;Q;0", "x1-.5;y2;2;-S;0", "x2+T+.5;y1;6;-Q;0", "x2+.5;y1;6;S;0"},
    {"x1-T-.5;ym;1;Q;0", "x1-.5;ym;1;-S;0", "x2+T+.5;ym;7;-Q;0", "x2+.5;ym;7;S;0"},
    {"x1-T-.5;y1;0;Q;0", "x1-.5;y1;0;-S;0", "x2+T+.5;y2;8;-Q;0", "x2+.5;y2;8;S;0"},
    {"x2+.5;y2;8;S;0", "x2+T+.5;y2;8;-Q;0", "x1-.5;y1;0;-S;0", "x1-T-.5;y1;0;Q;0"},
    {"x2+.5;ym;7;S;0", "x2+T+.5;ym;7;-Q;0", "x1-.5;ym;1;-S;0", "x1-T-.5;ym;1;Q;0"},
    {"x2+.5;y1;6;S;0", "x2+T+.5;y1;6;-Q;0", "x1-.5;y2;2;-S;0", "x1-T-.5;y2;2;Q;0"},
    {"x1;y1-.5;8;S;0", "x1+T;y1-.5;8;-Q;0", "x2;y2+1;0;-S;0", "x2-T;y2+1;0;Q;0"},
    {"xm;y1-.5;5;C;0", "xm;y1-.5;5;-C;0", "xm;y2+.5;3;-C;0", "xm;y2+.5;3;C;0"},
    {"x2-T;y1-.5;2;Q;0", "x2;y1-.5;2;-S;0", "x1+T;y2+.5;6;-Q;0", "x1;y2+.5;6;S;0"},
    {"x2+4.5;y2;8;S;0", "x1-4.5;y2;2;-S;0", "x1-4.5;y1;0;-S;0", "x2+4.5;y1;6;S;0"},
    {"x2+4.5;ym;7;S;0", "x1-4.5;ym;1;-S;0", "x1-4.5;ym;1;-S;0", "x2+4.5;ym;7;S;0"},
    {"x2+4.5;y1;6;S;0", "x1-4.5;y1;0;-S;0", "x1-4.5;y2;2;-S;0", "x2+4.5;y2;8;S;0"},
};

struct Spacing {
  double x1, y1, x2, y2, S, C, Q, T;
};

// A coordinate expression of the tables.
double Coordinate(const std::string& expression, const Spacing& s) {
  double value = 0;
  const char axis = expression[0];
  const char base = expression.size() > 1 ? expression[1] : '1';
  if (axis == 'x') value = base == '1' ? s.x1 : base == '2' ? s.x2 : (s.x1 + s.x2) / 2;
  else value = base == '1' ? s.y1 : base == '2' ? s.y2 : (s.y1 + s.y2) / 2;
  size_t at = 2;
  while (at < expression.size()) {
    const double sign = expression[at] == '-' ? -1 : 1;
    ++at;
    if (at < expression.size() && expression[at] == 'T') {
      value += sign * s.T;
      ++at;
      continue;
    }
    char* end = nullptr;
    value += sign * std::strtod(expression.c_str() + at, &end);
    at = static_cast<size_t>(end - expression.c_str());
  }
  return value;
}

double Step(const std::string& step, const Spacing& s) {
  if (step == "0") return 0;
  const double sign = step[0] == '-' ? -1 : 1;
  const char kind = step.back();
  return sign * (kind == 'S' ? s.S : kind == 'C' ? s.C : s.Q);
}

std::vector<std::string> Split(const char* cell) {
  std::vector<std::string> parts;
  std::string part;
  for (const char* p = cell; *p; ++p) {
    if (*p == ';') {
      parts.push_back(part);
      part.clear();
    } else {
      part += *p;
    }
  }
  parts.push_back(part);
  return parts;
}

bool Unset(const std::string& text) { return text.empty() || text[0] == '?'; }

double FurtherStep(double first, double valueHeight) {
  if (first == 0) return 0;
  return first > 0 ? 0.8 * valueHeight : -0.8 * valueHeight;
}

}  // namespace

SymbolTextSettings& SymbolTexts() {
  static SymbolTextSettings settings;
  return settings;
}

void SymbolTextSettingsLoad() {
  constexpr size_t kStateBytes = 955;
  std::vector<uint8_t> state(kStateBytes, 0);
  LoadDataBaseState(FieldProject().dataDirectory, state.data());
  SymbolTextSettingsTake(state.data());
}

void SymbolTextSettingsTake(const uint8_t* state) {
  constexpr size_t kTerminalText = 41, kDesignationText = 98, kReferenceText = 312, kFreeText = 413,
                   kReferencePrefix = 364, kReferenceSuffix = 373, kReferenceRoom = 9;
  auto attrib = [&](size_t offset) {
    TextAttrib a{};
    std::memcpy(&a, state + offset, sizeof a);
    if (!(a.height > 0)) {
      a = TextAttrib{};
      a.color = 1, a.alignment = 3, a.paperSize = 1, a.width = 1.0, a.height = 3.0;
    }
    return a;
  };
  SymbolTextSettings& t = SymbolTexts();
  t.terminal = attrib(kTerminalText);
  t.designation = attrib(kDesignationText);
  t.pageNumber = attrib(kReferenceText);
  t.freeText = attrib(kFreeText);
  t.designationHeight = t.designation.height;
  t.pageNumberHeight = t.pageNumber.height;
  std::memset(t.pageNumberPrefix, 0, sizeof t.pageNumberPrefix);
  std::memset(t.pageNumberSuffix, 0, sizeof t.pageNumberSuffix);
  std::memcpy(t.pageNumberPrefix, state + kReferencePrefix,
              strnlen(reinterpret_cast<const char*>(state + kReferencePrefix), kReferenceRoom - 1));
  std::memcpy(t.pageNumberSuffix, state + kReferenceSuffix,
              strnlen(reinterpret_cast<const char*>(state + kReferenceSuffix), kReferenceRoom - 1));
  constexpr size_t kBoxOutline = 1, kBoxFill = 13, kBoxTerminalCircle = 29, kDesignationSample = 150,
                   kTerminalSuffix = 404, kTypeSample = 465;
  std::memcpy(&t.boxOutline, state + kBoxOutline, sizeof t.boxOutline);
  std::memcpy(&t.boxFill, state + kBoxFill, sizeof t.boxFill);
  std::memcpy(&t.boxTerminalCircle, state + kBoxTerminalCircle, sizeof t.boxTerminalCircle);
  auto text = [&](size_t offset, char* out, size_t size) {
    std::memset(out, 0, size);
    std::memcpy(out, state + offset, strnlen(reinterpret_cast<const char*>(state + offset), size - 1));
  };
  text(kDesignationSample, t.designationSample, sizeof t.designationSample);
  text(kTypeSample, t.typeSample, sizeof t.typeSample);
  text(kTerminalSuffix, t.terminalSuffix, sizeof t.terminalSuffix);
}

std::vector<std::string> NominalValueLines(bool fieldNamesOn, const std::string fieldNames[3],
                                           const std::string& nominalData) {
  char values[3][64] = {};
  TabTextSplit3(nominalData.c_str(), values[0], values[1], values[2]);
  std::vector<std::string> lines;
  for (int i = 0; i < 3; ++i) {
    std::string value = values[i];
    if (!value.empty() && value[0] == '?') value.clear();
    if (fieldNamesOn) {
      if (Unset(fieldNames[i])) break;
      lines.push_back(fieldNames[i].substr(0, kFieldNameUsed) + "=" + value);
    } else {
      if (value.empty()) break;
      lines.push_back(value);
    }
  }
  return lines;
}

void NominalFrameRotate(int rotation, double& x1, double& y1, double& x2, double& y2) {
  if (rotation < 1 || rotation > 3) return;
  const double angle = 90.0 * rotation;
  PointRotateInPlace(x1, y1, 0, 0, angle);
  PointRotateInPlace(x2, y2, 0, 0, angle);
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
}

std::vector<PlacedText> NominalTextLayout(const std::string& baseLine,
                                          const std::vector<std::string>& values,
                                          const std::string& nominalData, int16_t position,
                                          bool vertical, int rotation, double x1, double y1,
                                          double x2, double y2, double baseHeight,
                                          double valueHeight) {
  std::vector<PlacedText> lines;
  std::string base = baseLine.substr(0, std::min(baseLine.size(), kNominalUsed));
  if (position < 0 || position > 23) {
    lines.push_back({base, x1, y1, 0, 0, false});
    for (const std::string& v : values) lines.push_back({v, x1, y1, 0, 0, true});
    return lines;
  }
  if (rotation < 0 || rotation > 3) rotation = 3;
  char raw[3][64] = {};
  TabTextSplit3(nominalData.c_str(), raw[0], raw[1], raw[2]);
  auto set = [&](int i) { return raw[i][0] != 0 && raw[i][0] != '?'; };
  Spacing s{x1, y1, x2, y2, baseHeight + 0.1, (baseHeight + valueHeight) / 2, valueHeight - 0.1, 0};
  int rows = 0;
  if (!values.empty()) {
    if (set(0)) ++rows;
    if (values.size() >= 1 && set(1)) ++rows;
    if (values.size() >= 2 && set(2)) ++rows;
  }
  s.T = s.Q * rows;
  const std::vector<std::string> cell =
      Split((vertical ? kVertical : kHorizontal)[position][rotation]);
  const double x = Coordinate(cell[0], s), y = Coordinate(cell[1], s);
  const int32_t alignment = std::atoi(cell[2].c_str());
  const double dx = Step(cell[3], s), dy = Step(cell[4], s);
  const double angle = vertical ? 90 : 0;
  lines.push_back({base, x, y, alignment, angle, false});
  double vx = x + dx, vy = y + dy;
  for (const std::string& v : values) {
    lines.push_back({v, vx, vy, alignment, angle, true});
    vx += FurtherStep(dx, valueHeight);
    vy += FurtherStep(dy, valueHeight);
  }
  return lines;
}

void LabelTwoLineSplitBy(int32_t split, const char* text, char* out1, char* out2,
                         TextWidthMeasure measure, void* context) {
  std::memset(out1, 0, kLabelBytes);
  std::memset(out2, 0, kLabelBytes);
  const std::string label(text ? text : "", text ? strnlen(text, kLabelBytes - 1) : 0);
  std::memcpy(out1, label.data(), label.size());
  if (split == 0 || label.size() < 2) return;
  double best = measure(label, context);
  for (size_t blank = 1; blank < label.size(); ++blank) {
    if (label[blank] != ' ') continue;
    const std::string first = label.substr(0, blank), second = label.substr(blank + 1);
    const double difference = std::fabs(measure(first, context) - measure(second, context));
    if (difference >= best) continue;
    best = difference;
    std::memset(out1, 0, kLabelBytes);
    std::memset(out2, 0, kLabelBytes);
    std::memcpy(out1, first.data(), first.size());
    std::memcpy(out2, second.data(), second.size());
  }
}

void LabelTwoLineSplit(int32_t split, const char* text, char* out1, char* out2, TextAttrib attrib) {
  LabelTwoLineSplitBy(
      split, text, out1, out2,
      [](const std::string& t, void* context) {
        return TxtBefHosszUserKiszamol(static_cast<TextAttrib*>(context), t.c_str(),
                                       static_cast<int32_t>(t.size()));
      },
      &attrib);
}

LabelPlacement SymbolLabelPlacement(double x, double y, const float frame[4], uint8_t bits, double h) {
  const bool inward = (bits & 0x02) && !(bits & 0x08);
  const bool left = std::fabs(x - frame[0]) <= 1, right = std::fabs(x - frame[2]) <= 1;
  const bool bottom = std::fabs(y - frame[1]) <= 1, top = std::fabs(y - frame[3]) <= 1;
  const double across = inward ? y - (h + 0.5) : y + (h + 0.5);
  const double along = inward ? x + (h + 0.5) : x - (h + 0.5);
  LabelPlacement p;
  if ((left || right) && (bottom || top) && (bits & 0x04)) {
    const double side = left ? x - 0.5 : x + 0.5;
    p = {left ? 5 : 3, 0, side, across, side, y - (h + 0.5)};
  } else if (bottom) {
    p = {5, 90, along, y - 0.5, x + (h + 0.5), y - 0.5};
  } else if (top) {
    p = {3, 90, along, y + 0.5, x + (h + 0.5), y + 0.5};
  } else if (left) {
    p = {5, 0, x - 0.5, across, x - 0.5, y - (h + 0.5)};
  } else {
    p = {3, 0, x + 0.5, across, x + 0.5, y - (h + 0.5)};
  }
  return p;
}

LabelPlacement PlacementLabelAtEdge(bool right, double width, double y, uint8_t bits, double h, bool twoLines) {
  const bool split = bits & 0x10;
  LabelPlacement p;
  if (!(bits & 0x02)) {
    const double x = right ? width + 0.5 : -0.5;
    const double first = (bits & 0x08) && !split ? y - (h + 0.5) : y + h + 0.5;
    p = {right ? 3 : 5, 0, x, first, x, y - (h + 0.5)};
  } else if (bits & 0x04) {
    const double x = right ? width - 5.5 : 5.5;
    p = {right ? 5 : 3, 0, x, twoLines ? y + h + 0.25 : y, x, y - (h + 0.25)};
  } else if (right) {
    p = {4, 90, twoLines ? width - (3 * h + 5.5) : width - (h + 5), y, width - (h + 5), y};
  } else {
    p = {4, 90, h + 5, y, 3 * h + 5.5, y};
  }
  return p;
}

LabelPlacement PlacementLabelInner(bool top, double x, double y, uint8_t bits, double h, bool twoLines) {
  const bool split = bits & 0x10;
  LabelPlacement p;
  if (!(bits & 0x02)) {
    const double ly = top ? y + 0.5 : y - 0.5;
    const double first = (bits & 0x08) && !split ? x + h + 0.5 : x - (h + 0.5);
    p = {top ? 3 : 5, 90, first, ly, x + h + 0.5, ly};
  } else if (bits & 0x04) {
    const double ly = top ? y - 5.5 : y + 5.5;
    p = {top ? 5 : 3, 90, twoLines ? x - (h + 0.25) : x, ly, x + h + 0.25, ly};
  } else if (top) {
    p = {4, 0, x, y - (h + 5.5), x, y - (3 * h + 5.5)};
  } else {
    p = {4, 0, x, twoLines ? y + 3 * h + 6 : y + h + 5.5, x, y + h + 5.5};
  }
  return p;
}

uint8_t PlacementLabelBitsAdjust(uint8_t labelBits, uint8_t secondLabelBits) {
  if ((labelBits & 0x10) || (secondLabelBits & 0x10)) {
    return static_cast<uint8_t>((labelBits & ~0x02) | ((secondLabelBits & 0x02) ? 0 : 0x02));
  }
  if (secondLabelBits & 0x02) return static_cast<uint8_t>(labelBits & ~0x02);
  return static_cast<uint8_t>((labelBits & ~0x08) | ((secondLabelBits & 0x08) ? 0 : 0x08));
}

PlacementTerminal PlacementTerminalGeometry(int16_t storedX, int16_t storedY, double width) {
  constexpr int16_t kLeftEdge = -1, kRightEdge = 32000;
  constexpr double kStub = 5, kTextInset = 2.5;
  PlacementTerminal t;
  t.y = storedY;
  if (storedX == kLeftEdge) {
    t = {-1, 0, t.y, kTextInset, t.y, kStub, t.y};
  } else if (storedX == kRightEdge) {
    t = {1, width, t.y, width - kTextInset, t.y, width - kStub, t.y};
  } else {
    t.x = storedX;
    const bool bottom = t.y <= 0;
    t.textX = t.x;
    t.textY = bottom ? kTextInset : t.y - kTextInset;
    t.stubX = t.x;
    t.stubY = bottom ? t.y + kStub : t.y - kStub;
  }
  return t;
}

namespace {

constexpr int kTextLayer = 7;
constexpr int kCatalogueUnit = 12;
constexpr int kManufacturerKind = 5;
constexpr size_t kBaseAttrib = 15131, kBaseHeight = 15167;
constexpr size_t kValueColor = 15359, kValueWords = 15363, kValueWidth = 15375, kValueHeight = 15383;
constexpr size_t kLabelAttrib = 15079, kLabelHeight = 15115;

uint8_t* SettingsBytes() { return reinterpret_cast<uint8_t*>(&CurrentProjectSettings()); }

template <class T>
void SettingsPut(size_t offset, const T& value) {
  std::memcpy(SettingsBytes() + offset, &value, sizeof value);
}

// The value text attributes, reset to their defaults in the settings when unusable.
TextAttrib ValueAttributes(const TextAttrib& base) {
  if (SymbolSettingsGet<double>(kValueWidth) < 0.5 || SymbolSettingsGet<double>(kValueHeight) < 0.5) {
    SettingsPut<int32_t>(kValueColor, 1);
    for (int i = 0; i < 3; ++i) SettingsPut<int32_t>(kValueWords + 4 * i, 0);
    SettingsPut<double>(kValueWidth, 0.75);
    SettingsPut<double>(kValueHeight, 3.0);
    CurrentProjectSettings().changed = 1;
  }
  TextAttrib a = base;
  a.color = SymbolSettingsGet<int32_t>(kValueColor);
  a.italic = SymbolSettingsGet<int32_t>(kValueWords);
  a.bold = SymbolSettingsGet<int32_t>(kValueWords + 4);
  a.underline = SymbolSettingsGet<int32_t>(kValueWords + 8);
  a.width = SymbolSettingsGet<double>(kValueWidth);
  a.height = SymbolSettingsGet<double>(kValueHeight);
  return a;
}

// Fetches the field names of the apparatus's catalogue type into its record; false when
// the manufacturer's database cannot be opened (no value lines then).
bool FieldNamesFetch(ApparatusRecord& record, bool& namesOn, int keptUnit) {
  int unit = keptUnit > 0 ? keptUnit : kCatalogueUnit;
  bool closeAfter = false;
  const std::string manufacturer(reinterpret_cast<const char*>(record.manufacturer),
                                 strnlen(reinterpret_cast<const char*>(record.manufacturer), sizeof record.manufacturer));
  if (!manufacturer.empty()) {
    unit = OpenQualifiedDataBase_Manufacturer(nullptr, kManufacturerKind, manufacturer.c_str(), 0);
    if (unit < 17 || unit > 127) return false;
  } else if (keptUnit <= 0) {
    const std::string folder = std::string(ModuleInstallRoot()) + "TarvoWin32\\Data\\";
    if (MsfDataBaseOpen(kCatalogueUnit, folder.c_str(), kCatalogueApparatus, "Keszulek",
                        "AparatDataBase for TarvoCAD VOLMARK V9.3", 0) < 0) {
      namesOn = false;
      return true;
    }
    closeAfter = true;
  }
  AttributeRecordClear();
  int16_t attribute = 0;
  int length = 0;
  DataBaseSegmensRead(unit, 3, record.typeNumber, 2, &attribute, sizeof attribute, &length);
  if (length == static_cast<int>(sizeof attribute) && attribute > 0) {
    AttributeRecordRead(unit, attribute);
    std::memcpy(record.nominalFieldName, CatalogueRecords().attributes, sizeof record.nominalFieldName);
  }
  if (closeAfter) DataBaseUnitCloseQuiet(kCatalogueUnit);
  return true;
}

NominalTextsDrawProc g_NominalTextsVariant = nullptr;

}  // namespace

void NominalTextsVariantSet(NominalTextsDrawProc proc) { g_NominalTextsVariant = proc; }

bool NominalFieldNamesResolve(bool& namesOn, int keptUnit) {
  ApparatusRecord& record = Apparatus().record;
  namesOn = false;
  if (record.typeNumber > 0 && record.secondNumber > 0) {
    namesOn = true;
    if (record.nominalFieldName[0][0] == 0 && !FieldNamesFetch(record, namesOn, keptUnit)) return false;
    return true;
  }
  if (record.typeNumber > 0) return false;
  namesOn = !Unset(SymbolFieldText(record.nominalFieldName[0]));
  return !Unset(SymbolFieldText(record.nominal));
}

void NominalTextsDraw(const NominalTextBlock& block, double x1, double y1, double x2, double y2,
                      int rotation) {
  if (g_NominalTextsVariant) g_NominalTextsVariant(block, x1, y1, x2, y2, rotation);
  else NominalTextsDrawFrom(block, x1, y1, x2, y2, rotation, 0);
}

void NominalTextsDrawFrom(const NominalTextBlock& block, double x1, double y1, double x2, double y2,
                          int rotation, int keptUnit) {
  const std::string freeText = SymbolFieldText(block.text);
  if (!(block.flags & kNominalDraw) || (freeText.empty() && !(block.flags & kNominalTypeText))) return;
  TextAttrib base = SymbolSettingsGet<TextAttrib>(kBaseAttrib);
  base.alignment = 0;
  base.angle = 0;
  const TextAttrib values = ValueAttributes(base);
  const ApparatusRecord& record = Apparatus().record;
  const std::string baseLine = (block.flags & kNominalTypeText) ? SymbolFieldText(record.typeText) : freeText;
  std::vector<std::string> valueLines;
  const std::string nominal = SymbolFieldText(record.nominal);
  if ((block.flags & kNominalTypeText) && (block.flags & kNominalValues)) {
    bool namesOn = false;
    if (NominalFieldNamesResolve(namesOn, keptUnit)) {
      const std::string names[3] = {SymbolFieldText(record.nominalFieldName[0]), SymbolFieldText(record.nominalFieldName[1]),
                                    SymbolFieldText(record.nominalFieldName[2])};
      valueLines = NominalValueLines(namesOn, names, nominal);
    }
  }
  NominalFrameRotate(rotation, x1, y1, x2, y2);
  SetWriteLayer(kTextLayer);
  for (const PlacedText& line : NominalTextLayout(baseLine, valueLines, nominal, block.position,
                                                  block.vertical > 0, rotation, x1, y1, x2, y2,
                                                  SymbolSettingsGet<double>(kBaseHeight), values.height)) {
    TextAttrib a = line.values ? values : base;
    a.alignment = line.alignment;
    TextRecordWrite(&a, line.x, line.y, line.angle, 0, line.text.c_str());
  }
}

void TerminalLabelsDraw(const ApparatusSymbolRecord& record, double angle) {
  if (!(record.labelBits & 0x01)) return;
  TextAttrib attrib = SymbolSettingsGet<TextAttrib>(kLabelAttrib);
  const double h = SymbolSettingsGet<double>(kLabelHeight) / 2;
  const int count = std::min<int>(std::max<int>(record.terminalTextCount, 0), 16);
  for (int j = 0; j < count; ++j) {
    const std::string label = SymbolFieldText(record.terminalLabel[j]);
    if (label.empty()) continue;
    char first[kLabelBytes], second[kLabelBytes];
    LabelTwoLineSplit(record.labelBits & 0x08, label.c_str(), first, second, attrib);
    const ApparatusTerminalText& item = record.terminalText[j];
    LabelPlacement p = SymbolLabelPlacement(item.pointX, item.pointY, record.frame, record.labelBits, h);
    PointRotateInPlace(p.x1, p.y1, 0, 0, angle);
    PointRotateInPlace(p.x2, p.y2, 0, 0, angle);
    attrib.alignment = p.alignment;
    TextRecordWrite(&attrib, p.x1, p.y1, p.angle - angle, 0, first);
    if ((record.labelBits & 0x08) && second[0]) TextRecordWrite(&attrib, p.x2, p.y2, p.angle - angle, 0, second);
  }
}

SymbolDataRecord& CurrentBoxLayout() {
  static SymbolDataRecord layout = [] {
    SymbolDataRecord r{};
    for (int v = 0; v < 4; ++v) {
      r.x1[v] = r.y1[v] = -5;
      r.x2[v] = r.y2[v] = 5;
    }
    return r;
  }();
  return layout;
}

void SnapToFive(double& value) {
  value = value >= 0 ? 5 * std::trunc((value + 0.48) / 5) : 5 * std::trunc((value - 0.48) / 5);
}

void BoxLayoutCornersSnap(SymbolDataRecord& layout) {
  // The record is packed: its floats are read and written by name, never bound.
  const auto snap = [](float& corner) {
    double d = corner;
    SnapToFive(d);
    corner = static_cast<float>(d);
  };
  for (int v = 0; v < 4; ++v) {
    float x1 = layout.x1[v], y1 = layout.y1[v], x2 = layout.x2[v], y2 = layout.y2[v];
    snap(x1);
    snap(y1);
    snap(x2);
    snap(y2);
    layout.x1[v] = x1;
    layout.y1[v] = y1;
    layout.x2[v] = x2;
    layout.y2[v] = y2;
  }
}

namespace {

void SidesPlace(SymbolTextPlace (&places)[4], const SymbolDataRecord& layout, float distance,
                int16_t alignment) {
  places[0] = {layout.x2[0] + distance, 0, 90, alignment};
  places[1] = {0, layout.y1[1] - distance, 0, alignment};
  places[2] = {layout.x2[2] + distance, 0, 90, alignment};
  places[3] = {0, layout.y1[3] - distance, 0, alignment};
}

}  // namespace

void BoxLayoutSideTextsPlace(SymbolDataRecord& layout) {
  SidesPlace(layout.designation, layout, 4.0f, SymbolTexts().boxSideTextAlignment);
}

void BoxLayoutSideLinesDefault(SymbolDataRecord& layout) {
  if (CurrentBoxLayout().reference[0].x != 0 || layout.reference[0].y != 0) return;
  SidesPlace(layout.reference, layout, 1.5f, SymbolTexts().boxSideLineAlignment);
}

void SymbolDataRecordRead(int unit, int element, SymbolDataRecord& layout) {
  if (element < 1) return;
  int length = 0;
  // What a short or failed read leaves is the caller's defaults with the side texts put
  // beside their corners.
  if (DataBaseSegmensRead(unit, 2, element, 1, &layout, sizeof layout, &length) < 0 ||
      length < static_cast<int>(sizeof layout))
    BoxLayoutSideTextsPlace(layout);
  BoxLayoutSideLinesDefault(layout);
  BoxLayoutCornersSnap(layout);
}

}  // namespace modulelib
