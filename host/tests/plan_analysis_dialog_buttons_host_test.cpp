// The buttons of the plan analysis module's dialogs pressed on the shipped installation
// as a designer presses them: the sample project opened, the module started (Terv
// elemzés, 32103), each sub-dialog opened from its button of the main dialog and its
// buttons pressed. Each button reaches its function: the run it starts (its progress
// dialog, what the run writes into the analysis log), the dialog it opens, the marks it
// sets, the help topic it shows. None answers that its function is missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "cp1250.h"
#include "golden_png.h"
#include "installation.h"
#include "run_program.h"
#include "sample_project.h"

namespace {

namespace fs = std::filesystem;

const char* const kRefusals[] = {"not in this version", "ebben a változatban", "nem érhető el", "még nem",
                                 "még nincs"};

// The help topics of the module's help file that the dialogs' help buttons show.
#define HELP_TOPIC(topic) "[shell] help C:\\TarvoWin32\\Help\\Analyze.chm 15 " #topic "\n"

// The progress dialogs of the runs, closed once their run is over; the question whether
// to save the page, answered no.
constexpr char kRunAnswers[] =
    "answer box \"Menti\" no\n"
    "answer dialog Diradar shows 2 \"Bezárás\" click 2\n"
    "answer dialog Diradar_M shows 2 \"Bezárás\" click 2\n"
    "answer dialog PlanNature_M shows 2 \"Bezárás\" click 2\n";

// Construction plans against a copy of the sample, the circuit diagrams marked on the
// layer "Tervjelleg": the plan nature is on.
constexpr char kPlanNatureSettings[] =
    "<?xml version=\"1.0\" encoding=\"windows-1250\"?>\r\n"
    "<UserSettings>\r\n"
    "<PlanNature>\r\n"
    "<Nature Mode=\"2\"/>\r\n"
    "<Method Type=\"Construction\">\r\n"
    "<CompareProject Name=\"Referencia\"/>\r\n"
    "<Plan Type=\"Circiuit\">\r\n"
    "<Datas Set=\"1\" Mode=\"0\"/>\r\n"
    "<Layer Name=\"Tervjelleg\" Set=\"2\"/>\r\n"
    "</Plan>\r\n"
    "</Method>\r\n"
    "</PlanNature>\r\n"
    "</UserSettings>\r\n";

// The project's settings words at their byte offsets, as an earlier choice of the
// designer left them: the chart generation's device and cable tables (246, 250) and the
// potential numbering (bit 0 of the option flags, 8988).
void SettingsChosenEarlier(const fs::path& settings) {
  std::fstream file(settings, std::ios::binary | std::ios::in | std::ios::out);
  const int32_t on = 1;
  for (int offset : {246, 250}) {
    file.seekp(offset);
    file.write(reinterpret_cast<const char*>(&on), sizeof on);
  }
  int32_t flags = 0;
  file.seekg(8988);
  file.read(reinterpret_cast<char*>(&flags), sizeof flags);
  flags = (flags | 1) & ~2;
  file.seekp(8988);
  file.write(reinterpret_cast<const char*>(&flags), sizeof flags);
  ASSERT_TRUE(file.good()) << settings;
}

struct ButtonPress {
  const char* name;
  // The answers to the sub-dialogs, then the main dialog's clicks before it is left.
  const char* answers;
  const char* mainClicks;
  // Lines of the program's log in this order, each met as often as it is listed.
  std::vector<const char*> shown;
  // Texts of the analysis log of the project the run leaves.
  std::vector<const char*> logTexts = {};
  bool planNature = false;
  // The log is the current field's, not the project's.
  bool fieldLog = false;
  // Texts neither the project's nor the current field's analysis log may hold.
  std::vector<const char*> logAbsent = {};
};

void PrintTo(const ButtonPress& press, std::ostream* out) { *out << press.name; }

class PlanAnalysisDialogButton : public ::testing::TestWithParam<ButtonPress> {};

TEST_P(PlanAnalysisDialogButton, ReachesItsFunction) {
  const ButtonPress& press = GetParam();
  Installation install("VolmarkMain");
  const std::string steps = std::string(kRunAnswers) + press.answers + "answer dialog ApplDialogBox " +
                            press.mainClicks + " click 2\ncommand 32103\nwait idle\n";
  const std::string script = SampleProjectStepsScript(install, std::string(press.name) + ".script", steps);
  const fs::path projects = install.root() / "TarvoWin32/Projects";
  const fs::path project = projects / "Mintaprojekt.All";
  if (press.planNature) {
    fs::copy(project, projects / "Referencia.All", fs::copy_options::recursive);
    fs::rename(projects / "Referencia.All/Mintaprojekt.Let", projects / "Referencia.All/Referencia.Let");
    std::ofstream(project / "UserSettings.xml", std::ios::binary | std::ios::trunc) << kPlanNatureSettings;
  }
  SettingsChosenEarlier(project / "Mintaprojekt.Sta");
  const ProgramOutcome run = install.Run(script);
  const std::string log =
      cp1250::ToUtf8(FileBytes(project / (press.fieldLog ? "MEZO__1/ElemzésHiba.txt" : "ElemzésHiba.txt")));
  if (getenv("SHOWLOG")) std::cout << run.log << "---- ElemzésHiba.txt\n" << log;
  ASSERT_EQ(run.exitCode, 0) << run.log;
  for (const char* fault : {"LoadLibrary ERROR", "Segbase ERROR"})
    EXPECT_EQ(run.log.find(fault), std::string::npos) << fault << "\n" << run.log;
  for (const char* refusal : kRefusals)
    EXPECT_EQ(run.log.find(refusal), std::string::npos) << refusal << "\n" << run.log;
  size_t at = 0;
  for (const char* line : press.shown) {
    const auto listed = std::count_if(press.shown.begin(), press.shown.end(),
                                      [line](const char* other) { return std::string(other) == line; });
    EXPECT_EQ(LogCount(run.log, line), static_cast<size_t>(listed)) << line << "\n" << run.log;
    const size_t found = run.log.find(line, at);
    EXPECT_NE(found, std::string::npos) << line << " after the one before\n" << run.log;
    if (found != std::string::npos) at = found + 1;
  }
  for (const char* text : press.logTexts) EXPECT_NE(log.find(text), std::string::npos) << text << "\n" << log;
  const std::string logs = cp1250::ToUtf8(FileBytes(project / "ElemzésHiba.txt")) + "---- MEZO__1\n" +
                           cp1250::ToUtf8(FileBytes(project / "MEZO__1/ElemzésHiba.txt"));
  for (const char* text : press.logAbsent) EXPECT_EQ(logs.find(text), std::string::npos) << text << "\n" << logs;
}

// Every field of the multi-field box marked again (cleared, then the marks inverted).
#define MULTI(button) "answer dialog MultiFieldBox click 2063 click 2062 click " #button "\n"
// The multi-field box as it ended: the run mode of its button.
#define MULTI_BOX(mode) "[dialog] MultiFieldBox Mezőnkénti elemzés és generálás:  -> " #mode "\n"
constexpr char kGenerationOpen[] = "<--- ----------------------------------------- --->";
constexpr char kGenerationClose[] = ">--- ----------------------------------------- ---<";
// The last field's heading: the run went over every field.
constexpr char kFields[] = "Mező:.. =N01";
// A plan nature run after the field's analysis finds the device tables of its places,
// and the junction lists of each place under the place's own element.
const std::vector<const char*> kPlanNatureFaults = {"nem nyithatók meg", "Érvénytelen elemsorszám"};
// A search's progress dialog closes before the search list box it was started from.
const std::vector<const char*> kSearchRun = {"[dialog] Diradar Tervkeresés", "[dialog] ListaDialogBox "};

const ButtonPress kPresses[] = {
    // The main dialog: the chosen core of the analysis cable type one up, one down; the help.
    {"MainCoreAndHelp", "", "click 1803 shows 1802 \"  3.ér...\" click 1804 shows 1802 \"  2.ér...\" click 21005",
     {"[shell] help C:\\TarvoWin32\\Help\\Analyze.chm 0\n"}},
    // The multi-field box's runs of one part alone, on every field.
    {"MultiFieldPhases", MULTI(1712), "click 10202", {MULTI_BOX(15), "[dialog] Diradar_M "},
     {"Kábel elemzés.", "Lap és mező kapcsolat elemzés.", kFields}},
    {"MultiFieldPotentials", MULTI(1716), "click 10202", {MULTI_BOX(21), "[dialog] Diradar_M "},
     {"Potenciál elemzés.", kFields}},
    {"MultiFieldPageConnectLabels", MULTI(1720), "click 10202", {MULTI_BOX(17), "[dialog] Diradar_M "},
     {"Lapcsatlakozó feliratok elemzése.", kFields}},
    {"MultiFieldCharts", MULTI(32204), "click 10202", {MULTI_BOX(18), "[dialog] Diradar_M "},
     {kGenerationOpen, "Készülék táblázatok", "Kábel táblázatok", kFields, kGenerationClose}},
    {"MultiFieldFittingPlans", MULTI(32205), "click 10202", {MULTI_BOX(19), "[dialog] Diradar_M "},
     {kGenerationOpen, "Szerelési tervek generálása.", kFields, kGenerationClose}},
    {"MultiFieldDbaseLists", MULTI(32206), "click 10202", {MULTI_BOX(20), "[dialog] Diradar_M "},
     {kGenerationOpen, "dBase listák generálása.", kFields, kGenerationClose}},
    // Its places box, on the first place: all unmarked, all marked, all inverted, the
    // selected marked, the selected unmarked, each shown in the place's mark; its help,
    // and the box's own.
    {"MultiFieldPlacesAndHelp",
     "answer dialog MultiSzerhelyBox select 2030 0 click 32105 shows 13110 - click 32104 shows 13110 Kijelölt "
     "click 32103 shows 13110 - click 32101 shows 13110 Kijelölt click 32102 shows 13110 - click 2082 click 2\n"
     "answer dialog MultiFieldBox click 32305 click 2082 click 2\n",
     "click 10202", {HELP_TOPIC(119), "[dialog] MultiSzerhelyBox ", HELP_TOPIC(103), "[dialog] MultiFieldBox "}},
    // The search list's searches one at a time, and its help.
    {"SearchPlaces", "answer dialog ListaDialogBox click 1714\n", "click 1822", kSearchRun,
     {"Tervkeresés.", "Szerelésihely lista karbantartása:"}, false, true},
    {"SearchBusWires", "answer dialog ListaDialogBox click 1712\n", "click 1822", kSearchRun,
     {"Tervkeresés.", "Nem használt körvezetékek törlése:"}, false, true},
    {"SearchTerminals", "answer dialog ListaDialogBox click 1720\n", "click 1822", kSearchRun,
     {"Tervkeresés.", "Nem használt sorkapocs típusok törlése:"}, false, true},
    {"SearchHelp", "answer dialog ListaDialogBox click 2082 click 2\n", "click 1822",
     {HELP_TOPIC(102), "[dialog] ListaDialogBox "}},
    // The fixing box's tasks, each ticked, then run; its help.
    {"FixingTasks",
     "answer dialog RogzitesBox click 2082 click 29002 click 29003 click 29004 click 29005 click 29006 click 29007 "
     "click 29011 click 29012 click 29013 click 29014 click 1\n",
     "click 1820", {HELP_TOPIC(101), "[dialog] RogzitesBox ", "[dialog] Diradar Szerelési bekötések rögzítése"},
     {"Szerelési bekötések rögzítése.", "Talált hibák száma:  0."}, false, true},
    // The help of the field cable identifiers and of the multi-field check.
    {"FieldCablesHelp", "answer dialog CabelAlfanumericIndentificBox click 2082 click 2\n", "click 1512",
     {HELP_TOPIC(109), "[dialog] CabelAlfanumericIndentificBox "}},
    {"MultiCheckHelp", "answer dialog MultiCheckBox click 2082 click 2\n", "click 2027",
     {HELP_TOPIC(106), "[dialog] MultiCheckBox "}},
    // The realization plan's groups run alone, every field marked; the project has no
    // settings of its own, so every group and the circuit diagrams are on as fresh.
    {"RealizationSigns",
     "answer dialog Realization_Plan_Box click 2061 click 6002\n", "click 32102",
     {"[dialog] Realization_Plan_Box ", "[dialog] PlanNature_M "},
     {"Tervjelleg- és jelölő jelek törlése a kiválasztott terveken.", kFields}},
    {"RealizationCostCodes", "answer dialog Realization_Plan_Box click 2061 click 6010\n", "click 32102",
     {"[dialog] Realization_Plan_Box ", "[dialog] PlanNature_M "},
     {"költségkódja 'Meglévő'-re.", "költségkód átállítva 'Meglévő'-re!", kFields}},
    {"RealizationFixing", "answer dialog Realization_Plan_Box click 2061 click 6015\n", "click 32102",
     {"[dialog] Realization_Plan_Box ", "[dialog] PlanNature_M "},
     {"Kábelek, erek és sorkapcsok rögzítése.", kFields}},
    {"RealizationPlanData",
     "answer dialog Realization_Plan_Box click 2061 click 6039 set 6040 MV-2027 click 6019\n",
     "click 32102", {"[dialog] Realization_Plan_Box ", "[dialog] PlanNature_M "},
     {"Tervadatok módosítása: változásbejegyzés, tervkód és tervjelleg szöveg.", kFields}},
    // Its name pairs, its active marker of the first field, its places, its help; then
    // stored and closed.
    {"RealizationBoxes",
     "answer dialog Realization_Plan_Stamp_Set_Box click 2\n"
     "answer dialog Markered_SelectBox click 2\n"
     "answer dialog MultiSzerhelyBox click 2\n"
     "answer dialog Realization_Plan_Box click 6021 click 6035 click 6044 "
     "click 6047 dblclick 1819 0 click 6048 click 32214 click 32314 click 2082 click 7\n",
     "click 32102",
     {"[dialog] Realization_Plan_Stamp_Set_Box ", "[dialog] Markered_SelectBox ", "[dialog] MultiSzerhelyBox ",
      HELP_TOPIC(114), "[dialog] Realization_Plan_Box Megvalósulási terv:  -> 0"}},
    // Its field list cleared and inverted: every field marked; then its list marked whole,
    // each run on every field.
    {"RealizationFieldsInverted", "answer dialog Realization_Plan_Box click 2063 click 2062 click 6002\n",
     "click 32102", {"[dialog] Realization_Plan_Box ", "[dialog] PlanNature_M "},
     {"Tervjelleg- és jelölő jelek törlése a kiválasztott terveken.", kFields}},
    // Every field marked, then unmarked, then the first alone: the run stays on =J01.
    {"RealizationFieldsUnmarked",
     "answer dialog Realization_Plan_Box click 2061 click 2063 dblclick 1819 0 click 6002\n", "click 32102",
     {"[dialog] Realization_Plan_Box ", "[dialog] PlanNature_M "},
     {"Tervjelleg- és jelölő jelek törlése a kiválasztott terveken.", "Mező:.. =J01"}, false, false, {kFields}},
    // The places box of the first field: the selected place marked, unmarked and
    // inverted by the buttons beside the list, each shown in the place's mark.
    {"RealizationPlacesMarked",
     "answer dialog MultiSzerhelyBox select 2030 0 click 32105 shows 13110 - click 2061 shows 13110 Kijelölt "
     "click 2063 shows 13110 - click 10504 shows 13110 Kijelölt click 10504 shows 13110 - click 2\n"
     "answer dialog Realization_Plan_Box click 32214 click 32314 click 7\n",
     "click 32102", {"[dialog] MultiSzerhelyBox ", "[dialog] Realization_Plan_Box Megvalósulási terv:  -> 0"}},
    // The plan nature box's run of every method switched on ("Mind futtat"): the
    // disposition marks switched on beside the circuit marks and the fitting plans, every field
    // cleared and inverted into marked; each method's line in the log, over every field.
    {"PlanNatureRunAllInverted",
     "answer dialog PlanNature_Analyze_Box click 5014 click 2063 click 2062 click 1\n",
     "click 1818 click 32101",
     {"[dialog] Diradar ", "[dialog] PlanNature_Analyze_Box ", "[dialog] PlanNature_M "},
     {"Tervjelleg jelölése az áramutas terveken.", "Szerelési tervek készítése a tervjelleg jelöléseivel.",
      "Tervjelleg jelölése az elrendezési rajzokon.", kFields},
     // Only =J01 was analysed before: the other fields have no device tables of their
     // places, which their disposition marks report.
     true, false, {"Érvénytelen elemsorszám"}},
    // Every field marked by its button, the disposition marks left off: the run of every
    // method switched on makes the circuit marks and the fitting plans, and no disposition marks.
    {"PlanNatureRunAllMarked", "answer dialog PlanNature_Analyze_Box click 2063 click 2061 click 1\n",
     "click 1818 click 32101",
     {"[dialog] Diradar ", "[dialog] PlanNature_Analyze_Box ", "[dialog] PlanNature_M "},
     {"Tervjelleg jelölése az áramutas terveken.", "Szerelési tervek készítése a tervjelleg jelöléseivel.", kFields},
     true, false, {"nem nyithatók meg", "Érvénytelen elemsorszám", "Tervjelleg jelölése az elrendezési rajzokon."}},
    // The change entry switched on: its date put back to today by "Ma" (the run's clock
    // stands at 14 March 2025) after the designer typed another.
    {"RealizationToday",
     "answer dialog Realization_Plan_Box click 6021 set 6028 1999.01.01. shows 6028 1999.01.01. click 6027 "
     "shows 6028 2025.03.14. click 7\n",
     "click 32102", {"[dialog] Realization_Plan_Box Megvalósulási terv:  -> 0"}},
    // The name pairs' "Ez" buttons: the user's pair (Users of PlansName.Ini) and the
    // current field header's pair taken over the names typed; the project header names
    // nobody, and its pair empties both names.
    {"RealizationUserPair",
     "answer dialog Realization_Plan_Stamp_Set_Box shows 32101 \"Fekete Anna\" click 1\n"
     "answer dialog Realization_Plan_Box click 6021 set 6032 \"Tóth Ede\" set 6034 \"Tóth Ede\" click 6035 "
     "shows 6032 \"Fekete Anna\" shows 6034 \"Szabó Éva\" click 7\n",
     "click 32102", {"[dialog] Realization_Plan_Stamp_Set_Box Főnök és ellenőr:  -> 1",
                     "[dialog] Realization_Plan_Box Megvalósulási terv:  -> 0"}},
    {"RealizationFieldPair",
     "answer dialog Realization_Plan_Stamp_Set_Box shows 32106 \"Kiss Éva\" click 32108\n"
     "answer dialog Realization_Plan_Box click 6021 click 6035 shows 6032 \"Kiss Éva\" shows 6034 \"Nagy Anna\" "
     "click 7\n",
     "click 32102", {"[dialog] Realization_Plan_Stamp_Set_Box Főnök és ellenőr:  -> 1",
                     "[dialog] Realization_Plan_Box Megvalósulási terv:  -> 0"}},
    {"RealizationProjectPair",
     "answer dialog Realization_Plan_Stamp_Set_Box shows 32103 \"\" click 32105\n"
     "answer dialog Realization_Plan_Box click 6021 set 6032 \"Tóth Ede\" click 6035 shows 6032 \"\" "
     "shows 6034 \"\" click 7\n",
     "click 32102", {"[dialog] Realization_Plan_Stamp_Set_Box Főnök és ellenőr:  -> 1",
                     "[dialog] Realization_Plan_Box Megvalósulási terv:  -> 0"}},
    // The plan nature's fitting plans and disposition marks run alone on the first field.
    {"PlanNatureFittingPlans",
     "answer dialog PlanNature_Analyze_Box click 2063 dblclick 1819 0 click 5012 click 5013\n", "click 1818 click 32101", {"[dialog] Diradar ", "[dialog] PlanNature_Analyze_Box ", "[dialog] PlanNature_M "},
     {"Mező:.. =J01", "Szerelési tervek készítése a tervjelleg jelöléseivel."}, true, false, kPlanNatureFaults},
    {"PlanNatureDispositionMarks",
     "answer dialog PlanNature_Analyze_Box click 2063 dblclick 1819 0 click 5014 click 5015\n", "click 1818 click 32101",
     {"[dialog] Diradar ", "[dialog] PlanNature_Analyze_Box ", "[dialog] PlanNature_M "},
     {"Mező:.. =J01", "Tervjelleg jelölése az elrendezési rajzokon."}, true, false, kPlanNatureFaults},
    // Its settings, both layer boxes with their help, its places, its help; stored and closed.
    {"PlanNatureBoxes",
     "answer dialog SetPlanNatureBox click 2\n"
     "answer dialog PlanNature_Layer_Set_Box click 2082 click 2\n"
     "answer dialog MultiSzerhelyBox click 2\n"
     "answer dialog PlanNature_Analyze_Box click 5014 click 32104 click 32120 click 32122 dblclick 1819 0 click 32323 "
     "click 2082 click 7\n",
     "click 32101",
     {"[dialog] SetPlanNatureBox ", HELP_TOPIC(111), "[dialog] PlanNature_Layer_Set_Box ", HELP_TOPIC(111),
      "[dialog] PlanNature_Layer_Set_Box ", "[dialog] MultiSzerhelyBox ", HELP_TOPIC(110),
      "[dialog] PlanNature_Analyze_Box Tervjelleg szerinti elemzés:  -> 0"},
     {}, true},
};

// The five text combos of the realization box, each given two texts added to its history
// by its "+" button, the second taken out again by its "-" button: the history file keeps
// the first text of each combo alone, under the combo's own section.
TEST(PlanAnalysisDialogButtons, RealizationHistoriesAddAndRemove) {
  Installation install("VolmarkMain");
  struct Combo {
    int control;
    const char* section;
    const char* kept;
    const char* removed;
  };
  const Combo combos[] = {{6032, "Realization_Boss", "Tóth Ede", "Régi Főnök"},
                          {6034, "Realization_Controller", "Kiss Éva", "Régi Ellenőr"},
                          {6037, "Realization_Change", "Bővítés a Q9 leágazással", "Régi leírás"},
                          {6040, "Realization_Code", "MV-2027", "MV-1999"},
                          {6043, "Realization_Nature", "Megvalósulási terv", "Régi jelleg"}};
  // The change entry, the plan code and the nature text switched on.
  std::string box = "answer dialog Realization_Plan_Box click 6021 click 6039 click 6042";
  for (size_t i = 0; i < std::size(combos); ++i) {
    const std::string plus = std::to_string(32301 + i), minus = std::to_string(32201 + i);
    const std::string control = std::to_string(combos[i].control);
    box += " set " + control + " \"" + combos[i].kept + "\" click " + plus + " set " + control + " \"" +
           combos[i].removed + "\" click " + plus + " click " + minus;
  }
  box += " click 7\n";
  const std::string script = SampleProjectStepsScript(
      install, "realization_histories.script",
      box + "answer dialog ApplDialogBox click 32102 click 2\ncommand 32103\nwait idle\n");
  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const std::string history =
      cp1250::ToUtf8(FileBytes(install.root() / "TarvoWin32/UserSettings/TervNevLista.ini"));
  for (const Combo& combo : combos) {
    const size_t at = history.find(std::string("[") + combo.section + "]");
    ASSERT_NE(at, std::string::npos) << combo.section << "\n" << history;
    const size_t next = history.find('[', at + 1);
    const std::string section = history.substr(at, next == std::string::npos ? std::string::npos : next - at);
    EXPECT_NE(section.find(std::string("Modul0=") + combo.kept), std::string::npos) << section;
    EXPECT_EQ(section.find(combo.removed), std::string::npos) << section;
  }
}

INSTANTIATE_TEST_SUITE_P(Buttons, PlanAnalysisDialogButton, ::testing::ValuesIn(kPresses),
                         [](const ::testing::TestParamInfo<ButtonPress>& info) { return info.param.name; });

}  // namespace
