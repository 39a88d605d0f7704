// The cover page's drawing window follows a linked logic input: on the sample's =J01
// cover page a GOOSE input bound to F1's Op.general is placed and saved; in the next run
// a right-click on its link end follows the link (no floating menu opens), while a
// right-click where no end lies opens the menu.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "cover_page_goose_input.h"
#include "drawing_records.h"
#include "golden_png.h"
#include "installation.h"
#include "sample_project.h"

namespace {

namespace fs = std::filesystem;

size_t Count(const std::string& log, const std::string& what) {
  size_t n = 0;
  for (size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) ++n;
  return n;
}

TEST(CoverPageLinkNavigation, ARightClickOnALinkedInputFollowsItAndElsewhereOpensTheMenu) {
  Installation install("VolmarkMain");
  install.MainIniSet("SpecSystem", "PLANWISE");
  const std::string placing = SampleProjectStepsScript(install, "cover_page_link_place.script",
                                                        std::string(kCoverPageOneShown) + kGooseInputBound);
  ASSERT_EQ(GooseInputSubscribed(install.root()), "1\n");
  const ProgramOutcome placed = install.Run(placing);
  ASSERT_EQ(placed.exitCode, 0) << placed.log;
  const BooleanOnPage input = BooleanOf(install.root() / kCoverPageOne);
  ASSERT_TRUE(input.found) << placed.log;
  const double x = input.linkX, y = input.linkY;

  const std::string at = std::to_string(x) + " " + std::to_string(y) + " drawing\n";
  const fs::path following = install.work() / "cover_page_link_follow.script";
  std::ofstream(following, std::ios::binary | std::ios::trunc)
      << SampleProjectOpenSteps() << kCoverPageOneShown
      << "mouse move " << at << "wait idle\n"
      << "mouse click right " << at << "wait idle\n"
      << "command 101\n"
         "wait idle\n";
  const ProgramOutcome followed = install.Run(following.string());
  ASSERT_EQ(followed.exitCode, 0) << followed.log;
  EXPECT_EQ(Count(followed.log, "[menu]"), 0u) << "the link was followed\n" << followed.log;

  const fs::path elsewhere = install.work() / "cover_page_link_elsewhere.script";
  std::ofstream(elsewhere, std::ios::binary | std::ios::trunc)
      << SampleProjectOpenSteps() << kCoverPageOneShown
      << "mouse click right " << x + 80 << " " << y - 40 << " drawing\n"
      << "wait idle\n"
         "command 101\n"
         "wait idle\n";
  const ProgramOutcome opened = install.Run(elsewhere.string());
  ASSERT_EQ(opened.exitCode, 0) << opened.log;
  EXPECT_EQ(Count(opened.log, "[menu]"), 1u) << opened.log;
}

}  // namespace
