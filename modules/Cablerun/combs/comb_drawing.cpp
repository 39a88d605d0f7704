// The comb's records: measured from its cables' texts, laid out in comb coordinates
// (origin at the comb point, x along the comb angle) and written in buffer coordinates.
#include "combs/comb_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "cablelists/cable_list.h"
#include "cp1250.h"
#include "drawing_settings_record.h"
#include "frame/geometry.h"
#include "frame/list_routines.h"
#include "frame/module_shell.h"
#include "base/analysis_settings.h"
#include "base/network_tables.h"
#include "record_api.h"
#include "stores/designations.h"
#include "text_measure.h"
#include "volmarkmain.h"
#include "work_area.h"

using namespace modulekit;

namespace {

constexpr int32_t kMostSorted = 4096;
constexpr int32_t kKeySize = 35;
const LineAttrib kNoLine{0, 0, 0};

double PageScale() {
  const ApplDllVezMu* host = ModuleHost();
  const DrawingSettings* s = host ? host->DrawingSettingsRecord : nullptr;
  return s && s->DrawingScale > 0 ? s->DrawingScale : 1.0;
}

const char* UnitText() {
  static char unit[3] = "";
  const ApplDllVezMu* host = ModuleHost();
  if (host && host->DrawingSettingsRecord) std::memcpy(unit, host->DrawingSettingsRecord->UnitText, 2);
  return unit;
}

std::string Field(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

// The five cable statuses by cost code, loaded once from the electrical strings.
const std::string& StatusText(int32_t code) {
  static std::string texts[5];
  static bool loaded = false;
  if (!loaded) {
    const struct {
      int32_t id, size;
      const char* fallback;
    } k[5] = {{254, 7, "Új...."_cp}, {140, 11, "Meglévő..."_cp}, {141, 15, "Felhasznált..."_cp},
              {255, 13, "Bontandó...."_cp}, {519, 19, "Cserélendő........"_cp}};
    for (int i = 0; i < 5; ++i) {
      char buffer[32] = "";
      ElSysString(k[i].id, buffer, k[i].size);
      texts[i] = buffer[0] ? buffer : k[i].fallback;
    }
    loaded = true;
  }
  static const std::string none;
  return code >= 0 && code < 5 ? texts[code] : none;
}

// The texts of one cable row in the route tables' column order: serial number, then
// designation, from, "-", to, sign letter, type, construction, length, name, status.
constexpr int kColumns = 11;
struct RowTexts {
  std::string t[kColumns];
};

RowTexts CableRowTexts(int32_t index, const CombSettings& s) {
  RowTexts r;
  if (index < 0 || index >= cablelists::CableListCount()) {
    r.t[0] = index < 0 ? "-" : "?";
    return r;
  }
  const cablelists::CableListRecord& row = cablelists::CableListRow(index);
  char number[16];
  std::snprintf(number, sizeof number, "%i.", row.serial);
  r.t[0] = number;
  const uint8_t c = s.columnFlags;
  if (c & 0x01) r.t[1] = Field(row.designation, sizeof row.designation);
  if (c & 0x02) {
    const auto end = [&](const cablelists::CableEnd& e) {
      return (c & 0x04) ? cablelists::CableEndPlaceText(e) : Field(e.endText, sizeof e.endText);
    };
    r.t[2] = end(row.endA);
    r.t[3] = "-";
    r.t[4] = end(row.endB);
  }
  if ((c & 0x08) && row.signCode > 0) {
    char letter[8] = "";
    NumberToLetterCode(row.signCode - 1, 0, letter, sizeof letter);
    r.t[5] = letter;
  }
  if (c & 0x10) r.t[6] = Field(row.type, sizeof row.type);
  if (c & 0x20) r.t[7] = Field(row.construction, sizeof row.construction);
  if (c & 0x40) {
    char length[48];
    std::snprintf(length, sizeof length, "%.1f %s", (row.lengthFlags & 1) ? row.pathLength : row.length, UnitText());
    r.t[8] = length;
  }
  if (c & 0x80) r.t[9] = Field(row.name, sizeof row.name);
  if ((s.statusFlags & 0x1F) && (s.statusFlags & (1u << row.costCode))) r.t[10] = StatusText(row.costCode);
  return r;
}

bool ColumnShown(const CombSettings& s, int k) {
  switch (k) {
    case 0: return true;
    case 1: return s.columnFlags & 0x01;
    case 2: case 3: case 4: return s.columnFlags & 0x02;
    case 5: return s.columnFlags & 0x08;
    case 6: return s.columnFlags & 0x10;
    case 7: return s.columnFlags & 0x20;
    case 8: return s.columnFlags & 0x40;
    case 9: return s.columnFlags & 0x80;
    default: return (s.statusFlags & 0x1F) != 0;
  }
}

// Writes records turned from comb coordinates into buffer coordinates.
class CombPen {
 public:
  CombPen(double ox, double oy, double angle) : ox_(ox), oy_(oy), angle_(angle) {
    const double r = angle * kDegreeToRadian;
    c_ = std::cos(r);
    s_ = std::sin(r);
  }
  void At(double x, double y, double out[2]) const {
    out[0] = ox_ + x * c_ - y * s_;
    out[1] = oy_ + x * s_ + y * c_;
  }
  void Polyline(const LineAttrib& line, std::vector<double> comb, int32_t type = REC_POLYLINE) const {
    for (size_t k = 0; k + 1 < comb.size(); k += 2) {
      double p[2];
      At(comb[k], comb[k + 1], p);
      comb[k] = p[0], comb[k + 1] = p[1];
    }
    Raw(line, comb, type);
  }
  static void Raw(const LineAttrib& line, const std::vector<double>& points, int32_t type = REC_POLYLINE) {
    SetLine(&line, static_cast<int32_t>(points.size() / 2), points.data());
    record_write(type);
  }
  void Filled(const BrushAttrib& brush, const std::vector<double>& comb) const {
    SetBrush(&brush);
    Polyline(kNoLine, comb, REC_FILLED_POLYLINE);
  }
  void Text(TextAttrib attrib, const std::string& text, double x, double y, int32_t alignment = -1) const {
    if (text.empty()) return;
    double p[2];
    At(x, y, p);
    if (alignment >= 0) attrib.alignment = alignment;
    attrib.angle = angle_;
    SetText(&attrib, static_cast<int32_t>(text.size()), p, text.c_str());
    record_write(REC_TEXT);
  }
  // A circle or a half circle (from `from` degrees, counter-clockwise by `sweep`) about a
  // comb point.
  void Arc(const LineAttrib& line, double cx, double cy, double r, double from, double sweep, int32_t type) const {
    double c[2];
    At(cx, cy, c);
    const double a0 = (from + angle_) * kDegreeToRadian, a1 = (from + sweep + angle_) * kDegreeToRadian;
    const double arc[8] = {c[0] - r, c[1] - r, c[0] + r, c[1] + r,
                           c[0] + r * std::cos(a0), c[1] + r * std::sin(a0), c[0] + r * std::cos(a1), c[1] + r * std::sin(a1)};
    SetArc(&line, arc);
    record_write(type);
  }

 private:
  double ox_, oy_, angle_, c_, s_;
};

double TextWidth(const TextAttrib& attrib, const std::string& text) {
  if (text.empty()) return 0;
  TextAttrib a = attrib;
  return TxtBefHosszUserKiszamol(&a, text.c_str(), static_cast<int32_t>(text.size()));
}

double CharWidth(const TextAttrib& a, double scale) { return a.paperSize ? a.width / scale : a.width; }

// An arrow head of 5 paper millimetres with its tip at (x, y) (or 5 mm below with
// `shift`), pointing down the comb's y axis.
void DrawCombArrow(const CombPen& pen, const LineAttrib& line, double x, double y, bool shift, double scale) {
  static const double kArrow[16] = {0, 0, 2.5, 1.5, 0.5, 1.5, 2.5, 5, -2.5, 5, -0.5, 1.5, -2.5, 1.5, 0, 0};
  std::vector<double> points(16);
  for (int k = 0; k < 8; ++k) {
    points[2 * k] = x + kArrow[2 * k] / scale;
    points[2 * k + 1] = y + kArrow[2 * k + 1] / scale - (shift ? 5.0 / scale : 0.0);
  }
  pen.Polyline(line, points);
  const BrushAttrib brush{0, line.color, 0, 0};
  pen.Filled(brush, points);
}

void DrawCompartmentColumn(const CombPen& pen, const LineAttrib& line, const TextAttrib& text, int32_t n, double row,
                           double x, double y, const std::vector<std::vector<int32_t>>& groups) {
  if (x != 0) pen.Polyline(line, {x, y, x, y - n * row});
  pen.Polyline(line, {x + row, y, x + row, y - n * row});
  double top = y;
  for (size_t i = 0; i < groups.size(); ++i) {
    const double rows = static_cast<double>(std::max<size_t>(groups[i].size(), 1));
    char label[16];
    std::snprintf(label, sizeof label, "%i.", static_cast<int>(i + 1));
    pen.Text(text, label, x + row / 2, top - rows * row / 2, 4);
    top -= rows * row;
  }
}

struct SortKeys {
  std::vector<char> names;
  std::vector<int32_t> order;
};
int32_t KeyOrder(void* context, int32_t i, int32_t j) {
  SortKeys& k = *static_cast<SortKeys*>(context);
  const int r = PlaceNameCompare(k.names.data(), k.order.data(), i, j);
  return r < 0 ? 1 : r > 0 ? -1 : 2;
}
void KeySwap(void* context, int32_t i, int32_t j) { IndexSwap(static_cast<SortKeys*>(context)->order.data(), i, j); }

}  // namespace

void SortCombCables(std::vector<int32_t>& cables) {
  std::vector<int32_t> valid;
  for (int32_t c : cables)
    if (c >= 0 && c < cablelists::CableListCount() && static_cast<int32_t>(valid.size()) < kMostSorted) valid.push_back(c);
  if (valid.size() < 2) return;
  const bool byDesignation = ChannelAnalyzeSettingsRecord().CableOrderFlags & kOrderByDesignation;
  SortKeys keys;
  keys.names.assign(valid.size() * kKeySize, 0);
  for (size_t i = 0; i < valid.size(); ++i) {
    const cablelists::CableListRecord& row = cablelists::CableListRow(valid[i]);
    char key[kKeySize + 1] = "";
    if (byDesignation) std::memcpy(key, row.designation, strnlen(row.designation, sizeof row.designation));
    else std::snprintf(key, sizeof key, "%i.", row.serial);
    std::memcpy(&keys.names[i * kKeySize], key, kKeySize);
    keys.order.push_back(static_cast<int32_t>(i));
  }
  IndexBubbleSort(&keys, static_cast<int32_t>(valid.size()), 1, KeyOrder, KeySwap);
  // The valid cables take their sorted order in their own slots.
  size_t next = 0;
  for (int32_t& c : cables)
    if (c >= 0 && c < cablelists::CableListCount() && next < valid.size()) c = valid[static_cast<size_t>(keys.order[next++])];
}

int32_t CompartmentGroupOfCode(uint8_t code, int32_t n) {
  if (code & 0x01) return 0;
  if (code & 0x02) return (code & 0x40) && n < 2 ? 0 : (n >= 1 ? 1 : 0);
  if (code & 0x04) {
    if (code & 0x40) return n < 2 ? 0 : (n < 3 ? 1 : 2);
    return n < 2 ? 1 : 2;
  }
  if (code & 0x20) return n;
  return -1;
}

bool CompartmentPatternMatches(const CableSignEntry& pattern, const char* designation, size_t size) {
  const size_t length = strnlen(pattern.text, sizeof pattern.text);
  if (length == 0 || pattern.number < 1) return false;
  const size_t from = pattern.number - 1;
  const size_t have = strnlen(designation, size);
  if (from + length > have) return false;
  for (size_t k = 0; k < length; ++k)
    if (pattern.text[k] != '?' && pattern.text[k] != designation[from + k]) return false;
  return true;
}

std::vector<std::vector<int32_t>> PrepareCombRows(const ChannelStandard& g, const int32_t* list, int32_t first,
                                                  int32_t end) {
  const bool compartments = (g.kind & 0x0A) != 0;
  const int32_t n = compartments ? std::min<int32_t>(g.extraCompartments, 3) : 0;
  std::vector<std::vector<int32_t>> groups(static_cast<size_t>(n + 1));
  std::vector<int32_t> rest;
  for (int32_t i = std::max(first, 0); list && i < end; ++i) {
    const int32_t c = list[i];
    if (!compartments) {
      groups[0].push_back(c);
      continue;
    }
    const int32_t byCode = c >= 0 && c < cablelists::CableListCount() ? CompartmentGroupOfCode(cablelists::CableListRow(c).compartment, n) : -1;
    if (byCode >= 0) groups[static_cast<size_t>(std::min(byCode, n))].push_back(c);
    else rest.push_back(c);
  }
  for (int32_t k = 0; k < n; ++k) {
    std::vector<int32_t> left;
    for (int32_t c : rest) {
      bool taken = false;
      if (c >= 0 && c < cablelists::CableListCount())
        for (const CableSignEntry& p : g.signs[k].entry)
          if (CompartmentPatternMatches(p, cablelists::CableListRow(c).designation, sizeof cablelists::CableListRow(c).designation)) {
            taken = true;
            break;
          }
      (taken ? groups[static_cast<size_t>(k)] : left).push_back(c);
    }
    rest.swap(left);
  }
  for (int32_t c : rest) groups[static_cast<size_t>(n)].push_back(c);
  for (auto& group : groups) {
    SortCombCables(group);
    if (group.empty()) group.push_back(-1);
  }
  return groups;
}

void DrawCableComb(CombAttributes a, const ChannelStandard& g, double corners[8], int32_t first, int32_t end,
                   const int32_t* list, uint8_t mode) {
  grafik_layers_clear();
  CombSettings& s = a.settings;
  if (mode == 0 && std::hypot(a.offsetX, a.offsetY) <= 10.0) return;
  const double scale = PageScale();
  // The comb's x axis runs along its angle, which the record keeps negated.
  const double angle = -s.angle;
  const CombPen pen(a.offsetX, a.offsetY, angle);
  double side = 0;
  if (s.sideFlags & 0x04) side = -1;
  else if (s.sideFlags & 0x08) side = 1;
  else {
    GeoPoint local{};
    PointToLocalCached(0, 0, angle, a.offsetX, a.offsetY, local);
    side = local.x > 0 ? -1 : 1;
  }
  const double row = s.rowHeight / scale, off = s.textOffset / scale, d = s.bubbleSize / scale;
  const double gap = CharWidth(s.cellText, scale);
  const bool table = s.layoutFlags & 0x01;
  const bool bubble = (s.layoutFlags & 0x06) != 0;
  const bool filled = s.layoutFlags & 0x80;
  const bool sample = end <= 0;

  CombSettings coded = s;
  CombCodeText(a.segment, coded);
  const std::string code = Field(coded.code, sizeof coded.code);
  const double wc = TextWidth(s.codeText, code), cw = CharWidth(s.codeText, scale);
  const bool wide = wc > cw && d < wc + cw;
  const double h = !wide ? 0 : (cw > d ? (wc - cw / 2) / 2 : (wc - d / 2) / 2);

  const bool compartments = !sample && (g.kind & 0x0A) != 0;
  std::vector<std::vector<int32_t>> groups;
  std::vector<RowTexts> texts;
  double widths[kColumns] = {};
  double W = 0;
  int32_t N = 4;
  if (sample) {
    const double w0 = TextWidth(s.numberText, "?"), w1 = TextWidth(s.cellText, "E01AV00?"),
                 w2 = TextWidth(s.cellText, ". . . . . .");
    W = w0 + w1 + w2 + 4 * gap;
  } else {
    groups = PrepareCombRows(g, list, first, end);
    N = 0;
    for (const auto& group : groups) N += static_cast<int32_t>(group.size());
    for (const auto& group : groups)
      for (int32_t c : group) {
        texts.push_back(CableRowTexts(c, s));
        const RowTexts& r = texts.back();
        for (int k = 0; k < kColumns; ++k)
          if (ColumnShown(s, k)) widths[k] = std::max(widths[k], TextWidth(k == 0 ? s.numberText : s.cellText, r.t[k]));
      }
    const double lead = compartments && side > 0 ? 2 * gap : gap;
    W = widths[0] + gap + lead;
    for (int k = 1; k < kColumns; ++k)
      if (ColumnShown(s, k)) W += widths[k] + gap;
    if (compartments) W += row;
  }
  const bool upwards = s.sideFlags & 0x02;
  const double top = sample ? (upwards ? 3 * row : 0) : (upwards && table ? N * row : 0);

  // Corners in comb coordinates, then turned into the buffer.
  const double bottom = table || sample ? top - N * row : top;
  double cornerComb[8] = {0, top, 0, bottom, -W * side, bottom, -W * side, top};
  if (mode != 0 && bubble) {
    cornerComb[1] += d / 2;
    cornerComb[7] += d / 2;
    const double more = (row / 2 + d) * side + (wide ? 2 * h * side : 0);
    cornerComb[4] -= more;
    cornerComb[6] -= more;
  }
  for (int k = 0; k < 4; ++k) pen.At(cornerComb[2 * k], cornerComb[2 * k + 1], &corners[2 * k]);

  if (filled) {
    const BrushAttrib background{3, 0, 0, 0};
    SetBrush(&background);
    CombPen::Raw(kNoLine, std::vector<double>(corners, corners + 8), REC_FILLED_POLYLINE);
  }
  if (mode == 0) {
    const double length = std::hypot(a.offsetX, a.offsetY);
    const double tx = -a.offsetY / length, ty = a.offsetX / length, half = 1.5 / scale;
    CombPen::Raw(s.line, {-tx * half, -ty * half, tx * half, ty * half});
  }

  // The leader, of the arm's graphic type, on the page's active layer.
  SetWriteGrafikType(kCombArmType);
  std::vector<double> leader{0, 0};
  const auto add = [&](double x, double y) {
    double p[2];
    pen.At(x, y, p);
    leader.push_back(p[0]);
    leader.push_back(p[1]);
  };
  if (mode != 0 && (mode & 4)) {
    leader.clear();
    add(0, row / 2);
    DrawCombArrow(pen, s.line, 0, row / 2, false, scale);
  } else {
    add(0, 0);
  }
  if (sample) {
    add(0, upwards ? top : -4 * row);
  } else if (table) {
    add(0, upwards ? top : -N * row);
    if ((mode & 2) && !upwards) {
      add(0, -N * row - row / 2);
    }
  }
  if (leader.size() >= 4) CombPen::Raw(s.line, leader);
  SetWriteGrafikType(0);
  if (!sample && table && (mode & 2) && !upwards) DrawCombArrow(pen, s.line, 0, -N * row - row / 2, true, scale);

  const double topEnd = sample && !bubble ? -W * side : -W * side - side * row / 2;
  pen.Polyline(s.line, {0, top, topEnd, top});
  if (sample && table) {
    const std::string cells[3] = {"?", "E01AV00?", ". . . . . ."};
    const double w[3] = {TextWidth(s.numberText, cells[0]), TextWidth(s.cellText, cells[1]), TextWidth(s.cellText, cells[2])};
    for (int k = 1; k <= 4; ++k) {
      LineAttrib line = s.line;
      if (k == 4) line.lineType = 2;
      const double y = top - k * row;
      pen.Polyline(line, {0, y, -W * side, y});
      double x = side < 0 ? gap : gap - W;
      for (int c = 0; c < 3; ++c) {
        TextAttrib attrib = c == 0 ? s.numberText : s.cellText;
        if (k == 4) attrib.color = 7;
        pen.Text(attrib, cells[c], x, top + off - k * row);
        x += w[c] + gap;
      }
    }
  } else if (table) {
    if (compartments) DrawCompartmentColumn(pen, s.line, s.numberText, N, row, side < 0 ? 0 : -W, top, groups);
    int32_t k = 0;
    size_t t = 0;
    for (const auto& group : groups)
      for (size_t r = 0; r < group.size(); ++r, ++t) {
        ++k;
        const double y = top - k * row;
        const bool lastOfGroup = r + 1 == group.size();
        // The compartment column stays open between the rows of one compartment.
        const double from = compartments && !lastOfGroup && side < 0 ? row : 0;
        const double to = compartments && !lastOfGroup && side > 0 ? -W + row : -W * side;
        pen.Polyline(s.line, {from, y, to, y});
        double x = side < 0 ? gap : -W;
        if (compartments) x += side < 0 ? row : row + gap;
        const RowTexts& cells = texts[t];
        for (int c = 0; c < kColumns; ++c) {
          if (!ColumnShown(s, c)) continue;
          pen.Text(c == 0 ? s.numberText : s.cellText, cells.t[c], x, top + off - k * row);
          x += widths[c] + gap;
          if (group[r] < 0) break;
        }
      }
  }
  if (bubble) {
    const double r = d / 2, xc = -W * side - side * (row / 2 + r);
    if (!wide) {
      if (filled) pen.Arc(kNoLine, xc, top, r, 0, 360, REC_FILLED_ARC);
      pen.Arc(s.bubbleLine, xc, top, r, 0, 360, REC_ARC);
      pen.Text(s.codeText, code, xc, top, 4);
    } else {
      const double xc2 = xc - 2 * h * side;
      // The half circle on the table's side faces it, the far one faces away.
      const double near = side < 0 ? 270 : 90, far = side < 0 ? 90 : 270;
      if (filled) {
        pen.Arc(kNoLine, xc, top, r, near, 180, REC_FILLED_ARC);
        pen.Arc(kNoLine, xc2, top, r, far, 180, REC_FILLED_ARC);
        const BrushAttrib background{3, 0, 0, 0};
        const double x1 = xc + 0.05 * h * side, x2 = xc2 - 0.05 * h * side;
        pen.Filled(background, {x1, top - r, x2, top - r, x2, top + r, x1, top + r, x1, top - r});
      }
      pen.Arc(s.bubbleLine, xc, top, r, near, 180, REC_ARC);
      pen.Arc(s.bubbleLine, xc2, top, r, far, 180, REC_ARC);
      pen.Polyline(s.bubbleLine, {xc, top + r, xc2, top + r});
      pen.Polyline(s.bubbleLine, {xc, top - r, xc2, top - r});
      pen.Text(s.codeText, code, xc - h * side, top, 4);
    }
  }
}
