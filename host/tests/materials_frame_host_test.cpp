// The materials module end to end through TarvoWin on the sample project: started from
// the shell's module menu, it puts its menu and toolbar on the main window over the
// field's materials list pages, opens its list editor from its menu, and ends; its list
// editor's processing writes the text list and the CSV, Excel and HTML tables, read by
// independent readers, and its generation command the list pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cp1250.h"
#include "external_tools.h"
#include "golden_png.h"
#include "installation.h"
#include "pdf_printer_setup.h"
#include "sample_project.h"

namespace {

TEST(MaterialsFrame, TheModuleStartsFromTheMenuOpensItsEditorAndEnds) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = install.Run(SampleProjectScript(install, MATERIALS_FRAME_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("LoadLibrary ERROR"), std::string::npos) << run.log;
  ExpectGoldenPng(install.work() / "build/out/materials_started.png", "materials_started.png");
  ExpectGoldenPng(install.work() / "build/out/materials_editor.png", "materials_editor.png");
  // The editor's end wrote the changed list: the second field is taken in with multiplier 1.
  std::ifstream file(install.root() / "TarvoWin32/Data/Anyagok.Lis", std::ios::binary);
  const std::vector<uint8_t> list{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  ASSERT_EQ(list.size(), 2302u);
  constexpr size_t kFieldSelected = 44, kFieldMultiplier = 299;
  EXPECT_EQ(list[kFieldSelected + 0], 1);
  EXPECT_EQ(list[kFieldSelected + 1], 1);
  EXPECT_EQ(list[kFieldMultiplier + 1], 1);
}

// The list editor's place button opens the mounting place's own materials in their dialog
// on the shipped installation, with the shell's texts; the place's device list is titled
// after the shell's place label.
TEST(MaterialsFrame, TheEditorsPlaceButtonOpensThePlacesMaterials) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = install.Run(SampleProjectScript(install, MATERIALS_PLACE_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  ExpectGoldenPng(install.work() / "build/out/materials_place.png", "materials_place.png");
}

// The place materials' cabinet button picks the cabinet in the shipped catalogue picker:
// the new row carries the cabinet's type and its material number from the catalogue, and
// none of the cabinet's views is asked for.
TEST(MaterialsFrame, ThePlacesNewCabinetIsPickedInTheCataloguePicker) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = install.Run(SampleProjectScript(install, MATERIALS_PLACE_CABINET_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("LoadLibrary ERROR"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("[beep]"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("ElemToolDlg"), std::string::npos) << "a list entry asks for no view\n" << run.log;
  ExpectGoldenPng(install.work() / "build/out/materials_place_cabinet.png", "materials_place_cabinet.png");
}

// Without the catalogue picker the cabinet button tells which library is missing and the
// page keeps its list.
TEST(MaterialsFrame, ThePlacesNewCabinetWithoutThePickerIsReported) {
  Installation install("VolmarkMain");
  std::filesystem::remove(install.root() / "TarvoWin32/Volmark/Catpicker.dll");
  const ProgramOutcome run = install.Run(SampleProjectScript(install, MATERIALS_PLACE_NO_PICKER_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
}

std::string TableRead(const std::string& kind, const std::filesystem::path& path, const std::string& extra = "") {
  return RunCommand("/usr/bin/python3 " READ_TABLE_EXPORTS " " + kind + " '" + path.string() + "' " + extra + " 2>&1");
}

TEST(MaterialsFrame, TheEditorsProcessingAndTheGenerationWriteTheListsTheTablesAndThePages) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = install.Run(SampleProjectScript(install, MATERIALS_LISTS_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  const std::filesystem::path data = install.root() / "TarvoWin32/Data";
  // The list file keeps the three fields and the first one's multiplier 2.
  std::ifstream file(data / "Anyagok.Lis", std::ios::binary);
  const std::vector<uint8_t> list{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  ASSERT_EQ(list.size(), 2302u);
  constexpr size_t kFieldSelected = 44, kFieldMultiplier = 299;
  for (size_t f = 0; f < 3; ++f) EXPECT_EQ(list[kFieldSelected + f], 1) << f;
  EXPECT_EQ(list[kFieldMultiplier], 2);
  // The editor's generation button made each field's mounting-place lists from its
  // devices (their catalogue types, the existing transformer too) and, in =J01, the
  // terminal entry of its rails, before the processing runs.
  const std::filesystem::path project = install.root() / "TarvoWin32/Projects/Mintaprojekt.All";
  const struct {
    const char* field;
    std::vector<const char*> types;
  } generated[] = {{"MEZO__1", {"VD4 24.06.16", "NAL 24-06", "REF615", "TPU 40.13", "EK 24", ":Sorkapocs.."}},
                   {"MEZO__2", {"ONAN 630 kVA Dyn5", "BF 80/Q"}},
                   {"MEZO__3", {"Emax E2.2 1000", "AM-72", "Tmax T5 250"}}};
  for (const auto& g : generated) {
    const std::string unit = FileBytes(project / g.field / "Materials.Lis");
    EXPECT_NE(unit.find("TarvoCAD VOLMARK V10.0 Devices Lists file!"), std::string::npos) << g.field;
    for (const char* type : g.types) EXPECT_NE(unit.find(type), std::string::npos) << g.field << " " << type;
  }
  // Every device and terminal type names an entry of the central catalogues: the last run
  // (the HTML table) finds nothing to report.
  const std::string log = FileBytes(project / "AnyagListaNaplo.txt");
  EXPECT_NE(log.find("Talált hibák száma:  0."_cp), std::string::npos) << log;
  // The text list groups per mounting place: each field's place under its field.
  const std::string text = FileBytes(data / "Anyagok.Txt");
  for (const char* place : {"Szer.hely:+J01", "Szer.hely:+T01", "Szer.hely:+N01"})
    EXPECT_NE(text.find(place), std::string::npos) << place << "\n" << text;
  // Every table has one quantity column per mounting place of the three fields, in the
  // fields' order, before the project-wide lists' column and the totals; the option boxes'
  // choices are in each table: the CSV without the maker column and with "," between the
  // fields, the workbook's name column 10 wide (typed as 5), the type caption turned and
  // no borders, the HTML name column 500 wide (typed as 600).
  const std::string csv = TableRead("csv", data / "Anyagok.Csv", "',' '\"'");
  EXPECT_NE(csv.find("Megnevezés|Típus - jellemzők| =J01+J01| =T01+T01| =N01+N01| -"), std::string::npos) << csv;
  const std::string xls = TableRead("xls", data / "Anyagok.Xls");
  EXPECT_NE(xls.find("cell 0 4 1 ' =J01+J01'"), std::string::npos) << xls;
  EXPECT_NE(xls.find("cell 0 6 1 ' =N01+N01'"), std::string::npos) << xls;
  EXPECT_NE(xls.find("width 2 1307\n"), std::string::npos) << xls;
  EXPECT_NE(xls.find("cell 0 2 1 'Megnevezés' Arial 200 700 '@' 2 1 0 0 0 0 0 "), std::string::npos) << xls;
  EXPECT_NE(xls.find("cell 0 3 1 'Típus - jellemzők' Arial 200 700 '@' 2 1 90 "), std::string::npos) << xls;
  const std::string html = TableRead("html", data / "Anyagok.Html");
  EXPECT_NE(html.find("Megnevezés|Típus - jellemzők|=J01 +J01|=T01 +T01|=N01 +N01|"), std::string::npos) << html;
  // The item rows of the devices to be built and of the terminals, by their catalogue
  // numbers, texts and types, with each place's quantity times the field multiplier (2 for
  // =J01) and the row's total; the existing transformer T1 is left out of the estimate.
  // The terminals are WDU 4 all of them, each strip with the five spare ones that its
  // rail's settings add by default: in =J01 the ten of X1 and the seven of X2 (27, times
  // 2), in =T01 the eight of X1 (13), in =N01 the ten of X1 and the four of X3 (24).
  // The circuit pages' devices follow their catalogue items: the voltage transformers
  // T15 and the miniature circuit breaker F15, the push buttons S1 and S2 and the lamps
  // H1 and H2 of =J01 (2 each), =N01's lamp H10, push buttons S10 and S11 and breakers F11
  // and F31, and =T01's thermometer B1.
  // Then the catalogue's unit price of the item and the price of the row's total; the
  // totals row sums the rows' prices: 22,773,292 forints of the fields' devices and the
  // terminals, and 948,640 of the circuit pages' devices, 23,721,932 forints.
  const char* const rows[] = {
      "1|1VCF240616|Vákuum megszakító|VD4 24.06.16, In=630 A, Un=24 kV, Ik=16 kA|2| | | |2|4850000|9700000|",
      "2|NAL2406|Szakaszoló|NAL 24-06, In=630 A, Un=24 kV, Icw=16 kA|2| | | |2|1260000|2520000|",
      "3|EK24-16|Földelőkapcsoló|EK 24, Un=24 kV, Icw=16 kA, Ima=40 kA|2| | | |2|640000|1280000|",
      "4|TPU4013-400|Áramváltó|TPU 40.13, I1/I2=400/5 A, Pontosság=5P20, Teljesítmény=15 VA|2| | | |2|318000|636000|",
      "5|TJC4-20|Feszültségváltó|TJC 4, U1/U2=20000/100 V, Pontosság=0,5, Teljesítmény=30 VA|2| | | |2|412000|824000|",
      "6|E22-1000|Légmegszakító|Emax E2.2 1000, In=1000 A, Un=400 V, Icu=50 kA| | |1| |1|2960000|2960000|",
      "7|T5N250|Kompakt megszakító|Tmax T5 250, In=250 A, Un=400 V, Icu=36 kA| | |1| |1|684000|684000|",
      "8|HBFHAEAGNCA1|Túláramvédelmi relé|REF615, In=1 A, Usegéd=110 V DC, Funkció=50/51|2| | | |2|2380000|4760000|",
      "9|BF80Q|Buchholz relé|BF 80/Q, Érintkezők=2 záró, Un=250 V| |1| | |1|186000|186000|",
      "10|CL-523R|Jelzőlámpa|CL-523, Un=230 V AC, Szín=piros| | |1| |1|3250|3250|",
      "11|AM72-600|Ampermérő|AM-72, Méréshatár=0-600 A, Pontosság=1,5| | |1| |1|9800|9800|",
      "12|M22-DG-X1|Nyomógomb|M22-D, Szín=zöld, Érintkezők=1 záró|2| | | |2|2890|5780|",
      "13|M22-DR-X1|Nyomógomb|M22-D, Szín=piros, Érintkezők=1 záró|2| | | |2|2890|5780|",
      "14|ZB5AA3|Nyomógomb|XB5-AA, Szín=zöld, Érintkezők=1 záró| | |1| |1|3420|3420|",
      "15|ZB5AA4|Nyomógomb|XB5-AA, Szín=piros, Érintkezők=1 záró| | |1| |1|3420|3420|",
      "16|CL-502R-110|Jelzőlámpa, egyenáramú|CL-502 DC, Un=110 V DC, Szín=piros|2| | | |2|3680|7360|",
      "17|CL-502G-110|Jelzőlámpa, egyenáramú|CL-502 DC, Un=110 V DC, Szín=zöld|2| | | |2|3680|7360|",
      "18|S203-C2|Kismegszakító, többpólusú|S203 C2, In=2 A, Un=400 V, Jelleg=C| | |1| |1|7450|7450|",
      "19|S203-B6|Kismegszakító, többpólusú|S203 B6, In=6 A, Un=400 V, Jelleg=B|2| | | |2|7120|14240|",
      "20|S201-C6|Motorvédő kismegszakító|S201 C6, In=6 A, Un=230 V, Jelleg=C| | |1| |1|2080|2080|",
      "21|MTST160-2|Olajhőmérő|MT-ST160, Határértékek=90/105 °C, Érintkezők=2 záró| |1| | |1|64500|64500|",
      "22|SK-WDU4|WDU 4|1020100000|54|13|24| |91|412|37492|"};
  for (const char* row : rows) {
    EXPECT_NE(csv.find(std::string("\n") + row), std::string::npos) << row << "\n" << csv;
    EXPECT_NE(html.find(std::string("row ") + row), std::string::npos) << row << "\n" << html;
  }
  EXPECT_NE(csv.find("\n |Összesen:| | | | | | | | |23721932|"), std::string::npos) << csv;
  EXPECT_NE(html.find("row |Összesen:|23721932|"), std::string::npos) << html;
  for (const std::string& table : {csv, html}) EXPECT_EQ(table.find("ONAN"), std::string::npos) << table;
  EXPECT_EQ(html.find("row 23|"), std::string::npos) << html;
  for (const char* cell : {"cell 1 1 1 '1VCF240616'", "cell 1 4 2 2.0 ", "cell 1 8 2 2.0 ", "cell 9 5 2 1.0 ",
                           "cell 22 1 1 'SK-WDU4'", "cell 22 3 1 '1020100000'", "cell 22 4 2 54.0 ",
                           "cell 22 5 2 13.0 ", "cell 22 6 2 24.0 ", "cell 22 8 2 91.0 ", "cell 1 9 2 4850000.0 ",
                           "cell 1 10 2 9700000.0 ", "cell 22 9 2 412.0 ", "cell 22 10 2 37492.0 ",
                           "cell 23 1 1 'Összesen:'", "cell 23 10 2 23721932.0 "})
    EXPECT_NE(xls.find(cell), std::string::npos) << cell << "\n" << xls;
  const size_t terminals = text.find("SK-WDU4");
  ASSERT_NE(terminals, std::string::npos) << text;
  EXPECT_EQ(text.find("Mennyiség=      54  db"_cp, terminals), text.find("Mennyiség="_cp, terminals)) << text;
  const std::string page = FileBytes(data / "Anyagok.Html");
  EXPECT_NE(page.find("width=\"500\" bgcolor"), std::string::npos);
  EXPECT_EQ(page.find("width=\"600\""), std::string::npos);
  // The list's header names the materials module's own build version.
  EXPECT_NE(page.find("<!--   Modul version: V10.1.230912 -->"), std::string::npos) << page.substr(0, 1200);
  // The generation wrote the list onto the first field's materials list pages from the
  // plan settings' start page on (2 by default); the sample has none of them.
  std::vector<std::string> pages;
  for (const auto& e : std::filesystem::directory_iterator(install.root() / "TarvoWin32/Projects/Mintaprojekt.All/MEZO__1"))
    if (e.path().filename().string().rfind("Material_", 0) == 0) pages.push_back(e.path().filename().string());
  EXPECT_NE(std::find(pages.begin(), pages.end(), "Material_2.Grf"), pages.end()) << ::testing::PrintToString(pages);
}

// The cost lists per facility with the makers and the costs, written by the list
// editor's processing on the sample: the dBASE list read by dbfread has the item rows
// and the grand total of the Excel table read by xlrd (each item's quantity and price
// total), the HTML list parsed by html5lib the same item rows in the same order.
TEST(MaterialsFrame, TheDbaseAndHtmlCostListsHoldTheWorkbooksItems) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = install.Run(SampleProjectScript(install, MATERIALS_COST_LISTS_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  const std::filesystem::path data = install.root() / "TarvoWin32/Data";
  const std::string dbf = FileBytes(data / "Anyagok.Dbf");
  ASSERT_GT(dbf.size(), 385u) << run.log;
  EXPECT_EQ(dbf.back(), '\x1a');
  EXPECT_EQ(static_cast<uint8_t>(dbf[8]) | static_cast<uint8_t>(dbf[9]) << 8, 385);
  EXPECT_EQ(static_cast<uint8_t>(dbf[10]) | static_cast<uint8_t>(dbf[11]) << 8, 230);
  const std::string checked = RunCommand("/usr/bin/python3 " CHECK_COST_LISTS " '" + (data / "Anyagok.Dbf").string() +
                                         "' '" + (data / "Anyagok.Xls").string() + "' '" +
                                         (data / "Anyagok.Html").string() + "' 2>&1");
  EXPECT_NE(checked.find("fields INDENT TEXT MANUFACT QUANTITY FITTQUAN DIMENS COST TIME SUMCOST SUMTIME LEZARO"),
            std::string::npos)
      << checked;
  EXPECT_NE(checked.find("\nitem SK-WDU4 "), std::string::npos) << checked;
  EXPECT_NE(checked.find("\nsame workbook\n"), std::string::npos) << checked;
  EXPECT_NE(checked.find("\nsame html\n"), std::string::npos) << checked;
}

// A cost estimate per field: the text list prices every item with its catalogue price
// and totals each field, and the module's generation command writes it onto the first
// field's list pages with their headings, items and totals.
TEST(MaterialsFrame, TheCostEstimatePerFieldIsWrittenAsTextAndOntoTheListPages) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = install.Run(SampleProjectScript(install, MATERIALS_COST_PAGES_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  // Each field in its order with its items, their catalogue prices and the rows' prices
  // (unit price times quantity), and the field's material total: =J01 the relay, the
  // miniature circuit breaker F15, the lamps H1 and H2, the breaker, the disconnector, the
  // earthing switch, the push buttons S1 and S2, the current and the voltage transformers
  // and 27 x 412 of terminals, 9,891,384; =T01 the thermometer, the Buchholz relay and
  // 13 x 412, 255,856 (the existing transformer left out); =N01 the breakers F11 and F31,
  // the lamp H10, the ammeter, the main and the feeder breaker, the push buttons S10 and
  // S11 and 24 x 412, 3,683,308. The terminals are those of each field's strips with their
  // rails' five spare ones: X1 and X2 (10 + 5 + 7 + 5), X1 (8 + 5), X1 and X3 (10 + 5 +
  // 4 + 5). No mounting times are kept.
  const std::string text = FileBytes(install.root() / "TarvoWin32/Data/Anyagok.Txt");
  const char* const lines[] = {
      "Mezőre gyűjtve",
      "Adatbázis:=J01",
      " HBFHAEAGNCA1",
      "Mennyiség=       1  db",
      "Egységár=      2380000.00     2380000.00",
      " S203-B6",
      "Egységár=         7120.00        7120.00",
      " CL-502R-110",
      "Egységár=         3680.00        3680.00",
      " CL-502G-110",
      "Egységár=         3680.00        3680.00",
      " 1VCF240616",
      "Egységár=      4850000.00     4850000.00",
      " NAL2406",
      "Egységár=      1260000.00     1260000.00",
      " EK24-16",
      "Egységár=       640000.00      640000.00",
      " M22-DG-X1",
      "Egységár=         2890.00        2890.00",
      " M22-DR-X1",
      "Egységár=         2890.00        2890.00",
      " TPU4013-400",
      "Egységár=       318000.00      318000.00",
      " TJC4-20",
      "Egységár=       412000.00      412000.00",
      "Sorozatkapcsok",
      " SK-WDU4",
      "Mennyiség=      27  db",
      "Egységár=          412.00       11124.00",
      "Összesen:      Anyagár=    9891384.00 -   Szer.idő=          0.00 -",
      "Adatbázis:=T01",
      " MTST160-2",
      "Egységár=        64500.00       64500.00",
      " BF80Q",
      "Egységár=       186000.00      186000.00",
      "Sorozatkapcsok",
      " SK-WDU4",
      "Mennyiség=      13  db",
      "Egységár=          412.00        5356.00",
      "Összesen:      Anyagár=     255856.00 -",
      "Adatbázis:=N01",
      " S203-C2",
      "Egységár=         7450.00        7450.00",
      " S201-C6",
      "Egységár=         2080.00        2080.00",
      " CL-523R",
      "Egységár=         3250.00        3250.00",
      " AM72-600",
      "Egységár=         9800.00        9800.00",
      " E22-1000",
      "Egységár=      2960000.00     2960000.00",
      " T5N250",
      "Egységár=       684000.00      684000.00",
      " ZB5AA3",
      "Egységár=         3420.00        3420.00",
      " ZB5AA4",
      "Egységár=         3420.00        3420.00",
      "Sorozatkapcsok",
      " SK-WDU4",
      "Mennyiség=      24  db",
      "Egységár=          412.00        9888.00",
      "Összesen:      Anyagár=    3683308.00 -"};
  size_t at = 0;
  for (const char* line : lines) {
    const size_t found = text.find(cp1250::FromUtf8(line), at);
    ASSERT_NE(found, std::string::npos) << line << " after byte " << at << "\n" << text;
    at = found;
  }
  EXPECT_EQ(text.find("ONAN"), std::string::npos);
  EXPECT_EQ(text.find("db...."), std::string::npos) << "every item has its catalogue unit";
  // The first list page (the plan settings' start page 2), left on the screen: the list's
  // heading and grouping, the common part's group with its zero totals in the first
  // column, =J01's devices and terminals with their quantities, unit prices and prices
  // and its totals in the second, inside the field's title block.
  ExpectGoldenPng(install.work() / "build/out/materials_cost_page.png", "materials_cost_page.png");
}

// The list editor makes the place lists and takes every field in, the module's
// generation command writes the list pages, the start page is printed, the module ends.
constexpr char kGeneratePrintSteps[] =
    "command 32113\n"
    "wait idle\n"
    "answer dialog Generalas wait\n"
    "answer dialog AnyagListaGeneral click 29001 click 1\n"
    "answer dialog MaterilasDialogBox click 29501 click 1623 click 1\n"
    "command 13759\n"
    "wait idle\n"
    "answer dialog TervGeneralas shows 2 \"Bezárás\" click 2\n"
    "answer dialog MaterialGeneralBox click 1623 click 1\n"
    "command 13760\n"
    "wait idle\n"
    "expect log \"TervGeneralas\"\n"
    "command 1010\n"
    "wait idle\n"
    "command 101\n"
    "wait idle\n";

// The plan settings' table form (the project's settings, "TableFormat" 1): the module's
// generation command draws the materials list of the three fields as the specification
// table onto the first field's list pages; the start page printed to the PDF printer and
// read back with pdftotext holds the table's captions, one quantity column per field
// with its designation, and a row per catalogue item with its number, name, type and
// quantities (the field multiplier 1; the terminals are those of each field's strips
// with their rails' five spare ones).
TEST(MaterialsFrame, TheTableFormDrawsTheSpecificationTableOntoTheListPages) {
  Installation install("VolmarkMain");
  A3PdfPrinterSet(install.root() / "TarvoWin32");
  const std::string script = SampleProjectStepsScript(install, "materials_table_pages.script", kGeneratePrintSteps);
  const std::filesystem::path project = install.root() / "TarvoWin32/Projects/Mintaprojekt.All";
  std::ofstream(project / "UserSettings.ini", std::ios::binary | std::ios::app) << "\r\n[MaterialPlans]\r\nTableFormat=1\r\n";
  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  EXPECT_EQ(cp1250::ToUtf8(FileBytes(project / "AnyagListaNaplo.txt")).find("változatában még nem"), std::string::npos);
  const std::vector<std::filesystem::path> pdfs = PrintedPdfs(install);
  ASSERT_EQ(pdfs.size(), 1u) << run.log;
  const std::string text = RunCommand("pdftotext -layout -enc UTF-8 '" + pdfs[0].string() + "' - 2>&1");
  for (const char* caption : {"=J01", "=T01", "=N01", "Megnevezés"})
    EXPECT_NE(text.find(caption), std::string::npos) << caption << "\n" << text;
  for (const char* type : {"VD4 24.06.16", "BF 80/Q", "Emax E2.2 1000", "REF615"})
    EXPECT_NE(text.find(type), std::string::npos) << type << "\n" << text;
  // The terminals' row ends with the quantity of each field and their total.
  const struct {
    const char* type;
    std::vector<std::string> after;
  } rows[] = {{"WDU 4", {"27", "13", "24", "64"}}};
  for (const auto& row : rows) {
    const size_t at = text.find(row.type);
    ASSERT_NE(at, std::string::npos) << row.type << "\n" << text;
    const size_t end = text.find('\n', at);
    std::istringstream rest(text.substr(at + std::strlen(row.type), end - at - std::strlen(row.type)));
    std::vector<std::string> words;
    for (std::string w; rest >> w;) words.push_back(w);
    ASSERT_GE(words.size(), row.after.size()) << row.type << "\n" << text;
    EXPECT_TRUE(std::equal(row.after.rbegin(), row.after.rend(), words.rbegin())) << row.type << "\n" << text;
  }
}

// Under the GOST standard of the main ini file the module's generation command draws the
// list pages as the Russian specification table: printed page by page and read back with
// pdftotext, the start page holds the header's column numbers and the field's heading;
// the place heading and each group title start a page of their own, and the items are
// numbered rows with their catalogue types, codes, units and quantities.
TEST(MaterialsFrame, UnderTheGostStandardTheListPagesAreTheRussianSpecification) {
  Installation install("VolmarkMain");
  A3PdfPrinterSet(install.root() / "TarvoWin32");
  const std::filesystem::path ini = install.root() / "TarvoWin32/Q_win.ini";
  std::string settings = FileBytes(ini);
  const size_t system = settings.find("[system]\r\n");
  ASSERT_NE(system, std::string::npos);
  settings.insert(system + 10, "Standard=GOST\r\n");
  std::ofstream(ini, std::ios::binary | std::ios::trunc) << settings;
  // The generation and the start page's print, then each further page of the list (pages
  // 2 to 13) printed before the end.
  const std::string close = "command 101\nwait idle\n";
  std::string steps = kGeneratePrintSteps;
  ASSERT_EQ(steps.substr(steps.size() - close.size()), close);
  steps.resize(steps.size() - close.size());
  constexpr int kPagesPrinted = 12;
  for (int page = 1; page < kPagesPrinted; ++page) steps += "command 13005\nwait idle\ncommand 1010\nwait idle\n";
  steps += close;
  const ProgramOutcome run = install.Run(SampleProjectStepsScript(install, "materials_gost_pages.script", steps));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  // Each print's file is named after its page: they are taken in the order written.
  std::vector<std::filesystem::path> pdfs = PrintedPdfs(install);
  std::sort(pdfs.begin(), pdfs.end(), [](const auto& a, const auto& b) {
    return std::filesystem::last_write_time(a) < std::filesystem::last_write_time(b);
  });
  ASSERT_EQ(pdfs.size(), static_cast<size_t>(kPagesPrinted)) << run.log;
  const auto pageText = [](const std::filesystem::path& pdf) {
    return RunCommand("pdftotext -layout -enc UTF-8 '" + pdf.string() + "' - 2>&1");
  };
  const std::string start = pageText(pdfs[0]);
  EXPECT_NE(start.find("Adatbázis: =J01"), std::string::npos) << start;
  EXPECT_EQ(start.find("Szer.hely: +J01"), std::string::npos) << "the place heading starts a page\n" << start;
  std::string text;
  for (const std::filesystem::path& pdf : pdfs) text += pageText(pdf);
  const auto wordsOf = [&](const std::string& what) {
    std::vector<std::string> words;
    const size_t at = text.find(what);
    if (at == std::string::npos) return words;
    const size_t start = text.rfind('\n', at) + 1;
    std::istringstream line(text.substr(start, text.find('\n', at) - start));
    for (std::string w; line >> w;) words.push_back(w);
    return words;
  };
  EXPECT_EQ(wordsOf("  1      "), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9"})) << text;
  EXPECT_NE(text.find("Szer.hely: +J01"), std::string::npos) << text;
  // Each item's row: its position, its catalogue name and attributes, type, code, unit,
  // quantity and, without a unit mass, "-".
  const struct {
    const char* code;
    const char* type;
    const char* quantity;
  } rows[] = {{"HBFHAEAGNCA1", "REF615", "1"}, {"1VCF240616", "VD4", "1"}, {"SK-WDU4", "1020100000", "27"},
              {"BF80Q", "BF", "1"}};
  for (const auto& row : rows) {
    const std::vector<std::string> words = wordsOf(row.code);
    ASSERT_GE(words.size(), 6u) << row.code << "\n" << text;
    EXPECT_GT(std::atoi(words.front().c_str()), 0) << row.code;
    EXPECT_NE(std::find(words.begin(), words.end(), row.type), words.end()) << row.code;
    EXPECT_EQ(std::vector<std::string>(words.end() - 3, words.end()),
              (std::vector<std::string>{"db", row.quantity, "-"}))
        << row.code << "\n" << text;
  }
}

// The terminal strip X2 of +J01 worked on in the cabinet layout module's strip editor
// (its check puts the end brackets and the end plate on the strip and the rail TS 35
// under it), then the materials module's list editor makes the mounting places' lists:
// the place's terminal list carries the accessories after its terminals, each once, and
// the generation's log counts them under the place. The list processed as text prices
// them under =J01's terminals: the end plate once, the end bracket at both ends of the
// strip, the rail by its length; the other fields' strips, which nobody touched, carry
// no accessory.
TEST(MaterialsFrame, TheStripsAccessoriesAreCollectedIntoThePlacesTerminalList) {
  Installation install("VolmarkMain");
  const std::string generation =
      "command 32113\n"
      "wait idle\n"
      "answer dialog Generalas wait\n"
      "answer dialog AnyagListaGeneral click 29001 click 1\n"
      "answer dialog MaterilasDialogBox click 29501 click 1623 click 1\n"
      "command 13759\n"
      "wait idle\n"
      "command 101\n"
      "wait idle\n";
  const std::string strip = FileBytes(std::filesystem::path(LAYOUT_STRIP_EDITOR_X2_STEPS_SCRIPT));
  const ProgramOutcome run =
      install.Run(SampleProjectStepsScript(install, "materials_accessories.script", strip + generation));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("[dialog] WeidmullerMainBox"), std::string::npos) << run.log;
  const std::filesystem::path project = install.root() / "TarvoWin32/Projects/Mintaprojekt.All";
  const std::string log = FileBytes(project / "AnyagListaNaplo.txt");
  EXPECT_NE(log.find("-Sorkapocs tartozék: +J01, (20 kV cella), +3. db......\r\n"_cp), std::string::npos) << log;
  EXPECT_EQ(log.find("tartozék: +T01"_cp), std::string::npos) << log;
  EXPECT_EQ(log.find("tartozék: +N01"_cp), std::string::npos) << log;
  // The end plate's, the end bracket's and the rail's order numbers, each once, after the
  // terminals; the makers' terminal entry.
  const std::string list = FileBytes(project / "MEZO__1/Materials.Lis");
  const size_t terminals = list.find("WDU 4");
  ASSERT_NE(terminals, std::string::npos);
  for (const char* article : {"1050000000", "1061200000", "0514500000"}) {
    const size_t at = list.find(article);
    EXPECT_GT(at, terminals) << article;
    EXPECT_EQ(list.find(article, at + 1), std::string::npos) << article;
  }
  for (const char* field : {"MEZO__2", "MEZO__3"})
    EXPECT_EQ(FileBytes(project / field / "Materials.Lis").find("1050000000"), std::string::npos) << field;

  const std::string processing =
      "command 32113\n"
      "wait idle\n"
      "answer dialog Feldolgozas wait\n"
      "answer dialog AnyagListaFeldolgoz click 32122 click 32119 click 1\n"
      "answer dialog MaterilasDialogBox click 29501 click 1624 click 1\n"
      "command 13759\n"
      "wait idle\n"
      "command 101\n"
      "wait idle\n";
  // The next run opens the project as the designer left it.
  const ProgramOutcome processed = SampleProjectStepsRun(install, "materials_accessories_text.script", processing);
  ASSERT_EQ(processed.exitCode, 0) << processed.log;
  const std::string text = FileBytes(install.root() / "TarvoWin32/Data/Anyagok.Txt");
  const char* const lines[] = {"Szer.hely:+J01", "Sorozatkapcsok", " SK-WDU4",      "Mennyiség=      27  db",
                               " SK-WAP2.5-10",  "Mennyiség=       1  db", " SK-WEW35", "Mennyiség=       2  db",
                               " SK-TS35",       "Mennyiség=       9  db", "Szer.hely:+T01"};
  size_t at = 0;
  for (const char* line : lines) {
    const size_t found = text.find(cp1250::FromUtf8(line), at);
    ASSERT_NE(found, std::string::npos) << line << " after byte " << at << "\n" << cp1250::ToUtf8(text);
    at = found;
  }
  EXPECT_EQ(text.find("SK-WAP2.5-10", at), std::string::npos) << "no accessory in =T01 and =N01";
}

}  // namespace
