// The sub-system switch of the settings menu end to end, on a copy of the installation
// as shipped: the electrical shell's list offers the generic sub-system, whose list
// offers the way back; each switch ends the old library's windows before the library
// goes, and the main ini names the new library as the default of the next start.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "installation.h"

namespace {

namespace fs = std::filesystem;

// The shipped list: 32000 the electrical design, 32001 the generic sub-system. The
// generic shell asks "Kilép a programból?" before it lets a switch go on.
constexpr char kAnswers[] =
    "answer dialog UserProtect set 102 \"Kov\xC3\xA1" "cs P\xC3\xA9ter\" set 103 \"T-2024\" click 1\n"
    "answer dialog VolmarkBox click 1\n"
    "answer box \"Kil\xC3\xA9p\" yes\n"
    "wait idle\n";

TEST(SubSystemSwitch, TheElectricalShellAndTheGenericOneSwitchBothWaysWithoutACrash) {
  Installation install("VolmarkMain");
  struct Switch {
    const char* command;
    const char* before;
    const char* after;
  };
  for (const Switch& s : {Switch{"32001", "VolmarkMain", "SubSystem"}, Switch{"32000", "SubSystem", "VolmarkMain"}}) {
    SCOPED_TRACE(s.command);
    ASSERT_EQ(install.MainIniValue("DefModul"), s.before);
    const fs::path script = install.work() / "switch.tvs";
    // The project tree's window, which its close button only hides, is open in the
    // electrical shell when the switch comes; messages and paints follow the switch.
    std::ofstream(script) << kAnswers << "command " << s.command << "\nwait idle\nsleep 300\n"
                          << "save png main build/out/switched.png\n";
    const ProgramOutcome run = install.Run(script.string());
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(run.log.find("refused to close"), std::string::npos) << run.log;
    EXPECT_EQ(install.MainIniValue("DefModul"), s.after) << run.log;
  }
}

// A list whose entry for the running shell cannot be read (its menu text holds a plain
// blank, where the text ends): the shell still runs and is closed, its windows with it,
// before the generic sub-system, now the list's first entry, takes over.
TEST(SubSystemSwitch, AShellThatTheListDoesNotNameIsClosedBeforeTheSwitch) {
  Installation install("VolmarkMain");
  install.MainIniSet("Modul1", "Villamos terv\xE9z\xE9s,VolmarkMain");
  const fs::path script = install.work() / "switch.tvs";
  std::ofstream(script) << kAnswers << "command 32000\nwait idle\nsleep 300\n";
  const ProgramOutcome run = install.Run(script.string());
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(install.MainIniValue("DefModul"), "SubSystem") << run.log;
}

}  // namespace
