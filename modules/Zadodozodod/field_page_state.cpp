// The page-state bits of the open field.
#include "field_page_state.h"

#include "docfiles/plan_kinds.h"
#include "manager_state.h"
#include "stores/page_lists.h"
#include "stores/places.h"

namespace {

constexpr int32_t kAllBits = 15;
constexpr int kCommonPart = 255;

// The bits of the pages of the plan kind the selector has just made current.
int32_t PageStateWordsOr() {
  PageCountsLoad();
  const int count = PageList().currentCount;
  if (count <= 0) return 0;
  PageTitlesLoad();
  int32_t bits = 0;
  for (int page = 0; page < count && page < kPageMaximum; ++page) bits |= PageDifferenceFlagsOf(page) & kAllBits;
  return bits;
}

}  // namespace

int32_t FieldPageStateScan() {
  int32_t bits = 0;
  if (CurrentField() != kCommonPart) {
    for (int kind = 1; kind <= 4 && bits != kAllBits; ++kind) {
      SelectCircuitPlanPages(kind);
      bits |= PageStateWordsOr();
    }
    if (bits != kAllBits && PlacesRead(0, 0) == 2) {
      PlaceOrderIndexBuild();
      for (int place = 1; place <= Places().count && bits != kAllBits; ++place) {
        if (SelectLayoutPlanPages(place) != 0) bits |= PageStateWordsOr();
        if (bits != kAllBits && SelectFittingPlanPages(place) != 0) bits |= PageStateWordsOr();
      }
    }
  }
  void (*const others[])() = {SelectSingleLinePlanPages, SelectCablePlanPages, SelectMaterialListPlanPages,
                              SelectPlanRegisterPages};
  for (auto select : others) {
    if (bits == kAllBits) break;
    select();
    bits |= PageStateWordsOr();
  }
  return bits;
}
