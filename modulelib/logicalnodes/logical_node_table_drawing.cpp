// The logical-node table drawn into the paste buffer from the current settings and rows:
// the columns it needs, the cells of each row (the function's code box, its class, its
// description on up to three lines), and the table made one element and pasted.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "db_elem_group.h"
#include "frame/module_shell.h"
#include "logicalnodes/logical_node_table.h"
#include "output_targets.h"
#include "packed_field.h"
#include "paste_buffer.h"
#include "record_api.h"
#include "record_render.h"
#include "stores/project_state.h"
#include "stores/record_text.h"
#include "symbols/symbol_place.h"
#include "text_measure.h"
#include "undo.h"
#include "user_transform.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace logicalnodes {

namespace {

constexpr int32_t kCentred = 4;
constexpr double kLeastCell = 10.0;
constexpr int32_t kStampFramed = 1;

double TextWidth(const TextAttrib& attrib, const std::string& text) {
  if (text.empty()) return 0.0;
  TextAttrib a = attrib;
  return TxtBefHosszUserKiszamol(&a, text.c_str(), static_cast<int32_t>(text.size()));
}

void LineWrite(const LineAttrib& attrib, double x1, double y1, double x2, double y2) {
  const double points[4] = {x1, y1, x2, y2};
  SetLine(&attrib, 2, points);
  record_write(REC_POLYLINE);
}

void TextWrite(const TextAttrib& attrib, double x, double y, const std::string& text) {
  const size_t n = std::min<size_t>(text.size(), MAX_RECORD_TEXT_CHARS);
  if (n == 0) return;
  const double position[2] = {x, y};
  SetText(&attrib, static_cast<int32_t>(n), position, text.c_str());
  record_write(REC_TEXT);
}

TextAttrib CodeAttrib(bool bold) {
  TextAttrib a{};
  a.bold = bold ? 1 : 0;
  a.alignment = kCentred;
  a.width = 1.75;
  a.height = 4.0;
  return a;
}

bool IsBreak(char c) { return c == ' ' || c == ',' || c == '-' || c == '\\'; }

std::string WithoutTrailingBlank(std::string text) {
  if (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The scan for a split of the description: at each break character the text up to and
// including it is measured, and the scan stops at the first prefix at least `part` wide.
struct SplitScan {
  size_t split = std::string::npos;  // the first character of the next line
  int breaks = 0;                    // break characters met
  bool stopped = false;
  double prefix = 0;                 // the last prefix measured
};

SplitScan ScanForSplit(const TextAttrib& attrib, const std::string& text, double part) {
  SplitScan s;
  size_t firstBreak = std::string::npos;
  for (size_t i = 0; i < text.size(); ++i) {
    if (!IsBreak(text[i])) continue;
    ++s.breaks;
    if (firstBreak == std::string::npos) firstBreak = i + 1;
    s.prefix = TextWidth(attrib, text.substr(0, i + 1));
    if (s.prefix >= part) {
      s.stopped = true;
      if (s.breaks >= 2) s.split = i + 1;
      break;
    }
  }
  if (s.breaks == 1) s.split = firstBreak;
  return s;
}

struct TableColumn {
  int32_t first = 0, end = 0;  // entries [first, end)
  double box = 0, description = 0, nodeClass = 0, width = 0;
};

double UsableHeight(const LnodeTableAtribb& s) {
  const ApplDllVezMu* host = ModuleHost();
  const int32_t page = CurrentFieldState().pageNumber;
  const double head = PackedGet(s, &LnodeTableAtribb::headSize);
  const StampAreaRecord* stamp = host ? host->StampArea : nullptr;
  const BaseState* state = ModuleBaseState();
  if (stamp && state && (stamp->Flags & kStampFramed)) {
    const double reserve = page > 1 ? stamp->FollowY : stamp->FirstY;
    return state->DrawingExtent[3] - state->DrawingExtent[1] - 20 - head - reserve;
  }
  return 240 - head + (page > 1 ? 27 : 0);
}

// The columns of the table and the entries each holds.
std::vector<TableColumn> ColumnsOf(const LnodeTableAtribb& s, int32_t n, int32_t& rows) {
  const double rs = PackedGet(s, &LnodeTableAtribb::rowSize);
  const bool automatic = PackedGet(s, &LnodeTableAtribb::columnsAutomatic) == 1;
  const double u = automatic ? UsableHeight(s) : 0.0;
  int32_t c = PackedGet(s, &LnodeTableAtribb::columnCount);
  const auto rowsFor = [n](int32_t columns) {
    if (columns < 2) return n;
    int32_t r = n / columns;
    if (columns * r < n) ++r;
    return r;
  };
  if (automatic) {
    c = u > 0 ? static_cast<int32_t>(std::floor(n * rs / u)) : n;
    if (c * u <= n * rs) ++c;
  }
  c = std::max(c, 1);
  rows = rowsFor(c);
  if (automatic && u <= rows * rs) rows = rowsFor(++c);
  std::vector<TableColumn> columns;
  for (int32_t k = 0; k < c; ++k) {
    TableColumn column;
    column.first = std::min(k * rows, n);
    column.end = std::min(k * rows + rows, n);
    // The first column stands even without entries; the distribution ends at the
    // column that reaches the last entry.
    if (k > 0 && column.first >= column.end) break;
    columns.push_back(column);
    if (column.end >= n) break;
  }
  return columns;
}

}  // namespace

double DrawFunctionBox(const LogicalNodeTableEntry& entry, double x, double y, bool draw) {
  const TextAttrib codeAttrib = CodeAttrib(true), textAttrib = CodeAttrib(false);
  const std::string code = RecordTextOf(entry.ANSICode), codeText = RecordTextOf(entry.ANSIText);
  const double w1 = std::floor(TextWidth(codeAttrib, code)) + 1;
  double width = 0;
  if (codeText.empty()) {
    width = std::max(w1 + 2, kLeastCell);
    if (draw) TextWrite(codeAttrib, x + width / 2, y, code);
  } else {
    const double w2 = std::floor(TextWidth(textAttrib, codeText)) + 1;
    width = std::max(std::max(w1, w2) + 2, kLeastCell);
    if (draw) {
      LineWrite(LineAttrib{0, 0, 0}, x + 1, y, x + width - 1, y);
      TextWrite(textAttrib, x + width / 2, y + 2.5, codeText);
      TextWrite(codeAttrib, x + width / 2, y - 2.5, code);
    }
  }
  if (draw) {
    const double box[10] = {x, y - 5, x + width, y - 5, x + width, y + 5, x, y + 5, x, y - 5};
    const LineAttrib line{0, 0, 2};
    SetLine(&line, 5, box);
    record_write(REC_POLYLINE);
  }
  return width;
}

double DrawLogicalNodeClass(const LnodeTableAtribb& settings, const LogicalNodeTableEntry& entry, double x, double y,
                            bool draw) {
  const std::string nodeClass = RecordTextOf(entry.IEClNode);
  if (nodeClass.empty()) return 0.0;
  const TextAttrib attrib = settings.rowAttrib;
  if (draw) TextWrite(attrib, x, y, nodeClass);
  return TextWidth(attrib, nodeClass);
}

double DrawFunctionDescription(const LnodeTableAtribb& settings, const LogicalNodeTableEntry& entry, double x,
                               double y, bool draw) {
  const TextAttrib attrib = settings.rowAttrib;
  const std::string text = RecordTextOf(entry.Text);
  const double whole = TextWidth(attrib, text), th = attrib.height;
  const int32_t lines = PackedGet(settings, &LnodeTableAtribb::descriptionLines);
  if (lines <= 1 || text.empty()) {
    if (draw) TextWrite(attrib, x, y, text);
    return whole;
  }
  const SplitScan scan = ScanForSplit(attrib, text, whole / lines);
  if (scan.split == std::string::npos) {
    if (draw) TextWrite(attrib, x, y, text);
    return scan.stopped && scan.breaks >= 2 ? scan.prefix : whole;
  }
  const std::string first = WithoutTrailingBlank(text.substr(0, scan.split)), rest = text.substr(scan.split);
  if (lines == 2) {
    if (draw) {
      TextWrite(attrib, x, y + th / 2, first);
      TextWrite(attrib, x, y - th / 2, rest);
    }
    if (scan.breaks == 1) return std::max(TextWidth(attrib, rest), scan.stopped ? scan.prefix : whole);
    return scan.prefix;
  }
  // Three lines: the second split after the last break character among the next
  // `split` characters, none when the text ends within them.
  size_t second = std::string::npos;
  if (scan.split + scan.split < text.size())
    for (size_t i = scan.split; i < scan.split + scan.split; ++i)
      if (IsBreak(text[i])) second = i + 1;
  if (second == std::string::npos) {
    if (draw) {
      TextWrite(attrib, x, y + th / 2, first);
      TextWrite(attrib, x, y - th / 2, rest);
    }
    if (scan.breaks == 1) return TextWidth(attrib, rest);
    return scan.stopped ? scan.prefix : whole;
  }
  if (draw) {
    TextWrite(attrib, x, y + 0.85 * th, first);
    TextWrite(attrib, x, y, WithoutTrailingBlank(text.substr(scan.split, second - scan.split)));
    TextWrite(attrib, x, y - 0.85 * th, text.substr(second));
  }
  return scan.stopped ? scan.prefix : whole;
}

void BuildLogicalNodeTable() {
  LogicalNodeTableRun& run = LogicalNodeTableLastRun();
  const LnodeTableAtribb s = LogicalNodeTableState().current;
  const int32_t n = std::clamp(run.data.count, 0, kLogicalNodeTableMostEntries);
  DrawingDataAdress(0);
  all_grafik_layers_clear();
  SetWriteLayer(ActiveLayerGet());
  SetWriteGrafikType(kLogicalNodeTableType);
  const double hs = s.headSize, rs = s.rowSize;
  const bool classShown = s.classColumn == 1, centred = s.boxCentred == 1;
  int32_t rows = 0;
  std::vector<TableColumn> columns = ColumnsOf(s, n, rows);
  const double height = rows * rs + hs;
  for (TableColumn& c : columns) {
    double box = 0, description = 0, nodeClass = 0;
    for (int32_t i = c.first; i < c.end; ++i) {
      const LogicalNodeTableEntry& e = run.data.entries[i];
      box = std::max(box, DrawFunctionBox(e, 0, 0, false));
      description = std::max(description, DrawFunctionDescription(s, e, 0, 0, false));
      nodeClass = std::max(nodeClass, DrawLogicalNodeClass(s, e, 0, 0, false));
    }
    c.box = std::max(kLeastCell, box);
    c.description = s.descriptionAutomatic == 1 ? std::max(kLeastCell, description) : s.descriptionWidth;
    c.nodeClass = std::max(kLeastCell, nodeClass);
    c.width = classShown ? c.box + c.nodeClass + c.description + 12 : c.box + c.description + 8;
  }
  double width = 0;
  for (const TableColumn& c : columns) width += c.width;
  // The header stands level whatever direction its attributes give the texts.
  TextAttrib headerAttrib = s.headerAttrib;
  headerAttrib.alignment = kCentred;
  headerAttrib.angle = 0.0;
  const std::string header = RecordTextOf(s.header);
  const double headerWidth = TextWidth(headerAttrib, header) + 4;
  if (headerWidth > width) {
    columns[0].description += headerWidth - width;
    columns[0].width += headerWidth - width;
    width = headerWidth;
  }

  const LineAttrib frame = s.frameLine, rowLine = s.rowLine;
  const double rectangle[10] = {0, 0, width, 0, width, height, 0, height, 0, 0};
  SetLine(&frame, 5, rectangle);
  record_write(REC_POLYLINE);
  double x = 0;
  for (size_t k = 0; k + 1 < columns.size(); ++k) {
    x += columns[k].width;
    LineWrite(frame, x, 0, x, height - hs);
  }
  LineWrite(frame, 0, height - hs, width, height - hs);
  TextWrite(headerAttrib, width / 2, height - hs / 2, header);
  for (int32_t i = 1; i < rows; ++i) LineWrite(rowLine, 0, height - hs - i * rs, width, height - hs - i * rs);
  x = 0;
  for (const TableColumn& c : columns) {
    if (x + c.box + 4 > width) break;
    LineWrite(rowLine, x + c.box + 4, 0, x + c.box + 4, height - hs);
    if (classShown) LineWrite(rowLine, x + c.box + c.nodeClass + 8, 0, x + c.box + c.nodeClass + 8, height - hs);
    for (int32_t i = c.first; i < c.end; ++i) {
      const LogicalNodeTableEntry& e = run.data.entries[i];
      const double y = height - hs - rs / 2 - (i - c.first) * rs;
      const double boxX = centred ? x + (c.box + 4 - DrawFunctionBox(e, 0, 0, false)) / 2 : x + 2;
      DrawFunctionBox(e, boxX, y, true);
      if (classShown) DrawLogicalNodeClass(s, e, x + c.box + 6, y, true);
      DrawFunctionDescription(s, e, classShown ? x + c.box + c.nodeClass + 10 : x + c.box + 6, y, true);
    }
    x += c.width;
  }
  run.width = width;
  run.height = height;
  if (ModuleBaseState()) {
    BaseState* state = ModuleBaseState();
    state->PasteFrame[0] = 0.0;
    state->PasteFrame[1] = 0.0;
    state->PasteFrame[2] = width;
    state->PasteFrame[3] = height;
  }
  DrawingDataAdress(1);
}

void PlaceLogicalNodeTable(int32_t layer, double x, double y, double angle, bool screen) {
  LogicalNodeTableRun& run = LogicalNodeTableLastRun();
  const LnodeTableAtribb& settings = LogicalNodeTableState().current;
  const int32_t n = std::clamp(run.data.count, 0, kLogicalNodeTableMostEntries);
  DrawingDataAdress(0);
  DbElemHeaderReset();
  JellDataAppend(kLogicalNodeTableSettingsItem, reinterpret_cast<const uint8_t*>(&settings), sizeof settings);
  std::vector<uint8_t> data(sizeof(int32_t) + sizeof(LogicalNodeTableEntry) * static_cast<size_t>(n));
  std::memcpy(data.data(), &n, sizeof n);
  std::memcpy(data.data() + sizeof n, run.data.entries, sizeof(LogicalNodeTableEntry) * static_cast<size_t>(n));
  // An item that no longer fits beside the settings is left out: the table then counts
  // as changed at the next run.
  JellDataAppend(kLogicalNodeTableDataItem, data.data(), static_cast<int32_t>(data.size()));
  const double frame[4] = {0, 0, run.width, run.height};
  const double reference[3] = {0, 0, 0};
  DbElemFrameSet(frame, reference);
  DbElemNamesSet(kLogicalNodeTableName, "", "");
  RecordsToDbElem(kLogicalNodeTableType);
  CommandTypeChange();
  PastePlaceElementAt(layer, x, y, angle, screen);
}

}  // namespace logicalnodes
