// The device tables drawn onto the device-table pages of field 1 of the sample project:
// the rows collected from the field's sign codes and device records, ordered by place,
// joined and drawn with their place and count; the picture of the page; and the rows'
// order and grouping rules on small tables of rows.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "../../../modulelib/plans/tests/page_job_fixture.h"
#include "../../../modulelib/plans/tests/error_log_capture.h"
#include "../../../modulelib/plans/tests/page_picture.h"
#include "catalogue_order.h"
#include "chart_page_records.h"
#include "chart_pages.h"
#include "chart_generation.h"
#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "drawing_settings_record.h"
#include "work_area.h"
#include "record_api.h"
#include "cp1250.h"
#include "wirochart_device_tables.h"
#include "gost_layout.h"
#include "gost_tables.h"
#include "part_chart.h"
#include "part_columns.h"
#include "frame/module_shell.h"
#include "platform_paths.h"
#include "plandata/stamp.h"
#include "frame/worker.h"
#include "plans/page_progress.h"
#include "plans/page_titles.h"
#include "volmarkmain.h"
#include "stores/apparatus.h"
#include "stores/designations.h"
#include "settings/chart_table_box.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/catalogues.h"
#include "stores/field_database.h"
#include "type_cell.h"
#include "user_transform.h"
#include "stores/catalogue_records.h"
#include "segbase.h"
#include "symbols/symbol_graphics.h"
#include "stores/places.h"
#include "text_measure.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "wirochart_frame.h"
#include "win32_automation.h"

using namespace modulekit;
using namespace modulelib;

namespace {

using namespace page_jobs;

// Where a row's designation stands in the device column, tagged with its apparatus: its
// chart page (0 when no page holds it), how often that page shows it, and the text.
struct RowOnPage {
  int page = 0;
  int count = 0;
  TextSeen text{};
};

class ChartDeviceTables : public PageJobTest {
 protected:
  void SetUp() override {
    PageJobTest::SetUp();
    chart_tests::NewProjectSettings(*ell_);
    ell_->KeepRunning = 1;
    WorkerKeepRunningSet(1);
    ASSERT_GE(PlacesRead(1, 0), 0);
    ASSERT_TRUE(DeviceTableBuffersTake());
    // The installation's circuit symbol database, which the module keeps open as unit 4.
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/Data"));
    std::filesystem::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Data/Rezevovo.Msf",
                               drive_.Linux("TarvoWin32/Data/Rezevovo.Msf"),
                               std::filesystem::copy_options::overwrite_existing);
    WirochartModule().symbolUnit = MsfDataBaseOpen(4, FieldProject().dataDirectory, kCatalogueCircuitSymbols, "Rezevovo",
                                                   "LogikalSymbolData for TarvoCAD VOLMARK V8.4", 0) < 0 ? -1 : 4;
    ASSERT_EQ(WirochartModule().symbolUnit, 4);
    // The project's device catalogue, which a run keeps open as unit 2.
    const FieldProjectState& project = FieldProject();
    const std::string folder = std::string(project.projectFolder) + project.projectName + ".All\\";
    ASSERT_GE(MsfDataBaseOpen(2, folder.c_str(), 6, "Keszulek", "AparatDataBase for TarvoCAD VOLMARK V9.3", 0), 0);
  }
  void TearDown() override {
    DataBaseUnitCloseQuiet(2);
    DataBaseUnitCloseQuiet(4);
    WirochartModule().symbolUnit = -1;
    DeviceTableBuffersFree();
    PageJobTest::TearDown();
  }
  void Setting(int offset, int32_t value) { std::memcpy(ell_->MainSettings + offset, &value, sizeof value); }

  // The first two listed devices rewritten as two devices of one structure: three box
  // parts, the second with a row text, and no symbol parts, or with `symbolWidth` one
  // symbol part of that frame width without terminals. Their rows, ready to chart from
  // the top of page 1.
  std::vector<DeviceTableRow> BoxOnlyDevices(float symbolWidth = 0) {
    Setting(4064, 1);
    Setting(3905, 1);
    CollectDeviceTableRows();
    if (DeviceTables().rows.size() < 2) return {};
    const std::vector<DeviceTableRow> rows(DeviceTables().rows.begin(), DeviceTables().rows.begin() + 2);
    for (const DeviceTableRow& row : rows) {
      if (ApparatusRecordRead(FieldUnit().unit, row.apparatus, 1, 1) < 0) return {};
      ApparatusStore& a = Apparatus();
      a.record.symbolCount = symbolWidth > 0 ? 1 : 0;
      ApparatusSymbolRecord& part = a.symbols.symbol[0];
      // Not placed: its reference is a dash, whatever page the sample placed it on.
      part.placed = 0;
      part.terminalTextCount = 0;
      part.frame[0] = 0;
      part.frame[2] = symbolWidth;
      a.record.terminalCount = 3;
      std::memset(a.terminals.point, 0, sizeof(TerminalPointRecord) * 3);
      for (int i = 0; i < 3; ++i) {
        TerminalPointRecord& p = a.terminals.point[i];
        p.x = -1;
        std::snprintf(p.number, sizeof p.number, "%d", i + 1);
        std::snprintf(p.secondLabel, sizeof p.secondLabel, "%s", i == 1 ? kRowText : "");
      }
      if (ApparatusRecordWrite(FieldUnit().unit, row.apparatus, 1, 1, 1) < 0) return {};
    }
    return rows;
  }
  void ChartFromThePageTop(const std::vector<DeviceTableRow>& rows) {
    PageLoadWithProgress(1);
    DeviceTableState& t = DeviceTables();
    t.rows = rows;
    t.pageNumber = 1;
    t.used = 0;
    t.pending = 0;
    t.bodyHeight = 1000;  // the rows stay on the page however high they are
    CheckSameTypeSymbolBox(0, static_cast<int>(rows.size()));
  }
  static constexpr const char* kRowText = "Motorvedo kioldas jelzese";
  // The row looked for on the chart pages 1 to `pages`.
  static RowOnPage FindRowOnPages(const DeviceTableRow& r, int pages) {
    const std::string name = std::string("-") + r.name;
    RowOnPage found;
    for (int page = 1; page <= pages; ++page) {
      CurrentPageSet(page);
      for (const TextSeen& s : Texts()) {
        if (s.text != name || s.type != 2100000 + r.apparatus) continue;
        if (found.page == 0) found.page = page, found.text = s;
        if (found.page == page) ++found.count;
      }
    }
    return found;
  }
};


std::vector<std::string> TextsOf(const std::vector<TextSeen>& seen) {
  std::vector<std::string> out;
  for (const TextSeen& t : seen) out.push_back(cp1250::ToUtf8(t.text));
  return out;
}

using chart_tests::PagePolylines;

// The two-point lines of the loaded page.
struct Segment {
  double x1, y1, x2, y2;
};
std::vector<Segment> PageLines() {
  std::vector<Segment> out;
  for (const std::vector<double>& p : PagePolylines(REC_POLYLINE))
    if (p.size() == 4) out.push_back({p[0], p[1], p[2], p[3]});
  return out;
}

TEST_F(ChartDeviceTables, TheFieldsDevicesAreDrawnByPlaceWithTheirCountsOnTheDeviceTablePages) {
  Setting(4064, 1);  // every mounting place
  Setting(3905, 1);  // devices without placed parts too
  GenerateDeviceTables();
  const DeviceTableState& t = DeviceTables();
  ASSERT_FALSE(t.rows.empty());
  ASSERT_GE(t.pageNumber, 1);
  EXPECT_EQ(CurrentFieldState().option, kDeviceTablePages);
  // The rows stand in the order of their places, each place's rows together.
  const PlaceStore& places = Places();
  for (size_t i = 1; i < t.rows.size(); ++i) {
    const int before = places.records[static_cast<size_t>(t.rows[i - 1].place - 1)].order;
    const int after = places.records[static_cast<size_t>(t.rows[i].place - 1)].order;
    EXPECT_LE(before, after) << i;
  }
  CurrentPageSet(1);
  const std::vector<TextSeen> seen = Texts();
  const std::vector<std::string> texts = TextsOf(seen);
  // Each place of a row is named once per page it starts on, and each group has its
  // count in the count column.
  std::vector<int> placesSeen;
  for (const DeviceTableRow& r : t.rows)
    if (std::find(placesSeen.begin(), placesSeen.end(), r.place) == placesSeen.end()) placesSeen.push_back(r.place);
  char first[64] = "";
  PlaceSignText(1, placesSeen.front(), 0, first);
  EXPECT_NE(std::find(texts.begin(), texts.end(), cp1250::ToUtf8(first)), texts.end()) << cp1250::ToUtf8(first);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "1"), texts.end());
  // Every listed device has its chart row on one of the pages: its designation in the
  // device column, tagged with its apparatus, and a reference or a dash under each of its
  // parts.
  for (const DeviceTableRow& r : t.rows) {
    const RowOnPage row = FindRowOnPages(r, t.pageNumber);
    ASSERT_GT(row.page, 0) << r.name;
    EXPECT_DOUBLE_EQ(row.text.x, 146.5) << r.name;
    EXPECT_GE(row.text.height, 2.5) << r.name << ": readable on the printed page";
  }
  CurrentPageSet(1);
  // The type cell names the catalogue type right of its group, with the nominal's values
  // under their captions.
  auto at = [&](const char* text, double x) {
    return std::any_of(seen.begin(), seen.end(),
                       [&](const TextSeen& s) { return cp1250::ToUtf8(s.text) == text && s.x == x; });
  };
  EXPECT_TRUE(at("REF615", 71.5));
  EXPECT_TRUE(at("In", 71.5));
  EXPECT_TRUE(at("= 1 A", 109.5));
  // The catalogue type and the nominal's values: readable on the printed page.
  for (const TextSeen& s : seen) {
    const std::string text = cp1250::ToUtf8(s.text);
    if (text == "REF615" || text == "= 1 A") {
      EXPECT_GE(s.height, 2.5) << text;
    }
  }
  PagePictureExpect("device_table_page.png");
}

// The chart page each device's row stands on is kept in the device's stored record, so
// that the next run finds it there and need not write the record again.
TEST_F(ChartDeviceTables, EachDevicesChartPageIsKeptInItsStoredRecord) {
  Setting(4064, 1);
  Setting(3905, 1);
  GenerateDeviceTables();
  const DeviceTableState& t = DeviceTables();
  ASSERT_FALSE(t.rows.empty());
  ASSERT_GE(t.pageNumber, 1);
  for (const DeviceTableRow& r : t.rows) {
    const int page = FindRowOnPages(r, t.pageNumber).page;
    ASSERT_GT(page, 0) << r.name;
    std::memset(&Apparatus().record, 0, sizeof Apparatus().record);
    ASSERT_GE(ApparatusRecordRead(FieldUnit().unit, r.apparatus, 0, 0), 0) << r.name;
    EXPECT_EQ(Apparatus().record.referenceNumber, page) << r.name;
  }
}

// A placed part shows the page (after the pages of the field's first kind) over its
// column; an unplaced one a dash. Numbers below 10 stand as one digit; the column counts
// 10 units with the settings' wide columns.
TEST_F(ChartDeviceTables, APlacedPartShowsItsPageAndColumnUnderItsSymbol) {
  Setting(4064, 1);
  Setting(3905, 1);
  const struct {
    uint8_t columnBits;
    int16_t x;
    const char* column;
  } cases[] = {{0, 37, "8"}, {0, 97, "20"}, {2, 97, "10"}};
  for (const auto& c : cases) {
    CollectDeviceTableRows();
    ASSERT_FALSE(DeviceTables().rows.empty());
    const int apparatus = DeviceTables().rows.front().apparatus;
    ASSERT_GE(ApparatusRecordRead(FieldUnit().unit, apparatus, 1, 1), 0);
    ApparatusSymbolRecord& part = Apparatus().symbols.symbol[0];
    ASSERT_GT(part.symbolNumber, 0);
    part.placed = 1;
    part.page = 2;
    part.column = c.x;
    ASSERT_GE(ApparatusRecordWrite(FieldUnit().unit, apparatus, 1, 1, 1), 0);
    ell_->MainSettings[12] = c.columnBits;
    GenerateDeviceTables();
    CurrentPageSet(1);
    // The reference is the page over the column at one x.
    const std::vector<TextSeen> seen = Texts();
    const std::string page = std::to_string(2 + PageList().counts[0]);
    bool found = false;
    for (size_t i = 0; i + 1 < seen.size() && !found; ++i)
      found = seen[i].text == page && seen[i + 1].x == seen[i].x && seen[i + 1].text == c.column;
    EXPECT_TRUE(found) << page << " over " << c.column;
  }
}

// Under the GOST option the field's devices become an element list on the left half
// page: the fixed header with its Cyrillic captions (code page 1251), the place line with
// the place's name, and a block per device with its designation and count.
TEST_F(ChartDeviceTables, UnderGostTheDevicesFormAnElementListUnderTheFixedHeader) {
  Setting(4064, 1);
  Setting(3905, 1);
  ApplDllVezMu& host = *TitleBlockHost();
  const int32_t kept = host.SystemOptionBits;
  host.SystemOptionBits |= 0x10000;
  GenerateDeviceTables();
  host.SystemOptionBits = kept;
  const DeviceTableState& t = DeviceTables();
  ASSERT_FALSE(t.rows.empty());
  CurrentPageSet(1);
  const std::vector<TextSeen> seen = Texts();
  auto has = [&](const std::string& text) {
    return std::any_of(seen.begin(), seen.end(), [&](const TextSeen& s) { return s.text == text; });
  };
  // "Наименование" and "шт." in code page 1251.
  EXPECT_TRUE(has("\xCD\xE0\xE8\xEC\xE5\xED\xEE\xE2\xE0\xED\xE8\xE5"));
  EXPECT_TRUE(has("\xF8\xF2."));
  for (const DeviceTableRow& r : t.rows) EXPECT_TRUE(has(r.name)) << r.name;
  EXPECT_EQ(GostLayoutState().halfIndex, 0);
}

// A page whose template already carries the header frame (a 3-point polyline at the
// usable area's left edge) with its three column lines gives the columns their widths
// and draws no header; one wider than half the page holds one table a page.
TEST_F(ChartDeviceTables, AGostHeaderFrameOnThePageGivesTheColumnsTheirWidths) {
  const LineAttrib line{0, 1, 0};
  auto polyline = [&](std::vector<double> points) {
    SetLine(&line, static_cast<int32_t>(points.size() / 2), points.data());
    record_write(2);
  };
  for (const double width : {185.0, 300.0}) {
    PageLoadWithProgress(1);
    // The usable area of the loaded page: its origin, beside the title block.
    const DrawingSettings& page = *TitleBlockHost()->DrawingSettingsRecord;
    const double left = page.OriginX + 5 + TitleBlockHost()->StampArea->FollowX;
    const double top = page.PaperHeight + page.OriginY - 5;
    DrawingDataAdress(1);
    polyline({left, top, left + width, top, left + width, top - 12});
    for (const double x : {25.0, 140.0, 152.0}) polyline({left + x, top, left + x, top - 12});
    // The scan leaves the drawing selected before it selected.
    DrawingDataAdress(0);  // the paste buffer
    RecordBufferDesc* selected = DrawingDataAdressExt(nullptr, 0);
    GostSizesSet(1);
    EXPECT_EQ(DrawingDataAdressExt(nullptr, 0), selected);
    DrawingDataAdress(1);
    const GostLayout& l = GostLayoutState();
    EXPECT_EQ(l.templateFound, 1) << width;
    EXPECT_DOUBLE_EQ(l.templateWidth, width);
    EXPECT_DOUBLE_EQ(l.headerHeight, 12);
    EXPECT_DOUBLE_EQ(l.column1, 25);
    EXPECT_DOUBLE_EQ(l.deviceColumn2, 115);
    EXPECT_DOUBLE_EQ(l.deviceColumn3, 12);
    EXPECT_EQ(GostTwoHalves(), width < 200) << width;
  }
  // A frame lower on the page takes the borders inside it, not the short rules drawn
  // before it where a frame at the top would stand.
  PageLoadWithProgress(1);
  const DrawingSettings& page = *TitleBlockHost()->DrawingSettingsRecord;
  const double left = page.OriginX + 5 + TitleBlockHost()->StampArea->FollowX;
  const double top = page.PaperHeight + page.OriginY - 5 - 40;
  DrawingDataAdress(1);
  for (const double x : {10.0, 50.0, 90.0}) polyline({left + x, top + 40, left + x, top + 30});
  polyline({left, top, left + 185, top, left + 185, top - 12});
  for (const double x : {25.0, 140.0, 152.0}) polyline({left + x, top, left + x, top - 12});
  GostSizesSet(1);
  const GostLayout& l = GostLayoutState();
  EXPECT_EQ(l.templateFound, 1);
  EXPECT_DOUBLE_EQ(l.column1, 25);
  EXPECT_DOUBLE_EQ(l.deviceColumn2, 115);
  EXPECT_DOUBLE_EQ(l.deviceColumn3, 12);
}

// The symbols' texts in the header band stand at the angle their record keeps after each
// text place's position, in the layout's own height.
TEST_F(ChartDeviceTables, TheHeaderSymbolsTextsTakeTheirStoredAngle) {
  ApparatusSymbolRecord& s = chart_tests::OneSymbolDevice();
  std::strcpy(s.freeText, "Q1");
  std::strcpy(s.terminalText[0].text, "13");
  PartChart().parts[0].placement = 0;
  std::vector<double> heights;
  for (const float angle : {0.0f, 90.0f}) {
    PageLoadWithProgress(1);
    DrawingDataAdress(1);
    s.freeTextPosition[2] = angle;
    s.terminalText[0].textAngle = angle;
    DrawPartSymbols(1, 1, 100, 50);
    for (const char* text : {"Q1", "13"}) {
      const std::vector<chart_tests::PageText> seen = chart_tests::PageTexts();
      const auto t = std::find_if(seen.begin(), seen.end(), [&](const chart_tests::PageText& p) { return p.text == text; });
      ASSERT_NE(t, seen.end()) << text << angle;
      EXPECT_DOUBLE_EQ(t->attrib.angle, angle) << text;
      if (text[0] == 'Q') heights.push_back(t->attrib.height);
    }
  }
  ASSERT_EQ(heights.size(), 2u);
  EXPECT_DOUBLE_EQ(heights[0], heights[1]);
  EXPECT_LT(heights[1], 90);
}

// The element list's name column lists each accessory item of the 48 slots, an empty slot
// between two items passed over: the items take as many rows as the same items in
// adjacent slots.
TEST_F(ChartDeviceTables, TheNameColumnListsItemsPastAnEmptySlot) {
  PageLoadWithProgress(1);
  DrawingDataAdress(1);
  GostSizesSet(1);
  Setting(3913, 1);
  DeviceTableState& t = DeviceTables();
  t.used = 0;
  t.rows.assign(1, DeviceTableRow{});
  std::strcpy(t.rows[0].name, "Q1");
  const int alone = GostNameColumnHeight(0, 1, 0, 0, 0);
  auto withItems = [&](int second) {
    DeviceTableRow& r = t.rows[0];
    std::memset(r.itemType, 0, sizeof r.itemType);
    r.itemType[0] = 5;
    r.itemType[second] = 7;
    return GostNameColumnHeight(0, 1, 0, 0, 0);
  };
  const int adjacent = withItems(1);
  EXPECT_GT(adjacent, alone);
  EXPECT_EQ(withItems(2), adjacent);
  EXPECT_EQ(withItems(47), adjacent);
}

// A group whose designations need more rows than a half page holds is not moved whole:
// its designation column is closed at the half page's last rows and goes on at the top of
// the right half, every designation written once inside the body of its half.
TEST_F(ChartDeviceTables, AGroupTallerThanAHalfPageBreaksItsDesignationsOntoTheNextHalf) {
  PageLoadWithProgress(1);
  DrawingDataAdress(1);
  GostSizesSet(1);
  GostLayoutState().halfIndex = 0;
  DeviceTableState& t = DeviceTables();
  t.pageNumber = 1;
  t.used = 0;
  const int perPage = GostBodyHeight();
  // Names too long for two on a line, without a trailing number to shorten.
  const int count = perPage / 4 + 5;
  t.rows.assign(static_cast<size_t>(count), DeviceTableRow{});
  for (int i = 0; i < count; ++i)
    std::snprintf(t.rows[static_cast<size_t>(i)].name, 17, "KAPCSOLO%03dA", i % 1000);
  const int rows = GostElementRows(0, count);
  EXPECT_EQ(GostLayoutState().halfIndex, 1);
  EXPECT_GT(rows, 0);
  EXPECT_LE(rows, perPage);
  const DrawingSettings& page = *TitleBlockHost()->DrawingSettingsRecord;
  const double headerBottom = page.PaperHeight + page.OriginY - 5 - 15, bodyBottom = headerBottom - 2.0 * perPage;
  const double leftCentre = page.OriginX + 5 + TitleBlockHost()->StampArea->FollowX + 10;
  const double rightCentre = page.PaperWidth + page.OriginX - 5 - 185 + 10;
  int left = 0, right = 0;
  const std::vector<TextSeen> seen = Texts();
  for (int i = 0; i < count; ++i) {
    const std::string name = t.rows[static_cast<size_t>(i)].name;
    const auto at = std::find_if(seen.begin(), seen.end(), [&](const TextSeen& s) { return s.text.find(name) == 0; });
    ASSERT_NE(at, seen.end()) << name;
    EXPECT_EQ(std::count_if(seen.begin(), seen.end(), [&](const TextSeen& s) { return s.text.find(name) == 0; }), 1);
    left += at->x == leftCentre;
    right += at->x == rightCentre;
  }
  EXPECT_GT(left, 0);
  EXPECT_GT(right, 0);
  EXPECT_EQ(left + right, count);
  // The block's frame closes on each half within the body.
  for (const Segment& s : PageLines()) {
    if (s.y1 == s.y2) {
      EXPECT_GE(s.y1, bodyBottom - 1e-9) << s.x1;
    }
  }
}

// The catalogue's description in the type cell: lines of at most 121.7 units, a line cut
// at a break point spread over the whole width word by word, a word longer than a line
// cut with "-", and each "\r\n" at a line start an empty line; the height is 3 a line
// less 0.5.
TEST_F(ChartDeviceTables, TheTypeCellsDescriptionWrapsJustifiesAndCutsLongWords) {
  PageLoadWithProgress(1);
  DrawingDataAdress(1);
  CostDataRecord& cost = CatalogueRecords().cost;
  const std::string words = "alfa beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu xi omikron pi rho "
                            "sigma tau ypsilon";
  const std::string longWord(200, 'W');
  const std::string text = words + "\r\n\r\n" + longWord;
  std::memset(cost.text, 0, sizeof cost.text);
  std::memcpy(cost.text, text.data(), text.size());
  TypeCellCursor() = 245;
  const double height = DrawCatalogueDescription(1);
  const std::vector<TextSeen> seen = Texts();
  ASSERT_FALSE(seen.empty());
  // The first line is cut at a blank: its words start at 21.5 and its last one ends at
  // the full width.
  EXPECT_EQ(seen.front().text, "alfa");
  EXPECT_DOUBLE_EQ(seen.front().x, 21.5);
  const auto second = std::find_if(seen.begin() + 1, seen.end(), [](const TextSeen& t) { return t.x == 21.5; });
  ASSERT_NE(second, seen.end());
  const TextSeen& last = *(second - 1);
  TextAttrib attrib{};
  std::memcpy(&attrib, ell_->MainSettings + 2664, sizeof attrib);
  const double end = last.x + TxtBefHosszUserKiszamol(&attrib, last.text.c_str(), static_cast<int32_t>(last.text.size()));
  EXPECT_NEAR(end, 21.5 + 121.7, 1e-6) << last.text;
  const auto cut = std::find_if(seen.begin(), seen.end(), [](const TextSeen& t) { return t.text.back() == '-'; });
  ASSERT_NE(cut, seen.end());
  EXPECT_EQ(cut->text.find_first_not_of('W'), cut->text.size() - 1) << cut->text;
  size_t wrapped = 0;
  for (const TextSeen& t : seen) wrapped += std::count(t.text.begin(), t.text.end(), 'W');
  EXPECT_EQ(wrapped, longWord.size()) << "the long word goes on, nothing lost";
  // Lines: the words' lines, the empty line of the second "\r\n" (the first ends the
  // line), and the long word's lines.
  const double lines = (height + 0.5) / 3;
  EXPECT_DOUBLE_EQ(lines, std::round(lines));
  EXPECT_GE(lines, 4);
}

// An accessory item is measured as it is drawn: as its catalogue block, or, with the
// items' description setting, as its wrapped description, so the page-fit check and the
// type cell's height see the lines that are written.
TEST_F(ChartDeviceTables, AnAccessoryItemIsMeasuredAsItIsDrawn) {
  Setting(4064, 1);
  Setting(3905, 1);
  CollectDeviceTableRows();
  ASSERT_FALSE(DeviceTables().rows.empty());
  const int apparatus = DeviceTables().rows.front().apparatus;
  ASSERT_GE(ApparatusRecordRead(FieldUnit().unit, apparatus, 1, 1), 0);
  ApparatusRecord& r = Apparatus().record;
  ASSERT_GT(r.typeNumber, 0);
  ASSERT_GT(r.secondNumber, 0);
  // The device's own catalogue nominal as its one item, with a description of many lines.
  std::memset(r.groupType, 0, sizeof r.groupType);
  r.groupType[0] = r.typeNumber;
  r.groupSecond[0] = r.secondNumber;
  std::memset(r.groupManufacturer[0], 0, sizeof r.groupManufacturer[0]);
  CostDataRecord& cost = CatalogueRecords().cost;
  ASSERT_GE(CostDataRead(2, 4, r.secondNumber, 3), 0);
  std::string description;
  for (int i = 0; i < 27; ++i) description += "Kiegészítő érintkező blokk ";
  const std::string bytes = cp1250::FromUtf8(description.c_str());
  std::memset(cost.text, 0, sizeof cost.text);
  std::memcpy(cost.text, bytes.data(), std::min(bytes.size(), sizeof cost.text - 1));
  cost.flag = 0;
  // The run keeps the catalogue open for reading; write the record through a writable open.
  const FieldProjectState& project = FieldProject();
  const std::string folder = std::string(project.projectFolder) + project.projectName + ".All\\";
  DataBaseUnitCloseQuiet(2);
  ASSERT_GE(MsfDataBaseOpen(2, folder.c_str(), 6, "Keszulek", "AparatDataBase for TarvoCAD VOLMARK V9.3", 1), 0);
  ASSERT_EQ(CostDataWrite(2, 4, r.secondNumber, 3), 0);
  PageLoadWithProgress(1);
  DeviceTables().used = 0;
  Setting(3913, 1);
  int heights[2] = {0, 0};
  for (const int described : {0, 1}) {
    Setting(3917, described);
    const int measured = MeasureItemBlockHeight(0, 2);
    double& cursor = TypeCellCursor();
    cursor = 245;
    DrawDeviceItems();
    const int drawn = static_cast<int>(std::trunc(245 - (cursor - 3 + 2.5)));
    EXPECT_EQ(measured, drawn) << (described ? "description" : "catalogue block");
    heights[described] = measured;
  }
  EXPECT_GT(heights[1], heights[0]);
  // Two such items: the type cell holds both descriptions.
  r.groupType[1] = r.typeNumber;
  r.groupSecond[1] = r.secondNumber;
  ASSERT_GE(CostDataRead(2, 4, r.secondNumber, 3), 0);
  const double lines = DrawCatalogueDescription(0);
  EXPECT_GE(MeasureTypeBlockHeight(2), 2 * (lines + 1));
}

// The rows of a box section are as high as the function texts of its own box parts ask:
// the fixed height + 10, the widest text + 10, or 10 without function texts shown. Each
// row is closed on the right over its height.
TEST_F(ChartDeviceTables, BoxSectionRowsTakeTheHeightOfTheirOwnFunctionTexts) {
  const std::vector<DeviceTableRow> rows = BoxOnlyDevices();
  ASSERT_EQ(rows.size(), 2u);
  TextAttrib functionText{};
  std::memcpy(&functionText, ell_->MainSettings + 15183, sizeof functionText);
  const int measured =
      static_cast<int>(std::trunc(TxtBefHosszUserKiszamol(&functionText, kRowText, static_cast<int32_t>(std::strlen(kRowText))) + 0.5)) + 1 + 10;
  const struct {
    const char* what;
    int32_t options, fixed;
    int height;
  } cases[] = {
      {"function texts not shown", 0, 20, 10},
      {"fixed function text height", 3, 20, 30},
      {"the widest function text", 1, 20, measured},
  };
  for (const auto& c : cases) {
    Setting(15235, c.options);
    Setting(15239, c.fixed);
    ChartFromThePageTop(rows);
    EXPECT_EQ(DeviceTables().pending, c.height) << c.what;
    int closing = 0;
    for (const Segment& l : PageLines())
      if (l.x1 == 180 + 10.0 * 3 && l.x2 == l.x1 && l.y1 - l.y2 == c.height) ++closing;
    EXPECT_EQ(closing, 2) << c.what << ": one closing line a row";
  }
}

// A symbol section too wide for a box part beside it (44 columns) keeps rows of its own;
// the box parts follow in a section of their own from the parts area's left, each named
// once over its column.
TEST_F(ChartDeviceTables, ABoxSectionThatFindsNoRoomBesideTheSymbolsStartsOnItsOwnRows) {
  const std::vector<DeviceTableRow> rows = BoxOnlyDevices(215);
  ASSERT_EQ(rows.size(), 2u);
  ASSERT_GT(Apparatus().symbols.symbol[0].symbolNumber, 0);
  // The frames as the records hold them, unmeasured: the part is 215 wide.
  WirochartModule().symbolUnit = -1;
  ChartFromThePageTop(rows);
  std::vector<double> named[3];
  for (const TextSeen& t : Texts())
    for (int i = 0; i < 3; ++i)
      if (t.text == std::to_string(i + 1)) named[i].push_back(t.x);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(named[i], std::vector<double>{185.0 + 10 * i}) << "box part " << i + 1;
  // Each device has a row in the symbol section and one in the box section.
  for (const DeviceTableRow& r : rows) {
    const std::string name = std::string("-") + r.name;
    const std::vector<TextSeen> seen = Texts();
    EXPECT_EQ(std::count_if(seen.begin(), seen.end(), [&](const TextSeen& t) { return t.text == name; }), 2) << name;
  }
}

// The symbols are measured about their own origin: a placement that an earlier drawing
// left in the user transformation neither widens the parts nor sends the chart onto
// further pages. The pages carry the project's title blocks, which show the generated
// layer the measured texts and point circles are written on.
TEST_F(ChartDeviceTables, APlacementLeftFromAnEarlierDrawingDoesNotWidenTheSymbols) {
  ProjectTitleBlocksUse();
  SetChartPageKind(kDeviceTablePages);
  ASSERT_NE(StampMemoryAlloc(CurrentFieldState().pageKind), 0);
  ASSERT_NE(StampFileLoad(CurrentFieldState().pageKind, 1, 1), 0);
  ASSERT_NE(TitleBlockHost()->DrawingSettingsRecord->Layers.States[2], 0);
  Setting(4064, 1);
  Setting(3905, 1);
  GenerateDeviceTables();
  const int plainPages = DeviceTables().pageNumber;
  ASSERT_GE(plainPages, 1);
  const double x = 300, y = 0, angle = 0;
  SetTranszform(0, &x, &y, &angle);
  GenerateDeviceTables();
  const DeviceTableState& t = DeviceTables();
  ASSERT_FALSE(t.rows.empty());
  EXPECT_EQ(t.pageNumber, plainPages) << "as many pages as without the placement";
  for (const DeviceTableRow& r : t.rows) EXPECT_EQ(FindRowOnPages(r, t.pageNumber).count, 1) << r.name;
  CurrentPageSet(1);
  // Every line of the chart stays within the table's right edge.
  for (const Segment& l : PageLines()) EXPECT_LE(std::max(l.x1, l.x2), 402.0 + 1e-9);
  StampMemoryFree();
}

// With the new-device marking each device row is filled from the type column over its
// part area with the fill of the device's marking state, and carries the state's caption
// left of the designation, each as the marks' option word shows them (the defaults show
// the new, the removed and the replaced devices' marks).
TEST_F(ChartDeviceTables, NewDeviceMarkingFillsTheRowAndWritesTheStatesCaption) {
  Setting(4064, 1);
  Setting(3905, 1);
  settings::ChangeStateSettingsDefaults(CurrentProjectSettings());
  CollectDeviceTableRows();
  ASSERT_FALSE(DeviceTables().rows.empty());
  const DeviceTableRow row = DeviceTables().rows.front();
  const struct {
    const char* what;
    int32_t marking;
    uint8_t state;
    const char* caption;  // nullptr: neither fill nor caption
  } cases[] = {
      {"marking off", 0, 0, nullptr},
      {"a new device", 1, 0, "Új készülék!"},
      {"an unchanged device: not shown by default", 1, 1, nullptr},
      {"a device to remove", 1, 3, "Bontandó készülék!"},
  };
  for (const auto& c : cases) {
    Setting(3938, c.marking);
    ASSERT_GE(ApparatusRecordRead(FieldUnit().unit, row.apparatus, 1, 1), 0);
    Apparatus().record.state = c.state;
    ASSERT_GE(ApparatusRecordWrite(FieldUnit().unit, row.apparatus, 1, 0, 0), 0);
    PageLoadWithProgress(1);
    DeviceTableState& t = DeviceTables();
    t.rows = {row};
    t.pageNumber = 1;
    t.used = 0;
    t.pending = 0;
    CheckSameTypeSymbolBox(0, 1);
    int fills = 0;
    for (const std::vector<double>& p : PagePolylines(REC_FILLED_POLYLINE))
      if (p.size() == 10 && p[0] == 20 && p[2] > 180 && p[1] - p[5] == t.pending) ++fills;
    EXPECT_EQ(fills, c.caption ? 1 : 0) << c.what;
    const std::vector<TextSeen> seen = Texts();
    const bool captioned = c.caption && std::any_of(seen.begin(), seen.end(), [&](const TextSeen& s) {
      return cp1250::ToUtf8(s.text) == c.caption && s.x == 143.5;
    });
    EXPECT_EQ(captioned, c.caption != nullptr) << c.what;
  }
}

// With the wrap option a box part's row text longer than its row's room (the height less
// 10) goes on two lines 1.8 either side of the column, split at a blank; without it, or
// when it fits, it stands on one line at the column.
TEST_F(ChartDeviceTables, ALongFunctionTextWrapsIntoTwoLinesBesideItsColumn) {
  const std::vector<DeviceTableRow> rows = BoxOnlyDevices();
  ASSERT_EQ(rows.size(), 2u);
  TextAttrib functionText{};
  std::memcpy(&functionText, ell_->MainSettings + 15183, sizeof functionText);
  auto width = [&](const std::string& t) {
    return TxtBefHosszUserKiszamol(&functionText, t.c_str(), static_cast<int32_t>(t.size()));
  };
  const double column = 180 + 5 * (2 * 1 + 1);  // the second box part
  const struct {
    const char* what;
    int32_t options, fixed;
    std::vector<double> xs;
  } cases[] = {
      {"wrapped", 1 | 2 | 4, 30, {column - 1.8, column + 1.8}},
      {"not wrapped without the option", 1 | 2, 55, {column}},
      {"room enough", 1 | 2 | 4, 100, {column}},
  };
  for (const auto& c : cases) {
    Setting(15235, c.options);
    Setting(15239, c.fixed);
    ChartFromThePageTop(rows);
    std::vector<TextSeen> lines;
    for (const TextSeen& s : Texts())
      if (std::string(kRowText).find(s.text) != std::string::npos && s.x > 180 && s.x < 200) lines.push_back(s);
    ASSERT_EQ(lines.size(), 2 * c.xs.size()) << c.what << ": on both rows";
    std::string joined;
    for (size_t i = 0; i < c.xs.size(); ++i) {
      EXPECT_DOUBLE_EQ(lines[i].x, c.xs[i]) << c.what;
      joined += (i ? " " : "") + lines[i].text;
    }
    EXPECT_EQ(joined, kRowText) << c.what;
    if (c.xs.size() == 2) {
      EXPECT_LE(width(lines[0].text), c.fixed) << "the first line keeps to the room";
    }
  }
}

TEST_F(ChartDeviceTables, AFieldWithoutListedDevicesDrawsNothingAndSavesNoPage) {
  // No place is marked for charts and "every place" is off.
  for (PlaceRecord& p : Places().records) p.planned = 0;
  GenerateDeviceTables();
  EXPECT_TRUE(DeviceTables().rows.empty());
  EXPECT_EQ(DeviceTables().pageNumber, 0);
}

DeviceTableRow Row(int place, const char* maker, int type, int nominal, const char* name) {
  DeviceTableRow r{};
  r.field = 1;
  r.place = static_cast<int16_t>(place);
  r.typeElement = static_cast<int16_t>(type);
  r.nominalElement = static_cast<int16_t>(nominal);
  r.orderKey = -1;
  std::snprintf(r.manufacturer, sizeof r.manufacturer, "%s", maker);
  std::strncpy(r.name, name, sizeof r.name - 1);
  return r;
}

std::vector<std::string> Names() {
  std::vector<std::string> out;
  for (const DeviceTableRow& r : DeviceTables().rows) out.push_back(r.name);
  return out;
}

// Equal devices separated by one of the same type and other accessory items are joined
// before drawing; that one, or one without a catalogue type, stays a group of its own. A
// group followed by other keys looks no further: rows the catalogue order left apart
// stay apart.
TEST_F(ChartDeviceTables, EqualDevicesOfAPlaceAreJoinedAndOthersStayApart) {
  DeviceTableRow withItem = Row(1, "", 7, 3, "-Q4");
  withItem.itemType[0] = 12;
  DeviceTables().rows = {Row(1, "", 7, 3, "-Q1"), withItem, Row(1, "", 7, 3, "-Q2"), Row(1, "", 9, 1, "-F1"),
                         Row(1, "", 0, 0, "-X1"), Row(1, "", 0, 0, "-X2"), Row(2, "", 7, 3, "-Q3")};
  JoinIdenticalDeviceRows();
  EXPECT_EQ(Names(), (std::vector<std::string>{"-Q1", "-Q2", "-Q4", "-F1", "-X1", "-X2", "-Q3"}));
  DeviceTables().rows = {Row(1, "", 7, 3, "-A1"), Row(1, "", 9, 1, "-B1"), Row(1, "", 7, 3, "-A2")};
  JoinIdenticalDeviceRows();
  EXPECT_EQ(Names(), (std::vector<std::string>{"-A1", "-B1", "-A2"}));
}

// Under the GOST option a row whose items are the group's (type, nominal) pairs in
// another order joins the group, its items rewritten in the group's order; other pairs,
// or the same pairs in other slots, keep it apart. Without the option it stays apart.
TEST_F(ChartDeviceTables, UnderGostTheSameItemsInAnotherOrderJoinTheGroup) {
  auto withItems = [](const char* name, std::vector<std::pair<int, int>> items, int firstSlot = 0) {
    DeviceTableRow r = Row(1, "", 7, 3, name);
    for (size_t i = 0; i < items.size(); ++i) {
      r.itemType[firstSlot + i] = static_cast<int16_t>(items[i].first);
      r.itemNominal[firstSlot + i] = static_cast<int16_t>(items[i].second);
      r.itemFlag[firstSlot + i] = static_cast<uint8_t>(10 + items[i].first);
    }
    return r;
  };
  auto rows = [&] {
    return std::vector<DeviceTableRow>{withItems("-Q1", {{12, 1}, {13, 2}}), withItems("-F1", {{12, 1}}),
                                       withItems("-Q2", {{13, 2}, {12, 1}}), withItems("-Q3", {{13, 2}, {12, 2}}),
                                       withItems("-Q4", {{13, 2}, {12, 1}}, 1)};
  };
  DeviceTables().rows = rows();
  JoinIdenticalDeviceRows();
  EXPECT_EQ(Names(), (std::vector<std::string>{"-Q1", "-F1", "-Q2", "-Q3", "-Q4"}));
  ModuleHost()->SystemOptionBits |= 0x10000;
  DeviceTables().rows = rows();
  JoinIdenticalDeviceRows();
  EXPECT_EQ(Names(), (std::vector<std::string>{"-Q1", "-Q2", "-F1", "-Q3", "-Q4"}));
  const DeviceTableRow& moved = DeviceTables().rows[1];
  EXPECT_EQ(moved.itemType[0], 12);
  EXPECT_EQ(moved.itemType[1], 13);
  EXPECT_EQ(moved.itemFlag[0], 22);  // the item's own data travels with it
  ModuleHost()->SystemOptionBits &= ~0x10000;
}

// Under GOST each place's rows come in ascending order of their list values, rows
// without one after them, each value's rows in the order they came; another place's rows
// are ordered on their own, however the rows of the first were ordered.
TEST_F(ChartDeviceTables, UnderGostEachPlacesRowsComeInAscendingOrderOfTheirListValues) {
  struct Given {
    int place, listValue;
    const char* name;
  };
  struct Case {
    std::vector<Given> rows;
    std::vector<std::string> listed;
  };
  const Case cases[] = {
      {{{1, 1, "-Q1"}, {1, 1, "-Q2"}, {1, 2, "-Q3"}}, {"-Q1", "-Q2", "-Q3"}},
      {{{1, 2, "-Q1"}, {1, 2, "-Q2"}, {1, 3, "-Q3"}}, {"-Q1", "-Q2", "-Q3"}},
      {{{1, 2, "-Q1"}, {1, 1, "-Q2"}}, {"-Q2", "-Q1"}},
      {{{1, 3, "-Q1"}, {1, 1, "-Q2"}, {1, 2, "-Q3"}, {1, 1, "-Q4"}}, {"-Q2", "-Q4", "-Q3", "-Q1"}},
      {{{1, 2, "-Q1"}, {1, 0, "-X1"}, {1, 1, "-Q2"}}, {"-Q2", "-Q1", "-X1"}},
      {{{1, 0, "-X1"}, {1, 2, "-Q1"}, {1, 1, "-Q2"}}, {"-X1", "-Q2", "-Q1"}},
      {{{1, 1, "-A1"}, {2, 2, "-B1"}, {2, 1, "-B2"}}, {"-A1", "-B2", "-B1"}},
      {{{1, 2, "-A1"}, {1, 1, "-A2"}, {2, 3, "-B1"}, {2, 1, "-B2"}}, {"-A2", "-A1", "-B2", "-B1"}},
  };
  for (const Case& c : cases) {
    DeviceTables().rows.clear();
    for (const Given& r : c.rows) {
      DeviceTableRow row = Row(r.place, "", 7, 3, r.name);
      row.listByte = static_cast<uint8_t>(r.listValue);
      DeviceTables().rows.push_back(row);
    }
    GostRowsListValueOrder();
    EXPECT_EQ(Names(), c.listed) << c.rows.front().name << " of " << c.rows.size();
  }
}

// A group's designations: runs of three or more consecutive numbers of one text part
// are shortened, numbers with leading zeros keep them in the text part, and a list with
// two equal designations stays as it is.
TEST(GostDesignations, RunsOfThreeOrMoreAreShortened) {
  using List = std::vector<std::string>;
  const std::pair<List, List> cases[] = {
      {{"-Q1", "-Q2", "-Q3", "-Q5"}, {"-Q1...-Q3", "-Q5"}},
      {{"-Q1", "-Q2", "-F3", "-F4", "-F5", "-F6"}, {"-Q1", "-Q2", "-F3...-F6"}},
      {{"-K08", "-K09", "-K10"}, {"-K08", "-K09", "-K10"}},
      {{"-K01", "-K02", "-K03"}, {"-K01...-K03"}},
      {{"-X", "-Y", "-Z"}, {"-X", "-Y", "-Z"}},
      {{"-Q1", "-Q2", "-Q3", "-Q1"}, {"-Q1", "-Q2", "-Q3", "-Q1"}},
  };
  for (const auto& [names, listed] : cases) EXPECT_EQ(GostDesignationList(names), listed) << names[0];
}

// A description wraps after the last word separator that fits, is cut with "-" where
// it has none, and starts a new line at a carriage return and line feed or a control
// character (one unit a character here).
TEST(GostDesignations, ADescriptionWrapsAtItsWordSeparators) {
  using List = std::vector<std::string>;
  const auto oneUnit = [](const std::string& s) { return static_cast<double>(s.size()); };
  const struct {
    const char* text;
    double width;
    List lines;
  } cases[] = {
      {"alpha beta gamma", 11, {"alpha beta ", "gamma"}},
      {"motor-protect", 8, {"motor-", "protect"}},
      {"abcdefgh", 5, {"abcd-", "efgh"}},
      {"ab\r\ncd", 10, {"ab", "cd"}},
      {"ab\tcd", 10, {"ab", "cd"}},
      {"short", 10, {"short"}},
  };
  for (const auto& c : cases) EXPECT_EQ(WrapTextLines(c.text, c.width, oneUnit), c.lines) << c.text;
}

// With the catalogue order off, rows of one manufacturer are keyed by the first place
// of their pair; manufacturers come in natural order (2 before 10); rows without
// manufacturer and type come last in row order.
TEST_F(ChartDeviceTables, WithoutTheCatalogueOrderEqualPairsShareAKeyAndMakersComeInNaturalOrder) {
  Setting(262, 0);
  DeviceTables().rows = {Row(1, "Gyarto10", 5, 1, "-A1"), Row(1, "Gyarto2", 8, 2, "-B1"), Row(1, "", 0, 0, "-X1"),
                         Row(1, "Gyarto2", 6, 1, "-B2"), Row(1, "Gyarto2", 8, 2, "-B3")};
  AssignCatalogueOrderKeys();
  EXPECT_EQ(Names(), (std::vector<std::string>{"-B1", "-B3", "-B2", "-A1", "-X1"}));
  const auto& rows = DeviceTables().rows;
  EXPECT_EQ(rows[0].orderKey, rows[1].orderKey);
  EXPECT_TRUE(NaturalLess("Gyarto2", "Gyarto10"));
  EXPECT_FALSE(NaturalLess("Gyarto10", "Gyarto2"));
}

// A manufacturer whose device database cannot be opened is reported with the catalogue
// order's own line; the 49th manufacturer with the device tables' manufacturer line and
// the limit's text.
TEST_F(ChartDeviceTables, UnavailableManufacturersAreReportedWithTheirLines) {
  ErrorLogCapture log(drive_);
  char windows[4096];
  ASSERT_GT(PlatformWindowsPath(WIROCHART_RC, windows, sizeof windows), 0u);
  HINSTANCE resources = LoadLibraryA(windows);
  ASSERT_NE(resources, nullptr);
  ModuleResourceInstance() = resources;
  Setting(262, 1);
  std::vector<DeviceTableRow> rows;
  char maker[24];
  for (int i = 1; i <= 49; ++i) {
    std::snprintf(maker, sizeof maker, "Nincsilyen%02i", i);
    rows.push_back(Row(1, maker, 5, 1, i == 49 ? "-K49" : "-K"));
  }
  DeviceTables().rows = rows;
  AssignCatalogueOrderKeys();
  char electrical[128] = "";
  ElSysString(1672, electrical, sizeof electrical);
  const std::string own = ModuleString(441), code = cp1250::ToUtf8(electrical);
  const std::vector<std::string> lines = log.Lines();
  const auto has = [&](const std::string& line) {
    return std::find(lines.begin(), lines.end(), cp1250::FromUtf8(line)) != lines.end();
  };
  EXPECT_TRUE(has(cp1250::ToUtf8(own) + " -" + code + ": [Nincsilyen49] --K49")) << log.Text();
  EXPECT_TRUE(has(" -" + code + ": [Nincsilyen01]")) << log.Text();
  EXPECT_FALSE(has(cp1250::ToUtf8(own) + " -" + code + ": [Nincsilyen01]")) << log.Text();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "[810]"), 49);
  const auto after = [&](const std::string& line) {
    const auto at = std::find(lines.begin(), lines.end(), cp1250::FromUtf8(line));
    return at == lines.end() || at + 1 == lines.end() ? std::string() : cp1250::ToUtf8(at[1]);
  };
  EXPECT_EQ(after(cp1250::ToUtf8(own) + " -" + code + ": [Nincsilyen49] --K49"), cp1250::ToUtf8(ModuleString(167)));
  EXPECT_EQ(after(" -" + code + ": [Nincsilyen01]"), cp1250::ToUtf8(ModuleString(562)));
  ModuleResourceInstance() = nullptr;
  FreeLibrary(resources);
}

// The generation's progress dialog closes once the worker is through: a run cancelled at
// once, and a run that ends normally and whose result the designer then closes. Should the
// dialog wait for a worker that has ended, the test lets it go after a while and fails.
TEST_F(ChartDeviceTables, TheProgressDialogClosesOnceTheWorkerIsThrough) {
  char windows[4096];
  ASSERT_GT(PlatformWindowsPath(WIROCHART_RC, windows, sizeof windows), 0u);
  HINSTANCE resources = LoadLibraryA(windows);
  ASSERT_NE(resources, nullptr);
  ModuleResourceInstance() = resources;
  static std::atomic<bool> atOnce{false};
  AutomationAnswerDialog(
      "TervGeneralas",
      [](HWND dialog, const char*, void*) {
        if (atOnce) {
          AutomationClick(dialog, IDCANCEL);
        } else {
          // The designer closes the result once the worker has shown it.
          std::thread([dialog] {
            for (int i = 0; i < 10000 && Worker().busy; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
          }).detach();
        }
        return AUTOMATION_DIALOG_WAIT;
      },
      nullptr);
  for (bool cancelled : {true, false}) {
    atOnce = cancelled;
    Worker().busy = 0;
    std::atomic<bool> done{false}, forced{false};
    std::thread watchdog([&] {
      for (int i = 0; i < 15000 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      if (!done && Worker().busy) {
        forced = true;
        Worker().busy = 0;
        if (Worker().progressDialog) PostMessageA(Worker().progressDialog, WM_COMMAND, IDCANCEL, 0);
      }
    });
    StartChartGeneration(kChartCableTables);
    done = true;
    watchdog.join();
    EXPECT_FALSE(forced) << (cancelled ? "cancelled at once" : "normal end");
    EXPECT_EQ(Worker().busy, 0);
  }
  AutomationReset();
  ModuleResourceInstance() = nullptr;
  FreeLibrary(resources);
}

// The type texts beside a device's symbol take the type's field names from the project's
// catalogue that the run keeps open, where the shared drawing looks in the data folder's
// (which this installation does not have) and finds none.
TEST_F(ChartDeviceTables, TheTypeTextsTakeTheFieldNamesFromTheRunsCatalogue) {
  int type = 0;
  for (int t = 1; t < 400 && type == 0; ++t) {
    int16_t attribute = 0;
    int length = 0;
    DataBaseSegmensRead(2, 3, t, 2, &attribute, sizeof attribute, &length);
    if (length == static_cast<int>(sizeof attribute) && attribute > 0) type = t;
  }
  ASSERT_GT(type, 0) << "a catalogue type with field names";
  NominalTextBlock block{};
  block.flags = kNominalDraw | kNominalTypeText | kNominalValues;
  for (const bool chart : {false, true}) {
    ApparatusRecord& r = Apparatus().record;
    std::memset(&r, 0, sizeof r);
    r.typeNumber = static_cast<int16_t>(type);
    r.secondNumber = 1;
    std::memcpy(r.typeText, "T", 2);
    if (chart) ApparatusTypeTextsDraw(block, 0, 0, 10, 10, 0);
    else NominalTextsDraw(block, 0, 0, 10, 10, 0);
    EXPECT_EQ(r.nominalFieldName[0][0] != 0, chart) << (chart ? "the chart's" : "the shared");
  }
}

// The log's header of a run: the title of its tasks, then a line per table kind it runs.
TEST_F(ChartDeviceTables, TheLogHeaderListsTheTableKindsOfTheRun) {
  const auto header = [&](bool devices, bool cables) {
    ErrorLogCapture log(drive_);
    ChartLogHeaderWrite(devices, cables);
    ErrorLogClose();
    std::ifstream in(drive_.Linux("io_test.log"), std::ios::binary);
    return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  };
  char title[256] = "", deviceTables[256] = "", cableTables[256] = "";
  ElSysString(115, title, sizeof title);
  ElSysString(221, deviceTables, sizeof deviceTables);
  ElSysString(222, cableTables, sizeof cableTables);
  const std::string indent(24, ' ');
  const std::string both = header(true, true);
  EXPECT_NE(both.find("\r\n  " + std::string(title) + " \r\n" + indent + deviceTables + "\r\n" + indent + cableTables +
                      "\r\n"),
            std::string::npos)
      << both;
  const std::string cablesOnly = header(false, true);
  EXPECT_NE(cablesOnly.find("\r\n  " + std::string(title) + " \r\n" + indent + cableTables + "\r\n"),
            std::string::npos)
      << cablesOnly;
}

// Within a place a typed group that follows an untyped one is set off from it by a rule
// from the type column; the place's first group gets the rule only when it has no type.
TEST_F(ChartDeviceTables, AGroupAfterAnotherOfItsPlaceIsSetOffByARule) {
  DeviceTables().rows = {Row(1, "", 0, 0, "-X1"), Row(1, "", 7, 3, "-Q1")};
  DrawDeviceTableGroups();
  int rules = 0;
  for (const Segment& l : PageLines())
    if (l.x1 == 20 && l.x2 == 402 && l.y1 == l.y2) ++rules;
  EXPECT_EQ(rules, 2) << "before the untyped group and between the two";
}

// A second place on a page first puts the title gathered so far on the page as a title
// text (layer 3, the automatic title's type) at the title text position and into the run's
// page titles; the automatic title then goes on with the new place after " /".
TEST_F(ChartDeviceTables, ASecondPlaceOnAPageWritesTheTitleGatheredSoFar) {
  DeviceTables().rows = {Row(1, "", 7, 3, "-Q1"), Row(2, "", 7, 3, "-Q2")};
  DeviceTables().used = -1;  // no page loaded yet, as a generation starts
  DeviceTables().pageNumber = 0;
  const std::string titlesBefore = TitleList();
  DrawDeviceTableGroups();
  char first[64] = "", second[64] = "";
  PlaceSignText(0, 1, 0, first);
  PlaceSignText(0, 2, 0, second);
  std::vector<TextSeen> titles;
  for (const TextSeen& t : Texts())
    if (t.type == kAutoTitleGrafikType) titles.push_back(t);
  ASSERT_EQ(titles.size(), 1u);
  EXPECT_EQ(titles[0].text, first);
  EXPECT_EQ(titles[0].layer, 3);
  EXPECT_DOUBLE_EQ(titles[0].x, 10.0);
  EXPECT_EQ(TitleList(), titlesBefore + first);
  EXPECT_EQ(AutoTitle().first.substr(0, 2), " /");
  EXPECT_NE(AutoTitle().first.find(second), std::string::npos) << AutoTitle().first;
  EXPECT_GT(DeviceTables().titleTextX, 10.0);
}

// Every new page writes its automatic title texts from the title text position the
// run's first page began with, not from where the last page's ended.
TEST_F(ChartDeviceTables, EachNewPageWritesItsTitleFromTheRememberedPosition) {
  DeviceTableState& t = DeviceTables();
  t.used = -1;
  t.pageNumber = 0;
  auto titleXs = [] {
    std::vector<double> out;
    for (const TextSeen& s : Texts())
      if (s.type == kAutoTitleGrafikType) out.push_back(s.x);
    return out;
  };
  for (int page = 1; page <= 3; ++page) {
    EXPECT_EQ(EnsureTableRoom(page == 1 ? 10 : t.bodyHeight + 1, 0), 2);
    ASSERT_EQ(t.pageNumber, page);
    for (const int place : {1, 2, 1}) DrawPlaceHeader(place, 0);
    const std::vector<double> xs = titleXs();
    ASSERT_EQ(xs.size(), 2u) << "page " << page;
    EXPECT_DOUBLE_EQ(xs[0], 10.0) << "page " << page;
    EXPECT_GT(xs[1], 10.0) << "page " << page;
  }
}

// A side title block (the host's title-block frame with its flag) moves the table's left
// edge and place text right of it and shortens the body by the block's height over 24; a
// designation wider than the block's room is turned downwards half the room further
// right. Without the flag the fixed frame stands.
TEST_F(ChartDeviceTables, ASideTitleBlockMovesThePlaceColumnAndShortensTheBody) {
  ApplDllVezMu& host = *TitleBlockHost();
  StampAreaRecord& stamp = *host.StampArea;
  BaseState& base = *host.BaseStateRecord;
  const StampAreaRecord keptStamp = stamp;
  double keptLimits[4];
  std::memcpy(keptLimits, base.DrawingExtent, sizeof keptLimits);
  const struct {
    const char* what;
    int32_t flags;
    double width, height, pageLeft;
    double left, placeX;
    int body;
  } cases[] = {
      {"no side block", 0, 40, 55, 0, -8, -6.5, 250},
      {"a wide side block", 1, 40, 55.5, 0, 45, 46.5, 219},
      {"off the origin", 1, 40, 20, -10, 35, 36.5, 254},
      {"a narrow block turns the designation", 1, 5, 24, 0, 10, 11.5 + 1, 250},
  };
  char designation[64] = "";
  PlaceSignText(1, 1, 0, designation);
  for (const auto& c : cases) {
    stamp = StampAreaRecord{c.flags, 99, c.height, c.width, 15};
    const double limits[4] = {c.pageLeft, 0, 420, 297};
    std::memcpy(base.DrawingExtent, limits, sizeof limits);
    DeviceTableGeometrySet();
    const DeviceTableState& t = DeviceTables();
    EXPECT_DOUBLE_EQ(t.left, c.left) << c.what;
    EXPECT_EQ(t.bodyHeight, c.body) << c.what;
    DeviceTables().used = 0;
    DeviceTables().pageNumber = 1;
    PageLoadWithProgress(1);
    DrawPlaceHeader(1, 0);
    const std::vector<TextSeen> seen = Texts();
    const auto at = std::find_if(seen.begin(), seen.end(), [&](const TextSeen& s) { return s.text == designation; });
    ASSERT_NE(at, seen.end()) << c.what;
    EXPECT_DOUBLE_EQ(at->x, c.placeX) << c.what;
  }
  stamp = keptStamp;
  std::memcpy(base.DrawingExtent, keptLimits, sizeof keptLimits);
}

// The chart module checks point names twice only for a device whose point-name mode has
// bit 0 alone; then an equal pair is found and reported from both sides.
TEST_F(ChartDeviceTables, DuplicatePointNamesAreCheckedOnlyInTheirOwnPointNameMode) {
  ApparatusStore& a = Apparatus();
  std::memset(&a.record, 0, sizeof a.record);
  std::memset(&a.symbols, 0, sizeof a.symbols);
  for (int s = 0; s < 2; ++s) {
    ApparatusSymbolRecord& symbol = a.symbols.symbol[s];
    symbol.symbolNumber = 1;
    symbol.placed = 1;
    symbol.terminalTextCount = 1;
    std::memcpy(symbol.terminalText[0].text, "A1", 2);
  }
  a.record.symbolCount = 2;
  static std::vector<std::string> lines;
  const auto collect = [](int32_t, const char* line) { lines.push_back(line); };
  struct Case {
    uint8_t mode;
    int32_t found;
  };
  for (const Case c : {Case{0, 0}, Case{1, 1}, Case{2, 0}, Case{3, 0}}) {
    a.record.kept14268 = c.mode;
    lines.clear();
    EXPECT_EQ(DevicePointNamesTwice(1, nullptr, 1), c.found) << +c.mode;
    EXPECT_EQ(DevicePointNamesTwice(0, collect, 1), c.found) << +c.mode;
    EXPECT_EQ(lines.size(), c.found ? 2u : 0u) << +c.mode;
  }
}

// A placed part in another place than the row's is reported with its page and cell, the
// two places and the device, and the row's place; parts where the device is are not.
TEST_F(ChartDeviceTables, APartPlacedElsewhereIsReported) {
  ErrorLogCapture log(drive_);
  char windows[4096];
  ASSERT_GT(PlatformWindowsPath(WIROCHART_RC, windows, sizeof windows), 0u);
  HINSTANCE resources = LoadLibraryA(windows);
  ASSERT_NE(resources, nullptr);
  ModuleResourceInstance() = resources;
  ApparatusStore& a = Apparatus();
  std::memset(&a.record, 0, sizeof a.record);
  std::memset(&a.symbols, 0, sizeof a.symbols);
  std::memset(&a.terminals, 0, sizeof a.terminals);
  std::strcpy(a.record.designation, "-K1");
  a.record.place = 1;
  a.symbols.symbol[0].placed = 2;
  a.symbols.symbol[0].kept4 = 1;       // where the device is
  a.symbols.symbol[1].placed = 2;
  a.symbols.symbol[1].kept4 = 2;       // another place
  a.symbols.symbol[1].page = 3;
  a.terminals.placement[0].state = 1;  // not placed
  a.terminals.placement[0].kept2 = 2;
  PartsElsewhereReport(1);
  const std::vector<std::string> lines = log.Lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "[804]"), 1) << log.Text();
  char own[64] = "", other[64] = "";
  PlaceSignText(1, 1, 0, own);
  PlaceSignText(1, 2, 0, other);
  const std::string expected = ModuleString(159) + own + " (" + other + "!) --K1";
  EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << log.Text();
  EXPECT_NE(std::find(lines.begin(), lines.end(), ModuleString(451) + own), lines.end()) << log.Text();
  ModuleResourceInstance() = nullptr;
  FreeLibrary(resources);
}

}  // namespace
