// The title block's page variables.
#include "plans/stamp_variables.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "drawing_settings_record.h"
#include "frame/module_shell.h"
#include "plans/device_signs.h"
#include "plandata/field_groups.h"
#include "plandata/plan_data.h"
#include "plandata/stamp.h"
#include "record_render.h"
#include "stores/designations.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr int kSlotField = 4;
constexpr int kSlotPlace = 10;
constexpr int kSlotPlaceText = 11;
constexpr int kSlotPage = 12;
constexpr int kSlotPageCount = 13;
constexpr int kSlotLatestMark = 14;
constexpr int kSlotGroup = 103;
constexpr int kSlotGroupText = 104;
constexpr int kSlotSheetSize = 71;
constexpr int kSlotScale = 15;
constexpr int kSheetSizeRoom = 14;
// Every slot buffer of the plan pages holds at least this much.
constexpr size_t kSlotRoom = 16;
constexpr size_t kWideSlotRoom = 40;
// The field group's name (a mark and at most 18 characters) and its description.
constexpr size_t kGroupNameRoom = 20;
constexpr size_t kGroupNameChars = 18;
constexpr size_t kGroupTextRoom = 64;

void SlotSet(int slot, size_t room, const char* text) {
  char* buffer = StampSlotBuffer(slot);
  if (!buffer) return;
  const size_t length = strnlen(text, room - 1);
  std::memcpy(buffer, text, length);
  buffer[length] = 0;
}

}  // namespace

// The field's group in the title block: the group's name behind the field mark (when the
// project has a custom field prefix) and its description; both empty for a field
// without a group.
void LoadFieldGroupTexts(int fieldIndex) {
  SlotSet(kSlotGroup, kGroupNameRoom, "");
  SlotSet(kSlotGroupText, kGroupTextRoom, "");
  if (fieldIndex < 0 || FieldGroupsInUse() <= 0) return;
  const int group = FieldGroupOf(fieldIndex);
  if (group < 1 || group > kFieldGroupCount) return;
  const FieldGroupRecord record = FieldGroupGet(group - 1);
  char name[kGroupNameRoom] = "";
  AppendFieldMarkChar(name);
  std::strncat(name, record.name, std::min(sizeof record.name, kGroupNameChars));
  SlotSet(kSlotGroup, kGroupNameRoom, name);
  char description[sizeof record.description + 1] = "";
  std::memcpy(description, record.description, sizeof record.description);
  SlotSet(kSlotGroupText, kGroupTextRoom, description);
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
  // The sheet and scale of the drawing as it is now: a title block loaded after the page
  // empties the text the page load wrote.
  WriteDrawigSizeText(StampSlotBuffer(kSlotSheetSize), kSheetSizeRoom);
  const ApplDllVezMu* host = ModuleHost();
  if (host && host->DrawingSettingsRecord) {
    const DrawingSettings& settings = *host->DrawingSettingsRecord;
    char scale[sizeof settings.ScaleText + 1] = {};
    std::memcpy(scale, settings.ScaleText, sizeof settings.ScaleText);
    SlotSet(kSlotScale, sizeof scale, scale);
    Stamp().slots[kSlotScale] = StampSlotBuffer(kSlotScale);
  }
}

void ModuleStampFieldsDraw(HDC) {
  StampSheetState& sheets = StampSheets();
  StampFieldsDraw(sheets.secondSheet, &sheets.sheet, &sheets.second, record_wiew);
}

}  // namespace modulelib
