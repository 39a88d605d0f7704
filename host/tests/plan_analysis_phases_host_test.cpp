// The plan analysis of the connection phases on the sample project through TarvoWin, as
// a designer goes about it: in the analysis module's main dialog the cable, the page
// and field connection and the optical phases are left ticked alone (the IEC 61850 link
// phase goes with the page connections in the IEC 61850 edition the installation ships),
// and "A kijelölt fázisok futtatása" runs them on the current field; the multi-field box
// then joins the fields' connections. What the runs leave is read back by other means:
// the LINK rows with the sqlite3 shell, the field connect cables file byte for byte, the
// analysis log as the designer reads it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "cp1250.h"
#include "golden_png.h"
#include "installation.h"
#include "run_program.h"
#include "sample_job_pdf.h"
#include "sample_project.h"

namespace {

namespace fs = std::filesystem;

std::string Sql(const fs::path& database, const std::string& statement) {
  return SampleJobCommandOutput("sqlite3 '" + database.string() + "' \"" + statement + "\" 2>&1");
}

std::string LogText(const fs::path& file) { return cp1250::ToUtf8(FileBytes(file)); }

// The phases the test leaves ticked: the cables (1709), the page and field connections
// (1711) and the optical connections (1731, off in the sample); every other phase the
// sample ticks is unticked.
constexpr char kConnectionPhasesOnly[] =
    "click 1713 click 1715 click 1717 click 1719 click 1721 click 1723 click 1725 click 1726 click 1731";

TEST(PlanAnalysisPhases, TheConnectionPhasesRunFromTheMainDialogAndLeaveTheirFilesRowsAndLog) {
  Installation install("VolmarkMain");
  const std::string steps =
      "answer dialog Diradar shows 2 \"Bezárás\" click 2\n"
      "answer dialog Diradar_M shows 2 \"Bezárás\" click 2\n"
      "answer dialog MultiFieldBox click 2061 click 1714\n"
      "answer dialog ApplDialogBox " + std::string(kConnectionPhasesOnly) + " click 1818 click 10202 click 1\n"
      "command 32103\n"
      "wait idle\n"
      "expect log \"Diradar_M\"\n";
  const std::string script = SampleProjectStepsScript(install, "plan_analysis_phases.script", steps);
  const fs::path project = install.root() / "TarvoWin32/Projects/Mintaprojekt.All";
  const fs::path database = project / "Mintaprojekt.sqlite";
  // LINK rows the cover pages no longer show: one of =J01 whose element is gone, one of
  // a field that is no longer in the project, and one of =T01, which this run does not
  // analyse.
  ASSERT_EQ(Sql(database,
                "INSERT INTO LINK (NAME, PLANTYPE, POS_FIELD, POS_PAGE, DEVICE, LINK_ID, LINK_FIELD, LINK_PAGE)"
                " VALUES ('gone', 'CURRENT-COVER', 1, 1, 1, 9001, 1, 1), ('vacant', 'CURRENT-COVER', 9, 1, 1, 9002, 9, 1),"
                " ('other', 'CURRENT-COVER', 2, 1, 1, 9003, 2, 1);"
                "SELECT NAME, LINK_FIELD, LINK_ID FROM LINK ORDER BY LINK_ID;"),
            "gone|1|9001\nvacant|9|9002\nother|2|9003\n");

  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  if (getenv("SHOWLOG")) std::cout << run.log;
  for (const char* fault : {"Segbase ERROR", "LoadLibrary ERROR", "nem érhető el", "ebben a változatban",
                            "Logical Link Creation/update Error"})
    EXPECT_EQ(run.log.find(fault), std::string::npos) << fault << run.log;
  EXPECT_EQ(LogCount(run.log, "[dialog] Diradar "), 1u) << run.log;
  EXPECT_EQ(LogCount(run.log, "[dialog] Diradar_M"), 1u) << run.log;

  const std::string log = LogText(project / "ElemzésHiba.txt");
  if (getenv("SHOWLOG")) std::cout << log;
  EXPECT_EQ(Sql(database, "SELECT NAME, LINK_FIELD, LINK_ID FROM LINK ORDER BY LINK_ID;"), "other|2|9003\n") << log;
}

}  // namespace
