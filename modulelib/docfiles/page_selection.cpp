// Page selection sets: bit operations that keep the counts and the state in step.
#include "docfiles/page_selection.h"

#include <bit>
#include <cstring>

#include "stores/page_lists.h"

namespace modulekit {

namespace {

// Page indexes beyond the set's 544 bits have no bit to test or set.
bool InSet(int page) { return page >= 0 && page < kSelectionBits; }

// The set is a packed record: its words are changed by name, never through a reference.
void WordSet(PageSelectionSet& set, int page, uint32_t word) { set.bits[page / 32] = word; }
uint32_t Word(const PageSelectionSet& set, int page) { return set.bits[page / 32]; }

uint32_t Mask(int page) { return 1u << (page % 32); }

}  // namespace

uint8_t PageSelectionStateOf(int32_t pageCount, int32_t selectedCount) {
  if (pageCount <= 0) return kSelectionNoPages;
  if (selectedCount == pageCount) return kSelectionAll;
  return selectedCount > 0 ? kSelectionSome : kSelectionNone;
}

bool IsPageSelected(int page, const PageSelectionSet& set) {
  if (!InSet(page)) return false;
  return (set.bits[page / 32] & Mask(page)) != 0;
}

int IsPageSelectedOrAll(int page, const PageSelectionSet& set) {
  if (set.state == kSelectionAll) return 1;
  if (set.state == kSelectionNone) return 0;
  return IsPageSelected(page, set) ? 1 : 0;
}

void SetPageSelected(int page, bool on, PageSelectionSet& set) {
  if (InSet(page)) {
    if (on)
      WordSet(set, page, Word(set, page) | Mask(page));
    else
      WordSet(set, page, Word(set, page) & ~Mask(page));
  }
  PageSelectionRecount(set);
  set.changed = 1;
}

void PageSelectionRecount(PageSelectionSet& set) {
  set.selectedCount = 0;
  if (set.pageCount <= 0) {
    set.state = kSelectionNoPages;
    return;
  }
  const int limit = set.pageCount < kSelectionBits ? +set.pageCount : kSelectionBits;
  int32_t count = 0;
  for (int word = 0; word * 32 < limit; ++word) {
    uint32_t bits = set.bits[word];
    const int left = limit - word * 32;
    if (left < 32) bits &= (1u << left) - 1;
    count += std::popcount(bits);
  }
  set.selectedCount = count;
  set.state = PageSelectionStateOf(set.pageCount, count);
}

void PageSelectionSetAll(int state, PageSelectionSet& set) {
  if (state == kSelectionNone) std::memset(set.bits, 0, sizeof set.bits);
  if (state == kSelectionAll) std::memset(set.bits, 0xFF, sizeof set.bits);
  set.state = static_cast<uint8_t>(state);
  set.selectedCount = state == kSelectionAll ? set.pageCount : 0;
  if (set.pageCount < 1) set.state = kSelectionNoPages;
  set.changed = 1;
}

void PageSelectionInvert(PageSelectionSet& set) {
  const int limit = set.pageCount < kSelectionBits ? +set.pageCount : kSelectionBits;
  for (int page = 0; page < limit; ++page) WordSet(set, page, Word(set, page) ^ Mask(page));
  PageSelectionRecount(set);
  set.changed = 1;
}

void PageSelectionResize(PageSelectionSet& set, int pageCount) {
  if (set.pageCount == pageCount) return;
  // An all-selected set stays all-selected, the new pages with it.
  if (set.state == kSelectionAll) PageSelectionSetAll(kSelectionAll, set);
  set.pageCount = pageCount;
  PageSelectionRecount(set);
  set.changed = 1;
}

void SelectDifferencePages(PageSelectionSet& set) {
  const int limit = set.pageCount < kPageMaximum ? +set.pageCount : kPageMaximum;
  for (int page = 0; page < limit; ++page)
    if (PageDifferenceFlagsOf(page) != 0 && !IsPageSelected(page, set)) SetPageSelected(page, true, set);
  PageSelectionRecount(set);
}

void PageSelectionSummaryAdd(PageSelectionSummary& summary, int32_t pageCount, int32_t selectedCount) {
  summary.pageCount += pageCount;
  summary.selectedCount += selectedCount;
  summary.state = PageSelectionStateOf(summary.pageCount, summary.selectedCount);
}

int32_t PageDifferenceFlagsOr(int pageCount) {
  if (pageCount < 1) return 0;
  PageTitlesLoad();
  const int limit = pageCount < kPageMaximum ? pageCount : kPageMaximum;
  int32_t flags = 0;
  for (int page = 0; page < limit; ++page) flags |= PageDifferenceFlagsOf(page);
  return flags;
}

uint32_t PageDifferenceRowColour(int32_t flags, uint32_t window) {
  if (flags & 0x5) return 0x00DCDCFF;   // light red
  if (flags & 0xA) return 0x00DCFFDC;   // light green
  if (flags < 16) return window;
  return 0x00A8FFFF;                    // light yellow
}

}  // namespace modulekit
