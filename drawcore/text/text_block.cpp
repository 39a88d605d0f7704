// The text-block model: its three characteristic items, the layout that turns the text
// into runs of text records under margins, indents, tabs and word wrap, the frame with
// its rounded corners and pointer, and the group that holds them all.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "../base/base_messages.h"
#include "../base/context.h"
#include "db_elem.h"
#include "line_draw.h"
#include "packed_field.h"
#include "record_api.h"
#include "shape_draw.h"
#include "text.h"
#include "text_block.h"
#include "text_block_internal.h"
#include "text_draw.h"
#include "user_transform.h"
#include "work_area.h"

namespace drawtext {
namespace {

constexpr double kPi = 3.14159265358979323846;

TextBlokkAttrib g_Current{};
TextBlokkAttrib g_LastUsed{};
TextBlokkPoint g_Point{};
char g_Text[TEXT_BLOKK_MAX_TEXT + 1] = {};
char g_EditText[TEXT_BLOKK_MAX_TEXT + 1] = {};
double g_Frame[4] = {};
bool g_Ready = false;

void EnsureDefaults() {
  if (g_Ready) return;
  g_Ready = true;
  TextBlokkAttribDefaults(&g_Current);
  g_LastUsed = g_Current;
  g_Point = TextBlokkPoint{};
  g_Point.defaultTarget = 1;
}

bool Finite(double v) { return std::isfinite(v); }

// --- Layout ------------------------------------------------------------------------

std::vector<std::vector<Token>> Paragraphs(const char* text) {
  std::vector<std::vector<Token>> out(1);
  for (size_t i = 0; text[i];) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      const char next = text[i + 1];
      i += (next == (c == '\r' ? '\n' : '\r')) ? 2 : 1;
      out.emplace_back();
      continue;
    }
    if (c == ' ') {
      out.back().push_back({Tok::Blank, {}});
    } else if (c == '\t') {
      out.back().push_back({Tok::Tab, {}});
    } else {
      if (out.back().empty() || out.back().back().kind != Tok::Word) out.back().push_back({Tok::Word, {}});
      out.back().back().text += c;
    }
    ++i;
  }
  return out;
}

}  // namespace

double Layout::Width(const std::string& s) const {
  if (s.empty()) return 0;
  TextAttrib a = attrib.text;
  return TxtBefHosszUserKiszamol(&a, s.data(), static_cast<int32_t>(s.size()));
}

// The part of a word in front of its alignment point by the tab kind.
double Layout::AlignPart(const std::string& word) const {
  switch (tabKind) {
    case 0:
      return 0;
    case 1:
      return Width(word) / 2;
    case 3:
    case 4: {
      const char sign = tabKind == 3 ? '.' : ',';
      for (size_t i = 0; i < word.size(); ++i) {
        if (word[i] != sign) continue;
        auto fits = [&](size_t at, bool before) {
          if (before ? at == 0 : at + 1 >= word.size()) return true;
          const char n = before ? word[at - 1] : word[at + 1];
          return (n >= '0' && n <= '9') || n == ' ';
        };
        const bool blankBoth = i > 0 && i + 1 < word.size() && word[i - 1] == ' ' && word[i + 1] == ' ';
        if (fits(i, true) && fits(i, false) && !blankBoth) return Width(word.substr(0, i));
      }
      return 0;
    }
    default:
      return Width(word);
  }
}

double Layout::TabStop(double x, double part, double x0) const {
  if (!(tabStep > 0) || !Finite(tabStep)) return x;
  if (x < x0 - 2 * G) return x0;
  const double k = std::max(1.0, std::ceil((x + 2 * G + part - x0) / tabStep - 1e-9));
  return x0 + k * tabStep - part;
}

// The runs of one line from x0: before the last tab one run per tab column (blanks
// inside), after it one run per word; justified blanks after the last tab get extra.
double Layout::Place(const std::vector<Token>& line, double x0, double extra, std::vector<drawtext::Run>* runs) const {
  size_t lastTab = line.size();
  for (size_t i = 0; i < line.size(); ++i)
    if (line[i].kind == Tok::Tab) lastTab = i;
  const bool hasTab = lastTab != line.size();
  double x = x0;
  // Without word wrap, a line without tabs is one run, blanks included.
  if (!attrib.wordWrap && !hasTab) {
    std::string all;
    for (const Token& t : line) all += t.kind == Tok::Blank ? std::string(" ") : t.text;
    if (all.size() < 128) {
      if (runs && all.find_first_not_of(' ') != std::string::npos) runs->push_back({all, x, Width(all)});
      return x + Width(all);
    }
  }
  size_t i = 0;
  if (hasTab) {
    // Columns up to the last tab: split at tabs only.
    std::string column;
    double start = x;
    auto flush = [&]() {
      if (!column.empty()) {
        const double w = Width(column);
        if (runs && column.find_first_not_of(' ') != std::string::npos) runs->push_back({column, start, w});
        x = start + w;
      }
      column.clear();
    };
    for (; i <= lastTab; ++i) {
      const Token& t = line[i];
      if (t.kind == Tok::Tab) {
        flush();
        // The next word decides the alignment.
        std::string word;
        for (size_t j = i + 1; j < line.size() && line[j].kind == Tok::Word; ++j) word += line[j].text;
        if (runs) runs->push_back({"\t", x, 0});
        x = TabStop(x, AlignPart(word), x0);
        start = x;
      } else {
        column += t.kind == Tok::Blank ? std::string(" ") : t.text;
      }
    }
    flush();
    x = std::max(x, start);
  }
  for (; i < line.size(); ++i) {
    const Token& t = line[i];
    if (t.kind == Tok::Blank) {
      x += blank + extra;
    } else if (t.kind == Tok::Word) {
      const double w = Width(t.text);
      if (runs) runs->push_back({t.text, x, w});
      x += w;
    }
  }
  return x;
}

void Layout::Pass(bool output, std::vector<Line>* lines) {
  stats = Stats{};
  for (std::vector<Token>& paragraph : Paragraphs(text)) {
    ++stats.paragraphs;
    size_t at = 0;
    bool first = true;
    do {
      const double x0 = first ? firstX : nextX;
      // Words are taken while the line stays within the wrap limit.
      std::vector<Token> line;
      size_t taken = at;
      while (taken < paragraph.size()) {
        size_t end = taken;
        while (end < paragraph.size() && paragraph[end].kind != Tok::Word) ++end;
        if (end == paragraph.size()) {
          // Trailing blanks and tabs stay with the line.
          line.insert(line.end(), paragraph.begin() + static_cast<long>(taken), paragraph.end());
          taken = end;
          break;
        }
        std::vector<Token> trial = line;
        trial.insert(trial.end(), paragraph.begin() + static_cast<long>(taken),
                     paragraph.begin() + static_cast<long>(end) + 1);
        if (!attrib.wordWrap || Place(trial, x0, 0, nullptr) <= x0 + limit + 1e-9) {
          line.swap(trial);
          taken = end + 1;
          continue;
        }
        bool hasWord = false;
        for (const Token& t : line) hasWord |= t.kind == Tok::Word;
        if (hasWord) break;
        // A word longer than the limit: its longest prefix that fits, at least two
        // characters (none after a leading tab).
        const std::string& word = paragraph[end].text;
        // The prefix widths grow with the length: the longest that fits is searched by
        // halves, so that a long word on a narrow block stays quick.
        auto fits = [&](size_t n) {
          std::vector<Token> cut = trial;
          cut.back().text = word.substr(0, n);
          return Place(cut, x0, 0, nullptr) <= x0 + limit + 1e-9;
        };
        size_t keep = 1, high = word.size();
        while (keep < high) {
          const size_t mid = (keep + high + 1) / 2;
          if (fits(mid))
            keep = mid;
          else
            high = mid - 1;
        }
        const bool afterTab = end > taken && paragraph[end - 1].kind == Tok::Tab && line.empty();
        keep = std::max<size_t>(keep, afterTab ? 1 : std::min<size_t>(2, word.size()));
        if (keep >= word.size()) {
          line.swap(trial);
          taken = end + 1;
        } else {
          trial.back().text = word.substr(0, keep);
          line.swap(trial);
          paragraph[end].text = word.substr(keep);
          taken = end;
        }
        break;
      }
      at = taken;
      bool more = false;
      for (size_t j = at; j < paragraph.size(); ++j) more |= paragraph[j].kind == Tok::Word;
      // Trailing blanks of a wrapped line do not count.
      if (more)
        while (!line.empty() && line.back().kind == Tok::Blank) line.pop_back();
      const double end = Place(line, x0, 0, nullptr);
      const double lineWidth = more && attrib.wordWrap ? x0 + limit : end;
      stats.widest = std::max(stats.widest, lineWidth);
      ++stats.lines;
      if (!first) ++stats.continuation;
      if (output && lines) lines->push_back({line, x0, more && attrib.wordWrap});
      first = false;
      if (!more) break;
    } while (true);
    if (lines && output) lines->push_back({{}, 0, false, true});
  }
}

// Sets the layout's parameters from a record already in drawing units.
Layout::Layout(const TextBlokkAttrib& a, const char* t) : attrib(a), text(t) {
  G = attrib.text.width;
  H = attrib.text.height;
  limit = attrib.width - attrib.marginLeft - attrib.marginRight;
  // A blank alone may measure as nothing: its width is what it adds between two letters.
  blank = std::max(0.0, Width("x x") - Width("xx"));
  firstX = attrib.indent >= 0 ? attrib.indent : 0;
  nextX = attrib.indent < 0 ? -attrib.indent : 0;
  tabStep = attrib.tabs[0].step;
  tabKind = attrib.tabs[0].kind;
}

}  // namespace drawtext

using namespace drawtext;

TARVO_EXPORT void TextBlokkAttribDefaults(TextBlokkAttrib* out) {
  if (!out) return;
  TextBlokkAttrib a{};
  a.unitMode = 1;
  a.text.color = 2;
  a.text.alignment = 3;
  a.text.paperSize = 1;
  a.text.opaque = 1;
  a.text.width = 2.0;
  a.text.height = 6.0;
  a.wordWrap = 1;
  a.width = 80.0;
  a.indent = 5.0;
  a.lineGap = 0.5;
  a.spaceBefore = 1.0;
  a.spaceAfter = 0.5;
  a.outline = 1;
  a.fill = 1;
  a.pointer = 1;
  a.marginLeft = a.marginRight = a.marginTop = a.marginBottom = 2.0;
  a.reserved = 1;
  for (TextBlokkTab& t : a.tabs) t = {20.0, 0};
  a.fillAttrib.kind = 0;
  a.fillAttrib.color = 7;
  *out = a;
}

TARVO_EXPORT int32_t TextBlokkUnitConvert(TextBlokkAttrib* a, int32_t mode) {
  if (!a) return 0;
  const double scale = drawbase::Settings().DrawingScale;
  if (!(scale > 0) || !Finite(scale)) return 0;
  const double f = mode == 1 ? scale : 1.0 / scale;
  int32_t changed = 0;
  if (a->text.paperSize != mode) {
    a->text.width *= f;
    a->text.height *= f;
    a->text.paperSize = mode;
    changed = 1;
  }
  if (a->unitMode != mode) {
    // Fields of the packed attribute, copied by their bytes.
    for (void* v : std::initializer_list<void*>{&a->width, &a->indent, &a->lineGap, &a->spaceBefore, &a->spaceAfter,
                    &a->marginLeft, &a->marginRight, &a->marginTop, &a->marginBottom, &a->radius, &a->tabs[0].step})
      PackedStore<double>(v, PackedLoad<double>(v) * f);
    a->unitMode = mode;
    changed = 1;
  }
  return changed;
}

namespace drawtext {

bool TextBlokkWidthCheck(TextBlokkAttrib* a, HWND dialog) {
  if (!a->wordWrap) return false;
  double usable = a->width - a->marginLeft - a->marginRight;
  if (a->indent < 0) usable += a->indent;
  const double least = 2 * a->text.width;
  if (!(usable < least)) return false;
  a->width += least - usable;
  if (dialog) {
    char text[512], title[128];
    drawbase::BaseStringLoad(15051, text, sizeof text);
    drawbase::BaseStringLoad(15050, title, sizeof title);
    BaseMessageBoxText(dialog, text, title);
  } else {
    MessageBeep(MB_ICONWARNING);
  }
  return true;
}

// The measurement: the frame before the shifts, the shifts and the layout parameters.
bool Measure(TextBlokkAttrib* attrib, const char* text, Measured* out) {
  if (!text || !text[0]) return false;
  TextBlokkWidthCheck(attrib, nullptr);
  TextBlokkAttrib a = *attrib;
  TextBlokkUnitConvert(&a, 0);
  out->attrib = a;
  Layout layout(a, text);
  layout.Pass(false, nullptr);
  const Layout::Stats& s = layout.stats;
  const double height = s.continuation * a.lineGap + s.lines * a.text.height + a.marginTop + a.marginBottom +
                        s.paragraphs * (a.spaceBefore + a.spaceAfter);
  double x0 = -a.marginLeft, x1 = s.widest + a.marginRight;
  const int32_t position = std::clamp<int32_t>(a.text.alignment, 0, 8);
  const int32_t column = position % 3, row = position / 3;
  const double dx = column == 0 ? a.marginLeft : (column == 1 ? -(x0 + x1) / 2 : -x1);
  const double dy = row == 0 ? height : (row == 1 ? height / 2 : 0);
  out->frame[0] = x0 + dx;
  out->frame[1] = -height + dy;
  out->frame[2] = x1 + dx;
  out->frame[3] = dy;
  out->dx = dx;
  out->dy = dy;
  out->widest = s.widest;
  return std::isfinite(height) && std::isfinite(out->frame[2]);
}

}  // namespace drawtext

TARVO_EXPORT int32_t TxtBlkBefTeglaSzamol(TextBlokkAttrib* attrib, TextBlokkPoint*, const char* text,
                                          double* frame4) {
  if (!attrib) return 0;
  Measured m;
  if (!Measure(attrib, text, &m)) return 0;
  if (frame4) std::copy(m.frame, m.frame + 4, frame4);
  return 1;
}

namespace drawtext {
namespace {

void Append(TextBlokkPolygon* p, double x, double y) {
  if (p->count >= MAX_WORK_POINTS) return;
  p->points[p->count][0] = x;
  p->points[p->count][1] = y;
  ++p->count;
}

void ArcAppend(TextBlokkPolygon* p, double cx, double cy, double r, double from, double to) {
  for (double a = from; a <= to + 1e-9; a += 2.0) {
    const double rad = a * kPi / 180.0;
    Append(p, cx + r * std::cos(rad), cy + r * std::sin(rad));
  }
}

// The side of the frame (0 bottom, 1 right, 2 top, 3 left) that the segment from the
// centre to the target crosses first, and the crossing point.
int32_t TextBlokkSideCross(const double* f, double tx, double ty, double* cx, double* cy) {
  const double mx = (f[0] + f[2]) / 2, my = (f[1] + f[3]) / 2;
  const double dx = tx - mx, dy = ty - my;
  double best = 2;
  int32_t side = 0;
  auto test = [&](int32_t s, double t) {
    if (t >= 0 && t <= 1 && t < best) {
      const double x = mx + t * dx, y = my + t * dy;
      const bool on = (s % 2 == 0) ? (x >= f[0] - 1e-9 && x <= f[2] + 1e-9) : (y >= f[1] - 1e-9 && y <= f[3] + 1e-9);
      if (on) {
        best = t;
        side = s;
      }
    }
  };
  if (dy != 0) {
    test(0, (f[1] - my) / dy);
    test(2, (f[3] - my) / dy);
  }
  if (dx != 0) {
    test(1, (f[2] - mx) / dx);
    test(3, (f[0] - mx) / dx);
  }
  *cx = mx + std::min(best, 1.0) * dx;
  *cy = my + std::min(best, 1.0) * dy;
  return side;
}

// A base vertex of the nose: the corner moved toward another corner by the smaller of
// a fifth of that side and a third of the corner's distance to the target.
void TextBlokkBasePull(const double* from, const double* toward, double tx, double ty, double* outPoint) {
  const double len = std::hypot(toward[0] - from[0], toward[1] - from[1]);
  const double d = std::min(len / 5, std::hypot(tx - from[0], ty - from[1]) / 3);
  const double t = len > 0 ? d / len : 0;
  outPoint[0] = from[0] + t * (toward[0] - from[0]);
  outPoint[1] = from[1] + t * (toward[1] - from[1]);
}

}  // namespace
}  // namespace drawtext

TARVO_EXPORT int32_t TxtBlkKeretetSzamol(TextBlokkPoint* point, TextBlokkAttrib* attrib, const double* frame4,
                                         TextBlokkPolygon* out) {
  if (!point || !attrib || !frame4 || !out) return 0;
  out->count = 0;
  const double x0 = frame4[0], y0 = frame4[1], x1 = frame4[2], y1 = frame4[3];
  // The pointer's target in block coordinates.
  bool pointer = attrib->pointer && (attrib->outline || (attrib->fill && attrib->fillAttrib.kind != 3));
  double tx = 0, ty = 0;
  if (pointer) {
    if (point->defaultTarget) {
      tx = x0 + 1.1 * (x1 - x0);
      ty = y0 + 1.1 * (y1 - y0);
    } else {
      tx = point->targetX;
      ty = point->targetY;
      const double angle = attrib->text.angle, origin = 0;
      double a = -angle;
      UserPointTransz(&tx, &ty, &origin, &origin, &a);
    }
    if (tx > x0 && tx < x1 && ty > y0 && ty < y1) pointer = false;
  }
  double r = 0;
  if (attrib->rounded) {
    r = attrib->radius < 0 ? 1 : attrib->radius;
    r = std::min({r, (x1 - x0) / 4, (y1 - y0) / 4});
    if (!(r > 0)) r = 0;
  }
  // Corners counter-clockwise from the bottom left; the nose replaces the arc at its
  // corner C.
  const double corner[4][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  int32_t noseCorner = -1, noseSide = -1;
  double b1[2] = {}, b2[2] = {};
  if (pointer) {
    double cx, cy;
    const int32_t side = TextBlokkSideCross(frame4, tx, ty, &cx, &cy);
    const double* a = corner[side];
    const double* b = corner[(side + 1) % 4];
    const bool nearA = std::hypot(cx - a[0], cy - a[1]) <= std::hypot(cx - b[0], cy - b[1]);
    const int32_t ci = nearA ? side : (side + 1) % 4;
    const double* C = corner[ci];
    const double* other = nearA ? b : a;
    TextBlokkBasePull(C, other, tx, ty, b1);
    // The target's foot on the crossed side's line within the side keeps C.
    const bool horizontal = side % 2 == 0;
    const double foot = horizontal ? tx : ty;
    const double lo = horizontal ? x0 : y0, hi = horizontal ? x1 : y1;
    if (foot >= lo && foot <= hi) {
      b2[0] = C[0];
      b2[1] = C[1];
    } else {
      // The adjacent side through C, toward its other corner.
      const int32_t adjacentOther = nearA ? (ci + 3) % 4 : (ci + 1) % 4;
      TextBlokkBasePull(C, corner[adjacentOther], tx, ty, b2);
    }
    noseCorner = ci;
    noseSide = side;
  }
  // Walks the corners; each corner is its arc, its point, or the nose.
  auto cornerOut = [&](int32_t i) {
    if (i == noseCorner) {
      // The base vertices in the direction of travel: the one on the side entering C
      // first.
      const bool enteringIsCrossed = noseSide == (i + 3) % 4;
      const double* first = enteringIsCrossed ? b1 : b2;
      const double* second = enteringIsCrossed ? b2 : b1;
      Append(out, first[0], first[1]);
      Append(out, tx, ty);
      Append(out, second[0], second[1]);
      return;
    }
    if (r > 0) {
      static const double kCentre[4][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
      const double cx = corner[i][0] + kCentre[i][0] * r, cy = corner[i][1] + kCentre[i][1] * r;
      const double from = 180.0 + 90.0 * i;
      ArcAppend(out, cx, cy, r, from, from + 90.0);
    } else {
      Append(out, corner[i][0], corner[i][1]);
    }
  };
  if (r > 0 || pointer) {
    // Along the bottom to the bottom-right corner, round, and closed on the first point.
    if (r > 0 && noseCorner != 0) Append(out, x0 + r, y0);
    for (int32_t i : {1, 2, 3, 0}) cornerOut(i);
    if (out->count > 0) Append(out, out->points[0][0], out->points[0][1]);
  } else {
    Append(out, x0, y0);
    Append(out, x1, y0);
    Append(out, x1, y1);
    Append(out, x0, y1);
    Append(out, x0, y0);
  }
  // Into the current user transformation.
  BaseState& s = drawbase::State();
  LineAttrib keep{};
  GetLineAttrib(&keep);
  const int32_t n = out->count;
  std::vector<double> pts(static_cast<size_t>(2 * n));
  for (int32_t i = 0; i < n; ++i) {
    pts[2 * i] = out->points[i][0];
    pts[2 * i + 1] = out->points[i][1];
  }
  SetLine(&keep, n, pts.data());
  LineTranszformacio();
  for (int32_t i = 0; i < n; ++i) {
    out->points[i][0] = s.PointList[i][0];
    out->points[i][1] = s.PointList[i][1];
  }
  return n;
}

namespace drawtext {
namespace {

void Emit(uint8_t type, int32_t target) {
  if (target == 0) {
    record_write(type);
    return;
  }
  const int8_t t = static_cast<int8_t>(target);
  switch (type) {
    case REC_TEXT:
      TextDraw(t);
      break;
    case REC_POLYLINE:
      LineDraw(t);
      break;
    default:
      FillLineDraw(t);
      break;
  }
}

void Polyline(const LineAttrib& a, const std::vector<double>& pts, bool transform, int32_t target) {
  SetLine(&a, static_cast<int32_t>(pts.size() / 2), pts.data());
  if (transform) LineTranszformacio();
  Emit(REC_POLYLINE, target);
}

}  // namespace
}  // namespace drawtext

TARVO_EXPORT int32_t TxtBlkGrafikaGen(TextBlokkAttrib* attrib, TextBlokkPoint* point, const char* text,
                                      int32_t marks, int32_t target) {
  if (!attrib || !point) return 1;
  Measured m;
  const bool measured = Measure(attrib, text, &m);
  if (!measured) return 1;
  std::copy(m.frame, m.frame + 4, g_Frame);
  const TextBlokkAttrib& a = m.attrib;
  // The records are made in block coordinates and placed by the user transformation.
  const double refX = point->refX, refY = point->refY, angle = -a.text.angle;
  SetTranszform(0, &refX, &refY, &angle);
  const int32_t graphicType = GetGrafikType();
  SetWriteGrafikType(point->graphicType);

  TextBlokkPolygon polygon;
  TextBlokkAttrib original = *attrib;
  TxtBlkKeretetSzamol(point, &original, m.frame, &polygon);
  std::vector<double> pts;
  for (int32_t i = 0; i < polygon.count; ++i) {
    pts.push_back(polygon.points[i][0]);
    pts.push_back(polygon.points[i][1]);
  }
  if (a.fill && !pts.empty()) {
    SetBrush(&a.fillAttrib);
    SetLine(&a.outlineLine, polygon.count, pts.data());
    Emit(REC_FILLED_POLYLINE, target);
  }
  if (a.outline && !pts.empty()) Polyline(a.outlineLine, pts, false, target);
  if (!(point->keepExtent && !marks) && !pts.empty()) {
    double box[4] = {pts[0], pts[1], pts[0], pts[1]};
    for (size_t i = 0; i + 1 < pts.size(); i += 2) {
      box[0] = std::min(box[0], pts[i]);
      box[1] = std::min(box[1], pts[i + 1]);
      box[2] = std::max(box[2], pts[i]);
      box[3] = std::max(box[3], pts[i + 1]);
    }
    PasteExtentSet(box);
  }

  // The text, line by line.
  Layout layout(a, text);
  std::vector<Line> lines;
  layout.Pass(true, &lines);
  double baseline = -(a.text.height + a.marginTop + a.spaceBefore) + m.dy;
  LineAttrib markLine = a.outlineLine;
  markLine.color = a.text.color;
  bool paragraphStart = true;
  for (const Line& line : lines) {
    if (line.paragraphEnd) {
      baseline -= a.spaceAfter + a.spaceBefore - a.lineGap;
      paragraphStart = true;
      continue;
    }
    paragraphStart = false;
    // Justified: the blanks after the last tab spread the line to the widest.
    double extra = 0;
    if (line.justified) {
      size_t lastTab = 0;
      bool hasTab = false;
      for (size_t i = 0; i < line.tokens.size(); ++i)
        if (line.tokens[i].kind == Tok::Tab) {
          lastTab = i;
          hasTab = true;
        }
      std::vector<Token> head(line.tokens.begin(), line.tokens.begin() + static_cast<long>(hasTab ? lastTab + 1 : 0));
      const double start = hasTab ? layout.Place(head, line.x0, 0, nullptr) : line.x0;
      double words = 0;
      int32_t blanks = 0;
      for (size_t i = hasTab ? lastTab + 1 : 0; i < line.tokens.size(); ++i) {
        if (line.tokens[i].kind == Tok::Blank) ++blanks;
        if (line.tokens[i].kind == Tok::Word) words += layout.Width(line.tokens[i].text);
      }
      if (blanks > 0) extra = std::max(0.0, (m.widest - start - words) / blanks - layout.blank);
    }
    std::vector<drawtext::Run> runs;
    layout.Place(line.tokens, line.x0, extra, &runs);
    for (const drawtext::Run& run : runs) {
      const double x = run.x + m.dx;
      if (run.text == "\t") {
        if (marks) {
          // A small right-pointing arrow in the tab's gap.
          const double len = 0.8 * layout.blank, y = baseline + a.text.height / 2;
          const double barb = a.text.height / 8;
          Polyline(markLine, {x, y, x + len, y}, true, target);
          Polyline(markLine, {x + len - barb, y + barb, x + len, y, x + len - barb, y - barb}, true, target);
        }
        continue;
      }
      for (size_t at = 0; at < run.text.size(); at += MAX_RECORD_TEXT_CHARS) {
        const std::string piece = run.text.substr(at, MAX_RECORD_TEXT_CHARS);
        const double px = x + (at ? layout.Width(run.text.substr(0, at)) : 0);
        TextAttrib t = a.text;
        t.alignment = 0;
        t.angle = 0;
        t.translation = 1;
        const double pos[2] = {px, baseline};
        SetText(&t, static_cast<int32_t>(piece.size()), pos, piece.data());
        TextTranszformacio();
        Emit(REC_TEXT, target);
      }
      if (marks) {
        const double w = run.w;
        Polyline(markLine, {x, baseline, x + w, baseline, x + w, baseline + a.text.height, x, baseline + a.text.height, x, baseline},
                 true, target);
      }
    }
    baseline -= a.lineGap + a.text.height;
  }
  (void)paragraphStart;
  SetWriteGrafikType(graphicType);
  return 1;
}

TARVO_EXPORT int32_t TxtBlkFejlecGen(void) { return 1; }

TARVO_EXPORT void MadeTextBlokkElem(void) {
  EnsureDefaults();
  g_Point.textLength = static_cast<int32_t>(strnlen(g_Text, TEXT_BLOKK_MAX_TEXT));
  DrawingDataAdress(0);
  grafik_layers_clear();
  TxtBlkGrafikaGen(&g_Current, &g_Point, g_Text, 0, 0);
  DbElemHeaderReset();
  const double reference[3] = {g_Point.refX, g_Point.refY, g_Current.text.angle};
  DbElemFrameSet(g_Frame, reference);
  DbElemNamesSet(TEXT_BLOKK_GROUP, "", "");
  JellDataAppend(TEXT_BLOKK_ATTRIB_ITEM, reinterpret_cast<const uint8_t*>(&g_Current), sizeof g_Current);
  JellDataAppend(TEXT_BLOKK_POINT_ITEM, reinterpret_cast<const uint8_t*>(&g_Point), sizeof g_Point);
  JellDataAppend(TEXT_BLOKK_TEXT_ITEM, reinterpret_cast<const uint8_t*>(g_Text), g_Point.textLength + 1);
  RecordsToDbElem(TEXT_BLOKK_GRAPHIC_TYPE);
  DrawingDataAdress(1);
}

TARVO_EXPORT int32_t ReadTextBlokkData(void) {
  EnsureDefaults();
  char name[64] = {};
  DbElemNamesGet(name, nullptr, nullptr);
  if (std::strcmp(name, TEXT_BLOKK_GROUP) != 0) {
    MessageBeep(MB_ICONWARNING);
    return 0;
  }
  TextBlokkAttrib a{};
  if (JellOlvAdat_Nev(TEXT_BLOKK_ATTRIB_ITEM, reinterpret_cast<uint8_t*>(&a), sizeof a) == sizeof a) {
    TextBlokkSane(&a);
    g_Current = a;
  } else
    g_Current = g_LastUsed;
  g_Point = TextBlokkPoint{};
  if (JellOlvAdat_Nev(TEXT_BLOKK_POINT_ITEM, reinterpret_cast<uint8_t*>(&g_Point), sizeof g_Point) != sizeof g_Point) {
    g_Point = TextBlokkPoint{};
    g_Point.defaultTarget = 1;
  }
  g_Point.textLength = std::clamp<int32_t>(g_Point.textLength, 0, TEXT_BLOKK_MAX_TEXT);
  std::memset(g_Text, 0, sizeof g_Text);
  const int32_t got = JellOlvAdat_Nev(TEXT_BLOKK_TEXT_ITEM, reinterpret_cast<uint8_t*>(g_Text), TEXT_BLOKK_MAX_TEXT);
  if (got < 0) g_Text[0] = '\0';
  g_Text[std::clamp<int32_t>(std::min(g_Point.textLength, got < 0 ? 0 : got), 0, TEXT_BLOKK_MAX_TEXT)] = '\0';
  CopyText(g_EditText, sizeof g_EditText, g_Text[0] ? g_Text : SampleText());
  return 1;
}

TARVO_EXPORT void SetTextBlokkText(const char* text) {
  EnsureDefaults();
  CopyText(g_Text, sizeof g_Text, text);
}

TARVO_EXPORT void TextBlokkLastAttrib(int32_t flag) {
  EnsureDefaults();
  if (flag)
    g_LastUsed = g_Current;
  else
    g_Current = g_LastUsed;
}

TARVO_EXPORT TextBlokkAttrib* TextBlokkCurrentAttrib(void) {
  EnsureDefaults();
  return &g_Current;
}
TARVO_EXPORT TextBlokkAttrib* TextBlokkLastUsedAttrib(void) {
  EnsureDefaults();
  return &g_LastUsed;
}
TARVO_EXPORT TextBlokkPoint* TextBlokkCurrentPoint(void) {
  EnsureDefaults();
  return &g_Point;
}
TARVO_EXPORT const char* TextBlokkCurrentText(void) { return g_Text; }

namespace drawtext {
char* TextBlokkEditText() { return g_EditText; }
const double* TextBlokkFrame() { return g_Frame; }
}  // namespace drawtext
