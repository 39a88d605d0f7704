// Cable laying on the sample project through TarvoWin, as a designer goes about it on the
// technical plan of =T01 whose page holds the mounting places of =J01, =T01 and =N01.
// The cable laying module draws channels between the places with its draw-channel
// command (joined end to end and at a T), runs the laying analysis on its worker from the
// analysis dialog, which writes the channel parts and places reports and the network
// page, and opens the cable ways dialog. The cable lists module takes the field's cables
// from its cable file into the project's list file, draws its tables on the cable list
// pages on its worker and prints the current one; a second start of the system draws
// them again from the list file as it was written.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <regex>
#include <string>
#include <vector>

#include "cp1250.h"
#include "drawing_records.h"
#include "golden_png.h"
#include "installation.h"
#include "sample_job_pdf.h"
#include "sample_project.h"

namespace {

namespace fs = std::filesystem;

constexpr int kTechnicalPlanField = 2;
// The list file the cable lists module collects from =T01's cable files: its header and a
// row for each of the four cables, the field's own two, -W12 to =J01 and -W13 to =N01.
constexpr size_t kCollectedListBytes = 427 + 4 * 813;

void ExpectNoFaultInLog(const ProgramOutcome& run) {
  for (const char* fault : {"Segbase ERROR", "LoadLibrary ERROR", "nem érhető el"})
    EXPECT_EQ(run.log.find(fault), std::string::npos) << fault << run.log;
}

// The document with the day and time of its writing masked.
std::string DateMasked(const std::string& text) {
  static const std::regex date(R"(\d{4}\.\d{2}\.\d{2}\.?|\d{1,2}:\d{2}(:\d{2})?)");
  return std::regex_replace(text, date, "<date>");
}

std::string Fixture(const char* name) { return FileBytes(std::string(TARVO_TEST_FIXTURES) + "/" + name); }

// A run that opens the project of manager row `row` on =T01 and lets the cable lists
// module collect the field's cables into the project's list file.
std::string CableListCollectScript(const Installation& install, int row) {
  const fs::path script = install.work() / "cable_laying_list_collect.script";
  std::ofstream(script, std::ios::binary | std::ios::trunc)
      << SampleProjectOpenSteps(kTechnicalPlanField, row)
      << "command 32112\nwait idle\nanswer dialog TervGeneralas shows 2 \"Bezárás\" click 2\n"
         "answer dialog KabelGeneralBox click 1623 click 1\ncommand 13758\nwait idle\ncommand 101\nwait idle\n";
  return script.string();
}

TEST(CableLaying, ChannelsDrawnBetweenThePlacesAreAnalysedOnTheWorker) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = install.Run(SampleProjectScript(install, CABLE_LAYING_CHANNELS_SCRIPT, "", kTechnicalPlanField));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  ExpectNoFaultInLog(run);
  // The drawing layer is allowed: the command placed its channels without the question.
  EXPECT_EQ(LogCount(run.log, "[dialog] SetAktivLayer"), 0u) << run.log;
  EXPECT_EQ(LogCount(run.log, "[dialog] TervGeneralas"), 1u) << run.log;
  // Three channels, the second joined to the end of the first without a line across
  // the joint, the branch meeting the second's body with its side opened there.
  ExpectGoldenPng(install.work() / "build/out/cable_laying_channel_page.png", "cable_laying_channel_page.png");

  // The channel parts: the first channel whole, the second cut in two at the branch,
  // the branch; each with the standard's half widths and no cable yet.
  const fs::path project = install.root() / "TarvoWin32/Projects/Mintaprojekt.All";
  const fs::path field = project / "MEZO__2";
  EXPECT_EQ(FileBytes(field / "ChanelList-1.Chn"), Fixture("cable_laying_channel_parts.Chn"));
  // No cable of the list names two of the places, so the places report has no pair and
  // the log names each drawn place that no cable reaches.
  EXPECT_EQ(FileBytes(field / "PlaceList-1.Chn"), Fixture("cable_laying_places.Chn"));
  const std::string log = FileBytes(project / "KabelFektetes.txt");
  EXPECT_NE(log.find("[ 403]: Az alábbi elhelyezett szerelési helyekre egyetlen kábel sem hivatkozik"_cp),
            std::string::npos) << log;
  for (const char* place : {"=J01+J01", "=T01+T01", "=N01+N01"}) EXPECT_NE(log.find(place), std::string::npos) << place;
  // No cable is marked for its route page yet: the route pages step says so, and does nothing else.
  EXPECT_NE(log.find(cp1250::FromUtf8("egyetlen kábel sincs megjelölve kábel nyomvonal generálására")), std::string::npos)
      << log;
  EXPECT_NE(log.find("Talált hibák száma:  2."_cp), std::string::npos) << log;
  // The network page follows the plan's page.
  EXPECT_TRUE(fs::exists(field / "Vuderav_1_2.Grf"));
  ExpectGoldenPng(install.work() / "build/out/cable_laying_analysis_end.png", "cable_laying_analysis_end.png");
  // The analysis ends with the plan's page drawn on the screen, not the network page it
  // drew last.
  ExpectGoldenPng(install.work() / "build/out/cable_laying_plan_after_analysis.png",
                  "cable_laying_plan_after_analysis.png");
  EXPECT_EQ(LogCount(run.log, "[dialog] ParalelWaysBox"), 1u) << run.log;
}

// The printed pages in the order they were printed ("name.pdf", "name (2).pdf", ...), each
// checked to be one A3 page, and their texts.
std::vector<std::string> PrintedPageTexts(const Installation& install) {
  std::vector<fs::path> pdfs;
  const fs::path folder = install.root() / "Printed";
  if (fs::exists(folder))
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.path().extension() == ".pdf") pdfs.push_back(entry.path());
  std::sort(pdfs.begin(), pdfs.end(), [](const fs::path& a, const fs::path& b) {
    return a.stem().string().size() != b.stem().string().size() ? a.stem().string().size() < b.stem().string().size()
                                                                 : a < b;
  });
  std::vector<std::string> texts;
  for (const fs::path& pdf : pdfs) {
    const std::string info = SampleJobCommandOutput("pdfinfo '" + pdf.string() + "' 2>&1");
    EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << pdf << info;
    EXPECT_NE(info.find("1190.55 x 841.89 pts (A3)"), std::string::npos) << pdf << info;
    texts.push_back(SampleJobCommandOutput("pdftotext '" + pdf.string() + "' - 2>&1"));
  }
  return texts;
}

// The "ChanelData" blocks of the live channels of a saved page, each from its version
// text on: ends at 6 and 22, the values at both ends at 54 and 62, the end flags at 70
// (start) and 71 (far end).
std::vector<std::string> SavedChannelBlocks(const fs::path& page) {
  std::vector<std::string> blocks;
  for (const SavedRecord& r : SavedRecords(page)) {
    if (!r.live) continue;
    const std::string payload(r.payload.begin(), r.payload.end());
    const size_t name = payload.find("ChanelData");
    if (name == std::string::npos) continue;
    const size_t block = payload.find(std::string("V10.0\0", 6), name);
    if (block != std::string::npos && block + 72 <= payload.size()) blocks.push_back(payload.substr(block, 72));
  }
  return blocks;
}

// The technical plan's first page as it was saved.
fs::path TechnicalPlanPage(const Installation& install) {
  return install.root() / "TarvoWin32/Projects/Mintaprojekt.All/MEZO__2/Vuderav_1_1.Grf";
}

// The designer draws two channels joined end to end on =T01's technical plan, sets the
// defaults of new mounting places (13854, taken with OK), and deletes the second channel
// with the delete command (13862); neither command answers that it is not in this
// version, the page loses the channel, and the first one, whose far end was joined to
// it, is repaired: that end is free again, closed across like its start.
TEST(CableLaying, ThePlaceDefaultsOpenAndTheDeleteCommandTakesAChannelOff) {
  Installation install("VolmarkMain");
  const std::string steps =
      "command 32119\nwait idle\nanswer dialog SetAktivLayer click 2\ncommand 13858\nwait idle\n"
      "mouse click left 3500 7500 drawing\nmouse click left 9500 7500 drawing\nwait idle\n"
      "mouse click left 9500 7500 drawing\nmouse click left 15500 7500 drawing\nwait idle\nkey escape\nwait idle\n"
      "save png main build/out/two_channels.png\n"
      "answer dialog PozicionAttribBox select 1651 1 set page:9035 1200 click 1\ncommand 13854\nwait idle\n"
      "expect log \"PozicionAttribBox\"\n"
      "command 13862\nwait idle\nmouse click left 12500 7500 drawing\nwait idle\nkey escape\nwait idle\n"
      "save png main build/out/one_channel.png\ncommand 1003\nwait idle\ncommand 101\nwait idle\n";
  const ProgramOutcome run =
      install.Run(SampleProjectStepsScript(install, "cable_place_defaults_delete.script", steps, "", kTechnicalPlanField));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  ExpectNoFaultInLog(run);
  const std::string before = FileBytes(install.work() / "build/out/two_channels.png");
  const std::string after = FileBytes(install.work() / "build/out/one_channel.png");
  ASSERT_FALSE(before.empty());
  EXPECT_NE(before, after);
  const std::vector<std::string> channels = SavedChannelBlocks(TechnicalPlanPage(install));
  ASSERT_EQ(channels.size(), 1u);
  double ends[4];
  std::memcpy(ends, channels[0].data() + 6, sizeof ends);
  EXPECT_NEAR(ends[0], 3500, 50.0);
  EXPECT_NEAR(ends[2], 9500, 50.0);
  // Both caps of a free end (bits 1 and 2), which an end joined to another has not.
  EXPECT_EQ(channels[0][70] & 3, 3) << "the start, free from the first";
  EXPECT_EQ(channels[0][71] & 3, 3) << "the far end, freed when its partner went";
  // The planning settings keep the new places' height for the module's next start.
  const std::string planning = FileBytes(install.root() / "TarvoWin32/UserSettings/ChanelPlaning.Sta");
  ASSERT_GE(planning.size(), 136u);
  double height = 0;
  std::memcpy(&height, planning.data() + 128, sizeof height);
  EXPECT_DOUBLE_EQ(height, 1200);
}

TEST(CableLaying, TheFieldsCablesGoIntoTheListFileAndOntoTheTablePagesAgainAfterARestart) {
  Installation install("VolmarkMain");
  A3PdfPrinterSet(install.root() / "TarvoWin32");
  const fs::path project = install.root() / "TarvoWin32/Projects/Mintaprojekt.All";
  const ProgramOutcome first = install.Run(SampleProjectScript(install, CABLE_LAYING_TABLES_SCRIPT, "", kTechnicalPlanField));
  ASSERT_EQ(first.exitCode, 0) << first.log;
  ExpectNoFaultInLog(first);
  EXPECT_EQ(LogCount(first.log, "[dialog] TervGeneralas"), 1u) << first.log;
  ExpectGoldenPng(install.work() / "build/out/cable_tables_end.png", "cable_laying_tables_end.png");
  // The run ends with the first table page drawn on the screen.
  ExpectGoldenPng(install.work() / "build/out/cable_tables_first_page.png", "cable_laying_tables_first_page.png");

  // The four cables of =T01's cable files, each a whole row of the list file in the
  // project's folder, with the type and construction of the project's cable catalogue.
  const std::string list = FileBytes(project / "Kabelok.Kab");
  EXPECT_EQ(list.size(), kCollectedListBytes);
  for (const char* text : {"NYY-J", "4x2,5", "4x16", "JB-YY", "7x1,5", "-W12", "-W13"})
    EXPECT_NE(list.find(text), std::string::npos) << text;
  // The catalogue check finds each cable as the catalogue names it.
  const std::string log = FileBytes(project / "KabelListaNaplo.txt");
  EXPECT_EQ(log.find("HIBA"), std::string::npos) << log;
  EXPECT_NE(log.find("Talált hibák száma:  0."_cp), std::string::npos) << log;

  // The cable list page: its title, the field's two cables with their ends, types and lengths.
  ExpectGoldenPng(install.work() / "build/out/cable_tables_list_page.png", "cable_laying_list_page.png");
  // The table pages, one A3 page each: the cables by mounting place, the cable list, the
  // cables between fields, the quantity and the cable ends.
  const std::vector<std::string> pages = PrintedPageTexts(install);
  ASSERT_EQ(pages.size(), 5u);
  const char* const titles[] = {"Kábelek szerelésihelyek szerinti jegyzéke", "Kábelösszesítő",
                                "Mezők közötti kábelek", "Szükséges kábelmennyiség", "Kábelvégek darabszáma"};
  for (size_t i = 0; i < pages.size(); ++i) EXPECT_NE(pages[i].find(titles[i]), std::string::npos) << pages[i];
  // Each page's PDF is named by the page's caption, whose number is the one the page's
  // tab shows: the tables follow the field's own cable plan page, from tab 2 on.
  for (size_t i = 0; i < pages.size(); ++i) {
    const fs::path pdf = install.root() / "Printed" / ("=T01 Kábeltervek " + std::to_string(i + 2) + ". lap.pdf");
    ASSERT_TRUE(fs::exists(pdf)) << pdf;
    EXPECT_NE(SampleJobCommandOutput("pdftotext '" + pdf.string() + "' - 2>&1").find(titles[i]), std::string::npos)
        << pdf;
  }
  for (const char* word : {"=T01", "NYY-J", "4x2,5", "JB-YY", "7x1,5", "+T01/-T1"})
    EXPECT_NE(pages[1].find(word), std::string::npos) << word << pages[1];
  // -W12 from =T01's place to =J01's and -W13 to =N01's, under the sign of the cables
  // between fields.
  for (const char* word : {"-W12", "=T01+T01/Sorkapocs", "=J01+J01/Sorkapocs", "Buchholz kioldás", "-W13",
                           "=N01+N01/Sorkapocs", "0,4 kV betáp"})
    EXPECT_NE(pages[2].find(word), std::string::npos) << word << pages[2];
  // The cable ends are counted by the types and constructions of the project's cable
  // catalogue: two ends of each power cable, four of the two control cables.
  for (const char* word : {"NYY-J", "4x2,5", "4x16", "JB-YY", "7x1,5", "2 darab", "4 darab"})
    EXPECT_NE(pages[4].find(word), std::string::npos) << word << pages[4];

  // A second start of the system with the list taken from its file: the same tables.
  fs::remove_all(install.root() / "Printed");
  std::ofstream(install.root() / "TarvoWin32/UserSettings/User.ini", std::ios::app) << "\r\n[KabelPlans]\r\nRefresh=0\r\n";
  const fs::path again = install.work() / "cable_laying_tables_again.script";
  std::ofstream(again, std::ios::binary | std::ios::trunc) << SampleProjectOpenSteps(kTechnicalPlanField)
                                                           << FileBytes(CABLE_LAYING_TABLES_SCRIPT);
  const ProgramOutcome second = install.Run(again.string());
  ASSERT_EQ(second.exitCode, 0) << second.log;
  ExpectNoFaultInLog(second);
  EXPECT_EQ(FileBytes(project / "Kabelok.Kab"), list);
  EXPECT_EQ(PrintedPageTexts(install), pages);
}

// The cable laying module's own road to the cable list document: the editor of its cable
// list command opens the list the cable lists module collected, writes it as the text
// list and keeps it in its file, which the next start of the system opens again. The
// processing finds nothing to report, so its progress dialog closes by itself.
TEST(CableLaying, TheEditorsListIsWrittenAsTheTextListAndKeptInItsFileAcrossARestart) {
  Installation install("VolmarkMain");
  const fs::path project = install.root() / "TarvoWin32/Projects/Mintaprojekt.All";
  // The list collected by the cable lists module from =T01's cable file.
  SampleProjectCopied(install);
  const ProgramOutcome collected = install.Run(CableListCollectScript(install, 0));
  ASSERT_EQ(collected.exitCode, 0) << collected.log;
  const std::string collectedList = FileBytes(project / "Kabelok.Kab");
  ASSERT_EQ(collectedList.size(), kCollectedListBytes);

  const fs::path road = install.work() / "cable_laying_list_document.script";
  std::ofstream(road, std::ios::binary | std::ios::trunc) << SampleProjectOpenSteps(kTechnicalPlanField)
                                                          << FileBytes(CABLE_LAYING_LIST_DOCUMENT_SCRIPT);
  const ProgramOutcome first = install.Run(road.string());
  ASSERT_EQ(first.exitCode, 0) << first.log;
  ExpectNoFaultInLog(first);
  for (const char* dialog : {"KabelListDialogBox", "KabelListaFeldolgoz", "Feldolgozas"})
    EXPECT_EQ(LogCount(first.log, std::string("[dialog] ") + dialog), 1u) << dialog << first.log;
  // The document takes the list name of the state file (none kept: "Kabelok") and the
  // text format's extension; both lie in the module's data folder, the project's own
  // folder, which the processing dialog's label names.
  const std::string document = FileBytes(project / "Kabelok.Txt");
  EXPECT_EQ(DateMasked(document), Fixture("cable_laying_list_document.Txt"));
  const std::string list = FileBytes(project / "Kabelok.Kab");
  EXPECT_EQ(list.size(), collectedList.size());

  // A second start: the editor opens the list from its file and its OK leaves it as it was.
  const fs::path again = install.work() / "cable_laying_list_again.script";
  std::ofstream(again, std::ios::binary | std::ios::trunc)
      << SampleProjectOpenSteps(kTechnicalPlanField)
      << "command 32119\nwait idle\nanswer dialog KabelListDialogBox click 1\n"
         "command 13852\nwait idle\ncommand 101\nwait idle\n";
  const ProgramOutcome second = install.Run(again.string());
  ASSERT_EQ(second.exitCode, 0) << second.log;
  ExpectNoFaultInLog(second);
  EXPECT_EQ(LogCount(second.log, "[dialog] KabelListDialogBox"), 1u) << second.log;
  EXPECT_EQ(FileBytes(project / "Kabelok.Kab"), list);
}

// Two projects side by side: the list the cable lists module collects in one goes into
// that project's folder, and the other project's folder and the projects folder hold no
// list, document or state of it.
TEST(CableLaying, EachProjectKeepsItsOwnCableList) {
  Installation install("VolmarkMain");
  const fs::path system = install.root() / "TarvoWin32";
  SampleProjectCopied(install);
  const fs::path other = system / "Projects/Masik.All";
  fs::copy(system / "Data/Mintaprojekt.All", other, fs::copy_options::recursive);
  for (const std::string ending : {".Let", ".sqlite"})
    fs::rename(other / ("Mintaprojekt" + ending), other / ("Masik" + ending));
  // The manager lists "Masik" first.
  const ProgramOutcome collected = install.Run(CableListCollectScript(install, 0));
  ASSERT_EQ(collected.exitCode, 0) << collected.log;
  ExpectNoFaultInLog(collected);
  EXPECT_EQ(FileBytes(other / "Kabelok.Kab").size(), kCollectedListBytes);
  EXPECT_TRUE(fs::exists(other / "KabelListaNaplo.txt"));
  for (const char* name : {"Kabelok.Kab", "KabelListaNaplo.txt", "Cableroll.Sta"}) {
    EXPECT_FALSE(fs::exists(system / "Projects/Mintaprojekt.All" / name)) << name;
    EXPECT_FALSE(fs::exists(system / "Projects" / name)) << name;
  }
}

// The generation settings pages of the analysis dialog: the designer sets the generated
// pages' paper, scale and layout, the cables' order, a route table switch and a contents
// switch; OK keeps them, the module's end writes them into the project's analysis state.
// Cancel after the same changes leaves the state as it was.
std::string GenerationSettingsScript(const Installation& install, const char* name, int closeWith) {
  const fs::path script = install.work() / name;
  std::ofstream(script, std::ios::binary | std::ios::trunc)
      << SampleProjectOpenSteps(kTechnicalPlanField) << "command 32119\nwait idle\n"
      << "answer dialog GeneralasBeallitBox select 1651 0 select page:32021 3 click page:32101 "
         "select page:32014 11 select 1651 2 click page:32102 select 1651 3 click page:1513 "
         "set page:32108 \"7.5\" select 1651 4 click page:32103 click " << closeWith << "\n"
      << "answer dialog KabelDiradarBox click 1909 click 1\ncommand 13853\nwait idle\ncommand 101\nwait idle\n";
  return script.string();
}

template <typename T>
T At(const std::string& bytes, size_t offset) {
  T value{};
  if (offset + sizeof value <= bytes.size()) std::memcpy(&value, bytes.data() + offset, sizeof value);
  return value;
}

TEST(CableLaying, TheGenerationSettingsPagesKeepWhatOkConfirmsAndDropWhatCancelLeaves) {
  Installation install("VolmarkMain");
  SampleProjectCopied(install);
  const fs::path project = install.root() / "TarvoWin32/Projects/Mintaprojekt.All";
  const ProgramOutcome run = install.Run(GenerationSettingsScript(install, "generation_settings_ok.script", 1));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  ExpectNoFaultInLog(run);
  EXPECT_EQ(LogCount(run.log, "[dialog] GeneralasBeallitBox"), 1u) << run.log;
  const std::string analysis = FileBytes(project / "ChanelAnyalyze.Sta");
  ASSERT_EQ(analysis.size(), 215u);
  EXPECT_EQ(At<int32_t>(analysis, 19) & 0x8000, 0x8000);  // by designation
  EXPECT_EQ(At<uint8_t>(analysis, 169), 1);                 // the page settings are the user's
  EXPECT_EQ(At<uint8_t>(analysis, 170), 1);                 // in rows
  EXPECT_EQ(analysis.substr(174, 8), "M=1:100 ");
  EXPECT_DOUBLE_EQ(At<double>(analysis, 191), 0.01);
  EXPECT_EQ(At<int16_t>(analysis, 199), 297);
  EXPECT_EQ(At<int16_t>(analysis, 201), 420);
  EXPECT_EQ(At<int32_t>(analysis, 211), 0);  // the third contents switch turned off
  const std::string route = FileBytes(project / "ChanelWayGrafik.Sta");
  // The route settings behind the file's version text of six bytes.
  ASSERT_EQ(route.size(), 6u + 298u);
  EXPECT_EQ(At<int32_t>(route, 6) & 0x80, 0);  // switched off: the default has it on
  EXPECT_DOUBLE_EQ(At<double>(route, 6 + 241), 7.5);

  const ProgramOutcome cancelled = install.Run(GenerationSettingsScript(install, "generation_settings_cancel.script", 2));
  ASSERT_EQ(cancelled.exitCode, 0) << cancelled.log;
  EXPECT_EQ(FileBytes(project / "ChanelAnyalyze.Sta"), analysis);
  EXPECT_EQ(FileBytes(project / "ChanelWayGrafik.Sta"), route);
}

// The start of the module on =T01 with the drawing layer allowed, and the channels
// drawn with the draw-channel command, each from one point to the next (drawing units),
// so that each channel after the first starts on the end of the one before.
std::string ChannelsDrawnSteps(std::initializer_list<std::pair<int, int>> points) {
  std::string steps = "command 32119\nwait idle\nanswer dialog SetAktivLayer click 2\ncommand 13858\nwait idle\n";
  const auto click = [](std::pair<int, int> p) {
    return "mouse click left " + std::to_string(p.first) + " " + std::to_string(p.second) + " drawing\n";
  };
  const std::vector<std::pair<int, int>> all(points);
  for (size_t i = 0; i + 1 < all.size(); ++i) steps += click(all[i]) + click(all[i + 1]) + "wait idle\n";
  return steps + "key escape\nwait idle\n";
}

// A comb placed with the comb command: its point on the channel, then its own place.
std::string CombPlacedSteps(int x, int y, int toY) {
  const std::string at = "mouse click left " + std::to_string(x) + " ";
  return "command 13860\nwait idle\n" + at + std::to_string(y) + " drawing\nwait idle\n" + at + std::to_string(toY) +
         " drawing\nwait idle\nkey escape\nwait idle\n";
}

// The live groups of a graphic type on a saved page.
size_t SavedGroups(const fs::path& page, int32_t graphicType) {
  size_t groups = 0;
  for (const SavedRecord& r : SavedRecords(page))
    if (r.live && r.type == REC_GROUP_START && r.graphicType == graphicType) ++groups;
  return groups;
}

// Where the first comb block of a saved page begins, npos when there is none.
size_t CombBlockAt(const std::string& bytes) {
  const size_t name = bytes.find("KabelCombGrafikAttributum");
  return name == std::string::npos ? name : bytes.find(std::string("V8.10\0", 6), name);
}

// The designer draws a channel from =J01's place to =N01's, picks a point of it between
// =T01's place and =N01's with the comb command (13860) and drags the comb 2000 units
// above it; the saved page holds the comb element with its block.
TEST(CableLaying, ACombPlacedOnTheChannelBetweenTwoPlacesIsStoredWithThePage) {
  Installation install("VolmarkMain");
  const std::string steps =
      ChannelsDrawnSteps({{3500, 7500}, {15500, 7500}}) +
      CombPlacedSteps(12500, 7500, 9500) +
      "save png main build/out/cable_comb_page.png\ncommand 1003\nwait idle\ncommand 101\nwait idle\n";
  const ProgramOutcome run =
      install.Run(SampleProjectStepsScript(install, "cable_comb_place.script", steps, "", kTechnicalPlanField));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  ExpectNoFaultInLog(run);
  EXPECT_EQ(run.log.find("nem érhető el"_cp), std::string::npos) << run.log;
  const fs::path page = TechnicalPlanPage(install);
  size_t combs = 0, arms = 0;
  for (const SavedRecord& r : SavedRecords(page)) {
    if (!r.live) continue;
    if (r.type == REC_GROUP_START && r.graphicType == 88003) ++combs;
    if (r.type == REC_POLYLINE && r.graphicType == 88803) ++arms;
  }
  EXPECT_EQ(combs, 1u);
  EXPECT_EQ(arms, 1u);
  // Its block: the comb 2000 units above its point on the channel, the look of new combs.
  const std::string bytes = FileBytes(page);
  const size_t block = CombBlockAt(bytes);
  ASSERT_NE(block, std::string::npos);
  double offset[2];
  std::memcpy(offset, bytes.data() + block + 6, sizeof offset);
  EXPECT_NEAR(offset[0], 0.0, 50.0);  // a click lands on the nearest pixel
  EXPECT_NEAR(offset[1], 2000.0, 50.0);
  EXPECT_EQ(static_cast<uint8_t>(bytes[block + 24 + 1]), 0x85);  // table, bubble, filled
}

// The start and end points of the live channels of a saved page, read from the
// "ChanelData" block that each channel group carries.
std::vector<std::array<double, 4>> SavedChannelEnds(const fs::path& page, std::vector<double>* startValues = nullptr,
                                                    std::vector<double>* endValues = nullptr) {
  std::vector<std::array<double, 4>> ends;
  for (const std::string& block : SavedChannelBlocks(page)) {
    std::array<double, 4> e;
    std::memcpy(e.data(), block.data() + 6, sizeof e);
    ends.push_back(e);
    double z = 0;
    std::memcpy(&z, block.data() + 54, sizeof z);
    if (startValues) startValues->push_back(z);
    std::memcpy(&z, block.data() + 62, sizeof z);
    if (endValues) endValues->push_back(z);
  }
  return ends;
}

// The designer draws two channels joined end to end between the places, picks their
// joint with the pick command (13861) and drops it 2000 units higher: both channels
// now meet there, their far ends where they were.
TEST(CableLaying, TheJointOfTwoChannelsMovesWithThePickCommand) {
  Installation install("VolmarkMain");
  const std::string steps =
      ChannelsDrawnSteps({{3500, 7500}, {9500, 7500}, {15500, 7500}}) +
      "command 13861\nwait idle\nmouse click left 9500 7500 drawing\nwait idle\n"
      "mouse click left 9500 9500 drawing\nwait idle\nkey escape\nwait idle\n"
      "save png main build/out/cable_joint_moved.png\ncommand 1003\nwait idle\ncommand 101\nwait idle\n";
  const ProgramOutcome run =
      install.Run(SampleProjectStepsScript(install, "cable_joint_move.script", steps, "", kTechnicalPlanField));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  ExpectNoFaultInLog(run);
  EXPECT_EQ(run.log.find("nem érhető el"_cp), std::string::npos) << run.log;
  std::vector<std::array<double, 4>> ends = SavedChannelEnds(TechnicalPlanPage(install));
  ASSERT_EQ(ends.size(), 2u);
  std::sort(ends.begin(), ends.end());
  // A click lands on the nearest pixel: the points within a few units of the clicks.
  const double expected[2][4] = {{3500, 7500, 9500, 9500}, {9500, 9500, 15500, 7500}};
  for (int c = 0; c < 2; ++c)
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(ends[c][k], expected[c][k], 50.0) << c << " " << k;
  // The two meet exactly at the new joint.
  EXPECT_NEAR(ends[0][2], ends[1][0], 0.01);
  EXPECT_NEAR(ends[0][3], ends[1][1], 0.01);
}

// A comb on the channel between =T01's place and =N01's, then the laying analysis with
// every step: the comb and list steps run (the log names them and no longer says they
// do not), the comb is found on its channel segment and redrawn with its number.
TEST(CableLaying, TheLayingAnalysisCollectsNumbersAndRedrawsTheCombs) {
  Installation install("VolmarkMain");
  const std::string steps =
      ChannelsDrawnSteps({{3500, 7500}, {15500, 7500}}) +
      CombPlacedSteps(12500, 7500, 9500) + "command 1003\nwait idle\n"
      "answer dialog TervGeneralas shows 2 \"Bezárás\" click 2\n"
      "answer dialog KabelDiradarBox click 1623 click 1\ncommand 13853\nwait idle\ncommand 101\nwait idle\n";
  const ProgramOutcome run =
      install.Run(SampleProjectStepsScript(install, "cable_comb_analysis.script", steps, "", kTechnicalPlanField));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  ExpectNoFaultInLog(run);
  const fs::path project = install.root() / "TarvoWin32/Projects/Mintaprojekt.All";
  const std::string log = FileBytes(project / "KabelFektetes.txt");
  EXPECT_EQ(log.find("nem futnak le"), std::string::npos) << log;
  for (const char* step : {"Kábelfésűk összegyűjtése a lapokról...", "Kábelfésűk sorba rendezése és számozása...",
                           "Kábelfésűk újrarajzolása a lapokon...", "Kábelfésűk jegyzékének lapjai..."})
    EXPECT_NE(log.find(cp1250::FromUtf8(step)), std::string::npos) << step << log;
  // The comb stands on its channel: neither off every channel nor outside the parts report.
  EXPECT_EQ(log.find(cp1250::FromUtf8("A kábelfésű egyik kábelcsatornán sincs rajta.")), std::string::npos) << log;
  EXPECT_EQ(log.find(cp1250::FromUtf8("nem ad csatornaszakaszt")), std::string::npos) << log;
  // Redrawn on its page with the segment it stands on and its automatic number.
  const std::string bytes = FileBytes(TechnicalPlanPage(install));
  EXPECT_EQ(SavedGroups(TechnicalPlanPage(install), 88003), 1u);
  const size_t block = bytes.rfind("KabelCombGrafikAttributum");
  ASSERT_NE(block, std::string::npos);
  const size_t data = bytes.find(std::string("V8.10\0", 6), block);
  ASSERT_NE(data, std::string::npos);
  int16_t segment = 0;
  std::memcpy(&segment, bytes.data() + data + 22, sizeof segment);
  EXPECT_GT(segment, 0);
  EXPECT_EQ(std::string(bytes.data() + data + 24 + 149), "1");
}

// Picked away from its ends, a channel opens its attribute dialog (the pick command's
// dialog, with its close button): the start value typed there is the channel's after OK.
TEST(CableLaying, AChannelPickedOnItsBodyHasItsValuesEditedInItsDialog) {
  Installation install("VolmarkMain");
  const std::string steps =
      ChannelsDrawnSteps({{3500, 7500}, {15500, 7500}}) +
      "answer dialog KabelChanelAttribBox set 9035 \"750\" click 1\n"
      "command 13861\nwait idle\nmouse click left 9000 7500 drawing\nwait idle\nkey escape\nwait idle\n"
      "command 1003\nwait idle\ncommand 101\nwait idle\n";
  const ProgramOutcome run =
      install.Run(SampleProjectStepsScript(install, "cable_channel_values.script", steps, "", kTechnicalPlanField));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  ExpectNoFaultInLog(run);
  EXPECT_EQ(LogCount(run.log, "[dialog] KabelChanelAttribBox "), 1u) << run.log;
  std::vector<double> starts;
  const std::vector<std::array<double, 4>> ends = SavedChannelEnds(TechnicalPlanPage(install), &starts);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_NEAR(ends[0][0], 3500, 50.0);
  EXPECT_NEAR(ends[0][2], 15500, 50.0);
  EXPECT_DOUBLE_EQ(starts[0], 750);
}

// A channel with a branch at its middle picked on its body: the start value typed in its
// dialog, with the two ends untied, is the channel's after OK, its end keeps its value,
// and the branch takes the value of the channel where it meets it.
TEST(CableLaying, AChannelsTypedStartValueIsKeptAndItsBranchTakesItsShare) {
  Installation install("VolmarkMain");
  const std::string steps =
      ChannelsDrawnSteps({{3500, 7500}, {15500, 7500}}) + ChannelsDrawnSteps({{9500, 9500}, {9500, 7500}}) +
      "answer dialog KabelChanelAttribBox click 9041 set 9035 \"800\" click 1\n"
      "command 13861\nwait idle\nmouse click left 6000 7500 drawing\nwait idle\nkey escape\nwait idle\n"
      "command 1003\nwait idle\ncommand 101\nwait idle\n";
  const ProgramOutcome run =
      install.Run(SampleProjectStepsScript(install, "cable_branch_values.script", steps, "", kTechnicalPlanField));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  ExpectNoFaultInLog(run);
  EXPECT_EQ(LogCount(run.log, "[dialog] KabelChanelAttribBox "), 1u) << run.log;
  std::vector<double> starts, endValues;
  const std::vector<std::array<double, 4>> ends = SavedChannelEnds(TechnicalPlanPage(install), &starts, &endValues);
  ASSERT_EQ(ends.size(), 2u);
  const size_t along = std::fabs(ends[0][1] - ends[0][3]) < 1 ? 0 : 1, branch = 1 - along;
  EXPECT_DOUBLE_EQ(starts[along], 800);
  EXPECT_DOUBLE_EQ(endValues[along], 0);
  // The branch ends on the channel half way along it.
  const std::array<double, 4>& a = ends[along];
  const double share = std::hypot(ends[branch][2] - a[0], ends[branch][3] - a[1]) / std::hypot(a[2] - a[0], a[3] - a[1]);
  EXPECT_NEAR(share, 0.5, 0.05);
  EXPECT_NEAR(endValues[branch], 800.0 * (1 - share), 1e-6);
}

// The defaults of new combs (13859): the designer turns the combs to lie horizontally
// and lowers their row height; OK keeps them in the project's comb state, and the comb
// the next placing draws carries them.
TEST(CableLaying, TheCombDefaultsDialogKeepsTheLookOfNewCombs) {
  Installation install("VolmarkMain");
  const std::string steps =
      "command 32119\nwait idle\nanswer dialog SetAktivLayer click 2\n"
      "answer dialog KabelCombAttribBox save 0 build/out/comb_defaults.png click 9016 set 32108 \"4.5\" "
      "click 32111 click 1\ncommand 13859\nwait idle\n"
      "command 13858\nwait idle\nmouse click left 3500 7500 drawing\nmouse click left 15500 7500 drawing\nwait idle\n"
      "key escape\nwait idle\ncommand 13860\nwait idle\nmouse click left 12500 7500 drawing\nwait idle\n"
      "mouse click left 12500 9500 drawing\nwait idle\nkey escape\nwait idle\ncommand 1003\nwait idle\n"
      "command 101\nwait idle\n";
  const ProgramOutcome run =
      install.Run(SampleProjectStepsScript(install, "cable_comb_defaults.script", steps, "", kTechnicalPlanField));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  ExpectNoFaultInLog(run);
  EXPECT_EQ(LogCount(run.log, "[dialog] KabelCombAttribBox"), 1u) << run.log;
  EXPECT_EQ(run.log.find("nem érhető el"_cp), std::string::npos) << run.log;
  const std::string state =
      FileBytes(install.root() / "TarvoWin32/Projects/Mintaprojekt.All/ChanelCombGrafik.Sta");
  ASSERT_GE(state.size(), 258u);
  const std::string record = state.substr(state.size() - 258);
  EXPECT_EQ(static_cast<uint8_t>(record[2]), 0x10);       // always horizontal
  EXPECT_DOUBLE_EQ(At<double>(record, 6), 90.0);          // its angle
  EXPECT_DOUBLE_EQ(At<double>(record, 14), 4.5);          // the row height
  EXPECT_EQ(static_cast<uint8_t>(record[146]), 2);        // lettered
  // The comb placed afterwards has that look.
  const std::string page = FileBytes(TechnicalPlanPage(install));
  const size_t block = CombBlockAt(page);
  ASSERT_NE(block, std::string::npos);
  EXPECT_DOUBLE_EQ(At<double>(page, block + 24 + 14), 4.5);
}

// A comb picked with the pick command away from its arm opens its attribute dialog with
// the close button of a picked element; OK writes it again, one comb still.
TEST(CableLaying, ACombPickedOnItsTableOpensItsDialog) {
  Installation install("VolmarkMain");
  const std::string steps =
      ChannelsDrawnSteps({{3500, 7500}, {15500, 7500}}) +
      CombPlacedSteps(12500, 7500, 9500) +
      "answer dialog KabelCombAttribBox click 32111 click 1\n"
      "command 13861\nwait idle\nmouse click left 12100 9250 drawing\nwait idle\nkey escape\nwait idle\n"
      "command 1003\nwait idle\ncommand 101\nwait idle\n";
  const ProgramOutcome run =
      install.Run(SampleProjectStepsScript(install, "cable_comb_pick.script", steps, "", kTechnicalPlanField));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  ExpectNoFaultInLog(run);
  EXPECT_EQ(LogCount(run.log, "[dialog] KabelCombAttribBox"), 1u) << run.log;
  EXPECT_EQ(SavedGroups(TechnicalPlanPage(install), 88003), 1u);
  const std::string page = FileBytes(TechnicalPlanPage(install));
  const size_t block = page.rfind("KabelCombGrafikAttributum");
  ASSERT_NE(block, std::string::npos);
  const size_t data = page.find(std::string("V8.10\0", 6), block);
  ASSERT_NE(data, std::string::npos);
  EXPECT_EQ(static_cast<uint8_t>(page[data + 24 + 146]), 2) << "lettered now";
}

}  // namespace

// The live polylines of a saved page whose extent has its middle within `reach` of a
// point (a place's frame is drawn around its insertion point).
size_t SavedFramesAround(const fs::path& page, double x, double y, double reach) {
  size_t frames = 0;
  for (const SavedRecord& r : SavedRecords(page)) {
    const auto points = r.Points();
    if (!r.live || r.type != REC_POLYLINE || points.size() < 4) continue;
    double low[2] = {points[0].first, points[0].second}, high[2] = {low[0], low[1]};
    for (const auto& [px, py] : points) {
      low[0] = std::min(low[0], px), high[0] = std::max(high[0], px);
      low[1] = std::min(low[1], py), high[1] = std::max(high[1], py);
    }
    if (std::abs((low[0] + high[0]) / 2 - x) <= reach && std::abs((low[1] + high[1]) / 2 - y) <= reach) ++frames;
  }
  return frames;
}

// The designer opens the mounting-place list of =T01's technical plan (13855): its rows
// are the places drawn on the page, which have no catalogue symbol yet. The first two
// get a cabinet through their pop-up menu's "Szekrény választás..." from the catalogue
// picker's list; then the first is deleted from the drawing and the second moved to a
// point above the places with the placement box's take button; the list closes and the
// page is saved with one place fewer and the moved one at its new point.
TEST(CableLaying, ThePlaceListDeletesOnePlaceAndMovesAnother) {
  Installation install("VolmarkMain");
  const fs::path page = TechnicalPlanPage(install);
  const std::string steps =
      "command 32119\nwait idle\ncommand 13855\nwait idle\n"
      "save png \"Szerelési helyek\" build/out/place_list_open.png\n"
      "answer menu 32106\nwindow \"Szerelési helyek\" rclick 2049 0\nwait idle\n"
      "answer menu 32106\nwindow \"Szerelési helyek\" rclick 2049 1\nwait idle\n"
      "window \"Szerelési helyek\" select 2049 0 click 1615\nwait idle\n"
      "window \"Szerelési helyek\" select 2049 1 click 1\nwait idle\n"
      "mouse click left 9500 12500 drawing\nwait idle\n"
      "window \"Szerelési helyek\" click 2\nwait idle\n"
      "command 1003\nwait idle\ncommand 101\nwait idle\n";
  const std::string answers =
      "answer box * yes\nanswer dialog SzimbolPozicioBox click 1\n"
      "answer dialog SzimbolSelectBox click 32115\nanswer dialog SymbolSelectList_Box select 1651 0 click 1\n";
  const fs::path shipped = install.root() / "TarvoWin32/Data/Mintaprojekt.All/MEZO__2/Vuderav_1_1.Grf";
  const size_t placesBefore = SavedGroups(shipped, 88001);
  ASSERT_GE(placesBefore, 2u);
  EXPECT_EQ(SavedFramesAround(shipped, 9500, 12500, 100), 0u);
  const ProgramOutcome run =
      install.Run(SampleProjectStepsScript(install, "place_list.script", steps, answers, kTechnicalPlanField));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  ExpectNoFaultInLog(run);
  EXPECT_EQ(LogCount(run.log, "[beep]"), 0u) << run.log;
  EXPECT_EQ(SavedGroups(page, 88001), placesBefore - 1) << run.log;
  EXPECT_EQ(SavedFramesAround(page, 9500, 12500, 100), 1u) << "the moved place's frame lies around its new point";
}

// The '+' designation and mounting height of every live place of a saved page written in
// the current layout, read from its "PlaceData" block: the designation at 31, the height
// at 99.
std::vector<std::pair<std::string, double>> SavedPlaceHeights(const fs::path& page) {
  std::vector<std::pair<std::string, double>> places;
  for (const SavedRecord& r : SavedRecords(page)) {
    if (!r.live) continue;
    const std::string payload(r.payload.begin(), r.payload.end());
    const size_t name = payload.find("PlaceData");
    if (name == std::string::npos) continue;
    const size_t block = payload.find(std::string("V10.0\0", 6), name);
    if (block == std::string::npos || block + 287 > payload.size()) continue;
    double height = 0;
    std::memcpy(&height, payload.data() + block + 99, sizeof height);
    places.emplace_back(std::string(payload.c_str() + block + 31), height);
  }
  return places;
}

// The designer picks =J01's place on =T01's technical plan with the pick command
// (13861): its attribute dialog opens on the place, the mounting height typed on its
// data page is taken with OK, and the saved page holds the place rewritten with it, the
// other places as they were.
TEST(CableLaying, APlacePickedOnThePlanHasItsAttributesEditedInItsDialog) {
  Installation install("VolmarkMain");
  const std::string steps =
      "command 32119\nwait idle\n"
      "answer dialog PozicionAttribBox select 1651 1 set page:9035 1234 click 1\n"
      "command 13861\nwait idle\nmouse click left 3500 7500 drawing\nwait idle\nkey escape\nwait idle\n"
      "command 1003\nwait idle\ncommand 101\nwait idle\n";
  const fs::path shipped = install.root() / "TarvoWin32/Data/Mintaprojekt.All/MEZO__2/Vuderav_1_1.Grf";
  const size_t placesBefore = SavedGroups(shipped, 88001);
  const ProgramOutcome run =
      install.Run(SampleProjectStepsScript(install, "place_pick_attributes.script", steps, "", kTechnicalPlanField));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  ExpectNoFaultInLog(run);
  EXPECT_EQ(LogCount(run.log, "[dialog] PozicionAttribBox "), 1u) << run.log;
  const fs::path page = TechnicalPlanPage(install);
  EXPECT_EQ(SavedGroups(page, 88001), placesBefore);
  size_t edited = 0;
  for (const auto& [location, height] : SavedPlaceHeights(page)) {
    if (height == 1234) {
      ++edited;
      EXPECT_EQ(location, "+J01");
    }
  }
  EXPECT_EQ(edited, 1u) << run.log;
}

// A script of the designer's steps on =T01's technical plan of the sample copied by an
// earlier run, so that a second run works on what the first one left.
std::string TechnicalPlanRunScript(const Installation& install, const std::string& name, const std::string& answers,
                                   const std::string& steps) {
  const fs::path script = install.work() / name;
  std::ofstream(script, std::ios::binary | std::ios::trunc) << answers << SampleProjectOpenSteps(kTechnicalPlanField)
                                                           << steps;
  return script.string();
}

// The designer opens the mounting-place table dialog (13856) on =T01's technical plan:
// its list holds one unplaced table for the page. Elhelyez and a point place the table:
// the saved page holds one "KabelTable" element with its layout block listing the
// page's three places. In a second run the dialog finds that table on the page, and
// "Törlés a rajzról" takes it off again.
TEST(CableLaying, APlaceTableIsPlacedOnThePageAndDeletedFromItsDialog) {
  Installation install("VolmarkMain");
  const fs::path page = TechnicalPlanPage(install);
  const std::string placed =
      "command 32119\nwait idle\ncommand 13856\nwait idle\n"
      "mouse click left 1000 10000 drawing\nwait idle\ncommand 1003\nwait idle\ncommand 101\nwait idle\n";
  const ProgramOutcome first = install.Run(SampleProjectStepsScript(
      install, "place_table.script", placed, "answer dialog HelyTablaBox rows page:1651 1 save 0 build/out/place_table_dialog.png click 1\n",
      kTechnicalPlanField));
  ASSERT_EQ(first.exitCode, 0) << first.log;
  ExpectNoFaultInLog(first);
  EXPECT_EQ(LogCount(first.log, "[beep]"), 0u) << first.log;
  EXPECT_EQ(SavedGroups(page, 88004), 1u) << first.log;
  const std::string bytes = FileBytes(page);
  const size_t block = bytes.find("KabelTableGrafikAttributum");
  ASSERT_NE(block, std::string::npos);
  EXPECT_NE(bytes.find(std::string("V8.10\0", 6), block), std::string::npos);
  // Each place's designation once more on the page: in its row of the table.
  const std::string shipped = FileBytes(install.root() / "TarvoWin32/Data/Mintaprojekt.All/MEZO__2/Vuderav_1_1.Grf");
  const auto count = [](const std::string& text, const char* word) {
    size_t n = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
    return n;
  };
  for (const char* place : {"+J01", "+T01", "+N01"}) EXPECT_EQ(count(bytes, place), count(shipped, place) + 1) << place;

  const std::string deleted = "command 32119\nwait idle\ncommand 13856\nwait idle\ncommand 1003\nwait idle\ncommand 101\nwait idle\n";
  const ProgramOutcome second = install.Run(TechnicalPlanRunScript(
      install, "place_table_delete.script",
      "answer dialog HelyTablaBox rows page:1651 1 click page:32104 click 2\n", deleted));
  ASSERT_EQ(second.exitCode, 0) << second.log;
  EXPECT_EQ(LogCount(second.log, "[beep]"), 0u) << second.log;
  EXPECT_EQ(SavedGroups(page, 88004), 0u) << second.log;
}

namespace {

// The saved pages of =T01's technical plan after its first, by page number.
std::vector<fs::path> LaterPlanPages(const Installation& install) {
  std::vector<fs::path> pages;
  const fs::path field = install.root() / "TarvoWin32/Projects/Mintaprojekt.All/MEZO__2";
  for (int page = 2; fs::exists(field / ("Vuderav_1_" + std::to_string(page) + ".Grf")); ++page)
    pages.push_back(field / ("Vuderav_1_" + std::to_string(page) + ".Grf"));
  return pages;
}

// The texts of the live text records of a saved page.
std::vector<std::string> SavedTexts(const fs::path& page) {
  std::vector<std::string> texts;
  for (const SavedRecord& r : SavedRecords(page)) {
    if (!r.live || r.type != REC_TEXT) continue;
    const std::string payload(r.payload.begin(), r.payload.end());
    texts.push_back(payload);
  }
  return texts;
}

bool AnyTextHolds(const std::vector<std::string>& texts, const std::string& part) {
  return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.find(part) != std::string::npos; });
}

}  // namespace

// The designer collects the field's cables, draws the channels between the places and
// runs the laying analysis; in its route generation dialog (9037) the plan's cables are
// marked for their route pages and the route pages step (9035) runs. The pages after the
// plan's page are the plan copied, its places and channels no longer elements of the
// analysis, one for each cable between two drawn places: -W12 from =T01's place to
// =J01's and -W13 to =N01's, its route drawn over the copy and the table that names the
// cable; the route pages' title names it too.
TEST(CableLaying, TheRoutePageOfAMarkedCableShowsItsRouteOverTheCopiedPlan) {
  Installation install("VolmarkMain");
  SampleProjectCopied(install);
  A3PdfPrinterSet(install.root() / "TarvoWin32");
  std::string steps = FileBytes(CABLE_LAYING_ROUTE_SCRIPT);
  ASSERT_FALSE(steps.empty());
  const fs::path script = install.work() / "route_pages.script";
  std::ofstream(script, std::ios::binary | std::ios::trunc)
      << "answer dialog Set_Cables_To_Way_Generate_Box until 1651 select 1651 0 click 32217 select 1651 1 click 32217 "
         "select 1651 2 click 32217 select 1651 3 click 32217 click 1\n"
      << SampleProjectOpenSteps(kTechnicalPlanField) << steps;
  const ProgramOutcome run = install.Run(script.string());
  ASSERT_EQ(run.exitCode, 0) << run.log;
  ExpectNoFaultInLog(run);
  EXPECT_EQ(LogCount(run.log, "[dialog] Set_Cables_To_Way_Generate_Box"), 1u) << run.log;
  // The collection of the cables, the whole analysis and the route pages step.
  EXPECT_EQ(LogCount(run.log, "[dialog] TervGeneralas"), 3u) << run.log;

  // The marks were kept with the plan's cable list.
  const fs::path field = install.root() / "TarvoWin32/Projects/Mintaprojekt.All/MEZO__2";
  const std::string list = FileBytes(field / "KabelList-1.Kab");
  ASSERT_EQ(list.size(), kCollectedListBytes);
  for (size_t at = 427; at + 813 <= list.size(); at += 813) EXPECT_EQ(list[at + 680] & 1, 1);

  // The route page of each cable between two drawn places, and the place off its route.
  const struct {
    const char* cable;
    const char* type;
    const char* construction;
    const char* farPlace;
  } routes[] = {{"-W12", "JB-YY", "7x1,5", "+J01"}, {"-W13", "NYY-J", "4x16", "+N01"}};
  const std::vector<fs::path> later = LaterPlanPages(install);
  for (const auto& route : routes) {
    SCOPED_TRACE(route.cable);
    std::vector<fs::path> routePages;
    for (const fs::path& page : later)
      if (AnyTextHolds(SavedTexts(page), route.cable)) routePages.push_back(page);
    ASSERT_EQ(routePages.size(), 1u) << run.log;
    const fs::path& page = routePages[0];
    const std::vector<std::string> texts = SavedTexts(page);
    // The table: its header with the pair's two places, the cable's row with its number,
    // designation, type and construction.
    for (const char* text : {"+T01", route.farPlace, route.cable, route.type, route.construction})
      EXPECT_TRUE(AnyTextHolds(texts, text)) << text;
    // The copied plan keeps its drawing but not its elements: no place, comb or channel
    // group of the analysis is left on the route page, while the plan still has them.
    EXPECT_EQ(SavedGroups(page, 88001), 0u);
    // The place off the route takes the subdued colour (12); the route's own places keep
    // theirs. The route's pieces are drawn on layer 3.
    size_t copiedGroups = 0, routeLines = 0, subdued = 0, kept = 0;
    bool inGroup = false;
    for (const SavedRecord& r : SavedRecords(page)) {
      if (!r.live) continue;
      if (r.type == REC_GROUP_START) inGroup = true, copiedGroups += r.graphicType == 0;
      if (r.type == REC_GROUP_END) inGroup = false;
      if (r.type != REC_POLYLINE || r.payload.size() < 2) continue;
      if (inGroup) ++(r.payload[1] == 12 ? subdued : kept);
      if (r.layer == 3 && r.Points().size() == 2) ++routeLines;
    }
    EXPECT_GE(copiedGroups, 3u);
    EXPECT_GE(routeLines, 2u);
    EXPECT_GT(subdued, 0u);
    EXPECT_GT(kept, 0u);
  }
  EXPECT_GE(SavedGroups(TechnicalPlanPage(install), 88001), 2u);

  // The printed route pages, read by pdftotext: one page for each cable, whose table names
  // the cable between its two places.
  const fs::path folder = install.root() / "Printed";
  ASSERT_TRUE(fs::exists(folder)) << run.log;
  std::vector<std::string> printed;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() != ".pdf") continue;
    const std::string text = SampleJobCommandOutput("pdftotext '" + entry.path().string() + "' - 2>&1");
    if (text.find("-W1") == std::string::npos) continue;
    printed.push_back(text);
    const std::string info = SampleJobCommandOutput("pdfinfo '" + entry.path().string() + "' 2>&1");
    EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
  }
  for (const auto& route : routes) {
    SCOPED_TRACE(route.cable);
    const auto names = [&](const std::string& text) { return text.find(route.cable) != std::string::npos; };
    ASSERT_EQ(std::count_if(printed.begin(), printed.end(), names), 1);
    const auto page = std::find_if(printed.begin(), printed.end(), names);
    for (const char* word : {route.cable, route.type, route.construction, "+T01", route.farPlace})
      EXPECT_NE(page->find(word), std::string::npos) << word << *page;
  }
}

