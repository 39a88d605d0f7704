// What one run of the BELIX export worker does by its job letter and the jobs ticked,
// its progress total, and the preview's view steps.
#include <gtest/gtest.h>

#include "belix/belix_dialog.h"
#include "base/belix_settings.h"
#include "belix/belix_worker.h"
#include "frame/previews.h"

using namespace modulekit;

namespace {

TEST(BelixJobs, TheJobLetterAndTheTickedJobsGiveWhatARunDoes) {
  struct Case {
    char job;
    int32_t planCheck, onePage, writeXml;
    bool loadCheck, compile, exportXml;
  } cases[] = {
      {'d', 1, 1, 1, true, true, true},
      {'d', 0, 0, 0, false, false, false},
      {'d', 1, 0, 0, true, false, false},
      {'d', 0, 1, 0, false, true, false},
      // An export always loads and checks the pages first.
      {'d', 0, 0, 1, true, false, true},
      {'e', 0, 0, 0, true, false, false},
      // The compilation alone does not check the pages.
      {'f', 1, 1, 1, false, true, false},
      {'g', 0, 0, 0, true, false, true},
      {'g', 1, 1, 1, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.job << c.planCheck << c.onePage << c.writeXml);
    BelixSettings().PlanCheck = c.planCheck;
    BelixSettings().MadeOnePage = c.onePage;
    BelixSettings().WriteXML = c.writeXml;
    const BelixJobSwitches jobs = BelixJobSwitchesOf(c.job);
    EXPECT_EQ(jobs.loadCheck, c.loadCheck);
    EXPECT_EQ(jobs.compile, c.compile);
    EXPECT_EQ(jobs.exportXml, c.exportXml);
  }
  BelixSettings() = BelixXmlSettings{};
}

TEST(BelixJobs, TheProgressTotalCountsEveryStepOfTheJobs) {
  // Per page: a buffer and four for the load, eight for the check, sixteen for the
  // compilation and one for the release; twelve more for the compilation, three for the
  // export.
  EXPECT_EQ(BelixJobTotal({true, true, true}, 3), 15 + 24 + 48 + 12 + 3 + 3);
  EXPECT_EQ(BelixJobTotal({true, false, true}, 2), 10 + 16 + 2 + 3);
  EXPECT_EQ(BelixJobTotal({false, true, false}, 1), 5 + 28 + 1);
  EXPECT_EQ(BelixJobTotal({true, true, true}, 0), 12 + 3);
  EXPECT_EQ(BelixJobTotal({false, false, false}, 4), 0);
}

TEST(BelixPreview, ZoomKeepsTheCentreAndPanMovesByHalfTheView) {
  struct Case {
    int32_t command;
    double view[4];
  } cases[] = {
      {29004, {20, 20, 80, 60}},        // 60 x 40 in by 1.5 around (50, 40)
      {29005, {-25, -20, 125, 100}},    // out by 1.5
      {29250, {0, 40, 100, 120}},       // up by half the height
      {29256, {0, -40, 100, 40}},
      {29252, {-50, 0, 50, 80}},        // left by half the width
      {29254, {50, 0, 150, 80}},
      {1007, {0, 0, 100, 80}},          // not a view step
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    double view[4] = {0, 0, 100, 80};
    if (c.command == 29004) {
      view[0] = 5;
      view[1] = 10;
      view[2] = 95;
      view[3] = 70;
    }
    PreviewViewStep(view, c.command);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(view[i], c.view[i], 1e-9) << i;
  }
}

}  // namespace
