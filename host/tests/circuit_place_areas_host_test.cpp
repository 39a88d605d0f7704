// The mounting place areas of the circuit diagram module end to end through TarvoWin on
// a copy of the installation, the sample project opened in the project manager and a
// circuit page opened from the project tree: the designer draws a name window for a
// panel of the field's place and sets its identifier; the page's logical raster stored
// by the module's close gives the window's cells the panel, frames its edge and holds
// the identifier, and leaves every other cell as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "circuit_raster.h"
#include "golden_png.h"
#include "installation.h"
#include "platform_paths.h"
#include "sample_project.h"
#include "segbase.h"

namespace {

constexpr int kColumns = 80;
constexpr int kCells = kColumns * 50;

TEST(CircuitPlaceAreas, ANameWindowGivesItsCellsToThePanelAndFramesThem) {
  Installation install("VolmarkMain");
  SampleFirstPlacePanelled(install);
  const std::vector<int32_t> before = CircuitRasterPlane(install, "Data", 2, 1);
  ASSERT_EQ(before.size(), static_cast<size_t>(kCells));
  const ProgramOutcome run = install.Run(SampleProjectScript(install, CIRCUIT_PLACE_WINDOW_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;

  const std::vector<int32_t> flags = CircuitRasterPlane(install, "Projects", 2, 1);
  const std::vector<int32_t> content = CircuitRasterPlane(install, "Projects", 2, 3);
  ASSERT_EQ(flags.size(), static_cast<size_t>(kCells));
  ASSERT_EQ(content.size(), static_cast<size_t>(kCells));
  // Place 1, panel 1 in bits 2-15; the border bit on the window's edge.
  constexpr int32_t kAddress = 0xFFFC, kBorder = 2, kPanelOne = (1 << 2) | (1 << 10);
  int outside = 0;
  for (int row = 0; row < 50; ++row)
    for (int column = 0; column < kColumns; ++column) {
      const int i = row * kColumns + column;
      const bool inside = column >= 42 && column <= 52 && row >= 30 && row <= 36;
      if (!inside) {
        outside += flags[i] != before[i];
        continue;
      }
      SCOPED_TRACE("cell " + std::to_string(column) + "," + std::to_string(row));
      const bool edge = column == 42 || column == 52 || row == 30 || row == 36;
      EXPECT_EQ(flags[i] & kAddress, kPanelOne);
      EXPECT_EQ(flags[i] & kBorder, edge ? kBorder : 0);
    }
  EXPECT_EQ(outside, 0);
  // The identifier: occupied, part code 254.
  const int identifier = 33 * kColumns + 47;
  EXPECT_EQ(flags[identifier] & 1, 1);
  EXPECT_EQ(content[identifier] & 0x1FE, 254 << 1);
  ExpectGoldenPng(install.work() / "build/out/circuit_place_window.png", "circuit_place_window.png");
}

}  // namespace
