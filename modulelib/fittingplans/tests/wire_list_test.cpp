// The circuit wire list store of a place: the groups of rows whose bus wire is known only
// by name, and the store's limit with its one report.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../../plans/tests/error_log_capture.h"
#include "../model/wire_list.h"
#include "fitting_fixture.h"
#include "stores/field_records.h"

using namespace modulekit;

namespace {

using namespace fitting_test;

class WireListTest : public FittingFieldTest {};

// A name that is a bus wire in use takes that bus wire's index; the other names get one
// new group each in the order they first appear, shared by every row of that name.
TEST_F(WireListTest, RowsKnownByNameAreGroupedByTheirBusWire) {
  BusWireRecord& bus = FieldRecords().busWires;
  Put(bus.name[7], sizeof bus.name[7], "L1");
  bus.order[7] = 1;
  Put(bus.name[9], sizeof bus.name[9], "X2");
  bus.order[9] = 0;  // not in use: its name does not count
  fittingplans::WireListStart(true);
  struct Row {
    int32_t group;
    const char* name;
  };
  const Row rows[] = {{255, "X1"}, {255, "L1"}, {255, "X2"}, {3, "X1"}, {255, "X1"}, {255, "X2"}};
  for (const Row& r : rows) fittingplans::AppendCableWireListRow(1, "W1", 1, r.group, r.name);
  fittingplans::WireListResolveGroups();
  std::vector<int32_t> groups;
  for (const fittingplans::WireListRow& r : fittingplans::WireList().rows) groups.push_back(r.group);
  EXPECT_EQ(groups, (std::vector<int32_t>{256, 7, 257, 3, 256, 257}));
  fittingplans::WireListRelease();
}

// The store holds 8191 rows; the first that does not fit is reported once a start, and
// nothing is collected while the list is not started with its flag.
TEST_F(WireListTest, AFullStoreReportsOnceAndAnInactiveListTakesNothing) {
  ErrorLogCapture log(drive_);
  fittingplans::WireListStart(false);
  fittingplans::AppendBusWireListRow(8, 255, 0, "L1");
  EXPECT_TRUE(fittingplans::WireList().rows.empty());
  fittingplans::WireListStart(true);
  for (int i = 0; i < fittingplans::kWireListRowsMaximum + 3; ++i) fittingplans::AppendBusWireListRow(8, 255, 0, "L1");
  EXPECT_EQ(fittingplans::WireList().rows.size(), static_cast<size_t>(fittingplans::kWireListRowsMaximum));
  const std::vector<std::string> lines = log.Lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "[504]"), 1) << log.Text();
  fittingplans::WireListRelease();
}

}  // namespace
