// The logical page drawing through recording output operations: wire runs split at
// terminal dots, frames of three cells or more, cross references at wire ends only.
#include "logical/logical_page_draw.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "circuit_symbols.h"
#include "draw_recorder.h"
#include "frame/frame_utils.h"
#include "frame/module_globals.h"
#include "logical/logical_page.h"
#include "plans/symbol_data.h"
#include "segbase.h"
#include "logical/symbol_buffer.h"
#include "stores/field_page_offsets.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_records.h"
#include "temp_drive.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class LogicalPageDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(logical::LogicalPageAllocate());
    logical::LogicalPage().pagePlace = 1;
    logical::LogicalPage().pageRail = 0;
    logical::ClearLogicalPage();
    *logical::LogicalWordRef(1, 0, 0) = 1 << 2;  // no field-name mark in these pictures
    *logical::LogicalWordRef(3, 0, 0) = 0;
    Places().count = 1;
    Places().records.assign(2, PlaceRecord{});
    std::memset(settings_, 0, sizeof settings_);
    const double radius = 0.5;
    std::memcpy(settings_ + 998, &radius, sizeof radius);
    ModuleGlobalsRecord().settings = settings_;
    TerminalTypesDefaults(FieldRecords().terminalTypes);
    DrawRecorderInstall();
  }
  void TearDown() override {
    logical::LogicalPageFree();
    ModuleGlobalsRecord().settings = nullptr;
  }
  static void Set(int plane, int column, int row, uint32_t value) {
    *logical::LogicalWordRef(plane, column, row) = static_cast<int32_t>(value);
  }
  uint8_t settings_[15423];
};

TEST_F(LogicalPageDrawTest, HorizontalRunStopsAtTheDotsOfATerminal) {
  // Row 10 (y = 195): a wire from column 2 to column 6, a terminal at column 4.
  for (int c = 2; c <= 5; ++c) Set(2, c, 10, 2u);
  Set(1, 4, 10, 1u << 16);
  Set(3, 4, 10, 2u << 3);  // type 2: a connection dot of the settings' radius
  logical::LogicalPageDraw(0);
  std::vector<std::vector<double>> lines;
  for (const auto& item : Drawn())
    if (item.op == "line" && item.points.size() == 4) lines.push_back(item.points);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], (std::vector<double>{10, 195, 19.5, 195}));
  EXPECT_EQ(lines[1], (std::vector<double>{20.5, 195, 30, 195}));
  EXPECT_EQ(CountOf("fillarc"), 1);  // the dot and its outline
  EXPECT_EQ(CountOf("arc"), 1);
}

TEST_F(LogicalPageDrawTest, FramesNeedThreeCellsInARow) {
  for (int c = 10; c <= 11; ++c) Set(1, c, 5, (1u << 2) | 2u);
  logical::LogicalPageDrawFieldNames(0, 0);
  EXPECT_EQ(CountOf("line"), 0);
  Set(1, 12, 5, (1u << 2) | 2u);
  logical::LogicalPageDrawFieldNames(0, 0);
  ASSERT_EQ(CountOf("line"), 1);
  EXPECT_EQ(Drawn()[0].points, (std::vector<double>{50, 220, 60, 220}));
}

// A box of three by three cells from (10, 20) up to (12, 18): its outline, and a tab
// inside the box at each edge cell that is one of the box's terminals.
TEST_F(LogicalPageDrawTest, BoxOutlinesCarryATabAtEachTerminalOfTheirEdge) {
  for (int c = 10; c <= 12; ++c)
    for (int r = 18; r <= 20; ++r) {
      Set(1, c, r, 1u);
      Set(3, c, r, c == 10 && r < 20 ? 1u << 22 : 0u);
    }
  Set(1, 10, 20, 1u | (1u << 17));
  for (auto cell : {std::pair{11, 20}, std::pair{10, 19}, std::pair{12, 19}})
    Set(1, cell.first, cell.second, 1u | (1u << 16));
  Set(1, 11, 17, 1u << 16);  // outside the box: no tab
  logical::LogicalPageDrawMarkedCells(0);
  std::vector<std::vector<double>> lines;
  for (const auto& item : Drawn())
    if (item.op == "line") lines.push_back(item.points);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], (std::vector<double>{50, 145, 60, 145, 60, 155, 50, 155, 50, 145}));
  EXPECT_EQ(lines[1], (std::vector<double>{50, 145, 50, 150, 60, 150, 60, 145}));  // bottom, upwards
  EXPECT_EQ(lines[2], (std::vector<double>{50, 145, 55, 145, 55, 155, 50, 155}));  // left, to the right
  EXPECT_EQ(lines[3], (std::vector<double>{60, 145, 55, 145, 55, 155, 60, 155}));  // right, to the left
}

// A box as the box command writes it, every cell with bit 22 and its border cells with
// bit 23 as well, from (10, 20) up to (14, 17): its outline spans the whole box.
TEST_F(LogicalPageDrawTest, ABoxWithBorderBitsIsOutlinedWhole) {
  for (int c = 10; c <= 14; ++c)
    for (int r = 17; r <= 20; ++r) {
      const bool border = c == 10 || c == 14 || r == 17 || r == 20;
      Set(1, c, r, 1u);
      Set(3, c, r, border ? 3u << 22 : 1u << 22);
    }
  Set(1, 10, 20, 1u | (1u << 17));
  Set(1, 15, 20, 1u);  // a symbol cell beside the box
  Set(1, 15, 19, 1u);
  Set(1, 15, 18, 1u);
  logical::LogicalPageDrawMarkedCells(0);
  std::vector<std::vector<double>> lines;
  for (const auto& item : Drawn())
    if (item.op == "line") lines.push_back(item.points);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], (std::vector<double>{50, 145, 70, 145, 70, 160, 50, 160, 50, 145}));
}

TEST_F(LogicalPageDrawTest, CrossReferencesAtWireEndsButNeverAtTerminals) {
  Set(2, 20, 20, 2u | 16u);
  Set(4, 20, 20, (3u << 7) | (40u << 16));
  Set(2, 21, 20, 2u);
  logical::LogicalPageDraw(0);
  ASSERT_EQ(CountOf("text"), 1);
  for (const auto& item : Drawn()) {
    if (item.op == "text") {
      EXPECT_EQ(item.text, "3/9");
    }
  }
  Drawn().clear();
  Set(1, 20, 20, 1u << 16);
  logical::LogicalPageDraw(0);
  for (const auto& item : Drawn()) EXPECT_NE(item.op, "text") << item.text;
}

// A cell's own cross reference as a caller draws it: before the cell point at a run's
// start and after it at the end, turned for a wire running down; none at a terminal.
TEST_F(LogicalPageDrawTest, ACellsCrossReferenceStandsByItsKindAndDirection) {
  Set(4, 20, 20, (3u << 7) | (40u << 16));
  const double step = 1.25;
  const struct {
    int32_t kind, direction;
    double dx, dy, angle;
    int32_t alignment;
  } cases[] = {{0, 2, -step, 0, 0, 5}, {2, 2, step, 0, 0, 3}, {0, 1, 0, step, 90, 5}, {2, 1, 0, -step, 90, 3}};
  double x = 0, y = 0;
  GridCellToPoint(20, 20, &x, &y);
  for (const auto& c : cases) {
    Drawn().clear();
    logical::LogicalCellDrawCrossReference(0, 20, 20, c.kind, c.direction);
    ASSERT_EQ(CountOf("text"), 1) << c.kind << "/" << c.direction;
    const DrawnItem& item = Drawn().back();
    EXPECT_EQ(item.text, "3/9");
    EXPECT_EQ(item.points, (std::vector<double>{x + c.dx, y + c.dy})) << c.kind << "/" << c.direction;
    EXPECT_EQ(item.angle, c.angle);
    EXPECT_EQ(item.alignment, c.alignment);
  }
  Drawn().clear();
  Set(1, 20, 20, 1u << 16);
  logical::LogicalCellDrawCrossReference(0, 20, 20, 0, 2);
  logical::LogicalCellDrawCrossReference(0, 80, 20, 0, 2);
  EXPECT_EQ(CountOf("text"), 0);
}

// A page connector's target page as the target's field numbers its pages: the open
// field's (or no field's) from this plan's first page, another field's from its own
// page offset, the common part's from 1.
TEST_F(LogicalPageDrawTest, APageConnectorsTargetPageCountsFromItsFieldsFirstPage) {
  const int32_t keptField = FieldUnit().currentField;
  const int32_t keptFirst = PageList().firstPage;
  FieldUnit().currentField = 1;
  PageList().firstPage = 2;
  FieldPageNumberOffsets[1] = 2;
  FieldPageNumberOffsets[2] = 7;
  const struct {
    int32_t field;
    const char* text;
  } cases[] = {{0, "5/9"}, {1, "5/9"}, {2, "10/9"}, {255, "3/9"}};
  for (const auto& c : cases) {
    Drawn().clear();
    logical::PageConnectorTextDraw(0, 100, 100, 0, 0, 0, c.field, 3, 40, 20);
    ASSERT_EQ(CountOf("text"), 1) << c.field;
    EXPECT_EQ(Drawn().back().text, c.text) << c.field;
  }
  FieldPageNumberOffsets[1] = FieldPageNumberOffsets[2] = 0;
  PageList().firstPage = keptFirst;
  FieldUnit().currentField = keptField;
}

TEST_F(LogicalPageDrawTest, UnusedElementKindsDrawNothing) {
  for (uint32_t kind : {249u, 250u}) {
    Set(1, 30, 30, 1u | (1u << 17));
    Set(3, 30, 30, kind << 1);
    Drawn().clear();
    logical::LogicalPageDrawMarkedCells(0);
    EXPECT_TRUE(Drawn().empty()) << kind;
  }
}

}  // namespace

namespace {

TEST_F(LogicalPageDrawTest, TwoCellTerminalsDrawTheirSymbolOnceBesideTheRightHalf) {
  SymbolAttrib symbol{1, 7, 0, 1, 0, 3.0, 3.0};
  std::memcpy(FieldRecords().terminalTypes.block1[4], &symbol, sizeof symbol);
  int symbols = 0;
  logical::LogicalOutput().symbol = [](int32_t) {
    SymbolAttrib a;
    double position[2], angle;
    GetSymbol(&a, position, &angle);
    Drawn().push_back({"symbol", {position[0], position[1]}, "", angle, 0});
  };
  // A turned pair at (10, 10) and (11, 10): the symbol stands between them.
  Set(1, 10, 10, (1u << 16) | (1u << 18));
  Set(3, 10, 10, (4u << 3) | (1u << 29) | (1u << 30));
  Set(1, 11, 10, (1u << 16) | (1u << 18));
  Set(3, 11, 10, (4u << 3) | (1u << 29));
  logical::LogicalPageDraw(0);
  for (const auto& item : Drawn()) {
    if (item.op != "symbol") continue;
    ++symbols;
    EXPECT_EQ(item.points, (std::vector<double>{52.5, 195}));  // between the halves
    EXPECT_EQ(item.angle, -90);
  }
  EXPECT_EQ(symbols, 1);  // at the second half in the grid pass, once
  Drawn().clear();
  logical::LogicalCellDrawPair(0, 10, 10);
  int paired = 0;
  for (const auto& item : Drawn()) paired += item.op == "symbol";
  EXPECT_EQ(paired, 1);
}

// The terminal sign of the designation characters leads every number and label, unless
// it is blank.
TEST_F(LogicalPageDrawTest, TerminalNumbersFollowTheSettingsTerminalSign) {
  Set(1, 30, 30, (1u << 16) | (3u << 10));
  Set(3, 30, 30, (2u << 3) | (7u << 8) | (1u << 27));
  const struct {
    char sign;
    const char* text;
  } cases[] = {{':', ":7"}, {' ', "7"}, {'\0', "7"}, {'#', "#7"}};
  for (const auto& c : cases) {
    settings_[10] = static_cast<uint8_t>(c.sign);
    Drawn().clear();
    logical::LogicalPageDraw(0);
    std::vector<std::string> texts;
    for (const auto& item : Drawn())
      if (item.op == "text") texts.push_back(item.text);
    ASSERT_EQ(texts.size(), 1u) << c.sign;
    EXPECT_EQ(texts[0], c.text);
  }
}

TEST_F(LogicalPageDrawTest, TerminalNumbersCountFromTheRailsFirstNumber) {
  Places().records[0].railValue[2] = 100;
  Set(1, 30, 30, (1u << 16) | (1u << 2) | (3u << 10));
  Set(3, 30, 30, (2u << 3) | (7u << 8) | (1u << 27));  // number 7 above the wire
  logical::LogicalPageDraw(0);
  std::vector<std::string> texts;
  for (const auto& item : Drawn())
    if (item.op == "text") texts.push_back(item.text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], "107");
}

}  // namespace

namespace {

// A grid of arbitrary words, as a damaged or hostile page would bring it: every pass
// draws within the grid and the tables, whatever the bits say.
TEST_F(LogicalPageDrawTest, ArbitraryWordsAreDrawnWithoutLeavingTheTables) {
  uint32_t seed = 12345;
  for (int round = 0; round < 4; ++round) {
    for (int plane = 1; plane <= 5; ++plane)
      for (int32_t row = 0; row < logical::kLogicalRows; ++row)
        for (int32_t column = 0; column < logical::kLogicalColumns; ++column) {
          seed = seed * 1103515245u + 12345u;
          Set(plane, column, row, seed ^ (seed >> 7));
        }
    logical::LogicalPageDrawFieldNames(0, 1);
    logical::LogicalPageDraw(0);
    logical::LogicalPageDrawMarkedCells(0);
  }
  EXPECT_FALSE(Drawn().empty());
}

}  // namespace

namespace {

// Cable marks: the texts by the cell's numbers and the settings, the leader and the
// settings block each mark takes.
class CableMarkTest : public LogicalPageDrawTest {
 protected:
  void SetUp() override {
    LogicalPageDrawTest::SetUp();
    FieldUnit().currentField = 1;
    ProjectFieldNames().indent[0] = 1;
    ProjectFieldNames().indent[2] = 100;  // field 3 numbers its cables from 100
    TextAttrib text{};
    text.width = 1.0;
    text.height = 2.5;
    std::memcpy(settings_ + 582, &text, sizeof text);
    std::memcpy(settings_ + 634, &text, sizeof text);
    PutDouble(790, 1), PutDouble(798, 1), PutDouble(806, 1), PutDouble(814, -3);
    PutDouble(1230, 2);  // the gap after the wider text
    std::memcpy(settings_ + 1240, "ER1AB", 5);  // bare-core prefix, core default text
  }
  void TearDown() override {
    ProjectFieldNames().indent[2] = 1;
    FieldUnit().currentField = 0;
    LogicalPageDrawTest::TearDown();
  }
  void PutDouble(size_t offset, double value) { std::memcpy(settings_ + offset, &value, sizeof value); }
  // A mark at (20, 20), drawn at (100, 145).
  static void Mark(uint32_t kind, uint32_t fourth, uint32_t first = 0, uint32_t second = 0) {
    Set(1, 20, 20, 1u | (1u << 17) | first);
    Set(2, 20, 20, second);
    Set(3, 20, 20, kind << 1);
    Set(4, 20, 20, fourth);
  }
  static std::vector<DrawnItem> Draw() {
    Drawn().clear();
    logical::LogicalPageDrawMarkedCells(0);
    return Drawn();
  }
  static std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (const auto& item : Draw())
      if (item.op == "text") texts.push_back(item.text);
    return texts;
  }
};

constexpr uint32_t kCable5Field3Core7 = (5u << 15) | (3u << 25) | (7u << 9);

TEST_F(CableMarkTest, TextsFollowTheCableTheBareCoreAndTheSettings) {
  Mark(251, kCable5Field3Core7);
  const std::vector<DrawnItem> drawn = Draw();
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[0].text, "104 ");
  EXPECT_EQ(drawn[0].points, (std::vector<double>{101, 146}));
  EXPECT_EQ(drawn[1].text, "7");
  EXPECT_EQ(drawn[1].points, (std::vector<double>{101, 142}));
  EXPECT_EQ(drawn[2].op, "line");  // the wider text (4 characters of width 1) and the gap
  EXPECT_EQ(drawn[2].points, (std::vector<double>{100, 145, 106, 145}));

  struct Case {
    uint32_t fourth, first;
    int32_t flags;
    int32_t bareCoreText;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {(3u << 3) | 2u, 0, 0, 1, {"c", "AB"}},         // bare core 3, no core number
      {(3u << 3) | 3u, 0, 0, 1, {"C", "AB"}},         // ... its letter fixed
      {0, 0, 0, 1, {"ER1", "AB"}},                    // no cable: the bare-core prefix
      {0, 0, 0, 0, {}},                               // ... or no mark at all
      {kCable5Field3Core7, 0, 1, 1, {"7"}},           // mode 1 hides the cable number
      {kCable5Field3Core7, 0, 3, 1, {"104 ", "7"}},   // unless the settings allow it
      {kCable5Field3Core7, 1u << 20, 3, 1, {"7"}},    // and the mark does not hide it
      {kCable5Field3Core7, 1u << 20, 4, 1, {"104 "}}, // the core's own mode
      {(5u << 15), 0, 0, 1, {"5   ", "AB"}},          // the open field numbers from 1
  };
  for (const Case& c : cases) {
    std::memcpy(settings_ + 4529, &c.flags, sizeof c.flags);
    logical::LogicalPage().display.bareCoreText = c.bareCoreText;
    Mark(251, c.fourth, c.first);
    EXPECT_EQ(Texts(), c.texts) << c.fourth << " " << c.flags;
  }
  logical::LogicalPage().display.bareCoreText = 1;
}

TEST_F(CableMarkTest, SecondKindMarksOfTheOpenFieldTakeTheSecondBlock) {
  PutDouble(1349, 10), PutDouble(1357, 20);
  auto cablePosition = [&](uint32_t kind, uint32_t field) {
    Mark(kind, (5u << 15) | (field << 25) | (7u << 9));
    return Draw().at(0).points;
  };
  EXPECT_EQ(cablePosition(252, 0), (std::vector<double>{110, 165}));
  EXPECT_EQ(cablePosition(252, 1), (std::vector<double>{110, 165}));
  EXPECT_EQ(cablePosition(252, 3), (std::vector<double>{101, 146}));
  EXPECT_EQ(cablePosition(251, 0), (std::vector<double>{101, 146}));
}

TEST_F(CableMarkTest, TurnedMarksExtendedLeadersAndTheTick) {
  Mark(251, kCable5Field3Core7, 1u << 18);
  std::vector<DrawnItem> drawn = Draw();
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[0].angle, 90);
  EXPECT_EQ(drawn[0].points, (std::vector<double>{99, 146}));
  EXPECT_EQ(drawn[2].points, (std::vector<double>{100, 145, 100, 151}));
  settings_[1239] = 1;  // mirrored texts
  EXPECT_EQ(Draw().at(0).angle, 270);

  // The stored length counts only with the extended marking; with bit 17 it moves the
  // mark sideways instead.
  Mark(251, kCable5Field3Core7, 0, 30u << 18);
  EXPECT_EQ(Draw().at(2).points, (std::vector<double>{100, 145, 106, 145}));
  settings_[1238] = 1;
  EXPECT_EQ(Draw().at(2).points, (std::vector<double>{100, 145, 130, 145}));
  Mark(251, kCable5Field3Core7, 0, (30u << 18) | (1u << 17));
  drawn = Draw();
  EXPECT_EQ(drawn.at(0).points, (std::vector<double>{101, 116}));
  EXPECT_EQ(drawn.at(2).points, (std::vector<double>{100, 115, 106, 115}));

  const int32_t tick = 1 << 10;
  std::memcpy(settings_ + 4529, &tick, sizeof tick);
  Mark(251, kCable5Field3Core7);
  drawn = Draw();
  ASSERT_EQ(drawn.size(), 4u);
  EXPECT_EQ(drawn[3].points, (std::vector<double>{99.25, 144.25, 100.75, 145.75}));
}

TEST_F(LogicalPageDrawTest, BridgesAreDrawnSingleOrDoubleWhenSwitchedOn) {
  FieldRecords().terminalTypes.further[1] = 2 << 8;  // type 3: bridge kind 2, no dot
  for (int c : {10, 14}) {  // a row bridge at y = 145
    Set(1, c, 20, 1u << 16);
    Set(3, c, 20, (3u << 3) | (4u << 8));
  }
  for (int r : {30, 33}) {  // a column bridge at x = 200
    Set(1, 40, r, 1u << 16);
    Set(3, 40, r, (3u << 3) | (6u << 8));
  }
  auto lines = [] {
    Drawn().clear();
    logical::LogicalPageDraw(0);
    std::vector<std::vector<double>> found;
    for (const auto& item : Drawn())
      if (item.op == "line") found.push_back(item.points);
    return found;
  };
  EXPECT_TRUE(lines().empty());  // switched off
  settings_[9321] = 1;
  double distance = 0.05;
  std::memcpy(settings_ + 9322, &distance, sizeof distance);
  EXPECT_EQ(lines(), (std::vector<std::vector<double>>{{50, 145, 70, 145}, {200, 95, 200, 80}}));
  distance = 0.25;
  std::memcpy(settings_ + 9322, &distance, sizeof distance);
  EXPECT_EQ(lines(), (std::vector<std::vector<double>>{{50, 145.25, 70, 145.25},
                                                       {50, 144.75, 70, 144.75},
                                                       {200.25, 95, 200.25, 80},
                                                       {199.75, 95, 199.75, 80}}));
  FieldRecords().terminalTypes.further[1] = 0;
}

// A plain symbol shows a dot at each of its connection points, where its data record
// places them for the cell's turn, while connection points are shown. The symbols of the
// set have their frames: a make contact's points are its lead ends, ten units above and
// below it.
class SymbolConnectionDotsTest : public LogicalPageDrawTest {
 protected:
  void SetUp() override {
    LogicalPageDrawTest::SetUp();
    std::filesystem::create_directories(drive_.Linux("TarvoWin32"));
    std::filesystem::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/SegbaseRc.dll",
                               drive_.Linux("TarvoWin32/SegbaseRc.dll"));
    ASSERT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
    ASSERT_EQ(CircuitSymbolDatabaseWrite(4, "C:\\TarvoWin32\\", kCircuitSymbolBase, true), 0);
    logical::SymbolDatabaseUnit() = 4;
  }
  void TearDown() override {
    DataBaseStop();
    logical::LogicalPage().display = logical::LogicalPageDisplay{};
    LogicalPageDrawTest::TearDown();
  }
  std::vector<std::vector<double>> Dots(const char* op) {
    std::vector<std::vector<double>> squares;
    for (const auto& item : Drawn())
      if (item.op == op) squares.push_back(item.points);
    return squares;
  }
  TempDrive drive_;
};

TEST_F(SymbolConnectionDotsTest, EachConnectionPointGetsADotTurnedWithTheSymbol) {
  // The make contact at (30, 30), whose point is (150, 95).
  Set(1, 30, 30, 1u | (1u << 17));
  Set(3, 30, 30, static_cast<uint32_t>(kSymbolMakeContact) << 9);
  CurrentSymbolData().terminalCount = 5;  // the record of a symbol being placed
  logical::LogicalPageDrawMarkedCells(0);
  EXPECT_EQ(+CurrentSymbolData().terminalCount, 5);
  const std::vector<std::vector<double>> upright = {{149.5, 104.5, 150.5, 105.5}, {149.5, 84.5, 150.5, 85.5}};
  EXPECT_EQ(Dots("fillarc"), upright);
  EXPECT_EQ(Dots("arc"), upright);

  Drawn().clear();
  Set(1, 30, 30, 1u | (1u << 17) | (1u << 18));  // a quarter turn
  logical::LogicalPageDrawMarkedCells(0);
  const std::vector<std::vector<double>> turned = {{139.5, 94.5, 140.5, 95.5}, {159.5, 94.5, 160.5, 95.5}};
  EXPECT_EQ(Dots("fillarc"), turned);
  EXPECT_EQ(Dots("arc"), turned);

  Drawn().clear();
  logical::LogicalPage().display.connectionPoints = 0;
  logical::LogicalPageDrawMarkedCells(0);
  EXPECT_EQ(CountOf("fillarc") + CountOf("arc"), 0);
  // A device part (code 1) has no dots of its own.
  logical::LogicalPage().display.connectionPoints = 1;
  FieldUnit().unit = -1;
  Set(3, 30, 30, (static_cast<uint32_t>(kSymbolMakeContact) << 9) | (1u << 1));
  Drawn().clear();
  logical::LogicalPageDrawMarkedCells(0);
  EXPECT_EQ(CountOf("fillarc") + CountOf("arc"), 0);
}

}  // namespace
