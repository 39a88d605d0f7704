// The strip list's edits over small lists drawn as strings: one letter a row (d terminal,
// g device, h separator, i part end), '=' after a terminal joined by a bridge to the next.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pointfiles/point_records.h"
#include "terminalcatalogue/strip_list_dialog.h"
#include "terminalcatalogue/strip_list_model.h"
#include "terminalcatalogue/terminal_strip_rows.h"
#include "terminalcatalogue/terminal_catalogue.h"

using namespace modulelib;

namespace {

std::vector<int> g_boxes;
int32_t BoxRecord(HWND, HINSTANCE, int32_t id, const char*, int32_t, int32_t) {
  g_boxes.push_back(id);
  return 1;
}

std::unique_ptr<connectionplace::TerminalStripRowList> ListOf(const std::string& rows, double width = 10.0) {
  auto list = std::make_unique<connectionplace::TerminalStripRowList>();
  for (char c : rows) {
    if (c == '=') {
      list->rows[list->count - 1].bridge1 = connectionplace::kBridgeToNext;
      continue;
    }
    connectionplace::TerminalStripRow& row = list->rows[list->count++];
    row.kind = c;
    row.width = c == 'i' ? 0.0 : width;
    row.height = 50.0;
  }
  return list;
}

std::string Kinds(const connectionplace::TerminalStripRowList& list) {
  std::string out;
  for (int32_t r = 0; r < list.count; ++r) out += list.rows[r].kind;
  return out;
}

class StripListModel : public ::testing::Test {
 protected:
  void SetUp() override {
    terminalcatalogue::TerminalCatalogueBind(nullptr, nullptr, BoxRecord);
    g_boxes.clear();
  }
  void TearDown() override { terminalcatalogue::TerminalCatalogueBind(nullptr, nullptr); }
};

TEST_F(StripListModel, EffectiveConnectionKindFollowsBothFlagWords) {
  struct Case {
    int kind, a, b, expected;
  } cases[] = {
      {0, 0x3f, 0x3f, 0},    {-1, 0, 0, -1},      {2, 0, 0, 2},          {1, 3, 0, 0},  {2, 3, 0, 3},
      {2, 0, 5, 1},          {3, 5, 0, 0},        {2, 7, 0, 0},          {2, 0x18, 0, 3}, {2, 0x28, 0, 1},
      {2, 0, 0x38, 0},       {2, 3, 5, 0},        {2, 0x02, 0x10, 2},    {3, 0x01, 0, 3},
  };
  for (const Case& c : cases)
    EXPECT_EQ(terminalcatalogue::TerminalEffectiveConnectionKind(c.kind, c.a, c.b), c.expected) << c.kind << " " << c.a << " " << c.b;
}

TEST_F(StripListModel, JoinedTerminalsByBridgeLamellaAndBusbar) {
  auto table = std::make_unique<ConnectionPointTable>();
  table->count = 6;
  auto level = [&](int d) -> ConnectionPointLevel& { return table->entries[d].sub[0]; };
  level(0).sideA = level(1).sideA = 4;  // one bridge over 0 and 1
  level(0).chainA = level(1).chainA = 7;
  level(2).sideA = 4, level(2).chainA = 8;  // the same bridge mark, another bridge
  level(3).kind = 2;                       // a lamella middle
  level(4).kind = 3, level(4).continuation[0] = 5;  // a lamella end its flags cut off
  level(5).thirdSource = 20;               // a busbar end
  const int expected[] = {0, 1, 0, 1, 0, 1};
  for (int d = 0; d < 6; ++d) EXPECT_EQ(terminalcatalogue::TerminalJoinedToPrevious(*table, d), expected[d]) << d;
  EXPECT_EQ(terminalcatalogue::TerminalJoinedToPrevious(*table, 6), 0);
}

TEST_F(StripListModel, PartsOfAListStopAtThirtySixAndFindTheirTerminals) {
  terminalcatalogue::TerminalStripParts parts;
  parts.selected = 3;
  terminalcatalogue::TerminalStripPartsCompute(*ListOf(""), parts);
  EXPECT_EQ(parts.count, 0);
  EXPECT_EQ(parts.selected, -1);

  auto list = ListOf("hddidgh");
  list->rows[2].height = 70.0;
  terminalcatalogue::TerminalStripRowsLayout(list.get());
  terminalcatalogue::TerminalStripPartsCompute(*list, parts);
  ASSERT_EQ(parts.count, 2);
  EXPECT_EQ(parts.selected, 0);
  EXPECT_EQ(parts.parts[0].firstRow, 0);
  EXPECT_EQ(parts.parts[0].lastRow, 3);
  EXPECT_EQ(parts.parts[0].firstTerminal, 1);
  EXPECT_EQ(parts.parts[0].lastTerminal, 2);
  EXPECT_DOUBLE_EQ(parts.parts[0].height, 70.0);
  EXPECT_DOUBLE_EQ(parts.parts[0].length, 30.0);
  EXPECT_EQ(parts.parts[1].firstRow, 4);
  EXPECT_EQ(parts.parts[1].lastTerminal, 5);
  EXPECT_DOUBLE_EQ(parts.parts[1].length, 30.0);

  std::string many;
  for (int i = 0; i < 40; ++i) many += "di";
  list = ListOf(many);
  terminalcatalogue::TerminalStripRowsLayout(list.get());
  terminalcatalogue::TerminalStripPartsCompute(*list, parts);
  EXPECT_EQ(parts.count, 36);
  EXPECT_EQ(parts.parts[35].firstRow, 70);
  EXPECT_EQ(parts.parts[35].lastRow, 79);
}

TEST_F(StripListModel, AutoDivisionCutsBeforeFreeTerminalsOnly) {
  struct Plain {
    const char* rows;
    double length;
    const char* expected;
  } plain[] = {
      // No part is longer than the rail: three terminals of 10 mm on 35 mm.
      {"dddddddd", 35.0, "dddidddidd"},
      // Stored part ends go first, adjacent ones too.
      {"ddiidddd", 35.0, "dddiddd"},
      // Joined terminals stay together however long the strip.
      {"d=d=d=d=d=d", 25.0, "dddddd"},
      {"d=d=dd=d", 25.0, "dddidd"},
      // A device is a break point of its own.
      {"d=d=gd", 25.0, "ddigd"},
      {"dgd", 15.0, "digid"},
  };
  for (const Plain& c : plain) {
    auto list = ListOf(c.rows);
    terminalcatalogue::TerminalStripAutoDivide(nullptr, *list, c.length);
    EXPECT_EQ(Kinds(*list), c.expected) << c.rows;
    terminalcatalogue::TerminalStripParts parts;
    terminalcatalogue::TerminalStripPartsCompute(*list, parts);
    for (int p = 0; p < parts.count && std::string(c.rows).find('=') == std::string::npos; ++p)
      EXPECT_LE(parts.parts[p].length, c.length) << c.rows << " part " << p;
  }
}

TEST_F(StripListModel, MarkToggleInsertsRemovesAndRefuses) {
  struct Case {
    const char* rows;
    int selected;
    char kind;
    bool after;
    int result;
    const char* expected;
  } cases[] = {
      {"ddd", 0, 'i', true, 0, "didd"},
      {"ddd", 0, 'i', false, 1, "ddd"},   // no part end before everything
      {"ddd", 2, 'i', true, 1, "ddd"},    // nor after everything
      {"ddd", 2, 'h', true, 0, "dddh"},
      {"didd", 1, 'i', true, 0, "ddd"},   // the selected part end goes
      {"didd", 2, 'i', false, 1, "didd"}, // two part ends never meet
      {"dd", 0, 'i', true, 0, "did"},
      {"d=dd", 0, 'h', true, 1, "ddd"},   // joined terminals stay together
  };
  for (const Case& c : cases) {
    auto list = ListOf(c.rows);
    EXPECT_EQ(terminalcatalogue::TerminalStripMarkToggle(nullptr, *list, c.selected, c.kind, c.after, 6.5), c.result) << c.rows;
    EXPECT_EQ(Kinds(*list), c.expected) << c.rows;
  }
  auto list = ListOf("dd");
  ASSERT_EQ(terminalcatalogue::TerminalStripMarkToggle(nullptr, *list, 0, 'h', true, 6.5), 0);
  EXPECT_DOUBLE_EQ(list->rows[1].width, 6.5);
  EXPECT_DOUBLE_EQ(list->rows[1].height, 50.0);
  EXPECT_DOUBLE_EQ(list->rows[2].position, 26.5);
}

TEST_F(StripListModel, RowLimitRefusesWithMessage500) {
  auto list = ListOf("");
  list->count = connectionplace::kStripRowLimit;
  for (int r = 0; r < list->count; ++r) list->rows[r].kind = 'd', list->rows[r].width = 10.0;
  HWND owner = reinterpret_cast<HWND>(1);
  EXPECT_EQ(terminalcatalogue::TerminalStripMarkToggle(owner, *list, 5, 'h', true, 6.5), 1);
  terminalcatalogue::TerminalStripAutoDivide(owner, *list, 100.0);
  EXPECT_EQ(list->count, connectionplace::kStripRowLimit);
  EXPECT_EQ(g_boxes, (std::vector<int>{500, 500}));
}

}  // namespace
