// Window images: every window keeps its client pixels, which its DCs draw into and a
// test or the host can save as PNG.
#include <filesystem>

#include "gdi_fixture.h"
#include "temp_drive.h"
#include "win32_gdi_capture.h"

namespace {

TEST(WindowImages, WindowKeepsItsPixelsThroughResizeAndSavesAsPng) {
  TempDrive drive;
  HWND window = TestWindow("WindowImageTest", DefWindowProcA, 40, 30);
  ASSERT_TRUE(window);
  RECT client;
  GetClientRect(window, &client);
  HDC dc = GetDC(window);
  ASSERT_TRUE(dc);
  EXPECT_EQ(WindowFromDC(dc), window);
  SetPixel(dc, 3, 4, RGB(255, 0, 0));
  EXPECT_EQ(ReleaseDC(window, dc), 1);

  // A second DC sees what the first drew: the pixels belong to the window.
  dc = GetWindowDC(window);
  EXPECT_EQ(GetPixel(dc, 3, 4), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, client.right - 1, client.bottom - 1), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc, client.right, 0), CLR_INVALID);
  ReleaseDC(window, dc);

  MoveWindow(window, 0, 0, 80, 60, FALSE);
  dc = GetDC(window);
  EXPECT_EQ(GetPixel(dc, 3, 4), RGB(255, 0, 0));
  GetClientRect(window, &client);
  EXPECT_NE(GetPixel(dc, client.right - 1, client.bottom - 1), CLR_INVALID);
  ReleaseDC(window, dc);

  const std::string png = drive.Linux("window.png");
  EXPECT_TRUE(GdiSaveWindowPng(window, png.c_str()));
  EXPECT_GT(std::filesystem::file_size(png), 0u);
  DestroyWindow(window);
  EXPECT_EQ(GetDC(window), nullptr);
  EXPECT_FALSE(GdiSaveWindowPng(window, png.c_str()));
}

}  // namespace
