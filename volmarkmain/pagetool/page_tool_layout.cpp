// The page tabs' places, scrolling and hit test.
#include "page_tool_layout.h"

#include <algorithm>

namespace volmark {
namespace {

// The last tab drawn: every tab whose left edge lies at most one visible width beyond the
// right edge of the first drawn tab (the strip clips the one that sticks out).
void LastUpdate(PageStrip& s) {
  // A last of -1 with no tabs makes loops from first to last run zero times and LastTabShown
  // answer true.
  if (s.tabs <= 0) {
    s.last = -1;
    return;
  }
  // Both sides are row coordinates, so scroll plays no part. With a first tab from 0 to 50 and 200
  // visible, the limit is 250.
  const int32_t limit = s.RightEnd(s.first) + s.Visible();
  int32_t i = s.first;
  while (i + 1 < s.tabs && s.positions[i + 1] <= limit) ++i;
  s.last = i;
}

// The last tab's right end at the right of the visible width.
void AlignEnd(PageStrip& s) {
  const int32_t end = s.RightEnd(s.tabs - 1);
  // Callers come here only when the row is at least as long as the visible width, which keeps
  // scroll at 0 or below. A row of 1000 with 300 visible gives -700.
  s.scroll = s.Visible() - end;
  int32_t j = 0;
  while (j < s.tabs && s.positions[j] < end - s.Visible()) ++j;
  // The loop stops at the first tab starting at or after the left edge, so the one before it may
  // still reach into view.
  s.first = j > 0 ? j - 1 : 0;
  s.last = s.tabs - 1;
}

bool LastTabShown(const PageStrip& s) {
  return s.last < 0 || s.RightEnd(s.last) + s.scroll < s.width - 16;
}

}  // namespace

int32_t PageStripMargin(int32_t count) {
  if (count >= 50) return 12;
  if (count >= 25) return 16;
  return 18;
}

void PageStripLayout(PageStrip& s, int32_t (*measure)(int32_t index, void* context), void* context) {
  s.margin = PageStripMargin(s.count);
  // The arrays hold kPageToolTabs entries, and the negative counts become zero tabs.
  s.tabs = std::clamp(s.count, 0, kPageToolTabs);
  int32_t x = 0;
  for (int32_t i = 0; i < s.tabs; ++i) {
    s.widths[i] = measure(i, context) + s.margin;
    // Stored before x grows: widths 40, 50, 30 give positions 0, 40, 90.
    s.positions[i] = x;
    x += s.widths[i];
  }
}

void PageStripScrollTo(PageStrip& s, int32_t current) {
  s.current = std::min(current, s.count);
  s.first = 0;
  s.last = s.tabs - 1;
  s.scroll = 0;
  if (s.tabs <= 0 || s.RightEnd(s.tabs - 1) < s.Visible()) return;
  const int32_t half = s.Visible() / 2;
  const int32_t tab = std::clamp(s.current - 1, 0, s.tabs - 1);
  const int32_t halfTab = s.widths[tab] / 2;
  // A tab whose centre lies in the left half needs no scrolling; near the row's end the strip is
  // aligned right instead, and between the two the tab is centred.
  if (s.positions[tab] + halfTab < half) {
    LastUpdate(s);
    return;
  }
  if (s.positions[tab] >= s.positions[s.tabs - 1] - half) {
    AlignEnd(s);
    return;
  }
  // With 300 visible, a tab at 500 of width 60 gives 150 - 500 - 30 = -380, which puts its centre
  // at 150.
  s.scroll = half - s.positions[tab] - halfTab;
  s.first = 0;
  while (s.first + 1 < s.tabs && s.RightEnd(s.first) + s.scroll <= 0) ++s.first;
  s.last = s.first;
  while (s.last + 1 < s.tabs && s.positions[s.last + 1] + s.scroll < s.Visible()) ++s.last;
}

bool PageStripScroll(PageStrip& s, int32_t button) {
  if (s.tabs <= 0) return false;
  const int32_t visible = s.Visible();
  switch (button) {
    case kTabBack:
      if (s.scroll >= 0 || s.first <= 0) return false;
      --s.first;
      // Tab 0 always means scroll 0, which drops the remainder left by a centred or right-aligned
      // row.
      s.scroll = s.first == 0 ? 0 : s.scroll + s.widths[s.first];
      break;
    case kTabForward:
      if (LastTabShown(s) || s.first + 1 >= s.tabs) return false;
      s.scroll -= s.widths[s.first];
      ++s.first;
      break;
    case kPageDown: {
      if (s.scroll >= 0) return false;
      int32_t moved = 0;
      // At least one tab, even one wider than the strip.
      do {
        --s.first;
        moved += s.widths[s.first];
      } while (s.first > 0 && moved + s.widths[s.first - 1] <= visible);
      s.scroll = s.first == 0 ? 0 : s.scroll + moved;
      break;
    }
    case kPageUp: {
      if (LastTabShown(s) || s.first + 1 >= s.tabs) return false;
      int32_t moved = 0;
      do {
        moved += s.widths[s.first];
        ++s.first;
      } while (s.first + 1 < s.tabs && moved + s.widths[s.first] <= visible);
      s.scroll -= moved;
      // Once the rest of the row fits, it is aligned right so that no gap opens after the last
      // tab. AlignEnd sets last itself, so LastUpdate is skipped.
      if (s.RightEnd(s.tabs - 1) - s.positions[s.first] <= visible) {
        AlignEnd(s);
        return true;
      }
      break;
    }
    default:
      return false;
  }
  LastUpdate(s);
  return true;
}

bool PageStripBackEnabled(const PageStrip& s) { return s.scroll < 0; }

bool PageStripForwardEnabled(const PageStrip& s) {
  return s.last >= 0 && s.RightEnd(s.last) + s.scroll >= s.width - 16;
}

int32_t PageStripHitTest(const PageStrip& s, int32_t x, int32_t y) {
  if (s.count <= 0) return -1;
  if (x < kStripLeft || x >= kStripLeft + s.width || y < 0 || y >= kStripHeight) return 0;
  // The inverse of PageStripTabX: x 167 with scroll -100 gives row position 200. An edge shared by
  // two tabs belongs to the left one, which is tested first.
  const int32_t at = x - s.scroll - kStripLeft - 16;
  for (int32_t i = std::max(s.first, 0); i <= s.last && i < s.tabs; ++i)
    if (s.positions[i] <= at && at <= s.RightEnd(i)) return i + 1;
  return 0;
}

}  // namespace volmark
