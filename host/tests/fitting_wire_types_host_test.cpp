// The wire type editor of the fitting plan module end to end through TarvoWin on the
// sample project: from the module button, the generation dialog (command 13401) opens
// the editor with its button 10550; there the designer sorts the field's types by name
// in descending order (10215 and its direction box), saves them as a template (32107,
// the file chosen in the file dialog) and closes the editor with OK. The template file,
// read back here byte by byte, starts with the template signature and holds the field's
// two types in the order the sort gave them.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "installation.h"
#include "run_program.h"
#include "sample_project.h"

namespace {

constexpr char kSignature[] = "TarvoCAD_VOLMARK Windows'95/'98/NT V7.00 Wire Stamp:";

TEST(FittingWireTypes, TheEditorSortsTheTypesAndSavesThemAsATemplate) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = install.Run(SampleProjectStepsScript(
      install, "fitting_wire_types.script",
      "answer dialog DirectionSortABCBox click 32102 click 1\n"
      "answer file open \"C:\\TarvoWin32\\Vezetekek.Wls\"\n"
      "answer dialog AramWireListBox click 10215 click 32107 click 1\n"
      "answer dialog VizazaveGeneralBox click 10550 click 2\n"
      "command 32109\nwait idle\ncommand 13401\nwait idle\n"));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_NE(run.log.find("[dialog] AramWireListBox"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("[dialog] DirectionSortABCBox"), std::string::npos) << "the sort button is on:\n" << run.log;
  EXPECT_EQ(run.log.find("nem érhető el"), std::string::npos) << run.log;

  std::ifstream in(install.root() / "TarvoWin32/Vezetekek.Wls", std::ios::binary);
  ASSERT_TRUE(in) << run.log;
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  ASSERT_GT(bytes.size(), sizeof kSignature);
  EXPECT_EQ(bytes.compare(0, sizeof kSignature, std::string(kSignature, sizeof kSignature)), 0);
  const size_t thick = bytes.find("Cu 2.5mm2"), thin = bytes.find("Cu 1.5mm2");
  ASSERT_NE(thick, std::string::npos);
  ASSERT_NE(thin, std::string::npos);
  EXPECT_LT(thick, thin) << "descending by name";
}

}  // namespace
