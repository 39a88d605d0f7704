// The plan analysis of the connection phases on the sample project through TarvoWin, as
// a designer goes about it: in the analysis module's main dialog the cable, the page
// and field connection and the optical phases are left ticked alone (the IEC 61850 link
// phase goes with the page connections in the IEC 61850 edition the installation ships),
// and "A kijelölt fázisok futtatása" runs them on the current field; the multi-field box
// then joins the fields' connections. What the runs leave is read back by other means:
// the LINK rows with the sqlite3 shell, the field connect cables file byte for byte, the
// analysis log as the designer reads it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "cover_page_wire_steps.h"
#include "cp1250.h"
#include "drawing_records.h"
#include "golden_png.h"
#include "installation.h"
#include "plan_analysis_runs.h"
#include "plan_nature_reference.h"
#include "project_settings_words.h"
#include "run_program.h"
#include "sample_job_pdf.h"
#include "sample_project.h"

namespace {

namespace fs = std::filesystem;

std::string Sql(const fs::path& database, const std::string& statement) {
  return SampleJobCommandOutput("sqlite3 '" + database.string() + "' \"" + statement + "\" 2>&1");
}

std::string LogText(const fs::path& file) { return cp1250::ToUtf8(FileBytes(file)); }

// The phases the test leaves ticked: the cables (1709), the page and field connections
// (1711) and the optical connections (1731, off in the sample); every other phase the
// sample ticks is unticked.
constexpr char kConnectionPhasesOnly[] =
    "click 1713 click 1715 click 1717 click 1719 click 1721 click 1723 click 1725 click 1726 click 1731";

// The lines of a run's phase list: those under its heading up to its start time.
std::vector<std::string> PhaseList(const std::string& log, size_t from = 0) {
  std::vector<std::string> titles;
  const size_t at = log.find("Elemzési fázisok:", from);
  if (at == std::string::npos) return titles;
  for (size_t line = log.find('\n', at); line != std::string::npos;) {
    const size_t next = log.find('\n', line + 1);
    std::string text = log.substr(line + 1, next == std::string::npos ? std::string::npos : next - line - 1);
    if (text.find("Kezdés:") != std::string::npos) break;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    const size_t first = text.find_first_not_of(' ');
    if (first != std::string::npos) titles.push_back(text.substr(first));
    line = next;
  }
  return titles;
}

// The designer ticks the connection phases on =J01 and runs them, then runs the phases
// so left on =T01 and =N01, and joins the fields' connections in the multi-field box.
// Before, the cover page module has drawn a function wire with a page connect at each end
// on =J01's cover page, and one connect has since lost its partner's number. The IEC
// 61850 link phase, which goes with the page connections, reports that connect and
// leaves the LINK rows of =J01 the cover pages show: none, so the row of =J01 goes, and
// so does the row of a field no longer in the project; the row of =T01 waits for =T01's
// run. Each run's log lists the ticked phases and counts what they found, and its end
// sound tells whether they found anything.
TEST(PlanAnalysisPhases, TheConnectionPhasesRunFromTheMainDialogAndLeaveTheirFilesRowsAndLog) {
  Installation install("VolmarkMain");
  const fs::path project = install.root() / "TarvoWin32/Projects/Mintaprojekt.All";
  const fs::path database = project / "Mintaprojekt.sqlite";
  const fs::path coverPage = project / "MEZO__1/AramElso_1.Grf";
  const ContentsWire wire = Q1ToF1Wire(install.root());
  ASSERT_TRUE(wire.found) << "Q1's and F1's lines of the contents";
  const ProgramOutcome drawn = install.Run(SampleProjectStepsScript(
      install, "cover_page_wire.script",
      FunctionWireWithConnectsSteps(wire) + "key escape\nwait idle\ncommand 1003\nwait idle\ncommand 101\nwait idle\n"));
  ASSERT_EQ(drawn.exitCode, 0) << drawn.log;
  // The connect beside F1 (made first) loses its partner's number.
  {
    std::string page = FileBytes(coverPage);
    const size_t item = page.find("Planwise-V8.50");
    ASSERT_NE(item, std::string::npos) << drawn.log;
    const int32_t lost = 777;
    std::memcpy(page.data() + item + 40, &lost, sizeof lost);
    std::ofstream(coverPage, std::ios::binary | std::ios::trunc) << page;
  }
  const std::vector<Connect> before = Connects(coverPage);
  ASSERT_EQ(before.size(), 2u);
  ASSERT_EQ(before[0].target, 777);
  ASSERT_EQ(before[1].target, before[0].own);

  ASSERT_EQ(Sql(database,
                "INSERT INTO LINK (NAME, PLANTYPE, POS_FIELD, POS_PAGE, DEVICE, LINK_ID, LINK_FIELD, LINK_PAGE)"
                " VALUES ('gone', 'CURRENT-COVER', 1, 1, 1, 9001, 1, 1), ('vacant', 'CURRENT-COVER', 9, 1, 1, 9002, 9, 1),"
                " ('other', 'CURRENT-COVER', 2, 1, 1, 9003, 2, 1);"
                "SELECT NAME, LINK_FIELD, LINK_ID FROM LINK ORDER BY LINK_ID;"),
            "gone|1|9001\nvacant|9|9002\nother|2|9003\n");

  const ProgramOutcome first = install.Run(LaterRunScript(install, "phases_1.script", 1, TickedPhasesRun(kConnectionPhasesOnly)));
  ASSERT_EQ(first.exitCode, 0) << first.log;
  if (getenv("SHOWLOG")) std::cout << first.log;
  for (const char* fault : {"Segbase ERROR", "LoadLibrary ERROR", "nem érhető el", "ebben a változatban",
                            "Logical Link Creation/update Error", "[message box]"})
    EXPECT_EQ(first.log.find(fault), std::string::npos) << fault << first.log;
  EXPECT_EQ(LogCount(first.log, "[dialog] Diradar "), 1u) << first.log;

  const std::string log = LogText(project / "MEZO__1/ElemzésHiba.txt");
  if (getenv("SHOWLOG")) std::cout << log;
  EXPECT_EQ(PhaseList(log), (std::vector<std::string>{"Kábel elemzés.", "Lap és mező kapcsolat elemzés.",
                                                       "Optikai kapcsolatok jelentés."}))
      << log;
  EXPECT_NE(log.find("Optikai kapcsolatok elemzése."), std::string::npos) << log;
  EXPECT_EQ(log.find("Az elemzés megszakadt"), std::string::npos) << log;
  // The connect without its partner and the partner that no longer points back: each
  // finding once, in the summary by its message and in the run's count; the run ends
  // with the sound of a run that found something.
  for (const char* finding : {"HIBA  :[ 710]", "HIBA  :[ 708]", "[iD=1 ---> iD=777]"})
    EXPECT_EQ(LogCount(log, finding), 1u) << finding << "\n" << log;
  for (const char* summary : {"[ 708]: 1    *:A lapkapcsolat párja nem erre a lapkapcsolatra mutat vissza!",
                              "[ 710]: 1    *:A lapkapcsolatnak van célja, de nincs párja!"})
    EXPECT_NE(log.find(summary), std::string::npos) << summary << "\n" << log;
  EXPECT_NE(log.find("Talált hibák száma:  2."), std::string::npos) << log;
  EXPECT_NE(first.log.find("[shell] sound C:\\TarvoWin32\\Volmark\\DiradarHiba.Wav"), std::string::npos) << first.log;
  // What the findings leave is the designer's to mend: both connects stay as they were.
  const std::vector<Connect> after = Connects(coverPage);
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(LogCount(FileBytes(coverPage), "Planwise-V8.50"), 2u);
  for (const Connect& c : after) EXPECT_TRUE(c.target == 777 || c.target == 1) << c.own << " -> " << c.target;
  EXPECT_EQ(Sql(database, "SELECT NAME, LINK_FIELD, LINK_ID FROM LINK ORDER BY LINK_ID;"), "other|2|9003\n") << log;
  // The ticks are the project's: the next run finds them.
  const fs::path settings = project / "Mintaprojekt.Sta";
  for (int word : {14, 18, 9250}) EXPECT_EQ(SettingsWord(settings, word), 1) << word;
  for (int word : {22, 26, 30, 34, 38, 42, 46, 50}) EXPECT_EQ(SettingsWord(settings, word), 0) << word;

  for (int field : {2, 3}) {
    SCOPED_TRACE(field);
    const ProgramOutcome later =
        install.Run(LaterRunScript(install, "phases_" + std::to_string(field) + ".script", field, TickedPhasesRun()));
    ASSERT_EQ(later.exitCode, 0) << later.log;
    const std::string fieldLog = LogText(project / ("MEZO__" + std::to_string(field)) / "ElemzésHiba.txt");
    if (getenv("SHOWLOG")) std::cout << later.log << fieldLog;
    EXPECT_EQ(PhaseList(fieldLog), PhaseList(log)) << fieldLog;
    EXPECT_NE(fieldLog.find("Talált hibák száma:  0."), std::string::npos) << fieldLog;
    EXPECT_NE(later.log.find("[shell] sound C:\\TarvoWin32\\Volmark\\DiradarKesz.Wav"), std::string::npos) << later.log;
  }
  // =T01's run leaves no LINK row its cover pages do not show.
  EXPECT_EQ(Sql(database, "SELECT COUNT(*) FROM LINK;"), "0\n");
  for (const char* folder : {"MEZO__1", "MEZO__2", "MEZO__3"})
    EXPECT_TRUE(fs::exists(project / folder / "PageWire.Inf")) << folder;

  const ProgramOutcome joined = install.Run(LaterRunScript(install, "phases_joined.script", 1,
      "answer dialog Diradar_M shows 2 \"Bezárás\" click 2\n"
      "answer dialog MultiFieldBox click 2061 click 1714\n"
      "answer dialog ApplDialogBox click 10202 click 1\n"
      "command 32103\n"
      "wait idle\n"
      "expect log \"Diradar_M\"\n"));
  ASSERT_EQ(joined.exitCode, 0) << joined.log;
  const std::string joinedLog = LogText(project / "ElemzésHiba.txt");
  if (getenv("SHOWLOG")) std::cout << joined.log << joinedLog;
  EXPECT_EQ(LogCount(joined.log, "[dialog] Diradar_M"), 1u) << joined.log;
  // Each field is headed twice, by the connections and by the links, each time with its
  // own count of circuit pages: =J01 two, =T01 and =N01 one each.
  EXPECT_EQ(LogCount(joinedLog, "Elemzett lapok száma:       2."), 2u) << joinedLog;
  EXPECT_EQ(LogCount(joinedLog, "Elemzett lapok száma:       1."), 4u) << joinedLog;
  // Every field's page connection file is there to be read, and none of the sample's
  // page connections leaves its field: no field gets a field connect cables file.
  EXPECT_EQ(joinedLog.find("[ 701]"), std::string::npos) << joinedLog;
  EXPECT_EQ(LogCount(joinedLog, "Mezők közötti kapcsolatok elemzése:"), 2u) << "the connections' and the links' heading\n"
                                                                            << joinedLog;
  // Their heading and field lines are plain lines: no place of a finding follows them.
  EXPECT_EQ(joinedLog.find("\x10" "0;-;0"), std::string::npos) << joinedLog;
  // The multi-field run checks =J01's cover page connects again and finds the same two.
  for (const char* finding : {"HIBA  :[ 710]", "HIBA  :[ 708]"})
    EXPECT_EQ(LogCount(joinedLog, finding), 1u) << finding << "\n" << joinedLog;
  EXPECT_NE(joinedLog.find("Talált hibák száma:  2."), std::string::npos) << joinedLog;
  for (const char* folder : {"MEZO__1", "MEZO__2", "MEZO__3"})
    EXPECT_FALSE(fs::exists(project / folder / "Kabelok.000")) << folder;
}

// Each phase's own run button of the main dialog runs that phase alone on the current
// field (=J01) behind its progress dialog: the field's log, kept over the runs (its
// option "Új naplóállomány minden futáshoz" unticked), names in each run's phase list
// the phase of the button pressed, and no run is refused. The cable mark writing runs
// where the project writes cable marks (the cable mark kinds of the project's settings,
// chosen earlier in "Kábeljelek...").
TEST(PlanAnalysisPhases, EachPhasesRunButtonRunsItsPhaseAlone) {
  Installation install("VolmarkMain");
  const struct {
    int button;
    const char* title;
  } kButtons[] = {{1708, "Kábel elemzés."},
                  {1710, "Lap és mező kapcsolat elemzés."},
                  {1712, "Körvezeték referencia elemzés."},
                  {1728, "Csavaros kötéspont elemek kigyűjtése....."},
                  {1714, "Szerelésihelyek kigyűjtése."},
                  {1716, "Körvezeték kigyűjtése."},
                  {1718, "Átkötéspont elemzés."},
                  {1720, "Sorkapocs elemzés."},
                  {1722, "Készülék referencia elemzés."},
                  {1724, "Kábel referencia elemzés."},
                  {2003, "Kábeljel írás."},
                  {1727, "Készülék szerelésihelyre gyűjtése."},
                  {1730, "Optikai kapcsolatok jelentés."},
                  {1734, "Tömszelence és szekrény kigyűjtés."}};
  std::string clicks = "click 1706";
  for (const auto& b : kButtons) clicks += " click " + std::to_string(b.button);
  const std::string script = SampleProjectStepsScript(
      install, "plan_analysis_run_buttons.script",
      "answer dialog Diradar shows 2 \"Bezárás\" click 2\n"
      "answer dialog ApplDialogBox " + clicks + " click 1\n"
      "command 32103\n"
      "wait idle\n"
      "expect log \"Diradar\"\n");
  const fs::path project = install.root() / "TarvoWin32/Projects/Mintaprojekt.All";
  ASSERT_TRUE(SettingsWordsPut(project / "Mintaprojekt.Sta", {{4529, 0x815}}));
  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  if (getenv("SHOWLOG")) std::cout << run.log;
  for (const char* fault : {"Segbase ERROR", "LoadLibrary ERROR", "nem érhető el", "ebben a változatban"})
    EXPECT_EQ(run.log.find(fault), std::string::npos) << fault << run.log;
  EXPECT_EQ(LogCount(run.log, "[dialog] Diradar "), std::size(kButtons)) << run.log;
  EXPECT_EQ(LogCount(run.log, "[message box]"), 0u) << run.log;
  const std::string log = LogText(project / "MEZO__1/ElemzésHiba.txt");
  if (getenv("SHOWLOG")) std::cout << log;
  // Each run's phase list: the lines under its heading up to its start time.
  std::vector<std::vector<std::string>> lists;
  for (size_t at = log.find("Elemzési fázisok:"); at != std::string::npos; at = log.find("Elemzési fázisok:", at + 1)) {
    const size_t end = log.find("Kezdés:", at);
    std::vector<std::string> titles;
    size_t line = log.find('\n', at);
    while (line != std::string::npos && line + 1 < end) {
      const size_t next = log.find('\n', line + 1);
      std::string text = log.substr(line + 1, next - line - 1);
      if (!text.empty() && text.back() == '\r') text.pop_back();
      const size_t first = text.find_first_not_of(' ');
      if (first != std::string::npos && text.find("Kezdés:") == std::string::npos) titles.push_back(text.substr(first));
      line = next;
    }
    lists.push_back(titles);
  }
  ASSERT_EQ(lists.size(), std::size(kButtons)) << log;
  // Every run carried through to its end and its count.
  EXPECT_EQ(LogCount(log, "Talált hibák száma:"), std::size(kButtons)) << log;
  EXPECT_EQ(log.find("Az elemzés megszakadt"), std::string::npos) << log;
  for (size_t i = 0; i < lists.size(); ++i)
    EXPECT_EQ(lists[i], std::vector<std::string>{kButtons[i].title}) << kButtons[i].button << "\n" << log;
}

// The documentation module prints =J01's pages on the PDF printer (A3 landscape, the
// printer set-up the test gives): the cover page, then the circuit pages in their order.
constexpr char kJ01PagesPrint[] =
    "answer printer \"Tarvo PDF\" a3 landscape\n"
    "answer dialog NyomtatasBox wait\n"
    "answer dialog LapListKijelolBox select 1652 0 click 1\n"
    "answer dialog MezoTervBox click 29031 click 1\n"
    "answer dialog MezoKijelolBox until 29068 select 1651 1 click 29202 click 1\n"
    "answer dialog ApplDialogBox click 23003 click 29006 click 29003 click 1010 click 1\n"
    "command 32102\n"
    "wait idle\n"
    "expect log \"NyomtatasBox\"\n";

// Page `index` (0 the first) of the print just made, as a PDF file and its page number;
// the files are moved out of the printer's folder into `kept`. The print comes as one
// file, or one file a page named in the pages' order.
struct PrintedPage {
  std::string pdf;
  int page = 0;
  size_t pages = 0;
};
PrintedPage PrintedPageKept(const Installation& install, size_t index, const fs::path& kept) {
  std::vector<fs::path> pdfs;
  if (fs::exists(install.root() / "Printed"))
    for (const auto& entry : fs::directory_iterator(install.root() / "Printed"))
      if (entry.path().extension() == ".pdf") pdfs.push_back(entry.path());
  std::sort(pdfs.begin(), pdfs.end());
  fs::create_directories(kept);
  std::vector<std::string> moved;
  for (const fs::path& pdf : pdfs) {
    moved.push_back((kept / pdf.filename()).string());
    fs::rename(pdf, moved.back());
  }
  PrintedPage printed;
  if (moved.size() == 1) {
    printed.pages = SampleJobPageTexts(moved[0]).size();
    if (index < printed.pages) printed.pdf = moved[0], printed.page = static_cast<int>(index) + 1;
  } else {
    printed.pages = moved.size();
    if (index < moved.size()) printed.pdf = moved[index], printed.page = 1;
  }
  return printed;
}

// One page of a PDF rendered by pdftoppm in grey at two pixels a millimetre.
struct GreyPage {
  int width = 0, height = 0;
  std::string pixels;
};
GreyPage GreyPageOf(const std::string& pdf, int page) {
  const std::string pgm = SampleJobCommandOutput("pdftoppm -f " + std::to_string(page) + " -l " +
                                                 std::to_string(page) + " -r 50.8 -gray '" + pdf + "' 2>/dev/null");
  GreyPage grey;
  int maxValue = 0, consumed = 0;
  if (std::sscanf(pgm.c_str(), "P5 %d %d %d%n", &grey.width, &grey.height, &maxValue, &consumed) != 3) return grey;
  const size_t start = static_cast<size_t>(consumed) + 1;
  if (grey.width <= 0 || pgm.size() < start + static_cast<size_t>(grey.width) * grey.height) return {};
  grey.pixels = pgm.substr(start, static_cast<size_t>(grey.width) * grey.height);
  return grey;
}

// A box on the paper in millimetres from its left and top edges.
struct PaperBox {
  double left, top, right, bottom;
  bool Holds(double x, double y, double margin) const {
    return x >= left - margin && x <= right + margin && y >= top - margin && y <= bottom + margin;
  }
};

// The plan nature of construction plans on =J01 against a copy of the analysed sample
// in which the breaker Q1 no longer stands at +J01. The designer makes every choice in
// the plan nature box: its "..." opens the plan nature kinds, where the construction
// plans are taken and their settings name the copy as the compare project (picked from
// the projects folder), with the marks outlined and the same-device option off; back in
// the box the cost codes and the dBASE lists are ticked, the content refresh unticked,
// the circuit marks' layer named "Tervjelleg" (made when missing), =J01 alone marked,
// and the circuit marking run. The box leaves its choices in the project's plan nature
// file. The device list, read by python's dbfread, gives Q1 the cost code of a new
// device ("U") and every other device of =J01 the one of an existing device ("N"); the
// run's log names the devices whose code changed. The marked circuit page, printed on
// the PDF printer and rendered by pdftoppm, differs from its print before the run by the
// marks alone, over Q1's contacts.
TEST(PlanAnalysisPhases, ThePlanNatureChosenInItsBoxMarksQ1AndGivesTheDeviceListTheCostCodes) {
  Installation install("VolmarkMain");
  const ProgramOutcome analysed = install.Run(SampleProjectStepsScript(install, "plan_nature_analysis.script", TickedPhasesRun()));
  ASSERT_EQ(analysed.exitCode, 0) << analysed.log;
  const fs::path project = install.root() / "TarvoWin32/Projects/Mintaprojekt.All";
  ASSERT_TRUE(ReferenceWithoutDevice(install, "Q1")) << "Q1 stands at +J01";
  ASSERT_FALSE(fs::exists(project / "UserSettings.xml"));
  // The fitting module compares the devices and terminal strips of the places, as the
  // designer switches them on in its generation dialog.
  const ProgramOutcome fitting =
      install.Run(LaterRunScript(install, "plan_nature_fitting.script", 1, GenerationDialogSteps("click 1108 click 1107")));
  ASSERT_EQ(fitting.exitCode, 0) << fitting.log;
  for (int word : {234, 238}) ASSERT_EQ(SettingsWord(project / "Mintaprojekt.Sta", word), 1) << word;
  A3PdfPrinterSet(install.root() / "TarvoWin32");
  const ProgramOutcome unmarkedPrint = install.Run(LaterRunScript(install, "plan_nature_unmarked.script", 1, kJ01PagesPrint));
  ASSERT_EQ(unmarkedPrint.exitCode, 0) << unmarkedPrint.log;
  fs::rename(install.root() / "Printed", install.work() / "unmarked");
  const ProgramOutcome run = install.Run(LaterRunScript(install, "plan_nature_run.script", 1,
      "answer dialog SetBreakDownProjectBox select 2006 1 click 1\n"
      "answer dialog SetBreakDownBox click 1617 click 32102 click 32115 click 1\n"
      "answer dialog SetPlanNatureBox click 5003 click 5006 click 1\n"
      "answer dialog PlanNature_Layer_Set_Box set 32110 \"Tervjelleg\" click 32103 click 1\n"
      "answer dialog PlanNature_M shows 2 \"Bezárás\" click 2\n"
      "answer dialog PlanNature_Analyze_Box click 32104 click 1220 click 1818 click 1110 click 32120"
      " click 2063 dblclick 1819 0 click 5011\n"
      "answer dialog ApplDialogBox click 32101 click 1\n"
      "command 32103\n"
      "wait idle\n"
      "expect log \"PlanNature_M\"\n"));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  if (getenv("SHOWLOG")) std::cout << run.log;
  for (const char* fault : {"Segbase ERROR", "LoadLibrary ERROR", "nem érhető el", "[message box]"})
    EXPECT_EQ(run.log.find(fault), std::string::npos) << fault << run.log;
  // The construction plans' settings under their caption.
  EXPECT_EQ(LogCount(run.log, "[dialog] SetBreakDownBox Az új építés terveinek jelölésének beállításai:"), 1u) << run.log;
  for (const char* dialog : {"[dialog] SetBreakDownProjectBox", "[dialog] SetBreakDownBox", "[dialog] SetPlanNatureBox",
                             "[dialog] PlanNature_Layer_Set_Box", "[dialog] PlanNature_Analyze_Box",
                             "[dialog] PlanNature_M"})
    EXPECT_EQ(LogCount(run.log, dialog), 1u) << dialog << run.log;
  // The choices, as the box stored them in the project's plan nature file of the
  // construction plans, over the fresh settings the project had none of its own in place
  // of (the circuit marks on, the marks' margins and the wires' band).
  const std::string nature = LogText(project / "UserSettings.xml");
  if (getenv("SHOWLOG")) std::cout << nature;
  EXPECT_NE(nature.find("<Nature Mode=\"2\"/>"), std::string::npos) << nature;
  const size_t construction = nature.find("<Method Type=\"Construction\">");
  ASSERT_NE(construction, std::string::npos) << nature;
  const std::string block = nature.substr(construction, nature.find("</Method>", construction) - construction);
  for (const char* choice :
       {"<CompareProject Name=\"Referencia\"/>", "<Datas Mode=\"1\" Elem=\"2.50\" Wire=\"2.50\" SameDevice=\"0\"",
        "<Execute CostCode=\"1\" DeviceTable=\"0\" dDBaseList=\"1\" ContextRefresh=\"0\"/>",
        "<Plan Type=\"Circiuit\">\r\n\t\t\t\t<Datas Set=\"1\" Mode=\"0\"/>\r\n"
        "\t\t\t\t<Layer Name=\"Tervjelleg\" Set=\"2\"/>"})
    EXPECT_NE(block.find(choice), std::string::npos) << choice << "\n" << block;
  std::string log;
  for (const fs::path& file : {project / "ElemzésHiba.txt", project / "MEZO__1/ElemzésHiba.txt"})
    if (fs::exists(file)) log += LogText(file);
  if (getenv("SHOWLOG")) std::cout << log;
  EXPECT_EQ(log.find("Az elemzés megszakadt"), std::string::npos) << log;

  const std::string devices = SampleJobCommandOutput(
      "/usr/bin/python3 -c \"import dbfread, sys\n"
      "for r in dbfread.DBF(sys.argv[1], encoding='cp852'): print(r['TERVJEL'] + '|' + r['UJJEL'])\n\" '" +
      (project / "MEZO__1/Keszulek.Dbf").string() + "' 2>&1");
  EXPECT_EQ(devices, "F1|N\nF15|N\nH1|N\nH2|N\nQ1|U\nQ2|N\nQ8|N\nS1|N\nS2|N\nT11|N\nT15|N\n") << devices << log;
  // The log names each device that became existing under the run's heading, and Q1,
  // which stays new, not at all.
  EXPECT_NE(log.find("A készülékek, kábelek és sorkapcsok költségkódjának automatikus beállítása:"), std::string::npos)
      << log;
  for (const char* device : {"F1", "F15", "H1", "H2", "Q2", "Q8", "S1", "S2", "T11", "T15"})
    EXPECT_EQ(LogCount(log, std::string("Készülék......: =J01+J01/Sorkapocs-") + device + " --->Meglévő"), 1u)
        << device << "\n" << log;
  EXPECT_EQ(log.find("-Q1 --->"), std::string::npos) << log;
  // The cables' cost codes are looked for in =J01's own cable files: none is made
  // anywhere else, such as at the drive's root.
  for (const auto& entry : fs::directory_iterator(install.root()))
    EXPECT_NE(entry.path().stem(), "Kabelok") << entry.path();

  // Q1's marks on =J01's circuit pages, all on the one mark layer "Tervjelleg": the
  // outline, the fixed fill and the user's fill of each.
  std::vector<int32_t> markedPages;
  std::vector<PaperBox> marks;
  std::vector<int> layers;
  for (int page = 1; fs::exists(project / ("MEZO__1/Aram_" + std::to_string(page) + ".Grf")); ++page) {
    const fs::path file = project / ("MEZO__1/Aram_" + std::to_string(page) + ".Grf");
    for (const SavedRecord& r : SavedRecords(file)) {
      if (!r.live || r.graphicType < 10111 || r.graphicType > 10113) continue;
      if (markedPages.empty() || markedPages.back() != page) markedPages.push_back(page);
      layers.push_back(r.layer);
      PaperBox box{1e9, 1e9, -1e9, -1e9};
      for (const auto& [x, y] : r.Points()) {
        box.left = std::min(box.left, x), box.right = std::max(box.right, x);
        box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
      }
      marks.push_back(box);
    }
  }
  ASSERT_EQ(markedPages.size(), 1u) << log;
  for (int layer : layers) EXPECT_EQ(layer, layers.front());

  // The same pages printed before the run.
  fs::rename(install.work() / "unmarked", install.root() / "Printed");
  const PrintedPage unmarked =
      PrintedPageKept(install, static_cast<size_t>(markedPages[0]), install.work() / "unmarked");
  ASSERT_EQ(unmarked.pages, 3u) << unmarkedPrint.log;
  const ProgramOutcome markedPrint = install.Run(LaterRunScript(install, "plan_nature_print.script", 1, kJ01PagesPrint));
  ASSERT_EQ(markedPrint.exitCode, 0) << markedPrint.log;
  // The cover page, then the circuit pages in their order, each with its drawing number.
  const PrintedPage marked = PrintedPageKept(install, static_cast<size_t>(markedPages[0]), install.work() / "marked");
  ASSERT_EQ(marked.pages, 3u) << markedPrint.log;
  const std::string text = SampleJobCommandOutput("pdftotext -f " + std::to_string(marked.page) + " -l " +
                                                  std::to_string(marked.page) + " '" + marked.pdf + "' - 2>&1");
  EXPECT_NE(text.find("MP-J01-A0" + std::to_string(markedPages[0] + 1)), std::string::npos) << text;
  const GreyPage before = GreyPageOf(unmarked.pdf, unmarked.page), after = GreyPageOf(marked.pdf, marked.page);
  ASSERT_GT(before.width, 0);
  ASSERT_EQ(after.width, before.width);
  ASSERT_EQ(after.height, before.height);
  // What the marks changed on the paper: the pixels whose shade differs.
  std::vector<std::pair<double, double>> changed;
  PaperBox changes{1e9, 1e9, -1e9, -1e9};
  for (int y = 0; y < after.height; ++y)
    for (int x = 0; x < after.width; ++x) {
      const size_t at = static_cast<size_t>(y) * after.width + x;
      if (std::abs(static_cast<unsigned char>(after.pixels[at]) - static_cast<unsigned char>(before.pixels[at])) <= 40)
        continue;
      changed.emplace_back((x + 0.5) / 2, (y + 0.5) / 2);
      changes.left = std::min(changes.left, x / 2.0), changes.right = std::max(changes.right, (x + 1) / 2.0);
      changes.top = std::min(changes.top, y / 2.0), changes.bottom = std::max(changes.bottom, (y + 1) / 2.0);
    }
  ASSERT_GT(changed.size(), 2000u) << "the marks are not on the printed page";
  // The page's y axis runs up the paper: the marks' extent against the changes' gives
  // where the page's origin lies on the paper.
  PaperBox extent{1e9, 1e9, -1e9, -1e9};
  for (const PaperBox& b : marks)
    extent = {std::min(extent.left, b.left), std::min(extent.top, b.top), std::max(extent.right, b.right),
              std::max(extent.bottom, b.bottom)};
  // The outlines' pen reaches a little beyond the marks' points: the centres are set
  // against each other, and the sizes agree within the pen.
  const double dx = (changes.left + changes.right - extent.left - extent.right) / 2;
  const double up = (changes.top + changes.bottom + extent.top + extent.bottom) / 2;
  EXPECT_NEAR(changes.right - changes.left, extent.right - extent.left, 2.0);
  EXPECT_NEAR(changes.bottom - changes.top, extent.bottom - extent.top, 2.0);
  std::vector<PaperBox> onPaper;
  for (const PaperBox& b : marks) onPaper.push_back({b.left + dx, up - b.bottom, b.right + dx, up - b.top});
  // Every change lies in a mark, and every mark changed its place.
  size_t outside = 0;
  std::vector<size_t> inside(onPaper.size(), 0);
  for (const auto& [x, y] : changed) {
    bool in = false;
    for (size_t k = 0; k < onPaper.size(); ++k)
      if (onPaper[k].Holds(x, y, 1.0)) in = true, ++inside[k];
    outside += in ? 0 : 1;
  }
  EXPECT_EQ(outside, 0u) << "the marks' origin on the paper: " << dx << " " << up;
  for (size_t k = 0; k < onPaper.size(); ++k)
    EXPECT_GT(inside[k], 10u) << onPaper[k].left << " " << onPaper[k].top << " " << onPaper[k].right << " "
                              << onPaper[k].bottom;
  // The marks stand beside each of Q1's contact and coil labels of the circuit (the
  // device table at the right edge left out) and nowhere near the other devices'.
  std::istringstream lines(SampleJobCommandOutput("pdftotext -f " + std::to_string(marked.page) + " -l " +
                                                  std::to_string(marked.page) + " -bbox '" + marked.pdf + "' - 2>&1"));
  size_t q1Labels = 0;
  for (std::string line; std::getline(lines, line);) {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    char word[64] = "";
    const size_t at = line.find("<word ");
    if (at == std::string::npos ||
        std::sscanf(line.c_str() + at, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\">%63[^<]", &x0, &y0,
                    &x1, &y1, word) != 5 || x0 > 600)
      continue;
    const std::string device = word;
    const bool q1 = device == "-Q1";
    if (!q1 && device != "-S1" && device != "-S2" && device != "-F1" && device != "-H1" && device != "-H2") continue;
    constexpr double kMm = 72 / 25.4;
    const PaperBox label{x0 / kMm, y0 / kMm, x1 / kMm, y1 / kMm};
    size_t near = 0;
    for (const auto& [x, y] : changed)
      if (q1 ? x >= label.left - 15 && x <= label.right + 15 && y >= label.top - 2 && y <= label.bottom + 2
             : label.Holds(x, y, 1.5))
        ++near;
    q1Labels += q1 ? 1 : 0;
    if (q1) EXPECT_GT(near, 20u) << "no mark beside the label at " << label.left << " " << label.top;
    else EXPECT_EQ(near, 0u) << device << " at " << label.left << " " << label.top;
  }
  EXPECT_EQ(q1Labels, 5u) << "Q1's three contacts and its two coils on the page";
}

// The place of the ready terminals, set in its box from the main dialog's button: the
// second rail, at position 12. The project's settings keep it (the rail's byte at 225,
// the position's word at 221), and the main dialog of the next run shows it.
TEST(PlanAnalysisPhases, TheReadyTerminalsPlaceSetInItsBoxIsTheProjectsNextTime) {
  Installation install("VolmarkMain");
  const ProgramOutcome set = install.Run(SampleProjectStepsScript(
      install, "ready_terminal.script",
      "answer dialog VizazaveSorkapocsKeszBox select 10207 1 click 502 set 503 \"12\" click 1\n"
      "answer dialog ApplDialogBox click 503 click 1\n"
      "command 32103\n"
      "wait idle\n"
      "expect log \"VizazaveSorkapocsKeszBox\"\n"));
  ASSERT_EQ(set.exitCode, 0) << set.log;
  EXPECT_EQ(LogCount(set.log, "[dialog] VizazaveSorkapocsKeszBox Kész sorkapcsok helye:  -> 1"), 1u) << set.log;
  const fs::path settings = install.root() / "TarvoWin32/Projects/Mintaprojekt.All/Mintaprojekt.Sta";
  EXPECT_EQ(SettingsWord(settings, 221), 12);
  const std::string bytes = FileBytes(settings);
  ASSERT_GT(bytes.size(), 225u);
  EXPECT_EQ(bytes[225], 1) << "the second rail";
  const ProgramOutcome shown = install.Run(LaterRunScript(install, "ready_terminal_shown.script", 1,
      "answer dialog ApplDialogBox shows 502 \"2 .léc/  12.\" click 1\n"
      "command 32103\n"
      "wait idle\n"
      "expect log \"ApplDialogBox\"\n"));
  EXPECT_EQ(shown.exitCode, 0) << "the summary beside the button\n" << shown.log;
}

}  // namespace
