// The page print of the circuit diagram module end to end through TarvoWin on a copy of
// the installation: the sample project opened in the project manager, a circuit page
// opened from the project tree, printed through the page print library on the built-in
// PDF printer with A3 landscape paper, and exported as DXF through its export dialog.
// The printed file is read back with poppler's pdfinfo, the DXF file audited with ezdxf.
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

TEST(CircuitPagePrint, ThePagePrintsOnA3AndExportsAsAnAuditedDxf) {
  Installation install("VolmarkMain");
  A3PdfPrinterSet(install.root() / "TarvoWin32");
  const ProgramOutcome run = install.Run(SampleProjectScript(install, CIRCUIT_PAGE_PRINT_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Leafprint.dll"), std::string::npos) << run.log;
  const std::vector<fs::path> pdfs = PrintedPdfs(install);
  ASSERT_EQ(pdfs.size(), 1u) << run.log;
  const std::string info = SampleJobCommandOutput("pdfinfo '" + pdfs[0].string() + "' 2>&1");
  const size_t pages = info.find("Pages:");
  ASSERT_NE(pages, std::string::npos) << info;
  EXPECT_EQ(std::stoi(info.substr(pages + 6)), 1) << info;
  EXPECT_NE(info.find("1190.55 x 841.89 pts (A3)"), std::string::npos) << info;
  // Something of the page and its title block is on the paper.
  const std::string text = SampleJobCommandOutput("pdftotext '" + pdfs[0].string() + "' - 2>&1");
  EXPECT_GT(text.size(), 20u) << text;

  const fs::path dxf = install.root() / "TarvoWin32/TarvoWin.Dxf";
  ASSERT_TRUE(fs::exists(dxf)) << run.log;
  const std::string audit = SampleJobCommandOutput("/usr/bin/python3 '" CHECK_DXF "' '" + dxf.string() + "' 2>&1");
  EXPECT_NE(audit.find("errors 0"), std::string::npos) << audit;
  EXPECT_NE(audit.find("entity POLYLINE"), std::string::npos) << audit;
  EXPECT_NE(audit.find("entity TEXT"), std::string::npos) << audit;
}

}  // namespace
