#include "part_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "chart_generation.h"
#include "cp1250.h"
#include "wirochart_device_tables.h"
#include "frame/ell.h"
#include "frame/geometry.h"
#include "work_area.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "part_columns.h"
#include "plans/error_log.h"
#include "plans/page_titles.h"
#include "record_api.h"
#include "settings/change_state_box.h"
#include "stores/apparatus.h"
#include "stores/designations.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "text_measure.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr double kTop = 245, kPartsLeft = 180, kBandHeight = 35, kLabelBand = 15;
constexpr double kDesignationX = 146.5, kDeviceTextX = 21.5;
constexpr int kSectionColumns = 44, kBoxSectionParts = 21;
constexpr int32_t kDesignationTagBase = 2100000;
constexpr int kFunctionTable = 15235, kFunctionHeight = 15239;
constexpr int kNewDeviceMarking = 3938;
constexpr double kMarkCaptionX = 143.5;
constexpr size_t kBoxNameMost = 9;

// The chart state of a group: the width of the symbol section that shares its rows with
// a box section, and where that symbol section's rows began.
struct ChartState {
  int boxOffset = 0;
  int savedUsed = -1;
};
ChartState g_Chart;

void Line(int attribOffset, double x1, double y1, double x2, double y2) {
  const LineAttrib attrib = ChartSettingBlock<LineAttrib>(attribOffset);
  const double points[4] = {x1, y1, x2, y2};
  SetLine(&attrib, 2, points);
  record_write(2);
}

void Text(int attribOffset, double x, double y, double angle, const std::string& text, int alignment = -1) {
  TextAttrib attrib = ChartSettingBlock<TextAttrib>(attribOffset);
  if (alignment >= 0) attrib.alignment = alignment;
  TextRecordWrite(&attrib, x, y, angle, 0, text.c_str());
}

std::string Bounded(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

double Top() { return kTop - DeviceTables().used; }

int BoxCount() { return std::clamp<int>(Apparatus().record.terminalCount, 0, kApparatusTerminals); }
int SymbolPartCount() { return std::clamp<int>(Apparatus().record.symbolCount, 0, kChartParts); }

bool DeviceRead(int row) {
  const DeviceTableRow& r = DeviceTables().rows[static_cast<size_t>(row)];
  return WorkerKeepRunning() && ApparatusRecordRead(FieldUnit().unit, r.apparatus, 1, 1) >= 0;
}

// A name of a part joined with its item group's name when it belongs to a named group.
std::string GroupJoined(int index, int table, const std::string& text) {
  char group[8] = {};
  if (TerminalGroupNameGet(index, table, group) == 0 || !group[0]) return text;
  char joined[16] = {};
  TerminalLabelJoin(joined, group, text.c_str());
  return Bounded(joined, sizeof joined);
}

// Natural order of terminal texts (their first 9 characters): digit runs by value,
// empty texts last.
bool NaturalBefore(const std::string& a, const std::string& b) {
  if (a.empty() != b.empty()) return !a.empty();
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (std::isdigit(static_cast<unsigned char>(a[i])) && std::isdigit(static_cast<unsigned char>(b[j]))) {
      size_t ie = i, je = j;
      while (ie < a.size() && std::isdigit(static_cast<unsigned char>(a[ie]))) ++ie;
      while (je < b.size() && std::isdigit(static_cast<unsigned char>(b[je]))) ++je;
      const long x = std::stol(a.substr(i, ie - i)), y = std::stol(b.substr(j, je - j));
      if (x != y) return x < y;
      i = ie;
      j = je;
      continue;
    }
    if (a[i] != b[j]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
    ++i;
    ++j;
  }
  return a.size() - i < b.size() - j;
}

bool FunctionTextsShown() { return (ChartSetting(kFunctionTable) & 1) != 0; }

// The two lines of a wrapped function text split at `cut`: the blanks at the cut dropped.
std::pair<std::string, std::string> FunctionTextLines(const std::string& text, size_t cut) {
  std::string first = text.substr(0, cut), second = text.substr(cut);
  while (!first.empty() && first.back() == ' ') first.pop_back();
  const size_t from = second.find_first_not_of(' ');
  second = from == std::string::npos ? std::string() : second.substr(from);
  return {first, second};
}

// The width of a function text as the wrap writes it: split into the two lines whose
// wider one is the narrowest, at a blank when the text has one, else between two
// characters; a text no split makes narrower stays whole.
double FormattedFunctionTextWidth(TextAttrib attrib, const std::string& text) {
  auto width = [&](const std::string& t) {
    return TxtBefHosszUserKiszamol(&attrib, t.c_str(), static_cast<int32_t>(t.size()));
  };
  double best = width(text);
  const bool blanks = text.find(' ', 1) != std::string::npos;
  for (size_t cut = 1; cut < text.size(); ++cut) {
    if (blanks && text[cut] != ' ') continue;
    const auto lines = FunctionTextLines(text, cut);
    best = std::min(best, std::max(width(lines.first), width(lines.second)));
  }
  return best;
}

// A function text upright from y in the room above it; with the wrap option a text longer
// than the room goes on two lines, split at the last blank that keeps the first within
// the room (else after the characters that fit), the first line offset to the left of x
// and the second to the right.
void FunctionText(double x, double y, double room, double offset, const std::string& text) {
  TextAttrib attrib = ChartSettingBlock<TextAttrib>(15183);
  auto width = [&](const std::string& t) {
    return TxtBefHosszUserKiszamol(&attrib, t.c_str(), static_cast<int32_t>(t.size()));
  };
  if (!(ChartSetting(kFunctionTable) & 4) || text.size() < 2 || width(text) <= room) {
    Text(15183, x, y, 90, text);
    return;
  }
  size_t fits = 1;
  while (fits + 1 < text.size() && width(text.substr(0, fits + 1)) <= room) ++fits;
  size_t cut = fits;
  for (size_t i = fits; i > 0; --i)
    if (text[i] == ' ') {
      cut = i;
      break;
    }
  const auto [first, second] = FunctionTextLines(text, cut);
  Text(15183, x - offset, y, 90, first);
  if (!second.empty()) Text(15183, x + offset, y, 90, second);
}

// The row height of a section: 10, raised by the function texts when they are shown.
int RowHeight(int start, int end, int boxStart, int boxEnd, bool withBoxes) {
  if (!FunctionTextsShown()) return 10;
  const bool any = HasFunctionTexts(start, end, 0) || (withBoxes && HasFunctionTexts(boxStart, boxEnd, 1));
  if (ChartSetting(kFunctionTable) & 2) return any ? ChartSetting(kFunctionHeight) + 10 : 10;
  int width = 0;
  DeviceFunctionTextWidth(start, end, 0, width);
  if (withBoxes) DeviceFunctionTextWidth(boxStart, boxEnd, 1, width);
  return width + 10;
}

// The end of the box section that starts at box part l beside a symbol section o
// columns wide (22 box parts without one).
int BoxSectionEnd(int l, int o) { return std::min(BoxCount(), l + kBoxSectionParts - o / 2 + (o == 0 ? 1 : 0)); }

void TitleEntry() {
  const ApparatusRecord& r = Apparatus().record;
  std::string name = Bounded(r.designation, sizeof r.designation);
  const uint8_t* s = ChartSettings();
  if (s && s[9] > 32) name = std::string(1, static_cast<char>(s[9])) + name;
  AppendAutoTitleName(name.c_str());
}

void PlaceHeaderOnNewPage(int room, int row) {
  if (room == 2) DrawPlaceHeader(DeviceTables().rows[static_cast<size_t>(row)].place, 0);
}

// The item boundaries of the header: short marks where an accessory item's parts begin.
void ItemMarks(int first, int count, const int16_t* sizes, double top, double (*xOf)(int), int from, int to) {
  if (!ChartSetting(3913) || !ChartSetting(3925)) return;
  const ApparatusRecord& r = Apparatus().record;
  int at = first;
  for (int i = 0; i < kApparatusGroups && r.groupType[i] > 0; ++i) {
    if (at >= from && at < to && at < count) {
      const double x = xOf(at) - 2.5;
      Line(2524, x, top, x, top - 5);
      Line(2524, x, top - kBandHeight, x, top - kBandHeight + 5);
    }
    at += std::max<int16_t>(sizes[i], 0);
  }
}

int g_markStart = 0;
double SymbolColumnX(int part) { return kPartsLeft + PartChart().parts[part].terminalX[0]; }
double BoxColumnX(int part) {
  return kPartsLeft + 5.0 * g_Chart.boxOffset + 5 + 10.0 * (part - g_markStart);
}

void StructureReport(int firstRow, int count) {
  ErrorListAddMessage(kPartStructureDiffers, -1, -1, -1);
  HibaNaplo(kErrorContinuation, cp1250::FromUtf8("Azonos típusú készülékek szimbólum/doboz felépítése eltérő a tervben!").c_str());
  for (int b = firstRow; b < firstRow + count; ++b) {
    if (!DeviceRead(b)) break;
    const ApparatusRecord& r = Apparatus().record;
    char sign[64] = "";
    PlaceSignText(1, r.place, r.rail, sign);
    HibaNaplo(kErrorContinuation, (cp1250::FromUtf8("   Hibás készülék: ") + sign + "-" +
                                   Bounded(r.designation, sizeof r.designation)).c_str());
    char counts[96];
    std::snprintf(counts, sizeof counts, "%s%i. Doboz részek száma= %i.",
                  cp1250::FromUtf8("      Szimból részek száma: ").c_str(), r.symbolCount, r.terminalCount);
    HibaNaplo(kErrorContinuation, counts);
  }
}

}  // namespace

int HasFunctionTexts(int start, int end, int boxMode) {
  if (!FunctionTextsShown()) return 0;
  const ApparatusStore& a = Apparatus();
  if (boxMode == 0) {
    for (int i = std::max(start, 1); i <= std::min(end, SymbolPartCount()); ++i) {
      const ApparatusSymbolRecord& s = a.symbols.symbol[i - 1];
      if (s.symbolNumber <= 0) continue;
      for (int k = 0; k < std::clamp<int>(s.terminalTextCount, 0, kPartTerminals); ++k)
        if (s.terminalLabel[k][0]) return 1;
    }
    return 0;
  }
  for (int i = std::max(start, 0); i < std::min(end, BoxCount()); ++i)
    if (a.terminals.point[i].secondLabel[0]) return 1;
  return 0;
}

void DeviceFunctionTextWidth(int first, int last, int kind, int& maxWidth) {
  if (!FunctionTextsShown()) return;
  TextAttrib attrib = ChartSettingBlock<TextAttrib>(15183);
  const bool formatted = ChartSetting(kFunctionTable) & 4;
  const ApparatusStore& a = Apparatus();
  auto measure = [&](const char* text, size_t size) {
    const std::string t = Bounded(text, size);
    if (t.empty()) return;
    const double w = formatted ? FormattedFunctionTextWidth(attrib, t)
                               : TxtBefHosszUserKiszamol(&attrib, t.c_str(), static_cast<int32_t>(t.size()));
    maxWidth = std::max(maxWidth, static_cast<int>(std::trunc(w + 0.5)) + 1);
  };
  if (kind == 1) {
    for (int i = std::max(first, 0); i < std::min(last, BoxCount()); ++i)
      measure(a.terminals.point[i].secondLabel, sizeof a.terminals.point[i].secondLabel);
    return;
  }
  for (int i = std::max(first, 1); i <= std::min(last, SymbolPartCount()); ++i) {
    const ApparatusSymbolRecord& s = a.symbols.symbol[i - 1];
    if (s.symbolNumber <= 0) continue;
    for (int k = 0; k < std::clamp<int>(s.terminalTextCount, 0, kPartTerminals); ++k)
      measure(s.terminalLabel[k], sizeof s.terminalLabel[k]);
  }
}

void DrawWrappedBoxText(double x, const char* text) {
  std::string t = text ? Bounded(text, 76) : std::string();
  if (t.empty() || t[0] == '?') return;
  while (!t.empty() && t.back() == ' ') t.pop_back();
  if (t.size() > 72) t.resize(72);
  TextAttrib attrib = ChartSettingBlock<TextAttrib>(2820);
  auto width = [&](const std::string& s) {
    return TxtBefHosszUserKiszamol(&attrib, s.c_str(), static_cast<int32_t>(s.size()));
  };
  const double y = Top() - 33.5;
  if (width(t) <= 32) {
    TextRecordWrite(&attrib, x, y, 90, 0, t.c_str());
    return;
  }
  size_t cut = std::string::npos;
  for (size_t i = 0; i < t.size(); ++i)
    if (t[i] == ' ' && width(t.substr(0, i)) <= 32) cut = i;
  if (cut == std::string::npos) {
    TextRecordWrite(&attrib, x, y, 90, 0, t.c_str());
    return;
  }
  std::string second = t.substr(cut + 1);
  while (!second.empty() && width(second) > 32) second.pop_back();
  TextRecordWrite(&attrib, x - 2.5, y, 90, 0, t.substr(0, cut).c_str());
  TextRecordWrite(&attrib, x + 2.5, y, 90, 0, second.c_str());
}

void DrawPartChartHeader(int start, int end, int width, int total, int boxMode) {
  const double top = Top(), bottom = top - kBandHeight, labels = bottom - kLabelBand;
  const ApparatusStore& a = Apparatus();
  const bool lastSection = boxMode ? end >= total : (end >= total && BoxCount() == 0);
  if (boxMode == 0) {
    if (SymbolPartCount() == 0) return;
    DrawPartSymbols(start, end, kPartsLeft, bottom);
    const double right = kPartsLeft + 5.0 * width;
    Line(2524, kPartsLeft, top, right, top);
    Line(2524, kPartsLeft, bottom, right, bottom);
    Line(2524, kPartsLeft, labels, right, labels);
    Line(2524, right, labels, right, labels + (lastSection ? 50 : kLabelBand));
    bool first = true;
    for (int i = start; i <= end; ++i) {
      const ApparatusSymbolRecord& s = a.symbols.symbol[i - 1];
      if (s.symbolNumber <= 0) continue;
      const int n = std::clamp<int>(s.terminalTextCount, 0, kPartTerminals);
      std::vector<std::string> texts;
      for (int k = 0; k < n; ++k) texts.push_back(Bounded(s.terminalText[k].text, 9));
      std::vector<int> order(static_cast<size_t>(n));
      for (int k = 0; k < n; ++k) order[static_cast<size_t>(k)] = k;
      std::stable_sort(order.begin(), order.end(),
                       [&](int x, int y) { return NaturalBefore(texts[static_cast<size_t>(x)], texts[static_cast<size_t>(y)]); });
      for (int k = 0; k < n; ++k) {
        const double x = kPartsLeft + PartChart().parts[i - 1].terminalX[k];
        const std::string label = GroupJoined(i - 1, 0, texts[static_cast<size_t>(order[static_cast<size_t>(k)])]);
        if (!label.empty() && label.size() <= kBoxNameMost) Text(2872, x, top - 48.5, 90, label);
        if (!first) Line(2524, x - 2.5, bottom, x - 2.5, labels);
        first = false;
      }
    }
    ItemMarks(a.record.tableAStart, SymbolPartCount(), a.record.tableA, top, SymbolColumnX, start - 1, end);
    return;
  }
  const int parts = end - start;
  const double x1 = kPartsLeft + 5.0 * g_Chart.boxOffset, right = x1 + 10.0 * parts;
  Line(2524, x1, top, right, top);
  Line(2524, x1, bottom, right, bottom);
  Line(2524, x1, labels, right, labels);
  Line(2524, right, labels, right, labels + (lastSection ? 50 : kLabelBand));
  for (int i = start; i < end; ++i) {
    const TerminalPointRecord& p = a.terminals.point[i];
    const double x = x1 + 5 + 10.0 * (i - start);
    const std::string name = GroupJoined(i, 1, Bounded(p.number, sizeof p.number));
    if (!name.empty()) Text(2872, x, top - 48.5, 90, name);
    if (ChartSetting(258) && a.record.typeNumber > 0) DrawWrappedBoxText(x, p.label);
    if (i > start) Line(2524, x - 5, bottom, x - 5, labels);
  }
  g_markStart = start;
  ItemMarks(a.record.tableBStart, BoxCount(), a.record.tableB, top, BoxColumnX, start, end);
}

void DrawPartReference(int part, int boxMode, int start, int h) {
  const ApparatusStore& a = Apparatus();
  const double top = Top(), bottom = top - h, m = top - h + 5;
  double x = 0;
  int page = -1, column = 0;
  if (boxMode == 0) {
    const ApparatusSymbolRecord& s = a.symbols.symbol[part - 1];
    x = PartChart().parts[part - 1].centre + kPartsLeft;
    if (s.placed > 0) {
      page = s.page;
      column = s.column;
    }
  } else {
    const TerminalPointRecord& p = a.terminals.point[part];
    x = kPartsLeft + 5.0 * (g_Chart.boxOffset + 2 * (part - start) + 1);
    const int entry = p.placement - 1;
    if (entry >= 0 && entry < kApparatusSymbols && p.x != -1) {
      const TerminalPlacementRecord& t = a.terminals.placement[entry];
      const int offset = p.x == 32000 ? t.width : p.x;
      if (t.state > 0) {
        page = t.page;
        column = t.column + static_cast<int>(std::trunc(offset / 5.0));
      }
    }
  }
  if (page >= 0) {
    Line(2536, x - 3, m, x + 3, m);
    const uint8_t* s = ChartSettings();
    const int shown = s && (s[12] & 2) ? column / 10 + 1 : static_cast<int>(std::trunc(column / 5.0 + 1));
    char text[16];
    std::snprintf(text, sizeof text, "%i", page + PageList().counts[0]);
    Text(2924, x, m + 2.5, 0, text, 4);
    std::snprintf(text, sizeof text, "%i", shown);
    Text(2924, x, m - 2.5, 0, text, 4);
  } else {
    Line(2548, x - 2, m, x + 2, m);
  }
  if (!FunctionTextsShown()) return;
  if (boxMode == 0) {
    const ApparatusSymbolRecord& s = a.symbols.symbol[part - 1];
    for (int k = 0; k < std::clamp<int>(s.terminalTextCount, 0, kPartTerminals); ++k) {
      const double tx = kPartsLeft + PartChart().parts[part - 1].terminalX[k];
      FunctionText(tx, bottom + 10, h - 10, 0.5 * ChartSettingBlock<TextAttrib>(15183).height,
                   Bounded(s.terminalLabel[k], sizeof s.terminalLabel[k]));
      Line(2524, tx + 2.5, bottom + 10, tx + 2.5, top);
    }
  } else {
    const TerminalPointRecord& p = a.terminals.point[part];
    FunctionText(x, bottom + 10, h - 10, 1.8, Bounded(p.secondLabel, sizeof p.secondLabel));
  }
}

// The new-device marking of a row (setting 3938): the fill of the device's marking state
// over the area from x, width wide and the row high, and, with caption, the state's text
// left of the designation; each only when the marks' option word shows it.
void NewDeviceMarking(double x, double width, double top, int h, double baseline, bool caption) {
  if (!ChartSetting(kNewDeviceMarking)) return;
  const int state = Apparatus().record.state;
  if (state >= settings::kChangeStateMarkCount) return;
  const uint32_t options = static_cast<uint32_t>(ChartSetting(settings::kDeviceMarkTable.optionOffset));
  const settings::ChangeStateMarkFields& mark = settings::kDeviceMarkTable.marks[state];
  if (options & settings::kMarkFillBits[state]) {
    const LineAttrib outline = ChartSettingBlock<LineAttrib>(2524);
    const BrushAttrib fill = ChartSettingBlock<BrushAttrib>(mark.fill);
    const double points[10] = {x, top, x + width, top, x + width, top - h, x, top - h, x, top};
    SetLine(&outline, 5, points);
    SetBrush(&fill);
    record_write(REC_FILLED_POLYLINE);
  }
  const uint8_t* s = ChartSettings();
  if (caption && s && (options & settings::kMarkTextBits[state]))
    Text(mark.text, kMarkCaptionX, baseline, 0, Bounded(reinterpret_cast<const char*>(s + mark.characters), 31));
}

void DrawDevicePartRow(int row, int start, int end, int boxMode, int width, int lastRow, int h) {
  const DeviceTableRow& r = DeviceTables().rows[static_cast<size_t>(row)];
  const double top = Top(), baseline = top - h / 2.0;
  StoreDeviceSymbolGraphics(r.apparatus, start, boxMode);
  LoadSymbolPartExtents();
  if (boxMode == 0) MeasureSymbolParts(start, end);
  const ApparatusStore& a = Apparatus();
  if (boxMode == 0 || g_Chart.savedUsed < 0 || g_Chart.boxOffset == 0) {
    const double area = boxMode == 0 ? 5.0 * width : 10.0 * (end - start) + 5.0 * g_Chart.boxOffset;
    NewDeviceMarking(20, area + 160, top, h, baseline, true);
    std::string name = Bounded(a.record.designation, sizeof a.record.designation);
    const uint8_t* s = ChartSettings();
    if (s && s[9] > 32) name = std::string(1, static_cast<char>(s[9])) + name;
    const int32_t layer = GetWriteLayer();
    SetWriteLayer(3);
    SetWriteGrafikType(kDesignationTagBase + r.apparatus);
    Text(2716, kDesignationX, baseline, 0, name);
    SetWriteGrafikType(0);
    SetWriteLayer(layer);
    Text(4240, kDeviceTextX, baseline, 0, Bounded(a.record.comment, sizeof a.record.comment));
  }
  double right = kPartsLeft;
  if (boxMode == 0) {
    bool first = true;
    for (int i = start; i <= end; ++i) {
      if (a.symbols.symbol[i - 1].symbolNumber <= 0) continue;
      DrawPartReference(i, 0, start, h);
      if (!first) {
        const double x = kPartsLeft + PartChart().parts[i - 1].terminalX[0] - 2.5;
        Line(2524, x, top, x, top - h);
      }
      first = false;
    }
    right = kPartsLeft + 5.0 * width;
  } else {
    const double x1 = kPartsLeft + 5.0 * g_Chart.boxOffset;
    if (g_Chart.savedUsed >= 0 && g_Chart.boxOffset > 0) NewDeviceMarking(x1, 10.0 * (end - start), top, h, baseline, false);
    for (int i = start; i < end; ++i) {
      DrawPartReference(i, 1, start, h);
      if (i > start) Line(2524, x1 + 10.0 * (i - start), top, x1 + 10.0 * (i - start), top - h);
    }
    right = x1 + 10.0 * (end - start);
  }
  Line(2524, right, top, right, top - h);
  if (lastRow) Line(2524, kPartsLeft, top - h, right, top - h);
}

void CheckSameTypeSymbolBox(int a, int count) {
  DeviceTableState& t = DeviceTables();
  g_Chart = ChartState{};
  if (count < 1 || !DeviceRead(a)) return;
  {
    const ApparatusRecord& r = Apparatus().record;
    char sign[64] = "";
    PlaceSignText(1, t.rows[static_cast<size_t>(a)].place, 0, sign);
    char line[256];
    std::snprintf(line, sizeof line, "%s:%s -%s %s=%s", DeviceTableWord(), sign,
                  Bounded(r.designation, sizeof r.designation).c_str(), TypeTableWord(),
                  Bounded(r.typeText, sizeof r.typeText).c_str());
    ProgressStatusText(line);
  }
  LoadSymbolPartExtents();
  const int symbols = SymbolPartCount();
  const int boxes = BoxCount();
  int rowHeight = 10;
  bool firstSection = true;
  int sharedStart = 0;
  if (symbols > 0) {
    PreparePartColumns();
    for (int g = 1; g <= symbols;) {
      int e = g;
      if (MeasureSymbolParts(g, symbols) < kSectionColumns + 1) {
        e = symbols;
      } else {
        while (e < symbols && MeasureSymbolParts(g, e + 1) <= kSectionColumns) ++e;
      }
      const int width = MeasureSymbolParts(g, e);
      // The last symbol section shares its rows with the first box section [0, u), when
      // a box part fits beside it; a wider one keeps rows of its own and the box
      // sections follow from the parts area's left.
      const bool shared = boxes > 0 && e == symbols && BoxSectionEnd(0, width) > 0;
      rowHeight = RowHeight(g, e, 0, BoxSectionEnd(0, width), shared);
      if (!firstSection) PlaceHeaderOnNewPage(EnsureTableRoom(50, rowHeight), a);
      firstSection = false;
      g_Chart.boxOffset = shared ? width : 0;
      if (shared) g_Chart.savedUsed = t.used;
      DrawPartChartHeader(g, e, width, symbols, 0);
      if (shared) {
        sharedStart = g;
        break;
      }
      for (int b = a; b < a + count; ++b) {
        if (!DeviceRead(b)) return;
        PlaceHeaderOnNewPage(EnsureTableRoom(rowHeight, 0), b);
        DrawDevicePartRow(b, g, e, 0, width, b == a + count - 1, rowHeight);
        TitleEntry();
      }
      if (!DeviceRead(a)) return;
      LoadSymbolPartExtents();
      g = e + 1;
    }
    if (boxes == 0) return;
  } else if (boxes == 0) {
    const ApparatusRecord& r = Apparatus().record;
    const bool designationOnly = (r.singleLineSymbol > 0 && r.singleLinePage > 0) ||
                                 ((r.placementBits & 0x20) && r.deviceFunctionsMark > 0);
    if (!designationOnly) return;
    for (int b = a; b < a + count; ++b) {
      if (!DeviceRead(b)) return;
      PlaceHeaderOnNewPage(EnsureTableRoom(rowHeight, 0), b);
      DrawDevicePartRow(b, 1, 0, 0, 0, b == a + count - 1, rowHeight);
      TitleEntry();
    }
    return;
  }
  // The box sections; the first shares its rows with the last symbol section, or
  // follows the symbol sections' own rows as a section of its own.
  bool firstBox = symbols == 0;
  for (int l = 0;;) {
    const int o = g_Chart.boxOffset;
    const int u = BoxSectionEnd(l, o);
    // The rows of a box section are as high as its own parts' texts ask, together with
    // the symbol section's beside it.
    rowHeight = g_Chart.savedUsed >= 0 ? RowHeight(sharedStart, symbols, l, u, true) : RowHeight(1, 0, l, u, true);
    if (g_Chart.savedUsed >= 0) {
      t.used = g_Chart.savedUsed;
      t.pending = 50;
    } else if (!firstBox) {
      PlaceHeaderOnNewPage(EnsureTableRoom(50, rowHeight), a);
    }
    firstBox = false;
    DrawPartChartHeader(l, u, u - l, BoxCount(), 1);
    for (int b = a; b < a + count; ++b) {
      if (!DeviceRead(b)) return;
      PlaceHeaderOnNewPage(EnsureTableRoom(rowHeight, 0), b);
      const bool last = b == a + count - 1;
      if (g_Chart.savedUsed >= 0) DrawDevicePartRow(b, sharedStart, symbols, 0, o, last, rowHeight);
      DrawDevicePartRow(b, l, u, 1, u - l, last, rowHeight);
      TitleEntry();
    }
    g_Chart = ChartState{};
    if (u >= BoxCount()) return;
    if (!DeviceRead(a)) return;
    LoadSymbolPartExtents();
    if (BoxCount() == 0) {
      StructureReport(a, count);
      return;
    }
    l = u;
  }
}
