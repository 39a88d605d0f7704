// The page-state bits of the open field.
#include "base/field_page_state.h"

#include "docfiles/plan_kinds.h"
#include "base/manager_state.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_records.h"
#include "stores/project_state.h"

using namespace modulekit;

namespace {

constexpr int32_t kAllBits = 15;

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

// What the scan's plan kind selections change: the field state's plan kind and plan, the
// page store selector, the place selection and the page list's counts; put back after.
class SelectionKept {
 public:
  SelectionKept()
      : state_(CurrentFieldState()), selector_(CurrentPageStoreSelector()), place_(CurrentPlace()), list_(PageList()) {}
  ~SelectionKept() {
    CurrentFieldState() = state_;
    CurrentPageStoreSelector() = selector_;
    CurrentPlace() = place_;
    PageList() = list_;
  }

 private:
  FieldStateRecord state_;
  PageStoreSelector selector_;
  CurrentPlaceSelection place_;
  PageListState list_;
};

int32_t FieldPageStateScan() {
  const SelectionKept kept;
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
