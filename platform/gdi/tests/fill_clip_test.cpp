// Filling a rectangle under a clip region made of several rectangles: only the parts
// inside the region are painted, also where a piece of the region lies beside the area.
#include "gdi_fixture.h"

namespace {

TEST(FillClip, PiecesOfTheRegionBesideTheAreaPaintNothing) {
  MemoryCanvas canvas(60, 20);
  HRGN left = CreateRectRgn(0, 0, 10, 20);
  HRGN right = CreateRectRgn(50, 0, 60, 20);
  HRGN both = CreateRectRgn(0, 0, 0, 0);
  CombineRgn(both, left, right, RGN_OR);
  SelectClipRgn(canvas.dc(), both);
  HBRUSH black = CreateSolidBrush(0);
  const RECT middle{20, 2, 40, 18};
  EXPECT_TRUE(FillRect(canvas.dc(), &middle, black));
  const RECT across{5, 2, 55, 18};
  EXPECT_TRUE(FrameRect(canvas.dc(), &across, black));
  SelectClipRgn(canvas.dc(), nullptr);
  EXPECT_EQ(GetPixel(canvas.dc(), 30, 10), 0xFFFFFFu);
  EXPECT_EQ(GetPixel(canvas.dc(), 5, 10), 0u);     // the frame's left side, inside
  EXPECT_EQ(GetPixel(canvas.dc(), 54, 10), 0u);
  EXPECT_EQ(GetPixel(canvas.dc(), 30, 2), 0xFFFFFFu);  // its top, outside the region
  DeleteObject(black);
  DeleteObject(both);
  DeleteObject(right);
  DeleteObject(left);
}

// Fills of whole rows (one run over the surface) and of parts of rows, in colours of
// equal and of differing bytes: every pixel inside takes the colour, none beside it.
TEST(FillClip, FilledPixelsAreTheBrushColourAndNoneBesideThem) {
  MemoryCanvas canvas(70, 30);
  const COLORREF colours[] = {0x000000, 0xFFFFFF, 0x101010, 0x563412, 0x0000FF};
  for (COLORREF whole : colours) {
    for (COLORREF part : colours) {
      HBRUSH a = CreateSolidBrush(whole), b = CreateSolidBrush(part);
      const RECT all{0, 0, 70, 30}, inner{3, 5, 41, 17};
      EXPECT_TRUE(FillRect(canvas.dc(), &all, a));
      EXPECT_TRUE(FillRect(canvas.dc(), &inner, b));
      int wrong = 0;
      for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 70; ++x) {
          const bool in = x >= 3 && x < 41 && y >= 5 && y < 17;
          if (GetPixel(canvas.dc(), x, y) != (in ? part : whole)) ++wrong;
        }
      EXPECT_EQ(wrong, 0) << std::hex << whole << " " << part;
      DeleteObject(a);
      DeleteObject(b);
    }
  }
}

}  // namespace
