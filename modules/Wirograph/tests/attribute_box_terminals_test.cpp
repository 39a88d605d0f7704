// The box device window's terminal list of the current device (the shown part's
// terminals grey, terminals without a part white, the shown terminal selected, positions
// from the part's place and the terminal's offsets; a device without type listing only
// up to its last placed terminal), the box terminal found at a cell, and the layout of a
// symbol copied into its device entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "attribute_list_fixture.h"
#include "attributes/raster_elements.h"
#include "stores/apparatus.h"
#include "stores/page_lists.h"
#include "stores/symbol_data_record.h"

using namespace modulekit;

namespace {

class BoxTerminals : public ::testing::Test {
 protected:
  void SetUp() override {
    ApparatusStore& store = Apparatus();
    std::memset(&store.record, 0, sizeof store.record);
    std::memset(&store.terminals, 0, sizeof store.terminals);
    std::memset(&store.symbols, 0, sizeof store.symbols);
    store.record.typeNumber = 1;
    PageList().firstPage = 10;
    ToolListState() = ToolListShownState{};
  }
  void TearDown() override {
    PageList().firstPage = 0;
    ToolListState() = ToolListShownState{};
  }
  static void Part(int32_t code, int16_t page, int16_t column, int16_t row, int16_t width = 20, int16_t height = 10) {
    TerminalPlacementRecord& part = Apparatus().terminals.placement[code - 1];
    part.page = page;
    part.column = column;
    part.row = row;
    part.width = width;
    part.height = height;
  }
  static void Terminal(int32_t index, int16_t part, int16_t x, int16_t y, const char* name) {
    TerminalPointRecord& point = Apparatus().terminals.point[index];
    point.placement = part;
    point.x = x;
    point.y = y;
    std::strcpy(point.number, name);
    Apparatus().record.terminalCount = static_cast<int16_t>(std::max<int>(Apparatus().record.terminalCount, index + 1));
  }
  static std::string Position(int32_t column, int32_t row) {
    char c[16] = "", r[16] = "";
    RasterPositionText(column, row, sizeof c, c, r);
    return std::string(c) + "|" + r;
  }
  AttributeList list_;
};

TEST_F(BoxTerminals, TheListShowsEachTerminalOnItsPart) {
  Part(1, 3, 10, 20);
  Part(2, 4, 30, 5);
  Terminal(0, 1, 10, 0, "1");
  Terminal(1, 1, 0, 10, "2");   // ten units up: two rows above the part's row
  Terminal(2, 2, 5, -10, "3");  // a negative offset leaves the row
  Terminal(3, 0, 0, 0, "4");
  ToolListState().ToolShownPartCode = 1;
  ToolListState().ToolShownTerminalRow = 1;
  FillBoxTerminalList(list_.list(), list_.record());
  const std::vector<ListRow> rows = list_.Rows();
  ASSERT_EQ(rows.size(), 4u);
  struct Expected {
    std::string name, part, page, position;
    uint32_t data;
    bool selected;
  } expected[4] = {{"1", "(1.)", "13", Position(12, 20), 0x80000, false},
                   {"2", "(1.)", "13", Position(10, 18), 0x80000, true},
                   {"3", "(2.)", "14", Position(31, 5), 0, false},
                   {"4", "", "", "|", 0x40000, false}};
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].texts[0], expected[i].name);
    EXPECT_EQ(rows[i].texts[3], expected[i].part) << i;
    EXPECT_EQ(rows[i].texts[4], expected[i].page) << i;
    EXPECT_EQ(rows[i].texts[5] + "|" + rows[i].texts[6], expected[i].position) << i;
    EXPECT_EQ(rows[i].data, expected[i].data) << i;
    EXPECT_EQ(rows[i].selected, expected[i].selected) << i;
  }
  EXPECT_EQ(list_.record()->currentRow, 1);
}

TEST_F(BoxTerminals, ADeviceWithoutTypeListsUpToItsLastPlacedTerminal) {
  Apparatus().record.typeNumber = 0;
  Part(1, 1, 0, 0);
  Terminal(0, 1, 0, 0, "A");
  Terminal(1, 0, 0, 0, "B");
  Terminal(2, 1, 5, 0, "C");
  Terminal(3, 0, 0, 0, "D");
  FillBoxTerminalList(list_.list(), list_.record());
  EXPECT_EQ(list_.Rows().size(), 3u);
  for (int i = 0; i < 4; ++i) Apparatus().terminals.point[i].placement = 0;
  AttributeList empty;
  FillBoxTerminalList(empty.list(), empty.record());
  EXPECT_EQ(empty.record()->rowCount, 0);
}

TEST_F(BoxTerminals, TheTerminalAtACellFollowsTheSidesOfThePart) {
  Part(1, 1, 10, 20, 20, 10);
  Terminal(0, 1, -1, 5, "L");      // left side, one row up (-1 stands for 0)
  Terminal(1, 1, 32000, 10, "R");  // right side, two rows up (32000 stands for the width)
  Terminal(2, 1, 10, 15, "T");     // the top side at the part's height, raised to 15
  Terminal(3, 2, 10, 15, "O");     // another part
  struct Case {
    int32_t column, row, expected;
  } cases[] = {{10, 19, 0}, {14, 18, 1}, {12, 17, 2}, {12, 20, -1}, {11, 19, -1}};
  for (const Case& c : cases)
    EXPECT_EQ(raster::BoxTerminalIndexAtCell(1, 10, 20, c.column, c.row), c.expected) << c.column << "," << c.row;
  EXPECT_EQ(Apparatus().terminals.placement[0].height, 15) << "a part lower than 15 units is raised";
  EXPECT_EQ(raster::BoxTerminalIndexAtCell(0, 10, 20, 10, 19), -1);
}

TEST_F(BoxTerminals, TheSymbolLayoutGoesIntoItsDeviceEntry) {
  SymbolDataRecord& layout = DeviceSymbolLayout();
  std::memset(&layout, 0, sizeof layout);
  layout.terminalCount = 20;  // more than the entry holds
  layout.x1[0] = -5;
  layout.y1[0] = -6;
  layout.x2[0] = 7;
  layout.y2[0] = 8;
  layout.designation[0] = {1.5f, 2.5f, 90.0f, 3};
  layout.reference[0] = {4.5f, 5.5f, 0.0f, 4};
  layout.typeText[0] = {6.5f, 7.5f, 45.0f, 5};
  for (int k = 0; k < 16; ++k) {
    layout.terminal[k].point[0][0] = static_cast<float>(k);
    layout.terminal[k].point[0][1] = static_cast<float>(-k);
    layout.terminal[k].label[0] = {static_cast<float>(k) + 0.5f, 1.0f, 180.0f, static_cast<int16_t>(k)};
  }
  CopySymbolLayoutToDevice(2);
  const ApparatusSymbolRecord& entry = Apparatus().symbols.symbol[2];
  EXPECT_EQ(entry.terminalTextCount, 16);
  float frame[4];
  std::memcpy(frame, entry.frame, sizeof frame);
  EXPECT_EQ(frame[0], -5);
  EXPECT_EQ(frame[3], 8);
  float designation[3];
  std::memcpy(designation, entry.designation, sizeof designation);
  EXPECT_EQ(designation[2], 90.0f);
  EXPECT_EQ(entry.designationAlignment, 3);
  EXPECT_EQ(entry.pageNumberAlignment, 4);
  EXPECT_EQ(entry.freeTextAlignment, 5);
  const ApparatusTerminalText last = entry.terminalText[15];
  EXPECT_EQ(last.pointX, 15.0f);
  EXPECT_EQ(last.pointY, -15.0f);
  EXPECT_EQ(last.textX, 15.5f);
  EXPECT_EQ(last.alignment, 15);
  // The raw layout offsets of the entry.
  const uint8_t* raw = reinterpret_cast<const uint8_t*>(&entry);
  float value = 0;
  std::memcpy(&value, raw + 85 + 31 * 15 + 8, sizeof value);
  EXPECT_EQ(value, 15.5f);
}

TEST_F(BoxTerminals, ASymbolWithoutNumberGetsSixteenGroupsAndNoName) {
  ApparatusStore& store = Apparatus();
  store.record.symbolCount = 1;
  store.symbols.symbol[0].symbolNumber = 0;
  LoadDeviceSymbolData();
  EXPECT_EQ(store.symbols.symbol[0].terminalTextCount, 16);
  EXPECT_EQ(store.symbols.symbol[0].terminalList[0], 0);
  EXPECT_STREQ(DeviceSymbolFrameName(0), "");
}

}  // namespace
