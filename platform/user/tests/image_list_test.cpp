// Image lists: images cut from strips, masks from a colour or a mask bitmap, drawing
// transparently or over the background colour, and bad handles refused.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <thread>
#include <vector>

#include "win32_commctrl.h"

namespace {

// A strip of `count` 4x4 images: image n is filled with colours[n], with a magenta
// pixel at its top-left corner.
HBITMAP Strip(const std::vector<COLORREF>& colours) {
  const int width = 4 * static_cast<int>(colours.size());
  HBITMAP bitmap = CreateBitmap(width, 4, 1, 32, nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  for (size_t n = 0; n < colours.size(); ++n)
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x)
        SetPixelV(dc, static_cast<int>(n) * 4 + x, y, x == 0 && y == 0 ? RGB(255, 0, 255) : colours[n]);
  SelectObject(dc, old);
  DeleteDC(dc);
  return bitmap;
}

struct Canvas {
  Canvas() {
    dc = CreateCompatibleDC(nullptr);
    bitmap = CreateBitmap(16, 16, 1, 32, nullptr);
    old = SelectObject(dc, bitmap);
    RECT all{0, 0, 16, 16};
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    FillRect(dc, &all, white);
    DeleteObject(white);
  }
  ~Canvas() {
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ old;
};

TEST(ImageList, StripsAreCutIntoImages) {
  HIMAGELIST list = ImageList_Create(4, 4, ILC_COLOR32 | ILC_MASK, 4, 4);
  ASSERT_NE(list, nullptr);
  HBITMAP strip = Strip({RGB(255, 0, 0), RGB(0, 0, 255), RGB(0, 255, 0)});
  EXPECT_EQ(ImageList_Add(list, strip, nullptr), 0);
  EXPECT_EQ(ImageList_AddMasked(list, strip, RGB(255, 0, 255)), 3);
  EXPECT_EQ(ImageList_GetImageCount(list), 6);
  int cx = 0, cy = 0;
  EXPECT_TRUE(ImageList_GetIconSize(list, &cx, &cy));
  EXPECT_EQ(cx, 4);
  // A bitmap narrower than one image adds nothing.
  HIMAGELIST wide = ImageList_Create(16, 4, ILC_COLOR32, 1, 1);
  EXPECT_EQ(ImageList_Add(wide, strip, nullptr), -1);
  EXPECT_EQ(ImageList_GetImageCount(wide), 0);
  DeleteObject(strip);
  EXPECT_TRUE(ImageList_Destroy(wide));
  EXPECT_TRUE(ImageList_Destroy(list));
}

TEST(ImageList, DrawsMaskedPixelsTransparentlyOrInTheBackground) {
  HIMAGELIST list = ImageList_Create(4, 4, ILC_COLOR32 | ILC_MASK, 2, 2);
  HBITMAP strip = Strip({RGB(255, 0, 0), RGB(0, 0, 255)});
  ASSERT_EQ(ImageList_AddMasked(list, strip, RGB(255, 0, 255)), 0);
  {
    Canvas c;
    ASSERT_TRUE(ImageList_Draw(list, 1, c.dc, 2, 2, ILD_NORMAL));
    EXPECT_EQ(GetPixel(c.dc, 2, 2), RGB(255, 255, 255));  // the masked corner lets the white through
    EXPECT_EQ(GetPixel(c.dc, 3, 3), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(c.dc, 6, 6), RGB(255, 255, 255));  // outside the image
  }
  {
    Canvas c;
    EXPECT_EQ(ImageList_SetBkColor(list, RGB(0, 128, 0)), CLR_NONE);
    ASSERT_TRUE(ImageList_Draw(list, 0, c.dc, 0, 0, ILD_NORMAL));
    EXPECT_EQ(GetPixel(c.dc, 0, 0), RGB(0, 128, 0));  // the background fills the mask
    EXPECT_EQ(GetPixel(c.dc, 1, 0), RGB(255, 0, 0));
    ASSERT_TRUE(ImageList_Draw(list, 0, c.dc, 8, 8, ILD_TRANSPARENT));
    EXPECT_EQ(GetPixel(c.dc, 8, 8), RGB(255, 255, 255));
    ASSERT_TRUE(ImageList_Draw(list, 0, c.dc, 12, 0, ILD_MASK));
    EXPECT_EQ(GetPixel(c.dc, 12, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(c.dc, 13, 0), RGB(0, 0, 0));
    EXPECT_EQ(ImageList_GetBkColor(list), RGB(0, 128, 0));
  }
  // A list without a mask draws every pixel.
  HIMAGELIST opaque = ImageList_Create(4, 4, ILC_COLOR32, 1, 1);
  ASSERT_EQ(ImageList_Add(opaque, strip, nullptr), 0);
  {
    Canvas c;
    ImageList_Draw(opaque, 0, c.dc, 0, 0, ILD_TRANSPARENT);
    EXPECT_EQ(GetPixel(c.dc, 0, 0), RGB(255, 0, 255));
  }
  DeleteObject(strip);
  ImageList_Destroy(opaque);
  ImageList_Destroy(list);
}

// Every blit of an image goes through a bitmap kept for the thread: images of another
// size in between, and a draw on another thread, leave each image as it is.
TEST(ImageList, ImagesOfOtherSizesAndOtherThreadsDrawInTurn) {
  HIMAGELIST small = ImageList_Create(4, 4, ILC_COLOR32 | ILC_MASK, 2, 2);
  HIMAGELIST large = ImageList_Create(8, 4, ILC_COLOR32, 1, 1);
  HBITMAP strip = Strip({RGB(255, 0, 0), RGB(0, 0, 255)});
  ASSERT_EQ(ImageList_AddMasked(small, strip, RGB(255, 0, 255)), 0);
  ASSERT_EQ(ImageList_Add(large, strip, nullptr), 0);
  Canvas c;
  ASSERT_TRUE(ImageList_Draw(small, 0, c.dc, 0, 0, ILD_TRANSPARENT));
  ASSERT_TRUE(ImageList_Draw(large, 0, c.dc, 0, 8, ILD_NORMAL));
  ASSERT_TRUE(ImageList_Draw(small, 1, c.dc, 8, 0, ILD_TRANSPARENT));
  bool drawn = false;
  std::thread([&] {
    Canvas other;
    drawn = ImageList_Draw(small, 1, other.dc, 0, 0, ILD_NORMAL) && GetPixel(other.dc, 1, 1) == RGB(0, 0, 255) &&
            GetPixel(other.dc, 0, 0) == RGB(255, 255, 255);
  }).join();
  EXPECT_TRUE(drawn);
  ASSERT_TRUE(ImageList_Draw(small, 0, c.dc, 12, 12, ILD_NORMAL));
  EXPECT_EQ(GetPixel(c.dc, 0, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(c.dc, 1, 1), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(c.dc, 0, 8), RGB(255, 0, 255));  // no mask: the corner is drawn
  EXPECT_EQ(GetPixel(c.dc, 5, 9), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(c.dc, 8, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(c.dc, 9, 1), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(c.dc, 13, 13), RGB(255, 0, 0));
  DeleteObject(strip);
  ImageList_Destroy(large);
  ImageList_Destroy(small);
}

TEST(ImageList, IconsAreScaledIntoTheirPlaces) {
  // An 8x8 green icon whose left half is clear.
  HBITMAP colour = CreateBitmap(8, 8, 1, 32, nullptr);
  HBITMAP mask = CreateBitmap(8, 8, 1, 32, nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, colour);
  RECT all{0, 0, 8, 8}, left{0, 0, 4, 8};
  HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
  FillRect(dc, &all, green);
  SelectObject(dc, mask);
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  FillRect(dc, &left, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(green);
  ICONINFO info{TRUE, 0, 0, mask, colour};
  HICON icon = CreateIconIndirect(&info);
  ASSERT_NE(icon, nullptr);

  HIMAGELIST list = ImageList_Create(4, 4, ILC_COLOR32 | ILC_MASK, 2, 2);
  EXPECT_EQ(ImageList_AddIcon(list, icon), 0);
  EXPECT_EQ(ImageList_AddIcon(list, icon), 1);
  EXPECT_EQ(ImageList_ReplaceIcon(list, 0, icon), 0);
  EXPECT_EQ(ImageList_ReplaceIcon(list, 5, icon), -1);
  EXPECT_EQ(ImageList_AddIcon(list, nullptr), -1);
  EXPECT_EQ(ImageList_AddIcon(list, reinterpret_cast<HICON>(static_cast<uintptr_t>(0x5001))), -1);
  EXPECT_EQ(ImageList_GetImageCount(list), 2);
  Canvas c;
  ASSERT_TRUE(ImageList_Draw(list, 1, c.dc, 0, 0, ILD_TRANSPARENT));
  EXPECT_EQ(GetPixel(c.dc, 0, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(c.dc, 3, 3), RGB(0, 255, 0));
  ImageList_Destroy(list);
  DestroyIcon(icon);
  DeleteObject(colour);
  DeleteObject(mask);
}

// Writes an 8x4 24-bit BMP: two 4x4 images, red and blue, each with a grey top-left
// pixel (the colour LoadImage is told, or finds, to be clear).
std::string WriteBmp() {
  char path[] = "/tmp/kepsorXXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) return "";
  close(fd);
  std::vector<unsigned char> bmp(54 + 8 * 3 * 4, 0);
  auto put32 = [&](size_t at, unsigned v) {
    for (int i = 0; i < 4; ++i) bmp[at + static_cast<size_t>(i)] = static_cast<unsigned char>(v >> (8 * i));
  };
  bmp[0] = 'B';
  bmp[1] = 'M';
  put32(2, static_cast<unsigned>(bmp.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, 8);
  put32(22, 4);
  bmp[26] = 1;
  bmp[28] = 24;
  for (int y = 0; y < 4; ++y)      // bottom row first
    for (int x = 0; x < 8; ++x) {
      unsigned char* p = &bmp[54 + static_cast<size_t>((3 - y) * 24 + x * 3)];
      const bool corner = y == 0 && (x == 0 || x == 4);
      p[0] = corner ? 128 : (x < 4 ? 0 : 255);    // blue
      p[1] = corner ? 128 : 0;                     // green
      p[2] = corner ? 128 : (x < 4 ? 255 : 0);    // red
    }
  FILE* f = std::fopen(path, "wb");
  if (!f) return "";
  std::fwrite(bmp.data(), 1, bmp.size(), f);
  std::fclose(f);
  return path;
}

TEST(ImageList, LoadsAStripWithTheTopLeftColourClear) {
  const std::string file = WriteBmp();
  ASSERT_FALSE(file.empty());
  std::string windowsPath = "Z:" + file;
  for (char& c : windowsPath)
    if (c == '/') c = '\\';
  HIMAGELIST list = ImageList_LoadImageA(nullptr, windowsPath.c_str(), 4, 1, CLR_DEFAULT, IMAGE_BITMAP, LR_LOADFROMFILE);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(ImageList_GetImageCount(list), 2);
  Canvas c;
  ASSERT_TRUE(ImageList_Draw(list, 1, c.dc, 0, 0, ILD_TRANSPARENT));
  EXPECT_EQ(GetPixel(c.dc, 0, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(c.dc, 1, 1), RGB(0, 0, 255));
  ImageList_Destroy(list);
  // Without a mask colour every pixel is drawn.
  list = ImageList_LoadImageA(nullptr, windowsPath.c_str(), 4, 1, CLR_NONE, IMAGE_BITMAP, LR_LOADFROMFILE);
  ASSERT_NE(list, nullptr);
  ImageList_Draw(list, 0, c.dc, 8, 8, ILD_TRANSPARENT);
  EXPECT_EQ(GetPixel(c.dc, 8, 8), RGB(128, 128, 128));
  ImageList_Destroy(list);
  std::remove(file.c_str());
}

TEST(ImageList, BadHandlesAndArgumentsAreRefused) {
  EXPECT_EQ(ImageList_Create(0, 16, ILC_COLOR32, 1, 1), nullptr);
  EXPECT_EQ(ImageList_Create(16, -1, ILC_COLOR32, 1, 1), nullptr);
  HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR32, 1, 1);
  ASSERT_TRUE(ImageList_Destroy(list));
  EXPECT_FALSE(ImageList_Destroy(list));
  EXPECT_EQ(ImageList_GetImageCount(list), 0);
  EXPECT_EQ(ImageList_Add(list, nullptr, nullptr), -1);
  EXPECT_EQ(ImageList_SetBkColor(list, 0), CLR_NONE);
  Canvas c;
  EXPECT_FALSE(ImageList_Draw(list, 0, c.dc, 0, 0, ILD_NORMAL));
  HIMAGELIST live = ImageList_Create(16, 16, ILC_COLOR32, 1, 1);
  EXPECT_FALSE(ImageList_Draw(live, 0, c.dc, 0, 0, ILD_NORMAL));  // no image 0
  EXPECT_FALSE(ImageList_Draw(live, -1, c.dc, 0, 0, ILD_NORMAL));
  ImageList_Destroy(live);
  EXPECT_EQ(ImageList_LoadImageA(nullptr, "Z:\\nincs\\ilyen.bmp", 16, 1, CLR_DEFAULT, IMAGE_BITMAP,
                                 LR_LOADFROMFILE),
            nullptr);
  EXPECT_EQ(ImageList_LoadImageA(nullptr, MAKEINTRESOURCEA(1), 16, 1, CLR_DEFAULT, IMAGE_ICON, 0), nullptr);
}

}  // namespace
