// The IEC 61850 link phase of the plan analysis on the LINK rows the cover page module
// writes: on the sample's =J01 cover page a GOOSE input bound to F1's Op.general is
// placed and saved, which writes its LINK row; the analysis of =J01's page connections
// (the link phase rides with them) then keeps the row in step with where the input is
// drawn, and writes the row of an element that has lost its own. What the runs leave is
// read back with the sqlite3 shell.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "cover_page_goose_input.h"
#include "drawing_records.h"
#include "golden_png.h"
#include "installation.h"
#include "plan_analysis_runs.h"
#include "sample_job_pdf.h"
#include "sample_project.h"

namespace {

namespace fs = std::filesystem;

std::string Sql(const fs::path& database, const std::string& statement) {
  return SampleJobCommandOutput("sqlite3 '" + database.string() + "' \"" + statement + "\" 2>&1");
}

// The phases the run leaves ticked: the page and field connections alone (1711), with
// which the link phase goes.
constexpr char kPageConnectionsOnly[] =
    "click 1709 click 1713 click 1715 click 1717 click 1719 click 1721 click 1723 click 1725 click 1726";

constexpr char kRowColumns[] =
    "SELECT ID, PLANTYPE, STATE, POS_FIELD, POS_PAGE, POS_X, POS_Y, DEVICE, LINK_FIELD, LINK_PAGE,"
    " printf('%.1f', LINK_X), printf('%.1f', LINK_Y) FROM LINK;";

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

// The LINK row's columns of the element's link end on =J01's first cover page.
std::string LinkEnd(const BooleanOnPage& b) { return "1|1|" + Number(b.linkX) + "|" + Number(b.linkY); }

// The designer places a GOOSE input on =J01's cover page; its LINK row is written. The
// subscribed input then moves on its circuit page (its drawn place in the project
// database changes), and =J01's page connection analysis brings the row and the input's
// link point to the new place: the same row, updated, not a new one. Once the row is gone,
// the next run writes it again from the element.
TEST(PlanAnalysisLinks, TheLinkPhaseUpdatesTheRowOfAMovedInputAndWritesTheRowOfAnElementWithout) {
  Installation install("VolmarkMain");
  install.MainIniSet("SpecSystem", "PLANWISE");
  const fs::path project = install.root() / "TarvoWin32/Projects/Mintaprojekt.All";
  const fs::path database = project / "Mintaprojekt.sqlite";
  const fs::path coverPage = install.root() / kCoverPageOne;
  const std::string placing =
      SampleProjectStepsScript(install, "links_place.script", std::string(kCoverPageOneShown) + kGooseInputBound);
  ASSERT_EQ(GooseInputSubscribed(install.root()), "1\n");
  const ProgramOutcome placed = install.Run(placing);
  ASSERT_EQ(placed.exitCode, 0) << placed.log;
  const BooleanOnPage input = BooleanOf(coverPage);
  ASSERT_TRUE(input.found) << placed.log;
  // The row the placement wrote: the input's link end on the cover page, and the place
  // where its subscription is drawn.
  ASSERT_EQ(Sql(database, kRowColumns), "1|CURRENT-COVER|0|1|1|30.0|40.0|1|" + LinkEnd(input) + "\n") << placed.log;
  ASSERT_EQ(input.linkedField, 1);
  ASSERT_EQ(input.linkedPage, 1);
  EXPECT_EQ(input.linkedX, 30.0);
  EXPECT_EQ(input.linkedY, 40.0);
  const std::string linkId = Sql(database, "SELECT LINK_ID FROM LINK;");

  // The subscribed input is drawn elsewhere on its circuit page now.
  ASSERT_EQ(Sql(database, "UPDATE IEC61850_INPUT SET POS_X=60, POS_Y=80 WHERE ID=1; SELECT changes();"), "1\n");
  const std::string coverBefore = FileBytes(coverPage);
  const ProgramOutcome first =
      install.Run(LaterRunScript(install, "links_1.script", 1, TickedPhasesRun(kPageConnectionsOnly)));
  ASSERT_EQ(first.exitCode, 0) << first.log;
  for (const char* fault : {"Segbase ERROR", "LoadLibrary ERROR", "Logical Link Creation/update Error", "[message box]"})
    EXPECT_EQ(first.log.find(fault), std::string::npos) << fault << first.log;
  // The input's Connect block rewritten with the new point and its page saved; drawn anew
  // with its plan text, the input ends its link further left.
  EXPECT_NE(FileBytes(coverPage), coverBefore) << first.log;
  const BooleanOnPage moved = BooleanOf(coverPage);
  ASSERT_TRUE(moved.found) << first.log;
  EXPECT_EQ(moved.linkedField, 1);
  EXPECT_EQ(moved.linkedPage, 1);
  EXPECT_EQ(moved.linkedX, 60.0);
  EXPECT_EQ(moved.linkedY, 80.0);
  EXPECT_NE(Number(moved.linkX), Number(input.linkX));
  EXPECT_EQ(Number(moved.linkY), Number(input.linkY));
  // The same row, updated: its linked point moved, and its link end where the input now
  // ends its link.
  EXPECT_EQ(Sql(database, kRowColumns), "1|CURRENT-COVER|0|1|1|60.0|80.0|1|" + LinkEnd(moved) + "\n") << first.log;
  EXPECT_EQ(Sql(database, "SELECT LINK_ID FROM LINK;"), linkId);

  // The row is lost; the next run writes the input's row again from the element, which
  // is up to date: its page is left as it was.
  const std::string coverAfter = FileBytes(coverPage);
  ASSERT_EQ(Sql(database, "DELETE FROM LINK; SELECT COUNT(*) FROM LINK;"), "0\n");
  const ProgramOutcome second =
      install.Run(LaterRunScript(install, "links_2.script", 1, TickedPhasesRun(kPageConnectionsOnly)));
  ASSERT_EQ(second.exitCode, 0) << second.log;
  EXPECT_EQ(second.log.find("Logical Link Creation/update Error"), std::string::npos) << second.log;
  EXPECT_EQ(Sql(database,
                "SELECT PLANTYPE, STATE, POS_FIELD, POS_PAGE, POS_X, POS_Y, DEVICE, LINK_FIELD, LINK_PAGE,"
                " printf('%.1f', LINK_X), printf('%.1f', LINK_Y) FROM LINK;"),
            "CURRENT-COVER|0|1|1|60.0|80.0|1|" + LinkEnd(moved) + "\n")
      << second.log;
  EXPECT_EQ(Sql(database, "SELECT LINK_ID FROM LINK;"), linkId);
  EXPECT_EQ(FileBytes(coverPage), coverAfter);
}

}  // namespace
