// The mounting-place table drawn from its layout: the places a table lists, how they are
// split into groups (fixed, or from the page's height), the widths, a preview cut short,
// and the records: frame, title, separators, row lines and cell texts.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "cablerun_frame.h"
#include "cp1250.h"
#include "drawing_fixture.h"
#include "drawing_settings_record.h"
#include "base/place_element.h"
#include "places/place_table_dialog.h"
#include "places/place_table_drawing.h"
#include "stores/project_state.h"

using namespace modulekit;

namespace {

class PlaceTableDrawing : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    settings_ = ModuleGlobalsRecord().host->DrawingSettingsRecord;
    ASSERT_NE(settings_, nullptr);
    kept_ = *settings_;
    settings_->PaperHeight = 297;
    settings_->DrawingScale = 1;
    std::strcpy(settings_->UnitText, "mm");
    std::memcpy(keptPage_, CablerunModule().pageText, sizeof keptPage_);
    std::strcpy(CablerunModule().pageText, "lap..");
    keptField_ = CurrentFieldState().pageNumber;
    CurrentFieldState().pageNumber = 1;
    PlaceTableFree();
    TableGrafikDefaults(layout_);
    DrawingDataAdress(0);
    grafik_layers_clear();
  }
  void TearDown() override {
    PlaceTableFree();
    *settings_ = kept_;
    std::memcpy(CablerunModule().pageText, keptPage_, sizeof keptPage_);
    CurrentFieldState().pageNumber = keptField_;
    DrawingDataAdress(1);
    DrawingTest::TearDown();
  }
  static void Places(int count, int16_t page = 1) {
    for (int i = 0; i < count; ++i) {
      PlaceEntry* e = PlaceEntryAppend();
      ASSERT_NE(e, nullptr);
      std::snprintf(e->data.data.location, sizeof e->data.data.location, "+P%03d", i + 1);
      std::strcpy(e->data.data.description, "Hely");
      e->page = page;
      ++PlaceTable().count;
    }
  }
  // The texts written into the paste buffer, in record order.
  static std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    DrawingDataAdress(0);
    rewind_record();
    for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
      if (t != REC_TEXT) continue;
      record_data_read(t);
      TextAttrib a{};
      char text[256] = "";
      int32_t length = 0;
      double at[2] = {};
      GetText(&a, &length, at, text);
      texts.emplace_back(text, static_cast<size_t>(std::max(length, 0)));
    }
    DrawingDataAdress(0);
    return texts;
  }
  std::array<double, 2> Measure(double scale = 1, bool preview = false) {
    double size[2] = {};
    ListMountingPlaces(true, preview, layout_, 1, scale, size);
    return {size[0], size[1]};
  }
  DrawingSettings* settings_ = nullptr;
  DrawingSettings kept_{};
  char keptPage_[sizeof CablerunModule().pageText] = {};
  int32_t keptField_ = 0;
  TableGrafikRecord layout_{};
};

// Fixed widths: 10 + 20 + 25 + 40 + 10 + 35 + 30 mm (column 1 only with a badge).
constexpr double kFixedWithoutLabel = 20 + 25 + 40 + 10 + 35 + 30;

TEST_F(PlaceTableDrawing, TheGroupsAndRowsFollowTheLayoutAndThePageHeight) {
  layout_.layoutFlags = 0x00;  // fixed count and widths, the table's own page
  // No place: only the title box.
  auto size = Measure();
  EXPECT_DOUBLE_EQ(size[1], -6.0);
  // Twelve places in five groups: three rows each, the fifth group empty but as wide.
  Places(12);
  layout_.groupCount = 5;
  size = Measure(2.0);
  EXPECT_DOUBLE_EQ(size[0], 5 * kFixedWithoutLabel / 2.0);
  EXPECT_DOUBLE_EQ(size[1], -(3 * 5.0 + 6.0) / 2.0);
  // Automatic count from the page height: page 1 keeps 65 mm free, later pages 38.
  PlaceTableFree();
  Places(100);
  layout_.layoutFlags = 0x01;
  EXPECT_DOUBLE_EQ(Measure()[1], -(46 * 5.0 + 6.0));
  EXPECT_DOUBLE_EQ(Measure()[0], 3 * kFixedWithoutLabel);
  CurrentFieldState().pageNumber = 2;
  EXPECT_DOUBLE_EQ(Measure()[1], -(51 * 5.0 + 6.0));
  CurrentFieldState().pageNumber = 1;
  // 600 places would need 14 groups: ten groups of 60 rows.
  PlaceTableFree();
  Places(600);
  EXPECT_DOUBLE_EQ(Measure()[1], -(60 * 5.0 + 6.0));
  EXPECT_DOUBLE_EQ(Measure()[0], 10 * kFixedWithoutLabel);
  // A preview of a fixed count of two shows at most 14 rows a group.
  PlaceTableFree();
  Places(40);
  layout_.layoutFlags = 0x00;
  layout_.groupCount = 2;
  EXPECT_DOUBLE_EQ(Measure(1, true)[1], -(14 * 5.0 + 6.0));
  EXPECT_DOUBLE_EQ(Measure(1, false)[1], -(20 * 5.0 + 6.0));
}

TEST_F(PlaceTableDrawing, TheTableListsThePlacesItsLayoutNames) {
  layout_.layoutFlags = 0x00;
  layout_.groupCount = 1;
  Places(2, 1);
  Places(3, 2);
  Places(4, 0);
  const struct {
    uint8_t flags;
    int rows;
  } cases[] = {{0x00, 2}, {0x04, 5}, {0x08, 9}};
  for (const auto& c : cases) {
    layout_.layoutFlags = c.flags;
    EXPECT_DOUBLE_EQ(Measure()[1], -(c.rows * 5.0 + 6.0)) << int(c.flags);
  }
}

TEST_F(PlaceTableDrawing, APreviewEndsEachGroupWithADashRow) {
  Places(40);
  layout_.layoutFlags = 0x00;
  layout_.groupCount = 2;
  double size[2];
  ListMountingPlaces(false, true, layout_, 1, 1.0, size);
  const std::vector<std::string> texts = Texts();
  const auto count = [&](const std::string& t) { return std::count(texts.begin(), texts.end(), t); };
  ASSERT_FALSE(texts.empty());
  EXPECT_FALSE(texts[0].empty()) << "the title first";
  EXPECT_EQ(count("+P013"), 1);
  EXPECT_EQ(count("+P014"), 0) << "the fourteenth row of the first group reads -";
  EXPECT_EQ(count("+P015"), 1);
  EXPECT_EQ(count("+P029"), 0);
  // Each dash row: '+', description, page, symbol and size; no '=' designation given.
  EXPECT_EQ(count("-"), 2 * 6 + 2 * 13 * 2) << "dash rows, and symbol and size of places without a symbol";
}

TEST_F(PlaceTableDrawing, CellsShowThePlaceAndAColumnOfLabelsNeedsABadge) {
  Places(2, 3);
  PlaceTable().entries[1].page = 0;
  PlaceData& d = PlaceTable().entries[0].data.data;
  std::strcpy(d.installation, "=J01");
  d.symbolShown = 4;
  std::strcpy(d.symbolName, "AE 1060");
  d.sizeX = 600, d.sizeY = 400, d.sizeZ = 2000;
  EXPECT_EQ(TablePlaceCellText(0, 2), "=J01");
  EXPECT_EQ(TablePlaceCellText(0, 5), "3.lap..");
  EXPECT_EQ(TablePlaceCellText(1, 5), "-");
  EXPECT_EQ(TablePlaceCellText(0, 6), "AE 1060");
  EXPECT_EQ(TablePlaceCellText(0, 7), "600x400x2000 [mm]");
  EXPECT_EQ(TablePlaceCellText(1, 6), "-");
  EXPECT_EQ(TablePlaceCellText(1, 7), "-");
  // Column 1 on: it counts only once a listed place has its badge.
  layout_.layoutFlags = 0x08;
  EXPECT_DOUBLE_EQ(Measure()[0], kFixedWithoutLabel);
  PlaceTable().entries[0].data.graphics.labelFlags = 0x0001;
  std::memcpy(PlaceTable().entries[0].data.graphics.labelText, "12", 3);
  EXPECT_DOUBLE_EQ(Measure()[0], kFixedWithoutLabel + 10);
  EXPECT_EQ(TablePlaceCellText(0, 1), "12");
  EXPECT_EQ(TablePlaceCellText(1, 1), "");
}

TEST_F(PlaceTableDrawing, TheRecordsAreTheFrameTitleGroupLinesAndCells) {
  Places(5);
  layout_.layoutFlags = 0x80;  // fixed, filled frame
  layout_.groupCount = 2;      // 3 + 2 rows
  double size[2];
  ListMountingPlaces(false, false, layout_, 1, 1.0, size);
  const std::vector<DrawnLine> lines = BufferPolylines(0);
  int filled = 0, frames = 0, vertical = 0, horizontal = 0;
  for (const DrawnLine& l : lines) {
    if (l.type == REC_FILLED_POLYLINE) ++filled;
    else if (l.points.size() == 10) ++frames;
    else if (l.points.size() == 4 && l.points[0] == l.points[2]) ++vertical;
    else if (l.points.size() == 4) ++horizontal;
  }
  EXPECT_EQ(filled, 1);
  EXPECT_EQ(frames, 1);
  // The group line and, in each group, separators after columns 2 to 6 (column 1 is not
  // shown without a badge); the title line, two row lines in the first group, one in the
  // second and the line under its last row.
  EXPECT_EQ(vertical, 1 + 2 * 5);
  EXPECT_EQ(horizontal, 1 + 2 + 1 + 1);
  EXPECT_DOUBLE_EQ(size[0], 2 * kFixedWithoutLabel);
  EXPECT_DOUBLE_EQ(size[1], -(3 * 5.0 + 6.0));
}

}  // namespace

namespace {

// A new table takes the smallest id no table of the plan uses; with every id up to 32766
// used it takes 32767.
TEST(PlaceTableIds, ANewTableTakesTheSmallestFreeId) {
  TableEntriesFree();
  for (int32_t id : {1, 2, 4}) TableEntryAppend()->id = id;
  EXPECT_EQ(FreeTableId(), 3);
  TableEntriesFree();
  for (int32_t id = 1; id <= 32766; ++id) TableEntryAppend()->id = id;
  EXPECT_EQ(FreeTableId(), 32767);
  TableEntriesFree();
  EXPECT_EQ(FreeTableId(), 1);
}

// A layout linked to a standard carries that standard's number while it equals it (its
// link byte aside) and 0 once it differs; an unlinked layout's byte stays 0.
TEST(PlaceTableStandards, TheLinkFollowsTheStandardTheLayoutEquals) {
  TableDialogState& d = TableDialog();
  const TableDialogState kept = d;
  d.standards = TableTemplateTable{};
  TableGrafikRecord standard;
  TableGrafikDefaults(standard);
  d.standards.count = 3;
  d.standards.entries[0] = standard;
  d.standards.entries[0].groupCount = 4;
  d.standards.entries[2] = standard;
  d.current = standard;
  d.current.standardLink = 0x80 | 0x60;  // linked; bits 5-6 are kept
  TableStandardMatch();
  EXPECT_EQ(d.current.standardLink, 0x80 | 0x60 | 3) << "standard C";
  EXPECT_EQ(d.standards.selected, 2);
  d.current.rowHeight = 7.5;
  TableStandardMatch();
  EXPECT_EQ(d.current.standardLink, 0x80 | 0x60) << "linked, but to none while it differs";
  EXPECT_EQ(d.standards.selected, -1);
  d.current.standardLink = 0x05;
  TableStandardMatch();
  EXPECT_EQ(d.current.standardLink, 0);
  // A linked entry takes its standard's layout and keeps its own link byte.
  TableEntry entry{};
  entry.layout.standardLink = 0x81;
  ApplyLinkedTableStandard(entry, d.standards);
  EXPECT_EQ(entry.layout.groupCount, 4);
  EXPECT_EQ(entry.layout.standardLink, 0x81);
  d = kept;
}

}  // namespace
