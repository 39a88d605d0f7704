// Menus on a private Xvfb: the menu bar band drawn above the client area, opened with a
// click or Alt and its mnemonic, its drop-down and sub-menus as windows of their own,
// grayed items refused, Escape and a click outside closing them, and floating menus
// (TrackPopupMenu) answered by the user, with the messages Windows sends; the open and
// save file dialogs answered by the user when no script does.
#include <gtest/gtest.h>
#include <X11/Xutil.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "cp1250.h"
#include "win32.h"
#include "win32_user_display.h"
#include "message_pump.h"
#include "temp_drive.h"
#include "xvfb_session.h"

namespace {

constexpr UINT kNew = 101, kSave = 102, kGrid = 103, kDxf = 104, kZoom = 201;

struct Heard {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};
std::vector<Heard> g_heard;
// The owner-drawn items' rectangles as the owner was given them to draw into.
std::vector<RECT> g_drawnItems;

LRESULT CALLBACK MenuOwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MEASUREITEM: {
      // As the shell's owner-drawn menus answer a pull-down's item: its height only.
      auto* mi = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      if (mi->CtlType == ODT_MENU && mi->itemHeight < 18) mi->itemHeight = 18;
      return TRUE;
    }
    case WM_DRAWITEM: {
      const auto* di = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (di->CtlType == ODT_MENU) g_drawnItems.push_back(di->rcItem);
      return TRUE;
    }
    case WM_COMMAND:
    case WM_INITMENU:
    case WM_INITMENUPOPUP:
    case WM_ENTERMENULOOP:
    case WM_EXITMENULOOP:
      g_heard.push_back({message, wParam, lParam});
      break;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

std::vector<UINT> Commands() {
  std::vector<UINT> ids;
  for (const Heard& h : g_heard)
    if (h.message == WM_COMMAND) ids.push_back(LOWORD(h.wParam));
  return ids;
}

bool Heard(UINT message, WPARAM wParam) {
  for (const auto& h : g_heard)
    if (h.message == message && h.wParam == wParam) return true;
  return false;
}

class X11Menus : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!ToolInstalled("Xvfb") || !ToolInstalled("xdotool")) return;
    session_ = new XvfbSession(1024, 768);
    if (!session_->ok() || !PlatformX11Open(session_->display().c_str())) return;
    WNDCLASSA wc{};
    wc.lpfnWndProc = MenuOwnerProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "X11MenuOwner";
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
    file_ = CreatePopupMenu();
    AppendMenuA(file_, MF_STRING, kNew, "&Új\tCtrl+N"_cp);
    AppendMenuA(file_, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(file_, MF_STRING | MF_GRAYED, kSave, "&Mentés"_cp);
    AppendMenuA(file_, MF_STRING | MF_CHECKED, kGrid, "&Rács"_cp);
    export_ = CreatePopupMenu();
    AppendMenuA(export_, MF_STRING, kDxf, "&DXF fájl..."_cp);
    AppendMenuA(file_, MF_POPUP, reinterpret_cast<UINT_PTR>(export_), "&Export");
    HMENU view = CreatePopupMenu();
    AppendMenuA(view, MF_STRING, kZoom, "&Nagyítás"_cp);
    bar_ = CreateMenu();
    AppendMenuA(bar_, MF_POPUP, reinterpret_cast<UINT_PTR>(file_), "&Fájl"_cp);
    AppendMenuA(bar_, MF_POPUP, reinterpret_cast<UINT_PTR>(view), "&Nézet"_cp);
    main_ = CreateWindowExA(0, "X11MenuOwner", "Menüs ablak"_cp, WS_OVERLAPPEDWINDOW, 100, 100, 420, 300,
                            nullptr, bar_, GetModuleHandleA(nullptr), nullptr);
    ShowWindow(main_, SW_SHOW);
    UpdateWindow(main_);
    mainX_ = 0;
    PumpUntil([&] { return (mainX_ = x().FindWindow("Menüs ablak", true)) != 0; });
    ASSERT_NE(mainX_, 0u);
    Pump(200);
    g_heard.clear();
  }
  void TearDown() override {
    if (main_ && IsWindow(main_)) DestroyWindow(main_);
    Pump(50);
  }

  // The screen point of the client point.
  POINT Screen(int cx, int cy) {
    POINT p{cx, cy};
    ClientToScreen(main_, &p);
    return p;
  }

  // Runs the user's steps on another thread while this one runs the menus.
  void Act(std::function<void()> steps) {
    actor_ = std::thread([steps] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      steps();
    });
  }
  void Finish() {
    if (actor_.joinable()) actor_.join();
  }

  static void Click(POINT p) {
    x().Xdotool({"mousemove", "--sync", std::to_string(p.x), std::to_string(p.y)});
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    x().Xdotool({"click", "1"});
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
  }
  static void Keys(std::vector<std::string> keys) {
    for (auto& k : keys) {
      x().Xdotool({"key", k});
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
  }

  static XvfbSession& x() { return *session_; }
  static XvfbSession* session_;
  static bool ready_;
  HMENU bar_ = nullptr, file_ = nullptr, export_ = nullptr;
  HWND main_ = nullptr;
  Window mainX_ = 0;
  std::thread actor_;
  TempDrive drive_;
};

XvfbSession* X11Menus::session_ = nullptr;
bool X11Menus::ready_ = false;

TEST_F(X11Menus, TheMenuBarBandIsShownAboveTheUnchangedClientArea) {
  const int band = GetSystemMetrics(SM_CYMENU);
  RECT client;
  GetClientRect(main_, &client);
  XWindowAttributes a;
  XGetWindowAttributes(x().connection(), mainX_, &a);
  EXPECT_EQ(a.width, client.right);
  EXPECT_EQ(a.height, client.bottom + band);
  int ox = 0, oy = 0;
  ASSERT_TRUE(x().Origin(mainX_, &ox, &oy));
  EXPECT_EQ(oy, Screen(0, 0).y - band);
  // The band is in the menu colour at its free right end, the client in its own.
  auto pixel = [&](int px, int py) {
    XImage* image = XGetImage(x().connection(), mainX_, px, py, 1, 1, AllPlanes, ZPixmap);
    const unsigned long value = image ? XGetPixel(image, 0, 0) : 0;
    if (image) XDestroyImage(image);
    return value;
  };
  auto xColour = [](COLORREF c) {
    return (unsigned long)((GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c));
  };
  EXPECT_EQ(pixel(a.width - 3, band / 2), xColour(GetSysColor(COLOR_MENU)));
  EXPECT_EQ(pixel(a.width - 3, band + 10), xColour(GetSysColor(COLOR_WINDOW)));
  // Some text is drawn on the first item.
  bool inked = false;
  for (int px = 2; px < 40 && !inked; ++px)
    for (int py = 2; py < band - 2 && !inked; ++py) inked = pixel(px, py) == xColour(GetSysColor(COLOR_MENUTEXT));
  EXPECT_TRUE(inked);
}

TEST_F(X11Menus, AClickOnTheBarOpensTheDropDownAndAClickOnAnItemSendsItsCommand) {
  const int band = GetSystemMetrics(SM_CYMENU);
  const POINT fileItem = Screen(12, -band / 2);
  const POINT grayed = Screen(40, 1 + 28 + 10);  // "Mentés" below "Új" and the separator
  const POINT first = Screen(40, 1 + 10);
  Act([=] {
    Click(fileItem);
    Click(grayed);  // refused: the menu stays open
    Click(first);
  });
  ASSERT_TRUE(PumpUntil([] { return !Commands().empty(); }));
  Finish();
  EXPECT_EQ(Commands(), std::vector<UINT>{kNew});
  EXPECT_TRUE(Heard(WM_INITMENU, reinterpret_cast<WPARAM>(bar_)));
  EXPECT_TRUE(Heard(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(file_)));
  EXPECT_TRUE(Heard(WM_ENTERMENULOOP, FALSE));
  EXPECT_TRUE(Heard(WM_EXITMENULOOP, FALSE));
}

TEST_F(X11Menus, AltAndMnemonicsReachASubMenuAndEscapeOrAClickOutsideClose) {
  // Alt+F opens "Fájl", E its sub-menu "Export", Enter takes its first item.
  Act([] { Keys({"alt+f", "e", "Return"}); });
  ASSERT_TRUE(PumpUntil([] { return !Commands().empty(); }));
  Finish();
  EXPECT_EQ(Commands(), std::vector<UINT>{kDxf});
  EXPECT_TRUE(Heard(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(export_)));
  // Escape closes the sub-menu, then the menu: nothing is chosen.
  g_heard.clear();
  Act([] { Keys({"alt+f", "e", "Escape", "Escape"}); });
  ASSERT_TRUE(PumpUntil([] { return Heard(WM_EXITMENULOOP, FALSE); }));
  Finish();
  EXPECT_TRUE(Commands().empty());
  // A click outside the menus closes them.
  g_heard.clear();
  const POINT outside = Screen(300, 200);
  Act([=] {
    Keys({"alt+n"});
    Click(outside);
  });
  ASSERT_TRUE(PumpUntil([] { return Heard(WM_EXITMENULOOP, FALSE); }));
  Finish();
  EXPECT_TRUE(Commands().empty());
}

// A drop-down of owner-drawn pull-downs whose owner tells their height only (as the
// electrical modules' menus do): the drop-down is still as wide as its widest item's
// text in the menu font with the check mark column and the arrow beside it, not a strip
// that shows two letters of each.
TEST_F(X11Menus, ADropDownOfOwnerDrawnPullDownsIsAsWideAsItsWidestText) {
  HMENU pages = CreatePopupMenu(), devices = CreatePopupMenu();
  AppendMenuA(pages, MF_STRING, kZoom, "Lap &tárolása"_cp);
  AppendMenuA(devices, MF_STRING, kDxf, "&Szimbólum elhelyezése..."_cp);
  HMENU circuit = CreatePopupMenu();
  AppendMenuA(circuit, MF_POPUP, reinterpret_cast<UINT_PTR>(pages), "&Lapok");
  AppendMenuA(circuit, MF_POPUP, reinterpret_cast<UINT_PTR>(devices), "&Készülékek és szerelési helyek"_cp);
  for (int i = 0; i < 2; ++i)
    ModifyMenuA(circuit, UINT(i), MF_BYPOSITION | MF_OWNERDRAW | MF_POPUP,
                reinterpret_cast<UINT_PTR>(GetSubMenu(circuit, i)), reinterpret_cast<LPCSTR>(UINT_PTR(0x100 + i)));
  InsertMenuA(bar_, 1, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(circuit), "Á&ramút"_cp);
  DrawMenuBar(main_);
  Pump(200);
  HDC dc = GetDC(nullptr);
  SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  SIZE text{};
  const std::string widest = "Készülékek és szerelési helyek"_cp.c_str();
  GetTextExtentPoint32A(dc, widest.c_str(), int(widest.size()), &text);
  ReleaseDC(nullptr, dc);
  g_drawnItems.clear();
  g_heard.clear();
  Act([] { Keys({"alt+r", "Escape", "Escape"}); });
  ASSERT_TRUE(PumpUntil([] { return Heard(WM_EXITMENULOOP, FALSE); }));
  Finish();
  ASSERT_GE(g_drawnItems.size(), 2u);
  for (const RECT& r : g_drawnItems) EXPECT_GE(r.right - r.left, text.cx + 20 + 18);
}

TEST_F(X11Menus, TrackPopupMenuReturnsOrSendsTheCommandTheUserClicks) {
  const POINT at = Screen(50, 50);
  // TPM_RETURNCMD: the command comes back and none is sent.
  Act([=] { Click({at.x + 30, at.y + 1 + 10}); });
  const BOOL chosen = TrackPopupMenuEx(file_, TPM_RETURNCMD, at.x, at.y, main_, nullptr);
  Finish();
  EXPECT_EQ(UINT(chosen), kNew);
  Pump(100);
  EXPECT_TRUE(Commands().empty());
  EXPECT_TRUE(Heard(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(file_)));
  // Without it the command arrives as WM_COMMAND.
  g_heard.clear();
  Act([=] { Click({at.x + 30, at.y + 1 + 48 + 10}); });  // "Rács"
  EXPECT_TRUE(TrackPopupMenu(file_, 0, at.x, at.y, 0, main_, nullptr));
  Finish();
  ASSERT_TRUE(PumpUntil([] { return !Commands().empty(); }));
  EXPECT_EQ(Commands(), std::vector<UINT>{kGrid});
  // A click outside: nothing.
  g_heard.clear();
  Act([=] { Click({at.x + 300, at.y + 150}); });
  EXPECT_EQ(TrackPopupMenuEx(file_, TPM_RETURNCMD, at.x, at.y, main_, nullptr), 0);
  Finish();
}

TEST_F(X11Menus, TheFileDialogsTakeTheUsersFolderAndNameOrTheirCancel) {
  std::filesystem::create_directories(drive_.Linux("Tervek/Rajzok"));
  std::ofstream(drive_.Linux("Tervek/Rajzok/terv.dxf")) << "x";
  std::ofstream(drive_.Linux("Tervek/jegyzet.txt")) << "x";
  char file[MAX_PATH] = "";
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = main_;
  ofn.lpstrFilter = "DXF rajz (*.dxf)\0*.dxf\0Minden fájl (*.*)\0*.*\0"_cp;
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  ofn.lpstrInitialDir = "C:\\Tervek";
  ofn.lpstrDefExt = "dxf";
  ofn.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  // A folder typed into the name field is entered; the name then typed is chosen, with
  // the default extension.
  Act([] {
    Keys({"R", "a", "j", "z", "o", "k", "Return", "t", "e", "r", "v", "Return"});
  });
  ASSERT_TRUE(GetOpenFileNameA(&ofn));
  Finish();
  EXPECT_STREQ(file, "C:\\Tervek\\Rajzok\\terv.dxf");
  EXPECT_EQ(ofn.nFilterIndex, 1u);
  // Escape cancels the save dialog.
  file[0] = 0;
  Act([] { Keys({"Escape"}); });
  EXPECT_FALSE(GetSaveFileNameA(&ofn));
  Finish();
  EXPECT_STREQ(file, "");
}

}  // namespace
