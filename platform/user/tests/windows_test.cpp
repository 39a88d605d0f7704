// The window manager: classes, creation and destruction with their messages, the
// window tree, long values and subclassing, geometry, visibility, enabling, focus.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "cp1250.h"
#include "file_contents.h"
#include "platform_paths.h"
#include "second_process.h"
#include "temp_drive.h"
#include "win32_user.h"

namespace {

struct Seen {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};
std::vector<Seen> g_seen;

LRESULT CALLBACK Recording(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  g_seen.push_back({hwnd, msg, w, l});
  if (msg == WM_CREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCTA*>(l);
    if (cs->lpCreateParams && *static_cast<int*>(cs->lpCreateParams) == -1) return -1;
  }
  return DefWindowProcA(hwnd, msg, w, l);
}

std::vector<UINT> MessagesOf(HWND hwnd, std::initializer_list<UINT> only) {
  std::vector<UINT> out;
  for (const Seen& s : g_seen)
    if (s.hwnd == hwnd && std::find(only.begin(), only.end(), s.message) != only.end())
      out.push_back(s.message);
  return out;
}

class Windows : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    WNDCLASSA wc{};
    wc.lpfnWndProc = Recording;
    wc.cbWndExtra = 16;
    wc.lpszClassName = "TarvoTeszt";
    ASSERT_NE(RegisterClassA(&wc), 0);
  }
  // Every test destroys the windows it made, so the class goes with the suite.
  static void TearDownTestSuite() { EXPECT_TRUE(UnregisterClassA("TarvoTeszt", nullptr)); }
  void SetUp() override { g_seen.clear(); }
  HWND Top(DWORD style = WS_OVERLAPPEDWINDOW, int x = 100, int y = 50) {
    return CreateWindowExA(0, "TarvoTeszt", "Fő ablak"_cp, style, x, y, 400, 300, nullptr, nullptr,
                           nullptr, nullptr);
  }
  HWND Child(HWND parent, int id, DWORD style = WS_CHILD | WS_VISIBLE, int x = 10, int y = 20) {
    return CreateWindowExA(0, "tarvoteszt", "gyerek", style, x, y, 50, 40, parent,
                           reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
  }
};

}  // namespace

TEST_F(Windows, ClassesAreFoundWithoutRegardToCaseAndRegisteredOnce) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = Recording;
  wc.lpszClassName = "TARVOTESZT";
  SetLastError(0);
  EXPECT_EQ(RegisterClassA(&wc), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));
  EXPECT_EQ(CreateWindowExA(0, "Nincs ilyen", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
            nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANNOT_FIND_WND_CLASS));
  EXPECT_EQ(CreateWindowExA(0, "TarvoTeszt", "", WS_CHILD, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                            nullptr),
            nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_TLW_WITH_WSCHILD));
  WNDCLASSA info{};
  EXPECT_NE(GetClassInfoA(nullptr, "tarvoTESZT", &info), 0);
  EXPECT_EQ(info.cbWndExtra, 16);
}

TEST_F(Windows, CreationSendsItsMessagesInOrderAndKeepsTextAndId) {
  HWND top = Top(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(MessagesOf(top, {WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW,
                             WM_WINDOWPOSCHANGED}),
            (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW,
                               WM_WINDOWPOSCHANGED}));
  char text[32];
  EXPECT_EQ(GetWindowTextA(top, text, sizeof text), 8);
  EXPECT_STREQ(text, "Fő ablak"_cp);
  EXPECT_EQ(GetWindowTextA(top, text, 4), 3);
  EXPECT_STREQ(text, "Fő "_cp);
  EXPECT_TRUE(SetWindowTextA(top, "Új cím"_cp));
  EXPECT_EQ(GetWindowTextLengthA(top), 6);

  g_seen.clear();
  HWND child = Child(top, 1234);
  EXPECT_EQ(GetDlgCtrlID(child), 1234);
  EXPECT_EQ(GetWindowLongPtrA(child, GWLP_ID), 1234);
  EXPECT_EQ(GetParent(child), top);
  bool notified = false;
  for (const Seen& s : g_seen)
    if (s.hwnd == top && s.message == WM_PARENTNOTIFY && LOWORD(s.wParam) == WM_CREATE &&
        HIWORD(s.wParam) == 1234 && s.lParam == reinterpret_cast<LPARAM>(child))
      notified = true;
  EXPECT_TRUE(notified);
  char cls[32];
  EXPECT_EQ(GetClassNameA(child, cls, sizeof cls), 10);
  EXPECT_STREQ(cls, "TarvoTeszt");

  int refuse = -1;
  EXPECT_EQ(CreateWindowExA(0, "TarvoTeszt", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                            &refuse),
            nullptr);
  DestroyWindow(top);
}

TEST_F(Windows, DestructionGoesParentFirstAndTakesChildrenAndOwnedWindows) {
  HWND top = Top();
  HWND child = Child(top, 1);
  HWND grandchild = Child(child, 2);
  HWND owned = CreateWindowExA(0, "TarvoTeszt", "", WS_POPUP, 0, 0, 10, 10, child, nullptr,
                               nullptr, nullptr);
  EXPECT_EQ(GetWindow(owned, GW_OWNER), top);  // the owner is the top-level ancestor
  EXPECT_EQ(GetParent(owned), top);
  g_seen.clear();
  EXPECT_TRUE(DestroyWindow(top));
  std::vector<std::pair<HWND, UINT>> order;
  for (const Seen& s : g_seen)
    if (s.message == WM_DESTROY || s.message == WM_NCDESTROY) order.push_back({s.hwnd, s.message});
  const std::vector<std::pair<HWND, UINT>> expected = {
      {owned, WM_DESTROY},    {owned, WM_NCDESTROY},      {top, WM_DESTROY},
      {child, WM_DESTROY},    {grandchild, WM_DESTROY},   {grandchild, WM_NCDESTROY},
      {child, WM_NCDESTROY},  {top, WM_NCDESTROY}};
  EXPECT_EQ(order, expected);
  for (HWND h : {top, child, grandchild, owned}) EXPECT_FALSE(IsWindow(h));
  SetLastError(0);
  EXPECT_FALSE(DestroyWindow(top));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
  EXPECT_EQ(SendMessageA(top, WM_USER, 0, 0), 0);
}

TEST_F(Windows, TreeQueriesFollowCreationOrder) {
  HWND top = Top();
  HWND a = Child(top, 1), b = Child(top, 2), c = Child(top, 3);
  EXPECT_EQ(GetWindow(top, GW_CHILD), a);
  EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
  EXPECT_EQ(GetWindow(c, GW_HWNDPREV), b);
  EXPECT_EQ(GetWindow(b, GW_HWNDLAST), c);
  EXPECT_EQ(GetWindow(c, GW_HWNDNEXT), nullptr);
  EXPECT_TRUE(IsChild(top, b));
  EXPECT_FALSE(IsChild(b, top));
  EXPECT_EQ(GetAncestor(b, GA_ROOT), top);
  std::vector<HWND> listed;
  EnumChildWindows(top, [](HWND h, LPARAM l) {
    reinterpret_cast<std::vector<HWND>*>(l)->push_back(h);
    return TRUE;
  }, reinterpret_cast<LPARAM>(&listed));
  EXPECT_EQ(listed, (std::vector<HWND>{a, b, c}));
  EXPECT_TRUE(SetWindowPos(c, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
  EXPECT_EQ(GetWindow(top, GW_CHILD), c);
  EXPECT_EQ(FindWindowA("TARVOTESZT", "Fő ablak"_cp), top);
  DestroyWindow(top);
}

namespace {
WNDPROC g_previous;
LRESULT CALLBACK Subclass(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  if (msg == WM_USER + 1) return 100 + CallWindowProcA(g_previous, hwnd, msg, w, l);
  return CallWindowProcA(g_previous, hwnd, msg, w, l);
}
LRESULT CALLBACK Base(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  if (msg == WM_USER + 1) return 5;
  return DefWindowProcA(hwnd, msg, w, l);
}
}  // namespace

TEST_F(Windows, SubclassingChainsProceduresAndLongValuesAreChecked) {
  HWND top = Top();
  SetWindowLongPtrA(top, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Base));
  g_previous = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(top, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Subclass)));
  EXPECT_EQ(g_previous, Base);
  EXPECT_EQ(SendMessageA(top, WM_USER + 1, 0, 0), 105);
  EXPECT_EQ(GetWindowLongPtrA(top, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(Subclass));

  int data = 7;
  EXPECT_EQ(SetWindowLongPtrA(top, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&data)), 0);
  EXPECT_EQ(GetWindowLongPtrA(top, GWLP_USERDATA), reinterpret_cast<LONG_PTR>(&data));
  // Extra bytes: 16 of them, pointer-sized slots at 0 and 8.
  EXPECT_EQ(SetWindowLongPtrA(top, 8, 0x1122334455667788), 0);
  EXPECT_EQ(GetWindowLongPtrA(top, 8), 0x1122334455667788);
  EXPECT_EQ(GetWindowLongA(top, 12), 0x11223344);
  SetLastError(0);
  EXPECT_EQ(GetWindowLongPtrA(top, 9), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX));
  EXPECT_EQ(SetWindowLongA(top, 13, 1), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX));
  // Style changes are announced.
  g_seen.clear();
  SetWindowLongPtrA(top, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Recording));
  const LONG style = GetWindowLongA(top, GWL_STYLE);
  EXPECT_EQ(SetWindowLongA(top, GWL_STYLE, style | WS_DISABLED), style);
  EXPECT_EQ(MessagesOf(top, {WM_STYLECHANGING, WM_STYLECHANGED}),
            (std::vector<UINT>{WM_STYLECHANGING, WM_STYLECHANGED}));
  EXPECT_FALSE(IsWindowEnabled(top));
  DestroyWindow(top);
}

TEST_F(Windows, GeometryOfFramesClientsAndChildren) {
  HWND top = Top(WS_OVERLAPPEDWINDOW, 100, 50);
  RECT r;
  ASSERT_TRUE(GetWindowRect(top, &r));
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.right, 500);
  ASSERT_TRUE(GetClientRect(top, &r));
  // A sizing frame of 4 each side and a 23-pixel caption.
  EXPECT_EQ(r.right, 400 - 8);
  EXPECT_EQ(r.bottom, 300 - 8 - 23);
  RECT adjusted = r;
  AdjustWindowRectEx(&adjusted, WS_OVERLAPPEDWINDOW, FALSE, 0);
  EXPECT_EQ(adjusted.right - adjusted.left, 400);
  EXPECT_EQ(adjusted.bottom - adjusted.top, 300);

  HWND child = Child(top, 1, WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 20);
  ASSERT_TRUE(GetWindowRect(child, &r));
  EXPECT_EQ(r.left, 100 + 4 + 10);
  EXPECT_EQ(r.top, 50 + 4 + 23 + 20);
  POINT p{0, 0};
  ClientToScreen(child, &p);
  EXPECT_EQ(p.x, 100 + 4 + 10 + 1);
  EXPECT_EQ(p.y, 50 + 4 + 23 + 20 + 1);
  ScreenToClient(top, &p);
  EXPECT_EQ(p.x, 11);
  EXPECT_EQ(p.y, 21);
  POINT q{0, 0};
  MapWindowPoints(child, top, &q, 1);
  EXPECT_EQ(q.x, 11);

  g_seen.clear();
  EXPECT_TRUE(MoveWindow(child, 30, 40, 102, 52, TRUE));
  bool sized = false, moved = false;
  for (const Seen& s : g_seen) {
    if (s.hwnd != child) continue;
    sized |= s.message == WM_SIZE && LOWORD(s.lParam) == 100 && HIWORD(s.lParam) == 50;
    moved |= s.message == WM_MOVE && LOWORD(s.lParam) == 31 && HIWORD(s.lParam) == 41;
  }
  EXPECT_TRUE(sized);
  EXPECT_TRUE(moved);
  EXPECT_EQ(ChildWindowFromPoint(top, {35, 45}), child);
  EXPECT_EQ(ChildWindowFromPoint(top, {5, 5}), top);
  DestroyWindow(top);
}

TEST_F(Windows, VisibilityEnablingAndFocus) {
  HWND top = Top();
  HWND child = Child(top, 1);
  EXPECT_FALSE(IsWindowVisible(child));  // the parent is hidden
  EXPECT_FALSE(ShowWindow(top, SW_SHOW));
  EXPECT_TRUE(ShowWindow(top, SW_SHOW));
  EXPECT_TRUE(IsWindowVisible(child));
  EXPECT_EQ(GetActiveWindow(), top);
  EXPECT_TRUE(ShowWindow(top, SW_MAXIMIZE));
  EXPECT_TRUE(IsZoomed(top));
  RECT r;
  GetWindowRect(top, &r);
  RECT work;
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_EQ(r.right - r.left, work.right - work.left);
  ShowWindow(top, SW_RESTORE);
  GetWindowRect(top, &r);
  EXPECT_EQ(r.right - r.left, 400);

  g_seen.clear();
  EXPECT_EQ(SetFocus(child), top);  // activation gave the top window the focus
  EXPECT_EQ(GetFocus(), child);
  EXPECT_EQ(MessagesOf(top, {WM_KILLFOCUS}), std::vector<UINT>{WM_KILLFOCUS});
  EXPECT_EQ(MessagesOf(child, {WM_SETFOCUS}), std::vector<UINT>{WM_SETFOCUS});
  EXPECT_FALSE(EnableWindow(child, FALSE));  // was enabled
  EXPECT_EQ(GetFocus(), nullptr);            // a disabled window loses the focus
  EXPECT_TRUE(EnableWindow(child, FALSE) != 0);
  EXPECT_TRUE(EnableWindow(child, TRUE) != 0);
  EXPECT_TRUE(IsWindowEnabled(child));
  EXPECT_EQ(MessagesOf(child, {WM_ENABLE}), (std::vector<UINT>{WM_ENABLE, WM_ENABLE}));

  EXPECT_EQ(SetCapture(child), nullptr);
  EXPECT_EQ(GetCapture(), child);
  ReleaseCapture();
  EXPECT_EQ(GetCapture(), nullptr);
  DestroyWindow(top);
  EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(Windows, DisplayBackendHearsOfTopLevelWindowsOnly) {
  static std::vector<std::string> heard;
  heard.clear();
  PlatformDisplayBackend backend{};
  backend.windowShown = [](HWND, const RECT* r, void*) { heard.push_back("shown " + std::to_string(r->left)); };
  backend.windowHidden = [](HWND, void*) { heard.push_back("hidden"); };
  backend.windowMoved = [](HWND, const RECT* r, void*) { heard.push_back("moved " + std::to_string(r->left)); };
  backend.windowPainted = [](HWND, void*) { heard.push_back("painted"); };
  backend.windowDestroyed = [](HWND, void*) { heard.push_back("destroyed"); };
  PlatformSetDisplayBackend(&backend);
  HWND top = Top(WS_POPUP, 30, 40);
  HWND child = Child(top, 1);
  ShowWindow(top, SW_SHOW);
  MoveWindow(top, 60, 40, 100, 100, TRUE);
  MoveWindow(child, 5, 5, 10, 10, TRUE);  // children are the parent's business
  PAINTSTRUCT ps;
  BeginPaint(child, &ps);
  EndPaint(child, &ps);
  ShowWindow(top, SW_HIDE);
  DestroyWindow(top);
  PlatformSetDisplayBackend(nullptr);
  EXPECT_EQ(heard, (std::vector<std::string>{"shown 30", "moved 60", "painted", "hidden", "destroyed"}));
}

namespace {
HWND FirstWindowOfThisProcess() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "HandleProbe";
  RegisterClassA(&wc);
  return CreateWindowExA(0, "HandleProbe", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
}
}  // namespace

// Programs name things after their main window's handle (a temporary folder per
// instance), so two processes never hand out the same one.
LRESULT CALLBACK Answers42(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  return msg == WM_USER ? 42 : DefWindowProcA(hwnd, msg, w, l);
}

TEST_F(Windows, HandlesLookedUpOftenStillDieAndSubclassingShowsAtOnce) {
  // Every thread remembers the windows it asked for last: a destroyed window must be
  // gone for all of them at once, and a procedure changed from another thread must
  // take the next message.
  const HWND top = Top();
  const HWND child = Child(top, 5);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(IsWindow(child));
    ASSERT_EQ(GetParent(child), top);
  }
  bool seenByWorker = false;
  std::thread([&] { seenByWorker = IsWindow(child) && GetDlgCtrlID(child) == 5; }).join();
  EXPECT_TRUE(seenByWorker);

  std::thread([&] { SetWindowLongPtrA(child, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Answers42)); }).join();
  EXPECT_EQ(SendMessageA(child, WM_USER, 0, 0), 42);

  std::thread worker([&] {
    // The worker asks first, then the window dies on the main thread meanwhile.
    for (int i = 0; i < 3; ++i) IsWindow(child);
  });
  worker.join();
  DestroyWindow(top);
  EXPECT_FALSE(IsWindow(child));
  EXPECT_FALSE(IsWindow(top));
  SetLastError(0);
  EXPECT_EQ(GetDlgCtrlID(child), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
  EXPECT_EQ(SendMessageA(child, WM_USER, 0, 0), 0);
  bool goneForWorker = false;
  std::thread([&] { goneForWorker = !IsWindow(child) && GetParent(child) == nullptr; }).join();
  EXPECT_TRUE(goneForWorker);
}

namespace {
std::atomic<int> g_staticTextsSet{0};
WNDPROC g_staticProc = nullptr;
LRESULT CALLBACK CountsTexts(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  if (msg == WM_SETTEXT) ++g_staticTextsSet;
  return CallWindowProcA(g_staticProc, hwnd, msg, w, l);
}

// Runs `set` on a worker while this thread takes no message for `quiet` ms, then
// answers messages until the worker is done; true when it was done before any answer.
bool DoneWithoutAnswer(const std::function<void()>& set, int quiet = 300) {
  std::atomic<bool> done{false};
  std::thread worker([&] {
    set();
    done = true;
  });
  for (int i = 0; i < quiet / 5 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  const bool unanswered = done;
  MSG m;
  while (!done) {
    if (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
    std::this_thread::yield();
  }
  worker.join();
  return unanswered;
}
}  // namespace

TEST_F(Windows, AWorkerWritingTheTextAStaticShowsAlreadyGoesOnWithoutItsThread) {
  const HWND top = Top();
  const HWND status = CreateWindowExA(0, "STATIC", "Olvasás"_cp, WS_CHILD | WS_VISIBLE, 0, 0, 100, 20,
                                      top, reinterpret_cast<HMENU>(7), nullptr, nullptr);
  ASSERT_NE(status, nullptr);
  BOOL result = FALSE;
  EXPECT_TRUE(DoneWithoutAnswer([&] { result = SetDlgItemTextA(top, 7, "Olvasás"_cp); }));
  EXPECT_TRUE(result);

  // A new text still reaches the control on its own thread.
  EXPECT_FALSE(DoneWithoutAnswer([&] { result = SetWindowTextA(status, "Írás"_cp); }, 50));
  EXPECT_TRUE(result);
  char text[32];
  GetWindowTextA(status, text, sizeof text);
  EXPECT_STREQ(text, "Írás"_cp);

  // A static whose procedure was replaced hears every text, the same one too.
  g_staticProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(status, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CountsTexts)));
  EXPECT_FALSE(DoneWithoutAnswer([&] { SetWindowTextA(status, "Írás"_cp); }, 50));
  EXPECT_EQ(g_staticTextsSet, 1);

  // On its own thread the message goes to the control as always.
  SetWindowTextA(status, "Írás"_cp);
  EXPECT_EQ(g_staticTextsSet, 2);
  DestroyWindow(top);
}

// Run by the handle test as a second program: writes the handle of its first window
// into the file the first program names.
constexpr char kHandleFile[] = "TARVO_TEST_HANDLE_FILE";

TEST(WindowHandles, SecondProcessTellsItsFirstHandle) {
  const char* file = std::getenv(kHandleFile);
  if (!file) GTEST_SKIP() << "run by the handle test";
  const uintptr_t handle = reinterpret_cast<uintptr_t>(FirstWindowOfThisProcess());
  std::ofstream(std::string(file) + ".part") << handle;
  std::filesystem::rename(std::string(file) + ".part", file);
}

// The second process is a program started afresh, as the system starts its own: a
// forked copy would carry this one's window table along.
TEST(WindowHandles, TwoProcessesGetDifferentHandles) {
  const std::string file = (std::filesystem::temp_directory_path() /
                            ("window-handle-" + std::to_string(getpid()))).string();
  std::filesystem::remove(file);
  const pid_t child = SecondProcessStart("WindowHandles.SecondProcessTellsItsFirstHandle", kHandleFile, file);
  ASSERT_NE(child, 0);
  ASSERT_TRUE(SecondProcessSucceeded(child));
  uintptr_t childHandle = 0;
  ASSERT_TRUE(static_cast<bool>(std::ifstream(file) >> childHandle));
  std::filesystem::remove(file);
  HWND mine = FirstWindowOfThisProcess();
  ASSERT_NE(mine, nullptr);
  EXPECT_NE(reinterpret_cast<uintptr_t>(mine), childHandle);
  EXPECT_NE(childHandle, 0u);
  EXPECT_LT(childHandle, 0x80000000u);
  EXPECT_NE(childHandle, reinterpret_cast<uintptr_t>(GetDesktopWindow()));
  DestroyWindow(mine);
}

// Run by the window directory test as a second program: holds a main window of the
// system's class on the drive it is told until it is ended.
constexpr char kDirectoryDrive[] = "TARVO_TEST_WINDOW_DRIVE";

TEST(WindowDirectory, SecondProcessHoldsAMainWindow) {
  const char* drive = std::getenv(kDirectoryDrive);
  if (!drive) GTEST_SKIP() << "run by the window directory test";
  PlatformSetDriveRoot(drive);
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "TarvoWin";
  ASSERT_NE(RegisterClassA(&wc), 0);
  HWND main = CreateWindowExA(0, "TarvoWin", "Más program"_cp, WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                              nullptr, nullptr, nullptr);
  ASSERT_NE(main, nullptr);
  const std::string ready = std::string(drive) + "/ready";
  std::ofstream(ready + ".part") << reinterpret_cast<uintptr_t>(main);
  std::filesystem::rename(ready + ".part", ready);
  SecondProcessSignalAwait(std::string(drive) + "/never");
}

// A program asks whether another one runs by its main window's class: it sees the window
// of another program of the designer on its drive while that program lives, and only
// by name; the handle names no window of its own.
TEST(WindowDirectory, FindWindowSeesAnotherProgramsMainWindowOnTheDriveWhileItLives) {
  TempDrive drive;
  ASSERT_EQ(FindWindowA("TarvoWin", nullptr), nullptr);
  const pid_t child = SecondProcessStart("WindowDirectory.SecondProcessHoldsAMainWindow", kDirectoryDrive, drive.folder());
  ASSERT_NE(child, 0);
  ASSERT_TRUE(SecondProcessSignalAwait(drive.Linux("ready")));
  uintptr_t handle = 0;
  ASSERT_TRUE(static_cast<bool>(std::ifstream(drive.Linux("ready")) >> handle));
  const HWND other = FindWindowA("tarvowin", nullptr);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(other), handle) << "the other program's window is not seen";
  EXPECT_EQ(FindWindowA(nullptr, "Más program"_cp), other);
  EXPECT_EQ(FindWindowA("TarvoWin", "Más program"_cp), other);
  EXPECT_EQ(FindWindowA("TarvoWin", "Más"_cp), nullptr);
  EXPECT_EQ(FindWindowA("TarvoPageTool", nullptr), nullptr);
  EXPECT_FALSE(IsWindow(other));
  // Another drive is another installation, with a system of its own.
  std::string another = (std::filesystem::temp_directory_path() / "tarvo-drive-XXXXXX").string();
  ASSERT_NE(mkdtemp(another.data()), nullptr);
  PlatformSetDriveRoot(another.c_str());
  EXPECT_EQ(FindWindowA("TarvoWin", nullptr), nullptr) << "a window of another drive";
  PlatformSetDriveRoot(drive.folder().c_str());
  std::filesystem::remove_all(another);
  // Killed, the program could not take its window away: it is not seen all the same.
  kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_EQ(FindWindowA("TarvoWin", nullptr), nullptr) << "the window of a program that ended";
}

// Under a shared folder, the name of the user's window folder may already be taken by a
// folder others may write into or by a link elsewhere: neither is used, nothing is
// written through it and no window is read from it.
TEST(WindowDirectory, AFolderOthersCanWriteOrALinkAtItsNameIsNotUsed) {
  const char* before = std::getenv("XDG_RUNTIME_DIR");
  const std::string kept = before ? before : "";
  for (const bool link : {false, true}) {
    SCOPED_TRACE(link ? "a link at the folder's name" : "a folder others can write into");
    std::string runtime = (std::filesystem::temp_directory_path() / "tarvo-runtime-XXXXXX").string();
    ASSERT_NE(mkdtemp(runtime.data()), nullptr);
    const std::string base = runtime + "/tarvo-windows-" + std::to_string(getuid());
    const std::string elsewhere = runtime + "/elsewhere";
    if (link) {
      ASSERT_EQ(mkdir(elsewhere.c_str(), 0700), 0);
      ASSERT_EQ(symlink(elsewhere.c_str(), base.c_str()), 0);
    } else {
      ASSERT_EQ(mkdir(base.c_str(), 0700), 0);
      ASSERT_EQ(chmod(base.c_str(), 0777), 0);
    }
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    TempDrive drive;
    const pid_t child =
        SecondProcessStart("WindowDirectory.SecondProcessHoldsAMainWindow", kDirectoryDrive, drive.folder());
    ASSERT_NE(child, 0);
    ASSERT_TRUE(SecondProcessSignalAwait(drive.Linux("ready")));
    EXPECT_EQ(FindWindowA("TarvoWin", nullptr), nullptr) << "a window read from a folder that is not the user's own";
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    const std::string written = link ? elsewhere : base;
    EXPECT_TRUE(std::filesystem::is_empty(written)) << "an entry was written into " << written;
    if (before) setenv("XDG_RUNTIME_DIR", kept.c_str(), 1); else unsetenv("XDG_RUNTIME_DIR");
    std::filesystem::remove_all(runtime);
  }
}

namespace {

// Run by the post test as a second program: its main window writes down the messages it
// takes from its queue until it is asked to close.
constexpr char kPostDrive[] = "TARVO_TEST_POST_DRIVE";
constexpr UINT kProgramMessage = WM_USER + 5;
std::string g_taken;

LRESULT CALLBACK TakenWritten(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND || message == kProgramMessage || message == WM_SETTEXT)
    g_taken += std::to_string(message) + " " + std::to_string(wParam) + " " + std::to_string(lParam) + "\n";
  if (message == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

TEST(WindowDirectory, SecondProcessTakesPostedMessages) {
  const char* drive = std::getenv(kPostDrive);
  if (!drive) GTEST_SKIP() << "run by the post test";
  PlatformSetDriveRoot(drive);
  WNDCLASSA wc{};
  wc.lpfnWndProc = TakenWritten;
  wc.lpszClassName = "TarvoRefreshFirst";
  ASSERT_NE(RegisterClassA(&wc), 0);
  HWND main = CreateWindowExA(0, "TarvoRefreshFirst", "First", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                              nullptr, nullptr);
  ASSERT_NE(main, nullptr);
  g_taken.clear();
  const std::string folder = drive;
  std::ofstream(folder + "/ready.part") << reinterpret_cast<uintptr_t>(main);
  std::filesystem::rename(folder + "/ready.part", folder + "/ready");
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
  std::ofstream(folder + "/taken.part") << g_taken;
  std::filesystem::rename(folder + "/taken.part", folder + "/taken");
}

// A second start of a program wakes the first one with a message to its main window:
// the window of another program of the drive is among the top-level windows, and what
// is posted to it reaches that program's queue in order. A message whose parameter is a
// pointer does not cross, and the window of a program that ended takes nothing.
TEST(WindowDirectory, AMessagePostedToAnotherProgramsWindowReachesItsQueue) {
  TempDrive drive;
  const pid_t child = SecondProcessStart("WindowDirectory.SecondProcessTakesPostedMessages", kPostDrive, drive.folder());
  ASSERT_NE(child, 0);
  ASSERT_TRUE(SecondProcessSignalAwait(drive.Linux("ready")));
  uintptr_t handle = 0;
  ASSERT_TRUE(static_cast<bool>(std::ifstream(drive.Linux("ready")) >> handle));
  const HWND other = reinterpret_cast<HWND>(handle);
  const auto listed = [] {
    std::vector<HWND> tops;
    EnumWindows(
        [](HWND window, LPARAM out) -> BOOL {
          reinterpret_cast<std::vector<HWND>*>(out)->push_back(window);
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&tops));
    return tops;
  };
  const std::vector<HWND> tops = listed();
  EXPECT_NE(std::find(tops.begin(), tops.end(), other), tops.end()) << "the other program's window is not listed";

  EXPECT_TRUE(PostMessageA(other, WM_COMMAND, 2072, 77)) << "the other program's window takes no message";
  SetLastError(0);
  EXPECT_FALSE(PostMessageA(other, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Second")));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MESSAGE_SYNC_ONLY));
  EXPECT_TRUE(PostMessageA(other, kProgramMessage, 1, -2));
  EXPECT_TRUE(PostMessageA(other, WM_CLOSE, 0, 0));
  const bool taken = SecondProcessSignalAwait(drive.Linux("taken"));
  if (!taken) kill(child, SIGKILL);
  ASSERT_TRUE(SecondProcessSucceeded(child));
  ASSERT_TRUE(taken) << "the other program never took its close";
  EXPECT_EQ(FileBytes(drive.Linux("taken")), "273 2072 77\n1029 1 -2\n");

  EXPECT_FALSE(PostMessageA(other, WM_COMMAND, 2072, 0)) << "a program that ended took a message";
  const std::vector<HWND> after = listed();
  EXPECT_EQ(std::find(after.begin(), after.end(), other), after.end()) << "the window of a program that ended";
}
