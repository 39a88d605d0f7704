// Every entry of each electrical module's menu sent to the running module through
// TarvoWin on the sample project, one run a module: the module is started as the
// designer starts it, each command of its menu (read from the module's resource
// script) is chosen in turn, the dialogs it opens end with Cancel (the automation's
// answer to a dialog nobody answers), a command that waits for points is ended with
// Escape. No entry answers that its function is missing, no library or database fails,
// nothing crashes, and the module still opens its dialog after the sweep. The graphic
// base's add-ons are reached from the shells' menus alike, the plan analysis module from
// the buttons of its main dialog.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "installation.h"
#include "resource_menus.h"
#include "sample_project.h"

namespace {

namespace fs = std::filesystem;

// The command ids of one menu of a resource script under resources/.
std::set<int> MenuCommands(const std::string& file, const std::string& menu) {
  return ResourceMenuCommands(fs::path(TARVO_RESOURCES) / file, menu);
}

// The ids every page module's menu shares that other runs cover: the module's end
// (sent last here), a new page, the prints and the page's DXF output (the print and
// export runs), the all-page text jobs (the documentation runs) and the help, which
// opens the browser.
const std::set<int> kCoveredElsewhere = {101, 1001, 1010, 13801, 655, 656, 657, 103};
// A module whose sweep sends the all-page text jobs and the help too, their dialogs
// answered as a designer answers them in its opening.
// The station-bus sweep sends the text jobs, the help and the page's DXF output too.
const std::set<int> kCoveredElsewhereButTextsAndHelp = {101, 1001, 1010};

struct ModuleSweep {
  const char* name;     // the module, as the test's name
  const char* script;   // its resource script under resources/
  const char* menu;     // the menu of the script
  int field;            // the sample's field current when the module starts
  const char* opening;  // the steps that start the module on its page
  int alive;            // a command that opens a dialog of the running module
  const char* aliveDialog;
  // The dialogs the module's own entries open, each met in the sweep (none: not checked).
  std::vector<const char*> entryDialogs = {};
  const std::set<int>* skipped = &kCoveredElsewhere;
  // Lines of the log the entries leave besides their dialogs, such as the help's.
  std::vector<const char*> logLines = {};
};

// The text a command of a missing function would answer with.
const char* const kMissingTexts[] = {"még nem", "ebben a változatban", "nem érhető el", "változatában"};

// The sample opened with `field` current, then the steps. The system's own message box
// is left to the automation's message box answer (its default button), which logs the
// box's text: the opening's answer to it by name would hide what each box says.
std::string SweepScript(const Installation& install, const std::string& name, const std::string& steps, int field) {
  const std::string path = SampleProjectStepsScript(install, name + "_menu.script", steps, "", field);
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  std::string script = text.str();
  const std::string named = "answer dialog VolmarkBox click 1\n";
  if (const size_t at = script.find(named); at != std::string::npos) script.erase(at, named.size());
  std::ofstream(path, std::ios::trunc) << script;
  return path;
}

void PrintTo(const ModuleSweep& module, std::ostream* out) { *out << module.name; }

class ModuleMenuSweep : public ::testing::TestWithParam<ModuleSweep> {};

// The run went through: no crash, no library or database failure, no entry answered
// that its function is missing.
void ExpectSweptCleanly(const ProgramOutcome& run) {
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("LoadLibrary ERROR"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  for (const char* missing : kMissingTexts)
    EXPECT_EQ(run.log.find(missing), std::string::npos) << missing << "\n" << run.log;
}

// Each id chosen in turn; a command still waiting for a point is ended with Escape.
std::string CommandSteps(const std::set<int>& ids, const std::set<int>& skipped) {
  std::string steps;
  for (int id : ids) {
    if (skipped.count(id)) continue;
    steps += "command " + std::to_string(id) + "\nwait idle\nkey escape\nwait idle\n";
  }
  return steps;
}

TEST_P(ModuleMenuSweep, EveryEntryReachesTheRunningModule) {
  const ModuleSweep& module = GetParam();
  const std::set<int> ids = MenuCommands(module.script, module.menu);
  ASSERT_GT(ids.size(), 5u) << module.script << " " << module.menu;
  // The module still takes a command after the sweep, then ends.
  const std::string steps = module.opening + CommandSteps(ids, *module.skipped) + "command " + std::to_string(module.alive) +
                            "\nwait idle\ncommand 101\nwait idle\n";
  Installation install("VolmarkMain");
  const ProgramOutcome run = install.Run(SweepScript(install, module.name, steps, module.field));
  ExpectSweptCleanly(run);
  EXPECT_GE(LogCount(run.log, std::string("[dialog] ") + module.aliveDialog + " "), 2u) << run.log;
  for (const char* dialog : module.entryDialogs)
    EXPECT_GE(LogCount(run.log, std::string("[dialog] ") + dialog + " "), 1u) << dialog << "\n" << run.log;
  for (const char* line : module.logLines) EXPECT_EQ(LogCount(run.log, line), 1u) << line << "\n" << run.log;
}

// The graphic base's add-ons as the shells' menus reach them: the settings (Qv_Settings:
// 390, 399, 11001-11009, 29050), the symbol table (Qv_Symbol: 11010) and the dimensions
// (Qv_Dimens: 19001-19100). The electrical shell's menu holds the settings entries, the
// generic shell's all three; the cable laying module's menu, swept above, holds the
// dimensions on its page.
bool AddonCommand(int id) {
  return (id >= 11001 && id <= 11010) || id == 29050 || id == 390 || id == 399 || (id >= 19001 && id <= 19100);
}

TEST(ShellMenuSweep, TheElectricalShellsAddonEntriesReachTheirAddons) {
  std::set<int> ids;
  for (int id : MenuCommands("VolmarkMain/VolmarkMain.rc", "TarvoVolmark"))
    if (AddonCommand(id)) ids.insert(id);
  ASSERT_GE(ids.size(), 3u);
  // The drawing's settings are for an open page: the general technical module's.
  Installation install("VolmarkMain");
  const ProgramOutcome run = install.Run(SweepScript(
      install, "shell_addons", "command 32111\nwait idle\n" + CommandSteps(ids, {}) + "command 11003\nwait idle\ncommand 101\nwait idle\n", 1));
  ExpectSweptCleanly(run);
  EXPECT_EQ(run.log.find("Qv_Settings.dll"), std::string::npos) << run.log;
  EXPECT_GE(LogCount(run.log, "[dialog] SetFontTypeDlgBox "), 2u) << run.log;
}

TEST(ShellMenuSweep, TheGenericShellsAddonEntriesReachTheirAddons) {
  std::set<int> ids;
  for (int id : MenuCommands("SubSystem/SubSystem.rc", "TarvoWin"))
    if (AddonCommand(id)) ids.insert(id);
  ASSERT_GE(ids.size(), 20u);
  // The symbol table's window takes the drawing and the commands while it is open: it
  // comes last, after the settings still answer, and the system ends with it open.
  ids.erase(11010);
  Installation install;
  const fs::path script = install.work() / "generic_shell_addons.script";
  std::ofstream(script) << "wait idle\n" << CommandSteps(ids, {}) << "command 11003\nwait idle\ncommand 11010\nwait idle\n";
  const ProgramOutcome run = install.Run(script.string());
  ExpectSweptCleanly(run);
  for (const char* library : {"Qv_Settings.dll", "Qv_Symbol.dll", "Qv_Dimens.dll"})
    EXPECT_EQ(run.log.find(library), std::string::npos) << library << "\n" << run.log;
  EXPECT_GE(LogCount(run.log, "[dialog] SetFontTypeDlgBox "), 2u) << run.log;
  // The symbol window gave back its work files before the temporary folder went.
  EXPECT_EQ(run.log.find("nem törölhető"), std::string::npos) << run.log;
}

// The plan analysis module's main dialog: every button that opens a dialog or a list of
// its own is pressed, each dialog it opens ends with Cancel, and the about box still
// answers after them. Not pressed: the phase runs and the run of the marked phases
// (whole-project jobs the analysis runs cover), the help (the browser), OK.
TEST(ModuleMenuSweep, EveryButtonOfThePlanAnalysisDialogReachesItsFunction) {
  std::string clicks;
  for (int id : {1821, 11803, 4103, 1801, 1512, 503, 2002, 1823, 1733, 1819, 1820, 1822, 2027, 10202, 32101,
                 32102})
    clicks += " click " + std::to_string(id);
  Installation install("VolmarkMain");
  const std::string steps = "answer dialog ApplDialogBox" + clicks + " click 21006 click 2\ncommand 32103\nwait idle\n";
  const ProgramOutcome run = install.Run(SweepScript(install, "Diradar", steps, 1));
  ExpectSweptCleanly(run);
  EXPECT_EQ(LogCount(run.log, "[dialog] ApplDialogBox "), 1u) << run.log;
  EXPECT_EQ(LogCount(run.log, "[dialog] AboutBox "), 1u) << run.log;
}

// The cable laying module's analysis dialog on =T01's technical plan, two channels drawn
// between its places: every button is pressed in turn. The dialogs they open end with
// Cancel, each phase run (a phase on its own, the route pages, every switched phase) ends
// with its progress dialog's close button once it has run, and the log button, which
// hands the analysis log to its viewer and may close the dialog with it, comes last.
TEST(ModuleMenuSweep, EveryButtonOfTheCableAnalysisDialogReachesItsFunction) {
  std::string clicks;
  for (int id : {1909, 9037, 11803, 21006, 9019, 9020, 9021, 9022, 9023, 9024, 9025, 9026, 9035, 1623, 1816})
    clicks += " click " + std::to_string(id);
  const std::string steps =
      "command 32119\nwait idle\nanswer dialog SetAktivLayer click 2\ncommand 13858\nwait idle\n"
      "mouse click left 3500 7500 drawing\nmouse click left 15500 7500 drawing\nwait idle\nkey escape\nwait idle\n"
      "command 1003\nwait idle\nanswer dialog TervGeneralas shows 2 \"Bezárás\" click 2\n"
      "answer dialog KabelDiradarBox" + clicks + "\ncommand 13853\nwait idle\ncommand 101\nwait idle\n";
  Installation install("VolmarkMain");
  const ProgramOutcome run = install.Run(SweepScript(install, "Cablerun_analysis", steps, 2));
  ExpectSweptCleanly(run);
  EXPECT_EQ(LogCount(run.log, "[dialog] KabelDiradarBox "), 1u) << run.log;
  for (const char* dialog : {"GeneralasBeallitBox", "Set_Cables_To_Way_Generate_Box", "ErrorSumBox", "AboutBox"})
    EXPECT_EQ(LogCount(run.log, std::string("[dialog] ") + dialog + " "), 1u) << dialog << "\n" << run.log;
  // Eight phases on their own, the route pages and every switched phase: a run each.
  EXPECT_EQ(LogCount(run.log, "[dialog] TervGeneralas "), 10u) << run.log;
}

// Field =J01's single-line page opened from the project tree starts the single-line
// module on it.
const char* const kSingleLinePage =
    "answer box \"Menti\" no\ncommand 8802\nwait idle\n"
    "window \"A létesítmény valamennyi tervlapja\" select 8001 2 select 1651 5 click 7\nwait idle\n";

// The station-bus module started with the answers its text jobs get.
const char* const kStationBusOpening =
    "answer dialog TextSearchBox-A rows 32015 1 set 16001 \"Állomás\" click 2\n"
    "answer dialog TextReplaceBox-A rows 32015 1 set 16001 \"Állomás\" set 16004 \"Alállomás\" click 2\n"
    "answer box \"fordítása ki van kapcsolva\" yes\n"
    "answer dialog TranslationSetUpBox click 4201 click 1\n"
    "answer dialog TranslationBox click 2\n"
    "answer dialog DxfNevBeall click 1\n"
    "command 32120\nwait idle\n";

// 13003 is the page choice every page module's menu has, which opens the page list; the
// stamp editor's own dialog stays open beside its page, so its about box answers there.
const ModuleSweep kModules[] = {
    {"Rowlister", "Rowlister/Rowlister.rc", "ModulMenu", 1, "command 32115\nwait idle\n", 13003, "LapKijelolBox"},
    {"Cableroll", "Cableroll/Cableroll.rc", "ModulMenu", 2, "command 32112\nwait idle\n", 13003, "LapKijelolBox"},
    {"Plans", "Plans/Plans.rc", "ModulMenu", 1, "command 32104\nwait idle\n", 13003, "LapKijelolBox"},
    {"Monoline", "Monoline/Monoline.rc", "ModulMenu", 1, kSingleLinePage, 13003, "LapKijelolBox"},
    {"Wirochart", "Wirochart/Wirochart.rc", "ModulMenu", 1, "command 32107\nwait idle\n", 13003, "LapKijelolBox"},
    {"Ziradad", "Ziradad/Ziradad.rc", "ModulMenu", 1, "command 32116\nwait idle\n", 32121, "AboutBox"},
    {"Vuderav", "Vuderav/Vuderav.rc", "ModulMenu", 1, "command 32111\nwait idle\n", 13003, "LapKijelolBox"},
    // The technical plans, the cable list, the analysis, the place defaults, list and
    // table, the channel and comb defaults, the cable ways, the compartments, the about box.
    {"Cablerun", "Cablerun/Cablerun.rc", "ModulMenu", 2, "command 32119\nwait idle\n", 13003, "LapKijelolBox",
     {"VuderavDialogBox", "KabelListDialogBox", "KabelDiradarBox", "PozicionAttribBox", "SzerHelyekListaBox",
      "HelyTablaBox", "KabelChanelAttribBox", "KabelCombAttribBox", "ParalelWaysBox", "SetKabelsToPeaceBox",
      "AboutBox"}},
    {"Materials", "Materials/Materials.rc", "ModulMenu", 1, "command 32113\nwait idle\n", 13003, "LapKijelolBox"},
    {"Duvezido", "Duvezido/Duvezido.rc", "ModulMenu", 1, "command 32108\nwait idle\n", 13003, "LapKijelolBox"},
    // The text jobs over the module's pages: a text searched for and one replaced, each
    // typed; the translation, which is off, switched on from its question and its set-up
    // and run. The help opens the module's help file.
    {"Baylogic", "Baylogic/Baylogic.rc", "ModulMenu", 1, kStationBusOpening, 13003, "LapKijelolBox",
     {"AllPageTextResearch", "TextSearchBox-A", "TextReplaceBox-A", "TranslationSetUpBox", "TranslationBox",
      "DxfNevBeall"},
     &kCoveredElsewhereButTextsAndHelp,
     {"[shell] help C:\\TarvoWin32\\Help\\Baylogic.chm 0\n",
      "[message box] TarvoCAD V10.1: A szövegek fordítása ki van kapcsolva. Bekapcsolja a fordítás beállításaiban? -> 6"}},
    // The fitting plans' settings hub, the place list and the terminal stamp.
    {"Vizazave", "Vizazave/Vizazave.rc", "ModulMenu", 1, "command 32109\nwait idle\n", 13003, "LapKijelolBox",
     {"VizazaveBeallitBox", "SzerhelyKivBox", "SorkapocsBelyegBox"}},
    {"Wirograph", "Wirograph/Wirograph.rc", "AramMenu", 1, "command 32106\nwait idle\n", 13003, "LapKijelolBox"},
};

INSTANTIATE_TEST_SUITE_P(Modules, ModuleMenuSweep, ::testing::ValuesIn(kModules),
                         [](const ::testing::TestParamInfo<ModuleSweep>& info) { return info.param.name; });

}  // namespace


namespace {

// Each button of the station-bus module's tool bar pressed on the sample's =J01 as a
// designer presses it: a click on its place in the strip right of the layer box
// (buttons 24 pixels wide, gaps 8), a point command ended with Escape. None is refused,
// and the buttons of the module's dialogs open them.
TEST(ModuleMenuSweep, EveryButtonOfTheStationBusToolBarReachesTheRunningModule) {
  constexpr int kStripStart = 186, kButton = 24, kGap = 8, kRow = 13;
  constexpr int kStrip[] = {13003, 13004, 13005, 1003,  0,     13012, 0,     14610, 14611, 14612, 14613, 14614,
                            0,     14615, 14616, 14617, 14618, 0,     14649, 14620, 0,     10014, 22029};
  // The new device's button asks to make the page the communication plan page first.
  std::string steps = "answer box \"kommunikációs terv lapja\" yes\ncommand 32120\nwait idle\n";
  int x = kStripStart;
  for (int id : kStrip) {
    if (id == 0) {
      x += kGap;
      continue;
    }
    steps += "mouse click left " + std::to_string(x + kButton / 2) + " " + std::to_string(kRow) +
             " child\nwait idle\nkey escape\nwait idle\n";
    x += kButton;
  }
  Installation install("VolmarkMain");
  const ProgramOutcome run = install.Run(SweepScript(install, "Baylogic_bar", steps + "command 101\nwait idle\n", 1));
  ExpectSweptCleanly(run);
  // What the buttons open, in the order of the strip: the page list, the technical plans,
  // the refresh, the wire list, the wire to draw, the question of the new device, the
  // connection table, the substation model, the mounting places and the plan signs.
  size_t at = 0;
  for (const char* shown :
       {"[dialog] LapKijelolBox ", "[dialog] VuderavDialogBox ", "[dialog] IEC_61850_Refresh_Box ",
        "[dialog] IEC_61850_Wire_List_Box ", "[dialog] IEC_61850_Wire_Select_Box ",
        "[message box] TarvoCAD VOLMARK V10.1: A projektben még nincs kommunikációs terv lapja.",
        "[dialog] IEC_61850_Wire_Table ", "[dialog] IEC_61850_SSD_Dlg_Box ", "[dialog] SzerhelyMegadBox ",
        "[dialog] TervListaModBox "}) {
    EXPECT_EQ(LogCount(run.log, shown), 1u) << shown << "\n" << run.log;
    const size_t found = run.log.find(shown, at);
    EXPECT_NE(found, std::string::npos) << shown << " after the one before\n" << run.log;
    if (found != std::string::npos) at = found;
  }
  EXPECT_EQ(LogCount(run.log, "[message box]"), 2u) << "the designer's welcome and the question\n" << run.log;
}

}  // namespace
