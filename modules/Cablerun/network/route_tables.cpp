// The route lines, the leader points and the route tables of a cable route page, written
// on the page's layer 3 and shown on the screen while the run shows its pages.
#include "network/route_tables.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "cablelists/cable_list.h"
#include "cablelists/cable_ways.h"
#include "cp1250.h"
#include "drawing_settings_record.h"
#include "drawing_size.h"
#include "frame/geometry.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "line_draw.h"
#include "moduleentry/progress_dialogs.h"
#include "base/analysis_settings.h"
#include "network/comb_steps.h"
#include "network/route_pages.h"
#include "plans/page_titles.h"
#include "record_api.h"
#include "shape_draw.h"
#include "stores/designations.h"
#include "text_draw.h"
#include "text_measure.h"
#include "volmarkmain.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

using namespace cablelists::cableways;

constexpr double kJoinDistance = 1.0;

struct StatusText {
  int32_t id;
  int32_t size;
  const char* fallback;
  char text[20];
};
StatusText g_Status[5] = {{254, 7, "Új....", ""},
                          {140, 11, "Meglévő...", ""},
                          {141, 15, "Felhasznált...", ""},
                          {255, 13, "Bontandó....", ""},
                          {519, 19, "Cserélendő........", ""}};
bool g_StatusLoaded = false;

void StatusTextsLoad() {
  if (g_StatusLoaded) return;
  for (StatusText& s : g_Status) {
    const std::string fallback = cp1250::FromUtf8(s.fallback);
    std::snprintf(s.text, static_cast<size_t>(s.size), "%s", fallback.c_str());
    char loaded[64] = "";
    ElSysString(s.id, loaded, s.size);
    if (loaded[0]) std::snprintf(s.text, static_cast<size_t>(s.size), "%s", loaded);
  }
  g_StatusLoaded = true;
}

const DrawingSettings* Sheet() {
  const ApplDllVezMu* host = ModuleHost();
  return host ? host->DrawingSettingsRecord : nullptr;
}
DrawingSettings* SheetEdit() {
  ApplDllVezMu* host = ModuleHost();
  return host ? host->DrawingSettingsRecord : nullptr;
}
double Scale() {
  const DrawingSettings* s = Sheet();
  return s && s->DrawingScale > 0 ? s->DrawingScale : 1.0;
}
bool ScreenOn() { return ProgressOption(kOptionPagesShown) != 0; }
const RouteTableSettings& Settings() { return RouteTableSettingsRecord(); }

double Paper(const TextAttrib& a, double value) { return a.paperSize ? value / Scale() : value; }

void Line(const LineAttrib& attrib, double x1, double y1, double x2, double y2) {
  const double points[4] = {x1, y1, x2, y2};
  SetLine(&attrib, 2, points);
  record_write(REC_POLYLINE);
  if (ScreenOn()) LineDraw(3);
}

void Text(const TextAttrib& attrib, double x, double y, const std::string& text, int32_t alignment = 3) {
  if (text.empty()) return;
  TextAttrib a = attrib;
  a.alignment = alignment;
  a.angle = 0;
  TextRecordWrite(&a, x, y, 0, 0, text.c_str());
  if (ScreenOn()) TextDraw(3);
}

double Measure(const TextAttrib& attrib, const std::string& text) {
  if (text.empty()) return 0;
  TextAttrib a = attrib;
  return TxtBefHosszUserKiszamol(&a, text.c_str(), static_cast<int32_t>(text.size()));
}

std::string Field(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

double SegmentLength(const ChanelSegment& s) { return std::hypot(s.End[0] - s.Start[0], s.End[1] - s.Start[1]); }
double Distance(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }

// The texts of one table row: every column as the column flags show it ("?" for a cable
// outside the list).
struct RowTexts {
  std::string number, designation, from, to, letter, type, construction, length, name, status;
};

RowTexts CableTexts(int32_t cable) {
  RowTexts t;
  if (cable < 0 || cable >= cablelists::CableListCount()) {
    t.number = t.designation = t.from = t.to = t.letter = t.type = t.construction = t.length = t.name = t.status = "?";
    return t;
  }
  const cablelists::CableListRecord& r = cablelists::CableListRow(cable);
  const int32_t columns = Settings().RouteColumnFlags;
  t.number = std::to_string(r.serial) + ".";
  t.designation = Field(r.designation, sizeof r.designation);
  auto end = [&](const cablelists::CableEnd& e) {
    // The field stands before the end's designation unless the designation names it already.
    return columns & 0x04 ? cablelists::CableEndPlaceText(e) : Field(e.endText, sizeof e.endText);
  };
  t.from = end(r.endA);
  t.to = end(r.endB);
  if (r.signCode >= 1 && r.signCode <= 63) {
    char letter[8] = "";
    NumberToLetterCode(r.signCode - 1, 0, letter, sizeof letter);
    t.letter = letter;
  }
  t.type = Field(r.type, sizeof r.type);
  t.construction = Field(r.construction, sizeof r.construction);
  char length[64];
  std::snprintf(length, sizeof length, "%.1f", (r.lengthFlags & 0x01) ? r.pathLength : r.length);
  t.length = std::string(length) + " " + Field(r.unit, sizeof r.unit);
  t.name = Field(r.name, sizeof r.name);
  if (r.costCode <= 4 && (Settings().RouteStatusFlags & (1 << r.costCode))) t.status = RouteStatusText(r.costCode);
  return t;
}

// The shown columns in table order: the row's text, its attributes' role, its width.
struct Column {
  const std::string RowTexts::*text;  // null: the separator "-"
  double RouteTableWidths::*width;
  bool shown;
};
std::vector<Column> Columns() {
  const int32_t c = Settings().RouteColumnFlags;
  const bool status = (Settings().RouteStatusFlags & 0x1f) != 0;
  return {{&RowTexts::number, &RouteTableWidths::NumberWidth, true},
          {&RowTexts::designation, &RouteTableWidths::DesignationWidth, (c & 0x01) != 0},
          {&RowTexts::from, &RouteTableWidths::FromWidth, (c & 0x02) != 0},
          {nullptr, &RouteTableWidths::SeparatorWidth, (c & 0x02) != 0},
          {&RowTexts::to, &RouteTableWidths::ToWidth, (c & 0x02) != 0},
          {&RowTexts::letter, &RouteTableWidths::LetterWidth, (c & 0x08) != 0},
          {&RowTexts::type, &RouteTableWidths::TypeWidth, (c & 0x10) != 0},
          {&RowTexts::construction, &RouteTableWidths::ConstructionWidth, (c & 0x20) != 0},
          {&RowTexts::length, &RouteTableWidths::LengthWidth, (c & 0x40) != 0},
          {&RowTexts::name, &RouteTableWidths::NameWidth, (c & 0x80) != 0},
          {&RowTexts::status, &RouteTableWidths::StatusWidth, status}};
}

// The header texts of the group's pair: an end's field name (when longer than one
// character) and its place name.
void HeaderTexts(const RouteGroup& g, std::string& from, std::string& to) {
  const CableWaysData& w = CableWays();
  from = to = "";
  if (g.PairIndex < 0 || g.PairIndex >= static_cast<int32_t>(w.pairEnds.size())) return;
  const PairEndsRow& e = w.pairEnds[static_cast<size_t>(g.PairIndex)];
  const std::string fa = Field(e.fieldA, sizeof e.fieldA), fb = Field(e.fieldB, sizeof e.fieldB);
  from = (fa.size() > 1 ? fa : std::string()) + Field(e.placeA, sizeof e.placeA);
  to = (fb.size() > 1 ? fb : std::string()) + Field(e.placeB, sizeof e.placeB);
}

// The comb names of the group laid out in the table width: each name's text, its line
// (0 first) and its x from the table's left edge.
struct CombLine {
  std::string text;
  int32_t line;
  double x;
};
std::vector<CombLine> CombLinesOf(const RouteGroup& g, double tableWidth, double gap, const TextAttrib& attrib) {
  std::vector<CombLine> lines;
  const std::vector<CombTableRow>& combs = CombTable();
  double x = gap;
  int32_t line = 0;
  for (int32_t c : g.Combs) {
    if (c < 0 || c >= static_cast<int32_t>(combs.size())) continue;
    const CombSettings& s = combs[static_cast<size_t>(c)].Attributes.settings;
    const std::string name = Field(s.code, sizeof s.code);
    std::string text = lines.empty() ? name : ", " + name;
    double width = Measure(attrib, text);
    if (x + width + gap > tableWidth) {
      text = name;
      width = Measure(attrib, text);
      ++line;
      x = gap;
    }
    lines.push_back({text, line, x});
    x += width;
  }
  return lines;
}

bool GroupOnPage(const RouteGroup& g, int32_t page) {
  RouteGroupCurrent(g);
  return RouteFirstSegmentOnPage(g, page) >= 0;
}

// The walk along the route from segment `from` (entered at its start when `atStart`):
// the next listed segment not yet used whose start (or else end) lies within the join
// distance of its far end, or -1.
int32_t NextConnected(const std::vector<int32_t>& listed, const std::vector<bool>& used, int32_t current, bool atStart,
                      bool& nextAtStart) {
  const ChanelSegment& s = CableWays().segments[static_cast<size_t>(listed[static_cast<size_t>(current)])];
  double far[2];  // the segment lies packed: its end is copied out
  std::memcpy(far, atStart ? s.End : s.Start, sizeof far);
  for (size_t k = 0; k < listed.size(); ++k) {
    if (used[k]) continue;
    const ChanelSegment& n = CableWays().segments[static_cast<size_t>(listed[k])];
    if (Distance(far[0], far[1], n.Start[0], n.Start[1]) < kJoinDistance) {
      nextAtStart = true;
      return static_cast<int32_t>(k);
    }
    if (Distance(far[0], far[1], n.End[0], n.End[1]) < kJoinDistance) {
      nextAtStart = false;
      return static_cast<int32_t>(k);
    }
  }
  return -1;
}

}  // namespace

double RoutePageWidening(double tableWidth, int32_t layoutFlags, double fixedWidening) {
  if (layoutFlags & 0x20) return std::floor(fixedWidening);
  return std::ceil((tableWidth + 5) / 5 - 1e-9) * 5;
}

const char* RouteStatusText(int32_t code) {
  StatusTextsLoad();
  return code >= 0 && code <= 4 ? g_Status[code].text : "";
}

void DrawRouteSegment(int32_t segment) {
  const std::vector<ChanelSegment>& segments = CableWays().segments;
  if (segment < 0 || segment >= static_cast<int32_t>(segments.size())) return;
  const ChanelSegment& s = segments[static_cast<size_t>(segment)];
  Line(Settings().RouteLineAttrib, s.Start[0], s.Start[1], s.End[0], s.End[1]);
}

void CollectSegmentCombs(int32_t group, int32_t segment) {
  std::vector<RouteGroup>& groups = RouteGroups();
  if (group < 0 || group >= static_cast<int32_t>(groups.size())) return;
  const std::vector<CombTableRow>& combs = CombTable();
  for (size_t c = 0; c < combs.size(); ++c)
    if (combs[c].SegmentNumber == segment + 1) groups[static_cast<size_t>(group)].Combs.push_back(static_cast<int32_t>(c));
}

void DrawRouteSegmentsAndLabelPoints(int32_t page) {
  std::vector<RouteGroup>& groups = RouteGroups();
  const std::vector<ChanelSegment>& segments = CableWays().segments;
  const bool combs = Settings().RouteLayoutFlags & 0x02;
  const DrawingSettings* sheet = Sheet();
  const double s = Scale();
  for (size_t gi = 0; gi < groups.size(); ++gi) {
    if (!WorkerKeepRunning()) return;
    RouteGroup& g = groups[gi];
    const int32_t group = static_cast<int32_t>(gi);
    RouteGroupCurrent(g);
    g.Combs.clear();
    std::vector<int32_t> listed;
    for (size_t i = 0; i < segments.size(); ++i) {
      if (segments[i].Owner != page + 1 || !RouteHasSegment(g, static_cast<int32_t>(i))) continue;
      listed.push_back(static_cast<int32_t>(i));
      DrawRouteSegment(static_cast<int32_t>(i));
    }
    if (listed.empty()) continue;
    auto seg = [&](int32_t k) -> const ChanelSegment& { return segments[static_cast<size_t>(listed[static_cast<size_t>(k)])]; };
    if (listed.size() == 1) {
      g.LabelX = (seg(0).Start[0] + seg(0).End[0]) * 0.5;
      g.LabelY = (seg(0).Start[1] + seg(0).End[1]) * 0.5;
      if (combs) CollectSegmentCombs(group, listed[0]);
      continue;
    }
    double total = 0;
    for (size_t k = 0; k < listed.size(); ++k) total += SegmentLength(seg(static_cast<int32_t>(k)));
    const double ox = sheet ? sheet->OriginX : 0, oy = sheet ? sheet->OriginY : 0;
    const double w = sheet ? sheet->PaperWidth : 420, h = sheet ? sheet->PaperHeight : 297;
    double best = Distance(ox, oy, w / s + ox, h / s + oy);
    int32_t nearest = 0;
    bool atStart = true;
    for (size_t k = 0; k < listed.size(); ++k) {
      const ChanelSegment& c = seg(static_cast<int32_t>(k));
      const double toStart = Distance(g.LabelX, g.LabelY, c.Start[0], c.Start[1]);
      if (toStart < best) best = toStart, nearest = static_cast<int32_t>(k), atStart = true;
      const double toEnd = Distance(g.LabelX, g.LabelY, c.End[0], c.End[1]);
      if (toEnd < best) best = toEnd, nearest = static_cast<int32_t>(k), atStart = false;
    }
    const double half = total * 0.5;
    {
      const ChanelSegment& c = seg(nearest);
      g.LabelX = atStart ? c.End[0] : c.Start[0];
      g.LabelY = atStart ? c.End[1] : c.Start[1];
    }
    double walked = SegmentLength(seg(nearest));
    if (combs) CollectSegmentCombs(group, listed[static_cast<size_t>(nearest)]);
    std::vector<bool> used(listed.size(), false);
    int32_t current = nearest;
    size_t steps = 0;
    bool labelPlaced = false;
    while (walked < total && steps < listed.size()) {
      ++steps;
      used[static_cast<size_t>(current)] = true;
      bool nextAtStart = true;
      const int32_t next = NextConnected(listed, used, current, atStart, nextAtStart);
      if (next < 0) continue;
      const ChanelSegment& n = seg(next);
      const double length = SegmentLength(n);
      if (!labelPlaced && walked + length >= half) {
        const double along = half - walked, f = length > 0 ? along / length : 0;
        double from[2], to[2];  // the segment lies packed: its ends are copied out
        std::memcpy(from, nextAtStart ? n.Start : n.End, sizeof from);
        std::memcpy(to, nextAtStart ? n.End : n.Start, sizeof to);
        g.LabelX = from[0] + (to[0] - from[0]) * f;
        g.LabelY = from[1] + (to[1] - from[1]) * f;
        labelPlaced = true;
        if (combs) CollectSegmentCombs(group, listed[static_cast<size_t>(next)]);
        if (!combs) break;
      } else {
        if (!labelPlaced) {
          g.LabelX = nextAtStart ? n.End[0] : n.Start[0];
          g.LabelY = nextAtStart ? n.End[1] : n.Start[1];
        }
        if (combs) CollectSegmentCombs(group, listed[static_cast<size_t>(next)]);
      }
      walked += length;
      current = next;
      atStart = nextAtStart;
    }
  }
}

void MeasureRouteTables(int32_t page, const TextAttrib& number, const TextAttrib& cell, const TextAttrib& header,
                        const TextAttrib& comb, double& tableWidth, RouteTableWidths& widths, double rowHeight,
                        uint8_t& sides) {
  widths = RouteTableWidths{};
  tableWidth = 0;
  sides = 0;
  std::vector<RouteGroup>& groups = RouteGroups();
  const RouteTableSettings& set = Settings();
  const DrawingSettings* sheet = Sheet();
  const double s = Scale();
  const double gap = Paper(cell, cell.width);
  const double middle = (sheet ? sheet->PaperWidth : 420) / s * 0.5 + (sheet ? sheet->OriginX : 0);
  const std::vector<Column> columns = Columns();
  for (RouteGroup& g : groups) {
    g.HeaderFromWidth = g.HeaderSeparatorWidth = g.HeaderToWidth = 0;
    g.CombRowsHeight = 0;
    if (!GroupOnPage(g, page)) continue;
    if (set.RouteLayoutFlags & 0x08) {
      g.TableSide = g.LabelX >= middle ? 0x02 : 0x01;
      sides |= g.TableSide;
    }
    for (int32_t cable : g.Cables) {
      const RowTexts t = CableTexts(cable);
      for (const Column& c : columns) {
        if (!c.shown || !c.text) continue;
        const TextAttrib& a = c.text == &RowTexts::number ? number : cell;
        widths.*c.width = std::max(widths.*c.width, Measure(a, t.*c.text));
      }
    }
    if (set.RouteLayoutFlags & 0x01) {
      std::string from, to;
      HeaderTexts(g, from, to);
      g.HeaderFromWidth = Measure(header, from);
      g.HeaderSeparatorWidth = Measure(header, "-");
      g.HeaderToWidth = Measure(header, to);
    }
  }
  for (const Column& c : columns) {
    if (!c.shown) continue;
    widths.*c.width = c.text ? std::floor(widths.*c.width) + 1 : 1;
    tableWidth += widths.*c.width + gap;
  }
  if (set.RouteLayoutFlags & 0x01)
    for (const RouteGroup& g : groups)
      if (GroupOnPage(g, page))
        tableWidth = std::max(tableWidth, gap + g.HeaderFromWidth + gap + g.HeaderSeparatorWidth + gap + g.HeaderToWidth);
  tableWidth += gap;
  if (set.RouteLayoutFlags & 0x02) {
    const double step = rowHeight + (Paper(comb, comb.height) - Paper(number, number.height));
    for (RouteGroup& g : groups) {
      const std::vector<CombLine> lines = CombLinesOf(g, tableWidth, gap, comb);
      g.CombRowsHeight = step * (1 + (lines.empty() ? 0 : lines.back().line));
    }
  }
}

void DrawCableRoutesOnPlan(int32_t page) {
  StatusTextsLoad();
  const RouteTableSettings& set = Settings();
  DrawingSettings* sheet = SheetEdit();
  if (!sheet) return;
  const double s = Scale();
  const double gap = Paper(set.CellTextAttrib, set.CellTextAttrib.width);
  const double row = set.RowHeight / s, off = set.RowTextOffset / s;
  RouteTableWidths widths{};
  double W = 0;
  uint8_t sides = 0;
  MeasureRouteTables(page, set.NumberTextAttrib, set.CellTextAttrib, set.HeaderTextAttrib, set.CombTextAttrib, W, widths,
                     row, sides);
  const int32_t layout = set.RouteLayoutFlags;
  const bool bySide = layout & 0x08;
  if (layout & 0x10) {
    const double inc = RoutePageWidening(W * s, layout, set.PageWidening);
    const double shift = (layout & 0x20) ? set.PageWidening / s : 5 / s + W;
    auto widen = [&] { sheet->PaperWidth = static_cast<int16_t>(std::clamp(sheet->PaperWidth + inc, 1.0, 32767.0)); };
    if (!bySide) {
      widen();
      if (layout & 0x04) sheet->OriginX -= shift;
    } else {
      if (sides & 0x01) widen(), sheet->OriginX -= shift;
      if (sides & 0x02) widen();
    }
    SetDrawingSize();
  }
  const double top = sheet->PaperHeight / s + sheet->OriginY - 10 / s;
  const double leftX = sheet->OriginX + 10 / s;
  const double rightX = sheet->PaperWidth / s + sheet->OriginX - (10 / s + W);
  double cursor[2] = {top, top};  // left, right
  const double numberH = Paper(set.NumberTextAttrib, set.NumberTextAttrib.height);
  const double combH = Paper(set.CombTextAttrib, set.CombTextAttrib.height);
  const LineAttrib& frame = set.TableLineAttrib;
  const bool designation = set.RouteColumnFlags & 0x01;
  const std::vector<Column> columns = Columns();
  for (RouteGroup& g : RouteGroups()) {
    if (!WorkerKeepRunning()) return;
    if (!GroupOnPage(g, page)) continue;
    const bool left = bySide ? (g.TableSide & 0x01) != 0 : (layout & 0x04) != 0;
    const double x = left ? leftX : rightX;
    double& y = cursor[bySide && !left ? 1 : 0];
    const double lx = left ? x + W : x;
    Line(frame, lx, y, g.LabelX, g.LabelY);
    const double leader = Distance(lx, y, g.LabelX, g.LabelY);
    if (leader > 10) {
      const double ux = (g.LabelX - lx) / leader, uy = (g.LabelY - y) / leader, t = 1.5 / s;
      Line(frame, g.LabelX - uy * t, g.LabelY + ux * t, g.LabelX + uy * t, g.LabelY - ux * t);
    }
    const double H = static_cast<double>(g.Cables.size()) * row + ((layout & 0x01) ? row : 0) +
                     ((layout & 0x02) ? g.CombRowsHeight : 0);
    if (layout & 0x80) {
      const BrushAttrib brush{3, 0, 0, 0};
      const LineAttrib none{};
      const double area[10] = {x, y, x + W, y, x + W, y - H, x, y - H, x, y};
      SetBrush(&brush);
      SetLine(&none, 5, area);
      record_write(REC_FILLED_POLYLINE);
      if (ScreenOn()) FillLineDraw(3);
    }
    const double yTop = y;
    if (layout & 0x01) {
      std::string from, to;
      HeaderTexts(g, from, to);
      Line(frame, x, y, x + W, y);
      const double spare = W - g.HeaderFromWidth - g.HeaderSeparatorWidth - g.HeaderToWidth - 4 * gap;
      Text(set.HeaderTextAttrib, x + gap, y - off, from);
      Text(set.HeaderTextAttrib, x + 2 * gap + g.HeaderFromWidth + spare * 0.5, y - off, "-");
      Text(set.HeaderTextAttrib, x + W - gap, y - off, to, 5);
      y -= row;
    }
    for (int32_t cable : g.Cables) {
      Line(frame, x, y, x + W, y);
      const RowTexts t = CableTexts(cable);
      double cx = x + gap;
      for (const Column& c : columns) {
        if (!c.shown) continue;
        const TextAttrib& a = c.text == &RowTexts::number ? set.NumberTextAttrib : set.CellTextAttrib;
        Text(a, cx, y - off, c.text ? t.*c.text : std::string("-"));
        cx += widths.*c.width + gap;
      }
      // A cable outside the list still names its row ("?") in the title.
      std::string title = t.number;
      if (designation) title += " " + t.designation;
      AppendAutoTitleName(title.c_str());
      y -= row;
    }
    if (layout & 0x02) {
      Line(frame, x, y, x + W, y);
      const double step = row + (combH - numberH);
      const double first = y - off - (combH - numberH) / 2;
      for (const CombLine& c : CombLinesOf(g, W, gap, set.CombTextAttrib))
        Text(set.CombTextAttrib, x + c.x, first - c.line * step, c.text);
      g.Combs.clear();
      y -= g.CombRowsHeight;
    }
    Line(frame, x, y, x + W, y);
    Line(frame, x, y, x, yTop);
    Line(frame, x + W, y, x + W, yTop);
    y -= row;
  }
}
