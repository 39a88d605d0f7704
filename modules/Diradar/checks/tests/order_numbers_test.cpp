// The order numbers of terminal types and bus wires made unique and closed up, and the
// terminal type list written to the log.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../../../../modulelib/plans/tests/error_log_capture.h"
#include "tests/analysis_page_fixture.h"
#include "runs/analysis_phases.h"
#include "cp1250.h"
#include "checks/order_numbers.h"
#include "plans/error_log.h"
#include "platform_file_faults.h"
#include "segbase.h"
#include "stores/field_records.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class OrderNumbersTest : public analysis_page::AnalysisPageTest {
 protected:
  void SetUp() override {
    AnalysisPageTest::SetUp();
    std::memset(&FieldRecords().terminalTypes, 0, sizeof FieldRecords().terminalTypes);
    std::memset(&FieldRecords().busWires, 0, sizeof FieldRecords().busWires);
  }
  static std::vector<int> Types(int n) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(FieldRecords().terminalTypes.typeNumber[i]);
    return out;
  }
};

TEST_F(OrderNumbersTest, TerminalTypeNumbersAreMadeUniqueAndClosedUp) {
  const struct {
    std::vector<int> before, after;
  } cases[] = {{{1, 1, 2}, {1, 2, 3}}, {{1, 2, 5}, {1, 2, 3}}, {{3, 3, 3}, {1, 2, 3}}, {{2, 1}, {2, 1}}};
  for (const auto& c : cases) {
    std::memset(&FieldRecords().terminalTypes, 0, sizeof FieldRecords().terminalTypes);
    for (size_t i = 0; i < c.before.size(); ++i) FieldRecords().terminalTypes.typeNumber[i] = static_cast<uint8_t>(c.before[i]);
    TerminalTypeOrderRepair();
    EXPECT_EQ(Types(static_cast<int>(c.before.size())), c.after);
  }
}

// Two groups may share numbers; within one group they are duplicates; without groups in
// use every wire loses its group.
TEST_F(OrderNumbersTest, BusWireNumbersCountWithinTheirGroup) {
  BusWireRecord& b = FieldRecords().busWires;
  b.groupOrder[0] = 1;
  b.groupOrder[1] = 2;
  const int groups[4] = {1, 1, 2, 2}, orders[4] = {1, 1, 1, 2};
  for (int w = 0; w < 4; ++w) {
    b.group[w] = static_cast<uint8_t>(groups[w]);
    b.order[w] = static_cast<uint8_t>(orders[w]);
  }
  BusWireOrderRepair();
  EXPECT_EQ(b.order[0], 1);
  EXPECT_EQ(b.order[1], 2);
  EXPECT_EQ(b.order[2], 1) << "a number of another group is no duplicate";
  EXPECT_EQ(b.order[3], 2);
  std::memset(b.groupOrder, 0, sizeof b.groupOrder);
  BusWireOrderRepair();
  for (int w = 0; w < 4; ++w) EXPECT_EQ(b.group[w], 0) << w;
}

TEST_F(OrderNumbersTest, ATypeWithoutCatalogueElementIsListedSo) {
  ErrorLogCapture log(drive_);
  TerminalTypesRecord& t = FieldRecords().terminalTypes;
  t.typeNumber[0] = 1;
  t.catalogueId1[0] = -1;
  t.typeNumber[1] = 2;
  t.catalogueId1[1] = 4;
  t.catalogueId2[1] = -1;
  std::strcpy(t.name[1], "UK 5");
  ErrorListAddMessage(812, -1, 0, 0);  // as the field check reports the list after its finding
  ReportTerminalTypeOrder(551);
  const std::string text = log.Text();
  EXPECT_NE(text.find("[ 1.] ---> ( 1.) : "), std::string::npos) << text;
  EXPECT_NE(text.find("Nincs tipusa....."), std::string::npos) << text;
  EXPECT_NE(text.find("UK 5"), std::string::npos) << text;
  EXPECT_NE(text.find("Nincs......."), std::string::npos) << text;
}

// The analysis steps of the order checks: a repeated or a too high terminal type number,
// and two bus wires of one number in one group, are findings; after a finding the list
// is logged before and after the repair.
TEST_F(OrderNumbersTest, TheOrderCheckStepsFindRepeatsAndGapsAndTheRepairIsLogged) {
  const struct {
    std::vector<int> types;
    int32_t found;
  } cases[] = {{{1, 1, 2}, 1}, {{1, 2, 5}, 1}, {{2, 1, 3}, 0}, {{}, 0}};
  for (const auto& c : cases) {
    std::memset(&FieldRecords().terminalTypes, 0, sizeof FieldRecords().terminalTypes);
    for (size_t i = 0; i < c.types.size(); ++i) FieldRecords().terminalTypes.typeNumber[i] = static_cast<uint8_t>(c.types[i]);
    EXPECT_EQ(AnalysisStepCall(kStepColumnOrderCheck), c.found) << c.types.size();
  }
  BusWireRecord& b = FieldRecords().busWires;
  b.groupOrder[0] = 1;
  b.group[0] = b.group[1] = b.group[2] = 1;
  b.order[0] = 1;
  b.order[1] = 2;
  b.order[2] = 3;
  EXPECT_EQ(AnalysisStepCall(kStepSequenceNumbersCheck), 0);
  b.order[2] = 2;
  EXPECT_EQ(AnalysisStepCall(kStepSequenceNumbersCheck), 1);

  std::memset(&FieldRecords().terminalTypes, 0, sizeof FieldRecords().terminalTypes);
  FieldRecords().terminalTypes.typeNumber[0] = FieldRecords().terminalTypes.typeNumber[1] = 1;
  ErrorLogCapture log(drive_);
  ErrorListAddMessage(812, -1, 0, 0);
  OrderNumbersReportRepair(false);
  EXPECT_EQ(Types(2), (std::vector<int>{1, 2}));
  EXPECT_EQ(AnalysisStepCall(kStepColumnOrderCheck), 0) << "repaired";
  const std::string text = log.Text();
  EXPECT_NE(text.find("[ 2.] ---> ( 1.) : "), std::string::npos) << "before: " << text;
  EXPECT_NE(text.find("[ 2.] ---> ( 2.) : "), std::string::npos) << "after: " << text;
}

// A repair the field's database will not take is an error of the run, and the list
// logged after it shows the numbers the field still holds.
TEST_F(OrderNumbersTest, ARepairThatCannotBeStoredIsAnErrorAndKeepsTheStoredNumbers) {
  std::memset(&FieldRecords().terminalTypes, 0, sizeof FieldRecords().terminalTypes);
  std::memcpy(FieldRecords().terminalTypes.version, "V10.0", 6);
  FieldRecords().terminalTypes.typeNumber[0] = FieldRecords().terminalTypes.typeNumber[1] = 1;
  ASSERT_EQ(TerminalTypesWrite(), 0);
  // The fault reaches the handles opened after it: the field database is opened anew;
  // the record (5 KB) is the first thing past the allowance.
  DataBaseUnitClose(1);
  PlatformFileFaultSet("MEZO__1/Mezo.Dat", ERROR_DISK_FULL, 4096);
  ASSERT_GE(DataBaseUnitOpen(1, "C:\\Data\\Mintaprojekt.All\\MEZO__1\\Mezo.Dat", 1), 0);
  ErrorLogCapture log(drive_);
  const int32_t errors = ModuleEll() ? ModuleEll()->RunErrorCount : 0;
  ErrorListAddMessage(812, -1, 0, 0);
  OrderNumbersReportRepair(false);
  PlatformFileFaultSet(nullptr, 0, 0);
  // A line without a message number: the whole log is read.
  std::ifstream in(drive_.Linux("io_test.log"), std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::string text = cp1250::ToUtf8(bytes);
  EXPECT_NE(text.find("sorszámai nem írhatók vissza a mező adatbázisába"), std::string::npos) << text;
  EXPECT_EQ(Types(2), (std::vector<int>{1, 1})) << "the numbers the field holds";
  if (ModuleEll()) {
    EXPECT_GT(ModuleEll()->RunErrorCount, errors);
  }
  DataBaseUnitClose(1);
  ASSERT_GE(DataBaseUnitOpen(1, "C:\\Data\\Mintaprojekt.All\\MEZO__1\\Mezo.Dat", 1), 0);
}

}  // namespace
