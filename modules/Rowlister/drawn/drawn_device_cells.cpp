// The device list's cells and its table of contents.
#include "drawn/drawn_device_cells.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "drawing_settings.h"
#include "lists/catalogue_walks.h"
#include "cp1250.h"
#include "drawn/drawn_list_pages.h"
#include "drawn/drawn_symbol_cells.h"
#include "frame/file_beside.h"
#include "frame/geometry.h"
#include "frame/module_shell.h"
#include "frame/name_lists.h"
#include "frame/segment_readers.h"
#include "frame/worker.h"
#include "base/list_grid.h"
#include "base/list_settings.h"
#include "pages/list_unit.h"
#include "base/list_page_area.h"
#include "plans/error_log.h"
#include "plans/page_context.h"
#include "plans/page_titles.h"
#include "qualified_db.h"
#include "record_api.h"
#include "segbase.h"
#include "shape_draw.h"
#include "stores/catalogue_records.h"
#include "stores/place_symbol_record.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "symbols/symbol_graphics.h"
#include "symbols/symbol_load.h"
#include "plans/device_symbol_grid.h"
#include "terminalcatalogue/terminal_catalogue.h"
#include "text_draw.h"
#include "volmarkmain.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kCircuitUnit = 4, kSingleLineUnit = 5, kLayoutUnit = 6;
constexpr double kSlot = 5;

CatalogueWalkState& W() { return CatalogueWalk(); }
const ListSettingsRecord& S() { return ListSettings(); }
double PageWidth() { return ListPageAreaOf().usableWidth; }

std::string Fixed(const char* text, size_t most) { return std::string(text, strnlen(text, most)); }

std::string FormatInt(const char* format, int value) {
  char text[48];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string Format(const char* format, double value) {
  char text[48];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

int16_t Int16At(const uint8_t* bytes) {
  int16_t value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

int NominalElement(int i) {
  return Int16At(W().nominalList + 18 + i * static_cast<int>(sizeof(NominalListEntry)));
}

void Line(const LineAttrib& attrib, double x1, double y1, double x2, double y2) {
  WorkPolylineAddPoint(&attrib, x1, y1);
  WorkPolylineAddPoint(nullptr, x2, y2);
  WritePolylineAt(0, 0);
}

void Box(const LineAttrib& attrib, double x, double y, double w, double h) {
  WorkPolylineRectangle(&attrib, x, y, w, h);
  WritePolylineAt(0, 0);
}

// A text with an attribute of the project settings, at 90 degrees. Marks and connection
// texts are written as they are, a "?" at their start too.
void UprightText(size_t attribute, double x, double y, const std::string& text) {
  if (text.empty()) return;
  TextAttrib a;
  std::memcpy(&a, reinterpret_cast<const uint8_t*>(&CurrentProjectSettings()) + attribute, sizeof a);
  TextRecordWrite(&a, x, y, 90, 0, text.c_str());
  if (ListPagesShown()) TextDraw(3);
}
constexpr size_t kDescriptionAttrib = 2820, kConnectionAttrib = 2872;

// The cell being drawn: its geometry and the height its right area may still take.
struct DeviceCellState {
  double headWidth = 110, slots = 0, height = 0, remaining = 0;
  double x0 = 0, y0 = 0, rightX = 0;
  int materials = 0;
  int unit = 0, type = 0;
};
DeviceCellState g_cell;

// A part of the right area: a full-width row under the previous one; its top.
double PartReserve(double h) {
  const int opened = ReserveListCell(h, PageWidth());
  g_cell.remaining = opened == 2 ? 0 : std::max(0.0, g_cell.remaining - h);
  return CellY();
}

// ---- element symbol rows ----

struct SymbolRows {
  int count = 0, perRow = 1, rows = 0;
  double band = 0, rowHeight = 0, height = 0;
  bool flat = true;
};
SymbolRows g_rows;

void DeviceSymbolRowsMeasure() {
  g_rows = SymbolRows{};
  const ListSettingsRecord& s = S();
  if (!s.deviceSymbolRows) return;
  SegmentRecordReadUpgrade(g_cell.unit, g_cell.type);
  g_rows.count = std::clamp<int>(CatalogueRecords().typeList.count, 0, 248);
  if (g_rows.count == 0) return;
  const double area = g_cell.slots * kSlot;
  g_rows.perRow = std::max(1, static_cast<int>(area / 40));
  g_rows.rows = static_cast<int>(g_rows.count * 40 / area) + 1;
  g_rows.band = s.symbolNames ? (s.symbolNameSize + 1) * 1.8 : 0;
  g_rows.flat = g_rows.band < 40;
  g_rows.rowHeight = g_rows.flat ? 38 + (s.symbolNumbers ? 3 : 0) : g_rows.band + 35 + (s.symbolNumbers ? 10.8 : 0);
  g_rows.height = g_rows.rows * g_rows.rowHeight;
}

// The single-line database of a symbol number: the qualified one for the qualified
// source and for numbers above 2048.
int SingleLineUnit(int& number) {
  if (ListSourceKind() == kListSourceQualified || number > 2048) {
    if (number > 2048) number -= 2048;
    return OpenQualifiedDataBase_Symbol(nullptr, 1);
  }
  return kSingleLineUnit;
}

void DeviceSymbolRowsDraw() {
  const ListSettingsRecord& s = S();
  if (!s.deviceSymbolRows || g_rows.count == 0) return;
  const double x = g_cell.rightX;
  const DeviceTypeSymbolList& list = CatalogueRecords().typeList;
  double bottom = 0;
  for (int r = 0; r < g_rows.rows && ListRunGoesOn(); ++r) {
    const int first = r * g_rows.perRow, last = std::min(g_rows.count, first + g_rows.perRow);
    const double y = PartReserve(g_rows.rowHeight);
    bottom = y - g_rows.rowHeight;
    const int shown = std::max(0, last - first);
    if (shown > 0) {
      Box(ThinLine(), x, y - 35, 40.0 * shown, 35);
      if (g_rows.rowHeight > 35) Box(ThinLine(), x, bottom, 40.0 * shown, g_rows.rowHeight - 35);
    }
    for (int k = 0; k < shown; ++k) {
      int number = list.entry[first + k].value;
      if (number == -1) continue;
      const double cx = x + (k + 0.5) * 40;
      const int original = number;
      const int unit = SingleLineUnit(number);
      if (unit > 0 && SymbolDrawingToPaste(unit, number)) PastePlace(cx, y - 17.5, 0);
      if (s.symbolNames) {
        std::string name = "??";
        if (original >= 1 && original <= 2048) {
          char text[40] = "";
          DataBaseNameRead(unit, 1, number, text, 36);
          text[36] = 0;
          name.assign(text, strnlen(text, s.symbolNameSize));
        }
        if (g_rows.flat) ListText(9, cx, bottom + 2.5 + (s.symbolNumbers ? 5 : 0), name);
        else ListText(8, cx, bottom + 1.5, name);
      }
      if (s.symbolNumbers) {
        if (g_rows.flat) ListText(9, cx, bottom + 2.5, FormatInt("%-4i", original));
        else ListText(8, cx, bottom + g_rows.band + 1.5, FormatInt("%-4i", original));
      }
    }
  }
  Line(ThinLine(), x, bottom, x + g_cell.slots * kSlot, bottom);
}

// ---- function diagram ----

struct FunctionSymbol {
  int number = 0, connections = 0;
  // The database the symbol is read from and its number there: the qualified one, less
  // 2048, for the qualified source and for numbers above 2048.
  int unit = 0, element = 0;
  // The type's symbol list entry: a type may list one symbol twice, each entry with
  // connection texts of its own.
  int entry = -1;
  SymbolDataRecord frame{};
  std::string name, frameName;
  int frameNumber = -1;
  double placement = 0, centre = 0, width = 0;
  double offsets[16] = {};
  bool drawn = false;  // its drawing's x extent is known
  double drawnLeft = 0, drawnRight = 0;
};

struct FunctionRow {
  int kind;  // 1 symbols, 2 terminals, 3 the terminal marker's slot
  int first, last;
  double width, offset, height;
};

struct FunctionDiagram {
  std::vector<FunctionSymbol> symbols;
  std::vector<FunctionRow> rows;
  int terminals = 0;
  bool marker = false;
  double nameBand = 0, numberBand = 0, height = 0;
};
FunctionDiagram g_function;

constexpr int kFunctionRowsMost = 8;
constexpr size_t kThirdTextAttrib = 413, kConnectionLabelAttrib = 41;

// The circuit symbol database of a symbol number; `number` becomes its number there.
int FunctionSymbolUnit(int& number) {
  if (ListSourceKind() == kListSourceQualified || number > 2048) {
    if (number > 2048) number -= 2048;
    return OpenQualifiedDataBase_Symbol(nullptr, 0);
  }
  return kCircuitUnit;
}

TextAttrib StateTextAttrib(size_t at) {
  TextAttrib a;
  std::memcpy(&a, ListUnit().databaseState + at, sizeof a);
  return a;
}

void PasteTextPlaced(TextAttrib look, SymbolTextPlace place, const std::string& text) {
  if (text.empty()) return;
  look.alignment = std::clamp<int>(place.alignment, 0, 8);
  TextRecordWrite(&look, place.x, place.y, place.angle, 0, text.c_str());
}

// The symbol's third text (its list entry's text) and its connection labels (the entry's
// connection texts), written into the paste buffer beside its drawing, so that they are
// measured and placed with it.
void FunctionSymbolTextsWrite(const FunctionSymbol& f) {
  if (f.entry < 0) return;
  const DeviceTypeSymbolEntry& entry = CatalogueRecords().symbols.entry[f.entry];
  DrawingDataAdress(0);
  PasteTextPlaced(StateTextAttrib(kThirdTextAttrib), f.frame.typeText[0], Fixed(entry.text, sizeof entry.text));
  const TextAttrib labels = StateTextAttrib(kConnectionLabelAttrib);
  for (int j = 0; j < f.connections; ++j) PasteTextPlaced(labels, f.frame.terminal[j].label[0], Fixed(entry.terminal[j], 9));
  DrawingDataAdress(1);
}

// The symbol's drawing and its texts into the paste buffer; false when it has no drawing.
bool FunctionSymbolToPaste(const FunctionSymbol& f) {
  if (f.unit <= 0 || !SymbolDrawingToPaste(f.unit, f.element)) return false;
  FunctionSymbolTextsWrite(f);
  return true;
}

// The x extent of a symbol's drawing with its texts, taken in the paste buffer.
void FunctionSymbolBounds(FunctionSymbol& f) {
  f.drawn = false;
  PasteBufferEmpty();
  if (!FunctionSymbolToPaste(f)) return;
  DrawingDataAdress(0);
  double low[2] = {}, high[2] = {};
  const bool found = RajzHatarKeres(low, high, nullptr, 10) != 0;
  DrawingDataAdress(1);
  if (!found || high[0] - low[0] > 1000) return;
  f.drawn = true;
  f.drawnLeft = low[0];
  f.drawnRight = high[0];
}

// The outlines fitted to the drawings: the row holds the first and the last drawing whole,
// a symbol without connections of the qualified database gives its spare room to its
// neighbour, and no drawing reaches into the previous one.
void FunctionOutlinesFit() {
  std::vector<FunctionSymbol>& symbols = g_function.symbols;
  if (symbols.empty()) return;
  FunctionSymbol& first = symbols.front();
  if (first.drawn)
    while (first.frame.x1[0] > first.drawnLeft) first.frame.x1[0] -= 1;
  for (size_t i = 0; i < symbols.size(); ++i) {
    FunctionSymbol& f = symbols[i];
    if (f.connections == 0 && f.number > 2047 && i + 1 < symbols.size()) {
      f.frame.x2[0] = static_cast<float>(std::floor(f.frame.x2[0] / kSlot) * kSlot);
      if (f.frame.x1[0] < 0) f.frame.x1[0] += 5;
      if (f.frame.x2[0] < 0) f.frame.x2[0] += 5;
    }
    if (i == 0 || !f.drawn || !symbols[i - 1].drawn) continue;
    const FunctionSymbol& previous = symbols[i - 1];
    // Outlines touch: the drawings stand apart by the room each leaves inside its outline.
    auto drawnDistance = [&] { return (previous.frame.x2[0] - previous.drawnRight) + (f.drawnLeft - f.frame.x1[0]); };
    for (int step = 0; step < 1000 && -drawnDistance() > 0.01; ++step) f.frame.x1[0] -= 1;
  }
  FunctionSymbol& last = symbols.back();
  if (last.drawn)
    while (last.frame.x2[0] < last.drawnRight) last.frame.x2[0] += 1;
}

}  // namespace

void FunctionSymbolTableBuild() {
  g_function.symbols.clear();
  const ListSettingsRecord& s = S();
  DeviceTypeSymbolList& list = CatalogueRecords().symbols;
  const int count = std::clamp<int>(list.count, 0, 248);
  for (int i = 0; i < count; ++i) {
    FunctionSymbol f;
    f.number = list.entry[i].value;
    if (f.number <= 0) continue;
    f.entry = i;
    f.element = f.number;
    f.unit = FunctionSymbolUnit(f.element);
    SymbolDataDefaults(f.frame);
    if (f.unit > 0) {
      CircuitSymbolFrameElementLoad(f.unit, f.element, &f.frameNumber);
      if (f.frameNumber > 0) SymbolDataRecordRead(f.unit, f.frameNumber, f.frame);
    }
    f.connections = std::clamp<int>(f.frame.terminalCount, 0, 16);
    list.entry[i].terminalCount = static_cast<int16_t>(f.connections);
    char text[40] = "";
    if (f.unit > 0 && f.frameNumber > 0) {
      DataBaseNameRead(f.unit, 2, f.frameNumber, text, 36);
      text[36] = 0;
      f.frameName.assign(text, strnlen(text, s.functionSecondTextSize));
    } else {
      f.frameName = "Nincs...  ";
    }
    std::memset(text, 0, sizeof text);
    if (f.unit > 0) DataBaseNameRead(f.unit, 1, f.element, text, 36);
    text[36] = 0;
    f.name.assign(text, strnlen(text, s.functionFirstTextSize));
    FunctionSymbolBounds(f);
    g_function.symbols.push_back(f);
  }
  FunctionOutlinesFit();
}

// The symbols' places from `first` to `last` along the row: the width in slots. Each
// connection's place goes back into the type's symbol list, and the row's width with
// two spare slots into the list's int16 at 2.
int FunctionSymbolPositions(int first, int last) {
  DeviceTypeSymbolList& list = CatalogueRecords().symbols;
  double sum = 0;
  for (int i = first; i <= last; ++i) {
    FunctionSymbol& f = g_function.symbols[static_cast<size_t>(i)];
    const float x0 = f.frame.x1[0], x1 = f.frame.x2[0];
    double e = std::fabs(x1 - x0);
    if (f.connections == 0 && x1 == 0) e += 5;
    for (int k = 0; k < f.connections; ++k) {
      f.offsets[k] = std::floor(5 * k + 5 + sum);
      if (f.entry < 0) continue;
      const int16_t offset = static_cast<int16_t>(f.offsets[k]);
      std::memcpy(&list.entry[f.entry].terminal[k][9], &offset, sizeof offset);
    }
    f.placement = sum - std::min(x0, x1) + 2.5;
    const double taken = std::max(5.0 * f.connections, e);
    f.centre = taken / 2 + sum + 2.5;
    sum += taken;
  }
  const int slots = sum == 0 ? 1 : static_cast<int>(std::ceil(sum / 5));
  list.value = static_cast<int16_t>(slots + 3);
  return slots + 1;
}

namespace {

double FunctionSymbolRowHeight() { return 50 + g_function.nameBand + g_function.numberBand; }

void FunctionDiagramMeasure() {
  g_function = FunctionDiagram{};
  const ListSettingsRecord& s = S();
  if (!s.deviceFunctionDiagram) return;
  DeviceTypeList248Read(g_cell.unit, g_cell.type);
  DeviceTypeListRead(g_cell.unit, g_cell.type);
  g_function.terminals = std::clamp<int>(Int16At(DeviceTypeTerminalList()), 0, 510);
  uint8_t flags[16] = {};
  int read = 0;
  DataBaseSegmensRead(g_cell.unit, 3, g_cell.type, 12, flags, sizeof flags, &read);
  g_function.marker = read > 6 && (flags[6] & 1) != 0;
  FunctionSymbolTableBuild();
  int longest = 0;
  if (s.functionFirstText) longest = std::max<int>(longest, s.functionFirstTextSize);
  if (s.functionSecondText) longest = std::max<int>(longest, s.functionSecondTextSize);
  g_function.nameBand = longest > 0 ? (longest + 1) * 1.8 : 0;
  g_function.numberBand = s.functionFirstNumber || s.functionSecondNumber ? 10.8 : 0;
  const int available = std::max(1, static_cast<int>(g_cell.slots));
  const int symbols = static_cast<int>(g_function.symbols.size());
  double lastWidth = 0;
  for (int first = 0; first < symbols && static_cast<int>(g_function.rows.size()) < kFunctionRowsMost;) {
    int last = first;
    int width = FunctionSymbolPositions(first, last);
    while (last + 1 < symbols && FunctionSymbolPositions(first, last + 1) <= available) width = FunctionSymbolPositions(first, ++last);
    g_function.rows.push_back({1, first, last, static_cast<double>(width), 0, FunctionSymbolRowHeight()});
    g_function.height += FunctionSymbolRowHeight();
    lastWidth = width;
    first = last + 1;
  }
  // Slots taken on the row so far: the terminal marker and the first terminal row go on
  // beside the last symbol row while it has room for them (the marker with a terminal
  // after it); an entry at offset 0 opens a row of its own.
  double offset = g_function.rows.empty() ? 0 : lastWidth;
  const double terminalHeight = std::max(50.0, g_function.rows.empty() ? 0.0 : FunctionSymbolRowHeight());
  auto place = [&](int kind, int first, int last) {
    const double width = last - first + 1;
    g_function.rows.push_back({kind, first, last, width, offset, terminalHeight});
    if (offset == 0) g_function.height += terminalHeight;
    offset += width;
  };
  if (g_function.marker && g_function.terminals > 0 && static_cast<int>(g_function.rows.size()) < kFunctionRowsMost) {
    if (available - offset < 2) offset = 0;
    place(3, 0, 0);
  }
  int terminal = 0;
  while (terminal < g_function.terminals && static_cast<int>(g_function.rows.size()) < kFunctionRowsMost) {
    if (available - offset < 1) offset = 0;
    const int fit = static_cast<int>(available - offset);
    place(2, terminal, std::min(g_function.terminals, terminal + fit) - 1);
    terminal = g_function.rows.back().last + 1;
    offset = 0;
  }
}

// The order of a symbol's 16 connection texts: those beyond its connection count and the
// empty ones last, the others by their bytes.
void ConnectionTextOrder(const DeviceTypeSymbolEntry& entry, int connections, int order[16]) {
  std::string texts[16];
  for (int k = 0; k < 16; ++k) {
    texts[k] = Fixed(entry.terminal[k], 9);
    if (k >= connections || texts[k].empty()) texts[k] = std::string(1, '\xFE');
    order[k] = k;
  }
  std::stable_sort(order, order + 16, [&](int a, int b) {
    return std::lexicographical_compare(texts[a].begin(), texts[a].end(), texts[b].begin(), texts[b].end(),
                                        [](char x, char y) { return static_cast<unsigned char>(x) < static_cast<unsigned char>(y); });
  });
}

const uint8_t* TerminalEntry(int k) { return DeviceTypeTerminalList() + 8 + 123 * static_cast<size_t>(k); }

// A terminal's description at 90 degrees in one or two lines of at most 32 wide; one
// beginning with "?" is not written.
void VerticalTextWrap(double x, double y, const std::string& text) {
  if (text.empty() || text[0] == '?') return;
  std::string t = text.substr(0, 72);
  while (!t.empty() && t.back() == ' ') t.pop_back();
  TextAttrib a;
  std::memcpy(&a, reinterpret_cast<const uint8_t*>(&CurrentProjectSettings()) + kDescriptionAttrib, sizeof a);
  size_t fit = t.size();
  while (fit > 0 && TxtBefHosszUserKiszamol(&a, t.c_str(), static_cast<int32_t>(fit)) > 32) --fit;
  if (fit < t.size()) {
    const size_t blank = t.rfind(' ', fit);
    if (blank != std::string::npos && blank > 0) fit = blank;
  }
  const std::string first = t.substr(0, fit);
  std::string second = t.size() > fit ? t.substr(fit) : "";
  while (!second.empty() && second.front() == ' ') second.erase(0, 1);
  while (!second.empty() && TxtBefHosszUserKiszamol(&a, second.c_str(), static_cast<int32_t>(second.size())) > 32) second.pop_back();
  if (second.empty()) {
    UprightText(kDescriptionAttrib, x, y, first);
  } else {
    UprightText(kDescriptionAttrib, x - 4.0 / 3, y, first);
    UprightText(kDescriptionAttrib, x + 4.0 / 3, y, second);
  }
}

void FunctionRowDraw(const FunctionRow& row, double x, double y) {
  const ListSettingsRecord& s = S();
  const double bottom = y - row.height;
  if (row.kind == 1) {
    const double width = row.width * kSlot;
    Line(ThinLine(), x, y - 35, x + width, y - 35);
    Box(ThinLine(), x, y - 50, width, 50);
    if (row.height > 50) Box(ThinLine(), x, bottom, width, row.height - 50);
    FunctionSymbolPositions(row.first, row.last);
    bool firstConnection = true;
    for (int i = row.first; i <= row.last; ++i) {
      const FunctionSymbol& f = g_function.symbols[static_cast<size_t>(i)];
      if (FunctionSymbolToPaste(f)) PastePlace(x + f.placement, y - 18, 0);
      const DeviceTypeSymbolEntry* entry = f.entry >= 0 ? &CatalogueRecords().symbols.entry[f.entry] : nullptr;
      int order[16];
      if (entry) ConnectionTextOrder(*entry, f.connections, order);
      for (int k = 0; k < f.connections && entry; ++k) {
        const double cx = x + f.offsets[k];
        UprightText(kConnectionAttrib, cx, y - 35 + 1.5, Fixed(entry->terminal[order[k]], 9));
        if (!firstConnection) Line(ThinLine(), cx - 2.5, y - 35, cx - 2.5, y - 20);
        firstConnection = false;
      }
      // The symbol's name at its centre, moved aside for a frame name; the frame's always
      // 1.5 right of it. Their numbers the same way.
      if (s.functionFirstText) ListText(8, x + f.centre - (s.functionSecondText ? 1.5 : 0), bottom + 1.5, f.name);
      if (s.functionSecondText) ListText(8, x + f.centre + 1.5, bottom + 1.5, f.frameName);
      const double numbers = bottom + g_function.nameBand + 1.5;
      // A frame of the qualified database is numbered as its symbols are there.
      const int frameNumber = f.frameNumber + (f.number > 2048 && f.frameNumber > 0 ? 2048 : 0);
      if (s.functionFirstNumber)
        ListText(8, x + f.centre - (s.functionSecondNumber ? 1.5 : 0), numbers, FormatInt("%i", f.number));
      if (s.functionSecondNumber) ListText(8, x + f.centre + 1.5, numbers, FormatInt("%i", frameNumber));
    }
    return;
  }
  const double start = x + row.offset * kSlot;
  const double width = row.width * kSlot;
  if (row.kind == 3) {
    // A double arrow: a short bar with a head at each end.
    static constexpr double kMarker[10][2] = {{0.8, 0.8},   {0.8, 3},   {1.8, 0},   {0.8, -3},  {0.8, -0.8},
                                              {-0.8, -0.8}, {-0.8, -3}, {-1.8, 0},  {-0.8, 3},  {-0.8, 0.8}};
    double points[20];
    for (int i = 0; i < 10; ++i) {
      points[2 * i] = start + 2.5 + kMarker[i][0];
      points[2 * i + 1] = y - 42.5 + kMarker[i][1];
    }
    BrushAttrib brush{};
    brush.color = 2;
    SetBrush(&brush);
    SetLine(&ColourTwoLine(), 10, points);
    record_write(REC_FILLED_POLYLINE);
    if (ListPagesShown()) FillLineDraw(3);
    return;
  }
  Line(ThinLine(), start, y - 35, start + width, y - 35);
  Box(ThinLine(), start, y - 50, width, 50);
  for (int k = row.first; k <= row.last; ++k) {
    const double tx = start + kSlot * (k - row.first + 1) - 2.5;
    const uint8_t* entry = TerminalEntry(k);
    UprightText(kConnectionAttrib, tx, y - 50 + 1.5, Fixed(reinterpret_cast<const char*>(entry), 9));
    if (s.terminalDescriptions) VerticalTextWrap(tx, y - (35 - 1.5), Fixed(reinterpret_cast<const char*>(entry) + 9, 76));
    if (k > row.first) Line(ThinLine(), tx - 2.5, y - 50, tx - 2.5, y - 35);
  }
}

void FunctionDiagramDraw() {
  if (g_function.rows.empty()) return;
  const double x = g_cell.rightX;
  double y = 0, bottom = 0;
  for (const FunctionRow& row : g_function.rows) {
    if (!ListRunGoesOn()) return;
    // A row that starts at the left edge gets its cell; the others go on beside the row before.
    if (row.offset == 0) {
      y = PartReserve(row.height);
      bottom = y - row.height;
    }
    FunctionRowDraw(row, x, y);
  }
  Line(ThinLine(), x, bottom, x + g_cell.slots * kSlot, bottom);
}

// ---- layout pictures ----

int LayoutUnit() {
  if (ListSourceKind() != kListSourceQualified) return kLayoutUnit;
  const int unit = ManufacturerUnits()[1];
  return unit > 16 ? unit : 0;
}

PictureSource LayoutPictureSourceRead(int number, int nominal) {
  PictureSource p;
  p.number = number;
  const int layout = LayoutUnit();
  if (number == 5000) PlaceSymbolRecordRead(g_cell.unit, 3, g_cell.type, 9, &p.place);
  else if (number == 10000) PlaceSymbolRecordRead(g_cell.unit, 4, nominal, 7, &p.place);
  else if (number >= 1 && number <= 2048 && layout) PlaceSymbolRecordRead(layout, 1, number, 2, &p.place);
  else if (number >= 5001 && number <= 7048 && layout) PlaceSymbolRecordRead(layout, 1, number - 5000, 2, &p.place);
  return p;
}

}  // namespace

bool PictureDrawingToPaste(int unit, int type, int number, int nominal) {
  const int layout = LayoutUnit();
  if (number == 5000) return DrawingSegmentToPaste(unit, 3, type, 10);
  if (number == 10000) return DrawingSegmentToPaste(unit, 4, nominal, 8);
  if (number >= 1 && number <= 2048 && layout) return SymbolDrawingToPaste(layout, number);
  if (number >= 5001 && number <= 7048 && layout) return SymbolDrawingToPaste(layout, number - 5000);
  // Without a layout database the buffer still holds the last symbol row's drawing.
  PasteBufferEmpty();
  return false;
}

namespace {

// A layout picture's values stand 22 right of its labels.
constexpr double kPictureValueGap = 22;

double HeadTableWidth() { return S().deviceIdentifierLine ? 120 : 110; }

void LayoutMaterialRow(bool heading, int i, double x, double y, bool draw) {
  if (!draw) return;
  const double w = HeadTableWidth();
  if (heading) Line(ThickLine(), x, y, x + w, y);
  Line(ThickLine(), x, y - 5, x + w, y - 5);
  for (double c : {0.0, 28.0, 56.0, 84.0, w}) Line(ThickLine(), x + c, y, x + c, y - 5);
  if (S().deviceIdentifierLine) Line(ThickLine(), x + 110, y, x + 110, y - 5);
  const int element = NominalElement(i);
  char name[64] = "";
  DataBaseNameRead(g_cell.unit, 4, element, name, 63);
  name[63] = 0;
  char parts[3][21] = {};
  TabTextSplit3(name, parts[0], parts[1], parts[2]);
  for (int k = 0; k < 3; ++k) ListText(10, x + 1 + 28 * k, y - 2.5, parts[k]);
  char number[16] = "";
  int length = 0;
  SegmentText15Read(g_cell.unit, 4, element, number, &length);
  ListText(11, x + 85, y - 2.5, Fixed(number, 15));
  if (S().deviceIdentifierLine) ListText(3, x + 111, y - 2.5, FormatInt("%-4i", element));
}

}  // namespace

double LayoutPictureCell(bool draw, double x, double t, int material, const PictureSource& p,
                         std::vector<int>* listed) {
  const ListSettingsRecord& s = S();
  uint8_t cells = 1;
  const ListGrid g = ScaledCellGridCompute(DevicePictureBlock(s), PageWidth(), cells);
  const double P = g.cellHeight;
  const double px = x + g.offsetX, py = t - P + g.offsetY;
  if (draw) {
    const double scale = LayoutPictureScale(s.pictureOptions.scaled != 0, s.pictureSizes.scale, p.place.extent,
                                            g.pictureWidth, g.pictureHeight);
    const int nominal = material >= 0 ? NominalElement(material) : 0;
    const bool pasted = PictureDrawingToPaste(g_cell.unit, g_cell.type, p.number, nominal);
    LayoutPictureDraw(p.place, pasted, px, py, scale, s.pictureOptions, s.pictureSizes);
  }
  const double c = x + g.offsetX + g.pictureWidth + 2;
  double y = t - 4;
  auto text = [&](const char* label, const std::string& value) {
    if (!draw) return;
    if (label) ColumnLabel(c - 2, y, label, value, kPictureValueGap);
    else ListText(2, c + kPictureValueGap, y, value);
  };
  const int layout = LayoutUnit();
  auto layoutName = [&](int number) {
    char name[40] = "";
    if (layout) DataBaseNameRead(layout, 1, number, name, 36);
    name[36] = 0;
    return std::string(name, strnlen(name, s.pictureTextSize));
  };
  if (p.number >= 1 && p.number <= 2048) text(cp1250::FromUtf8("Típushoz:").c_str(), layoutName(p.number));
  else if (p.number >= 5001 && p.number <= 7048) text(cp1250::FromUtf8("Adathoz:").c_str(), layoutName(p.number - 5000));
  else if (p.number == 5000) text(nullptr, cp1250::FromUtf8("<Típushoz szerkesztett elrendezési kép>"));
  else if (p.number == 10000) text(nullptr, cp1250::FromUtf8("<Névleges adathoz szerkesztett elrendezési kép>"));
  else text(nullptr, "<--- Hiba!!! --->");
  y -= 4;
  if (material >= 0) {
    LayoutMaterialRow(true, material, c - 2, y, draw);
    if (p.number >= 5001 && p.number <= 7048) {
      for (int j = material + 1; j < g_cell.materials; ++j)
        if (ElementSymbolNumberLevel4(g_cell.unit, NominalElement(j)) == p.number) {
          y -= 5;
          LayoutMaterialRow(false, j, c - 2, y, draw);
          if (listed) listed->push_back(j);
        }
      y -= 10;
    } else {
      y -= 15;
    }
  }
  if (s.pictureOptions.identifierText) {
    if (draw) ColumnLabel(c - 2, y, ListLabel(28), FormatInt("%-4i", p.number), kPictureValueGap);
    y -= 4;
  }
  if (s.pictureOptions.sizeTexts) {
    y += 4;
    if (draw) SizeTextsWrite(c - 2, y, p.place, false, "Mélység:", kPictureValueGap);
    else y -= 16;
    y -= 4;
  }
  const int fixing = std::clamp<int>(p.place.fixingCount, 0, kPlaceSymbolFixingMost);
  if (s.pictureOptions.fixingCoordinates && fixing > 0) {
    if (draw) ListText(3, c, y, ListLabel(38));
    for (int i = 0; i < fixing; ++i) {
      if (draw) {
        ListText(4, c + 32, y, Format("%4.1f,", p.place.fixingX[i]));
        ListText(4, c + 44, y, Format("%4.1f", p.place.fixingY[i]));
      }
      y -= 3;
    }
  }
  return std::max(0.0, (t - y) - P);
}

namespace {

void LayoutPictureShown(int material, const PictureSource& p, std::vector<int>* listed) {
  const ListSettingsRecord& s = S();
  uint8_t cells = 1;
  const double P = ScaledCellGridCompute(DevicePictureBlock(s), PageWidth(), cells).cellHeight;
  const double extra = LayoutPictureCell(false, g_cell.rightX, 0, material, p, nullptr);
  const double t = PartReserve(P + extra);
  LayoutPictureCell(true, g_cell.rightX, t, material, p, listed);
  Box(ThinLine(), g_cell.rightX, t - P - extra, g_cell.slots * kSlot, P + extra);
}

void LayoutPicturesDraw() {
  const ListSettingsRecord& s = S();
  if (!s.deviceLayoutPictures) return;
  int16_t number = -1;
  ElementSymbolNumberRead(g_cell.unit, g_cell.type, 0, &number);
  std::vector<int> listed;
  if ((number >= 1 && number <= 2048) || number == 5000) LayoutPictureShown(-1, LayoutPictureSourceRead(number, 0), nullptr);
  for (int i = 0; i < g_cell.materials && ListRunGoesOn(); ++i) {
    if (std::find(listed.begin(), listed.end(), i) != listed.end()) continue;
    const int nominal = NominalElement(i);
    const int picture = ElementSymbolNumberLevel4(g_cell.unit, nominal);
    if (picture <= 4999) continue;
    LayoutPictureShown(i, LayoutPictureSourceRead(picture, nominal), &listed);
  }
}

// ---- the cell ----

void DeviceCellMeasure(int n) {
  const ListSettingsRecord& s = S();
  g_cell.headWidth = s.deviceIdentifierLine ? 120 : 110;
  g_cell.slots = (PageWidth() - 5 - g_cell.headWidth - 3) / kSlot;
  DeviceSymbolRowsMeasure();
  FunctionDiagramMeasure();
  double height = 5.0 * n + 25 + (s.terminalPropertyLine ? 4 : 0) + (s.deviceIdentifierLine ? 4 : 0);
  height = std::max(height, g_rows.height + g_function.height);
  g_cell.height = height;
}

void DeviceCellHeader() {
  const ListSettingsRecord& s = S();
  const int n = g_cell.materials;
  DeviceCellMeasure(n);
  const double h = s.oneDevicePerPage ? CellFlow().usableHeight : g_cell.height;
  ReserveListCell(h, PageWidth());
  if (!ListRunGoesOn()) return;
  g_cell.remaining = h;
  CellFlow().rowHeight = 0;
  const double x0 = CellX(), y0 = CellY();
  g_cell.x0 = x0;
  g_cell.y0 = y0;
  g_cell.rightX = ListPageAreaOf().firstCellX + 5 + g_cell.headWidth + 3;
  if (CellFlow().top > 1) Line(ThickLine(), x0, y0, x0 + PageWidth(), y0);
  const std::string type = Fixed(W().name[3], 37);
  ListText(1, x0 + 5, y0 - 4, type);
  AppendAutoTitleName(type.c_str());
  const double a = x0 + 6, c1 = a + 28, c2 = c1 + 28, c3 = c2 + 28, c4 = c3 + 26;
  double y = y0 - 10;
  ListText(3, a + 1, y, ListLabel(39));
  ListText(2, a + 18, y, Fixed(W().name[2], 37));
  ListText(3, c3 + 1, y, ListLabel(36));
  ListText(2, c3 + 13, y, Fixed(terminalcatalogue::CurrentTypeCode(), 4));
  if (s.deviceIdentifierLine) {
    y -= 4;
    ListText(3, c3 + 1, y, ListLabel(28));
    ListText(2, c4 + 1, y, FormatInt("%-4i", g_cell.type));
  }
  if (s.terminalPropertyLine) {
    y -= 4;
    const bool terminal = (RecordWordRead(g_cell.unit, g_cell.type) & 0xFF) == 1;
    ListText(3, c2 + 1, y, ListLabel(terminal ? 40 : 41));
  }
  const double t = y - 4, height = 5.0 * (n + 1) + 2;
  Box(ThickLine(), a, t - height, g_cell.headWidth, height);
  const auto& attributes = CatalogueRecords().attributes;
  ListText(11, a + 1, t - 3.5, Fixed(attributes[0], 21));
  ListText(11, c1 + 1, t - 3.5, Fixed(attributes[1], 21));
  ListText(11, c2 + 1, t - 3.5, Fixed(attributes[2], 21));
  ListText(11, c3 + 1, t - 3.5, ListLabel(42));
  for (double c : {c1, c2, c3}) Line(ThickLine(), c, t, c, t - height);
  if (s.deviceIdentifierLine) Line(ThickLine(), c4, t, c4, t - height);
  if (n >= 1) Line(ThickLine(), a, t - 7, a + g_cell.headWidth, t - 7);
  for (int k = 1; k < n; ++k) Line(ThinLine(), a, t - 7 - 5 * k, a + g_cell.headWidth, t - 7 - 5 * k);
  for (int j = 1; j <= n; ++j) {
    const int element = NominalElement(j - 1);
    const double baseline = t - 7 - 5 * j + 2.5;
    char name[64] = "";
    DataBaseNameRead(g_cell.unit, 4, element, name, 63);
    name[63] = 0;
    char parts[3][21] = {};
    TabTextSplit3(name, parts[0], parts[1], parts[2]);
    ListText(10, a + 1, baseline, parts[0]);
    ListText(10, c1 + 1, baseline, parts[1]);
    ListText(10, c2 + 1, baseline, parts[2]);
    char number[16] = "";
    int length = 0;
    SegmentText15Read(g_cell.unit, 4, element, number, &length);
    ListText(11, c3 + 1, baseline, Fixed(number, 15));
    if (s.deviceIdentifierLine) ListText(3, c4 + 1, baseline, FormatInt("%-4i", element));
  }
}

// ---- the table of contents ----

struct ContentsFile {
  HANDLE file = INVALID_HANDLE_VALUE;
  std::string path;
  char buffer[4096] = {};
  DWORD filled = 0, at = 0;
};
ContentsFile g_contents;

char ContentsFileGetChar() {
  ContentsFile& c = g_contents;
  if (c.at >= c.filled) {
    c.at = c.filled = 0;
    if (c.file == INVALID_HANDLE_VALUE || !ReadFile(c.file, c.buffer, sizeof c.buffer, &c.filled, nullptr) || c.filled == 0)
      return 0;
  }
  return c.buffer[c.at++];
}

// A field up to the separator: leading blanks and control characters skipped, trailing
// blanks cut; the character that ended it (0 at the end of the file).
char ContentsFieldRead(std::string& field, size_t length, char separator) {
  field.clear();
  char ch = ContentsFileGetChar();
  while (ch != 0 && static_cast<unsigned char>(ch) < 33 && ch != separator) ch = ContentsFileGetChar();
  while (ch != 0 && ch != separator && static_cast<unsigned char>(ch) >= 32 && field.size() < length) {
    field += ch;
    ch = ContentsFileGetChar();
  }
  while (ch != 0 && ch != separator && static_cast<unsigned char>(ch) >= 32) ch = ContentsFileGetChar();
  while (!field.empty() && field.back() == ' ') field.pop_back();
  return ch;
}

}  // namespace

int ContentsFileCreate() {
  if (!S().deviceContents) return 0;
  const ApplDllVezMu* host = ModuleHost();
  g_contents = ContentsFile{};
  g_contents.path = std::string(host ? Fixed(host->WorkFolderPrefix, sizeof host->WorkFolderPrefix) : "") + "Context.Tmp";
  g_contents.file = CreateFileA(g_contents.path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  return g_contents.file == INVALID_HANDLE_VALUE ? 1 : 0;
}

void ContentsLineWrite() {
  if (!S().deviceContents || g_contents.file == INVALID_HANDLE_VALUE || !ListRunGoesOn()) return;
  CatalogueWalkState& w = W();
  const bool device = w.current[2] != 0;
  const auto& attributes = CatalogueRecords().attributes;
  std::string line = "Type:";
  auto field = [&](const std::string& text) { line += "# " + text; };
  field(w.current[0] ? Fixed(w.name[0], 37) : "");
  field(w.current[1] ? Fixed(w.name[1], 37) : "");
  field(device ? Fixed(w.name[2], 37) : "");
  field(device ? Fixed(terminalcatalogue::CurrentTypeCode(), 4) : "");
  for (int k = 0; k < 3; ++k) field(device ? Fixed(attributes[k], 21) : "");
  field(Fixed(w.name[3], 37));
  field(FormatInt("%i.", CurrentFieldState().pageNumber));
  line += "\r\n";
  for (int l = 0; l < 3; ++l) w.current[l] = 0;
  DWORD written = 0;
  if (!WriteFile(g_contents.file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr) || written != line.size()) {
    // A work file that cannot be written gives no contents; the list itself is whole.
    CloseHandle(g_contents.file);
    g_contents.file = INVALID_HANDLE_VALUE;
    HibaNaplo(0, FileWriteFailureText(g_contents.path, GetLastError()).c_str());
  }
}

void DeviceContentsDraw() {
  if (!S().deviceContents || g_contents.file == INVALID_HANDLE_VALUE || !ListRunGoesOn()) return;
  ProgressStatusText(ModuleString(187, cp1250::FromUtf8("Készülék tartalomjegyzék készítése").c_str(), 256).c_str());
  CloseHandle(g_contents.file);
  g_contents.file = CreateFileA(g_contents.path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
  if (g_contents.file == INVALID_HANDLE_VALUE) return;
  g_contents.filled = g_contents.at = 0;
  static constexpr size_t kLengths[9] = {37, 37, 37, 4, 21, 21, 21, 37, 8};
  static constexpr double kColumns[9] = {0, 62, 124, 186, 198, 238, 278, 318, 383};
  static constexpr int kLabels[9] = {43, 44, 45, 46, 47, 48, 49, 50, 179};
  double rowHeight = CellFlow().usableHeight;
  bool titled = false;
  std::string field;
  while (ListRunGoesOn()) {
    const char end = ContentsFieldRead(field, 64, '#');
    if (field != "Type:") {
      if (end == 0) break;
      continue;
    }
    std::string row[9];
    bool whole = true;
    for (int k = 0; k < 9 && whole; ++k) whole = ContentsFieldRead(row[k], kLengths[k], k < 8 ? '#' : '\n') != 0 || k == 8;
    if (!whole) break;
    if (ReserveListCell(rowHeight, PageWidth()) == 2) {
      if (!ListRunGoesOn()) break;
      const double y = kListTopOrigin;
      Line(ThinLine(), 0, y - 20, 395, y - 20);
      for (int k = 0; k < 9; ++k) ListText(2, kColumns[k], y - 15, ListLabel(kLabels[k]));
      if (!titled) {
        ListText(7, 150, y - 5, ListLabel(52));
        AppendAutoTitleName(ListLabel(52));
        titled = true;
      }
      rowHeight = 3.5;
      CellFlow().rowHeight = 3.5;
      CellFlow().top = 24;
    }
    const double y = kListTopOrigin - CellFlow().top;
    if (!row[0].empty()) ListText(3, kColumns[0], y, row[0]);
    if (!row[1].empty()) ListText(3, kColumns[1], y, row[1]);
    if (!row[2].empty())
      for (int k = 2; k <= 6; ++k) ListText(3, kColumns[k], y, row[k]);
    ListText(3, kColumns[7], y, row[7]);
    ListText(3, kColumns[8], y, row[8]);
  }
}

void ContentsFileClose() {
  if (g_contents.file != INVALID_HANDLE_VALUE) CloseHandle(g_contents.file);
  g_contents.file = INVALID_HANDLE_VALUE;
  if (!g_contents.path.empty()) DeleteFileA(g_contents.path.c_str());
}

void DeviceTypeCell(int index) {
  if (index >= 0 && ListRunGoesOn()) {
    g_cell = DeviceCellState{};
    g_cell.unit = W().unit;
    g_cell.type = W().element[3];
    g_cell.materials = std::clamp(W().nominalCount, 0, 128);
    DeviceCellHeader();
    if (ListRunGoesOn()) ContentsLineWrite();
    if (ListRunGoesOn()) FunctionDiagramDraw();
    if (ListRunGoesOn()) DeviceSymbolRowsDraw();
    if (ListRunGoesOn()) LayoutPicturesDraw();
    if (ListRunGoesOn()) ReserveListCell(g_cell.remaining, PageWidth());
  }
  if (ListRunGoesOn()) PageProgressAdvance(1);
}

void DeviceListStep() {
  const std::string text = ModuleString(166, cp1250::FromUtf8("Készüléklista készítése").c_str(), 256);
  ProgressInfoText(text.c_str());
  HibaNaplo(0, ("       " + text).c_str());
  StartDrawnList(kDrawnDevices);
  ClearMarkerContextList();
  const bool contents = ContentsFileCreate() == 0;
  DeviceCatalogueWalk(DeviceTypeCell);
  if (contents) DeviceContentsDraw();
  ContentsFileClose();
  DrawnListEnd();
}
