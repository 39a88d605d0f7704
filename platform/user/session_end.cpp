// A SIGTERM (the desktop logging out, `kill`) ends the session as a forced Windows
// log-off ends it, as the loss of the X server does. The signal handler only writes a
// byte into a pipe, which is all it may do; a watcher thread takes the byte and wakes
// the thread that owns the windows, and that thread, the next time it looks for
// messages (in its message loop or in any modal loop), tells its windows and ends.
#include "session_end.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "win32_system.h"
#include "win32_user_display.h"

namespace platform::user {
namespace {

std::atomic<bool> g_requested{false};
std::atomic<DWORD> g_owner{0};
int g_pipe[2] = {-1, -1};

void OnTerminate(int) {
  const int saved = errno;
  const char note = 1;
  const ssize_t written = write(g_pipe[1], &note, 1);
  (void)written;
  errno = saved;
}

void Watch() {
  char note = 0;
  for (;;) {
    const ssize_t n = read(g_pipe[0], &note, 1);
    if (n == 1) break;
    if (n < 0 && errno == EINTR) continue;
    return;
  }
  g_requested = true;
  // Wakes the owner from GetMessage or WaitMessage.
  PostThreadMessageA(g_owner, WM_NULL, 0, 0);
}

BOOL CALLBACK CollectTopLevel(HWND window, LPARAM list) {
  if (GetWindowThreadProcessId(window, nullptr) == g_owner && !GetParent(window) && !GetWindow(window, GW_OWNER))
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
  return TRUE;
}

}  // namespace

void SessionEndForced(const std::vector<HWND>& topLevelWindows) {
  constexpr LPARAM kForcedLogOff = static_cast<LPARAM>(ENDSESSION_LOGOFF | ENDSESSION_CRITICAL);
  for (HWND h : topLevelWindows)
    if (IsWindow(h)) SendMessageA(h, WM_QUERYENDSESSION, 0, kForcedLogOff);
  for (HWND h : topLevelWindows)
    if (IsWindow(h)) SendMessageA(h, WM_ENDSESSION, TRUE, kForcedLogOff);
  std::fflush(nullptr);
  std::_Exit(0);
}

void SessionEndCheck() {
  if (!g_requested.load(std::memory_order_relaxed) || GetCurrentThreadId() != g_owner) return;
  // The windows' answers look for messages again: the end runs once.
  static bool ending = false;
  if (ending) return;
  ending = true;
  std::fputs("TarvoWin: the session ends (SIGTERM)\n", stderr);
  // No one is left to answer the system's questions: they take their defaults.
  PlatformX11Close();
  std::vector<HWND> tops;
  EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&tops));
  SessionEndForced(tops);
}

}  // namespace platform::user

TARVO_EXPORT BOOL PlatformSessionEndOnSignal(void) {
  using namespace platform::user;
  if (g_owner) return TRUE;
  if (pipe2(g_pipe, O_CLOEXEC) != 0) return FALSE;
  g_owner = GetCurrentThreadId();
  std::thread(Watch).detach();
  struct sigaction action {};
  action.sa_handler = OnTerminate;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  return sigaction(SIGTERM, &action, nullptr) == 0;
}
