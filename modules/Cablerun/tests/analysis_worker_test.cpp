// The cable laying analysis worker: which steps a run takes, the defaults of its two
// settings records, and the analysis dialog opened by the module's command 13853, its
// one-phase button running the worker under the progress dialog "TervGeneralas".
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include <unistd.h>

#include "appl_dll_vez_mu.h"
#include "cablerun_commands.h"
#include "cp1250.h"
#include "drawing_fixture.h"
#include "frame/ell.h"
#include "frame/module_root.h"
#include "frame/user_settings.h"
#include "frame/worker.h"
#include "moduleframe/module_commands.h"
#include "network/analysis_dialog.h"
#include "base/analysis_settings.h"
#include "network/analysis_worker.h"
#include "base/network_texts.h"
#include "plans/error_log.h"
#include "plans/plan_pages.h"
#include "platform_file_faults.h"
#include "platform_paths.h"
#include "stores/project_services.h"
#include "stores/field_unit.h"
#include "stores/project_data.h"
#include "win32_automation.h"

using namespace modulekit;
using namespace modulelib;

namespace {

TEST(AnalysisSteps, TheModeWordAndThePhaseFlagsChooseTheSteps) {
  const struct {
    int32_t mode, phases;
    bool channels, lengths, page, combs;
  } cases[] = {
      {3, 511, true, true, false, false},   {5, 511, true, false, true, false},
      {1, 511, true, false, false, false},  {511, 0x001, true, false, false, false},
      {511, 0x00F, true, true, true, true}, {8, 511, false, false, false, true},
  };
  const int32_t kept = ChannelPlanningSettingsRecord().PhaseFlags;
  for (const auto& c : cases) {
    AnalysisWorker().mode = c.mode;
    ChannelPlanningSettingsRecord().PhaseFlags = c.phases;
    EXPECT_EQ(AnalysisStepOn(kPhaseChannels), c.channels) << c.mode << "/" << c.phases;
    EXPECT_EQ(AnalysisStepOn(kPhaseCableLengths), c.lengths) << c.mode << "/" << c.phases;
    EXPECT_EQ(AnalysisStepOn(kPhaseNetworkPage), c.page) << c.mode << "/" << c.phases;
    EXPECT_EQ(AnalysisStepOn(kPhaseCombs), c.combs) << c.mode << "/" << c.phases;
  }
  ChannelPlanningSettingsRecord().PhaseFlags = kept;
  AnalysisWorker().mode = kModeAllPhases;
}

// The status line as the progress dialog's item 1824 receives it: each text set counted.
struct StatusLineSeen {
  static inline int sets = 0;
  static inline WNDPROC original = nullptr;
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SETTEXT) ++sets;
    return CallWindowProcA(original, window, message, wParam, lParam);
  }
};

TEST(AnalysisStatusLine, TheRouteSearchsLineIsWrittenAFewTimesASecondAndStillMoves) {
  HWND dialog = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 300, 100, nullptr, nullptr, nullptr, nullptr);
  HWND line = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 300, 20, dialog,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(kProgressStatusItem)), nullptr, nullptr);
  ASSERT_NE(line, nullptr);
  StatusLineSeen::original =
      reinterpret_cast<WNDPROC>(SetWindowLongPtrA(line, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(StatusLineSeen::Proc)));
  const HWND kept = Worker().progressDialog;
  Worker().progressDialog = dialog;
  std::this_thread::sleep_for(std::chrono::milliseconds(260));  // a line written by an earlier test is past
  StatusLineSeen::sets = 0;
  // As many searches as a meshed grid's routes take.
  const std::string head = "=T01: =J01+J01 <---> =T01+T01 [";
  const auto start = std::chrono::steady_clock::now();
  for (int32_t search = 0; search < 207000; ++search) RouteSearchStatus(head, search / 100);
  const auto took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_GE(StatusLineSeen::sets, 1);
  EXPECT_LE(StatusLineSeen::sets, static_cast<int>(took / 0.25) + 1) << took << " s";
  char text[128] = "";
  GetDlgItemTextA(dialog, kProgressStatusItem, text, sizeof text);
  if (StatusLineSeen::sets == 1) {
    EXPECT_EQ(std::string(text).rfind(head + "0.path]  ", 0), 0u) << text;
  }
  // A quarter second on, the next search shows its route count and the spinner turned.
  std::this_thread::sleep_for(std::chrono::milliseconds(260));
  const int before = StatusLineSeen::sets;
  RouteSearchStatus(head, 2046);
  EXPECT_EQ(StatusLineSeen::sets, before + 1);
  char next[128] = "";
  GetDlgItemTextA(dialog, kProgressStatusItem, next, sizeof next);
  const std::string shown = next;
  EXPECT_EQ(shown.rfind(head + "2046.path]  ", 0), 0u) << shown;
  EXPECT_NE(shown.back(), std::string(text).back());
  Worker().progressDialog = kept;
  DestroyWindow(dialog);
}

TEST(AnalysisSettings, TheDefaultsStandAtTheirOffsets) {
  ChanelPlanningSettings p;
  ChannelPlaningDefaults(p);
  const uint8_t* b = reinterpret_cast<const uint8_t*>(&p);
  auto word = [&](size_t at) {
    int32_t v;
    std::memcpy(&v, b + at, 4);
    return v;
  };
  auto real = [&](size_t at) {
    double v;
    std::memcpy(&v, b + at, 8);
    return v;
  };
  EXPECT_EQ(std::memcmp(b, "TarvoCAD V9.10", 15), 0);
  for (size_t at : {36u, 44u, 56u, 64u, 76u, 84u, 92u, 100u, 229u}) {
    EXPECT_EQ(word(at), 76) << at;
    EXPECT_EQ(word(at + 4), 82) << at;
  }
  EXPECT_EQ(word(52), 1);
  EXPECT_EQ(word(72), 0);
  EXPECT_EQ(word(152), 511);
  EXPECT_EQ(real(156), 0.5);
  EXPECT_EQ(real(164), 0.5);
  EXPECT_EQ(real(172), 5.0);
  EXPECT_EQ(real(180), 5.0);
  EXPECT_EQ(real(188), 0.5);
  EXPECT_EQ(word(237), 306);
  EXPECT_EQ(word(241), -22);

  ChanelAnalyzeSettings a;
  ChannelAnalyzeDefaults(a);
  EXPECT_EQ(std::memcmp(a.version, "TarvoCAD V9.11", 15), 0);
  EXPECT_EQ(a.MinChannelPages, 2);
  EXPECT_EQ(a.PageTitleTexts, 1);
  EXPECT_EQ(a.PageTitleList, 1);
  EXPECT_EQ(a.ContentsThirdOption, 1);
  const uint8_t* r = reinterpret_cast<const uint8_t*>(&a);
  EXPECT_EQ(r[23], 0);
  for (int k = 0; k < 5; ++k) {
    int32_t line[3];
    std::memcpy(line, r + 24 + 29 * k, sizeof line);
    EXPECT_EQ(line[1], k);
    EXPECT_EQ(line[2], 2);
  }
}

std::atomic<int> g_dialogs{0};
char g_cancelCaption[64];  // the progress dialog's button when the run was over

// The dialog stays when a run ends normally; the user closes it once the worker is done.
std::atomic<int> g_barEnd{-1};

int CloseWhenDone(HWND dialog, const char*, void*) {
  ++g_dialogs;
  std::thread([dialog] {
    for (int i = 0; i < 20000 && !(AnalysisWorker().finished && !AnalysisWorker().running); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    g_barEnd = static_cast<int>(SendDlgItemMessageA(dialog, kProgressBarItem, PBM_GETPOS, 0, 0));
    GetDlgItemTextA(dialog, IDCANCEL, g_cancelCaption, sizeof g_cancelCaption);
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  }).detach();
  return AUTOMATION_DIALOG_WAIT;
}

// The analysis dialog over a writable field of a current project, its end sound read
// from a settings file of the test's drive.
// A page of the run whose file cannot be written (the disk is full) is an error of the
// run: its end counts it and plays the error sound instead of telling the run finished.
namespace fs = std::filesystem;
using AnalysisPageStoreTest = DrawingTest;
TEST_F(AnalysisPageStoreTest, APageThatCannotBeStoredIsAnErrorOfTheRun) {
  static std::string folder;
  folder = (fs::temp_directory_path() / ("cablerun_store_" + std::to_string(getpid()))).string();
  fs::create_directories(folder);
  static char windows[4096];
  ASSERT_GT(PlatformWindowsPath(folder.c_str(), windows, sizeof windows), 0u);
  std::strcat(windows, "\\");
  ProjectServiceProcs& services = ProjectServices();
  int (*const shared)(int) = services.pageNumberRegister;
  services.pageNumberRegister = [](int) { return PageDrawingFileWrite(windows, "Aram_7.Grf", 0); };
  const int32_t errors = ErrorLog().errorCount;
  PlatformFileFaultSet("Aram_7.Grf", ERROR_DISK_FULL, 0);
  const bool failed = GeneratedPageStore(7, 0);
  PlatformFileFaultSet(nullptr, 0, 0);
  EXPECT_FALSE(failed);
  EXPECT_EQ(ErrorLog().errorCount, errors + 1);
  EXPECT_TRUE(GeneratedPageStore(7, 0));
  EXPECT_EQ(ErrorLog().errorCount, errors + 1);
  services.pageNumberRegister = shared;
  fs::remove_all(folder);
}

class AnalysisDialogTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    host_ = ModuleGlobalsRecord().host;
    keptEdit_ = host_->EditAllowed;
    host_->EditAllowed = 1;
    std::memset(&ell_, 0, sizeof ell_);
    ell_.ProjectWritable = 1;
    ell_.KeepRunning = 1;
    ModuleGlobalsRecord().ell = &ell_;
    ModuleInstallRootSet("C:\\");
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
    SettingsDefaultFile();
    AnalysisDialog() = AnalysisDialogState{};
    AnalysisWorker().mode = 0;
    g_dialogs = 0;
    g_cancelCaption[0] = 0;
    ChannelPlaningDefaults(ChannelPlanningSettingsRecord());
    ChannelAnalyzeDefaults(ChannelAnalyzeSettingsRecord());
  }
  void TearDown() override {
    AutomationAnswerDialog("KabelDiradarBox", nullptr, nullptr);
    AutomationAnswerDialog("TervGeneralas", nullptr, nullptr);
    host_->EditAllowed = keptEdit_;
    ModuleGlobalsRecord().ell = nullptr;
    DrawingTest::TearDown();
  }
  std::string SoundsKey() {
    char text[16] = "";
    GetPrivateProfileStringA("Sounds", "CableWays", "", text, sizeof text, SettingsFilePath());
    return text;
  }
  ApplDllVezMu* host_ = nullptr;
  int32_t keptEdit_ = 0;
  Ell ell_{};
};

bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }
bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

TEST_F(AnalysisDialogTest, Command13853OpensTheDialogWhoseButtonRunsOnePhase) {
  ChannelPlanningSettingsRecord().PhaseFlags = 0x1FE;
  // The run's detail lines begin with the current field's title.
  FieldUnit().currentField = 3;
  std::strcpy(ProjectFieldTitles().title[2], "Kapcsolómező"_cp.c_str());
  std::strcpy(AnalysisTexts().title, "-");
  AutomationAnswerDialog("TervGeneralas", CloseWhenDone, nullptr);
  AutomationAnswerDialog("KabelDiradarBox", [](HWND dialog, const char*, void*) {
    // The channel analysis off: its two steps show unchecked and cannot be used.
    for (int id : {9028, 9029, 9020, 9021}) EXPECT_FALSE(Enabled(dialog, id)) << id;
    EXPECT_FALSE(Checked(dialog, 9028));
    EXPECT_TRUE(Checked(dialog, 9030));
    EXPECT_TRUE(Enabled(dialog, 9019));
    AutomationClick(dialog, 9027);
    EXPECT_EQ(ChannelPlanningSettingsRecord().PhaseFlags, 0x1FF);
    EXPECT_TRUE(Checked(dialog, 9028));
    EXPECT_TRUE(Enabled(dialog, 9020));
    // A page limit beyond 512 is brought back.
    AutomationSetText(dialog, 1851, "700");
    EXPECT_EQ(ChannelAnalyzeSettingsRecord().MinChannelPages, 512);
    AutomationClick(dialog, 32120);
    AutomationClick(dialog, 9019);
    EXPECT_EQ(g_dialogs.load(), 1);
    // A normal end: the worker gave the button its closing caption.
    EXPECT_STRNE(g_cancelCaption, "");
    EXPECT_STRNE(g_cancelCaption, "Megszak\xEDt\xE1s");
    EXPECT_EQ(AnalysisWorker().mode, 1);
    EXPECT_EQ(AnalysisWorker().soundsOn, 0);
    // The progress bar ends at its end, its count at the total the steps foresaw.
    EXPECT_EQ(g_barEnd.load(), 1000);
    EXPECT_EQ(Worker().count.load(), Worker().total.load());
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  const ModuleCommand* c = CableCommandOf(13853);
  ASSERT_NE(c, nullptr);
  ModuleCommandRun(*c, nullptr, 13853, 0);
  EXPECT_NE(AutomationLogFind(AUTOMATION_DIALOG, "KabelDiradarBox", 0), -1);
  EXPECT_NE(AutomationLogFind(AUTOMATION_DIALOG, "TervGeneralas", 0), -1);
  EXPECT_EQ(AnalysisWorker().finished, 1);
  EXPECT_EQ(AnalysisWorker().running, 0);
  EXPECT_EQ(Worker().busy, 0);
  // The end sound switched off is written back; opened again and left, nothing changes.
  EXPECT_EQ(SoundsKey(), "0");
  EXPECT_EQ(AnalysisDialog().soundsStored, 1);
  EXPECT_STREQ(AnalysisTexts().title, "Kapcsolómező"_cp.c_str());
  ProjectFieldTitles().title[2][0] = 0;
  FieldUnit().currentField = 0;
}

TEST_F(AnalysisDialogTest, TheEndSoundIsWrittenOnlyWhileItDiffersFromTheValueRead) {
  AutomationAnswerDialog("KabelDiradarBox", [](HWND dialog, const char*, void*) {
    EXPECT_EQ(Checked(dialog, 32120), AnalysisDialog().soundsOn != 0);
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  OpenCableAnalysisDialog(nullptr);
  EXPECT_EQ(SoundsKey(), "");
  AnalysisDialog().soundsOn = 0;
  OpenCableAnalysisDialog(nullptr);
  EXPECT_EQ(SoundsKey(), "0");
}

RECT g_analysisBox;  // where the analysis dialog stood when it was up

TEST_F(AnalysisDialogTest, TheDialogOpensAtItsKeptPlaceInsideTheScreenAndKeepsWhereItWasMoved) {
  ChanelPlanningSettings& planning = ChannelPlanningSettingsRecord();
  planning.AnalysisBoxPos[0] = 5000;
  planning.AnalysisBoxPos[1] = 4000;
  static bool move;
  AutomationAnswerDialog("KabelDiradarBox", [](HWND dialog, const char*, void*) {
    GetWindowRect(dialog, &g_analysisBox);
    if (move) SetWindowPos(dialog, nullptr, 120, 64, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  move = true;
  OpenCableAnalysisDialog(nullptr);
  // Pulled back to the right and bottom edges of the screen's work area, less the frame.
  MONITORINFO screen{};
  screen.cbSize = sizeof screen;
  GetMonitorInfoA(MonitorFromPoint(POINT{g_analysisBox.left, g_analysisBox.top}, MONITOR_DEFAULTTONEAREST), &screen);
  const int32_t frameX = GetSystemMetrics(SM_CXDLGFRAME), frameY = GetSystemMetrics(SM_CYDLGFRAME);
  EXPECT_EQ(g_analysisBox.right, screen.rcWork.right - frameX);
  EXPECT_EQ(g_analysisBox.bottom, screen.rcWork.bottom - frameY);
  EXPECT_EQ(planning.AnalysisBoxPos[0], 120);
  EXPECT_EQ(planning.AnalysisBoxPos[1], 64);
  move = false;
  OpenCableAnalysisDialog(nullptr);
  EXPECT_EQ(g_analysisBox.left, 120) << "opened again where it was moved";
  EXPECT_EQ(g_analysisBox.top, 64);
  EXPECT_EQ(planning.AnalysisBoxPos[0], 120);
}

TEST_F(AnalysisDialogTest, ASecondStartWhileTheWorkerRunsOnlyBeeps) {
  AnalysisWorker().running = 1;
  StartPlanGeneration(8);
  AnalysisWorker().running = 0;
  EXPECT_EQ(AutomationLogFind(AUTOMATION_DIALOG, "TervGeneralas", 0), -1);
  EXPECT_EQ(AnalysisWorker().mode, 8);
}

}  // namespace
