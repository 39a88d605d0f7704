// Workers: a job on its own thread reports progress into its dialog, stops when the
// keep-running word is cleared, and posts its end command.
#include "frame/worker.h"
#include "moduleentry/worker_start.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "cp1250.h"
#include "win32.h"

using namespace modulekit;
using namespace modulelib;

namespace {

std::atomic<int> g_pages{0};

LRESULT CALLBACK Recorder(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) SetWindowLongPtrA(window, GWLP_USERDATA, static_cast<LONG_PTR>(LOWORD(wParam)));
  return DefWindowProcA(window, message, wParam, lParam);
}

class WorkerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSA wc{};
    wc.lpfnWndProc = Recorder;
    wc.lpszClassName = "WorkerTestDialog";
    RegisterClassA(&wc);
    dialog = CreateWindowExA(0, "WorkerTestDialog", "", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
    bar = CreateWindowExA(0, "msctls_progress32", "", WS_CHILD, 0, 0, 100, 10, dialog,
                          reinterpret_cast<HMENU>(kProgressBarItem), nullptr, nullptr);
    SendMessageA(bar, PBM_SETRANGE32, 0, 1000);  // as the progress dialogs set it up
    status = CreateWindowExA(0, "Static", "", WS_CHILD, 0, 20, 100, 10, dialog,
                             reinterpret_cast<HMENU>(kProgressStatusItem), nullptr, nullptr);
    WorkerState& w = Worker();
    w.progressDialog = dialog;
    w.progressBar = bar;
    w.owner = dialog;
    w.count = 0;
    w.total = 8;
    w.busy = 1;
    WorkerKeepRunningSet(1);
    g_pages = 0;
  }
  void TearDown() override { DestroyWindow(dialog); }
  // Pumps messages, as the waiting dialog does, until the worker's end command arrives.
  int WaitForEnd() {
    for (int i = 0; i < 1000; ++i) {
      MSG msg;
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
      if (const LONG_PTR id = GetWindowLongPtrA(dialog, GWLP_USERDATA)) return static_cast<int>(id);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return 0;
  }
  HWND dialog = nullptr, bar = nullptr, status = nullptr;
};

DWORD PageJob(void*) {
  for (int page = 1; page <= 8 && WorkerKeepRunning(); ++page) {
    ProgressStatusText("Lap mentés!...."_cp);
    ++g_pages;
    PageProgressAdvance(1);
    if (page == 3) WorkerKeepRunningSet(0);  // the user pressed Cancel
  }
  WorkerFinish(kWorkerEndedCommand);
  return 0;
}

TEST_F(WorkerTest, JobReportsProgressStopsOnRequestAndPostsItsEnd) {
  Worker().entry = PageJob;
  ASSERT_EQ(LoadSaveThreadStart(), 0);
  EXPECT_EQ(WaitForEnd(), kWorkerEndedCommand);
  WaitForSingleObject(Worker().thread, 5000);
  CloseHandle(Worker().thread);
  EXPECT_EQ(g_pages, 3);
  EXPECT_EQ(Worker().busy, 0);
  EXPECT_EQ(SendMessageA(bar, PBM_GETPOS, 0, 0), 375);  // 3 of 8 pages, per mille
  char text[32] = {};
  GetWindowTextA(status, text, sizeof text);
  EXPECT_STREQ(text, "Lap mentés!...."_cp);
}

TEST_F(WorkerTest, ProgressOfAnEmptyJobStaysAtZero) {
  Worker().total = 0;
  PageProgressAdvance(4);
  EXPECT_EQ(SendMessageA(bar, PBM_GETPOS, 0, 0), 0);
  EXPECT_EQ(Worker().count, 4);
  EXPECT_EQ(WorkerThreadStart(nullptr), 1);  // nothing to run: a beep, no thread
}

// A worker still writing its progress when its owner stops to wait for it: the wait
// answers what the worker sends, where a deaf wait would never end.
DWORD StatusJob(void*) {
  ProgressStatusText("Kész"_cp);
  return 0;
}

TEST_F(WorkerTest, AWaitForAWorkerAnswersWhatTheWorkerSends) {
  HANDLE thread = CreateThread(nullptr, 0, StatusJob, nullptr, 0, nullptr);
  ASSERT_NE(thread, nullptr);
  WorkerThreadWait(thread);
  EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_OBJECT_0);
  CloseHandle(thread);
  char text[32] = {};
  GetWindowTextA(status, text, sizeof text);
  EXPECT_STREQ(text, "Kész"_cp);
}

// Jobs signal their end and only then return: every one started is waited for, not only
// the last, and what they send meanwhile is answered.
std::atomic<int> g_returned{0};
DWORD LingeringJob(void*) {
  WorkerFinish(kWorkerEndedCommand);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  ProgressStatusText("Kész"_cp);
  ++g_returned;
  return 0;
}

TEST_F(WorkerTest, EveryStartedJobIsWaitedForUntilItHasReturned) {
  g_returned = 0;
  ASSERT_EQ(WorkerThreadStart(LingeringJob), 0);
  ASSERT_EQ(WorkerThreadStart(LingeringJob), 0);
  WorkerThreadStartedRelease();
  EXPECT_EQ(g_returned, 2);
  EXPECT_TRUE(Worker().started.empty());
  char text[32] = {};
  GetWindowTextA(status, text, sizeof text);
  EXPECT_STREQ(text, "Kész"_cp);
}

}  // namespace
