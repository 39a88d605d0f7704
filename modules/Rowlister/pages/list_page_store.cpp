// The list pages' counts, titles and files.
#include "pages/list_page_store.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "frame/segbase_guard.h"
#include "pages/list_unit.h"
#include "plandata/plan_data.h"
#include "segbase.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/project_services.h"
#include "stores/project_state.h"

using namespace modulekit;

namespace {

constexpr int kGroups = 6;

int Group() { return CurrentFieldState().subNumber; }
bool GroupValid() { return Group() >= 1 && Group() <= kGroups; }

// The counts of the group as the module library's page list holds them for its callers
// (the page tool, the menu states): one kind, numbered from 1.
void CountSet(int count) {
  PageListState& list = PageList();
  list.kindIndex = 0;
  list.counts[0] = static_cast<int16_t>(count);
  list.currentCount = count;
  list.firstPage = 0;
  list.total = count;
  list.freeCount = kListPageLast - count;
}

bool UnitReadable() { return ListUnit().pageDataUnit == kListUnit && GroupValid(); }

}  // namespace

int ListPageCount() { return PageList().currentCount; }
int ListPageOffset() { return PageList().firstPage; }

void rowlister::PageStoreSelect() {
  PageStoreSelector& s = CurrentPageStoreSelector();
  s.unit = UnitReadable() ? kListUnit : -1;
  s.level = 1;
  s.element = Group();
  s.planDataSegment = kListPlanDataSegment;
  s.countSegment = kListCountSegment;
  s.titleLengthSegment = kListTitleLengthSegment;
  s.titleSegment = kListTitleSegment;
  s.titleIndexSegment = kListMarkerSegment;
  s.pageLast = kListPageLast;
  PlanData().address = PlanDataAddress{s.unit > 0 ? s.unit : 0, s.element, s.level, s.planDataSegment};
}

void rowlister::PageCountsLoad() {
  PageListState& list = PageList();
  std::memset(list.counts, 0, sizeof list.counts);
  list.countsDamaged = false;
  int count = 0;
  if (UnitReadable()) {
    int16_t stored[kPageKinds] = {};
    int read = 0;
    if (DataBaseSegmensRead(kListUnit, 1, Group(), kListCountSegment, stored, sizeof stored, &read) == 0 && read >= 2) {
      list.countsDamaged = stored[0] < 0 || stored[0] > kListPageLast;
      count = std::clamp<int>(stored[0], 0, kListPageLast);
    }
  }
  CountSet(count);
}

int rowlister::PageCountsSave() {
  const int count = PageList().currentCount;
  CountSet(count);
  if (!UnitReadable() || !FieldUnit().fieldWritable) return 1;
  SegbaseGuard sequence;
  int16_t stored[kPageKinds] = {static_cast<int16_t>(count)};
  if (DataBaseSegmensWrite(kListUnit, 1, Group(), kListCountSegment, stored, sizeof stored) != 0) return 1;
  // The count lies in the list unit, which is the one made whole on disk.
  StoreUnitWritten(kListUnit);
  return 0;
}

bool rowlister::PageFileNameMake(int page, std::string* folder, std::string* name) {
  const int kind = CurrentFieldState().pageKind;
  *folder = ListFolder(ListUnit().dataFolder) + "\\";
  name->clear();
  if (kind < 1 || kind > 20) return false;
  char file[64];
  std::snprintf(file, sizeof file, "AdatLista_%i_%i.Grf", Group(), page);
  *name = file;
  return true;
}
