#include "gost_cables.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "chart_generation.h"
#include "fittingplans/fitting_plans.h"
#include "frame/geometry.h"
#include "gost_layout.h"
#include "moduleentry/progress_dialogs.h"
#include "record_api.h"
#include "shape_draw.h"
#include "settings/change_state_box.h"
#include "stores/cable_file.h"
#include "stores/designations.h"
#include "stores/project_records.h"
#include "text_measure.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

// Settings record blocks of the cable journal.
constexpr int kJournalLines = 2976;
constexpr int kNameText = 3064, kEndsText = 3116, kCountText = 3168, kLabelText = 3220, kCoreText = 3324;
constexpr int kNewCableMarking = 5346;
// The outline of the change-state band and of the field-connection heading.
constexpr int kBandLine = 4913;
constexpr int kFieldHeadingFill = 4925, kFieldHeadingText = 4941,
              kFieldNameText = 4993;
// The fixed width of the journal and of its header when it is drawn.
constexpr double kJournalWidth = 185;
// The record's two label texts.
constexpr size_t kCableLabel1 = 822, kCableLabel2 = 847, kCableLabelSize = 25;

CoreLabel g_labels[kCoreLabelCount];

std::string Bounded(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

CableRecord& Cable() { return Cables().record; }

int CoreCount() { return std::clamp<int>(Cable().coreCount, 0, kCableCoresMaximum); }

bool Connected(int core) { return core < CoreCount() && Cable().core[core].inUse != 0; }

// A label text of the record at its stored offset.
std::string RecordText(size_t offset, size_t size) {
  return Bounded(reinterpret_cast<const char*>(&Cable()) + offset, size);
}

double Width(TextAttrib attrib, const std::string& text) {
  return TxtBefHosszUserKiszamol(&attrib, text.c_str(), static_cast<int32_t>(text.size()));
}

// The column borders from the table's left edge: brand, type, from and to, cores, used
// cores; the core markings take the rest of the table.
std::vector<double> CableBorders(double left) {
  const GostLayout& l = GostLayoutState();
  std::vector<double> out{left + l.column1};
  for (double w : l.cableColumns) out.push_back(out.back() + w);
  return out;
}

// The texts of the core markings: each connected core's label, or its number in braces
// when it has none, with "," when the next core is connected too.
struct CoreText {
  std::string text;
  bool missing;
};
std::vector<CoreText> CoreTexts() {
  std::vector<CoreText> out;
  for (int c = 0; c < CoreCount(); ++c) {
    if (!Connected(c)) continue;
    const CoreLabel& label = g_labels[c];
    CoreText t{Bounded(label.text, sizeof label.text), label.missing != 0};
    if (t.missing || t.text.empty()) {
      char number[16];
      std::snprintf(number, sizeof number, "{%i}", c + 1);
      t = {number, true};
    }
    if (c + 1 < CoreCount() && Connected(c + 1)) t.text += ",";
    out.push_back(t);
  }
  return out;
}

// The cell text with the cell's attributes, its alignment kept to the horizontal part:
// centred, at the right border or at the left border.
void CellText(int attribOffset, double left, double right, double y, const std::string& text) {
  TextAttrib attrib = ChartSettingBlock<TextAttrib>(attribOffset);
  const int configured = attrib.alignment;
  double x = left + 1;
  attrib.alignment = 3;
  if (configured == 1 || configured == 4 || configured == 7) {
    attrib.alignment = 4;
    x = (left + right) / 2;
  } else if (configured == 2 || configured == 5 || configured == 8) {
    attrib.alignment = 5;
    x = right - 1;
  }
  TextRecordWrite(&attrib, x, y, 0.0, 0, text.c_str());
}

// The band of the cable's change state behind its row, when the new-cable marking shows
// that state's band.
void ChangeStateBand(double top) {
  if (!ChartSetting(kNewCableMarking)) return;
  const int state = Cable().zero78;
  if (state >= settings::kChangeStateMarkCount) return;
  const uint32_t flags = static_cast<uint32_t>(ChartSetting(settings::kCableMarkTable.optionOffset));
  if (!(flags & settings::kMarkFillBits[state])) return;
  ChartFilledRectangle(kBandLine, ChartSettingBlock<BrushAttrib>(settings::kCableMarkTable.marks[state].fill),
                  GostTableLeft(), top, GostTableWidth(), 8);
}

}  // namespace

CoreLabel* CoreLabels() { return g_labels; }

void ChartFilledRectangle(int lineOffset, const BrushAttrib& brush, double left, double top, double width,
                          double height) {
  const LineAttrib outline = ChartSettingBlock<LineAttrib>(lineOffset);
  const double points[10] = {left, top, left + width, top, left + width, top - height, left, top - height, left, top};
  SetLine(&outline, 5, points);
  SetBrush(&brush);
  record_write(REC_FILLED_POLYLINE);
  if (ProgressOption(kOptionShowPages)) FillLineDraw(3);
}

void CoreLabelsCollect() {
  std::memset(g_labels, 0, sizeof g_labels);
  const uint8_t* settings = ChartSettings();
  const int field = settings ? settings[13] : 0;
  for (int c = 0; c < CoreCount(); ++c) {
    if (!Connected(c)) continue;
    char text[260] = "";
    const int found = fittingplans::GetCableCorePotencial(field, -1, -1, c, text, 1);
    if (found) std::snprintf(g_labels[c].text, sizeof g_labels[c].text, "%s", text);
    else g_labels[c].missing = 1;
  }
}

void CoreLabelsClear() {
  std::memset(g_labels, 0, sizeof g_labels);
  for (CableCore& core : Cable().core) core.inUse = 0;
}

void DrawCableTableHeader() {
  const GostLayout& l = GostLayoutState();
  if (l.templateFound) return;
  const double left = GostTableLeft(), top = GostHeaderTop(), bottom = GostHeaderBottom(), y0 = bottom + 7.5;
  const std::vector<double> b = CableBorders(left);
  GostCaption((left + b[0]) / 2, y0 + 2.5, "Марка");
  GostCaption((left + b[0]) / 2, y0 - 2.5, "кабеля");
  GostCaption((b[0] + b[1]) / 2, y0 + 2.5, "Тип");
  GostCaption((b[0] + b[1]) / 2, y0 - 2.5, "кабеля");
  GostCaption((b[1] + b[2]) / 2, y0, "Откуда/куда");
  GostCaption((b[2] + b[3]) / 2, y0 + 5, "Кол-во и");
  GostCaption((b[2] + b[3]) / 2, y0, "сечение");
  GostCaption((b[2] + b[3]) / 2, y0 - 5, "жил");
  GostCaption((b[3] + b[4]) / 2, y0 + 5, "Кол-ва");
  GostCaption((b[3] + b[4]) / 2, y0, "заняты");
  GostCaption((b[3] + b[4]) / 2, y0 - 5, "х");
  GostCaption((b[4] + left + kJournalWidth) / 2, y0, "Маркировка жилы");
  for (double x : b) GostLine(kJournalLines, x, top, x, bottom);
  GostBlockBottom(kJournalLines, bottom, l.headerHeight);
}

int GostCoreLineCount() {
  const GostLayout& l = GostLayoutState();
  const GostPageGeometry g = GostPage();
  double room = (g.width - 5 - 5 - g.blockWidth - 1) * 0.5 - (l.column1 + 1);
  for (double w : l.cableColumns) room -= w;
  const TextAttrib attrib = ChartSettingBlock<TextAttrib>(kCoreText);
  int lines = 2;
  double used = -1;  // below 0: nothing on the line yet
  for (const CoreText& t : CoreTexts()) {
    const double w = Width(attrib, t.text);
    if (used >= 0 && used + 1 + w > room) {
      lines += 2;
      used = -1;
    }
    used = used < 0 ? w : used + 1 + w;
  }
  return lines;
}

void DrawTableRows(int /*number*/, const std::string& fromText, const std::string& toText) {
  GostLayout& l = GostLayoutState();
  const double left = GostTableLeft(), right = left + GostTableWidth(), bottom = GostHeaderBottom();
  const double top = bottom - 2.0 * l.row, line1 = top - 2, line2 = line1 - 4;
  const std::vector<double> b = CableBorders(left);
  ChangeStateBand(top);
  char used[16];
  int connected = 0;
  for (int c = 0; c < CoreCount(); ++c) connected += Connected(c) ? 1 : 0;
  std::snprintf(used, sizeof used, "%i", connected);
  CellText(kNameText, left, b[0], line1, RecordText(offsetof(CableRecord, fieldText), sizeof Cable().fieldText));
  CellText(kLabelText, b[0], b[1], line1, RecordText(kCableLabel1, kCableLabelSize));
  CellText(kEndsText, b[1], b[2], line1, fromText);
  CellText(kEndsText, b[1], b[2], line2, toText);
  CellText(kLabelText, b[2], b[3], line1, RecordText(kCableLabel2, kCableLabelSize));
  CellText(kCountText, b[3], b[4], line1, used);
  // The core markings one after the other, a new line where the next would pass the
  // table's edge; a core without a label in colour 2.
  const TextAttrib cores = ChartSettingBlock<TextAttrib>(kCoreText);
  double x = b[4] + 1, y = line1;
  bool wrapped = false;
  for (const CoreText& t : CoreTexts()) {
    TextAttrib a = cores;
    a.alignment = 3;
    if (t.missing) a.color = 2;
    const double w = Width(a, t.text);
    if (x > b[4] + 1 && x + w > right) {
      y = bottom - 2.0 * (l.row + 3);
      l.row += 2;
      x = b[4] + 1;
      wrapped = true;
    }
    TextRecordWrite(&a, x, y, 0.0, 0, t.text.c_str());
    x += w + 1;
  }
  if (!wrapped) l.row += 2;
  l.row += 2;
  const double rowBottom = bottom - 2.0 * l.row;
  for (double border : b) GostLine(kJournalLines, border, top, border, rowBottom);
  GostBlockBottom(kJournalLines, rowBottom, top - rowBottom);
}

void GostFieldCableHeading(const std::string& text, int fieldIndex) {
  GostLayout& l = GostLayoutState();
  const GostPageGeometry g = GostPage();
  // The header's fixed height counts here even under a template's header frame.
  const double top = g.height + g.y - 5 - 15 - 2.0 * l.row;
  const double left = GostTableLeft(), width = GostTableWidth();
  ChartFilledRectangle(kBandLine, ChartSettingBlock<BrushAttrib>(kFieldHeadingFill), left, top, width, 8);
  GostLine(kBandLine, left, top, left + width, top);
  GostLine(kBandLine, left, top - 8, left + width, top - 8);
  TextAttrib heading = ChartSettingBlock<TextAttrib>(kNameText);
  heading.alignment = 3;
  TextRecordWrite(&heading, left + 1, top - 4, 0.0, 0, text.c_str());
  const double headingWidth = Width(ChartSettingBlock<TextAttrib>(kFieldHeadingText), text);
  char name[64] = "";
  AppendFieldPrefix(name);
  if (fieldIndex >= 0 && fieldIndex < kFieldSlots) {
    const std::string field = Bounded(ProjectFieldNames().designation[fieldIndex], 17);
    std::strncat(name, field.c_str(), sizeof name - std::strlen(name) - 1);
  }
  TextAttrib fieldText = ChartSettingBlock<TextAttrib>(kFieldNameText);
  fieldText.alignment = 3;
  TextRecordWrite(&fieldText, left + 1 + headingWidth + 1, top - 4, 0.0, 0, name);
  l.row += 4;
}
