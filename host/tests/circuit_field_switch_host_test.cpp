// The field switch of the circuit diagram module end to end through TarvoWin on a copy of
// the installation: the sample project opened in the project manager on field 1, a
// circuit page opened from the project tree, and a Routewise request for a device of
// field 3 sent from the project tree's request box. The module switches to field 3 and,
// when it is closed, the project's state file names field 3 as the current field. A
// symbol placed before and after the switch is in the page of its own field, read back
// from the field data files after the module was closed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "circuit_raster.h"
#include "golden_png.h"
#include "installation.h"
#include "sample_project.h"

namespace {

TEST(CircuitFieldSwitch, ARequestForAnotherFieldSwitchesTheModuleToIt) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = install.Run(SampleProjectScript(install, CIRCUIT_FIELD_SWITCH_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  const std::string state = FileBytes(install.root() / "TarvoWin32/Projects/Mintaprojekt.All/Mintaprojekt.Sta");
  ASSERT_GT(state.size(), 13u);
  EXPECT_EQ(state[13], 3) << run.log;
}

TEST(CircuitFieldSwitch, ThePagesOfBothFieldsKeepTheirSymbolsWhenTheModuleIsClosedAfterTheSwitch) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = install.Run(SampleProjectScript(install, CIRCUIT_FIELD_SWITCH_CLOSE_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("refused to close"), std::string::npos) << run.log;
  const std::string state = FileBytes(install.root() / "TarvoWin32/Projects/Mintaprojekt.All/Mintaprojekt.Sta");
  ASSERT_GT(state.size(), 13u);
  EXPECT_EQ(state[13], 3);
  // Field 1's second page: the point (280.6, 141.7) is cell (56, 21), where the qualified
  // database's eighth symbol stands, stored at the switch. Field 3's page, stored at the
  // close, has the fifteen cells of a symbol of the qualified database more than the
  // sample, one of them its origin (the view and the picker's page there are that
  // field's own).
  constexpr int32_t kSymbol = (2048 + 8) << 9;
  const std::vector<int32_t> first = CircuitFieldRasterPlane(install, "Projects", 1, 2, 3);
  ASSERT_EQ(first.size(), 4000u);
  EXPECT_EQ(first[21 * 80 + 56], kSymbol);
  const std::vector<int32_t> before = CircuitFieldRasterPlane(install, "Data", 3, 1, 3);
  const std::vector<int32_t> after = CircuitFieldRasterPlane(install, "Projects", 3, 1, 3);
  const std::vector<int32_t> flags = CircuitFieldRasterPlane(install, "Projects", 3, 1, 1);
  ASSERT_EQ(before.size(), 4000u);
  ASSERT_EQ(after.size(), 4000u);
  ASSERT_EQ(flags.size(), 4000u);
  int changed = 0, origins = 0;
  for (size_t i = 0; i < after.size(); ++i) {
    if (after[i] == before[i]) continue;
    ++changed;
    if ((flags[i] & (1 << 17)) && ((after[i] >> 1) & 0xFF) == 0 && ((after[i] >> 9) & 0xFFF) > 2048) ++origins;
  }
  EXPECT_EQ(changed, 15);
  EXPECT_EQ(origins, 1);
  // The project database was closed with the module: nothing of an open transaction is
  // left beside it.
  const std::filesystem::path project = install.root() / "TarvoWin32/Projects/Mintaprojekt.All";
  for (const char* side : {"Mintaprojekt.sqlite-journal", "Mintaprojekt.sqlite-wal", "Mintaprojekt.sqlite-shm"})
    EXPECT_FALSE(std::filesystem::exists(project / side)) << side;
}

// A request that names a device but no terminal asks whether the device search should
// open; Yes opens it on that device with its data (the picture shows Q10 of field N01
// chosen under its letter Q).
TEST(CircuitFieldSwitch, ARequestWithoutTerminalOpensTheDeviceSearchOnTheDevice) {
  Installation install("VolmarkMain");
  const std::string steps =
      "command 8802\n"
      "wait idle\n"
      "window \"A létesítmény valamennyi tervlapja\" select 8001 2 select 1651 2 click 7\n"
      "wait idle\n"
      "answer dialog TestingROUTEWISEBox set 32102 \"N01\" set 32104 \"\" set 32105 \"Q10\" set 32106 \"\" click 1\n"
      "answer dialog VolmarkBox click 1\n"
      "answer dialog KeszulekKeresesBox save 0 \"build/out/routewise_device_search.png\" click 2\n"
      "command 8802\n"
      "wait idle\n"
      "window \"A létesítmény valamennyi tervlapja\" click 6\n"
      "wait idle\n"
      "expect log \"KeszulekKeresesBox\"\n"
      "command 101\n"
      "wait idle\n";
  const ProgramOutcome run = install.Run(SampleProjectStepsScript(install, "routewise_device_search.script", steps));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  ExpectGoldenPng(install.work() / "build/out/routewise_device_search.png", "routewise_device_search.png");
}

}  // namespace
