// The bus-wire and mounting-place stamps drawn into the paste buffer from the field's
// records, their settings in the system state record and the step that places them.
#include "singleline/stamps.h"

#include <algorithm>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "block_dialogs.h"
#include "command_sequencer.h"
#include "db_elem_group.h"
#include "drawing_settings_record.h"
#include "frame/ell.h"
#include "frame/module_shell.h"
#include "message_box.h"
#include "plans/contents_table.h"
#include "point_input.h"
#include "record_api.h"
#include "record_render.h"
#include "rubber_bands.h"
#include "stores/designations.h"
#include "stores/field_records.h"
#include "stores/places.h"
#include "stores/project_records.h"
#include "symbols/symbol_place.h"
#include "singleline/table_drawing.h"
#include "toolbar_state.h"
#include "undo.h"
#include "user_transform.h"
#include "volmarkmain.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace singleline {

namespace {

constexpr int32_t kCommandEnded = 114;
constexpr int kMostColumns = 5;

uint8_t* SystemState() {
  Ell* ell = ModuleEll();
  return ell ? ell->SystemPaths : nullptr;
}

template <size_t N>
std::string Bounded(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

// One row of a stamp: its texts left to right, each with its attribute.
struct StampRow {
  std::vector<std::string> texts;
  std::vector<TextAttrib> attribs;
};

// What differs between the two stamps' tables.
struct StampLook {
  const LineAttrib* frame;
  const LineAttrib* separator;
  TextAttrib head;
  double headerHeight, rowHeight;
  int autoCount, count, autoWidth;
  // The fixed widths of the text columns (0: as wide as the texts), already in drawing
  // units; and whether the last column is the description, which the bus-wire stamp
  // sets apart by a whole row height.
  std::vector<double> fixed;
  bool descriptionApart;
};

void StampDraw(const std::vector<StampRow>& entries, const StampLook& look, size_t textColumns) {
  LegendStampState& st = LegendStamps();
  const double s = TableDrawingScale(), u = look.rowHeight, v = look.headerHeight;
  const int n = static_cast<int>(entries.size());
  int columns = 1, rows = 1;
  ContentsLayout(n, look.autoCount, look.count, TableRowsFit(v, u), &columns, &rows);
  // The widths of each column's texts.
  std::vector<std::vector<double>> widths(static_cast<size_t>(columns), std::vector<double>(textColumns, 0.0));
  std::vector<double> columnWidth(static_cast<size_t>(columns), 0.0);
  for (int k = 0; k < columns; ++k) {
    std::vector<double>& w = widths[static_cast<size_t>(k)];
    for (int i = k * rows; i < std::min(k * rows + rows, n); ++i)
      for (size_t j = 0; j < textColumns; ++j)
        w[j] = std::max(w[j], TableTextLength(entries[i].attribs[j], entries[i].texts[j]));
    for (size_t j = 0; j < textColumns; ++j) {
      const bool last = j + 1 == textColumns;
      if (!look.autoWidth && look.fixed[j] > 0) w[j] = look.fixed[j];
      else w[j] += last && look.descriptionApart ? u : u / s;
      columnWidth[static_cast<size_t>(k)] += w[j];
    }
  }
  const std::string head = st.headLine;
  if (columns == 1) columnWidth[0] = std::max(columnWidth[0], TableTextLength(look.head, head) + u / 2);
  double width = 0;
  for (double w : columnWidth) width += w;
  const double height = (rows * u + v) / s, headerLine = height - v / s;
  st.width = width;
  st.height = height;
  st.columns = columns;
  st.rows = rows;
  if (BaseState* b = ModuleBaseState()) {
    b->PasteFrame[0] = 0.0;
    b->PasteFrame[1] = 0.0;
    b->PasteFrame[2] = width;
    b->PasteFrame[3] = height;
  }
  const double outline[10] = {0, 0, width, 0, width, height, 0, height, 0, 0};
  SetLine(look.frame, 5, outline);
  record_write(REC_POLYLINE);
  TableLineWrite(*look.frame, 0, headerLine, width, headerLine);
  TextAttrib headText = look.head;
  headText.alignment = 4;
  TableTextWrite(headText, width / 2, height - v / (2 * s), head);
  double x = 0;
  for (int k = 0; k < columns; ++k) {
    const std::vector<double>& w = widths[static_cast<size_t>(k)];
    if (k > 0) TableLineWrite(*look.frame, x, 0, x, headerLine);
    double edge = x;
    for (size_t j = 0; j + 1 < textColumns; ++j) {
      edge += w[j];
      TableLineWrite(*look.separator, edge, 0, edge, headerLine);
    }
    const int first = k * rows, last = std::min(first + rows, n);
    for (int i = first; i < last; ++i) {
      const double top = headerLine - (i - first) * u / s;
      if (i > first) TableLineWrite(*look.separator, x, top, x + columnWidth[static_cast<size_t>(k)], top);
      double left = x;
      for (size_t j = 0; j < textColumns; ++j) {
        TextAttrib a = entries[i].attribs[j];
        a.alignment = 3;
        TableTextWrite(a, left + u * 0.25 / s, top - u / (2 * s), entries[i].texts[j]);
        left += w[j];
      }
    }
    // A column shorter than the others is closed under its last row (an empty one under
    // its first row's place).
    const int held = last - first;
    if (held < rows) {
      const double bottom = headerLine - std::max(held, 1) * u / s;
      TableLineWrite(*look.separator, x, bottom, x + columnWidth[static_cast<size_t>(k)], bottom);
    }
    x += columnWidth[static_cast<size_t>(k)];
  }
}

int32_t StampEnd() {
  ProcessClear();
  if (const ApplDllVezMu* host = ModuleHost()) MessageLine(kCommandEnded, host->BaseResourceInstance);
  return 0;
}

// Values the dialogs cannot give are raised to their least.
template <typename T>
void Bounds(T& w) {
  w.headerHeight = std::max(w.headerHeight, 1.0);
  w.rowHeight = std::max(w.rowHeight, 1.0);
  w.descriptionWidth = std::max(w.descriptionWidth, 5.0);
  w.count = static_cast<int16_t>(std::clamp<int>(w.count, 1, kMostColumns));
}

BusWireStampSettings g_ownBusWire{};
MountingStampSettings g_ownMounting{};

}  // namespace

LegendStampState& LegendStamps() {
  static LegendStampState state;
  return state;
}

void StampSettingsLoad() {
  LegendStampState& st = LegendStamps();
  if (const uint8_t* record = SystemState()) {
    std::memcpy(&st.busWire, record + kBusWireStampOffset, sizeof st.busWire);
    std::memcpy(&st.place, record + kMountingStampOffset, sizeof st.place);
  } else {
    st.busWire = g_ownBusWire;
    st.place = g_ownMounting;
  }
  Bounds(st.busWire);
  st.busWire.nameWidth = std::max(st.busWire.nameWidth, 5.0);
  Bounds(st.place);
  st.place.placeWidth = std::max(st.place.placeWidth, 5.0);
}

void StampSettingsStore() {
  const LegendStampState& st = LegendStamps();
  uint8_t* record = SystemState();
  if (!record) {
    g_ownBusWire = st.busWire;
    g_ownMounting = st.place;
    return;
  }
  if (st.mounting) std::memcpy(record + kMountingStampOffset, &st.place, sizeof st.place);
  else std::memcpy(record + kBusWireStampOffset, &st.busWire, sizeof st.busWire);
  record[0] = 1;
}

void BusWireStampBuild() {
  const LegendStampState& st = LegendStamps();
  const BusWireStampSettings& w = st.busWire;
  TablePlotScalesOne scales;
  DrawingDataAdress(0);
  all_grafik_layers_clear();
  SetWriteLayer(ActiveLayerGet());
  const BusWireRecord& r = FieldRecords().busWires;
  // Slot o - 1 holds the bus wire of order number o; the listed ones close up, so that
  // none past the count is lost.
  int slots[kBusWires];
  std::fill(std::begin(slots), std::end(slots), -1);
  for (int i = 0; i < kBusWires; ++i) {
    const int order = r.order[i];
    if (order < 1 || order > kBusWires) continue;
    if (!w.all && Bounded(r.text[i]).empty()) continue;
    slots[order - 1] = i;
  }
  std::vector<StampRow> rows;
  for (int slot : slots) {
    if (slot < 0) continue;
    rows.push_back({{Bounded(r.name[slot]), Bounded(r.text[slot])}, {w.nameText, w.descriptionText}});
  }
  const double s = TableDrawingScale();
  StampLook look{&w.frameLine, &w.separatorLine, w.headText, w.headerHeight, w.rowHeight, w.autoCount,
                 w.count, w.autoWidth, {w.nameWidth, w.descriptionWidth / s}, true};
  StampDraw(rows, look, 2);
  DrawingDataAdress(1);
}

void MountingStampBuild() {
  const LegendStampState& st = LegendStamps();
  const MountingStampSettings& w = st.place;
  TablePlotScalesOne scales;
  DrawingDataAdress(0);
  all_grafik_layers_clear();
  SetWriteLayer(ActiveLayerGet());
  const PlaceStore& places = Places();
  int slots[kPlaceMaximum];
  std::fill(std::begin(slots), std::end(slots), -1);
  const int count = std::min<int>(places.count, static_cast<int>(places.records.size()));
  for (int i = 0; i < count; ++i) {
    const PlaceRecord& p = places.records[static_cast<size_t>(i)];
    if (p.order < 1 || p.order > kPlaceMaximum) continue;
    if (!w.all && !p.planned) continue;
    slots[p.order - 1] = i;
  }
  char fieldPrefix[4] = {}, placePrefix[4] = {};
  AppendFieldPrefix(fieldPrefix);
  AppendPlacePrefix(placePrefix);
  std::vector<StampRow> rows;
  for (int slot : slots) {
    if (slot < 0) continue;
    const PlaceRecord& p = places.records[static_cast<size_t>(slot)];
    const TextAttrib& a = p.planned ? w.usedText : w.unusedText;
    StampRow row;
    if (w.fieldColumn) {
      const int field = std::max<int>(1, p.field);
      std::string name;
      if (field <= kFieldSlots) name = Bounded(ProjectFieldNames().designation[field - 1]);
      row.texts.push_back(std::string(fieldPrefix) + name);
      row.attribs.push_back(a);
    }
    row.texts.push_back(std::string(placePrefix) + Bounded(p.name));
    row.texts.push_back(Bounded(p.description));
    row.attribs.push_back(a);
    row.attribs.push_back(a);
    rows.push_back(row);
  }
  const double s = TableDrawingScale();
  StampLook look{&w.frameLine, &w.separatorLine, w.headText, w.headerHeight, w.rowHeight, w.autoCount,
                 w.count, w.autoWidth, {}, false};
  if (w.fieldColumn) look.fixed.push_back(0.0);
  look.fixed.push_back(w.placeWidth);
  look.fixed.push_back(w.descriptionWidth / s);
  StampDraw(rows, look, w.fieldColumn ? 3 : 2);
  DrawingDataAdress(1);
}

void BusWireStampPreview(HWND dialog, int32_t control) {
  if (control != kStampPreviewControl) return;
  BusWireStampBuild();
  BlokkExamplePaint(dialog, control, 1);
}

void MountingStampPreview(HWND dialog, int32_t control) {
  if (control != kStampPreviewControl) return;
  MountingStampBuild();
  BlokkExamplePaint(dialog, control, 1);
}

int32_t StampPlaceStep() {
  double point[8] = {};
  if (GetPoint(point) == 1) TablePastePlace(point);
  return StampEnd();
}

}  // namespace singleline
