// The title block's page variables.
#include "plans/stamp_variables.h"

#include <cstdio>
#include <cstring>

#include "plans/device_signs.h"
#include "plans/plan_data.h"
#include "plans/stamp.h"
#include "record_render.h"
#include "stores/designations.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_records.h"
#include "stores/project_state.h"

namespace {

constexpr int kSlotField = 4;
constexpr int kSlotPlace = 10;
constexpr int kSlotPlaceText = 11;
constexpr int kSlotPage = 12;
constexpr int kSlotPageCount = 13;
constexpr int kSlotLatestMark = 14;
constexpr int kSlotGroup = 103;
constexpr int kSlotGroupText = 104;
// Every slot buffer of the plan pages holds at least this much.
constexpr size_t kSlotRoom = 16;
constexpr size_t kWideSlotRoom = 40;

void SlotSet(int slot, size_t room, const char* text) {
  char* buffer = StampSlotBuffer(slot);
  if (buffer) std::snprintf(buffer, room, "%s", text);
}

}  // namespace

// Stand-in until the field groups of the field name table are read here: no field is
// in a group, so both texts stay empty, as for a field without a group.
void LoadFieldGroupTexts(int) {
  SlotSet(kSlotGroup, kWideSlotRoom, "");
  SlotSet(kSlotGroupText, kWideSlotRoom, "");
}

void FillStampVariables() {
  const FieldStateRecord& state = CurrentFieldState();
  const PageListState& pages = PageList();
  char text[64];
  std::snprintf(text, sizeof text, "%i", state.pageNumber + pages.firstPage);
  SlotSet(kSlotPage, kSlotRoom, text);
  std::snprintf(text, sizeof text, "%i", pages.total);
  SlotSet(kSlotPageCount, kSlotRoom, text);

  text[0] = 0;
  AppendFieldPrefix(text);
  const int field = FieldUnit().currentField;
  if (field >= 1 && field <= kFieldSlots) {
    const char* name = ProjectFieldNames().designation[field - 1];
    std::strncat(text, name, strnlen(name, sizeof ProjectFieldNames().designation[0]));
  } else {
    std::strcat(text, "ME??");
  }
  SlotSet(kSlotField, kWideSlotRoom, text);

  char place[64] = {};
  PlaceSignText(1, state.placeNumber, DeviceEdit().rail, place);
  SlotSet(kSlotPlace, kWideSlotRoom, place);
  const PlaceStore& places = Places();
  if (state.placeNumber >= 1 && state.placeNumber <= places.count &&
      static_cast<size_t>(state.placeNumber) <= places.records.size()) {
    const PlaceRecord& record = places.records[static_cast<size_t>(state.placeNumber - 1)];
    std::snprintf(text, sizeof text, "%.*s", static_cast<int>(strnlen(record.description, sizeof record.description)),
                  record.description);
    SlotSet(kSlotPlaceText, kWideSlotRoom, text);
  } else {
    SlotSet(kSlotPlaceText, kWideSlotRoom, "-");
  }

  const PlanDataRecord& plan = PlanData().record;
  if (plan.revisionCount >= 1 && plan.revisionCount <= kPlanRevisionMaximum) {
    const PlanRevisionEntry& latest = plan.revisions[plan.revisionCount - 1];
    std::snprintf(text, sizeof text, "%.3s", latest.mark);
    SlotSet(kSlotLatestMark, sizeof latest.mark, text);
  } else {
    SlotSet(kSlotLatestMark, sizeof plan.revisions[0].mark, "");
  }
  LoadFieldGroupTexts(field - 1);
}

void ModuleStampFieldsDraw(HDC) {
  StampSheetState& sheets = StampSheets();
  StampFieldsDraw(sheets.secondSheet, &sheets.sheet, &sheets.second, record_wiew);
}
