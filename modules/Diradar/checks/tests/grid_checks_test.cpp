// The logical grid checks of a generated page: a bus wire run of ten cells whose bus
// wire is not defined told once; a symbol origin without device named by its symbol, a
// qualified one so marked; terminal cells of an unused type told, of code 1 never.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../../../../modulelib/plans/tests/error_log_capture.h"
#include "tests/analysis_page_fixture.h"
#include "checks/check_selection.h"
#include "checks/grid_checks.h"
#include "logical/logical_page.h"
#include "moduleentry/progress_dialogs.h"
#include "stores/field_records.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class GridChecksTest : public analysis_page::AnalysisPageTest {
 protected:
  void SetUp() override {
    AnalysisPageTest::SetUp();
    std::memset(&FieldRecords().busWires, 0, sizeof FieldRecords().busWires);
    std::memset(&FieldRecords().terminalTypes, 0, sizeof FieldRecords().terminalTypes);
    Checks() = CheckState{};
  }
  static int Count(const std::string& text, const char* word) {
    int n = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
    return n;
  }
};

TEST_F(GridChecksTest, AnUndefinedBusWireRunIsToldOnce) {
  ErrorLogCapture log(drive_);
  Checks().word = kCheckBusWireCells;
  for (int column = 10; column < 20; ++column) *logical::LogicalWordRef(2, column, 5) = (5 + 1) << 8 | 2 | 16;
  for (int column = 30; column < 34; ++column) *logical::LogicalWordRef(2, column, 8) = (6 + 1) << 8 | 2 | 16;
  FieldRecords().busWires.order[6] = 1;
  CheckPageGrid(1);
  EXPECT_EQ(Count(log.Text(), "[753]"), 1) << log.Text();
}

TEST_F(GridChecksTest, LoneSymbolsAndUnusableTerminals) {
  ErrorLogCapture log(drive_);
  Checks().word = kCheckSymbolCells | kCheckTerminalCells;
  *logical::LogicalWordRef(1, 4, 4) = 1 | 0x20000;
  *logical::LogicalWordRef(3, 4, 4) = 2049 << 9;
  *logical::LogicalWordRef(1, 6, 4) = 1 | 0x20000;
  *logical::LogicalWordRef(3, 6, 4) = (12 << 9) | (1 << 1);  // a device's part: not told
  // Terminal cells of type codes 1 (never told), 2 (type 0 unused) and 3 (type 1 in use).
  for (int code : {1, 2, 3}) {
    *logical::LogicalWordRef(1, 10 + code, 20) = 0x10000 | (2 << 2);
    *logical::LogicalWordRef(3, 10 + code, 20) = code << 3;
  }
  FieldRecords().terminalTypes.typeNumber[1] = 1;
  FieldRecords().terminalTypes.secondNumber[1] = 2;
  CheckPageGrid(1);
  const std::string text = log.Text();
  EXPECT_EQ(Count(text, "[751]"), 1) << text;
  EXPECT_NE(text.find("[Minősített szimbólum]"), std::string::npos) << text;
  EXPECT_NE(text.find("(1.)"), std::string::npos) << text;
  EXPECT_EQ(Count(text, "[752]"), 1) << text;
}

// With the pages shown every finding is drawn where it is (the cell, the terminal, the
// bus wire's run) and told as when the pages are hidden.
TEST_F(GridChecksTest, AShownGridCheckTellsTheSameFindings) {
  Checks().word = kCheckSymbolCells | kCheckTerminalCells | kCheckBusWireCells;
  for (int column = 10; column < 20; ++column) *logical::LogicalWordRef(2, column, 5) = (5 + 1) << 8 | 2 | 16;
  for (int row = 30; row < 34; ++row) *logical::LogicalWordRef(2, 40, row) = (6 + 1) << 8 | 1 | 16;
  *logical::LogicalWordRef(1, 4, 4) = 1 | 0x20000;
  *logical::LogicalWordRef(3, 4, 4) = 7 << 9;
  *logical::LogicalWordRef(1, 12, 20) = 0x10000 | (2 << 2);
  *logical::LogicalWordRef(3, 12, 20) = 2 << 3;
  ProgressOptionSet(kOptionPagesShown, 1);
  ErrorLogCapture log(drive_);
  CheckPageGrid(1);
  ProgressOptionSet(kOptionPagesShown, 0);
  const std::string text = log.Text();
  EXPECT_EQ(Count(text, "[753]"), 2) << text;
  EXPECT_EQ(Count(text, "[751]"), 1) << text;
  EXPECT_EQ(Count(text, "[752]"), 1) << text;
}

}  // namespace
