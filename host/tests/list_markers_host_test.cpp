// The markers of the project's list files on the shipped installation, whose shell's
// string table gives the ids around them the steps of its floating line-drawing menus:
// the cable lists module writes the common cable of the sample's collected cable list
// under "Közös..", the cable laying module's text list passes over the rows marked
// "!Egyéb.." (other material) and "-Hibás-.." (faulty) and keeps them in the list file as
// they were, and the materials list editor writes its list file with the common list's
// name "-Közös..-".
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "cp1250.h"
#include "golden_png.h"
#include "installation.h"
#include "sample_project.h"

namespace {

namespace fs = std::filesystem;

constexpr int kTechnicalPlanField = 2;
constexpr size_t kCableListHeader = 427, kCableListRow = 813, kRowCount = 39;
constexpr size_t kRowField = 3, kRowFieldSize = 18, kRowDesignation = 378, kRowDesignationSize = 17;
constexpr size_t kRowEndTexts[2] = {102, 251}, kRowEndTextSize = 35;

void ExpectNoFaultInLog(const ProgramOutcome& run) {
  for (const char* fault : {"Segbase ERROR", "LoadLibrary ERROR"})
    EXPECT_EQ(run.log.find(fault), std::string::npos) << fault << run.log;
}

std::string RowText(const std::string& list, size_t row, size_t at, size_t size) {
  const std::string field = list.substr(kCableListHeader + row * kCableListRow + at, size);
  return field.substr(0, field.find('\0'));
}

void RowTextSet(std::string& row, size_t at, size_t size, const std::string& text) {
  row.replace(at, size, std::string(size, '\0'));
  row.replace(at, text.size(), text);
}

// The sample opened on =T01, then `steps`.
ProgramOutcome RunOnTheTechnicalPlan(const Installation& install, const char* name, const std::string& steps) {
  const fs::path script = install.work() / name;
  std::ofstream(script, std::ios::binary | std::ios::trunc) << SampleProjectOpenSteps(kTechnicalPlanField) << steps;
  return install.Run(script.string());
}

std::string DateMasked(const std::string& text) {
  static const std::regex date(R"(\d{4}\.\d{2}\.\d{2}\.?|\d{1,2}:\d{2}(:\d{2})?)");
  return std::regex_replace(text, date, "<date>");
}

TEST(ListMarkers, CableListRowsAreMarkedAndReadWithTheFixedTexts) {
  Installation install("VolmarkMain");
  const fs::path project = install.root() / "TarvoWin32/Projects/Mintaprojekt.All";
  SampleProjectCopied(install);
  // The cable lists module collects =T01's cables; the ones to =J01 and =N01 are the
  // common cables.
  const ProgramOutcome collected = RunOnTheTechnicalPlan(
      install, "list_markers_collect.script",
      "command 32112\nwait idle\nanswer dialog TervGeneralas shows 2 \"Bezárás\" click 2\n"
      "answer dialog KabelGeneralBox click 1623 click 1\ncommand 13758\nwait idle\ncommand 101\nwait idle\n");
  ASSERT_EQ(collected.exitCode, 0) << collected.log;
  ExpectNoFaultInLog(collected);
  std::string list = FileBytes(project / "Kabelok.Kab");
  constexpr size_t kCollected = 4;
  ASSERT_EQ(list.size(), kCableListHeader + kCollected * kCableListRow);
  size_t plain = kCollected;
  std::vector<std::string> common;
  for (size_t row = 0; row < kCollected; ++row) {
    const std::string field = RowText(list, row, kRowField, kRowFieldSize);
    if (field == cp1250::FromUtf8("Közös..")) {
      common.push_back(RowText(list, row, kRowDesignation, kRowDesignationSize));
    } else if (field == "=T01") {
      plain = row;
    }
  }
  EXPECT_EQ(common, (std::vector<std::string>{"-W12", "-W13"})) << "the common cables' rows carry the fixed marker";
  ASSERT_LT(plain, kCollected) << "a cable of =T01 itself";

  // An other-material row and a faulty row follow the collected rows, each a copy of the
  // plain cable under its marker, with a designation of its own and both ends at a place
  // of its own. A marked row opens no place and is no cable of its field, so neither
  // shows anywhere in the text list.
  const std::string base = list.substr(kCableListHeader + plain * kCableListRow, kCableListRow);
  for (const char* marker : {"!Egyéb..", "-Hibás-.."}) {
    const bool other = marker[0] == '!';
    std::string row = base;
    RowTextSet(row, kRowField, kRowFieldSize, cp1250::FromUtf8(marker));
    RowTextSet(row, kRowDesignation, kRowDesignationSize, other ? "-W91" : "-W92");
    for (size_t end : kRowEndTexts) RowTextSet(row, end, kRowEndTextSize, other ? "+T01/-X91" : "+T01/-X92");
    list += row;
  }
  const int32_t count = static_cast<int32_t>(kCollected + 2);
  std::memcpy(list.data() + kRowCount, &count, sizeof count);
  std::ofstream(project / "Kabelok.Kab", std::ios::binary | std::ios::trunc) << list;

  // The cable laying module's editor writes the text list and keeps the list in its file.
  const ProgramOutcome processed =
      RunOnTheTechnicalPlan(install, "list_markers_document.script", FileBytes(CABLE_LAYING_LIST_DOCUMENT_SCRIPT));
  ASSERT_EQ(processed.exitCode, 0) << processed.log;
  ExpectNoFaultInLog(processed);
  const std::string document = FileBytes(project / "Kabelok.Txt");
  for (const char* designation : {"-W91", "-W92", "-X91", "-X92"})
    EXPECT_EQ(document.find(designation), std::string::npos) << designation << "\n" << document;
  // Neither row is a cable: the document is the one of the collected list alone.
  EXPECT_EQ(DateMasked(document), FileBytes(std::string(TARVO_TEST_FIXTURES) + "/cable_laying_list_document.Txt"));
  const std::string kept = FileBytes(project / "Kabelok.Kab");
  ASSERT_EQ(kept.size(), kCableListHeader + (kCollected + 2) * kCableListRow);
  EXPECT_EQ(RowText(kept, kCollected, kRowField, kRowFieldSize), cp1250::FromUtf8("!Egyéb.."));
  EXPECT_EQ(RowText(kept, kCollected + 1, kRowField, kRowFieldSize), cp1250::FromUtf8("-Hibás-.."));
}

TEST(ListMarkers, TheMaterialsListFileNamesTheCommonListWithTheFixedText) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = install.Run(SampleProjectScript(install, MATERIALS_FRAME_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  ExpectNoFaultInLog(run);
  const std::string list = FileBytes(install.root() / "TarvoWin32/Data/Anyagok.Lis");
  ASSERT_EQ(list.size(), 2302u);
  constexpr size_t kCommonText = 1810, kCommonTextSize = 18;
  const std::string common = list.substr(kCommonText, kCommonTextSize);
  EXPECT_EQ(common.substr(0, common.find('\0')), cp1250::FromUtf8("-Közös..-"));
}

}  // namespace
