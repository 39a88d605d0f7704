// The close of the system with an electrical module running whose procedure does work
// after the rest of the chain returns: the close, the exit command and a module switch
// unload it, and nothing of it runs once its library is gone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "installation.h"
#include "run_program.h"

namespace {

namespace fs = std::filesystem;

struct CloseCase {
  const char* name;
  const char* steps;      // after the module's start
  const char* lastNote;   // what the module noted last
};

void PrintTo(const CloseCase& c, std::ostream* out) { *out << c.name; }

class ModuleClose : public ::testing::TestWithParam<CloseCase> {};

TEST_P(ModuleClose, UnloadsTheModuleWithNothingOfItCalledAfterwards) {
  const CloseCase& c = GetParam();
  Installation install("VolmarkMain");
  const fs::path volmark = install.root() / "TarvoWin32/Volmark";
  // Module 32115 of the shell's table.
  install.LibraryReplaced(CLOSING_MODULE_PATH, volmark / "Rowlister.Dll");
  const fs::path script = install.work() / "close.tvs";
  std::ofstream(script) << "answer dialog UserProtect set 102 \"Kov\xC3\xA1" "cs P\xC3\xA9ter\" set 103 \"T-2024\" click 1\n"
                           "answer dialog VolmarkBox click 1\n"
                           "answer box * no\n"
                           "command 32115\n"
                           "wait idle\n"
                        << c.steps;
  const ProgramOutcome run = install.Run(script.string());
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const std::string& log = run.log;
  const size_t start = log.find("closing module: start\n");
  ASSERT_NE(start, std::string::npos) << log;
  const size_t last = log.find(c.lastNote, start);
  EXPECT_NE(last, std::string::npos) << log;
  EXPECT_NE(log.find("closing module: unload\n", last), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(Ends, ModuleClose,
                         ::testing::Values(CloseCase{"Close", "", "start"},
                                           CloseCase{"ExitCommand", "command 104\n", "start"},
                                           CloseCase{"ModuleEnd", "command 31999\nwait idle\n", "command 31999 handled"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
