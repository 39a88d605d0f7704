// The user's choice of pages of one plan kind, stored unchanged in the selected-pages
// file, its sums over several kinds or fields, and the difference words that offer the
// changed pages for selection.
#pragma once

#include <cstddef>
#include <cstdint>

namespace modulekit {

constexpr int kSelectionWords = 17;
constexpr int kSelectionBits = kSelectionWords * 32;

enum PageSelectionState : uint8_t {
  kSelectionNoPages = 0,
  kSelectionNone = 1,
  kSelectionSome = 2,
  kSelectionAll = 3,
};

#pragma pack(push, 1)
struct [[gnu::packed]] PageSelectionSet {
  uint8_t changed;                    // 1 when modified since loaded
  uint8_t state;                      // PageSelectionState
  int32_t pageCount;
  int32_t selectedCount;
  uint32_t bits[kSelectionWords];     // bit i = page index i, least significant first
};
static_assert(sizeof(PageSelectionSet) == 78);
static_assert(offsetof(PageSelectionSet, changed) == 0);
static_assert(offsetof(PageSelectionSet, state) == 1);
static_assert(offsetof(PageSelectionSet, pageCount) == 2);
static_assert(offsetof(PageSelectionSet, selectedCount) == 6);
static_assert(offsetof(PageSelectionSet, bits) == 10);

struct [[gnu::packed]] PageSelectionSummary {
  uint8_t state;
  int32_t pageCount;
  int32_t selectedCount;
};
static_assert(sizeof(PageSelectionSummary) == 9);
static_assert(offsetof(PageSelectionSummary, pageCount) == 1);
static_assert(offsetof(PageSelectionSummary, selectedCount) == 5);
#pragma pack(pop)

// The state that belongs to a page count and a selected count.
uint8_t PageSelectionStateOf(int32_t pageCount, int32_t selectedCount);

bool IsPageSelected(int page, const PageSelectionSet& set);
int IsPageSelectedOrAll(int page, const PageSelectionSet& set);
void SetPageSelected(int page, bool on, PageSelectionSet& set);
void PageSelectionRecount(PageSelectionSet& set);
void PageSelectionSetAll(int state, PageSelectionSet& set);
void PageSelectionInvert(PageSelectionSet& set);
void PageSelectionResize(PageSelectionSet& set, int pageCount);
// Adds the pages whose difference words (loaded for the same kind just before) are set.
void SelectDifferencePages(PageSelectionSet& set);

// Adds a selection (or another summary) to a summary and derives its state.
void PageSelectionSummaryAdd(PageSelectionSummary& summary, int32_t pageCount, int32_t selectedCount);

// The OR of the difference words of the current kind's first pages (loads them).
int32_t PageDifferenceFlagsOr(int pageCount);

// Row colours of the selection dialogs (COLORREF 0x00BBGGRR); a selected row is drawn
// white on dark blue whatever its flags. `window` is the window colour.
uint32_t PageDifferenceRowColour(int32_t flags, uint32_t window);
constexpr uint32_t kSelectedRowBackground = 0x007F0000;
constexpr uint32_t kSelectedRowText = 0x00FFFFFF;

}  // namespace modulekit
