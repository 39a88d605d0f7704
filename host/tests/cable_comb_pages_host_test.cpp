// The pages the laying analysis makes on the sample's technical plan of =T01, as a
// designer goes about it: the cables collected, combs set to carry their bubble (so that
// their tables go onto the comb table pages), channels drawn between the places of =J01,
// =T01 and =N01 with a comb on the first, then in the analysis dialog the whole analysis,
// the cables marked for their route pages and the route pages step on its own. Each step
// writes its pages after those already in the plan: the network page with the combs
// drawn over its pieces, the comb table page, the cross-section page, and the route page
// of -W12 after them, none written over another. Every page printed to PDF is read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "cp1250.h"
#include "drawing_records.h"
#include "drawing_settings_record.h"
#include "golden_png.h"  // FileBytes
#include "installation.h"
#include "sample_project.h"

namespace {

namespace fs = std::filesystem;

constexpr int kTechnicalPlanField = 2;
constexpr int32_t kCombGroup = 88003, kPlaceGroup = 88001, kChannelGroup = 88002;
constexpr int kNetworkLayer = 2;

fs::path Field(const Installation& install) { return install.root() / "TarvoWin32/Projects/Mintaprojekt.All/MEZO__2"; }

// The plan's pages in page order, as long as they follow one another.
std::vector<fs::path> PlanPages(const Installation& install) {
  std::vector<fs::path> pages;
  for (int page = 1; fs::exists(Field(install) / ("Vuderav_1_" + std::to_string(page) + ".Grf")); ++page)
    pages.push_back(Field(install) / ("Vuderav_1_" + std::to_string(page) + ".Grf"));
  return pages;
}

struct PageSeen {
  size_t combs = 0, places = 0, channels = 0, networkLines = 0, records = 0;
  int combLayer = 0;
  std::string texts, kinds;
};
PageSeen Seen(const fs::path& page) {
  PageSeen seen;
  for (const SavedRecord& r : SavedRecords(page)) {
    if (!r.live) continue;
    if (r.type == REC_GROUP_START && r.graphicType == kCombGroup) ++seen.combs, seen.combLayer = r.layer;
    if (r.type == REC_GROUP_START && r.graphicType == kPlaceGroup) ++seen.places;
    if (r.type == REC_GROUP_START && r.graphicType == kChannelGroup) ++seen.channels;
    if (r.type == REC_POLYLINE && r.layer == kNetworkLayer) ++seen.networkLines;
    ++seen.records;
    seen.kinds += std::to_string(r.type) + "/" + std::to_string(r.layer) + "/" + std::to_string(r.graphicType) + " ";
    if (r.type == REC_TEXT) seen.texts += std::string(r.payload.begin(), r.payload.end()) + "\n";
  }
  return seen;
}

// The sheet a page was saved with: its settings section, which leads the page file.
DrawingSettings SheetOf(const fs::path& page) {
  DrawingSettings sheet{};
  std::ifstream in(page, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t tag = bytes.find(std::string("<Draws__Data>\0", 14));
  const size_t at = tag + 14 + 4 + 6;
  if (tag != std::string::npos && at + DRAWING_SETTINGS_FILE_SIZE <= bytes.size())
    std::memcpy(&sheet, bytes.data() + at, DRAWING_SETTINGS_FILE_SIZE);
  return sheet;
}

// The box of a page's lines, in plan units.
struct Extent {
  double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
};
Extent LinesExtent(const fs::path& page) {
  Extent e;
  for (const SavedRecord& r : SavedRecords(page)) {
    if (!r.live || r.type != REC_POLYLINE) continue;
    for (const auto& [x, y] : r.Points()) {
      e.minX = std::min(e.minX, x), e.maxX = std::max(e.maxX, x);
      e.minY = std::min(e.minY, y), e.maxY = std::max(e.maxY, y);
    }
  }
  return e;
}

// The printed pages in the order they were printed: the printer names the k-th job of a
// name "name (k).pdf", the first plain "name.pdf".
std::vector<fs::path> PrintedPdfs(const Installation& install) {
  std::vector<std::pair<int, fs::path>> numbered;
  const fs::path folder = install.root() / "Printed";
  if (!fs::exists(folder)) return {};
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() != ".pdf") continue;
    const std::string stem = entry.path().stem().string();
    const size_t open = stem.rfind(" (");
    const int k = open != std::string::npos && stem.back() == ')' ? std::atoi(stem.c_str() + open + 2) : 1;
    numbered.emplace_back(k, entry.path());
  }
  std::sort(numbered.begin(), numbered.end());
  std::vector<fs::path> pdfs;
  for (const auto& [k, pdf] : numbered) pdfs.push_back(pdf);
  return pdfs;
}

int PdfPageCount(const fs::path& pdf) {
  const std::string info = SampleJobCommandOutput("pdfinfo '" + pdf.string() + "' 2>&1");
  const size_t at = info.find("Pages:");
  return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

// The printable characters of page texts, for a message.
std::string Printable(const std::string& texts) {
  std::string out;
  for (char c : texts)
    if (static_cast<unsigned char>(c) >= 32 || c == '\n') out += c;
  return out.substr(0, 600);
}

// The cables collected by the cable lists module, -W12 among them; in the laying module
// new combs set to carry their bubble besides the table and the wide look (the
// cross-section), the channels from =J01's place to =T01's and on to =N01's, and a comb
// on the first; the page stored.
std::string CombOnChannelSteps() {
  return "command 32112\nwait idle\nanswer dialog TervGeneralas shows 2 \"Bezárás\" click 2\n"
         "answer dialog KabelGeneralBox click 1623 click 1\ncommand 13758\nwait idle\ncommand 101\nwait idle\n"
         "command 32119\nwait idle\nanswer dialog SetAktivLayer click 2\n"
         "answer dialog KabelCombAttribBox click 32120 click 1\ncommand 13859\nwait idle\n"
         "command 13858\nwait idle\nmouse click left 3500 7500 drawing\nmouse click left 9500 7500 drawing\n"
         "wait idle\nmouse click left 9500 7500 drawing\nmouse click left 15500 7500 drawing\nwait idle\n"
         "key escape\nwait idle\ncommand 13860\nwait idle\nmouse click left 6500 7500 drawing\nwait idle\n"
         "mouse click left 6500 9500 drawing\nwait idle\nkey escape\nwait idle\ncommand 1003\nwait idle\n";
}

// A run of the steps on =T01's technical plan, told of the faults its log shows.
ProgramOutcome LayingRun(const Installation& install, const char* name, const std::string& steps) {
  const ProgramOutcome run = install.Run(SampleProjectStepsScript(install, name, steps, "", kTechnicalPlanField));
  for (const char* fault : {"Segbase ERROR", "LoadLibrary ERROR", "nem érhető el"})
    EXPECT_EQ(run.log.find(fault), std::string::npos) << fault << run.log;
  return run;
}

// What each page holds, for a message.
std::string PagesTold(const std::vector<fs::path>& pages) {
  std::string told;
  for (const fs::path& page : pages) {
    const PageSeen s = Seen(page);
    told += page.filename().string() + ": combs " + std::to_string(s.combs) + ", places " + std::to_string(s.places) +
            ", channels " + std::to_string(s.channels) + ", network lines " + std::to_string(s.networkLines) +
            ", records " + std::to_string(s.records) + "\n" + Printable(s.texts) + "\n" + s.kinds.substr(0, 400) + "\n";
  }
  return told;
}

TEST(CableCombPages, TheAnalysisStepsWriteTheirPagesAfterThePlansPagesAndNoneOverAnother) {
  Installation install("VolmarkMain");
  A3PdfPrinterSet(install.root() / "TarvoWin32");
  constexpr int kPrinted = 5;
  std::string print = "answer dialog PrintDialogBox click 1\ncommand 1010\nwait idle\n";
  for (int page = 2; page <= kPrinted; ++page) print += "command 13005\nwait idle\ncommand 1010\nwait idle\n";
  const std::string steps =
      CombOnChannelSteps() +
      // The analysis dialog: the route tables' length column switched on by its box in
      // the generation settings (1909), every step, then the cables marked (9037) and the
      // route pages step alone (9035), as the main job runs them.
      "answer dialog Set_Cables_To_Way_Generate_Box until 1651 select 1651 0 click 32217 select 1651 1 click 32217 "
      "select 1651 2 click 32217 click 1\n"
      "answer dialog GeneralasBeallitBox select 1651 3 shows page:32125 \"Hossz\" click page:32125 click 1\n"
      "answer dialog KabelDiradarBox click 1909 click 1623 click 9037 click 9035 click 1\ncommand 13853\nwait idle\n"
      "command 1003\nwait idle\n" +
      print +
      // The last page printed, -W12's route page, is current: the module menu's DXF
      // export writes it.
      "answer dialog DxfNevBeall click 1\ncommand 13801\nwait idle\ncommand 101\nwait idle\n";
  const ProgramOutcome run = LayingRun(install, "cable_comb_pages.script", steps);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  // The collection, the whole analysis and the route pages step.
  EXPECT_EQ(LogCount(run.log, "[dialog] TervGeneralas"), 3u) << run.log;

  // The plan's page, the network page with the comb over it, the comb table page, the
  // cross-section page and -W12's route page.
  const std::vector<fs::path> pages = PlanPages(install);
  ASSERT_EQ(pages.size(), static_cast<size_t>(kPrinted)) << PagesTold(pages);
  EXPECT_FALSE(fs::exists(Field(install) / ("Vuderav_1_" + std::to_string(kPrinted + 1) + ".Grf")));
  const PageSeen plan = Seen(pages[0]), network = Seen(pages[1]), table = Seen(pages[2]), section = Seen(pages[3]),
                 route = Seen(pages[4]);
  EXPECT_EQ(plan.combs, 1u);
  EXPECT_GE(plan.channels, 2u);
  // The network page keeps its channel pieces with their numbers and the labels of the
  // places at which pieces start, and shows the comb where it stands on the channel.
  EXPECT_GE(network.networkLines, 9u) << "three pieces with two end ticks and a leader each";
  for (const char* label : {"=J01+J01", "=T01+T01"}) EXPECT_NE(network.texts.find(label), std::string::npos) << label;
  EXPECT_EQ(network.combs, 1u);
  EXPECT_EQ(network.places, 0u);
  // The comb's table on its own page, not a comb the analysis would collect.
  EXPECT_EQ(table.combs, 0u);
  EXPECT_NE(table.texts.find("-W12"), std::string::npos) << table.texts;
  // The channel's cross-section under the comb, labelled with the comb's number.
  EXPECT_GE(section.records, 5u) << section.kinds;
  // No sheet of their own set for the generated pages (the generation settings never
  // confirmed): the table and section pages keep the plan's sheet and scale, and the
  // section lies on its paper.
  const DrawingSettings planSheet = SheetOf(pages[0]), sectionSheet = SheetOf(pages[3]);
  EXPECT_GT(planSheet.DrawingScale, 0);
  EXPECT_DOUBLE_EQ(SheetOf(pages[2]).DrawingScale, planSheet.DrawingScale);
  EXPECT_DOUBLE_EQ(sectionSheet.DrawingScale, planSheet.DrawingScale);
  EXPECT_EQ(sectionSheet.PaperWidth, planSheet.PaperWidth);
  EXPECT_EQ(sectionSheet.PaperHeight, planSheet.PaperHeight);
  const Extent drawn = LinesExtent(pages[3]);
  ASSERT_LT(drawn.minX, drawn.maxX) << section.kinds;
  const double scale = sectionSheet.DrawingScale;
  EXPECT_GE(drawn.minX, sectionSheet.OriginX);
  EXPECT_GE(drawn.minY, sectionSheet.OriginY);
  EXPECT_LE((drawn.maxX - sectionSheet.OriginX) * scale, sectionSheet.PaperWidth)
      << (drawn.maxX - drawn.minX) * scale << " mm wide on " << sectionSheet.PaperWidth << " mm";
  EXPECT_LE((drawn.maxY - sectionSheet.OriginY) * scale, sectionSheet.PaperHeight)
      << (drawn.maxY - drawn.minY) * scale << " mm high on " << sectionSheet.PaperHeight << " mm";
  // The route page: the plan copied, the route's table naming -W12.
  EXPECT_NE(route.texts.find("-W12"), std::string::npos) << route.texts;
  EXPECT_NE(route.texts.find("+J01"), std::string::npos) << route.texts;
  EXPECT_EQ(route.places, 0u);

  // Every page printed, one PDF page each; pdftotext reads the same pages back.
  const std::vector<fs::path> pdfs = PrintedPdfs(install);
  ASSERT_EQ(pdfs.size(), static_cast<size_t>(kPrinted)) << run.log;
  int printed = 0;
  std::vector<std::string> texts;
  for (const fs::path& pdf : pdfs) {
    printed += PdfPageCount(pdf);
    texts.push_back(SampleJobCommandOutput("pdftotext '" + pdf.string() + "' - 2>&1"));
  }
  EXPECT_EQ(printed, static_cast<int>(pages.size()));
  for (const char* label : {"=J01+J01", "=T01+T01"})
    EXPECT_NE(texts[1].find(label), std::string::npos) << label << texts[1];
  EXPECT_NE(texts[2].find("-W12"), std::string::npos) << texts[2];
  for (const char* word : {"-W12", "+T01", "+J01"}) EXPECT_NE(texts[4].find(word), std::string::npos) << word << texts[4];
  // The length column, switched on in the generation settings, gives -W12's row the
  // length of its route.
  EXPECT_NE(texts[4].find("1. -W12 JB-YY 7x1,5 7.6 m"), std::string::npos) << texts[4];
  // ezdxf reads the route page's export without a fault; its texts hold the route
  // table's row of -W12 cell by cell, the length among them.
  const fs::path dxf = install.root() / "TarvoWin32/TarvoWin.Dxf";
  ASSERT_TRUE(fs::exists(dxf)) << run.log;
  const std::string listing = SampleJobCommandOutput(
      "/usr/bin/python3 -c \"import ezdxf,sys\n"
      "d = ezdxf.readfile(sys.argv[1])\n"
      "print('errors', len(d.audit().errors))\n"
      "for e in d.modelspace():\n"
      "  if e.dxftype() == 'TEXT': print('TEXT', e.dxf.text.strip())\" '" + dxf.string() + "' 2>&1");
  EXPECT_NE(listing.find("errors 0\n"), std::string::npos) << listing;
  for (const char* cell : {"1.", "-W12", "JB-YY", "7x1,5", "7.6 m", "=J01+J01", "=T01+T01"})
    EXPECT_NE(listing.find(std::string("\nTEXT ") + cell + "\n"), std::string::npos) << cell << "\n" << listing;
  // Only the last page is a route page: none was written over the analysis' other pages.
  for (int k = 1; k < 4; ++k)
    EXPECT_EQ(Seen(pages[static_cast<size_t>(k)]).texts.find(cp1250::FromUtf8("Kábel nyomvonal")), std::string::npos)
        << k + 1;
}

// The automatic page title a generated page carries (graphic type 10001), its characters;
// empty when the page has none.
std::string PageTitleOf(const fs::path& page) {
  constexpr int32_t kPageTitleType = 10001;
  for (const SavedRecord& r : SavedRecords(page)) {
    if (!r.live || r.type != REC_TEXT || r.graphicType != kPageTitleType) continue;
    const size_t at = sizeof(TextPayloadHead);
    if (r.payload.size() <= at) return "";
    const size_t count = std::min<size_t>(r.payload[0], r.payload.size() - at);
    return std::string(r.payload.begin() + at, r.payload.begin() + at + count);
  }
  return "";
}

// The route pages step and the comb table step run once more after the whole analysis
// and the route pages of the marked cables: each takes out the pages its earlier run
// titled and writes them anew, so the plan keeps one set of generated pages, each with
// its title, and as many pages as after the first run.
TEST(CableCombPages, TheRouteAndCombTableStepsRunAgainLeaveOneSetOfTitledPages) {
  const std::string marked =
      "answer dialog Set_Cables_To_Way_Generate_Box until 1651 select 1651 0 click 32217 select 1651 1 click 32217 "
      "select 1651 2 click 32217 click 1\n";
  const char* buttons[2] = {"click 1623 click 9037 click 9035", "click 1623 click 9037 click 9035 click 9035 click 9025"};
  std::vector<std::string> titles[2];
  size_t count[2] = {};
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(buttons[k]);
    Installation install("VolmarkMain");
    const std::string steps = CombOnChannelSteps() + marked + "answer dialog KabelDiradarBox " + buttons[k] +
                              " click 1\ncommand 13853\nwait idle\ncommand 1003\nwait idle\ncommand 101\nwait idle\n";
    const ProgramOutcome run = LayingRun(install, "cable_steps_again.script", steps);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    const std::vector<fs::path> pages = PlanPages(install);
    count[k] = pages.size();
    ASSERT_GE(pages.size(), 5u) << PagesTold(pages);
    EXPECT_FALSE(fs::exists(Field(install) / ("Vuderav_1_" + std::to_string(pages.size() + 1) + ".Grf")));
    // The plan's own page has no generated title; every page the analysis made has one.
    EXPECT_EQ(PageTitleOf(pages[0]), "");
    for (size_t i = 1; i < pages.size(); ++i) {
      titles[k].push_back(PageTitleOf(pages[i]));
      EXPECT_NE(titles[k].back(), "") << i + 1 << "\n" << PagesTold(pages);
    }
    std::sort(titles[k].begin(), titles[k].end());
    const std::string route = cp1250::FromUtf8("Kábel nyomvonal:");
    EXPECT_EQ(std::count_if(titles[k].begin(), titles[k].end(),
                            [&](const std::string& t) { return t.find(route) != std::string::npos; }),
              1) << PagesTold(pages);
  }
  EXPECT_EQ(count[1], count[0]);
  EXPECT_EQ(titles[1], titles[0]);
  EXPECT_TRUE(std::adjacent_find(titles[1].begin(), titles[1].end()) == titles[1].end()) << "a page made twice";
}

// After the whole analysis, the comb redraw step and the comb list step each on its own
// (buttons 9023 and 9024): the redraw makes no page, leaves every page of the whole run
// standing and the comb on the plan's layer it was placed on (not on the layer a page
// job clears at each load), the comb list is drawn on a new page after them.
TEST(CableCombPages, TheCombStepsRunOnTheirOwnKeepThePagesOfTheWholeRun) {
  Installation install("VolmarkMain");
  const std::string steps = CombOnChannelSteps() +
                            "answer dialog KabelDiradarBox click 1623 click 9023 click 9024 click 1\n"
                            "command 13853\nwait idle\ncommand 1003\nwait idle\ncommand 101\nwait idle\n";
  const ProgramOutcome run = LayingRun(install, "cable_comb_steps.script", steps);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(LogCount(run.log, "[dialog] TervGeneralas"), 4u) << run.log;
  // The plan's page, the network page, the comb table and cross-section pages, and the
  // comb list of the step run on its own.
  const std::vector<fs::path> pages = PlanPages(install);
  ASSERT_EQ(pages.size(), 5u) << PagesTold(pages)
                              << FileBytes(install.root() / "TarvoWin32/Projects/Mintaprojekt.All/KabelFektetes.txt");
  const PageSeen network = Seen(pages[1]), list = Seen(pages[4]);
  EXPECT_GE(network.networkLines, 9u) << PagesTold(pages);
  EXPECT_EQ(network.combs, 1u);
  EXPECT_EQ(list.combs, 1u) << PagesTold(pages);
  EXPECT_EQ(list.networkLines, 0u);
  const PageSeen plan = Seen(pages[0]);
  EXPECT_EQ(plan.combs, 1u);
  EXPECT_EQ(plan.combLayer, 1);
}

}  // namespace

namespace {

// The steps of CombOnChannelSteps without the comb: channels only.
std::string ChannelsOnlySteps() {
  std::string steps = CombOnChannelSteps();
  const std::string comb =
      "command 13860\nwait idle\nmouse click left 6500 7500 drawing\nwait idle\n"
      "mouse click left 6500 9500 drawing\nwait idle\nkey escape\nwait idle\n";
  const size_t at = steps.find(comb);
  if (at != std::string::npos) steps.erase(at, comb.size());
  return steps;
}

// The comb list step on its own (button 9024) on a plan without combs and without a
// network page: nothing to list, so the plan gets no page: paging on from the plan finds
// none, and the plan's data (its page titles) end as after the comb collection alone
// (button 9022), which makes no page.
TEST(CableCombPages, TheCombListStepWithNothingToListAddsNoPage) {
  std::string planData[2];
  const char* buttons[2] = {"9022", "9024"};
  for (int k = 0; k < 2; ++k) {
    Installation install("VolmarkMain");
    A3PdfPrinterSet(install.root() / "TarvoWin32");
    const std::string steps = ChannelsOnlySteps() + "answer dialog KabelDiradarBox click " + buttons[k] +
                              " click 1\ncommand 13853\nwait idle\ncommand 1003\nwait idle\n"
                              // On to the next page, where an empty page would be met.
                              "command 13005\nwait idle\nanswer dialog PrintDialogBox click 1\ncommand 1010\nwait idle\n"
                              "command 101\nwait idle\n";
    const ProgramOutcome run = LayingRun(install, "cable_comb_list_alone.script", steps);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    const std::vector<fs::path> pages = PlanPages(install);
    ASSERT_EQ(pages.size(), 1u) << buttons[k] << "\n" << PagesTold(pages);
    EXPECT_EQ(Seen(pages[0]).combs, 0u);
    EXPECT_GE(Seen(pages[0]).channels, 2u);
    planData[k] = FileBytes(Field(install) / "Vuderav.Dat");
    ASSERT_FALSE(planData[k].empty()) << buttons[k];
  }
  EXPECT_EQ(planData[1].size(), planData[0].size());
  EXPECT_TRUE(planData[1] == planData[0]) << "the list step left a page in the plan's page titles";
}

// The cable list document in its five forms after the laying analysis: the analysis gives
// -W12 the length of its route through the channels (its ends taken in the route's
// direction), the route generation dialog's OK keeps it in the project's list, and the editor's processing writes the list with each
// format chosen in turn. The text list is this system's own; the other four are read back
// by outside readers (dbfread, Python's csv, xlrd, html5lib), and every form holds the
// same three cables of =T01 with their ends, types, constructions and lengths.
TEST(CableCombPages, TheCableListDocumentHoldsTheRoutesLengthInEveryForm) {
  Installation install("VolmarkMain");
  const fs::path project = install.root() / "TarvoWin32/Projects/Mintaprojekt.All";
  const std::string steps =
      CombOnChannelSteps() +
      "answer dialog Set_Cables_To_Way_Generate_Box until 1651 select 1651 0 click 32217 click 1\n"
      "answer dialog KabelDiradarBox click 1623 click 9037 click 1\ncommand 13853\nwait idle\n"
      "command 1003\nwait idle\ncommand 101\nwait idle\n";
  const ProgramOutcome analysed = LayingRun(install, "cable_list_forms_analysis.script", steps);
  ASSERT_EQ(analysed.exitCode, 0) << analysed.log;
  const struct {
    int button;
    const char* name;
  } forms[] = {{32201, "Kabelok.Txt"}, {32202, "Kabelok.Dbf"}, {32203, "Kabelok.Csv"}, {32204, "Kabelok.Xls"},
               {32205, "Kabelok.Html"}};
  for (const auto& form : forms) {
    const fs::path road = install.work() / ("cable_list_form_" + std::to_string(form.button) + ".script");
    std::ofstream(road, std::ios::binary | std::ios::trunc)
        << SampleProjectOpenSteps(kTechnicalPlanField)
        << "command 32119\nwait idle\nanswer dialog Feldolgozas wait\nanswer dialog KabelListaFeldolgoz click "
        << form.button << " shows 32101 \"...\\Mintaprojekt.All\\" << form.name
        << "\" click 1\nanswer dialog KabelListDialogBox click 1624 click 1\ncommand 13852\nwait idle\n"
           "command 101\nwait idle\n";
    const ProgramOutcome run = install.Run(road.string());
    ASSERT_EQ(run.exitCode, 0) << form.name << run.log;
    for (const char* fault : {"Segbase ERROR", "LoadLibrary ERROR", "nem érhető el"})
      EXPECT_EQ(run.log.find(fault), std::string::npos) << fault << run.log;
    EXPECT_TRUE(fs::exists(project / form.name)) << form.name;
  }
  // The text list: -W12 under both of its ends' places and in the summary, each time
  // with its route's length.
  const std::string text = cp1250::ToUtf8(FileBytes(project / "Kabelok.Txt"));
  size_t w12 = 0;
  for (size_t at = text.find("-W12"); at != std::string::npos; at = text.find("-W12", at + 1)) {
    const std::string line = text.substr(at, text.find('\n', at) - at);
    EXPECT_NE(line.find("JB-YY"), std::string::npos) << line;
    EXPECT_NE(line.find(" 7.6 m"), std::string::npos) << line;
    ++w12;
  }
  EXPECT_EQ(w12, 3u) << text;

  const std::string read = SampleJobCommandOutput("/usr/bin/python3 " READ_CABLE_LIST_FORMS " '" + project.string() +
                                                  "' Kabelok 2>&1");
  const char* const cables[] = {"-W12|=J01|=J01+J01/Sorkapocs|=T01|+T01/Sorkapocs|JB-YY|7x1,5|7.6",
                                "-W1|=T01|+T01/Sorkapocs-T1|=T01|+T01/-F2|NYY-J|4x2,5|6.5",
                                "-W2|=T01|+T01/-T1|=T01|+T01/-B1|JB-YY|7x1,5|4.0",
                                "-W13|=T01|+T01/Sorkapocs|=N01|=N01+N01/Sorkapocs|NYY-J|4x16|9.1"};
  std::string expected;
  for (const std::string form : {"dbf", "csv", "xls", "html"}) {
    if (form == "csv")
      expected += "csv-head -|Sorszám.......|Azonosító......|Honnan Mező|Honnan Hely|Honnan leírás|Hova Mező|Hova Hely|"
                  "Hova leírás|Törés......|Típus......|Szerkezet.......|Hossz [m].......|Elnevezés.......\n";
    if (form == "xls") expected += "xls-sheet \"Kábelösszesítő\".......\n";
    if (form == "html") expected += "html-charset text/html; charset=windows-1250\n";
    for (const char* cable : cables) expected += form + " " + cable + "\n";
  }
  EXPECT_EQ(read, expected);
}

}  // namespace
