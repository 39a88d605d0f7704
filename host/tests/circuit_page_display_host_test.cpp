// What the designer sees of a circuit page in the circuit diagram module, end to end
// through TarvoWin on the sample project: the first view of a page opened from the
// project tree shows the whole sheet with its title block, as the whole-sheet view
// does, in a window of the size of a full HD screen; and the symbol that the symbol
// position command carries under the mouse shows its sample texts at the size of the
// page's texts, near the symbol, not as letters spread over the sheet; and a wire of
// the page taken off with the module's wire delete is gone from the page when it is
// opened again, nothing of it drawn.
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


// The designer opens the first circuit page of field 1, takes the wire from the L+ bus
// down to X1:9 off it with the wire delete (the module's end stores the page) and opens
// the page again in the next run. The reopened page, drawn whole from its files, differs
// from the first view of the page only where the wire was, and shows nothing there.
TEST(CircuitPageDisplay, AWireTakenOffWithTheWireDeleteIsNotDrawnWhenThePageIsOpenedAgain) {
  constexpr char kOpenFirstCircuitPage[] =
      "command 8802\n"
      "wait idle\n"
      "window \"A l\xC3\xA9tes\xC3\xADtm\xC3\xA9ny valamennyi tervlapja\" select 8001 2 select 1651 1 click 7\n"
      "wait idle\n";
  Installation install("VolmarkMain");
  SampleProjectCopied(install);
  const ProgramOutcome deleted = SampleProjectStepsRun(install, "wire_deleted.script",
                                                       std::string(kOpenFirstCircuitPage) +
                                                           "save png main \"build/out/wire_before.png\"\n"
                                                           "command 10117\n"
                                                           "mouse move 190.6 221.7 drawing\n"
                                                           "mouse click left 190.6 221.7 drawing\n"
                                                           "wait idle\n"
                                                           "key escape\n"
                                                           "wait idle\n"
                                                           "command 101\n"
                                                           "wait idle\n");
  ASSERT_EQ(deleted.exitCode, 0) << deleted.log;
  const ProgramOutcome reopened =
      SampleProjectStepsRun(install, "wire_reopened.script",
                            std::string(kOpenFirstCircuitPage) + "save png main \"build/out/wire_reopened.png\"\n");
  ASSERT_EQ(reopened.exitCode, 0) << reopened.log;
  const Picture before = Read(install.work() / "build/out/wire_before.png");
  const Picture again = Read(install.work() / "build/out/wire_reopened.png");
  ASSERT_EQ(before.width, again.width);
  ASSERT_EQ(before.height, again.height);
  const int width = before.width;
  auto at = [width](const Picture& p, int x, int y) { return p.pixels[size_t(y) * width + x]; };
  // The work area between the toolbar and the page tabs.
  int left = width, right = -1, top = before.height, bottom = -1;
  for (int y = 40; y < before.height - 100; ++y)
    for (int x = 0; x < width; ++x)
      if (at(before, x, y) != at(again, x, y)) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  ASSERT_GE(right, 0) << "the reopened page draws the wire again";
  // The wire runs down a cell and a half of the page; its ends touch the bus and the
  // terminal, whose pixels stay.
  ASSERT_GT(bottom - top, 15);
  ASSERT_GT(bottom - top, 4 * (right - left + 1)) << "more than the wire changed: " << left << "," << top << " "
                                                  << right << "," << bottom;
  const uint32_t background = at(again, left > 0 ? left - 1 : right + 1, (top + bottom) / 2);
  int drawn = 0;
  for (int y = top + 4; y <= bottom - 4; ++y)
    for (int x = left; x <= right; ++x) drawn += at(again, x, y) != background;
  EXPECT_EQ(drawn, 0) << "pixels of the wire stay drawn between " << top << " and " << bottom;
}
}  // namespace
