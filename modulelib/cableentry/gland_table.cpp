// The gland summary table and the plate cut-out plan: rows and holes from the place's
// cable entries, their drawing into the paste buffer, the groups they stand on a layout
// page as, and the commands that place them by pointing or regenerate them in place.
#include "cableentry/gland_table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "cableentry/cable_entry_list.h"
#include "cableentry/cableentry_command_ids.h"
#include "command_sequencer.h"
#include "cp1250.h"
#include "db_elem_group.h"
#include "drawing_settings_record.h"
#include "frame/frame_utils.h"
#include "frame/module_root.h"
#include "frame/module_shell.h"
#include "frame/paste_scale.h"
#include "frame/user_settings.h"
#include "win32.h"
#include "message_box.h"
#include "output_targets.h"
#include "paste_buffer.h"
#include "plans/page_memory.h"
#include "plans/plan_pages.h"
#include "highlight.h"
#include "point_input.h"
#include "pointfiles/point_files.h"
#include "pointfiles/point_records.h"
#include "record_api.h"
#include "record_render.h"
#include "rubber_bands.h"
#include "stores/project_records.h"
#include "stores/catalogues.h"
#include "stores/designations.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_state.h"
#include "symbols/symbol_place.h"
#include "text_draw.h"
#include "text_measure.h"
#include "toolbar_state.h"
#include "undo.h"
#include "user_transform.h"
#include "volmarkmain.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace cableentry {

namespace {

constexpr char kSection[] = "StuffingBox";
constexpr char kDataSection[] = "StuffingBox-D";
constexpr char kTableName[] = "StuffingBox";
constexpr char kPlanName[] = "PlateCutoutBox";
constexpr char kTableSettingsItem[] = "StuffingBoxAtribb";
constexpr char kTablePartItem[] = "StuffingBoxPart";
constexpr char kTableDataItem[] = "StuffingBoxData";
constexpr char kPlanSettingsItem[] = "PlateCutoutAttrib";
constexpr char kPlanPartItem[] = "PlateCutoutPart";
constexpr char kPlanDataItem[] = "PlateCutoutData";
constexpr int32_t kCommandButton = IDM_CABLEENTRY_CABLE_GLANDS;
constexpr int32_t kPointPrompt = 27;
constexpr int32_t kCommandEnded = 114;
constexpr int32_t kDatabaseStateSize = 955;
constexpr int32_t kPlateTemplateAt = 497;
constexpr int32_t kNoFontCheckBit = 0x80;
constexpr char kVersion[6] = "V10.0";
// Which columns a row per gland kind has: 0 never (the cable's own), 2 always.
constexpr int kAvailability[kGlandTableColumns] = {1, 0, 0, 0, 1, 1, 2, 1, 1, 1, 1, 1};
constexpr double kDefaultWidths[kGlandTableColumns] = {10, 14, 26, 26, 26, 30, 12, 30, 30, 30, 14, 10};
constexpr int32_t kNoGlandWanted = kCableEntryNoGland | kCableEntryGlandNotNeeded;

const char* const kHeads[kGlandTableColumns] = {"Lista", "Sorszám", "Azonosító", "Hová", "Típus", "Szerkezet",
                                                 "Átmérő", "Tömszelence", "Anyag", "Anyagszám", "Költségkód", "Darab"};
// What the list, row and quantity columns are headed with when their title is wider
// than what they hold.
const char* const kShortHeads[kGlandTableColumns] = {"L.",    "Sor.",  nullptr, nullptr, nullptr, nullptr,
                                                      nullptr, nullptr, nullptr, nullptr, nullptr, "Db."};

const char* const kStatusDefaults[5] = {"Új....", "Meglévő.......", "Felhasznált.......", "Bontandó........",
                                        "Cserélendő........"};

HGLOBAL g_rowsBlock = nullptr, g_placedBlock = nullptr;

double DrawingScale() {
  const ApplDllVezMu* host = ModuleHost();
  const double scale = host && host->DrawingSettingsRecord ? host->DrawingSettingsRecord->DrawingScale : 1.0;
  return scale > 0 ? scale : 1.0;
}


template <size_t N>
void Put(char (&target)[N], const char* source, size_t size) {
  std::memset(target, 0, N);
  std::memcpy(target, source, strnlen(source, std::min(N - 1, size)));
}

// The far end's place; a place in another field after that field's prefix and the first
// four characters of its name.
std::string DestinationText(const GlandTableRow& r) {
  std::string out;
  if (r.farField >= 1 && r.farField <= 254 && r.farField != FieldUnit().currentField) {
    char prefix[4] = {};
    AppendFieldPrefix(prefix);
    const char* name = ProjectFieldNames().designation[r.farField - 1];
    out = prefix + std::string(name, strnlen(name, 4));
  }
  const std::string place(r.farPlace, strnlen(r.farPlace, sizeof r.farPlace));
  char prefix[4] = {};
  AppendPlacePrefix(prefix);
  // The stored sign of the place may carry its prefix already.
  if (place.empty() || place[0] != prefix[0]) out += prefix;
  return out + place;
}

std::string Cell(const GlandTableRow& r, int row, int c) {
  char text[96] = {};
  switch (c) {
    case 0: std::snprintf(text, sizeof text, "%i.", row + 1); break;
    case 1: std::snprintf(text, sizeof text, "%i.", r.cableNumber); break;
    case 2: return std::string(r.designation, strnlen(r.designation, sizeof r.designation));
    case 3: return DestinationText(r);
    case 4: return std::string(r.typeName, strnlen(r.typeName, sizeof r.typeName));
    case 5: return std::string(r.structure, strnlen(r.structure, sizeof r.structure));
    case 6: std::snprintf(text, sizeof text, "%.1fmm", r.cutoutDiameter); break;
    case 7: return std::string(r.groupName, strnlen(r.groupName, sizeof r.groupName));
    case 8: return std::string(r.materialName, strnlen(r.materialName, sizeof r.materialName));
    case 9: return std::string(r.materialNumber, strnlen(r.materialNumber, sizeof r.materialNumber));
    case 10: return CableEntryStatusText(r.status);
    case 11: std::snprintf(text, sizeof text, "%i.", r.quantity); break;
  }
  return text;
}

void LineWrite(const LineAttrib& attrib, double x1, double y1, double x2, double y2) {
  const double points[4] = {x1, y1, x2, y2};
  SetLine(&attrib, 2, points);
  record_write(REC_POLYLINE);
}

void TextWrite(const TextAttrib& attrib, double x, double y, const std::string& text) {
  if (text.empty() || text.size() >= 255) return;
  const double position[2] = {x, y};
  SetText(&attrib, static_cast<int32_t>(text.size()), position, text.c_str());
  record_write(REC_TEXT);
}

double TextLength(const TextAttrib& attrib, const std::string& text) {
  if (text.empty()) return 0.0;
  TextAttrib a = attrib;
  return TxtBefHosszUserKiszamol(&a, text.c_str(), static_cast<int32_t>(text.size()));
}

// What the rows and the holes are ordered and gathered by: the gland's diameter, -1 for an
// entry that wants no gland or has none chosen.
std::vector<double> GlandKeys(const CableEntryList& list) {
  std::vector<double> keys(static_cast<size_t>(std::max<int32_t>(list.count, 0)), -1.0);
  for (int32_t i = 0; i < list.count; ++i) {
    const CableEntry& e = list.entries[i];
    if (!(e.flags & kNoGlandWanted) && e.glandGroup >= 1 && e.glandItem >= 1) keys[static_cast<size_t>(i)] = e.cutoutDiameter;
  }
  return keys;
}

// The listed entry with the largest key left (the first of equals); -1 when none is left.
int32_t LargestKeyTaken(const CableEntryList& list, const std::vector<double>& keys) {
  int32_t best = -1;
  for (int32_t i = 0; i < list.count; ++i)
    if (keys[static_cast<size_t>(i)] > -0.02 && GlandStatusShown(i) &&
        (best < 0 || keys[static_cast<size_t>(i)] > keys[static_cast<size_t>(best)]))
      best = i;
  return best;
}

// The column layout of rows first to last: the shown columns with their widths and
// titles, the side-by-side blocks the rows run down and the table's size, all in paper
// millimetres. The working settings take a row height below 1 as 1 and a fixed block
// count of 0 as 1.
struct TableLayout {
  std::vector<int> columns;
  std::vector<double> widths;
  std::vector<std::string> titles;
  int32_t rows = 0, blocks = 1, rowsPerBlock = 1;
  double bands = 1, blockWidth = 0, width = 0, height = 0;
  double Offset(int32_t block, size_t column) const {
    double x = block * blockWidth;
    for (size_t k = 0; k < column; ++k) x += widths[k];
    return x;
  }
};

double TableScale() { return std::max(0.0001, DrawingScale()); }

// A measured text width in whole paper millimetres with the 2-millimetre margin each side.
double PaperWidth(double measured, double scale) {
  return std::max(1, static_cast<int>(measured + 0.5)) * scale + 4;
}

TableLayout LayoutOf(GlandTableSettings& s, const GlandTableRows* rows, int32_t first, int32_t last, double available,
                     double availableWidth) {
  const double scale = TableScale();
  if (s.rowHeight < 1) s.rowHeight = 1;
  TableLayout l;
  l.rows = rows && last >= first ? last - first + 1 : 0;
  l.bands = s.headLineOn ? 2 : 1;
  for (int c = 0; c < kGlandTableColumns; ++c) {
    if (!GlandTableColumnShown(s, c)) continue;
    const std::string title = cp1250::FromUtf8(kHeads[c]);
    const std::string shortTitle = kShortHeads[c] ? cp1250::FromUtf8(kShortHeads[c]) : "";
    std::string shown = title;
    double width = s.columns[c].width;
    if (s.widthsAuto) {
      double widest = 0;
      for (int32_t r = first; r <= last && l.rows > 0; ++r)
        widest = std::max(widest, TextLength(s.dataText, Cell(rows->rows[r], r, c)));
      double m = std::max(widest, TextLength(s.headText, title));
      if (!shortTitle.empty() && TextLength(s.headText, title) > widest) {
        shown = shortTitle;
        m = std::max(widest, TextLength(s.headText, shortTitle));
      }
      width = PaperWidth(m, scale);
    } else if (!shortTitle.empty() && TextLength(s.headText, shortTitle) * scale + 4 > width) {
      shown = shortTitle;
    }
    l.columns.push_back(c);
    l.widths.push_back(width);
    l.titles.push_back(shown);
    l.blockWidth += width;
  }
  if (s.blocksAuto) {
    const int32_t fit = std::max(1, static_cast<int32_t>((available - s.headHeight * l.bands) / s.rowHeight));
    l.blockWidth = std::max(l.blockWidth, 1.0);
    if (l.rows > fit) {
      l.blocks = (l.rows + fit - 1) / fit;
      if (l.blocks * l.blockWidth > availableWidth)
        l.blocks = std::max(1, static_cast<int32_t>(availableWidth / l.blockWidth));
    }
  } else {
    if (s.blockCount == 0) s.blockCount = 1;
    l.blocks = std::max(1, s.blockCount);
  }
  l.rowsPerBlock = l.rows > 0 ? (l.rows + l.blocks - 1) / l.blocks : 1;
  l.width = l.blocks * l.blockWidth;
  l.height = l.rowsPerBlock * s.rowHeight + s.headHeight * l.bands;
  return l;
}

// The table of rows first to last drawn into the current buffer, its top left at the
// origin, y downwards; `partIndex` of `parts` names the part in the title band.
void TableDraw(GlandTableSettings& s, const GlandTableRows* rows, int32_t first, int32_t last, double available,
               double availableWidth, int32_t partIndex, int32_t parts) {
  TableLayout l = LayoutOf(s, rows, first, last, available, availableWidth);
  const double scale = TableScale();
  const std::string title(s.headLineText, strnlen(s.headLineText, sizeof s.headLineText));
  // A title wider than the table widens the diameter column of every block, so that the
  // cells stay under their headings.
  const double titleWidth = PaperWidth(TextLength(s.headText, title), scale);
  if (titleWidth > l.width) {
    const double more = (titleWidth - l.width) / l.blocks;
    for (size_t k = 0; k < l.columns.size(); ++k)
      if (l.columns[k] == 6) l.widths[k] += more;
    l.blockWidth += more;
    l.width = titleWidth;
  }
  GlandTableState& t = GlandTable();
  t.tableWidth = l.width / scale;
  t.tableHeight = -l.height / scale;
  s.headText.alignment = 4;
  s.dataText.alignment = 3;
  TextAttrib titleText = s.headText, cellText = s.dataText;
  const auto X = [scale](double paper) { return paper / scale; };
  const double y0 = -s.headHeight * l.bands, bottom = -l.height, row = s.rowHeight;
  if (l.rows == 0) {
    TextAttrib none = cellText;
    none.color = 2;
    none.alignment = 4;
    TextWrite(none, X(l.width / 2), X(y0 - row / 2), cp1250::FromUtf8("Nincs megjeleníthető adat!!!"));
  } else {
    for (int32_t b = 0; b < l.blocks; ++b)
      for (size_t k = 1; k < l.columns.size(); ++k) {
        const double x = l.Offset(b, k);
        LineWrite(s.dataLine, X(x), X(y0), X(x), X(y0 - l.rowsPerBlock * row));
      }
    for (int32_t j = 0; j < l.rows; ++j) {
      const int32_t block = j / l.rowsPerBlock, line = j % l.rowsPerBlock;
      const double y = y0 - (line + 0.5) * row;
      for (size_t k = 0; k < l.columns.size(); ++k)
        TextWrite(cellText, X(l.Offset(block, k) + 2), X(y), Cell(rows->rows[first + j], first + j, l.columns[k]));
    }
    for (int32_t k = 1; k < l.rowsPerBlock; ++k) LineWrite(s.dataLine, 0, X(y0 - k * row), X(l.width), X(y0 - k * row));
  }
  const double frame[10] = {0, 0, X(l.width), 0, X(l.width), X(bottom), 0, X(bottom), 0, 0};
  SetLine(&s.headLine, 5, frame);
  record_write(REC_POLYLINE);
  double bandTop = 0;
  if (s.headLineOn) {
    bandTop = -s.headHeight;
    LineWrite(s.headLine, 0, X(bandTop), X(l.width), X(bandTop));
    TextWrite(titleText, X(l.width / 2), X(-s.headHeight / 2), title);
    if (s.split) {
      char text[32];
      std::snprintf(text, sizeof text, "[%d/%d]", static_cast<int>(partIndex + 1), static_cast<int>(parts));
      TextAttrib right = titleText;
      right.alignment = 5;
      TextWrite(right, X(l.width - 2), X(-s.headHeight / 2), text);
    }
  }
  LineWrite(s.headLine, 0, X(y0), X(l.width), X(y0));
  for (int32_t b = 0; b < l.blocks; ++b)
    for (size_t k = 0; k < l.columns.size(); ++k) {
      const double x = l.Offset(b, k);
      if (k == 0 && b > 0) LineWrite(s.headLine, X(x), X(bandTop), X(x), X(bottom));
      else if (k > 0) LineWrite(s.headLine, X(x), X(bandTop), X(x), X(y0));
      TextWrite(titleText, X(x + l.widths[k] / 2), X((bandTop + y0) / 2), l.titles[k]);
    }
}

// The paste buffer's records made one group of the kind with its data blocks.
// The frame is x from, y from, x to, y to of the drawing, the reference point its origin.
void GroupWrap(const char* name, int32_t graphicType, const std::vector<std::pair<const char*, std::vector<uint8_t>>>& items,
               const double (&frame)[4]) {
  DrawingDataAdress(0);
  DbElemHeaderReset();
  DbElemNamesSet(name, "", "");
  for (const auto& [item, data] : items) JellDataAppend(item, data.data(), static_cast<int32_t>(data.size()));
  const double reference[3] = {0, 0, 0};
  DbElemFrameSet(frame, reference);
  RecordsToDbElem(graphicType);
  DrawingDataAdress(1);
}

template <typename T>
std::vector<uint8_t> Bytes(const T& value, size_t size = sizeof(T)) {
  std::vector<uint8_t> bytes(size);
  std::memcpy(bytes.data(), &value, size);
  return bytes;
}

// The group in the paste buffer put down at the point in the layer as it was drawn, as
// one undo step; its records carry the group's graphic type, by which the layout's other
// commands know the table and the plan on the page.
void PasteAt(int32_t layer, double x, double y, int32_t screen, int32_t graphicType) {
  CommandTypeChange();
  const int32_t keptType = SetWriteGrafikType(graphicType);
  PastePlaceAtPoint(layer, x, y, screen, 1.0);
  SetWriteGrafikType(keptType);
}

// Rows first to last drawn as the table's group in the paste buffer, with the settings,
// the part and the rows it shows.
void TableGroupMake(int32_t first, int32_t last, double available) {
  GlandTableState& t = GlandTable();
  if (!t.rows) return;
  PlacedTablePart part{1, 0, first, last};
  if (t.current.split && t.currentPart < t.parts.size()) part = {static_cast<int32_t>(t.parts.size()), t.currentPart, first, last};
  BuildCableGlandTable(first, last, available, 1);
  const int32_t rows = std::max<int32_t>(last - first + 1, 0);
  std::vector<uint8_t> data(sizeof(GlandTableRow) * static_cast<size_t>(rows));
  if (!data.empty()) std::memcpy(data.data(), &t.rows->rows[first], data.size());
  const double width = t.tableWidth, height = t.tableHeight;
  const double frame[4] = {std::min(0.0, width), std::min(0.0, height), std::max(0.0, width), std::max(0.0, height)};
  GroupWrap(kTableName, kGlandTableGraphicType,
            {{kTableSettingsItem, Bytes(t.current)}, {kTablePartItem, Bytes(part)}, {kTableDataItem, data}}, frame);
}

void TableIntoPaste() {
  GlandTableState& t = GlandTable();
  if (!t.rows) return;
  int32_t first = 0, last = t.rows->count - 1;
  double available = t.firstHeight;
  // A table divided over pages puts down the part chosen in the dialog.
  if (t.current.split) GlandTablePagesBuild(nullptr);
  if (t.current.split && t.currentPart < t.parts.size()) {
    const GlandTablePartEntry& p = t.parts[t.currentPart];
    first = p.first;
    last = p.last;
    available = p.height;
  }
  TableGroupMake(first, last, available);
}

// The plan is drawn in the plate's millimetres at the page's own scale, its dimension
// rows and texts in paper millimetres, so that it is put down as it was drawn.
void PlanIntoPaste() {
  GlandTableState& t = GlandTable();
  t.planScale = DrawingScale();
  LemezKivagasGraphfic(&t.plate, &t.holes, 0, 1.0);
  DrawingDataAdress(0);
  std::vector<uint8_t> data(sizeof(PlateCutoutData) * t.holes.part.count);
  if (!data.empty()) std::memcpy(data.data(), t.holes.entries, data.size());
  double frame[4] = {};  // the host's record lies packed: the frame is copied out
  if (ModuleBaseState())
    std::memcpy(frame, ModuleBaseState()->PasteFrame, sizeof frame);
  // The plan's dimension rows lie left of and below the plate: the frame is the drawing's.
  GroupWrap(kPlanName, kPlateCutoutGraphicType,
            {{kPlanSettingsItem, Bytes(t.plate)}, {kPlanPartItem, Bytes(t.holes.part)}, {kPlanDataItem, data}}, frame);
}

void PlacementEnd() {
  ProcessClear();
  if (const ApplDllVezMu* host = ModuleHost()) MessageLine(kCommandEnded, host->BaseResourceInstance);
  EnabledToolBarAll();
  CableEntryStateRelease(1);
}

}  // namespace

int32_t CableNumberOf(int32_t field, int32_t index) {
  const int32_t first = field >= 1 && field <= 254 ? ProjectFieldNames().indent[field - 1] : 1;
  return (first >= 1 ? first : 1) + index;
}

void GlandTableCellText(char* buffer, int column, int row, size_t size) {
  if (!buffer || size == 0) return;
  std::memset(buffer, 0, size);
  const GlandTableState& t = GlandTable();
  if (!t.rows || row < 0 || row >= t.rows->count) return;
  const std::string text = Cell(t.rows->rows[row], row, column);
  std::memcpy(buffer, text.data(), std::min(text.size(), size - 1));
}

bool GlandTableColumnShown(const GlandTableSettings& s, int c) {
  if (c < 0 || c >= kGlandTableColumns) return false;
  if (kAvailability[c] == 2) return true;
  if (s.perGlandKind && kAvailability[c] == 0) return false;
  if (s.perGlandKind && c == 11) return true;
  return s.columns[c].shown != 0;
}

bool GlandTableColumnFree(const GlandTableSettings& s, int c) {
  if (c < 0 || c >= kGlandTableColumns || kAvailability[c] == 2) return false;
  return !(s.perGlandKind && (kAvailability[c] == 0 || c == 11));
}

GlandTableState& GlandTable() {
  static GlandTableState state;
  return state;
}

const char* CableEntryStatusText(int32_t status) {
  static char texts[5][20];
  static bool loaded = false;
  if (!loaded) {
    const int32_t ids[5] = {254, 140, 141, 255, 519};
    const int32_t sizes[5] = {7, 15, 19, 17, 19};
    for (int i = 0; i < 5; ++i) {
      std::snprintf(texts[i], sizeof texts[i], "%s", cp1250::FromUtf8(kStatusDefaults[i]).c_str());
      ElSysString(ids[i], texts[i], sizes[i]);
    }
    loaded = true;
  }
  return status >= 0 && status < 5 ? texts[status] : "";
}

void GlandTableSettingsDefault(GlandTableSettings& s) {
  s = GlandTableSettings{};
  s.headLine = {0, 0, 4};
  s.dataLine = {0, 1, 1};
  s.headText.alignment = 4;
  s.headText.height = 4.0;
  s.headText.width = 2.0;
  s.headText.paperSize = 1;
  s.headText.keepUpsideDown = 1;
  s.dataText = s.headText;
  s.dataText.color = 1;
  s.dataText.height = 3.0;
  s.dataText.width = 1.5;
  s.headHeight = 5.0;
  s.rowHeight = 4.0;
  s.blocksAuto = 1;
  s.blockCount = 1;
  s.widthsAuto = 1;
  s.headLineOn = 1;
  std::snprintf(s.headLineText, sizeof s.headLineText, "%s", "Kábelek és tömszelencéi táblázata"_cp.c_str());
  for (int i = 0; i < 5; ++i) s.statuses[i] = 1;
  for (int c = 0; c < kGlandTableColumns; ++c) s.columns[c] = {1, kDefaultWidths[c]};
}

void GlandTableTemplateRead() {
  GlandTableState& t = GlandTable();
  if (t.settingsRead) return;
  GlandTableSettings s;
  GlandTableSettingsDefault(s);
  GlandTableSettings saved = s;
  LineAttribSettingsRead(kSection, &s.headLine, &saved.headLine);
  TextAttribSettingsRead(kSection, &s.headText, &saved.headText);
  LineAttribSettingsRead(kDataSection, &s.dataLine, &saved.dataLine);
  TextAttribSettingsRead(kDataSection, &s.dataText, &saved.dataText);
  SettingDoubleRead(kSection, "HeadSize", &s.headHeight, &saved.headHeight, 2, 30);
  SettingDoubleRead(kSection, "RowSize", &s.rowHeight, &saved.rowHeight, 2, 30);
  SettingIntRead(kSection, "Columns", &s.blocksAuto, &saved.blocksAuto, 0, 1);
  SettingIntRead(kSection, "ColumnsNumber", &s.blockCount, &saved.blockCount, 1, 3);
  SettingIntRead(kSection, "ColumnWidth", &s.widthsAuto, &saved.widthsAuto, 0, 1);
  SettingIntRead(kSection, "MorePage", &s.split, &saved.split, 0, 1);
  SettingIntRead(kSection, "FeatureHandling", &s.ownSettings, &saved.ownSettings, 0, 1);
  SettingIntRead(kSection, "TableSeparete", &s.perGlandKind, &saved.perGlandKind, 0, 1);
  SettingIntRead(kSection, "HeadLine", &s.headLineOn, &saved.headLineOn, 0, 1);
  SettingTextRead(kSection, "HeadLineText", s.headLineText, saved.headLineText, sizeof s.headLineText);
  const char* const statusKeys[5] = {"New", "Exist", "Used", "Broken", "Replaced"};
  for (int i = 0; i < 5; ++i) SettingIntRead(kSection, statusKeys[i], &s.statuses[i], &saved.statuses[i], 0, 1);
  for (int c = 0; c < kGlandTableColumns; ++c) {
    char key[24];
    std::snprintf(key, sizeof key, "ColumnIs-%i", c);
    SettingIntRead(kSection, key, &s.columns[c].shown, &saved.columns[c].shown, 0, 1);
    std::snprintf(key, sizeof key, "ColumnSize-%i", c);
    SettingDoubleRead(kSection, key, &s.columns[c].width, &saved.columns[c].width, 5, 120);
  }
  t.current = s;
  t.templateSettings = s;
  t.placed = s;
  t.stored = saved;
  t.settingsRead = true;
}

void GlandTableSettingsWrite() {
  GlandTableState& t = GlandTable();
  if (!t.current.ownSettings) t.templateSettings = t.current;
  GlandTableSettings& s = t.templateSettings;
  // A key is written only when it differs from what the settings file holds, so that a
  // key the designer never changed keeps following the installation's default.
  GlandTableSettings& saved = t.stored;
  LineAttribSettingsWrite(kSection, &saved.headLine, &s.headLine);
  TextAttribSettingsWrite(kSection, &saved.headText, &s.headText);
  LineAttribSettingsWrite(kDataSection, &saved.dataLine, &s.dataLine);
  TextAttribSettingsWrite(kDataSection, &saved.dataText, &s.dataText);
  SettingDoubleWrite(kSection, "HeadSize", saved.headHeight, s.headHeight);
  SettingDoubleWrite(kSection, "RowSize", saved.rowHeight, s.rowHeight);
  SettingIntWrite(kSection, "Columns", saved.blocksAuto, s.blocksAuto);
  SettingIntWrite(kSection, "ColumnsNumber", saved.blockCount, s.blockCount);
  SettingIntWrite(kSection, "ColumnWidth", saved.widthsAuto, s.widthsAuto);
  SettingIntWrite(kSection, "MorePage", saved.split, s.split);
  SettingIntWrite(kSection, "FeatureHandling", saved.ownSettings, s.ownSettings);
  SettingIntWrite(kSection, "TableSeparete", saved.perGlandKind, s.perGlandKind);
  SettingIntWrite(kSection, "HeadLine", saved.headLineOn, s.headLineOn);
  SettingTextWrite(kSection, "HeadLineText", saved.headLineText, s.headLineText);
  const char* const statusKeys[5] = {"New", "Exist", "Used", "Broken", "Replaced"};
  for (int i = 0; i < 5; ++i) SettingIntWrite(kSection, statusKeys[i], saved.statuses[i], s.statuses[i]);
  for (int c = 0; c < kGlandTableColumns; ++c) {
    char key[24];
    std::snprintf(key, sizeof key, "ColumnIs-%i", c);
    SettingIntWrite(kSection, key, saved.columns[c].shown, s.columns[c].shown);
    std::snprintf(key, sizeof key, "ColumnSize-%i", c);
    SettingDoubleWrite(kSection, key, saved.columns[c].width, s.columns[c].width);
  }
  saved = s;
}

int32_t GlandTableRowsAlloc() {
  GlandTableState& t = GlandTable();
  if (!t.rows) t.rows = static_cast<GlandTableRows*>(TarvoMemLock(&g_rowsBlock, sizeof(GlandTableRows)));
  if (!t.rows) return 1;
  if (!t.placedRows) t.placedRows = static_cast<GlandTableRows*>(TarvoMemLock(&g_placedBlock, sizeof(GlandTableRows)));
  if (!t.placedRows) {
    TarvoMemFree(&g_rowsBlock);
    t.rows = nullptr;
    return 1;
  }
  return 0;
}

bool GlandStatusShown(int32_t index) {
  const CableEntryList* list = CableEntries().list;
  if (!list || index < 0 || index >= list->count) return false;
  const CableEntry& e = list->entries[index];
  if (e.flags & kNoGlandWanted) return false;
  // A status the settings have no box for is not one the designer can leave out.
  if (e.glandStatus >= 5) return true;
  return GlandTable().current.statuses[e.glandStatus] != 0;
}

void GlandTableRowAdd(int32_t index, int32_t count, bool detailed) {
  GlandTableState& t = GlandTable();
  const CableEntryList* list = CableEntries().list;
  if (!t.rows || !list || index < 0 || index >= list->count || t.rows->count >= kGlandTableRowsMost) return;
  const CableEntry& e = list->entries[index];
  GlandTableRow& r = t.rows->rows[t.rows->count++];
  std::memset(&r, 0, sizeof r);
  if (detailed) {
    r.cableNumber = CableNumberOf(e.cableField, e.cableIndex);
    r.originField = e.originField;
    r.farField = e.farPlaceField;
    Put(r.designation, e.designation, sizeof e.designation);
    Put(r.farPlace, e.farPlaceSign, sizeof e.farPlaceSign);
  }
  Put(r.typeName, e.typeName, sizeof e.typeName);
  Put(r.structure, e.typeStructure, sizeof e.typeStructure);
  r.cutoutDiameter = e.cutoutDiameter;
  Put(r.groupName, e.glandGroupName, sizeof e.glandGroupName);
  Put(r.materialName, e.glandName, sizeof e.glandName);
  Put(r.materialNumber, e.glandMaterialNumber, sizeof e.glandMaterialNumber);
  r.quantity = count;
  r.status = e.glandStatus;
}

void GlandTableRowsBuild() {
  GlandTableState& t = GlandTable();
  const CableEntryList* list = CableEntries().list;
  if (!t.rows) return;
  std::memset(t.rows, 0, sizeof *t.rows);
  std::memcpy(t.rows->version, kVersion, sizeof kVersion);
  if (!list) return;
  if (!t.current.perGlandKind) {
    for (int32_t i = 0; i < list->count; ++i)
      if (GlandStatusShown(i)) GlandTableRowAdd(i, 1, true);
    return;
  }
  std::vector<double> keys = GlandKeys(*list);
  while (t.rows->count < kGlandTableRowsMost) {
    const int32_t chosen = LargestKeyTaken(*list, keys);
    if (chosen < 0) break;
    const CableEntry& c = list->entries[chosen];
    const double key = keys[static_cast<size_t>(chosen)];
    int32_t count = 0;
    for (int32_t i = 0; i < list->count; ++i) {
      const CableEntry& e = list->entries[i];
      if (!GlandStatusShown(i) || std::abs(keys[static_cast<size_t>(i)] - key) > 0.01 || e.glandGroup != c.glandGroup ||
          e.glandItem != c.glandItem || e.glandStatus != c.glandStatus)
        continue;
      keys[static_cast<size_t>(i)] = -1.0;
      ++count;
    }
    GlandTableRowAdd(chosen, count, false);
  }
}

double BuildCableGlandTable(int32_t first, int32_t last, double available, int32_t draw) {
  GlandTableState& t = GlandTable();
  t.tableFirst = first;
  t.tableLast = last;
  t.tableAvailable = available;
  t.tableScale = DrawingScale();
  if (const ApplDllVezMu* host = ModuleHost(); host && (host->SystemOptionBits & kNoFontCheckBit) == 0) FontEllenorzes(1);
  if (!draw) return LayoutOf(t.current, t.rows, first, last, available, t.availableWidth).height;
  DrawingDataAdress(0);
  grafik_layers_clear();
  Sort_grafik_layers_clear();
  {
    // The texts are generated at the page's scale; the factors are given back after.
    PasteScaleKept factors(1.0 / TableScale());
    TableDraw(t.current, t.rows, first, last, available, t.availableWidth, t.currentPart,
              static_cast<int32_t>(t.parts.size()));
  }
  if (ModuleBaseState()) {
    const double frame[4] = {0.0, t.tableHeight, t.tableWidth, 0.0};
    std::memcpy(ModuleBaseState()->PasteFrame, frame, sizeof frame);
  }
  DrawingDataAdress(1);
  return 0;
}

bool GlandTableStartsOnFirstPage() {
  const GlandTableState& t = GlandTable();
  for (const PlacedGlandTablePart& p : t.placedParts)
    if (p.page == 1) return true;
  // A table placed anew starts on the page that was current when the pages were loaded
  // (the current one while none are).
  const int32_t loadedOn = PageMemory().startPage;
  return !t.tablePlaced && (loadedOn > 0 ? loadedOn : CurrentFieldState().pageNumber) == 1;
}

double GlandTableFirstAvailable() {
  const GlandTableState& t = GlandTable();
  return t.firstHeight + (GlandTableStartsOnFirstPage() ? 0 : t.nextHeight);
}

void GlandTableRowsCompare() {
  GlandTableState& t = GlandTable();
  t.rowsEqual = t.tablePlaced && t.rows && t.placedRows && t.rows->count == t.placedRows->count &&
                std::memcmp(t.rows->rows, t.placedRows->rows, t.rows->count * sizeof(GlandTableRow)) == 0;
}

int32_t PlacedStateTextId(bool placed, bool settingsEqual, bool dataEqual) {
  if (!placed) return 1538;
  return settingsEqual ? (dataEqual ? 1537 : 1539) : (dataEqual ? 1540 : 1541);
}

int32_t GlandTableStateTextId() {
  const GlandTableState& t = GlandTable();
  return PlacedStateTextId(t.tablePlaced, std::memcmp(&t.current, &t.placed, sizeof t.current) == 0, t.rowsEqual);
}

int32_t PlateCutoutStateTextId() {
  const GlandTableState& t = GlandTable();
  const bool holesEqual =
      t.holes.part.count == t.placedHoles.part.count &&
      std::memcmp(t.holes.entries, t.placedHoles.entries, t.holes.part.count * sizeof(PlateCutoutData)) == 0;
  return PlacedStateTextId(t.planPlaced, std::memcmp(&t.plate, &t.placedPlate, sizeof t.plate) == 0, holesEqual);
}

void GlandTablePagesBuild(HWND dialog) {
  GlandTableState& t = GlandTable();
  const int32_t count = t.rows ? t.rows->count : 0;
  t.parts.clear();
  const bool startsOnFirst = GlandTableStartsOnFirstPage();
  double available = GlandTableFirstAvailable();
  const auto close = [&](int32_t first, int32_t last) {
    GlandTablePartEntry part{0, 0, first, last, available};
    const int32_t index = static_cast<int32_t>(t.parts.size());
    for (const PlacedGlandTablePart& p : t.placedParts) {
      if (p.index != index) continue;
      part.page = p.page;
      const bool same = p.first == first && p.last == last && t.placedRows &&
                        std::memcmp(&t.rows->rows[first], &t.placedRows->rows[first],
                                    static_cast<size_t>(last - first + 1) * sizeof(GlandTableRow)) == 0;
      part.state = same ? 1 : 2;
      break;
    }
    t.parts.push_back(part);
    if (index == 0 && startsOnFirst) available += t.nextHeight;
  };
  int32_t first = 0;
  for (int32_t i = 0; i < count; ++i) {
    if (i <= first) continue;
    if (BuildCableGlandTable(first, i, available, 0) <= available) continue;
    close(first, i - 1);
    first = i;
  }
  if (first <= count - 1) close(first, count - 1);
  const int32_t parts = static_cast<int32_t>(t.parts.size());
  if (parts == 0) t.currentPart = 0;
  else if (t.currentPart > parts - 1) t.currentPart = static_cast<uint8_t>(std::min(parts - 1, 255));
  t.partsCurrent = true;
  for (const GlandTablePartEntry& p : t.parts) t.partsCurrent = t.partsCurrent && p.state != 2;
  if (!dialog) return;
  HWND combo = GetDlgItem(dialog, kGlandPartCombo);
  if (!combo) return;
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  for (int32_t n = 1; n <= parts; ++n) {
    char item[16];
    std::snprintf(item, sizeof item, "%d", static_cast<int>(n));
    const LRESULT at = SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    SendMessageA(combo, CB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(n));
  }
  EnableWindow(combo, parts > 0 ? TRUE : FALSE);
  if (parts > 0) SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(t.currentPart), 0);
}

void PlateCutoutHolesBuild() {
  GlandTableState& t = GlandTable();
  std::memset(&t.holes, 0, sizeof t.holes);
  std::memcpy(t.holes.part.version, kVersion, sizeof kVersion);
  const CableEntryList* list = CableEntries().list;
  if (!list) return;
  std::vector<double> keys = GlandKeys(*list);
  while (t.holes.part.count < kPlateCutoutMaximum) {
    const int32_t i = LargestKeyTaken(*list, keys);
    if (i < 0) break;
    keys[static_cast<size_t>(i)] = -1.0;
    const CableEntry& e = list->entries[i];
    PlateCutoutData& h = t.holes.entries[t.holes.part.count++];
    h.index = i;
    h.identifier = CableNumberOf(e.cableField, e.cableIndex);
    h.holeDiameter = e.cutoutDiameter;
    h.outerDiameter = e.fourthMeasure;
  }
}

std::string DatabaseStateFolder() { return std::string(ModuleInstallRoot()) + "TarvoWin32\\Data\\"; }

void DatabaseStateLoad() {
  std::vector<uint8_t>& state = GlandTable().databaseState;
  state.assign(kDatabaseStateSize, 0);
  LoadDataBaseState(DatabaseStateFolder().c_str(), state.data());
}

void PlateTemplateInit() {
  GlandTableState& t = GlandTable();
  if (t.plateRead) return;
  std::vector<uint8_t>& state = t.databaseState;
  if (state.size() != static_cast<size_t>(kDatabaseStateSize)) DatabaseStateLoad();
  // The locks follow the cabinet of the place the dialog opens on, not the last one: they
  // are cleared in the state record the module keeps, and its copies are taken from it.
  const int32_t none = 0;
  std::memcpy(state.data() + kPlateTemplateAt + offsetof(PlateCutoutAttrib, locks), &none, sizeof none);
  std::memcpy(&t.plateTemplate, state.data() + kPlateTemplateAt, sizeof t.plateTemplate);
  t.plate = t.plateTemplate;
  t.placedPlate = t.plate;
  t.plateRead = true;
}

// The cabinet record of the place: the layout block of the placed-apparatus table and
// its cabinet entry (entry 0), by the offsets of the record.
namespace {
constexpr size_t kViewCountAt = 0;       // record byte 8
constexpr size_t kViewsAt = 1;           // record 9: views of 157 bytes
constexpr size_t kViewSize = 157;
constexpr size_t kViewPageAt = 64, kViewXAt = 68, kViewYAt = 76, kViewThirdAt = 84;
constexpr size_t kPlanViewAt = 2042;     // record 2050
// The cabinet's sizes as the cabinet layout stores them: its depth at record 2339, its
// width at 2451 and, at 2459, the size the plate page shows beside them and clears for a
// cabinet without a type.
constexpr size_t kTypeNumberAt = 2, kCabinetDepthAt = 192, kCabinetWidthAt = 304, kDepthAt = 312;
uint8_t g_cabinetCopy[2139] = {};

uint8_t* CabinetEntry() { return reinterpret_cast<uint8_t*>(&PlaceAparats().entries[0]); }

template <typename T>
T At(const uint8_t* bytes, size_t at) {
  T value{};
  std::memcpy(&value, bytes + at, sizeof value);
  return value;
}
}  // namespace

int32_t CabinetPlanView() {
  const uint8_t* layout = PlaceAparats().layout;
  const uint8_t byte = layout[kPlanViewAt];
  if (byte < 1 || byte > 12) return -1;
  return byte == 12 ? layout[kViewCountAt] : byte - 1;
}

void CabinetViewPlacementSet(int32_t page, double x, double y, double third) {
  const int32_t view = CabinetPlanView();
  if (view < 0 || view > 12) return;
  uint8_t* entry = PlaceAparats().layout + kViewsAt + static_cast<size_t>(view) * kViewSize;
  std::memcpy(entry + kViewPageAt, &page, sizeof page);
  std::memcpy(entry + kViewXAt, &x, sizeof x);
  std::memcpy(entry + kViewYAt, &y, sizeof y);
  std::memcpy(entry + kViewThirdAt, &third, sizeof third);
}

void CabinetRecordKeep() { std::memcpy(g_cabinetCopy, PlaceAparats().layout, sizeof g_cabinetCopy); }

void PlateSizesFromCabinet() {
  GlandTableState& t = GlandTable();
  const uint8_t* cabinet = CabinetEntry();
  t.plate.locks = 0;
  if (At<int16_t>(cabinet, kTypeNumberAt) < 1) {
    const double none = 0.0;
    std::memcpy(CabinetEntry() + kDepthAt, &none, sizeof none);
    return;
  }
  t.plate.locks = 1;
  // The gland plate lies across the cabinet's width and runs back along its depth: the
  // plan draws the record's width (offset 338) across.
  t.plate.width = At<double>(cabinet, kCabinetWidthAt);
  t.plate.height = At<double>(cabinet, kCabinetDepthAt);
  const uint8_t view = PlaceAparats().layout[kPlanViewAt];
  if (view > 1 && view != 12) {
    t.plate.locks = 3;
    const uint8_t* margins = PlaceAparats().layout + kPlanViewAt + 1;
    t.plate.top = At<double>(margins, 0);
    t.plate.bottom = At<double>(margins, 8);
    t.plate.right = At<double>(margins, 16);
    t.plate.left = At<double>(margins, 24);
  }
}

namespace {

// The module's texts of the placement: a part's message, the prompt to place again, the
// place check's question; the electrical "Lap:" before a page's number.
constexpr int32_t kPartMessage = 1554, kPlaceAgainPrompt = 1555, kPlaceAgain = 1551, kPageKindText = 448;
// The prompt of a point input whose message line was set already.
constexpr int32_t kMessageKept = 32000;
constexpr int32_t kStopIcon = MB_ICONSTOP, kYesNo = 4, kYes = 6;

std::string ElectricalText(int32_t id) {
  char text[256] = "";
  ElSysString(id, text, sizeof text);
  return text;
}

struct GroupStart {
  int32_t address = 0, graphicType = 0;
};

// The groups of the current drawing with their graphic types, in the drawing's order.
std::vector<GroupStart> GroupStarts() {
  DrawingDataAdress(1);
  std::vector<GroupStart> starts;
  rewind_record();
  for (uint8_t k = next_record(252, 1); k != 0; k = next_record(252, 1))
    if (k == REC_GROUP_START) starts.push_back({get_record_adress(1002), GetGrafikType()});
  return starts;
}

// The name of the group at the address, read (its data blocks readable); "" when none.
std::string GroupName(int32_t address) {
  if (!DbElemReadAt(address)) return "";
  char name[51] = {}, code1[51] = {}, code2[51] = {};
  DbElemNamesGet(name, code1, code2);
  return name;
}

// Where the group read last stands: its insertion point, third value and layer.
void GroupWhere(int32_t address, double& x, double& y, double& third, int32_t& layer) {
  double frame[4] = {}, reference[3] = {};
  DbElemFrameGet(frame, reference);
  x = reference[0];
  y = reference[1];
  third = reference[2];
  set_record_adress(address);
  layer = get_record_layer();
}

void Walked(HWND, void*, int32_t pageIndex) { PlacedGroupsRead(pageIndex); }

int32_t g_deleteMask = 0;
void DeleteWalked(int32_t pageIndex, int32_t) { PlacedGroupsDelete(pageIndex, g_deleteMask); }

// The work done with one page's drawing current (the open page's own or the one held in
// memory), the open page's drawing and state back afterwards.
int32_t g_targetPage = 0;
std::function<void()> g_onPage;
void TargetWalked(int32_t pageIndex, int32_t) {
  if (pageIndex + 1 == g_targetPage && g_onPage) g_onPage();
}
void OnPage(int32_t page, std::function<void()> work) {
  g_targetPage = page;
  g_onPage = std::move(work);
  ForEachPageInMemory(TargetWalked);
  g_onPage = nullptr;
  g_targetPage = 0;
  DrawingDataAdress(1);
}

// The place check's finding of a group redrawn where it stands, with its page and point
// when that is not the open page.
void ProblemTell(int32_t problem, int32_t page, double x, double y) {
  if (problem == 0) return;
  std::string text = ModuleString(problem);
  if (page != CurrentFieldState().pageNumber) {
    char where[160];
    std::snprintf(where, sizeof where, "\n%s %i. X=", ElectricalText(kPageKindText).c_str(), static_cast<int>(page));
    text += where;
    std::snprintf(where, sizeof where, "%.1f", x);
    text += where;
    std::snprintf(where, sizeof where, " Y=%.1f", y);
    text += where;
  }
  VolmarkBoxQuestion(ModuleMainWindow(), ModuleResourceInstance(), 0, text.c_str(), kStopIcon, 0);
}

// The place check's finding of a group just put down by pointing: true when the designer
// places it elsewhere.
bool PlaceAgainAsked(int32_t problem) {
  if (problem == 0) return false;
  const std::string question = ModuleString(problem) + "\n" + ModuleString(kPlaceAgain);
  return VolmarkBoxQuestion(ModuleMainWindow(), ModuleResourceInstance(), 0, question.c_str(), kStopIcon, kYesNo) == kYes;
}

// The group of the kind just put down on the open page taken back, from the screen too.
void LastGroupTakenBack(int32_t graphicType, const char* name) {
  const std::vector<GroupStart> starts = GroupStarts();
  for (auto it = starts.rbegin(); it != starts.rend(); ++it) {
    if (it->graphicType != graphicType || GroupName(it->address) != name) continue;
    CommandTypeChange();
    set_draw_maszk(1);
    ScreenON();
    DbElemDeleteAt(it->address);
    ScreenOFF();
    DrawingDataAdress(1);
    return;
  }
}

// Part `n` of the divided table made current and named in the message line with its rows.
void PartMessageShow(int32_t n) {
  GlandTableState& t = GlandTable();
  t.currentPart = static_cast<uint8_t>(std::clamp(n, 0, 255));
  int32_t first = 0, last = 0;
  if (n >= 0 && n < static_cast<int32_t>(t.parts.size())) {
    first = t.parts[static_cast<size_t>(n)].first;
    last = t.parts[static_cast<size_t>(n)].last;
  }
  char rows[64];
  std::snprintf(rows, sizeof rows, "Sorok %i. - %i.", static_cast<int>(first + 1), static_cast<int>(last + 1));
  char text[320];
  std::snprintf(text, sizeof text, ModuleString(kPartMessage).c_str(), static_cast<int>(n + 1), rows);
  SetMessageText(text);
}

void PointInput(CommandStepProc step, RubberBandProc rubber, int32_t prompt) {
  ProcessClear();
  PressedToolBar(kCommandButton);
  HINSTANCE texts = prompt == kPlaceAgainPrompt ? ModuleResourceInstance() : nullptr;
  ProcessItem(Point, rubber, prompt, texts, 0);
  ProcessItem(step, nullptr, 0, nullptr, 0);
  CommandProcessing();
}

bool Divided() {
  const GlandTableState& t = GlandTable();
  return t.current.split && t.parts.size() > 1;
}

// The first part after `after` that the running command has not put down; -1 none.
int32_t NextUnplaced(int32_t after) {
  const GlandTableState& t = GlandTable();
  for (int32_t n = after + 1; n < static_cast<int32_t>(t.parts.size()); ++n)
    if (n >= static_cast<int32_t>(t.partPages.size()) || t.partPages[static_cast<size_t>(n)] < 1) return n;
  return -1;
}

// The table's group (the current part) written where a placement of it stands; on
// another page without screen drawing, that page stored. The place check's finding.
int32_t TableWriteAt(const PlacedGlandTablePart& p) {
  const int32_t here = CurrentFieldState().pageNumber;
  if (p.page == here || p.page < 1) {
    GlandTableGroupWrite(p.layer, p.x, p.y, p.third, 1);
    return BlockPlacementCheck(kGlandTableGraphicType, here);
  }
  int32_t problem = 0;
  OnPage(p.page, [&] {
    TableIntoPaste();
    PasteAt(p.layer, p.x, p.y, 0, kGlandTableGraphicType);
    // A page whose file could not be written keeps what it held: the writer told which.
    if (SavePageDrawing(p.page) == 1) problem = BlockPlacementCheck(kGlandTableGraphicType, p.page);
  });
  return problem;
}

}  // namespace

void GlandTableGroupWrite(int32_t layer, double x, double y, double third, int32_t screen) {
  TableIntoPaste();
  PasteAt(layer, x, y, screen, kGlandTableGraphicType);
  GlandTableState& t = GlandTable();
  t.tablePlaced = true;
  t.tableX = x;
  t.tableY = y;
  t.tableThird = third;
  t.tableLayer = layer;
  t.tablePage = CurrentFieldState().pageNumber;
}

void PlateCutoutGroupWrite(int32_t layer, double x, double y, double third, int32_t screen) {
  PlanIntoPaste();
  PasteAt(layer, x, y, screen, kPlateCutoutGraphicType);
  GlandTableState& t = GlandTable();
  t.planPlaced = true;
  t.planX = x;
  t.planY = y;
  t.planThird = third;
  t.planLayer = layer;
  t.planPage = CurrentFieldState().pageNumber;
  CabinetViewPlacementSet(t.planPage, x, y, third);
}

void PlacedGroupsRead(int32_t pageIndex) {
  GlandTableState& t = GlandTable();
  const int32_t page = pageIndex + 1;
  uint8_t* flags = pageIndex >= 0 && pageIndex < kPageMemoryPages ? &PageMemory().pages[pageIndex].selection : nullptr;
  for (const GroupStart& g : GroupStarts()) {
    const std::string name = GroupName(g.address);
    if (g.graphicType == kGlandTableGraphicType && name == kTableName) {
      if (JellOlvAdat_Nev(kTableSettingsItem, reinterpret_cast<uint8_t*>(&t.placed), sizeof t.placed) !=
          static_cast<int32_t>(sizeof t.placed)) {
        t.placed = t.current;
        continue;
      }
      t.tablePlaced = true;
      if (flags) *flags |= 1;
      PlacedTablePart part{};
      if (JellOlvAdat_Nev(kTablePartItem, reinterpret_cast<uint8_t*>(&part), sizeof part) != sizeof part ||
          part.first < 0 || part.last > kGlandTableRowsMost - 1 || !t.placedRows)
        continue;
      PlacedGlandTablePart placed{page, part.index, part.first, part.last};
      const int32_t rows = part.last - part.first + 1;
      if (rows > 0) {
        std::vector<uint8_t> data(static_cast<size_t>(rows) * sizeof(GlandTableRow));
        JellOlvAdat_Nev(kTableDataItem, data.data(), static_cast<int32_t>(data.size()));
        std::memcpy(&t.placedRows->rows[part.first], data.data(), data.size());
      }
      if (part.index + 1 >= part.count) t.placedRows->count = static_cast<uint16_t>(part.last + 1);
      GroupWhere(g.address, placed.x, placed.y, placed.third, placed.layer);
      placed.address = g.address;
      // The table standing on another page only is written again there: its first
      // placement stands for it until one on the open page is found.
      if (page == t.loadPage || t.placedParts.empty()) {
        t.tablePage = page;
        t.tableX = placed.x;
        t.tableY = placed.y;
        t.tableThird = placed.third;
        t.tableLayer = placed.layer;
      }
      if (page == t.loadPage) {
        SetHighLightElemAdress(g.address);
        t.currentPart = static_cast<uint8_t>(std::clamp(part.index, 0, 255));
      }
      t.placedParts.push_back(placed);
    } else if (g.graphicType == kPlateCutoutGraphicType && name == kPlanName) {
      if (JellOlvAdat_Nev(kPlanSettingsItem, reinterpret_cast<uint8_t*>(&t.placedPlate), sizeof t.placedPlate) !=
          static_cast<int32_t>(sizeof t.placedPlate)) {
        t.placedPlate = t.plate;
        continue;
      }
      std::memset(&t.placedHoles, 0, sizeof t.placedHoles);
      JellOlvAdat_Nev(kPlanPartItem, reinterpret_cast<uint8_t*>(&t.placedHoles.part), sizeof t.placedHoles.part);
      t.placedHoles.part.count = std::min<uint16_t>(t.placedHoles.part.count, kPlateCutoutMaximum);
      JellOlvAdat_Nev(kPlanDataItem, reinterpret_cast<uint8_t*>(t.placedHoles.entries),
                      static_cast<int32_t>(t.placedHoles.part.count * sizeof(PlateCutoutData)));
      GroupWhere(g.address, t.planX, t.planY, t.planThird, t.planLayer);
      t.planAddress = g.address;
      t.planPage = page;
      if (page == t.loadPage) SetHighLightElemAdress(g.address);
      t.planPlaced = true;
      if (flags) *flags |= 2;
      CabinetViewPlacementSet(t.planPage, t.planX, t.planY, t.planThird);
    }
  }
  DrawingDataAdress(1);
}

void PlacedGroupsDelete(int32_t pageIndex, int32_t mask) {
  const int32_t page = pageIndex + 1;
  const bool here = page == CurrentFieldState().pageNumber;
  bool begun = false;
  const std::vector<GroupStart> starts = GroupStarts();
  // From the last, so that the addresses before a deleted group stay where they were.
  for (auto it = starts.rbegin(); it != starts.rend(); ++it) {
    const bool table = (mask & 1) && it->graphicType == kGlandTableGraphicType;
    const bool plan = (mask & 2) && it->graphicType == kPlateCutoutGraphicType;
    if (!table && !plan) continue;
    const std::string name = GroupName(it->address);
    if (name != (table ? kTableName : kPlanName)) continue;
    if (here && !begun) CommandTypeChange();
    begun = true;
    // Only the open page is on the screen.
    set_draw_maszk(here ? 1 : 0);
    if (here) ScreenON();
    DbElemDeleteAt(it->address);
    if (here) ScreenOFF();
    DrawingDataAdress(1);
  }
  set_draw_maszk(1);
  if (pageIndex >= 0 && pageIndex < kPageMemoryPages)
    PageMemory().pages[pageIndex].selection &= static_cast<uint8_t>(~(mask & 3));
  // A page whose file could not be written keeps its groups there: the writer told which.
  if (begun && !here) SavePageDrawing(page);
}

void PlacedGroupsDeleteOnPages(int32_t mask) {
  g_deleteMask = mask;
  ForEachPageInMemory(DeleteWalked);
  DrawingDataAdress(1);
}

namespace {

// The table and the plan drawn again where they stand, the old groups gone first on every
// page; 1 when a part of a divided table is left to be placed by pointing.
int32_t RegenerateInPlace() {
  GlandTableState& t = GlandTable();
  PlacedGroupsDeleteOnPages(3);
  t.deletePending = false;
  SetHighLightElemAdress(0);
  // Nothing of the module draws over the groups drawn again.
  if (ApplDllVezMu* host = ModuleHost()) host->CommandRedrawHook = nullptr;
  if (t.planPlaced) PlateCutoutRedrawOnPage();
  const int32_t started = t.tablePlaced ? GlandTableRedrawOnPages() : 0;
  if (!started) CableEntryStateRelease(1);
  return started;
}

// The point of a placement step read and its command ended; without a point the
// placement ends. The old groups of the mask go from every page at the first point.
bool PointTaken(double* point, int32_t pendingMask) {
  GlandTableState& t = GlandTable();
  const bool given = GetPoint(point) == 1;
  ProcessClear();
  if (const ApplDllVezMu* host = ModuleHost()) MessageLine(kCommandEnded, host->BaseResourceInstance);
  SetHighLightElemAdress(0);
  if (!given) {
    PlacementEnd();
    return false;
  }
  PressedToolBar(kCommandButton);
  if (t.deletePending) {
    PlacedGroupsDeleteOnPages(pendingMask);
    t.deletePending = false;
  }
  return true;
}

}  // namespace

int32_t GlandTablePlaceCommand() {
  GlandTableState& t = GlandTable();
  if (t.placeByPointing || !t.tablePlaced) {
    int32_t prompt = kPointPrompt;
    if (t.current.split) {
      GlandTablePagesBuild(nullptr);
      t.partPages.assign(t.parts.size(), 0);
      if (t.parts.size() > 1 && t.currentPart != 0) {
        PartMessageShow(0);
        prompt = kMessageKept;
      }
    }
    TableIntoPaste();
    PointInput(GlandTablePlaceStep, GlandTableRubber, prompt);
    return 1;
  }
  return RegenerateInPlace();
}

int32_t PlateCutoutPlaceCommand() {
  GlandTableState& t = GlandTable();
  if (t.placeByPointing || !t.planPlaced) {
    PlanIntoPaste();
    PointInput(PlateCutoutPlaceStep, PlateCutoutRubber, kPointPrompt);
    return 1;
  }
  return RegenerateInPlace();
}

void PlacedObjectsLoad(HWND dialog) {
  GlandTableState& t = GlandTable();
  // What stood when the dialog last read the pages is read again from all of them.
  PageMemoryFree();
  PageSelectionClear();
  t.tablePlaced = t.planPlaced = false;
  t.rowsEqual = false;
  t.placedParts.clear();
  t.planAddress = 0;
  if (t.placedRows) t.placedRows->count = 0;
  t.deletePending = true;
  t.loadPage = CurrentFieldState().pageNumber;
  // The place's own-settings copies start from what stands, not from another place's.
  const auto ownCopiesTake = [&t] {
    t.ownCopy = t.placed;
    t.ownPlate = t.placedPlate;
    t.ownPlate.locks = 0;
  };
  if (PageMemoryInit(dialog, 1, Walked, nullptr) != 0) {
    ownCopiesTake();
    return;
  }
  GlandTableRowsCompare();
  if (dialog)
    SetDlgItemTextA(dialog, 6, ModuleString(t.placeByPointing || !t.tablePlaced ? 1547 : 1548).c_str());
  // A placed table or plan with settings of its own brings them back to the page.
  if (t.tablePlaced && t.placed.ownSettings) t.current = t.placed;
  if (t.planPlaced && t.placedPlate.unused6[14 - 6]) t.plate = t.placedPlate;
  ownCopiesTake();
}

void GlandTableRubber(int32_t flags) {
  // Bit 1 (2) draws, bit 2 (4) refreshes; a call with neither is the sequencer's fault.
  if ((flags & 6) == 0) {
    GumiModHiba("C01.001");
    return;
  }
  // The page's scale changed while the table follows the cursor: it is built again at it.
  GlandTableState& t = GlandTable();
  if ((flags & 2) && t.tableScale > 0 && DrawingScale() != t.tableScale)
    TableGroupMake(t.tableFirst, t.tableLast, t.tableAvailable);
  PasteScaleKept one(1.0);
  rubber_paste(flags);
}

void PlateCutoutRubber(int32_t flags) {
  if ((flags & 6) == 0) {
    GumiModHiba("C01.001");
    return;
  }
  // The page's scale changed while the plan follows the cursor: it is drawn again at it.
  GlandTableState& t = GlandTable();
  if ((flags & 2) && t.planScale > 0 && DrawingScale() != t.planScale) PlanIntoPaste();
  PasteScaleKept one(1.0);
  rubber_paste(flags);
}

int32_t GlandTableRedrawOnPages() {
  GlandTableState& t = GlandTable();
  if (t.current.split) GlandTablePagesBuild(nullptr);
  const int32_t here = CurrentFieldState().pageNumber;
  if (!Divided()) {
    if (t.placedParts.empty()) return 0;
    PlacedGlandTablePart p = t.placedParts.front();
    t.currentPart = 0;
    ProblemTell(TableWriteAt(p), p.page, p.x, p.y);
    return 0;
  }
  t.partPages.assign(t.parts.size(), 0);
  const int32_t parts = static_cast<int32_t>(t.parts.size());
  // The parts on the open page first, on the screen; then those on the other pages.
  for (int32_t n = 0; n < parts; ++n)
    for (const PlacedGlandTablePart& p : t.placedParts) {
      if (p.index != n || p.page != here) continue;
      t.currentPart = static_cast<uint8_t>(n);
      ProblemTell(TableWriteAt(p), p.page, p.x, p.y);
      t.partPages[static_cast<size_t>(n)] = here;
    }
  for (const PlacedGlandTablePart& p : t.placedParts) {
    // A part the table no longer has stays removed.
    if (p.page == here || p.index < 0 || p.index >= parts) continue;
    t.currentPart = static_cast<uint8_t>(p.index);
    ProblemTell(TableWriteAt(p), p.page, p.x, p.y);
    t.partPages[static_cast<size_t>(p.index)] = p.page;
  }
  const int32_t next = NextUnplaced(-1);
  if (next < 0) return 0;
  PartMessageShow(next);
  TableIntoPaste();
  PointInput(GlandTablePlaceStep, GlandTableRubber, kMessageKept);
  return 1;
}

void PlateCutoutRedrawOnPage() {
  GlandTableState& t = GlandTable();
  if (!t.planPlaced) return;
  const int32_t here = CurrentFieldState().pageNumber;
  const int32_t page = t.planPage;
  const double x = t.planX, y = t.planY, third = t.planThird;
  const int32_t layer = t.planLayer;
  if (page == here || page < 1) {
    PlateCutoutGroupWrite(layer, x, y, third, 1);
    ProblemTell(BlockPlacementCheck(kPlateCutoutGraphicType, here), here, x, y);
    return;
  }
  int32_t problem = 0;
  bool stored = false;
  OnPage(page, [&] {
    PlanIntoPaste();
    PasteAt(layer, x, y, 0, kPlateCutoutGraphicType);
    stored = SavePageDrawing(page) == 1;
    if (stored) problem = BlockPlacementCheck(kPlateCutoutGraphicType, page);
  });
  // The cabinet's view names the page only when the page holds the plan in its file.
  if (stored) CabinetViewPlacementSet(page, x, y, third);
  ProblemTell(problem, page, x, y);
}

int32_t GlandTablePlaceStep() {
  GlandTableState& t = GlandTable();
  double point[8] = {};
  if (!PointTaken(point, 1)) return 0;
  GlandTableGroupWrite(ActiveLayerGet(), point[0], point[1], 0, 1);
  const int32_t here = CurrentFieldState().pageNumber;
  const int32_t current = t.currentPart;
  if (PlaceAgainAsked(BlockPlacementCheck(kGlandTableGraphicType, here))) {
    LastGroupTakenBack(kGlandTableGraphicType, kTableName);
    const bool part = Divided() && current > 0;
    if (part) PartMessageShow(current);
    TableIntoPaste();
    PointInput(GlandTablePlaceStep, GlandTableRubber, part ? kMessageKept : kPlaceAgainPrompt);
    return 1;
  }
  if (Divided()) {
    if (current < static_cast<int32_t>(t.partPages.size())) t.partPages[static_cast<size_t>(current)] = here;
    const int32_t next = NextUnplaced(current);
    if (next >= 0) {
      PartMessageShow(next);
      TableIntoPaste();
      PointInput(GlandTablePlaceStep, GlandTableRubber, kMessageKept);
      return 1;
    }
  }
  PlacementEnd();
  return 0;
}

int32_t PlateCutoutPlaceStep() {
  double point[8] = {};
  if (!PointTaken(point, 2)) return 0;
  PlateCutoutGroupWrite(ActiveLayerGet(), point[0], point[1], 0, 1);
  if (PlaceAgainAsked(BlockPlacementCheck(kPlateCutoutGraphicType, CurrentFieldState().pageNumber))) {
    LastGroupTakenBack(kPlateCutoutGraphicType, kPlanName);
    PlanIntoPaste();
    PointInput(PlateCutoutPlaceStep, PlateCutoutRubber, kPointPrompt);
    return 1;
  }
  PlacementEnd();
  return 0;
}

void CableEntryStateRelease(int32_t end) {
  GlandTableState& t = GlandTable();
  TarvoMemFree(&g_rowsBlock);
  TarvoMemFree(&g_placedBlock);
  t.rows = nullptr;
  t.placedRows = nullptr;
  if (end && std::memcmp(g_cabinetCopy, PlaceAparats().layout, sizeof g_cabinetCopy) != 0) {
    // The plan's placement went into the cabinet's view: the layout keeps it.
    PlaceAparatsChangedSet();
    PlaceAparatsStoreTold(ModuleMainWindow(), Places().currentPlace, 1);
    CabinetRecordKeep();
  }
  if (end) {
    PageMemoryFree();
    DataBaseUnitCloseQuiet(kPlaceAparatsUnit);
    t.tablePlaced = t.planPlaced = false;
    t.rowsEqual = false;
    t.parts.clear();
    t.placedParts.clear();
    t.partPages.clear();
    t.deletePending = false;
  }
}

}  // namespace cableentry
