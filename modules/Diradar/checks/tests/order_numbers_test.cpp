// The order numbers of terminal types and bus wires made unique and closed up, and the
// terminal type list written to the log.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../../../../modulelib/plans/tests/error_log_capture.h"
#include "../../tests/analysis_page_fixture.h"
#include "analysis_phases.h"
#include "checks/order_numbers.h"
#include "plans/error_log.h"
#include "stores/field_records.h"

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

}  // namespace
