// The row of page tabs of the page tool as numbers: each tab's width and place, which
// tabs are drawn, how far the row is scrolled, the scroll buttons and the hit test. The
// window around it (page_tool.cpp) measures the labels and draws.
#pragma once

#include <cstdint>

namespace volmark {

constexpr int32_t kPageToolTabs = 2048;
// The strip's margins inside the window: the project pages button and two scroll
// buttons at the left, two at the right.
constexpr int32_t kStripLeft = 51;
constexpr int32_t kStripRightMargin = 35;
constexpr int32_t kStripHeight = 17;

// Scroll buttons: back one visible width, forward one, back one tab, forward one tab.
constexpr int32_t kPageDown = 256;
constexpr int32_t kPageUp = 257;
constexpr int32_t kTabForward = 258;
constexpr int32_t kTabBack = 259;

struct PageStrip {
  int32_t count = -2;       // -1 no plan kind, 0 no page, -2 nothing shown yet
  int32_t current = 0;      // 1-based
  int32_t offset = 0;       // added to a tab's index for its number
  int32_t margin = 18;      // added to each label's text width
  int32_t first = 0, last = -1;
  int32_t scroll = 0;       // 0 or negative
  int32_t width = 0;        // of the strip: the window width less both margins
  int32_t tabs = 0;         // tabs laid out (count, at most kPageToolTabs)
  int32_t widths[kPageToolTabs] = {};
  int32_t positions[kPageToolTabs] = {};

  int32_t Visible() const { return width - 32; }
  int32_t RightEnd(int32_t i) const { return positions[i] + widths[i]; }
};

// The label margin of a count of pages.
int32_t PageStripMargin(int32_t count);
// Widths from the labels' text widths (text width of tab i from `measure`) plus the
// margin, positions as the sums before each tab.
void PageStripLayout(PageStrip& s, int32_t (*measure)(int32_t index, void* context), void* context);
// Scrolls so that the current page (1-based, at most the count) is in sight.
void PageStripScrollTo(PageStrip& s, int32_t current);
// One scroll button; false when it cannot scroll (the caller beeps).
bool PageStripScroll(PageStrip& s, int32_t button);
// The scroll buttons' states: back enabled, forward enabled.
bool PageStripBackEnabled(const PageStrip& s);
bool PageStripForwardEnabled(const PageStrip& s);
// The page under x (window coordinates): -1 without pages, 0 outside the strip or
// between tabs, else the 1-based page.
int32_t PageStripHitTest(const PageStrip& s, int32_t x, int32_t y);
// The left edge of tab i in window coordinates.
inline int32_t PageStripTabX(const PageStrip& s, int32_t i) { return s.positions[i] + s.scroll + kStripLeft + 16; }

}  // namespace volmark
