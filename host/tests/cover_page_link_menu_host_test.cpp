// The cover page's link menu: two links of the project database end side by side on
// the sample's =J01 cover page. A right-click on the two ends offers both in a menu, one
// entry each; the entry chosen is followed to its own target, on this page or in
// another field, and its target point becomes the view's reference point (kept in the
// system state the shell writes at its close).
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "cover_page_goose_input.h"
#include "golden_png.h"
#include "installation.h"
#include "sample_job_pdf.h"
#include "sample_project.h"

namespace {

namespace fs = std::filesystem;

size_t Count(const std::string& log, const std::string& what) {
  size_t n = 0;
  for (size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) ++n;
  return n;
}

// Two links of the cover page's page 1 whose points lie 1 unit apart; the first leads to
// another point of the same page, the second to page 1 of field 2 (=T01).
std::string LinksPlanted(const fs::path& root) {
  const fs::path db = root / "TarvoWin32/Projects/Mintaprojekt.All/Mintaprojekt.sqlite";
  return SampleJobCommandOutput(
      "sqlite3 '" + db.string() +
      "' \"INSERT INTO LINK (NAME, DESCRIPTION, STATE, PLANTYPE, POS_FIELD, POS_PAGE, POS_X, POS_Y, DEVICE,"
      " LINK_ID, LINK_FIELD, LINK_PAGE, LINK_X, LINK_Y) VALUES"
      " ('Kioldas', 'Q1 ki', 1, 'CURRENT-COVER', 1, 1, 100, 150, 1, 9101, 1, 1, 220, 60),"
      " ('Reteszeles', 'T01 retesz', 1, 'CURRENT-COVER', 1, 1, 101, 151, 1, 9102, 2, 1, 120, 80);"
      "SELECT COUNT(*) FROM LINK;\" 2>&1");
}

// A run that right-clicks between the two link ends and chooses `answer` in the menu.
std::string ChoiceScript(const Installation& install, const std::string& name, int answer) {
  const fs::path script = install.work() / name;
  std::ofstream(script, std::ios::binary | std::ios::trunc)
      << SampleProjectOpenSteps() << kCoverPageOneShown << "answer menu " << answer << "\n"
      << "mouse move 100.5 150.5 drawing\nwait idle\n"
         "mouse click right 100.5 150.5 drawing\nwait idle\n"
         "command 101\nwait idle\n";
  return script.string();
}

// Whether the shell's stored system state holds the point (x, y) as two doubles.
bool StatePointStored(const fs::path& root, double x, double y) {
  double point[2] = {x, y};
  std::string pattern(sizeof point, '\0');
  std::memcpy(pattern.data(), point, sizeof point);
  return FileBytes(root / "TarvoWin32/Volmark/TarvoVolmark.ini").find(pattern) != std::string::npos;
}

TEST(CoverPageLinkMenu, TwoLinkEndsOfferAMenuAndTheChosenEntryIsFollowed) {
  Installation install("VolmarkMain");
  install.MainIniSet("SpecSystem", "PLANWISE");
  const ProgramOutcome opened = install.Run(SampleProjectStepsScript(
      install, "cover_page_link_menu_open.script", std::string(kCoverPageOneShown) + "command 101\nwait idle\n"));
  ASSERT_EQ(opened.exitCode, 0) << opened.log;
  ASSERT_EQ(LinksPlanted(install.root()), "2\n");
  const fs::path otherField = install.root() / "TarvoWin32/Projects/Mintaprojekt.All/MEZO__2/Mezo.Sta";
  ASSERT_FALSE(fs::exists(otherField));

  struct Case {
    int answer;
    const char* entry;
    double x, y, elsewhereX, elsewhereY;
    bool fieldChanged;
  };
  const Case cases[] = {
      {2056, "[menu] Link 'Output' ---> Kioldas ,Q1 ki\t  (Rajzlap: 1.  X=220.0, Y=60.0) -> 2056\n", 220, 60, 120, 80,
       false},
      {2057, "[menu] Link 'Output' ---> Reteszeles ,T01 retesz\t  =T01 (Rajzlap: 1.  X=120.0, Y=80.0) -> 2057\n", 120,
       80, 220, 60, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    const ProgramOutcome run =
        install.Run(ChoiceScript(install, "cover_page_link_menu_" + std::to_string(c.answer) + ".script", c.answer));
    ASSERT_EQ(run.exitCode, 0) << run.log;
    // One menu, its entry the chosen link's text; nothing else opens.
    EXPECT_EQ(Count(run.log, "[menu]"), 1u) << run.log;
    EXPECT_NE(run.log.find(c.entry), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("[message box]"), std::string::npos) << run.log;
    EXPECT_TRUE(StatePointStored(install.root(), c.x, c.y)) << run.log;
    EXPECT_FALSE(StatePointStored(install.root(), c.elsewhereX, c.elsewhereY)) << run.log;
    // Following the link into =T01 opened that field and stored its state.
    EXPECT_EQ(fs::exists(otherField), c.fieldChanged);
  }
}

}  // namespace
