// The data search of a page's terminals in the circuit diagram module end to end
// through TarvoWin on a copy of the installation: on the sample project, whose second
// circuit page the terminal run gave two terminals joined by a short-circuit link, the
// search menu's data search finds the link and marks the two terminals on the page;
// the page's picture changes only where they stand.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "circuit_terminal_setup.h"
#include "golden_png.h"
#include "installation.h"
#include "png_pixels.h"

namespace {

namespace fs = std::filesystem;

TEST(CircuitTerminalSearch, TheDataSearchMarksTheTerminalsOfAShortCircuitLink) {
  Installation install("VolmarkMain");
  ASSERT_NO_FATAL_FAILURE(TerminalsPrepared(install));
  fs::copy_file(CIRCUIT_TERMINAL_SCRIPT, install.work() / "circuit_terminal.script");
  const ProgramOutcome placed = install.Run((install.work() / "circuit_terminal.script").string());
  ASSERT_EQ(placed.exitCode, 0) << placed.log;

  fs::copy_file(CIRCUIT_TERMINAL_DATA_SEARCH_SCRIPT, install.work() / "circuit_terminal_data_search.script");
  const ProgramOutcome run = install.Run((install.work() / "circuit_terminal_data_search.script").string());
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  const size_t dialog = run.log.find("[dialog] SorkapAdatKeresesBox");
  ASSERT_NE(dialog, std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("[dialog] VolmarkBox", dialog), std::string::npos)
      << "the link is present: no note that nothing was found\n" << run.log;
  EXPECT_FALSE(FileBytes(install.work() / "build/out/terminal_data_search.png").empty());

  // The marks: the picture changed, and only around the two terminals (cells (56, 24)
  // and (58, 24), which the page's first view shows at the points 665/288 and 685/288).
  std::vector<uint32_t> before, after;
  int width = 0, height = 0, width2 = 0, height2 = 0;
  ASSERT_TRUE(ReadPng((install.work() / "build/out/terminal_data_search_before.png").string(), &before, &width, &height));
  ASSERT_TRUE(ReadPng((install.work() / "build/out/terminal_data_search_marked.png").string(), &after, &width2, &height2));
  ASSERT_EQ(width, width2);
  ASSERT_EQ(height, height2);
  int changed = 0, outside = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      if (before[size_t(y) * size_t(width) + size_t(x)] == after[size_t(y) * size_t(width) + size_t(x)]) continue;
      ++changed;
      outside += x < 625 || x > 725 || y < 248 || y > 328;
    }
  EXPECT_GT(changed, 20) << "the terminals are marked";
  EXPECT_EQ(outside, 0) << "nothing else changed";
}

}  // namespace
