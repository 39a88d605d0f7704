// A function wire of the sample's =J01 cover page continued on a second cover page of
// the field, as a designer does it through the cover page module's menu: the field's
// list gets the kind "Kioldás" (14627); a new page (1001) gets a short wire of that kind;
// back on the first page (13004) the wire runs from Q1's line of the contents to F1's;
// the page connect command (14639) at its end beside F1 chooses "partner on a chosen
// page" in its dialog, the second page in the target page dialog, and the partner is
// picked at the end of the second page's wire. Each stored page holds one connect, and
// the two point at each other: page, place and number.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "cover_page_connects.h"
#include "cover_page_goose_input.h"
#include "installation.h"
#include "run_program.h"
#include "sample_project.h"

namespace {

namespace fs = std::filesystem;

const fs::path kField = "TarvoWin32/Projects/Mintaprojekt.All/MEZO__1";

TEST(CoverPageConnectOtherPage, APageConnectsPartnerOnTheSecondCoverPagePointsBack) {
  Installation install("VolmarkMain");
  install.MainIniSet("SpecSystem", "PLANWISE");
  const ContentsWire wire = Q1ToF1Wire(install.root());
  ASSERT_TRUE(wire.found);
  // The second page's wire: left to right, its last point the partner's end.
  const double left = 100, right = 160, row = 150;
  std::string steps =
      std::string(kCoverPageOneShown) + kTripKindListed +
      "command 1001\nwait idle\n"
      "command 14628\nwait idle\n";
  steps += Click(left, row) + Click(right, row) + Click(right, row);
  steps += "key escape\nwait idle\ncommand 1003\nwait idle\n"
           "command 13004\nwait idle\n"
           "command 14628\nwait idle\n";
  steps += wire.clicks;
  steps += "key escape\nwait idle\n"
           "answer dialog MadeOperatePageConncet_Box click 32102 click 1823\n"
           "answer dialog SetPageConnect_Box rows 1652 2 select 1652 1 click 1\n"
           "command 14639\nwait idle\n";
  steps += Click(wire.f1x, wire.f1y);  // the end beside F1: the dialogs, then the second page
  steps += Click(right, row);     // the partner at the end of the second page's wire
  steps += "key escape\nwait idle\n"
           "command 1003\nwait idle\n"
           "command 101\nwait idle\n";
  const ProgramOutcome run = install.Run(SampleProjectStepsScript(install, "cover_page_connect_other_page.script", steps));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("LoadLibrary ERROR"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  EXPECT_EQ(LogCount(run.log, "[dialog] SetPageConnect_Box"), 1u) << run.log;
  EXPECT_EQ(run.log.find("[beep]"), std::string::npos) << run.log;

  const fs::path first = install.root() / kField / "AramElso_1.Grf", second = install.root() / kField / "AramElso_2.Grf";
  ASSERT_TRUE(fs::exists(second)) << run.log;
  const std::vector<Connect> a = Connects(first), b = Connects(second);
  ASSERT_EQ(a.size(), 1u) << ConnectsText(a) << run.log;
  ASSERT_EQ(b.size(), 1u) << ConnectsText(b) << run.log;
  EXPECT_EQ(a[0].kind, 1);
  EXPECT_EQ(b[0].kind, 1);
  EXPECT_GT(a[0].own, 0);
  EXPECT_NE(a[0].own, b[0].own);
  EXPECT_EQ(a[0].target, b[0].own);
  EXPECT_EQ(b[0].target, a[0].own);
  EXPECT_EQ(a[0].targetPage, 2) << ConnectsText(a);
  EXPECT_EQ(b[0].targetPage, 1) << ConnectsText(b);
  EXPECT_NEAR(a[0].targetX, b[0].x, 1e-3);
  EXPECT_NEAR(a[0].targetY, b[0].y, 1e-3);
  EXPECT_NEAR(b[0].targetX, a[0].x, 1e-3);
  EXPECT_NEAR(b[0].targetY, a[0].y, 1e-3);
  // Each connect stands at the end of its page's wire.
  const auto firstWires = FunctionWires(first), secondWires = FunctionWires(second);
  ASSERT_EQ(firstWires.size(), 1u);
  ASSERT_EQ(secondWires.size(), 1u);
  const auto& end = firstWires[0].back();
  const auto& partnerEnd = secondWires[0].back();
  EXPECT_LT(std::hypot(a[0].x - end.first, a[0].y - end.second), 1e-6);
  EXPECT_LT(std::hypot(b[0].x - partnerEnd.first, b[0].y - partnerEnd.second), 1e-6);
}

}  // namespace
