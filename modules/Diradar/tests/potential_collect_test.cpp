// The potential collection of a generated circuit page of field 1 of the sample project
// against the devices of its field data: the optical jacks of a box device joined across
// the box; a page whose stored raster is damaged, read while the analysis works.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "analysis_page_fixture.h"
#include "base/analysis_state.h"
#include "logical/logical_page_store.h"
#include "raster/wires/raster_page_check.h"
#include "segbase.h"
#include "stores/project_services.h"
#include "win32_automation.h"
#include "potentials/potential_analysis.h"
#include "stores/apparatus.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"

using namespace modulekit;

namespace {

class PotentialCollectTest : public analysis_page::AnalysisPageTest {
 protected:
  void SetUp() override {
    AnalysisPageTest::SetUp();
    savedOptions_ = CurrentProjectSettings().optionFlags;
    CurrentProjectSettings().optionFlags = 1;  // the potential database is in use
    StartPotentialAnalysis();
  }
  void TearDown() override {
    EndPotentialAnalysis();
    CurrentProjectSettings().optionFlags = savedOptions_;
    AnalysisPageTest::TearDown();
  }
  decltype(ProjectSettingsRecord{}.optionFlags) savedOptions_{};
};

// A box device 20 units wide with jacks on its left and right edges at one height and one
// on its top: the two side jacks are linked, the top one alone is not.
TEST_F(PotentialCollectTest, TheOpticalJacksOfABoxDeviceAreJoinedAcrossIt) {
  constexpr int kApparatus = 7;
  ApparatusStore& s = Apparatus();
  std::memset(&s.record, 0, sizeof s.record);
  ApparatusRecordDefaults(1, 1, 1);
  s.record.terminalCount = 3;
  std::strcpy(s.record.designation, "OPT1");
  s.terminals.placement[0].width = 20;
  s.terminals.placement[0].height = 10;
  const int16_t points[3][2] = {{-1, 5}, {32000, 5}, {10, 15}};
  const int32_t jack = 0x00020001;
  for (int q = 0; q < 3; ++q) {
    TerminalPointRecord& p = s.terminals.point[q];
    p.placement = 1;
    p.x = points[q][0];
    p.y = points[q][1];
    std::memcpy(p.connector, &jack, sizeof jack);
  }
  ASSERT_GE(ApparatusRecordWrite(1, kApparatus, 1, 1, 1), 0);
  *logical::LogicalWordRef(1, 30, 20) = 0x1 | 0x20000;
  *logical::LogicalWordRef(3, 30, 20) = static_cast<int32_t>((kApparatus << 9) | (1 << 1) | 0x400000);

  CollectPagePotentials(1);
  const PotentialAnalysisLists& l = PotentialLists();
  ASSERT_EQ(l.links.size(), 1u);
  EXPECT_STREQ(l.links[0].kind, "OPTICAL");
  const PotentialPoint& a = l.points[l.links[0].first];
  const PotentialPoint& b = l.points[l.links[0].second];
  EXPECT_DOUBLE_EQ(a.y, b.y);
  EXPECT_NEAR(std::fabs(b.x - a.x), 20.0, 1e-9);
}

// The analysis reads its pages in a worker: a stored raster that cannot be read (planes
// of the wrong size) goes to the run's error list, with no box to stop the worker, and
// the stored raster is kept rather than written over.
TEST_F(PotentialCollectTest, ADamagedStoredRasterGoesToTheErrorListWithoutABox) {
  const std::vector<uint8_t> plane(10, 0);
  ASSERT_GE(DataBaseSetSegmens(1, logical::kLogicalPageLevel, 1, 4), 0);
  for (int segment = 1; segment <= 4; ++segment)
    ASSERT_GE(DataBaseSegmensWrite(1, logical::kLogicalPageLevel, 1, segment, plane.data(), static_cast<int>(plane.size())),
              0);
  AutomationReset();
  AnalysisPageServicesInstall(true);
  ASSERT_NE(ProjectServices().modulePageHook, nullptr);
  EXPECT_EQ(ProjectServices().modulePageHook(1), 2);
  AnalysisPageServicesInstall(false);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0), -1);
  EXPECT_TRUE(Listed(kAnalysisRasterDamaged));
  EXPECT_TRUE(raster::RasterPageKept(1));
  EXPECT_EQ(ProjectServices().modulePageHook, nullptr);
}

}  // namespace
