// The summary vector takes the cables to buy with the length in force, and the
// catalogue check reports the rows of one catalogue entry whose texts no longer match.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "../../plans/tests/error_log_capture.h"
#include "cablelists/cable_list.h"
#include "cablelists/cable_list_collect.h"
#include "cablelists/cable_list_output.h"
#include "cablelists/cable_list_settings.h"
#include "frame/worker.h"

using namespace modulekit;

namespace {

ManufacturerReference Named(const char* name) {
  ManufacturerReference r{};
  std::snprintf(r.Name, sizeof r.Name, "%s", name);
  return r;
}

cablelists::CableListRecord& Row(uint8_t cost, int16_t entry, const char* catalogue, double length) {
  cablelists::CableListRecord& r = *cablelists::CableListAppend();
  std::strcpy(r.fieldText, "=E01");
  r.costCode = cost;
  r.catalogueEntry = entry;
  r.catalogue = Named(catalogue);
  r.length = length;
  std::strcpy(r.type, "NYY-J");
  std::strcpy(r.construction, "3x1,5");
  return r;
}

class CableListSummaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cablelists::CableListMemoryFree();
    cablelists::CableListSet() = cablelists::CableListSetDefaults();
    WorkerKeepRunningSet(1);
    log_ = std::make_unique<ErrorLogCapture>(drive_);
  }
  void TearDown() override {
    log_.reset();
    cablelists::SummaryVector().clear();
    cablelists::CableListMemoryFree();
  }
  TempDrive drive_;
  std::unique_ptr<ErrorLogCapture> log_;
};

TEST_F(CableListSummaryTest, OnlyCablesToBuyEnterTheSummaryWithTheLengthInForce) {
  for (uint8_t cost : {0, 1, 2, 3, 4}) Row(cost, 5, "DB1", 10 + cost);
  Row(0, 0, "DB1", 50);                         // no catalogue entry
  Row(0, 5, "DB1", 60).lengthFlags = 1;          // the path length is in force
  cablelists::CableListRow(6).pathLength = 7.5;
  std::strcpy(Row(0, 5, "DB1", 80).fieldText, cablelists::ErrorRowMarker());
  EXPECT_EQ(cablelists::CableSummaryCollect(), 0);
  std::vector<double> lengths;
  for (const cablelists::SummaryVectorEntry& e : cablelists::SummaryVector()) lengths.push_back(e.length);
  EXPECT_EQ(lengths, (std::vector<double>{10, 14, 7.5}));
  int32_t count = 0;
  double total = 0;
  EXPECT_EQ(cablelists::SummaryVectorMatch(5, Named("DB1"), &count, &total), 1);
  EXPECT_EQ(count, 6);
  EXPECT_DOUBLE_EQ(total, 31.5);
  EXPECT_EQ(cablelists::SummaryVectorMatch(5, Named("DB2"), &count, &total), 0);
  EXPECT_EQ(count, 0);
}

TEST_F(CableListSummaryTest, TheCatalogueCheckReportsOnlyRowsOfThatDatabaseAndEntry) {
  Row(0, 5, "DB1", 1);                                    // matches
  std::strcpy(Row(0, 5, "DB1", 1).construction, "3x2,5");  // differs: reported
  std::strcpy(Row(0, 5, "DB2", 1).type, "JB-YY");         // another database
  std::strcpy(Row(0, 6, "DB1", 1).type, "JB-YY");         // another entry
  cablelists::CableListCatalogueCheck(5, "NYY-J", "3x1,5", Named("DB1"));
  const std::vector<std::string> lines = log_->Lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "[789]"), 1) << log_->Text();
  EXPECT_NE(log_->Text().find("NYY-J - 3x2,5"), std::string::npos) << log_->Text();
}

}  // namespace
