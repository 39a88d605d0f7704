// One page of a terminal strip: the frame with its header column and caption strip, the
// strip's title, and the passes over the page's rows: cable rows, column separators,
// terminal numbers with their cross-references, "P" marks, bus-wire and free potential
// texts, bridges, terminal symbols and connection texts.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "change_marks.h"
#include "cp1250.h"
#include "fittingplans/fitting_plans.h"
#include "../model/fitting_settings.h"
#include "frame/geometry.h"
#include "frame/worker.h"
#include "moduleentry/progress_dialogs.h"
#include "panel_devices.h"
#include "plans/page_titles.h"
#include "line_draw.h"
#include "record_api.h"
#include "shape_draw.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_state.h"
#include "fittingplans/strip_pages.h"
#include "symbol_draw.h"
#include "text_draw.h"
#include "text_measure.h"
#include "user_transform.h"
#include "volmarkmain.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace fittingplans {

namespace {

constexpr int kLineA = 1548;
constexpr int kLineB = 1560;
constexpr int kCaptionSwitch = 4368;
constexpr int kCaptionText = 4372;
constexpr int kTitleText = 1920;
constexpr int kDescriptionText = 15307;
constexpr int kNumberText = 1608;
constexpr int kEmptyNumberText = 4068;
constexpr int kOneReferenceText = 4424;
constexpr int kTwoReferencesText = 4476;
constexpr int kMarkText = 1764;
constexpr int kFreePotentialText = 4012;
constexpr int kShapeSymbols[3] = {2200, 2236, 2272};  // shapes 4, 3, 5
constexpr int kPlacePrefixByte = 8;
constexpr int kTerminalPrefixByte = 10;
constexpr int kReferenceOptionsByte = 12;
constexpr int32_t kLabelCodeFlag = 1 << 24;
constexpr int32_t kMarkType = 72006;
constexpr int32_t kBusWireType = 72004;
constexpr int32_t kFreePotentialType = 72005;
constexpr int32_t kPanelTitleText = 136;
// The accessory styles of the content list's row kinds: their settings block and the
// graphic type of what they draw.
struct AccessoryStyle {
  char kind;
  int offset;
  int32_t type;
};
constexpr AccessoryStyle kAccessoryStyles[3] = {{'h', 5728, 82000}, {'i', 5874, 82001}, {'k', 5801, 82002}};
constexpr int32_t kCaptionPlanText = 147;

bool Running() { return WorkerKeepRunning(); }
bool Shown() { return ProgressOption(kOptionShowPages) != 0; }

void Line(const LineAttrib& a, double x1, double y1, double x2, double y2) {
  ListPageLineWrite(a, x1, y1, x2, y2);
}

void Rectangle(const LineAttrib& a, double x, double y, double w, double h) {
  WorkPolylineRectangle(&a, x, y, w, h);
  WorkPolylineWrite(0, 0);
  if (Shown()) LineDraw(3);
}

void Text(TextAttrib a, double x, double y, double angle, const std::string& text, int32_t alignment = -1) {
  if (text.empty()) return;
  if (alignment >= 0) a.alignment = alignment;
  TextRecordWrite(&a, x, y, angle, 0, text.c_str());
  if (Shown()) TextDraw(3);
}

std::string PrefixChar(int offset) {
  const uint8_t c = FittingSettingByte(offset);
  return c > ' ' ? std::string(1, static_cast<char>(c)) : std::string();
}

std::string Field(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

const PlaceRecord* PlaceOfStrip() {
  const int32_t place = Strip().place;
  const PlaceStore& p = Places();
  if (place < 1 || place > static_cast<int32_t>(p.records.size())) return nullptr;
  return &p.records[static_cast<size_t>(place - 1)];
}

bool Caption() { return !Strip().gost && FittingSettingWord(kCaptionSwitch) != 0; }

double RowLeft(int32_t r) {
  const StripState& s = Strip();
  return s.x5 + 5 + s.x[r] - s.window.offset;
}

// The terminal's number text: its own level name or its number, with the level marks.
std::string NumberText(int32_t r) {
  const StripState& s = Strip();
  const int32_t t = s.rowTerminal[r], level = s.rowLevel[r];
  const ConnectionPointEntry& e = ConnectionPoints().entries[t];
  std::string text;
  bool marks = e.subPoints != 0;
  if (e.nameMode == 0) {
    char number[16];
    std::snprintf(number, sizeof number, "%-4i", StripTerminalNumber(t));
    text = number;
    while (!text.empty() && text.back() == ' ') text.pop_back();
  } else {
    const char* name = reinterpret_cast<const char*>(StripLevelBytes(t, level) + 44);
    text = Field(name, 5);
    marks = marks && (e.nameMode & 0x10);
  }
  if (marks && FittingSettingByte(kFitLevelMarkingByte) != 0) {
    if (const uint8_t separator = FittingSettingByte(kFitLevelSeparatorByte)) text += static_cast<char>(separator);
    if (const uint8_t first = FittingSettingByte(kFitFirstLevelLetterByte))
      text += level >= e.subPoints ? '?' : static_cast<char>(first + level);
  }
  return text;
}

void PageFrame() {
  StripState& s = Strip();
  const StripPageWindow& w = s.window;
  const LineAttrib A = FittingSettingLine(kLineA), B = FittingSettingLine(kLineB);
  const double W = w.end - w.start + 95.0;
  double F = (2.0 * s.H + 15 + 2) * 5;
  double top = s.y0;
  if (Caption()) {
    top -= 10;
    F += 10;
  }
  MarkNewStripFrame(s.x0, top, W, F);
  Rectangle(A, s.x0, top, W, F);
  if (Caption()) {
    WorkPolylineAddPoint(&A, s.x0, s.y0);
    WorkPolylineAddPoint(nullptr, s.x0, s.y0 - 10);
    WorkPolylineAddPoint(nullptr, s.x0 + W, s.y0 - 10);
    WorkPolylineAddPoint(nullptr, s.x0 + W, s.y0);
    WorkPolylineWrite(0, 0);
    if (Shown()) LineDraw(3);
    Line(B, s.x0 + 95, s.y0, s.x0 + 95, s.y0 - 10);
    char caption[128] = "";
    PlanString(kCaptionPlanText, caption, sizeof caption);
    Text(FittingSettingText(kCaptionText), s.x0 + 1.25, s.y0 - 5, 0, caption);
  }
  const double base = s.y0 + 5;
  Line(B, s.x0, base, s.x0 + W, base);
  Line(B, s.x0, base + (2.0 * s.H + 15) * 5, s.x0 + W, base + (2.0 * s.H + 15) * 5);
  const double lower = s.y0 + (s.H / 2 + 1) * 5.0, upper = lower + (s.H + 15) * 5.0;
  Line(B, s.x0 + 95, lower, s.x0 + 95 + (w.end - w.start), lower);
  Line(B, s.x0 + 95, upper, s.x0 + 95 + (w.end - w.start), upper);
  const double body = s.y0 + (s.H + 1) * 5.0;
  Rectangle(A, s.x0, body, W, 75);
  Rectangle(A, s.x0 + 0.5, body + 0.5, W - 1, 74);
}

void StripTitle() {
  StripState& s = Strip();
  const PlaceRecord* place = PlaceOfStrip();
  TextAttrib attrib = FittingSettingText(kTitleText);
  const int32_t alignment = s.gost ? 4 : 3;
  const double base = s.y0 + 5;
  s.title[0] = 0;
  std::string title;
  if (!s.stripNamed && place && place->kind != 0) {
    title = StripPanelTitle(s.strip);
  } else if (s.stripNamed) {
    title = PrefixChar(kFitDevicePrefixByte) + s.name;
  }
  if (!title.empty()) {
    const double y = s.gost ? (s.stripNamed ? base + s.H * 5.0 + 7.5 : base + (s.H + 2) * 5.0) : base + (s.H + 7) * 5.0;
    Text(attrib, s.gost ? s.x0 + 47.5 : s.x0 + 5, y, 0, title, alignment);
    std::snprintf(s.title, sizeof s.title, "%s", title.c_str());
  }
  if (place) {
    const std::string description = Field(reinterpret_cast<const char*>(place->railEntry[s.index]), sizeof place->railEntry[s.index]);
    if (!description.empty())
      Text(FittingSettingText(kDescriptionText), s.x0 + 5, base + (s.H + 7) * 5.0 - attrib.height, 0, description, 3);
  }
  if (s.gost && place) {
    const LineAttrib A = FittingSettingLine(kLineA);
    Text(FittingSettingText(kTitleText), s.x0 + 7.5, base + (s.H + 7) * 5.0, 90,
         PrefixChar(kPlacePrefixByte) + Field(place->name, sizeof place->name));
    Line(A, s.x0 + 15, base + s.H * 5.0, s.x0 + 15, base + s.H * 5.0 + 75);
    Line(A, s.x0 + 80, base + s.H * 5.0, s.x0 + 80, base + s.H * 5.0 + 75);
    Line(A, s.x0 + 15, base + s.H * 5.0 + 15, s.x0 + 80, base + s.H * 5.0 + 15);
    Line(A, s.x0 + 15, base + (s.H + 15) * 5.0 - 15, s.x0 + 80, base + (s.H + 15) * 5.0 - 15);
  }
}

// A cross-reference of a terminal level: "%i/%i" of page and column, or "-".
std::string ReferenceText(int32_t t, int32_t level, int32_t k) {
  const int16_t page = StripLevelWord(t, level, 9 + 2 * k);
  if (page <= 0) return "-";
  const uint8_t column = StripLevelBytes(t, level)[17 + k];
  const int32_t shown = (FittingSettingByte(kReferenceOptionsByte) & 0x2) ? column / 10 + 1
                                                                          : static_cast<int32_t>(column / 5.0 + 1);
  // The field's state word is its page number base (read with the project's field states).
  const int32_t field = FieldUnit().currentField;
  const int32_t base = field >= 1 && field <= kFieldSlots ? ProjectFieldStates().word[field - 1] : 0;
  char text[32];
  std::snprintf(text, sizeof text, "%i/%i", base + page, shown);
  return text;
}

bool HasReference(int32_t t, int32_t level, int32_t k) { return StripLevelWord(t, level, 9 + 2 * k) > 0; }

}  // namespace

std::string StripPanelTitle(int32_t strip) {
  char panel[24] = "";
  std::snprintf(panel, sizeof panel, "%s", cp1250::FromUtf8("Panel:...").c_str());
  PlanString(kPanelTitleText, panel, sizeof panel);
  if (std::strlen(panel) < 8) std::memset(panel + std::strlen(panel), ' ', 8 - std::strlen(panel));
  panel[7] = static_cast<char>(strip + 64);
  panel[8] = 0;
  return panel;
}

void DrawTerminalSeparators() {
  StripState& s = Strip();
  const StripPageWindow& w = s.window;
  if (!Running() || w.firstRow >= w.endRow) return;
  SetWriteLayer(3);
  SetWriteGrafikType(0);
  const LineAttrib B = FittingSettingLine(kLineB);
  const double base = s.y0 + 5, top = base + (2.0 * s.H + 15) * 5;
  const double bottom = Caption() ? base - 15 : base;
  Line(B, RowLeft(w.firstRow), bottom, RowLeft(w.firstRow), top);
  const int32_t last = w.cutShort == 2 ? w.endRow : w.endRow - 1;
  for (int32_t r = w.firstRow; r < last && Running(); ++r) {
    const double x = RowLeft(r) + 5;
    const int32_t t = s.rowTerminal[r], n = s.rowTerminal[r + 1];
    if (r + 1 <= s.rowCount && t == n) {
      const LineAttrib thin{1, B.color, 0};
      Line(thin, x, bottom, x, top);
      continue;
    }
    LineAttrib a = B;
    if (s.rowLevel[r] != s.rowLevel[r + 1] || StripLevelCount(t) != StripLevelCount(n))
      if (a.width < 8) ++a.width;
    Line(a, x, bottom, x, top);
  }
  const PlaceAparatTable& table = PlaceAparats();
  const int32_t count = std::clamp<int32_t>(table.count, 0, kStripPanelDevices);
  for (int32_t j = 1; j < count; ++j) {
    const int32_t x = s.panelX[j];
    if (x < 0 || x + 5 * s.panelWidth[j] < w.start || x > w.end) continue;
    const double left = s.x5 + x - w.offset, right = left + 5.0 * s.panelWidth[j];
    if (!(w.splitContinuing && j == w.splitDevice && x < w.start)) Line(B, left, bottom, left, top);
    Line(B, right, bottom, right, top);
  }
}

void DrawTerminalNumbers() {
  StripState& s = Strip();
  const StripPageWindow& w = s.window;
  SetWriteLayer(3);
  for (int32_t r = w.firstRow; r < w.endRow && Running(); ++r) {
    const int32_t t = s.rowTerminal[r], level = s.rowLevel[r];
    const ConnectionPointEntry& e = ConnectionPoints().entries[t];
    const double c = StripColumnCentre(r);
    const bool empty = static_cast<uint8_t>(e.inUse) == 255;
    const bool silent = empty && StripBusWire(t, level) < 0;
    const bool unreferenced = e.subPoints != 0 && !HasReference(t, level, 0);
    TextAttrib attrib = FittingSettingText(silent || unreferenced ? kEmptyNumberText : kNumberText);
    SetWriteGrafikType(silent ? 0 : (kLabelCodeFlag | ((s.strip & 0x7F) << 16) | ((t & 0xFFF) << 3) | (level & 3)));
    Text(attrib, c, s.y4 + 17.5, 90, NumberText(r));
    SetWriteGrafikType(0);
    // An empty position without a bus wire on its level is no terminal and has no reference.
    if (!Caption() || silent) continue;
    const bool second = HasReference(t, level, 1);
    const TextAttrib reference = FittingSettingText(second ? kTwoReferencesText : kOneReferenceText);
    Text(reference, c - (second ? 1.25 : 0), s.y0 - 9, 90, ReferenceText(t, level, 0), 3);
    if (second) Text(reference, c + 1.25, s.y0 - 9, 90, ReferenceText(t, level, 1), 3);
    if (HasReference(t, level, 2)) {
      Text(reference, c - 1.25, s.y0 - 1, 0, "*", 5);
      if (HasReference(t, level, 3)) Text(reference, c + 1.25, s.y0 - 1, 0, "*", 5);
    }
  }
}

void DrawTerminalMarks() {
  StripState& s = Strip();
  const StripPageWindow& w = s.window;
  if (!s.pMarks) return;
  SetWriteLayer(3);
  for (int32_t r = w.firstRow; r < w.endRow && Running(); ++r) {
    const ConnectionPointEntry& e = ConnectionPoints().entries[s.rowTerminal[r]];
    if (e.positionLock == -1) continue;
    SetWriteGrafikType(kMarkType);
    Text(FittingSettingText(kMarkText), StripColumnCentre(r), s.y4 + 66.5, 0, "P", 4);
    SetWriteGrafikType(0);
  }
}

void DrawTerminalBusWireTexts() {
  StripState& s = Strip();
  const StripPageWindow& w = s.window;
  SetWriteLayer(3);
  bool shownBefore = false;
  const double markHeight = FittingSettingDouble(kMarkText + 36);
  for (int32_t r = w.firstRow; r < w.endRow && Running(); ++r) {
    const int32_t t = s.rowTerminal[r], level = s.rowLevel[r];
    const int8_t plug = ConnectionPointEffectiveKind(t);
    const int32_t bus = StripBusWire(t, level);
    const double c = StripColumnCentre(r);
    if (bus >= 0 && bus < kBusWires && !((plug == 2 || plug == 3) && shownBefore)) {
      SetWriteGrafikType(kBusWireType);
      Text(FittingSettingText(kMarkText), c, s.y4 + 43, 90, Field(FieldRecords().busWires.name[bus], 10));
      SetWriteGrafikType(0);
      shownBefore = true;
      continue;
    }
    shownBefore = bus >= 0 && plug != 0 ? shownBefore : false;
    const char* free = reinterpret_cast<const char*>(StripLevelBytes(t, level) + 49);
    if (free[0] == 0) continue;
    double width = 36.5;
    const ConnectionPointEntry& e = ConnectionPoints().entries[t];
    const uint8_t* wire = t < kConnectionWiresMaximum ? reinterpret_cast<const uint8_t*>(&ConnectionWires().entries[t])
                                                      : nullptr;
    const int32_t plugTrack = ConnectionWireEndKind(t);
    const int32_t codeTrack = wire ? (wire[2] & 0x0F) : 0, groupTrack = wire ? (wire[0] & 0x0F) : 0;
    const uint8_t* l0 = StripLevelBytes(t, 0);
    const bool plugOrCode = plug != 0 || l0[7] != 0;
    if (s.pMarks && e.positionLock != -1) width = 36.5 - (markHeight / 2 + 13);
    else if (plugOrCode && (plugTrack == 4 || codeTrack == 4)) width = 25.5;
    else if (l0[2] != 0 && groupTrack == 4) width = 24;
    else if (plugOrCode && (plugTrack == 2 || codeTrack == 2)) width = 30.5;
    else if (l0[2] != 0 && groupTrack == 2) width = 29;
    WriteFittedTerminalText(c, s.y4 + 43, free, width, 73, kFreePotentialType, kFreePotentialText);
  }
}

void WriteFittedTerminalText(double x, double y, const char* source, double width, int32_t maximum,
                             int32_t graphicType, int32_t attribOffset) {
  std::string text(source, strnlen(source, static_cast<size_t>(maximum)));
  if (text.empty() || text[0] == '?') return;
  while (!text.empty() && static_cast<uint8_t>(text.back()) < '!') text.pop_back();
  if (text.empty()) return;
  TextAttrib attrib = FittingSettingText(attribOffset);
  auto fits = [&](const std::string& t) {
    return TxtBefHosszUserKiszamol(&attrib, t.c_str(), static_cast<int32_t>(t.size())) <= width;
  };
  auto longest = [&](const std::string& t) {
    size_t n = t.size();
    while (n > 1 && !fits(t.substr(0, n))) --n;
    return n;
  };
  size_t first = longest(text);
  if (first < text.size()) {
    const size_t blank = text.rfind(' ', first);
    if (blank != std::string::npos && blank > 0) first = blank;
  }
  std::string line1 = text.substr(0, first), rest = text.substr(first);
  while (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
  SetWriteLayer(3);
  SetWriteGrafikType(graphicType);
  if (rest.empty()) {
    Text(attrib, x, y, 90, line1);
  } else {
    Text(attrib, x - 1, y, 90, line1);
    Text(attrib, x + 1, y, 90, rest.substr(0, longest(rest)));
  }
  SetWriteGrafikType(0);
}

void DrawTerminalSymbols() {
  StripState& s = Strip();
  const StripPageWindow& w = s.window;
  SetWriteLayer(3);
  SetWriteGrafikType(0);
  const TerminalTypesRecord& types = FieldRecords().terminalTypes;
  for (int32_t r = w.firstRow; r < w.endRow && Running(); ++r) {
    const int32_t t = s.rowTerminal[r];
    const ConnectionPointEntry& e = ConnectionPoints().entries[t];
    if (e.typeCode <= 1) continue;
    const int32_t type = ConnectionPointTypeIndex(e);
    const uint8_t orientation = StripLevelBytes(t, s.rowLevel[r])[43];
    SymbolAttrib symbol{};
    bool fromType = false, found = false;
    auto valid = [](const SymbolAttrib& a) { return a.number >= 1; };
    if (type >= 0 && type < kTerminalTypes) {
      SymbolAttrib main{}, second{};
      std::memcpy(&main, types.block1[type], sizeof main);
      std::memcpy(&second, types.block2[type], sizeof second);
      if (valid(main)) {
        symbol = main;
        fromType = found = true;
      } else if (orientation != 0 && valid(second)) {
        symbol = second;
        fromType = found = true;
      }
    }
    if (!found && orientation != 0) {
      symbol = SymbolAttrib{0, 6, 0, 7, 4, 5, 5};
      found = true;
    } else if (!found) {
      const int shape = ConnectionPoints().entries[t].value2;
      const int index = shape == 4 ? 0 : shape == 3 ? 1 : shape == 5 ? 2 : -1;
      if (index < 0) continue;
      symbol = FittingSettingSymbol(kShapeSymbols[index]);
      found = true;
    }
    const double zero = 0;
    const double angle = fromType && (orientation & 0x8) ? 180.0 : 0.0;
    const double at[2] = {s.x5 + 7.5 + s.x[r] - w.offset, s.y4 + 32.5};
    SetTranszform(0, &zero, &zero, &zero);
    SetSymbol(&symbol, at, &angle);
    record_write(REC_SYMBOL);
    if (Shown()) SymDraw(3);
  }
}

bool StripAccessoriesDrawn() {
  for (const AccessoryStyle& a : kAccessoryStyles)
    if (FittingSettingByte(a.offset) > 0) return true;
  return false;
}

namespace {

// One accessory of the content list at the point (x, y): a line, a rectangle or a filled
// rectangle by its style block.
void DrawAccessory(const AccessoryStyle& a, double x, double y) {
  const uint8_t* block = reinterpret_cast<const uint8_t*>(&CurrentProjectSettings()) + a.offset;
  const uint8_t style = block[0];
  if (style == 0 || style > 3) return;
  const double H5 = Strip().H * 5.0;
  const double bottom = a.kind == 'i' ? y - H5 : y, top = a.kind == 'i' ? y + 75 + H5 : y + 75;
  LineAttrib line1{}, line2{};
  std::memcpy(&line1, block + 1, sizeof line1);
  std::memcpy(&line2, block + 13, sizeof line2);
  SetWriteLayer(3);
  SetWriteGrafikType(a.type);
  if (style == 1) {
    Line(line1, x, bottom, x, top);
  } else {
    double left = 0, right = 0;
    std::memcpy(&left, block + (style == 2 ? 25 : 57), sizeof left);
    std::memcpy(&right, block + (style == 2 ? 33 : 65), sizeof right);
    const double points[10] = {x - left, bottom, x + right, bottom, x + right, top, x - left, top, x - left, bottom};
    if (style == 3) {
      BrushAttrib fill{};
      std::memcpy(&fill, block + 41, sizeof fill);
      SetBrush(&fill);
      SetLine(&line2, 5, points);
      record_write(REC_FILLED_POLYLINE);
      if (Shown()) FillLineDraw(3);
    } else {
      SetLine(&line2, 5, points);
      record_write(REC_POLYLINE);
      if (Shown()) LineDraw(3);
    }
  }
  SetWriteGrafikType(0);
}

const AccessoryStyle* StyleOf(char kind) {
  for (const AccessoryStyle& a : kAccessoryStyles)
    if (a.kind == kind) return &a;
  return nullptr;
}

}  // namespace

void DrawStripAccessories(int32_t first, int32_t end) {
  StripState& s = Strip();
  connectionplace::TerminalStripRowList* list = s.content;
  if (!list) return;
  const int32_t count = std::clamp<int32_t>(list->count, 0, connectionplace::kStripRowListMost);
  for (int32_t r = first; r < end && Running(); ++r) {
    const int32_t t = s.rowTerminal[r];
    if (r + 1 < s.rowCount && s.rowTerminal[r + 1] == t) continue;
    int32_t j = -1;
    for (int32_t k = 0; k < count && j < 0; ++k)
      if (list->rows[k].kind == connectionplace::kRowTerminal && list->rows[k].number == t) j = k;
    if (j < 0) continue;
    const double x = s.x5 + 5 - s.window.offset + s.x[r], y = s.y4 + 5;
    // Towards the start, then towards the end: accessories drawn, end brackets passed.
    for (const int32_t step : {-1, 1})
      for (int32_t k = j + step; k >= 0 && k < count; k += step) {
        connectionplace::TerminalStripRow& row = list->rows[k];
        if (row.kind == connectionplace::kRowEndBracket) continue;
        const AccessoryStyle* a = StyleOf(row.kind);
        if (!a) break;
        DrawAccessory(*a, step < 0 ? x : x + 5, y);
        row.kind = 0;
      }
  }
}

void DrawTerminalStripPage() {
  StripState& s = Strip();
  StripRowHeightsSet();
  const int32_t layer = GetWriteLayer();
  SetWriteLayer(3);
  PageFrame();
  StripTitle();
  StripCableRowTable rows;
  if (Running()) DrawStripCableBoxes(rows);
  if (Running()) DrawTerminalSeparators();
  if (Running()) DrawTerminalNumbers();
  if (Running()) DrawTerminalMarks();
  if (Running()) DrawTerminalBusWireTexts();
  if (Running()) DrawPlugBridges(0);
  if (Running()) DrawCodeBridges();
  if (Running()) DrawGroupBridges();
  if (Running()) DrawTerminalSymbols();
  if (Running()) LayoutTerminalStrip();
  if (Running() && StripAccessoriesDrawn()) DrawStripAccessories(s.window.firstRow, s.window.endRow);
  if (Running()) DrawPanelDevices(rows);
  SetWriteGrafikType(0);
  SetWriteLayer(layer);
  const StripPageWindow& w = s.window;
  if (w.firstRow != w.endRow && w.endRow > 0) {
    char title[96];
    std::snprintf(title, sizeof title, "%s:%i - %i.", s.title, StripTerminalNumber(s.rowTerminal[w.firstRow]),
                  StripTerminalNumber(s.rowTerminal[w.endRow - 1]));
    AppendAutoTitleName(title);
  }
}

}  // namespace fittingplans
