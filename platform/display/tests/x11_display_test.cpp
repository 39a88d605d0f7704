// The X11 display backend on a private Xvfb: windows appear with their titles, places
// and owners, painted pixels reach the screen, the window manager's requests (close,
// resize) and the user's mouse and keyboard (synthetic, through xdotool) come in as
// the window messages Windows gives, bad events are shrugged off, and a lost server
// ends the session as Windows ends one.
#include <gtest/gtest.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "cp1250.h"
#include "win32.h"
#include "win32_automation.h"
#include "win32_user_display.h"
#include "message_pump.h"
#include "temp_drive.h"
#include "xvfb_session.h"

namespace {

struct Heard {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};
std::vector<Heard> g_heard;
bool g_refuseClose = false;

LRESULT CALLBACK RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_MOUSEWHEEL:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_SIZE:
      g_heard.push_back({hwnd, message, wParam, lParam});
      break;
    case WM_ENDSESSION:
      std::fprintf(stderr, "session ended: %d%s\n", int(wParam),
                   (static_cast<DWORD>(lParam) & (ENDSESSION_LOGOFF | ENDSESSION_CRITICAL)) ==
                           (ENDSESSION_LOGOFF | ENDSESSION_CRITICAL)
                       ? ", forced log-off"
                       : "");
      break;
    case WM_CLOSE:
      g_heard.push_back({hwnd, message, wParam, lParam});
      if (g_refuseClose) return 0;
      break;
    case WM_PAINT: {
      g_heard.push_back({hwnd, message, wParam, lParam});
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      HBRUSH red = CreateSolidBrush(RGB(200, 30, 40));
      RECT r;
      GetClientRect(hwnd, &r);
      FillRect(dc, &r, red);
      DeleteObject(red);
      EndPaint(hwnd, &ps);
      return 0;
    }
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

bool HeardMessage(UINT message, HWND window = nullptr) {
  for (const Heard& h : g_heard)
    if (h.message == message && (!window || h.window == window)) return true;
  return false;
}

class X11Display : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!ToolInstalled("Xvfb") || !ToolInstalled("xdotool")) return;
    session_ = new XvfbSession(1024, 768);
    if (!session_->ok() || !PlatformX11Open(session_->display().c_str())) return;
    WNDCLASSA wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = RecordingProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, IDC_CROSS);
    wc.lpszClassName = "X11TestWindow";
    RegisterClassA(&wc);
    ready_ = true;
  }
  static void TearDownTestSuite() {
    PlatformX11Close();
    delete session_;
    session_ = nullptr;
  }
  void SetUp() override {
    if (!ready_) GTEST_SKIP() << "Xvfb and xdotool are needed (scripts/packages.txt)";
    g_heard.clear();
    g_refuseClose = false;
  }
  void TearDown() override {
    for (HWND w : made_)
      if (IsWindow(w)) DestroyWindow(w);
    Pump(50);
  }

  HWND Make(const char* title, DWORD style, int x, int y, int w, int h, HWND owner = nullptr) {
    HWND window = CreateWindowExA(0, "X11TestWindow", title, style, x, y, w, h, owner, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    made_.push_back(window);
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    return window;
  }

  // The X window showing a platform window, found by its (UTF-8) title.
  Window Shown(const std::string& title) {
    Window found = 0;
    PumpUntil([&] { return (found = x().FindWindow(title, true)) != 0; });
    return found;
  }

  POINT ScreenOf(HWND window, int cx, int cy) {
    POINT p{cx, cy};
    ClientToScreen(window, &p);
    return p;
  }

  void MoveAndClick(POINT p, const char* button = "1", const char* extra = nullptr) {
    ASSERT_TRUE(x().Xdotool({"mousemove", "--sync", std::to_string(p.x), std::to_string(p.y)}));
    std::vector<std::string> args{"click"};
    if (extra) args.insert(args.end(), {"--repeat", extra, "--delay", "60"});
    args.push_back(button);
    ASSERT_TRUE(x().Xdotool(args));
  }

  static XvfbSession& x() { return *session_; }

  static XvfbSession* session_;
  static bool ready_;
  std::vector<HWND> made_;
  TempDrive drive_;  // the clipboard keeps its store on the drive
};

XvfbSession* X11Display::session_ = nullptr;
bool X11Display::ready_ = false;

TEST_F(X11Display, WindowsAppearWithTitlePlaceSizeAndOwnerAndShowTheirPixels) {
  HWND main = Make("Főablak"_cp, WS_OVERLAPPEDWINDOW, 100, 80, 400, 300);
  HWND tool = Make("Eszköz"_cp, WS_POPUP | WS_CAPTION | WS_SYSMENU, 150, 120, 200, 100, main);
  HWND tip = Make("", WS_POPUP | WS_BORDER, 300, 300, 80, 20, main);
  const Window mainX = Shown("Főablak"), toolX = Shown("Eszköz");
  ASSERT_NE(mainX, 0u);
  ASSERT_NE(toolX, 0u);
  int ox = 0, oy = 0;
  ASSERT_TRUE(x().Origin(mainX, &ox, &oy));
  const POINT client = ScreenOf(main, 0, 0);
  EXPECT_EQ(ox, client.x);
  EXPECT_EQ(oy, client.y);
  XWindowAttributes a;
  XGetWindowAttributes(x().connection(), mainX, &a);
  RECT r;
  GetClientRect(main, &r);
  EXPECT_EQ(a.width, r.right);
  EXPECT_EQ(a.height, r.bottom);
  Window transientFor = 0;
  ASSERT_TRUE(XGetTransientForHint(x().connection(), toolX, &transientFor));
  EXPECT_EQ(transientFor, mainX);
  // A popup without a caption (a tooltip, a menu) is not managed by the window manager.
  const POINT tipAt = ScreenOf(tip, 5, 5);
  Window root, child;
  int rx, ry, wx, wy;
  unsigned mask;
  XWarpPointer(x().connection(), None, DefaultRootWindow(x().connection()), 0, 0, 0, 0, tipAt.x, tipAt.y);
  XQueryPointer(x().connection(), DefaultRootWindow(x().connection()), &root, &child, &rx, &ry, &wx, &wy, &mask);
  ASSERT_NE(child, 0u);
  XGetWindowAttributes(x().connection(), child, &a);
  EXPECT_TRUE(a.override_redirect);
  // What the window painted is on the screen.
  PumpUntil([&] {
    XImage* image = XGetImage(x().connection(), mainX, 10, 10, 1, 1, AllPlanes, ZPixmap);
    const unsigned long pixel = image ? XGetPixel(image, 0, 0) : 0;
    if (image) XDestroyImage(image);
    return pixel == 0xC81E28;
  });
  XImage* image = XGetImage(x().connection(), mainX, 10, 10, 1, 1, AllPlanes, ZPixmap);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(XGetPixel(image, 0, 0), 0xC81E28u);
  XDestroyImage(image);
  // A title set later follows, and a hidden window leaves the screen.
  SetWindowTextA(tool, "Új cím"_cp);
  EXPECT_NE(Shown("Új cím"), 0u);
  ShowWindow(tool, SW_HIDE);
  PumpUntil([&] { return x().FindWindow("Új cím", true) == 0; });
  EXPECT_EQ(x().FindWindow("Új cím", true), 0u);
}

TEST_F(X11Display, MouseButtonsDoubleClicksAndTheWheelArriveAsWindowsGivesThem) {
  HWND main = Make("Egér"_cp, WS_OVERLAPPEDWINDOW, 60, 60, 300, 200);
  ASSERT_NE(Shown("Egér"), 0u);
  MoveAndClick(ScreenOf(main, 40, 30));
  ASSERT_TRUE(PumpUntil([] { return HeardMessage(WM_LBUTTONUP); }));
  auto firstOf = [](UINT message) {
    for (const Heard& h : g_heard)
      if (h.message == message) return h;
    return Heard{};
  };
  EXPECT_EQ(LOWORD(firstOf(WM_LBUTTONDOWN).lParam), 40);
  EXPECT_EQ(HIWORD(firstOf(WM_LBUTTONDOWN).lParam), 30);
  EXPECT_EQ(firstOf(WM_LBUTTONDOWN).wParam & MK_LBUTTON, WPARAM(MK_LBUTTON));
  EXPECT_GE(GetKeyState(VK_LBUTTON), 0) << "the button is up again";
  // The second click of a quick pair is a double click for a CS_DBLCLKS class.
  g_heard.clear();
  MoveAndClick(ScreenOf(main, 50, 50), "1", "2");
  ASSERT_TRUE(PumpUntil([] { return HeardMessage(WM_LBUTTONDBLCLK); }));
  // One notch of the wheel up, one down.
  g_heard.clear();
  ASSERT_TRUE(x().Xdotool({"click", "4"}));
  ASSERT_TRUE(x().Xdotool({"click", "5"}));
  ASSERT_TRUE(PumpUntil([] {
    int n = 0;
    for (const Heard& h : g_heard) n += h.message == WM_MOUSEWHEEL;
    return n == 2;
  }));
  std::vector<short> deltas;
  for (const Heard& h : g_heard)
    if (h.message == WM_MOUSEWHEEL) deltas.push_back(static_cast<short>(HIWORD(h.wParam)));
  EXPECT_EQ(deltas, (std::vector<short>{120, -120}));
}

TEST_F(X11Display, HungarianLettersReachAnEditControlInCodePage1250AndKeyStateFollows) {
  HWND main = Make("Billentyűzet"_cp, WS_OVERLAPPEDWINDOW, 80, 80, 300, 120);
  HWND edit = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 10, 10, 200, 24, main, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
  const Window mainX = Shown("Billentyűzet");
  ASSERT_NE(mainX, 0u);
  SetFocus(edit);
  ASSERT_TRUE(x().Xdotool({"windowfocus", "--sync", std::to_string(mainX)}));
  Pump(100);
  // The Hungarian letters on keys of their own, as a Hungarian layout has them.
  x().AddKeys({{XK_aacute, XK_Aacute}, {XK_eacute, XK_Eacute}, {XK_iacute, XK_Iacute},
               {XK_oacute, XK_Oacute}, {XK_odiaeresis, XK_Odiaeresis}, {XK_odoubleacute, XK_Odoubleacute},
               {XK_uacute, XK_Uacute}, {XK_udiaeresis, XK_Udiaeresis}, {XK_udoubleacute, XK_Udoubleacute}});
  Pump(200);
  SetFocus(edit);
  ASSERT_TRUE(x().Xdotool({"type", "--delay", "30", "Árvíztűrő tükörfúrógép ŐŰ"}));
  const std::string wanted = "Árvíztűrő tükörfúrógép ŐŰ"_cp.c_str();
  char text[128] = "";
  PumpUntil([&] {
    GetWindowTextA(edit, text, sizeof text);
    return wanted == text;
  });
  EXPECT_EQ(cp1250::ToUtf8(text), "Árvíztűrő tükörfúrógép ŐŰ");
  // A held key is down for GetKeyState and GetAsyncKeyState until it is let go.
  ASSERT_TRUE(x().Xdotool({"keydown", "shift"}));
  PumpUntil([] { return GetKeyState(VK_SHIFT) < 0; });
  EXPECT_LT(GetKeyState(VK_SHIFT), 0);
  EXPECT_LT(GetAsyncKeyState(VK_SHIFT), 0);
  ASSERT_TRUE(x().Xdotool({"keyup", "shift"}));
  PumpUntil([] { return GetKeyState(VK_SHIFT) >= 0; });
  EXPECT_GE(GetKeyState(VK_SHIFT), 0);
}

TEST_F(X11Display, TheWindowManagersCloseAndResizeReachTheWindowAndAModalDialogBlocksItsOwner) {
  HWND main = Make("Kezelő"_cp, WS_OVERLAPPEDWINDOW, 40, 40, 300, 200);
  const Window mainX = Shown("Kezelő");
  ASSERT_NE(mainX, 0u);
  g_refuseClose = true;
  x().RequestClose(mainX);
  ASSERT_TRUE(PumpUntil([&] { return HeardMessage(WM_CLOSE, main); }));
  // A resize from outside gives WM_SIZE with the new client size and a repaint.
  g_heard.clear();
  ASSERT_TRUE(x().Xdotool({"windowsize", "--sync", std::to_string(mainX), "420", "260"}));
  ASSERT_TRUE(PumpUntil([&] { return HeardMessage(WM_SIZE, main) && HeardMessage(WM_PAINT, main); }));
  RECT r;
  GetClientRect(main, &r);
  EXPECT_EQ(r.right, 420);
  EXPECT_EQ(r.bottom, 260);
  // While the owner is disabled (its modal dialog is up), clicks and the close box
  // do not reach it.
  EnableWindow(main, FALSE);
  g_heard.clear();
  MoveAndClick(ScreenOf(main, 30, 30));
  x().RequestClose(mainX);
  Pump(400);
  EXPECT_FALSE(HeardMessage(WM_LBUTTONDOWN, main));
  EXPECT_FALSE(HeardMessage(WM_CLOSE, main));
  EnableWindow(main, TRUE);
}

TEST_F(X11Display, MalformedAndUnexpectedEventsChangeNothing) {
  HWND main = Make("Zaj", WS_OVERLAPPEDWINDOW, 40, 40, 300, 200);
  const Window mainX = Shown("Zaj");
  ASSERT_NE(mainX, 0u);
  RECT before;
  GetWindowRect(main, &before);
  Display* d = x().connection();
  XEvent ev{};
  ev.xclient.type = ClientMessage;  // an unknown message, and WM_PROTOCOLS with garbage
  ev.xclient.window = mainX;
  ev.xclient.message_type = XInternAtom(d, "TARVO_NONSENSE", False);
  ev.xclient.format = 32;
  XSendEvent(d, mainX, False, NoEventMask, &ev);
  ev.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  ev.xclient.data.l[0] = 0x7FFFFFFF;
  XSendEvent(d, mainX, False, NoEventMask, &ev);
  ev.xclient.format = 8;
  XSendEvent(d, mainX, False, NoEventMask, &ev);
  XEvent configure{};  // another client's notice with an absurd size
  configure.xconfigure.type = ConfigureNotify;
  configure.xconfigure.window = mainX;
  configure.xconfigure.event = mainX;
  configure.xconfigure.width = 70000;
  configure.xconfigure.height = -5;
  configure.xconfigure.x = before.left;
  configure.xconfigure.y = before.top;
  XSendEvent(d, mainX, False, StructureNotifyMask, &configure);
  XEvent expose{};  // beyond the window
  expose.xexpose.type = Expose;
  expose.xexpose.window = mainX;
  expose.xexpose.x = 5000;
  expose.xexpose.y = -300;
  expose.xexpose.width = 9000;
  expose.xexpose.height = 9000;
  XSendEvent(d, mainX, False, ExposureMask, &expose);
  XEvent key{};  // a key no keyboard has
  key.xkey.type = KeyPress;
  key.xkey.window = mainX;
  key.xkey.keycode = 255;
  key.xkey.root = DefaultRootWindow(d);
  XSendEvent(d, mainX, False, KeyPressMask, &key);
  XFlush(d);
  Pump(400);
  RECT after;
  GetWindowRect(main, &after);
  EXPECT_EQ(after.right - after.left, before.right - before.left);
  EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
  EXPECT_FALSE(HeardMessage(WM_CLOSE));
  EXPECT_FALSE(HeardMessage(WM_KEYDOWN));
  EXPECT_TRUE(IsWindow(main));
}

TEST_F(X11Display, CaptureKeepsTheMouseOutsideTheWindowAndTheCursorShapeFollowsTheSystem) {
  HWND main = Make("Egérfogás"_cp, WS_OVERLAPPEDWINDOW, 100, 100, 300, 200);
  const Window mainX = Shown("Egérfogás");
  ASSERT_NE(mainX, 0u);
  const POINT inside = ScreenOf(main, 20, 20);
  ASSERT_TRUE(x().Xdotool({"mousemove", "--sync", std::to_string(inside.x), std::to_string(inside.y)}));
  Pump(100);
  // The cursors the system sets are what the screen shows.
  auto cursorImage = [&] {
    XFixesCursorImage* image = XFixesGetCursorImage(x().connection());
    std::vector<unsigned long> pixels;
    if (image) {
      pixels.assign(image->pixels, image->pixels + size_t(image->width) * image->height);
      pixels.push_back(image->xhot);
      pixels.push_back(image->yhot);
      XFree(image);
    }
    return pixels;
  };
  SetCursor(LoadCursorA(nullptr, IDC_CROSS));
  Pump(100);
  const auto cross = cursorImage();
  SetCursor(LoadCursorA(nullptr, IDC_WAIT));
  Pump(100);
  const auto wait = cursorImage();
  SetCursor(LoadCursorA(nullptr, IDC_CROSS));
  Pump(100);
  EXPECT_FALSE(cross.empty());
  EXPECT_NE(cross, wait);
  EXPECT_EQ(cursorImage(), cross);
  // With the capture, the mouse is the window's beyond its edges too.
  SetCapture(main);
  Pump(100);
  g_heard.clear();
  MoveAndClick(ScreenOf(main, 400, 260));
  ASSERT_TRUE(PumpUntil([] { return HeardMessage(WM_LBUTTONUP); }));
  for (const Heard& h : g_heard)
    if (h.message == WM_LBUTTONDOWN) {
      EXPECT_EQ(static_cast<short>(LOWORD(h.lParam)), 400);
      EXPECT_EQ(static_cast<short>(HIWORD(h.lParam)), 260);
    }
  ReleaseCapture();
  Pump(100);
  g_heard.clear();
  MoveAndClick(ScreenOf(main, 20, 20));
  MoveAndClick(ScreenOf(main, 400, 260));
  Pump(300);
  int downs = 0;
  for (const Heard& h : g_heard) downs += h.message == WM_LBUTTONDOWN;
  EXPECT_EQ(downs, 1) << "without the capture a click beside the window is not its own";
}

TEST_F(X11Display, AMessageBoxWaitsForTheUsersKey) {
  HWND main = Make("Tulajdonos", WS_OVERLAPPEDWINDOW, 40, 40, 400, 300);
  ASSERT_NE(Shown("Tulajdonos"), 0u);
  struct Case {
    UINT type;
    const char* key;
    int answer;
  } cases[] = {
      {MB_YESNOCANCEL, "Return", IDYES},
      {MB_YESNOCANCEL | MB_DEFBUTTON2, "Return", IDNO},
      {MB_YESNOCANCEL, "Escape", IDCANCEL},
      {MB_YESNO, "Right Return", IDNO},
  };
  for (const Case& c : cases) {
    std::thread user([&] {
      const Window box = x().WaitForWindow("Kérdés", 10000, true);
      if (!box) return;
      x().Xdotool({"windowfocus", "--sync", std::to_string(box)});
      std::vector<std::string> keys{"key", "--delay", "50"};
      for (size_t at = 0, end; at < std::strlen(c.key); at = end + 1) {
        end = std::string(c.key).find(' ', at);
        if (end == std::string::npos) end = std::strlen(c.key);
        keys.push_back(std::string(c.key).substr(at, end - at));
      }
      x().Xdotool(keys);
    });
    const int answer = MessageBoxA(main, "Menti a változásokat?"_cp, "Kérdés"_cp, c.type);
    user.join();
    EXPECT_EQ(answer, c.answer) << c.key;
    EXPECT_TRUE(IsWindowEnabled(main));
  }
}

TEST_F(X11Display, AMessageBoxShowsTheIconOfItsTypeLeftOfTheText) {
  HWND main = Make("Tulajdonos", WS_OVERLAPPEDWINDOW, 40, 40, 400, 300);
  ASSERT_NE(Shown("Tulajdonos"), 0u);
  struct Case {
    UINT type;
    unsigned long colour;  // the icon's own colour; 0 for a box without an icon
  } cases[] = {
      {MB_OK | MB_ICONSTOP, 0xC80000}, {MB_OK | MB_ICONEXCLAMATION, 0xFFC800},
      {MB_OK | MB_ICONQUESTION, 0x0050C8}, {MB_OK | MB_ICONINFORMATION, 0x0050C8},
      {MB_OK, 0},
  };
  for (const Case& c : cases) {
    int iconPixels = -1, otherIcons = -1;
    std::thread user([&] {
      const Window box = x().WaitForWindow("Ikon", 10000, true);
      if (!box) return;
      for (int tries = 0; tries < 40 && iconPixels <= 0; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        Window root = 0;
        int gx = 0, gy = 0;
        unsigned gw = 0, gh = 0, border = 0, depth = 0;
        if (!XGetGeometry(x().connection(), box, &root, &gx, &gy, &gw, &gh, &border, &depth)) continue;
        const int w = std::min(80, int(gw)), h = std::min(80, int(gh));
        XImage* image = XGetImage(x().connection(), box, 0, 0, unsigned(w), unsigned(h), AllPlanes, ZPixmap);
        if (!image) continue;
        iconPixels = otherIcons = 0;
        for (int yy = 0; yy < h; ++yy)
          for (int xx = 0; xx < w; ++xx) {
            const unsigned long p = XGetPixel(image, xx, yy) & 0xFFFFFF;
            if (c.colour && p == c.colour) ++iconPixels;
            if (p == 0xC80000 || p == 0xFFC800 || p == 0x0050C8) ++otherIcons;
          }
        XDestroyImage(image);
        if (!c.colour) break;
      }
      x().Xdotool({"windowfocus", "--sync", std::to_string(box)});
      x().Xdotool({"key", "Return"});
    });
    EXPECT_EQ(MessageBoxA(main, "A súgó nem nyitható meg."_cp, "Ikon", c.type), IDOK);
    user.join();
    if (c.colour)
      EXPECT_GT(iconPixels, 300) << std::hex << c.type;
    else
      EXPECT_EQ(otherIcons, 0);
  }
}

TEST_F(X11Display, TextsCopiedInAnEditReachOtherProgramsAndTheirsArePasted) {
  if (!ToolInstalled("xclip")) GTEST_SKIP() << "xclip is needed (scripts/packages.txt)";
  HWND main = Make("Vágólap"_cp, WS_OVERLAPPEDWINDOW, 40, 40, 300, 120);
  HWND edit = CreateWindowExA(0, "EDIT", "Árvíztűrő tükörfúrógép"_cp, WS_CHILD | WS_VISIBLE, 10, 10, 250, 24, main,
                              nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(Shown("Vágólap"), 0u);
  // Another program reads what the edit copied, while this thread answers it.
  auto runBeside = [&](std::vector<std::string> args, const std::string& output) {
    bool done = false;
    int code = -1;
    std::thread other([&] {
      code = RunWithDisplay(x().display(), args, output);
      done = true;
    });
    PumpUntil([&] { return done; }, 10000);
    other.join();
    return code;
  };
  SendMessageA(edit, EM_SETSEL, 0, -1);
  SendMessageA(edit, WM_CHAR, 3, 0);  // Control+C
  const std::string pasted = ::testing::TempDir() + "x11_clipboard_out.txt";
  ASSERT_EQ(runBeside({"xclip", "-selection", "clipboard", "-o", "-t", "UTF8_STRING"}, pasted), 0);
  std::ifstream in(pasted, std::ios::binary);
  const std::string read((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(read, "Árvíztűrő tükörfúrógép");
  // Another program copies; the edit pastes its text in code page 1250.
  const std::string copied = ::testing::TempDir() + "x11_clipboard_in.txt";
  std::ofstream(copied, std::ios::binary) << "Tükör ŐŰ";
  bool served = false;
  std::thread other([&] {
    RunWithDisplay(x().display(), {"xclip", "-selection", "clipboard", "-t", "UTF8_STRING", "-loops", "1", "-quiet",
                                   "-i", copied});
    served = true;
  });
  Display* d = x().connection();
  const Atom clipboard = XInternAtom(d, "CLIPBOARD", False);
  const Window ours = XGetSelectionOwner(d, clipboard);
  for (int i = 0; i < 200 && XGetSelectionOwner(d, clipboard) == ours; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  SetWindowTextA(edit, "");
  SendMessageA(edit, WM_CHAR, 22, 0);  // Control+V
  PumpUntil([&] { return served; }, 5000);
  other.join();
  char text[64] = "";
  GetWindowTextA(edit, text, sizeof text);
  EXPECT_EQ(cp1250::ToUtf8(text), "Tükör ŐŰ");
  // The system's own copy is the current one again, inside and out.
  SendMessageA(edit, EM_SETSEL, 0, 2);
  SendMessageA(edit, WM_COPY, 0, 0);
  Pump(50);
  EXPECT_EQ(XGetSelectionOwner(d, clipboard), ours);
  ASSERT_TRUE(OpenClipboard(main));
  HANDLE data = GetClipboardData(CF_TEXT);
  ASSERT_NE(data, nullptr);
  EXPECT_STREQ(static_cast<const char*>(GlobalLock(data)), "Tü"_cp.c_str());
  GlobalUnlock(data);
  CloseClipboard();
}

// The selection of an edit field as the user's mouse and keys make it, with EM_GETSEL's
// ordered answer; the clipboard keys work on it; the caret and the selection are drawn.
TEST_F(X11Display, AnEditSelectsWithTheMouseAndShiftAndItsKeysCopyCutAndPaste) {
  HWND main = Make("Kijelölés"_cp, WS_OVERLAPPEDWINDOW, 80, 80, 360, 120);
  HWND edit = CreateWindowExA(0, "EDIT", "alfa béta gamma"_cp, WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 10, 10, 300,
                              24, main, nullptr, GetModuleHandleA(nullptr), nullptr);
  const Window mainX = Shown("Kijelölés");
  ASSERT_NE(mainX, 0u);
  ASSERT_TRUE(x().Xdotool({"windowfocus", "--sync", std::to_string(mainX)}));
  auto selection = [&] {
    DWORD start = 0, end = 0;
    SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return std::make_pair(int(start), int(end));
  };
  auto waitFor = [&](std::pair<int, int> wanted) {
    PumpUntil([&] { return selection() == wanted; });
    return selection();
  };
  auto keys = [&](std::vector<std::string> names) {
    names.insert(names.begin(), {"key", "--delay", "40"});
    ASSERT_TRUE(x().Xdotool(names));
  };
  // Where a character offset lies, in the edit's pixels: the text is drawn from x 1.
  auto at = [&](int offset) {
    HDC dc = GetDC(edit);
    SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(edit, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32A(dc, "alfa béta gamma"_cp, offset, &size);
    ReleaseDC(edit, dc);
    return ScreenOf(edit, 1 + size.cx, 12);
  };
  const int length = 15;
  // A click past the text puts the caret at its end; Shift and the arrows, Home and End
  // stretch the selection from there.
  MoveAndClick(ScreenOf(edit, 290, 12));
  EXPECT_EQ(waitFor({length, length}), std::make_pair(length, length));
  EXPECT_EQ(GetFocus(), edit);
  keys({"shift+Left", "shift+Left"});
  EXPECT_EQ(waitFor({13, length}), std::make_pair(13, length));
  keys({"ctrl+c"});
  PumpUntil([&] { return IsClipboardFormatAvailable(CF_TEXT); });
  auto clipboard = [&] {
    std::string text;
    if (!OpenClipboard(main)) return text;
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
      text = static_cast<const char*>(GlobalLock(data));
      GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
  };
  PumpUntil([&] { return clipboard() == "ma"; });
  EXPECT_EQ(clipboard(), "ma");
  keys({"Left"});
  EXPECT_EQ(waitFor({13, 13}), std::make_pair(13, 13)) << "Left puts the caret at the selection's start";
  keys({"shift+Home"});
  EXPECT_EQ(waitFor({0, 13}), std::make_pair(0, 13));
  keys({"End", "ctrl+shift+Left"});
  EXPECT_EQ(waitFor({10, length}), std::make_pair(10, length)) << "Control goes by words";
  keys({"Home", "ctrl+a"});
  EXPECT_EQ(waitFor({0, length}), std::make_pair(0, length));
  // A double click selects the word under the mouse, a drag what it passes over.
  const POINT inBeta = at(7);
  MoveAndClick(inBeta, "1", "2");
  EXPECT_EQ(waitFor({5, 9}), std::make_pair(5, 9));
  const POINT from = at(0), to = at(4);
  ASSERT_TRUE(x().Xdotool({"mousemove", "--sync", std::to_string(from.x), std::to_string(from.y)}));
  ASSERT_TRUE(x().Xdotool({"mousedown", "1"}));
  ASSERT_TRUE(x().Xdotool({"mousemove", "--sync", std::to_string(to.x), std::to_string(to.y)}));
  ASSERT_TRUE(x().Xdotool({"mouseup", "1"}));
  EXPECT_EQ(waitFor({0, 4}), std::make_pair(0, 4));
  // The selection and the caret show: the highlight colour is in the field's pixels.
  const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  const unsigned long wanted = (GetRValue(highlight) << 16) | (GetGValue(highlight) << 8) | GetBValue(highlight);
  const POINT fieldOrigin = ScreenOf(edit, 0, 0), mainOrigin = ScreenOf(main, 0, 0);
  auto highlighted = [&] {
    XImage* image = XGetImage(x().connection(), mainX, fieldOrigin.x - mainOrigin.x, fieldOrigin.y - mainOrigin.y,
                              300, 24, AllPlanes, ZPixmap);
    int n = 0;
    for (int yy = 0; image && yy < 24; ++yy)
      for (int xx = 0; xx < 300; ++xx) n += XGetPixel(image, xx, yy) == wanted;
    if (image) XDestroyImage(image);
    return n;
  };
  PumpUntil([&] { return highlighted() > 20; });
  EXPECT_GT(highlighted(), 20) << "no selection drawn";
  // Shift+click stretches the selection to the click; Control+X cuts it, Control+V
  // pastes it at the caret.
  MoveAndClick(at(length), "1");
  EXPECT_EQ(waitFor({length, length}), std::make_pair(length, length));
  ASSERT_TRUE(x().Xdotool({"keydown", "shift"}));
  PumpUntil([] { return GetKeyState(VK_SHIFT) < 0; });
  MoveAndClick(at(10));
  ASSERT_TRUE(x().Xdotool({"keyup", "shift"}));
  EXPECT_EQ(waitFor({10, length}), std::make_pair(10, length));
  keys({"ctrl+x", "Home", "ctrl+v"});
  const std::string wanted_text = "gammaalfa béta "_cp.c_str();
  char text[64] = "";
  PumpUntil([&] {
    GetWindowTextA(edit, text, sizeof text);
    return wanted_text == text;
  });
  EXPECT_EQ(cp1250::ToUtf8(text), "gammaalfa béta ");
  EXPECT_EQ(selection(), std::make_pair(5, 5)) << "the caret follows the pasted text";
}

// Combo boxes on a display: the field shows its drop-down arrow; a click, F4 or
// Alt+Down drops the list down as a window of its own, a click on a row or Enter takes
// the row, Escape or a click outside closes it.
TEST_F(X11Display, ComboBoxesShowTheirArrowAndDropTheirListForTheMouseAndTheKeys) {
  HWND main = Make("Lenyíló lista"_cp, WS_OVERLAPPEDWINDOW, 60, 60, 360, 260);
  HWND choice = CreateWindowExA(0, "COMBOBOX", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST, 10, 10, 200,
                                120, main, reinterpret_cast<HMENU>(11), GetModuleHandleA(nullptr), nullptr);
  HWND typed = CreateWindowExA(0, "COMBOBOX", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN, 10, 60, 200, 120,
                               main, reinterpret_cast<HMENU>(12), GetModuleHandleA(nullptr), nullptr);
  for (HWND combo : {choice, typed})
    for (const char* item : {"Főnök", "Tervező", "Ellenőr"})
      SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(cp1250::FromUtf8(item).c_str()));
  SendMessageA(choice, CB_SETCURSEL, 0, 0);
  const Window mainX = Shown("Lenyíló lista");
  ASSERT_NE(mainX, 0u);
  ASSERT_TRUE(x().Xdotool({"windowfocus", "--sync", std::to_string(mainX)}));
  Display* d = x().connection();
  auto popups = [&] {
    int n = 0;
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) {
      for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes a;
        if (XGetWindowAttributes(d, children[i], &a) && a.override_redirect && a.map_state == IsViewable) ++n;
      }
      XFree(children);
    }
    return n;
  };
  const int before = popups();
  auto dropped = [&](HWND combo, bool down) {
    PumpUntil([&] { return (SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0) != 0) == down && (popups() > before) == down; });
    return SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0) != 0 && popups() > before;
  };
  // The arrow: its middle pixel has the colour of button texts.
  RECT field;
  GetClientRect(choice, &field);
  const POINT arrow = ScreenOf(choice, field.right - 9, field.bottom / 2 - 1);
  const POINT mainOrigin = ScreenOf(main, 0, 0);
  const COLORREF text = GetSysColor(COLOR_BTNTEXT);
  const unsigned long wanted = (GetRValue(text) << 16) | (GetGValue(text) << 8) | GetBValue(text);
  auto pixel = [&] {
    XImage* image = XGetImage(d, mainX, arrow.x - mainOrigin.x, arrow.y - mainOrigin.y, 1, 1, AllPlanes, ZPixmap);
    const unsigned long p = image ? XGetPixel(image, 0, 0) : ~0ul;
    if (image) XDestroyImage(image);
    return p;
  };
  PumpUntil([&] { return pixel() == wanted; });
  EXPECT_EQ(pixel(), wanted) << "no drop-down arrow";
  // A click drops the list down below the field; a click on its second row takes it.
  MoveAndClick(ScreenOf(choice, 50, field.bottom / 2));
  ASSERT_TRUE(dropped(choice, true)) << "the list did not drop down";
  const int row = static_cast<int>(SendMessageA(choice, CB_GETITEMHEIGHT, 0, 0));
  MoveAndClick(ScreenOf(choice, 50, field.bottom + 1 + row + row / 2));
  EXPECT_FALSE(dropped(choice, false));
  EXPECT_EQ(SendMessageA(choice, CB_GETCURSEL, 0, 0), 1);
  // F4 drops it down and Escape closes it; Alt+Down drops it down, Down and Enter take
  // the next row.
  SetFocus(choice);
  ASSERT_TRUE(x().Xdotool({"key", "F4"}));
  EXPECT_TRUE(dropped(choice, true)) << "F4";
  ASSERT_TRUE(x().Xdotool({"key", "Escape"}));
  EXPECT_FALSE(dropped(choice, false)) << "Escape";
  ASSERT_TRUE(x().Xdotool({"key", "alt+Down"}));
  EXPECT_TRUE(dropped(choice, true)) << "Alt+Down";
  ASSERT_TRUE(x().Xdotool({"key", "--delay", "40", "Down", "Return"}));
  EXPECT_FALSE(dropped(choice, false)) << "Enter";
  EXPECT_EQ(SendMessageA(choice, CB_GETCURSEL, 0, 0), 2);
  // A field that takes typing drops its list from its arrow; a click outside the list
  // closes it and leaves the text as it was.
  RECT typedField;
  GetClientRect(typed, &typedField);
  MoveAndClick(ScreenOf(typed, typedField.right - 8, typedField.bottom / 2));
  ASSERT_TRUE(dropped(typed, true)) << "the arrow of an editable combo box";
  MoveAndClick(ScreenOf(main, 300, 230));
  EXPECT_FALSE(dropped(typed, false));
  EXPECT_EQ(SendMessageA(typed, CB_GETCURSEL, 0, 0), -1);
}

// The last test: its server goes away. The session ends as a forced Windows log-off ends
// it (WM_QUERYENDSESSION, WM_ENDSESSION, no one left to answer), then the process.
TEST_F(X11Display, ALostServerEndsTheSessionAsALogOffDoes) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        HWND main = Make("Munkamenet", WS_OVERLAPPEDWINDOW, 40, 40, 300, 200);
        Shown("Munkamenet");
        x().Stop();
        PumpUntil([] { return false; }, 10000);
        (void)main;
        std::fputs("the process went on\n", stderr);
        std::exit(3);
      },
      ::testing::ExitedWithCode(0), "connection to the X server was lost.*session ended: 1, forced log-off");
}

}  // namespace

namespace {

TEST_F(X11Display, AKeySentToAWindowReachesThatWindowNotTheFocusedOne) {
  // Automation tools and screen readers send keys to a window of their choice
  // (XSendEvent); the key is that window's, wherever the focus is.
  HWND lower = Make("Alsó ablak"_cp, WS_OVERLAPPEDWINDOW, 40, 40, 300, 200);
  HWND upper = Make("Felső ablak"_cp, WS_OVERLAPPEDWINDOW, 120, 120, 300, 200);
  ASSERT_NE(Shown("Alsó ablak"), 0u);
  const Window upperX = Shown("Felső ablak");
  ASSERT_NE(upperX, 0u);
  SetActiveWindow(lower);
  SetFocus(lower);
  Pump(100);
  g_heard.clear();
  ASSERT_TRUE(x().Xdotool({"key", "--window", std::to_string(upperX), "Escape"}));
  ASSERT_TRUE(PumpUntil([&] { return HeardMessage(WM_KEYUP, upper) || HeardMessage(WM_KEYUP, lower); }));
  EXPECT_TRUE(HeardMessage(WM_KEYDOWN, upper));
  EXPECT_FALSE(HeardMessage(WM_KEYDOWN, lower));
  EXPECT_FALSE(HeardMessage(WM_KEYUP, lower));
  // Sent keys carry no time of their own: a second stroke is a press of its own, never a
  // repeat of the first.
  g_heard.clear();
  ASSERT_TRUE(x().Xdotool({"key", "--window", std::to_string(upperX), "Escape", "Escape"}));
  std::vector<LPARAM> presses;
  ASSERT_TRUE(PumpUntil([&] {
    presses.clear();
    for (const Heard& h : g_heard)
      if (h.window == upper && h.message == WM_KEYDOWN) presses.push_back(h.lParam);
    return presses.size() >= 2;
  })) << presses.size() << " presses";
  for (LPARAM press : presses) EXPECT_EQ(press & (LPARAM(1) << 30), 0) << "taken for a repeat";
}

}  // namespace

namespace {

// An automation tool's key press whose release never comes (it was sent to a window that
// closed on the press, as xdotool's is) leaves the key held on the server, which goes on
// repeating it: the repeats are the closed window's, so the box beneath it stays.
TEST_F(X11Display, AKeyThatClosedABoxDoesNotGoOnToTheBoxBeneathIt) {
  HWND main = Make("Tulajdonos", WS_OVERLAPPEDWINDOW, 40, 40, 400, 300);
  ASSERT_NE(Shown("Tulajdonos"), 0u);
  static int upperAnswer;
  upperAnswer = 0;
  SetTimer(main, 1, 100, [](HWND window, UINT, UINT_PTR id, DWORD) {
    KillTimer(window, id);
    HWND lower = FindWindowA(nullptr, "Alsó kérdés"_cp);
    upperAnswer = MessageBoxA(lower, "Felülírja a fájlt?"_cp, "Felső kérdés"_cp, MB_OKCANCEL);
  });
  bool lowerStayed = false;
  std::thread user([&] {
    const Window upper = x().WaitForWindow("Felső kérdés", 10000, true);
    if (!upper) return;
    x().Xdotool({"windowfocus", "--sync", std::to_string(upper)});
    x().Xdotool({"keydown", "--window", std::to_string(upper), "Escape"});
    // Longer than the server's repeat delay: the held key repeats meanwhile.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    x().Xdotool({"keyup", "Escape"});
    const Window lower = x().FindWindow("Alsó kérdés", true);
    lowerStayed = lower != 0;
    if (!lower) return;
    x().Xdotool({"windowfocus", "--sync", std::to_string(lower)});
    x().Xdotool({"key", "--delay", "50", "Tab", "Return"});
  });
  const int lowerAnswer = MessageBoxA(main, "Menti a változásokat?"_cp, "Alsó kérdés"_cp, MB_YESNOCANCEL);
  user.join();
  EXPECT_EQ(upperAnswer, IDCANCEL);
  EXPECT_TRUE(lowerStayed);
  EXPECT_EQ(lowerAnswer, IDNO);
  EXPECT_GE(GetKeyState(VK_ESCAPE), 0) << "no key is left down";
}

// The tool's press went through the server and its release to the window that had closed
// on the press, so the server still holds the key: the boxes opened after it, each sent
// the same key in turn, close all the same.
TEST_F(X11Display, BoxesOpenedInTurnEachCloseOnTheKeySentToThem) {
  HWND main = Make("Tulajdonos", WS_OVERLAPPEDWINDOW, 40, 40, 400, 300);
  ASSERT_NE(Shown("Tulajdonos"), 0u);
  static std::string boxTitle;
  for (int box = 1; box <= 3; ++box) {
    const std::string title = "Kérdés " + std::to_string(box);
    boxTitle = cp1250::FromUtf8(title);
    std::thread user([&] {
      const Window shown = x().WaitForWindow(title, 10000, true);
      if (!shown) return;
      x().Xdotool({"windowfocus", "--sync", std::to_string(shown)});
      // The window is gone before the release is sent: the tool may report it.
      x().Xdotool({"key", "--window", std::to_string(shown), "Escape"});
    });
    // A box the key left open is answered otherwise after a while.
    SetTimer(main, 2, 4000, [](HWND window, UINT, UINT_PTR id, DWORD) {
      KillTimer(window, id);
      if (HWND left = FindWindowA(nullptr, boxTitle.c_str())) PostMessageA(left, WM_COMMAND, IDOK, 0);
    });
    const int answer = MessageBoxA(main, "Menti a változásokat?"_cp, boxTitle.c_str(), MB_OKCANCEL);
    KillTimer(main, 2);
    user.join();
    EXPECT_EQ(answer, IDCANCEL) << title << " stayed open";
  }
  EXPECT_GE(GetKeyState(VK_ESCAPE), 0) << "no key is left down";
}

}  // namespace
