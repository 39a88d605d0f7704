#include "wirochart_device_tables.h"
#include "gost_layout.h"
#include "gost_tables.h"
#include "part_chart.h"
#include "part_columns.h"
#include "stores/catalogue_records.h"
#include "type_cell.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "catalogue_order.h"
#include "circuitshell/connection_names.h"
#include "chart_generation.h"
#include "chart_pages.h"
#include "cp1250.h"
#include "frame/ell.h"
#include "fittingplans/fitting_symbols.h"
#include "frame/geometry.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "plans/device_appended_types.h"
#include "plans/error_log.h"
#include "plans/page_progress.h"
#include "plans/page_titles.h"
#include "text_measure.h"
#include "qualified_db.h"
#include "record_api.h"
#include "symbols/symbol_graphics.h"
#include "stores/apparatus.h"
#include "stores/designations.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "volmarkmain.h"
#include "wirochart_frame.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

// Fixed frame and columns of the table (drawing units, y upwards).
constexpr double kTop = 245, kRight = 402, kTypeBorder = 20;
constexpr double kColumnBorders[] = {20, 145, 170, 180};
constexpr double kLeft = -8, kPlaceTextX = -6.5, kCountX = 175;
constexpr int32_t kSideTitleBlock = 0x1;
constexpr int kPlaceMarkedForCharts = 0;
constexpr uint32_t kGostOption = 0x10000;

char g_DeviceWord[12] = "";
char g_TypeWord[9] = "";
char g_DataWord[8] = "";
char g_SortWord[11] = "";
bool g_SortWordLoaded = false;
int g_Spinner = 0;

// The group being drawn: its keys and items.
struct GroupState {
  int field = -1;
  int place = -1;
  DeviceTableRow keys{};
  bool open = false;
  bool placeGroupDrawn = false;   // a group of the current place was drawn
};
GroupState g_Group;

std::string Bounded(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

bool Gost() {
  const ApplDllVezMu* host = ModuleHost();
  return host && (host->SystemOptionBits & kGostOption) != 0;
}

void Line(double x1, double y1, double x2, double y2) {
  const LineAttrib attrib = ChartSettingBlock<LineAttrib>(2524);
  const double points[4] = {x1, y1, x2, y2};
  SetLine(&attrib, 2, points);
  record_write(2);
}

void Text(int attribOffset, double x, double y, const char* text, int alignment = -1) {
  TextAttrib attrib = ChartSettingBlock<TextAttrib>(attribOffset);
  if (alignment >= 0) attrib.alignment = alignment;
  TextRecordWrite(&attrib, x, y, 0.0, 0, text);
}

void Report(int code, const std::string& line) {
  ErrorListAddMessage(code, -1, -1, -1);
  if (!line.empty()) HibaNaplo(-1024, line.c_str());
}

}  // namespace

const char* DeviceTableWord() { return g_DeviceWord; }
const char* TypeTableWord() { return g_TypeWord; }

void ManufacturerUnavailableReport(const std::string& manufacturer, const std::string& device, int followId) {
  char electrical[128] = "";
  ElSysString(1672, electrical, sizeof electrical);
  Report(810, ModuleString(441) + " -" + electrical + ": [" + manufacturer + "] -" + device);
  HibaNaplo(-1024, ModuleString(followId).c_str());
}

void PartsElsewhereReport(int rowPlace) {
  const ApparatusStore& a = Apparatus();
  const ApparatusRecord& r = a.record;
  const std::string name = Bounded(r.designation, sizeof r.designation);
  char own[64] = "", rowSign[64] = "";
  PlaceSignText(1, r.place, r.rail, own);
  PlaceSignText(1, rowPlace, 0, rowSign);
  auto report = [&](int place, int rail, int page, int column, int row) {
    if (place == rowPlace && place == r.place && rail == r.rail) return;
    ErrorListAddMessage(804, page, column, row);
    char part[64] = "";
    PlaceSignText(1, place, rail, part);
    HibaNaplo(-1024, (ModuleString(159) + own + " (" + part + "!) -" + name).c_str());
    if (place != rowPlace) HibaNaplo(-1024, (ModuleString(451) + rowSign).c_str());
  };
  for (const ApparatusSymbolRecord& s : a.symbols.symbol)
    if (s.placed == 2) report(s.kept4, s.kept6, s.page, s.column, s.row);
  for (const TerminalPlacementRecord& t : a.terminals.placement)
    if (t.state == 2) report(t.kept2, t.kept4, t.page, t.column, t.row);
}

namespace {

bool SameKeys(const DeviceTableRow& a, const DeviceTableRow& b) {
  return std::memcmp(a.manufacturer, b.manufacturer, sizeof a.manufacturer) == 0 && a.typeElement == b.typeElement &&
         a.nominalElement == b.nominalElement;
}

// A device with a placed part: a symbol part or a terminal entry of status 2.
bool HasPlacedPart(const ApparatusStore& a) {
  for (int i = 0; i < a.record.symbolCount && i < kApparatusSymbols; ++i)
    if (a.symbols.symbol[i].placed == 2) return true;
  for (int i = 0; i < kApparatusSymbols; ++i)
    if (a.terminals.placement[i].state == 2) return true;
  return false;
}

void RowFill(DeviceTableRow& row, const SignNumberEntry& entry, const ApparatusRecord& r) {
  std::memset(&row, 0, sizeof row);
  const PlaceStore& places = Places();
  row.place = static_cast<int16_t>(entry.place);
  row.field = entry.place >= 1 && entry.place <= places.count ? places.records[static_cast<size_t>(entry.place - 1)].field : 0;
  row.apparatus = static_cast<int16_t>(entry.apparatus);
  row.typeElement = r.typeNumber;
  row.nominalElement = r.secondNumber;
  row.orderKey = -1;
  std::memcpy(row.manufacturer, r.manufacturer, sizeof row.manufacturer);
  row.variant = r.kindBits;
  std::memcpy(row.name, r.designation, sizeof row.name - 1);
  for (int i = 0; i < AppendedTypeCount(r); ++i) {
    row.itemType[i] = r.groupType[i];
    row.itemNominal[i] = r.groupSecond[i];
    std::memcpy(row.itemManufacturer[i], r.groupManufacturer[i], 24);
    std::memcpy(row.itemGroupName[i], r.groupName[i], 7);
    row.itemFlag[i] = r.groupRepresentation[i];
  }
  row.listByte = static_cast<uint8_t>(entry.rail & 0xFF);
}

int GroupCount(int b) {
  const std::vector<DeviceTableRow>& rows = DeviceTables().rows;
  const DeviceTableRow& first = rows[static_cast<size_t>(b)];
  int count = 1;
  for (size_t i = static_cast<size_t>(b) + 1; i < rows.size(); ++i) {
    const DeviceTableRow& r = rows[i];
    if (r.place != first.place || !SameKeys(r, first) || r.variant != first.variant || r.typeElement <= 0 ||
        GroupItemsDiffer(r, first))
      break;
    ++count;
  }
  return count;
}

}  // namespace

DeviceTableState& DeviceTables() {
  static DeviceTableState state;
  return state;
}

bool DeviceTableBuffersTake() {
  DeviceTableState& t = DeviceTables();
  t.rows.clear();
  t.rows.reserve(kDeviceTableRowsMaximum);
  CatalogueOrderList().reserve(kCatalogueOrderMaximum);
  t.buffersTaken = true;
  return true;
}

void DeviceTableBuffersFree() {
  DeviceTableState& t = DeviceTables();
  t.rows = std::vector<DeviceTableRow>();
  CatalogueOrderList() = std::vector<CatalogueOrderEntry>();
  t.buffersTaken = false;
}

int GroupItemsDiffer(const DeviceTableRow& row, const DeviceTableRow& group) {
  for (int i = 0; i < 48; ++i) {
    if (std::memcmp(row.itemManufacturer[i], group.itemManufacturer[i], 24) != 0 || row.itemType[i] != group.itemType[i] ||
        row.itemNominal[i] != group.itemNominal[i] || row.itemFlag[i] != group.itemFlag[i] ||
        std::memcmp(row.itemGroupName[i], group.itemGroupName[i], 7) != 0)
      return 1;
  }
  return 0;
}

void DeviceRowMove(int from, int to) {
  std::vector<DeviceTableRow>& rows = DeviceTables().rows;
  const DeviceTableRow moved = rows[static_cast<size_t>(from)];
  for (int i = from; i > to; --i) rows[static_cast<size_t>(i)] = rows[static_cast<size_t>(i - 1)];
  rows[static_cast<size_t>(to)] = moved;
}

void ShowSortProgress(const char* text1, const char* text2) {
  static const char kSpinner[] = {'-', '\\', '|', '/'};
  g_Spinner = (g_Spinner + 1) % 4;
  if (!WorkerShowTexts()) return;
  if (!g_SortWordLoaded) {
    DefaultTextCopy(g_SortWord, sizeof g_SortWord, "Rendezés.."_cp);
    ElSysString(166, g_SortWord, sizeof g_SortWord);
    g_SortWordLoaded = true;
  }
  std::string one = text1 ? std::string(" ") + text1 : std::string();
  if (text2) one += std::string("-") + text2;
  char line[256];
  std::snprintf(line, sizeof line, "%s: %c %s", g_SortWord, kSpinner[g_Spinner], one.c_str());
  ProgressStatusText(line);
}

void CollectDeviceTableRows() {
  DeviceTableState& t = DeviceTables();
  t.rows.clear();
  const int unit = FieldUnit().unit;
  LetterListStore& lists = LetterLists();
  if (SignCodesRead(unit) != 0) return;
  std::vector<int16_t> groups;
  for (int c = 0; c < lists.codeCount && c < kSignEntries; ++c) groups.push_back(lists.codes[c].group);
  const bool everyPlace = ChartSetting(4064) != 0, unplacedToo = ChartSetting(3905) != 0;
  const PlaceStore& places = Places();
  for (int16_t group : groups) {
    if (!WorkerKeepRunning()) return;
    if (SignNumbersRead(unit, group) != 0) continue;
    const std::vector<SignNumberEntry> entries(lists.numbers, lists.numbers + std::min(lists.numberCount, kSignEntries));
    for (size_t e = 0; e < entries.size(); ++e) {
      const SignNumberEntry& entry = entries[e];
      if (entry.apparatus <= 0) continue;
      if (!WorkerKeepRunning()) return;
      // Every later entry of the code with the same place and designation is reported.
      for (size_t later = e + 1; later < entries.size(); ++later) {
        const SignNumberEntry& other = entries[later];
        if (other.apparatus > 0 && other.place == entry.place &&
            std::strncmp(other.designation, entry.designation, sizeof entry.designation) == 0 &&
            (!Gost() || other.rail == entry.rail))
          Report(802, ModuleString(158) + Bounded(other.designation, sizeof other.designation));
      }
      if (ApparatusRecordRead(unit, entry.apparatus, 1, 1) < 0) {
        Report(803, ModuleString(441) + " -" + Bounded(entry.designation, sizeof entry.designation));
        continue;
      }
      const ApparatusStore& a = Apparatus();
      // Connection names that the accessory items' group prefix makes too long.
      if (AppendedTypeCount(a.record) > 0 && circuitshell::CheckPrefixedNameLengths(1, nullptr)) {
        Report(808, ModuleString(441) + " -" + Bounded(a.record.designation, sizeof a.record.designation));
        circuitshell::CheckPrefixedNameLengths(0, HibaNaplo);
      }
      if (DevicePointNamesTwice(1, nullptr, entry.apparatus)) {
        Report(809, ModuleString(441) + " -" + Bounded(a.record.designation, sizeof a.record.designation));
        DevicePointNamesTwice(0, HibaNaplo, entry.apparatus);
      }
      PartsElsewhereReport(entry.place);
      if (entry.place < 1 || entry.place > places.count) continue;
      const PlaceRecord& place = places.records[static_cast<size_t>(entry.place - 1)];
      const bool marked = place.planned != kPlaceMarkedForCharts || everyPlace;
      if (!marked || place.order <= 0 || (!unplacedToo && !HasPlacedPart(a))) continue;
      if (static_cast<int>(t.rows.size()) >= kDeviceTableRowsMaximum) {
        // A full table stops the collection with a report of its own; what was collected
        // is drawn.
        Report(kDeviceTableFullCode, ModuleString(441) + " -" + Bounded(entry.designation, sizeof entry.designation));
        return;
      }
      DeviceTableRow row;
      RowFill(row, entry, a.record);
      t.rows.push_back(row);
      if (WorkerShowTexts()) {
        char line[256];
        std::snprintf(line, sizeof line, "%s=%s, %s=%s, %s=%s.", g_DeviceWord, Bounded(row.name, 17).c_str(), g_TypeWord,
                      Bounded(a.record.typeText, 37).c_str(), g_DataWord, Bounded(a.record.nominal, 63).c_str());
        ProgressStatusText(line);
      }
    }
  }
}

void OrderDeviceTableRows() {
  std::vector<DeviceTableRow>& rows = DeviceTables().rows;
  const PlaceStore& places = Places();
  auto orderOf = [&](const DeviceTableRow& r) {
    return r.place >= 1 && r.place <= places.count ? places.records[static_cast<size_t>(r.place - 1)].order : 0;
  };
  ShowSortProgress(nullptr, nullptr);
  std::stable_sort(rows.begin(), rows.end(), [](const DeviceTableRow& a, const DeviceTableRow& b) { return a.field < b.field; });
  ShowSortProgress(nullptr, nullptr);
  // Within each run of one field by the place's order number (the fields decide first,
  // so that the comparison stays a strict weak ordering).
  std::stable_sort(rows.begin(), rows.end(), [&](const DeviceTableRow& a, const DeviceTableRow& b) {
    return a.field != b.field ? a.field < b.field : orderOf(a) < orderOf(b);
  });
  ShowSortProgress(nullptr, nullptr);
  AssignCatalogueOrderKeys();
  ShowSortProgress(nullptr, nullptr);
  JoinIdenticalDeviceRows();
}

void JoinIdenticalDeviceRows() {
  std::vector<DeviceTableRow>& rows = DeviceTables().rows;
  const int n = static_cast<int>(rows.size());
  for (int b = 0; b < n;) {
    const DeviceTableRow group = rows[static_cast<size_t>(b)];
    int end = b + 1;
    if (group.typeElement > 0) {
      // The group's own run, then the equal rows found further on in the same place.
      while (end < n && rows[static_cast<size_t>(end)].field == group.field &&
             rows[static_cast<size_t>(end)].place == group.place && SameKeys(rows[static_cast<size_t>(end)], group) &&
             !GroupItemsDiffer(rows[static_cast<size_t>(end)], group))
        ++end;
      // Only a row of the same keys with other items makes the group look further on.
      const bool lookAhead = end < n && rows[static_cast<size_t>(end)].field == group.field &&
                             rows[static_cast<size_t>(end)].place == group.place &&
                             SameKeys(rows[static_cast<size_t>(end)], group);
      for (int look = end; lookAhead && look < n; ++look) {
        const DeviceTableRow& r = rows[static_cast<size_t>(look)];
        if (r.field != group.field || r.place != group.place) break;
        if (!SameKeys(r, group) || r.typeElement <= 0) continue;
        if (!GroupItemsDiffer(r, group)) {
          DeviceRowMove(look, end);
          ++end;
        } else if (Gost()) {
          // The same items in another order join the group in its order.
          GostItemOrderMatch(look, group, &end);
        }
      }
    }
    b = end;
  }
}

int EnsureTableRoom(int height, int extra) {
  DeviceTableState& t = DeviceTables();
  auto newPage = [&]() {
    t.pageNumber += 1;
    PageLoadWithProgress(t.pageNumber);
    t.used = 0;
    t.pending = height;
    t.currentPlace = -1;
    t.placeListed = false;
    t.titleTextX = t.titleTextHome;
    PageTitleTextsWrite();
    if (Gost()) {
      GostLayoutState().halfIndex = 0;
      DrawDeviceTableHeader();
    }
    return 2;
  };
  if (t.used == -1) {
    t.titleTextHome = 10.0;
    return newPage();
  }
  if (Gost()) {
    // The element list fills the left half page, then the right one, then a new page.
    if (2 + t.used < t.bodyHeight) return -1;
    GostLayout& l = GostLayoutState();
    if (l.halfIndex < 1 && GostTwoHalves()) {
      t.used = 0;
      l.halfIndex = 1;
      DrawDeviceTableHeader();
    } else {
      PageSaveWithProgress(t.pageNumber, 1);
      t.pageNumber += 1;
      PageLoadWithProgress(t.pageNumber);
      t.used = 0;
      l.halfIndex = 0;
      t.titleTextX = t.titleTextHome;
      PageTitleTextsWrite();
      DrawDeviceTableHeader();
    }
    return -1;
  }
  if (t.used + t.pending + height + extra > t.bodyHeight) {
    PageSaveWithProgress(t.pageNumber, 1);
    return newPage();
  }
  t.used += t.pending;
  t.pending = height;
  return -1;
}

// The automatic title gathered on the page so far: written as title texts (layer 3, the
// automatic title's graphic type) one after the other from the title text position, its
// second line 0.75 lower, and added to the run's page titles; then it starts afresh
// after " /".
namespace {

void AutoTitleOfPlacesWrite() {
  DeviceTableState& t = DeviceTables();
  AutoTitleState& title = AutoTitle();
  const AutoTitlePlaceholder& place = AutoTitlePlace();
  const int32_t layer = GetWriteLayer();
  SetWriteLayer(kPageJobLayer);
  SetWriteGrafikType(kAutoTitleGrafikType);
  for (int line = 0; line < 2; ++line) {
    const std::string& text = line == 0 ? title.first : title.second;
    if (text.empty()) continue;
    TextAttrib attrib = place.attrib;
    TextRecordWrite(&attrib, t.titleTextX, place.y - 0.75 * line, attrib.angle, 0, text.c_str());
    t.titleTextX += TxtBefHosszUserKiszamol(&attrib, text.c_str(), static_cast<int32_t>(text.size())) + 1.0;
  }
  SetWriteGrafikType(0);
  SetWriteLayer(layer);
  PageTitleListAppendText(title.first + title.second);
  title = AutoTitleState{};
  AppendAutoTitleName(" /");
}

}  // namespace

int32_t DevicePointNamesTwice(int32_t mode, void (*report)(int32_t, const char*), int32_t device) {
  // The charts check only the devices whose point-name mode is bit 0 alone; the shared
  // check leaves out those with bit 1.
  if (!(Apparatus().record.kept14268 & kPointNamesChecked)) return 0;
  return fittingplans::PointNameDuplicatesCheck(mode, report, device);
}

namespace {

// The place's designation at the place text x on the row top: beside a side title block
// a designation wider than the block's room runs downwards.
void WritePlaceDesignation(const char* designation) {
  const DeviceTableState& t = DeviceTables();
  TextAttrib attrib = ChartSettingBlock<TextAttrib>(2560);
  attrib.alignment = 3;
  double x = t.placeTextX, angle = 0;
  if (t.sideBlock) {
    const double room = t.sideBlockWidth - 3;
    const double width = TxtBefHosszUserKiszamol(&attrib, designation, static_cast<int32_t>(std::strlen(designation)));
    if (width > room) {
      angle = 270;
      x += 0.5 * room;
    }
  }
  TextRecordWrite(&attrib, x, kTop - t.used - 2.5, angle, 0, designation);
}

}  // namespace

void DrawPlaceHeader(int place, int listValue) {
  DeviceTableState& t = DeviceTables();
  if (place < 1) return;
  t.currentPlace = place;
  char designation[64] = "";
  PlaceSignText(1, place, 0, designation);
  if (Gost()) {
    GostPlaceLine(place, listValue, 0);
  } else {
    WritePlaceDesignation(designation);
  }
  if (t.placeListed) AutoTitleOfPlacesWrite();
  char plain[64] = "";
  const PlaceStore& places = Places();
  const bool ownField = place <= places.count &&
                        places.records[static_cast<size_t>(place - 1)].field == FieldUnit().currentField;
  if (ownField) PlaceSignText(0, place, 0, plain);
  else PlaceFullSignText(0, place, 0, plain);
  AppendAutoTitleName(plain);
  t.placeListed = true;
}

void DrawTableSeparator(int mode) {
  if (Gost()) return;
  const DeviceTableState& t = DeviceTables();
  const double y = kTop - t.used - t.pending;
  Line(mode == -1 ? kTypeBorder : t.left, y, kRight, y);
}

void DrawGroupCountAndType(int count, int unit) {
  const DeviceTableState& t = DeviceTables();
  char text[16];
  std::snprintf(text, sizeof text, "%i", count);
  Text(2768, kCountX, kTop - t.used - 2.5, text);
  double& cursor = TypeCellCursor();
  cursor = kTop - t.used;
  const DeviceTableRow& keys = g_Group.keys;
  if (ChartSetting(254)) {
    DrawItemTypeBlock(keys.typeElement, keys.nominalElement, ChartSetting(3909), unit);
  } else {
    CostDataRead(unit, 4, keys.nominalElement, 3);
    DrawTypeCatalogueBlock(keys.typeElement, keys.nominalElement, ChartSetting(3909), 1, unit);
  }
  if (ChartSetting(3913)) DrawDeviceItems();
}

void DrawDeviceTableGroups() {
  DeviceTableState& t = DeviceTables();
  g_Group = GroupState{};
  const int n = static_cast<int>(t.rows.size());
  if (n == 0) return;
  bool firstOfField = false;
  int count = 0;
  for (int b = 0; b < n && WorkerKeepRunning();) {
    const DeviceTableRow& row = t.rows[static_cast<size_t>(b)];
    if (row.field != g_Group.field) {
      if (t.used >= 0) {
        DrawTableSeparator(-1);
        t.used += t.bodyHeight;
      }
      g_Group = GroupState{};
      g_Group.field = row.field;
      EnsureTableRoom(0, 0);
      DrawPlaceHeader(row.place, 0);
      firstOfField = true;
    }
    const bool placeChanged = row.place != g_Group.place;
    if (placeChanged) {
      g_Group.open = false;
      g_Group.placeGroupDrawn = false;
    }
    const bool continues = g_Group.open && SameKeys(row, g_Group.keys) && row.variant == g_Group.keys.variant &&
                           !GroupItemsDiffer(row, g_Group.keys) && row.typeElement > 0;
    if (!continues) {
      if (placeChanged && g_Group.place >= 0) DrawTableSeparator(2);
      else if (g_Group.placeGroupDrawn || row.typeElement <= 0) DrawTableSeparator(-1);
      g_Group.keys = row;
      g_Group.open = true;
      g_Group.place = row.place;
      const std::string maker = Bounded(row.manufacturer, sizeof row.manufacturer);
      const int unit = maker.empty() ? 2 : UnitNumber_From_ManufacturerName(nullptr, maker.c_str(), -1, 5);
      if (!maker.empty() && (unit < 17 || unit > 127))
        ManufacturerUnavailableReport(maker, Bounded(row.name, sizeof row.name), 562);
      ApparatusRecordRead(FieldUnit().unit, row.apparatus, 1, 1);
      const int height = MeasureTypeBlockHeight(unit);
      if (firstOfField) {
        t.used += t.pending;
        t.pending = height;
        firstOfField = false;
      } else if (EnsureTableRoom(height, 10) == 2) {
        DrawPlaceHeader(row.place, 0);
      }
      if (row.place != t.currentPlace) DrawPlaceHeader(row.place, 0);
      count = GroupCount(b);
      DrawGroupCountAndType(count, unit);
      g_Group.placeGroupDrawn = true;
      // A type cell taller than the rows so far pushes the parts chart below it.
      const int h = static_cast<int>(std::trunc(kTop - (TypeCellCursor() - 3)));
      if (h - 50 > t.used) {
        t.used = h - 50;
        t.pending = 50;
      }
    }
    CheckSameTypeSymbolBox(b, count);
    b += count;
  }
}

void DeviceTableGeometrySet() {
  DeviceTableState& t = DeviceTables();
  t.bodyHeight = 250;
  t.left = kLeft;
  t.placeTextX = kPlaceTextX;
  t.sideBlock = false;
  t.sideBlockWidth = 0;
  const ApplDllVezMu* host = ModuleHost();
  const StampAreaRecord* frame = host ? host->StampArea : nullptr;
  const BaseState* base = ModuleBaseState();
  if (!frame || !base || !(frame->Flags & kSideTitleBlock)) return;
  // The frame's following-pages x is the width of the block left of the drawing, its
  // first page's y the block's height.
  double pageLeft = 0;
  std::memcpy(&pageLeft, &base->DrawingExtent[0], sizeof pageLeft);
  t.sideBlock = true;
  t.sideBlockWidth = frame->FollowX;
  t.left = pageLeft + 5 + frame->FollowX;
  t.placeTextX = t.left + 1.5;
  t.bodyHeight = 250 - static_cast<int>(std::trunc(frame->FirstY - 24));
}

void GenerateDeviceTables() {
  DeviceTableState& t = DeviceTables();
  ChartTableSettingsRead(1);
  DeviceTableGeometrySet();
  if (Gost()) {
    // The element list: page 1 of the device-table pages loaded for its template, the
    // body counted in rows of the half pages.
    SetChartPageKind(kDeviceTablePages);
    PageLoadWithProgress(1);
    GostSizesSet(1);
    t.bodyHeight = GostBodyHeight();
    GostLayoutState().halfIndex = -1;
  }
  ProgressInfoText(ModuleString(155).c_str());
  DefaultTextCopy(g_DeviceWord, sizeof g_DeviceWord, "Készülék..."_cp);
  DefaultTextCopy(g_TypeWord, sizeof g_TypeWord, "Típus..."_cp);
  DefaultTextCopy(g_DataWord, sizeof g_DataWord, "Adat...");
  ElSysString(158, g_DeviceWord, sizeof g_DeviceWord);
  ElSysString(163, g_TypeWord, sizeof g_TypeWord);
  ElSysString(194, g_DataWord, sizeof g_DataWord);
  SetChartPageKind(kDeviceTablePages);
  PageCountsLoad();
  t.pageNumber = 0;
  t.used = -1;
  t.pending = 0;
  double scales[2] = {1.0, 1.0};
  if (ModuleBaseState()) {
    std::memcpy(scales, ModuleBaseState()->PasteFactors, sizeof scales);
    ModuleBaseState()->PasteFactors[0] = ModuleBaseState()->PasteFactors[1] = 1.0;
  }
  NominalTextsVariantSet(ApparatusTypeTextsDraw);
  CollectDeviceTableRows();
  if (WorkerKeepRunning()) {
    ProgressInfoText(ModuleString(156).c_str());
    ProgressStatusText("-");
    OrderDeviceTableRows();
  }
  if (WorkerKeepRunning()) {
    ProgressInfoText(ModuleString(157).c_str());
    if (Gost()) BuildGostElementList();
    else DrawDeviceTableGroups();
  }
  if (WorkerKeepRunning()) {
    if (g_Group.open) DrawTableSeparator(-1);
    if (t.pageNumber > 0) PageSaveWithProgress(t.pageNumber, 1);
  }
  NominalTextsVariantSet(nullptr);
  if (BaseState* base = ModuleBaseState()) std::memcpy(base->PasteFactors, scales, sizeof scales);
}
