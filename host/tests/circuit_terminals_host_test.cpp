// Logical terminals of the circuit diagram module end to end through TarvoWin on a copy
// of the installation: on the sample project, which an earlier run left open, the
// placing preset of the project's settings and the field's first terminal type let the
// terminal placing command put a terminal between two placed symbols and one beside it,
// the short-circuit and the rail link command join the two, and two wires run through
// the first; after the module stored the page its raster holds exactly what the dump's
// generator writes from the layouts of the cell words. Without a preset, a terminal of a
// type chosen from the project's terminal catalogue is placed and another one removed,
// and the field's terminal types and the page's raster are read back from its files.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue_files.h"
#include "circuit_terminal_setup.h"
#include "circuit_raster.h"
#include "golden_png.h"
#include "installation.h"
#include "platform_paths.h"
#include "sample_project.h"
#include "segbase.h"

namespace {

namespace fs = std::filesystem;

// Field 1's terminal type record as the project's file holds it.
std::vector<uint8_t> FieldTerminalTypes(const Installation& install) {
  std::vector<uint8_t> types(kTerminalTypesBytes, 0);
  if (!PlatformSetDriveRoot(install.root().c_str()) || DataBaseStart(nullptr, "", "C:\\TarvoWin32\\") != 0) return {};
  int read = 0;
  const bool done = DataBaseUnitOpen(40, "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\MEZO__1\\Mezo.Dat", 1) >= 0 &&
                    DataBaseSegmensRead(40, 0, 3, 2, types.data(), static_cast<int>(types.size()), &read) == 0;
  DataBaseUnitClose(40);
  DataBaseStop();
  if (!done || read < 1566) return {};
  return types;
}

int32_t Int32At(const std::vector<uint8_t>& bytes, size_t offset) {
  int32_t value = 0;
  std::memcpy(&value, bytes.data() + offset, sizeof value);
  return value;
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
  EXPECT_EQ(checked, 41);
  int changed = 0;
  for (size_t i = 0; i < links.size(); ++i) changed += before[i] != links[i];
  EXPECT_EQ(changed, 2) << "only the two wires' links";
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

// The general element commands reach the terminals: the open command's click on one
// opens its modify dialog, the delete command's click on another removes it.
TEST(CircuitTerminals, TheElementCommandsOpenOneTerminalAndDeleteAnother) {
  Installation install("VolmarkMain");
  ASSERT_NO_FATAL_FAILURE(TerminalsPrepared(install));
  fs::copy_file(CIRCUIT_TERMINAL_OPEN_DELETE_SCRIPT, install.work() / "circuit_terminal_open_delete.script");
  const ProgramOutcome run = install.Run((install.work() / "circuit_terminal_open_delete.script").string());
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("SorkapocsModositBox"), std::string::npos) << "the open command's editor\n" << run.log;

  const std::vector<int32_t> flags = CircuitRasterPlane(install, "Projects", 2, 1);
  const std::vector<int32_t> content = CircuitRasterPlane(install, "Projects", 2, 3);
  ASSERT_FALSE(flags.empty() || content.empty());
  const uint32_t opened = static_cast<uint32_t>(content[24 * 80 + 56]);
  EXPECT_EQ((opened >> 8) & 0x3FFu, 7u) << "the number typed in the dialog";
  EXPECT_NE(static_cast<uint32_t>(flags[24 * 80 + 56]) & 0x10000u, 0u) << "the opened terminal stays";
  EXPECT_EQ(static_cast<uint32_t>(flags[24 * 80 + 58]) & 0x10000u, 0u) << "the deleted terminal is gone";
}

// A session whose only edit is a rail mark must still mark the page changed: the store
// at the close skips an unchanged page, and the mark would be lost.
TEST(CircuitTerminals, ARailMarkChangedAloneSurvivesThePageStore) {
  Installation install("VolmarkMain");
  ASSERT_NO_FATAL_FAILURE(TerminalsPrepared(install));
  fs::copy_file(CIRCUIT_TERMINAL_SCRIPT, install.work() / "circuit_terminal.script");
  const ProgramOutcome placed = install.Run((install.work() / "circuit_terminal.script").string());
  ASSERT_EQ(placed.exitCode, 0) << placed.log;
  const std::vector<int32_t> before = CircuitRasterPlane(install, "Projects", 2, 2);
  ASSERT_FALSE(before.empty());
  ASSERT_EQ(static_cast<uint32_t>(before[24 * 80 + 56]) & 0x40u, 0u) << "the rail screwed in after the placing";
  const std::vector<int32_t> numbers = CircuitRasterPlane(install, "Projects", 2, 4);
  ASSERT_EQ(static_cast<uint32_t>(numbers[24 * 80 + 56]) & 0x7Fu, 1u) << "the terminal sits on rail link 1";

  fs::copy_file(CIRCUIT_TERMINAL_RAIL_MARK_SCRIPT, install.work() / "circuit_terminal_rail_mark.script");
  const ProgramOutcome run = install.Run((install.work() / "circuit_terminal_rail_mark.script").string());
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("SorkapocsModositBox"), std::string::npos) << run.log;

  const std::vector<int32_t> after = CircuitRasterPlane(install, "Projects", 2, 2);
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(static_cast<uint32_t>(after[24 * 80 + 56]) & 0x40u, 0x40u) << "the rail screwed out, as stored";
  int changed = 0;
  for (size_t i = 0; i < after.size(); ++i) changed += before[i] != after[i];
  EXPECT_EQ(changed, 1) << "only the terminal's link word";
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

TEST(CircuitTerminals, PlacesATerminalOfACatalogueTypeAndRemovesAnother) {
  Installation install("VolmarkMain");
  ASSERT_NO_FATAL_FAILURE(TerminalsPrepared(install, 0));
  ASSERT_TRUE(TerminalCatalogueWrite(install.root(), "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\Sorkapoc.Msf",
                                     "UK", {{10, "UK 5", {{100, "3004362"}}}, {11, "UK 10", {{101, "3005073"}}}}));

  fs::copy_file(CIRCUIT_TERMINAL_CATALOGUE_SCRIPT, install.work() / "circuit_terminal_catalogue.script");
  const ProgramOutcome run = install.Run((install.work() / "circuit_terminal_catalogue.script").string());
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("SorkapocsBox"), std::string::npos) << "the catalogue was asked\n" << run.log;

  // The catalogue's type in the field's first terminal type: its ids, name and code.
  const std::vector<uint8_t> types = FieldTerminalTypes(install);
  ASSERT_FALSE(types.empty());
  EXPECT_EQ(types[6], 1) << "still the first in the list";
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(types.data() + 66)), "UK 10");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(types.data() + 696)), "3005073");
  EXPECT_EQ(Int32At(types, 1326), 11);
  EXPECT_EQ(Int32At(types, 1446), 101);

  // The placed terminal stands on the page with that type on strip 1; the removed one
  // left its cell as it was before.
  const std::vector<int32_t> flags = CircuitRasterPlane(install, "Projects", 2, 1);
  const std::vector<int32_t> content = CircuitRasterPlane(install, "Projects", 2, 3);
  const std::vector<int32_t> numbers = CircuitRasterPlane(install, "Projects", 2, 4);
  ASSERT_FALSE(flags.empty() || content.empty() || numbers.empty());
  const auto at = [](const std::vector<int32_t>& plane, int column, int row) {
    return static_cast<uint32_t>(plane[static_cast<size_t>(row * 80 + column)]);
  };
  EXPECT_NE(at(flags, 56, 24) & (1u << 16), 0u) << "a connection point";
  EXPECT_EQ(at(flags, 56, 24) & 1u, 0u) << "not an occupied cell";
  EXPECT_EQ((at(content, 56, 24) >> 3) & 0x1Fu, 2u) << "the field's first terminal type";
  EXPECT_EQ((at(content, 56, 24) >> 18) & 0x3Fu, 0u) << "strip 1";
  EXPECT_EQ(at(flags, 58, 24) & (1u << 16), 0u) << "the removed terminal";
  EXPECT_EQ(at(content, 58, 24), 0u);
  EXPECT_EQ(at(numbers, 58, 24), 0u);
}

}  // namespace
