// A SIGTERM ends the session of the thread that asked for it as a forced log-off: its
// top-level windows hear WM_QUERYENDSESSION and WM_ENDSESSION with the log-off's flags
// when the thread next looks for messages (a modal loop's PeekMessage as well as the
// message loop's GetMessage), and the process ends with exit code 0.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdio>

#include "win32_system.h"
#include "win32_user.h"
#include "win32_user_display.h"

namespace {

LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  if (msg == WM_QUERYENDSESSION || msg == WM_ENDSESSION) {
    std::fprintf(stderr, "%s %d %lx\n", msg == WM_QUERYENDSESSION ? "query" : "end", static_cast<int>(w),
                 static_cast<unsigned long>(l));
    std::fflush(stderr);
  }
  return DefWindowProcA(hwnd, msg, w, l);
}

HWND Window() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = Proc;
  wc.lpszClassName = "SessionEndTest";
  RegisterClassA(&wc);
  return CreateWindowExA(0, "SessionEndTest", "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                         nullptr, nullptr);
}

// Until the session ends: the loop never returns.
void SignalledWhileLooking(bool peek) {
  if (!PlatformSessionEndOnSignal() || !Window()) std::_Exit(3);
  raise(SIGTERM);
  MSG m;
  for (int i = 0; i < 500; ++i) {
    if (peek) {
      while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
      Sleep(10);
    } else if (GetMessageA(&m, nullptr, 0, 0) > 0) {
      DispatchMessageA(&m);
    }
  }
  std::_Exit(4);
}

TEST(SessionEnd, ASigtermIsAForcedLogOffForTheWindowsOfTheAskingThread) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // ENDSESSION_LOGOFF | ENDSESSION_CRITICAL
  EXPECT_EXIT(SignalledWhileLooking(false), ::testing::ExitedWithCode(0), "query 0 c0000000\nend 1 c0000000\n");
  EXPECT_EXIT(SignalledWhileLooking(true), ::testing::ExitedWithCode(0), "query 0 c0000000\nend 1 c0000000\n");
}

}  // namespace
