// Technical plans copied between projects end to end through TarvoWin with the IEC 61850
// system: in the station-bus module the designer makes two technical plans with three
// pages in the first field of a project "Forras" (a copy of the sample), then opens the
// sample project, copies both plans with their pages from "Forras" through the plan
// list's "Másolás más projektből..." and opens the sample again. The pages are read back
// from the target field's files, the plans from its plan database through the plan list;
// the source project is only read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "golden_png.h"
#include "installation.h"
#include "sample_project.h"

namespace {

namespace fs = std::filesystem;

fs::path Projects(const Installation& install) { return install.root() / "TarvoWin32/Projects"; }

// The sample under another name beside it in the project folder: the project manager
// lists it first ("Forras" before "Mintaprojekt").
void SourceProjectMade(const Installation& install) {
  const fs::path source = Projects(install) / "Forras.All";
  fs::copy(install.root() / "TarvoWin32/Data/Mintaprojekt.All", source, fs::copy_options::recursive);
  fs::rename(source / "Mintaprojekt.Let", source / "Forras.Let");
  fs::rename(source / "Mintaprojekt.sqlite", source / "Forras.sqlite");
}

ProgramOutcome ProjectRun(const Installation& install, int row, const char* fixture) {
  const fs::path script = install.work() / fs::path(fixture).filename();
  std::ofstream(script, std::ios::binary | std::ios::trunc) << SampleProjectOpenSteps(1, row) << FileBytes(fixture);
  ProgramOutcome outcome = install.Run(script.string());
  EXPECT_EQ(outcome.exitCode, 0) << outcome.log;
  EXPECT_EQ(outcome.log.find("Segbase ERROR"), std::string::npos) << outcome.log;
  EXPECT_EQ(outcome.log.find("LoadLibrary ERROR"), std::string::npos) << outcome.log;
  return outcome;
}

// Every file of a project folder by its path inside it, with its bytes.
std::map<std::string, std::string> FolderFiles(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) files[fs::relative(entry.path(), folder).string()] = FileBytes(entry.path());
  return files;
}

TEST(StationBusPlanCopy, TwoTechnicalPlansGoWithTheirPagesIntoAnotherProject) {
  Installation install("VolmarkMain");
  install.MainIniSet("SpecSystem", "PLANWISE");
  SampleProjectCopied(install);
  SourceProjectMade(install);

  // The source's plans, made by the designer.
  const ProgramOutcome made = ProjectRun(install, 0, STATION_BUS_PLANS_SOURCE_SCRIPT);
  EXPECT_NE(made.log.find("PecsetDialogBox"), std::string::npos) << made.log;
  const fs::path sourceField = Projects(install) / "Forras.All/MEZO__1";
  const char* const kPages[] = {"Vuderav_1_1.Grf", "Vuderav_1_2.Grf", "Vuderav_2_1.Grf"};
  for (const char* page : kPages) ASSERT_TRUE(fs::exists(sourceField / page)) << page;
  EXPECT_NE(FileBytes(sourceField / kPages[0]), FileBytes(sourceField / kPages[1]));
  // The sample opened once, so that the shell's close of "Forras" as its last project
  // lies before the copy.
  ProjectRun(install, 1, STATION_BUS_PLANS_REOPENED_SCRIPT);
  const std::map<std::string, std::string> source = FolderFiles(Projects(install) / "Forras.All");

  // The copy into the sample, whose field had no technical plans: the module's first
  // plan, still empty, takes the first copied plan, the second comes after it.
  const fs::path targetField = Projects(install) / "Mintaprojekt.All/MEZO__1";
  ASSERT_FALSE(fs::exists(targetField / "Vuderav_1_1.Grf"));
  ASSERT_TRUE(fs::exists(targetField / "Vuderav.Dat")) << "the module made the field's plan database";
  const ProgramOutcome copied = ProjectRun(install, 1, STATION_BUS_PLAN_COPY_SCRIPT);
  EXPECT_NE(copied.log.find("MadePlansCopyBox"), std::string::npos) << copied.log;
  for (const char* page : kPages) {
    ASSERT_TRUE(fs::exists(targetField / page)) << page;
    EXPECT_EQ(FileBytes(targetField / page), FileBytes(sourceField / page)) << page;
  }
  EXPECT_FALSE(fs::exists(targetField / "Vuderav_1_3.Grf"));
  EXPECT_FALSE(fs::exists(targetField / "Vuderav_3_1.Grf"));
  const std::map<std::string, std::string> after = FolderFiles(Projects(install) / "Forras.All");
  for (const auto& [name, bytes] : source) EXPECT_TRUE(after.count(name) && after.at(name) == bytes) << name;
  EXPECT_EQ(after.size(), source.size()) << "the source project is only read";
  ExpectGoldenPng(install.work() / "build/out/station_bus_plan_copy.png", "station_bus_plan_copy.png");
  ExpectGoldenPng(install.work() / "build/out/station_bus_plans_copied.png", "station_bus_plans_copied.png");

  // Opened again, the module shows the copied plan's second page, where the designer
  // left it, and the plan list holds both plans with their data and pages.
  ProjectRun(install, 1, STATION_BUS_PLANS_REOPENED_SCRIPT);
  ExpectGoldenPng(install.work() / "build/out/station_bus_reopened_page.png", "station_bus_reopened_page.png");
  ExpectGoldenPng(install.work() / "build/out/station_bus_plans_reopened.png", "station_bus_plans_reopened.png");
  ExpectGoldenPng(install.work() / "build/out/station_bus_plan_signs.png", "station_bus_plan_signs.png");
}

}  // namespace
