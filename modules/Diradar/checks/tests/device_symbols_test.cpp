// The device records of a generated field against its logical pages: a symbol part found
// at another cell with another rotation takes the cell's (and its frame's cells are marked
// around it, connection points stopped), a cell of a part the record does not hold goes;
// the field pass clears parts no page shows (one at column 80 among them), moves a device
// whose parts lie at another place, keeps a device its single-line symbol holds, one not
// placed yet and one on a page whose grid does not read, and deletes the rest with their
// sign list entries.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../../../../modulelib/plans/tests/error_log_capture.h"
#include "tests/analysis_page_fixture.h"
#include "checks/check_selection.h"
#include "checks/database_checks.h"
#include "checks/device_symbols.h"
#include "checks/grid_checks.h"
#include "frame/module_globals.h"
#include "logical/logical_page.h"
#include "logical/logical_page_store.h"
#include "moduleentry/progress_dialogs.h"
#include "record_api.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/letter_lists.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_state.h"
#include "symbol_database_fixture.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kSymbol = device_checks::kFrameSymbol;
constexpr uint32_t kOccupied = 1, kStop = 0x10000, kOrigin = 0x20000, kBorder = 0x800000, kTerminal = 0x400000;

int Count(const std::string& text, const char* word) {
  int n = 0;
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
  return n;
}

class DeviceSymbolsTest : public analysis_page::AnalysisPageTest {
 protected:
  void SetUp() override {
    AnalysisPageTest::SetUp();
    Checks() = CheckState{};
    PageList().currentCount = 3;
    CurrentFieldState().pageNumber = 1;
    PlaceStore& places = Places();
    places.count = 2;
    places.records.assign(3, PlaceRecord{});
    places.records[0].valueA = analysis_page::kPlaceElement;
    places.records[0].order = 1;
    std::strcpy(places.records[0].name, "A1");
    places.records[1].valueA = analysis_page::kPlaceElement + 1;
    places.records[1].order = 2;
    std::strcpy(places.records[1].name, "B2");
    PlaceOrderIndexBuild();
    device_checks::FrameSymbolDatabaseWrite();
  }
  void TearDown() override {
    DataBaseUnitClose(4);
    AnalysisPageTest::TearDown();
  }
  // Device `number` with `parts` symbol parts of symbol 5 placed at the given cells of
  // page 1 (a column of 80 lies off the page), at place `place`.
  static void Device(int32_t number, const char* name, std::vector<std::pair<int, int>> cells, int16_t place = 1) {
    ApparatusStore& s = Apparatus();
    std::memset(&s.record, 0, sizeof s.record);
    ApparatusRecordDefaults(1, 1, 1);
    std::snprintf(s.record.designation, sizeof s.record.designation, "%s", name);
    s.record.symbolCount = static_cast<int16_t>(cells.size());
    s.record.place = 1;
    for (size_t p = 0; p < cells.size(); ++p) {
      ApparatusSymbolRecord& part = s.symbols.symbol[p];
      part.symbolNumber = kSymbol;
      part.placed = 1;
      part.kept4 = place;
      part.page = 1;
      part.column = static_cast<int16_t>(cells[p].first);
      part.row = static_cast<int16_t>(cells[p].second);
    }
    ASSERT_GE(ApparatusRecordWrite(1, number, 1, 1, 1), 0);
  }
  static void Listed(const std::vector<std::pair<int32_t, const char*>>& devices) {
    LetterListStore& lists = LetterLists();
    lists.codeCount = 1;
    lists.codes[0] = SignCodeEntry{1, {'K', 0, 0, 0}};
    ASSERT_EQ(SignCodesWrite(1), 0);
    lists.numberCount = static_cast<int32_t>(devices.size());
    for (size_t i = 0; i < devices.size(); ++i) {
      lists.numbers[i] = SignNumberEntry{devices[i].first, 1, 0, {}};
      std::snprintf(lists.numbers[i].designation, sizeof lists.numbers[i].designation, "%s", devices[i].second);
    }
    ASSERT_EQ(SignNumbersWrite(1, 1), 0);
  }
  static uint32_t Flags(int c, int r) { return static_cast<uint32_t>(logical::LogicalWord(1, c, r)); }
  static uint32_t Content(int c, int r) { return static_cast<uint32_t>(logical::LogicalWord(3, c, r)); }
};

TEST_F(DeviceSymbolsTest, APartFoundElsewhereTakesTheCellAndItsRotation) {
  Device(12, "-K7", {{10, 10}});
  // The part's origin stands at (12, 20) turned once; a terminal cell of the device, which
  // has no terminals, stands at (40, 30) and (41, 30).
  MarkDeviceSymbolCell(12, 1, true, false, false, 1, 12, 20);
  MarkDeviceSymbolCell(12, 3, true, false, true, 0, 40, 30);
  MarkDeviceSymbolCell(12, 3, false, false, true, 0, 41, 30);
  ErrorLogCapture log(drive_);
  CheckPageDeviceSymbols(1);
  const std::string text = log.Text();
  EXPECT_NE(text.find("Forgatás érték javítása!"), std::string::npos) << text;
  EXPECT_EQ(Count(text, "[647]"), 1) << text;
  ASSERT_GE(ApparatusRecordRead(1, 12, 1, 0), 0);
  const ApparatusSymbolRecord& part = Apparatus().symbols.symbol[0];
  EXPECT_EQ(part.page, 1);
  EXPECT_EQ(part.column, 12);
  EXPECT_EQ(part.row, 20);
  EXPECT_EQ(part.rotation, 1);
  EXPECT_EQ(part.frame[0], -5.0f);
  // The frame's eight cells around the origin, all on its edge; the connection points
  // above and below the origin stopped.
  for (int c = 11; c <= 13; ++c)
    for (int r = 19; r <= 21; ++r) {
      if (c == 12 && r == 20) continue;
      EXPECT_EQ(logical::CellContentElement(Content(c, r)), 12) << c << "," << r;
      EXPECT_EQ(logical::CellContentPart(Content(c, r)), 1) << c << "," << r;
      EXPECT_TRUE(Content(c, r) & kBorder) << c << "," << r;
    }
  EXPECT_FALSE(Content(12, 20) & kBorder);
  EXPECT_TRUE(Flags(12, 19) & kStop);
  EXPECT_TRUE(Flags(12, 21) & kStop);
  EXPECT_FALSE(Flags(11, 19) & kStop);
  EXPECT_EQ(Count(text, "[643]"), 9) << text;
  // The cells of the terminal the record does not hold no longer name the device: the
  // terminal bit is the cells' deleted mark, which stays.
  EXPECT_EQ(Content(40, 30), kTerminal);
  EXPECT_EQ(Content(41, 30), kTerminal);
}

TEST_F(DeviceSymbolsTest, ATerminalFoundElsewhereTakesItsCell) {
  Device(12, "-X1", {});
  ASSERT_GE(ApparatusRecordRead(1, 12, 1, 1), 0);
  ApparatusStore& s = Apparatus();
  s.record.terminalCount = 1;
  s.terminals.placement[0].state = 1;
  s.terminals.placement[0].page = 1;
  s.terminals.placement[0].column = 5;
  s.terminals.placement[0].row = 5;
  ASSERT_GE(ApparatusRecordWrite(1, 12, 1, 1, 1), 0);
  MarkDeviceSymbolCell(12, 1, true, false, true, 0, 6, 7);
  ErrorLogCapture log(drive_);
  CheckPageDeviceSymbols(1);
  EXPECT_EQ(Count(log.Text(), "[643]"), 1) << log.Text();
  EXPECT_EQ(Count(log.Text(), "[647]"), 0) << log.Text();
  ASSERT_GE(ApparatusRecordRead(1, 12, 0, 1), 0);
  EXPECT_EQ(Apparatus().terminals.placement[0].column, 6);
  EXPECT_EQ(Apparatus().terminals.placement[0].row, 7);
  EXPECT_EQ(Content(6, 7), kTerminal | 12u << 9 | 1u << 1) << "the terminal keeps its cell";
}

// With the pages shown the check draws its markers and redraws as it goes, reports as it
// does unseen, and the page's drawing gains nothing.
TEST_F(DeviceSymbolsTest, AShownCheckReportsAsAnUnseenOneAndLeavesThePageDrawing) {
  Device(12, "-K7", {{10, 10}});
  MarkDeviceSymbolCell(12, 1, true, false, false, 1, 12, 20);
  const auto records = [] {
    DrawingDataAdress(1);
    rewind_record();
    int n = 0;
    for (uint8_t t = next_record(252, 1); t != 0 && t != 0xFF; t = next_record(252, 1)) ++n;
    return n;
  };
  const int before = records();
  ProgressOptionSet(kOptionPagesShown, 1);
  ErrorLogCapture log(drive_);
  CheckPageDeviceSymbols(1);
  ProgressOptionSet(kOptionPagesShown, 0);
  EXPECT_EQ(Count(log.Text(), "[643]"), 9) << log.Text();
  EXPECT_EQ(records(), before);
}

TEST_F(DeviceSymbolsTest, APartWhoseCellsAndRecordAgreeGivesNothing) {
  Device(12, "-K7", {{12, 20}});
  MarkDeviceSymbolCell(12, 1, true, false, false, 0, 12, 20);
  {
    ErrorLogCapture first(drive_);
    CheckPageDeviceSymbols(1);
    EXPECT_EQ(Count(first.Text(), "[643]"), 8) << first.Text();
  }
  ErrorLogCapture log(drive_);
  CheckPageDeviceSymbols(1);
  EXPECT_EQ(Count(log.Text(), "[64"), 0) << log.Text();
}

TEST_F(DeviceSymbolsTest, RemovedCellsKeepTheirDeletedMark) {
  for (int c = 20; c <= 22; ++c)
    for (int r = 5; r <= 6; ++r) {
      *logical::LogicalWordRef(1, c, r) = static_cast<int32_t>(kOccupied | (1 << 18));
      *logical::LogicalWordRef(3, c, r) = static_cast<int32_t>(kTerminal | 9 << 9 | 2 << 1);
    }
  *logical::LogicalWordRef(3, 23, 6) = 9 << 9 | 2 << 1;  // a cell of the part beside the block, not occupied
  *logical::LogicalWordRef(1, 23, 6) = 0;
  ErrorLogCapture log(drive_);
  RemoveDevicePartCells(9, 2, 5 * 80, 21, 5);
  for (int c = 20; c <= 22; ++c)
    for (int r = 5; r <= 6; ++r) {
      EXPECT_EQ(Content(c, r), kTerminal) << c << "," << r;
      EXPECT_EQ(Flags(c, r), kOccupied | (1u << 18)) << c << "," << r;
    }
  EXPECT_EQ(Content(23, 6), 9u << 9 | 2u << 1);
  // A cell of another part code is left alone.
  RemoveDevicePartCells(9, 3, 5 * 80, 21, 5);
  EXPECT_EQ(Content(21, 5), kTerminal);
}

TEST_F(DeviceSymbolsTest, AFieldNumberCellTakesTheFieldOnlyWhenItHasNone) {
  *logical::LogicalWordRef(3, 3, 3) = 253 << 1;
  *logical::LogicalWordRef(4, 3, 3) = 5 << 7;
  *logical::LogicalWordRef(3, 4, 3) = 253 << 1;
  *logical::LogicalWordRef(4, 4, 3) = 5 << 7 | 9;
  std::vector<uint8_t> settings(16384);
  settings[13] = 1;
  ModuleGlobalsRecord().settings = settings.data();
  ErrorLogCapture log(drive_);
  CheckPageDeviceSymbols(1);
  ModuleGlobalsRecord().settings = nullptr;
  EXPECT_EQ(logical::LogicalWord(4, 3, 3), 5 << 7 | 1);
  EXPECT_EQ(logical::LogicalWord(4, 4, 3), 5 << 7 | 9);
}

TEST_F(DeviceSymbolsTest, TheFieldPassTakesFromTheRecordsWhatNoPageShows) {
  // -K1: one part on the page, one at column 80. -K2: its part is on no page, but its
  // single-line symbol keeps it. -K3: nothing on the pages. -K4: both parts at place B2.
  Device(12, "-K1", {{12, 20}, {80, 10}});
  Device(13, "-K2", {{30, 30}});
  ApparatusRecordRead(1, 13, 1, 1);
  Apparatus().record.singleLineSymbol = 3;
  Apparatus().record.singleLinePage = 2;
  ASSERT_GE(ApparatusRecordWrite(1, 13, 1, 0, 0), 0);
  Device(14, "-K3", {{50, 40}});
  Device(15, "-K4", {{60, 10}, {65, 10}}, 2);
  Device(16, "-K5", {});  // not placed yet
  // -K6 stands on page 3, whose grid was never stored: nothing can be said of it.
  Device(11, "-K6", {{5, 5}});
  ApparatusRecordRead(1, 11, 1, 1);
  Apparatus().symbols.symbol[0].page = 3;
  ASSERT_GE(ApparatusRecordWrite(1, 11, 0, 1, 0), 0);
  Listed({{12, "-K1"}, {13, "-K2"}, {14, "-K3"}, {15, "-K4"}, {16, "-K5"}, {11, "-K6"}});
  logical::ClearLogicalPage();
  MarkDeviceSymbolCell(12, 1, true, false, false, 0, 12, 20);
  MarkDeviceSymbolCell(15, 1, true, false, false, 0, 60, 10);
  MarkDeviceSymbolCell(15, 2, true, false, false, 0, 65, 10);
  ASSERT_EQ(logical::LogicalPageWrite(1), -1);
  logical::ClearLogicalPage();

  ErrorLogCapture log(drive_);
  CheckDeviceRecords();
  const std::string text = log.Text();
  EXPECT_EQ(Count(text, "[645]"), 3) << text;
  EXPECT_EQ(Count(text, "[646]"), 1) << text;
  EXPECT_EQ(Count(text, "[640]"), 2) << text;
  EXPECT_EQ(Count(text, "[450]"), 1) << text;
  EXPECT_NE(text.find("-K1 /(2)"), std::string::npos) << text;

  ASSERT_GE(ApparatusRecordRead(1, 12, 1, 0), 0);
  EXPECT_EQ(Apparatus().symbols.symbol[0].placed, 1);
  EXPECT_EQ(Apparatus().symbols.symbol[1].placed, 0);
  EXPECT_EQ(Apparatus().symbols.symbol[1].column, 0);
  ASSERT_GE(ApparatusRecordRead(1, 13, 1, 0), 0);
  EXPECT_EQ(Apparatus().symbols.symbol[0].placed, 0);
  ASSERT_GE(ApparatusRecordRead(1, 15, 0, 0), 0);
  EXPECT_EQ(Apparatus().record.place, 2);
  int segments = 0;
  const bool present = DataBaseGetSegmens(1, 3, 14, &segments, nullptr, 0) == 0 && segments > 0;
  EXPECT_FALSE(present) << "the device left with nothing is deleted";

  ASSERT_EQ(SignNumbersRead(1, 1), 0);
  const LetterListStore& lists = LetterLists();
  ASSERT_EQ(lists.numberCount, 6);
  EXPECT_EQ(lists.numbers[0].apparatus, 12);
  EXPECT_EQ(lists.numbers[1].apparatus, 13);
  EXPECT_EQ(lists.numbers[2].apparatus, 0);
  EXPECT_EQ(lists.numbers[3].apparatus, 15);
  EXPECT_EQ(lists.numbers[3].place, 2);
  EXPECT_EQ(lists.numbers[4].apparatus, 16);
  EXPECT_EQ(DataBaseGetSegmens(1, 3, 16, &segments, nullptr, 0), 0);
  EXPECT_GT(segments, 0) << "the device not placed yet stays";
  EXPECT_EQ(lists.numbers[5].apparatus, 11);
  ASSERT_GE(ApparatusRecordRead(1, 11, 1, 0), 0);
  EXPECT_EQ(Apparatus().symbols.symbol[0].placed, 1);
}

// A device without a main symbol is listed with a line per symbol part and terminal in
// use: the symbol's name and numbers, then the placement word and the place label
// before the page place, the label's own colon not doubled.
TEST_F(DeviceSymbolsTest, ADeviceWithoutMainSymbolListsWhereItsPartsStand) {
  Device(12, "-K1", {{12, 20}});
  ApparatusRecordRead(1, 12, 1, 1);
  Apparatus().record.typeNumber = 0;
  ASSERT_GE(ApparatusRecordWrite(1, 12, 1, 0, 0), 0);
  Listed({{12, "-K1"}});
  ErrorLogCapture log(drive_);
  ListDeviceRecordFaults();
  const std::string text = log.Text();
  EXPECT_EQ(Count(text, "[750]"), 1) << text;
  EXPECT_NE(text.find("-Név: '"), std::string::npos) << text;
  EXPECT_NE(text.find("(" + std::to_string(kSymbol) + ".) [1.] Elhelyezés. Sor: "), std::string::npos) << text;
  EXPECT_EQ(text.find("Sor::"), std::string::npos) << text;
}

}  // namespace
