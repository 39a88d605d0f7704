// The communication connection table of the station-bus module end to end through
// TarvoWin with the IEC 61850 system on the sample project: with the rebuild mode kept
// in the user settings and no table in the project, the table is still placed by
// pointing on the first page; placed again on a new second page, it leaves the first.
// The tables are read back from the pages' drawing files. The communication plan page
// with its table is printed from the module's menu, and poppler's pdftotext finds the
// table's header and its row on the paper.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "drawing_records.h"
#include "golden_png.h"
#include "installation.h"
#include "pdf_printer_setup.h"
#include "sample_job_pdf.h"
#include "sample_project.h"

namespace {

namespace fs = std::filesystem;

constexpr int32_t kTableType = 630020;

int Tables(const fs::path& page) {
  int n = 0;
  for (const SavedRecord& r : SavedRecords(page))
    if (r.live && r.type == REC_GROUP_START && r.graphicType == kTableType) ++n;
  return n;
}

// The sample project copied, with the table's rebuild mode kept in the user settings.
void SampleProjectWithRebuildModeKept(const Installation& install) {
  SampleProjectCopied(install);
  const fs::path settings = install.root() / "TarvoWin32/UserSettings/User.ini";
  fs::create_directories(settings.parent_path());
  std::ofstream(settings, std::ios::binary | std::ios::app) << "\r\n[WireIECTable]\r\nPlaceStyle=0\r\n";
}

TEST(StationBusConnectionTable, TheTableIsPlacedByPointingAndLeavesThePageItWasOn) {
  Installation install("VolmarkMain");
  install.MainIniSet("SpecSystem", "PLANWISE");
  SampleProjectWithRebuildModeKept(install);
  const fs::path script = install.work() / "station_bus_connection_table.script";
  std::ofstream(script, std::ios::binary | std::ios::trunc) << SampleProjectOpenSteps()
                                                            << FileBytes(STATION_BUS_CONNECTION_TABLE_SCRIPT);
  const ProgramOutcome outcome = install.Run(script.string());
  ASSERT_EQ(outcome.exitCode, 0) << outcome.log;
  EXPECT_EQ(outcome.log.find("Segbase ERROR"), std::string::npos) << outcome.log;
  EXPECT_NE(outcome.log.find("IEC_61850_Wire_Table"), std::string::npos) << outcome.log;
  const fs::path plans = install.root() / "TarvoWin32/Projects/Mintaprojekt.All/MEZO__1";
  EXPECT_EQ(Tables(plans / "Vuderav_1_1.Grf"), 0) << outcome.log;
  EXPECT_EQ(Tables(plans / "Vuderav_1_2.Grf"), 1) << outcome.log;
  // The preview of the first run: the header and the row of the wire drawn.
  ExpectGoldenPng(install.work() / "build/out/station_bus_connection_table.png", "station_bus_connection_table.png");
}

// The communication plan page printed with the connection table on it: the table's
// header and the row of the wire drawn are on the printed page.
TEST(StationBusConnectionTable, ThePrintedCommunicationPlanListsTheTablesRows) {
  Installation install("VolmarkMain");
  install.MainIniSet("SpecSystem", "PLANWISE");
  A3PdfPrinterSet(install.root() / "TarvoWin32");
  SampleProjectWithRebuildModeKept(install);
  // The table placed as in the run above, the page stored, then printed from the menu.
  std::ifstream fixture(STATION_BUS_CONNECTION_TABLE_SCRIPT);
  std::string line, steps;
  while (std::getline(fixture, line) && line != "command 1001") steps += line + "\n";
  steps += "answer dialog PrintDialogBox click 1\ncommand 1010\nwait idle\ncommand 101\nwait idle\n";
  const ProgramOutcome outcome = SampleProjectStepsRun(install, "station_bus_connection_table_print.script", steps);
  ASSERT_EQ(outcome.exitCode, 0) << outcome.log;
  const fs::path plans = install.root() / "TarvoWin32/Projects/Mintaprojekt.All/MEZO__1";
  EXPECT_EQ(Tables(plans / "Vuderav_1_1.Grf"), 1) << outcome.log;
  const std::vector<fs::path> pdfs = PrintedPdfs(install);
  ASSERT_EQ(pdfs.size(), 1u) << outcome.log;
  // In the page's layout: the header on one line, the wire's name on the row below it.
  const std::string text = SampleJobCommandOutput("pdftotext -layout '" + pdfs[0].string() + "' - 2>&1");
  EXPECT_NE(text.find("Kommunikációs kapcsolatok:"), std::string::npos) << text;
  EXPECT_NE(text.find("Állomásbusz A"), std::string::npos) << text;
}

}  // namespace
