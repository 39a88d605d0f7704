// The start of the sub-system libraries that the base loads: the host record check, the
// start thread with the start window and the updater, and the thread's end.
#include <cstdio>
#include <cstring>

#include "message_box.h"
#include "routewise_channel.h"
#include "shell_startup.h"

namespace {

constexpr char kUpdater[] = "\\TarvoWin32\\Netrefresh.exe";

// The updater is started by its path in the installation, as an argument vector: no
// program of that name elsewhere on the search path is taken.
void UpdaterStart() {
  char path[MAX_PATH] = {};
  InsertDriveName(kUpdater, path, sizeof path);
  if (!path[0]) return;
  char command[MAX_PATH + 32];
  std::snprintf(command, sizeof command, "\"%s\" StartDowload", path);
  WinExec(command, SW_SHOWNORMAL);
}

DWORD WINAPI StartThread(LPVOID parameter) {
  const SubSystemStartRun* run = static_cast<const SubSystemStartRun*>(parameter);
  ApplDllVezMu* host = run->host;
  __atomic_store_n(&host->BusyCount, 1, __ATOMIC_SEQ_CST);
  DialogBoxParamA(run->resources, "SubSystemDialogBox", run->mainWindow, run->startWindowProc, 0);
  __atomic_store_n(&host->BusyCount, 0, __ATOMIC_SEQ_CST);
  if (run->afterStartWindow) run->afterStartWindow();
  SendRoutewiseRedy();
  UpdaterStart();
  return 0;
}

}  // namespace

TARVO_EXPORT int32_t SubSystemHostRecordCheck(ApplDllVezMu* host) {
  if (host && host->RecordLength == APPL_DLL_VEZ_MU_LENGTH && std::strcmp(host->VersionText, APPL_DLL_VEZ_MU_VERSION) == 0)
    return 1;
  BoxQuestion(142, "SubSystemMain", 16);
  if (host) PostMessageA(host->MainWindowHandle, WM_COMMAND, 104, 0);
  return 0;
}

TARVO_EXPORT HANDLE SubSystemStartThreadBegin(const SubSystemStartRun* run) {
  HANDLE thread =
      CreateThread(nullptr, 0, StartThread, const_cast<SubSystemStartRun*>(run), CREATE_SUSPENDED, nullptr);
  if (!thread) {
    MessageBeep(MB_OK);
    return nullptr;
  }
  SetThreadPriority(thread, THREAD_PRIORITY_HIGHEST);
  ResumeThread(thread);
  return thread;
}

TARVO_EXPORT void SubSystemStartThreadEnd(const SubSystemStartRun* run, HANDLE* thread) {
  if (!*thread) return;
  while (WaitForSingleObject(*thread, 10) == WAIT_TIMEOUT) {
    if (HWND window = run->startWindow()) PostMessageA(window, WM_COMMAND, run->closeCommand, 0);
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
  }
  CloseHandle(*thread);
  *thread = nullptr;
}
