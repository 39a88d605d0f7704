// The documentation module started by the electrical shell from its menu command on a
// copy of the sample project: its resource library, its main dialog with the project
// open and its enabling rules, the commands it locks, and its end, which leaves no
// memory behind.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "sample_job_pdf.h"
#include "drawing_settings_record.h"
#include "cp1250.h"
#include "segbase.h"
#include "volmark_fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr int32_t kStartCommand = 32102;

struct PanelSeen {
  int opened = 0;
  std::vector<int> enabled;
  std::vector<int> disabled;
  int scopeChecked = 0;
  bool hooked = false;
};

class DocumentModuleTest : public VolmarkTest {
 protected:
  void SetUp() override {
    VolmarkTest::SetUp();
    const std::string built = TARVO_BUILD_ROOT "/TarvoWin32/";
    for (const char* name : {"Volmark/Zozazevaro.Dll", "Volmark/ZozazevaroRc.dll"})
      fs::copy_file(built + name, drive_.Linux(std::string("TarvoWin32/") + name));
    fs::copy(built + "Volmark/config", drive_.Linux("TarvoWin32/Volmark/config"),
             fs::copy_options::recursive | fs::copy_options::skip_existing);
    fs::create_directories(drive_.Linux("TarvoWin32/Projects"));
    fs::copy(built + "Data/Mintaprojekt.All", drive_.Linux("TarvoWin32/Projects/Mintaprojekt.All"),
             fs::copy_options::recursive);
  }
  // Delivers the commands the module posted to the main window through the window
  // procedure chain, as the host's message loop does.
  int Deliver() {
    int delivered = 0;
    MSG message;
    while (PeekMessageA(&message, window_, 0, 0, PM_REMOVE)) {
      if (message.message != WM_COMMAND || !host_->ApplWndProcChain) continue;
      host_->ApplWndProcChain(window_, WM_COMMAND, message.wParam, message.lParam);
      ++delivered;
    }
    return delivered;
  }
  void PanelWatch(PanelSeen* seen, int button) {
    seen_ = seen;
    button_ = button;
    AutomationAnswerDialog("ApplDialogBox", [](HWND dialog, const char*, void* self) {
      auto* test = static_cast<DocumentModuleTest*>(self);
      PanelSeen& s = *test->seen_;
      s.opened++;
      for (int id : {1010, 29001, 29003, 29004, 23001, 23002, 23003, 29005, 32101, 32102, 32103,
                     32104, 32105, 32106, 32107, 32108}) {
        (IsWindowEnabled(GetDlgItem(dialog, id)) ? s.enabled : s.disabled).push_back(id);
      }
      for (int id : {23001, 23002, 23003})
        if (IsDlgButtonChecked(dialog, id) == BST_CHECKED) s.scopeChecked = id;
      // The graphic base's redraw calls the module's hooks around the page's layers.
      if (test->host_->PreRedrawHook) test->host_->PreRedrawHook(GetDC(test->window_));
      if (test->host_->PostRedrawHook) test->host_->PostRedrawHook();
      s.hooked = test->host_->PreRedrawHook != nullptr && test->host_->PostRedrawHook != nullptr;
      // The locked host commands do not reach the host while the panel is open.
      s.opened += 10 * static_cast<int>(test->host_->ApplWndProcChain(test->window_, WM_COMMAND, 300, 0));
      AutomationClick(dialog, test->button_);
      return AUTOMATION_DIALOG_DONE;
    }, this);
  }
  PanelSeen* seen_ = nullptr;
  int button_ = IDOK;

 public:
  std::string Drive(const std::string& relative) { return drive_.Linux(relative); }
  void Write(const std::string& relative, const std::string& bytes) { WriteFile(relative, bytes); }
  void Started() {
    Start();
    SampleProjectOpened();
  }
  void TranslationOn() {
    if (host_->TranslationSettingsRecord) host_->TranslationSettingsRecord->On = 1;
  }
  std::string PrintStatePath() { return drive_.Linux("TarvoWin32/Volmark/Print.Sta"); }
};

bool Has(const std::vector<int>& ids, int id) {
  for (int i : ids)
    if (i == id) return true;
  return false;
}

TEST_F(DocumentModuleTest, StartsFromItsMenuCommandShowsItsPanelWithTheProjectAndEnds) {
  Start();
  SampleProjectOpened();
  // The project manager makes the project it opened the current one.
  ASSERT_STREQ(reinterpret_cast<const char*>(ell()->SystemPaths) + 848, "Mintaprojekt");
  PanelSeen seen;
  PanelWatch(&seen, IDOK);
  SubSystemFukctionCall(kStartCommand);
  ASSERT_EQ(host_->ApplFunctionId, kStartCommand);
  ASSERT_NE(host_->ApplWndProcChain, nullptr);
  // The start posted the panel's command; the panel closes with OK and ends the module.
  EXPECT_GE(Deliver(), 2);
  EXPECT_EQ(seen.opened, 1);
  for (int id : {1010, 29001, 29003, 29004, 23003, 29005, 32101, 32102, 32103, 32108})
    EXPECT_TRUE(Has(seen.enabled, id)) << id;
  // No deviation mode and no text translation: their buttons stay off.
  EXPECT_TRUE(Has(seen.disabled, 32105));
  EXPECT_TRUE(Has(seen.disabled, 32106));
  EXPECT_EQ(seen.scopeChecked, 23001);
  EXPECT_TRUE(seen.hooked);
  EXPECT_EQ(host_->ModuleEndedFlag, 1);
  EXPECT_EQ(host_->PreRedrawHook, nullptr);
  EXPECT_EQ(host_->PostRedrawHook, nullptr);
  // The print state of the first run is written whole.
  EXPECT_EQ(fs::file_size(drive_.Linux("TarvoWin32/Volmark/Print.Sta")), 21u);
  SubSystemFukctionCall(31999);
  EXPECT_EQ(host_->ApplFunctionId, -1);
}

TEST_F(DocumentModuleTest, WithoutAProjectThePanelClosesAtOnce) {
  Start();
  PanelSeen seen;
  PanelWatch(&seen, IDOK);
  AnswerBox(IDOK);
  AutomationLogClear();
  SubSystemFukctionCall(kStartCommand);
  Deliver();
  // The panel opened, the project opening refused and cancelled it.
  EXPECT_EQ(host_->ModuleEndedFlag, 1);
  SubSystemFukctionCall(31999);
  EXPECT_EQ(host_->ApplFunctionId, -1);
}

// Each start and stop of the module frees what the start took: after the first run
// (which sets up what the shell keeps for the process) the heap stays where it was.
// The sanitizer build's leak check also fails the test on anything a run lost.
TEST_F(DocumentModuleTest, StartsAndStopsLeaveNoMemoryBehind) {
  Start();
  SampleProjectOpened();
  PanelSeen seen;
  PanelWatch(&seen, IDOK);
  auto run = [this] {
    SubSystemFukctionCall(kStartCommand);
    Deliver();
    SubSystemFukctionCall(31999);
  };
  // Threads of a run take their memory from the one arena, so that what a run keeps is
  // not hidden among, or mistaken for, the arenas a busy machine hands new threads; the
  // log of the dialogs the runs open is the test's own and is emptied before each count.
  // The shell's own threads (the start thread, the project tree's load) are let finish
  // before each count: what they hold while they run is no module's.
  mallopt(M_ARENA_MAX, 1);
  const auto background = Export<int32_t (*)()>("SubSystemBackgroundWork");
  ASSERT_NE(background, nullptr);
  auto settled = [&] {
    for (int i = 0; i < 2000 && background(); ++i) {
      Deliver();
      Sleep(5);
    }
    AutomationLogClear();
    return mallinfo2().uordblks;
  };
  run();
  const size_t before = settled();
  constexpr int kRuns = 4;
  for (int i = 0; i < kRuns; ++i) run();
  const size_t after = settled();
  EXPECT_EQ(seen.opened, 1 + kRuns);
  // A run that kept the module library's project records lost about 30 KB; what the
  // platform's own tables keep of a run (windows, classes, handles) stays under 7 KB.
  EXPECT_LT(after, before + kRuns * 16 * 1024) << kRuns << " runs kept " << (after - before) << " bytes";
}

TEST_F(DocumentModuleTest, AMissingResourceLibraryEndsTheModuleWithItsName) {
  fs::remove(drive_.Linux("TarvoWin32/Volmark/ZozazevaroRc.dll"));
  Start();
  AutomationLogClear();
  SubSystemFukctionCall(kStartCommand);
  Deliver();
  EXPECT_EQ(host_->ModuleEndedFlag, 1);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_DIALOG, "ApplDialogBox", 0), -1);
  SubSystemFukctionCall(31999);
}

TEST_F(DocumentModuleTest, PrintSwitchesAndScopeAreKeptInTheirRecords) {
  Start();
  SampleProjectOpened();
  struct Seen {
    int perFieldEnabledBefore = -1, perFieldEnabledAfter = -1, perFieldChecked = -1;
  } seen;
  AutomationAnswerDialog("ApplDialogBox", [](HWND dialog, const char*, void* context) {
    auto* s = static_cast<Seen*>(context);
    s->perFieldEnabledBefore = IsWindowEnabled(GetDlgItem(dialog, 32107)) ? 1 : 0;
    AutomationClick(dialog, 29006);  // one job for all pages
    s->perFieldEnabledAfter = IsWindowEnabled(GetDlgItem(dialog, 32107)) ? 1 : 0;
    AutomationClick(dialog, 32107);  // and a new job for every field
    s->perFieldChecked = IsDlgButtonChecked(dialog, 32107) == BST_CHECKED ? 1 : 0;
    AutomationClick(dialog, 23003);  // the whole project
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, &seen);
  SubSystemFukctionCall(kStartCommand);
  Deliver();
  EXPECT_EQ(seen.perFieldEnabledBefore, 0);
  EXPECT_EQ(seen.perFieldEnabledAfter, 1);
  EXPECT_EQ(seen.perFieldChecked, 1);
  const std::string print = ReadFile("TarvoWin32/Volmark/Print.Sta");
  ASSERT_EQ(print.size(), 21u);
  EXPECT_EQ(print[13], 1);  // single job
  EXPECT_EQ(print[17], 1);  // a job per field
  // The scope went into the project's settings record at the close.
  const std::string settings = ReadFile("TarvoWin32/Projects/Mintaprojekt.All/Mintaprojekt.Sta");
  ASSERT_EQ(settings.size(), 15423u);
  EXPECT_EQ(settings[3770], 2);
  SubSystemFukctionCall(31999);

  // A second run that changes nothing does not write the print state again.
  AutomationAnswerDialog("ApplDialogBox", [](HWND dialog, const char*, void* context) {
    auto* test = static_cast<DocumentModuleTest*>(context);
    fs::remove(test->PrintStatePath());
    EXPECT_EQ(IsDlgButtonChecked(dialog, 29006), BST_CHECKED);  // as the state file said
    EXPECT_EQ(IsDlgButtonChecked(dialog, 23003), BST_CHECKED);
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, this);
  SubSystemFukctionCall(kStartCommand);
  Deliver();
  EXPECT_FALSE(fs::exists(drive_.Linux("TarvoWin32/Volmark/Print.Sta")));
  SubSystemFukctionCall(31999);
}

// The sample project with its field 1 standing at its first circuit page, and the
// logical symbol database the job checks before it outputs; the shell started.
void JobProjectReady(DocumentModuleTest* test) {
  const int16_t levels[5] = {4, 8, 0, 0, 0};
  fs::create_directories(test->Drive("TarvoWin32/Data"));
  ASSERT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  ASSERT_EQ(DataBaseUnitNewOpen(4, "C:\\TarvoWin32\\Data\\Rezevovo.Msf", levels), 0);
  ASSERT_EQ(DataBaseSetSegmens(4, 0, 1, 1), 0);
  ASSERT_EQ(DataBaseNameWrite(4, 0, 1, "LogikalSymbolData for TarvoCAD VOLMARK V8.4"), 0);
  ASSERT_EQ(DataBaseUnitClose(4), 0);
  DataBaseStop();
  std::string state(55, '\0');
  state[0] = char(255);
  std::memcpy(&state[1], "V7.00", 5);
  state[7] = 2;   // circuit pages
  state[8] = 1;   // place 1
  state[11] = 1;  // page 1
  test->Write("TarvoWin32/Projects/Mintaprojekt.All/MEZO__1/Mezo.Sta", state);
  // The installation's DXF templates and character map.
  for (const char* name : {"dxfhdr.ini", "dxfhdr_r14.ini", "dxfEnd_r14.ini", "DxfChr.Ini"})
    fs::copy_file(std::string(TARVO_BUILD_ROOT "/TarvoWin32/") + name, test->Drive(std::string("TarvoWin32/") + name),
                  fs::copy_options::overwrite_existing);
  test->Started();
}

std::string CommandOutput(const std::string& command) { return SampleJobCommandOutput(command); }

// The PDF files the built-in printer wrote.
std::vector<std::string> PrintedPdfs(DocumentModuleTest* test) {
  std::vector<std::string> pdfs;
  if (fs::exists(test->Drive("Printed")))
    for (const auto& entry : fs::directory_iterator(test->Drive("Printed")))
      if (entry.path().extension() == ".pdf") pdfs.push_back(entry.path().string());
  return pdfs;
}

// The print command with the current-page scope: the job's progress dialog runs its
// worker to the end and the current page lands in one PDF file of one page.
TEST_F(DocumentModuleTest, PrintingTheCurrentPageGivesOnePdfPage) {
  JobProjectReady(this);
  AutomationAnswerDialog("NyomtatasBox", [](HWND, const char*, void*) { return AUTOMATION_DIALOG_WAIT; }, nullptr);
  AutomationAnswerDialog("ApplDialogBox", [](HWND dialog, const char*, void*) {
    AutomationClick(dialog, 23001);
    AutomationClick(dialog, 1010);
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  SubSystemFukctionCall(kStartCommand);
  Deliver();
  EXPECT_NE(AutomationLogFind(AUTOMATION_DIALOG, "NyomtatasBox", 0), -1);
  const std::vector<std::string> pdfs = PrintedPdfs(this);
  ASSERT_EQ(pdfs.size(), 1u);
  const std::string info = CommandOutput("pdfinfo '" + pdfs[0] + "' 2>&1");
  EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
  SubSystemFukctionCall(31999);
}

// The DXF export of the current page: the dialog opens with the R14 entry chosen, the
// job writes the page into the project's and the field's folders, and an independent
// reader opens the file without errors.
TEST_F(DocumentModuleTest, ExportingTheCurrentPageGivesADxfFileAReaderOpens) {
  JobProjectReady(this);
  AutomationAnswerDialog("DXFFilesBox", [](HWND, const char*, void*) { return AUTOMATION_DIALOG_WAIT; }, nullptr);
  static int chosen = -1;
  AutomationAnswerDialog("DXFFileMadeBox", [](HWND dialog, const char*, void*) {
    chosen = static_cast<int>(SendDlgItemMessageA(dialog, 1006, LB_GETCURSEL, 0, 0));
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  AutomationAnswerDialog("ApplDialogBox", [](HWND dialog, const char*, void*) {
    AutomationClick(dialog, 23001);
    AutomationClick(dialog, 32101);
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  SubSystemFukctionCall(kStartCommand);
  Deliver();
  EXPECT_EQ(chosen, 1);
  const std::string folder = Drive("TarvoWin32/Dxf/Mintaprojekt/Mezo__1");
  std::vector<std::string> files;
  if (fs::exists(folder))
    for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path().string());
  ASSERT_EQ(files.size(), 1u);
  // Page 1 of the circuit pages after the one cover page: number 2 over the circuit kinds.
  EXPECT_EQ(fs::path(files[0]).filename().string(), "\xC3\x81ramut-2.Dxf");
  const std::string facts =
      CommandOutput("/usr/bin/python3 " TARVO_SOURCE_ROOT "/output/tests/check_dxf.py '" + files[0] + "' 2>&1");
  EXPECT_NE(facts.find("errors 0"), std::string::npos) << facts;
  SubSystemFukctionCall(31999);
}

// The print settings of the panel: the printer's name and the factors shown, a factor
// below the minimum left as it was, the plus button taken, and only the changed value
// written to the printer's section; Cancel writes nothing.
TEST_F(DocumentModuleTest, PrintSettingsAreKeptPerPrinterAndCancelKeepsNothing) {
  JobProjectReady(this);
  static std::string printer, rate;
  AutomationAnswerDialog("PrintDialogBox", [](HWND dialog, const char*, void*) {
    char text[128] = {};
    AutomationGetText(dialog, 2100, text, sizeof text);
    printer = text;
    AutomationClick(dialog, 2230);  // the factors apart: Y stays as it is
    AutomationSetText(dialog, 29036, "0.0005");
    AutomationClick(dialog, 29037);
    AutomationGetText(dialog, 29036, text, sizeof text);
    rate = text;
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  AutomationAnswerDialog("ApplDialogBox", [](HWND dialog, const char*, void*) {
    AutomationClick(dialog, 29002);
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  SubSystemFukctionCall(kStartCommand);
  Deliver();
  EXPECT_NE(printer.find("Tarvo PDF"), std::string::npos) << printer;
  EXPECT_EQ(rate, " 1.050000");
  const std::string ini = ReadFile("TarvoWin32/UserSettings/User.ini");
  EXPECT_NE(ini.find("[Tarvo PDF]"), std::string::npos) << ini;
  EXPECT_NE(ini.find("PaperRate.X=1.050000"), std::string::npos) << ini;
  EXPECT_EQ(ini.find("PaperRate.Y"), std::string::npos) << ini;
  SubSystemFukctionCall(31999);

  AutomationAnswerDialog("PrintDialogBox", [](HWND dialog, const char*, void*) {
    AutomationClick(dialog, 29038);
    AutomationClick(dialog, 29007);
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  SubSystemFukctionCall(kStartCommand);
  Deliver();
  EXPECT_EQ(ReadFile("TarvoWin32/UserSettings/User.ini"), ini);
  SubSystemFukctionCall(31999);
}

// The print list of the current-page scope: one row naming the field and the page.
TEST_F(DocumentModuleTest, ThePrintListShowsThePagesAJobWouldOutput) {
  JobProjectReady(this);
  static int rows = -1;
  static std::string field, page;
  AutomationAnswerDialog("NyomtatasListaBox", [](HWND dialog, const char*, void*) {
    HWND list = GetDlgItem(dialog, 1651);
    rows = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    char text[128] = {};
    LVITEMA item{};
    item.pszText = text;
    item.cchTextMax = sizeof text;
    item.iSubItem = 1;
    SendMessageA(list, LVM_GETITEMTEXTA, 0, reinterpret_cast<LPARAM>(&item));
    field = text;
    item.iSubItem = 3;
    SendMessageA(list, LVM_GETITEMTEXTA, 0, reinterpret_cast<LPARAM>(&item));
    page = text;
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  AutomationAnswerDialog("ApplDialogBox", [](HWND dialog, const char*, void*) {
    AutomationClick(dialog, 23001);
    AutomationClick(dialog, 29004);
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  SubSystemFukctionCall(kStartCommand);
  Deliver();
  EXPECT_EQ(rows, 1);
  EXPECT_EQ(field.substr(0, 1), "=") << field;
  EXPECT_NE(page.find("    2./"), std::string::npos) << page;
  SubSystemFukctionCall(31999);
}

// Page selection over the whole project: the field list opens from the panel and lists
// the sample project's fields once its worker has built them.
TEST_F(DocumentModuleTest, PageSelectionOfTheProjectListsItsFields) {
  Start();
  SampleProjectOpened();
  static int rows = -1;
  rows = -1;
  AutomationAnswerDialog("MezoKijelolBox", [](HWND dialog, const char*, void*) {
    HWND list = GetDlgItem(dialog, 1651);
    for (int i = 0; i < 20000 && !IsWindowEnabled(GetDlgItem(dialog, 29068)); ++i) {
      MSG message;
      while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
      Sleep(1);
    }
    rows = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  AutomationAnswerDialog("ApplDialogBox", [](HWND dialog, const char*, void*) {
    AutomationClick(dialog, 23003);
    AutomationClick(dialog, 29003);
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  SubSystemFukctionCall(kStartCommand);
  Deliver();
  EXPECT_GE(AutomationLogFind(AUTOMATION_DIALOG, "MezoKijelolBox", 0), 0);
  EXPECT_EQ(rows, 4);  // fields 1-3 and the project's common part
  EXPECT_EQ(host_->ModuleEndedFlag, 1);
  SubSystemFukctionCall(31999);
}

// The documentation print job end to end on the sample project: the pages picked by
// field, plan kind and mounting place through the selection dialogs (field 1: its
// circuit pages, the layout of its place and, from the page list, its single-line page,
// not the fitting of its place; field 3: the whole field; field 2: nothing), printed as
// one PDF job whose pages come in the plan type order, field after field.
struct PickSeen {
  int fieldRows = -1;
  std::string field1Selected, projectPages, projectSelected;
  int pageListRows = -1;
};
PickSeen g_pick;

std::string DialogText(HWND dialog, int id) {
  char text[128] = {};
  AutomationGetText(dialog, id, text, sizeof text);
  return text;
}

TEST_F(DocumentModuleTest, PagesPickedByFieldKindAndPlacePrintAsOnePdfJobInPlanTypeOrder) {
  JobProjectReady(this);
  // The printer as the user's printer set-up left it: the built-in PDF printer with A3
  // landscape paper, the sheet of the pages.
  const struct {
    const char* key;
    const char* value;
  } printer[] = {{"DevNamesSize", "40"}, {"DriverOffset", "8"},  {"DeviceOffset", "17"}, {"OutputOffset", "27"},
                 {"Driver", "winspool"}, {"Output", "C:\\Printed"}, {"DriverExtra", "156"}, {"PaperSize", "8"},
                 {"Scale", "100"},       {"Orientation", "2"},     {"DefaultSource", "7"},  {"PrintQuality", "600"},
                 {"Copies", "1"},        {"FormName", "A3"}};
  WritePrivateProfileStringA("Printer", "Set", "Tarvo PDF", host_->MainIniPath);
  for (const auto& entry : printer) WritePrivateProfileStringA("Tarvo PDF", entry.key, entry.value, host_->MainIniPath);
  g_pick = PickSeen{};
  AutomationAnswerDialog("LapListKijelolBox", [](HWND dialog, const char*, void*) {
    g_pick.pageListRows = static_cast<int>(SendDlgItemMessageA(dialog, 1652, LVM_GETITEMCOUNT, 0, 0));
    AutomationSelect(dialog, 1652, 0);  // the one single-line page
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  AutomationAnswerDialog("MezoTervBox", [](HWND dialog, const char*, void*) {
    AutomationClick(dialog, 29031);  // every circuit page
    AutomationClick(dialog, 29058);  // the layout of the current place, not its fitting
    AutomationClick(dialog, 29049);  // the single-line pages from their list
    g_pick.field1Selected = DialogText(dialog, 29071);
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  AutomationAnswerDialog("MezoKijelolBox", [](HWND dialog, const char*, void*) {
    for (int i = 0; i < 20000 && !IsWindowEnabled(GetDlgItem(dialog, 29068)); ++i) {
      MSG message;
      while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
      Sleep(1);
    }
    g_pick.fieldRows = static_cast<int>(SendDlgItemMessageA(dialog, 1651, LVM_GETITEMCOUNT, 0, 0));
    // The project's common part heads the list, then fields 1-3.
    AutomationSelect(dialog, 1651, 1);
    AutomationClick(dialog, 29202);  // field 1 plan kind by plan kind
    AutomationSelect(dialog, 1651, 3);
    AutomationClick(dialog, 29203);  // field 3 whole
    g_pick.projectPages = DialogText(dialog, 29070);
    g_pick.projectSelected = DialogText(dialog, 29071);
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  AutomationAnswerDialog("NyomtatasBox", [](HWND, const char*, void*) { return AUTOMATION_DIALOG_WAIT; }, nullptr);
  AutomationAnswerDialog("ApplDialogBox", [](HWND dialog, const char*, void*) {
    AutomationClick(dialog, 23003);  // several fields
    AutomationClick(dialog, 29006);  // one job for all pages
    AutomationClick(dialog, 29003);
    AutomationClick(dialog, 1010);
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  SubSystemFukctionCall(kStartCommand);
  Deliver();
  SubSystemFukctionCall(31999);
  EXPECT_EQ(g_pick.fieldRows, 4);
  EXPECT_EQ(g_pick.pageListRows, 1);
  EXPECT_EQ(g_pick.field1Selected, "5");
  EXPECT_EQ(g_pick.projectPages, "18") << "the fields' 15 and the common part's three single-line pages";
  EXPECT_EQ(g_pick.projectSelected, "10");
  const std::vector<std::string> pdfs = PrintedPdfs(this);
  ASSERT_EQ(pdfs.size(), 1u);
  ExpectTheSampleJobPdf(pdfs[0]);
}

}  // namespace

// The field list's ruler: a click takes the user to the tab-stop page; there a press
// takes the nearest stop, shown in its own colour while it is dragged, and the release
// gives its column the new width (snapped down to 5), which OK keeps in the settings.
struct RulerSeen {
  std::string widthBefore, widthAfter, thirdAfter, widthHeld;
  COLORREF dragged = 0, resting = 0;
};

HWND RulerOf(HWND dialog) {
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    char name[32] = {};
    GetClassNameA(child, name, sizeof name);
    if (std::string(name) == "TabSetWindow") return child;
  }
  return nullptr;
}

TEST_F(DocumentModuleTest, TheFieldListsRulerDragsATabStopToANewWidth) {
  Start();
  SampleProjectOpened();
  RulerSeen seen;
  AutomationAnswerDialog("ApplDialogBox", [](HWND dialog, const char*, void*) {
    AutomationClick(dialog, 32102);
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  AutomationAnswerDialog("FieldList", [](HWND dialog, const char*, void* context) {
    auto& s = *static_cast<RulerSeen*>(context);
    HWND ruler = RulerOf(dialog);
    if (!ruler) return AUTOMATION_DIALOG_DONE;
    // Font 0: 6 pixels for 4 dialog units. The first click opens the tab-stop page.
    SendMessageA(ruler, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 5));
    SendMessageA(ruler, WM_LBUTTONUP, 0, MAKELPARAM(10, 5));
    HWND page = nullptr;
    for (HWND child = GetWindow(dialog, GW_CHILD); child && !page; child = GetWindow(child, GW_HWNDNEXT))
      if (GetDlgItem(child, 32105) && GetDlgItem(child, 32310)) page = child;
    if (!page) return AUTOMATION_DIALOG_DONE;
    char text[16] = {};
    GetDlgItemTextA(page, 32105, text, sizeof text);
    s.widthBefore = text;
    // A press at 200 units takes the third stop (205); dragged to 253 it snaps to 250.
    SendMessageA(ruler, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(300, 5));
    SendMessageA(ruler, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(380, 5));
    UpdateWindow(ruler);
    HDC dc = GetDC(ruler);
    s.dragged = GetPixel(dc, 375, 4);
    s.resting = GetPixel(dc, 55 * 6 / 4, 4);
    ReleaseDC(ruler, dc);
    SendMessageA(ruler, WM_LBUTTONUP, 0, MAKELPARAM(380, 5));
    GetDlgItemTextA(page, 32105, text, sizeof text);
    s.widthAfter = text;
    GetDlgItemTextA(page, 32106, text, sizeof text);
    s.thirdAfter = text;
    // The plus button held down through two of its timer's ticks: three steps of 5.
    HWND plus = GetDlgItem(page, 32205);
    SendMessageA(plus, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    SendMessageA(plus, WM_TIMER, 1, 0);
    SendMessageA(plus, WM_TIMER, 1, 0);
    SendMessageA(plus, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    SendMessageA(plus, WM_TIMER, 1, 0);  // released: no more steps
    GetDlgItemTextA(page, 32105, text, sizeof text);
    s.widthHeld = text;
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, &seen);
  SubSystemFukctionCall(kStartCommand);
  Deliver();
  EXPECT_EQ(seen.widthBefore, "150");
  EXPECT_EQ(seen.widthAfter, "195") << "250 - 55";
  EXPECT_EQ(seen.thirdAfter, "150") << "the next column keeps its width";
  EXPECT_EQ(seen.widthHeld, "210") << "195 + 3 x 5";
  EXPECT_EQ(seen.dragged, RGB(64, 64, 64)) << "the dragged marker";
  EXPECT_EQ(seen.resting, RGB(160, 160, 160)) << "a resting marker";
  const std::string ini = ReadFile("TarvoWin32/UserSettings/User.ini");
  EXPECT_NE(ini.find("TabStops2=265"), std::string::npos) << ini;
  EXPECT_NE(ini.find("TabStops3=415"), std::string::npos) << ini;
  SubSystemFukctionCall(31999);
}

// The project field list's dBase file made from the dBASE page goes by the conversion
// switch the dialog holds: on by default (the installation here has no settings add-on,
// so the run names it with the graphic base's message of a missing module), off once
// the conversion box turned it off.
int ConversionRefusals() {
  constexpr const char* kMissing = "Hiányzó belépési pont vagy modul: Qv_Settings.dll";
  int count = 0;
  for (int at = AutomationLogFind(AUTOMATION_MESSAGE_BOX, kMissing, 0); at >= 0;
       at = AutomationLogFind(AUTOMATION_MESSAGE_BOX, kMissing, at + 1))
    ++count;
  return count;
}

TEST_F(DocumentModuleTest, TheFieldListsDbaseFileGoesByTheDialogsConversionSwitch) {
  Start();
  SampleProjectOpened();
  AutomationAnswerDialog("ApplDialogBox", [](HWND dialog, const char*, void*) {
    AutomationClick(dialog, 32102);
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  AutomationAnswerDialog("DbaseTextBox", [](HWND dialog, const char*, void*) {
    AutomationClick(dialog, 1425);
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  AutomationAnswerDialog("ProjectListGenBox", [](HWND, const char*, void*) { return AUTOMATION_DIALOG_WAIT; }, nullptr);
  static int switchedOn = 0, switchedOff = 0;
  AutomationAnswerDialog("FieldList", [](HWND dialog, const char*, void*) {
    AutomationSelect(dialog, 1651, 3);
    HWND page = nullptr;
    for (HWND child = GetWindow(dialog, GW_CHILD); child && !page; child = GetWindow(child, GW_HWNDNEXT))
      if (GetDlgItem(child, 32107)) page = child;
    if (!page) return AUTOMATION_DIALOG_DONE;
    const int before = ConversionRefusals();
    AutomationClick(page, 32102);
    switchedOn = ConversionRefusals() - before;
    AutomationClick(page, 1516);
    AutomationClick(page, 32102);
    switchedOff = ConversionRefusals() - before - switchedOn;
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  SubSystemFukctionCall(kStartCommand);
  Deliver();
  EXPECT_EQ(switchedOn, 1);
  EXPECT_EQ(switchedOff, 0);
  EXPECT_FALSE(ReadFile("TarvoWin32/Projects/Mintaprojekt.All/ProjectFieldList.Dbf").empty());
  SubSystemFukctionCall(31999);
}

// The panel's field list button: the report of the sample project in the list window,
// and its text file written by the generation from the dialog.
TEST_F(DocumentModuleTest, TheFieldListShowsTheProjectAndWritesItsTextFile) {
  Start();
  SampleProjectOpened();
  struct Seen {
    std::string list;
    int generated = 0;
  } seen;
  AutomationAnswerDialog("ApplDialogBox", [](HWND dialog, const char*, void*) {
    AutomationClick(dialog, 32102);
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  AutomationAnswerDialog("FieldList", [](HWND dialog, const char*, void* context) {
    auto* s = static_cast<Seen*>(context);
    char text[8192] = {};
    AutomationGetText(dialog, 1670, text, sizeof text);
    s->list = text;
    AutomationClick(dialog, 1623);
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, &seen);
  AutomationAnswerDialog("ProjectListGenBox", [](HWND, const char*, void* context) {
    static_cast<Seen*>(context)->generated++;
    return AUTOMATION_DIALOG_WAIT;
  }, &seen);
  SubSystemFukctionCall(kStartCommand);
  Deliver();
  EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "nem érhető el", 0), -1);
  EXPECT_NE(seen.list.find("Létesítmény:......"), std::string::npos) << seen.list;
  EXPECT_NE(seen.list.find("Létesítmény mező lista:"), std::string::npos) << seen.list;
  EXPECT_EQ(seen.generated, 1);
  const std::string file = ReadFile("TarvoWin32/Projects/Mintaprojekt.All/FieldList.Txt");
  ASSERT_FALSE(file.empty());
  // The file holds the list window's lines, each after its line break.
  std::string lines;
  for (size_t at = 0; at < seen.list.size();) {
    const size_t end = seen.list.find("\r\n", at);
    lines += "\r\n" + seen.list.substr(at, end - at);
    at = end == std::string::npos ? seen.list.size() : end + 2;
  }
  EXPECT_EQ(cp1250::ToUtf8(file), lines);
  SubSystemFukctionCall(31999);
}


// With translation switched on, the panel's text search over the current page (field 1's
// first circuit page) collects the page's texts on the module's worker under its
// progress dialog into the graphic base's translation dialog.
TEST_F(DocumentModuleTest, TheTextSearchListsTheTextsOfTheCurrentPage) {
  // The translation dialog is the graphic base's own.
  fs::copy_file(TARVO_BUILD_ROOT "/TarvoWin32/Drawcore32Rc.dll", Drive("TarvoWin32/Drawcore32Rc.dll"));
  JobProjectReady(this);
  HINSTANCE baseResources = LoadLibraryA("C:\\TarvoWin32\\Drawcore32Rc.dll");
  ASSERT_NE(baseResources, nullptr);
  host_->BaseResourceInstance = baseResources;
  static int rows;
  static bool collecting;
  rows = -1;
  collecting = false;
  AutomationAnswerDialog("ApplDialogBox", [](HWND dialog, const char*, void* self) {
    // The sample's pages keep translation off: the designer switches it on in the
    // graphic base's settings, after which the button answers.
    static_cast<DocumentModuleTest*>(self)->TranslationOn();
    AutomationClick(dialog, 23001);
    SendMessageA(dialog, WM_COMMAND, 32106, 0);
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, this);
  AutomationAnswerDialog("AllPageTextResearch", [](HWND, const char*, void*) {
    collecting = true;
    return AUTOMATION_DIALOG_WAIT;
  }, nullptr);
  AutomationAnswerDialog("Translation-B", [](HWND dialog, const char*, void*) {
    // The collection runs under its progress dialog from a command the dialog posts
    // itself once shown; the list is filled when that command's handling returns.
    const DWORD until = GetTickCount() + 30000;
    MSG message;
    while (!collecting && GetTickCount() < until) {
      if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
      else Sleep(5);
    }
    rows = static_cast<int>(SendMessageA(GetDlgItem(dialog, 32015), LVM_GETITEMCOUNT, 0, 0));
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  SubSystemFukctionCall(kStartCommand);
  Deliver();
  EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "nem érhető el", 0), -1);
  EXPECT_TRUE(collecting);
  // The page's texts, each a row.
  EXPECT_GT(rows, 1);
  SubSystemFukctionCall(31999);
  host_->BaseResourceInstance = nullptr;
  FreeLibrary(baseResources);
}

// Button 32108 opens the function list's dialog; its start button makes the list of all
// fields as an HTML page in the project folder, which xmllint reads without an error.
TEST_F(DocumentModuleTest, TheFunctionListIsMadeAsAnHtmlPageFromThePanel) {
  JobProjectReady(this);
  static bool exported = false;
  AutomationAnswerDialog("FunctionListMade", [](HWND, const char*, void*) { return AUTOMATION_DIALOG_WAIT; }, nullptr);
  AutomationAnswerDialog("Function_List_Export_Box", [](HWND dialog, const char*, void*) {
    exported = true;
    AutomationClick(dialog, 23003);
    AutomationClick(dialog, 32123);
    AutomationClick(dialog, 32102);
    AutomationClick(dialog, 1623);
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  AutomationAnswerDialog("ApplDialogBox", [](HWND dialog, const char*, void*) {
    SendMessageA(dialog, WM_COMMAND, 32108, 0);
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  SubSystemFukctionCall(kStartCommand);
  Deliver();
  EXPECT_TRUE(exported);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "nem érhető el", 0), -1);
  const std::string page = Drive("TarvoWin32/Projects/Mintaprojekt.All/Mintaprojekt.Html");
  ASSERT_TRUE(fs::exists(page));
  EXPECT_EQ(CommandOutput("xmllint --html --noout '" + page + "' 2>&1"), "");
  EXPECT_NE(CommandOutput("grep -c '</html>' '" + page + "'"), "0\n");
  // The settings of the run are kept in the project's own ini file.
  EXPECT_TRUE(fs::exists(Drive("TarvoWin32/Projects/Mintaprojekt.All/UserSettings.ini")));
  SubSystemFukctionCall(31999);
}
