// The circuit diagram module Wirograph end to end through TarvoWin on a copy of the
// installation, the sample project opened in the project manager: a circuit page opened
// from the project tree starts the module on that page, and the symbol position command
// places a catalogue symbol as a bare symbol on the page's logical raster, which the
// module stores with the page when it is closed; the module's settings dialog keeps a
// switch and the user's settings template; a Routewise request gets the module's answer.
// The field database and the user settings after the run and the pictures of the page,
// the floating dialog and the answer tell.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "golden_png.h"
#include "installation.h"
#include "platform_paths.h"
#include "sample_project.h"
#include "segbase.h"

namespace {

namespace fs = std::filesystem;

constexpr int kColumns = 80;
constexpr int kCells = kColumns * 50;
constexpr int kPlaneBytes = kCells * 4;

// Planes 1 and 3 of a page's logical raster in field 1 of the sample project in a folder
// of the installation (empty when the page has none).
struct Raster {
  std::vector<int32_t> flags, content;
  int32_t Flags(int column, int row) const { return flags.empty() ? 0 : flags[row * kColumns + column]; }
  int32_t Content(int column, int row) const { return content.empty() ? 0 : content[row * kColumns + column]; }
};

Raster ReadRaster(const Installation& install, const char* folder, int page) {
  Raster raster;
  EXPECT_TRUE(PlatformSetDriveRoot(install.root().c_str()));
  EXPECT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  char path[MAX_PATH];
  std::snprintf(path, sizeof path, "C:\\TarvoWin32\\%s\\Mintaprojekt.All\\MEZO__1\\Mezo.Dat", folder);
  if (DataBaseUnitOpen(40, path, 0) >= 0) {
    for (auto [segment, plane] : {std::pair{1, &raster.flags}, {3, &raster.content}}) {
      std::vector<int32_t> words(kCells);
      int read = 0;
      if (DataBaseSegmensRead(40, 4, page, segment, words.data(), kPlaneBytes, &read) == 0 && read == kPlaneBytes)
        *plane = words;
    }
    DataBaseUnitClose(40);
  }
  EXPECT_EQ(DataBaseStop(), 0);
  return raster;
}

TEST(CircuitModule, StartsOnTheTreesCircuitPageAndPlacesABareSymbolOnItsRaster) {
  Installation install("VolmarkMain");
  const Raster before = ReadRaster(install, "Data", 2);
  ASSERT_FALSE(before.flags.empty());
  const ProgramOutcome run = install.Run(SampleProjectScript(install, CIRCUIT_SYMBOL_POSITION_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("nem indítható el"), std::string::npos) << run.log;
  // The module's end left the window to the base, which closed it as asked; the raster's
  // redraw read the symbol from where the symbol database keeps it.
  EXPECT_EQ(run.log.find("refused to close"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;

  // The point (640, 330) snaps to cell (56, 21); the chosen symbol is the qualified
  // database's eighth (2048 + 8), its frame one cell around the reference point. The
  // frame's cells carry it as element with part code 0, the reference cell its origin.
  const Raster after = ReadRaster(install, "Projects", 2);
  ASSERT_FALSE(after.flags.empty());
  constexpr int32_t kOccupied = 1, kOrigin = 1 << 17, kSymbol = (2048 + 8) << 9;
  for (int column = 55; column <= 57; ++column)
    for (int row = 20; row <= 22; ++row) {
      SCOPED_TRACE("cell " + std::to_string(column) + "," + std::to_string(row));
      EXPECT_EQ(after.Flags(column, row) & (kOccupied | kOrigin), kOccupied | (column == 56 && row == 21 ? kOrigin : 0));
      EXPECT_EQ(after.Content(column, row), kSymbol);
    }
  // Nothing else of the page changed, and the page the tree did not open kept its raster.
  int changed = 0;
  for (int i = 0; i < kCells; ++i) changed += before.flags[i] != after.flags[i];
  EXPECT_EQ(changed, 9);
  const Raster first = ReadRaster(install, "Projects", 1);
  EXPECT_EQ(first.Content(56, 21), ReadRaster(install, "Data", 1).Content(56, 21));

  // The settings dialog wrote the changed switch and the template of the whole record.
  const fs::path settings = install.root() / "TarvoWin32/UserSettings";
  EXPECT_NE(FileBytes(settings / "User.ini").find("CableMode=0"), std::string::npos);
  EXPECT_EQ(fs::file_size(settings / "Project.Sta"), 15423u);

  ExpectGoldenPng(install.work() / "build/out/circuit_page.png", "circuit_page.png");
  // The placed symbol stays on the page when the page is drawn again.
  ExpectGoldenPng(install.work() / "build/out/circuit_page_symbol.png", "circuit_page_symbol.png");
  ExpectGoldenPng(install.work() / "build/out/symbol_position_dialog.png", "circuit_symbol_position_dialog.png");
  // The request for field "H01" (the sample's fields are named "=H01" and so on).
  ExpectGoldenPng(install.work() / "build/out/routewise_reply.png", "circuit_routewise_reply.png");
}

// The script ends while the module runs: the base keeps its window while a module is
// chained in (only the module's own close or the window's close box ends the module),
// so the host takes the window down, the shell's shutdown frees the module's library,
// and nothing calls into the freed library afterwards: the program exits cleanly.
TEST(CircuitModule, ExitsCleanlyWhenTheScriptEndsWithTheModuleRunning) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = install.Run(SampleProjectScript(install, CIRCUIT_LEFT_RUNNING_SCRIPT));
  EXPECT_EQ(run.exitCode, 0) << run.log;
  EXPECT_NE(run.log.find("SzimbolPozicioBox"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("refused to close"), std::string::npos) << run.log;
}

}  // namespace
