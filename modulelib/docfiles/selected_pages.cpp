// Selected-pages file: per-field page selections kept between uses of the module.
#include "docfiles/selected_pages.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "docfiles/plan_kinds.h"
#include "plandata/technical_plan_database.h"
#include "segbase.h"
#include "docfiles/unit_helpers.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_state.h"
#include "stores/unit_compress.h"
#include "win32.h"

namespace modulekit {

namespace {

constexpr int kUpgradeUnit = 11;
constexpr int kWorkBlock = 2 * 1024 * 1024;
const char kName[] = "Field plans Selected for TarvoCAD VOLMARK V8.4";
const char kOldName[] = "Field plans Selected for TarvoCAD VOLMARK V6.0";

struct FieldKind {
  PageSelectionSet SelectedPagesState::*set;
  void (*select)();
  int segment;
};
const FieldKind kFieldKinds[] = {{&SelectedPagesState::singleLine, SelectSingleLinePlanPages, 6},
                                 {&SelectedPagesState::planRegister, SelectPlanRegisterPages, 7},
                                 {&SelectedPagesState::cablePlan, SelectCablePlanPages, 8},
                                 {&SelectedPagesState::materialList, SelectMaterialListPlanPages, 9}};

int PlaceCount() {
  const int count = std::min<int>(Places().count, static_cast<int>(Places().records.size()));
  return std::min(count, kSelectionPlaces);
}

void Read(int level, int element, int segment, PageSelectionSet& set) {
  int read = 0;
  PageSelectionSet stored{};
  if (DataBaseSegmensRead(kSelectedPagesUnit, level, element, segment, &stored, sizeof stored, &read) == 0 &&
      read == static_cast<int>(sizeof stored))
    set = stored;
  set.changed = 0;
}

bool Write(int level, int element, int segment, const PageSelectionSet& set) {
  return DataBaseSegmensWrite(kSelectedPagesUnit, level, element, segment, &set, sizeof set) == 0;
}

void Normalise(PageSelectionSet& set) {
  const uint8_t changed = set.changed;
  PageSelectionSetAll(set.state, set);
  PageSelectionRecount(set);
  set.changed = changed;
}

void Sum(PageSelectionSummary& sum, const PageSelectionSet* sets, int count) {
  sum = PageSelectionSummary{};
  for (int i = 0; i < count; ++i) PageSelectionSummaryAdd(sum, sets[i].pageCount, sets[i].selectedCount);
}

void GeneralIndexRead() {
  SelectedPagesState& s = SelectedPages();
  SelectGeneralPlanPages(1);
  ReadTechnicalPlanIndex(0);
  const TechnicalPlanState& plans = TechnicalPlans();
  s.generalCount = std::clamp<int>(plans.count, 0, kSelectionGeneralPlans);
  std::memcpy(s.generalNumbers, plans.numbers, sizeof(int16_t) * static_cast<size_t>(s.generalCount));
}

bool AnyChanged() {
  const SelectedPagesState& s = SelectedPages();
  for (const PageSelectionSet& set : s.circuit)
    if (set.changed) return true;
  for (const FieldKind& kind : kFieldKinds)
    if ((s.*kind.set).changed) return true;
  for (int j = 0; j < s.generalCount; ++j)
    if (s.general[j].changed) return true;
  for (int p = 1; p <= PlaceCount(); ++p)
    if (SelectionPlaceInUse(p) && (s.layout[p - 1].changed || s.fitting[p - 1].changed)) return true;
  return false;
}

int32_t DifferenceOr(void (*select)(), const PageSelectionSet& set) {
  select();
  return PageDifferenceFlagsOr(set.pageCount);
}

}  // namespace

SelectedPagesState& SelectedPages() {
  static std::unique_ptr<SelectedPagesState> state(new SelectedPagesState);
  return *state;
}

bool SelectionPlaceInUse(int place) {
  if (place < 1 || place > PlaceCount()) return false;
  const PlaceRecord& record = Places().records[static_cast<size_t>(place - 1)];
  return record.order > 0 && record.planned != 0;
}

void SelectedPagesPath(const char* ending, char* out) {
  if (FieldUnit().fieldWritable) {
    FieldFilePathMake("Selected", ending, out);
    return;
  }
  // A field that may not be written keeps its choice in the installation's work folder.
  const std::string folder = ProjectTempFolder();
  const std::string tmp = folder.substr(0, folder.rfind('\\'));
  CreateDirectoryA(tmp.c_str(), nullptr);
  CreateDirectoryA(folder.c_str(), nullptr);
  char number[16];
  std::snprintf(number, sizeof number, "%3i", SelectedPages().fieldIndex + 1);
  for (int i = 0; i < 2; ++i)
    if (number[i] == ' ') number[i] = '_';
  std::snprintf(out, kFieldPathSize, "%s\\Selected%s%s", folder.c_str(), number, ending);
}

int SelectedPagesOpen(bool create) {
  SelectedPagesState& s = SelectedPages();
  s.open = 0;
  s.missing = 1;
  s.writable = 0;
  DataBaseSetNoError(10);
  char path[kFieldPathSize];
  SelectedPagesPath(".Inf", path);
  if (DataBaseUnitOpen(kSelectedPagesUnit, path, 1) >= 0) {
    char name[64] = {};
    if (DataBaseNameRead(kSelectedPagesUnit, 0, 1, name, 48) != 0) {
      DataBaseUnitClose(kSelectedPagesUnit);
      return 1;
    }
    name[47] = 0;
    if (std::strcmp(name, kOldName) == 0) {
      SelectedPagesUpgrade();
    } else if (std::strcmp(name, kName) != 0) {
      DataBaseUnitClose(kSelectedPagesUnit);
      return 1;
    }
    s.open = 1;
    s.missing = 0;
    s.writable = IsDataBaseWrite(kSelectedPagesUnit) > 0 ? 1 : 0;
    return 0;
  }
  if (!create) return 0;
  const int16_t sizes[5] = {1, 255, 256, 0, 0};
  if (DataBaseUnitNewOpen(kSelectedPagesUnit, path, sizes) != 0) return 1;
  if (DataBaseNameWrite(kSelectedPagesUnit, 0, 1, kName) != 0) {
    DataBaseUnitClose(kSelectedPagesUnit);
    return 1;
  }
  s.open = 1;
  s.writable = 1;
  return 0;
}

void SelectedPagesUpgrade() {
  if (!FieldUnit().fieldWritable || IsDataBaseWrite(kSelectedPagesUnit) <= 0) return;
  char inf[kFieldPathSize];
  char tmp[kFieldPathSize];
  SelectedPagesPath(".Inf", inf);
  SelectedPagesPath(".Tmp", tmp);
  const HCURSOR cursor = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
  std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[kWorkBlock]);
  if (block) {
    SetDataNewHiearc(kSelectedPagesUnit, 1, 255);
    SetDataNewHiearc(kSelectedPagesUnit, 2, 256);
    // A finished compression closed both units (closing them again would show Segbase's
    // error); a failed one keeps the old file, named as the current one all the same.
    if (UnitCompressBeside(kSelectedPagesUnit, kUpgradeUnit, inf, tmp, block.get(), kWorkBlock, nullptr) ==
        UnitCompressResult::kNotCompressed)
      DataBaseUnitClose(kSelectedPagesUnit);
    if (DataBaseUnitOpen(kSelectedPagesUnit, inf, 1) >= 0) DataBaseNameWrite(kSelectedPagesUnit, 0, 1, kName);
  }
  SetCursor(cursor);
}

int SelectedPagesLoad(bool fit) {
  SelectedPagesState& s = SelectedPages();
  const int field = std::clamp(s.fieldIndex, 0, kSelectionFields - 1);
  s.fieldSummary[field] = PageSelectionSummary{};
  s.circuitSum = s.generalSum = PageSelectionSummary{};
  for (PageSelectionSet& set : s.general) set = PageSelectionSet{};
  for (PageSelectionSet& set : s.circuit) set = PageSelectionSet{};
  for (const FieldKind& kind : kFieldKinds) s.*kind.set = PageSelectionSet{};
  for (PageSelectionSet& set : s.layout) set = PageSelectionSet{};
  for (PageSelectionSet& set : s.fitting) set = PageSelectionSet{};

  if (SelectedPagesOpen(false) == 1) return 1;
  GeneralIndexRead();
  if (s.open) {
    int read = 0;
    PageSelectionSummary summary{};
    if (DataBaseSegmensRead(kSelectedPagesUnit, 0, 1, 1, &summary, sizeof summary, &read) == 0 &&
        read == static_cast<int>(sizeof summary))
      s.fieldSummary[field] = summary;
    for (int k = 0; k < 4; ++k) Read(0, 1, 2 + k, s.circuit[k]);
    for (const FieldKind& kind : kFieldKinds) Read(0, 1, kind.segment, s.*kind.set);
    for (int j = 0; j < s.generalCount; ++j) Read(2, j + 1, 1, s.general[j]);
    for (int p = 1; p <= PlaceCount(); ++p) {
      if (!SelectionPlaceInUse(p)) continue;
      Read(1, p, 1, s.layout[p - 1]);
      Read(1, p, 2, s.fitting[p - 1]);
    }
  }
  if (fit) {
    CircuitSelectionsResize();
    SingleLineSelectionResize();
    GeneralIndexRead();
    GeneralSelectionsResize();
    LayoutSelectionsResize();
    FittingSelectionsResize();
    PlanRegisterSelectionResize();
    CableSelectionResize();
    MaterialListSelectionResize();
    for (PageSelectionSet& set : s.circuit) Normalise(set);
    Sum(s.circuitSum, s.circuit, 4);
    for (const FieldKind& kind : kFieldKinds) Normalise(s.*kind.set);
    for (int j = 0; j < s.generalCount; ++j) Normalise(s.general[j]);
    Sum(s.generalSum, s.general, s.generalCount);
    for (int p = 1; p <= PlaceCount(); ++p) {
      if (!SelectionPlaceInUse(p)) continue;
      Normalise(s.layout[p - 1]);
      Normalise(s.fitting[p - 1]);
    }
    SelectedPagesFieldTotals();
  }
  if (s.open) DataBaseUnitClose(kSelectedPagesUnit);
  s.open = 0;
  return 0;
}

void SelectedPagesFieldTotals() {
  SelectedPagesState& s = SelectedPages();
  PageSelectionSummary& sum = s.fieldSummary[std::clamp(s.fieldIndex, 0, kSelectionFields - 1)];
  sum = PageSelectionSummary{};
  auto add = [&sum](const PageSelectionSet& set) { PageSelectionSummaryAdd(sum, set.pageCount, set.selectedCount); };
  for (const PageSelectionSet& set : s.circuit) add(set);
  for (const FieldKind& kind : kFieldKinds) add(s.*kind.set);
  for (int j = 0; j < s.generalCount; ++j) add(s.general[j]);
  for (int p = 1; p <= PlaceCount(); ++p) {
    if (!SelectionPlaceInUse(p)) continue;
    add(s.layout[p - 1]);
    add(s.fitting[p - 1]);
  }
}

void SelectedPagesSave() {
  SelectedPagesState& s = SelectedPages();
  const PageSelectionSummary& summary = s.fieldSummary[std::clamp(s.fieldIndex, 0, kSelectionFields - 1)];
  char path[kFieldPathSize];
  SelectedPagesPath(".Inf", path);
  if (s.missing || summary.selectedCount <= 0) DeleteFileA(path);
  if (!AnyChanged() || summary.selectedCount <= 0) return;
  if (SelectedPagesOpen(true) != 0 || !s.open) return;
  if (SegmentsEnsure(kSelectedPagesUnit, 0, 1, 9)) {
    DataBaseSegmensWrite(kSelectedPagesUnit, 0, 1, 1, &summary, sizeof summary);
    for (int k = 0; k < 4; ++k)
      if (s.circuit[k].changed) Write(0, 1, 2 + k, s.circuit[k]);
    for (const FieldKind& kind : kFieldKinds)
      if ((s.*kind.set).changed) Write(0, 1, kind.segment, s.*kind.set);
    bool ok = true;
    for (int j = 0; ok && j < s.generalCount; ++j)
      if (s.general[j].changed) ok = SegmentsEnsure(kSelectedPagesUnit, 2, j + 1, 1) && Write(2, j + 1, 1, s.general[j]);
    for (int p = 1; ok && p <= PlaceCount(); ++p) {
      if (!SelectionPlaceInUse(p) || !(s.layout[p - 1].changed || s.fitting[p - 1].changed)) continue;
      ok = SegmentsEnsure(kSelectedPagesUnit, 1, p, 2);
      if (ok && s.layout[p - 1].changed) ok = Write(1, p, 1, s.layout[p - 1]);
      if (ok && s.fitting[p - 1].changed) ok = Write(1, p, 2, s.fitting[p - 1]);
    }
  }
  DataBaseUnitClose(kSelectedPagesUnit);
  s.open = 0;
}

void CircuitSelectionsResize() {
  SelectCircuitPlanPages(1);
  PageCountsLoad();
  for (int k = 0; k < 4; ++k) PageSelectionResize(SelectedPages().circuit[k], PageList().counts[k]);
}

namespace {
void FieldKindResize(const FieldKind& kind) {
  kind.select();
  PageCountsLoad();
  PageSelectionResize(SelectedPages().*kind.set, PageList().total);
}
}  // namespace

void SingleLineSelectionResize() { FieldKindResize(kFieldKinds[0]); }
void PlanRegisterSelectionResize() { FieldKindResize(kFieldKinds[1]); }
void CableSelectionResize() { FieldKindResize(kFieldKinds[2]); }
void MaterialListSelectionResize() { FieldKindResize(kFieldKinds[3]); }

void LayoutSelectionsResize() {
  for (int p = 1; p <= PlaceCount(); ++p) {
    if (!SelectionPlaceInUse(p)) continue;
    SelectLayoutPlanPages(p);
    PageCountsLoad();
    PageSelectionResize(SelectedPages().layout[p - 1], PageList().currentCount);
  }
}

void FittingSelectionsResize() {
  for (int p = 1; p <= PlaceCount(); ++p) {
    if (!SelectionPlaceInUse(p)) continue;
    SelectFittingPlanPages(p);
    PageCountsLoad();
    PageSelectionResize(SelectedPages().fitting[p - 1], PageList().currentCount);
  }
}

void GeneralSelectionsResize() {
  SelectedPagesState& s = SelectedPages();
  s.currentGeneral = 0;
  for (int j = 0; j < s.generalCount; ++j) {
    SelectGeneralPlanPages(s.generalNumbers[j]);
    PageCountsLoad();
    PageSelectionResize(s.general[j], PageList().currentCount);
    if (s.generalNumbers[j] == CurrentFieldState().subNumber) s.currentGeneral = j;
  }
}

void FieldDifferenceSummaryBuild(int fieldIndex) {
  SelectedPagesState& s = SelectedPages();
  if (fieldIndex < 0 || fieldIndex >= kSelectionFields) return;
  if (s.differenceSummary.empty()) s.differenceSummary.assign(kSelectionFields * kDifferenceSlots, 0);
  int32_t* slots = s.differenceSummary.data() + fieldIndex * kDifferenceSlots;
  std::fill(slots, slots + kDifferenceSlots, 0);
  slots[1] = DifferenceOr(SelectPlanRegisterPages, s.planRegister);
  if (FieldUnit().currentField != 255) {
    for (int k = 0; k < 4; ++k) {
      SelectCircuitPlanPages(k + 1);
      slots[2 + k] = PageDifferenceFlagsOr(s.circuit[k].pageCount);
    }
    for (int p = 1; p <= PlaceCount(); ++p) {
      if (!SelectionPlaceInUse(p)) continue;
      SelectLayoutPlanPages(p);
      slots[6 + p - 1] = PageDifferenceFlagsOr(s.layout[p - 1].pageCount);
      SelectFittingPlanPages(p);
      slots[261 + p - 1] = PageDifferenceFlagsOr(s.fitting[p - 1].pageCount);
    }
  }
  slots[516] = DifferenceOr(SelectSingleLinePlanPages, s.singleLine);
  slots[773] = DifferenceOr(SelectCablePlanPages, s.cablePlan);
  slots[774] = DifferenceOr(SelectMaterialListPlanPages, s.materialList);
  for (int j = 0; j < s.generalCount && j < kSelectionGeneralPlans; ++j) {
    SelectGeneralPlanPages(s.generalNumbers[j]);
    slots[517 + j] = PageDifferenceFlagsOr(s.general[j].pageCount);
  }
  int32_t any = 0;
  for (int i = 1; i < kDifferenceSlots; ++i) any |= slots[i];
  s.differenceOr[fieldIndex] = any;
  slots[0] = 1;
}

}  // namespace modulekit
