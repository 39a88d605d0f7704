// The terminal columns of a device block on the fitting plan: labels, function and label
// column texts, and the connection texts of both sides of every terminal record and
// symbol point, with their wire-type marks, junction marks, potential list entries and circuit
// wire list rows.
#include "terminal_texts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "change_marks.h"
#include "../model/potencial_list.h"
#include "cp1250.h"
#include "device_blocks.h"
#include "fittingplans/fitting_plans.h"
#include "../model/fitting_settings.h"
#include "frame/geometry.h"
#include "frame/list_routines.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "junction_marks.h"
#include "moduleentry/progress_dialogs.h"
#include "page_wire_reading.h"
#include "../model/plan_nature_fitting.h"
#include "plans/error_log.h"
#include "pointfiles/point_records.h"
#include "record_api.h"
#include "stores/apparatus.h"
#include "stores/designations.h"
#include "stores/field_records.h"
#include "stores/places.h"
#include "stores/project_state.h"
#include "stores/record_text.h"
#include "symbol_draw.h"
#include "../model/symbol_frames.h"
#include "symbols/symbol_place.h"
#include "text_measure.h"
#include "text_table_sort.h"
#include "user_transform.h"
#include "volmarkmain.h"
#include "../model/wire_list.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace fittingplans {

namespace {

// Settings record offsets of the connection texts.
constexpr int kFieldPrefixByte = 7;
constexpr int kTerminalPrefixByte = 10;
constexpr int kFunctionTextsOption = 230;
constexpr int kTerminalLabelText = 1608;
constexpr int kWithinPlaceText = 1660;
constexpr int kFunctionText = 2076;
constexpr int kFirstTextOffset = 4773;
constexpr int kSecondTextOffset = 4781;
constexpr int kWireMarkOffset = 4789;
constexpr int kJunctionMarkOffset = 13881;

constexpr int32_t kLabelLimit = 9;
constexpr int32_t kConnectionErrorMessage = 448;
constexpr int32_t kConnectionErrorText = 148;
constexpr double kFunctionTextWidth = 29.5;

bool Running() { return WorkerKeepRunning(); }

// A prefix character of the settings, taken only when it is above the blank.
std::string PrefixChar(int offset) {
  const uint8_t c = FittingSettingByte(offset);
  return c > ' ' ? std::string(1, static_cast<char>(c)) : std::string();
}

std::string Field(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

void Write(int attribOffset, double x, double y, const std::string& text, int32_t limit = 0) {
  TextAttrib a = FittingSettingText(attribOffset);
  TextRecordWrite(&a, x, y, 90, limit, text.c_str());
}

const PlaceRecord* PlaceOf(int32_t place) {
  const FittingGenerationState& g = FittingGeneration();
  if (g.places && place >= 1 && place <= g.placeCount) return &g.places[place - 1];
  const PlaceStore& p = Places();
  if (place >= 1 && place <= static_cast<int32_t>(p.records.size())) return &p.records[static_cast<size_t>(place - 1)];
  return nullptr;
}

int32_t PlaceField(int32_t place) {
  const PlaceRecord* r = PlaceOf(place);
  return r && r->field > 0 ? r->field : 1;
}

int32_t CurrentPlace() { return FittingGeneration().currentPlace; }

std::string ConnectionErrorText() {
  char text[19] = "";
  std::snprintf(text, sizeof text, "%s", cp1250::FromUtf8("Kapcsolat hiba!...").c_str());
  char replaced[19] = "";
  PlanString(kConnectionErrorText, replaced, sizeof replaced);
  return replaced[0] ? replaced : text;
}

// One side of a connection, by the names of the connection texts.
struct Side {
  int32_t kind, place, dataField, wireType;
  int32_t a, b, c;
  const char* target;
  const char* point;
};

int16_t TargetWord(const Side& d, int at) {
  int16_t v = 0;
  std::memcpy(&v, d.target + at, sizeof v);
  return v;
}

// What the terminal of a column is: a terminal record (point -1, index t) or point k of
// symbol record i (point i, index k), at x with its label.
struct Column {
  int32_t point, index;
  double x;
  std::string label;
};

struct BlockRows {
  double y0, y1, y2;
};

BlockRows Rows(int32_t band) {
  const FittingPageGeometry& g = FittingGeometry();
  const double y0 = BlockBase(band);
  return {y0, y0 + 5.0 * g.cablePlaces, y0 + 10.0 * g.cablePlaces};
}

// The place and field texts of a target in another place, and its strip text x.
double OtherPlaceTexts(int32_t place, double x, double first, double second, double shift) {
  const int32_t field = PlaceField(place);
  char sign[48] = "";
  PlaceSignText(1, place, 0, sign);
  if (field != PlaceField(CurrentPlace())) {
    std::string name = FittingFieldName(field);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    Write(kFitForeignConnectionText, x - shift, first, PrefixChar(kFieldPrefixByte) + name);
    Write(kFitForeignConnectionText, x - shift, second, sign);
    PotencialListSetToField(field);
  } else {
    Write(kFitForeignConnectionText, x - shift, first, sign);
  }
  PotencialListSetToPlace(place);
  return x + shift;
}

void ConnectionTexts(const Column& col, const AparatPointEntry& entry, int s, double ys, int32_t device,
                     int32_t terminalRecord) {
  const FittingPageGeometry& g = FittingGeometry();
  ConnectionTextPlace place;
  place.x = col.x;
  place.base = ys;
  place.first = FittingSettingDouble(kFirstTextOffset);
  place.second = FittingSettingDouble(kSecondTextOffset);
  place.mark = FittingSettingDouble(kWireMarkOffset);
  place.wireListKind = 2;
  place.deviceByte = Apparatus().record.state;
  place.device = device;
  place.terminalRecord = terminalRecord;
  place.errorLine = "-" + Field(Apparatus().record.designation, sizeof Apparatus().record.designation) + ":" + col.label;
  const double x = col.x;
  place.markChanged = [&]() {
    MarkChangedDevicePointAlt(col.point, col.index, s, x - 2.5, ys, 5.0, 5.0 * g.cablePlaces);
    return Running();
  };
  WriteConnectionTexts(AparatPointDescriptor(entry, s), place);
}


// One column: its label, its two sides and its label column text.
void DrawColumn(const Column& col, const AparatPointEntry& entry, const BlockRows& rows, int32_t device,
                int32_t terminalRecord, int32_t labelMode, int32_t labelWidth, const char* labelColumnText,
                size_t labelColumnSize) {
  const std::string name = Field(Apparatus().record.designation, sizeof Apparatus().record.designation);
  Write(kTerminalLabelText, col.x, rows.y2, col.label, kLabelLimit);
  PotencialListSetFrom(name.c_str(), col.label.c_str());
  WireListOriginSet(name.c_str(), col.label.c_str());
  if (terminalRecord >= 0 && FittingSettingWord(kFunctionTextsOption) != 0 && Apparatus().record.typeNumber > 0)
    DrawTerminalFunctionText(col.x, rows.y2, terminalRecord);
  for (int s = 0; s < 2 && Running(); ++s) {
    PotencialListClearTo();
    ConnectionTexts(col, entry, s, s == 0 ? rows.y1 : rows.y0, device, terminalRecord);
  }
  if (labelMode && labelColumnText[0] != 0) {
    TextAttrib a = FittingSettingText(kFitLabelColumnText);
    TextRecordWrite(&a, col.x, rows.y0 - labelWidth + 2, 90, 0, Field(labelColumnText, labelColumnSize).c_str());
  }
}

// The main part's and the sub-parts' counts of the device's two point tables, as the
// plan-nature marks find a row's part by them.
struct PartCounts {
  int16_t main[2];
};
PartCounts PartCountsOf() {
  const ApparatusRecord& r = Apparatus().record;
  if (r.groupType[0] < 1) return {{r.symbolCount, r.terminalCount}};
  return {{r.tableAStart, r.tableBStart}};
}

int16_t SubCount(const int16_t* table, int k) {
  int16_t v = 0;
  std::memcpy(&v, reinterpret_cast<const uint8_t*>(table) + 2 * k, sizeof v);
  return v;
}

struct SubTables {
  int16_t a[kApparatusGroups], b[kApparatusGroups], present[kApparatusGroups];
};
SubTables SubTablesOf() {
  const ApparatusRecord& r = Apparatus().record;
  SubTables t{};
  for (int k = 0; k < kApparatusGroups; ++k) {
    t.a[k] = SubCount(r.tableA, k);
    t.b[k] = SubCount(r.tableB, k);
    t.present[k] = SubCount(r.groupType, k);
  }
  return t;
}

struct SortContext {
  int32_t order[16];
  uint8_t text[16][9];
};

int32_t CompareLabels(void* context, int32_t i, int32_t j) {
  auto* c = static_cast<SortContext*>(context);
  return NaturalTextCompare(c->text[c->order[i]], c->text[c->order[j]], 9);
}

void SwapLabels(void* context, int32_t i, int32_t j) {
  auto* c = static_cast<SortContext*>(context);
  std::swap(c->order[i], c->order[j]);
}

}  // namespace

std::string JoinedLabel(int32_t index, int32_t table, const char* text) {
  char group[16] = "", joined[16] = "";
  if (TerminalGroupNameGet(index, table, group) > 0 && group[0]) {
    TerminalLabelJoin(joined, group, text);
    return Field(joined, 9);
  }
  return Field(text, 9);
}

void MarkChangedSymbolGroup(int32_t& last, int32_t end, int32_t record, double x, double y, double w, double h) {
  const PartCounts counts = PartCountsOf();
  const SubTables sub = SubTablesOf();
  MarkChangedPartByFirstTable(last, end, record, x, y, h, w, counts.main, sub.a, sub.present, 0);
}

void MarkChangedTerminalGroup(int32_t& last, int32_t end, int32_t terminal, double x, double y, double w, double h) {
  const PartCounts counts = PartCountsOf();
  const SubTables sub = SubTablesOf();
  MarkChangedPartBySecondTable(last, end, terminal, x, y, h, w, counts.main, sub.b, sub.present);
}

std::string StripLetterCode(int32_t r) {
  if (r < 1) return std::string();
  if (r <= 26) return std::string(1, static_cast<char>('A' + r - 1));
  if (r <= 52) return std::string("A") + static_cast<char>('A' + r - 27);
  return std::string("B") + static_cast<char>('A' + std::min(r - 53, 25));
}

int32_t AppendStripTargetRow(int32_t place, int32_t number, int32_t rail, int32_t wireType, int32_t textFlags,
                             int32_t level, const char* text, int32_t state) {
  if (!PotencialListCollecting()) return 0;
  const PlaceRecord* p = PlaceOf(place);
  const int32_t r = std::clamp(rail == 0 ? 1 : rail, 1, kPlaceRails);
  const std::string sign = p ? PotencialStripSign(*p, r) : std::string();
  std::string point;
  if (textFlags != 0 && text && text[0]) {
    point = Field(text, 4);
    if (!(textFlags & 0x10)) {
      PotencialListAdd(1, sign.c_str(), point.c_str(), static_cast<uint8_t>(wireType), static_cast<uint8_t>(state));
      return 1;
    }
  } else {
    point = std::to_string(std::clamp(number, 0, 8976));
  }
  point += TerminalLevelSuffix(level);
  PotencialListAdd(1, sign.c_str(), point.c_str(), static_cast<uint8_t>(wireType), static_cast<uint8_t>(state));
  return 1;
}

int32_t BuildStripTerminalTexts(char* stripText, char* terminalText, int32_t place, int32_t number,
                                int32_t stripIndex, int32_t* state, int32_t wireType, int32_t textFlags,
                                int32_t level, const char* textName, int32_t deviceByte) {
  AppendStripTargetRow(place, number, stripIndex, wireType, textFlags, level, textName, deviceByte);
  if (state) *state = 0;
  const int32_t r = std::clamp(stripIndex == 0 ? 1 : stripIndex, 1, kPlaceRails);
  const PlaceRecord* p = PlaceOf(place);
  const char* name = p ? p->stripName[r - 1] : "?";
  if (name[0] == '?') return -1;
  std::string strip = PrefixChar(kFitDevicePrefixByte);
  for (size_t i = 0; i < 17 && i < 16; ++i) {
    const uint8_t c = static_cast<uint8_t>(name[i]);
    if (c <= ' ') break;
    strip += static_cast<char>(c);
  }
  std::string terminal = PrefixChar(kTerminalPrefixByte);
  bool done = false;
  // A terminal without a label of its own is named by its number whatever its flags say.
  if (textFlags != 0 && textName && textName[0]) {
    terminal += Field(textName, 4);
    done = !(textFlags & 0x10);
  } else {
    terminal += std::to_string(number);
  }
  if (!done) terminal += TerminalLevelSuffix(level);
  std::snprintf(stripText, 18, "%s", strip.substr(0, 17).c_str());
  std::snprintf(terminalText, 11, "%s", terminal.substr(0, 10).c_str());
  return 2;
}

void DrawWireTypeMark(int32_t code, double x, double y, int32_t plain) {
  if (code & 0x80) return;
  const WireTypeList& list = FieldRecords().wireTypes;
  if (code < 0 || code >= kWireTypesMaximum) return;
  const WireTypeEntry& e = list.entry[code];
  const uint8_t* raw = reinterpret_cast<const uint8_t*>(&e);
  const int8_t markKind = static_cast<int8_t>(raw[44]);
  if (markKind <= 0) return;
  SetWriteLayer(3);
  if (markKind == 1) {
    SymbolAttrib symbol{};
    std::memcpy(&symbol, raw + 57, sizeof symbol);
    const double zero = 0, at[2] = {x, y};
    SetTranszform(0, &zero, &zero, &zero);
    SetSymbol(&symbol, at, &zero);
    record_write(REC_SYMBOL);
    if (ProgressOption(kOptionShowPages)) SymDraw(3);
    return;
  }
  if (markKind != 2) return;
  TextAttrib text{};
  std::memcpy(&text, raw + 93, sizeof text);
  if (plain) {
    text.alignment = 4;
    text.angle = 0;
  }
  TextRecordWrite(&text, x, y, text.angle, 0, Field(reinterpret_cast<const char*>(raw + 35), 9).c_str());
}

void SortGroupTerminals(int32_t group, int32_t* order) {
  SortContext c{};
  const ApparatusStore& a = Apparatus();
  const bool valid = group >= 0 && group < kApparatusSymbols;
  const int count = valid ? std::clamp<int>(a.symbols.symbol[group].terminalTextCount, 0, 16) : 0;
  for (int k = 0; k < 16; ++k) {
    c.order[k] = k;
    if (k < count) std::memcpy(c.text[k], a.symbols.symbol[group].terminalText[k].text, 9);
    else std::memset(c.text[k], 0xFE, 9);
  }
  IndexBubbleSort(&c, 16, 1, CompareLabels, SwapLabels);
  std::memcpy(order, c.order, sizeof c.order);
}

std::string TerminalFunctionTextFit(const char* source, size_t size) {
  char text[80] = {};
  std::memcpy(text, source, std::min(size, sizeof text - 1));
  if (text[0] == '?' || text[0] == 0) return std::string();
  for (int i = 72; i >= 0 && static_cast<uint8_t>(text[i]) < '!'; --i) text[i] = 0;
  const int length = static_cast<int>(strnlen(text, 73));
  TextAttrib a = FittingSettingText(kFunctionText);
  int blank = -1;
  for (int p = 0; p < length; ++p) {
    if (TxtBefHosszUserKiszamol(&a, text, p + 1) > kFunctionTextWidth) {
      if (blank >= 0 && p - blank <= 2) return std::string(text, static_cast<size_t>(blank));
      if (blank >= 0) {
        std::string cut(text, static_cast<size_t>(p));
        for (int i = std::max(p - 3, 0); i < p; ++i) cut[static_cast<size_t>(i)] = '.';
        return cut;
      }
      return std::string(text, static_cast<size_t>(p));
    }
    if (text[p] == ' ') blank = p;
  }
  return std::string(text, static_cast<size_t>(length));
}

void DrawTerminalFunctionText(double x, double y, int32_t terminal) {
  if (terminal < 0 || terminal >= kApparatusTerminals) return;
  const TerminalPointRecord& t = Apparatus().terminals.point[terminal];
  const std::string text = TerminalFunctionTextFit(t.label, sizeof t.label);
  if (text.empty()) return;
  Write(kFunctionText, x, y + 15, text);
}

void DrawFittingTerminals(int32_t first, int32_t end, int32_t band, int32_t column, int32_t device,
                          int32_t labelMode, int32_t labelWidth) {
  const ApparatusStore& a = Apparatus();
  const FittingPageGeometry& g = FittingGeometry();
  const BlockRows rows = Rows(band);
  const PartCounts counts = PartCountsOf();
  const SubTables sub = SubTablesOf();
  int32_t lastGroup = -1;
  const int32_t stop = std::min(end, kApparatusTerminals);
  for (int32_t t = std::max(first, 0), k = 0; t < stop; ++t, ++k) {
    const double x = g.x0 + 5.0 * (column + k + 2) + 2.5;
    MarkChangedPartBySecondTable(lastGroup, end, t, x - 2.5, rows.y0, rows.y2 + 15 - rows.y0, 5.0, counts.main, sub.b,
                                 sub.present);
    if (!Running()) return;
    const TerminalPointRecord& record = a.terminals.point[t];
    const Column col{-1, t, x, JoinedLabel(t, 1, record.number)};
    DrawColumn(col, AparatPoints().entries[t], rows, device, t, labelMode, labelWidth, record.secondLabel,
               sizeof record.secondLabel);
    if (!Running()) return;
  }
}

void DrawFittingSymbolTerminals(int32_t first, int32_t end, int32_t band, int32_t column, int32_t,
                                int32_t device, int32_t labelMode, int32_t labelWidth) {
  const ApparatusStore& a = Apparatus();
  const FittingPageGeometry& g = FittingGeometry();
  const BlockRows rows = Rows(band);
  const PartCounts counts = PartCountsOf();
  const SubTables sub = SubTablesOf();
  const PointLabelTable& labels = PointLabels();
  const SymbolSectionOffset* offsets = SymbolSectionOffsets();
  int32_t lastGroup = -1;
  const int32_t stop = std::min({end, kApparatusSymbols, kPointLabelRecords});
  for (int32_t i = std::max(first, 0); i < stop; ++i) {
    const ApparatusSymbolRecord& s = a.symbols.symbol[i];
    if (s.symbolNumber < 0) continue;
    const int points = std::clamp<int>(s.terminalTextCount, 0, 16);
    MarkChangedPartByFirstTable(lastGroup, end, i, g.x0 + 5.0 * (column + 2) + offsets[i].start, rows.y0,
                                rows.y2 + 15 - rows.y0, 5.0 * std::max(points, 1), counts.main, sub.a, sub.present, 1);
    if (!Running()) return;
    int32_t order[16];
    SortGroupTerminals(i, order);
    for (int p = 0; p < points; ++p) {
      const int k = order[p];
      if (k >= points) continue;
      const double x = g.x0 + 5.0 * (column + 1.5) + labels.entry[i].slot[p].column;
      const Column col{i, k, x, JoinedLabel(i, 0, s.terminalText[k].text)};
      DrawColumn(col, AparatGroups().entries[i * kAparatGroupEntries + k], rows, device, -1, labelMode, labelWidth,
                 s.terminalLabel[k], sizeof s.terminalLabel[k]);
      if (!Running()) return;
    }
  }
  DrawSymbolRecordSymbols(first + 1, end, g.x0 + 5.0 * (column + 2), BlockBase(band) + 5.0 * (2 * g.cablePlaces + 2.5));
}

void DrawSymbolRecordSymbols(int32_t first, int32_t end, double x, double y) {
  const ApparatusStore& a = Apparatus();
  const FittingPageGeometry& g = FittingGeometry();
  const SymbolSectionOffset* offsets = SymbolSectionOffsets();
  const bool shown = ProgressOption(kOptionShowPages);
  const int32_t stop = std::min(end, kMeasuredSymbols);
  for (int32_t i = std::max(first - 1, 0); i < stop && Running(); ++i) {
    const ApparatusSymbolRecord& s = a.symbols.symbol[i];
    if (s.symbolNumber <= 0) continue;
    const double ox = x + offsets[i].drawing;
    const double oy = y + (g.height - 2 * g.cablePlaces - 3) * 2.5;
    DrawingDataAdress(0);
    Sort_grafik_layers_clear();
    const bool loaded = SymbolIntoPasteBuffer(s.symbolNumber);
    DrawingDataAdress(1);
    if (loaded) PastePlaceAtPoint(3, ox, oy, shown ? 1 : 0, 1.0);
    const std::string designation = Field(s.freeText, sizeof s.freeText);
    if (!designation.empty()) {
      TextAttrib d = SymbolDesignationAttrib();
      d.alignment = std::clamp<int16_t>(s.freeTextAlignment, 0, 8);
      TextRecordWrite(&d, ox + s.freeTextPosition[0], oy + s.freeTextPosition[1], s.freeTextPosition[2], 32,
                      designation.c_str());
    }
    for (int k = 0; k < std::clamp<int>(s.terminalTextCount, 0, 16); ++k) {
      const ApparatusTerminalText& t = s.terminalText[k];
      TextAttrib label = SymbolLabelAttrib();
      label.alignment = std::clamp<int16_t>(t.alignment, 0, 8);
      TextRecordWrite(&label, ox + t.textX, oy + t.textY, t.textAngle, kLabelLimit,
                      JoinedLabel(i, 0, t.text).c_str());
    }
  }
}

void WriteConnectionTexts(const ConnectionDescriptor& raw, const ConnectionTextPlace& at) {
  const Side d{raw.kind, raw.fourth, raw.field, raw.wireType, raw.first, raw.second, raw.third, raw.name, raw.point};
  const double S = at.first, T = at.second, V = at.mark;
  const double x = at.x, ys = at.base;
  const int32_t deviceByte = at.deviceByte;
  const int32_t device = at.device, terminalRecord = at.terminalRecord;
  auto mark = [&]() { return at.markChanged ? at.markChanged() : Running(); };
  const bool here = d.place == CurrentPlace();
  const int attrib = here ? kWithinPlaceText : kFitForeignConnectionText;
  switch (d.kind) {
    case 2: {
      const std::string target = Field(d.target, 17), point = Field(d.point, 9);
      if (!mark()) return;
      double xs = x;
      if (!here) xs = OtherPlaceTexts(d.place, x, ys + S, ys + T, at.otherPlaceShift);
      Write(attrib, xs, ys + S, PrefixChar(kFitDevicePrefixByte) + target);
      Write(attrib, xs, ys + T, PrefixChar(kTerminalPrefixByte) + point);
      DrawWireTypeMark(d.wireType, x, ys + V, 0);
      PotencialListAdd(1, target.c_str(), point.c_str(), static_cast<uint8_t>(d.wireType),
                       static_cast<uint8_t>(deviceByte));
      break;
    }
    case 3: {
      const int32_t r = static_cast<uint8_t>(d.target[2]) == 0 ? 1 : static_cast<uint8_t>(d.target[2]);
      const PlaceRecord* target = PlaceOf(d.place);
      const int32_t n = d.b + (target && r <= kPlaceRails ? target->railValue[r - 1] : 0);
      const int32_t flags = static_cast<uint8_t>(d.target[4]), level = static_cast<uint8_t>(d.target[5]);
      const std::string name = Field(d.point, 4);
      if (!mark()) return;
      double xs = x;
      if (!here) xs = OtherPlaceTexts(d.place, x, ys + S, ys + T, at.otherPlaceShift);
      char strip[18] = "", terminal[11] = "";
      int32_t state = 0;
      if (BuildStripTerminalTexts(strip, terminal, d.place, n, r, &state, d.wireType, flags, level, name.c_str(),
                                  deviceByte) == 2) {
        Write(attrib, xs, ys + S, strip);
        Write(attrib, xs, ys + T, terminal);
      } else {
        char number[16];
        std::string text;
        if (r == CurrentFieldState().placeMark) {
          std::snprintf(number, sizeof number, "%-4i", n);
          text = flags && !name.empty() ? name : PrefixChar(kTerminalPrefixByte) + number;
        } else {
          std::snprintf(number, sizeof number, "%-4i", n);
          text = StripLetterCode(r);
          if (const char stored = static_cast<char>(FittingSettingByte(kTerminalPrefixByte))) text += stored;
          text += flags && !name.empty() ? name : std::string(number);
        }
        Write(attrib, xs, ys + S, text);
      }
      DrawWireTypeMark(d.wireType, x, ys + V, 0);
      if (at.junctionMark && FittingSettingWord(kFitJunctionMarksOption) != 0)
        DrawJunctionMark(d.place, r, n, level, device, -1, terminalRecord, x, ys + FittingSettingDouble(kJunctionMarkOffset));
      break;
    }
    case 6:
    case 7: {
      const std::string target = Field(d.target, 17), point = Field(d.point, 9);
      if (!mark()) return;
      Write(kWithinPlaceText, x, ys + S, target);
      Write(kWithinPlaceText, x, ys + T, point);
      DrawWireTypeMark(d.wireType, x, ys + V, 0);
      PotencialListAdd(0, target.c_str(), point.c_str(), static_cast<uint8_t>(d.wireType),
                       static_cast<uint8_t>(deviceByte));
      break;
    }
    case 8: {
      if (!mark()) return;
      const BusWireRecord& bus = FieldRecords().busWires;
      const std::string name = d.a >= 0 && d.a < kBusWires ? Field(bus.name[d.a], 11) : std::string();
      Write(kWithinPlaceText, x, ys + S, name);
      DrawWireTypeMark(d.wireType, x, ys + V, 0);
      PotencialListAdd(0, name.c_str(), "", static_cast<uint8_t>(d.wireType),
                       static_cast<uint8_t>(deviceByte));
      AppendWireListRow(at.wireListKind, d.a, d.wireType);
      break;
    }
    case 9:
      if (!mark()) return;
      if (at.pageWireAtBase)
        ReadFittingPageWire(1, 1, at.stripRow, at.stripZone, 0, 0, d.dataField, d.a, d.b, d.c, x, ys,
                            FittingSettingDouble(kSecondTextOffset) - FittingSettingDouble(kFirstTextOffset),
                            TargetWord(d, 0), TargetWord(d, 2), TargetWord(d, 4), ys + V);
      else
        ReadFittingPageWire(1, 1, at.stripRow, at.stripZone, 0, 0, d.dataField, d.a, d.b, d.c, x, ys + S, T - S,
                            TargetWord(d, 0), TargetWord(d, 2), TargetWord(d, 4), ys + V);
      break;
    case 64: {
      if (!mark()) return;
      const std::string text = ConnectionErrorText();
      Write(kWithinPlaceText, x, ys + S, text);
      ErrorListAddMessage(kConnectionErrorMessage, -1, -1, -1);
      HibaNaplo(kErrorContinuation, at.errorLine.c_str());
      DrawWireTypeMark(d.wireType, x, ys + V, 0);
      PotencialListAdd(0, text.c_str(), "", static_cast<uint8_t>(d.wireType),
                       static_cast<uint8_t>(deviceByte));
      break;
    }
    default:
      break;
  }
}

}  // namespace fittingplans
