// The plan of the cable move dialog and the operations on it.
#include "cablemove/cable_move_plan.h"

#include <algorithm>
#include <cstdio>

#include "cables/cable_data.h"
#include "frame/list_ctrl.h"

using namespace modulekit;

namespace circuit {

namespace {

CableMovePlanState& P() { return CableMovePlan(); }

bool Inside(int32_t k) { return k >= 1 && k <= kMoveCables; }

// A used cable that stays in the source field.
bool Staying(int32_t k) { return MoveCableUsed(k) && P().targetField[k] == P().sourceField; }

}  // namespace

CableMovePlanState& CableMovePlan() {
  static CableMovePlanState plan;
  return plan;
}

bool MoveCableUsed(int32_t k) { return Inside(k) && P().index[k - 1].offset != 0; }

CoreMarkEnds MoveCableEnds(int32_t k) {
  if (!Inside(k)) return {};
  const CableIndexEntry& e = P().index[k - 1];
  return {e.place1, e.rail1, e.place2, e.rail2};
}

bool MoveCablesSameEnds(int32_t a, int32_t b) { return CoreMarkEndsMatch(MoveCableEnds(a), MoveCableEnds(b)); }

int32_t MoveCableAtPosition(int32_t d) {
  for (int32_t k = 1; k <= kMoveCables; ++k)
    if (MoveCableUsed(k) && P().newNumber[k] == d) return k;
  return 0;
}

void CablePlanReset() {
  CableMovePlanState& p = P();
  p.highestRead = 0;
  for (int32_t k = 1; k <= kMoveCables; ++k) {
    const bool used = MoveCableUsed(k);
    p.targetField[k] = static_cast<uint8_t>(p.sourceField);
    p.newNumber[k] = static_cast<int16_t>(used ? k : 0);
    const int32_t sign = used ? p.index[k - 1].marks.sign : 0;
    p.oldSign[k] = p.newSign[k] = static_cast<uint8_t>(sign > 0 && sign < 256 ? sign : 0);
    if (used) p.highestRead = k;
  }
  p.confirmed = false;
  CableMoveMaxNumber();
}

void MoveListNumberRemove(int32_t a) {
  if (a < 1 || a > kMoveCables - 1) return;
  for (int32_t k = 1; k <= kMoveCables; ++k)
    if (MoveCableUsed(k) && P().newNumber[k] > a) --P().newNumber[k];
}

int32_t MoveListEntryRestore(int32_t k) {
  CableMovePlanState& p = P();
  if (k < 1 || k > kMoveCables - 1) return 0;
  if (p.targetField[k] != p.sourceField) {
    p.targetField[k] = static_cast<uint8_t>(p.sourceField);
    p.newNumber[k] = static_cast<int16_t>(k);
    p.newSign[k] = p.oldSign[k];
    return p.oldSign[k];
  }
  for (int32_t i = 1; i <= kMoveCables; ++i)
    if (i != k && Staying(i) && p.newNumber[i] == k) {
      p.newNumber[i] = p.newNumber[k];
      break;
    }
  p.newNumber[k] = static_cast<int16_t>(k);
  // The cable that took this cable's sign gives it back for the one this cable had.
  for (int32_t j = 1; j <= kMoveCables; ++j)
    if (j != k && Staying(j) && MoveCablesSameEnds(j, k) && p.newSign[j] == p.oldSign[k]) {
      p.newSign[j] = p.newSign[k];
      break;
    }
  p.newSign[k] = p.oldSign[k];
  return p.oldSign[k];
}

void MoveListFreeRowsAdd(int32_t count) {
  CableMovePlanState& p = P();
  const int32_t n = p.rowCount;
  for (int32_t i = 0; i < count && n + i < kMoveCables; ++i) {
    if (p.list) {
      char text[16];
      std::snprintf(text, sizeof text, "%i.", p.displayBase + n + i + 1);
      LVITEMA item{};
      item.mask = LVIF_TEXT | LVIF_PARAM;
      item.iItem = n + i;
      item.lParam = n + i;
      item.pszText = text;
      if (SendMessageA(p.list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)) < 0) break;
    }
    ++p.rowCount;
    if (p.record) p.record->rowCount = p.rowCount;
  }
}

void CableMoveMaxNumber() {
  CableMovePlanState& p = P();
  p.maxPlanned = 0;
  for (int32_t k = 1; k <= kMoveCables; ++k)
    if (MoveCableUsed(k)) p.maxPlanned = std::max<int32_t>(p.maxPlanned, p.newNumber[k]);
}

void CableNumberPlan(int32_t k, int32_t n) {
  CableMovePlanState& p = P();
  if (!Inside(k) || !Inside(n)) return;
  int32_t holder = 0;
  for (int32_t i = 1; i <= kMoveCables && !holder; ++i)
    if (i != k && Staying(i) && p.newNumber[i] == n) holder = i;
  if (holder) p.newNumber[holder] = p.newNumber[k];
  p.newNumber[k] = static_cast<int16_t>(n);
  CableMoveMaxNumber();
  if (p.maxPlanned > p.rowCount) MoveListFreeRowsAdd(p.maxPlanned - p.rowCount);
}

void CableMoveToPosition(int32_t k, int32_t a) {
  CableMovePlanState& p = P();
  if (!MoveCableUsed(k) || a < 0 || a >= kMoveCables) return;
  const int32_t c = p.newNumber[k] - 1;
  if (c < 0 || c >= p.rowCount || a == c) return;
  if (c < a) {
    if (a >= p.rowCount) MoveListFreeRowsAdd(a - p.rowCount + 1);
    for (int32_t i = 1; i <= kMoveCables; ++i)
      if (i != k && Staying(i) && p.newNumber[i] - 1 >= c && p.newNumber[i] - 1 <= a) --p.newNumber[i];
  } else {
    for (int32_t i = 1; i <= kMoveCables; ++i)
      if (i != k && Staying(i) && p.newNumber[i] - 1 >= a && p.newNumber[i] - 1 <= c) ++p.newNumber[i];
  }
  p.newNumber[k] = static_cast<int16_t>(a + 1);
}

void CableMovePlanNormalize() {
  CableMovePlanState& p = P();
  if (!Staying(p.current)) return;
  auto pass = [&](int32_t k) {
    if (!Staying(k)) return;
    for (int32_t i = 1; i <= kMoveCables; ++i)
      if (i != k && Staying(i) && MoveCablesSameEnds(i, k) && p.newSign[i] == p.newSign[k] &&
          p.newSign[i] != p.oldSign[k])
        p.newSign[i] = p.oldSign[k];
  };
  for (int32_t k = 1; k <= kMoveCables; ++k) pass(k);
  for (int32_t k = kMoveCables; k >= 1; --k) pass(k);
}

bool CableMovePlanChanged() {
  const CableMovePlanState& p = P();
  for (int32_t k = 1; k <= kMoveCables; ++k)
    if (MoveCableUsed(k) &&
        (p.targetField[k] != p.sourceField || p.newNumber[k] != k || p.newSign[k] != p.oldSign[k]))
      return true;
  return false;
}

int32_t CableMoveWarningState(int32_t control, int32_t* message) {
  const CableMovePlanState& p = P();
  const int32_t k = p.current;
  *message = -1;
  if (!MoveCableUsed(k)) return 0;
  const bool moved = p.targetField[k] != p.sourceField;
  if (control == 23005) {
    if (moved) return *message = kMoveNumberOtherField, 3;
    if (p.newNumber[k] == k) return 0;
    for (int32_t i = 1; i <= kMoveCables; ++i)
      if (i != k && Staying(i) && p.newNumber[i] == p.newNumber[k]) return *message = kMoveNumberConflict, 2;
    return *message = kMoveNumberChanged, 1;
  }
  if (moved) return *message = kMoveSignOtherField, 3;
  if (p.newSign[k] == p.oldSign[k]) return 0;
  for (int32_t i = 1; i <= kMoveCables; ++i)
    if (i != k && Staying(i) && MoveCablesSameEnds(i, k) && p.newSign[i] == p.newSign[k])
      return *message = kMoveSignConflict, 2;
  return *message = kMoveSignChanged, 1;
}

std::vector<int32_t> CableMoveDropRows(const std::vector<int32_t>& selected, int32_t t) {
  CableMovePlanState& p = P();
  std::vector<int32_t> rows;
  const int32_t k = p.current;
  if (!MoveCableUsed(k) || t < 0 || t >= p.rowCount || p.newNumber[k] - 1 == t) return rows;
  std::vector<std::pair<int32_t, int32_t>> moving;  // row, cable
  for (int32_t row : selected)
    if (const int32_t cable = MoveCableAtPosition(row + 1)) moving.push_back({row, cable});
  if (moving.empty()) return rows;
  int32_t e = t - (p.newNumber[k] - 1);
  if (moving.front().first + e < 0) e = -moving.front().first;
  if (moving.back().first + e > kMoveCables - 1) e = kMoveCables - 1 - moving.back().first;
  if (e >= 0)
    for (auto it = moving.rbegin(); it != moving.rend(); ++it) CableMoveToPosition(it->second, it->first + e);
  else
    for (const auto& m : moving) CableMoveToPosition(m.second, m.first + e);
  CableMovePlanNormalize();
  CableMoveMaxNumber();
  for (const auto& m : moving) rows.push_back(p.newNumber[m.second] - 1);
  std::sort(rows.begin(), rows.end());
  return rows;
}

int32_t CableMoveEmptyRemoveRows(const std::vector<int32_t>& selected) {
  CableMovePlanState& p = P();
  int32_t removed = 0;
  for (auto it = selected.rbegin(); it != selected.rend(); ++it)
    if (MoveCableAtPosition(*it + 1) == 0) {
      MoveListNumberRemove(*it + 1);
      ++removed;
    }
  const int32_t rows = std::max(p.rowCount - removed, std::max(p.highestRead, 1));
  p.rowCount = std::min(p.rowCount, rows);
  if (p.record) p.record->rowCount = p.rowCount;
  CableMoveMaxNumber();
  return p.rowCount;
}

void CableMoveEmptyInsertAt(int32_t row, int32_t count) {
  CableMovePlanState& p = P();
  if (count <= 0) return;
  for (int32_t k = 1; k <= kMoveCables; ++k)
    if (Staying(k) && p.newNumber[k] - 1 >= row)
      p.newNumber[k] = static_cast<int16_t>(std::min<int32_t>(p.newNumber[k] + count, kMoveCables));
  CableMoveMaxNumber();
  if (p.maxPlanned > p.rowCount) MoveListFreeRowsAdd(p.maxPlanned - p.rowCount);
}

void CableMoveRowsResetRows(const std::vector<int32_t>& selected) {
  for (int32_t row : selected)
    if (const int32_t cable = MoveCableAtPosition(row + 1)) MoveListEntryRestore(cable);
}

}  // namespace circuit
