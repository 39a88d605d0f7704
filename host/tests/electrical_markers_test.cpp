// Markers on the sample project end to end: TarvoWin runs a script with the electrical
// shell, the designer opens the sample in the project manager, and a plan module stands
// on page 1 of the project's first field. A marker is
// drawn and listed, the kinds are saved as a template, and the markers are deleted.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "golden_png.h"
#include "installation.h"
#include "run_program.h"
#include "sample_project.h"

namespace {

namespace fs = std::filesystem;

TEST(ElectricalMarkers, AreDrawnListedSavedAsATemplateAndDeletedOnTheSampleProject) {
  Installation install("VolmarkMain");
  const fs::path system = install.root() / "TarvoWin32";
  install.LibraryReplaced(TEST_MODULE_PATH, system / "Volmark/Rowlister.Dll");
  const std::string script = SampleProjectScript(install, ELECTRICAL_MARKERS_SCRIPT);
  // The module stands in the field the project manager opened.
  const fs::path field = system / "Projects/Mintaprojekt.All/MEZO__1/Mezo.Dat";
  ASSERT_TRUE(fs::exists(field));
  std::ofstream(system / "Volmark/TestModule.field", std::ios::binary)
      << "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\MEZO__1\\Mezo.Dat";
  fs::create_directories(system / "Template");

  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const std::string log = FileBytes(system / "Volmark/TestModule.log");
  // The field had no marker state: unmarked, the built-in kinds.
  EXPECT_NE(log.find("field marker kind -1\n"), std::string::npos) << log;
  // Drawn: the page's flag word changed and the page lists kind 3; deleted: it lists none.
  const size_t drawn = log.find("marker callback");
  ASSERT_NE(drawn, std::string::npos) << log;
  const size_t listed = log.find("marker kinds 3\n", drawn);
  ASSERT_NE(listed, std::string::npos) << log;
  EXPECT_NE(log.find("marker kinds\n", listed), std::string::npos) << log;
  // The field's marker state is saved with the kind drawn, without a manager error.
  EXPECT_NE(log.find("field marker kind saved 3\n"), std::string::npos) << log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;

  // The template's file dialog is titled with the resource's text as it stands, without
  // a filler of dots before the button's text.
  EXPECT_NE(run.log.find("[common dialog] GetOpenFileNameA Terv jelölés sablon állomány kijelölése: ["),
            std::string::npos)
      << run.log;

  // The template holds the field's kinds by their names (CP1250).
  const std::string markers = FileBytes(system / "Template/Iroda.Markers");
  EXPECT_EQ(markers.find("<?xml version=\"1.0\" encoding=\"windows-1250\""), 0u) << markers;
  EXPECT_NE(markers.find("<Marker Name=\"1. Provizor \xe1llapot\" Sequence=\"4\" OutLine=\"3\">"), std::string::npos)
      << markers;

  // The drawing with the marker holds its three records more than the one without.
  const std::string marked = FileBytes(system / "Drawings/Jelolt.Raj");
  const std::string cleared = FileBytes(system / "Drawings/Torolt.Raj");
  ASSERT_GT(marked.size(), 1000u);
  EXPECT_GT(marked.size(), cleared.size());
}

}  // namespace
