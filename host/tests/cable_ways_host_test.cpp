// The cable ways of the sample's common cable end to end through TarvoWin. On the
// technical plan of =T01, whose page holds the mounting places of =J01, =T01 and =N01,
// the cable lists module collects the field's cables, among them the control cable -W12
// from =T01's place to =J01's. The cable laying module draws channels between the places,
// its analysis pairs the two places of -W12 and finds the route between them, and in the
// cable ways dialog the designer puts the cable on that route. The OK writes the route
// into the cable's record in the field's cable file and into the cable list file; a later
// start of the system shows the cable on its route again. The low-voltage feed -W13 from
// =T01's place to =N01's is paired and routed beside it, so that every drawn place is
// reached by a cable.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "cp1250.h"
#include "golden_png.h"
#include "installation.h"
#include "sample_project.h"

namespace {

namespace fs = std::filesystem;

constexpr int kTechnicalPlanField = 2;

// Byte `at` of the record of cable `index` in a field's cable file: the header of 41 bytes,
// then 25-byte index entries, each starting with its record's offset in the file.
int RecordByte(const std::string& file, int index, size_t at) {
  const size_t entry = 41 + 25 * static_cast<size_t>(index);
  if (file.size() < entry + 4) return -1;
  int32_t offset = 0;
  std::memcpy(&offset, file.data() + entry, 4);
  if (offset <= 0 || file.size() <= static_cast<size_t>(offset) + at) return -1;
  return static_cast<uint8_t>(file[static_cast<size_t>(offset) + at]);
}

// The list file's row of the cable with designation `designation`, or empty.
std::string ListRow(const std::string& list, const char* designation) {
  constexpr size_t kHeader = 427, kRow = 813, kDesignationAt = 378;
  for (size_t at = kHeader; at + kRow <= list.size(); at += kRow)
    if (list.compare(at + kDesignationAt, std::strlen(designation) + 1, designation, std::strlen(designation) + 1) == 0)
      return list.substr(at, kRow);
  return {};
}

constexpr size_t kRecordPath = 162, kRecordCompartment = 163, kRowPath = 476, kRowCompartment = 477,
                 kRowLengthFlags = 478;

// The sample's road to the cable ways dialog, with `waysAnswer` the designer's steps in it.
// The dialog is first pictured once it has drawn, and only then answered.
ProgramOutcome WaysRun(const Installation& install, const std::string& waysAnswer) {
  return install.Run(
      SampleProjectScript(install, CABLE_WAYS_SCRIPT, "answer dialog ParalelWaysBox " + waysAnswer + "\n", kTechnicalPlanField));
}

void ExpectNoFault(const ProgramOutcome& run) {
  for (const char* fault : {"Segbase ERROR", "LoadLibrary ERROR", "nem érhető el"})
    EXPECT_EQ(run.log.find(fault), std::string::npos) << fault << run.log;
}

// The analysis pairs the common cable's two places and finds the channel route between
// them; the ways dialog shows the pair with that route.
TEST(CableWays, TheAnalysisPairsTheCommonCablesPlacesAndTheDialogShowsTheirRoute) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = WaysRun(install, "save 0 build/out/cable_ways_opened.png select 1652 0 select 1819 0 save 0 build/out/cable_ways_found.png click 2");
  ASSERT_EQ(run.exitCode, 0) << run.log;
  ExpectNoFault(run);
  EXPECT_EQ(LogCount(run.log, "[dialog] ParalelWaysBox"), 1u) << run.log;

  // Every drawn place is named by a cable: the log names none of them.
  const fs::path projects = install.root() / "TarvoWin32/Projects";
  const std::string log = FileBytes(projects / "Mintaprojekt.All/KabelFektetes.txt");
  EXPECT_EQ(log.find("[ 403]"), std::string::npos) << log;
  // The places report: each pair with its one route, the common cable's through the first
  // channel, 7.62 m, the low-voltage feed's from =T01's place to =N01's through the other
  // three, 9.13 m, with the places' cable allowances.
  const std::string places = FileBytes(projects / "Mintaprojekt.All/MEZO__2/PlaceList-1.Chn");
  EXPECT_NE(places.find("Places: =J01, +J01, 20 kV cella, =T01, +T01, "
                        "Transzformátor fülke, Kod=  0, 0, iD=  0, 1,\r\n  Way Long: 7618, Directions= 0,\r\n"
                        "    Chanels: 1, End, End Way:"_cp),
            std::string::npos)
      << places;
  EXPECT_NE(places.find("Places: =T01, +T01, Transzformátor fülke, =N01, +N01, 0#$%4 kV szekrény, "
                        "Kod=  0, 0, iD=  1, 2,\r\n  Way Long: 9131, Directions= 0,\r\n    Chanels: 2, 3, 4, End, End Way:"_cp),
            std::string::npos)
      << places;
  // The dialog on the pair and its route.
  ExpectGoldenPng(install.work() / "build/out/cable_ways_found.png", "cable_ways_found.png");
}

// The designer puts the common cable on the route found, in the channel's first
// compartment: the OK writes route and compartment into the cable's record in =T01's
// cable file of =J01 and into its list row, and a later start shows them again. The
// cable's end at =J01's place carries that field's sign ("=J01+J01"); the dialog finds it
// on the pair by its place designation, as the analysis paired it.
TEST(CableWays, TheCommonCableIsPutOnTheRouteInACompartmentAndKeepsItAfterARestart) {
  Installation install("VolmarkMain");
  const fs::path projects = install.root() / "TarvoWin32/Projects";
  const fs::path field = projects / "Mintaprojekt.All/MEZO__2";
  const ProgramOutcome run = WaysRun(install, "save 0 build/out/cable_ways_opened.png select 1652 0 select 1819 0 select 1651 0 click 32104 click 32101 "
                                              "save 0 build/out/cable_ways_assigned.png click 1");
  ASSERT_EQ(run.exitCode, 0) << run.log;
  ExpectNoFault(run);
  ExpectGoldenPng(install.work() / "build/out/cable_ways_assigned.png", "cable_ways_assigned.png");
  const std::string cables = FileBytes(field / "Kabelok.1");
  EXPECT_EQ(RecordByte(cables, 0, kRecordPath), 0);  // the pair's first route
  EXPECT_EQ(RecordByte(cables, 0, kRecordCompartment), 0x01);
  const std::string list = FileBytes(projects / "Mintaprojekt.All/Kabelok.Kab");
  const std::string row = ListRow(list, "-W12");
  ASSERT_FALSE(row.empty());
  EXPECT_EQ(static_cast<uint8_t>(row[kRowPath]), 0);
  EXPECT_EQ(static_cast<uint8_t>(row[kRowCompartment]), 0x01);
  // Its length is the route's, 7.62 m with the places' allowances, as the analysis set it.
  EXPECT_EQ(row[kRowLengthFlags] & 0x01, 0x01);
  double length = 0;
  std::memcpy(&length, row.data() + kRowLengthFlags + 1, sizeof length);
  EXPECT_NEAR(length, 7.618, 0.001);

  const fs::path again = install.work() / "cable_ways_again.script";
  std::ofstream(again, std::ios::binary | std::ios::trunc) << SampleProjectOpenSteps(kTechnicalPlanField)
                                                           << FileBytes(CABLE_WAYS_AGAIN_SCRIPT);
  const ProgramOutcome second = install.Run(again.string());
  ASSERT_EQ(second.exitCode, 0) << second.log;
  // The dialog shows the cable on its route again, with nothing to save.
  ExpectGoldenPng(install.work() / "build/out/cable_ways_again.png", "cable_ways_again.png");
  EXPECT_EQ(FileBytes(field / "Kabelok.1"), cables);
  EXPECT_EQ(FileBytes(projects / "Mintaprojekt.All/Kabelok.Kab"), list);
}

// The route generation dialog of the analysis dialog, after the analysis: the designer
// marks the common cable for its route page; the OK keeps the mark in the cable list file
// and in the cable's record of the field's cable file. Cancel keeps neither.
std::string RouteMarkScript(const Installation& install, const char* name, int closeWith) {
  SampleProjectCopied(install);
  std::string steps = FileBytes(CABLE_WAYS_SCRIPT);
  const std::string analysis = "answer dialog KabelDiradarBox click 1623 click 1\n";
  const size_t at = steps.find(analysis);
  if (at == std::string::npos) return {};
  steps.replace(at, analysis.size(), "answer dialog KabelDiradarBox click 1623 click 9037 click 1\n");
  const fs::path script = install.work() / name;
  std::ofstream(script, std::ios::binary | std::ios::trunc)
      << "answer dialog ParalelWaysBox click 2\nanswer dialog Set_Cables_To_Way_Generate_Box until 1651 "
         "select 1651 0 click 32217 click "
      << closeWith << "\n" << SampleProjectOpenSteps(kTechnicalPlanField) << steps;
  return script.string();
}

TEST(CableWays, TheRouteGenerationDialogMarksTheCommonCableForItsRoutePage) {
  constexpr size_t kRowRouteMarks = 680, kRecordRouteMarks = 784;
  for (int closeWith : {2, 1}) {
    Installation install("VolmarkMain");
    const fs::path projects = install.root() / "TarvoWin32/Projects";
    const std::string script = RouteMarkScript(install, "route_marks.script", closeWith);
    ASSERT_FALSE(script.empty());
    const ProgramOutcome run = install.Run(script);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    ExpectNoFault(run);
    EXPECT_EQ(LogCount(run.log, "[dialog] Set_Cables_To_Way_Generate_Box"), 1u) << run.log;
    // Row 0 of the dialog is the first row of the plan's list.
    const std::string plan = FileBytes(projects / "Mintaprojekt.All/MEZO__2/KabelList-1.Kab");
    ASSERT_GE(plan.size(), 427u + 813u) << closeWith;
    int markedRows = 0;
    for (size_t at = 427; at + 813 <= plan.size(); at += 813) markedRows += plan[at + kRowRouteMarks] & 1;
    EXPECT_EQ(markedRows, closeWith == 1 ? 1 : 0) << closeWith;
    EXPECT_EQ(static_cast<uint8_t>(plan[427 + kRowRouteMarks]) & 1, closeWith == 1 ? 1 : 0);
    // The common cable is the field file's first record.
    if (plan.compare(427 + 378, 5, std::string("-W12\0", 5)) == 0) {
      const std::string cables = FileBytes(projects / "Mintaprojekt.All/MEZO__2/Kabelok.1");
      EXPECT_EQ(RecordByte(cables, 0, kRecordRouteMarks) & 1, closeWith == 1 ? 1 : 0) << closeWith;
    }
  }
}

// The cable compartments dialog (command 13864) after the analysis: the designer puts the
// plan's first cable into the first compartment; the OK keeps the code in the plan's
// cable list and in the cable's record of the field's cable file.
TEST(CableWays, TheCompartmentsDialogPutsTheFirstCableIntoTheFirstCompartment) {
  Installation install("VolmarkMain");
  SampleProjectCopied(install);
  const fs::path projects = install.root() / "TarvoWin32/Projects";
  std::string steps = FileBytes(CABLE_WAYS_SCRIPT);
  const std::string ways = "command 13863\n";
  const size_t at = steps.find(ways);
  ASSERT_NE(at, std::string::npos);
  steps.replace(at, ways.size(), "command 13864\n");
  const fs::path script = install.work() / "compartments.script";
  std::ofstream(script, std::ios::binary | std::ios::trunc)
      << "answer dialog SetKabelsToPeaceBox until 1651 select 1651 0 click 32104 click 32101 click 1\n"
      << SampleProjectOpenSteps(kTechnicalPlanField) << steps;
  const ProgramOutcome run = install.Run(script.string());
  ASSERT_EQ(run.exitCode, 0) << run.log;
  ExpectNoFault(run);
  EXPECT_EQ(LogCount(run.log, "[dialog] SetKabelsToPeaceBox"), 1u) << run.log;
  const std::string plan = FileBytes(projects / "Mintaprojekt.All/MEZO__2/KabelList-1.Kab");
  ASSERT_GE(plan.size(), 427u + 813u);
  EXPECT_EQ(static_cast<uint8_t>(plan[427 + kRowCompartment]), 0x01);
  if (plan.compare(427 + 378, 5, std::string("-W12\0", 5)) == 0) {
    const std::string cables = FileBytes(projects / "Mintaprojekt.All/MEZO__2/Kabelok.1");
    EXPECT_EQ(RecordByte(cables, 0, kRecordCompartment), 0x01);
  }
}

}  // namespace
