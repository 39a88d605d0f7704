// The searches over the plan analysis of the circuit diagram module end to end through
// TarvoWin on a copy of the installation, the sample project opened in the project
// manager and a circuit page opened from the project tree, with the mounting-place
// occupation work file in the field as the analysis writes it: the place search lists
// the occupations, and the one chosen is shown on its page, which the field keeps as
// its current page with the chosen place.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "golden_png.h"
#include "installation.h"
#include "sample_project.h"

namespace {

#pragma pack(push, 1)
struct [[gnu::packed]] Occupation {
  int16_t page, place, rail, cells, ownPlace;
};
#pragma pack(pop)
static_assert(sizeof(Occupation) == 10);

// The occupation work file: the identification with its NUL, then one record per page,
// place and rail.
std::string PlaceWorkFile(std::initializer_list<Occupation> records) {
  const char identification[] = "TarvoCAD_VOLMARK Windows'95 V6.00 Fitting Placing:";
  std::string bytes(identification, sizeof identification);
  for (const Occupation& r : records) bytes.append(reinterpret_cast<const char*>(&r), sizeof r);
  return bytes;
}

TEST(CircuitSearches, ThePlaceChosenInThePlaceSearchIsShownOnItsPage) {
  Installation install("VolmarkMain");
  const std::string script = SampleProjectScript(install, CIRCUIT_PLACE_SEARCH_SCRIPT);
  const auto field = install.root() / "TarvoWin32/Projects/Mintaprojekt.All/MEZO__1";
  const std::string work = PlaceWorkFile({{2, 0, 0, 40, 1}, {1, 0, 0, 12, 1}, {700, 0, 0, 3, 0}});
  std::ofstream(field / "Place.Inf", std::ios::binary) << work;

  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  EXPECT_EQ(FileBytes(field / "Place.Inf"), work) << "the work file is only read";
  const std::string state = FileBytes(field / "Mezo.Sta");
  ASSERT_GE(state.size(), 13u);
  EXPECT_EQ(static_cast<uint8_t>(state[11]) | static_cast<uint8_t>(state[12]) << 8, 1) << "the shown page";
  EXPECT_EQ(static_cast<uint8_t>(state[8]) | static_cast<uint8_t>(state[9]) << 8, 1) << "the chosen place";
}

// Without the analysis' work file of a search, the place search (13037) and the bus
// wire search (13039) tell the designer what is missing, by its place on this computer,
// with the information icon, as a notice with only its OK button, and open no search.
TEST(CircuitSearches, AMissingWorkFileIsToldWithTheInformationIconAndOpensNoSearch) {
  Installation install("VolmarkMain");
  const std::string steps =
      "command 8802\nwait idle\n"
      "window \"A létesítmény valamennyi tervlapja\" select 8001 2 select 1651 2 click 7\nwait idle\n"
      "command 13037\nwait idle\ncommand 13039\nwait idle\ncommand 101\nwait idle\n";
  const auto field = install.root() / "TarvoWin32/Projects/Mintaprojekt.All/MEZO__1";
  const ProgramOutcome run = install.Run(SampleProjectBoxesScript(install, "circuit_searches_missing.script", steps));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  ASSERT_FALSE(std::filesystem::exists(field / "Place.Inf"));
  for (const char* file : {"Place.Inf", "BusWire.Inf"}) {
    // The program's own home folder holds the installation: "~/root/TarvoWin32/...".
    const std::string place = "/root/TarvoWin32/Projects/Mintaprojekt.All/MEZO__1/" + std::string(file) + ")";
    const size_t at = run.log.find(place);
    ASSERT_NE(at, std::string::npos) << place << "\n" << run.log;
    const std::string line = run.log.substr(at, run.log.find('\n', at) - at);
    EXPECT_NE(line.find(" -> 1 [icon: information]"), std::string::npos) << line;
  }
  for (const char* search : {"SzerhelyKeresBox", "KorvezetKeresBox"}) EXPECT_EQ(run.log.find(search), std::string::npos);
}

}  // namespace
