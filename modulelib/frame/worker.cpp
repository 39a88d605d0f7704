// Worker threads and their progress output.
#include "frame/worker.h"

#include <string>

#include "frame/file_beside.h"
#include "frame/module_shell.h"

namespace modulekit {

namespace {

constexpr int kShowTextsWord = 1;  // of the module screen words: 287151
constexpr DWORD kWaitInterval = 5;  // ms between two looks for sent messages

std::atomic<int32_t> g_ownKeepRunning{1};
std::atomic<int32_t> g_ownShowTexts{1};

HANDLE ThreadMake(LPTHREAD_START_ROUTINE entry, void* parameter, DWORD* id) {
  if (!entry) return nullptr;
  HANDLE thread = CreateThread(nullptr, 0, entry, parameter, CREATE_SUSPENDED, id);
  if (!thread) return nullptr;
  SetThreadPriority(thread, THREAD_PRIORITY_BELOW_NORMAL);
  ResumeThread(thread);
  return thread;
}

}  // namespace

// The record's words are polled by the other thread: every access goes to memory.
// They may lie unaligned in the packed record; the words only switch between 0 and 1,
// so no value can be seen half-written.
int32_t EllWordLoad(const void* word) {
  return __atomic_load_n(static_cast<const int32_t*>(word), __ATOMIC_SEQ_CST);
}
void EllWordStore(void* word, int32_t value) {
  __atomic_store_n(static_cast<int32_t*>(word), value, __ATOMIC_SEQ_CST);
}

WorkerState& Worker() {
  static WorkerState state;
  return state;
}

int WorkerThreadStart(LPTHREAD_START_ROUTINE entry) {
  if (WorkerThreadStartWith(entry, Worker().owner) == 0) return 0;
  MessageBeep(MB_OK);
  return 1;
}

int WorkerThreadStartWith(LPTHREAD_START_ROUTINE entry, void* parameter) {
  DWORD id = 0;
  HANDLE thread = ThreadMake(entry, parameter, &id);
  if (!thread) return 1;
  // Those already ended go now, so that a dialog that starts many keeps few.
  std::vector<HANDLE>& started = Worker().started;
  std::erase_if(started, [](HANDLE h) {
    if (WaitForSingleObject(h, 0) != WAIT_OBJECT_0) return false;
    CloseHandle(h);
    return true;
  });
  started.push_back(thread);
  return 0;
}

void WorkerThreadStartedRelease() {
  std::vector<HANDLE>& started = Worker().started;
  while (!started.empty()) {
    HANDLE thread = started.back();
    started.pop_back();
    WorkerThreadWait(thread);
    CloseHandle(thread);
  }
}

int LoadSaveThreadMake() {
  WorkerState& worker = Worker();
  DWORD id = 0;
  worker.thread = ThreadMake(worker.entry, nullptr, &id);
  worker.threadId = id;
  return worker.thread ? 0 : 1;
}

void WorkerThreadWait(HANDLE thread) {
  if (!thread) return;
  MSG message;
  while (WaitForSingleObject(thread, kWaitInterval) == WAIT_TIMEOUT)
    PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);
}

void WorkerThreadRelease() {
  WorkerState& worker = Worker();
  if (!worker.thread) return;
  WorkerThreadWait(worker.thread);
  CloseHandle(worker.thread);
  worker.thread = nullptr;
}

void WorkerThreadsAllRelease() {
  WorkerThreadStartedRelease();
  WorkerThreadRelease();
}

void PageProgressAdvance(int n) {
  WorkerState& worker = Worker();
  const int32_t count = worker.count += n;
  if (!worker.progressBar) return;
  const int32_t total = worker.total;
  const int position = total == 0 ? 0 : static_cast<int>(static_cast<double>(count) * 1000.0 / total);
  SendMessageA(worker.progressBar, PBM_SETPOS, static_cast<WPARAM>(position), 0);
}

bool WorkerShowTexts() {
  Ell* ell = ModuleEll();
  return ell ? EllWordLoad(&ell->ModuleScreenWords[kShowTextsWord]) != 0 : g_ownShowTexts.load() != 0;
}

void ProgressStatusText(const char* text) {
  if (WorkerShowTexts()) SetDlgItemTextA(Worker().progressDialog, kProgressStatusItem, text);
}

void ProgressInfoText(const char* text) {
  if (WorkerShowTexts()) SetDlgItemTextA(Worker().progressDialog, kProgressInfoItem, text);
}

void ProgressInfoPlaceText(const char* lead, const std::string& windowsPath) {
  if (!WorkerShowTexts()) return;
  HWND info = GetDlgItem(Worker().progressDialog, kProgressInfoItem);
  std::string place = FilePlaceText(windowsPath);
  if (info) {
    RECT client{};
    GetClientRect(info, &client);
    HDC dc = GetDC(info);
    const auto font = reinterpret_cast<HGDIOBJ>(SendMessageA(info, WM_GETFONT, 0, 0));
    HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
    place = FilePlaceLines(dc, place, client.right - client.left);
    if (old) SelectObject(dc, old);
    ReleaseDC(info, dc);
  }
  SetDlgItemTextA(Worker().progressDialog, kProgressInfoItem, (std::string(lead) + "\n" + place).c_str());
}

bool WorkerKeepRunning() {
  Ell* ell = ModuleEll();
  return (ell ? EllWordLoad(&ell->KeepRunning) : g_ownKeepRunning.load()) != 0;
}

void WorkerKeepRunningSet(int32_t value) {
  if (Ell* ell = ModuleEll()) EllWordStore(&ell->KeepRunning, value);
  g_ownKeepRunning = value;
}

void WorkerFinish(int command) {
  WorkerState& worker = Worker();
  worker.busy = 0;
  PostMessageA(worker.progressDialog, WM_COMMAND, static_cast<WPARAM>(command), 0);
}

}  // namespace modulekit
