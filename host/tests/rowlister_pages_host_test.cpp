// The database lists module's list pages end to end through TarvoWin on the sample
// project: the workplace's list folder holds three pages of the frame list group (their
// list unit made here with the group's count, the pages drawings of the sample); the
// module shows the first, its page buttons step through them to the empty page after
// the last and back, and the page it was left on is what the list settings keep. No page
// is written into the project's field folders. The printing dialog prints the chosen
// pages on the installation's PDF printer. The drawn symbol lists of the workplace's
// symbol databases, printed, hold one cell per symbol, the cabinet list one per cabinet
// view, the device list one per device type and its contents; its dBASE element lists
// are whole tables that dbfread reads. On the qualified source of the installation's terminal maker the
// terminal element and cost lists carry the maker's terminals, accessories and function
// lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cp1250.h"
#include "golden_png.h"
#include "installation.h"
#include "sample_job_pdf.h"
#include "platform_paths.h"
#include "sample_project.h"
#include "segbase.h"

namespace {

namespace fs = std::filesystem;

constexpr char kListUnitName[] = "DataBaseLists for TarvoCAD VOLMARK V6.0";
constexpr int kListUnit = 14;

// The list unit of the workplace with `count` pages in list group 1; false when Segbase
// refuses a step.
bool ListUnitMade(const Installation& install, int16_t count) {
  if (!PlatformSetDriveRoot(install.root().c_str()) || DataBaseStart(nullptr, "", "C:\\TarvoWin32\\") != 0)
    return false;
  const int16_t levels[5] = {1, 6, 0, 0, 0};
  bool made = DataBaseUnitNewOpen(kListUnit, "C:\\TarvoWin32\\Data\\List\\DataList.Dat", levels) >= 0 &&
              DataBaseNameWrite(kListUnit, 0, 1, kListUnitName) >= 0;
  for (int group = 1; made && group <= 6; ++group) made = DataBaseSetSegmens(kListUnit, 1, group, 5) >= 0;
  const int16_t counts[5] = {count};
  made = made && DataBaseSegmensWrite(kListUnit, 1, 1, 2, counts, sizeof counts) == 0;
  DataBaseUnitClose(kListUnit);
  return DataBaseStop() == 0 && made;
}

int16_t StoredPage(const fs::path& state) {
  const std::string bytes = FileBytes(state);
  if (bytes.size() < 5) return -1;
  int16_t page = 0;
  std::memcpy(&page, bytes.data() + 3, sizeof page);
  return page;
}

// The group's page selection record as the list unit keeps it (segment 5 of the
// group's element): state, page count, chosen count; empty when unreadable.
std::vector<int32_t> StoredSelection(const Installation& install, int group) {
  if (!PlatformSetDriveRoot(install.root().c_str()) || DataBaseStart(nullptr, "", "C:\\TarvoWin32\\") != 0) return {};
  std::vector<int32_t> values;
  if (DataBaseUnitOpen(kListUnit, "C:\\TarvoWin32\\Data\\List\\DataList.Dat", 0) >= 0) {
    uint8_t record[270] = {};
    int32_t read = 0;
    if (DataBaseSegmensRead(kListUnit, 1, group, 5, record, sizeof record, &read) == 0 && read == 270) {
      int32_t pages = 0, chosen = 0;
      std::memcpy(&pages, record + 2, 4);
      std::memcpy(&chosen, record + 6, 4);
      values = {record[1], pages, chosen};
    }
    DataBaseUnitClose(kListUnit);
  }
  DataBaseStop();
  return values;
}

// The installation's printer is the PDF printer, printing into C:\Printed.
void PdfPrinterChoose(const Installation& install) {
  std::ofstream(install.root() / "TarvoWin32/Q_win.ini", std::ios::binary | std::ios::app)
      << "\r\n[Printer]\r\nSet=Tarvo PDF\r\n\r\n[Tarvo PDF]\r\n"
         "DevNamesSize=40\r\nDriverOffset=8\r\nDeviceOffset=17\r\nOutputOffset=27\r\nDriver=winspool\r\n"
         "Output=C:\\Printed\r\nDriverExtra=156\r\nPaperSize=8\r\nScale=100\r\nOrientation=2\r\n"
         "DefaultSource=7\r\nPrintQuality=600\r\nCopies=1\r\nFormName=A3\r\n";
}

std::vector<fs::path> PrintedPdfs(const Installation& install) {
  std::vector<fs::path> pdfs;
  if (fs::exists(install.root() / "Printed"))
    for (const auto& entry : fs::directory_iterator(install.root() / "Printed"))
      if (entry.path().extension() == ".pdf") pdfs.push_back(entry.path());
  return pdfs;
}

TEST(RowlisterPages, ThePageButtonsStepThroughTheListPagesOfTheWorkplace) {
  Installation install("VolmarkMain");
  // The designer listed the workplace last time.
  DataSourceChosenEarlier(install, 0);
  const fs::path data = install.root() / "TarvoWin32/Data";
  const fs::path lists = data / "List";
  fs::create_directories(lists);
  ASSERT_TRUE(ListUnitMade(install, 3));
  // The list pages are copies of the sample's cover and circuit pages. A list page is
  // drawn from its records alone, so the copied circuit pages show no wires: a circuit
  // page keeps its wires in its raster, which only the circuit module's views draw.
  const fs::path sample = data / "Mintaprojekt.All/MEZO__1";
  const char* drawings[] = {"AramElso_1.Grf", "Aram_1.Grf", "Aram_2.Grf"};
  for (int page = 1; page <= 3; ++page)
    fs::copy_file(sample / drawings[page - 1], lists / ("AdatLista_1_" + std::to_string(page) + ".Grf"));
  const ProgramOutcome run = install.Run(SampleProjectScript(install, ROWLISTER_PAGES_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  // The fourth step found the page after the last one and stopped there with a beep.
  EXPECT_NE(run.log.find("[beep]"), std::string::npos) << run.log;
  // Left on the second page: the list settings keep it; the pages stay as they were and
  // the empty page stepped over left no file.
  EXPECT_EQ(StoredPage(lists / "DataList.Sta"), 2);
  for (int page = 1; page <= 3; ++page)
    EXPECT_EQ(FileBytes(lists / ("AdatLista_1_" + std::to_string(page) + ".Grf")),
              FileBytes(sample / drawings[page - 1]))
        << page;
  EXPECT_FALSE(fs::exists(lists / "AdatLista_1_4.Grf"));
  for (const auto& entry : fs::recursive_directory_iterator(install.root() / "TarvoWin32/Projects"))
    EXPECT_FALSE(entry.path().filename().string().starts_with("AdatLista_1_")) << entry.path();
  ExpectGoldenPng(install.work() / "build/out/rowlister_list_page.png", "rowlister_list_page.png");
  ExpectGoldenPng(install.work() / "build/out/rowlister_list_page_3.png", "rowlister_list_page_3.png");
}

// The three list pages of the frame list group, all chosen in the printing dialog and
// printed as one job, are the three pages of one PDF file; the choice is what the list
// unit keeps for the group, and the single-job switch what the list settings keep.
TEST(RowlisterPages, TheChosenListPagesArePrintedAsOneJobOnThePdfPrinter) {
  Installation install("VolmarkMain");
  // The designer listed the workplace last time.
  DataSourceChosenEarlier(install, 0);
  PdfPrinterChoose(install);
  const fs::path data = install.root() / "TarvoWin32/Data";
  const fs::path lists = data / "List";
  fs::create_directories(lists);
  ASSERT_TRUE(ListUnitMade(install, 3));
  const fs::path sample = data / "Mintaprojekt.All/MEZO__1";
  const char* drawings[] = {"AramElso_1.Grf", "Aram_1.Grf", "Aram_2.Grf"};
  for (int page = 1; page <= 3; ++page)
    fs::copy_file(sample / drawings[page - 1], lists / ("AdatLista_1_" + std::to_string(page) + ".Grf"));
  const ProgramOutcome run = install.Run(SampleProjectScript(install, ROWLISTER_PRINT_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  const std::vector<fs::path> pdfs = PrintedPdfs(install);
  ASSERT_EQ(pdfs.size(), 1u) << run.log;
  const std::string info = SampleJobCommandOutput("pdfinfo '" + pdfs[0].string() + "' 2>&1");
  EXPECT_TRUE(std::regex_search(info, std::regex("Pages:\\s+3\\b"))) << info;
  EXPECT_EQ(StoredSelection(install, 1), (std::vector<int32_t>{3, 3, 3}));
  EXPECT_EQ(StoredSelection(install, 2), (std::vector<int32_t>{0, 0, 0}));
  const std::string state = FileBytes(lists / "DataList.Sta");
  ASSERT_GE(state.size(), 663u);
  int32_t singleJob = 0;
  std::memcpy(&singleJob, state.data() + 659, 4);
  EXPECT_EQ(singleJob, 1);
  // The page shown before the print is shown again: no page was added to the group.
  EXPECT_FALSE(fs::exists(lists / "AdatLista_1_4.Grf"));
}

// The symbol numbers of a shipped symbol database: the numbered entries of its index
// (element 2 of level 0 for the frames, else element 1); false when it cannot be read.
bool SymbolNumbers(const Installation& install, const char* file, bool frames, std::set<int>& numbers) {
  numbers.clear();
  if (!PlatformSetDriveRoot(install.root().c_str()) || DataBaseStart(nullptr, "", "C:\\TarvoWin32\\") != 0) return false;
  bool read = false;
  const std::string path = std::string("C:\\TarvoWin32\\Data\\") + file;
  if (DataBaseUnitOpen(20, path.c_str(), 0) >= 0) {
    const int element = frames ? 2 : 1;
    int16_t count = 0;
    std::vector<uint8_t> index(2048 * 38);
    int bytes = 0;
    if (DataBaseJellemzoRead(20, 0, element, &count, 1) >= 0 &&
        DataBaseSegmensRead(20, 0, element, 1, index.data(), static_cast<int>(index.size()), &bytes) == 0) {
      read = true;
      for (int i = 0; i < count && (i + 1) * 38 <= bytes; ++i) {
        int16_t number = 0;
        std::memcpy(&number, index.data() + 38 * i, 2);
        if (number > 0) numbers.insert(number);
      }
    }
    DataBaseUnitClose(20);
  }
  DataBaseStop();
  return read;
}

int SymbolCount(const Installation& install, const char* file, bool frames) {
  std::set<int> numbers;
  return SymbolNumbers(install, file, frames, numbers) ? static_cast<int>(numbers.size()) : -1;
}

// A dBASE element list as dbfread reads it: its record count, its field names and the
// named fields of each record.
struct DbfreadTable {
  int records = -1;
  std::vector<std::string> fieldNames;
  std::vector<std::vector<std::string>> rows;
  std::string output;
};

DbfreadTable DbfreadRead(const fs::path& file, const char* codePage, const std::vector<std::string>& fields) {
  DbfreadTable table;
  const fs::path reader = fs::path(ROWLISTER_DRAWN_SCRIPT).parent_path() / "read_element_lists.py";
  std::string command = "/usr/bin/python3 '" + reader.string() + "' '" + file.string() + "' " + codePage;
  for (const std::string& field : fields) command += " " + field;
  table.output = SampleJobCommandOutput(command + " 2>&1");
  std::istringstream lines(table.output);
  std::string line;
  if (!std::getline(lines, line)) return table;
  std::istringstream first(line);
  if (!(first >> table.records)) {
    table.records = -1;
    return table;
  }
  for (std::string name; first >> name;) table.fieldNames.push_back(name);
  while (std::getline(lines, line)) {
    std::vector<std::string> row;
    size_t from = 0;
    for (size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1)
      row.push_back(line.substr(from, tab - from));
    row.push_back(line.substr(from));
    table.rows.push_back(row);
  }
  return table;
}

TEST(RowlisterPages, TheDrawnListsHoldOneCellPerSymbolAndTheDbaseListsAreWholeTables) {
  Installation install("VolmarkMain");
  DataSourceChosenEarlier(install, 0);
  PdfPrinterChoose(install);
  const int frames = SymbolCount(install, "Rezevovo.Msf", true), circuits = SymbolCount(install, "Rezevovo.Msf", false),
            singles = SymbolCount(install, "Monoline.Msf", false), layouts = SymbolCount(install, "Duvezido.Msf", false),
            cabinets = SymbolCount(install, "Szekreny.Msf", false);
  ASSERT_GE(frames, 0);
  ASSERT_GT(circuits + singles + layouts, 0);
  ASSERT_GT(cabinets, 0);
  const ProgramOutcome run = install.Run(SampleProjectScript(install, ROWLISTER_DRAWN_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  const fs::path lists = install.root() / "TarvoWin32/Data/List";
  const std::vector<fs::path> pdfs = PrintedPdfs(install);
  ASSERT_EQ(pdfs.size(), 1u) << run.log;
  if (const char* keep = std::getenv("ROWLISTER_KEEP_PDF")) fs::copy_file(pdfs[0], keep, fs::copy_options::overwrite_existing);
  // Every cell of the symbol lists names its element once (the rotated columns of frames
  // and circuit symbols say "Forgatott:" instead); every view of a cabinet has a cell of
  // its own that counts the views, the front view first.
  const std::string text = SampleJobCommandOutput("pdftotext -layout '" + pdfs[0].string() + "' - 2>&1");
  auto count = [&](const char* what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  };
  const size_t views = count("Nézet: [");
  EXPECT_EQ(count("Nézet: [1./"), static_cast<size_t>(cabinets)) << text.substr(0, 2000);
  // The dBASE lists: header, records of the header's count and length, the end byte.
  const struct {
    const char* file;
    int header, record;
  } tables[] = {{"EgyebElem.Dbf", 513, 285}, {"KabelElem.Dbf", 2497, 1361}, {"KeszulekElem.Dbf", 2913, 1612},
                {"SorkapocsElem.Dbf", 2721, 1432}, {"SzekrenyElem.Dbf", 2401, 1301}};
  std::map<std::string, uint32_t> recordCounts;
  for (const auto& t : tables) {
    const std::string bytes = FileBytes(lists / t.file);
    ASSERT_GE(bytes.size(), 32u) << t.file;
    uint32_t records = 0;
    uint16_t header = 0, record = 0;
    std::memcpy(&records, bytes.data() + 4, 4);
    std::memcpy(&header, bytes.data() + 8, 2);
    std::memcpy(&record, bytes.data() + 10, 2);
    EXPECT_EQ(header, t.header) << t.file;
    EXPECT_EQ(record, t.record) << t.file;
    EXPECT_EQ(bytes.size(), header + static_cast<size_t>(records) * record + 1) << t.file;
    EXPECT_EQ(bytes.back(), '\x19') << t.file;
    recordCounts[t.file] = records;
  }
  EXPECT_GT(FileBytes(lists / "EgyebElem.Dbf").size(), 514u) << "the shipped material catalogue is not empty";
  // The device list: a cell for every type of the catalogue (the types are those the
  // device table names), and its table of contents once, after the cells, on a page
  // titled after it (the title row of the page's title block).
  const std::string devices = FileBytes(lists / "KeszulekElem.Dbf");
  std::set<std::string> types;
  const size_t header = 2913, record = 1612, typeAt = 272;
  for (size_t at = header; at + record <= devices.size(); at += record) {
    std::string type = devices.substr(at + typeAt, 6);
    type.erase(type.find_last_not_of(' ') + 1);
    if (!type.empty()) types.insert(type);
  }
  ASSERT_FALSE(types.empty());
  EXPECT_EQ(count("Készülék:"), types.size()) << text.substr(0, 2000);
  // The element lists as dbfread reads them (texts in code page 852, the installation's
  // conversion table being on): the records the header counts, none
  // deleted, the list's own fields before the cost block; every element number a
  // positive number beside its element's name. The device list's types are the ones
  // above, the cabinet list's symbols those of the shipped cabinet database's index.
  const struct {
    const char* file;
    std::vector<std::string> fields;  // pairs of name and element number fields
  } keys[] = {{"EgyebElem.Dbf", {"CSOPORT", "CSOPELEM", "ANYAG", "ANYAGELEM"}},
              {"KabelElem.Dbf", {"TIPUS", "TIPUSELEM", "SZERKEZET", "SZERKELEM"}},
              {"KeszulekElem.Dbf", {"KESZULEK", "KESZELEM", "TIPUS", "TIPUSELEM"}},
              {"SorkapocsElem.Dbf", {"TIPUS", "TIPUSELEM", "SORKAPOCS", "SORKELEM"}},
              {"SzekrenyElem.Dbf", {"SYMBOL", "SYMBOL_ID"}}};
  std::set<int> cabinetNumbers, deviceTypes;
  ASSERT_TRUE(SymbolNumbers(install, "Szekreny.Msf", false, cabinetNumbers));
  for (const auto& k : keys) {
    const DbfreadTable table = DbfreadRead(lists / k.file, "cp852", k.fields);
    ASSERT_EQ(table.records, static_cast<int>(recordCounts[k.file])) << k.file << "\n" << table.output.substr(0, 2000);
    ASSERT_EQ(table.rows.size(), static_cast<size_t>(table.records)) << k.file;
    ASSERT_GE(table.fieldNames.size(), k.fields.size() + 5) << k.file;
    const std::vector<std::string> costBlock = {"ANYAGAR", "VIZAZAVE", "DIMENZIO", "GYARTO", "FRISSITES"};
    const auto costAt = std::find(table.fieldNames.begin(), table.fieldNames.end(), "ANYAGAR");
    ASSERT_TRUE(costAt != table.fieldNames.end() && table.fieldNames.end() - costAt >= 5) << k.file;
    EXPECT_EQ(std::vector<std::string>(costAt, costAt + 5), costBlock) << k.file;
    for (const std::string& field : k.fields)
      EXPECT_TRUE(std::find(table.fieldNames.begin(), costAt, field) != costAt) << k.file << " " << field;
    std::set<int> numbers;
    for (const auto& row : table.rows) {
      ASSERT_EQ(row.size(), k.fields.size()) << k.file;
      for (size_t f = 0; f + 1 < row.size(); f += 2) {
        if (row[f + 1].empty()) continue;
        char* end = nullptr;
        const long number = std::strtol(row[f + 1].c_str(), &end, 10);
        EXPECT_TRUE(*end == 0 && number > 0) << k.file << " " << k.fields[f + 1] << "=" << row[f + 1];
        EXPECT_FALSE(row[f].empty()) << k.file << " " << k.fields[f] << " of element " << row[f + 1];
        if (f + 2 == row.size()) numbers.insert(static_cast<int>(number));
      }
    }
    EXPECT_FALSE(numbers.empty()) << k.file;
    // The texts are in the DOS code page of the installation's conversion table: the
    // shipped feed-through terminal group reads as its name.
    if (std::string(k.file) == "SorkapocsElem.Dbf") {
      EXPECT_TRUE(std::any_of(table.rows.begin(), table.rows.end(),
                              [](const auto& row) { return row[0] == "Átmenő sorkapcsok"; }))
          << table.output.substr(0, 2000);
    }
    if (std::string(k.file) == "KeszulekElem.Dbf") deviceTypes = numbers;
    if (std::string(k.file) == "SzekrenyElem.Dbf") {
      EXPECT_EQ(numbers, cabinetNumbers);
      EXPECT_EQ(table.records, static_cast<int>(cabinetNumbers.size()));
    }
  }
  EXPECT_EQ(deviceTypes.size(), types.size());
  EXPECT_EQ(count("Készülék tartalomjegyzék:"), 2u);
  // The cells' and the contents' labels are the installation's plan texts, not the
  // dotted texts their buffers start with; the contents' page number column reads the
  // plan text of the page count.
  for (const char* label : {"Főcsoport", "Csoport", "Jellemző 1", "Jellemző 2", "Jellemző 3", "Típus", "Lapok száma"})
    EXPECT_GT(count(label), 0u) << label;
  for (const char* dotted : {"Azonosító:...", "Főcsoport....", "Csoport....", "Jellemző 1....", "Típus....",
                             "Készülék tartalomjegyzék:...", "lapszám:...."})
    EXPECT_EQ(count(dotted), 0u) << dotted;
  // Every identifier of the lists: a symbol's, a cabinet view's, a device type's and a
  // layout picture's of the device list (named by its source).
  const size_t pictures = count("Típushoz:") + count("Adathoz:") + count("<Típushoz szerkesztett") +
                          count("<Névleges adathoz szerkesztett") + count("<--- Hiba");
  EXPECT_EQ(count("Azonosító:"), static_cast<size_t>(frames + circuits + singles + layouts) + views + types.size() + pictures)
      << text.substr(0, 2000);
}

// The count of `what` in `text`.
size_t Occurrences(const std::string& text, const char* what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

int32_t StateWord(const std::string& state, size_t offset) {
  int32_t v = 0;
  if (offset + 4 <= state.size()) std::memcpy(&v, state.data() + offset, 4);
  return v;
}

// The settings of every drawn list are changed in the dialog their settings button opens,
// and the device element list's page length in its line dialog, before all lists are made
// and printed: the frames are drawn without their rotated columns, the circuit symbols,
// single-line symbols, layout symbols and cabinet views without their identifier texts, the
// cabinets' names 8 characters long (the text size stepped up from 5), the device list
// without its table of contents; the device element list is cut into pages of 20 lines
// with a form feed between them. The list settings keep what the dialogs set.
TEST(RowlisterPages, TheDrawnListsAndTheTextListLinesFollowTheSettingsSetInTheirDialogs) {
  Installation install("VolmarkMain");
  DataSourceChosenEarlier(install, 0);
  PdfPrinterChoose(install);
  const int frames = SymbolCount(install, "Rezevovo.Msf", true);
  ASSERT_GT(frames, 0);
  const std::string steps =
      "command 32115\n"
      "wait idle\n"
      "answer dialog Diradar shows 2 \"Bezárás\" click 2\n"
      "answer dialog KeretBeallit click 16207 click 16208 click 16209 click 1\n"
      "answer dialog SzimbolBeallit click 16014 click 1\n"
      "answer dialog MonolineBeallit click 16014 click 1\n"
      "answer dialog DuvezidoBeallit click 16014 click 1\n"
      "answer dialog SzekrenyBeallit click 16014 click 16013 click 16013 click 16013 click 1\n"
      "answer dialog KeszulekBeallit click 16060 click 1\n"
      "answer dialog ListaSorSet set 1851 \"20\" click 1\n"
      // Every settings button in turn, the device element list kept, the other text lists
      // unticked, then every chosen list made at once.
      "answer dialog RowlisterGeneral click 16302 click 16305 click 16308 click 16311 click 16314 click 16317"
      " click 16332 click 16334 click 16341 click 16344 click 16351 click 16354 click 16361 click 16364"
      " click 32201 click 1623 click 1\n"
      "command 13751\n"
      "wait idle\n"
      "answer dialog ListaNyomtatSet click 2061 click 16104 click 1 click 2\n"
      "answer dialog NyomtatasBox wait\n"
      "command 13753\n"
      "wait idle\n"
      "command 101\n"
      "wait idle\n";
  const ProgramOutcome run = install.Run(SampleProjectStepsScript(install, "rowlister_settings.script", steps));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  for (const char* dialog : {"KeretBeallit", "SzimbolBeallit", "MonolineBeallit", "DuvezidoBeallit", "SzekrenyBeallit",
                             "KeszulekBeallit", "ListaSorSet"})
    EXPECT_NE(run.log.find(dialog), std::string::npos) << dialog;
  const fs::path lists = install.root() / "TarvoWin32/Data/List";
  const std::string state = FileBytes(lists / "DataList.Sta");
  ASSERT_EQ(state.size(), 695u);
  const struct {
    size_t offset;
    int32_t value;
  } words[] = {{127, 0}, {131, 0}, {135, 0}, {141, 0}, {176, 0}, {182, 0}, {304, 0}, {413, 0}, {82, 20}, {627, 1}};
  for (const auto& w : words) EXPECT_EQ(StateWord(state, w.offset), w.value) << w.offset;
  EXPECT_EQ(state[303], 8) << "the cabinet list's text size";
  const std::vector<fs::path> pdfs = PrintedPdfs(install);
  ASSERT_EQ(pdfs.size(), 1u) << run.log;
  const std::string text = SampleJobCommandOutput("pdftotext -layout '" + pdfs[0].string() + "' - 2>&1");
  // No rotated column anywhere; the identifiers left are the frames', the device types'
  // and the device list's layout pictures' (whose identifier the device dialog keeps).
  EXPECT_EQ(Occurrences(text, "Forgatott:"), 0u) << text.substr(0, 2000);
  EXPECT_EQ(Occurrences(text, "Készülék tartalomjegyzék:"), 0u);
  EXPECT_GT(Occurrences(text, "Nézet: [1./"), 0u) << "the cabinet views are drawn";
  EXPECT_GT(Occurrences(text, "KF cella"), 0u) << text.substr(0, 2000);
  EXPECT_EQ(Occurrences(text, "KF cella 750"), 0u) << "the catalogue's name \"KF cella 750 mm\" cut to 8";
  const size_t types = Occurrences(text, "Készülék:");
  ASSERT_GT(types, 0u);
  const size_t pictures = Occurrences(text, "Típushoz:") + Occurrences(text, "Adathoz:") +
                          Occurrences(text, "<Típushoz szerkesztett") + Occurrences(text, "<Névleges adathoz szerkesztett") +
                          Occurrences(text, "<--- Hiba");
  EXPECT_EQ(Occurrences(text, "Azonosító:"), static_cast<size_t>(frames) + types + pictures) << text.substr(0, 2000);
  // The device element list: pages of 20 lines and the footer's ruler, 21 in all, the last
  // page padded to its footer too; each page after the first begins with a form feed, and
  // every line but the file's first (the empty one the first header begins with) follows
  // a line break.
  const std::string elements = FileBytes(lists / "KeszulekElem.Txt");
  ASSERT_FALSE(elements.empty()) << run.log;
  size_t pages = 0;
  for (size_t start = 0; start < elements.size();) {
    const size_t end = std::min(elements.find('\f', start), elements.size());
    const std::string page = elements.substr(start, end - start);
    EXPECT_EQ(Occurrences(page, "\n") + (pages == 0 ? 1 : 0), 21u) << "page " << pages + 1 << "\n" << page;
    ++pages;
    start = end + 1;
  }
  EXPECT_GT(pages, 2u) << elements.substr(0, 3000);
}

// After the lists are made, the graphic view dialog shows the device list: the page left
// on the screen, printed, is the device list's first page. The text view dialog opens the
// cable element list made in the run in the log viewer; the cable cost list, not made, is
// reported missing by its path, and the dialog stays open for its OK. The list settings
// keep both kinds.
TEST(RowlisterPages, TheViewDialogsShowTheChosenDrawnListAndOpenTheChosenTextList) {
  Installation install("VolmarkMain");
  DataSourceChosenEarlier(install, 0);
  PdfPrinterChoose(install);
  // The text lists unticked but the cable element list.
  const std::string steps =
      "command 32115\n"
      "wait idle\n"
      "answer dialog Diradar shows 2 \"Bezárás\" click 2\n"
      "answer dialog RowlisterGeneral click 16331 click 16334 click 16344 click 16351 click 16354 click 16361"
      " click 16364 click 32201 click 1623 click 1\n"
      "command 13751\n"
      "wait idle\n"
      "answer dialog RowlisterGrafSet select 16001 5 click 1\n"
      "command 13752\n"
      "wait idle\n"
      "command 1010\n"
      "wait idle\n"
      "answer dialog RowlisterTextWiew select 16001 1 click 16002 click 1220 click 1\n"
      "command 13754\n"
      "wait idle\n"
      "save png \"TarvoCAD Viewer:C:\\TarvoWin32\\Data\\List\\KabelElem.txt\" build/out/rowlister_text_view.png\n"
      "command 101\n"
      "wait idle\n";
  const ProgramOutcome run = install.Run(SampleProjectStepsScript(install, "rowlister_views.script", steps));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("[dialog] RowlisterGrafSet"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("„C:\\TarvoWin32\\Data\\List\\KabelKoltseg.txt” naplófájl nem található."),
            std::string::npos)
      << run.log;
  EXPECT_EQ(run.log.find("KabelElem.txt” naplófájl nem"), std::string::npos) << run.log;
  EXPECT_LT(run.log.find("KabelKoltseg.txt"), run.log.find("[dialog] RowlisterTextWiew")) << "reported inside the dialog";
  EXPECT_TRUE(fs::exists(install.work() / "build/out/rowlister_text_view.png"));
  const std::vector<fs::path> pdfs = PrintedPdfs(install);
  ASSERT_EQ(pdfs.size(), 1u) << run.log;
  const std::string text = SampleJobCommandOutput("pdftotext -layout '" + pdfs[0].string() + "' - 2>&1");
  EXPECT_GT(Occurrences(text, "Készülék:"), 0u) << text;
  for (const char* other : {"Nézet: [", "Forgatott:", "Hozzárendelve:"}) EXPECT_EQ(Occurrences(text, other), 0u) << other;
  const std::string state = FileBytes(install.root() / "TarvoWin32/Data/List/DataList.Sta");
  ASSERT_EQ(state.size(), 695u);
  EXPECT_EQ(state[1], 6) << "the device list shown";
  EXPECT_EQ(state[2], 2) << "the cable lists viewed";
  EXPECT_EQ(StoredPage(install.root() / "TarvoWin32/Data/List/DataList.Sta"), 1);
}

// The contents table placed on the first page of the cabinet list the run made: its
// dialog confirmed, the table dropped on the page with the mouse, the page printed. Under
// the table's title each list page has its row, its number and the title the list gave
// it: the cabinet and its view drawn on the page (the cabinet's name cut to the list's
// text length of 5).
TEST(RowlisterPages, TheContentsTablePlacedOnAListPageNamesEveryPageOfTheList) {
  Installation install("VolmarkMain");
  DataSourceChosenEarlier(install, 0);
  PdfPrinterChoose(install);
  const std::string steps =
      "command 32115\n"
      "wait idle\n"
      "answer dialog Diradar shows 2 \"Bezárás\" click 2\n"
      "answer dialog RowlisterGeneral click 16331 click 16334 click 16341 click 16344 click 16351 click 16354 click 16361"
      " click 16364 click 32201 click 1623 click 1\n"
      "command 13751\n"
      "wait idle\n"
      "answer dialog RowlisterGrafSet select 16001 4 click 1\n"
      "command 13752\n"
      "wait idle\n"
      "answer dialog TartalomBox click 1\n"
      "command 13010\n"
      "wait idle\n"
      "mouse click left 60 250 drawing\n"
      "wait idle\n"
      "command 1010\n"
      "wait idle\n"
      "command 101\n"
      "wait idle\n";
  const ProgramOutcome run = install.Run(SampleProjectStepsScript(install, "rowlister_contents.script", steps));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("[dialog] TartalomBox"), std::string::npos) << run.log;
  const fs::path lists = install.root() / "TarvoWin32/Data/List";
  ASSERT_TRUE(fs::exists(lists / "AdatLista_5_2.Grf"));
  EXPECT_FALSE(fs::exists(lists / "AdatLista_5_3.Grf")) << "the cabinet list has two pages";
  const std::vector<fs::path> pdfs = PrintedPdfs(install);
  ASSERT_EQ(pdfs.size(), 1u) << run.log;
  const std::string text = SampleJobCommandOutput("pdftotext -raw '" + pdfs[0].string() + "' - 2>&1");
  const size_t table = text.find("TARTALOMJEGYZÉK\n");
  ASSERT_NE(table, std::string::npos) << text;
  EXPECT_EQ(text.substr(table), "TARTALOMJEGYZÉK\n1 .\nKF ce /[Elől nézet]\n2 .\nKF ce /[Bal oldalnézet]\n\f") << text;
  // The page's own title stands in its title block.
  EXPECT_LT(text.find("KF ce /[Elől nézet]"), table) << text;
}

// On the qualified source chosen earlier, the designer chooses the terminal maker in the
// database lists dialog: its manufacturer button, the terminal row's choose button, the
// maker in the list of the terminal databases. The terminal element list made from the
// module's button then lists the maker's terminals, accessories and function lists under
// their titles after the ordinary terminals, each accessory of the catalogue once; the
// terminal cost list prices the accessories after the terminals; the terminal dBASE list
// holds each terminal once. The module's end keeps the choice for the next start.
// The printing dialog chooses the terminal maker through the same button and boxes as the
// lists dialog, and the choice is the module's from then on.
TEST(RowlisterPages, ThePrintingDialogsMakerButtonChoosesTheTerminalMaker) {
  Installation install("VolmarkMain");
  DataSourceChosenEarlier(install, 3);
  const fs::path userIni = install.root() / "TarvoWin32/UserSettings/User.ini";
  const std::string steps =
      "command 32115\n"
      "wait idle\n"
      "answer dialog Diradar shows 2 \"Bezárás\" click 2\n"
      "answer dialog SelectManufacturerDlgBox rows 1651 1 select 1651 0 click 1\n"
      "answer dialog SetDataListManufacturerTypeBox click 32212 click 1\n"
      "answer dialog ListaNyomtatSet click 4105 click 2\n"
      "command 13753\n"
      "wait idle\n"
      "command 101\n"
      "wait idle\n";
  const ProgramOutcome run = install.Run(SampleProjectStepsScript(install, "rowlister_print_maker.script", steps));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("[dialog] SetDataListManufacturerTypeBox"), std::string::npos) << run.log;
  const std::string kept = FileBytes(userIni);
  EXPECT_NE(kept.find("Name=Weidmuller"), std::string::npos) << kept;
}

TEST(RowlisterPages, TheQualifiedTerminalListsOfTheMakerCarryItsTerminalsAccessoriesAndFunctions) {
  Installation install("VolmarkMain");
  DataSourceChosenEarlier(install, 3);
  const fs::path userIni = install.root() / "TarvoWin32/UserSettings/User.ini";
  ASSERT_EQ(FileBytes(userIni).find("[ManufacturerList]"), std::string::npos) << "no maker chosen before";
  const std::string steps =
      "command 32115\n"
      "wait idle\n"
      "answer dialog Diradar shows 2 \"Bezárás\" click 2\n"
      "answer dialog SelectManufacturerDlgBox rows 1651 1 select 1651 0 click 1\n"
      "answer dialog SetDataListManufacturerTypeBox click 32212 click 1\n"
      "answer dialog RowlisterGeneral click 4105 click 16353 click 16356 click 16522 click 1\n"
      "command 13751\n"
      "wait idle\n"
      "command 101\n"
      "wait idle\n";
  const ProgramOutcome run = install.Run(SampleProjectStepsScript(install, "rowlister_maker_lists.script", steps));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("[dialog] SelectManufacturerDlgBox"), std::string::npos) << run.log;
  const std::string kept = FileBytes(userIni);
  EXPECT_NE(kept.find("Name=Weidmuller"), std::string::npos) << kept;
  EXPECT_NE(kept.find("SetType=5"), std::string::npos) << kept;
  fs::path lists;
  for (const auto& entry : fs::recursive_directory_iterator(install.root()))
    if (entry.path().filename() == "SorkapocsElem.Txt") lists = entry.path().parent_path();
  ASSERT_FALSE(lists.empty()) << run.log;
  const std::string elements = FileBytes(lists / "SorkapocsElem.Txt");
  const size_t makers = elements.find("Gyártó: Weidmuller"_cp.c_str());
  const size_t accessories = elements.find("Gyártó tartozékok: Weidmuller"_cp.c_str());
  const size_t functions = elements.find("Gyártó funkciók: Weidmuller"_cp.c_str());
  ASSERT_NE(makers, std::string::npos) << elements.substr(0, 2000);
  ASSERT_NE(accessories, std::string::npos);
  ASSERT_NE(functions, std::string::npos);
  EXPECT_LT(makers, accessories);
  EXPECT_LT(accessories, functions);
  EXPECT_NE(elements.find("Funkció lista: "_cp.c_str(), functions), std::string::npos);
  // The end plate, the end bracket and the rail of the accessory tree, each once.
  const std::string accessoryPart = elements.substr(accessories, functions - accessories);
  for (const char* article : {"1050000000", "1061200000", "0514500000"}) {
    const size_t at = accessoryPart.find(article);
    EXPECT_NE(at, std::string::npos) << article;
    EXPECT_EQ(accessoryPart.find(article, at + 1), std::string::npos) << article;
  }
  const std::string costs = FileBytes(lists / "SorkapocsKoltseg.Txt");
  const size_t costMakers = costs.find("Gyártó: Weidmuller"_cp.c_str());
  const size_t costAccessories = costs.find("Gyártó tartozékok: Weidmuller"_cp.c_str());
  ASSERT_NE(costMakers, std::string::npos) << costs.substr(0, 2000);
  ASSERT_NE(costAccessories, std::string::npos);
  EXPECT_LT(costMakers, costAccessories);
  EXPECT_NE(costs.find("SK-WAP2.5-10", costAccessories), std::string::npos) << "the end plate's material number";
  // The terminal dBASE list as dbfread reads it: every terminal of the maker once.
  const std::string rows = SampleJobCommandOutput(
      "/usr/bin/python3 -c \"import dbfread, sys\n"
      "t = list(dbfread.DBF(sys.argv[1], encoding='cp1250', char_decode_errors='replace'))\n"
      "print(len(t), len(set(tuple(r.values()) for r in t)))\n\" '" +
      (lists / "SorkapocsElem.Dbf").string() + "' 2>&1");
  int records = 0, distinct = 0;
  ASSERT_EQ(std::sscanf(rows.c_str(), "%d %d", &records, &distinct), 2) << rows;
  EXPECT_GT(records, 0);
  EXPECT_EQ(records, distinct) << rows;
}

}  // namespace
