// The strip editors' edits over one strip's working record.
#include "strips/edits/strip_edits.h"

#include <cstring>
#include <vector>

#include "strips/edits/strip_slots.h"
#include "strips/model/strip_entry_fields.h"
#include "strips/model/strip_plans.h"

namespace {

void ReselectClear(int16_t* reselect) {
  for (int k = 0; k < kStripSlots; ++k) reselect[k] = -1;
}

}  // namespace

void ExchangeTargetsSet(StripExchangeRecord& r, const StripRowSelection* selected, int target, bool keepFixed) {
  for (int i = 0; i < r.loadedCount; ++i) {
    if (!StripSlotUsed(r.table.entries[i]) || (selected && !selected->Has(i))) continue;
    r.targetStrip[i] = static_cast<uint8_t>(target);
    r.keepPosition[i] = StripTerminalFixed(r.table.entries[i]) && keepFixed ? 1 : 0;
  }
}

void ExchangeTargetsClear(StripExchangeRecord& r) {
  std::memset(r.targetStrip, 0, sizeof r.targetStrip);
  std::memset(r.keepPosition, 0, sizeof r.keepPosition);
}

bool ExchangeSelectedTargetsClear(StripExchangeRecord& r, const StripRowSelection& selected) {
  bool any = false;
  for (int i = 0; i < r.table.count; ++i) {
    if (!StripSlotUsed(r.table.entries[i]) || !selected.Has(i) || !r.targetStrip[i]) continue;
    r.targetStrip[i] = 0;
    r.keepPosition[i] = 0;
    any = true;
  }
  return any;
}

bool TypeChangeNewTypeSet(StripTypeChangeRecord& r, const StripRowSelection& selected, int chosen) {
  bool any = false;
  for (int i = 0; i < r.table.count; ++i) {
    if (!StripSlotUsed(r.table.entries[i]) || !selected.Has(i)) continue;
    any = true;
    r.newType[i] = chosen + 2 == r.table.entries[i].typeCode ? 0 : static_cast<uint8_t>(chosen + 2);
    r.state[i] |= kTypeRepaint;
  }
  return any;
}

bool TypeChangeNewTypesClear(StripTypeChangeRecord& r, const StripRowSelection& selected) {
  bool any = false;
  for (int i = 0; i < r.table.count; ++i) {
    if (!StripSlotUsed(r.table.entries[i]) || !selected.Has(i)) continue;
    any = true;
    r.newType[i] = 0;
    r.state[i] |= kTypeRepaint;
  }
  return any;
}

bool TypeChangeAllNewTypesClear(StripTypeChangeRecord& r) {
  if (r.table.count <= 0) return false;
  std::memset(r.newType, 0, sizeof r.newType);
  return true;
}

void TypeReplacementSet(StripTypeChangeRecord& r, int type, int chosen) {
  if (type < 0 || type >= 30) return;
  r.replacementType[type] = chosen == type ? 0 : static_cast<uint8_t>(chosen + 2);
}

bool TypeReplacementClear(StripTypeChangeRecord& r, int type) {
  if (type < 0 || type >= 30 || !r.replacementType[type]) return false;
  r.replacementType[type] = 0;
  return true;
}

void TypeReplacementsClear(StripTypeChangeRecord& r) { std::memset(r.replacementType, 0, sizeof r.replacementType); }

int EmptySlotsRemove(StripRenumberRecord& r, const StripRowSelection& selected, int16_t* reselect, int* refused) {
  ReselectClear(reselect);
  std::vector<int> marked;
  for (int i = 0; i < r.table.count; ++i) {
    if (!selected.Has(i)) continue;
    if (StripSlotUsed(r.table.entries[i])) ++*refused;
    else marked.push_back(i);
  }
  if (marked.empty()) return 0;
  reselect[0] = static_cast<int16_t>(marked.front());
  int removed = 0;
  for (int slot : marked)
    if (EmptySlotRemove(r, slot - removed)) ++removed;
  return static_cast<int>(marked.size());
}

int EmptySlotsInsertBefore(StripRenumberRecord& r, const StripRowSelection& selected, int16_t* reselect,
                           int* refused) {
  ReselectClear(reselect);
  std::vector<int> rows;
  for (int i = 0; i < r.table.count; ++i)
    if (selected.Has(i)) rows.push_back(i);
  // Each slot goes in front of its own terminal: the rows move down by what went in before.
  int inserted = 0;
  for (int row : rows) {
    const int at = row + inserted;
    if (r.table.count >= kStripSlots || !EmptySlotInsert(r, at)) {
      ++*refused;
      continue;
    }
    reselect[inserted++] = static_cast<int16_t>(at);
  }
  return inserted;
}

bool EmptySlotsInsertAtSelection(StripRenumberRecord& r, const StripRowSelection& selected, int count,
                                 int16_t* reselect) {
  int at = -1;
  for (int i = 0; i < r.table.count && at < 0; ++i)
    if (selected.Has(i) && r.table.count + count <= kStripSlots && !SlotBridgedToPrevious(r.table, i)) at = i;
  if (at < 0) return false;
  ReselectClear(reselect);
  for (int k = 0; k < count; ++k) {
    EmptySlotInsert(r, at + k);
    reselect[k] = static_cast<int16_t>(at + k);
  }
  return true;
}

bool EmptySlotToggle(StripRenumberRecord& r, const StripRowSelection& selected, int* refused) {
  for (int i = 0; i < r.table.count; ++i) {
    if (!selected.Has(i)) continue;
    if (!StripSlotUsed(r.table.entries[i])) {
      EmptySlotRemove(r, i);
    } else if (i == 0 || !SlotBridgedToPrevious(r.table, i)) {
      if (!EmptySlotInsert(r, i)) ++*refused;
    } else {
      ++*refused;
      continue;
    }
    return true;
  }
  return false;
}

int StripSortRowsMove(StripRenumberRecord& scratch, int row, uint8_t* moving, int16_t* reselect) {
  if (row < 0 || row >= scratch.loadedCount || row >= scratch.table.count) return -1;
  int first = -1;
  for (int i = 0; i < scratch.table.count && first < 0; ++i)
    if (moving[i]) first = i;
  if (row == first) return 0;
  if (!StripRowsMove(scratch, row, first, moving, nullptr, reselect)) return 0;
  std::memset(moving, 0, kStripSlots);
  for (int k = 0; k < kStripSlots && reselect[k] >= 0; ++k) moving[reselect[k]] = 1;
  return 1;
}
