// The rows of a strip terminal: what a cell without a terminal or a plain connection
// point says, the designation's number, label and level suffix with the level row of a
// level beyond the type's, the sides of a two-cell terminal, the connection-point row
// with and without a points file; and the outline of a mounting place's area.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "attribute_list_fixture.h"
#include "cp1250.h"
#include "attributes/element_designation.h"
#include "frame/frame_utils.h"
#include "../../../modulelib/raster/tests/raster_fixture.h"
#include "stores/field_records.h"
#include "stores/places.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "wirograph_resources.h"
#include "work_area.h"

using namespace modulekit;

namespace {

class TerminalRows : public RasterBaseTest {
 protected:
  void SetUp() override {
    RasterBaseTest::SetUp();
    resources_ = std::make_unique<WirographResources>(drive_);
    places_ = std::make_unique<PlacesKept>("S1", std::initializer_list<std::pair<int, const char*>>{{0, "X1"}});
    ProjectSettingsRecord& settings = CurrentProjectSettings();
    settings.currentField = 1;
    settings.designationOption = 1;
    settings.designationChar1 = '/';
    settings.designationChar2 = 'a';
    TerminalTypesRecord& types = FieldRecords().terminalTypes;
    types.further[3] = 3;
    types.values9[1][0] = 2;
  }
  void TearDown() override {
    places_.reset();
    ProjectSettingsRecord& settings = CurrentProjectSettings();
    settings.designationOption = 0;
    settings.designationChar1 = 0;
    settings.designationChar2 = 0;
    FieldRecords().terminalTypes = TerminalTypesRecord{};
    ToolListState() = ToolListShownState{};
    resources_.reset();
    RasterBaseTest::TearDown();
  }
  // A terminal of type 3 with number 7 on place 1, rail X1, at the level.
  static void Terminal(int32_t column, int32_t row, int32_t level, uint32_t label = 0, int32_t type = 3) {
    Set(1, column, row, 0x10000u | (1u << 2) | (static_cast<uint32_t>(level) << 20));
    Set(3, column, row, (static_cast<uint32_t>(type) << 3) | (7u << 8));
    Set(5, column, row, label);
  }
  std::vector<ListRow> Fill(int32_t column, int32_t row) {
    list_ = std::make_unique<AttributeList>();
    FillTerminalAttributeList(list_->list(), list_->record(), column, row);
    return list_->Rows();
  }
  static const ListRow* Find(const std::vector<ListRow>& rows, const std::string& label) {
    for (const ListRow& row : rows)
      if (row.label() == label) return &row;
    return nullptr;
  }
  static bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
  }
  std::unique_ptr<WirographResources> resources_;
  std::unique_ptr<AttributeList> list_;
  std::unique_ptr<PlacesKept> places_;
};

TEST_F(TerminalRows, ACellWithoutATerminalSaysWhatItIs) {
  Terminal(2, 2, 0, 0, 0);
  std::vector<ListRow> rows = Fill(2, 2);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].value(), " - " + E(178));
  EXPECT_EQ(rows[0].data, 0x2000u);
  Terminal(3, 2, 0, 0, 1);
  rows = Fill(3, 2);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].value(), " - " + E(179));
}

TEST_F(TerminalRows, TheDesignationCarriesNumberLabelAndLevel) {
  struct Case {
    const char* what;
    int32_t level;
    uint32_t label;
    std::string ends, secondLabel, secondValue;
    uint32_t levelData;  // 0: no level row
    bool levelWarned;
  } cases[] = {
      {"level 0", 0, 0, "7/a", "", "", 0xc003, false},
      {"level 1", 1, 0, "7/b", "", "", 0xc003, false},
      {"level 2 of two", 2, 0, "7/?", "", "", 0xc003, true},
      {"level 3 of two", 3, 0, "7/?", "", "", 0xd003, true},
      {"label characters", 1, 'A' | ('b' << 8), "Ab", E(453), "Ab", 0xc003, false},
      {"label number", 0, 16u | (12u << 16), "12/a", E(452), "12", 0xc003, false},
  };
  int32_t column = 10;
  for (const Case& c : cases) {
    Terminal(column, 10, c.level, c.label);
    const std::vector<ListRow> rows = Fill(column, 10);
    ASSERT_GT(rows.size(), 10u) << c.what;
    EXPECT_EQ(rows[0].label(), E(450));
    EXPECT_TRUE(EndsWith(rows[0].value(), c.ends) && rows[0].value().find("X1") != std::string::npos) << c.what << ": " << rows[0].value();
    EXPECT_EQ(rows[0].data, 0x2002u);
    if (!c.secondLabel.empty()) {
      EXPECT_EQ(rows[1].label(), E(451)) << c.what;
      EXPECT_EQ(rows[1].value(), "7.");
      EXPECT_EQ(rows[2].label(), c.secondLabel) << c.what;
      EXPECT_EQ(rows[2].value(), c.secondValue);
    }
    const ListRow* level = Find(rows, E(1603) + ":");
    ASSERT_TRUE(level) << c.what;
    EXPECT_EQ(level->data, c.levelData) << c.what;
    EXPECT_EQ(EndsWith(level->value(), " -" + E(119) + "!"), c.levelWarned) << c.what << ": " << level->value();
    EXPECT_EQ(ToolListState().ToolTargetLevel, c.level);
    // Without a connection points file the last row has no button.
    EXPECT_EQ(rows.back().label(), E(469));
    EXPECT_EQ(rows.back().value(), " -");
    EXPECT_EQ(rows.back().data, 0x1u);
    column += 2;
  }
}

// The type row names the terminal's function by the shell's function names, not by the
// shell's menu texts that share the older numbers.
TEST_F(TerminalRows, TheTypeRowNamesTheTerminalsFunction) {
  const char* const names[] = {"Átmenő kapocs", "Földelő kapocs", "Biztosítós kapocs", "Szakaszolós kapocs",
                               "Optikai csatlakozó"};
  for (int code = 2; code <= 6; ++code) {
    FieldRecords().terminalTypes.secondNumber[1] = static_cast<uint8_t>(code);
    Terminal(4, 4, 0);
    const std::vector<ListRow> rows = Fill(4, 4);
    const ListRow* type = Find(rows, E(439) + ":");
    ASSERT_TRUE(type) << code;
    EXPECT_EQ(type->value(), cp1250::FromUtf8(names[code - 2])) << code;
  }
}

TEST_F(TerminalRows, ATwoCellTerminalReadsItsSidesByItsDoubleAndReverseBits) {
  // Both halves of a pair down a column: the first cell at row 20, its partner at 21.
  auto pair = [&](int32_t column, bool doubled, bool reversed) {
    for (int32_t r : {20, 21}) {
      Terminal(column, r, 0);
      Or(3, column, r, (1u << 29) | (r == 20 ? 1u << 30 : 0));
      if (reversed) Or(1, column, r, 1u << 19);
      if (doubled) Or(4, column, r, 1u << 30);
    }
    // Side A's wire number (bits 7-13 of the number word) only in the partner cell.
    Or(4, column, 21, 5u << 7);
  };
  struct Case {
    bool doubled, reversed, sideAFromPartner;
  } cases[] = {{true, true, true}, {false, false, true}, {true, false, false}, {false, true, false}};
  int32_t column = 30;
  for (const Case& c : cases) {
    pair(column, c.doubled, c.reversed);
    const std::vector<ListRow> rows = Fill(column, 20);
    const ListRow* sideA = Find(rows, E(406) + " " + E(437) + ":");
    ASSERT_TRUE(sideA) << column;
    EXPECT_EQ((sideA->data & 0x8000u) != 0, c.sideAFromPartner) << c.doubled << c.reversed;
    EXPECT_TRUE(EndsWith(rows[0].value(), ")")) << "the double marker";
    column += 2;
  }
}

TEST_F(TerminalRows, TheOutlineOfAPlaceAreaRunsRoundItsCorners) {
  // A 4 x 3 area of place 1 at columns 10-13, rows 5-7, and an area touching column 79.
  for (int32_t c = 10; c <= 13; ++c)
    for (int32_t r = 5; r <= 7; ++r) Set(1, c, r, 2u | (1u << 2));
  Pen(318, 6);  // the line of the page's place areas
  raster::RasterWorkPolyline* traced = TraceMountingPlaceOutline(0, 12, 6, 0);
  ASSERT_EQ(traced, &TracedPoints());
  ASSERT_EQ(traced->count, 4);
  const int32_t corners[4][2] = {{10, 5}, {13, 5}, {13, 7}, {10, 7}};
  for (int i = 0; i < 4; ++i) {
    double x = 0, y = 0;
    GridCellToPoint(corners[i][0], corners[i][1], &x, &y);
    EXPECT_EQ(traced->x[i], x) << i;
    EXPECT_EQ(traced->y[i], y) << i;
  }
  LineAttrib line{};
  int32_t count = 0;
  double points[512];
  GetLine(&line, &count, points);
  EXPECT_EQ(count, 4) << "the corners are the work area's polyline";
  EXPECT_EQ(line.color, 6);
  EXPECT_EQ(points[2], traced->x[1]);
  for (int32_t c = 77; c <= 79; ++c)
    for (int32_t r = 30; r <= 31; ++r) Set(1, c, r, 2u | (1u << 2));
  traced = TraceMountingPlaceOutline(0, 79, 31, 0);
  ASSERT_EQ(traced->count, 4);
  double x = 0, y = 0;
  GridCellToPoint(79, 30, &x, &y);
  EXPECT_EQ(traced->x[1], x);
  EXPECT_EQ(traced->y[1], y);
  // A cell outside any area traces nothing.
  TracedPoints().count = 7;
  TraceMountingPlaceOutline(0, 40, 40, 0);
  EXPECT_EQ(TracedPoints().count, 7);
}

}  // namespace

#include "strip_field_fixture.h"

using namespace modulelib;

namespace {

class TerminalConnectionPoints : public StripFieldTest {};

TEST_F(TerminalConnectionPoints, TheRailsPointsAreCountedAndThePickedRowKeptInside) {
  StripWrite(1, 3, {3});
  // The last point's second side is the terminal's cell on this page.
  ConnectionPointEntry& last = ConnectionPoints().entries[2];
  last.sub[0].values9[1] = 5;
  last.sub[0].values17[1] = 12;
  last.sub[0].values21[1] = 8;
  ASSERT_EQ(WriteFieldConnectionPoints(1, 1, 1), 0);
  logical::LogicalPage().page = 5;
  DataBaseUnitClose(13);  // the list opens the file itself
  // Terminal 7 of a rail of three points: the picked row is the rail's last.
  Cell(12, 8, 1, 7);
  AttributeList list;
  FillTerminalAttributeList(list.list(), list.record(), 12, 8);
  const std::vector<ListRow> rows = list.Rows();
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.back().label(), E(469));
  EXPECT_EQ(rows.back().value(), "3. " + E(468));
  EXPECT_EQ(rows.back().data, 0x4010001u) << "the button of the connection point window";
  const ToolListShownState& state = ToolListState();
  EXPECT_EQ(state.ToolPickedPointRow, 2);
  EXPECT_EQ(state.ToolPickedSide, 1);
  EXPECT_EQ(state.CurrentPlaceNumber, 1);
  EXPECT_EQ(state.CurrentRailNumber, 0);
  // Terminal 2 picks its own row.
  Cell(14, 8, 1, 2);
  AttributeList second;
  FillTerminalAttributeList(second.list(), second.record(), 14, 8);
  EXPECT_EQ(ToolListState().ToolPickedPointRow, 1);
  ToolListState() = ToolListShownState{};
  logical::LogicalPage().page = 0;
}

}  // namespace
