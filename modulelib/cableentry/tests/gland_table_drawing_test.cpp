// The gland summary table as it is drawn into the paste buffer: the columns and their
// widths, the blocks the rows run down side by side, the title and heading bands, the
// table without rows, and what a measuring call keeps for the rubber band.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base_state.h"
#include "cp1250.h"
#include "drawing_settings_record.h"
#include "drawn_records.h"
#include "frame/module_globals.h"
#include "cableentry/gland_table.h"
#include "plans/page_memory.h"
#include "record_api.h"
#include "stores/project_state.h"
#include "temp_drive.h"
#include "title_blocks.h"
#include "win32_automation.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

using Drawn = DrawnRecord;

// The paste buffer's records.
std::vector<Drawn> PasteRecords() {
  DrawingDataAdress(0);
  std::vector<Drawn> out = DrawnRecordsWalk();
  DrawingDataAdress(1);
  return out;
}

const Drawn* TextAt(const std::vector<Drawn>& records, const std::string& text, int nth = 0) {
  for (const Drawn& d : records)
    if (d.type == REC_TEXT && d.text == text && nth-- == 0) return &d;
  return nullptr;
}

// The vertical lines at x (within a hundredth), each as its top and bottom y.
std::vector<std::pair<double, double>> VerticalsAt(const std::vector<Drawn>& records, double x, int width) {
  std::vector<std::pair<double, double>> out;
  for (const Drawn& d : records)
    if (d.type == REC_POLYLINE && d.points.size() == 4 && std::abs(d.points[0] - x) < 0.01 &&
        std::abs(d.points[2] - x) < 0.01 && d.line.width == width)
      out.emplace_back(std::max(d.points[1], d.points[3]), std::min(d.points[1], d.points[3]));
  return out;
}

class GlandTableDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    ModuleGlobalsRecord().host = TitleBlockHost();
    TitleBlockHost()->DrawingSettingsRecord->DrawingScale = 1.0;
    ASSERT_EQ(cableentry::GlandTableRowsAlloc(), 0);
    cableentry::GlandTableState& t = cableentry::GlandTable();
    t.parts.clear();
    t.currentPart = 0;
    t.availableWidth = 410;
    // Fixed widths: the list number (10), the designation (26) and the diameter (12).
    cableentry::GlandTableSettings& s = t.current;
    cableentry::GlandTableSettingsDefault(s);
    for (int c = 0; c < cableentry::kGlandTableColumns; ++c) s.columns[c].shown = c == 0 || c == 2;
    s.columns[0].width = 10;
    s.columns[2].width = 26;
    s.columns[6].width = 12;
    s.widthsAuto = 0;
    s.blocksAuto = 0;
    s.blockCount = 1;
    s.headLineOn = 0;
    s.headLineText[0] = 0;
    s.headHeight = 5;
    s.rowHeight = 4;
    s.dataLine.width = 1;
    s.headLine.width = 4;
  }
  void TearDown() override {
    cableentry::CableEntryStateRelease(0);
    ModuleGlobalsRecord().host = nullptr;
    grafik_layers_clear();
  }
  static void Rows(int count) {
    cableentry::GlandTableRows& rows = *cableentry::GlandTable().rows;
    rows.count = static_cast<uint16_t>(count);
    for (int i = 0; i < count; ++i) {
      rows.rows[i] = cableentry::GlandTableRow{};
      std::snprintf(rows.rows[i].designation, sizeof rows.rows[i].designation, "W%d", i + 1);
      rows.rows[i].cutoutDiameter = 16.5;
    }
  }
  static cableentry::GlandTableSettings& S() { return cableentry::GlandTable().current; }
  TempDrive drive_;
};

// Three rows in two fixed blocks: two rows in the first, the third in the second, its
// cells under the second block's headings; a block boundary runs through the heading
// band down to the bottom, a column boundary only over the band above its light line.
TEST_F(GlandTableDrawing, TheRowsRunDownTheFirstBlockThenTheNext) {
  Rows(3);
  S().blockCount = 2;
  EXPECT_DOUBLE_EQ(cableentry::BuildCableGlandTable(0, 2, 200, 0), 2 * 4 + 5);
  cableentry::BuildCableGlandTable(0, 2, 200, 1);
  const std::vector<Drawn> r = PasteRecords();
  const double u = 10 + 26 + 12;
  for (const auto& [text, x, y] : {std::tuple{"1.", 2.0, -7.0}, std::tuple{"W2", 12.0, -11.0},
                                   std::tuple{"3.", u + 2, -7.0}, std::tuple{"W3", u + 12, -7.0}}) {
    const Drawn* cell = TextAt(r, text);
    ASSERT_NE(cell, nullptr) << text;
    EXPECT_NEAR(cell->points[0], x, 1e-9) << text;
    EXPECT_NEAR(cell->points[1], y, 1e-9) << text;
    EXPECT_EQ(cell->attrib.alignment, 3) << text;
  }
  const Drawn* heading = TextAt(r, cp1250::FromUtf8("Azonosító"), 1);
  ASSERT_NE(heading, nullptr) << "each block has its headings";
  EXPECT_NEAR(heading->points[0], u + 10 + 13, 1e-9);
  EXPECT_NEAR(heading->points[1], -2.5, 1e-9);
  EXPECT_EQ(heading->attrib.alignment, 4);
  EXPECT_EQ(VerticalsAt(r, u, 4), (std::vector<std::pair<double, double>>{{0.0, -13.0}}));
  EXPECT_EQ(VerticalsAt(r, 10, 4), (std::vector<std::pair<double, double>>{{0.0, -5.0}}));
  EXPECT_EQ(VerticalsAt(r, 10, 1), (std::vector<std::pair<double, double>>{{-5.0, -13.0}}));
  EXPECT_EQ(VerticalsAt(r, u + 10, 1), (std::vector<std::pair<double, double>>{{-5.0, -13.0}}));
  EXPECT_TRUE(VerticalsAt(r, u, 1).empty()) << "no light line at a block's first column";
}

// A title wider than the table widens the diameter column of every block, with the
// title band shown or not, so that the second block's cells stay under its headings.
TEST_F(GlandTableDrawing, AWideTitleWidensTheDiameterColumnOfEveryBlock) {
  for (const int band : {0, 1}) {
    SCOPED_TRACE(band);
    Rows(3);
    S().blockCount = 2;
    S().headLineOn = band;
    std::snprintf(S().headLineText, sizeof S().headLineText, "%s",
                  "Kábelek és tömszelencéi táblázata a szerelési helyen"_cp.c_str());
    cableentry::BuildCableGlandTable(0, 2, 200, 1);
    const std::vector<Drawn> r = PasteRecords();
    const double width = cableentry::GlandTable().tableWidth, top = band ? -5.0 : 0.0;
    ASSERT_GT(width, 2 * 48.0);
    const double block = width / 2, diameter = block - 36;
    EXPECT_EQ(VerticalsAt(r, block, 4).size(), 1u) << "the second block starts at half the width";
    const Drawn* second = TextAt(r, "3.");
    ASSERT_NE(second, nullptr);
    EXPECT_NEAR(second->points[0], block + 2, 1e-9);
    const Drawn* head = TextAt(r, cp1250::FromUtf8("Átmérő"), 0);
    ASSERT_NE(head, nullptr);
    EXPECT_NEAR(head->points[0], 36 + diameter / 2, 1e-9);
    EXPECT_NEAR(head->points[1], (top - 5 + top) / 2, 1e-9);
    EXPECT_EQ(TextAt(r, std::string(S().headLineText)) != nullptr, band == 1);
  }
}

// The title band with the part's number, the table without rows, and a page drawn at
// half scale: every size in drawing units.
TEST_F(GlandTableDrawing, TheTitleBandNamesThePartAndAnEmptyTableSaysSo) {
  Rows(0);
  S().headLineOn = 1;
  S().split = 1;
  std::snprintf(S().headLineText, sizeof S().headLineText, "%s", "Tömszelencék"_cp.c_str());
  cableentry::GlandTable().parts.resize(3);
  cableentry::GlandTable().currentPart = 1;
  TitleBlockHost()->DrawingSettingsRecord->DrawingScale = 0.5;
  EXPECT_DOUBLE_EQ(cableentry::BuildCableGlandTable(0, -1, 200, 0), 4 + 2 * 5) << "one row and both bands";
  cableentry::BuildCableGlandTable(0, -1, 200, 1);
  const std::vector<Drawn> r = PasteRecords();
  const double width = cableentry::GlandTable().tableWidth;
  const Drawn* none = TextAt(r, cp1250::FromUtf8("Nincs megjeleníthető adat!!!"));
  ASSERT_NE(none, nullptr);
  EXPECT_NEAR(none->points[0], width / 2, 1e-9);
  EXPECT_NEAR(none->points[1], (-10 - 2) / 0.5, 1e-9);
  EXPECT_EQ(none->attrib.color, 2);
  EXPECT_EQ(none->attrib.alignment, 4);
  const Drawn* part = TextAt(r, "[2/3]");
  ASSERT_NE(part, nullptr);
  EXPECT_NEAR(part->points[0], width - 2 / 0.5, 1e-9);
  EXPECT_NEAR(part->points[1], -2.5 / 0.5, 1e-9);
  EXPECT_EQ(part->attrib.alignment, 5);
  const Drawn* title = TextAt(r, std::string(S().headLineText));
  ASSERT_NE(title, nullptr);
  EXPECT_NEAR(title->points[0], width / 2, 1e-9);
  EXPECT_NEAR(cableentry::GlandTable().tableHeight, -14 / 0.5, 1e-9);
  for (const Drawn& d : r)
    if (d.type == REC_POLYLINE && d.line.width == 1) ADD_FAILURE() << "no grid without rows";
}

// Widths from the content: whole millimetres of the widest text and 2 each side; the
// list, row and quantity columns take their short titles when the title is the widest.
TEST_F(GlandTableDrawing, WidthsFromTheContentGiveTheNarrowColumnsTheirShortTitles) {
  Rows(2);
  S().widthsAuto = 1;
  S().columns[1].shown = 1;
  cableentry::BuildCableGlandTable(0, 1, 200, 1);
  const std::vector<Drawn> r = PasteRecords();
  EXPECT_NE(TextAt(r, "L."), nullptr);
  EXPECT_NE(TextAt(r, "Sor."), nullptr);
  EXPECT_EQ(TextAt(r, "Lista"), nullptr);
  EXPECT_NE(TextAt(r, cp1250::FromUtf8("Azonosító")), nullptr) << "only the list, row and quantity columns";
  const Drawn* first = TextAt(r, "1.");
  ASSERT_NE(first, nullptr);
  EXPECT_NEAR(first->points[0], 2, 1e-9);
  // Every column boundary lies on a whole millimetre plus the margins.
  for (const Drawn& d : r) {
    if (d.type == REC_POLYLINE && d.points.size() == 4 && d.points[0] == d.points[2] && d.points[0] > 0) {
      EXPECT_NEAR(std::fmod(d.points[0], 1.0), 0.0, 1e-9) << d.points[0];
    }
  }
}

// The automatic block count from the height the page offers, lowered to what the width
// takes; a row height below 1 taken as 1; each call keeps its rows and height.
// A table not placed yet starts on the page current when the pages were loaded, not on
// the one current now: the first page's height only when that was page 1.
TEST_F(GlandTableDrawing, ANewTableStartsOnThePageCurrentWhenThePagesWereLoaded) {
  cableentry::GlandTable().tablePlaced = false;
  cableentry::GlandTable().placedParts.clear();
  cableentry::GlandTable().firstHeight = 200;
  cableentry::GlandTable().nextHeight = 24;
  const int32_t keptStart = PageMemory().startPage;
  const int16_t keptPage = CurrentFieldState().pageNumber;
  struct Case {
    int32_t loadedOn;
    int16_t currentNow;
    double available;
  } cases[] = {{1, 2, 200}, {2, 1, 224}, {1, 1, 200}};
  for (const Case& c : cases) {
    PageMemory().startPage = c.loadedOn;
    CurrentFieldState().pageNumber = c.currentNow;
    EXPECT_EQ(cableentry::GlandTableFirstAvailable(), c.available) << c.loadedOn << " " << c.currentNow;
  }
  PageMemory().startPage = keptStart;
  CurrentFieldState().pageNumber = keptPage;
}

TEST_F(GlandTableDrawing, TheBlocksFollowTheHeightAndTheWidthOfThePage) {
  Rows(30);
  S().blocksAuto = 1;
  const double available = 5 + 12 * 4 + 1;  // twelve rows
  const struct {
    double width;
    int rows;
  } cases[] = {{410, 10}, {2 * 48 + 1, 15}, {40, 30}};
  for (const auto& c : cases) {
    cableentry::GlandTable().availableWidth = c.width;
    EXPECT_DOUBLE_EQ(cableentry::BuildCableGlandTable(0, 29, available, 0), c.rows * 4 + 5) << c.width;
  }
  EXPECT_DOUBLE_EQ(cableentry::BuildCableGlandTable(0, 5, available, 0), 6 * 4 + 5) << "all rows fit one block";
  S().rowHeight = 0.5;
  cableentry::BuildCableGlandTable(3, 7, 99, 0);
  EXPECT_EQ(S().rowHeight, 1.0);
  EXPECT_EQ(cableentry::GlandTable().tableFirst, 3);
  EXPECT_EQ(cableentry::GlandTable().tableLast, 7);
  EXPECT_EQ(cableentry::GlandTable().tableAvailable, 99.0);
  EXPECT_EQ(cableentry::GlandTable().tableScale, 1.0);
  S().blocksAuto = 0;
  S().blockCount = 0;
  cableentry::BuildCableGlandTable(0, 3, 99, 0);
  EXPECT_EQ(S().blockCount, 1) << "a stored 0 becomes 1";
}

}  // namespace
