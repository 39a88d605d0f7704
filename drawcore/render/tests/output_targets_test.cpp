// Output targets: the drawing state a target opens with, temporary virtual displays
// that give the view back, and the button-face fix of toolbar bitmaps.
#include "output_targets.h"
#include "render_fixture.h"

namespace {

TEST_F(RenderTest, TargetsOpenWithTheDrawModeAndCloseWithCopyPen) {
  HDC module = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(GetDC(window_), 10, 10);
  SelectObject(module, bitmap);
  host_->ModuleDrawDC = module;
  const struct {
    uint8_t drawMode;
    int raster;
  } cases[] = {{R2_COPYPEN, R2_COPYPEN}, {R2_WHITE, R2_COPYPEN}, {R2_NOT, R2_NOT}};
  for (const auto& c : cases) {
    state().DrawMode = c.drawMode;
    SetBkMode(module, OPAQUE);
    ScreenON();
    EXPECT_EQ(GetROP2(module), c.raster) << int(c.drawMode);
    EXPECT_EQ(GetBkMode(module), TRANSPARENT);
    ScreenOFF();
    EXPECT_EQ(GetROP2(module), R2_COPYPEN);
    EXPECT_EQ(GetObjectType(module), static_cast<DWORD>(OBJ_MEMDC)) << "a module's context is not released";

    SetBkMode(module, OPAQUE);
    EXPECT_EQ(WindowScreenON(module), module);
    EXPECT_EQ(GetROP2(module), c.raster);
    EXPECT_EQ(GetBkMode(module), TRANSPARENT);
  }
  DeleteDC(module);
  DeleteObject(bitmap);
}

TEST_F(RenderTest, ATemporaryDisplayGivesTheViewAndCaptureBitsBack) {
  BaseState& s = state();
  const double view[4] = {1, 2, 3, 4};
  std::memcpy(s.ViewRect, view, sizeof view);
  s.XScale = 0.5;
  s.YScale = 0.25;
  s.YXScaleRatio = 0.5;
  host_->CaptureListBits = 0x1B;

  CloseNewVirtualDisplay(0);  // none active: nothing changes
  EXPECT_EQ(host_->CaptureListBits, 0x1B);

  CreateNewVirtualDisplay();
  EXPECT_EQ(host_->CaptureListBits, 0);
  s.ViewRect[0] = 100;
  s.XScale = s.YScale = s.YXScaleRatio = 9;
  host_->CaptureListBits = 4;
  // A second temporary display still closes back to the drawing window's own values.
  CreateNewVirtualDisplay();
  s.ViewRect[3] = 400;
  CloseNewVirtualDisplay(1);
  EXPECT_EQ(0, std::memcmp(s.ViewRect, view, sizeof view));
  // Packed fields are compared by value.
  EXPECT_EQ(double{s.XScale}, 0.5);
  EXPECT_EQ(double{s.YScale}, 0.25);
  EXPECT_EQ(double{s.YXScaleRatio}, 0.5);
  EXPECT_EQ(host_->CaptureListBits, 0x1B);
  RECT update{};
  EXPECT_TRUE(GetUpdateRect(window_, &update, FALSE));
  EXPECT_EQ(update.right, 100);
  EXPECT_EQ(update.bottom, 80);

  s.ViewRect[0] = 7;
  CloseNewVirtualDisplay(0);
  EXPECT_EQ(double{s.ViewRect[0]}, 7) << "a second close restores nothing";
}

TEST_F(RenderTest, ButtonGreyBecomesTheButtonFaceColour) {
  const COLORREF grey = RGB(212, 208, 200);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateBitmap(4, 3, 1, 32, nullptr);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  const COLORREF pixels[3][4] = {{grey, 0, grey, RGB(212, 208, 201)},
                                 {RGB(1, 2, 3), grey, grey, grey},
                                 {0xFFFFFF, 0xFFFFFF, grey, RGB(200, 208, 212)}};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) SetPixel(dc, x, y, pixels[y][x]);
  SelectObject(dc, previous);

  SetBmpBackColor(window_, bitmap);
  SelectObject(dc, bitmap);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(GetPixel(dc, x, y), pixels[y][x] == grey ? face : pixels[y][x]) << x << "," << y;
  SelectObject(dc, previous);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

}  // namespace
