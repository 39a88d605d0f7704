// The README's main job end to end with the electrical shell, on its own copy of the
// built installation with the sample project in the projects folder: the designer
// selected through the script's answers, the sample opened in the project manager, its
// single-line page shown, a catalogue breaker placed on a circuit page and wired to one
// of the page's terminals, the page stored, the field's documentation printed as one PDF
// and its pages written as DXF files, the start and the stop in the system log. The
// outputs are read with tools of their own: poppler for the PDF, ezdxf for the DXF,
// the database manager for the stored page's raster, the picture of the stored page for
// its new wire.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "sample_job_pdf.h"
#include "circuit_raster.h"
#include "golden_png.h"
#include "installation.h"
#include "png_pixels.h"
#include "png_size.h"
#include "run_program.h"
#include "sample_project.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> PdfsIn(const fs::path& folder) {
  std::vector<std::string> pdfs;
  if (fs::exists(folder))
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.path().extension() == ".pdf") pdfs.push_back(entry.path().string());
  return pdfs;
}

// Link bits of the raster's second plane: the cell's link to the cell below and to the
// cell on its right.
constexpr int32_t kLinkDown = 1, kLinkRight = 2;
int32_t Links(const std::vector<int32_t>& plane, int column, int row) { return plane[size_t(row * 80 + column)]; }

// The wire pen of the project settings is colour 7, which the base's colour table shows
// as this grey on the black work area.
constexpr uint32_t kWirePenColour = 0x606060;

// The pixels of a picture that differ from the colour along a horizontal (dy 0) or
// vertical run from (x, y), as "x,y=rrggbb".
std::string PixelsOffColour(const std::vector<uint32_t>& pixels, int width, int x, int y, int dx, int dy, int count,
                            uint32_t colour) {
  std::string off;
  for (int i = 0; i < count; ++i) {
    const int px = x + i * dx, py = y + i * dy;
    const uint32_t p = pixels[size_t(py) * size_t(width) + size_t(px)];
    if (p == colour) continue;
    char text[32];
    std::snprintf(text, sizeof text, " %i,%i=%06x", px, py, p);
    off += text;
  }
  return off;
}

TEST(ElectricalMainJob, ADesignersDayOnTheSampleProjectEndsInItsDocumentationAndDxfPages) {
  Installation install("VolmarkMain");
  SampleProjectCopied(install);
  const ProgramOutcome run = install.RunArgs({"--width", "1920", "--height", "1080", "--script", TARVO_MAIN_JOB_SCRIPT});
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("refused to close"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("A modul nem ind"), std::string::npos) << run.log;
  const fs::path system = install.root() / "TarvoWin32";

  // The designer was registered with a salted hash of the code, not the code.
  const std::string users = FileBytes(system / "UserSettings/Users.ini");
  EXPECT_NE(users.find("pbkdf2-sha256:"), std::string::npos);
  EXPECT_EQ(users.find("T-2024"), std::string::npos);

  // Both pages were shown and kept as pictures of the main window.
  for (const char* picture : {"build/out/single_line_page.png", "build/out/circuit_page.png"}) {
    EXPECT_EQ(PngSize((install.work() / picture).string()).first, 1920) << picture;
  }

  // The stored circuit page holds the wire on its raster: from terminal X2:7 at cell
  // (58, 23) right to column 66, then up to the breaker's pin at row 21.
  const std::vector<int32_t> links = CircuitRasterPlane(install, "Projects", 2, 2);
  ASSERT_EQ(links.size(), 4000u);
  for (int column = 58; column < 66; ++column) EXPECT_TRUE(Links(links, column, 23) & kLinkRight) << column;
  for (int row = 21; row < 23; ++row) EXPECT_TRUE(Links(links, 66, row) & kLinkDown) << row;
  const std::vector<int32_t> flags = CircuitRasterPlane(install, "Projects", 2, 1);
  ASSERT_EQ(flags.size(), 4000u);
  EXPECT_TRUE(flags[size_t(21 * 80 + 66)] & 0x10000) << "the breaker's pin";

  // The picture of the stored page shows that wire in the wire pen's colour: along the
  // terminal's row from beyond its label to the corner under the pin, and up to the pin.
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
  ASSERT_TRUE(ReadPng((install.work() / "build/out/circuit_page.png").string(), &pixels, &width, &height));
  ASSERT_EQ(width, 1920);
  ASSERT_GE(height, 900);
  EXPECT_EQ(PixelsOffColour(pixels, width, 1270, 417, 1, 0, 81, kWirePenColour), "") << "the wire along row 23";
  EXPECT_EQ(PixelsOffColour(pixels, width, 1350, 389, 0, 1, 28, kWirePenColour), "") << "the wire up column 66";
  EXPECT_EQ(PixelsOffColour(pixels, width, 1300, 400, 1, 0, 40, 0x000000), "") << "beside the wire, the work area";

  // One PDF job with the field's six pages on A3 landscape paper, every page inside
  // its filled title block.
  const std::vector<std::string> pdfs = PdfsIn(install.root() / "Printed");
  ASSERT_EQ(pdfs.size(), 1u) << run.log;
  EXPECT_NE(pdfs[0].find("Mintaprojekt"), std::string::npos) << pdfs[0];
  const std::string info = SampleJobCommandOutput("pdfinfo '" + pdfs[0] + "' 2>&1");
  EXPECT_NE(info.find("Pages:           6"), std::string::npos) << info;
  EXPECT_NE(info.find("1190.55 x 841.89 pts (A3)"), std::string::npos) << info;
  const std::vector<std::string> pages = SampleJobPageTexts(pdfs[0]);
  ASSERT_EQ(pages.size(), 6u);
  for (size_t i = 0; i < pages.size(); ++i)
    for (const char* shown : {"Minta alállomás 20/0,4 kV", "MP-2024-01/H01", "Nagy Anna", "R-118/2024"})
      EXPECT_NE(pages[i].find(shown), std::string::npos) << i << " " << shown;

  // The circuit page's DXF file opens in ezdxf and carries the new breaker's designation.
  const fs::path dxf = system / "Dxf/Mintaprojekt/Mezo__1/Áramut-3.Dxf";
  ASSERT_TRUE(fs::exists(dxf)) << run.log;
  const std::string texts = SampleJobCommandOutput(
      "/usr/bin/python3 -c \"import ezdxf,sys; d=ezdxf.readfile(sys.argv[1]); "
      "print('\\n'.join(e.dxf.text for e in d.modelspace() if e.dxftype()=='TEXT'))\" '" + dxf.string() + "' 2>&1");
  EXPECT_NE(texts.find("MP-H01-A03"), std::string::npos) << texts;
  EXPECT_NE(texts.find("-Q3"), std::string::npos) << texts;

  // The system log has the start and the stop.
  const std::string log = FileBytes(system / "Volmark/config/System.Map");
  EXPECT_TRUE(std::regex_match(log, std::regex(R"(V10\.1\.: [^\r\n]* \[0\]: System start\r\nV10\.1\.: [^\r\n]* \[[0-9]+\]: System stop)")))
      << log;
}

}  // namespace
