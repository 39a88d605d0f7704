// The graphic base's print of the drawing through TarvoWin's scripts, on the sample's A3
// landscape sheet and a fresh installation's default printer (the built-in PDF printer,
// A4 portrait): a sheet larger than the paper is not cut without a word, fitting it to
// the paper keeps its proportions and centres it, and the printer set-up offers the
// sheet's own paper. The printed PDF is read back with poppler's tools.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sample_job_pdf.h"
#include "installation.h"

namespace {

namespace fs = std::filesystem;

struct Printed {
  ProgramOutcome run;
  std::vector<std::string> pdfs;
};

// The sample drawing opened and printed by the script's steps after the opening.
Printed PrintTheSample(const std::string& steps) {
  Installation install;
  const fs::path script = install.work() / "print.tvs";
  std::ofstream(script) << steps << "open file \"C:\\TarvoWin32\\Drawings\\Minta.Raj\"\n"
                        << "command 1010\nwait idle\n";
  Printed printed;
  printed.run = install.Run(script.string());
  if (fs::exists(install.root() / "Printed"))
    for (const auto& entry : fs::directory_iterator(install.root() / "Printed"))
      if (entry.path().extension() == ".pdf") {
        // The file goes with the installation: keep a copy for the checks.
        static int kept_count = 0;
        const fs::path kept = fs::temp_directory_path() / ("drawing-print-" + std::to_string(::getpid()) + "-" +
                                                          std::to_string(++kept_count) + ".pdf");
        fs::copy_file(entry.path(), kept, fs::copy_options::overwrite_existing);
        printed.pdfs.push_back(kept.string());
      }
  return printed;
}

std::string PageSize(const std::string& pdf) {
  const std::string info = SampleJobCommandOutput("pdfinfo '" + pdf + "' 2>&1");
  const size_t at = info.find("Page size:");
  return at == std::string::npos ? info : info.substr(at, info.find('\n', at) - at);
}

// The box around the ink of the first page in millimetres from the page's left and top
// edges (left, top, right, bottom), read from a grey image at 2 pixels a millimetre.
struct Ink {
  double left = 1e9, top = 1e9, right = -1, bottom = -1;
  double Width() const { return right - left; }
  double Height() const { return bottom - top; }
};
Ink InkBox(const std::string& pdf) {
  const std::string pgm = SampleJobCommandOutput("pdftoppm -f 1 -l 1 -r 50.8 -gray '" + pdf + "' 2>/dev/null");
  Ink ink;
  int width = 0, height = 0, maxValue = 0, consumed = 0;
  if (std::sscanf(pgm.c_str(), "P5 %d %d %d%n", &width, &height, &maxValue, &consumed) != 3 || width <= 0) return ink;
  const size_t start = static_cast<size_t>(consumed) + 1;
  if (pgm.size() < start + static_cast<size_t>(width) * height) return ink;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      if (static_cast<unsigned char>(pgm[start + static_cast<size_t>(y) * width + x]) > 128) continue;
      ink.left = std::min(ink.left, x / 2.0);
      ink.right = std::max(ink.right, (x + 1) / 2.0);
      ink.top = std::min(ink.top, y / 2.0);
      ink.bottom = std::max(ink.bottom, (y + 1) / 2.0);
    }
  return ink;
}

constexpr const char* kA3Landscape = "Page size:       1190.55 x 841.89 pts (A3)";
constexpr const char* kA4Portrait = "Page size:       595.276 x 841.89 pts (A4)";
constexpr const char* kSheetCut = "nagyobb a papírnál";

// The printer set-up offers the sheet's A3 landscape paper, which the user keeps; the
// sheet then prints whole at its own size, without a word.
TEST(DrawingPrint, PrinterSetUpOffersTheSheetsPaperAndTheSheetPrintsOnItWhole) {
  const Printed printed = PrintTheSample("answer printer default\nanswer dialog PrintDialogBox click 1\n"
                                         "command 1011\nwait idle\n");
  ASSERT_EQ(printed.run.exitCode, 0) << printed.run.log;
  ASSERT_EQ(printed.pdfs.size(), 1u) << printed.run.log;
  EXPECT_EQ(PageSize(printed.pdfs[0]), kA3Landscape);
  EXPECT_EQ(printed.run.log.find(kSheetCut), std::string::npos) << printed.run.log;
  const Ink ink = InkBox(printed.pdfs[0]);
  EXPECT_GT(ink.Width(), 300) << ink.left << " " << ink.right;
  EXPECT_LT(ink.right, 420.5);
  EXPECT_LT(ink.bottom, 297.5);
  // The user picks another paper in the set-up, and gets it.
  const Printed a4 = PrintTheSample("answer printer default a4 landscape\nanswer dialog PrintDialogBox click 1\n"
                                    "answer box \"" + std::string(kSheetCut) + "\" yes\ncommand 1011\nwait idle\n");
  ASSERT_EQ(a4.pdfs.size(), 1u) << a4.run.log;
  EXPECT_EQ(PageSize(a4.pdfs[0]), "Page size:       841.89 x 595.276 pts (A4)");
  for (const std::string& pdf : printed.pdfs) fs::remove(pdf);
  for (const std::string& pdf : a4.pdfs) fs::remove(pdf);
}

// On the default A4 portrait paper the A3 sheet would lose half of itself: the user is
// told, and with No nothing is printed; with Yes it prints as asked.
TEST(DrawingPrint, ASheetLargerThanThePaperIsPrintedOnlyWhenTheUserSaysSo) {
  const struct {
    const char* answer;
    size_t pdfs;
  } cases[] = {{"no", 0}, {"yes", 1}};
  for (const auto& c : cases) {
    const Printed printed = PrintTheSample("answer box \"" + std::string(kSheetCut) + "\" " + c.answer +
                                           "\nanswer dialog PrintDialogBox click 1\n");
    ASSERT_EQ(printed.run.exitCode, 0) << printed.run.log;
    EXPECT_NE(printed.run.log.find(kSheetCut), std::string::npos) << c.answer << printed.run.log;
    EXPECT_NE(printed.run.log.find("420 x 297 mm"), std::string::npos) << printed.run.log;
    EXPECT_EQ(printed.pdfs.size(), c.pdfs) << c.answer << printed.run.log;
    for (const std::string& pdf : printed.pdfs) fs::remove(pdf);
  }
}

// "Papírra igazítás" on the A4 portrait paper: with the rates locked the A3 landscape
// sheet is halved in both directions and its circles stay round; unlocked (as a new
// installation has it) each direction fills the paper. Either way the fitted sheet starts
// at the paper's origin corner, as its own print at full size shows it made smaller.
TEST(DrawingPrint, FittingToThePaperLockedKeepsTheSheetsProportionsAtThePapersCorner) {
  const Printed whole = PrintTheSample("answer printer default\nanswer dialog PrintDialogBox click 1\n"
                                       "command 1011\nwait idle\n");
  const Printed fitted = PrintTheSample("answer dialog PrintDialogBox click 2230 click 29043 click 1\n");
  const Printed free = PrintTheSample("answer dialog PrintDialogBox click 29043 click 1\n");
  ASSERT_EQ(whole.pdfs.size(), 1u) << whole.run.log;
  ASSERT_EQ(fitted.pdfs.size(), 1u) << fitted.run.log;
  ASSERT_EQ(free.pdfs.size(), 1u) << free.run.log;
  EXPECT_EQ(PageSize(fitted.pdfs[0]), kA4Portrait);
  EXPECT_EQ(fitted.run.log.find(kSheetCut), std::string::npos) << fitted.run.log;
  const Ink a3 = InkBox(whole.pdfs[0]);
  const Ink a4 = InkBox(fitted.pdfs[0]);
  const Ink stretched = InkBox(free.pdfs[0]);
  ASSERT_GT(a3.Width(), 0);
  ASSERT_GT(a4.Width(), 0);
  // One rate for both directions: half of 420 mm on 210 mm of paper.
  EXPECT_NEAR(a4.Width(), a3.Width() * 0.5, 2.0);
  EXPECT_NEAR(a4.Height(), a3.Height() * 0.5, 2.0);
  EXPECT_NEAR(a4.left, a3.left * 0.5, 1.5);
  // The 148.5 mm high sheet lies on the paper's lower edge, 148.5 mm below its top.
  EXPECT_NEAR(a4.top, 148.5 + a3.top * 0.5, 1.5);
  // Unlocked: half the width, the whole height of 297 mm.
  EXPECT_NEAR(stretched.Width(), a3.Width() * 0.5, 2.0);
  EXPECT_NEAR(stretched.Height(), a3.Height(), 2.0);
  EXPECT_NEAR(stretched.top, a3.top, 1.5);
  for (const std::string& pdf : free.pdfs) fs::remove(pdf);
  for (const std::string& pdf : whole.pdfs) fs::remove(pdf);
  for (const std::string& pdf : fitted.pdfs) fs::remove(pdf);
}

}  // namespace
