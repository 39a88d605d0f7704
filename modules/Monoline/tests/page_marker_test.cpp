// The page marker's view: a symbol inside the view leaves it as it is, one across or
// outside its edge widens it to hold the symbol with a margin, whichever way round the
// view's corners are given.
#include "pages/page_marker.h"
#include "base/variants.h"

#include <gtest/gtest.h>

namespace {

struct ViewCase {
  const char* what;
  double view[4];
  double box[4];   // the symbol's frame: left, bottom, right, top
  bool widened;
  double expected[4];
};

TEST(SingleLineMarkerTest, TheViewIsWidenedOnlyToHoldTheSymbol) {
  const ViewCase cases[] = {
      {"inside", {0, 0, 400, 300}, {100, 100, 120, 130}, false, {0, 0, 400, 300}},
      {"on the edge", {0, 0, 400, 300}, {0, 0, 400, 300}, false, {0, 0, 400, 300}},
      {"across the right edge", {0, 0, 400, 300}, {390, 100, 430, 120}, true, {0, 0, 434, 300}},
      {"below the view", {0, 0, 400, 300}, {100, -50, 110, -20}, true, {0, -53, 400, 300}},
      {"corners given the other way round", {400, 300, 0, 0}, {-30, 10, -10, 20}, true, {-32, 0, 400, 300}},
      {"a point-sized symbol gets a margin of 1", {0, 0, 400, 300}, {500, 10, 500, 10}, true, {0, 0, 501, 300}},
  };
  for (const ViewCase& c : cases) {
    const double corners[8] = {c.box[0], c.box[1], c.box[2], c.box[1], c.box[2], c.box[3], c.box[0], c.box[3]};
    double out[4] = {};
    EXPECT_EQ(SingleLineMarkerViewWidened(c.view, corners, out), c.widened) << c.what;
    if (!c.widened) {
      for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(out[i], c.view[i]) << c.what << " " << i;
      continue;
    }
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(out[i], c.expected[i]) << c.what << " " << i;
  }
}

// A device with no symbol on a page is not shown: a beep, and no marker stays set.
TEST(SingleLineMarkerTest, ADeviceWithoutAPlacedSymbolLeavesNoMarker) {
  SingleLineMarker().on = 1;
  SingleLineMarker().page = 3;
  SingleLineEdit() = SingleLineEditState{};
  SingleLineEdit().device = 7;
  SingleLineEdit().page = 0;
  EXPECT_EQ(SingleLineDeviceShowOnPage(), 0);
  EXPECT_EQ(SingleLineMarker().on, 0);
  EXPECT_EQ(SingleLineMarker().page, 0);
}

}  // namespace
