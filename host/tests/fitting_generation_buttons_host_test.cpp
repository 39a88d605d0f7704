// The buttons of the fitting plan module's generation dialog ("VizazaveGeneralBox",
// 13401) and of the chart module's settings dialog ("WirochartBox", 13501) pressed in
// turn on the analysed sample's =J01, as a designer does: each generation button runs
// its generation under the progress dialog, each settings button opens its dialog (which
// ends with Cancel), and the log button hands the place's log to the viewer. The log of
// the run shows the dialogs in the order of the presses, and no box answers a press.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "installation.h"
#include "run_program.h"
#include "sample_project.h"

namespace {

namespace fs = std::filesystem;

// The dialogs of the log from the first `from` on, by their template names.
std::vector<std::string> DialogsFrom(const std::string& log, const std::string& from) {
  std::vector<std::string> dialogs;
  std::istringstream lines(log.substr(std::min(log.find("[dialog] " + from + " "), log.size())));
  for (std::string line; std::getline(lines, line);) {
    const size_t at = line.find("[dialog] ");
    if (at == std::string::npos) continue;
    const std::string rest = line.substr(at + 9);
    dialogs.push_back(rest.substr(0, rest.find_first_of(" :")));
  }
  return dialogs;
}

TEST(FittingGenerationButtons, EveryButtonOfTheGenerationAndChartDialogsReachesItsFunction) {
  Installation install("VolmarkMain");
  const ProgramOutcome analysis = install.Run(SampleProjectScript(install, PLAN_ANALYSIS_GENERATION_SCRIPT));
  ASSERT_EQ(analysis.exitCode, 0) << analysis.log;
  const fs::path viewer = install.work() / "fitting_log_viewer.png";
  const fs::path script = install.work() / "generation_buttons.script";
  // The sample keeps the device function texts switched on, so that 32106 answers at once;
  // the chart module's field cable, device change and cable change switches (32101, 1614,
  // 1515) open their settings buttons, its device function table switch (32109) is on
  // already: pressed twice it takes its settings button (32110) away and gives it back.
  std::ofstream(script, std::ios::binary | std::ios::trunc)
      << SampleProjectOpenSteps()
      << "answer dialog Generalas shows 2 \"Bezárás\" click 2\n"
         "answer dialog VizazaveGeneralBox click 1002 click 8001 click 1000 click 1005 click 1510 click 1511 "
         "click 8002 click 1848 click 32106 click 11803 click 1816 click 1\n"
         "command 32109\nwait idle\ncommand 13401\nwait idle\n"
         "save png \"TarvoCAD Viewer: \\Mintaprojekt.All\\MEZO__1\\SzerelésHiba.txt\" \"" + viewer.string() + "\"\n"
         "command 101\nwait idle\n"
         "answer box \"Menti\" no\n"
         "answer dialog TervGeneralas shows 2 \"Bezárás\" click 2\n"
         "answer dialog WirochartBox click 32101 click 32106 click 1614 click 32107 click 1515 click 32108 "
         "click 32109 click 32109 click 32110 click 2000 click 1501 click 2\n"
         "command 32107\nwait idle\ncommand 13501\nwait idle\ncommand 101\nwait idle\n";
  const ProgramOutcome run = install.Run(script.string());
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("[message box]"), std::string::npos) << run.log;
  for (const char* missing : {"még nem", "ebben a változatban", "nem érhető el", "változatában"})
    EXPECT_EQ(run.log.find(missing), std::string::npos) << missing << "\n" << run.log;
  EXPECT_TRUE(fs::exists(viewer)) << "the log button shows the place's log\n" << run.log;
  const std::vector<std::string> expected = {
      "Generalas",                                               // 1002, the circuit wire pages
      "Generalas",                                               // 8001, the chaining list
      "SetSzerGrafBox",                                          // 1000
      "LapBeallitBox", "GeneralasBeallitBox",                    // 1005, the wire list settings sheet
      "VizazaveBeallitKeszBox",                                  // 1510
      "VizazaveBeallitSorkapBox",                                // 1511
      "AtkotesLapBeallitBox", "AtkotesGeneralasBeallitBox",      // 8002, the chaining list settings
      "MultiSzerhelyBox",                                        // 1848
      "DeviceFunctionFittingSet",                                // 32106
      "ErrorSumBox",                                             // 11803
      "VizazaveGeneralBox",
      "SetFieldKabel",                                           // 32106
      "SetNewAparatMod",                                         // 32107
      "SetNewKabelMod",                                          // 32108
      "DeviceFunctionTableSet",                                  // 32109 twice, 32110
      "SetTablaGrafBox",                                         // 2000
      "TervGeneralas",                                           // 1501, every switched table
      "WirochartBox"};
  EXPECT_EQ(DialogsFrom(run.log, "Generalas"), expected) << run.log;
}

}  // namespace
