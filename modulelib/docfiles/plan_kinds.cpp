// Plan kind selectors over the module's page store selector.
#include "docfiles/plan_kinds.h"

#include "appl_dll_vez_mu.h"
#include "frame/module_shell.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "docfiles/unit_helpers.h"

namespace modulekit {

namespace {

struct SegmentPlan {
  int32_t count, titleLength, titles, titleIndex, planData;
};

void Fill(int kind, int32_t unit, int32_t level, int32_t element, const SegmentPlan& segments) {
  CurrentFieldState().pageKind = static_cast<uint8_t>(kind);
  PageList().kindIndex = kind >= 1 && kind <= 4 ? kind - 1 : 0;
  PageStoreSelector& selector = CurrentPageStoreSelector();
  selector.unit = unit;
  selector.level = level;
  selector.element = element;
  selector.countSegment = segments.count;
  selector.titleLengthSegment = segments.titleLength;
  selector.titleSegment = segments.titles;
  selector.titleIndexSegment = segments.titleIndex;
  selector.planDataSegment = segments.planData;
  selector.pageLast = kPageMaximum;
}

void SelectFieldKind(int kind, int32_t element) { Fill(kind, FieldUnit().unit, 0, element, {2, 3, 4, 5, 1}); }

// The fitting and layout pages of a place lie under the place's own element.
int32_t PlaceSelect(int kind, int place, const SegmentPlan& segments) {
  CurrentFieldState().placeNumber = static_cast<int16_t>(place);
  CurrentPlaceSelection& current = CurrentPlace();
  current.place = place;
  const int32_t element = PlaceElementOf(place);
  if (element != 0) current.fieldIndex = Places().records[static_cast<size_t>(place - 1)].field - 1;
  Fill(kind, FieldUnit().unit, 1, element, segments);
  return element;
}

}  // namespace

bool ExtendedCircuitOption() {
  const ApplDllVezMu* host = ModuleHost();
  return host != nullptr && (host->SystemOptionBits & kExtendedCircuitOption) != 0;
}

CurrentPlaceSelection& CurrentPlace() {
  static CurrentPlaceSelection current;
  return current;
}

void SelectCircuitPlanPages(int kind) {
  if (kind < 1 || kind > 4) kind = 2;
  // Without the option the four circuit kinds share one plan data list.
  int32_t planData = 1;
  if (ExtendedCircuitOption() && kind >= 3) planData = kind + 8;
  Fill(kind, FieldUnit().unit, 0, 5, {2, 2 * kind + 1, 2 * kind + 2, 12 + kind, planData});
}

void SelectSingleLinePlanPages() { SelectFieldKind(kPlanKindSingleLine, 6); }
void SelectPlanRegisterPages() { SelectFieldKind(kPlanKindPlanRegister, 7); }
void SelectCablePlanPages() { SelectFieldKind(kPlanKindCablePlan, 8); }
void SelectMaterialListPlanPages() { SelectFieldKind(kPlanKindMaterialList, 9); }

int32_t SelectFittingPlanPages(int place) { return PlaceSelect(kPlanKindFitting, place, {2, 4, 5, 10, 3}); }
int32_t SelectLayoutPlanPages(int place) { return PlaceSelect(kPlanKindLayout, place, {6, 8, 9, 11, 7}); }

int32_t SelectGeneralPlanPages(int planNumber) {
  CurrentFieldState().subNumber = static_cast<int16_t>(planNumber);
  Fill(kPlanKindGeneral, CurrentPageStoreSelector().technicalPlanUnit, 1, planNumber, {2, 3, 4, 5, 1});
  return planNumber;
}

}  // namespace modulekit
