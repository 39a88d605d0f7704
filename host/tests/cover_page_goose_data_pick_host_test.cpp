// The logic editor's GOOSE page on the sample's =J01 cover page takes its data object
// from the logical node's data catalogue in pick mode: a GOOSE input placed from the
// gate palette is picked by the modify command; on its GOOSE page the data's node class
// is chosen (3003, PTOC in the class box), then the data button (4005) opens that
// class's catalogue; its data object Str chosen there and OK put it on the page, and the
// stored element names it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cover_page_goose_input.h"
#include "golden_png.h"
#include "installation.h"
#include "run_program.h"
#include "sample_project.h"

namespace {

namespace fs = std::filesystem;

// Offsets in the element's "Goose" item: the data's logical-node class, the data name.
constexpr size_t kNodeClassAt = 717, kDataNameAt = 894;

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(CoverPageGooseDataPick, TheGooseInputTakesTheDataObjectChosenInTheCatalogue) {
  Installation install("VolmarkMain");
  install.MainIniSet("SpecSystem", "PLANWISE");
  const std::string steps =
      "answer dialog IEC_61850_Lnode_Box select 32110 8 set 19980 PTOC click 1\n"
      "answer dialog DataAttributsForlNodeBox select 1651 2 until 1 click 1\n" +
      Replaced(kGooseInputBound, "answer dialog BooleanModifyBox select 1651 0 click 32101 click 1\n",
               "answer dialog BooleanModifyBox select 1651 0 click 3003 click 4005 click 1\n");
  const std::string script =
      SampleProjectStepsScript(install, "cover_page_goose_data_pick.script", std::string(kCoverPageOneShown) + steps);
  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("LoadLibrary ERROR"), std::string::npos) << run.log;
  EXPECT_EQ(LogCount(run.log, "[dialog] DataAttributsForlNodeBox"), 1u) << run.log;
  const std::string page = FileBytes(install.root() / kCoverPageOne);
  const size_t goose = page.rfind("Goose-V8.50");
  ASSERT_NE(goose, std::string::npos) << run.log;
  ASSERT_GT(page.size(), goose + kDataNameAt + 32);
  EXPECT_EQ(std::string(page.data() + goose + kNodeClassAt), "PTOC") << "the class chosen for the data";
  EXPECT_EQ(std::string(page.data() + goose + kDataNameAt), "Str") << "the catalogue's data object";
}

}  // namespace
