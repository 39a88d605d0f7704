// The symbol list of the catalogue picker end to end through TarvoWin on the sample
// project, opened in the project manager: the circuit diagram module's symbol position
// command opens the picker's symbol matrix, the designer turns it to its list form and
// picks a row there. The symbol the module placed on the page tells what it received;
// the list is saved as it showed itself.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "circuit_raster.h"
#include "golden_png.h"
#include "installation.h"
#include "run_program.h"
#include "sample_project.h"

namespace {

namespace fs = std::filesystem;

constexpr int kColumns = 80;

TEST(CatpickerSymbolList, TheCircuitModulePlacesTheSymbolPickedFromTheList) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = install.Run(SampleProjectScript(install, CATPICKER_SYMBOL_LIST_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("[beep]"), std::string::npos) << run.log;
  EXPECT_EQ(LogCount(run.log, "SzimbolSelectBox"), 1u) << "the matrix shown once, then the list" << run.log;

  // The point (280.6, 141.7) snaps to cell (56, 21); the list's third row is the qualified
  // database's third symbol (2048 + 3), whose reference cell carries it.
  const std::vector<int32_t> content = CircuitRasterPlane(install, "Projects", 2, 3);
  ASSERT_EQ(content.size(), size_t(kColumns * 50));
  EXPECT_EQ(content[21 * kColumns + 56] & (0xFFF << 9), (2048 + 3) << 9);

  ExpectGoldenPng(install.work() / "build/out/symbol_list_dialog.png", "catpicker_symbol_list_dialog.png");
}

}  // namespace
