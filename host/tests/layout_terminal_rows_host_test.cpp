// The terminal rows of a mounting place placed end to end through TarvoWin on the
// sample project, opened in the project manager: the cabinet layout module started from
// the module menu on field 1's layout pages, its terminal strip placement window opened
// by its command, strip X1 chosen and placed with the window's OK at a point of the
// page, the page printed on the built-in PDF printer and read back with poppler's
// pdftotext: the row names X1 and its first and last terminal in strip order.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "installation.h"
#include "pdf_printer_setup.h"
#include "sample_job_pdf.h"
#include "sample_project.h"

namespace {

namespace fs = std::filesystem;

TEST(LayoutTerminalRows, TheStripX1IsPlacedFromThePlacementWindowAndPrintsItsTerminalsInStripOrder) {
  Installation install("VolmarkMain");
  A3PdfPrinterSet(install.root() / "TarvoWin32");
  const ProgramOutcome run = install.Run(SampleProjectScript(install, LAYOUT_TERMINAL_ROWS_SCRIPT));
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
  const size_t last = row.find("-X1:10");
  ASSERT_NE(last, std::string::npos) << row;
  EXPECT_LT(row.find("-X1:1 "), last) << row;
  EXPECT_NE(text.find("-X1\n"), std::string::npos) << text;
}

}  // namespace
