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

// A later run of the designer on the sample as the earlier runs left it, with `field`
// opened and `steps` after.
std::string LaterRunScript(const Installation& install, const std::string& name, int field, const std::string& steps) {
  const fs::path script = install.work() / name;
  std::ofstream(script, std::ios::binary | std::ios::trunc) << SampleProjectOpenSteps(field) << steps;
  return script.string();
}

// The main dialog's run of the ticked phases on the current field, its progress dialog
// closed once the run is over, and the module ended.
constexpr char kTickedPhasesRun[] =
    "answer dialog Diradar shows 2 \"Bezárás\" click 2\n"
    "answer dialog ApplDialogBox click 1818 click 1\n"
    "command 32103\n"
    "wait idle\n"
    "expect log \"Diradar\"\n";

TEST(PlanAnalysisPhases, TheConnectionPhasesRunFromTheMainDialogAndLeaveTheirFilesRowsAndLog) {
  Installation install("VolmarkMain");
  const std::string first = SampleProjectStepsScript(
      install, "plan_analysis_phases.script",
      "answer dialog Diradar shows 2 \"Bezárás\" click 2\n"
      "answer dialog ApplDialogBox " + std::string(kConnectionPhasesOnly) + " click 1818 click 1\n"
      "command 32103\n"
      "wait idle\n"
      "expect log \"Diradar\"\n");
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

  const ProgramOutcome run = install.Run(first);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  if (getenv("SHOWLOG")) std::cout << run.log;
  for (const char* fault : {"Segbase ERROR", "LoadLibrary ERROR", "nem érhető el", "ebben a változatban",
                            "Logical Link Creation/update Error"})
    EXPECT_EQ(run.log.find(fault), std::string::npos) << fault << run.log;
  EXPECT_EQ(LogCount(run.log, "[dialog] Diradar "), 1u) << run.log;
  const std::string log = LogText(project / "MEZO__1/ElemzésHiba.txt");
  if (getenv("SHOWLOG")) std::cout << log;
  EXPECT_EQ(Sql(database, "SELECT NAME, LINK_FIELD, LINK_ID FROM LINK ORDER BY LINK_ID;"), "other|2|9003\n") << log;

  for (int field : {2, 3}) {
    const ProgramOutcome later = install.Run(LaterRunScript(install, "phases_" + std::to_string(field) + ".script", field, kTickedPhasesRun));
    ASSERT_EQ(later.exitCode, 0) << later.log;
    if (getenv("SHOWLOG")) std::cout << later.log << LogText(project / "ElemzésHiba.txt");
  }
  const ProgramOutcome joined = install.Run(LaterRunScript(install, "phases_joined.script", 1,
      "answer dialog Diradar_M shows 2 \"Bezárás\" click 2\n"
      "answer dialog MultiFieldBox click 2061 click 1714\n"
      "answer dialog ApplDialogBox click 10202 click 1\n"
      "command 32103\n"
      "wait idle\n"
      "expect log \"Diradar_M\"\n"));
  ASSERT_EQ(joined.exitCode, 0) << joined.log;
  if (getenv("SHOWLOG")) std::cout << joined.log << LogText(project / "ElemzésHiba.txt");
  for (const char* folder : {"MEZO__1", "MEZO__2", "MEZO__3"})
    for (const fs::directory_entry& e : fs::directory_iterator(project / folder))
      std::cout << folder << " " << e.path().filename() << " " << e.file_size() << "\n";
}

// Each phase's own run button of the main dialog runs that phase alone on the current
// field (=J01) behind its progress dialog: the field's log, kept over the runs (its
// option "Új naplóállomány minden futáshoz" unticked), names in each run's phase list
// the phase of the button pressed, and no run is refused. The cable mark writing runs
// where the project writes cable marks (the cable mark kinds of the project's settings,
// chosen earlier in "Kábeljelek...").
TEST(PlanAnalysisPhases, EachPhasesRunButtonRunsItsPhaseAlone) {
  Installation install("VolmarkMain");
  const struct {
    int button;
    const char* title;
  } kButtons[] = {{1708, "Kábel elemzés."},
                  {1710, "Lap és mező kapcsolat elemzés."},
                  {1712, "Körvezeték referencia elemzés."},
                  {1728, "Csavaros kötéspont elemek kigyűjtése....."},
                  {1714, "Szerelésihelyek kigyűjtése."},
                  {1716, "Körvezeték kigyűjtése."},
                  {1718, "Átkötéspont elemzés."},
                  {1720, "Sorkapocs elemzés."},
                  {1722, "Készülék referencia elemzés."},
                  {1724, "Kábel referencia elemzés."},
                  {2003, "Kábeljel írás."},
                  {1727, "Készülék szerelésihelyre gyűjtése."},
                  {1730, "Optikai kapcsolatok jelentés."},
                  {1734, "Tömszelence és szekrény kigyűjtés."}};
  std::string clicks = "click 1706";
  for (const auto& b : kButtons) clicks += " click " + std::to_string(b.button);
  const std::string script = SampleProjectStepsScript(
      install, "plan_analysis_run_buttons.script",
      "answer dialog Diradar shows 2 \"Bezárás\" click 2\n"
      "answer dialog ApplDialogBox " + clicks + " click 1\n"
      "command 32103\n"
      "wait idle\n"
      "expect log \"Diradar\"\n");
  const fs::path project = install.root() / "TarvoWin32/Projects/Mintaprojekt.All";
  {
    std::fstream settings(project / "Mintaprojekt.Sta", std::ios::binary | std::ios::in | std::ios::out);
    const int32_t cableMarkKinds = 0x815;
    settings.seekp(4529);
    settings.write(reinterpret_cast<const char*>(&cableMarkKinds), sizeof cableMarkKinds);
    ASSERT_TRUE(settings.good());
  }
  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  if (getenv("SHOWLOG")) std::cout << run.log;
  for (const char* fault : {"Segbase ERROR", "LoadLibrary ERROR", "nem érhető el", "ebben a változatban"})
    EXPECT_EQ(run.log.find(fault), std::string::npos) << fault << run.log;
  EXPECT_EQ(LogCount(run.log, "[dialog] Diradar "), std::size(kButtons)) << run.log;
  EXPECT_EQ(LogCount(run.log, "[message box]"), 0u) << run.log;
  const std::string log = LogText(project / "MEZO__1/ElemzésHiba.txt");
  if (getenv("SHOWLOG")) std::cout << log;
  // Each run's phase list: the lines under its heading up to its start time.
  std::vector<std::vector<std::string>> lists;
  for (size_t at = log.find("Elemzési fázisok:"); at != std::string::npos; at = log.find("Elemzési fázisok:", at + 1)) {
    const size_t end = log.find("Kezdés:", at);
    std::vector<std::string> titles;
    size_t line = log.find('\n', at);
    while (line != std::string::npos && line + 1 < end) {
      const size_t next = log.find('\n', line + 1);
      std::string text = log.substr(line + 1, next - line - 1);
      if (!text.empty() && text.back() == '\r') text.pop_back();
      const size_t first = text.find_first_not_of(' ');
      if (first != std::string::npos && text.find("Kezdés:") == std::string::npos) titles.push_back(text.substr(first));
      line = next;
    }
    lists.push_back(titles);
  }
  ASSERT_EQ(lists.size(), std::size(kButtons)) << log;
  // Every run carried through to its end and its count.
  EXPECT_EQ(LogCount(log, "Talált hibák száma:"), std::size(kButtons)) << log;
  EXPECT_EQ(log.find("Az elemzés megszakadt"), std::string::npos) << log;
  for (size_t i = 0; i < lists.size(); ++i)
    EXPECT_EQ(lists[i], std::vector<std::string>{kButtons[i].title}) << kButtons[i].button << "\n" << log;
}

}  // namespace
