// Test support: the runs of the plan analysis module (Terv elemzés, command 32103) as a
// designer starts them on the sample project in a later run of the program.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "installation.h"
#include "sample_project.h"

// A later run of the designer on the sample as the earlier runs left it, with `field`
// opened and `steps` after.
inline std::string LaterRunScript(const Installation& install, const std::string& name, int field,
                                  const std::string& steps) {
  const std::filesystem::path script = install.work() / name;
  std::ofstream(script, std::ios::binary | std::ios::trunc) << SampleProjectOpenSteps(field) << steps;
  return script.string();
}

// The main dialog's run of the ticked phases on the current field, after the `ticks`
// clicks, its progress dialog closed once the run is over, and the module ended.
inline std::string TickedPhasesRun(const std::string& ticks = "") {
  return "answer dialog Diradar shows 2 \"Bezárás\" click 2\n"
         "answer dialog ApplDialogBox " + ticks + (ticks.empty() ? "" : " ") + "click 1818 click 1\n"
         "command 32103\n"
         "wait idle\n"
         "expect log \"Diradar\"\n";
}

// The fitting module's generation dialog ("Szerelési rajz" 32109, then 13401) answered
// with `clicks` and OK, then the module ended: the switches the designer pressed are the
// project's settings from then on.
inline std::string GenerationDialogSteps(const std::string& clicks) {
  return "answer dialog VizazaveGeneralBox " + clicks + " click 1\n"
         "command 32109\nwait idle\ncommand 13401\nwait idle\n"
         "expect log \"VizazaveGeneralBox\"\n"
         "command 101\nwait idle\n";
}
