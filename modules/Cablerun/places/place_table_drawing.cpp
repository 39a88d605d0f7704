// The mounting-place table drawn from its layout.
#include "places/place_table_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "base/cablerun_module_state.h"
#include "cp1250.h"
#include "drawing_settings_record.h"
#include "frame/geometry.h"
#include "frame/module_shell.h"
#include "base/place_element.h"
#include "record_api.h"
#include "stores/project_state.h"
#include "text_measure.h"
#include "volmarkmain.h"
#include "work_area.h"

using namespace modulekit;

namespace {

constexpr int kColumns = 7;
constexpr int kMostGroups = 10;
// The flag that shows column 1..7 (0: always shown) and the one of the line after it.
constexpr uint16_t kShownFlag[kColumns] = {0x0001, 0x0004, 0, 0, 0x0040, 0x0100, 0x0400};
constexpr uint16_t kSeparatorFlag[kColumns] = {0x0002, 0x0008, 0x0010, 0x0020, 0x0080, 0x0200, 0};
const BrushAttrib kFrameFill{3, 0, 0, 0};

// The title: the plan's text 2, taken once, its default until then.
const std::string& TitleText() {
  static std::string title;
  static bool loaded = false;
  if (!loaded) {
    loaded = true;
    char text[22] = "";
    PlanString(2, text, sizeof text);
    title = text[0] ? text : "Szereléshelyek:....."_cp.c_str();
  }
  return title;
}

DrawingSettings* Settings() {
  ApplDllVezMu* host = ModuleHost();
  return host ? host->DrawingSettingsRecord : nullptr;
}

template <size_t N>
std::string Field(const char (&text)[N]) {
  return std::string(text, strnlen(text, N));
}

double Width(TextAttrib attrib, const std::string& text) {
  if (text.empty()) return 0;
  return TxtBefHosszUserKiszamol(&attrib, text.c_str(), static_cast<int32_t>(text.size()));
}

void Line(const LineAttrib& attrib, double x1, double y1, double x2, double y2) {
  const double points[4] = {x1, y1, x2, y2};
  SetLine(&attrib, 2, points);
  record_write(REC_POLYLINE);
}

bool HasBadge(const PlaceEntry& e) { return (e.data.graphics.labelFlags & 0x0001) != 0; }

// The places a layout lists, in the order of the place table.
std::vector<int32_t> ListedPlaces(const TableGrafikRecord& layout, int32_t page) {
  std::vector<int32_t> listed;
  const PlaceEntryArray& t = PlaceTable();
  for (int32_t i = 0; i < t.count; ++i) {
    const PlaceEntry& e = t.entries[i];
    if ((layout.layoutFlags & 0x08) || ((layout.layoutFlags & 0x04) && e.page > 0) ||
        (e.page > 0 && e.page == page))
      listed.push_back(i);
  }
  return listed;
}

}  // namespace

std::string TablePlaceCellText(int32_t entry, int32_t column) {
  const PlaceEntryArray& t = PlaceTable();
  if (entry < 0 || entry >= t.count) return {};
  const PlaceEntry& e = t.entries[entry];
  const PlaceData& d = e.data.data;
  char text[160] = "";
  switch (column) {
    case 1: return HasBadge(e) ? Field(e.data.graphics.labelText) : std::string();
    case 2: return Field(d.installation);
    case 3: return Field(d.location);
    case 4: return Field(d.description);
    case 5:
      if (e.page <= 0) return "-";
      std::snprintf(text, sizeof text, "%i.%s", e.page, CablerunModule().pageText);
      return text;
    case 6: return d.symbolShown < 1 ? std::string("-") : Field(d.symbolName);
    case 7: {
      if (d.symbolShown < 1) return "-";
      const DrawingSettings* s = Settings();
      const std::string unit = s ? Field(s->UnitText) : std::string("mm");
      std::snprintf(text, sizeof text, "%.0fx%.0fx%.0f [%s]", d.sizeX, d.sizeY, d.sizeZ, unit.c_str());
      return text;
    }
    default: return {};
  }
}

void ListMountingPlaces(bool measure, bool preview, TableGrafikRecord layout, int32_t page, double scale,
                        double size[2]) {
  const std::string& title = TitleText();
  if (!(scale > 0)) scale = 1.0;
  DrawingSettings* settings = Settings();
  const double keptScale = settings ? settings->DrawingScale : 1.0;
  if (settings) settings->DrawingScale = scale;

  const std::vector<int32_t> listed = ListedPlaces(layout, page);
  const int32_t n = static_cast<int32_t>(listed.size());
  bool shown[kColumns];
  for (int c = 0; c < kColumns; ++c) shown[c] = kShownFlag[c] == 0 || (layout.columnFlags & kShownFlag[c]);
  if (shown[0]) shown[0] = std::any_of(listed.begin(), listed.end(), [](int32_t i) { return HasBadge(PlaceTable().entries[i]); });

  // Groups and rows.
  const double rowHeight = layout.rowHeight;
  const bool automaticCount = layout.layoutFlags & 0x01;
  const int32_t fixedCount = std::clamp<int32_t>(layout.groupCount, 1, kMostGroups);
  int32_t groups = 1, rows = n;
  if (automaticCount) {
    const double paperHeight = settings ? settings->PaperHeight : 297;
    const double margin = CurrentFieldState().pageNumber <= 1 ? 65 : 38;
    rows = rowHeight > 0 ? static_cast<int32_t>((paperHeight - margin) / rowHeight) : 1;
    rows = std::max(rows, 1);
    if (rows < n) {
      groups = (n - 1) / rows + 1;
      if (groups > kMostGroups) {
        groups = kMostGroups;
        rows = (n + kMostGroups - 1) / kMostGroups;
      }
    } else {
      groups = 1;
      rows = n;
    }
  } else {
    groups = fixedCount;
    rows = (n + groups - 1) / groups;
  }
  bool cut = false;
  if (preview) {
    const int32_t limit = automaticCount || layout.groupCount < 2 ? 7 : 7 * fixedCount;
    if (rows > limit) {
      rows = limit;
      cut = true;
    }
  }
  // The rows of group k.
  const auto groupRows = [&](int32_t k) { return std::clamp(n - k * rows, 0, rows); };
  const auto cellText = [&](int32_t k, int32_t row, int c) {
    if (cut && row == groupRows(k) - 1) return std::string("-");
    return TablePlaceCellText(listed[static_cast<size_t>(k * rows + row)], c + 1);
  };

  // Column widths.
  double widths[kMostGroups][kColumns] = {};
  if (layout.layoutFlags & 0x02) {
    for (int32_t k = 0; k < groups; ++k) {
      for (int32_t row = 0; row < groupRows(k); ++row)
        for (int c = 0; c < kColumns; ++c)
          if (shown[c]) widths[k][c] = std::max(widths[k][c], Width(layout.cellText, cellText(k, row, c)));
      for (int c = 0; c < kColumns; ++c)
        if (shown[c]) widths[k][c] += rowHeight * 0.5 / scale;
    }
  } else {
    for (int32_t k = 0; k < groups; ++k)
      for (int c = 0; c < kColumns; ++c) widths[k][c] = shown[c] ? layout.columnWidths[c] / scale : 0;
  }
  double groupWidth[kMostGroups] = {};
  for (int32_t k = 0; k < groups; ++k)
    for (int c = 0; c < kColumns; ++c) groupWidth[k] += widths[k][c];
  const double titleHeight = layout.titleRowHeight / scale;
  if (groups == 1) groupWidth[0] = std::max(groupWidth[0], Width(layout.titleText, title) + titleHeight);

  double width = 0;
  for (int32_t k = 0; k < groups; ++k) width += groupWidth[k];
  const double row = rowHeight / scale;
  const double height = rows * row + titleHeight;
  size[0] = width;
  size[1] = -height;
  if (settings) settings->DrawingScale = keptScale;
  if (measure) return;

  // The frame, filled first when the layout says so, the title row.
  const double frame[10] = {0, 0, 0, -height, width, -height, width, 0, 0, 0};
  if (layout.layoutFlags & 0x80) {
    SetBrush(&kFrameFill);
    SetLine(&layout.frameLine, 5, frame);
    record_write(REC_FILLED_POLYLINE);
  }
  SetLine(&layout.frameLine, 5, frame);
  record_write(REC_POLYLINE);
  Line(layout.frameLine, 0, -titleHeight, width, -titleHeight);
  TextAttrib titleText = layout.titleText;
  titleText.alignment = 4;
  TextRecordWrite(&titleText, width * 0.5, -titleHeight * 0.5, 0, 0, title.c_str());
  TextAttrib cell = layout.cellText;
  cell.alignment = 3;
  TextAttrib label = cell;
  label.alignment = 4;

  const double top = -titleHeight, bottom = top - rows * row;
  double x = 0;
  for (int32_t k = 0; k < groups; ++k) {
    if (k >= 1) Line(layout.frameLine, x, top, x, bottom);
    double left[kColumns];
    double at = x;
    for (int c = 0; c < kColumns; ++c) {
      left[c] = at;
      at += widths[k][c];
      if (c < kColumns - 1 && shown[c] && (layout.columnFlags & kSeparatorFlag[c]))
        Line(layout.rowLine, at, top, at, bottom);
    }
    const int32_t count = groupRows(k);
    for (int32_t r = 0; r < count; ++r) {
      const double y = top - r * row, middle = y - row * 0.5;
      if (r >= 1) Line(layout.rowLine, x, y, x + groupWidth[k], y);
      if (shown[0]) {
        const bool dash = cut && r == count - 1;
        const PlaceEntry& e = PlaceTable().entries[listed[static_cast<size_t>(k * rows + r)]];
        if (dash || HasBadge(e))
          TextRecordWrite(&label, left[0] + widths[k][0] * 0.5, middle, 0, 0, cellText(k, r, 0).c_str());
      }
      for (int c = 1; c < kColumns; ++c)
        if (shown[c]) TextRecordWrite(&cell, left[c] + row * 0.25, middle, 0, 0, cellText(k, r, c).c_str());
    }
    if (count < rows) Line(layout.rowLine, x, top - count * row, x + groupWidth[k], top - count * row);
    x += groupWidth[k];
  }
}
