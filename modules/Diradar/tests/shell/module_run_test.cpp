// The plan analysis module started by the electrical shell from its menu command on a
// copy of the sample project: its main dialog with the phases, log options and fields,
// a multi-field run over the three fields of the sample with the field lines and the
// stand-in steps in the log, and the module's end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cp1250.h"
#include "analysis_installation.h"
#include "segbase.h"
#include "volmark_fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr int32_t kStartCommand = 32103;
// A Segbase unit the module leaves free, for files a test writes on the drive.
constexpr int kScratchUnit = 20;
// The sample's fields in their order, by their names without the field prefix.
const char* const kSampleFields[] = {"J01", "T01", "N01"};

struct Seen {
  int opened = 0;
  std::vector<int> missing;
  bool phaseEnabled = false;
  bool multiEnabled = false;
  int fieldRows = 0;
  std::string endText;
  std::string fieldText;
  const ApplDllVezMu* host = nullptr;
  bool selectionDisplayOff = false;
};
Seen* g_seen = nullptr;

std::string FileText(const std::string& path);
void AnswerRunEnd(std::string* endText);

class AnalysisModuleTest : public VolmarkTest {
 protected:
  void SetUp() override {
    VolmarkTest::SetUp();
    AnalysisInstallationCopy(drive_);
  }

 public:
  std::string Drive(const std::string& relative) { return drive_.Linux(relative); }
  // The module started, one phase run alone from its button in the main dialog (its box
  // ticked first when given) with the log written under `logName`; the run's end text
  // and the text of its log.
  void SinglePhaseRun(int checkBox, int runButton, const char* logName, std::string* endText, std::string* log) {
    static int box, button;
    static const char* name;
    box = checkBox;
    button = runButton;
    name = logName;
    AnswerRunEnd(endText);
    AutomationAnswerDialog("ApplDialogBox", [](HWND dialog, const char*, void*) {
      for (int id : {box, 1705})
        if (id && IsDlgButtonChecked(dialog, id) != BST_CHECKED) AutomationClick(dialog, id);
      AutomationSetText(dialog, 1707, name);
      AutomationClick(dialog, button);
      AutomationClick(dialog, IDOK);
      return AUTOMATION_DIALOG_DONE;
    }, nullptr);
    SubSystemFukctionCall(kStartCommand);
    DeliverPostedCommands();
    for (const auto& entry : fs::recursive_directory_iterator(Drive("TarvoWin32/Projects/Mintaprojekt.All")))
      if (entry.path().filename() == std::string(logName) + ".txt") *log = FileText(entry.path().string());
    if (getenv("SHOWLOG")) std::cout << *log;
  }
  // The project database of the opened sample's copy.
  std::string SampleDatabase() {
    for (const auto& entry : fs::recursive_directory_iterator(Drive("TarvoWin32/Projects")))
      if (entry.path().filename() == "Mintaprojekt.sqlite") return entry.path().string();
    return "";
  }
  // The module started, its main dialog's multi-field run chosen, and the multi-field
  // box answered with every field marked and the task's button; with a log name the
  // run's log is written under it.
  void MultiFieldTaskRun(int task, const char* logName = nullptr);
  // The installation's own fitting module and its data on the drive.
  void InstalledFittingModuleCopy() {
    const std::string built = TARVO_BUILD_ROOT "/TarvoWin32/";
    for (const char* name : {"Vizazave.Dll", "VizazaveRc.dll"})
      fs::copy_file(built + "Volmark/" + name, Drive(std::string("TarvoWin32/Volmark/") + name));
    for (const auto& entry : fs::directory_iterator(built + "Data"))
      if (entry.is_regular_file())
        fs::copy_file(entry.path(), Drive("TarvoWin32/Data/" + entry.path().filename().string()),
                      fs::copy_options::skip_existing);
  }
  // The module started, its main dialog's plan nature box (32101) opened and answered
  // with every field marked (2061) and the run's button; the run's own dialog is the
  // caller's to answer.
  // The module reads the project's plan nature settings over their fresh values when it
  // starts: `prepare` puts the test's into the record once the main dialog is open.
  void PlanNatureBoxRun(int runButton, void (*prepare)() = nullptr) {
    static int button;
    static void (*prepared)();
    button = runButton;
    prepared = prepare;
    AutomationAnswerDialog("PlanNature_Analyze_Box", [](HWND box, const char*, void*) {
      AutomationClick(box, 2061);
      AutomationClick(box, button);
      return AUTOMATION_DIALOG_DONE;
    }, nullptr);
    AutomationAnswerDialog("ApplDialogBox", [](HWND dialog, const char*, void*) {
      if (prepared) prepared();
      AutomationClick(dialog, 32101);
      AutomationClick(dialog, IDOK);
      return AUTOMATION_DIALOG_DONE;
    }, nullptr);
    SubSystemFukctionCall(kStartCommand);
    DeliverPostedCommands();
  }
  // The module started and ended once, and the shell back at its own menu for the next start.
  void RunModuleOnce() {
    SubSystemFukctionCall(kStartCommand);
    DeliverPostedCommands();
    EXPECT_EQ(host_->ApplWndProcChain, nullptr) << "the module ended";
    SubSystemFukctionCall(31999);
  }
};

// What the sqlite3 program prints for a statement on the database.
std::string Sqlite3(const std::string& database, const std::string& sql) {
  std::string out;
  if (FILE* pipe = popen(("sqlite3 -batch '" + database + "' \"" + sql + "\"").c_str(), "r")) {
    char buffer[256];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return cp1250::ToUtf8(text.str());
}

// The run is over once Cancel has become the closing button, or the dialog has gone.
void WaitForRunEnd(HWND dialog) {
  char text[64] = "";
  for (int i = 0; i < 30000 && IsWindow(dialog) && IsWindowVisible(dialog); ++i) {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
    AutomationGetText(dialog, IDCANCEL, text, sizeof text);
    if (std::string(text) != "Mégse") break;
    Sleep(1);
  }
}

// The progress dialog "Diradar" answered once its run is over: the end text into `endText`,
// and the dialog closed.
void AnswerRunEnd(std::string* endText) {
  static std::string* seen;
  seen = endText;
  AutomationAnswerDialog("Diradar", [](HWND dialog, const char*, void*) {
    WaitForRunEnd(dialog);
    char text[128] = "";
    AutomationGetText(dialog, 1818, text, sizeof text);
    *seen = text;
    if (IsWindow(dialog)) AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
}

// The multi-field box answered with every field marked and the task's button; the run's
// progress dialog closed once the run is over.
void AnswerMultiFieldTask(int button) {
  static int task;
  task = button;
  AutomationAnswerDialog("Diradar_M", [](HWND dialog, const char*, void*) {
    WaitForRunEnd(dialog);
    if (IsWindow(dialog)) AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  AutomationAnswerDialog("MultiFieldBox", [](HWND dialog, const char*, void*) {
    AutomationClick(dialog, 2061);
    AutomationClick(dialog, task);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
}

TEST_F(AnalysisModuleTest, StartsShowsItsPhasesAndRunsTheMarkedFields) {
  Start();
  SampleProjectOpened();
  Seen seen;
  seen.host = host_.get();
  g_seen = &seen;
  AutomationAnswerDialog("Diradar_M", [](HWND dialog, const char*, void*) {
    WaitForRunEnd(dialog);
    char text[128] = "";
    AutomationGetText(dialog, 1818, text, sizeof text);
    g_seen->endText = text;
    AutomationGetText(dialog, 10202, text, sizeof text);
    g_seen->fieldText = text;
    if (IsWindow(dialog)) AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  AutomationAnswerDialog("MultiFieldBox", [](HWND dialog, const char*, void*) {
    g_seen->fieldRows = static_cast<int>(SendMessageA(GetDlgItem(dialog, 1819), LVM_GETITEMCOUNT, 0, 0));
    AutomationClick(dialog, 2061);
    if (IsDlgButtonChecked(dialog, 1713) != BST_CHECKED) AutomationClick(dialog, 1713);
    AutomationClick(dialog, 1712);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  AutomationAnswerDialog("ApplDialogBox", [](HWND dialog, const char*, void*) {
    Seen& s = *g_seen;
    s.opened++;
    s.selectionDisplayOff = (s.host->MouseModeBits & 0x2) != 0;
    for (int id : {1708, 1709, 1710, 1711, 1712, 1713, 1714, 1715, 1716, 1717, 1718, 1719, 1720, 1721, 1722,
                   1723, 1724, 1725, 1726, 1727, 1728, 1729, 1730, 1731, 1732, 1734, 2001, 2003, 1818, 1810,
                   1811, 1703, 1704, 1705, 1706, 1707, 1821, 11801, 11803, 4102, 4103, 1211, 1215, 1801, 1802,
                   1803, 1804, 1805, 1512, 502, 503, 2002, 1823, 1733, 1819, 1820, 1822, 2027, 10202, 32101,
                   32102, 32120, 21005, 21006})
      if (!GetDlgItem(dialog, id)) s.missing.push_back(id);
    s.phaseEnabled = IsWindowEnabled(GetDlgItem(dialog, 1709));
    s.multiEnabled = IsWindowEnabled(GetDlgItem(dialog, 10202));
    // The cable phase ticked, the log written under a name of its own.
    if (IsDlgButtonChecked(dialog, 1709) != BST_CHECKED) AutomationClick(dialog, 1709);
    if (IsDlgButtonChecked(dialog, 1705) != BST_CHECKED) AutomationClick(dialog, 1705);
    // The equipment phases: fitting places, screw points, bus wire list, terminals,
    // device references and devices to places.
    for (int id : {1715, 1729, 1717, 1721, 1723, 1726})
      if (IsDlgButtonChecked(dialog, id) != BST_CHECKED) AutomationClick(dialog, id);
    AutomationSetText(dialog, 1707, "Elemzes");
    AutomationClick(dialog, 10202);
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  SubSystemFukctionCall(kStartCommand);
  ASSERT_EQ(host_->ApplFunctionId, kStartCommand);
  DeliverPostedCommands();
  EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "LoadLibrary ERROR", 0), -1);
  EXPECT_EQ(seen.opened, 1);
  EXPECT_TRUE(seen.missing.empty()) << seen.missing.size();
  EXPECT_TRUE(seen.phaseEnabled);
  EXPECT_TRUE(seen.multiEnabled);
  EXPECT_TRUE(seen.selectionDisplayOff) << "the analysis shows no selection while its data are open";
  EXPECT_EQ(seen.fieldRows, 3);
  EXPECT_NE(AutomationLogFind(AUTOMATION_DIALOG, "Diradar_M", 0), -1);
  EXPECT_EQ(seen.endText, "Az elemzés befejeződött.");

  std::ifstream in(Drive("TarvoWin32/Projects/Mintaprojekt.All/Elemzes.txt"), std::ios::binary);
  ASSERT_TRUE(in) << "no log";
  std::stringstream text;
  text << in.rdbuf();
  const std::string log = cp1250::ToUtf8(text.str());
  for (const char* field : kSampleFields)
    EXPECT_NE(log.find(std::string("=") + field), std::string::npos) << field << "\n" << log;
  // The cable phase's steps ran in every field; none says it was left out.
  EXPECT_EQ(log.find("Kábel elemzés: a lépés kimaradt"), std::string::npos) << log;
  EXPECT_EQ(log.find("ebben a változatban"), std::string::npos) << log;
  if (getenv("SHOWLOG")) std::cout << log;
  // The sample's places have no panels, and every cell of its pages stands on rail 0: the
  // fitting places phase finds no cell off its rail (no 438, nor 439). The circuit pages'
  // wires end at their devices' connection points, the buses and the multimeter's taps at
  // their connectors: nothing is an error of the run.
  std::map<std::string, int> errors;
  for (size_t at = log.find("HIBA"); at != std::string::npos; at = log.find("HIBA", at + 1))
    ++errors[log.substr(at, 13)];
  EXPECT_EQ(errors, (std::map<std::string, int>{})) << log;
  // Every field's equipment work files; the record files start with their identification.
  const std::vector<std::pair<const char*, std::string>> workFiles = {
      {"FitConnect.Inf", "TarvoCAD_VOLMARK Windows V8.00 FitConnect:"},
      {"BusWire.Inf", "TarvoCAD_VOLMARK Windows 7 V9.04 BusWires Placing:"},
      {"Place.Inf", "TarvoCAD_VOLMARK Windows'95 V6.00 Fitting Placing:"},
      {"Aparat.Inf", ""}, {"Conection.Inf", ""}, {"PlaceAparat.Inf", ""}};
  for (const char* folder : {"MEZO__1", "MEZO__2", "MEZO__3"}) {
    for (const auto& [name, identification] : workFiles) {
      std::ifstream file(Drive(std::string("TarvoWin32/Projects/Mintaprojekt.All/") + folder + "/" + name),
                         std::ios::binary);
      ASSERT_TRUE(file) << folder << "/" << name;
      if (identification.empty()) continue;
      std::vector<char> head(identification.size() + 1, 'x');
      file.read(head.data(), static_cast<std::streamsize>(head.size()));
      const std::vector<char> want(identification.c_str(), identification.c_str() + identification.size() + 1);
      EXPECT_EQ(head, want) << folder << "/" << name;
    }
  }
  DeliverPostedCommands();
  EXPECT_EQ(host_->ApplWndProcChain, nullptr) << "the module ended";
  EXPECT_EQ(host_->PreRedrawHook, nullptr);
  g_seen = nullptr;
}

// The potential run of the multi-field box (1716) over the sample's three fields goes
// through every page of each field and ends in the save: the potential tables of the
// project database are rebuilt from the pages' wires (a stale equal potential and wire
// of an earlier run are gone, their counters reset), the signs on the pages are
// numbered and the row of a sign no longer on an analysed field's page is deleted; the
// sqlite3 program finds the database whole.
TEST_F(AnalysisModuleTest, ThePotentialRunRebuildsItsTablesForTheMarkedFields) {
  Start();
  SampleProjectOpened();
  // The sample ships with the project's potential data off: the project's own settings
  // file switches it on, as the settings dialog would store it.
  ASSERT_NE(ell(), nullptr);
  ASSERT_NE(ell()->MainSettings, nullptr);
  std::vector<char> settings(ell()->MainSettings, ell()->MainSettings + 15423);
  int32_t options = 0;
  std::memcpy(&options, settings.data() + 8988, sizeof options);
  options |= 1;
  std::memcpy(settings.data() + 8988, &options, sizeof options);
  std::ofstream(Drive("TarvoWin32/Projects/Mintaprojekt.All/Mintaprojekt.Sta"), std::ios::binary)
      .write(settings.data(), static_cast<std::streamsize>(settings.size()));
  const std::string database = SampleDatabase();
  ASSERT_FALSE(database.empty());
  auto sqlite3 = [&](const std::string& sql) { return Sqlite3(database, sql); };
  sqlite3("INSERT INTO POT_EQUAL (NAME) VALUES ('elavult'); INSERT INTO POT_WIRE (NAME) VALUES ('WIRE');"
          "INSERT INTO POT_POTENTIAL (ID, NAME, POS_FIELD, POS_PAGE, MAIN_GROUP_ID) VALUES (77, 'X9', 1, 1, 4);");
  ASSERT_EQ(sqlite3("SELECT COUNT(*) FROM POT_EQUAL"), "1\n");

  MultiFieldTaskRun(1716);
  EXPECT_NE(AutomationLogFind(AUTOMATION_DIALOG, "Diradar_M", 0), -1);
  EXPECT_EQ(sqlite3("PRAGMA integrity_check"), "ok\n");
  // The rebuilt tables count from 1 again: the sample's 32 equal potentials (the trip
  // wire of =J01's breaker one of its own), 160 wire points and 128 wires (its wires
  // broken at the devices' connection points), the stale rows gone.
  EXPECT_EQ(sqlite3("SELECT COUNT(*), MIN(ID), MAX(ID), SUM(NAME = 'elavult') FROM POT_EQUAL"), "32|1|32|0\n");
  EXPECT_EQ(sqlite3("SELECT COUNT(*), MIN(ID), MAX(ID), SUM(NAME <> 'BASE') FROM POT_WIRE"), "128|1|128|0\n");
  EXPECT_EQ(sqlite3("SELECT COUNT(*), MIN(ID), MAX(ID) FROM POT_WIRE_POINT"), "160|1|160\n");
  EXPECT_EQ(sqlite3("SELECT NAME, SEQ FROM SQLITE_SEQUENCE WHERE NAME IN ('POT_EQUAL', 'POT_WIRE', 'POT_WIRE_POINT')"
                    " ORDER BY NAME"),
            "POT_EQUAL|32\nPOT_WIRE|128\nPOT_WIRE_POINT|160\n");
  EXPECT_EQ(sqlite3("SELECT COUNT(*) FROM POT_POTENTIAL WHERE ID = 77"), "0\n");
  // The sample's own signs are numbered and keep their rows: the three on =J01's L+ bus
  // share its number.
  EXPECT_EQ(sqlite3("SELECT GROUP_CONCAT(NAME) FROM (SELECT NAME FROM POT_POTENTIAL ORDER BY ID)"),
            "1000,1000,1000,1001,L11\n");
  EXPECT_EQ(host_->ApplWndProcChain, nullptr) << "the module ended";
}

struct PlaceSeen {
  int rows = -1;
  int markBefore = -1, markAfter = -1;
  std::string pages;
};
PlaceSeen* g_place = nullptr;

std::string Cell(HWND list, int row, int column) {
  char text[64] = "";
  LVITEMA item{};
  item.iSubItem = column;
  item.pszText = text;
  item.cchTextMax = sizeof text;
  SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  return text;
}

// The pixels of the check mark's colour in the first row of the place list, as the list
// paints its owner-drawn rows.
int CheckMarkPixels(HWND list) {
  RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  RECT row{};
  row.left = LVIR_BOUNDS;
  SendMessageA(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
  HDC dc = GetDC(list);
  int pixels = 0;
  for (int y = row.top; y < row.bottom; ++y)
    for (int x = row.left; x < row.right; ++x) pixels += (GetPixel(dc, x, y) & 0xFFFFFF) == 0x3C580C;
  ReleaseDC(list, dc);
  return pixels;
}

// The mounting places of the current field marked for the fitting generation in
// "MultiSzerhelyBox" from the multi-field box: OK stores the marks with the place list,
// so the next opening shows them.
TEST_F(AnalysisModuleTest, ThePlacesOfAFieldAreMarkedAndTheMarkIsStored) {
  Start();
  SampleProjectOpened();
  AutomationAnswerDialog("MultiSzerhelyBox", [](HWND dialog, const char*, void*) {
    HWND list = GetDlgItem(dialog, 2030);
    g_place->rows = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    g_place->markBefore = CheckMarkPixels(list);
    g_place->pages = Cell(list, 0, 2);
    AutomationClick(dialog, 32104);
    g_place->markAfter = CheckMarkPixels(list);
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  AutomationAnswerDialog("MultiFieldBox", [](HWND dialog, const char*, void*) {
    AutomationClick(dialog, 32305);
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  AutomationAnswerDialog("ApplDialogBox", [](HWND dialog, const char*, void*) {
    AutomationClick(dialog, 10202);
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  PlaceSeen first, second;
  g_place = &first;
  SubSystemFukctionCall(kStartCommand);
  DeliverPostedCommands();
  EXPECT_EQ(first.rows, 1);
  EXPECT_EQ(first.markBefore, 0);
  EXPECT_GT(first.markAfter, 4) << "the row's check box is ticked";
  // The place's fitting plan has one page ("lap..." is the shell's text).
  EXPECT_EQ(first.pages, "1.lap...");
  DeliverPostedCommands();
  ASSERT_EQ(host_->ApplWndProcChain, nullptr) << "the module ended";
  SubSystemFukctionCall(31999);
  g_place = &second;
  SubSystemFukctionCall(kStartCommand);
  DeliverPostedCommands();
  EXPECT_GT(second.markBefore, 4);
  DeliverPostedCommands();
  g_place = nullptr;
}

// A phase ticked in the main dialog is the project's setting: the module's end writes
// it, and the next start shows it again.
TEST_F(AnalysisModuleTest, APhaseTickedInTheMainDialogIsKeptForTheNextStart) {
  Start();
  SampleProjectOpened();
  static int ticked[2];
  static int round;
  round = 0;
  AutomationAnswerDialog("ApplDialogBox", [](HWND dialog, const char*, void*) {
    ticked[round] = IsDlgButtonChecked(dialog, 1709) == BST_CHECKED ? 1 : 0;
    if (round == 0) AutomationClick(dialog, 1709);
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  RunModuleOnce();
  round = 1;
  AutomationAnswerDialog("ApplDialogBox", [](HWND dialog, const char*, void*) {
    ticked[1] = IsDlgButtonChecked(dialog, 1709) == BST_CHECKED ? 1 : 0;
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  SubSystemFukctionCall(kStartCommand);
  DeliverPostedCommands();
  EXPECT_NE(ticked[0], ticked[1]) << "the tick changed in the first start is shown at the second";
}

// A run of the ticked cable and page connection phases of the current field from the
// main dialog (1818): the progress dialog "Diradar" ends with the end texts and the
// error count; the field's cables are analysed and numbered in its cable file, its page
// connections numbered and joined in its PageWire file, and the log names each phase and
// leaves none of their steps out.
TEST_F(AnalysisModuleTest, TheTickedPhasesOfTheCurrentFieldRunBehindTheProgressDialog) {
  Start();
  SampleProjectOpened();
  static std::string endText, countText;
  AutomationAnswerDialog("Diradar", [](HWND dialog, const char*, void*) {
    WaitForRunEnd(dialog);
    char text[128] = "";
    AutomationGetText(dialog, 1818, text, sizeof text);
    endText = text;
    AutomationGetText(dialog, 1824, text, sizeof text);
    countText = text;
    if (IsWindow(dialog)) AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  AutomationAnswerDialog("ApplDialogBox", [](HWND dialog, const char*, void*) {
    for (int id : {1709, 1711, 1705})
      if (IsDlgButtonChecked(dialog, id) != BST_CHECKED) AutomationClick(dialog, id);
    AutomationSetText(dialog, 1707, "Egymezo");
    AutomationClick(dialog, 1818);
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  const std::string field1 = Drive("TarvoWin32/Projects/Mintaprojekt.All/MEZO__1/");
  SubSystemFukctionCall(kStartCommand);
  DeliverPostedCommands();
  EXPECT_NE(AutomationLogFind(AUTOMATION_DIALOG, "Diradar", 0), -1);
  EXPECT_EQ(endText, "Az elemzés befejeződött.");
  EXPECT_EQ(countText.rfind("Hibák száma:", 0), 0u) << countText;
  std::string log;
  for (const auto& entry : fs::recursive_directory_iterator(Drive("TarvoWin32/Projects/Mintaprojekt.All")))
    if (entry.path().filename() == "Egymezo.txt") log = FileText(entry.path().string());
  ASSERT_FALSE(log.empty()) << "no log of the field";
  if (getenv("SHOWLOG")) std::cout << log;
  EXPECT_NE(log.find("Terv elemzés"), std::string::npos) << log;
  for (const char* phase : {"Kábel elemzés.", "Lap és mező kapcsolat elemzés."})
    EXPECT_NE(log.find(phase), std::string::npos) << phase << "\n" << log;
  for (const char* step : {"Kábelek alaphelyzetbe állítása", "Kábel elemzés", "Kábel sorszámozás",
                           "Lapkapcsolat alaphelyzet", "Lap és mező kapcsolat elemzés", "Lapkapcsolatok lezárása",
                           "PageWire írása"})
    EXPECT_EQ(log.find(std::string(step) + ": a lépés kimaradt"), std::string::npos) << step << "\n" << log;
  EXPECT_EQ(log.find("ebben a változatban"), std::string::npos) << log;
  // The field's page connections: the file's text and whole records.
  const std::string pageWire = FileText(field1 + "PageWire.Inf");
  ASSERT_GE(pageWire.size(), 53u);
  EXPECT_EQ(pageWire.substr(0, 52), "TarvoCAD_VOLMARK Windows'NT/XP V8.41 Lap conectings:");
  EXPECT_EQ(pageWire.size(), 53u) << "the sample's pages have no page connection symbol";
  // The field's cables: the sample's pages carry no cable core mark, and its two cables
  // were entered in the cable list (no core on a page): the run keeps both.
  std::ifstream cables(field1 + "Kabelok.1", std::ios::binary);
  ASSERT_TRUE(cables);
  std::vector<char> index(41 + 25 * 1023);
  cables.read(index.data(), static_cast<std::streamsize>(index.size()));
  ASSERT_EQ(cables.gcount(), static_cast<std::streamsize>(index.size()));
  int listed = 0;
  for (int i = 0; i < 1022; ++i) {
    int32_t offset = 0;
    std::memcpy(&offset, index.data() + 41 + 25 * i, 4);
    listed += offset != 0;
  }
  EXPECT_EQ(listed, 2);
  DeliverPostedCommands();
  EXPECT_EQ(host_->ApplWndProcChain, nullptr) << "the module ended";
}

// The IEC 61850 link phase of a single-field run of phase 2 (button 1710) on =J01: the
// LINK rows are loaded, the cover pages of the field read, and the rows the analysis
// finds no element for are deleted by the sqlite3 program's count: the row of a logic
// element gone from =J01's cover pages and the row into a field no longer in the project;
// the row of =T01, which the run did not look at, stays as it was.
TEST_F(AnalysisModuleTest, TheLinkPhaseWritesTheLinkRowsOfTheAnalysedField) {
  Start();
  SampleProjectOpened();
  // The installation's IEC 61850 option (SpecSystem=PLANWISE), with the LINK rows loaded.
  host_->SystemOptionBits |= 0x400 | 0x40000;
  const std::string database = SampleDatabase();
  ASSERT_FALSE(database.empty());
  auto sqlite3 = [&](const std::string& sql) { return Sqlite3(database, sql); };
  sqlite3("INSERT INTO LINK (NAME, PLANTYPE, POS_FIELD, DEVICE, CONECTION, LINK_ID, LINK_FIELD, LINK_PAGE) VALUES "
          "('J01', 'CURRENT-LOGICAL', 1, 3, 2, 5, 1, 1), ('T01', 'CURRENT-LOGICAL', 2, 1, 1, 6, 2, 1),"
          "('X', 'CURRENT-COVER', 200, 4, 0, 7, 200, 1);");
  ASSERT_EQ(sqlite3("SELECT COUNT(*) FROM LINK"), "3\n");
  std::string endText, log;
  SinglePhaseRun(1711, 1710, "Kapcsolat", &endText, &log);
  EXPECT_EQ(endText, "Az elemzés befejeződött.");
  EXPECT_EQ(sqlite3("SELECT GROUP_CONCAT(NAME) FROM LINK"), "T01\n");
  EXPECT_EQ(sqlite3("SELECT NAME, POS_FIELD, DEVICE, CONECTION, LINK_ID, LINK_FIELD FROM LINK"), "T01|2|1|1|6|2\n");
  EXPECT_EQ(sqlite3("PRAGMA integrity_check"), "ok\n");
  ASSERT_FALSE(log.empty()) << "no log of the field";
  EXPECT_NE(log.find("Lap és mező kapcsolat elemzés."), std::string::npos) << log;
  EXPECT_EQ(log.find("kimaradt"), std::string::npos) << log;
  DeliverPostedCommands();
  EXPECT_EQ(host_->ApplWndProcChain, nullptr) << "the module ended";
}

// The field connections of a multi-field run (1714) over the sample's three fields with the
// IEC 61850 links: each field's cover pages collected, the checks of every field in the
// log under their heading, and the LINK rows no element of the analysed fields names
// deleted, with the row of a field no longer in the project.
TEST_F(AnalysisModuleTest, TheMultiFieldLinkChecksNameEachFieldAndWriteTheRows) {
  Start();
  SampleProjectOpened();
  host_->SystemOptionBits |= 0x400 | 0x40000;
  const std::string database = SampleDatabase();
  ASSERT_FALSE(database.empty());
  Sqlite3(database, "INSERT INTO LINK (NAME, PLANTYPE, POS_FIELD, DEVICE, LINK_ID, LINK_FIELD) VALUES "
                    "('J01', 'CURRENT-LOGICAL', 1, 3, 5, 1), ('N01', 'CURRENT-LOGICAL', 3, 1, 6, 3),"
                    "('X', 'CURRENT-COVER', 200, 4, 7, 200);");
  ASSERT_EQ(Sqlite3(database, "SELECT COUNT(*) FROM LINK"), "3\n");
  MultiFieldTaskRun(1714, "Mezokapcs");
  EXPECT_NE(AutomationLogFind(AUTOMATION_DIALOG, "Diradar_M", 0), -1);
  EXPECT_EQ(Sqlite3(database, "SELECT COUNT(*) FROM LINK"), "0\n");
  std::string log;
  for (const auto& entry : fs::recursive_directory_iterator(Drive("TarvoWin32/Projects/Mintaprojekt.All")))
    if (entry.path().filename() == "Mezokapcs.txt") log = FileText(entry.path().string());
  ASSERT_FALSE(log.empty()) << "no log of the run";
  if (getenv("SHOWLOG")) std::cout << log;
  EXPECT_NE(log.find("Mezők közötti kapcsolatok elemzése:"), std::string::npos) << log;
  for (const char* field : {"  1:=J01", "  2:=T01", "  3:=N01"})
    EXPECT_NE(log.find(std::string("Mező:..... (") + field), std::string::npos) << field << "\n" << log;
  EXPECT_EQ(log.find("kimaradt"), std::string::npos) << log;
}

// The optical phase alone (button 1730) on =J01: its pages are collected, the analysis
// names itself in the log, and the sample's pages, which carry no optical connection,
// give no finding of it.
TEST_F(AnalysisModuleTest, TheOpticalPhaseRunsOverTheFieldsPages) {
  Start();
  SampleProjectOpened();
  std::string endText, log;
  SinglePhaseRun(0, 1730, "Optika", &endText, &log);
  EXPECT_EQ(endText, "Az elemzés befejeződött.");
  ASSERT_FALSE(log.empty()) << "no log of the field";
  EXPECT_NE(log.find("Optikai kapcsolatok elemzése."), std::string::npos) << log;
  EXPECT_EQ(log.find("kimaradt"), std::string::npos) << log;
  EXPECT_NE(log.find("Talált hibák száma:  0."), std::string::npos) << log;
  DeliverPostedCommands();
  EXPECT_EQ(host_->ApplWndProcChain, nullptr) << "the module ended";
}

// The fixing of fitting connections (1820) from the main dialog: its box lists the
// field's places, all marked, and with the terminal numbers fixed the worker runs behind
// the progress dialog over the field's pages, and the log names the job.
TEST_F(AnalysisModuleTest, TheFittingFixBoxRunsItsJobOverTheFieldsPages) {
  Start();
  SampleProjectOpened();
  std::string endText;
  static int rows = -1;
  AnswerRunEnd(&endText);
  AutomationAnswerDialog("RogzitesBox", [](HWND box, const char*, void*) {
    rows = static_cast<int>(SendMessageA(GetDlgItem(box, 10201), LVM_GETITEMCOUNT, 0, 0));
    if (IsDlgButtonChecked(box, 29001) != BST_CHECKED) AutomationClick(box, 29001);
    AutomationClick(box, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  AutomationAnswerDialog("ApplDialogBox", [](HWND dialog, const char*, void*) {
    AutomationSetText(dialog, 1707, "Rogzites");
    AutomationClick(dialog, 1820);
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  SubSystemFukctionCall(kStartCommand);
  DeliverPostedCommands();
  EXPECT_NE(AutomationLogFind(AUTOMATION_DIALOG, "RogzitesBox", 0), -1);
  EXPECT_GT(rows, 0) << "the field's places are listed";
  EXPECT_EQ(endText, "A szerelési bekötések rögzítése befejeződött.");
  std::string log;
  for (const auto& entry : fs::recursive_directory_iterator(Drive("TarvoWin32/Projects/Mintaprojekt.All")))
    if (entry.path().filename() == "Rogzites.txt") log = FileText(entry.path().string());
  ASSERT_FALSE(log.empty()) << "no log of the job";
  EXPECT_NE(log.find("Szerelési bekötések rögzítése"), std::string::npos) << log;
  EXPECT_EQ(log.find("ebben a változatban"), std::string::npos) << log;
  DeliverPostedCommands();
  EXPECT_EQ(host_->ApplWndProcChain, nullptr) << "the module ended";
}

// The ready-terminal button (503) of the main dialog opens its box; the rail and the end
// chosen there are shown beside the button and kept for the next start.
TEST_F(AnalysisModuleTest, TheReadyTerminalBoxSetsTheRailAndThePosition) {
  Start();
  SampleProjectOpened();
  static std::string shown[2];
  static int start;
  start = 0;
  AutomationAnswerDialog("VizazaveSorkapocsKeszBox", [](HWND box, const char*, void*) {
    SendDlgItemMessageA(box, 10207, CB_SETCURSEL, 2, 0);
    SendMessageA(box, WM_COMMAND, MAKEWPARAM(10207, CBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(box, 10207)));
    AutomationClick(box, 501);
    AutomationClick(box, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  AutomationAnswerDialog("ApplDialogBox", [](HWND dialog, const char*, void*) {
    char text[64] = "";
    if (start++ == 0) {
      AutomationClick(dialog, 503);
      AutomationGetText(dialog, 502, text, sizeof text);
      shown[0] = text;
    } else {
      AutomationGetText(dialog, 502, text, sizeof text);
      shown[1] = text;
    }
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  RunModuleOnce();
  SubSystemFukctionCall(kStartCommand);
  DeliverPostedCommands();
  EXPECT_NE(AutomationLogFind(AUTOMATION_DIALOG, "VizazaveSorkapocsKeszBox", 0), -1);
  EXPECT_EQ(shown[0], "3 .léc/vége");
  EXPECT_EQ(shown[1], shown[0]) << "kept for the next start";
}

// The plan nature box (32101): with no plan nature its methods and OK stay disabled and
// a toggle does nothing; in construction mode the circuit method switched on enables
// its modes, "store and close" (7) puts it into the record's construction block, and
// its run button ends the box with the circuit run.
TEST_F(AnalysisModuleTest, ThePlanNatureBoxEditsTheActiveBlockAndStartsItsRun) {
  Start();
  SampleProjectOpened();
  ASSERT_NE(ell(), nullptr);
  ASSERT_NE(ell()->PlanNature, nullptr);
  // The plan nature record: its mode at 0, the circuit method's switch of the
  // "BreakDown" block at 117 and of the "Construction" block at 338.
  static uint8_t* record;
  record = reinterpret_cast<uint8_t*>(ell()->PlanNature);
  static bool okOff, methodOff, toggleIgnored, modesOn;
  static std::string layerShown;
  static int round;
  round = 0;
  // The circuit marks' layer button: its box takes a new layer name made when missing.
  AutomationAnswerDialog("PlanNature_Layer_Set_Box", [](HWND box, const char*, void*) {
    SetDlgItemTextA(box, 32110, "Jelolesek");
    SendMessageA(box, WM_COMMAND, MAKEWPARAM(32110, CBN_EDITCHANGE), 0);
    AutomationClick(box, 32103);
    AutomationClick(box, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  AutomationAnswerDialog("PlanNature_Analyze_Box", [](HWND box, const char*, void*) {
    if (round == 0) {
      okOff = !IsWindowEnabled(GetDlgItem(box, IDOK));
      methodOff = !IsWindowEnabled(GetDlgItem(box, 5010));
      SendMessageA(box, WM_COMMAND, 5010, 0);
      toggleIgnored = IsDlgButtonChecked(box, 5010) != BST_CHECKED;
      AutomationClick(box, IDCANCEL);
    } else if (round == 1) {
      SendMessageA(box, WM_COMMAND, 5010, 0);
      modesOn = IsWindowEnabled(GetDlgItem(box, 32111)) && IsDlgButtonChecked(box, 5010) == BST_CHECKED;
      AutomationClick(box, 32120);
      char text[64] = "";
      GetDlgItemTextA(box, 32320, text, sizeof text);
      layerShown = text;
      AutomationClick(box, 7);
    } else {
      AutomationClick(box, 5011);
    }
    ++round;
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  AutomationAnswerDialog("PlanNature_M", [](HWND dialog, const char*, void*) {
    WaitForRunEnd(dialog);
    if (IsWindow(dialog)) AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  AutomationAnswerDialog("ApplDialogBox", [](HWND dialog, const char*, void*) {
    // The project's settings as the module read them at its start.
    record[0] = 0;
    record[117] = record[338] = 0;
    AutomationClick(dialog, 32101);
    record[0] = 2;
    AutomationClick(dialog, 32101);
    AutomationClick(dialog, 32101);
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  SubSystemFukctionCall(kStartCommand);
  DeliverPostedCommands();
  EXPECT_EQ(round, 3);
  EXPECT_TRUE(okOff);
  EXPECT_TRUE(methodOff);
  EXPECT_TRUE(toggleIgnored);
  EXPECT_TRUE(modesOn);
  EXPECT_EQ(record[338], 1) << "stored into the construction block";
  EXPECT_EQ(record[117], 0);
  EXPECT_EQ(layerShown, "Jelolesek");
  EXPECT_STREQ(reinterpret_cast<const char*>(record + 340), "Jelolesek") << "the circuit method's layer name";
  EXPECT_EQ(record[372], 2) << "made when missing";
  record[0] = 0;
}

// The plan nature box's fitting run (5013) in construction mode against a copy of the
// sample beside it: the run opens its progress dialog, names the field in its log with
// what it does there and has the fitting module compare the field's places with the
// copy (the module writes that into the field's log). The sample's fields were never
// analysed, so the fitting module stops at the first one, and the run ends broken off.
TEST_F(AnalysisModuleTest, ThePlanNatureFittingRunComparesTheFieldWithTheCompareProject) {
  InstalledFittingModuleCopy();
  Start();
  SampleProjectOpened();
  ASSERT_NE(ell(), nullptr);
  ASSERT_NE(ell()->PlanNature, nullptr);
  const std::string projects = Drive("TarvoWin32/Projects");
  ASSERT_TRUE(fs::exists(projects + "/Mintaprojekt.All/Mintaprojekt.Let"));
  fs::copy(projects + "/Mintaprojekt.All", projects + "/Referencia.All", fs::copy_options::recursive);
  fs::rename(projects + "/Referencia.All/Mintaprojekt.Let", projects + "/Referencia.All/Referencia.Let");
  // The plan-nature record: construction (mode 2) against "Referencia", the compare
  // project at 222; the circuit method's switch (338) with its mode 0 (339) has the
  // fitting module compare every place of a field.
  static uint8_t* record;
  record = reinterpret_cast<uint8_t*>(ell()->PlanNature);
  static std::string endText;
  endText.clear();
  AutomationAnswerDialog("PlanNature_M", [](HWND dialog, const char*, void*) {
    WaitForRunEnd(dialog);
    char text[128] = "";
    AutomationGetText(dialog, 1818, text, sizeof text);
    endText = text;
    if (IsWindow(dialog)) AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  PlanNatureBoxRun(5013, [] {
    record[0] = 2;
    std::memset(record + 222, 0, 33);
    std::strcpy(reinterpret_cast<char*>(record + 222), "Referencia");
    record[338] = 1;
    record[339] = 0;
  });
  record[0] = 0;
  record[338] = 0;
  EXPECT_NE(AutomationLogFind(AUTOMATION_DIALOG, "PlanNature_M", 0), -1);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "LoadLibrary ERROR", 0), -1);
  EXPECT_EQ(endText, "Az elemzés megszakadt.");
  const std::string log = FileText(projects + "/Mintaprojekt.All/ElemzésHiba.txt");
  if (getenv("SHOWLOG")) std::cout << log;
  EXPECT_NE(log.find("=J01"), std::string::npos) << log;
  EXPECT_NE(log.find("Szerelési tervek készítése a tervjelleg jelöléseivel."), std::string::npos) << log;
  EXPECT_EQ(log.find("nem tölthető be"), std::string::npos) << log;
  EXPECT_EQ(log.find("ebben a változatban"), std::string::npos) << log;
  const std::string compared = FileText(projects + "/Mintaprojekt.All/MEZO__1/ElemzésHiba.txt");
  EXPECT_NE(compared.find("Összehasonlítás a referencia projekttel"), std::string::npos) << compared;
  EXPECT_NE(compared.find("Referencia - Minta alállomás 20/0,4 kV"), std::string::npos) << compared;
}

// The plan nature box's disposition run (5015) with a fitting module whose collection
// gives no comparison back: each field still has its disposition step, which clears the
// place line and advances the bar, so that the bar ends full.
TEST_F(AnalysisModuleTest, ADispositionRunWithoutAComparisonStillAdvancesItsBarForEachField) {
  fs::copy_file(FAKE_FITTING_OPTIONS_CALLEE, Drive("TarvoWin32/Volmark/Vizazave.Dll"));
  const std::string calls = Drive("callee.log");
  setenv("DIRADAR_CALLEE_LOG", calls.c_str(), 1);
  Start();
  SampleProjectOpened();
  ASSERT_NE(ell(), nullptr);
  ASSERT_NE(ell()->PlanNature, nullptr);
  // Each field holds an empty placed-apparatus file, so that its disposition step opens
  // it; the test's own database manager writes them while the module is not running.
  ASSERT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  for (const char* folder : {"MEZO__1", "MEZO__2", "MEZO__3"}) {
    const std::string path =
        std::string(host_->InstallationRoot) + "TarvoWin32\\Projects\\Mintaprojekt.All\\" + folder + "\\PlaceAparat.Inf";
    const int16_t levels[5] = {2, 255, 0, 0, 0};
    ASSERT_EQ(DataBaseUnitNewOpen(kScratchUnit, path.c_str(), levels), 0) << path;
    ASSERT_EQ(DataBaseNameWrite(kScratchUnit, 0, 1, "PlaceAparats for TarvoCAD VOLMARK V8.4"), 0);
    DataBaseUnitClose(kScratchUnit);
  }
  DataBaseStop();
  static uint8_t* record;
  record = reinterpret_cast<uint8_t*>(ell()->PlanNature);
  static LRESULT position;
  static std::string placeLine;
  position = -1;
  placeLine = "unread";
  AutomationAnswerDialog("PlanNature_M", [](HWND dialog, const char*, void*) {
    WaitForRunEnd(dialog);
    position = SendDlgItemMessageA(dialog, 1623, PBM_GETPOS, 0, 0);
    char text[128] = "";
    AutomationGetText(dialog, 10504, text, sizeof text);
    placeLine = text;
    if (IsWindow(dialog)) AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  PlanNatureBoxRun(5015, [] { record[0] = 2; });
  unsetenv("DIRADAR_CALLEE_LOG");
  record[0] = 0;
  const std::string called = FileText(calls);
  EXPECT_NE(called.find("collect"), std::string::npos) << called;
  const std::string log = FileText(Drive("TarvoWin32/Projects/Mintaprojekt.All/ElemzésHiba.txt"));
  EXPECT_EQ(position, 1000) << called << log;
  EXPECT_EQ(placeLine, "");
}

// The realization plan box (32102) on the realization block of the plan-nature record:
// the last plan kind turned off gives way to the circuit diagrams, a change entry and the
// deletion of entries exclude each other, the title block data take today's date, the
// marker list switch stays off while not every plan kind is chosen, and "store and close"
// writes the block.
TEST_F(AnalysisModuleTest, TheRealizationBoxKeepsOneChoiceOfEachGroupAndStoresTheBlock) {
  Start();
  SampleProjectOpened();
  ASSERT_NE(ell(), nullptr);
  ASSERT_NE(ell()->PlanNature, nullptr);
  static uint8_t* block;
  block = reinterpret_cast<uint8_t*>(ell()->PlanNature) + 443;
  static bool circuitChecked, materialUnchecked, deleteCleared, listDisabled, dateShown, opened;
  opened = false;
  AutomationAnswerDialog("Realization_Plan_Box", [](HWND box, const char*, void*) {
    opened = true;
    AutomationClick(box, 32118);
    circuitChecked = IsDlgButtonChecked(box, 32112) == BST_CHECKED;
    materialUnchecked = IsDlgButtonChecked(box, 32118) != BST_CHECKED;
    AutomationClick(box, 32130);
    AutomationClick(box, 6021);
    deleteCleared = IsDlgButtonChecked(box, 32130) != BST_CHECKED;
    listDisabled = !IsWindowEnabled(GetDlgItem(box, 6045));
    char date[32] = "";
    GetDlgItemTextA(box, 6028, date, sizeof date);
    dateShown = date[0] != 0;
    AutomationClick(box, 7);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  AutomationAnswerDialog("ApplDialogBox", [](HWND dialog, const char*, void*) {
    // The project's realization settings as the module read them at its start.
    std::memset(block, 0, 285);
    block[7] = 1;    // the material lists only
    block[9] = 1;    // signs deleted
    block[25] = 1;   // the title block data
    AutomationClick(dialog, 32102);
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  SubSystemFukctionCall(kStartCommand);
  DeliverPostedCommands();
  ASSERT_TRUE(opened);
  EXPECT_TRUE(circuitChecked);
  EXPECT_TRUE(materialUnchecked);
  EXPECT_TRUE(deleteCleared);
  EXPECT_TRUE(listDisabled);
  EXPECT_TRUE(dateShown);
  EXPECT_EQ(block[1], 1) << "circuit diagrams";
  EXPECT_EQ(block[7], 0);
  EXPECT_EQ(block[26], 1) << "a change entry";
  EXPECT_EQ(block[183], 0) << "no deletion of entries";
  EXPECT_NE(block[32], 0) << "today's date";
  EXPECT_EQ(AutomationLogFind(0, "változatlanok maradtak", 0), -1) << "store and close runs nothing";
}

// The field cable identifiers' box (1512) lists the sample's fields; the identifier typed
// for the current field is stored and shown in the main dialog's own field (1805).
TEST_F(AnalysisModuleTest, TheFieldCableIdentifierBoxStoresTheCurrentFieldsIdentifier) {
  Start();
  SampleProjectOpened();
  static std::string shown;
  static int rows;
  AutomationAnswerDialog("CabelAlfanumericIndentificBox", [](HWND box, const char*, void*) {
    rows = static_cast<int>(SendMessageA(GetDlgItem(box, 2025), LVM_GETITEMCOUNT, 0, 0));
    AutomationSetText(box, 15050, "KAB-");
    AutomationClick(box, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  AutomationAnswerDialog("ApplDialogBox", [](HWND dialog, const char*, void*) {
    AutomationClick(dialog, 1512);
    char text[32] = "";
    AutomationGetText(dialog, 1805, text, sizeof text);
    shown = text;
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  SubSystemFukctionCall(kStartCommand);
  DeliverPostedCommands();
  EXPECT_NE(AutomationLogFind(AUTOMATION_DIALOG, "CabelAlfanumericIndentificBox", 0), -1);
  EXPECT_GE(rows, 3);
  EXPECT_EQ(shown, "KAB-");
}

// The cable type button (1801) loads the installation's catalogue picker by path and
// opens its cable selection; its Cancel keeps the analysis cable type.
TEST_F(AnalysisModuleTest, TheCableTypeButtonOpensTheCatalogueCableSelection) {
  const std::string built = TARVO_BUILD_ROOT "/TarvoWin32/Volmark/";
  for (const char* name : {"Catpicker.dll", "CatpickerRc.dll"})
    if (fs::exists(built + name))
      fs::copy_file(built + name, Drive(std::string("TarvoWin32/Volmark/") + name), fs::copy_options::skip_existing);
  Start();
  SampleProjectOpened();
  static std::string before, after;
  AutomationAnswerDialog("ApplDialogBox", [](HWND dialog, const char*, void*) {
    char text[64] = "";
    AutomationGetText(dialog, 1211, text, sizeof text);
    before = text;
    AutomationClick(dialog, 1801);
    AutomationGetText(dialog, 1211, text, sizeof text);
    after = text;
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  SubSystemFukctionCall(kStartCommand);
  DeliverPostedCommands();
  EXPECT_NE(AutomationLogFind(AUTOMATION_DIALOG, "KabelekBox", 0), -1);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Ez a funkció", 0), -1);
  EXPECT_EQ(after, before);
}

void AnalysisModuleTest::MultiFieldTaskRun(int task, const char* logName) {
  AnswerMultiFieldTask(task);
  static const char* name;
  name = logName;
  AutomationAnswerDialog("ApplDialogBox", [](HWND dialog, const char*, void*) {
    if (name) {
      if (IsDlgButtonChecked(dialog, 1705) != BST_CHECKED) AutomationClick(dialog, 1705);
      AutomationSetText(dialog, 1707, name);
    }
    AutomationClick(dialog, 10202);
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  SubSystemFukctionCall(kStartCommand);
  DeliverPostedCommands();
  DeliverPostedCommands();
}


// The total generation from the multi-field box through the protocol, seen from a
// generation module of the test's own: the dBASE lists of the three fields between one
// initialisation and its release; then a fitting module without its per-field entry,
// which is unloaded without being initialised and breaks the run off.
TEST_F(AnalysisModuleTest, TheGenerationModulesAreCalledFieldByFieldThroughTheProtocol) {
  fs::copy_file(FAKE_DBASE_CALLEE, Drive("TarvoWin32/Volmark/Dbflister.Dll"));
  fs::copy_file(FAKE_FITTING_CALLEE, Drive("TarvoWin32/Volmark/Vizazave.Dll"));
  const std::string calls = Drive("callee.log");
  setenv("DIRADAR_CALLEE_LOG", calls.c_str(), 1);
  Start();
  SampleProjectOpened();
  MultiFieldTaskRun(32206, "Generalas");
  // Each field's call gets its places and the whole designation table (field 1's at 6);
  // =T01's place list holds =J01's and =N01's places too, where the sample's common
  // cables from the transformer end.
  const std::string first = kSampleFields[0];
  EXPECT_EQ(FileText(calls), "init 1 records\nfield 1 " + first + " " + first + "\nfield 3 " + kSampleFields[1] +
                                 " " + first + "\nfield 1 " + kSampleFields[2] + " " + first + "\ninit 0\n");
  const std::string log = FileText(Drive("TarvoWin32/Projects/Mintaprojekt.All/Generalas.txt"));
  EXPECT_NE(log.find("<--- ----------------------------------------- --->"), std::string::npos) << log;
  EXPECT_NE(log.find(">--- ----------------------------------------- ---<"), std::string::npos) << log;

  fs::remove(calls);
  AnswerMultiFieldTask(32205);
  SubSystemFukctionCall(31999);
  SubSystemFukctionCall(kStartCommand);
  DeliverPostedCommands();
  DeliverPostedCommands();
  EXPECT_FALSE(fs::exists(calls)) << FileText(calls);
  const std::string broken = FileText(Drive("TarvoWin32/Projects/Mintaprojekt.All/Generalas.txt"));
  EXPECT_NE(broken.find("TotalisGeneralasVegrehajtas"), std::string::npos) << broken;
  EXPECT_NE(broken.find("Az elemzés megszakadt."), std::string::npos) << broken;
  unsetenv("DIRADAR_CALLEE_LOG");
  EXPECT_EQ(host_->ApplWndProcChain, nullptr) << "the module ended";
}

// A run broken off (a fitting module without its per-field entry) ends its dialog as a
// finished run does: its text says it was broken off and its button turns to closing.
TEST_F(AnalysisModuleTest, ARunBrokenOffSaysSoAndTurnsItsButtonToClose) {
  fs::copy_file(FAKE_FITTING_CALLEE, Drive("TarvoWin32/Volmark/Vizazave.Dll"));
  Start();
  SampleProjectOpened();
  static std::string button, info;
  button.clear();
  info.clear();
  AnswerMultiFieldTask(32205);
  AutomationAnswerDialog("Diradar_M", [](HWND dialog, const char*, void*) {
    WaitForRunEnd(dialog);
    char text[128] = "";
    AutomationGetText(dialog, IDCANCEL, text, sizeof text);
    button = text;
    AutomationGetText(dialog, 1818, text, sizeof text);
    info = text;
    if (IsWindow(dialog) && IsWindowVisible(dialog)) AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  AutomationAnswerDialog("ApplDialogBox", [](HWND dialog, const char*, void*) {
    AutomationClick(dialog, 10202);
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  SubSystemFukctionCall(kStartCommand);
  DeliverPostedCommands();
  DeliverPostedCommands();
  EXPECT_EQ(button, "Bezárás");
  EXPECT_EQ(info, "Az elemzés megszakadt.");
}

// The fitting module's start gets the module's title block field table, rebuilt for the
// call (the project's title, the print date); each field's call gets the designation table.
TEST_F(AnalysisModuleTest, TheFittingModuleStartGetsTheTitleBlockFieldTable) {
  fs::copy_file(FAKE_FITTING_OPTIONS_CALLEE, Drive("TarvoWin32/Volmark/Vizazave.Dll"));
  const std::string calls = Drive("callee.log");
  setenv("DIRADAR_CALLEE_LOG", calls.c_str(), 1);
  Start();
  SampleProjectOpened();
  MultiFieldTaskRun(32205);
  unsetenv("DIRADAR_CALLEE_LOG");
  EXPECT_EQ(FileText(calls),
            "init 1 \"Minta alállomás 20/0,4 kV\" dated\nfield 1 " + std::string(kSampleFields[0]) + "\nfield 3 " +
                kSampleFields[0] + "\nfield 1 " + kSampleFields[0] + "\ninit 0\n");
}

// The installation's own fitting module as the callee: prepared with the option block
// (copied whole, from a block that holds it whole), each field of the sample generated,
// and the run carried through to its end.
TEST_F(AnalysisModuleTest, TheInstalledFittingModuleGeneratesEveryFieldOfTheSample) {
  InstalledFittingModuleCopy();
  Start();
  SampleProjectOpened();
  MultiFieldTaskRun(32205, "Generalas");
  const std::string log = FileText(Drive("TarvoWin32/Projects/Mintaprojekt.All/Generalas.txt"));
  size_t fields = 0;
  for (size_t at = log.find("Szerelési tervek generálása."); at != std::string::npos;
       at = log.find("Szerelési tervek generálása.", at + 1))
    ++fields;
  EXPECT_EQ(fields, 3u) << log;
  for (const char* field : kSampleFields) EXPECT_NE(log.find(std::string("=") + field), std::string::npos) << log;
  EXPECT_EQ(log.find("nem tölthető be"), std::string::npos) << log;
  EXPECT_NE(log.find(">--- ----------------------------------------- ---<"), std::string::npos) << log;
}

// Without an open project the module's start refuses: the module ends without its
// dialog and gives back what it took.
TEST_F(AnalysisModuleTest, WithoutAProjectTheModuleEndsWithoutItsDialog) {
  Start();
  AnswerBox(IDOK);
  AutomationLogClear();
  SubSystemFukctionCall(kStartCommand);
  DeliverPostedCommands();
  DeliverPostedCommands();
  EXPECT_EQ(AutomationLogFind(AUTOMATION_DIALOG, "ApplDialogBox", 0), -1);
  EXPECT_EQ(host_->ApplWndProcChain, nullptr) << "the module ended";
  EXPECT_EQ(host_->PreRedrawHook, nullptr);
  EXPECT_EQ(host_->PostRedrawHook, nullptr);
}

// The circuit data the start opens: without the qualified circuit symbol database the
// designer is told so and the module ends before its main dialog.
TEST_F(AnalysisModuleTest, WithoutTheQualifiedSymbolDatabaseTheModuleEndsWithoutItsDialog) {
  ASSERT_TRUE(fs::remove(Drive("TarvoWin32/Data/Tarvo-Standard-Rezevovo.Msf")));
  Start();
  SampleProjectOpened();
  AutomationLogClear();
  SubSystemFukctionCall(kStartCommand);
  DeliverPostedCommands();
  DeliverPostedCommands();
  EXPECT_NE(AutomationLogFind(AUTOMATION_DIALOG, "VolmarkBox", 0), -1);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_DIALOG, "ApplDialogBox", 0), -1);
  EXPECT_EQ(host_->ApplWndProcChain, nullptr) << "the module ended";
}

}  // namespace
