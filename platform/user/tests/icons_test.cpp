// Icons and cursors of a resource library and of the system: loading (shared),
// drawing through their masks, making them from bitmaps, the current cursor.
#include <dlfcn.h>
#include <gtest/gtest.h>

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
