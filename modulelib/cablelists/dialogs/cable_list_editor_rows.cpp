// The cable list editor's row operations: copying, deleting and moving the selected rows,
// the common-field switch and the cost code of the selected rows.
#include <cstring>
#include <vector>

#include "cablelists/cable_list.h"
#include "cablelists/cable_list_dialogs.h"
#include "cablelists/cable_list_editor.h"
#include "frame/list_ctrl.h"
#include "frame/module_globals.h"
#include "numeric_fields.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace cablelists {

using namespace cable_editor;

namespace {

constexpr int32_t kMaxSelected = 32767;
constexpr int32_t kDeleteQuestion = 752;

bool RowValid() {
  const int32_t row = CableList().currentRow;
  return CableListCount() > 0 && row >= 0 && row < CableListCount();
}

std::vector<int16_t> Selected(HWND dialog) {
  std::vector<int16_t> rows(static_cast<size_t>(std::min(CableListCount(), kMaxSelected)));
  rows.resize(static_cast<size_t>(CableListSelectedRows(dialog, rows.data(), static_cast<int32_t>(rows.size()))));
  return rows;
}

// Selects the rows first to last beside the current row, which stays current.
void SelectAgain(HWND dialog, int32_t first, int32_t count) {
  std::vector<int16_t> rows;
  for (int32_t i = first; i < first + count; ++i) rows.push_back(static_cast<int16_t>(i));
  CableListRowsSelect(GetDlgItem(dialog, kList), rows, CableList().currentRow);
  CableRowSelect(dialog, CableList().currentRow);
}

void ItemStateSet(HWND list, int32_t row, UINT state) {
  LVITEMA item{};
  item.stateMask = state;
  item.state = state;
  SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

void Redraw(HWND dialog, int32_t row) { CableListRowRedraw(dialog, row); }

}  // namespace

// Only the selected bit of the other rows is set: a row that becomes selected without
// the focus is no row change, so the current row stays what it is.
void CableListRowsSelect(HWND list, const std::vector<int16_t>& rows, int32_t current) {
  for (int16_t row : rows)
    if (row != current) ItemStateSet(list, row, LVIS_SELECTED);
  if (current >= 0 && current < CableListCount()) ItemStateSet(list, current, LVIS_SELECTED | LVIS_FOCUSED);
}

int32_t CableListSelectedRows(HWND dialog, int16_t* rows, int32_t size) {
  HWND list = GetDlgItem(dialog, kList);
  int32_t n = 0;
  for (int32_t i = 0; i < CableListCount() && n < size; ++i)
    if (SendMessageA(list, LVM_GETITEMSTATE, static_cast<WPARAM>(i), LVIS_SELECTED) & LVIS_SELECTED)
      rows[n++] = static_cast<int16_t>(i);
  return n;
}

void CableRowsCopy(HWND dialog, int32_t toEnd) {
  if (!RowValid() || IsOtherMaterialRow(CableListRow(CableList().currentRow))) return;
  CableListEditsCommit(dialog, 1);
  const std::vector<int16_t> rows = Selected(dialog);
  const int32_t firstCopy = CableListCount();
  int32_t copies = 0;
  int32_t current = CableList().currentRow;
  for (int16_t source : rows) {
    if (IsOtherMaterialRow(CableListRow(source))) continue;
    if (CableListEnsureCapacity() != 0) break;
    const int32_t n = CableListCount();
    CableListRecord& copy = CableListRow(n);
    copy = CableListRow(source);
    copy.serial = static_cast<int16_t>(n + 1);
    if (copy.signCode < 62) ++copy.signCode;
    copy.origin = 0;
    const size_t length = strnlen(copy.designation, sizeof copy.designation);
    if (length < 16) copy.designation[length] = '*';
    for (CableEnd* e : {&copy.endA, &copy.endB}) {
      e->cableIndex = 0;
      e->cableFileField = 0;
      e->placeField = 0;
      e->deviceNumber = 0;
      e->deviceValue1 = 0;
    }
    copy.lengthFlags &= static_cast<uint8_t>(~1u);
    ++CableList().header.count;
    if (toEnd && source == CableList().currentRow) current = n;
    ++copies;
  }
  if (copies) CableList().changed = 1;
  int32_t firstSelected = firstCopy;
  if (!toEnd) {
    CableListEnsureCapacity();
    uint8_t* block = reinterpret_cast<uint8_t*>(CableList().rows);
    const int32_t spare = CableListCount();
    for (int32_t k = 0; k < copies; ++k)
      ArrayItemMove(block, static_cast<int32_t>(kCableListRecordSize), firstCopy + k + 1, CableList().currentRow + k + 1,
                    spare);
    firstSelected = CableList().currentRow;
  } else {
    CableList().currentRow = current;
  }
  CableListEditorRefresh(dialog);
  if (copies >= 2) SelectAgain(dialog, firstSelected, copies);
}

void CableRowsDelete(HWND dialog, int32_t ask) {
  if (!RowValid()) return;
  if (ask && VolmarkBoxQuestion(dialog, ModuleResourceInstance(), kDeleteQuestion, "", 16, 4) != IDYES) return;
  std::vector<int16_t> rows = Selected(dialog);
  if (rows.empty()) return;
  if (CableListEnsureCapacity() != 0) return;
  uint8_t* block = reinterpret_cast<uint8_t*>(CableList().rows);
  // From the last selected on, so the indexes of the others stay.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    const int32_t count = CableListCount();
    ArrayItemMove(block, static_cast<int32_t>(kCableListRecordSize), *it + 1, count, count);
    --CableList().header.count;
    if (*it < CableList().currentRow) --CableList().currentRow;
  }
  CableList().changed = 1;
  int32_t& current = CableList().currentRow;
  current = std::max(0, std::min(current, CableListCount() - 1));
  CableListEditorRefresh(dialog);
}

bool CableListSelectionMove(HWND dialog, int32_t target, int32_t* first, int32_t* moves) {
  const int32_t count = CableListCount();
  if (target < 0 || target >= count) return MessageBeep(MB_OK), false;
  if (target == CableList().currentRow) return false;
  const std::vector<int16_t> rows = Selected(dialog);
  const int32_t m = static_cast<int32_t>(rows.size());
  if (m == 0 || m >= count) return MessageBeep(MB_OK), false;
  if (CableList().currentRow < target && m > 1) target = target + 1 - m;
  std::vector<CableListRecord> moved, rest;
  int32_t currentInMoved = -1;
  for (int32_t i = 0, k = 0; i < count; ++i) {
    if (k < m && rows[static_cast<size_t>(k)] == i) {
      if (i == CableList().currentRow) currentInMoved = k;
      moved.push_back(CableListRow(i));
      ++k;
    } else {
      rest.push_back(CableListRow(i));
    }
  }
  target = std::min(target, static_cast<int32_t>(rest.size()));
  rest.insert(rest.begin() + target, moved.begin(), moved.end());
  std::memcpy(CableList().rows, rest.data(), rest.size() * kCableListRecordSize);
  CableList().currentRow = currentInMoved >= 0 ? target + currentInMoved : 0;
  CableList().changed = 1;
  *first = target;
  *moves = m;
  return true;
}

void CableRowsMove(HWND dialog, int32_t target) {
  int32_t first = 0, m = 0;
  if (!CableListSelectionMove(dialog, target, &first, &m)) return;
  CableListEditorRefresh(dialog);
  if (m > 1) SelectAgain(dialog, first, m);
}

void CableCommonSwitch(HWND dialog) {
  if (!RowValid()) return;
  CableListRecord& r = CableListRow(CableList().currentRow);
  if (IsOtherMaterialRow(r)) return;
  CableListEditsCommit(dialog, 0);
  const bool marked = IsErrorRow(r) || IsCommonCableRow(r);
  std::memset(r.fieldText, 0, sizeof r.fieldText);
  if (marked) std::memcpy(r.fieldText, r.endA.fieldText, sizeof r.fieldText);
  else std::strncpy(r.fieldText, CommonCableMarker(), sizeof r.fieldText - 1);
  CableList().changed = 1;
  CableListDetailsShow(dialog);
  Redraw(dialog, CableList().currentRow);
}

void CostCodeSetSelected(HWND dialog, int32_t command) {
  const int32_t code = command - kCostFirst;
  if (code < 0 || code > 4) return;
  CableListEditorKept().costCode = code;
  SendDlgItemMessageA(dialog, kCostCombo, CB_SETCURSEL, static_cast<WPARAM>(code), 0);
  for (int16_t row : Selected(dialog)) {
    CableListRecord& r = CableListRow(row);
    if (r.costCode == code) continue;
    r.costCode = static_cast<uint8_t>(code);
    CableList().changed = 1;
    Redraw(dialog, row);
  }
}

}  // namespace cablelists
