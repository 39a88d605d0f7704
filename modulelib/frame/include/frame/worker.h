// The worker protocol of the module library: a long job runs on a thread of its own
// while its modal dialog pumps messages, writes its progress into that dialog, polls the
// keep-running word of the electrical record and ends by posting its end command.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "win32.h"

namespace modulekit {

// WM_COMMAND ids that tie a progress dialog and its worker together.
constexpr int kWorkerStartCommand = 21001;
constexpr int kWorkerEndedCommand = 21002;  // not IDM_MODULE_START_FAILED: the worker's word to its dialog
constexpr int kWorkerShowCommand = 21003;
constexpr int kWorkerLoadedCommand = 21004;  // not IDM_MODULE_WORK_ENDED: a loading worker's

constexpr int kProgressBarItem = 2080;
constexpr int kProgressInfoItem = 1818;
constexpr int kProgressStatusItem = 1824;
constexpr int kProgressPageItem = 1823;
constexpr int kProgressUnset = -16384;

// Words one side writes and the other polls, hence atomic.
struct WorkerState {
  HWND progressDialog = nullptr;
  HWND owner = nullptr;
  LPTHREAD_START_ROUTINE entry = nullptr;
  DWORD threadId = 0;
  HANDLE thread = nullptr;
  HWND progressBar = nullptr;
  std::atomic<int32_t> busy{0};
  std::atomic<int32_t> count{0};
  std::atomic<int32_t> total{0};
  POINT savedPosition{kProgressUnset, kProgressUnset};
  std::atomic<int32_t> moved{0};
  // The threads of `WorkerThreadStart` not yet seen to end; kept and read by the window
  // thread only.
  std::vector<HANDLE> started;
};
WorkerState& Worker();

// Starts `entry` below normal priority with the owner window as its parameter; a
// thread that cannot be made sounds a beep. 0 started, 1 not. The thread is kept for
// `WorkerThreadStartedRelease`.
int WorkerThreadStart(LPTHREAD_START_ROUTINE entry);
// The same with the caller's own parameter (a dialog whose worker writes into it) and no
// beep, for a caller that tells a failed start its own way. 0 started, 1 not.
int WorkerThreadStartWith(LPTHREAD_START_ROUTINE entry, void* parameter);
// Waits for every thread of `WorkerThreadStart` to end, answering sent messages as
// `WorkerThreadWait` does, and lets their handles go. A worker signals its end (its end
// command, a flag) and then still returns through the module's code: the code that ran
// its dialog waits here as the dialog has closed, before it goes on or returns to the
// host, which may free the module at once.
void WorkerThreadStartedRelease();
// Starts the worker entry of the state without a parameter and keeps its id and
// handle. 0 started, 1 not (`LoadSaveThreadStart` tells the user).
int LoadSaveThreadMake();
// Waits for a worker thread to end, answering meanwhile the messages that other threads
// send to this one: the worker may itself be waiting for the Segbase sequence lock,
// whose holder may be changing a window of this thread.
void WorkerThreadWait(HANDLE thread);
// Waits for the worker of `LoadSaveThreadMake` to end and lets its handle go. Its end
// command reaches the progress dialog before the thread has returned: the owner waits
// here before going on, so no code of the module runs on once the module is let go.
void WorkerThreadRelease();
// Both waits above: every worker thread the module still keeps. The module's end runs
// it first, for a worker whose dialog went on without waiting.
void WorkerThreadsAllRelease();

// Adds n to the count and sets the progress bar to count per mille of the total.
void PageProgressAdvance(int n);
// The status and information lines, written only while the show-texts option is on.
void ProgressStatusText(const char* text);
void ProgressInfoText(const char* text);
// The information line after a job wrote the file `windowsPath`: `lead` (CP1250), then
// the file's place on a line of its own, broken to the width of the line.
void ProgressInfoPlaceText(const char* lead, const std::string& windowsPath);

// The keep-running word of the electrical record (a word of the module's own until
// a module runs): 0 once the user asked the job to stop.
bool WorkerKeepRunning();
void WorkerKeepRunningSet(int32_t value);
// The show-texts option of the electrical record.
bool WorkerShowTexts();
// A word of the electrical record that one thread writes and another polls (the
// keep-running word, the screen words), read and written whole and in order. It may lie
// unaligned in the packed record: it is handed over by its address.
int32_t EllWordLoad(const void* word);
void EllWordStore(void* word, int32_t value);

// The end of every worker: clears the busy flag and posts `command` (21002, or 21004
// for a loading worker) to the progress dialog. The thread procedure then returns.
void WorkerFinish(int command);

}  // namespace modulekit
