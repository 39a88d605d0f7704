// What the designer sees of a circuit page in the circuit diagram module, end to end
// through TarvoWin on the sample project: the first view of a page opened from the
// project tree shows the whole sheet with its title block, as the whole-sheet view
// does, in a window of the size of a full HD screen; and the symbol that the symbol
// position command carries under the mouse shows its sample texts at the size of the
// page's texts, near the symbol, not as letters spread over the sheet.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "installation.h"
#include "png_pixels.h"
#include "sample_project.h"

namespace {

namespace fs = std::filesystem;

// The project tree opens field 1's second circuit page (the third page of its plan).
constexpr char kOpenCircuitPage[] =
    "command 8802\n"
    "wait idle\n"
    "window \"A l\xC3\xA9tes\xC3\xADtm\xC3\xA9ny valamennyi tervlapja\" select 8001 2 select 1651 2 click 7\n"
    "wait idle\n";

std::string Script(const Installation& install, const std::string& name, const std::string& steps) {
  SampleProjectCopied(install);
  const fs::path script = install.work() / name;
  std::ofstream(script, std::ios::binary | std::ios::trunc) << SampleProjectOpenSteps() << kOpenCircuitPage << steps;
  return script.string();
}

struct Picture {
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
};

Picture Read(const fs::path& path) {
  Picture p;
  EXPECT_TRUE(ReadPng(path.string(), &p.pixels, &p.width, &p.height)) << path;
  return p;
}

TEST(CircuitPageDisplay, TheFirstViewOfAPageIsTheWholeSheetInAFullHdWindow) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = install.RunArgs(
      {"--width", "1920", "--height", "1080", "--script",
       Script(install, "first_view.script",
              "save png main \"build/out/first_view.png\"\n"
              "command 29008\n"
              "wait idle\n"
              "save png main \"build/out/whole_sheet.png\"\n")});
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const Picture first = Read(install.work() / "build/out/first_view.png");
  const Picture whole = Read(install.work() / "build/out/whole_sheet.png");
  ASSERT_GT(first.width, 1800);
  ASSERT_EQ(first.width, whole.width);
  ASSERT_EQ(first.height, whole.height);
  // The rows where the two differ: none, or the sheet stood elsewhere in the first.
  int differing = 0, firstRow = -1;
  for (int y = 0; y < first.height; ++y)
    for (int x = 0; x < first.width; ++x)
      if (first.pixels[size_t(y) * first.width + x] != whole.pixels[size_t(y) * first.width + x]) {
        if (firstRow < 0) firstRow = y;
        ++differing;
        break;
      }
  EXPECT_EQ(differing, 0) << "the first view differs from the whole sheet from row " << firstRow;
}

TEST(CircuitPageDisplay, TheCarriedSymbolShowsItsSampleTextsBesideItAtThePagesTextSize) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = install.Run(Script(install, "carried_symbol.script",
                                                "mouse move 640 330\n"
                                                "wait idle\n"
                                                "save png main \"build/out/before_symbol.png\"\n"
                                                "answer dialog SzimbolSelectBox click 31007\n"
                                                "command 13019\n"
                                                "mouse move 641 331\n"
                                                "mouse move 640 330\n"
                                                "wait idle\n"
                                                "save png main \"build/out/carried_symbol.png\"\n"
                                                "key escape\n"
                                                "wait idle\n"));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  ASSERT_NE(run.log.find("SzimbolSelectBox"), std::string::npos) << run.log;
  const Picture before = Read(install.work() / "build/out/before_symbol.png");
  const Picture carried = Read(install.work() / "build/out/carried_symbol.png");
  ASSERT_EQ(before.width, carried.width);
  ASSERT_EQ(before.height, carried.height);
  // The work area between the toolbar and the page tabs, the mouse at the same point in
  // both: what the carried symbol changed there lies around that point.
  int left = carried.width, right = -1, top = carried.height, bottom = -1;
  for (int y = 40; y < carried.height - 100; ++y)
    for (int x = 0; x < carried.width; ++x)
      if (before.pixels[size_t(y) * carried.width + x] != carried.pixels[size_t(y) * carried.width + x]) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  ASSERT_GE(right, 0) << "the carried symbol is not drawn";
  EXPECT_GE(left, 640 - 120);
  EXPECT_LE(right, 640 + 120);
  EXPECT_GE(top, 330 - 120);
  EXPECT_LE(bottom, 330 + 120);
}

}  // namespace
