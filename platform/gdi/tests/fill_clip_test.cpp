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

}  // namespace
