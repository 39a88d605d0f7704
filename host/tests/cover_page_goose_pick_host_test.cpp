// The logic editor's GOOSE pick on the sample's =J01 cover page in the IEC 61850 edition:
// F1 publishes Op.general in GCB_Trip and its LD0 has an input of it drawn on page 1. A
// GOOSE input placed from the gate palette is picked by the modify command; on its GOOSE
// page the project selection (32101) opens the pick box, which offers the input page
// alone; the input chosen there and OK put the element back bound to that input: the
// stored page holds its "Goose" item with the input's number and F1 as its device, and
// its "Connect" item points at the input's place in this field.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "cover_page_goose_input.h"
#include "drawing_records.h"
#include "golden_png.h"
#include "installation.h"
#include "sample_project.h"

namespace {

namespace fs = std::filesystem;

size_t Count(const std::string& log, const std::string& what) {
  size_t n = 0;
  for (size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) ++n;
  return n;
}

TEST(CoverPageGoosePick, AGooseInputTakesTheInputChosenInThePickBox) {
  Installation install("VolmarkMain");
  install.MainIniSet("SpecSystem", "PLANWISE");
  const std::string script = SampleProjectStepsScript(install, "cover_page_goose_pick.script",
                                                       std::string(kCoverPageOneShown) + kGooseInputBound);
  ASSERT_EQ(GooseInputSubscribed(install.root()), "1\n");
  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("LoadLibrary ERROR"), std::string::npos) << run.log;
  EXPECT_EQ(Count(run.log, "[dialog] BooleanModifyBox"), 1u) << run.log;
  EXPECT_EQ(Count(run.log, "[dialog] IEC_61850_Goose_Boolean_Box"), 1u) << run.log;
  EXPECT_EQ(Count(run.log, "VolmarkBox"), 1u) << "only the sample's opening box\n" << run.log;

  const std::string page = FileBytes(install.root() / kCoverPageOne);
  const size_t goose = page.rfind("Goose-V8.50");
  const size_t connect = page.rfind("Connect-V8.50");
  const size_t block = page.rfind("Boolean-V8.50");
  ASSERT_NE(goose, std::string::npos) << run.log;
  ASSERT_NE(connect, std::string::npos) << run.log;
  ASSERT_NE(block, std::string::npos) << run.log;
  int32_t inputId = 0, gocb = 0, apparatus = 0, deviceNumber = 0, linkState = 0, rowId = 0;
  int16_t deviceField = 0, targetField = 0, targetPage = 0;
  std::memcpy(&inputId, page.data() + goose + 16, 4);
  std::memcpy(&apparatus, page.data() + goose + 188, 4);
  std::memcpy(&gocb, page.data() + goose + 373, 4);
  std::memcpy(&deviceField, page.data() + block + 50, 2);
  std::memcpy(&deviceNumber, page.data() + block + 54, 4);
  std::memcpy(&linkState, page.data() + connect + 14, 4);
  std::memcpy(&targetField, page.data() + connect + 18, 2);
  std::memcpy(&targetPage, page.data() + connect + 24, 2);
  std::memcpy(&rowId, page.data() + connect + 42, 4);
  EXPECT_EQ(inputId, 1) << "the input chosen in the box";
  EXPECT_EQ(gocb, 1) << "GCB_Trip";
  EXPECT_EQ(std::string(page.data() + goose + 24), "LD0");
  EXPECT_GT(apparatus, 0);
  EXPECT_EQ(deviceField, 1) << "F1 of =J01 is the element's device";
  EXPECT_EQ(deviceNumber, apparatus);
  EXPECT_NE(page[block + 198], 0) << "the device's plan sign";
  EXPECT_EQ(linkState, 1) << "the input is drawn in this field";
  EXPECT_EQ(targetField, 1);
  EXPECT_EQ(targetPage, 1);
  EXPECT_EQ(rowId, 1);
}

}  // namespace
