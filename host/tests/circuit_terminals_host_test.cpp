// Logical terminals of the circuit diagram module end to end through TarvoWin on a copy
// of the installation: on the sample project, which an earlier run left open, the
// placing preset of the project's settings and the field's first terminal type let the
// terminal placing command put a terminal between two placed symbols and one beside it,
// the short-circuit and the rail link command join the two, and two wires run through
// the first; after the module stored the page its raster holds exactly what the dump's
// generator writes from the layouts of the cell words.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "circuit_raster.h"
#include "golden_png.h"
#include "installation.h"
#include "platform_paths.h"
#include "sample_project.h"
#include "segbase.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t kSettingsBytes = 15423;
constexpr size_t kTerminalTypesBytes = 5466;

// The placing preset of the terminal command: type code 2 (value 3), strip index 0 and
// no options, in the record and in field 1's entry of the per-field table.
void PlacingPresetWrite(const fs::path& file) {
  std::string bytes = FileBytes(file);
  ASSERT_EQ(bytes.size(), kSettingsBytes) << file;
  bytes[270] = 3;
  bytes[14054 + 1] = 3;
  std::memset(bytes.data() + 274, 0, 4);
  bytes[278] = 0;
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Field 1's terminal types with the first one defined (its list position 1).
void FirstTerminalTypeDefined(const Installation& install) {
  ASSERT_TRUE(PlatformSetDriveRoot(install.root().c_str()));
  ASSERT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  ASSERT_GE(DataBaseUnitOpen(40, "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\MEZO__1\\Mezo.Dat", 1), 0);
  std::vector<uint8_t> types(kTerminalTypesBytes, 0);
  int read = 0;
  if (DataBaseSegmensRead(40, 0, 3, 2, types.data(), static_cast<int>(types.size()), &read) != 0 || read < 36)
    std::memcpy(types.data(), "V10.0", 6);
  types[6] = 1;                                  // the first type's list position
  std::memcpy(types.data() + 66, "Sorkapocs 2,5", 14);
  EXPECT_EQ(DataBaseSegmensWrite(40, 0, 3, 2, types.data(), static_cast<int>(types.size())), 0);
  DataBaseUnitClose(40);
  ASSERT_EQ(DataBaseStop(), 0);
}

// The sample project opened by an earlier run, with the placing preset in its settings
// and the field's first terminal type defined.
void TerminalsPrepared(const Installation& install) {
  const ProgramOutcome earlier = SampleProjectOpenedEarlier(install, 1);
  ASSERT_EQ(earlier.exitCode, 0) << earlier.log;
  const fs::path system = install.root() / "TarvoWin32";
  for (const fs::path& file : {system / "Projects/Mintaprojekt.All/Mintaprojekt.Sta", system / "UserSettings/Project.Sta"})
    if (fs::exists(file)) PlacingPresetWrite(file);
  FirstTerminalTypeDefined(install);
}

TEST(CircuitTerminals, PlacesTerminalsLinksThemAndRunsAWireThroughOne) {
  Installation install("VolmarkMain");
  ASSERT_NO_FATAL_FAILURE(TerminalsPrepared(install));
  const std::vector<int32_t> before = CircuitRasterPlane(install, "Projects", 2, 2);
  ASSERT_FALSE(before.empty());

  fs::copy_file(CIRCUIT_TERMINAL_SCRIPT, install.work() / "circuit_terminal.script");
  const ProgramOutcome run = install.Run((install.work() / "circuit_terminal.script").string());
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("nem érhető el"), std::string::npos) << "the preset chose the terminal\n" << run.log;

  const std::vector<int32_t> flags = CircuitRasterPlane(install, "Projects", 2, 1);
  const std::vector<int32_t> links = CircuitRasterPlane(install, "Projects", 2, 2);
  const std::vector<int32_t> content = CircuitRasterPlane(install, "Projects", 2, 3);
  const std::vector<int32_t> numbers = CircuitRasterPlane(install, "Projects", 2, 4);
  ASSERT_FALSE(flags.empty() || links.empty() || content.empty() || numbers.empty());
  std::istringstream dump(FileBytes(std::string(TARVO_TEST_FIXTURES) + "/circuit_terminal_dump.txt"));
  int checked = 0;
  for (std::string line; std::getline(dump, line); ++checked) {
    SCOPED_TRACE(line);
    std::istringstream fields(line);
    std::string kind;
    int page = 0, column = 0, row = 0;
    unsigned mask = 0, expected = 0;
    fields >> kind >> page >> column >> row >> std::hex >> mask >> expected;
    ASSERT_EQ(page, 2);
    const std::vector<int32_t>& plane =
        kind == "flags" ? flags : kind == "links" ? links : kind == "numbers" ? numbers : content;
    EXPECT_EQ(static_cast<unsigned>(plane[row * 80 + column]) & mask, expected);
  }
  EXPECT_EQ(checked, 31);
  int changed = 0;
  for (size_t i = 0; i < links.size(); ++i) changed += before[i] != links[i];
  EXPECT_EQ(changed, 4) << "only the two wires' links";
}

TEST(CircuitTerminals, ModifiesAPlacedTerminalThroughItsDialog) {
  Installation install("VolmarkMain");
  ASSERT_NO_FATAL_FAILURE(TerminalsPrepared(install));

  fs::copy_file(CIRCUIT_TERMINAL_MODIFY_SCRIPT, install.work() / "circuit_terminal_modify.script");
  const ProgramOutcome run = install.Run((install.work() / "circuit_terminal_modify.script").string());
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("SorkapocsModositBox Sorkapocs módosítása:  -> 1"), std::string::npos) << run.log;

  const std::vector<int32_t> content = CircuitRasterPlane(install, "Projects", 2, 3);
  ASSERT_FALSE(content.empty());
  const uint32_t cell = static_cast<uint32_t>(content[24 * 80 + 56]);
  EXPECT_EQ((cell >> 3) & 0x1Fu, 2u) << "still the field's first terminal type";
  EXPECT_EQ((cell >> 8) & 0x3FFu, 7u) << "the number typed in the dialog";
}

TEST(CircuitTerminals, TheTypeSearchOverThePagesShowsThePageWithTheTerminalsOfTheType) {
  Installation install("VolmarkMain");
  ASSERT_NO_FATAL_FAILURE(TerminalsPrepared(install));
  const fs::path system = install.root() / "TarvoWin32";
  fs::copy_file(CIRCUIT_TERMINAL_SCRIPT, install.work() / "circuit_terminal.script");
  const ProgramOutcome placed = install.Run((install.work() / "circuit_terminal.script").string());
  ASSERT_EQ(placed.exitCode, 0) << placed.log;

  fs::copy_file(CIRCUIT_TERMINAL_TYPE_SEARCH_SCRIPT, install.work() / "circuit_terminal_type_search.script");
  const ProgramOutcome run = install.Run((install.work() / "circuit_terminal_type_search.script").string());
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("TerminalTypeInPages"), std::string::npos) << run.log;
  const std::string state = FileBytes(system / "Projects/Mintaprojekt.All/MEZO__1/Mezo.Sta");
  ASSERT_GE(state.size(), 13u);
  EXPECT_EQ(static_cast<uint8_t>(state[11]) | static_cast<uint8_t>(state[12]) << 8, 2) << "the page chosen in the list";
  ExpectGoldenPng(install.work() / "build/out/terminal_type_search.png", "circuit_terminal_type_search.png");
  ExpectGoldenPng(install.work() / "build/out/terminal_type_pages.png", "circuit_terminal_type_pages.png");
}

}  // namespace
