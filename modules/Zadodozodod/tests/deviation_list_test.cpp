// The station deviation list as text: pages of a set number of lines with their head and
// foot, a field head per field (on a new page when asked), a plan kind head per kind, and
// one line per page with deviation entries; as the dBASE table and the HTML page; and the scan of a project's fields for the
// difference drawings of its comparison edition.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "cp1250.h"
#include "docoutput/dbase_text_convert.h"
#include "panels/zadodozodod_project_list.h"
#include "stations/deviation_list.h"
#include "frame/ell.h"
#include "external_tools.h"
#include "frame/worker.h"
#include "base/manager_state.h"
#include "frame/module_globals.h"
#include "project_drive.h"
#include "stores/project_records.h"
#include "stores/record_text.h"
#include "write_faults.h"

using namespace modulekit;

namespace {

// The lines of a list: every line begins with CR LF, so the first piece is empty.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while ((at = text.find("\r\n", at)) != std::string::npos) {
    at += 2;
    const size_t end = text.find("\r\n", at);
    lines.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
  }
  return lines;
}

class DeviationListTest : public ProjectDriveTest {
 protected:
  void SetUp() override {
    ProjectDriveTest::SetUp();
    head_.projectName = "Allomas";
    head_.projectText = "Bovites";
    head_.date = SYSTEMTIME{2024, 5, 0, 6, 0, 0, 0, 0};
    settings_.LinePage = 20;
    settings_.PageFeed = 0;
    settings_.PageField = 0;
    for (int f : {1, 2}) {
      RecordTextSet(ProjectFieldNames().designation[f - 1], f == 1 ? "H01" : "H02");
      RecordTextSet(ProjectFieldTitles().title[f - 1], "Betap");
    }
  }
  static StationPage Page(int fieldIndex, int kind, int place, int page, int count, bool deviation) {
    StationPage p;
    p.field = static_cast<uint16_t>(fieldIndex);
    p.kind = static_cast<uint8_t>(kind);
    p.place = static_cast<uint8_t>(place);
    p.page = static_cast<int16_t>(page);
    p.count = static_cast<int16_t>(count);
    p.deviation = deviation ? 1 : 0;
    p.title = "Lap " + std::to_string(page);
    p.placeName = "+S1";
    p.placeDescription = "Szekrény"_cp.c_str();
    p.drawingNumber = "E-" + std::to_string(page);
    p.drawingCode = "K<1>&";
    p.drawingDate = "2024.03.15";
    p.revisionMark = "B";
    p.revisionDate = "2024.04.02";
    p.revisionText = "Bővítés"_cp.c_str();
    return p;
  }
  DeviationListHead head_;
  deviationlists::DeviationListSettings settings_;
};

TEST_F(DeviationListTest, AStationWithoutDeviationsIsOnePageWithTheNoDeviationTextCentred) {
  int listed = -1;
  const std::string text = DeviationListText({Page(0, 2, 255, 1, 1, false)}, head_, settings_, &listed);
  EXPECT_EQ(listed, 0);
  const std::vector<std::string> lines = Lines(text);
  ASSERT_EQ(lines.size(), 20u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], "    " + std::string(52, ' ') + cp1250::FromUtf8("Tervlap eltérések jegyzéke"));
  EXPECT_EQ(lines[2], "    " + std::string(131, '_'));
  const std::string none = cp1250::FromUtf8("Az állomás dokumentációjában nincs eltérés bejegyzés!!!");
  EXPECT_EQ(lines[14], "    " + std::string(65 - none.size() / 2, ' ') + none);
  EXPECT_EQ(lines[16], "    " + std::string(131, '_'));
  EXPECT_EQ(lines[17], "    " + cp1250::FromUtf8("Készült: 2024. május 6."));
  EXPECT_EQ(lines[18], "    " + std::string(65 - 2, ' ') + "-1.-");
  EXPECT_EQ(lines[19], "    " + std::string(109, ' ') + "TarvoCAD VOLMARK V10.1");
  EXPECT_EQ(text.find('\f'), std::string::npos);
}

TEST_F(DeviationListTest, PagesOfOneKindAndPlaceShareTheirLineHeadsAndEachFieldMayStartAPage) {
  settings_.PageFeed = 1;
  settings_.PageField = 1;
  int listed = 0;
  const std::string text =
      DeviationListText({Page(0, 5, 3, 1, 3, true), Page(0, 5, 3, 2, 3, true), Page(0, 5, 3, 3, 3, false),
                         Page(1, 2, 255, 4, 9, true)},
                        head_, settings_, &listed);
  EXPECT_EQ(listed, 3);
  const std::vector<std::string> lines = Lines(text);
  ASSERT_EQ(lines.size() % 20, 0u);
  // Field head, kind head, the first page of the place with its texts, the second with its count only.
  // The project's second text stands under its name.
  EXPECT_EQ(lines[3], "    " + cp1250::FromUtf8("Létesítmény neve:   Allomas"));
  EXPECT_EQ(lines[4], "    " + std::string(20, ' ') + "Bovites");
  EXPECT_NE(lines[5].find("H01  ( 1. "), std::string::npos) << lines[5];
  EXPECT_EQ(lines[10], "    " + cp1250::FromUtf8("Szekrényelrendezési tervlap:"));
  // The title block and the latest revision in their columns, each cut before the next.
  std::string first = "+S1";
  for (const auto& [column, text] : std::vector<std::pair<size_t, std::string>>{
           {35, "E-1"}, {60, "K<1>&"}, {85, "2024.03.15"}, {101, "B"}, {105, "2024.04.02"}, {122, "Bőv"_cp.c_str()}})
    first += std::string(column - first.size(), ' ') + text;
  first = "    " + first;
  EXPECT_EQ(lines[11], first + std::string(4 + 131 - 5 - first.size(), ' ') + "1./3.");
  EXPECT_EQ(lines[12], "    " + std::string(131 - 5, ' ') + "2./3.");
  EXPECT_EQ(lines[12].size(), 4u + 131u);
  // The second field begins a page of its own, after a form feed.
  size_t second = 0;
  while (second < lines.size() && lines[second].find("H02") == std::string::npos) ++second;
  ASSERT_LT(second, lines.size());
  EXPECT_EQ(second % 20, 3u);
  EXPECT_EQ(lines[second - 4].back(), '\f');
}

// "TypeSet" 1 and 2: the station's deviation pages as the dBASE table (as the python dbf
// package reads it) and as the HTML page (as xmllint reads it), with the title block
// texts of the pages and the project manager's plan kind names; the other pages left out.
TEST_F(DeviationListTest, TheChosenFormIsWrittenAsTheDbaseTableOrTheHtmlPage) {
  std::filesystem::create_directories(drive_.Linux("Listak"));
  RecordTextSet(ProjectHeader().title, "Allomas 1");
  WorkerKeepRunningSet(1);
  KeepRunningSet(1);
  // The table's texts as they stand: no code page conversion chosen.
  docoutput::DbaseTextConvert().working = 0;
  const std::vector<StationPage> pages = {Page(0, 5, 3, 1, 3, true), Page(0, 5, 3, 2, 3, false),
                                          Page(1, 2, 255, 4, 9, true)};
  int listed = -1;
  ASSERT_EQ(WriteDeviationListChosen(nullptr, "C:\\Listak\\lista.Dbf", pages, 1, &listed), 0);
  EXPECT_EQ(listed, 2);
  const std::string table = ReadDbf(drive_.Linux("Listak/lista.Dbf"));
  EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 3) << table;
  EXPECT_NE(table.find("Allomas 1||=H01|Betap|Nincs...|+S1|Szekrény|E-1|K<1>&|2024.03.15|B|Bővítés|2024.04.02|1./3.|"
                       "Szekrényelrendezési tervlap|"),
            std::string::npos)
      << table;
  EXPECT_NE(table.find("|=H02|Betap|Nincs...|||E-4|"), std::string::npos) << table;
  EXPECT_EQ(table.find("E-2"), std::string::npos) << table;

  ASSERT_EQ(WriteDeviationListChosen(nullptr, "C:\\Listak\\lista.Html", pages, 2, &listed), 0);
  const std::string path = drive_.Linux("Listak/lista.Html");
  EXPECT_EQ(RunCommand("xmllint --html --noout '" + path + "' 2>&1"), "");
  const std::string html = cp1250::ToUtf8(FileBytes(path));
  EXPECT_NE(html.find("K&lt;1&gt;&amp;"), std::string::npos);
  EXPECT_NE(html.find("Szekrényelrendezési tervlap"), std::string::npos);
  EXPECT_NE(html.find("Bővítés"), std::string::npos);
  EXPECT_EQ(html.find("E-2"), std::string::npos);
  EXPECT_NE(html.find("összesen 2. tervlapon"), std::string::npos);
  docoutput::DbaseTextConvert() = docoutput::DbaseTextConvertState{};
}

// The text list walks the records under the run's progress: each record counts, and a
// stop asked for meanwhile leaves no list that would read as the whole station's: the
// list made before stays as it was.
TEST_F(DeviationListTest, TheTextListCountsEveryRecordInTheProgressAndAStopKeepsTheListBefore) {
  std::filesystem::create_directories(drive_.Linux("Listak"));
  const std::vector<StationPage> pages = {Page(0, 2, 255, 1, 2, true), Page(0, 2, 255, 2, 2, false),
                                          Page(1, 2, 255, 4, 9, true)};
  Worker().count = 0;
  Worker().total = 3;
  KeepRunningSet(1);
  int listed = -1;
  ASSERT_EQ(WriteDeviationListTxt(nullptr, "C:\\Listak\\lista.Txt", pages, &listed), 0);
  EXPECT_EQ(listed, 2);
  EXPECT_EQ(Worker().count, 3);
  EXPECT_TRUE(std::filesystem::exists(drive_.Linux("Listak/lista.Txt")));

  const std::string before = FileBytes(drive_.Linux("Listak/lista.Txt"));
  KeepRunningSet(0);
  EXPECT_EQ(WriteDeviationListTxt(nullptr, "C:\\Listak\\lista.Txt", pages, &listed), 0);
  EXPECT_EQ(FileBytes(drive_.Linux("Listak/lista.Txt")), before);
  KeepRunningSet(1);
  std::filesystem::remove(drive_.Linux("Listak/lista.Txt"));
  KeepRunningSet(0);
  EXPECT_EQ(WriteDeviationListTxt(nullptr, "C:\\Listak\\lista.Txt", pages, &listed), 0);
  EXPECT_FALSE(std::filesystem::exists(drive_.Linux("Listak/lista.Txt")));
  KeepRunningSet(1);
}

// A full disk at the list's first byte or in its middle: the list made before stays
// byte for byte, the box names the file, and the run stops.
TEST_F(DeviationListTest, ATextListThatCannotBeWrittenKeepsTheListBeforeAndStopsTheRun) {
  std::filesystem::create_directories(drive_.Linux("Listak"));
  const std::vector<StationPage> pages = {Page(0, 2, 255, 1, 2, true), Page(1, 2, 255, 4, 9, true)};
  ExpectWriteFaultsKeepTheOldFile(drive_.Linux("Listak/lista.Txt"), "lista.Txt", 400, [&] {
    KeepRunningSet(1);
    EXPECT_EQ(WriteDeviationListTxt(nullptr, "C:\\Listak\\lista.Txt", pages, nullptr), 1);
    EXPECT_FALSE(KeepRunning());
  });
  KeepRunningSet(1);
}

// An output that cannot be made is refused with message 2101 and stops the run, whatever
// the form.
TEST_F(DeviationListTest, AnOutputThatCannotBeMadeStopsTheRunInEveryForm) {
  docoutput::DbaseTextConvert().working = 0;
  for (int type : {0, 1, 2}) {
    WorkerKeepRunningSet(1);
    KeepRunningSet(1);
    EXPECT_EQ(WriteDeviationListChosen(nullptr, "C:\\Nincs\\ilyen\\lista.x", {Page(0, 2, 255, 1, 1, true)}, type),
              1)
        << type;
    EXPECT_FALSE(KeepRunning()) << type;
  }
  docoutput::DbaseTextConvert() = docoutput::DbaseTextConvertState{};
}

TEST_F(DeviationListTest, TheListsFileIsOneFileOfItsFolderWhateverTheNameHolds) {
  deviationlists::DeviationListSettings settings;
  settings.PathSet = 1;
  settings.TypeSet = 0;
  std::strcpy(settings.Path, "C:\\Listak");
  struct Case {
    int nameSet;
    const char* name;
    const char* path;
  } cases[] = {
      {0, "", "C:\\Listak\\Uj.Txt"},
      {1, "Elteresek", "C:\\Listak\\Elteresek.Txt"},
      {1, "..\\..\\TarvoWin32\\Q_win", "C:\\Listak\\.._.._TarvoWin32_Q_win.Txt"},
      {1, "C:\\Kint", "C:\\Listak\\C__Kint.Txt"},
      {1, "nul", "C:\\Listak\\_nul.Txt"},
  };
  for (const Case& c : cases) {
    settings.NameSet = c.nameSet;
    std::strcpy(settings.FileName, c.name);
    EXPECT_EQ(deviationlists::DeviationListFileName(settings, StationDeviationFolder(), "Uj"), c.path) << c.name;
  }
  // The extension follows the chosen form.
  settings.NameSet = 1;
  std::strcpy(settings.FileName, "Lista");
  for (const auto& [type, path] : {std::pair{1, "C:\\Listak\\Lista.Dbf"}, std::pair{2, "C:\\Listak\\Lista.Html"}}) {
    settings.TypeSet = type;
    EXPECT_EQ(deviationlists::DeviationListFileName(settings, StationDeviationFolder(), "Uj"), path);
  }
}

TEST_F(DeviationListTest, TheScanMarksTheFieldsWithDifferenceDrawingsInTheComparisonEdition) {
  auto ell = std::make_unique<Ell>();
  std::vector<uint8_t> block(2333, 0);
  std::strcpy(reinterpret_cast<char*>(block.data()), "C:\\Regi\\");
  ell->DifferenceBlock = block.data();
  ModuleGlobalsRecord().ell = ell.get();
  for (int f : {1, 2, 3}) ProjectFieldTitles().flag[f - 1] = 2;
  EXPECT_EQ(ProjectHasPageFiles("Uj", 0, 39), 0) << "no comparison folder";

  std::filesystem::create_directories(drive_.Linux("Regi/Uj.All/MEZO__2"));
  std::filesystem::create_directories(drive_.Linux("Regi/Uj.All/MEZO__3"));
  std::ofstream(drive_.Linux("Regi/Uj.All/MEZO__2/E-Aram_2.Grf")) << "x";
  std::ofstream(drive_.Linux("Regi/Uj.All/MEZO__3/Jegyzet.txt")) << "x";
  CurrentFieldSet(3);
  EXPECT_EQ(ProjectHasPageFiles("Uj", 0, 39), 1);
  EXPECT_EQ(Manager().deviation[1], 1);
  EXPECT_EQ(Manager().deviation[0], 0);
  EXPECT_EQ(Manager().deviation[2], 0);
  EXPECT_STREQ(FieldProject().projectFolder, "C:\\Data\\");
  EXPECT_STREQ(FieldProject().projectName, "Uj");
  EXPECT_EQ(CurrentField(), 3);
  ModuleGlobalsRecord().ell = nullptr;
}


// The project manager keeps the list's settings in its own section, read by the
// deviation lists' reader: the log named "EltérésHibaNapló" when nothing is stored.
TEST_F(DeviationListTest, TheSettingsAreTheProjectManagersSectionOfUserIni) {
  std::filesystem::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
  std::ofstream(drive_.Linux("TarvoWin32/UserSettings/User.ini"), std::ios::binary)
      << "[DocModDiffrentLists]\r\nLinePage=99\r\n[LetModDiffrentLists]\r\nLinePage=77\r\nTypeSet=0\r\n";
  deviationlists::DeviationListSettingsRead(kStationDeviationSection);
  EXPECT_STREQ(deviationlists::DeviationListOpt().ErrorMap, "EltérésHibaNapló"_cp.c_str());
  EXPECT_EQ(deviationlists::DeviationListOpt().LinePage, 77);
  EXPECT_EQ(deviationlists::DeviationListOpt().TypeSet, 0);
  EXPECT_EQ(deviationlists::DeviationListOpt().WriteErrorMap, 1);
}

}  // namespace
