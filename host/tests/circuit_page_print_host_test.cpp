// The page print of the circuit diagram module end to end through TarvoWin on a copy of
// the installation: the sample project opened in the project manager, a circuit page
// opened from the project tree, printed through the page print library on the built-in
// PDF printer with A3 landscape paper, and exported as DXF through its export dialog.
// The printed file is read back with poppler's pdfinfo, the DXF file audited with ezdxf.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <iterator>
#include <string>
#include <vector>

#include "drawing_records.h"
#include "golden_png.h"
#include "png_pixels.h"
#include "installation.h"
#include "pdf_printer_setup.h"
#include "sample_job_pdf.h"
#include "sample_project.h"

namespace {

namespace fs = std::filesystem;

// Field 1's first circuit page opened from the project tree, the steps done on it, and
// the module closed from its menu.
std::string FirstPageOfJ01Steps(const std::string& steps) {
  return "command 8802\n"
         "wait idle\n"
         "window \"A l\xC3\xA9tes\xC3\xADtm\xC3\xA9ny valamennyi tervlapja\" select 8001 2 select 1651 1 click 7\n"
         "wait idle\n" +
         steps + "command 101\nwait idle\n";
}

TEST(CircuitPagePrint, ThePagePrintsOnA3AndExportsAsAnAuditedDxf) {
  Installation install("VolmarkMain");
  A3PdfPrinterSet(install.root() / "TarvoWin32");
  const ProgramOutcome run = install.Run(SampleProjectScript(install, CIRCUIT_PAGE_PRINT_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Leafprint.dll"), std::string::npos) << run.log;
  const std::vector<fs::path> pdfs = PrintedPdfs(install);
  ASSERT_EQ(pdfs.size(), 1u) << run.log;
  // Named and titled after the page as its window names it, not after the program's
  // title or another plan kind's caption.
  EXPECT_EQ(pdfs[0].filename().string(), "=J01 Bekötési terv (2) 3. lap.pdf") << run.log;
  const std::string info = SampleJobCommandOutput("pdfinfo '" + pdfs[0].string() + "' 2>&1");
  EXPECT_NE(info.find("Title:           =J01 Bekötési terv (2) 3. lap\n"), std::string::npos) << info;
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

// The first circuit page of field =J01 (the sample's incoming field; it has no =H01)
// printed: the dashed lines of its push buttons go through the base's dash drawing onto
// the paper. pdftoppm renders the printed page, and the part of it around the push
// button -S1 is compared with its reviewed picture.
TEST(CircuitPagePrint, ThePrintedPageDrawsItsDashedLinesAsTheGoldenPictureShows) {
  Installation install("VolmarkMain");
  A3PdfPrinterSet(install.root() / "TarvoWin32");
  const std::string script =
      SampleProjectStepsScript(install, "circuit_page_dashes.script", FirstPageOfJ01Steps("command 1010\nwait idle\n"));
  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const std::vector<fs::path> pdfs = PrintedPdfs(install);
  ASSERT_EQ(pdfs.size(), 1u) << run.log;
  // At 200 dots an inch, the strip of the page across the push buttons -S1 and -S2.
  const fs::path picture = install.work() / "build/out/circuit_page_dashes";
  SampleJobCommandOutput("pdftoppm -f 1 -l 1 -r 200 -gray -png -singlefile -x 250 -y 510 -W 520 -H 80 '" +
                         pdfs[0].string() + "' '" + picture.string() + "' 2>&1");
  // The picture as it was reviewed, but for the shades of a few edge pixels (the
  // renderer's anti-aliasing of lines that lie a little differently): a dash drawn as a
  // solid line darkens dozens of the gaps' pixels.
  std::vector<uint32_t> golden, printed;
  int goldenWidth = 0, goldenHeight = 0, width = 0, height = 0;
  const std::string goldenPath = std::string(TARVO_TEST_FIXTURES) + "/circuit_page_dashes.png";
  ASSERT_TRUE(ReadPng(goldenPath, &golden, &goldenWidth, &goldenHeight));
  ASSERT_TRUE(ReadPng(picture.string() + ".png", &printed, &width, &height));
  ASSERT_EQ(width, goldenWidth);
  ASSERT_EQ(height, goldenHeight);
  size_t differing = 0;
  for (size_t i = 0; i < golden.size(); ++i)
    differing += std::abs(static_cast<int>(golden[i] & 0xFF) - static_cast<int>(printed[i] & 0xFF)) > 64;
  const fs::path review = ReviewCandidatePath("circuit_page_dashes.png");
  if (differing > 12) fs::copy_file(picture.string() + ".png", review, fs::copy_options::overwrite_existing);
  EXPECT_LE(differing, 12u) << "the print differs from " << goldenPath << "; it is " << review;
}


// The page printed from the page's menu with no dialog that shows the paper: without a
// printer set-up of the designer's (a fresh drive) the A3 landscape sheet goes whole on
// the A3 landscape paper the set-up offers for it, not on the default printer's A4
// portrait; a set-up the designer confirmed (A4 portrait) is the paper it prints on.
TEST(CircuitPagePrint, WithoutASetUpThePagePrintsOnItsSheetsPaper) {
  const struct {
    const char* setUp;  // the designer's stored printer set-up, or null
    const char* size;
  } cases[] = {
      {nullptr, "1190.55 x 841.89 pts (A3)"},
      {"\r\n[Printer]\r\nSet=Tarvo PDF\r\n\r\n[Tarvo PDF]\r\n"
       "DevNamesSize=40\r\nDriverOffset=8\r\nDeviceOffset=17\r\nOutputOffset=27\r\nDriver=winspool\r\n"
       "Output=C:\\Printed\r\nDriverExtra=156\r\nPaperSize=9\r\nScale=100\r\nOrientation=1\r\n"
       "DefaultSource=7\r\nPrintQuality=600\r\nCopies=1\r\nFormName=A4\r\n",
       "595.276 x 841.89 pts (A4)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setUp ? "an A4 portrait set-up" : "no set-up");
    Installation install("VolmarkMain");
    if (c.setUp) std::ofstream(install.root() / "TarvoWin32/Q_win.ini", std::ios::binary | std::ios::app) << c.setUp;
    const std::string script =
        SampleProjectStepsScript(install, "circuit_page_paper.script", FirstPageOfJ01Steps("command 1010\nwait idle\n"));
    const ProgramOutcome run = install.Run(script);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    const std::vector<fs::path> pdfs = PrintedPdfs(install);
    ASSERT_EQ(pdfs.size(), 1u) << run.log;
    const std::string info = SampleJobCommandOutput("pdfinfo '" + pdfs[0].string() + "' 2>&1");
    EXPECT_NE(info.find(c.size), std::string::npos) << info;
  }
}

// exported through command 13801 as DXF R14 (the version the settings give when they
// have none): ezdxf reads it without errors, and every record of the saved page stands
// in it as an entity of its kind, at its place, each kind counted.
TEST(CircuitPagePrint, TheFirstPageOfAFieldExportsAsR14WithEveryPageRecord) {
  Installation install("VolmarkMain");
  const std::string script = SampleProjectStepsScript(
      install, "circuit_page_dxf.script",
      FirstPageOfJ01Steps("answer dialog DxfNevBeall click 1\ncommand 13801\nwait idle\nexpect log \"DxfNevBeall\"\n"));
  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;

  const fs::path dxf = install.root() / "TarvoWin32/TarvoWin.Dxf";
  ASSERT_TRUE(fs::exists(dxf)) << run.log;
  const std::string audit = SampleJobCommandOutput("/usr/bin/python3 '" CHECK_DXF "' '" + dxf.string() + "' 2>&1");
  // ezdxf takes an R14 file up to R2000 as it reads it: the header says what was written.
  std::ifstream written(dxf, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
  const size_t version = bytes.find("$ACADVER");
  ASSERT_NE(version, std::string::npos);
  EXPECT_NE(bytes.substr(version, 40).find("AC1014"), std::string::npos) << bytes.substr(version, 40);
  EXPECT_NE(audit.find("errors 0"), std::string::npos) << audit;
  // Every record of the saved page, kind by kind, stands in the export as its entity.
  const fs::path page = install.root() / "TarvoWin32/Projects/Mintaprojekt.All/MEZO__1/Aram_1.Grf";
  const std::string kinds = SampleJobCommandOutput("/usr/bin/python3 '" CHECK_PAGE_DXF_RECORDS "' '" + page.string() +
                                                   "' '" + dxf.string() + "' 2>&1");
  std::istringstream lines(kinds);
  std::set<std::string> seen;
  for (std::string line; std::getline(lines, line);) {
    char kind[32] = "";
    int onPage = -1, exported = -1;
    ASSERT_EQ(std::sscanf(line.c_str(), "kind %31s page %d exported %d", kind, &onPage, &exported), 3) << kinds;
    EXPECT_EQ(exported, onPage) << line;
    seen.insert(kind);
  }
  for (const char* kind : {"polyline", "arc", "text", "filled-arc"}) EXPECT_TRUE(seen.count(kind)) << kind << "\n" << kinds;
}

}  // namespace
