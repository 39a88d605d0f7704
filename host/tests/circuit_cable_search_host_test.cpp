// The cable and potential searches of the circuit diagram module end to end through
// TarvoWin on a copy of the installation, the sample project opened in the project
// manager: a wire is given a sign and a core mark with a cable through the module's own
// dialogs, then the cable search shows the core on the page that holds it, the page's
// core mark search marks the field's cores, the potential search shows the sign, and the
// refresh of the cables that arrive from other fields caches the field's list. The
// field keeps the page the searches showed; the dialogs are the pictures (the pages carry
// the planning time in their title block, so they are saved for a look only).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "catalogue_files.h"
#include "cp1250.h"
#include "golden_png.h"
#include "installation.h"
#include "sample_project.h"

namespace {

TEST(CircuitCableSearch, TheChosenCoreAndTheChosenPotentialAreShownOnTheirPage) {
  Installation install("VolmarkMain");
  const std::string script = SampleProjectScript(install, CIRCUIT_CABLE_SEARCH_SCRIPT);
  const auto field = install.root() / "TarvoWin32/Projects/Mintaprojekt.All/MEZO__1";
  const char* catalogue = "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\Kabelek.Msf";
  ASSERT_TRUE(CableCatalogueWrite(install.root(), catalogue,
                                  {{1, "NYY-J", {{5, "3x2,5"}, {6, "4x10"}}}, {2, "Jelző"_cp.c_str(), {{7, "LiYCY"}}}}));
  ASSERT_TRUE(CableCoresWrite(install.root(), catalogue, 6, {"L1", "L2", "L3", "N"}));
  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  const std::string state = FileBytes(field / "Mezo.Sta");
  ASSERT_GE(state.size(), 13u);
  EXPECT_EQ(static_cast<uint8_t>(state[11]) | static_cast<uint8_t>(state[12]) << 8, 2)
      << "the page of the core and the sign the searches showed";
  const std::string cache = FileBytes(field / "Kabelok.000");
  EXPECT_EQ(cache, std::string("TarvoCAD_VOLMARK Field Connect Cables:V10.0") + std::string(4, '\0'))
      << "the refresh caches the field's empty list of arriving cables";
  ExpectGoldenPng(install.work() / "build/out/cable_search.png", "circuit_cable_search.png");
  ExpectGoldenPng(install.work() / "build/out/field_connect_search.png", "circuit_field_connect_search.png");
  ExpectGoldenPng(install.work() / "build/out/cable_mark_search.png", "circuit_cable_mark_search.png");
  ExpectGoldenPng(install.work() / "build/out/potential_search.png", "circuit_potential_search.png");

}

}  // namespace
