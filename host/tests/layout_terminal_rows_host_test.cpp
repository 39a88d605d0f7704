// The terminal rows of a mounting place placed end to end through TarvoWin on the
// sample project, opened in the project manager: the cabinet layout module started from
// the module menu on field 1's layout pages, the place chosen again in the place chooser,
// its terminal strip placement window opened
// by its command, strip X1 chosen and placed with the window's OK at a point of the
// page, the page printed on the built-in PDF printer and read back with poppler's
// pdftotext: the row names X1 and its first and last terminal in strip order; and the
// terminal stamp of X1 placed from its command lists the strip's terminals as one run;
// the device stamp lists the place's devices and the device inscription table shows its
// title and headings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "installation.h"
#include "layout_table_fixture.h"
#include "pdf_printer_setup.h"
#include "sample_job_pdf.h"
#include "sample_project.h"
#include "sample_strip_lists.h"

namespace {

namespace fs = std::filesystem;

TEST(LayoutTerminalRows, TheStripX1IsPlacedFromThePlacementWindowAndPrintsItsTerminalsInStripOrder) {
  Installation install("VolmarkMain");
  A3PdfPrinterSet(install.root() / "TarvoWin32");
  const std::string script = SampleProjectScript(install, LAYOUT_TERMINAL_ROWS_SCRIPT);
  // The place's devices as the plan analysis lists them, for its device stamp.
  LayoutTableWrite(install, {{"-Q1", "NZM2 630", "630 A\t3P", 1}, {"-F1", "FAZ C16", "16 A\t1P", 0},
                             {"-K1", "DILM25", "230 V\t11 kW", 0}});
  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  const std::vector<fs::path> pdfs = PrintedPdfs(install);
  ASSERT_EQ(pdfs.size(), 1u) << run.log;
  const std::string text = SampleJobCommandOutput("pdftotext -layout '" + pdfs[0].string() + "' - 2>&1");
  // The strip's name, then its first terminal above the row's start and its last above
  // its end, on one line.
  const size_t first = text.find("-X1:1 ");
  ASSERT_NE(first, std::string::npos) << text << run.log;
  const size_t line = text.rfind('\n', first) + 1;
  const std::string row = text.substr(line, text.find('\n', first) - line);
  // The strip as the sample stores it: its ten terminals, then its five reserve
  // terminals, none built anew.
  for (int rail : {1, 4}) EXPECT_TRUE(SampleStripListKept(install, rail)) << "rail " << rail << " built anew";
  const size_t last = row.find("-X1:15");
  ASSERT_NE(last, std::string::npos) << row;
  EXPECT_LT(row.find("-X1:1 "), last) << row;
  EXPECT_NE(text.find("-X1\n"), std::string::npos) << text;
  // The terminal stamp of X1: one row for its ten terminals of one type and the rail's
  // five reserve terminals of that type.
  const size_t title = text.find("Sorkapcsok");
  ASSERT_NE(title, std::string::npos) << text;
  // Its column headings, the plan texts of the rail, the terminals and the type, on one line.
  const size_t type = text.find("T\xC3\xADpus, cikksz\xC3\xA1m", title);
  ASSERT_NE(type, std::string::npos) << text;
  const size_t headings = text.rfind('\n', type) + 1;
  const std::string headingRow = text.substr(headings, text.find('\n', type) - headings);
  const size_t rail = headingRow.find("L\xC3\xA9""c"), terminals = headingRow.find("Sorkapocs");
  ASSERT_NE(rail, std::string::npos) << headingRow;
  ASSERT_NE(terminals, std::string::npos) << headingRow;
  EXPECT_LT(rail, terminals) << headingRow;
  EXPECT_LT(terminals, headingRow.find("T\xC3\xADpus")) << headingRow;
  const size_t stamp = text.find("X1 l\xC3\xA9""c");
  ASSERT_NE(stamp, std::string::npos) << text;
  const std::string stampRow = text.substr(stamp, text.find('\n', stamp) - stamp);
  EXPECT_NE(stampRow.find("- 15"), std::string::npos) << stampRow;
  EXPECT_EQ(text.find("-X2:"), std::string::npos) << "X2's row was never given its point";
  // The device stamp: its title and captions, and one row a device with its plan mark,
  // type and nominal values, in the table's order.
  EXPECT_EQ(run.log.find("\xC3\xA9rhet\xC5\x91 el"), std::string::npos) << run.log;
  const size_t sheet = text.find("K\xC3\xA9sz\xC3\xBCl\xC3\xA9kek");
  ASSERT_NE(sheet, std::string::npos) << text << run.log;
  EXPECT_NE(text.find("Tervjel", sheet), std::string::npos) << text;
  size_t at = sheet;
  for (const char* cell : {"-Q1", "NZM2 630", "630 A", "3P", "-F1", "FAZ C16", "16 A", "-K1", "DILM25", "11 kW"}) {
    const size_t found = text.find(cell, at);
    ASSERT_NE(found, std::string::npos) << cell << "\n" << text.substr(sheet);
    at = found;
  }
  // The names and statuses of the devices come from their apparatus records (the sample's
  // are new devices), in the words of the shell's plan texts, on each device's row.
  for (const char* heading : {"Megnevez\xC3\xA9s", "\xC3\x81llapot"})
    EXPECT_NE(text.find(heading, sheet), std::string::npos) << heading << "\n" << text.substr(sheet);
  for (const char* mark : {"-Q1 ", "-F1 ", "-K1 "}) {
    const size_t row = text.find(mark, sheet);
    ASSERT_NE(row, std::string::npos) << mark;
    const std::string line = text.substr(row, text.find('\n', row) - row);
    EXPECT_NE(line.find("\xC3\x9Aj k\xC3\xA9sz\xC3\xBCl\xC3\xA9k"), std::string::npos) << line;
  }
  // The device inscription table: its title and the headings of its columns.
  const size_t board = text.find("K\xC3\xA9sz\xC3\xBCl\xC3\xA9kek feliratai");
  ASSERT_NE(board, std::string::npos) << text << run.log;
  for (const char* heading : {"Felirat sz\xC3\xB6vege", "Felirat adatai", "Megjegyz\xC3\xA9s"})
    EXPECT_NE(text.find(heading), std::string::npos) << heading << "\n" << text;
}

}  // namespace
