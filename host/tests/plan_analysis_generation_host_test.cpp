// The plan analysis and the total generation on the sample project through TarvoWin, as
// a designer goes about it: the device tables switched on in the chart module's settings
// dialog, then the analysis module started from its menu command runs the analysis
// phases over the three fields of the sample from its multi-field box and, in the same
// run, the total generation through the installed chart, fitting plan and dBASE list
// modules; the documentation module then prints the fields' pages. What the run leaves
// is read back by other means: the field databases with Segbase, the project's SQLite
// database with the sqlite3 shell, the dBASE lists with python's dbfread and with
// LibreOffice, the printed job with pdfinfo.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cp1250.h"
#include "drawing_records.h"
#include "fitting_strip_run.h"
#include "golden_png.h"
#include "installation.h"
#include "plan_nature_reference.h"
#include "project_settings_words.h"
#include "platform_paths.h"
#include "run_program.h"
#include "sample_job_pdf.h"
#include "sample_project.h"
#include "segbase.h"
#include "segment_bytes.h"

namespace {

namespace fs = std::filesystem;

// The page titles of one plan kind: the title segment holds a line per page.
std::vector<std::string> TitleLines(const std::vector<char>& titles) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : titles) {
    if (c == '\n' || c == '\0') {
      if (!line.empty()) lines.push_back(cp1250::ToUtf8(line));
      line.clear();
    } else if (c != '\r') {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(cp1250::ToUtf8(line));
  return lines;
}

struct FieldPages {
  int16_t deviceTablePages = 0;
  std::vector<std::string> deviceTableTitles;
  // The fitting plan pages of each place in use, by the place's name.
  std::vector<std::pair<std::string, int16_t>> fittingPages;
  std::vector<std::vector<std::string>> fittingTitles;
};

// The field's database read with Segbase: the page counts of the circuit kinds (the
// device tables are kind 3) and their titles, and under each place's own element the
// counts and titles of its fitting plan pages. Place records are 4722 bytes: the element
// (int32) at 0, the order number (int32, above 0 in use) at 9, the name (17 bytes) at 14.
FieldPages ReadFieldPages(const Installation& install, int field) {
  FieldPages pages;
  EXPECT_TRUE(PlatformSetDriveRoot(install.root().c_str()));
  EXPECT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  const std::string path =
      "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\MEZO__" + std::to_string(field) + "\\Mezo.Dat";
  if (DataBaseUnitOpen(40, path.c_str(), 0) >= 0) {
    int16_t counts[5] = {};
    const std::vector<char> countBytes = SegmentBytes(40, 0, 5, 2);
    std::memcpy(counts, countBytes.data(), std::min(sizeof counts, countBytes.size()));
    pages.deviceTablePages = counts[2];
    pages.deviceTableTitles = TitleLines(SegmentBytes(40, 0, 5, 8));
    const std::vector<char> places = SegmentBytes(40, 0, 2, 2);
    for (size_t at = 0; at + 4722 <= places.size(); at += 4722) {
      int32_t element = 0, order = 0;
      std::memcpy(&element, places.data() + at, sizeof element);
      std::memcpy(&order, places.data() + at + 9, sizeof order);
      if (order <= 0 || element <= 0) continue;
      int16_t fitting[5] = {};
      const std::vector<char> fittingBytes = SegmentBytes(40, 1, element, 2);
      std::memcpy(fitting, fittingBytes.data(), std::min(sizeof fitting, fittingBytes.size()));
      pages.fittingPages.emplace_back(std::string(places.data() + at + 14, strnlen(places.data() + at + 14, 17)),
                                      fitting[0]);
      // The fitting plan's titles follow their length (segment 4) in segment 5; segment 3
      // holds the plan's data.
      pages.fittingTitles.push_back(TitleLines(SegmentBytes(40, 1, element, 5)));
    }
    DataBaseUnitClose(40);
  }
  EXPECT_EQ(DataBaseStop(), 0);
  return pages;
}

// What python's dbfread reads in a dBASE list (code page 852, the conversion table the
// installation ships): with `columns` (comma separated) the record count on the first
// line, then a line per record with those columns joined by '|'; without them the
// list's columns, comma separated.
std::string DbfRead(const fs::path& file, const std::string& columns = "") {
  return SampleJobCommandOutput(
      "/usr/bin/python3 -c \"import dbfread, sys\n"
      "t = dbfread.DBF(sys.argv[1], encoding='cp852', char_decode_errors='strict')\n"
      "if len(sys.argv) < 3: print(','.join(t.field_names)); sys.exit()\n"
      "print(len(t))\n"
      "for r in t: print('|'.join(r[c] for c in sys.argv[2].split(',')))\n\" '" +
      file.string() + "' " + columns + " 2>&1");
}

// What the sqlite3 shell answers on the project's database: one line per result row,
// the columns joined by '|'.
std::string SqliteShell(const fs::path& database, const std::string& statement) {
  return SampleJobCommandOutput("sqlite3 -readonly '" + database.string() + "' \"" + statement + "\" 2>&1");
}

// A dBASE list converted to UTF-8 comma-separated text by LibreOffice without a window
// (its profile in `work`); the text, or the converter's output when it made no file.
std::string LibreOfficeCsv(const fs::path& file, const fs::path& work) {
  const fs::path out = work / "csv";
  fs::create_directories(out);
  const std::string said = SampleJobCommandOutput(
      "soffice -env:UserInstallation=file://" + (work / "lo_profile").string() +
      " --headless --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76' --outdir '" + out.string() + "' '" +
      file.string() + "' 2>&1");
  const fs::path csv = out / (file.stem().string() + ".csv");
  return fs::exists(csv) ? FileBytes(csv) : said;
}

// Overwrites an int32 of the project's settings file at its byte offset.
void SettingsWordPut(const fs::path& settings, int offset, int32_t value) {
  ASSERT_TRUE(SettingsWordsPut(settings, {{offset, value}})) << settings;
}

size_t Occurrences(const std::string& text, const std::string& what) {
  size_t count = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

// An analysis of the current field leaves no drawing behind for the program's close to
// offer to save: the designer made none.
TEST(PlanAnalysisGeneration, TheProgramClosesAfterAnAnalysisWithoutAskingToSaveADrawing) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = install.Run(SampleProjectScript(install, PLAN_ANALYSIS_CLOSE_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(LogCount(run.log, "[dialog] Diradar "), 1u) << run.log;
  EXPECT_NE(run.log.find("[dialog] ApplDialogBox Terv elemzés:  -> 1"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("rajz megváltozott"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("Rajz mentése"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("refused to close"), std::string::npos) << run.log;
}

// A module of the analysis kind that ended is started afresh when it is chosen again.
TEST(PlanAnalysisGeneration, ChosenAgainAfterItsEndTheAnalysisOpensItsDialogAgain) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = install.Run(SampleProjectScript(install, PLAN_ANALYSIS_AGAIN_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(LogCount(run.log, "[dialog] ApplDialogBox Terv"), 2u) << run.log;
}

TEST(PlanAnalysisGeneration, TheFieldsAreAnalysedAndTheirTablesPlansAndListsGenerated) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = install.Run(SampleProjectScript(install, PLAN_ANALYSIS_GENERATION_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  for (const char* fault : {"Segbase ERROR", "LoadLibrary ERROR", "nem érhető el"})
    EXPECT_EQ(run.log.find(fault), std::string::npos) << fault << run.log;
  for (const char* dialog : {"[dialog] WirochartBox", "[dialog] ApplDialogBox Terv", "[dialog] MultiFieldBox",
                             "[dialog] Diradar_M"})
    EXPECT_EQ(LogCount(run.log, dialog), 1u) << dialog << run.log;

  // The run's log in the project folder: each field analysed, then each generation over
  // the three fields between its marks, and the run carried through to its end.
  const fs::path project = install.root() / "TarvoWin32/Projects/Mintaprojekt.All";
  const std::string log = cp1250::ToUtf8(FileBytes(project / "ElemzésHiba.txt"));
  ASSERT_FALSE(log.empty());
  for (const char* field : {"Mező:.. =J01", "Mező:.. =T01", "Mező:.. =N01"}) EXPECT_GE(Occurrences(log, field), 4u) << log;
  for (const char* generation : {"Készülék táblázatok", "Szerelési tervek generálása.", "dBase listák generálása"})
    EXPECT_EQ(Occurrences(log, generation), 3u) << generation << "\n" << log;
  EXPECT_EQ(Occurrences(log, "<--- ----------------------------------------- --->"), 3u) << log;
  EXPECT_EQ(log.find("Az elemzés megszakadt"), std::string::npos) << log;
  EXPECT_NE(log.find("Talált hibák száma:"), std::string::npos) << log;

  // The analysis phases' work files in every field's folder.
  for (const char* folder : {"MEZO__1", "MEZO__2", "MEZO__3"})
    for (const char* file : {"Aparat.Inf", "Conection.Inf", "PlaceAparat.Inf", "Place.Inf", "BusWire.Inf",
                             "JunctionList.Inf"})
      EXPECT_TRUE(fs::exists(project / folder / file)) << folder << "/" << file;
  // The fitting places counted from each page's logical raster, read with the page: after
  // the file's title (and its zero), records of five int16 (page, place index, rail,
  // cells, 1 for the rail of the page's first cell). =J01's place has no panels: the
  // terminals of X1 on page 1 and of X2 on page 2 keep their rails in the terminals'
  // content, as the circuit module places them, so every cell counts to rail 0.
  {
    const std::string places = FileBytes(project / "MEZO__1/Place.Inf");
    const std::string title = "TarvoCAD_VOLMARK Windows'95 V6.00 Fitting Placing:";
    ASSERT_EQ(places.compare(0, title.size() + 1, title.c_str(), title.size() + 1), 0);
    std::vector<std::vector<int16_t>> records;
    for (size_t at = title.size() + 1; at + 10 <= places.size(); at += 10) {
      std::vector<int16_t> record(5);
      std::memcpy(record.data(), places.data() + at, 10);
      records.push_back(record);
    }
    const std::vector<std::vector<int16_t>> expected = {
        {1, 0, 0, 4000, 1}, {2, 0, 0, 4000, 1}};
    EXPECT_EQ(records, expected);
  }

  // The circuit pages the run went through are the designer's as they were: the module's
  // end does not store the last generated page in place of the field's current page.
  const fs::path sample = install.root() / "TarvoWin32/Data/Mintaprojekt.All";
  for (const char* page : {"MEZO__1/Aram_1.Grf", "MEZO__1/Aram_2.Grf", "MEZO__2/Aram_1.Grf", "MEZO__3/Aram_1.Grf"})
    EXPECT_EQ(FileBytes(project / page), FileBytes(sample / page)) << page;

  // Each field has its device table pages (the chart kind 3) with their page files, their
  // rows on the title block's shown layer 3: the groups of the field's devices, each a
  // header band of 50 units over its rows, fill the body's 250 units, so =J01's eleven
  // take three pages, =N01's eight two and =T01's three one; +J01's names its mounting
  // place. The fitting plan of +J01 has its page.
  for (int field = 1; field <= 3; ++field) {
    const FieldPages pages = ReadFieldPages(install, field);
    const int tablePages = field == 1 ? 3 : field == 3 ? 2 : 1;
    EXPECT_EQ(pages.deviceTablePages, tablePages) << field;
    const fs::path folder = project / ("MEZO__" + std::to_string(field));
    EXPECT_EQ(fs::exists(folder / "AramKesz_2.Grf"), tablePages >= 2) << field;
    EXPECT_EQ(fs::exists(folder / "AramKesz_3.Grf"), tablePages >= 3) << field;
    EXPECT_FALSE(fs::exists(folder / "AramKesz_4.Grf")) << field;
    const std::string table = FileBytes(project / ("MEZO__" + std::to_string(field)) / "AramKesz_1.Grf");
    EXPECT_EQ(table.rfind("TarvoCAD VOLMARK Grafikai Tervlap:", 0), 0u) << field;
    if (field == 1) {
      EXPECT_NE(table.find("+J01"), std::string::npos);
      ASSERT_FALSE(pages.fittingPages.empty());
      EXPECT_EQ(pages.fittingPages[0].first, "J01");
      EXPECT_EQ(pages.fittingPages[0].second, 1);
      EXPECT_TRUE(fs::exists(project / "MEZO__1/Szerel_1_1.Grf"));
    }
  }

  // The dBASE lists of each field in its own folder: the devices with their places,
  // designations, types and names (the accented letters through the conversion table),
  // the cable and terminal row lists with their columns.
  // The fields' own devices and those that their circuit pages place.
  const char* const devices[] = {
      "11\n=J01|+J01/Sorkapocs|F1|REF615|Túláramvédelmi relé\n"
      "=J01|+J01/Sorkapocs|F15|S203 B6|Kismegszakító, többpólusú\n"
      "=J01|+J01/Sorkapocs|H1|CL-502 DC|Jelzőlámpa, egyenáramú\n=J01|+J01/Sorkapocs|H2|CL-502 DC|Jelzőlámpa, egyenáramú\n"
      "=J01|+J01/Sorkapocs|Q1|VD4 24.06.16|Vákuum megszakító\n"
      "=J01|+J01/Sorkapocs|Q2|NAL 24-06|Szakaszoló\n=J01|+J01/Sorkapocs|Q8|EK 24|Földelőkapcsoló\n"
      "=J01|+J01/Sorkapocs|S1|M22-D|Nyomógomb\n=J01|+J01/Sorkapocs|S2|M22-D|Nyomógomb\n"
      "=J01|+J01/Sorkapocs|T11|TPU 40.13|Áramváltó\n=J01|+J01/Sorkapocs|T15|TJC 4|Feszültségváltó\n",
      "3\n=T01|+T01/Sorkapocs|B1|MT-ST160|Olajhőmérő\n=T01|+T01/Sorkapocs|F2|BF 80/Q|Buchholz relé\n"
      "=T01|+T01/Sorkapocs|T1|ONAN 630 kVA Dyn5|Olajtranszformátor\n",
      "8\n=N01|+N01/Sorkapocs|F11|S203 C2|Kismegszakító, többpólusú\n"
      "=N01|+N01/Sorkapocs|F31|S201 C6|Motorvédő kismegszakító\n=N01|+N01/Sorkapocs|H10|CL-523|Jelzőlámpa\n"
      "=N01|+N01/Sorkapocs|P1|AM-72|Ampermérő\n=N01|+N01/Sorkapocs|Q10|Emax E2.2 1000|"
      "Légmegszakító\n=N01|+N01/Sorkapocs|Q11|Tmax T5 250|Kompakt megszakító\n"
      "=N01|+N01/Sorkapocs|S10|XB5-AA|Nyomógomb\n=N01|+N01/Sorkapocs|S11|XB5-AA|Nyomógomb\n"};
  // The cables of the cable files in each field's folder: field 2's folder holds, beside
  // its own, the file of field 1 with the cable the two fields share.
  const char* const cables[] = {
      "2\nJ01|1|-W1|+J01/Sorkapocs|+J01/|4x2,5|4|\nJ01|2|-W2|+J01/|+J01/|7x1,5|7|\n",
      "4\nJ01|1|-W12|+T01/Sorkapocs|+J01/Sorkapocs|7x1,5|7|Buchholz kioldás\nT01|1|-W1|+T01/Sorkapocs|+T01/|4x2,5|4|\n"
      "T01|2|-W2|+T01/|+T01/|7x1,5|7|\nN01|1|-W13|+T01/Sorkapocs|+N01/Sorkapocs|4x16|4|0,4 kV betáp\n",
      "2\nN01|1|-W1|+N01/Sorkapocs|+N01/|4x2,5|4|\nN01|2|-W2|+N01/|+N01/|7x1,5|7|\n"};
  // The terminal rows: each strip the analysis collected from the field's circuit pages,
  // named by its rail, its terminals of the field's type WDU 4 at their numbers and then
  // the rail's five reserve terminals. The transformer field's list holds its own place's
  // only: the incomer's place in it has no strips in that field's files.
  auto strip = [](const char* field, const char* rail, int railNumber, int count) {
    std::string rows;
    for (int i = 1; i <= count + 5; ++i)
      rows += std::string(field) + "|" + rail + "|" + std::to_string(i) + "|" +
              (i > count ? "Tartalék sorkapocs" : "") + "|WDU 4|1020100000|SK-WDU4|" + std::to_string(railNumber) +
              "\n";
    return rows;
  };
  const std::string terminals[] = {
      "27\n" + strip("=J01", "Sorkapocs", 1, 10) + strip("=J01", "X2", 4, 7),
      "13\n" + strip("=T01", "Sorkapocs", 1, 8),
      "24\n" + strip("=N01", "Sorkapocs", 1, 10) + strip("=N01", "X3", 4, 4)};
  for (int field = 1; field <= 3; ++field) {
    const fs::path folder = project / ("MEZO__" + std::to_string(field));
    EXPECT_EQ(DbfRead(folder / "Keszulek.Dbf", "MEZOSZAM,VIZAZAVE,TERVJEL,TIPUS,KESZULEK"), devices[field - 1])
        << field;
    EXPECT_EQ(DbfRead(folder / "Kabel.Dbf").rfind("MEZOSZAM,SORSZAM,AZONOSITO,MEZOHONNAN,HONNAN", 0), 0u);
    EXPECT_EQ(DbfRead(folder / "Kabel.Dbf", "MEZOSZAM,SORSZAM,AZONOSITO,HONNAN,HOVA,KABELTIP,ERSZAM,MEGJEGYZES"),
              cables[field - 1])
        << field;
    EXPECT_EQ(DbfRead(folder / "Sorkapocs.Dbf").rfind("MEZOSZAM,VIZAZAVE,TERVJEL,SORSZAM,NEV", 0), 0u);
    const std::string rows =
        DbfRead(folder / "Sorkapocs.Dbf", "MEZOSZAM,TERVJEL,SORSZAM,NEV,TIPUS,KODSZAM,CIKKSZAM,LECSORSZAM");
    EXPECT_EQ(rows, terminals[field - 1]) << field;
  }
  // The lists read the cable files where they lie and make none anywhere else.
  for (const auto& entry : fs::recursive_directory_iterator(install.root())) {
    if (entry.path().filename().string().rfind("Kabelok.", 0) == 0) {
      EXPECT_EQ(entry.path().parent_path().filename().string().rfind("MEZO__", 0), 0u) << entry.path();
    }
  }

  // LibreOffice opens field 1's device list through the code page its header names:
  // the accented names come out as the designer wrote them.
  const std::string csv = LibreOfficeCsv(project / "MEZO__1/Keszulek.Dbf", install.work());
  EXPECT_EQ(csv.rfind("\"MEZOSZAM,C,17\",\"VIZAZAVE,C,34\",\"TERVJEL,C,17\"", 0), 0u) << csv;
  for (const char* row : {"\n=J01,+J01/Sorkapocs,F1,,REF615,Túláramvédelmi relé,Védelmi készülék,In,1 A,Usegéd,",
                          "\n=J01,+J01/Sorkapocs,Q1,,VD4 24.06.16,Vákuum megszakító,Megszakító 630 A,",
                          "\n=J01,+J01/Sorkapocs,Q2,,NAL 24-06,Szakaszoló,Szakaszoló 630 A,",
                          "\n=J01,+J01/Sorkapocs,Q8,,EK 24,",
                          "\n=J01,+J01/Sorkapocs,T11,,TPU 40.13,Áramváltó,Áramváltó 400/5 A,"})
    EXPECT_NE(csv.find(row), std::string::npos) << row << "\n" << csv;
  EXPECT_EQ(Occurrences(csv, "\n"), 12u) << csv;

  // The printed job: the sample's fifteen pages of the three fields (=J01 six, =T01
  // four, =N01 five), the three single-line pages of the common part's plan, the
  // device table pages the run generated in each field (=J01 three, =N01 two, =T01 one)
  // and the five cable table pages the run generated across the fields.
  std::vector<std::string> pdfs;
  if (fs::exists(install.root() / "Printed"))
    for (const auto& entry : fs::directory_iterator(install.root() / "Printed"))
      if (entry.path().extension() == ".pdf") pdfs.push_back(entry.path().string());
  ASSERT_EQ(pdfs.size(), 1u) << run.log;
  const std::string info = SampleJobCommandOutput("pdfinfo '" + pdfs[0] + "' 2>&1");
  EXPECT_NE(info.find("Pages:           29\n"), std::string::npos) << info;
  EXPECT_NE(info.find("1190.55 x 841.89 pts (A3)"), std::string::npos) << info;
  // The generated ones under their plan kind's title.
  const std::vector<std::string> printed = SampleJobPageTexts(pdfs[0]);
  ASSERT_EQ(printed.size(), 29u);
  size_t tables = 0, cableTables = 0, plan = 0;
  for (const std::string& page : printed) {
    tables += page.find("Készülékek áramutas terve") != std::string::npos;
    cableTables += page.find("Kábelek áramutas terve") != std::string::npos;
    plan += page.find("MP-ME000-E") != std::string::npos;
  }
  EXPECT_EQ(tables, 6u);
  EXPECT_EQ(cableTables, 5u);
  EXPECT_EQ(plan, 3u) << printed[0];
}

// The same run with the project's potential data on and the potential phase marked,
// the project's database read afterwards by the sqlite3 shell: it is sound, and the
// potential tables hold the sample's equal potentials, wire points, wires and numbered
// signs.
//
// What the pages give, by hand: a wire of the logical raster is traced from each stop
// mark (the terminals and the junction points where the branches meet the buses) to the
// next stop mark, to the gap a symbol leaves in the raster, to a free end or to a T
// without a junction point (a trace along the wire runs through such a T). Each trace is
// a "BASE" link of its two ends' points, and a bus with its branches is one equal
// potential. =J01 page 1: the two buses of 5 branches, each with its 5 junction points,
// its 2 ends, its 5 terminals and the 5 gaps beside them (17 points apiece), and the trip
// wire's junction point on -S2's branch with the gaps above and below it and the T on the
// relay's branch (4 points): 38 points, 35 links, 3 equal potentials; page 2: the current
// transformers' star point at its junction point (4 points), X2:1-4 up and down and
// X2:5-7 up as before: 22, 14, 8. =T01: its two buses of 4 branches (14 points apiece):
// 28, 26, 2. =N01: its two buses of 5 branches and the multimeter's X3:1-4 up and down:
// 46, 40, 6. In all 134 points, 115 links and 19 equal potentials, formed in the order of
// the stop marks (field, page, row, column) and named "01" to "019" as no point carries
// a label. The five signs then number theirs: the DC signs (range 1000-1999) above
// =J01's first two terminals and below the first one, all on its L+ bus, take 1000
// (equal potential 1), the one above =T01's first terminal 1001 (its L+ bus, equal
// potential 12), the AC sign of =N01's L1 input its phase letters and the range's first
// number, "L11" (equal potential 15); each equal potential with a sign takes the sign's
// name.
TEST(PlanAnalysisGeneration, TheProjectsDatabaseAfterThePotentialPhaseIsSound) {
  Installation install("VolmarkMain");
  const std::string script = SampleProjectScript(install, PLAN_ANALYSIS_GENERATION_SCRIPT);
  const fs::path project = install.root() / "TarvoWin32/Projects/Mintaprojekt.All";
  // The sample ships with the project's potential data off: its settings switch it on.
  int32_t options = 0;
  {
    std::ifstream file(project / "Mintaprojekt.Sta", std::ios::binary);
    file.seekg(8988);
    file.read(reinterpret_cast<char*>(&options), sizeof options);
    ASSERT_TRUE(file.good());
  }
  SettingsWordPut(project / "Mintaprojekt.Sta", 8988, options | 1);
  // The multi-field box marks the potential phase beside the others.
  std::string steps = FileBytes(script);
  const size_t phases = steps.find("click 1713 ");
  ASSERT_NE(phases, std::string::npos);
  steps.insert(phases, "click 1717 ");
  std::ofstream(script, std::ios::binary | std::ios::trunc) << steps;
  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const std::string log = cp1250::ToUtf8(FileBytes(project / "ElemzésHiba.txt"));
  for (const char* fault : {"Az elemzés megszakadt", "Save Potential data", "Deleted Potential"})
    EXPECT_EQ(log.find(fault), std::string::npos) << fault << "\n" << log;

  const fs::path database = project / "Mintaprojekt.sqlite";
  EXPECT_EQ(SqliteShell(database, "PRAGMA integrity_check"), "ok\n");
  EXPECT_EQ(SqliteShell(database,
                        "SELECT (SELECT COUNT(*) FROM POT_EQUAL), (SELECT COUNT(*) FROM POT_WIRE_POINT),"
                        " (SELECT COUNT(*) FROM POT_WIRE), (SELECT COUNT(*) FROM POT_POTENTIAL)"),
            "32|160|128|5\n");
  std::string equals;
  for (int n = 1; n <= 32; ++n) {
    const std::string made = "0" + std::to_string(n);
    equals += (equals.empty() ? "" : ",") + (n == 1 ? "1000" : n == 18 ? "1001" : n == 28 ? "L11" : made);
  }
  EXPECT_EQ(SqliteShell(database, "SELECT GROUP_CONCAT(NAME) FROM (SELECT NAME FROM POT_EQUAL ORDER BY ID)"),
            equals + "\n");
  EXPECT_EQ(SqliteShell(database, "SELECT DISTINCT MAIN_GROUP_ID FROM POT_EQUAL"), "0\n");
  EXPECT_EQ(SqliteShell(database, "SELECT NAME, COUNT(*) FROM POT_WIRE GROUP BY NAME"), "BASE|128\n");
  EXPECT_EQ(SqliteShell(database, "SELECT POS_FIELD, POS_PAGE, COUNT(*) FROM POT_WIRE_POINT"
                                  " GROUP BY POS_FIELD, POS_PAGE"),
            "1|1|44\n1|2|28\n2|1|28\n3|1|60\n");
  EXPECT_EQ(SqliteShell(database, "SELECT POS_FIELD, POS_PAGE, COUNT(DISTINCT POT_EQUAL_ID) FROM POT_WIRE_POINT"
                                  " GROUP BY POS_FIELD, POS_PAGE"),
            "1|1|7\n1|2|10\n2|1|2\n3|1|13\n");
  // Every wire joins two points of one equal potential; the first one is =J01's L+ bus
  // with its branches down to the devices' upper points, the third the trip wire: its
  // junction point, its three ends at the trip coil, the off push button and the trip
  // contact, and the terminal X1:6 on the trip contact's branch.
  EXPECT_EQ(SqliteShell(database, "SELECT COUNT(*) FROM POT_WIRE W JOIN POT_WIRE_POINT A ON A.ID = W.FIRST_POINT_ID"
                                  " JOIN POT_WIRE_POINT B ON B.ID = W.END_POINT_ID WHERE A.POT_EQUAL_ID = B.POT_EQUAL_ID"),
            "128\n");
  EXPECT_EQ(SqliteShell(database, "SELECT COUNT(*), MIN(POS_Y), MAX(POS_Y), SUM(POS_Y = 230) FROM POT_WIRE_POINT"
                                  " WHERE POT_EQUAL_ID = 1"),
            "17|175.0|230.0|7\n");
  EXPECT_EQ(SqliteShell(database, "SELECT POS_X, POS_Y FROM POT_WIRE_POINT WHERE POT_EQUAL_ID = 3 ORDER BY POS_Y, POS_X"),
            "70.0|125.0\n70.0|135.0\n110.0|150.0\n70.0|180.0\n110.0|180.0\n");
  EXPECT_EQ(SqliteShell(database, "SELECT P.ID, P.NAME, P.POT_EQUAL_ID, E.NAME, P.NUMBER FROM POT_POTENTIAL P"
                                  " JOIN POT_EQUAL E ON E.ID = P.POT_EQUAL_ID ORDER BY P.ID"),
            "1|1000|1|1000|0\n2|1000|1|1000|0\n3|1000|1|1000|0\n4|1001|18|1001|0\n5|L11|28|L11|0\n");
}

// The settings words of the analysed sample's project that make the fitting plans the
// run's only generation, with the steps given switched on.
void FittingGenerationOnly(const fs::path& project, std::initializer_list<int> steps) {
  const fs::path settings = project / "Mintaprojekt.Sta";
  for (int step : steps) SettingsWordPut(settings, step, 1);
  SettingsWordPut(settings, 3830, 0);  // no analysis phase
  SettingsWordPut(settings, 6642, 2);  // the fitting plans the only generation
}

// The fitting generation's script on the open sample project.
ProgramOutcome FittingGenerationRun(Installation& install) {
  const fs::path script = install.work() / "plan_fitting_generation.script";
  {
    std::ifstream steps(PLAN_FITTING_GENERATION_SCRIPT, std::ios::binary);
    std::ofstream(script, std::ios::binary | std::ios::trunc)
        << SampleProjectOpenSteps() << std::string(std::istreambuf_iterator<char>(steps), {});
  }
  return install.Run(script.string());
}

// On the analysed sample, the fitting plans alone with the devices step of the "all"
// generation on (settings word 234, the fitting generation dialog's devices box): the
// generation reads each field's work files from that field's folder and runs through
// the three fields to the run's end, the log free of stops and database errors.
TEST(PlanAnalysisGeneration, TheFittingGenerationWithItsDevicesStepRunsThroughTheFields) {
  Installation install("VolmarkMain");
  const ProgramOutcome analysis = install.Run(SampleProjectScript(install, PLAN_ANALYSIS_GENERATION_SCRIPT));
  ASSERT_EQ(analysis.exitCode, 0) << analysis.log;
  const fs::path project = install.root() / "TarvoWin32/Projects/Mintaprojekt.All";
  FittingGenerationOnly(project, {234});
  const char* const circuitPages[] = {"MEZO__1/Aram_1.Grf", "MEZO__1/Aram_2.Grf", "MEZO__2/Aram_1.Grf",
                                      "MEZO__3/Aram_1.Grf"};
  std::vector<std::string> circuitBefore;
  for (const char* page : circuitPages) circuitBefore.push_back(FileBytes(project / page));
  const std::string fittingPage = FileBytes(project / "MEZO__1/Szerel_1_1.Grf");
  const ProgramOutcome run = FittingGenerationRun(install);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("was called before it was installed"), std::string::npos) << run.log;
  const std::string log = cp1250::ToUtf8(FileBytes(project / "ElemzésHiba.txt"));
  EXPECT_EQ(Occurrences(log, "Szerelési tervek generálása."), 3u) << log;
  for (const char* fault : {"Az elemzés megszakadt", "MEZO__0", "már használatban"})
    EXPECT_EQ(log.find(fault), std::string::npos) << fault << "\n" << log;
  // The analysis opened the fields writable: +J01's fitting page is stored again with its
  // devices, and the circuit pages, which no step draws, stay as they were.
  const std::string fittingAfter = FileBytes(project / "MEZO__1/Szerel_1_1.Grf");
  EXPECT_EQ(fittingAfter.rfind("TarvoCAD VOLMARK Grafikai Tervlap:", 0), 0u);
  EXPECT_FALSE(fittingAfter == fittingPage) << "MEZO__1/Szerel_1_1.Grf";
  for (size_t i = 0; i < circuitBefore.size(); ++i)
    EXPECT_TRUE(FileBytes(project / circuitPages[i]) == circuitBefore[i]) << circuitPages[i];
}

// On the analysed sample, the fitting plans with the devices and the terminal strips
// (settings words 234 and 238, the generation dialog's device and strip boxes): +J01's
// strips get pages of their own after the device page, each with its terminals' numbers
// stamped with the label code the terminal editor finds them by and a page title that
// names the strip's first and last terminal; no step of the run says it is missing.
TEST(PlanAnalysisGeneration, TheFittingGenerationDrawsThePlacesTerminalStrips) {
  Installation install("VolmarkMain");
  const ProgramOutcome analysis = install.Run(SampleProjectScript(install, PLAN_ANALYSIS_GENERATION_SCRIPT));
  ASSERT_EQ(analysis.exitCode, 0) << analysis.log;
  const fs::path project = install.root() / "TarvoWin32/Projects/Mintaprojekt.All";
  FittingGenerationOnly(project, {234, 238});
  const ProgramOutcome run = FittingGenerationRun(install);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const std::string log = cp1250::ToUtf8(FileBytes(project / "ElemzésHiba.txt"));
  for (const char* fault : {"nem érhető el", "Sorkapocsléc generálás", "Az elemzés megszakadt"})
    EXPECT_EQ(log.find(fault), std::string::npos) << fault << "\n" << log;
  const FieldPages pages = ReadFieldPages(install, 1);
  ASSERT_FALSE(pages.fittingPages.empty());
  EXPECT_EQ(pages.fittingPages[0].first, "J01");
  ASSERT_GE(pages.fittingPages[0].second, 2) << "the device page and a strip page";
  std::string titles;
  for (const std::string& t : pages.fittingTitles[0]) titles += t + "\n";
  EXPECT_NE(titles.find(":1 - "), std::string::npos) << "a strip page's title names its terminals:\n" << titles;
  // The terminal numbers of the strip pages carry the label code (bit 24; the terminal
  // index in bits 3-14), one column each, in the order of the strip's terminals.
  int numbers = 0;
  for (int page = 2; page <= pages.fittingPages[0].second; ++page) {
    std::vector<std::pair<double, int>> columns;
    for (const SavedRecord& r : SavedRecords(project / ("MEZO__1/Szerel_1_" + std::to_string(page) + ".Grf"))) {
      if (r.type != REC_TEXT || !r.live || !(r.graphicType & (1 << 24)) || r.payload.size() < sizeof(TextPayloadHead))
        continue;
      TextPayloadHead head;
      std::memcpy(&head, r.payload.data(), sizeof head);
      const double x = head.x;
      columns.emplace_back(x, (r.graphicType >> 3) & 0xFFF);
      EXPECT_EQ(r.layer, 3);
    }
    std::sort(columns.begin(), columns.end());
    for (size_t k = 1; k < columns.size(); ++k) {
      EXPECT_LE(columns[k - 1].second, columns[k].second) << page;
      EXPECT_GE(columns[k].first - columns[k - 1].first, 5.0 - 1e-9) << page;
    }
    numbers += static_cast<int>(columns.size());
  }
  EXPECT_GT(numbers, 0) << titles;
}

// The fitting plan module started from its module button on the analysed sample, its
// generation dialog (13401, "VizazaveGeneralBox") opened and its terminal strip button
// (1007) pressed, as a designer draws a place's strips: the run goes under its progress
// dialog to its end, and +J01's strip pages follow its first page with the numbers of
// the strip's terminals.
TEST(PlanAnalysisGeneration, TheGenerationDialogsStripButtonDrawsTheTerminalStrips) {
  Installation install("VolmarkMain");
  const ProgramOutcome analysis = install.Run(SampleProjectScript(install, PLAN_ANALYSIS_GENERATION_SCRIPT));
  ASSERT_EQ(analysis.exitCode, 0) << analysis.log;
  const fs::path project = install.root() / "TarvoWin32/Projects/Mintaprojekt.All";
  const ProgramOutcome run = FittingStripButtonRun(install);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(LogCount(run.log, "[dialog] VizazaveGeneralBox"), 1u) << run.log;
  EXPECT_EQ(LogCount(run.log, "[dialog] Generalas"), 1u) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("nem érhető el"), std::string::npos) << run.log;
  const FieldPages pages = ReadFieldPages(install, 1);
  ASSERT_FALSE(pages.fittingPages.empty());
  ASSERT_GE(pages.fittingPages[0].second, 2) << run.log;
  std::string titles;
  for (const std::string& t : pages.fittingTitles[0]) titles += t + "\n";
  EXPECT_NE(titles.find("-X1:1 - "), std::string::npos) << titles;
  int numbers = 0;
  for (const SavedRecord& r : SavedRecords(project / "MEZO__1/Szerel_1_2.Grf"))
    numbers += r.type == REC_TEXT && r.live && (r.graphicType & (1 << 24)) != 0;
  EXPECT_GT(numbers, 0) << titles;
  // X1's page: its title in the header column, its ten terminals and five reserve
  // terminals one column each from the first column's centre at 97.5, and the other
  // ends of the wires between its terminals (X1:1 to X1:3, X1:2 to X1:4) in their
  // terminals' columns.
  std::vector<std::pair<std::string, std::pair<double, double>>> texts;
  for (const SavedRecord& r : SavedRecords(project / "MEZO__1/Szerel_1_2.Grf")) {
    if (r.type != REC_TEXT || !r.live || r.payload.size() < sizeof(TextPayloadHead)) continue;
    TextPayloadHead head;
    std::memcpy(&head, r.payload.data(), sizeof head);
    const double x = head.x, y = head.y;
    texts.push_back({cp1250::ToUtf8(std::string(r.payload.begin() + sizeof head, r.payload.end())), {x, y}});
  }
  auto at = [&](const std::string& text, double x) {
    for (const auto& t : texts)
      if (t.first == text && std::abs(t.second.first - x) < 1e-6) return true;
    return false;
  };
  EXPECT_TRUE(at("-X1", 5)) << "the title";
  for (int n = 1; n <= 15; ++n) EXPECT_TRUE(at(std::to_string(n), 97.5 + 5 * (n - 1))) << n;
  EXPECT_TRUE(at(":3", 97.5)) << "X1:1's wire to X1:3";
  EXPECT_TRUE(at(":4", 102.5)) << "X1:2's wire to X1:4";
}

// On the analysed sample, the "all" fitting generation with its devices and cables
// steps and the dBASE wire list switched on (the installation ships it off): no step of
// the run says it is missing, and the wire list of +J01 lies in its field's folder, a
// dBASE table that python3-dbfread reads, every record naming its source.
TEST(PlanAnalysisGeneration, TheFittingGenerationWritesTheCablesAndTheDbaseWireList) {
  Installation install("VolmarkMain");
  const ProgramOutcome analysis = install.Run(SampleProjectScript(install, PLAN_ANALYSIS_GENERATION_SCRIPT));
  ASSERT_EQ(analysis.exitCode, 0) << analysis.log;
  const fs::path project = install.root() / "TarvoWin32/Projects/Mintaprojekt.All";
  FittingGenerationOnly(project, {234, 242});  // devices and cables
  const fs::path userIni = install.root() / "TarvoWin32/UserSettings/User.ini";
  std::string ini = FileBytes(userIni);
  const size_t off = ini.find("PotListGen=0");
  ASSERT_NE(off, std::string::npos) << ini;
  ini.replace(off, 12, "PotListGen=1");
  std::ofstream(userIni, std::ios::binary | std::ios::trunc) << ini;
  const ProgramOutcome run = FittingGenerationRun(install);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const std::string log = cp1250::ToUtf8(FileBytes(project / "ElemzésHiba.txt"));
  for (const char* missing : {"Kábelek a szerelési rajzon", "dBASE huzalozási lista", "Készülékblokk kábelei"})
    EXPECT_EQ(log.find(missing), std::string::npos) << missing << "\n" << log;
  // The list of +J01 is named by its field and place (the wire list settings' defaults).
  const fs::path list = project / "MEZO__1" / "=J01+J01.Dbf";
  ASSERT_TRUE(fs::exists(list)) << list;
  EXPECT_EQ(DbfRead(list), "FROM_SIGN,FROM_POINT,TO_FIELD,TO_PLACE,TO_SIGN,TO_POINT,WIRES,UJJEL\n");
  const std::string read = DbfRead(list, "FROM_SIGN,TO_SIGN");
  const size_t first = read.find('\n');
  ASSERT_NE(first, std::string::npos) << read;
  const int records = std::atoi(read.substr(0, first).c_str());
  EXPECT_GE(records, 1) << "a record a connection of the place: " << read;
  EXPECT_EQ(Occurrences(read, "\n"), static_cast<size_t>(records) + 1) << read;
  for (size_t at = first + 1; at < read.size();) {
    const size_t end = std::min(read.find('\n', at), read.size());
    EXPECT_NE(read.find('|', at), at) << "every record names its source: " << read;
    at = end + 1;
  }
}

// The fitting generation in the plan-nature mode (construction) against a reference
// project: a copy of the analysed sample in which +J01's placed-apparatus table lacks
// Q1. The generation compares +J01 with the reference's +J01, reports Q1 as new in the
// run's log and marks Q1's device block on the fitting page with the construction
// mode's change mark (an outline and two fills on layer 3).
TEST(PlanAnalysisGeneration, ThePlanNatureFittingPlansMarkTheDeviceTheReferenceLacks) {
  Installation install("VolmarkMain");
  const ProgramOutcome analysis = install.Run(SampleProjectScript(install, PLAN_ANALYSIS_GENERATION_SCRIPT));
  ASSERT_EQ(analysis.exitCode, 0) << analysis.log;
  const fs::path projects = install.root() / "TarvoWin32/Projects";
  const fs::path project = projects / "Mintaprojekt.All";
  // The devices, the terminal strips with their report and the cables.
  FittingGenerationOnly(project, {234, 238, 242});
  ASSERT_TRUE(ReferenceWithoutDevice(install, "Q1")) << "Q1 stands at +J01";
  PlanNatureAgainstReference(install, true);
  const ProgramOutcome run = FittingGenerationRun(install);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  std::string log;
  for (const fs::path& file : {project / "ElemzésHiba.txt", project / "MEZO__1/ElemzésHiba.txt"})
    if (fs::exists(file)) log += cp1250::ToUtf8(FileBytes(file));
  EXPECT_NE(log.find("Referencia"), std::string::npos) << log;
  EXPECT_NE(log.find("-Q1 - Új, beépítendő"), std::string::npos) << "Q1 reported new\n" << log;
  for (const char* same : {"-F1 - Új, beépítendő", "-X1 - Új, beépítendő"})
    EXPECT_EQ(log.find(same), std::string::npos) << "in the reference as it is\n" << log;
  EXPECT_EQ(log.find("Az elemzés megszakadt"), std::string::npos) << log;
  // The change marks on +J01's fitting page, each a closed outline and two fills on
  // layer 3: Q1's whole block, and, as the same-device option is on, the points of the
  // lamps H1 and H2 whose wires lead straight to Q1's contacts (a 5 wide mark at each).
  // The push buttons S1 and S2, wired to Q1 as well, stand on the place's second page.
  std::vector<SavedRecord> marks;
  for (const SavedRecord& r : SavedRecords(project / "MEZO__1/Szerel_1_1.Grf"))
    if (r.live && r.graphicType >= 10111 && r.graphicType <= 10113) marks.push_back(r);
  ASSERT_EQ(marks.size(), 9u) << log;
  std::vector<double> widths;
  int fills = 0;
  for (const SavedRecord& r : marks) {
    EXPECT_EQ(r.layer, 3);
    if (r.graphicType != 10113) {
      ++fills;
      continue;
    }
    const std::vector<std::pair<double, double>> outline = r.Points();
    ASSERT_EQ(outline.size(), 5u);
    EXPECT_EQ(outline.front(), outline.back()) << "a closed rectangle";
    widths.push_back(std::abs(outline[1].first - outline[0].first));
  }
  EXPECT_EQ(fills, 6) << "two fills a mark";
  ASSERT_EQ(widths.size(), 3u) << "an outline a mark";
  std::sort(widths.begin(), widths.end());
  EXPECT_DOUBLE_EQ(widths[0], 5.0) << "a lamp's point";
  EXPECT_DOUBLE_EQ(widths[1], 5.0) << "a lamp's point";
  EXPECT_DOUBLE_EQ(widths[2], 100.0) << "Q1's block";
}

// The plan-nature fitting plans with their chaining lists (the chaining list switch of
// "User.ini" on) against a reference copy of the analysed sample that has no junction
// file: +J01 is chained in the current project only, its potentials count as new, and
// the chaining list page that follows +J01's device page marks their tables with the
// construction mode's marks on layer 3; the device page, whose devices the reference
// holds, gets none, and the run is not broken off.
TEST(PlanAnalysisGeneration, ThePlanNatureChainingListMarksThePotentialsTheReferenceLacks) {
  Installation install("VolmarkMain");
  const ProgramOutcome analysis = install.Run(SampleProjectScript(install, PLAN_ANALYSIS_GENERATION_SCRIPT));
  ASSERT_EQ(analysis.exitCode, 0) << analysis.log;
  const fs::path projects = install.root() / "TarvoWin32/Projects";
  const fs::path project = projects / "Mintaprojekt.All";
  FittingGenerationOnly(project, {234});
  fs::copy(project, projects / "Referencia.All", fs::copy_options::recursive);
  fs::rename(projects / "Referencia.All/Mintaprojekt.Let", projects / "Referencia.All/Referencia.Let");
  ASSERT_TRUE(fs::remove(projects / "Referencia.All/MEZO__1/JunctionList.Inf"));
  std::ofstream(install.root() / "TarvoWin32/UserSettings/User.ini", std::ios::binary | std::ios::app)
      << "\r\n[LancolasList]\r\nLancListGen=1\r\n";
  std::ofstream(project / "UserSettings.xml", std::ios::binary | std::ios::trunc)
      << "<?xml version=\"1.0\" encoding=\"windows-1250\" standalone=\"yes\" ?>\r\n<UserSettings>\r\n"
         "<PlanNature>\r\n<Nature Mode=\"2\"/>\r\n<Method Type=\"Construction\">\r\n"
         "<CompareProject Name=\"Referencia\"/>\r\n<Datas Mode=\"1\" SameDevice=\"0\"/>\r\n"
         "<Brush Color=\"3\" Style=\"2\" Type=\"1\" Pie=\"1\"/>\r\n<Line Color=\"1\" Style=\"0\" Widht=\"3\"/>\r\n"
         "</Method>\r\n</PlanNature>\r\n</UserSettings>\r\n";
  const ProgramOutcome run = FittingGenerationRun(install);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  std::string log;
  for (const fs::path& file : {project / "ElemzésHiba.txt", project / "MEZO__1/ElemzésHiba.txt"})
    if (fs::exists(file)) log += cp1250::ToUtf8(FileBytes(file));
  EXPECT_EQ(log.find("Az elemzés megszakadt"), std::string::npos) << log;
  auto marksOn = [&](const fs::path& page) {
    size_t marks = 0;
    if (!fs::exists(page)) return marks;
    for (const SavedRecord& r : SavedRecords(page))
      if (r.live && r.graphicType >= 10111 && r.graphicType <= 10113) {
        ++marks;
        EXPECT_EQ(r.layer, 3) << page;
      }
    return marks;
  };
  // The device page: the chained wires are the current project's only, so the device
  // points a chain wire reaches are marked, each with a 5 wide mark: of the "-Q1 C1"
  // potential Q1's C1 (its wire to S2:14) and F1's K1:14 (S2:14's tie to it), and F1's IN,
  // where the current transformers' star point chain ends. The push button S2 stands on
  // the place's second page.
  std::vector<std::pair<double, double>> outlines;
  for (const SavedRecord& r : SavedRecords(project / "MEZO__1/Szerel_1_1.Grf"))
    if (r.live && r.graphicType == 10113) {
      const std::vector<std::pair<double, double>> outline = r.Points();
      ASSERT_EQ(outline.size(), 5u);
      outlines.emplace_back(outline[0].first, outline[1].first - outline[0].first);
    }
  std::string found;
  for (const auto& o : outlines) found += std::to_string(o.first) + "/" + std::to_string(o.second) + " ";
  EXPECT_EQ(marksOn(project / "MEZO__1/Szerel_1_1.Grf"), 9u) << found << "\n" << log;
  ASSERT_EQ(outlines.size(), 3u) << found;
  for (const auto& o : outlines) EXPECT_DOUBLE_EQ(std::abs(o.second), 5.0) << found;
  // The device change report names each point once, by its label, with its new wire.
  for (const char* point : {"-F1\r\n                     :K1:14\r\n                        -S2:14 - Új",
                            "-Q1\r\n                     :C1\r\n                        -S2:14 - Új, beépítendő.............\r\n"
                            "                  Készülék...: -S2"})
    EXPECT_NE(log.find(point), std::string::npos) << point << "\n" << log;
  const size_t chaining = marksOn(project / "MEZO__1/Szerel_1_2.Grf");
  EXPECT_GE(chaining, 3u) << "a new potential's table: an outline and two fills\n" << log;
  EXPECT_EQ(chaining % 3, 0u) << log;
}

// On the analysed sample, the fitting plan module's junction point dialog (command 13404):
// its chaining run fills the working lists of the current place, the acceptance stores
// them as the accepted lists, among them the chain of a potential of the strip X1.
TEST(PlanAnalysisGeneration, TheJunctionPointDialogChainsAndAcceptsThePlacesPotentials) {
  Installation install("VolmarkMain");
  const ProgramOutcome analysis = install.Run(SampleProjectScript(install, PLAN_ANALYSIS_GENERATION_SCRIPT));
  ASSERT_EQ(analysis.exitCode, 0) << analysis.log;
  const fs::path project = install.root() / "TarvoWin32/Projects/Mintaprojekt.All";
  const fs::path script = install.work() / "fitting_junction_points.script";
  {
    std::ifstream steps(FITTING_JUNCTION_POINTS_SCRIPT, std::ios::binary);
    std::ofstream(script, std::ios::binary | std::ios::trunc)
        << SampleProjectOpenSteps() << std::string(std::istreambuf_iterator<char>(steps), {});
  }
  const ProgramOutcome run = install.Run(script.string());
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(LogCount(run.log, "[dialog] AtkotespontBox"), 1u) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  ASSERT_TRUE(PlatformSetDriveRoot(install.root().c_str()));
  ASSERT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  ASSERT_GE(DataBaseUnitOpen(40, "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\MEZO__1\\JunctionList.Inf", 0), 0)
      << run.log;
  int potentials = 0;
  bool x1 = false;
  for (int element = 1; element < 256; ++element) {
    const std::vector<char> list = SegmentBytes(40, 1, element, 1);
    if (list.size() < 7 || std::string(list.data(), 4) != "V8.1") continue;
    potentials += static_cast<uint8_t>(list[5]);
    for (int k = 0; k < static_cast<uint8_t>(list[5]); ++k)
      for (int level : {1, 2}) {
        const std::vector<char> chain = SegmentBytes(40, level, element, k + 2);
        x1 |= std::string(chain.begin(), chain.end()).find("X1") != std::string::npos;
      }
  }
  DataBaseUnitClose(40);
  EXPECT_GT(potentials, 0) << run.log;
  EXPECT_TRUE(x1) << "a chain or termination of the strip X1";
}

// The device tables generated from the chart module's settings dialog, the module
// started as the designer starts it: the symbols' designations and terminal texts in
// the part chart's header take the heights of the data folder's database state (its
// symbol layout attributes), not the module's own defaults.
TEST(PlanAnalysisGeneration, TheDialogsDeviceTablesTakeTheDataFoldersSymbolLayoutTexts) {
  Installation install("VolmarkMain");
  const std::string script = SampleProjectScript(install, CHART_DIALOG_GENERATION_SCRIPT);
  const fs::path project = install.root() / "TarvoWin32/Projects/Mintaprojekt.All";
  SettingsWordPut(project / "Mintaprojekt.Sta", 4064, 1);  // every mounting place
  SettingsWordPut(project / "Mintaprojekt.Sta", 3905, 1);  // devices without placed parts too
  // The data folder's state with its own heights for the point labels (the text
  // attributes at 41) and the symbol designations (at 413).
  std::vector<char> state(955, 0);
  const double terminalHeight = 3.5, designationHeight = 3.25;
  std::memcpy(state.data() + 41 + 36, &terminalHeight, sizeof terminalHeight);
  std::memcpy(state.data() + 413 + 36, &designationHeight, sizeof designationHeight);
  std::memcpy(state.data() + 398, "V8.00", 6);
  std::ofstream(project / "Segbase.Ini", std::ios::binary).write(state.data(), 955);
  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(LogCount(run.log, "[dialog] TervGeneralas"), 1u) << run.log;
  // The header's point labels stand upright beside the symbols, on the table's pages;
  // the row texts and the function texts have heights of their own. A contact's cross
  // reference in a row is a text too, its page standing 5 above its column: a column
  // "11" under its page is no label.
  struct Upright {
    std::string text;
    double x, y, height;
  };
  std::vector<std::string> labels;
  for (const char* page : {"MEZO__1/AramKesz_1.Grf", "MEZO__1/AramKesz_2.Grf", "MEZO__1/AramKesz_3.Grf"}) {
    std::vector<Upright> texts;
    for (const SavedRecord& r : SavedRecords(project / page)) {
      if (r.type != 5 || r.payload.size() < sizeof(TextPayloadHead)) continue;
      TextPayloadHead head;
      std::memcpy(&head, r.payload.data(), sizeof head);
      if (head.angle != 0) continue;
      texts.push_back({std::string(reinterpret_cast<const char*>(r.payload.data()) + sizeof head,
                                   std::min<size_t>(head.count, r.payload.size() - sizeof head)),
                       head.x, head.y, head.height});
    }
    for (const Upright& t : texts) {
      if (t.text != "10" && t.text != "11") continue;
      const bool reference = std::any_of(texts.begin(), texts.end(), [&](const Upright& above) {
        return std::fabs(above.x - t.x) < 0.01 && std::fabs(above.y - t.y - 5) < 0.01;
      });
      if (reference) continue;
      labels.push_back(t.text);
      EXPECT_DOUBLE_EQ(t.height, terminalHeight) << t.text << " at " << t.x << ", " << t.y << " on " << page;
    }
  }
  // F1's, Q1's and Q2's symbols and the earthing switch Q8's one; the current
  // transformers' parts name their points 1S1 to 3S2.
  EXPECT_EQ(labels.size(), 7u) << "two labels of each of the three devices' symbols and the earthing switch's one";
}

// The circuit module's searches and its fitted device list, which read the analysis' work
// files, before and after the analysis phases (the screw points ticked) run over the
// fields from the analysis module's multi-field box. Before, each tells which work file
// of the field is missing (the script checks each text) and opens no dialog; after, each
// opens its dialog over what the analysis wrote into the field's folder: the place
// search lists the field's two occupations and shows the one chosen on its page (the
// field keeps page 2 and place 1), the connection point search lists the junction
// points. The bus wire list and the screw points are written with their titles only,
// their page steps not being built: those searches open on their empty rows.
TEST(PlanAnalysisGeneration, TheCircuitSearchesWorkOnceTheAnalysisHasWrittenTheirFiles) {
  Installation install("VolmarkMain");
  const fs::path project = install.root() / "TarvoWin32/Projects/Mintaprojekt.All";
  for (const char* file : {"Place.Inf", "BusWire.Inf", "FitConnect.Inf", "JunctionList.Inf"})
    ASSERT_FALSE(fs::exists(project / "MEZO__1" / file)) << file << " before the analysis";
  const ProgramOutcome run = install.Run(SampleProjectScript(install, CIRCUIT_SEARCHES_AFTER_ANALYSIS_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  for (const char* fault : {"Segbase ERROR", "LoadLibrary ERROR", "was called before it was installed"})
    EXPECT_EQ(run.log.find(fault), std::string::npos) << fault << run.log;
  // Each search told its missing file (the script's answers check the texts) before the
  // analysis; after it none is told.
  const size_t analysis = run.log.find("[dialog] MultiFieldBox");
  ASSERT_NE(analysis, std::string::npos) << run.log;
  const size_t pageOpened = run.log.find("[dialog] ApplDialogBox768");
  EXPECT_EQ(LogCount(run.log.substr(pageOpened, analysis - pageOpened), "[dialog] VolmarkBox"), 5u) << run.log;
  EXPECT_EQ(LogCount(run.log.substr(analysis), "[dialog] VolmarkBox"), 0u) << run.log;
  // After it, every search opens its dialog, once.
  for (const char* dialog : {"[dialog] SzerhelyKeresBox", "[dialog] KorvezetKeresBox", "[dialog] CsavarKeresBox",
                             "[dialog] AtkotesKeresBox", "[dialog] KeszSzerModBox"}) {
    EXPECT_EQ(LogCount(run.log, dialog), 1u) << dialog << run.log;
    EXPECT_GT(run.log.find(dialog), analysis) << dialog;
  }
  for (const char* file : {"Place.Inf", "BusWire.Inf", "FitConnect.Inf", "JunctionList.Inf"})
    EXPECT_TRUE(fs::exists(project / "MEZO__1" / file)) << file << " after the analysis";
  const std::string state = FileBytes(project / "MEZO__1/Mezo.Sta");
  ASSERT_GE(state.size(), 13u);
  EXPECT_EQ(static_cast<uint8_t>(state[11]) | static_cast<uint8_t>(state[12]) << 8, 2) << "the shown page";
  EXPECT_EQ(static_cast<uint8_t>(state[8]) | static_cast<uint8_t>(state[9]) << 8, 1) << "the chosen place";
}

}  // namespace
