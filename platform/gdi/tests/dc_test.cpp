// Device contexts: saved states, capabilities, map modes and PNG capture.
#include <fstream>

#include "gdi_fixture.h"
#include "temp_drive.h"
#include "win32_gdi_capture.h"

namespace {

const COLORREF kBlack = RGB(0, 0, 0);

TEST(DeviceContexts, RestoreDcBringsBackEveryPieceOfState) {
  MemoryCanvas canvas(10, 10);
  HDC dc = canvas.dc();
  HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  const int first = SaveDC(dc);
  EXPECT_EQ(first, 1);
  SelectObject(dc, red);
  SetROP2(dc, R2_NOT);
  SetTextColor(dc, RGB(1, 2, 3));
  SetBkMode(dc, TRANSPARENT);
  SetViewportOrgEx(dc, 4, 4, nullptr);
  IntersectClipRect(dc, 0, 0, 1, 1);
  EXPECT_EQ(SaveDC(dc), 2);
  SetROP2(dc, R2_XORPEN);
  EXPECT_TRUE(RestoreDC(dc, -1));  // the newest
  EXPECT_EQ(GetROP2(dc), R2_NOT);
  EXPECT_TRUE(RestoreDC(dc, first));
  EXPECT_EQ(GetROP2(dc), R2_COPYPEN);
  EXPECT_EQ(GetTextColor(dc), kBlack);
  EXPECT_EQ(GetBkMode(dc), OPAQUE);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), GetStockObject(BLACK_PEN));
  POINT org;
  GetViewportOrgEx(dc, &org);
  EXPECT_EQ(org.x, 0);
  SetPixel(dc, 9, 9, kBlack);  // no clip any more
  EXPECT_EQ(GetPixel(dc, 9, 9), kBlack);
  EXPECT_FALSE(RestoreDC(dc, 1));  // nothing left to restore
  DeleteObject(red);
}

TEST(DeviceContexts, ScreenCapabilitiesAndMonochromeMemoryDc) {
  HDC screen = GetDC(nullptr);
  ASSERT_TRUE(screen);
  EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSX), 96);
  EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), 96);
  EXPECT_EQ(GetDeviceCaps(screen, TECHNOLOGY), DT_RASDISPLAY);
  EXPECT_EQ(GetDeviceCaps(screen, BITSPIXEL), 32);
  EXPECT_GT(GetDeviceCaps(screen, HORZRES), 0);
  HDC memory = CreateCompatibleDC(screen);
  EXPECT_EQ(GetDeviceCaps(memory, BITSPIXEL), 1);  // its first bitmap is 1x1 monochrome
  EXPECT_EQ(GetObjectType(memory), DWORD(OBJ_MEMDC));
  EXPECT_EQ(ReleaseDC(nullptr, memory), 0);  // memory DCs are deleted, not released
  DeleteDC(memory);
  EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
  EXPECT_EQ(GetObjectType(screen), 0u);
}

TEST(DeviceContexts, AnisotropicMappingScalesFigures) {
  MemoryCanvas canvas(20, 20);
  HDC dc = canvas.dc();
  EXPECT_EQ(SetMapMode(dc, MM_ANISOTROPIC), MM_TEXT);
  SetWindowExtEx(dc, 100, 100, nullptr);
  SetViewportExtEx(dc, 10, 10, nullptr);
  SelectObject(dc, GetStockObject(BLACK_BRUSH));
  SelectObject(dc, GetStockObject(NULL_PEN));
  Rectangle(dc, 0, 0, 51, 51);  // 0..5 device pixels, less one without a pen
  SetMapMode(dc, MM_TEXT);
  EXPECT_EQ(canvas.Count(kBlack), 16);
  POINT p{30, 40};
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowExtEx(dc, 10, 10, nullptr);
  SetViewportExtEx(dc, 20, 30, nullptr);
  LPtoDP(dc, &p, 1);
  EXPECT_EQ(p.x, 60);
  EXPECT_EQ(p.y, 120);
  DPtoLP(dc, &p, 1);
  EXPECT_EQ(p.x, 30);

  // Isotropic: the larger scale gives way, the y axis may still point up.
  SetMapMode(dc, MM_ISOTROPIC);
  SetWindowExtEx(dc, 100, 100, nullptr);
  SetViewportExtEx(dc, 20, -10, nullptr);
  SIZE ext;
  SetViewportExtEx(dc, 20, -10, &ext);
  EXPECT_EQ(ext.cx, 10);
  EXPECT_EQ(ext.cy, -10);
}

TEST(Capture, MemoryBitmapSavesAsPng) {
  TempDrive drive;
  MemoryCanvas canvas(7, 5);
  SetPixel(canvas.dc(), 1, 1, kBlack);
  const std::string path = drive.Linux("canvas.png");
  EXPECT_TRUE(GdiSaveDcPng(canvas.dc(), path.c_str()));
  std::ifstream in(path, std::ios::binary);
  char header[24] = {};
  in.read(header, sizeof header);
  EXPECT_EQ(std::string(header + 1, 3), "PNG");
  // Width and height are big-endian words of the IHDR chunk.
  EXPECT_EQ(static_cast<unsigned char>(header[19]), 7);
  EXPECT_EQ(static_cast<unsigned char>(header[23]), 5);
  EXPECT_TRUE(GdiSaveBitmapPng(canvas.bitmap(), drive.Linux("bitmap.png").c_str()));
  EXPECT_FALSE(GdiSaveBitmapPng(nullptr, drive.Linux("none.png").c_str()));
  EXPECT_FALSE(GdiSaveWindowPng(reinterpret_cast<HWND>(0x1234), drive.Linux("none.png").c_str()));
}

}  // namespace
