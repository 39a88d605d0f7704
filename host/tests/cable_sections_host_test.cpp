// Channel sections of the sample end to end through TarvoWin, on the technical plan of
// =T01 whose page holds the mounting places of =J01, =T01 and =N01. The designer opens
// the defaults of new channels (13857), chooses the section page of a walled channel
// with two compartments and types the first compartment's width; the channel drawn then
// carries that section. With a comb on the channel, the laying analysis draws the
// channel's cross-section under the comb onto a generated page of the plan.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "cp1250.h"
#include "drawing_records.h"
#include "golden_png.h"
#include "installation.h"
#include "sample_project.h"

namespace {

namespace fs = std::filesystem;

constexpr int kTechnicalPlanField = 2;

std::string Steps(const std::string& more) {
  return "command 32119\nwait idle\nanswer dialog SetAktivLayer click 2\n" + more +
         "command 13858\nwait idle\nmouse click left 3500 7500 drawing\nmouse click left 15500 7500 drawing\n"
         "wait idle\nkey escape\nwait idle\n";
}

void ExpectNoFault(const ProgramOutcome& run) {
  for (const char* fault : {"Segbase ERROR", "LoadLibrary ERROR", "nem érhető el"})
    EXPECT_EQ(run.log.find(fault), std::string::npos) << fault << run.log;
}

fs::path PlanFolder(const Installation& install) {
  return install.root() / "TarvoWin32/Projects/Mintaprojekt.All/MEZO__2";
}

// The "ChanelGraphics" bytes (the channel's section) of the first live channel of a page.
std::string SavedChannelSection(const fs::path& page) {
  for (const SavedRecord& r : SavedRecords(page)) {
    if (!r.live) continue;
    const std::string payload(r.payload.begin(), r.payload.end());
    const size_t name = payload.find("ChanelGraphics");
    if (name == std::string::npos) continue;
    const size_t block = payload.find(std::string("V10.0\0", 6), name);
    if (block != std::string::npos && block + 1063 <= payload.size()) return payload.substr(block, 1063);
  }
  return {};
}

TEST(CableSections, TheSectionPageChosenForNewChannelsIsTheDrawnChannelsSection) {
  Installation install("VolmarkMain");
  const std::string steps = Steps(
      "answer dialog KabelChanelAttribBox select 1633 1 set page:32115 \"150\" click 1\n"
      "command 13857\nwait idle\n") +
      "command 1003\nwait idle\ncommand 101\nwait idle\n";
  const ProgramOutcome run =
      install.Run(SampleProjectStepsScript(install, "cable_section_page.script", steps, "", kTechnicalPlanField));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  ExpectNoFault(run);
  EXPECT_EQ(LogCount(run.log, "[dialog] KabelChanelAttribBox "), 1u) << run.log;
  // The page of the current standard's kind came up first, then the chosen one.
  EXPECT_EQ(LogCount(run.log, "[dialog] KabelChanelAttribBox_C1"), 1u) << run.log;
  EXPECT_EQ(LogCount(run.log, "[dialog] KabelChanelAttribBox_C2"), 1u) << run.log;
  const std::string section = SavedChannelSection(PlanFolder(install) / "Vuderav_1_1.Grf");
  ASSERT_EQ(section.size(), 1063u);
  EXPECT_EQ(static_cast<uint8_t>(section[44]), 2) << "walled with partitions";
  EXPECT_EQ(static_cast<uint8_t>(section[69]), 1) << "two compartments";
  double first = 0;
  std::memcpy(&first, section.data() + 86, sizeof first);
  EXPECT_DOUBLE_EQ(first, 150);
}

// The section of a page: the nine-point outline of a walled channel (the built-in
// default: 80 mm walls round 400 mm, 600 mm deep on a 60 mm bottom), its circles.
struct SectionSeen {
  int outlines = 0, arcs = 0;
};
SectionSeen SectionsOf(const fs::path& page) {
  SectionSeen seen;
  for (const SavedRecord& r : SavedRecords(page)) {
    if (!r.live) continue;
    if (r.type == 3) ++seen.arcs;
    if (r.type != 2) continue;
    const auto points = r.Points();
    if (points.size() != 9) continue;
    double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
    for (const auto& [x, y] : points)
      minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
    if (std::abs(maxX - minX - 560) < 0.01 && std::abs(maxY - minY - 660) < 0.01) ++seen.outlines;
  }
  return seen;
}

TEST(CableSections, TheAnalysisDrawsTheChannelsCrossSectionUnderTheCombOnAGeneratedPage) {
  Installation install("VolmarkMain");
  const std::string steps =
      Steps("") +
      "command 13860\nwait idle\nmouse click left 12500 7500 drawing\nwait idle\nmouse click left 12500 9500 drawing\n"
      "wait idle\nkey escape\nwait idle\ncommand 1003\nwait idle\n"
      "answer dialog TervGeneralas shows 2 \"Bezárás\" click 2\n"
      "answer dialog KabelDiradarBox click 1623 click 1\ncommand 13853\nwait idle\ncommand 101\nwait idle\n";
  const ProgramOutcome run =
      install.Run(SampleProjectStepsScript(install, "cable_sections.script", steps, "", kTechnicalPlanField));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  ExpectNoFault(run);
  const std::string log = FileBytes(install.root() / "TarvoWin32/Projects/Mintaprojekt.All/KabelFektetes.txt");
  EXPECT_NE(log.find(cp1250::FromUtf8("Kábelfésűk rajzai...")), std::string::npos) << log;
  // The plan's own page holds the channel, not its section; one generated page holds it.
  EXPECT_EQ(SectionsOf(PlanFolder(install) / "Vuderav_1_1.Grf").outlines, 0);
  int pages = 0;
  for (const auto& entry : fs::directory_iterator(PlanFolder(install))) {
    if (entry.path().extension() != ".Grf") continue;
    const SectionSeen seen = SectionsOf(entry.path());
    if (seen.outlines == 0) continue;
    ++pages;
    EXPECT_EQ(seen.outlines, 1) << entry.path();
    EXPECT_GE(seen.arcs, 1) << "the comb's label" << entry.path();
  }
  EXPECT_EQ(pages, 1);
}

}  // namespace
