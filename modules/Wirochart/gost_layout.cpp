#include "gost_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "chart_generation.h"
#include "chart_pages.h"
#include "cp1250.h"
#include "materialsedit/device_data_list.h"
#include "wirochart_device_tables.h"
#include "drawing_settings_record.h"
#include "frame/geometry.h"
#include "frame/module_shell.h"
#include "frame/name_lists.h"
#include "frame/worker.h"
#include "gost_tables.h"
#include "plans/error_log.h"
#include "line_draw.h"
#include "moduleentry/progress_dialogs.h"
#include "plans/page_progress.h"
#include "qualified_db.h"
#include "record_api.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/catalogue_records.h"
#include "stores/designations.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "text_measure.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kItems = 48;
constexpr int kDesignationEntry = 43;

void Line(int attribOffset, double x1, double y1, double x2, double y2) { GostLine(attribOffset, x1, y1, x2, y2); }

void Text(int attribOffset, double x, double y, const std::string& text, int alignment) {
  TextAttrib attrib = ChartSettingBlock<TextAttrib>(attribOffset);
  attrib.alignment = alignment;
  TextRecordWrite(&attrib, x, y, 0.0, 0, text.c_str());
}

double TableLeft() { return GostTableLeft(); }
double TableWidth() { return GostTableWidth(); }
double HeaderBottom() { return GostHeaderBottom(); }
void BlockBottom(int attribOffset, double y, double edgeHeight) { GostBlockBottom(attribOffset, y, edgeHeight); }

// The column borders of the device table from the left edge: column 1, name, count.
std::vector<double> DeviceBorders(double left) {
  const GostLayout& l = GostLayoutState();
  return {left + l.column1, left + l.column1 + l.deviceColumn2, left + l.column1 + l.deviceColumn2 + l.deviceColumn3};
}

std::string Bounded(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

// A caption in code page 1251: the Cyrillic letters of UTF-8 text, the rest as it is.
std::string Cp1251(const char* utf8) {
  std::string out;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8); *p;) {
    if (*p < 0x80) {
      out += static_cast<char>(*p++);
      continue;
    }
    unsigned code = 0;
    if ((*p & 0xE0) == 0xC0 && p[1]) {
      code = ((p[0] & 0x1Fu) << 6) | (p[1] & 0x3Fu);
      p += 2;
    } else {
      ++p;
      continue;
    }
    if (code >= 0x410 && code <= 0x44F) out += static_cast<char>(0xC0 + (code - 0x410));
    else if (code == 0x401) out += static_cast<char>(0xA8);
    else if (code == 0x451) out += static_cast<char>(0xB8);
    else out += '?';
  }
  return out;
}

// Every polyline of the loaded page's drawing with its points, until `visit` answers
// false; the drawing selected before is selected again.
template <class Visit>
void PagePolylines(Visit visit) {
  RecordBufferDesc* previous = DrawingDataAdressExt(nullptr, 0);
  DrawingDataAdress(1);
  rewind_record();
  std::vector<double> points(2 * MAX_POLYLINE_POINTS);
  for (uint8_t type = next_record(252, 1); type != 0; type = next_record(252, 1)) {
    if (type != REC_POLYLINE) continue;
    record_data_read(type);
    LineAttrib attrib{};
    int32_t count = 0;
    GetLine(&attrib, &count, points.data());
    if (!visit(count, points.data())) break;
  }
  if (previous) DrawingDataAdressExt(previous, 0);
}

// The header frame the template scan found: its left edge and its top.
struct TemplateFrame {
  double left = 0, top = 0;
  bool set = false;
};
TemplateFrame g_TemplateFrame;

double RowY(int rows) { return HeaderBottom() - 2.0 * rows; }

// The next half page, or the next page with its title texts, for the element list.
void NextHalfOrPage() {
  DeviceTableState& t = DeviceTables();
  GostLayout& l = GostLayoutState();
  if (l.halfIndex > 0 || l.fullWidth) {
    PageSaveWithProgress(t.pageNumber, 1);
    t.pageNumber += 1;
    PageLoadWithProgress(t.pageNumber);
    l.halfIndex = 0;
    t.titleTextX = t.titleTextHome;
    PageTitleTextsWrite();
  } else {
    l.halfIndex = 1;
  }
  t.used = 0;
  DrawDeviceTableHeader();
}

void ColumnLines(double top, double bottom) {
  for (double x : DeviceBorders(TableLeft())) Line(2524, x, top, x, bottom);
}

// The device whose group the name column is written for (its error-list line).
std::string g_nameColumnDevice;

}  // namespace

GostLayout& GostLayoutState() {
  static GostLayout layout;
  return layout;
}

GostPageGeometry GostPage() {
  GostPageGeometry g;
  const ApplDllVezMu* host = ModuleHost();
  if (host && host->DrawingSettingsRecord) {
    g.width = host->DrawingSettingsRecord->PaperWidth;
    g.height = host->DrawingSettingsRecord->PaperHeight;
    g.x = host->DrawingSettingsRecord->OriginX;
    g.y = host->DrawingSettingsRecord->OriginY;
  }
  // The title block's width left of the drawing and its height, from the host's frame.
  if (host && host->StampArea) {
    g.blockWidth = host->StampArea->FollowX;
    g.blockHeight = host->StampArea->FirstY;
  }
  return g;
}

double GostTableWidth() {
  const GostLayout& l = GostLayoutState();
  return l.templateFound ? l.templateWidth : l.tableWidth;
}

double GostTableLeft() {
  const GostPageGeometry g = GostPage();
  return GostLayoutState().halfIndex > 0 ? g.width + g.x - 5 - GostTableWidth() : g.x + 5 + g.blockWidth;
}

double GostHeaderTop() {
  const GostPageGeometry g = GostPage();
  return g.height + g.y - 5;
}

double GostHeaderBottom() { return GostHeaderTop() - GostLayoutState().headerHeight; }

void GostLine(int attribOffset, double x1, double y1, double x2, double y2) {
  const LineAttrib attrib = ChartSettingBlock<LineAttrib>(attribOffset);
  const double points[4] = {x1, y1, x2, y2};
  SetLine(&attrib, 2, points);
  record_write(2);
  if (ProgressOption(kOptionShowPages)) LineDraw(3);
}

void GostBlockBottom(int attribOffset, double y, double edgeHeight) {
  const double left = GostTableLeft(), right = left + GostTableWidth();
  GostLine(attribOffset, left, y, right, y);
  if (GostLayoutState().halfIndex > 0) GostLine(attribOffset, left, y, left, y + edgeHeight);
  else GostLine(attribOffset, right, y, right, y + edgeHeight);
}

void GostCaption(double x, double y, const char* utf8) {
  TextAttrib attrib{};
  attrib.alignment = 4;
  attrib.paperSize = 1;
  attrib.width = 1.8;
  attrib.height = 5.0;
  TextRecordWrite(&attrib, x, y, 0.0, 0, Cp1251(utf8).c_str());
}

bool GostTemplateColumns(int kind, double width, double height) {
  const int wanted = kind == 1 ? 3 : 5;
  const GostPageGeometry g = GostPage();
  // The borders are looked for inside the frame found; without one, at the usable area's
  // top left.
  const double left = g_TemplateFrame.set ? g_TemplateFrame.left : g.x + 5 + g.blockWidth;
  const double top = g_TemplateFrame.set ? g_TemplateFrame.top : g.height + g.y - 5;
  std::vector<double> borders;
  PagePolylines([&](int32_t count, const double* p) {
    if (count != 2) return true;
    const bool inside = std::min(p[0], p[2]) >= left - 1 && std::max(p[0], p[2]) <= left + width + 1 &&
                        std::min(p[1], p[3]) >= top - height - 1 && std::max(p[1], p[3]) <= top + 1;
    if (inside) borders.push_back(p[0] - left);
    return static_cast<int>(borders.size()) < wanted;
  });
  if (static_cast<int>(borders.size()) < wanted) return false;
  std::sort(borders.begin(), borders.end());
  GostLayout& l = GostLayoutState();
  std::vector<double> widths;
  double previous = 0;
  for (double b : borders) {
    widths.push_back(b - previous);
    previous = b;
  }
  l.column1 = widths[0];
  if (kind == 1) {
    l.deviceColumn2 = widths[1];
    l.deviceColumn3 = widths[2];
  } else {
    for (int i = 0; i < 4; ++i) l.cableColumns[i] = widths[static_cast<size_t>(i + 1)];
  }
  return true;
}

double GostTemplateScan(int kind) {
  const GostPageGeometry g = GostPage();
  const double left = g.x + 5 + g.blockWidth, right = g.width + g.x - 5;
  const double bottom = g.y + 5 + g.blockHeight, top = g.height + g.y - 5;
  double frame[4] = {};
  bool found = false;
  PagePolylines([&](int32_t count, const double* p) {
    if (count != 3) return true;
    bool inside = true;
    for (int i = 0; i < 3; ++i)
      inside = inside && p[2 * i] >= left - 1 && p[2 * i] <= right + 1 && p[2 * i + 1] >= bottom - 1 &&
               p[2 * i + 1] <= top + 1;
    if (!inside || (std::fabs(p[0] - left) > 1 && std::fabs(p[4] - left) > 1)) return true;
    frame[0] = p[0];
    frame[1] = p[1];
    frame[2] = p[4];
    frame[3] = p[5];
    found = true;
    return false;
  });
  if (!found) return 0;
  const double width = std::fabs(frame[2] - frame[0]), height = std::fabs(frame[3] - frame[1]);
  g_TemplateFrame = TemplateFrame{std::min(frame[0], frame[2]), std::max(frame[1], frame[3]), true};
  const bool columns = GostTemplateColumns(kind, width, height);
  g_TemplateFrame = TemplateFrame{};
  if (!columns) return 0;
  GostLayoutState().headerHeight = height;
  return width;
}

void GostSizesSet(int kind) {
  GostLayout& l = GostLayoutState();
  if (kind == 1) {
    l.deviceColumn2 = 110;
    l.deviceColumn3 = 10;
  } else {
    const double cable[4] = {26, 48, 18, 18};
    std::copy(cable, cable + 4, l.cableColumns);
  }
  l.headerHeight = 15;
  l.column1 = 20;
  l.templateFound = 0;
  l.templateWidth = 0;
  l.fullWidth = 0;
  const double width = GostTemplateScan(kind);
  if (width > 0) {
    const GostPageGeometry g = GostPage();
    l.templateFound = 1;
    l.templateWidth = width;
    l.fullWidth = width > (g.width - 5 - 5 - g.blockWidth - 1) * 0.5 ? 1 : 0;
  }
}

bool GostTwoHalves() { return !GostLayoutState().fullWidth; }

int GostBodyHeight() {
  const GostPageGeometry g = GostPage();
  return static_cast<int>(std::trunc((g.height - 5 - 5 - g.blockHeight - 6 - 15) * 0.5));
}

void DrawDeviceTableHeader() {
  const GostLayout& l = GostLayoutState();
  if (l.templateFound) return;
  const double left = TableLeft(), top = GostHeaderTop(), bottom = HeaderBottom(), y0 = bottom + 7.5;
  const std::vector<double> b = DeviceBorders(left);
  GostCaption((left + b[0]) / 2, y0 + 2.5, "Поз.");
  GostCaption((left + b[0]) / 2, y0 - 2.5, "обознач.");
  GostCaption((b[0] + b[1]) / 2, y0, "Наименование");
  GostCaption((b[1] + b[2]) / 2, y0, "шт.");
  GostCaption((b[2] + left + l.tableWidth) / 2, y0, "Примечание");
  Line(2976, b[0], top, b[0], bottom);
  Line(2524, b[1], top, b[1], bottom);
  Line(2524, b[2], top, b[2], bottom);
  BlockBottom(2524, bottom, l.headerHeight);
}

void GostPlaceLine(int place, int listValue, int continued) {
  DeviceTableState& t = DeviceTables();
  const int rows = GostBodyHeight();
  if ((continued && t.used + 12 > rows) || (!continued && t.used > 0)) NextHalfOrPage();
  const double left = TableLeft();
  const std::vector<double> b = DeviceBorders(left);
  const double right = left + TableWidth();
  if (!continued) {
    const PlaceStore& places = Places();
    if (place >= 1 && place <= places.count) {
      const PlaceRecord& p = places.records[static_cast<size_t>(place - 1)];
      Text(2560, (b[0] + b[1]) / 2, RowY(t.used + 2), Bounded(p.name, sizeof p.name), 4);
    }
  } else if (t.used > 0) {
    t.used += 4;
    BlockBottom(2524, RowY(t.used), 8);
    ColumnLines(RowY(t.used - 4), RowY(t.used));
  }
  char sign[64] = "";
  PlaceSignText(1, place, listValue, sign);
  Text(2560, (b[2] + right) / 2, RowY(t.used + 2), sign, 4);
  t.used += 4;
  BlockBottom(2524, RowY(t.used), 8);
  ColumnLines(RowY(t.used - 4), RowY(t.used));
}

// The name column of one entry: the group and type names and the values, or the
// catalogue's description.
int GostNameColumn(int draw, int count, int rowsBefore, int type, int nominal, int manufacturerLine, int itemLine,
                   const char* manufacturer) {
  DeviceTableState& t = DeviceTables();
  const double top = HeaderBottom() - 2.0 * (t.used + rowsBefore + 2);
  const double left = TableLeft();
  const std::vector<double> borders = DeviceBorders(left);
  int unit = UnitNumber_From_ManufacturerName(nullptr, manufacturer, -1, 5);
  if (!manufacturer[0]) unit = 2;
  if (manufacturer[0] && (unit < 17 || unit > 127)) {
    // Told once, when the entry is written, not again for each measuring.
    if (draw) {
      ErrorListAddMessage(803, -1, -1, -1);
      HibaNaplo(-1024, (ModuleString(441) + " -" + g_nameColumnDevice).c_str());
    }
    unit = -1;
  }
  CatalogueRecordStore& catalogue = CatalogueRecords();
  if (unit > 0 && (manufacturerLine || ChartSetting(254))) CostDataRead(unit, 4, nominal, 3);
  if (draw) {
    if (itemLine && ChartSetting(3925)) Line(2524, borders[0], top + 4, left + TableWidth(), top + 4);
    char text[16];
    std::snprintf(text, sizeof text, "%i", count);
    Text(2768, (borders[1] + borders[2]) / 2, top, text, 4);
    const double remark = (borders[2] + left + TableWidth()) / 2;
    const std::string distributor = Bounded(catalogue.cost.text33, sizeof catalogue.cost.text33);
    if (manufacturerLine && unit > 0 && !distributor.empty()) Text(2664, remark, top, distributor, 4);
    else Line(2548, remark - 5, top, remark + 5, top);
  }
  const TextAttrib names = ChartSettingBlock<TextAttrib>(2612), values = ChartSettingBlock<TextAttrib>(2664);
  auto width = [](TextAttrib a, const std::string& s) {
    return TxtBefHosszUserKiszamol(&a, s.c_str(), static_cast<int32_t>(s.size()));
  };
  if (ChartSetting(254) && unit > 0 && catalogue.cost.flag != 1 && catalogue.cost.text[0]) {
    const int rows = WrapTextBlock(values, Bounded(catalogue.cost.text, sizeof catalogue.cost.text), draw,
                                   borders[0] + 1, top, 110 - 2, 8, 4);
    return rows + 4;
  }
  double x = borders[0] + 1, y = top;
  int height = 2;
  auto put = [&](const TextAttrib& a, const std::string& s, int drop) {
    if (s.empty()) return;
    const double w = width(a, s);
    if (x + w > borders[1] && x > borders[0] + 1) {
      x = borders[0] + 1;
      y -= drop;
      height += 4;
    }
    if (draw) {
      TextAttrib at = a;
      at.alignment = 3;
      TextRecordWrite(&at, x, y, 0.0, 0, s.c_str());
    }
    x += w + 1;
  };
  if (type <= 0 || unit <= 0) {
    put(names, "Nincs tipusa", 8);
    return 4;
  }
  int16_t group = 0;
  int read = 0;
  DataBaseSegmensRead(unit, 3, type, 2, &group, sizeof group, &read);
  char name[64] = "";
  std::string groupName = "Nincs tipusa";
  if (group > 0 && DataBaseNameRead(unit, 2, group, name, 37) == 0 && name[0]) groupName = Bounded(name, 37);
  put(names, groupName, 8);
  std::memset(name, 0, sizeof name);
  DataBaseNameRead(unit, 3, type, name, 37);
  put(names, Bounded(name, 37), 6);
  AttributeRecordRead(unit, group);
  char v[3][64] = {};
  std::memset(name, 0, sizeof name);
  if (nominal > 0) DataBaseNameRead(unit, 4, nominal, name, 63);
  TabTextSplit3(name, v[0], v[1], v[2]);
  for (int k = 0; k < 3; ++k) {
    const std::string caption = Bounded(catalogue.attributes[k], 21);
    if (caption.empty() || caption[0] == '?') continue;
    const std::string value = v[k][0] && v[k][0] != '?' ? std::string(v[k]) : (nominal > 0 ? " -" : " ?");
    put(values, caption + "=" + value, 8);
  }
  return height;
}


int GostNameColumnHeight(int draw, int count, int rowsBefore, int firstRow, int manufacturerLine) {
  const DeviceTableRow& first = DeviceTables().rows[static_cast<size_t>(firstRow)];
  g_nameColumnDevice = Bounded(first.name, sizeof first.name);
  int rows = rowsBefore;
  rows += GostNameColumn(draw, count, rows, first.typeElement, first.nominalElement, manufacturerLine, 0,
                         Bounded(first.manufacturer, sizeof first.manufacturer).c_str());
  if (ChartSetting(3913)) {
    // Each distinct (type, nominal) pair of the item slots once, counted as often as it
    // occurs; an empty slot between items is passed over.
    std::vector<std::pair<int, int>> seen;
    for (int s = 0; s < kItems; ++s) {
      if (first.itemType[s] <= 0) continue;
      const std::pair<int, int> pair{first.itemType[s], first.itemNominal[s]};
      if (std::find(seen.begin(), seen.end(), pair) != seen.end()) continue;
      seen.push_back(pair);
      int equal = 0;
      for (int k = 0; k < kItems; ++k)
        if (first.itemType[k] == pair.first && first.itemNominal[k] == pair.second) ++equal;
      rows += GostNameColumn(draw, count * equal, rows, pair.first, pair.second, manufacturerLine, 1,
                             Bounded(first.itemManufacturer[s], sizeof first.itemManufacturer[s]).c_str());
    }
  }
  return std::max(0, rows - rowsBefore);
}

void GostRowFrame(int rows, int skipFirstColumn, double left, double width, double top) {
  const double bottom = top - 2.0 * rows;
  for (double x : DeviceBorders(left)) Line(2524, x, top, x, bottom);
  BlockBottom(2524, bottom, top - bottom);
  if (rows < 5) return;
  const double from = skipFirstColumn ? left + GostLayoutState().column1 : left;
  for (double y = bottom + 8; y < top - 0.01; y += 8) Line(2524, from, y, left + width, y);
}

int GostDesignationColumn(int draw, const std::vector<std::string>& designations, int nameRows) {
  DeviceTableState& t = DeviceTables();
  TextAttrib a = ChartSettingBlock<TextAttrib>(2716);
  a.alignment = 4;
  const double room = GostLayoutState().column1 - 1;
  const int perPage = GostBodyHeight();
  // The rows of the current line pair from the block's top; the block's top row.
  int lineRow = 0, blockTop = t.used;
  // The rows the name column still takes on the half page where the block continues.
  int nameLeft = nameRows;
  std::string line;
  auto flush = [&]() {
    if (draw && !line.empty())
      TextRecordWrite(&a, TableLeft() + GostLayoutState().column1 / 2, RowY(blockTop + lineRow + 2), 0.0, 0,
                      line.c_str());
    line.clear();
  };
  auto newLine = [&]() {
    flush();
    lineRow += 4;
    if (!draw || blockTop + lineRow + 4 <= perPage) return;
    // The rows per page are reached: the block's frame closes here and the list goes on
    // at the top of the next half page or page.
    if (draw) GostRowFrame(lineRow, 1, TableLeft(), TableWidth(), RowY(blockTop));
    nameLeft = std::max(0, nameLeft - lineRow);
    NextHalfOrPage();
    blockTop = t.used;
    lineRow = 0;
  };
  for (size_t i = 0; i < designations.size(); ++i) {
    const std::string piece = designations[i] + (i + 1 < designations.size() ? ", " : "");
    const std::string longer = line + piece;
    if (!line.empty() && TxtBefHosszUserKiszamol(&a, longer.c_str(), static_cast<int32_t>(longer.size())) > room)
      newLine();
    line += piece;
  }
  flush();
  const int rows = std::max(nameLeft, lineRow + 4 + 2);
  if (draw) GostRowFrame(rows, 1, TableLeft(), TableWidth(), RowY(blockTop));
  return rows;
}

int GostElementRowsLayout(int draw, int firstRow, int count) {
  const std::vector<DeviceTableRow>& rows = DeviceTables().rows;
  const int nameRows = GostNameColumnHeight(draw, count, 0, firstRow, ChartSetting(3909));
  std::vector<std::string> names;
  for (int b = firstRow; b < firstRow + count; ++b)
    names.push_back(Bounded(rows[static_cast<size_t>(b)].name, kDesignationEntry - 26));
  return GostDesignationColumn(draw, GostDesignationList(names), nameRows);
}

int GostDeviceLineCount() { return 2; }

int GostElementRows(int firstRow, int count) {
  const DeviceTableState& t = DeviceTables();
  // A block taller than what is left goes on to the next half page; one that does not
  // fit on a half page of its own is broken there by its designation column.
  const int height = GostElementRowsLayout(0, firstRow, count);
  if (t.used > 0 && t.used + height > GostBodyHeight()) NextHalfOrPage();
  return GostElementRowsLayout(1, firstRow, count);
}

void GostRowsListValueOrder() {
  std::vector<DeviceTableRow>& rows = DeviceTables().rows;
  const int n = static_cast<int>(rows.size());
  const auto same = [](const DeviceTableRow& a, const DeviceTableRow& b) { return a.field == b.field && a.place == b.place; };
  // From the first row of a place with a list value on, the rows of that place are
  // gathered value by value: each value's rows, wherever they stand, follow one
  // another, so the order stays ascending whatever order the rows came in. Rows without
  // a list value are left behind the gathered ones.
  for (int i = 0; i < n;) {
    if (rows[static_cast<size_t>(i)].listByte == 0) {
      ++i;
      continue;
    }
    const DeviceTableRow first = rows[static_cast<size_t>(i)];
    int at = i;
    for (int v = 1; v <= 62; ++v)
      for (int later = at; later < n; ++later) {
        const DeviceTableRow& row = rows[static_cast<size_t>(later)];
        if (row.listByte != v || !same(row, first)) continue;
        if (later > at) DeviceRowMove(later, at);
        ++at;
      }
    i = at;
  }
}

void BuildGostElementList() {
  DeviceTableState& t = DeviceTables();
  std::vector<DeviceTableRow>& rows = t.rows;
  const int n = static_cast<int>(rows.size());
  GostRowsListValueOrder();
  int field = -1, place = -1, listValue = -1;
  DeviceTableRow keys{};
  bool open = false;
  for (int b = 0; b < n && WorkerKeepRunning();) {
    const DeviceTableRow& row = rows[static_cast<size_t>(b)];
    if (row.field != field) {
      if (t.used >= 0) t.used += GostBodyHeight();
      open = false;
      field = row.field;
      EnsureTableRoom(0, 0);
      DrawPlaceHeader(row.place, row.listByte);
      place = row.place;
      listValue = row.listByte;
    } else if (row.place != place) {
      open = false;
      place = -1;
      listValue = row.listByte;
    } else if (row.listByte != listValue) {
      open = false;
      listValue = row.listByte;
      GostPlaceLine(row.place, listValue, 1);
    }
    (void)open;
    keys = row;
    open = true;
    ApparatusRecordRead(FieldUnit().unit, row.apparatus, 1, 1);
    if (EnsureTableRoom(50, 10) == 2) {
      DrawPlaceHeader(row.place, row.listByte);
      place = row.place;
      listValue = row.listByte;
    }
    if (row.place != place) {
      DrawPlaceHeader(row.place, row.listByte);
      place = row.place;
    }
    int count = 1;
    while (b + count < n) {
      const DeviceTableRow& r = rows[static_cast<size_t>(b + count)];
      if (r.place != keys.place || r.listByte != keys.listByte || r.typeElement <= 0 ||
          std::memcmp(r.manufacturer, keys.manufacturer, sizeof r.manufacturer) != 0 ||
          r.typeElement != keys.typeElement || r.nominalElement != keys.nominalElement || GroupItemsDiffer(r, keys))
        break;
      ++count;
    }
    if (keys.typeElement <= 0) count = 1;
    char sign[64] = "", line[256];
    PlaceSignText(1, row.place, 0, sign);
    std::snprintf(line, sizeof line, "%s:%s -%s %s=%s", DeviceTableWord(), sign, Bounded(row.name, sizeof row.name).c_str(),
                  TypeTableWord(), Bounded(Apparatus().record.typeText, sizeof Apparatus().record.typeText).c_str());
    ProgressStatusText(line);
    t.used += GostElementRows(b, count);
    b += count;
  }
}
