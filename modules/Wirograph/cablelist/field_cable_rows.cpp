// The field's cable rows and the core panel.
#include "cablelist/field_cable_rows.h"

#include "cablelist/cable_changes.h"
#include "cablelist/cable_list_rows.h"
#include "cables/cable_data.h"
#include "cp1250.h"
#include "frame/list_ctrl.h"
#include "frame/list_routines.h"
#include "qualified_db.h"

using namespace modulekit;

namespace circuit {

namespace {

constexpr int32_t kCoreList = 22026;

}  // namespace

FieldCableListState& FieldCableList() {
  static FieldCableListState state;
  return state;
}



void FieldCableListFill(HWND list, ListControlDesc* record, HWND panel, int32_t kind, void (*clearPanel)(HWND)) {
  FieldCableListState& s = FieldCableList();
  for (int16_t& row : s.rowMap) row = -1;
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  record->rowCount = 0;
  record->currentRow = -1;
  CableWork().number = 0;
  s.chosenCore = -1;
  int32_t rows = 0;
  for (int32_t index = 0; index < kCableIndexRead; ++index) {
    if (Cables().index[index].offset <= 0) continue;
    CableRecordRead(index, 0);
    std::string texts[kFieldCableColumns];
    FieldCableRowTexts(index, texts);
    ListRowTextsInsert(list, rows, static_cast<LPARAM>(index), texts, kFieldCableColumns);
    s.rowMap[index] = static_cast<int16_t>(rows);
    ++record->rowCount;
    if (rows == 0) {
      record->currentRow = 0;
      ListRowFocus(list, 0);
    }
    ++rows;
  }
  if (rows == 0) {
    if (kind == 2) {
      FieldCableCorePanelShow(panel);
      FieldCableCoreSelect(panel, -1);
      EnableWindow(GetDlgItem(panel, kCoreList), FALSE);
    } else if (clearPanel) {
      clearPanel(panel);
    }
    EnableWindow(list, FALSE);
    const std::string placeholder[1];
    ListRowTextsInsert(list, 0, static_cast<LPARAM>(32000), placeholder, 1);
    return;
  }
  EnableWindow(list, TRUE);
  if (kind == 2) EnableWindow(GetDlgItem(panel, kCoreList), TRUE);
}

void FieldCableCorePanelShow(HWND panel) {
  const int32_t number = CableWork().number;
  // This panel numbers its cable as the field's cable rows do.
  if (CableDataPanelFill(panel, number, FieldCableCoreListFill))
    SetDlgItemTextA(panel, 22032, (std::to_string(CableWork().displayBase + number) + ".").c_str());
}

void FieldCableCoreListFill(HWND panel) {
  SendDlgItemMessageA(panel, kCoreList, LB_RESETCONTENT, 0, 0);
  const CableRecord& r = Cables().record;
  int32_t firstUsed = -1;
  for (int32_t k = 0; k < r.coreCount && k < kCableCoresMaximum; ++k) {
    char texts[4][64];
    CableCoreRowTexts(r, k, false, CableWork().pageOffset, texts);
    std::string row = std::string(texts[0]) + "\t" + texts[1];
    if (r.core[k].inUse > 0) {
      if (firstUsed < 0) firstUsed = k;
      if (texts[2][0]) row += std::string("\t") + texts[2];
    }
    SendDlgItemMessageA(panel, kCoreList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
  }
  FieldCableCoreSelect(panel, firstUsed);
}

void FieldCableCoreSelect(HWND panel, int32_t row) {
  const CableRecord& r = Cables().record;
  const bool used = row >= 0 && row < r.coreCount && row < kCableCoresMaximum && r.core[row].inUse > 0;
  FieldCableList().chosenCore = used ? row : -1;
  EnableWindow(GetDlgItem(panel, IDOK), used ? TRUE : FALSE);
  SendDlgItemMessageA(panel, kCoreList, LB_SETCURSEL, used ? static_cast<WPARAM>(row) : static_cast<WPARAM>(-1), 0);
}

void FieldCableCoreAccept(HWND window) {
  if (FieldCableList().chosenCore >= 0) PostMessageA(window, WM_COMMAND, IDOK, 0);
  else MessageBeep(0);
}

}  // namespace circuit
