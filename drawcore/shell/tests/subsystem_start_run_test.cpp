// The end of a sub-system library's start thread: its start window is sent the library's
// own close command until the thread has gone, and the handle is cleared.
#include <gtest/gtest.h>

#include <atomic>

#include "shell_startup.h"

namespace {

std::atomic<HWND> g_Window{nullptr};
std::atomic<WPARAM> g_Closed{0};

LRESULT CALLBACK StartWindowStandIn(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) {
    g_Closed = wParam;
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// A start thread whose window stays until a command closes it.
DWORD WINAPI StartThreadStandIn(LPVOID) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = StartWindowStandIn;
  wc.lpszClassName = "SubSystemStartRunTest";
  RegisterClassA(&wc);
  g_Window = CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
  DestroyWindow(g_Window.exchange(nullptr));
  return 0;
}

HWND StartWindow() { return g_Window; }

TEST(SubSystemStartRun, TheStartWindowGetsTheLibrarysCloseCommandUntilTheThreadHasGone) {
  for (WPARAM command : {WPARAM{IDOK}, WPARAM{IDCANCEL}}) {
    g_Closed = 0;
    SubSystemStartRun run{};
    run.startWindow = StartWindow;
    run.closeCommand = command;
    HANDLE thread = CreateThread(nullptr, 0, StartThreadStandIn, nullptr, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    SubSystemStartThreadEnd(&run, &thread);
    EXPECT_EQ(thread, nullptr);
    EXPECT_EQ(g_Closed, command);
    SubSystemStartThreadEnd(&run, &thread);  // no thread: nothing to wait for
  }
}

}  // namespace
