// The field's cable rows, the core panel and the cable data panel.
#include "cablelist/field_cable_rows.h"

#include <cstdio>
#include <cstring>

#include "cablelist/cable_changes.h"
#include "cablelist/cable_list_rows.h"
#include "cables/cable_data.h"
#include "cp1250.h"
#include "frame/list_ctrl.h"
#include "frame/list_routines.h"
#include "qualified_db.h"
#include "stores/cable_end_text.h"
#include "stores/field_unit.h"
#include "stores/places.h"

namespace circuit {

namespace {

constexpr int32_t kCoreList = 22026;

std::string Text(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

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
  if (number < 1 || number > kCableIndexRead || CableRecordRead(number - 1, 2) != 2) {
    for (int32_t id : {1826, 1827, 22032, 22022}) SetDlgItemTextA(panel, id, "-");
    for (int32_t id : {1107, 1830, 1805}) SetDlgItemTextA(panel, id, "?");
    SendDlgItemMessageA(panel, kCoreList, LB_RESETCONTENT, 0, 0);
    CheckDlgButton(panel, 22035, BST_UNCHECKED);
    CheckDlgButton(panel, 22024, BST_UNCHECKED);
    return;
  }
  const CableRecord& r = Cables().record;
  const CableIndexEntry& entry = Cables().index[number - 1];
  const CableIndexEnds ends = CableIndexEndsOf(number - 1);
  const int32_t field = FieldUnit().currentField;
  SetDlgItemTextA(panel, 1826, CableEndSignText(r, field, ends.place1, ends.rail1, ends.swapped).c_str());
  SetDlgItemTextA(panel, 1827, CableEndSignTextReversed(r, field, ends.place2, ends.rail2, ends.swapped).c_str());
  CheckDlgButton(panel, 32101, (ends.swapped ? r.end2Defined : r.end1Defined) ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(panel, 32102, (ends.swapped ? r.end1Defined : r.end2Defined) ? BST_CHECKED : BST_UNCHECKED);
  SetDlgItemTextA(panel, 22032, (std::to_string(CableWork().displayBase + number) + ".").c_str());
  SetDlgItemTextA(panel, 22022, CableSignLetter(entry.marks.sign, entry.marks.signFixed).c_str());
  SetDlgItemTextA(panel, 1107, Text(r.groupName, sizeof r.groupName).c_str());
  SetDlgItemTextA(panel, 1830, Text(r.typeName, sizeof r.typeName).c_str());
  SetDlgItemTextA(panel, 1805, Text(r.fieldText, sizeof r.fieldText).c_str());
  CheckDlgButton(panel, 22035, entry.marks.listMark ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(panel, 22024, entry.marks.signFixed > 0 ? BST_CHECKED : BST_UNCHECKED);
  FieldCableCoreListFill(panel);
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

void CableDataPanelFill(HWND dialog, int32_t number, void (*coreListRefill)(HWND)) {
  const bool valid = number >= 1 && number <= kCableIndexRead && CableRecordRead(number - 1, 2) == 2;
  for (int32_t id : {10409, 2071, 2072, 10410, 1805, 1801, 1833, 22033, 1803, 1804, 32101, 32102, 22044, 22045, 22026})
    EnableWindow(GetDlgItem(dialog, id), valid ? TRUE : FALSE);
  if (!valid) {
    for (int32_t id : {1826, 1827, 22032, 22022}) SetDlgItemTextA(dialog, id, "-");
    SetDlgItemTextA(dialog, 10409, "");
    SendDlgItemMessageA(dialog, 10410, CB_SETCURSEL, 0, 0);
    for (int32_t id : {1107, 1830, 1805, 1802, 1833}) SetDlgItemTextA(dialog, id, "?");
    SetDlgItemTextA(dialog, 22033, "*");
    SendDlgItemMessageA(dialog, kCoreList, LVM_DELETEALLITEMS, 0, 0);
    for (int32_t id : {22024, 22035, 32101, 32102}) CheckDlgButton(dialog, id, BST_UNCHECKED);
    return;
  }
  const CableRecord& r = Cables().record;
  const CableIndexEntry& entry = Cables().index[number - 1];
  CableWork().number = number;
  CableEndsPanelFill(dialog);
  SetDlgItemTextA(dialog, 22032, std::to_string(CableWork().displayBase + number).c_str());
  SetDlgItemTextA(dialog, 22022, CableSignLetter(entry.marks.sign, entry.marks.signFixed != 0 ? 1 : 0).c_str());
  SetDlgItemTextA(dialog, 10409, Text(r.name, sizeof r.name).c_str());
  SendDlgItemMessageA(dialog, 10410, CB_SETCURSEL, r.zero78 < kCableStates ? r.zero78 : 0, 0);
  SetDlgItemTextA(dialog, 1107, Text(r.groupName, sizeof r.groupName).c_str());
  SetDlgItemTextA(dialog, 1830, Text(r.typeName, sizeof r.typeName).c_str());
  SetDlgItemTextA(dialog, 1805, Text(r.fieldText, sizeof r.fieldText).c_str());
  char text[40];
  std::snprintf(text, sizeof text, "%3i.%s", r.spareCores, CableSharedText(232, "ér......."_cp.c_str()).c_str());
  SetDlgItemTextA(dialog, 1802, text);
  const char mark[2] = {r.markChar ? r.markChar : ' ', 0};
  SetDlgItemTextA(dialog, 22033, mark);
  CheckDlgButton(dialog, 22033, r.markChar == '*' ? BST_CHECKED : BST_UNCHECKED);
  std::snprintf(text, sizeof text, "%8.2f [m]", r.length);
  SetDlgItemTextA(dialog, 1833, text);
  CheckDlgButton(dialog, 22035, entry.marks.listMark ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, 22024, entry.marks.signFixed > 0 ? BST_CHECKED : BST_UNCHECKED);
  if (coreListRefill) coreListRefill(dialog);
}

}  // namespace circuit
