// The cover page module end to end through TarvoWin on the sample project: field =H01's
// cover page opened from the project tree starts the module; a command of a feature
// this build does not have is answered with the module's message, a Planwise command
// only beeps outside the Planwise edition, the main apparatus table opens its dialog; the
// page is stored and the module ends. A symbol placed from the menu is entered as a
// device's element and stored with the page. In
// the Planwise edition every entry of the "ModulMenuIEC" menu is sent to the running
// module in turn: each opens its dialog or waits for its points, and none is refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <cstring>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "cover_page_j01_steps.h"
#include "cp1250.h"
#include "drawing_records.h"
#include "golden_png.h"
#include "installation.h"
#include "pdf_printer_setup.h"
#include "resource_menus.h"
#include "sample_job_pdf.h"
#include "sample_project.h"

namespace {

namespace fs = std::filesystem;

const fs::path kCoverPage = "TarvoWin32/Projects/Mintaprojekt.All/MEZO__1/AramElso_1.Grf";

// The command ids of one menu of the module's resource script.
std::set<int> MenuCommands(const std::string& menu) { return ResourceMenuCommands(FRONTLEAF_MENUS, menu); }

// A run of the frame script's opening of the page (up to its first picture) followed by
// `steps` and the module's end, written into the installation's steps folder as `name`;
// its outcome. `before` runs on the opened sample before the page is opened.
ProgramOutcome RunAfterThePagesOpening(Installation& install, const std::string& name, const std::string& steps,
                                       std::vector<std::string> screen = {}, const std::string& before = "") {
  std::ifstream head(COVER_PAGE_FRAME_SCRIPT);
  std::string line, opening = before;
  while (std::getline(head, line) && line.rfind("save png", 0) != 0) opening += line + "\n";
  fs::create_directories(install.work() / "steps");
  const fs::path script = install.work() / "steps" / name;
  std::ofstream(script) << opening << steps << "command 101\nwait idle\n";
  screen.insert(screen.end(), {"--script", SampleProjectScript(install, script.string())});
  return install.RunArgs(screen);
}

size_t Count(const std::string& log, const std::string& what) {
  size_t n = 0;
  for (size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) ++n;
  return n;
}

TEST(CoverPageFrame, TheCoverPageOpensInTheModuleAndIsStored) {
  Installation install("VolmarkMain");
  // Outside the Planwise edition, which the shipped configuration switches on.
  install.MainIniSet("SpecSystem", "*");
  const fs::path stored = install.root() / kCoverPage;
  const std::string script = SampleProjectScript(install, COVER_PAGE_FRAME_SCRIPT);
  const fs::path fieldState = install.root() / "TarvoWin32/Projects/Mintaprojekt.All/MEZO__1/Mezo.Sta";
  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("LoadLibrary ERROR"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  // The page in the module with its tool bars; the main apparatus table; the Planwise
  // command's beep without Planwise.
  ExpectGoldenPng(install.work() / "build/out/cover_page_started.png", "cover_page_started.png");
  ExpectGoldenPng(install.work() / "build/out/cover_page_main_apparatus.png", "cover_page_main_apparatus.png");
  EXPECT_EQ(Count(run.log, "[beep]"), 1u) << run.log;
  EXPECT_TRUE(fs::exists(stored)) << run.log;
  // The field's state, saved as the module closed the project: the cover page kind, its
  // page 1 current and remembered as the field's cover page.
  std::ifstream file(fieldState, std::ios::binary);
  std::string state((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  ASSERT_EQ(state.size(), 55u);
  EXPECT_EQ(state[7], 1);
  EXPECT_EQ(static_cast<uint8_t>(state[11]) | static_cast<uint8_t>(state[12]) << 8, 1);
  EXPECT_EQ(static_cast<uint8_t>(state[13]) | static_cast<uint8_t>(state[14]) << 8, 1);
}

TEST(CoverPageFrame, EveryEntryOfThePlanwiseMenuReachesTheRunningModule) {
  const std::set<int> ids = MenuCommands("ModulMenuIEC");
  ASSERT_GT(ids.size(), 50u);
  EXPECT_GT(ids.size(), MenuCommands("ModulMenu").size());
  // Not sent: the module's end, a new page and the prints, which the frame's own tests
  // cover. The text jobs and the help are sent too (their dialogs end unanswered here);
  // the run below answers them.
  const std::set<int> skipped = {101, 1001, 1010, 13801};
  std::string steps;
  int sent = 0;
  for (int id : ids) {
    if (skipped.count(id)) continue;
    steps += "command " + std::to_string(id) + "\nwait idle\n";
    ++sent;
  }
  Installation install("VolmarkMain");
  install.MainIniSet("SpecSystem", "PLANWISE");
  const ProgramOutcome run = RunAfterThePagesOpening(
      install, "cover_page_menu.script", "save png main build/out/cover_page_planwise.png\n" + steps);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("LoadLibrary ERROR"), std::string::npos) << run.log;
  EXPECT_GT(sent, 45);
  ExpectGoldenPng(install.work() / "build/out/cover_page_planwise.png", "cover_page_planwise.png");
  // No entry is refused: none of the texts with which a command would say that it is
  // not available in this build appears in the log.
  for (const char* text : {"not in this version", "ebben a változatban", "nem érhető el", "még nem", "még nincs"})
    EXPECT_EQ(run.log.find(text), std::string::npos) << text << "\n" << run.log;
  // The sample's opening box only; the area copy, the area refresh and the operation
  // table open their dialogs:
  // the Planwise entries among them ran, none was refused. The function wire
  // list and the wire drawing open their dialogs; the wire change, wire delete, page
  // connect, navigation and logic element modify and delete commands wait for their points. The GOOSE place,
  // modify and delete commands, the point symbol and the Planwise element's new, modify
  // and delete commands wait for their point instead, the GOOSE list opens, and the symbol
  // placement opens the catalogue's choice, as the symbol tool does; the single-line
  // tables and texts open their dialogs, the field frame and field line the field
  // selection, the bus-wire line the bus-wire choice, the line, the bus-wire change and
  // the block move wait for their points; the logic editor's entry opens its gate
  // palette, the logical-node table and the element list their dialogs.
  EXPECT_EQ(Count(run.log, "VolmarkBox"), 1u) << run.log;
  EXPECT_EQ(Count(run.log, "[dialog] IEC_61850_Blokk_Box "), 1u) << run.log;
  EXPECT_EQ(Count(run.log, "[dialog] IEC_61850_Blokk_Refresh_Box "), 1u) << run.log;
  EXPECT_EQ(Count(run.log, "[dialog] IEC_61850_Wire_Table "), 1u) << run.log;
  EXPECT_EQ(Count(run.log, "[dialog] IEC_61850_Wire_List_Box "), 1u) << run.log;
  EXPECT_EQ(Count(run.log, "[dialog] IEC_61850_Wire_Select_Box "), 1u) << run.log;
  EXPECT_EQ(Count(run.log, "[dialog] IEC_61850_Goose_List_Box "), 1u) << run.log;
  EXPECT_EQ(Count(run.log, "IEC_61850_Table "), 1u) << run.log;
  EXPECT_GE(Count(run.log, "MonolineasListaBox"), 1u) << run.log;
  for (const char* box : {"VezetekBelyegBox", "SzerBelyegBox", "KorvezetekBelyegBox", "SetTextStringBox",
                          "MezoKijelolBox", "KorvezetekValasztBox"})
    EXPECT_GE(Count(run.log, box), 1u) << box << "\n" << run.log;
  EXPECT_EQ(Count(run.log, "[dialog] BooleanDialogBox"), 1u) << run.log;
  EXPECT_EQ(Count(run.log, "SzimbolSelectBox"), 2u) << run.log;
  EXPECT_EQ(Count(run.log, "MainAparatBox "), 1u) << run.log;
  EXPECT_EQ(Count(run.log, "AboutBox"), 1u) << run.log;
  EXPECT_EQ(Count(run.log, "TervListaModBox"), 1u) << run.log;
}

// The live texts of a stored page, in the system's code page.
std::vector<std::string> PageTexts(const fs::path& page) {
  std::vector<std::string> texts;
  for (const SavedRecord& r : SavedRecords(page)) {
    if (r.type != REC_TEXT || !r.live || r.payload.size() < sizeof(TextPayloadHead)) continue;
    const size_t count = std::min<size_t>(r.payload[0], r.payload.size() - sizeof(TextPayloadHead));
    texts.emplace_back(r.payload.begin() + sizeof(TextPayloadHead), r.payload.begin() + sizeof(TextPayloadHead) + count);
  }
  return texts;
}

// The Planwise menu's text jobs over the cover pages of =J01, answered as a designer
// answers them: the search lists the pages' texts, narrowed to "Q1", and shows the one
// found; the replace turns "20 kV betáp" into "20 kV betáplálás" on the stored page; the
// translation, switched off in the sample, asks to be switched on and opens its settings;
// the help entry opens the Planwise cover page help. None is refused.
TEST(CoverPageFrame, TheMenusTextJobsRunOnTheCoverPagesAndItsHelpOpens) {
  Installation install("VolmarkMain");
  install.MainIniSet("SpecSystem", "PLANWISE");
  const std::string before = "20 kV betáp"_cp.c_str(), after = "20 kV betáplálás"_cp.c_str();
  const ProgramOutcome run = RunAfterThePagesOpening(
      install, "cover_page_text_jobs.script",
      "answer dialog AllPageTextResearch wait\n"
      "answer dialog TextSearchBox-A rows 32015 10 set 16001 \"Q1\" rows 32015 1 select 32015 0 click 1\n"
      "command 656\nwait idle\n"
      "answer dialog TextReplaceBox-A rows 32015 10 set 16001 \"20 kV betáp\" set 16004 \"20 kV betáplálás\" click 1\n"
      "answer dialog QuestionForTextReaplacingBox click 1\n"
      "command 655\nwait idle\n"
      "answer dialog TranslationSetUpBox click 2\n"
      "command 657\nwait idle\n"
      "command 103\nwait idle\n");
  ASSERT_EQ(run.exitCode, 0) << run.log;
  for (const char* text : {"not in this version", "ebben a változatban", "nem érhető el", "még nem", "még nincs"})
    EXPECT_EQ(run.log.find(text), std::string::npos) << text << "\n" << run.log;
  EXPECT_EQ(Count(run.log, "[dialog] AllPageTextResearch "), 3u) << "two collections and the replace\n" << run.log;
  EXPECT_EQ(Count(run.log, "[dialog] TextSearchBox-A Szövegkeresés a teljes lapon:  -> 1"), 1u) << run.log;
  EXPECT_EQ(Count(run.log, "[dialog] TextReplaceBox-A Szövegcsere a teljes lapon:  -> 1"), 1u) << run.log;
  EXPECT_EQ(Count(run.log, "[dialog] QuestionForTextReaplacingBox "), 1u) << run.log;
  const std::vector<std::string> texts = PageTexts(install.root() / kCoverPage);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), after), 1) << run.log;
  EXPECT_EQ(std::count(texts.begin(), texts.end(), before), 0) << run.log;
  EXPECT_EQ(Count(run.log, "A szövegek fordítása ki van kapcsolva"), 1u) << run.log;
  EXPECT_EQ(Count(run.log, "[dialog] TranslationSetUpBox "), 1u) << run.log;
  EXPECT_EQ(Count(run.log, "help C:\\TarvoWin32\\Help\\Baylogic-CoverPage.chm"), 1u) << run.log;
}

// The Planwise edition's tool bars of the module as it puts them on the main window, in
// order, 0 for the gap between two buttons or two bars: the pages, the Planwise elements,
// the function wires and the texts.
constexpr int kPlanwiseToolStrip[] = {13003, 13004, 13005, 1003,  0,     13601, 13602, 13603, 13604, 0,
                                      14632, 14633, 14634, 0,     14645, 14646, 14647, 14648, 0,     14625,
                                      14626, 0,     14628, 14629, 14630, 14639, 14631, 14627, 0,     14640,
                                      14641, 14642, 0,     14652, 14653, 14654, 0,     13008, 13009, 13010,
                                      0,     654,   655,   656,   657};

// Each button of the module's tool bars pressed on the sample as a designer presses it: a
// click on its place in the strip right of the layer box (buttons 24 pixels wide, gaps 8).
// The strip ends 1122 pixels from the window's left edge, so it is pressed on a designer's
// 1280 x 1024 screen, where the main window has room for every button (on the 1024
// pixels wide screen of the other runs the last five lie outside the window). None is
// refused; those that open a dialog open it once. The translation buttons are grey while
// the translation is off, as the sample has it: it is switched on for the project from
// the settings module's panel (15009) before the page is opened, so that the module,
// which takes the project's translation settings as it opens the project, starts with
// both buttons usable. The menu's all-page translation runs first, then the buttons.
TEST(CoverPageFrame, EveryButtonOfThePlanwiseToolBarsReachesTheRunningModule) {
  constexpr int kStripStart = 186, kButton = 24, kGap = 8, kRow = 13;
  const std::string translationOn =
      "answer dialog TranslationSetUpBox click 4201 click 1\n"
      "answer box \"megváltozott\" no\n"
      "answer dialog ApplDialogBox click 15009 click 1\n"
      "command 32101\nwait idle\n";
  std::string steps =
      "answer dialog AllPageTextResearch wait\n"
      "answer dialog TextSearchBox-A rows 32015 10 click 2\n"
      "answer dialog TextReplaceBox-A rows 32015 10 click 2\n"
      "answer dialog TranslationBox click 2\n"
      "command 657\nwait idle\n";
  int x = kStripStart, pressed = 0;
  for (int id : kPlanwiseToolStrip) {
    if (id == 0) {
      x += kGap;
      continue;
    }
    steps += "mouse click left " + std::to_string(x + kButton / 2) + " " + std::to_string(kRow) + " child\nwait idle\n";
    x += kButton;
    ++pressed;
  }
  ASSERT_EQ(pressed, 36);
  ASSERT_LT(x, 1280 - 8) << "the strip inside the main window";
  Installation install("VolmarkMain");
  install.MainIniSet("SpecSystem", "PLANWISE");
  const ProgramOutcome run = RunAfterThePagesOpening(install, "cover_page_tool_bars.script", steps,
                                                     {"--width", "1280", "--height", "1024"}, translationOn);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("LoadLibrary ERROR"), std::string::npos) << run.log;
  // What the module logged, after the settings panel has closed (its warning that the
  // uniform font "még nem" was on belongs to the switch).
  const size_t panel = run.log.find("[dialog] ApplDialogBox ");
  ASSERT_NE(panel, std::string::npos) << run.log;
  const std::string moduleLog = run.log.substr(panel);
  for (const char* text : {"not in this version", "ebben a változatban", "nem érhető el", "még nem", "még nincs"})
    EXPECT_EQ(moduleLog.find(text), std::string::npos) << text << "\n" << run.log;
  EXPECT_EQ(Count(run.log, "VolmarkBox"), 1u) << "only the sample's opening box\n" << run.log;
  // The buttons' own dialogs: the area copy and refresh, the GOOSE list, the function wire
  // list, the logic editor's gate palette, the contents box, and the text search and
  // replace over all pages.
  for (const char* box : {"[dialog] IEC_61850_Blokk_Box ", "[dialog] IEC_61850_Blokk_Refresh_Box ",
                          "[dialog] IEC_61850_Goose_List_Box ", "[dialog] IEC_61850_Wire_List_Box ",
                          "[dialog] BooleanDialogBox", "[dialog] TartalomBox ", "[dialog] TextSearchBox-A ",
                          "[dialog] TextReplaceBox-A "})
    EXPECT_EQ(Count(run.log, box), 1u) << box << "\n" << run.log;
  // The translation switched on once, for the project; then the all-page translation of
  // the menu and of its button, and the button's translation of the page's texts.
  EXPECT_EQ(Count(run.log, "[dialog] TranslationSetUpBox "), 1u) << run.log;
  EXPECT_EQ(Count(run.log, "A szövegek fordítása ki van kapcsolva"), 0u) << run.log;
  EXPECT_EQ(Count(run.log, "[dialog] TranslationBox Szövegek fordítása"), 2u) << "the menu's and the button's\n" << run.log;
  EXPECT_EQ(Count(run.log, "[dialog] TranslationBox Rajzi szövegek fordítása"), 1u) << run.log;
  EXPECT_GE(Count(run.log, "SzimbolSelectBox"), 1u) << "the symbol buttons open the catalogue's choice\n" << run.log;
}

// The sample opened in the edition named and the fixture's steps run on it; no library
// or database failed on the way.
ProgramOutcome CoverPageRun(Installation& install, const char* edition, const char* fixture) {
  install.MainIniSet("SpecSystem", edition);
  ProgramOutcome run = install.Run(SampleProjectScript(install, fixture));
  EXPECT_EQ(run.log.find("LoadLibrary ERROR"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  return run;
}

// The symbol placement of the menu on the cover page: the catalogue's first single-line
// symbol, handed on at its point to the element entry, becomes device F1's element with
// its label from template A, and is stored with the page; the modify command finds it
// at its point and places it again mirrored, the delete command finds nothing elsewhere.
TEST(CoverPageFrame, ASymbolPlacedFromTheMenuBecomesTheDevicesElement) {
  Installation install("VolmarkMain");
  // Outside the Planwise edition, which the shipped configuration switches on.
  const ProgramOutcome run = CoverPageRun(install, "*", COVER_PAGE_ELEMENT_SCRIPT);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(Count(run.log, "MonolineasMegadBox"), 1u) << run.log;
  EXPECT_EQ(Count(run.log, "MonolineStandardBox"), 2u) << run.log;
  // The modify command opens the element modify dialog on the device's symbol; the
  // delete command beeps where nothing stands.
  EXPECT_EQ(Count(run.log, "MonolineasModositBox"), 1u) << run.log;
  EXPECT_EQ(Count(run.log, "[beep]"), 1u) << run.log;
  ExpectGoldenPng(install.work() / "build/out/cover_page_element_entry.png", "cover_page_element_entry.png");
  ExpectGoldenPng(install.work() / "build/out/cover_page_element.png", "cover_page_element.png");
  ExpectGoldenPng(install.work() / "build/out/cover_page_element_modify.png", "cover_page_element_modify.png");
  ExpectGoldenPng(install.work() / "build/out/cover_page_element_mirrored.png", "cover_page_element_mirrored.png");
  // The template kept, and the page stored with the device's element group.
  EXPECT_TRUE(fs::exists(install.root() / "TarvoWin32/UserSettings/MonolineSablon.Sta")) << run.log;
  EXPECT_NE(FileBytes(install.root() / kCoverPage).find("SingleLinePlace_V10.1"), std::string::npos) << run.log;
}

// F1's element placed as in the run above; then, on the cover page opened again, the
// cursor rests on it as a designer's does: the module's element tool window opens beside
// it, titled for a device's symbol, with the element's information listing (F1, its
// field and mounting place as the sample has them, "=J01+J01", type REF615, its nominal
// data and symbol) and its geometry list (the element's point). The golden picture holds
// the rows' texts.
TEST(CoverPageFrame, TheCursorRestingOnF1sElementOpensItsToolWindowWithItsListing) {
  Installation install("VolmarkMain");
  const ProgramOutcome placed = CoverPageRun(install, "*", COVER_PAGE_ELEMENT_SCRIPT);
  ASSERT_EQ(placed.exitCode, 0) << placed.log;
  const std::string rest =
      "answer box \"Menti\" no\n"
      "command 8802\nwait idle\n"
      "window \"A létesítmény valamennyi tervlapja\" select 8001 2 select 1651 0 click 7\nwait idle\n"
      "mouse move 100.0 130.0 drawing\n"
      "mouse move 122.6 150.0 drawing\n"
      "sleep 1500\nwait idle\nsleep 1000\nwait idle\n"
      "expect log \"ElemToolDlg\"\n"
      "save png \"Készülék...:\" build/out/cover_page_element_tool.png\n"
      "key escape\nwait idle\n"
      "command 101\nwait idle\n";
  const ProgramOutcome run = SampleProjectStepsRun(install, "cover_page_element_tool.script", rest);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  EXPECT_EQ(Count(run.log, "ElemToolDlg"), 1u) << run.log;
  ExpectGoldenPng(install.work() / "build/out/cover_page_element_tool.png", "cover_page_element_tool.png");
}

// What the sqlite3 program answers on the database.
std::string Sql(const fs::path& database, const std::string& query) {
  return SampleJobCommandOutput("sqlite3 '" + database.string() + "' \"" + query + "\" 2>&1");
}

// The Planwise edition on the sample: the IEC 61850 device tree of the IEC menu gets a
// data set and a GOOSE control block on F1's LLN0 and two subscribing logical devices;
// the place command builds the message in the GOOSE creation box and places it. The
// page is stored, closed and opened again, printed through Leafprint on the PDF printer
// (A3 landscape) and exported as DXF. The project database, the PDF and the DXF are read
// back by programs of their own.
TEST(CoverPageFrame, AGooseMessageBuiltInTheDeviceTreeIsPlacedStoredAndDrawnAgain) {
  Installation install("VolmarkMain");
  install.MainIniSet("SpecSystem", "PLANWISE");
  A3PdfPrinterSet(install.root() / "TarvoWin32");
  const ProgramOutcome run = install.Run(SampleProjectScript(install, COVER_PAGE_GOOSE_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("LoadLibrary ERROR"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("Leafprint.dll"), std::string::npos) << run.log;
  EXPECT_EQ(Count(run.log, "AssingInputForGooseDataBox"), 1u) << run.log;
  EXPECT_EQ(Count(run.log, "[message box]"), 0u) << run.log;

  // The objects made in the tree, the published attribute and its two inputs with
  // their positions on page 1 of field 1: the inputs 160 units below the publisher,
  // side by side.
  const fs::path db = install.root() / "TarvoWin32/Projects/Mintaprojekt.All/Mintaprojekt.sqlite";
  EXPECT_EQ(Sql(db, "SELECT NAME, DESCRIPTION, LNID FROM IEC61850_DATASET WHERE ID=2"), "DS_Meres|Mért értékek|1\n");
  EXPECT_EQ(Sql(db, "SELECT NAME, LNID, DSID FROM IEC61850_GOCB WHERE ID=2"), "GCB_Meres|1|2\n");
  EXPECT_EQ(Sql(db, "SELECT DATAATTRIBID, DATASETID, DATAID FROM IEC61850_DTSET_ASSIGN"), "1|2|1\n");
  EXPECT_EQ(Sql(db, "SELECT L.NAME, N.ID FROM IEC61850_LDEVICE L JOIN IEC61850_LNODE N ON N.LDID=L.ID "
                    "WHERE N.LN_GRP_TYPE='LLN0' AND L.ID>1 ORDER BY L.ID"),
            "LD1|5\nLD2|7\n");
  EXPECT_EQ(Sql(db, "SELECT DATAATTRIBID, GOCBID, PLANTYPE, POS_FIELD, POS_PAGE, ROUND(POS_X), ROUND(POS_Y) "
                    "FROM IEC61850_DTATTRIB_GOCB_ASSIGN"),
            "1|2|CURRENT-COVER|1|1|30.0|200.0\n");
  EXPECT_EQ(Sql(db, "SELECT LN0ID, GOCBID, DATAATTRIBID, PLANTYPE, POS_FIELD, POS_PAGE, ROUND(POS_X), ROUND(POS_Y) "
                    "FROM IEC61850_INPUT ORDER BY LN0ID"),
            "5|2|1|CURRENT-COVER|1|1|30.0|40.0\n7|2|1|CURRENT-COVER|1|1|75.0|40.0\n");
  EXPECT_EQ(Sql(db, "PRAGMA integrity_check; PRAGMA foreign_key_check;"), "ok\n");

  // The page stored with the items of its GOOSE elements, and drawn from them again; the
  // module started afresh (its library left the process at its end, though it wrote to
  // the project database), so the page's first view is the whole sheet again.
  const std::string page = FileBytes(install.root() / kCoverPage);
  for (const char* item : {"Goose-V8.50", "Input-V8.50", "DataBus-V8.50"})
    EXPECT_NE(page.find(item), std::string::npos) << item;
  ExpectGoldenPng(install.work() / "build/out/cover_page_goose.png", "cover_page_goose.png");

  const std::vector<fs::path> pdfs = PrintedPdfs(install);
  ASSERT_EQ(pdfs.size(), 1u) << run.log;
  const std::string info = SampleJobCommandOutput("pdfinfo '" + pdfs[0].string() + "' 2>&1");
  EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
  EXPECT_NE(info.find("1190.55 x 841.89 pts (A3)"), std::string::npos) << info;

  const fs::path dxf = install.root() / "TarvoWin32/TarvoWin.Dxf";
  ASSERT_TRUE(fs::exists(dxf)) << run.log;
  const std::string audit = SampleJobCommandOutput("/usr/bin/python3 '" CHECK_DXF "' '" + dxf.string() + "' 2>&1");
  EXPECT_NE(audit.find("errors 0"), std::string::npos) << audit;
  EXPECT_NE(audit.find("entity POLYLINE"), std::string::npos) << audit;
}

// The placed GOOSE message of the sample's first field in the GOOSE list (14648); the
// input of the second subscriber deleted at its entry with 14647: its element leaves the
// page and its Input row loses its cover page position, the first subscriber's keeps
// its own. F1's IED library is written from the device tree box and read back by
// xmllint; the page is stored, closed, opened again and printed.
// The inputs named by their subscribing logical device, not by row numbers the sample
// may change.
constexpr const char* kInputsBySubscriber =
    "FROM IEC61850_INPUT I JOIN IEC61850_LNODE N ON N.ID=I.LN0ID JOIN IEC61850_LDEVICE D ON D.ID=N.LDID "
    "ORDER BY D.NAME";

// F1's logical nodes as the project database holds them, each "logical device|node|id".
constexpr const char* kF1Nodes =
    "SELECT D.NAME, N.NAME, N.ID FROM IEC61850_LNODE N JOIN IEC61850_LDEVICE D ON D.ID=N.LDID WHERE N.STATE=1 "
    "ORDER BY D.NAME, N.NAME";

// F1's IED library, written from the device tree box, read back through the same box's
// replace button as a designer does: the library's file chosen in the open dialog, and
// the device's logical nodes made again from it. The library names an instance of a
// class as the reader names it ("PTOC_1"), so the node the sample calls "PTOC1" comes back
// under that name in its own row; the logical devices and their LLN0 stay.
TEST(CoverPageFrame, F1sLibraryIsReadBackIntoTheDeviceThroughTheDeviceTreeBox) {
  Installation install("VolmarkMain");
  install.MainIniSet("SpecSystem", "PLANWISE");
  A3PdfPrinterSet(install.root() / "TarvoWin32");
  const ProgramOutcome run = install.Run(SampleProjectScript(install, COVER_PAGE_GOOSE_DELETE_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const fs::path library = install.root() / "TarvoWin32/Template/Baylogic/F1_vedelem.Lib";
  ASSERT_TRUE(fs::exists(library)) << run.log;
  const fs::path db = install.root() / "TarvoWin32/Projects/Mintaprojekt.All/Mintaprojekt.sqlite";
  const std::string written = Sql(db, kF1Nodes);
  ASSERT_NE(written.find("LD0|PTOC1|3\n"), std::string::npos) << written;

  const std::string readBack =
      "answer box \"Menti\" no\n"
      "command 8802\nwait idle\n"
      "window \"A létesítmény valamennyi tervlapja\" select 8001 2 select 1651 0 click 7\nwait idle\n"
      "answer file open \"C:\\TarvoWin32\\Template\\Baylogic\\F1_vedelem.Lib\"\n"
      "answer dialog IEC_61850_Device_Tree_Box rows 8001 10 select 8001 1 until 2074 click 2074 click 1\n"
      "command 14662\nwait idle\n"
      "command 1003\nwait idle\ncommand 101\nwait idle\n";
  const ProgramOutcome read = SampleProjectStepsRun(install, "cover_page_library_read.script", readBack);
  ASSERT_EQ(read.exitCode, 0) << read.log;
  EXPECT_EQ(read.log.find("Segbase ERROR"), std::string::npos) << read.log;
  EXPECT_EQ(Count(read.log, "VolmarkBox"), 0u) << "no failure box\n" << read.log;
  EXPECT_NE(read.log.find("GetOpenFileNameA IED könyvtár megnyitása [Megnyitás]: "
                          "C:\\TarvoWin32\\Template\\Baylogic\\F1_vedelem.Lib -> 1"),
            std::string::npos)
      << read.log;
  const std::string nodes = Sql(db, kF1Nodes);
  for (const char* node : {"LD0|LLN0|1\n", "LD0|PTOC_1|3\n", "LD1|LLN0|5\n", "LD2|LLN0|7\n"})
    EXPECT_NE(nodes.find(node), std::string::npos) << node << " not in\n" << nodes;
  EXPECT_EQ(nodes.find("PTOC1|"), std::string::npos) << nodes;
  // The breaker node, which no device function names, comes back from the library too,
  // named by the reader's rule.
  EXPECT_NE(nodes.find("LD0|XCBR_1|"), std::string::npos) << nodes;
  EXPECT_EQ(Sql(db, "SELECT COUNT(*) FROM IEC61850_LNODE WHERE LN_GRP_TYPE='XCBR' AND SEQ=1;"), "1\n");
  EXPECT_EQ(Sql(db, "PRAGMA integrity_check;"), "ok\n");
}

TEST(CoverPageFrame, TheGooseListShowsTheMessageADeletedInputLosesItsPositionAndF1sLibraryIsWritten) {
  Installation install("VolmarkMain");
  install.MainIniSet("SpecSystem", "PLANWISE");
  A3PdfPrinterSet(install.root() / "TarvoWin32");
  const ProgramOutcome run = install.Run(SampleProjectScript(install, COVER_PAGE_GOOSE_DELETE_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("LoadLibrary ERROR"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  EXPECT_EQ(Count(run.log, "VolmarkBox"), 1u) << "only the sample's opening box\n" << run.log;
  EXPECT_EQ(Count(run.log, "[dialog] IEC_61850_Goose_List_Box "), 1u) << run.log;
  EXPECT_GE(Count(run.log, "IEC_61850_Goose_List_Box_A"), 1u) << run.log;

  const fs::path db = install.root() / "TarvoWin32/Projects/Mintaprojekt.All/Mintaprojekt.sqlite";
  EXPECT_EQ(Sql(db, std::string("SELECT D.NAME, I.PLANTYPE, I.POS_FIELD, I.POS_PAGE, ROUND(I.POS_X), ROUND(I.POS_Y) ") +
                        kInputsBySubscriber),
            "LD1|CURRENT-COVER|1|1|30.0|40.0\nLD2|CURRENT-COVER|0|0|0.0|0.0\n");
  EXPECT_EQ(Sql(db, "SELECT G.NAME, A.POS_FIELD, A.POS_PAGE, ROUND(A.POS_X), ROUND(A.POS_Y) "
                    "FROM IEC61850_DTATTRIB_GOCB_ASSIGN A JOIN IEC61850_GOCB G ON G.ID=A.GOCBID"),
            "GCB_Meres|1|1|30.0|200.0\n");
  EXPECT_EQ(Sql(db, "PRAGMA integrity_check;"), "ok\n");
  const std::string page = FileBytes(install.root() / kCoverPage);
  // One publisher and one input left, each with its version in its record and in its
  // data item.
  EXPECT_EQ(Count(page, "Goose-V8.50"), 2u) << run.log;
  EXPECT_EQ(Count(page, "Input-V8.50"), 2u) << run.log;
  ExpectGoldenPng(install.work() / "build/out/cover_page_goose_deleted.png", "cover_page_goose_deleted.png");

  const fs::path library = install.root() / "TarvoWin32/Template/Baylogic/F1_vedelem.Lib";
  ASSERT_TRUE(fs::exists(library)) << run.log;
  EXPECT_EQ(SampleJobCommandOutput("xmllint --noout '" + library.string() + "' 2>&1"), "");
  const std::string text = FileBytes(library);
  EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"windows-1250\"", 0), 0u) << text.substr(0, 80);
  EXPECT_EQ(SampleJobCommandOutput("xmllint --xpath 'name(/*)' '" + library.string() + "' 2>&1"), "VOLMARK-Ied\n");
  EXPECT_NE(text.find("lnClass=\"LLN0\""), std::string::npos);

  const std::vector<fs::path> pdfs = PrintedPdfs(install);
  ASSERT_EQ(pdfs.size(), 1u) << run.log;
  const std::string info = SampleJobCommandOutput("pdfinfo '" + pdfs[0].string() + "' 2>&1");
  EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;

  // The published attribute's stored x moved 20 away from the drawing: the GOOSE list's
  // refresh page writes the drawn x again, the cleared input stays cleared.
  EXPECT_EQ(Sql(db, "UPDATE IEC61850_DTATTRIB_GOCB_ASSIGN SET POS_X=POS_X+20; "
                    "SELECT ROUND(POS_X) FROM IEC61850_DTATTRIB_GOCB_ASSIGN"),
            "50.0\n");
  const ProgramOutcome refreshed =
      SampleProjectStepsRun(install, "cover_page_goose_refresh.script", FileBytes(COVER_PAGE_GOOSE_REFRESH_SCRIPT));
  ASSERT_EQ(refreshed.exitCode, 0) << refreshed.log;
  EXPECT_EQ(Sql(db, "SELECT PLANTYPE, POS_FIELD, POS_PAGE, ROUND(POS_X), ROUND(POS_Y) FROM IEC61850_DTATTRIB_GOCB_ASSIGN"),
            "CURRENT-COVER|1|1|30.0|200.0\n");
  EXPECT_EQ(Sql(db, std::string("SELECT D.NAME, I.POS_FIELD, ROUND(I.POS_X) ") + kInputsBySubscriber),
            "LD1|1|30.0\nLD2|0|0.0\n");
}

// The gate palette of the IEC 61850 edition on the sample project's cover page: an AND
// gate inserted from its button, two inputs and one output, stored with the page as a
// Boolean element group with its data blocks; the palette closes with the module and
// keeps its state in the user's "Boolean.ini".
TEST(CoverPageFrame, AnAndGateFromTheGatePaletteIsStoredWithThePage) {
  Installation install("VolmarkMain");
  install.MainIniSet("SpecSystem", "PLANWISE");
  const ProgramOutcome run = install.Run(SampleProjectScript(install, COVER_PAGE_GATE_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("LoadLibrary ERROR"), std::string::npos) << run.log;
  EXPECT_EQ(Count(run.log, "[dialog] BooleanDialogBox"), 1u) << run.log;
  EXPECT_EQ(Count(run.log, "VolmarkBox"), 1u) << "only the sample's opening box" << run.log;
  ExpectGoldenPng(install.work() / "build/out/cover_page_gate.png", "cover_page_gate.png");
  const std::string page = FileBytes(install.root() / kCoverPage);
  EXPECT_EQ(Count(page, "Boolean-V8.50"), 1u) << run.log;
  EXPECT_EQ(Count(page, "Graphic-V8.50"), 1u);
  EXPECT_EQ(Count(page, "Description-V8.50"), 0u) << "a gate without descriptions stores none";
  const size_t block = page.find("Boolean-V8.50");
  ASSERT_NE(block, std::string::npos);
  // ElementType 1, Kind 0 (AND), two inputs, one output, the field's first number.
  int32_t fields[5] = {};
  std::memcpy(&fields[0], page.data() + block + 14, 4);
  std::memcpy(&fields[1], page.data() + block + 18, 4);
  std::memcpy(&fields[2], page.data() + block + 38, 4);
  std::memcpy(&fields[3], page.data() + block + 42, 4);
  std::memcpy(&fields[4], page.data() + block + 46, 4);
  EXPECT_EQ(fields[0], 1);
  EXPECT_EQ(fields[1], 1);
  EXPECT_EQ(fields[2], 0);
  EXPECT_EQ(fields[3], 2);
  EXPECT_EQ(fields[4], 1);
  EXPECT_EQ(std::string(page.data() + block + 22), "AND");
}

// The modify command of the logic editor on the sample's cover page: a physical input
// placed from the gate palette is picked, its property dialog gives it a device of the
// field from the device list dialog and a connection point of that device, and OK puts
// it back: one live Boolean element stays on the stored page with its number, the device
// and the terminal, and the project database (read by sqlite3) holds its one LINK row
// under the element's number with that device and connection point.
TEST(CoverPageFrame, APlacedPhysicalInputGetsADeviceTerminalAndItsLinkRow) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = CoverPageRun(install, "PLANWISE", COVER_PAGE_BOOLEAN_MODIFY_SCRIPT);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(Count(run.log, "[dialog] BooleanModifyBox"), 1u) << run.log;
  EXPECT_EQ(Count(run.log, "[dialog] BooleanDeviceSetBox"), 1u) << run.log;
  EXPECT_EQ(run.log.find("Logical Link Creation/update Error"), std::string::npos) << run.log;
  int elements = 0;
  for (const SavedRecord& r : SavedRecords(install.root() / kCoverPage))
    if (r.live && r.type == REC_GROUP_START && r.graphicType == 900000) ++elements;
  EXPECT_EQ(elements, 1) << run.log;
  const std::string page = FileBytes(install.root() / kCoverPage);
  const size_t physical = page.rfind("Physical-V8.50");
  const size_t block = page.rfind("Boolean-V8.50");
  ASSERT_NE(physical, std::string::npos) << run.log;
  ASSERT_NE(block, std::string::npos) << run.log;
  int32_t connectPoint = 0, symbol = 0;
  std::memcpy(&connectPoint, page.data() + physical + 19, 4);
  std::memcpy(&symbol, page.data() + physical + 23, 4);
  EXPECT_EQ(connectPoint, 1) << run.log;
  EXPECT_EQ(symbol, 1) << run.log;
  EXPECT_NE(page[physical + 27], 0) << "the connection point's name";
  int32_t elementId = 0, device = 0;
  int16_t deviceField = 0;
  std::memcpy(&elementId, page.data() + block + 14, 4);
  std::memcpy(&deviceField, page.data() + block + 50, 2);
  std::memcpy(&device, page.data() + block + 54, 4);
  EXPECT_GT(elementId, 0);
  EXPECT_EQ(deviceField, 1);
  EXPECT_GT(device, 0) << run.log;
  EXPECT_NE(page[block + 198], 0) << "the device's plan sign";
  const fs::path database = install.root() / "TarvoWin32/Projects/Mintaprojekt.All/Mintaprojekt.sqlite";
  EXPECT_EQ(Sql(database, "SELECT COUNT(*), MAX(LINK_ID), MAX(DEVICE), MAX(PART), MAX(CONECTION), MAX(POS_FIELD) FROM LINK;"),
            "1|" + std::to_string(elementId) + "|" + std::to_string(device) + "|1|1|1\n")
      << run.log;
}

// The modify command on a gate of the sample's cover page: the gate placed from the
// palette is picked, its own property dialog raises its inputs on the pins page, and OK
// puts it back: one live Boolean element stays on the stored page, an AND gate with three
// inputs and its number.
TEST(CoverPageFrame, APlacedGateGetsAnotherInputFromItsPropertyDialog) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = CoverPageRun(install, "PLANWISE", COVER_PAGE_GATE_MODIFY_SCRIPT);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(Count(run.log, "[dialog] BooleanModifyBox"), 1u) << run.log;
  EXPECT_EQ(Count(run.log, "[dialog] BooleanModifyGateBox_B"), 1u) << run.log;
  EXPECT_EQ(Count(run.log, "VolmarkBox"), 1u) << "only the sample's opening box" << run.log;
  int elements = 0;
  for (const SavedRecord& r : SavedRecords(install.root() / kCoverPage))
    if (r.live && r.type == REC_GROUP_START && r.graphicType == 900000) ++elements;
  EXPECT_EQ(elements, 1) << run.log;
  const std::string page = FileBytes(install.root() / kCoverPage);
  const size_t block = page.rfind("Boolean-V8.50");
  ASSERT_NE(block, std::string::npos) << run.log;
  int32_t fields[4] = {};
  std::memcpy(&fields[0], page.data() + block + 14, 4);
  std::memcpy(&fields[1], page.data() + block + 18, 4);
  std::memcpy(&fields[2], page.data() + block + 42, 4);
  std::memcpy(&fields[3], page.data() + block + 46, 4);
  EXPECT_GT(fields[0], 0) << "the gate keeps a number";
  EXPECT_EQ(fields[1], 1) << "a gate";
  EXPECT_EQ(fields[2], 3) << run.log;
  EXPECT_EQ(fields[3], 1);
}

// The logical-node table of the IEC 61850 edition on the sample's cover page: its
// settings dialog with the preview, the table placed by pointing as one table element;
// an AND gate from the palette beside it. The gate, no physical or GOOSE input or
// output, writes no LINK row into the project database, and neither does the table.
TEST(CoverPageFrame, TheLogicalNodeTableIsPlacedAndAGateLeavesTheLinksAlone) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = CoverPageRun(install, "PLANWISE", COVER_PAGE_NODE_TABLE_SCRIPT);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(Count(run.log, "[dialog] IEC_61850_Table"), 1u) << run.log;
  ExpectGoldenPng(install.work() / "build/out/cover_page_node_table_dialog.png", "cover_page_node_table_dialog.png");
  ExpectGoldenPng(install.work() / "build/out/cover_page_node_table.png", "cover_page_node_table.png");
  int tables = 0;
  for (const SavedRecord& r : SavedRecords(install.root() / kCoverPage))
    if (r.live && r.type == REC_GROUP_START && r.graphicType == 630000) ++tables;
  EXPECT_EQ(tables, 1) << run.log;
  const std::string page = FileBytes(install.root() / kCoverPage);
  EXPECT_EQ(Count(page, "LnodeTableAtribb"), 1u) << run.log;
  EXPECT_EQ(Count(page, "Boolean-V8.50"), 1u) << run.log;
  const fs::path database = install.root() / "TarvoWin32/Projects/Mintaprojekt.All/Mintaprojekt.sqlite";
  EXPECT_EQ(Sql(database, "SELECT COUNT(*) FROM LINK;"), "0\n");
}

// F1's Planwise element of the IEC 61850 edition on the sample's cover page, made through
// the menu's command and its dialog: the function type comes from the installation's
// catalogue, which the designer first fills through its editor. OK stores F1: sqlite3
// finds its LD0 with LLN0 and the logical node of each of its functions, the stored one
// and the chosen one, and the logical-node table placed beside the element shows them.
TEST(CoverPageFrame, APlanwiseElementOfF1StoresItsLogicalNodesAndTheTableShowsThem) {
  Installation install("VolmarkMain");
  // A designer who has put the installation's starter catalogue aside and builds his own.
  fs::remove(install.root() / "TarvoWin32/Central/ANSIFunctions.Msf");
  const ProgramOutcome run = CoverPageRun(install, "PLANWISE", COVER_PAGE_PLANWISE_ELEMENT_SCRIPT);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  for (const char* box : {"[dialog] IEC_61850_Apparat_Made_Box", "[dialog] IEC_61850_Function_Select_Box",
                          "[dialog] IEC_61850_Function_Made_Box", "[dialog] IEC_61850_Function_Made_New_Box"})
    EXPECT_EQ(Count(run.log, box), 1u) << box << "\n" << run.log;
  EXPECT_EQ(Count(run.log, "VolmarkBox"), 1u) << "only the sample's opening box" << run.log;
  ExpectGoldenPng(install.work() / "build/out/cover_page_function_select.png", "cover_page_function_select.png");
  ExpectGoldenPng(install.work() / "build/out/cover_page_planwise_new.png", "cover_page_planwise_new.png");
  ExpectGoldenPng(install.work() / "build/out/cover_page_planwise_element.png", "cover_page_planwise_element.png");

  // The catalogue the editor saved in the installation's central folder.
  const std::string catalogue = FileBytes(install.root() / "TarvoWin32/Central/ANSIFunctions.Msf");
  EXPECT_NE(catalogue.find("<ANSICode>27</ANSICode>"), std::string::npos) << catalogue;
  EXPECT_NE(catalogue.find("<IEClNode>PTUV</IEClNode>"), std::string::npos) << catalogue;

  const fs::path db = install.root() / "TarvoWin32/Projects/Mintaprojekt.All/Mintaprojekt.sqlite";
  // F1 stands in the sample with LD0 already: the element's save keeps LD0's system
  // nodes as the sample has them (LPHD) and gives it the node of each function, dropping
  // the node no function holds any more (XCBR).
  const std::string f1 = "P.NAME LIKE '%-F1' AND P.FIELDID=1";
  const std::string nodes = "SELECT L.NAME, group_concat(N.LN_GRP_TYPE, ',') FROM (SELECT * FROM IEC61850_LNODE "
                            "ORDER BY LN_GRP_TYPE) N JOIN IEC61850_LDEVICE L ON N.LDID=L.ID JOIN PHDEVICE P ON "
                            "L.PHDID=P.ID WHERE N.LN_GRP_TYPE<>'LPHD' AND ";
  EXPECT_EQ(Sql(db, nodes + f1 + " GROUP BY L.ID"), "LD0|LLN0,PTOC,PTUV\n");
  const std::string lphd = "SELECT COUNT(*) FROM IEC61850_LNODE N JOIN IEC61850_LDEVICE L ON N.LDID=L.ID JOIN "
                           "PHDEVICE P ON L.PHDID=P.ID WHERE N.LN_GRP_TYPE='LPHD' AND L.NAME='LD0' AND ";
  const fs::path shipped = install.root() / "TarvoWin32/Data/Mintaprojekt.All/Mintaprojekt.sqlite";
  EXPECT_EQ(Sql(db, lphd + f1), Sql(shipped, lphd + "P.NAME='F1' AND P.FIELDID=1"));
  EXPECT_EQ(Sql(db, "SELECT DESCRIPTION, COMPOUND FROM PHDEVICE P WHERE " + f1), "20 kV betáp védelem|32\n");
  EXPECT_EQ(Sql(db, "SELECT F.ANSICODE, N.LN_GRP_TYPE FROM PLANWISE_DEVICE_FUNCTION F JOIN IEC61850_LNODE N "
                    "ON F.LNID=N.ID JOIN PHDEVICE P ON F.PHDID=P.ID WHERE " + f1 + " ORDER BY F.SEQ"),
            "50/51|PTOC\n27|PTUV\n");
  EXPECT_EQ(Sql(db, "PRAGMA integrity_check; PRAGMA foreign_key_check;"), "ok\n");

  int elements = 0, tables = 0;
  for (const SavedRecord& r : SavedRecords(install.root() / kCoverPage)) {
    if (!r.live || r.type != REC_GROUP_START) continue;
    if (r.graphicType == 641000) ++elements;
    if (r.graphicType == 630000) ++tables;
  }
  EXPECT_EQ(elements, 1) << run.log;
  EXPECT_EQ(tables, 1) << run.log;
}

}  // namespace

namespace {

// The area copy of the cover page on field =J01: the single-line page of the project's
// single-line plan (the common part's) is listed in the copy dialog and shown in its
// preview; the dialog is left with Cancel and the cover
// page is stored as it was.
TEST(CoverPageFrame, TheAreaCopyDialogListsTheSingleLinePageOfThePlan) {
  Installation install("VolmarkMain");
  install.MainIniSet("SpecSystem", "PLANWISE");
  const std::string steps =
      J01BusBarThenCoverPageSteps() +
      "answer dialog IEC_61850_Blokk_Box rows 1651 1 save 0 build/out/cover_page_area_copy.png click 2\n"
      "command 14625\nwait idle\n"
      "command 1003\nwait idle\ncommand 101\nwait idle\n";
  const ProgramOutcome run = install.Run(SampleProjectStepsScript(install, "cover_page_area_copy.script", steps));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("LoadLibrary ERROR"), std::string::npos) << run.log;
  EXPECT_EQ(Count(run.log, "[dialog] IEC_61850_Blokk_Box "), 1u) << run.log;
  EXPECT_EQ(Count(run.log, "VolmarkBox"), 1u) << "only the sample's opening box" << run.log;
  EXPECT_TRUE(fs::exists(install.work() / "build/out/cover_page_area_copy.png")) << run.log;
}

}  // namespace
