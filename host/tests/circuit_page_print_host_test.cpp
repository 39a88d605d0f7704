// The page print of the circuit diagram module end to end through TarvoWin on a copy of
// the installation: the sample project opened in the project manager, a circuit page
// opened from the project tree and both print commands given; the installation has no
// page print library, so each names it in the system's message and the module goes on.
#include <gtest/gtest.h>

#include <string>

#include "installation.h"
#include "sample_project.h"

namespace {

TEST(CircuitPagePrint, BothPrintCommandsNameTheMissingPrintLibrary) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = install.Run(SampleProjectScript(install, CIRCUIT_PAGE_PRINT_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  size_t shown = 0;
  for (size_t at = run.log.find("\\TarvoWin32\\Volmark\\Leafprint.dll"); at != std::string::npos;
       at = run.log.find("\\TarvoWin32\\Volmark\\Leafprint.dll", at + 1))
    ++shown;
  EXPECT_EQ(shown, 2u) << run.log;
}

}  // namespace
