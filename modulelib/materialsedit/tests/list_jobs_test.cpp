// The materials list's processing dialog and job on a copy of the sample project: the
// options the dialog keeps when it is only closed, the status boxes under the cost
// switch, the output name shown; a job without findings ending without a count and
// compressing only the selected fields' list units; one with findings left open with
// their count.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "../../../segbase/tests/segbase_fixture.h"
#include "dialog_answer.h"
#include "cp1250.h"
#include "materialsedit/devices_lists.h"
#include "frame/ell.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "../editor/list_job_dialogs.h"
#include "../editor/list_processing.h"
#include "moduleentry/progress_dialogs.h"
#include "materialsedit/materials_list_file.h"
#include "materialsedit/materials_list_unit.h"
#include "materialsedit/materials_plan_settings.h"
#include "materials_sample_test.h"
#include "materialsedit/materials_work_data.h"
#include "platform_file_faults.h"
#include "sample_project_open.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_state.h"
#include "../editor/table_option_boxes.h"
#include "tip_probe.h"
#include "win32_automation.h"

#include "failing_allocation.h"

using namespace modulekit;
using namespace modulelib;

namespace {

namespace fs = std::filesystem;

// What the progress dialog showed once its job was over.
struct ProgressSeen {
  std::string status, cancel;
} g_progress;

int ProgressWatch(HWND dialog, const char*, void*) {
  for (int i = 0; i < 20000 && (materialsedit::MaterialsBusy() || Worker().busy); ++i) {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
    Sleep(1);
  }
  char text[128] = "";
  AutomationGetText(dialog, kProgressStatusItem, text, sizeof text);
  g_progress.status = text;
  AutomationGetText(dialog, IDCANCEL, text, sizeof text);
  g_progress.cancel = text;
  return AUTOMATION_DIALOG_DONE;
}

// The progress dialog watched as above, its status line damaging the new copy of the
// first compression once the copy is under way (as another program writing into it
// would): that copy cannot be finished.
WNDPROC g_statusProc = nullptr;
std::string g_damaged;

LRESULT CALLBACK CopyDamagingStatus(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SETTEXT && !g_damaged.empty() && lParam &&
      std::strncmp(reinterpret_cast<const char*>(lParam), "Level=", 6) == 0) {
    std::fstream copy(g_damaged, std::ios::binary | std::ios::in | std::ios::out);
    copy.write("XXXX", 4);
    g_damaged.clear();
  }
  return CallWindowProcA(g_statusProc, window, message, wParam, lParam);
}

int CopyDamagingWatch(HWND dialog, const char* name, void* context) {
  HWND status = GetDlgItem(dialog, kProgressStatusItem);
  g_statusProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(status, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CopyDamagingStatus)));
  return ProgressWatch(dialog, name, context);
}

class ListJobsTest : public MaterialsSampleTest {
 protected:
  // The first field's unit made and only it selected for a text list; the list's file.
  std::string FirstFieldTextList() {
    UnitMake(1);
    materialsedit::MaterialsListFile& list = materialsedit::MaterialsList().list;
    std::memset(list.fieldSelected, 0, sizeof list.fieldSelected);
    list.fieldSelected[0] = 1;
    list.spreadsheetOutput = 0;
    list.textFormat = 0;
    return drive_.Linux("TarvoWin32/Data/Anyagok.Txt");
  }
  void SetUp() override {
    MaterialsSampleTest::SetUp();
    ASSERT_EQ(materialsedit::MaterialsWorkDataOpen(), 0);
    // The installation's catalogues, which the collection reads.
    for (const auto& e : fs::directory_iterator(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Data"))
      if (e.path().extension() == ".Msf") fs::copy_file(e.path(), drive_.Linux("TarvoWin32/Data/" + e.path().filename().string()));
    materialsedit::ListJobs() = materialsedit::ListJobWindows{};
    g_progress = ProgressSeen{};
  }
  void TearDown() override {
    for (const char* name : {"AnyagListaFeldolgoz", "Feldolgozas", "SetTextListTableCommonBox", "SetTextListTableCVSBox",
                             "SetTextListTableXLSBox", "SetTextListTableHTMBox", "SetTypeDataSheetBox", "SetCommonDataBox"})
      AutomationAnswerDialog(name, nullptr, nullptr);
    materialsedit::MaterialsWorkDataClose();
    MaterialsSampleTest::TearDown();
  }

  // A box opened from the processing dialog, answered by `box`.
  static void BoxAnswer(const char* name, Handler& box) { AutomationAnswerDialog(name, RunHandler, &box); }
  // A box put beside its anchor button: its left edge on the button's right edge.
  static bool LeftEdgeAtRightOf(HWND box, HWND button) {
    RECT placed{}, anchor{};
    return GetWindowRect(box, &placed) && GetWindowRect(button, &anchor) && placed.left == anchor.right;
  }
  void ProcessingRun(Handler handler) {
    Handler run = std::move(handler);
    AutomationAnswerDialog("AnyagListaFeldolgoz", RunHandler, &run);
    materialsedit::MaterialListProcessDlg(nullptr);
  }
  // Field `field`'s materials list unit, made with its place state.
  static void UnitMake(int field) {
    if (FieldUnit().fieldOpen) {
      DataBaseUnitClose(FieldUnit().unit);
      FieldUnit().fieldOpen = 0;
    }
    ASSERT_EQ(CurrentFieldOpen(nullptr, field), 0);
    PlacesRead(0, 0);
    materialsedit::ListStateReset();
    materialsedit::ListStateSave();
    DataBaseUnitClose(FieldUnit().unit);
    FieldUnit().fieldOpen = 0;
  }
  // A table run (CSV) over the fields `fields` only, without the project-wide lists.
  static void TableRunOver(std::initializer_list<int> fields) {
    materialsedit::MaterialsListFile& list = materialsedit::MaterialsList().list;
    std::memset(list.fieldSelected, 0, sizeof list.fieldSelected);
    for (int field : fields) list.fieldSelected[field - 1] = 1;
    list.spreadsheetOutput = 1;
    list.spreadsheetFormat = 0;
    list.deviceListUsed = list.otherListUsed = list.cableListUsed = 0;
  }
  std::string UnitFile(int field) {
    const std::string folder = "MEZO__" + std::to_string(field);
    for (const auto& e : fs::recursive_directory_iterator(drive_.folder()))
      if (e.path().filename() == "Materials.Lis" && e.path().parent_path().filename() == folder) return e.path();
    return "";
  }
  static ino_t Inode(const std::string& path) {
    struct stat s {};
    return stat(path.c_str(), &s) == 0 ? s.st_ino : 0;
  }
  static std::string Text(HWND dialog, int id) {
    char text[300] = "";
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
  }

};

TEST_F(ListJobsTest, ClosingTheProcessingDialogKeepsItsOptionsAndCostsOnlyHideTheStatusBoxes) {
  materialsedit::MaterialsListFile& list = materialsedit::MaterialsList().list;
  list.processingBits = 1;
  list.CostEstimate = 0;
  list.CollectionMode = 0;
  list.spreadsheetOutput = 0;
  list.textFormat = 7;   // out of range: the text kind
  materialsedit::MaterialsList().modified = 0;
  bool statusOff = false, statusBack = false, enabledBack = false;
  std::string textName, tableName;
  bool openEnabled = true;
  ProcessingRun([&](HWND dialog) {
    textName = Text(dialog, 32113);
    AutomationClick(dialog, 29031);
    statusOff = IsDlgButtonChecked(dialog, 32110) == BST_UNCHECKED && !IsWindowEnabled(GetDlgItem(dialog, 32110));
    AutomationClick(dialog, 29032);
    statusBack = IsDlgButtonChecked(dialog, 32110) == BST_CHECKED;
    enabledBack = IsWindowEnabled(GetDlgItem(dialog, 32110)) != 0;
    AutomationClick(dialog, 29013);
    AutomationSetText(dialog, 29554, "Alállomás");
    AutomationClick(dialog, 32123);
    AutomationClick(dialog, 32126);
    tableName = Text(dialog, 32113);
    openEnabled = IsWindowEnabled(GetDlgItem(dialog, 1625)) != 0;
    AutomationClick(dialog, IDCANCEL);
  });
  EXPECT_NE(textName.find("/Anyagok.Txt"), std::string::npos) << textName;
  EXPECT_TRUE(statusOff);
  EXPECT_TRUE(statusBack) << "the stored bit stays while costs are on";
  EXPECT_TRUE(enabledBack);
  // The file as it is written, not a project folder it never goes to.
  EXPECT_NE(tableName.find("TarvoWin32/Data/Anyagok.Html"), std::string::npos) << tableName;
  EXPECT_EQ(tableName.find(".All"), std::string::npos) << tableName;
  EXPECT_FALSE(openEnabled) << "no such file yet";
  EXPECT_EQ(list.CollectionMode, 2);
  EXPECT_EQ(list.processingBits, 1);
  EXPECT_EQ(list.spreadsheetOutput, 1);
  EXPECT_EQ(list.spreadsheetFormat, 2);
  EXPECT_STREQ(list.title, cp1250::FromUtf8("Alállomás").c_str());
  EXPECT_EQ(materialsedit::MaterialsList().modified, 1);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_DIALOG, "Feldolgozas", 0), -1) << "closing starts nothing";
}

TEST_F(ListJobsTest, AJobWithoutFindingsClosesAndCompressesOnlyTheSelectedFieldsUnits) {
  UnitMake(1);
  UnitMake(2);
  TableRunOver({1});
  const ino_t first = Inode(UnitFile(1)), second = Inode(UnitFile(2));
  ASSERT_NE(first, 0u);
  ASSERT_NE(second, 0u);
  AutomationAnswerDialog("Feldolgozas", ProgressWatch, nullptr);
  EXPECT_EQ(materialsedit::MaterialListProcessStart(nullptr), 0);
  EXPECT_NE(g_progress.cancel, "Bezárás") << "the dialog closes by itself, showing no count";
  EXPECT_TRUE(fs::exists(drive_.Linux("TarvoWin32/Data/Anyagok.Csv")));
  EXPECT_NE(Inode(UnitFile(1)), first) << "the selected field's unit is the compressed copy";
  EXPECT_EQ(Inode(UnitFile(2)), second);
  EXPECT_FALSE(fs::exists(fs::path(UnitFile(1)).replace_extension(".Tmp")));
  EXPECT_FALSE(fs::exists(drive_.Linux("TarvoWin32/Data/Anyagok.Txt"))) << "a table run writes no text list";
}

// A selected field that has no list unit yet is passed over, and the fields after it are
// compressed all the same.
TEST_F(ListJobsTest, AFieldWithoutItsListUnitLeavesTheNextFieldsToBeCompressed) {
  UnitMake(2);
  if (const std::string first = UnitFile(1); !first.empty()) fs::remove(first);
  TableRunOver({1, 2});
  const ino_t second = Inode(UnitFile(2));
  ASSERT_NE(second, 0u);
  AutomationAnswerDialog("Feldolgozas", ProgressWatch, nullptr);
  EXPECT_EQ(materialsedit::MaterialListProcessStart(nullptr), 0);
  EXPECT_NE(g_progress.cancel, "Bezárás") << g_progress.status;
  EXPECT_NE(Inode(UnitFile(2)), second) << "the second field's unit is the compressed copy";
  EXPECT_EQ(UnitFile(1), "") << "no unit is made for the first";
}

// Memory that runs out at any allocation of the job's worker shows the memory message
// once and stops the job as a Cancel does, and the next job writes the whole list and
// compresses. Every allocation a whole job makes is failed in turn, as SQLite's
// out-of-memory tests do, each failure followed by a job that runs whole, so that none
// is left out whatever the lengths of the paths the job builds.
TEST_F(ListJobsTest, MemoryThatRunsOutAtAnyAllocationStopsTheJobAsACancelDoes) {
  const std::string text = FirstFieldTextList();
  bool failed = false;
  auto run = [&](long failAt) {
    WorkerAllocationsFail(failAt);
    g_progress = ProgressSeen{};
    AutomationAnswerDialog("Feldolgozas", ProgressWatch, nullptr);
    materialsedit::MaterialListProcessStart(nullptr);
    failed = failAt > 0 && g_workerFailAt == 0;
    g_workerFailAt = 0;
    return fs::exists(text) ? fs::file_size(text) : 0;
  };
  // The process's first writes of a file look once for what a kill left beside it: the
  // job's own allocations are counted on a run after that.
  run(0);
  const auto whole = run(0);
  const long allocations = g_workerAllocations;
  ASSERT_GT(whole, 0u);
  ASSERT_GT(allocations, 10);
  std::vector<long> untold, toldTwice, leftOpen, leftBusy, longer, nextCut, nextUncompressed;
  long n = 1;
  for (; n <= 2 * allocations + 100; ++n) {
    const int before = AutomationLogCount();
    const auto cut = run(n);
    if (!failed) break;  // the job made fewer than n allocations: each was failed once
    int told = 0;
    for (int at = AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Memory Allocation Error:1", before); at >= 0;
         at = AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Memory Allocation Error:1", at + 1))
      ++told;
    if (told == 0) untold.push_back(n);
    if (told > 1) toldTwice.push_back(n);
    if (g_progress.cancel == "Bezárás") leftOpen.push_back(n);
    if (materialsedit::MaterialsBusy() != 0) leftBusy.push_back(n);
    if (cut > whole) longer.push_back(n);
    const ino_t unit = Inode(UnitFile(1));
    if (run(0) != whole) nextCut.push_back(n);
    if (Inode(UnitFile(1)) == unit) nextUncompressed.push_back(n);
  }
  EXPECT_GT(n, allocations / 2) << "the failures reached the job's allocations";
  EXPECT_TRUE(untold.empty()) << "stopped without the memory message at " << ::testing::PrintToString(untold);
  EXPECT_TRUE(toldTwice.empty()) << ::testing::PrintToString(toldTwice);
  EXPECT_TRUE(leftOpen.empty()) << "the stopped job's dialog closes: " << ::testing::PrintToString(leftOpen);
  EXPECT_TRUE(leftBusy.empty()) << ::testing::PrintToString(leftBusy);
  EXPECT_TRUE(longer.empty()) << ::testing::PrintToString(longer);
  EXPECT_TRUE(nextCut.empty()) << "the next job writes the whole list: " << ::testing::PrintToString(nextCut);
  EXPECT_TRUE(nextUncompressed.empty()) << "the next job compresses: " << ::testing::PrintToString(nextUncompressed);
}

// A compression that fails leaves the field's unit as it was and its copy's unit free:
// the next field is compressed all the same. The database manager's report of the
// failure is a line of the log, not a finding of the job, which closes by itself.
TEST_F(ListJobsTest, AFailedCompressionLeavesTheNextFieldsToBeCompressed) {
  UnitMake(1);
  UnitMake(2);
  TableRunOver({1, 2});
  ProgressOptionSet(kOptionShowTexts, 1);
  const ino_t first = Inode(UnitFile(1)), second = Inode(UnitFile(2));
  g_damaged = fs::path(UnitFile(1)).replace_extension(".Tmp").string();
  AutomationAnswerDialog("Feldolgozas", CopyDamagingWatch, nullptr);
  materialsedit::MaterialListProcessStart(nullptr);
  EXPECT_TRUE(g_damaged.empty()) << "the first copy was damaged";
  EXPECT_EQ(Inode(UnitFile(1)), first) << "the failed field keeps its unit";
  EXPECT_FALSE(fs::exists(fs::path(UnitFile(1)).replace_extension(".Tmp")));
  EXPECT_NE(Inode(UnitFile(2)), second) << "the next field's unit is the compressed copy";
  EXPECT_NE(g_progress.cancel, "Bezárás") << g_progress.status;
}

// A text list that cannot be written whole, a disk full at its first or at a middle
// write, leaves the list written before byte for byte and nothing beside it, and the
// designer is told which file.
TEST_F(ListJobsTest, AFailedTextListWriteKeepsTheListWrittenBefore) {
  const std::string text = FirstFieldTextList();
  const auto bytesOf = [&] {
    std::ifstream in(text, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  AutomationAnswerDialog("Feldolgozas", ProgressWatch, nullptr);
  materialsedit::MaterialListProcessStart(nullptr);
  const std::string before = bytesOf();
  ASSERT_GT(before.size(), 100u);
  for (const DWORD bytesBefore : {DWORD{0}, static_cast<DWORD>(before.size() / 2)}) {
    const int logged = AutomationLogCount();
    PlatformFileFaultSet("Anyagok.Txt", ERROR_DISK_FULL, bytesBefore);
    AutomationAnswerDialog("Feldolgozas", ProgressWatch, nullptr);
    materialsedit::MaterialListProcessStart(nullptr);
    PlatformFileFaultSet(nullptr, 0, 0);
    EXPECT_EQ(bytesOf(), before) << bytesBefore;
    EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "/Anyagok.Txt", logged), 0) << bytesBefore;
    EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Megtelt a lemez.", logged), 0) << bytesBefore;
    for (const auto& entry : fs::directory_iterator(fs::path(text).parent_path()))
      EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
  }
}

// Without the catalogue in the data folder the material catalogue cannot be opened: the
// database manager reports that with its own code, which is no finding of the
// job, so the job closes by itself and reports none.
TEST_F(ListJobsTest, AMissingCatalogueIsNoFindingOfTheJob) {
  fs::remove(drive_.Linux("TarvoWin32/Data/Anyagok.Msf"));
  materialsedit::MaterialsListFile& list = materialsedit::MaterialsList().list;
  list.spreadsheetOutput = 1;
  list.spreadsheetFormat = 0;
  AutomationAnswerDialog("Feldolgozas", ProgressWatch, nullptr);
  EXPECT_EQ(materialsedit::MaterialListProcessStart(nullptr), 0);
  EXPECT_FALSE(std::regex_search(g_progress.status, std::regex("^Hibák száma:"))) << g_progress.status;
  EXPECT_NE(g_progress.cancel, "Bezárás");
}

// The table option boxes, opened from the processing dialog's buttons in table output:
// OK hands the box's edits to the processing dialog, Cancel leaves them; a separator the
// CSV box does not offer becomes ";"; the type data sheet box edits the list's switches
// and leaves the plan settings' own.
TEST_F(ListJobsTest, TheTableBoxesHandBackTheirEditsOnlyOnOK) {
  materialsedit::MaterialsListFile& list = materialsedit::MaterialsList().list;
  list.spreadsheetOutput = 1;
  list.csvSeparator = '|';
  list.csvQuote = '\'';
  list.columnShown[0] = 1;   // the number column
  list.columnShown[1] = 1;   // the maker column
  std::memset(list.ownDescription, 0, sizeof list.ownDescription);
  materialsedit::MaterialPlans().plans.TypeDataSheetTerminal = 0;
  materialsedit::MaterialPlans().plans.TypeDataSheetCabinet = 1;
  bool semicolonOffered = false, quoteOffered = false, alwaysThereFixed = false, sheetShown = false;
  bool sheetBesideItsButton = false;
  HWND commonBox = nullptr;
  Handler sheets = [&](HWND box) {
    sheetShown = IsDlgButtonChecked(box, 32105) == BST_UNCHECKED;   // the list's own, not the plans'
    sheetBesideItsButton = LeftEdgeAtRightOf(box, GetDlgItem(commonBox, 32121));
    AutomationClick(box, 32102);
    AutomationClick(box, IDOK);
  };
  Handler commonCancelled = [&](HWND box) {
    AutomationClick(box, 32101);
    AutomationClick(box, IDCANCEL);
  };
  Handler common = [&](HWND box) {
    commonBox = box;
    alwaysThereFixed = IsDlgButtonChecked(box, 32112) == BST_CHECKED && !IsWindowEnabled(GetDlgItem(box, 32112));
    BoxAnswer("SetTypeDataSheetBox", sheets);
    AutomationClick(box, 32121);
    AutomationClick(box, 32102);
    AutomationClick(box, IDOK);
  };
  Handler csv = [&](HWND box) {
    semicolonOffered = IsDlgButtonChecked(box, 32101) == BST_CHECKED;
    quoteOffered = IsDlgButtonChecked(box, 32105) == BST_CHECKED;
    AutomationClick(box, IDOK);
  };
  Handler csvCancelled = [&](HWND box) {
    AutomationClick(box, 32103);
    AutomationClick(box, IDCANCEL);
  };
  bool commonDisabledInText = false;
  ProcessingRun([&](HWND dialog) {
    AutomationClick(dialog, 32124);
    BoxAnswer("SetTextListTableCommonBox", commonCancelled);
    AutomationClick(dialog, 32323);
    BoxAnswer("SetTextListTableCommonBox", common);
    AutomationClick(dialog, 32323);
    BoxAnswer("SetTextListTableCVSBox", csv);
    AutomationClick(dialog, 32324);
    BoxAnswer("SetTextListTableCVSBox", csvCancelled);
    AutomationClick(dialog, 32324);
    AutomationClick(dialog, 32122);
    commonDisabledInText = !IsWindowEnabled(GetDlgItem(dialog, 32323)) && !IsWindowVisible(GetDlgItem(dialog, 32324));
    AutomationClick(dialog, IDCANCEL);
  });
  EXPECT_TRUE(semicolonOffered);
  EXPECT_TRUE(quoteOffered);
  EXPECT_TRUE(alwaysThereFixed);
  EXPECT_TRUE(sheetShown);
  EXPECT_TRUE(sheetBesideItsButton) << "the box opens beside the button that opened it";
  EXPECT_TRUE(commonDisabledInText);
  EXPECT_EQ(list.csvSeparator, ';');
  EXPECT_EQ(list.csvQuote, '"');
  EXPECT_EQ(list.columnShown[0], 1) << "the cancelled box changed nothing";
  EXPECT_EQ(list.columnShown[1], 0);
  EXPECT_EQ(list.ownDescription[1], 1);
  EXPECT_EQ(materialsedit::MaterialPlans().plans.TypeDataSheetTerminal, 0) << "the plan settings keep their own";
  EXPECT_EQ(materialsedit::MaterialPlans().plans.TypeDataSheetCabinet, 1);
}

// While a job runs, typing into the row count or a header line gets the busy message as
// every other command does; the focus leaving the row count is no command.
TEST_F(ListJobsTest, TypingWhileAJobRunsGetsTheBusyMessage) {
  std::vector<bool> told;
  ProcessingRun([&](HWND dialog) {
    materialsedit::MaterialsBusy() = 1;
    const struct {
      int id, code;
    } notes[] = {{1851, EN_KILLFOCUS}, {1851, EN_CHANGE}, {29554, EN_CHANGE}, {29555, EN_CHANGE}};
    for (const auto& n : notes) {
      const int before = AutomationLogCount();
      SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(n.id, n.code), reinterpret_cast<LPARAM>(GetDlgItem(dialog, n.id)));
      told.push_back(AutomationLogFind(0, "Egy anyaglista-munka még fut", before) != -1);
    }
    materialsedit::MaterialsBusy() = 0;
    AutomationClick(dialog, IDCANCEL);
  });
  EXPECT_EQ(told, (std::vector<bool>{false, true, true, true}));
}

// Both options dialogs show the error summary buttons' tips from the module's texts.
TEST_F(ListJobsTest, TheErrorSummaryButtonsShowTheirTips) {
  std::vector<bool> shown;
  ProcessingRun([&](HWND dialog) {
    for (int id : {11801, 11803}) shown.push_back(TipShows(dialog, id));
    AutomationClick(dialog, IDCANCEL);
  });
  Handler generate = [&](HWND dialog) {
    for (int id : {11801, 11803}) shown.push_back(TipShows(dialog, id));
    AutomationClick(dialog, IDCANCEL);
  };
  AutomationAnswerDialog("AnyagListaGeneral", RunHandler, &generate);
  materialsedit::MaterialListGenerateDlg(nullptr);
  AutomationAnswerDialog("AnyagListaGeneral", nullptr, nullptr);
  EXPECT_EQ(shown, (std::vector<bool>{true, true, true, true}));
}

// The common data box under the table common box edits the list's own names: it shows
// them, and what its OK took reaches the list through the table box's OK; a cancelled
// table box drops it.
TEST_F(ListJobsTest, TheCommonDataBoxUnderTheTableBoxEditsTheListsNames) {
  materialsedit::MaterialsListFile& list = materialsedit::MaterialsList().list;
  for (bool tableOk : {false, true}) {
    SCOPED_TRACE(tableOk ? "table box OK" : "table box cancelled");
    std::strcpy(list.commonText, "KozosA");
    std::strcpy(list.listNameText, "HelyA");
    list.textsSwitch = 0;
    std::string shownField, shownPlace;
    bool besideItsButton = false;
    HWND tableBox = nullptr;
    Handler data = [&](HWND box) {
      besideItsButton = LeftEdgeAtRightOf(box, GetDlgItem(tableBox, 32110));
      shownField = Text(box, 32103);
      shownPlace = Text(box, 32104);
      SetDlgItemTextA(box, 32103, "UjMezo");
      AutomationClick(box, 32101);
      AutomationClick(box, IDOK);
    };
    Handler common = [&](HWND box) {
      tableBox = box;
      BoxAnswer("SetCommonDataBox", data);
      AutomationClick(box, 32110);
      AutomationClick(box, tableOk ? IDOK : IDCANCEL);
    };
    ProcessingRun([&](HWND dialog) {
      AutomationClick(dialog, 32124);
      BoxAnswer("SetTextListTableCommonBox", common);
      AutomationClick(dialog, 32323);
      AutomationClick(dialog, IDCANCEL);
    });
    EXPECT_EQ(shownField, "KozosA");
    EXPECT_EQ(shownPlace, "HelyA");
    EXPECT_TRUE(besideItsButton) << "the box opens beside the button that opened it";
    EXPECT_STREQ(list.commonText, tableOk ? "UjMezo" : "KozosA");
    EXPECT_STREQ(list.listNameText, "HelyA");
    EXPECT_EQ(list.textsSwitch, tableOk ? 1 : 0);
  }
}

// The Excel and HTML boxes: a width taken over when its edit loses the focus is clamped
// into the box's limits; the totals' colour follows the two total columns while the
// header's stays; a turned caption and the borders go back on OK, nothing on Cancel.
TEST_F(ListJobsTest, TheLayoutBoxesClampTheWidthsAndFollowTheTotalColumns) {
  materialsedit::MaterialsListFile& list = materialsedit::MaterialsList().list;
  list.spreadsheetOutput = 1;
  list.columnShown[4] = 1;   // price total
  list.columnShown[6] = 1;   // time total
  list.excelColumnVertical[3] = 0;
  list.excelBorders = 1;
  list.htmlColumnWidth[2] = 120;
  struct Seen {
    bool totalsOnWithOne = false, totalsOff = false, headerOn = false;
    std::string width;
  } xls, html;
  auto widthTyped = [](HWND box, const char* text) {
    AutomationSetText(box, 32403, text);
    SendMessageA(box, WM_COMMAND, MAKEWPARAM(32403, EN_KILLFOCUS), reinterpret_cast<LPARAM>(GetDlgItem(box, 32403)));
    return Text(box, 32403);
  };
  auto totals = [](HWND box, Seen& seen) {
    AutomationClick(box, 32109);
    seen.totalsOnWithOne = IsWindowEnabled(GetDlgItem(box, 29564)) && IsWindowEnabled(GetDlgItem(box, 29563));
    AutomationClick(box, 32111);
    seen.totalsOff = !IsWindowEnabled(GetDlgItem(box, 29564)) && !IsWindowEnabled(GetDlgItem(box, 29563));
    seen.headerOn = IsWindowEnabled(GetDlgItem(box, 29562)) != 0;
  };
  Handler excel = [&](HWND box) {
    totals(box, xls);
    xls.width = widthTyped(box, "5");
    AutomationClick(box, 32324);
    AutomationClick(box, 29561);
    AutomationClick(box, IDOK);
  };
  // The HTML box opens after the Excel box's OK: both total columns are off.
  Handler page = [&](HWND box) {
    html.totalsOff = !IsWindowEnabled(GetDlgItem(box, 29564)) && !IsWindowEnabled(GetDlgItem(box, 29563));
    AutomationClick(box, 32111);
    html.totalsOnWithOne = IsWindowEnabled(GetDlgItem(box, 29564)) && IsWindowEnabled(GetDlgItem(box, 29563));
    html.headerOn = IsWindowEnabled(GetDlgItem(box, 29562)) != 0;
    html.width = widthTyped(box, "600");
    AutomationClick(box, IDCANCEL);
  };
  ProcessingRun([&](HWND dialog) {
    AutomationClick(dialog, 32125);
    BoxAnswer("SetTextListTableXLSBox", excel);
    AutomationClick(dialog, 32325);
    AutomationClick(dialog, 32126);
    BoxAnswer("SetTextListTableHTMBox", page);
    AutomationClick(dialog, 32326);
    AutomationClick(dialog, IDCANCEL);
  });
  for (const Seen* seen : {&xls, &html}) {
    EXPECT_TRUE(seen->totalsOnWithOne);
    EXPECT_TRUE(seen->totalsOff);
    EXPECT_TRUE(seen->headerOn);
  }
  EXPECT_EQ(xls.width, "10.00 ");
  EXPECT_EQ(html.width, "500");
  EXPECT_DOUBLE_EQ(list.excelColumnWidth[2], 10);
  EXPECT_EQ(list.columnShown[4], 0);
  EXPECT_EQ(list.columnShown[6], 0);
  EXPECT_EQ(list.excelColumnVertical[3], 1);
  EXPECT_EQ(list.excelBorders, 0);
  EXPECT_EQ(list.htmlColumnWidth[2], 120) << "the HTML box was cancelled";
}

}  // namespace
