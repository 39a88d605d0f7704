// The state column of the redirection lists: a line with a state icon shows the icon of
// its place in the strip at its start, the text after it; a line without one starts at
// the cell's edge.
#include "blocks/block_list_dialogs.h"

#include <gtest/gtest.h>

#include "win32_gdi.h"
#include "win32_user.h"

namespace {

using namespace circuit;

TEST(BlockListStateLines, AnIconIsTakenByItsPlaceInTheStrip) {
  HDC screen = GetDC(nullptr);
  // A strip of six 16 x 16 icons, icon k filled with its own colour.
  HDC stripDc = CreateCompatibleDC(screen);
  HBITMAP strip = CreateCompatibleBitmap(screen, 6 * 16, 16);
  HGDIOBJ keptStrip = SelectObject(stripDc, strip);
  const COLORREF colours[6] = {RGB(10, 0, 0), RGB(20, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200), RGB(200, 0, 200),
                               RGB(200, 200, 0)};
  for (int k = 0; k < 6; ++k) {
    RECT icon{16 * k, 0, 16 * k + 16, 16};
    HBRUSH brush = CreateSolidBrush(colours[k]);
    FillRect(stripDc, &icon, brush);
    DeleteObject(brush);
  }
  SelectObject(stripDc, keptStrip);
  DeleteDC(stripDc);

  HDC dc = CreateCompatibleDC(screen);
  HBITMAP canvas = CreateCompatibleBitmap(screen, 120, 42);
  HGDIOBJ kept = SelectObject(dc, canvas);
  RECT all{0, 0, 120, 42};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  // Three lines of 14 pixels fill the cell from its top.
  BlockListCellLines(dc, all, {{"", -1}, {"", 3}, {"", 5}}, strip);
  EXPECT_EQ(GetPixel(dc, 8, 7), RGB(255, 255, 255)) << "no icon on the first line";
  EXPECT_EQ(GetPixel(dc, 8, 14 + 7), colours[3]);
  EXPECT_EQ(GetPixel(dc, 8, 28 + 7), colours[5]);
  EXPECT_EQ(GetPixel(dc, 30, 14 + 7), RGB(255, 255, 255)) << "the icon is a line high";
  // A place beyond the strip draws nothing.
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  BlockListCellLines(dc, all, {{"", 6}}, strip);
  EXPECT_EQ(GetPixel(dc, 8, 14 + 7), RGB(255, 255, 255));

  SelectObject(dc, kept);
  DeleteObject(canvas);
  DeleteDC(dc);
  DeleteObject(strip);
  ReleaseDC(nullptr, screen);
}

}  // namespace
