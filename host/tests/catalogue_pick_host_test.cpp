// The catalogue picker end to end through TarvoWin on the sample project, opened in the
// project manager: a module
// started from the electrical menu loads Catpicker for each pick, and the user picks a
// device type with its nominal data down the device tree and a circuit symbol in the
// symbol matrix. What the module got back it writes to its log; the type's drawing and
// the symbol's cell are saved from the dialogs as they showed them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "catalogue_files.h"
#include "cp1250.h"
#include "golden_png.h"
#include "installation.h"
#include "new_project.h"
#include "png_pixels.h"
#include "sample_project.h"

namespace {

namespace fs = std::filesystem;

// How many colours a saved picture of a control shows: one for an empty picture.
size_t PngColours(const fs::path& path) {
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
  if (!ReadPng(path.string(), &pixels, &width, &height)) return 0;
  return std::set<uint32_t>(pixels.begin(), pixels.end()).size();
}

// The share of the picture's width and height that its drawing spans: the box of the
// pixels that differ from the top left one, the background.
struct Span {
  double width = 0, height = 0;
};
Span DrawnSpan(const fs::path& path) {
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
  if (!ReadPng(path.string(), &pixels, &width, &height) || pixels.empty()) return Span{};
  int left = width, top = height, right = -1, bottom = -1;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      if (pixels[size_t(y) * size_t(width) + size_t(x)] == pixels[0]) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  if (right < left) return Span{};
  return Span{double(right - left + 1) / width, double(bottom - top + 1) / height};
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t at = 0, end; at < text.size(); at = end + 1) {
    end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    lines.push_back(cp1250::ToUtf8(text.substr(at, end - at).c_str()));
  }
  return lines;
}

TEST(CataloguePick, AModulePicksADeviceTypeWithNominalDataAndACircuitSymbolWithItsPreview) {
  Installation install("VolmarkMain");
  const fs::path system = install.root() / "TarvoWin32";
  install.LibraryReplaced(PICKER_MODULE_PATH, system / "Volmark/Rowlister.Dll");

  const ProgramOutcome run = install.Run(SampleProjectScript(install, CATALOGUE_PICK_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  // The current transformer's type of the project's catalogue with its third ratio,
  // then the breaker from the project's symbols.
  EXPECT_EQ(Lines(FileBytes(system / "Volmark/PickerModule.log")),
            (std::vector<std::string>{"start", "device 1", "type 6 TPU 40.13", "nominal 9 400/5 A\t5P20\t15 VA",
                                      "terminal 0", "symbol 1", "picked 8 Megszakító"}));
  const fs::path out = install.work() / "build/out";
  EXPECT_GE(PngColours(out / "device_type.png"), 2u) << "the type's structure drawing is painted";
  // In the middle of its box, where the catalogue drew it, not at the box's edge.
  ExpectGoldenPng(out / "device_type.png", "catalogue_structure_preview.png");
  EXPECT_GE(PngColours(out / "breaker_cell.png"), 2u) << "the breaker's cell shows its drawing";
  // The breaker, a symbol of some ten units, fills its cell, not a third of it.
  const Span breaker = DrawnSpan(out / "breaker_cell.png");
  EXPECT_GE(std::max(breaker.width, breaker.height), 0.75) << breaker.width << " x " << breaker.height;
  EXPECT_LE(std::max(breaker.width, breaker.height), 0.95) << "the breaker keeps a margin in its cell";
  // The symbol dialog's source line shows its label and combo over the band behind them.
  ExpectGoldenPng(out / "symbol_dialog.png", "catalogue_symbol_dialog.png");
}

TEST(CataloguePick, AModulePicksACableConstructionWithItsCoresAndATerminalFromTheProjectsCatalogues) {
  Installation install("VolmarkMain");
  TerminalPickersOnOwnCatalogues(install);
  const fs::path system = install.root() / "TarvoWin32";
  install.LibraryReplaced(PICKER_MODULE_PATH, system / "Volmark/Rowlister.Dll");
  const std::string script = SampleProjectScript(install, CATALOGUE_PICK_CABLE_SCRIPT);
  const char* catalogue = "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\Kabelek.Msf";
  ASSERT_TRUE(CableCatalogueWrite(install.root(), catalogue,
                                  {{1, "NYY-J", {{5, "3x2,5"}, {6, "4x10"}}}, {2, "Jelző"_cp.c_str(), {{7, "LiYCY"}}}}));
  ASSERT_TRUE(CableCoresWrite(install.root(), catalogue, 6, {"L1", "L2", "L3", "N"}));
  ASSERT_TRUE(TerminalCatalogueWrite(install.root(), "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\Sorkapoc.Msf",
                                     "UK", {{10, "UK 5", {{100, "3004362"}}}, {11, "UK 10", {{101, "3005073"}}}}));
  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(Lines(FileBytes(system / "Volmark/PickerModule.log")),
            (std::vector<std::string>{"start", "cable 1", "type 1 NYY-J", "construction 6 4x10", "cores 4 L1,L2,L3,N",
                                      "terminal pick 1", "type 11 UK 10", "code 101 3005073", "terminal pick 1",
                                      "type 10 UK 5", "code 100 3004362"}))
      << run.log;
}

// A project the project manager makes gets the installation's central catalogue: its
// own device, cable and terminal catalogues offer the devices of the sample's kinds,
// cable constructions with their cores and the terminals of two makers.
TEST(CataloguePick, ANewProjectOfTheProjectManagerOffersTheShippedDevicesCablesAndTerminals) {
  Installation install("VolmarkMain");
  TerminalPickersOnOwnCatalogues(install);
  const fs::path system = install.root() / "TarvoWin32";
  install.LibraryReplaced(PICKER_MODULE_PATH, system / "Volmark/Rowlister.Dll");
  const ProgramOutcome run = install.Run(
      NewProjectScript(install, "catalogue_pick_new_project.script", FileBytes(CATALOGUE_PICK_NEW_PROJECT_SCRIPT)));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  ASSERT_TRUE(fs::exists(system / "Projects" / "Kelenföld-3.All" / "Kelenföld-3.Let")) << run.log;
  EXPECT_EQ(run.log.find("Nincsenek"), std::string::npos) << run.log;
  EXPECT_EQ(Lines(FileBytes(system / "Volmark/PickerModule.log")),
            (std::vector<std::string>{"start", "device 1", "type 1 VD4 24.06.16", "nominal 1 630 A\t24 kV\t16 kA",
                                      "terminal 0", "cable 1", "type 1 NYY-J", "construction 2 4x2,5",
                                      "cores 4 L1,L2,L3,PE", "terminal pick 1", "type 2 WDU 4", "code 3 1020100000"}))
      << run.log;
}

}  // namespace
