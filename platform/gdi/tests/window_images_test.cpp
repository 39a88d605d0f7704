// Window images: every window keeps its client pixels, which its DCs draw into and a
// test or the host can save as PNG.
#include <cairo.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cp1250.h"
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

// The colour of a pixel of a saved PNG file.
COLORREF PngPixel(const std::string& path, int x, int y) {
  cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
  COLORREF colour = CLR_INVALID;
  if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS && x < cairo_image_surface_get_width(image) &&
      y < cairo_image_surface_get_height(image)) {
    const auto* row = cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image);
    uint32_t argb;
    std::memcpy(&argb, row + 4 * x, sizeof argb);
    colour = RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
  }
  cairo_surface_destroy(image);
  return colour;
}

void FillClient(HWND window, COLORREF colour) {
  HDC dc = GetDC(window);
  RECT r;
  GetClientRect(window, &r);
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
  ReleaseDC(window, dc);
}

TEST(WindowImages, SavedImageShowsVisibleChildrenOverTheirParent) {
  TempDrive drive;
  HWND window = TestWindow("WindowImageParent", DefWindowProcA, 60, 40);
  ASSERT_TRUE(window);
  HWND shown = CreateWindowExA(0, "WindowImageParent", "", WS_CHILD | WS_VISIBLE, 10, 5, 20, 10, window,
                               nullptr, nullptr, nullptr);
  HWND inner = CreateWindowExA(0, "WindowImageParent", "", WS_CHILD | WS_VISIBLE, 2, 2, 4, 4, shown, nullptr,
                               nullptr, nullptr);
  HWND hidden = CreateWindowExA(0, "WindowImageParent", "", WS_CHILD, 40, 20, 10, 10, window, nullptr, nullptr,
                                nullptr);
  ASSERT_TRUE(shown && inner && hidden);
  FillClient(window, RGB(255, 255, 255));
  FillClient(shown, RGB(255, 0, 0));
  FillClient(inner, RGB(0, 0, 255));
  FillClient(hidden, RGB(0, 255, 0));

  const std::string png = drive.Linux("composed.png");
  ASSERT_TRUE(GdiSaveWindowPng(window, png.c_str()));
  EXPECT_EQ(PngPixel(png, 0, 0), RGB(255, 255, 255));
  EXPECT_EQ(PngPixel(png, 10, 5), RGB(255, 0, 0));
  EXPECT_EQ(PngPixel(png, 29, 14), RGB(255, 0, 0));
  EXPECT_EQ(PngPixel(png, 12, 7), RGB(0, 0, 255));  // a grandchild over its parent
  EXPECT_EQ(PngPixel(png, 45, 25), RGB(255, 255, 255));  // hidden windows do not show
  DestroyWindow(window);
}

// A picture saved later is the window as it was at the call, in the same bytes as one
// saved at once; the files are written in the order asked (a path saved twice keeps the
// later picture), and the finish tells the first file that could not be written, once.
TEST(WindowImages, PicturesSavedLaterAreTheWindowAtTheCallAndTellAFailedFile) {
  TempDrive drive;
  HWND window = TestWindow("WindowImageLater", DefWindowProcA, 50, 30);
  ASSERT_TRUE(window);
  FillClient(window, RGB(255, 0, 0));
  const std::string now = drive.Linux("now.png"), red = drive.Linux("red.png"), twice = drive.Linux("twice.png");
  const std::string missing = drive.Linux("no/such/folder/x.png");
  ASSERT_TRUE(GdiSaveWindowPng(window, now.c_str()));
  ASSERT_TRUE(GdiSaveWindowPngLater(window, red.c_str()));
  ASSERT_TRUE(GdiSaveWindowPngLater(window, twice.c_str()));
  ASSERT_TRUE(GdiSaveWindowPngLater(window, missing.c_str()));
  FillClient(window, RGB(0, 0, 255));
  ASSERT_TRUE(GdiSaveWindowPngLater(window, twice.c_str()));
  char failed[512] = "?";
  EXPECT_FALSE(GdiSavedPngsFinish(failed, sizeof failed));
  EXPECT_EQ(std::string(failed), missing);
  EXPECT_TRUE(GdiSavedPngsFinish(nullptr, 0));

  auto bytes = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  EXPECT_FALSE(bytes(now).empty());
  EXPECT_EQ(bytes(red), bytes(now));
  EXPECT_EQ(PngPixel(red, 25, 15), RGB(255, 0, 0));
  EXPECT_EQ(PngPixel(twice, 25, 15), RGB(0, 0, 255));
  EXPECT_FALSE(std::filesystem::exists(missing + ".part"));
  DestroyWindow(window);
  EXPECT_FALSE(GdiSaveWindowPngLater(window, red.c_str()));
  EXPECT_TRUE(GdiSavedPngsFinish(failed, sizeof failed));
}

// A group box listed before the controls it frames is drawn beneath them, as its
// inside is not its own on Windows.
TEST(WindowImages, ControlsInsideAGroupBoxShowOverIt) {
  TempDrive drive;
  HWND window = TestWindow("WindowImageGroup", DefWindowProcA, 80, 60);
  ASSERT_TRUE(window);
  HWND group = CreateWindowExA(0, "Button", "Csoport", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 5, 5, 70, 50, window,
                               nullptr, nullptr, nullptr);
  HWND inside = CreateWindowExA(0, "WindowImageGroup", "", WS_CHILD | WS_VISIBLE, 20, 20, 20, 20, window, nullptr,
                                nullptr, nullptr);
  ASSERT_TRUE(group && inside);
  ShowWindow(window, SW_SHOW);
  InvalidateRect(group, nullptr, TRUE);
  UpdateWindow(group);
  FillClient(inside, RGB(255, 0, 0));
  const std::string png = drive.Linux("group.png");
  ASSERT_TRUE(GdiSaveWindowPng(window, png.c_str()));
  EXPECT_EQ(PngPixel(png, 30, 30), RGB(255, 0, 0));
  EXPECT_EQ(PngPixel(png, 5, 40), GetSysColor(COLOR_BTNSHADOW));  // the frame still shows
  DestroyWindow(window);
}

// A group box inside a larger one shows its frame over the larger one's inside,
// whichever of them stands first, and what the parent painted inside a group box shows
// through it; only frame and caption are the group box's own.
TEST(WindowImages, GroupBoxesInsideGroupBoxesShowTheirFrames) {
  TempDrive drive;
  HWND window = TestWindow("WindowImageNestedGroups", DefWindowProcA, 200, 140);
  ASSERT_TRUE(window);
  HWND outer = CreateWindowExA(0, "Button", "Típus:"_cp.c_str(), WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 5, 5, 180,
                               120, window, nullptr, nullptr, nullptr);
  HWND inner = CreateWindowExA(0, "Button", "Funkció:"_cp.c_str(), WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 20, 40, 80,
                               50, window, nullptr, nullptr, nullptr);
  ASSERT_TRUE(outer && inner);
  ShowWindow(window, SW_SHOW);
  FillClient(window, RGB(0, 0, 255));
  for (HWND group : {outer, inner}) {
    InvalidateRect(group, nullptr, TRUE);
    UpdateWindow(group);
  }
  const std::string png = drive.Linux("nested.png");
  ASSERT_TRUE(GdiSaveWindowPng(window, png.c_str()));
  const COLORREF frame = GetSysColor(COLOR_BTNSHADOW);
  EXPECT_EQ(PngPixel(png, 20, 70), frame) << "the inner box's left edge";
  EXPECT_EQ(PngPixel(png, 99, 70), frame) << "its right edge";
  EXPECT_EQ(PngPixel(png, 60, 89), frame) << "its bottom edge";
  EXPECT_EQ(PngPixel(png, 5, 70), frame) << "the outer box's left edge";
  EXPECT_EQ(PngPixel(png, 150, 100), RGB(0, 0, 255)) << "the parent shows inside the outer box";
  EXPECT_EQ(PngPixel(png, 60, 75), RGB(0, 0, 255)) << "and inside the inner one";
  DestroyWindow(window);
}

// A saved picture is the file cairo's writer makes of the same pixels, byte for byte:
// the reviewed pictures of the tests and the main job stay the same files. The pictures
// are made so that every filter wins some rows (noise, flat runs, gradients, rows that
// repeat the one above, black rows), at widths around the sixteen bytes the filter
// choice takes at a time and of one pixel.
TEST(WindowImages, ASavedPictureIsTheFileCairoWritesOfItsPixels) {
  TempDrive drive;
  uint32_t seed = 12345;
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
  struct Size {
    int width, height;
  } sizes[] = {{1, 1}, {1, 9}, {9, 1}, {5, 7}, {6, 6}, {11, 13}, {21, 17}, {64, 40}, {333, 97}};
  int made = 0;
  for (const Size& size : sizes) {
    for (int pattern = 0; pattern < 6; ++pattern) {
      std::vector<uint32_t> pixels(size_t(size.width) * size.height);
      for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
          uint32_t& p = pixels[size_t(y) * size.width + x];
          switch (pattern) {
            case 0: p = next() >> 8; break;  // noise
            case 1: p = (next() >> 24) % 9 == 0 ? next() >> 8 : 0xffffff; break;  // a page's sparse ink
            case 2: p = uint32_t(x * 7 + y * 3) * 0x010101u & 0xffffff; break;  // a gradient
            case 3: p = y % 5 == 0 ? 0 : (y / 5 % 2 ? 0x808080 : 0x7f7f7f); break;  // repeats, black rows
            case 4: p = uint32_t((x * x + y * 5) & 0xff) << 16 | uint32_t((x + y * y) & 0xff) << 8 | (x ^ y); break;
            default: p = (x / 3 + y / 2) % 2 ? 0x10e0f0 : 0xf0e010; break;
          }
        }
      }
      HBITMAP bitmap = CreateBitmap(size.width, size.height, 1, 32, pixels.data());
      ASSERT_TRUE(bitmap);
      const std::string ours = drive.Linux("ours.png");
      ASSERT_TRUE(GdiSaveBitmapPng(bitmap, ours.c_str()));
      DeleteObject(bitmap);
      cairo_surface_t* surface = cairo_image_surface_create_for_data(
          reinterpret_cast<unsigned char*>(pixels.data()), CAIRO_FORMAT_RGB24, size.width, size.height,
          size.width * 4);
      const std::string theirs = drive.Linux("cairo.png");
      ASSERT_EQ(cairo_surface_write_to_png(surface, theirs.c_str()), CAIRO_STATUS_SUCCESS);
      cairo_surface_destroy(surface);
      auto bytes = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      };
      EXPECT_EQ(bytes(ours), bytes(theirs)) << size.width << "x" << size.height << " pattern " << pattern;
      ++made;
    }
  }
  EXPECT_EQ(made, 54);
  // A file that cannot be made is a failure, and leaves nothing under its name.
  HBITMAP bitmap = CreateBitmap(4, 4, 1, 32, nullptr);
  EXPECT_FALSE(GdiSaveBitmapPng(bitmap, drive.Linux("no such folder/x.png").c_str()));
  DeleteObject(bitmap);
}

}  // namespace
