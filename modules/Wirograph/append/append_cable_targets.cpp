// The user's targets of the append's page cables.
#include "append/append_cable_targets.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "append/append_places.h"
#include "append/append_state.h"
#include "cp1250.h"
#include "frame/module_shell.h"
#include "stores/designations.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_records.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace {

constexpr int32_t kYes = 6, kCancel = 2;

std::vector<AppendPageCable>& PageCables() { return AppendCables().pageCables; }

bool IsPage(int32_t k) { return k >= 0 && k < static_cast<int32_t>(PageCables().size()); }

std::string ShellText(int32_t id, const char* fallback) {
  char text[160] = "";
  ElSysString(id, text, sizeof text);
  return text[0] ? std::string(text) : cp1250::FromUtf8(fallback);
}

// An end's designation with the target's places standing in for the field's.
std::string EndText(int16_t place) {
  const TargetPlaceList& list = AppendTargetPlaces();
  const std::vector<PlaceRecord>& records = list.count ? list.records : Places().records;
  const int32_t count = list.count ? list.count : Places().count;
  if (place < 1 || place > count || place > static_cast<int32_t>(records.size())) return "+?";
  const PlaceRecord& r = records[place - 1];
  return std::string(r.name, strnlen(r.name, sizeof r.name));
}

// The other cable's line of a conflict question: number, type, break and ends.
std::string HolderLine(const CableSetRow& holder) {
  std::string text = holder.page >= 0 ? ShellText(254, "Lapkábel") : ShellText(140, "Meglévő kábel");
  text += " " + ModuleString(179, "Kábel"_cp) + " :" + CableNumberText(holder.field, holder.number) + " ";
  if (holder.page >= 0) {
    const CableRecord& record = PageCables()[holder.page].record;
    text += std::string(record.typeName, strnlen(record.typeName, sizeof record.typeName));
  }
  text += " (" + CableBreakText(holder.breakNumber, true) + " )" + EndText(holder.entry.place1) + " ->" +
          EndText(holder.entry.place2);
  return text;
}

void Rebuild() { CableWorkListRebuild(nullptr); }

// The place lies in the field: the target's places as the append leaves them, a place
// of no field being the target field's own.
bool PlaceInField(int32_t place, int32_t field) {
  const TargetPlaceList& list = AppendTargetPlaces();
  const std::vector<PlaceRecord>& records = list.count ? list.records : Places().records;
  if (place < 1 || place > static_cast<int32_t>(records.size())) return false;
  const int32_t owner = records[place - 1].field;
  return (owner ? owner : FieldUnit().currentField) == field;
}

}  // namespace

CableSetFilter& AppendCableFilter() {
  static CableSetFilter filter;
  return filter;
}

int32_t CableWorkListRebuild(HWND owner) {
  if (BuildTargetPlaceList(owner, 1) != 0) return 1;
  // The fields that own a place of the target as the run will have them.
  const TargetPlaceList& list = AppendTargetPlaces();
  PlaceStore kept = Places();
  Places().records = list.records;
  Places().count = list.count;
  uint8_t placeFields[255] = {};
  PlaceFieldsMark(placeFields);
  Places() = kept;
  CableWorkListBuild(placeFields);
  return 0;
}

std::vector<CableSetRow> CableSetRows() {
  AppendCableState& s = AppendCables();
  std::vector<CableSetRow> rows;
  for (const auto& [field, cables] : s.fieldCables)
    for (const auto& [number, entry] : cables) {
      bool brought = false;
      for (const AppendPageCable& c : s.pageCables)
        brought |= c.field == field && c.number == number && c.targetField == field && c.targetNumber == number;
      if (brought) continue;
      CableSetRow row;
      row.field = field;
      row.number = number;
      row.entry = entry;
      int16_t breakNumber = 0;
      std::memcpy(&breakNumber, reinterpret_cast<const uint8_t*>(&entry) + 20, 2);
      row.breakNumber = breakNumber;
      rows.push_back(row);
    }
  for (int32_t k = 0; k < static_cast<int32_t>(s.pageCables.size()); ++k) {
    const AppendPageCable& c = s.pageCables[k];
    if (!(c.flags & kCableFlagUsed)) continue;
    CableSetRow row;
    row.field = c.targetField;
    row.number = c.targetNumber;
    row.page = k;
    row.entry = c.targetIndex;
    row.breakNumber = c.targetBreak;
    rows.push_back(row);
  }
  std::stable_sort(rows.begin(), rows.end(), [](const CableSetRow& a, const CableSetRow& b) {
    return a.field != b.field ? a.field < b.field : a.number < b.number;
  });
  std::vector<CableSetRow> withHeaders;
  int32_t field = -1;
  for (const CableSetRow& row : rows) {
    if (row.field != field) {
      field = row.field;
      CableSetRow header;
      header.kind = 2;
      header.field = field;
      withHeaders.push_back(header);
    }
    withHeaders.push_back(row);
  }
  return withHeaders;
}

bool CableWorkRowFilter(const CableSetRow& row) {
  const CableSetFilter& f = AppendCableFilter();
  const int32_t current = FieldUnit().currentField;
  if (row.kind == 0) return true;
  if (row.kind == 2) return f.fieldMode == 0;
  if (f.fieldMode == 1 && row.field != current) return false;
  if (f.fieldMode == 2 && row.field != f.chosenField) return false;
  if (row.page >= 0 ? !f.pages : !f.existing) return false;
  const int32_t a = row.entry.place1, b = row.entry.place2;
  switch (f.placeMode) {
    case 1: return a == f.place2 || b == f.place2;
    case 2: return (a == f.place1 && b == f.place2) || (a == f.place2 && b == f.place1);
    default: {
      const bool inside = PlaceInField(a, current) && PlaceInField(b, current);
      return inside ? f.inside != 0 : f.outside != 0;
    }
  }
}

std::string CableNumberText(int32_t field, int32_t number) {
  if (number < 1 || number > kAppendCableNumbers) return "???";
  return std::to_string(CableShownNumberInField(field, number)) + ".";
}

std::string CableBreakText(int32_t breakNumber, bool fixed) {
  if (breakNumber < 1 || breakNumber > 62) return "-";
  char text[8] = "";
  NumberToLetterCode(breakNumber - 1, fixed ? 1 : 0, text, sizeof text);
  return text;
}

bool CableNumbersFixed() { return PageAppend().options.clearCableFixed != 0; }
bool CableBreaksFixed() { return PageAppend().options.clearCableBreak != 0; }

int32_t FindFreeCableNumber(int32_t k, int32_t direction, int32_t* number) {
  if (!IsPage(k) || CableNumbersFixed()) return 0;
  const AppendPageCable& c = PageCables()[k];
  // Taken: the field's cables that the pages do not bring, and the numbers users set.
  bool taken[kAppendCableNumbers + 2] = {};
  for (const CableSetRow& row : CableSetRows())
    if (row.kind == 1 && row.field == c.targetField && row.page != k && row.number >= 1 &&
        row.number <= kAppendCableNumbers &&
        (row.page < 0 || (PageCables()[row.page].flags & kCableFlagNumberRequested)))
      taken[row.number] = true;
  for (int32_t n = c.targetNumber + direction; n >= 1 && n <= kAppendCableNumbers; n += direction)
    if (!taken[n]) {
      if (number) *number = n;
      return 1;
    }
  return 0;
}

CableSetRow CableBreakHolder(int32_t k, int32_t index) {
  CableSetRow none;
  none.kind = 0;
  if (!IsPage(k) || index < 0 || index > 61) return none;
  const AppendPageCable& c = PageCables()[k];
  for (const CableSetRow& row : CableSetRows())
    if (row.kind == 1 && row.page != k && row.field == c.targetField && row.breakNumber == index + 1 &&
        CableEndsSame(row.entry, c.targetIndex))
      return row;
  return none;
}

int32_t SetCableTargetBreak(HWND owner, int32_t k, int32_t index, bool fromBreakDialog) {
  if (!IsPage(k) || index < 0 || index > 62) return 0;
  if (index < 62) {
    const CableSetRow holder = CableBreakHolder(k, index);
    if (holder.kind == 1) {
      std::string text = ModuleString(4935, "A kábeltörés-jelet már egy másik kábel viseli!"_cp) + "\n" + HolderLine(holder);
      if (holder.page >= 0) text += "\n" + ModuleString(4937, "Átadja neki a jelet?"_cp);
      const int32_t type = holder.page < 0 ? 0 : fromBreakDialog ? 3 : 4;
      const int32_t answer = VolmarkBoxQuestion(owner, nullptr, 0, text.c_str(), 16, type);
      if (holder.page < 0 || answer != kYes) return fromBreakDialog && answer == kCancel ? 1 : 0;
      PageCables()[holder.page].requestedBreak = 0;
    }
  }
  PageCables()[k].requestedBreak = index + 1;
  Rebuild();
  return 0;
}

int32_t CableTargetNumberSet(HWND owner, int32_t k, const CableSetRow& chosen) {
  if (!IsPage(k)) {
    MessageBeep(0);
    return 1;
  }
  AppendPageCable& c = PageCables()[k];
  if (chosen.kind == 0) {  // a free number
    c.requestedNumber = chosen.number;
  } else if (chosen.page == k && (c.flags & kCableFlagNumberRequested) && !(c.flags & kCableFlagNumberChanged)) {
    return 0;
  } else if (chosen.page >= 0 && !(PageCables()[chosen.page].flags & kCableFlagNumberRequested)) {
    c.requestedNumber = chosen.number;
  } else {
    std::string text = ModuleString(4936, "A kábelszámot már egy másik kábel viseli!"_cp) + "\n" + HolderLine(chosen);
    if (chosen.page >= 0) text += "\n" + ModuleString(4937, "Átadja neki a jelet?"_cp);
    const int32_t answer = VolmarkBoxQuestion(owner, nullptr, 0, text.c_str(), 16, chosen.page >= 0 ? 3 : 0);
    if (chosen.page < 0 || answer != kYes) return answer == kCancel ? 1 : 0;
    c.requestedNumber = chosen.number;
    PageCables()[chosen.page].requestedNumber = 0;
  }
  Rebuild();
  return 0;
}

int32_t MoveCablesToField(HWND owner, const std::vector<int32_t>& pages, int32_t field) {
  bool changed = false;
  for (int32_t k : pages) {
    if (!IsPage(k) || PageCables()[k].targetField == field) continue;
    AppendPageCable& c = PageCables()[k];
    c.requestedField = field;
    c.requestedNumber = 0;
    c.requestedBreak = 0;
    changed = true;
  }
  if (changed) CableWorkListRebuild(owner);
  return changed ? 1 : 0;
}

int32_t CableTargetsClearSelected(HWND owner, const std::vector<int32_t>& pages, int32_t parts) {
  bool changed = false;
  auto clear = [&](int32_t& value) {
    changed |= value != 0;
    value = 0;
  };
  for (int32_t k : pages) {
    if (!IsPage(k)) continue;
    AppendPageCable& c = PageCables()[k];
    if (parts & 1) {
      clear(c.requestedField);
      clear(c.requestedNumber);
      clear(c.requestedBreak);
    }
    if (parts & 2) clear(c.requestedNumber);
    if (parts & 4) clear(c.requestedBreak);
  }
  if (changed) CableWorkListRebuild(owner);
  return changed ? 1 : 0;
}

int32_t CableTargetsClearAll(HWND owner) {
  std::vector<int32_t> all(PageCables().size());
  for (size_t k = 0; k < all.size(); ++k) all[k] = static_cast<int32_t>(k);
  return CableTargetsClearSelected(owner, all, 1);
}
