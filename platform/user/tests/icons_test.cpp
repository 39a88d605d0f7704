// Icons and cursors of a resource library and of the system: loading (shared),
// drawing through their masks, making them from bitmaps, the current cursor.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "win32_gdi.h"
#include "win32_user.h"

namespace {

HMODULE Library() {
  static HMODULE module = static_cast<HMODULE>(dlopen(
      (std::string(TARVO_BUILD_ROOT) + "/../platform/user-tests/UserTestRc.dll").c_str(), RTLD_NOW));
  return module;
}

}  // namespace

TEST(Icons, ResourceIconsAreSharedAndDrawn) {
  ASSERT_NE(Library(), nullptr);
  HICON icon = LoadIconA(Library(), "JEL");
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(LoadIconA(Library(), "jel"), icon);  // shared
  EXPECT_EQ(LoadIconA(Library(), "Nincs"), nullptr);
  EXPECT_EQ(LoadIconA(Library(), "TervLap"), nullptr);  // a bitmap is no icon
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(icon, &info));
  EXPECT_TRUE(info.fIcon);
  BITMAP bm{};
  GetObjectA(info.hbmColor, sizeof bm, &bm);
  EXPECT_EQ(bm.bmWidth, 4);
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);

  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP canvas = CreateBitmap(8, 8, 1, 32, nullptr);
  HGDIOBJ old = SelectObject(dc, canvas);
  RECT all{0, 0, 8, 8};
  HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
  FillRect(dc, &all, white);
  EXPECT_TRUE(DrawIconEx(dc, 2, 2, icon, 0, 0, 0, nullptr, DI_NORMAL));
  EXPECT_EQ(GetPixel(dc, 3, 3), RGB(0, 0, 255));    // the icon's blue, through an opaque mask
  EXPECT_EQ(GetPixel(dc, 7, 7), RGB(255, 255, 255));  // outside it
  EXPECT_FALSE(DrawIconEx(dc, 0, 0, reinterpret_cast<HICON>(0x77), 0, 0, 0, nullptr, DI_NORMAL));
  SelectObject(dc, old);
  DeleteObject(canvas);
  DeleteObject(white);
  DeleteDC(dc);
  EXPECT_TRUE(DestroyIcon(icon));  // shared: left alone
  EXPECT_EQ(LoadIconA(Library(), "JEL"), icon);
}

TEST(Icons, CursorsSystemShapesAndTheCurrentCursor) {
  HCURSOR cursor = LoadCursorA(Library(), "Mutato");
  ASSERT_NE(cursor, nullptr);
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(cursor, &info));
  EXPECT_FALSE(info.fIcon);
  EXPECT_EQ(info.xHotspot, 1u);
  EXPECT_EQ(info.yHotspot, 2u);
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(LoadCursorA(nullptr, IDC_ARROW), arrow);
  EXPECT_NE(LoadIconA(nullptr, IDI_APPLICATION), nullptr);
  EXPECT_EQ(LoadIconA(nullptr, MAKEINTRESOURCEA(5)), nullptr);
  SetCursor(arrow);
  EXPECT_EQ(SetCursor(cursor), arrow);
  EXPECT_EQ(GetCursor(), cursor);

  HBITMAP mask = CreateBitmap(2, 4, 1, 1, nullptr);
  ICONINFO made{TRUE, 0, 0, mask, nullptr};
  HICON monochrome = CreateIconIndirect(&made);
  ASSERT_NE(monochrome, nullptr);
  DeleteObject(mask);  // the icon keeps its own copy
  EXPECT_TRUE(DestroyIcon(monochrome));
  EXPECT_FALSE(DestroyIcon(monochrome));
}

// The system's icons show the pictures the message boxes show: each drawn over a grey
// background leaves that background around its shape, fills its shape with its colour
// and carries its mark (the cross, "!", "?", "i", or the application's white window).
TEST(Icons, SystemIconsDrawTheMessageBoxPictures) {
  const COLORREF grey = RGB(192, 192, 192);
  const struct {
    const char* name;
    LPCSTR id;
    POINT inside;  // on the shape, off its mark
    COLORREF fill, mark;
    int marks;  // at least so many pixels of the mark
  } cases[] = {
      {"IDI_APPLICATION", IDI_APPLICATION, {16, 6}, RGB(0, 80, 200), RGB(255, 255, 255), 200},
      {"IDI_HAND", IDI_HAND, {16, 3}, RGB(200, 0, 0), RGB(255, 255, 255), 40},
      {"IDI_ERROR", IDI_ERROR, {3, 16}, RGB(200, 0, 0), RGB(255, 255, 255), 40},
      {"IDI_QUESTION", IDI_QUESTION, {16, 3}, RGB(0, 80, 200), RGB(255, 255, 255), 15},
      {"IDI_EXCLAMATION", IDI_EXCLAMATION, {6, 28}, RGB(255, 200, 0), RGB(0, 0, 0), 15},
      {"IDI_WARNING", IDI_WARNING, {26, 28}, RGB(255, 200, 0), RGB(0, 0, 0), 15},
      {"IDI_ASTERISK", IDI_ASTERISK, {16, 3}, RGB(0, 80, 200), RGB(255, 255, 255), 10},
      {"IDI_INFORMATION", IDI_INFORMATION, {28, 16}, RGB(0, 80, 200), RGB(255, 255, 255), 10},
  };
  constexpr int at = 4, size = 40;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP canvas = CreateBitmap(size, size, 1, 32, nullptr);
  HGDIOBJ old = SelectObject(dc, canvas);
  HBRUSH background = CreateSolidBrush(grey);
  int questionMarks = 0, informationMarks = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HICON icon = LoadIconA(nullptr, c.id);
    ASSERT_NE(icon, nullptr);
    const RECT all{0, 0, size, size};
    FillRect(dc, &all, background);
    EXPECT_TRUE(DrawIcon(dc, at, at, icon));
    std::string picture;
    int marks = 0;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const COLORREF pixel = GetPixel(dc, x, y);
        marks += pixel == c.mark;
        picture += pixel == grey ? '.' : pixel == c.fill ? '#' : pixel == c.mark ? 'o' : '+';
      }
      picture += '\n';
    }
    EXPECT_EQ(GetPixel(dc, at + c.inside.x, at + c.inside.y), c.fill) << picture;
    for (POINT corner : {POINT{at, at}, POINT{at + 31, at}, POINT{at, at + 31}, POINT{at + 31, at + 31}, POINT{1, 1}})
      EXPECT_EQ(GetPixel(dc, corner.x, corner.y), grey) << corner.x << "," << corner.y << "\n" << picture;
    EXPECT_GE(marks, c.marks) << picture;
    if (c.id == IDI_QUESTION) questionMarks = marks;
    if (c.id == IDI_INFORMATION) informationMarks = marks;
  }
  EXPECT_NE(questionMarks, informationMarks) << "a question shows another mark than an information";
  SelectObject(dc, old);
  DeleteObject(background);
  DeleteObject(canvas);
  DeleteDC(dc);
}

namespace {

struct TrayCallback {
  UINT message = 0;
  WPARAM id = 0;
  LPARAM event = 0;
};
TrayCallback g_TrayCallback;

LRESULT CALLBACK TrayOwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_USER + 77) {
    g_TrayCallback = {message, wParam, lParam};
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

// A program's icon in the notification area: its tip and balloon as the program last
// set them, a click handed to the program as the callback message it asked for, and
// nothing left to click once the icon is removed.
TEST(Icons, NotificationAreaIconsCarryTheirTipAndAnswerClicks) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = TrayOwnerProc;
  wc.lpszClassName = "TrayOwnerTest";
  RegisterClassA(&wc);
  HWND owner = CreateWindowExA(0, "TrayOwnerTest", "", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                               nullptr);
  ASSERT_NE(owner, nullptr);
  AutomationLogClear();
  NOTIFYICONDATAA data{};
  data.cbSize = sizeof data;
  data.hWnd = owner;
  data.uID = 5;
  data.uFlags = NIF_MESSAGE | NIF_TIP;
  data.uCallbackMessage = WM_USER + 77;
  std::strcpy(data.szTip, "Frissitesi kozpont");
  ASSERT_TRUE(Shell_NotifyIconA(NIM_ADD, &data));
  EXPECT_FALSE(Shell_NotifyIconA(NIM_ADD, &data));  // one icon per window and id

  data.uFlags = NIF_INFO | NIF_TIP;
  std::strcpy(data.szTip, "Frissites erkezett");
  std::strcpy(data.szInfoTitle, "Kozpont");
  std::strcpy(data.szInfo, "Uj valtozat");
  data.dwInfoFlags = NIIF_INFO;
  ASSERT_TRUE(Shell_NotifyIconA(NIM_MODIFY, &data));
  char tip[128] = "";
  EXPECT_EQ(AutomationTrayIconTip("erkezett", tip, sizeof tip), int(std::strlen("Frissites erkezett")));
  EXPECT_STREQ(tip, "Frissites erkezett");
  const int balloon = AutomationLogFind(AUTOMATION_TRAY_ICON, "Kozpont: Uj valtozat", 0);
  ASSERT_GE(balloon, 0);
  AutomationEvent event{};
  AutomationLogGet(balloon, &event);
  EXPECT_STREQ(event.name, "modify");
  EXPECT_EQ(event.flags, 5u);

  EXPECT_FALSE(AutomationTrayIconEvent("nincs ilyen", WM_LBUTTONDOWN));
  ASSERT_TRUE(AutomationTrayIconEvent("erkezett", NIN_BALLOONUSERCLICK));
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  EXPECT_EQ(g_TrayCallback.message, UINT(WM_USER + 77));
  EXPECT_EQ(g_TrayCallback.id, WPARAM(5));
  EXPECT_EQ(g_TrayCallback.event, LPARAM(NIN_BALLOONUSERCLICK));

  ASSERT_TRUE(Shell_NotifyIconA(NIM_DELETE, &data));
  EXPECT_FALSE(Shell_NotifyIconA(NIM_MODIFY, &data));
  EXPECT_EQ(AutomationTrayIconTip(nullptr, tip, sizeof tip), -1);
  EXPECT_GE(AutomationLogFind(AUTOMATION_TRAY_ICON, "delete", 0), 0);
  DestroyWindow(owner);
}
