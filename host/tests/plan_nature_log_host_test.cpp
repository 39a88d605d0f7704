// The plan nature settings and runs end to end through TarvoWin on a copy of the
// installation, the sample project copied beside itself as the compare project. The
// analysis log of a plan nature run: its plan nature settings name the copy for
// construction plans with the cost codes set, and the designer, in the plan analysis
// module's main dialog, analyses the current field and then runs the circuit diagram
// marking from the plan nature box; every field of the run opens with the heading of
// what the run does, one line per step, each with its point. The compare project of the
// break-down plans chosen in the fitting module, from its generation dialog's plan
// nature button, through the break-down settings to the project picker.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "cp1250.h"
#include "installation.h"
#include "run_program.h"
#include "sample_project.h"

namespace {

namespace fs = std::filesystem;

// Construction plans against "Referencia", the circuit diagrams marked on the layer
// "Tervjelleg", and the cost codes set after the marks.
constexpr char kPlanNatureSettings[] =
    "<?xml version=\"1.0\" encoding=\"windows-1250\"?>\r\n"
    "<UserSettings>\r\n"
    "<PlanNature>\r\n"
    "<Nature Mode=\"2\"/>\r\n"
    "<Method Type=\"Construction\">\r\n"
    "<CompareProject Name=\"Referencia\"/>\r\n"
    "<Datas Mode=\"1\" Elem=\"2\" Wire=\"1.5\" SameDevice=\"0\" Dispozition=\"2\" Rail=\"1\" RailFitt=\"1\" "
    "ShortCat=\"1\" ShortCatFitt=\"1\" Change=\"0\" Long=\"30\"/>\r\n"
    "<Execute CostCode=\"1\" DeviceTable=\"0\" dDBaseList=\"0\" ContextRefresh=\"0\"/>\r\n"
    "<Plan Type=\"Circiuit\">\r\n"
    "<Datas Set=\"1\" Mode=\"0\"/>\r\n"
    "<Layer Name=\"Tervjelleg\" Set=\"2\"/>\r\n"
    "</Plan>\r\n"
    "</Method>\r\n"
    "</PlanNature>\r\n"
    "</UserSettings>\r\n";

// The run-all button analyses the current field; the plan nature button opens the box,
// which marks the current field alone and runs the circuit marking behind
// "PlanNature_M"; OK ends the module.
constexpr char kSteps[] =
    "answer dialog Diradar shows 2 \"Bezárás\" click 2\n"
    "answer dialog PlanNature_M shows 2 \"Bezárás\" click 2\n"
    "answer dialog PlanNature_Analyze_Box click 2063 dblclick 1819 0 click 5011\n"
    "answer dialog ApplDialogBox click 1818 click 32101 click 1\n"
    "command 32103\n"
    "wait idle\n"
    "expect log \"PlanNature_M\"\n";

std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return cp1250::ToUtf8(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
}

size_t Occurrences(const std::string& text, const std::string& word) {
  size_t n = 0;
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
  return n;
}

TEST(PlanNatureLog, EachFieldOfTheRunOpensWithTheHeadingAndOneLinePerStep) {
  Installation install("VolmarkMain");
  const std::string script = SampleProjectStepsScript(install, "plan_nature_log.script", kSteps);
  const fs::path projects = install.root() / "TarvoWin32/Projects";
  const fs::path project = projects / "Mintaprojekt.All";
  fs::copy(project, projects / "Referencia.All", fs::copy_options::recursive);
  fs::rename(projects / "Referencia.All/Mintaprojekt.Let", projects / "Referencia.All/Referencia.Let");
  std::ofstream(project / "UserSettings.xml", std::ios::binary | std::ios::trunc) << kPlanNatureSettings;

  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  if (getenv("SHOWLOG")) std::cout << run.log;
  for (const char* dialog : {"[dialog] PlanNature_Analyze_Box", "[dialog] PlanNature_M"})
    EXPECT_EQ(LogCount(run.log, dialog), 1u) << dialog << run.log;

  const std::string log = FileText(project / "ElemzésHiba.txt");
  const std::string blanks(24, ' ');
  const std::string heading = "\r\n    Elemzési fázisok: \r\n";
  const size_t field = log.find("Mező:");
  ASSERT_NE(field, std::string::npos) << log;
  const size_t at = log.find(heading, field);
  ASSERT_NE(at, std::string::npos) << log;
  // The heading, then the marking and the cost codes, each ended by one point, and no
  // page count: the run analyses no pages of its own.
  const std::string steps = log.substr(at, 400);
  EXPECT_EQ(steps.find(heading + blanks + "Tervjelleg jelölése az áramutas terveken.\r\n" + blanks +
                       "A készülékek, kábelek és sorkapcsok költségkódjának automatikus beállítása.\r\n"),
            0u)
      << log;
  EXPECT_EQ(Occurrences(log, "beállítása.."), 0u) << log;
  EXPECT_EQ(log.find("Elemzett lapok száma:", field), std::string::npos) << log;
  EXPECT_EQ(log.find("Az elemzés megszakadt"), std::string::npos) << log;
}

// The fitting module started from its module button, its generation dialog opened
// (13401); its plan nature button (32104) opens the box, which takes the break-down
// plans (5002) and opens their settings (5005), whose picker (1617) shows the projects
// folder; the copy is chosen there. Each box is left with OK, the generation dialog with
// Cancel.
constexpr char kFittingSteps[] =
    "answer dialog SetBreakDownProjectBox select 2006 1 click 1\n"
    "answer dialog SetBreakDownBox click 1617 click 1\n"
    "answer dialog SetPlanNatureBox click 5002 click 5005 click 1\n"
    "answer dialog VizazaveGeneralBox click 32104 click 2\n"
    "command 32109\nwait idle\ncommand 13401\nwait idle\n"
    "expect log \"SetBreakDownProjectBox\"\n";

TEST(PlanNatureLog, TheFittingModulesBreakDownProjectIsChosenFromItsPlanNatureBox) {
  Installation install("VolmarkMain");
  const std::string script = SampleProjectStepsScript(install, "fitting_break_down.script", kFittingSteps);
  const fs::path projects = install.root() / "TarvoWin32/Projects";
  const fs::path project = projects / "Mintaprojekt.All";
  fs::copy(project, projects / "Regi.All", fs::copy_options::recursive);
  fs::rename(projects / "Regi.All/Mintaprojekt.Let", projects / "Regi.All/Regi.Let");

  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  if (getenv("SHOWLOG")) std::cout << run.log;
  // Each box once, the one opened last closed first.
  size_t at = 0;
  for (const char* dialog : {"[dialog] SetBreakDownProjectBox", "[dialog] SetBreakDownBox", "[dialog] SetPlanNatureBox",
                             "[dialog] VizazaveGeneralBox"}) {
    EXPECT_EQ(LogCount(run.log, dialog), 1u) << dialog << run.log;
    at = run.log.find(dialog, at);
    ASSERT_NE(at, std::string::npos) << dialog << run.log;
  }
  for (const char* fault : {"Segbase ERROR", "nem érhető el", "ebben a változatban"})
    EXPECT_EQ(run.log.find(fault), std::string::npos) << fault << run.log;
  // The choice is the break-down plans' compare project in the project's plan nature file.
  const std::string nature = FileText(project / "UserSettings.xml");
  EXPECT_NE(nature.find("<Nature Mode=\"1\""), std::string::npos) << nature;
  EXPECT_NE(nature.find("<CompareProject Name=\"Regi\""), std::string::npos) << nature;
}

// ---- The fitting module's plan nature box, opened from its generation dialog (32104)
// as the designer opens it, each of its buttons chosen; the project's plan nature file
// holds the planted settings (construction plans against "Referencia", wires 1.5, cost
// codes set), and what a run leaves in it, in the user's file and in the log is checked.

struct NatureBoxCase {
  const char* name;
  const char* actions;  // in SetPlanNatureBox, its ending click included
  const char* userFile; // the user's plan nature file before the run (empty: none)
  std::vector<std::string> projectHas, projectLacks, userHas, logHas;
  bool projectKept;     // the project's plan nature file stays byte for byte
  const char* fails = nullptr;  // the runner's message when the box's answer cannot be given
};
void PrintTo(const NatureBoxCase& c, std::ostream* out) { *out << c.name; }

std::string WithWire(const char* wire) {
  std::string text = kPlanNatureSettings;
  text.replace(text.find("Wire=\"1.5\""), 10, std::string("Wire=\"") + wire + "\"");
  return text;
}

const std::string kUserWire = WithWire("3.5");

const NatureBoxCase kNatureBoxCases[] = {
    // The modes: each radio button makes its mode the record's; only the mode's own
    // settings button is enabled (a click on a disabled one would fail the step).
    {"FirstModeStored", "click 5001 click 1", "", {"<Nature Mode=\"0\""}, {}, {}, {}, false},
    {"ThirdModeWithItsOwnSettings", "click 5004 click 5007 click 1", "", {"<Nature Mode=\"3\""}, {}, {}, {}, false},
    {"ModesInTurnEndAtTheBreakDownPlans", "click 5004 click 5001 click 5003 click 5002 click 1", "",
     {"<Nature Mode=\"1\""}, {}, {}, {}, false},
    // The construction plans' settings choose their compare project through the fitting
    // module's picker.
    {"ConstructionSettingsChooseTheCompareProject", "click 5003 click 5006 click 1", "",
     {"<CompareProject Name=\"Regi\"/>"}, {"Referencia"}, {}, {}, false},
    // OK stays disabled while the working copy is the stored record again: its click
    // fails the step, and the file is not written.
    {"OkDisabledWhileTheCopyIsTheRecord", "click 5004 click 5003 click 1", "", {}, {}, {}, {}, true,
     "could not click control 1"},
    // The defaults put back all but the mode and the compare projects.
    {"DefaultsKeepTheModeAndTheCompareProject", "click 1120 click 1", "",
     {"<Nature Mode=\"2\"", "<CompareProject Name=\"Referencia\"/>", "Wire=\"2.50\"", "CostCode=\"0\""},
     {"Wire=\"1.50\"", "CostCode=\"1\""}, {}, {}, false},
    // The user's saved state over the defaults, again with the mode and the compare
    // project kept.
    {"UserStateLoadedOverTheDefaults", "click 1122 click 1", kUserWire.c_str(),
     {"<Nature Mode=\"2\"", "<CompareProject Name=\"Referencia\"/>", "Wire=\"3.50\""}, {"Wire=\"1.50\""}, {}, {}, false},
    // The working copy saved as the user's state, the box then cancelled.
    {"UserStateSavedAndTheBoxCancelled", "click 5004 click 1121 click 2", "", {}, {}, {"<Nature Mode=\"3\"", "Wire=\"1.50\""},
     {}, true},
    // A reset then Cancel leaves the record as it was; the help shows the settings topic.
    {"CancelAfterAResetKeepsTheRecord", "click 1120 click 2082 click 2", "", {}, {}, {},
     {"[shell] help C:\\TarvoWin32\\Help\\Settings.chm 15 127\n"}, true},
};

class FittingPlanNatureBox : public ::testing::TestWithParam<NatureBoxCase> {};

TEST_P(FittingPlanNatureBox, EachButtonDoesWhatTheDesignerChoseIt) {
  const NatureBoxCase& c = GetParam();
  Installation install("VolmarkMain");
  const std::string script = SampleProjectStepsScript(
      install, "fitting_nature_box.script",
      std::string("answer dialog SetBreakDownProjectBox select 2006 1 click 1\n"
                  "answer dialog SetBreakDownBox click 1617 click 1\n"
                  "answer dialog SetPlanNatureBox ") +
          c.actions +
          "\nanswer dialog VizazaveGeneralBox click 32104 click 2\n"
          "command 32109\nwait idle\ncommand 13401\nwait idle\n"
          "expect log \"SetPlanNatureBox\"\n");
  const fs::path projects = install.root() / "TarvoWin32/Projects";
  const fs::path project = projects / "Mintaprojekt.All";
  fs::copy(project, projects / "Regi.All", fs::copy_options::recursive);
  fs::rename(projects / "Regi.All/Mintaprojekt.Let", projects / "Regi.All/Regi.Let");
  std::ofstream(project / "UserSettings.xml", std::ios::binary | std::ios::trunc) << kPlanNatureSettings;
  const fs::path user = install.root() / "TarvoWin32/UserSettings/UserSettings.xml";
  if (c.userFile[0]) {
    fs::create_directories(user.parent_path());
    std::ofstream(user, std::ios::binary | std::ios::trunc) << c.userFile;
  }

  const ProgramOutcome run = install.Run(script);
  if (c.fails) {
    EXPECT_NE(run.exitCode, 0) << run.log;
    EXPECT_NE(run.log.find(c.fails), std::string::npos) << run.log;
  } else {
    ASSERT_EQ(run.exitCode, 0) << run.log;
  }
  if (getenv("SHOWLOG")) std::cout << run.log;
  EXPECT_EQ(LogCount(run.log, "[dialog] SetPlanNatureBox"), 1u) << run.log;
  for (const char* fault : {"Segbase ERROR", "nem érhető el", "ebben a változatban"})
    EXPECT_EQ(run.log.find(fault), std::string::npos) << fault << run.log;
  const std::string nature = FileText(project / "UserSettings.xml");
  if (c.projectKept) {
    EXPECT_EQ(nature, cp1250::ToUtf8(kPlanNatureSettings));
  }
  for (const std::string& text : c.projectHas) EXPECT_NE(nature.find(text), std::string::npos) << text << "\n" << nature;
  for (const std::string& text : c.projectLacks) EXPECT_EQ(nature.find(text), std::string::npos) << text << "\n" << nature;
  const std::string saved = FileText(user);
  for (const std::string& text : c.userHas) EXPECT_NE(saved.find(text), std::string::npos) << text << "\n" << saved;
  for (const std::string& text : c.logHas) EXPECT_NE(run.log.find(text), std::string::npos) << text << "\n" << run.log;
}

INSTANTIATE_TEST_SUITE_P(Box, FittingPlanNatureBox, ::testing::ValuesIn(kNatureBoxCases),
                         [](const ::testing::TestParamInfo<NatureBoxCase>& info) { return info.param.name; });

}  // namespace
