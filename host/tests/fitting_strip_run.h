// Test support for the end-to-end tests of the fitting plans' terminal strips: the fitting
// plan module started from its module button on the open sample, its generation dialog
// ("VizazaveGeneralBox", command 13401) answered with its terminal strip button (1007)
// and the run let go to its end under its progress dialog.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "installation.h"
#include "run_program.h"
#include "sample_project.h"

inline ProgramOutcome FittingStripButtonRun(Installation& install) {
  const std::filesystem::path script = install.work() / "fitting_strip_generation.script";
  std::ofstream(script, std::ios::binary | std::ios::trunc)
      << SampleProjectOpenSteps()
      << "answer dialog Generalas shows 2 \"Bezárás\" click 2\n"
         "answer dialog VizazaveGeneralBox click 1007 click 1\n"
         "command 32109\nwait idle\ncommand 13401\nwait idle\n";
  return install.Run(script.string());
}
