// The palette's cell frame: raised with a white top and left edge and a grey bottom and
// right edge, pressed in dark red with the white inner line; a pressed button's picture
// sinks three pixels right and down.
#include "terminals/palette_buttons.h"

#include <gtest/gtest.h>

namespace {

class PaletteFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    screen_ = GetDC(nullptr);
    dc_ = CreateCompatibleDC(screen_);
    bitmap_ = CreateCompatibleBitmap(screen_, 60, 60);
    old_ = SelectObject(dc_, bitmap_);
    RECT all = {0, 0, 60, 60};
    FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    PaletteButtons() = PaletteButtonState{};
    PaletteButtons().cells[2].rect = RECT{5, 5, 55, 55};
  }
  void TearDown() override {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
    ReleaseDC(nullptr, screen_);
  }
  HDC screen_ = nullptr, dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

TEST_F(PaletteFrame, RaisedAndPressedEdges) {
  PaletteCellFrameDraw(dc_, 2, 1);
  EXPECT_EQ(GetPixel(dc_, 5, 30), RGB(255, 255, 255)) << "left edge";
  EXPECT_EQ(GetPixel(dc_, 30, 5), RGB(255, 255, 255)) << "top edge";
  EXPECT_EQ(GetPixel(dc_, 54, 30), RGB(168, 168, 168)) << "right edge";
  EXPECT_EQ(GetPixel(dc_, 30, 54), RGB(168, 168, 168)) << "bottom edge";
  EXPECT_EQ(GetPixel(dc_, 30, 30), GetPixel(dc_, 0, 0)) << "the inside is left alone";
  PaletteCellFrameDraw(dc_, 2, 0);
  EXPECT_EQ(GetPixel(dc_, 5, 30), RGB(140, 16, 16));
  EXPECT_EQ(GetPixel(dc_, 54, 30), RGB(168, 0, 0));
  EXPECT_EQ(GetPixel(dc_, 11, 30), RGB(255, 255, 255)) << "the inner line";
  PaletteCellFrameDraw(dc_, 40, 1);  // no such cell: nothing
}

TEST_F(PaletteFrame, APressedPictureSinksIntoItsCell) {
  HWND window = CreateWindowExA(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 60, 60, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  HDC dc = GetDC(window);
  RECT all = {0, 0, 60, 60};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SetPixel(dc, 20, 20, RGB(0, 0, 255));
  ReleaseDC(window, dc);
  PaletteButtonPress(window, 31002, 2);
  dc = GetDC(window);
  EXPECT_EQ(GetPixel(dc, 23, 23), RGB(255, 255, 255)) << "not pressed: nothing moves";
  ReleaseDC(window, dc);
  PaletteButtons().cells[2].pressed = 1;
  PaletteButtons().cells[2].restore = 1;
  PaletteButtonPress(window, 31002, 2);
  dc = GetDC(window);
  EXPECT_EQ(GetPixel(dc, 23, 23), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(dc, 5, 30), RGB(140, 16, 16)) << "and gets the pressed frame";
  ReleaseDC(window, dc);
  EXPECT_EQ(PaletteButtons().cells[2].restore, 0);
  DestroyWindow(window);
}

}  // namespace
