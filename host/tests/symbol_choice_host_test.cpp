// The symbol choice of the page modules end to end through TarvoWin on the sample
// project: the designer opens the choice of a circuit or a single-line symbol in the
// cable laying, station-bus and general technical modules, and of a single-line symbol
// on the field's single-line page, and leaves it without choosing. Nothing is placed and nothing is
// said: no internal diagnostic of the drawing base reaches the designer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "installation.h"
#include "run_program.h"
#include "sample_project.h"

namespace {

namespace fs = std::filesystem;

struct ChoiceCase {
  const char* name;
  int module;           // the module menu's command
  const char* choices;  // the symbol commands, one a line
  size_t opened;        // how often the choice opens
};

void PrintTo(const ChoiceCase& c, std::ostream* out) { *out << c.name; }

class SymbolChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(SymbolChoice, LeftWithoutAChoiceSaysNothing) {
  const ChoiceCase& c = GetParam();
  Installation install("VolmarkMain");
  // The steps apart from the script made of them in the work folder.
  const fs::path steps = install.work() / "build/choices.script";
  std::ofstream(steps) << "command " << c.module << "\nwait idle\n"
                       << c.choices << "command 101\nwait idle\n";
  const ProgramOutcome run = install.Run(SampleProjectScript(install, steps.string()));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(LogCount(run.log, "[dialog] SzimbolSelectBox"), c.opened) << run.log;
  EXPECT_EQ(run.log.find("System: Set next record"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("[message box]"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("BaseMessageBox"), std::string::npos) << run.log;
}

constexpr char kCircuitAndSingleLine[] = "command 13013\nwait idle\ncommand 13014\nwait idle\n";

INSTANTIATE_TEST_SUITE_P(
    Modules, SymbolChoice,
    ::testing::Values(ChoiceCase{"CableLaying", 32119, kCircuitAndSingleLine, 2},
                      ChoiceCase{"StationBus", 32120, kCircuitAndSingleLine, 2},
                      ChoiceCase{"Technical", 32111, kCircuitAndSingleLine, 2},
                      ChoiceCase{"SingleLinePage", 32110, "command 13601\nwait idle\n", 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
