// The logical-node table over field 1 of the sample project: the columns and rows the
// entries need, the cells of the description on one to three lines, the rows collected
// from the device-function elements of the pages (one row per distinct function), and a
// placed table found again by the next collection and removed from its page.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "../../../host/tests/golden_png.h"
#include "base_state.h"
#include "block_dialogs.h"
#include "buffer_records.h"
#include "../../plans/tests/field_pages_fixture.h"
#include "logicalnodes/apparatus_functions.h"
#include "db_elem_group.h"
#include "logicalnodes/logical_node_table.h"
#include "plans/page_memory.h"
#include "stores/record_text.h"
#include "paste_buffer.h"
#include "text_measure.h"
#include "user_transform.h"
#include "win32_automation.h"
#include "win32_gdi_capture.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class LogicalNodeTableTest : public FieldPagesTest {
 protected:
  void SetUp() override {
    FieldPagesSetUp(nullptr);
    logicalnodes::LogicalNodeTableState() = logicalnodes::LogicalNodeTableSettings{};
    logicalnodes::LogicalNodeTableState().current = logicalnodes::LogicalNodeTableDefaults();
    logicalnodes::LogicalNodeTableLastRun().data = logicalnodes::LnodeTableData{};
    logicalnodes::LogicalNodeTableLastRun().table = logicalnodes::LogicalNodeTableFound{};
  }
  void TearDown() override {
    PageMemoryFree();
    FieldPagesTest::TearDown();
  }
  static logicalnodes::LnodeTableAtribb& Settings() { return logicalnodes::LogicalNodeTableState().current; }
  static void Entry(const char* code, const char* text, const char* description, const char* nodeClass = "") {
    logicalnodes::LnodeTableData& d = logicalnodes::LogicalNodeTableLastRun().data;
    logicalnodes::LogicalNodeTableEntry& e = d.entries[d.count++];
    e = logicalnodes::LogicalNodeTableEntry{};
    RecordTextSet(e.ANSICode, code);
    RecordTextSet(e.ANSIText, text);
    RecordTextSet(e.Text, description);
    RecordTextSet(e.IEClNode, nodeClass);
  }
  // The records of the table built into the paste buffer.
  static BufferRecords Built() {
    logicalnodes::BuildLogicalNodeTable();
    DrawingDataAdress(0);
    BufferRecords r = BufferRecordsWalk();
    DrawingDataAdress(1);
    return r;
  }
  static double Width(const TextAttrib& attrib, const std::string& text) {
    TextAttrib a = attrib;
    return TxtBefHosszUserKiszamol(&a, text.c_str(), static_cast<int32_t>(text.size()));
  }
  // A device-function element on the page shown carrying the given functions.
  static void DeviceElement(const std::vector<std::vector<const char*>>& functions) {
    logicalnodes::PlanwiseFunctionState& s = logicalnodes::PlanwiseFunctions();
    s.data = logicalnodes::PlanwiseDataBlock{};
    s.device = logicalnodes::DeviceFunctionTable{};
    std::memcpy(s.data.tag, logicalnodes::kPlanwiseTag, sizeof logicalnodes::kPlanwiseTag);
    std::memcpy(s.device.tag, logicalnodes::kPlanwiseTag, sizeof logicalnodes::kPlanwiseTag);
    s.data.typeCount = static_cast<int32_t>(functions.size());
    for (size_t i = 0; i < functions.size(); ++i) {
      RecordTextSet(s.device.entries[i].ANSICode, functions[i][0]);
      RecordTextSet(s.device.entries[i].ANSIText, functions[i][1]);
      RecordTextSet(s.device.entries[i].Text, functions[i][2]);
      RecordTextSet(s.device.entries[i].IEClNode, functions[i][3]);
    }
    DrawingDataAdress(0);
    all_grafik_layers_clear();
    const LineAttrib line{0, 0, 0};
    const double points[4] = {0, 0, 10, 0};
    SetLine(&line, 2, points);
    record_write(REC_POLYLINE);
    DbElemHeaderReset();
    JellDataAppend(logicalnodes::kPlanwiseDataName, reinterpret_cast<const uint8_t*>(&s.data), sizeof s.data);
    JellDataAppend(logicalnodes::kPlanwiseTypesName, reinterpret_cast<const uint8_t*>(&s.device),
                   static_cast<int32_t>(sizeof s.device.tag + sizeof(logicalnodes::FunctionTypeEntry) * functions.size()));
    const double frame[4] = {0, 0, 10, 10}, reference[3] = {0, 0, 0};
    DbElemFrameSet(frame, reference);
    RecordsToDbElem(641000);
    double x = 50, y = 50, angle = 0;
    SetTranszform(0, &x, &y, &angle);
    PastePlaceDraw(1, 20, 1);
    DrawingDataAdress(1);
  }
};

// The columns follow the usable height (240 less the head on the first page without a
// title block frame): 20 rows of 14 in 200 take 2 columns of 10, 30 take 3 of 10; each
// row is a box, each column has its inner line and the rows their lines.
TEST_F(LogicalNodeTableTest, TheColumnsFollowTheUsableHeight) {
  Settings().headSize = 40;
  Settings().rowSize = 14;
  Settings().classColumn = 0;
  const struct {
    int entries, columns, rows;
  } cases[] = {{20, 2, 10}, {30, 3, 10}, {5, 1, 5}};
  for (const auto& c : cases) {
    logicalnodes::LogicalNodeTableLastRun().data = logicalnodes::LnodeTableData{};
    for (int i = 0; i < c.entries; ++i) Entry(std::to_string(i + 10).c_str(), "", "Védelem"_cp.c_str());
    const BufferRecords r = Built();
    EXPECT_EQ(logicalnodes::LogicalNodeTableLastRun().height, c.rows * 14 + 40) << c.entries;
    // The frame, the column edges, the head line, the row lines, each column's inner
    // line and each row's box.
    EXPECT_EQ(r.polylines, 1 + (c.columns - 1) + 1 + (c.rows - 1) + c.columns + c.entries) << c.entries;
    EXPECT_EQ(r.texts, 1 + 2 * c.entries) << c.entries;
  }
  // A fixed count of two splits five entries three and two.
  Settings().columnsAutomatic = 0;
  Settings().columnCount = 2;
  EXPECT_EQ((Built(), logicalnodes::LogicalNodeTableLastRun().height), 3 * 14 + 40);
}

// Without rows the table is its head: as high as the head, as wide as the header and 4.
// A header whose text attributes turn the texts stands level all the same.
TEST_F(LogicalNodeTableTest, ATableWithoutFunctionsIsItsHeader) {
  RecordTextSet(Settings().header, "Logikai csomópontok jelmagyarázata:"_cp.c_str());
  TextAttrib header = Settings().headerAttrib;
  header.alignment = 4;
  for (double angle : {0.0, 90.0}) {
    Settings().headerAttrib.angle = angle;
    const BufferRecords r = Built();
    EXPECT_EQ(logicalnodes::LogicalNodeTableLastRun().height, Settings().headSize);
    EXPECT_DOUBLE_EQ(logicalnodes::LogicalNodeTableLastRun().width, Width(header, RecordTextOf(Settings().header)) + 4) << angle;
    EXPECT_EQ(r.words, std::vector<std::string>{RecordTextOf(Settings().header)});
    EXPECT_EQ(r.textAngles, std::vector<double>{0.0}) << angle;
  }
}

// The description on one, two or three lines: a text without a break character stays
// whole; a single blank splits in the two-line mode however short the first word; the
// code box holds the code and its text.
TEST_F(LogicalNodeTableTest, DescriptionsSplitAtTheirBreakCharacters) {
  Settings().classColumn = 1;
  Entry("50", "I>", "Túláramvédelem"_cp.c_str(), "PTOC");
  for (int lines = 1; lines <= 3; ++lines) {
    Settings().descriptionLines = lines;
    const BufferRecords r = Built();
    EXPECT_EQ(r.words, (std::vector<std::string>{RecordTextOf(Settings().header), "I>", "50", "PTOC",
                                                 "Túláramvédelem"_cp.c_str()}))
        << lines;
  }
  logicalnodes::LogicalNodeTableLastRun().data = logicalnodes::LnodeTableData{};
  Entry("21", "", "A távolsági védelem második fokozata"_cp.c_str());
  Settings().classColumn = 0;
  Settings().descriptionLines = 2;
  // The scan stops at the first prefix of half the width, after its third break.
  EXPECT_EQ(Built().words, (std::vector<std::string>{RecordTextOf(Settings().header), "21",
                                                     "A távolsági védelem"_cp.c_str(), "második fokozata"_cp.c_str()}));
  logicalnodes::LogicalNodeTableLastRun().data = logicalnodes::LnodeTableData{};
  Entry("21", "", "X hosszúszövegű"_cp.c_str());
  EXPECT_EQ(Built().words, (std::vector<std::string>{RecordTextOf(Settings().header), "21", "X",
                                                     "hosszúszövegű"_cp.c_str()}));
}

// The collection takes one row per ANSI code and code text from the device-function
// elements; a placed table is found again with its settings, its rows and its page,
// counts as the same data, and its page's tables are deleted.
TEST_F(LogicalNodeTableTest, TheCollectionFindsTheFunctionsAndThePlacedTable) {
  DeviceElement({{"50", "I>", "Túláram"_cp.c_str(), "PTOC"}, {"51N", "", "Földzárlat"_cp.c_str(), "PTOC"}});
  DeviceElement({{"50", "I>", "Túláram"_cp.c_str(), "PTOC"}, {"50", "I>>", "Gyorsfokozat"_cp.c_str(), "PIOC"}});
  ASSERT_TRUE(logicalnodes::CollectLogicalNodes(nullptr));
  logicalnodes::LogicalNodeTableRun& run = logicalnodes::LogicalNodeTableLastRun();
  ASSERT_EQ(run.data.count, 3);
  EXPECT_STREQ(run.data.entries[1].ANSICode, "51N");
  EXPECT_STREQ(run.data.entries[2].ANSIText, "I>>");
  EXPECT_STREQ(run.data.entries[2].IEClNode, "PIOC");
  EXPECT_FALSE(run.table.found);

  Settings().rowSize = 12;
  logicalnodes::BuildLogicalNodeTable();
  logicalnodes::PlaceLogicalNodeTable(0, 20, 30, 0, false);
  PageMemoryFree();
  const logicalnodes::LnodeTableAtribb placed = Settings();
  Settings().rowSize = 20;
  ASSERT_TRUE(logicalnodes::CollectLogicalNodes(nullptr));
  ASSERT_TRUE(run.table.found);
  EXPECT_EQ(run.table.page, 1);
  EXPECT_EQ(run.table.point[0], 20);
  EXPECT_EQ(run.table.point[1], 30);
  EXPECT_EQ(std::memcmp(&run.table.stored, &placed, sizeof placed), 0);
  EXPECT_EQ(run.table.storedData.count, 3);
  EXPECT_TRUE(run.table.sameData);
  EXPECT_EQ(logicalnodes::LogicalNodeTableStatusText(), 1540);  // same data, other settings
  EXPECT_EQ(PageMemory().pages[0].selection & 1, 1);

  logicalnodes::DeletePageLogicalNodeTables(0, 1);
  EXPECT_EQ(PageMemory().pages[0].selection & 1, 0);
  PageMemoryFree();
  ASSERT_TRUE(logicalnodes::CollectLogicalNodes(nullptr));
  EXPECT_FALSE(run.table.found);
  EXPECT_EQ(logicalnodes::LogicalNodeTableStatusText(), 1538);
}

// The rows hold 334 functions: a 335th distinct one beeps and ends its page.
TEST_F(LogicalNodeTableTest, The335thFunctionIsNotCollected) {
  std::vector<std::string> codes;
  for (int i = 0; i < 7 * 50; ++i) codes.push_back(std::to_string(1000 + i));
  for (int e = 0; e < 7; ++e) {
    std::vector<std::vector<const char*>> functions;
    for (int i = 0; i < 50; ++i) functions.push_back({codes[e * 50 + i].c_str(), "", "", ""});
    DeviceElement(functions);
  }
  ASSERT_TRUE(logicalnodes::CollectLogicalNodes(nullptr));
  EXPECT_EQ(logicalnodes::LogicalNodeTableLastRun().data.count, logicalnodes::kLogicalNodeTableMostEntries);
  EXPECT_STREQ(logicalnodes::LogicalNodeTableLastRun().data.entries[333].ANSICode, "1333");
  EXPECT_EQ(AutomationLogFind(AUTOMATION_BEEP, nullptr, 0) >= 0, true);
}

// The table as it is drawn: two columns of code boxes (with and without a code text),
// the class column and descriptions on two lines, under the centred header.
TEST_F(LogicalNodeTableTest, TheTableLooksAsReviewed) {
  Settings().headSize = 40;
  Entry("50", "I>", "Túláramvédelem"_cp.c_str(), "PTOC");
  Entry("50", "I>>", "Gyors túláramvédelem"_cp.c_str(), "PIOC");
  Entry("51N", "", "Földzárlatvédelem"_cp.c_str(), "PTOC");
  Entry("21", "Z<", "A távolsági védelem második fokozata"_cp.c_str(), "PDIS");
  Entry("79", "", "Visszakapcsolás"_cp.c_str(), "RREC");
  Entry("86", "", "Kioldó relé, reteszelés"_cp.c_str());
  for (int i = 0; i < 14; ++i) Entry(std::to_string(i + 30).c_str(), "", "Mérés"_cp.c_str(), "MMXU");
  logicalnodes::BuildLogicalNodeTable();
  constexpr int kPicture = 100, kWidth = 640, kHeight = 300;
  HWND window = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, kWidth + 20, kHeight + 20, nullptr, nullptr,
                                nullptr, nullptr);
  CreateWindowExA(0, "Static", "", WS_CHILD | WS_VISIBLE, 0, 0, kWidth, kHeight, window,
                  reinterpret_cast<HMENU>(static_cast<intptr_t>(kPicture)), nullptr, nullptr);
  BaseState& base = *TitleBlockHost()->BaseStateRecord;
  base.PasteFrame[0] -= 4;
  base.PasteFrame[1] -= 4;
  base.PasteFrame[2] += 4;
  base.PasteFrame[3] += 4;
  PasteFrameExamplePaint(window, kPicture);
  const std::filesystem::path picture =
      std::filesystem::temp_directory_path() / ("logical_node_table_" + std::to_string(getpid()) + ".png");
  ASSERT_TRUE(GdiSaveWindowPng(GetDlgItem(window, kPicture), picture.string().c_str()));
  ExpectGoldenPng(picture, "logical_node_table.png");
  std::filesystem::remove(picture);
  DestroyWindow(window);
}

}  // namespace
