// The page progress dialogs: a job runs under its dialog and closes it when it ends;
// Cancel waits for the worker; a second job is refused; the options follow their
// check boxes.
#include "moduleentry/progress_dialogs.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "cp1250.h"
#include "frame/module_globals.h"
#include "frame/module_log.h"
#include "frame/worker.h"
#include "message_box.h"
#include "platform_paths.h"
#include "temp_drive.h"
#include "title_blocks.h"
#include "win32_automation.h"

using namespace modulekit;
using namespace modulelib;

namespace {

std::atomic<int> g_pages{0};
std::atomic<int> g_cancelClicked{0};
std::atomic<int> g_openWhileBusy{0};

DWORD WINAPI ThreePages(void*) {
  Worker().total = 3;
  for (int page = 1; page <= 3 && WorkerKeepRunning(); ++page) {
    ++g_pages;
    PageProgressAdvance(1);
  }
  WorkerFinish(kWorkerEndedCommand);
  return 0;
}

// Runs until asked to stop, and ends only after the test has looked at the dialog.
DWORD WINAPI UntilStopped(void*) {
  for (int i = 0; i < 4000 && WorkerKeepRunning(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  for (int i = 0; i < 4000 && !g_cancelClicked; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  WorkerFinish(kWorkerEndedCommand);
  return 0;
}

// Posts its end and only then finishes its own work, as every worker returns through
// the module's code after its end command is on its way.
std::atomic<int> g_returned{0};
DWORD WINAPI LingersAfterItsEnd(void*) {
  WorkerFinish(kWorkerEndedCommand);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  g_returned = 1;
  return 0;
}

// A normal end without the end command: the result shown and Cancel relabelled, the busy
// flag cleared only after the user has pressed it. Should nothing close the dialog then,
// the worker closes it itself after a while and says so.
std::atomic<int> g_closedByWorker{0};
DWORD WINAPI EndsWithoutItsCommand(void*) {
  HWND dialog = Worker().progressDialog;
  SetDlgItemTextA(dialog, IDCANCEL, "Bezárás"_cp.c_str());
  for (int i = 0; i < 4000 && !g_cancelClicked; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  Worker().busy = 0;
  for (int i = 0; i < 2000 && IsWindowVisible(dialog); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  if (IsWindowVisible(dialog)) {
    g_closedByWorker = 1;
    PostMessageA(dialog, WM_COMMAND, kWorkerEndedCommand, 0);
  }
  return 0;
}

int WaitForWorker(HWND, const char*, void*) { return AUTOMATION_DIALOG_WAIT; }

// A job that counts one error of its run, as its log does for each it writes.
DWORD WINAPI CountsAnError(void*) {
  ModuleRunErrorsSet(ModuleRunErrors() + 1);
  WorkerFinish(kWorkerEndedCommand);
  return 0;
}

// One that counts an error and then starts another log, which clears the counter.
DWORD WINAPI CountsAnErrorThenStartsALog(void*) {
  ModuleRunErrorsSet(ModuleRunErrors() + 1);
  ModuleRunErrorsSet(0);
  WorkerFinish(kWorkerEndedCommand);
  return 0;
}

// The message line as the job's dialog shows it while the job runs.
std::string g_lineWhileOpen;
int LookAtTheMessageLine(HWND, const char*, void*) {
  g_lineWhileOpen = MessageLineShown();
  return AUTOMATION_DIALOG_WAIT;
}

int CancelWhileRunning(HWND dialog, const char*, void*) {
  AutomationClick(dialog, IDCANCEL);
  g_openWhileBusy = IsWindow(dialog) && Worker().busy ? 1 : 0;
  g_cancelClicked = 1;
  return AUTOMATION_DIALOG_WAIT;
}

int ToggleOptions(HWND dialog, const char*, void*) {
  AutomationClick(dialog, kProgressShowPagesItem);
  AutomationClick(dialog, kProgressShowTextsItem);
  AutomationClick(dialog, IDCANCEL);
  g_cancelClicked = 1;
  return AUTOMATION_DIALOG_WAIT;
}

int ToggleMessageLine(HWND dialog, const char*, void*) {
  AutomationClick(dialog, kProgressMessageLineItem);
  AutomationClick(dialog, IDCANCEL);
  g_cancelClicked = 1;
  return AUTOMATION_DIALOG_WAIT;
}

class ProgressDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    ModuleGlobalsRecord().host = TitleBlockHost();
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(MODULE_COMMON_RC, windows, sizeof windows), 0u);
    ModuleGlobalsRecord().resource = LoadLibraryA(windows);
    ASSERT_NE(ModuleGlobalsRecord().resource, nullptr);
    std::memset(settings_, 0, sizeof settings_);
    ModuleGlobalsRecord().settings = settings_;
    owner_ = CreateWindowExA(0, "Static", "", WS_POPUP, 100, 100, 400, 300, nullptr, nullptr, nullptr, nullptr);
    // The message line of the main window shows the end of a job.
    TitleBlockHost()->MainWindowHandle = owner_;
    TitleBlockHost()->StatusLineMode = 2;
    Worker().busy = 0;
    Worker().count = 0;
    Worker().savedPosition = {kProgressUnset, kProgressUnset};
    g_pages = 0;
    g_cancelClicked = 0;
    g_openWhileBusy = 0;
    for (int k = 0; k < 4; ++k) ProgressOptionSet(static_cast<ProgressOptionKind>(k), 0);
  }
  void TearDown() override {
    DestroyWindow(owner_);
    ModuleGlobalsRecord() = ModuleGlobals{};
  }
  TempDrive drive_;
  uint8_t settings_[128];
  HWND owner_ = nullptr;
};

TEST_F(ProgressDialogsTest, AJobRunsUnderItsDialogAndClosesIt) {
  AutomationAnswerDialog("IEC_61850_Blokk_Refresh_process_Box", WaitForWorker, nullptr);
  EXPECT_EQ(PageJobRun(owner_, "IEC_61850_Blokk_Refresh_process_Box", ThreePages, PageProgressDlgProc), IDOK);
  EXPECT_EQ(g_pages, 3);
  EXPECT_EQ(Worker().busy, 0);
  EXPECT_EQ(Worker().count, 3);
  EXPECT_EQ(std::string(MessageLineShown()), "A művelet befejeződött."_cp.c_str());
}

// The owner goes on (and the module may be let go) only once the worker has returned;
// its handle is let go with it.
TEST_F(ProgressDialogsTest, TheJobEndsOnlyOnceItsWorkerHasReturned) {
  g_returned = 0;
  AutomationAnswerDialog("IEC_61850_Blokk_Refresh_process_Box", WaitForWorker, nullptr);
  EXPECT_EQ(PageJobRun(owner_, "IEC_61850_Blokk_Refresh_process_Box", LingersAfterItsEnd, PageProgressDlgProc), IDOK);
  EXPECT_EQ(g_returned, 1);
  EXPECT_EQ(Worker().thread, nullptr);
}

TEST_F(ProgressDialogsTest, CancelWaitsForTheWorkerToStop) {
  AutomationAnswerDialog("IEC_61850_Blokk_Refresh_process_Box", CancelWhileRunning, nullptr);
  EXPECT_EQ(PageJobRun(owner_, "IEC_61850_Blokk_Refresh_process_Box", UntilStopped, PageProgressDlgProc), IDOK);
  EXPECT_EQ(g_openWhileBusy, 1) << "Cancel alone does not close the dialog of a running job";
  EXPECT_EQ(Worker().busy, 0);
  EXPECT_FALSE(WorkerKeepRunning());
}

// The relabelled Cancel pressed while the worker is still finishing closes the dialog as
// soon as the worker is through, with the end in the message line.
TEST_F(ProgressDialogsTest, CancelPressedAsTheWorkerFinishesClosesTheDialogOnceItIsThrough) {
  g_closedByWorker = 0;
  AutomationAnswerDialog("IEC_61850_Blokk_Refresh_process_Box", CancelWhileRunning, nullptr);
  EXPECT_EQ(PageJobRun(owner_, "IEC_61850_Blokk_Refresh_process_Box", EndsWithoutItsCommand, PageProgressDlgProc),
            IDOK);
  EXPECT_EQ(g_openWhileBusy, 1);
  EXPECT_EQ(g_closedByWorker, 0);
  EXPECT_EQ(std::string(MessageLineShown()), "A művelet befejeződött."_cp.c_str());
}

// With the errors shown in the message line, the line says that the log holds none only
// after a job that counted none: never while the job runs, before its errors come, and
// not after a job that counted one, even when its log cleared the counter since.
TEST_F(ProgressDialogsTest, TheNoErrorNoteFollowsOnlyAJobThatCountedNone) {
  const int32_t on = 1;
  std::memcpy(settings_ + kProgressSettingsMessageLine, &on, sizeof on);
  const std::string note = "A naplóban nincs hiba."_cp.c_str();
  const std::string ended = "A művelet befejeződött."_cp.c_str();
  struct Case {
    LPTHREAD_START_ROUTINE job;
    int counterAtStart;
    std::string after;
  } cases[] = {{ThreePages, 0, note}, {ThreePages, 5, note}, {CountsAnError, 0, ended}, {CountsAnError, 7, ended},
               {CountsAnErrorThenStartsALog, 3, ended}};
  for (const Case& c : cases) {
    ModuleRunErrorsSet(c.counterAtStart);
    SetMessageText("HIBA  :[ 670]: a previous job's error");
    MessageLine(32000, nullptr);
    g_lineWhileOpen = "(not looked at)";
    AutomationAnswerDialog("IEC_61850_Blokk_Refresh_process_Box", LookAtTheMessageLine, nullptr);
    EXPECT_EQ(PageJobRun(owner_, "IEC_61850_Blokk_Refresh_process_Box", c.job, PageProgressDlgProc), IDOK);
    EXPECT_EQ(g_lineWhileOpen, "") << c.counterAtStart;
    EXPECT_EQ(std::string(MessageLineShown()), c.after) << c.counterAtStart;
  }
  ModuleRunErrorsSet(0);
}

TEST_F(ProgressDialogsTest, ASecondJobIsRefusedWithABeep) {
  Worker().busy = 1;
  EXPECT_EQ(PageJobRun(owner_, "IEC_61850_Blokk_Refresh_process_Box", ThreePages, PageProgressDlgProc), 0);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_DIALOG, "IEC_61850_Blokk_Refresh_process_Box", 0), -1);
  EXPECT_NE(AutomationLogFind(AUTOMATION_BEEP, nullptr, 0), -1);
  EXPECT_EQ(g_pages, 0);
  Worker().busy = 0;
}

TEST_F(ProgressDialogsTest, TheOptionsFollowTheirCheckBoxes) {
  ProgressOptionSet(kOptionShowPages, 1);
  AutomationAnswerDialog("IEC_61850_Blokk_Refresh_process_Box", ToggleOptions, nullptr);
  // The worker waits for the stop so that the toggles happen while it runs.
  PageJobRun(owner_, "IEC_61850_Blokk_Refresh_process_Box", UntilStopped, PageProgressDlgProc);
  EXPECT_EQ(ProgressOption(kOptionShowPages), 0);
  EXPECT_EQ(ProgressOption(kOptionPagesShown), 0) << "switching the pages off stops showing them at once";
  EXPECT_EQ(ProgressOption(kOptionShowTexts), 1);

  AutomationAnswerDialog("AllPageTextResearch", ToggleMessageLine, nullptr);
  g_cancelClicked = 0;
  PageJobRun(owner_, "AllPageTextResearch", UntilStopped, TextSearchProgressDlgProc);
  EXPECT_EQ(ProgressOption(kOptionMessageLine), 1);
  int32_t stored;
  std::memcpy(&stored, settings_ + 62, sizeof stored);
  EXPECT_EQ(stored, 1) << "the message-line choice is stored in the settings at once";
  EXPECT_EQ(settings_[0], 1);
}

}  // namespace
