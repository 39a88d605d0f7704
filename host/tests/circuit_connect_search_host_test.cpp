// The page connection search of the circuit diagram module end to end through TarvoWin
// on a copy of the installation, the sample project opened in the project manager and a
// circuit page opened from the project tree, with a page connection work file in the
// field as the connection analysis writes it: the search dialog lists every connection
// end of the field with its partner, and the one chosen is shown on its page.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "golden_png.h"
#include "installation.h"
#include "sample_project.h"

namespace {

TEST(CircuitConnectSearch, TheChosenConnectionIsShownOnItsPage) {
  Installation install("VolmarkMain");
  const std::string script = SampleProjectScript(install, CIRCUIT_CONNECT_SEARCH_SCRIPT);
  // The golden work file of the current version, its third end moved to page 1.
  std::string work = FileBytes(PAGE_WIRE_FIXTURE);
  ASSERT_EQ(work.size(), 53u + 6 * 240);
  work[53 + 2 * 240 + 3] = 1;
  const auto field = install.root() / "TarvoWin32/Projects/Mintaprojekt.All/MEZO__1";
  std::ofstream(field / "PageWire.Inf", std::ios::binary) << work;

  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  // The work file is only read.
  EXPECT_EQ(FileBytes(field / "PageWire.Inf"), work);
  // The field keeps the page the search showed as its current one.
  const std::string state = FileBytes(field / "Mezo.Sta");
  ASSERT_GE(state.size(), 13u);
  EXPECT_EQ(static_cast<uint8_t>(state[11]) | static_cast<uint8_t>(state[12]) << 8, 1);
  ExpectGoldenPng(install.work() / "build/out/connect_search.png", "circuit_connect_search.png");
  ExpectGoldenPng(install.work() / "build/out/connect_search_page.png", "circuit_connect_search_page.png");
}

}  // namespace
