// A gate template of the Boolean logic editor on the sample's =J01 cover page, kept and
// taken again as a designer does: a box placed from the gate palette (12040) is picked
// by the modify command (14653); its property dialog's pins page gives it a name and a
// third input and saves it as a template ("Mentés sablonként..."). In the next run a new
// box takes that template on the same page ("Sablon betöltése...") and is saved as a
// second template: cmp finds the two files the same, and the first holds what the
// designer gave the box.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "cover_page_connects.h"
#include "cover_page_goose_input.h"
#include "golden_png.h"
#include "installation.h"
#include "run_program.h"
#include "sample_job_pdf.h"
#include "sample_project.h"

namespace {

namespace fs = std::filesystem;

// A box placed from the palette (its point, then its inputs and its outputs by pointing),
// picked by the modify command, its dialog answered by `answer`.
std::string BoxPlacedAndModified(const std::string& answer) {
  return std::string(kCoverPageOneShown) +
         "command 14652\nwait idle\n"
         "window \"Logikai kapuk\" click 12040\nwait idle\n" +
         Click(150.0, 200.0) + "mouse move 150.0 192.0 drawing\nwait idle\n" + Click(150.0, 192.0) +
         "mouse move 150.0 184.0 drawing\nwait idle\n" + Click(150.0, 184.0) +
         "key escape\nwait idle\n" + answer + "command 14653\nwait idle\n" + Click(155.0, 200.0) +
         "key escape\nwait idle\n"
         "command 1003\nwait idle\n"
         "command 101\nwait idle\n";
}

TEST(CoverPageGateTemplate, AGateSavedAsATemplateAndTakenAgainIsSavedTheSame) {
  Installation install("VolmarkMain");
  install.MainIniSet("SpecSystem", "PLANWISE");
  const std::string save = BoxPlacedAndModified(
      "answer file save \"C:\\TarvoWin32\\Template\\Boolean\\Kapu1.Clc\"\n"
      "answer dialog BooleanModifyBox select 1651 1 set 12300 \"Kapu1\" click 32201 click 32112 click 1\n");
  const ProgramOutcome saved = install.Run(SampleProjectStepsScript(install, "cover_page_gate_template.script", save));
  ASSERT_EQ(saved.exitCode, 0) << saved.log;
  EXPECT_EQ(saved.log.find("LoadLibrary ERROR"), std::string::npos) << saved.log;
  const fs::path folder = install.root() / "TarvoWin32/Template/Boolean";
  ASSERT_TRUE(fs::exists(folder / "Kapu1.Clc")) << saved.log;
  const std::string first = FileBytes(folder / "Kapu1.Clc");
  EXPECT_NE(first.find("<Name>Kapu1</Name>"), std::string::npos) << first;
  size_t inputs = 0;
  for (size_t at = first.find("<Input>"); at != std::string::npos; at = first.find("<Input>", at + 1)) ++inputs;
  EXPECT_EQ(inputs, 3u) << first;

  const std::string again = BoxPlacedAndModified(
      "answer file open \"C:\\TarvoWin32\\Template\\Boolean\\Kapu1.Clc\"\n"
      "answer file save \"C:\\TarvoWin32\\Template\\Boolean\\Kapu2.Clc\"\n"
      "answer dialog BooleanModifyBox select 1651 1 click 32111 click 32112 click 1\n");
  const ProgramOutcome taken = SampleProjectStepsRun(install, "cover_page_gate_template_again.script", again);
  ASSERT_EQ(taken.exitCode, 0) << taken.log;
  ASSERT_TRUE(fs::exists(folder / "Kapu2.Clc")) << taken.log;
  EXPECT_EQ(SampleJobCommandOutput("cmp '" + (folder / "Kapu1.Clc").string() + "' '" + (folder / "Kapu2.Clc").string() +
                                   "' 2>&1 && echo same"),
            "same\n");
}

}  // namespace
