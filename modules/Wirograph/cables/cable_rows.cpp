// The rows of a field's cable lists.
#include "cables/cable_rows.h"

#include <cstdio>
#include <cstring>

#include "cables/cable_data.h"
#include "cables/cable_edit_table.h"
#include "cp1250.h"
#include "frame/frame_utils.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "numeric_fields.h"
#include "qualified_db.h"
#include "stores/cable_end_text.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace circuit {

namespace {

std::string Text(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

int32_t PlaceOrder(int place) { return CablePlaceOrder(place); }

}  // namespace

CableIndexEnds CableIndexEndsOf(int32_t index) {
  CableIndexEnds e;
  e.swapped = CableEndsGet(index, &e.place1, &e.rail1, &e.place2, &e.rail2,
                           static_cast<int>(Places().records.size()), PlaceOrder) == 1;
  return e;
}

void CableRowCell(HDC dc, const std::string& text, const RECT& cell, UINT align) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, "%s", text.c_str());
  RECT r{cell.left + 2, cell.top, cell.right - 2, cell.bottom};
  if (r.right <= r.left) return;
  TextDrawFitted(dc, buffer, static_cast<int32_t>(std::strlen(buffer)), sizeof buffer, &r,
                 align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

std::string CableSharedText(int32_t id, const char* fallback) {
  char text[256] = "";
  ElSysString(id, text, sizeof text);
  return text[0] ? text : fallback;
}

std::string CableLengthText(const CableRecord& r) {
  char number[64] = "";
  const bool measured = (r.lengthSource & 1) != 0;
  FormatNumberSafe(number, "%8.2f m", measured ? r.measuredLength : r.length);
  return (measured ? "*" : "") + std::string(number);
}

const char* CableStateWord(int32_t state) {
  static const std::string words[5] = {"", "Meglévő......."_cp.c_str(), "Felhasznált......."_cp.c_str(),
                                       "Bontandó........"_cp.c_str(), "Cserélendő........"_cp.c_str()};
  return state >= 1 && state <= 4 ? words[state].c_str() : "";
}

void CableRecordColumns(const CableRecord& r, std::string* t) {
  char maker[64] = "";
  GetManufacturerNameText(CableManufacturer(r), r.typeLevel1, maker, sizeof maker);
  t[6] = maker;
  t[7] = Text(r.groupName, sizeof r.groupName);
  t[8] = Text(r.typeName, sizeof r.typeName);
  t[9] = Text(r.name, sizeof r.name);
  t[10] = CableStateWord(r.zero78);
  t[11] = CableLengthText(r);
  t[12] = std::to_string(r.spareCores) + "." + CableSharedText(232, "ér......."_cp.c_str());
}

void FieldCableRowTexts(int32_t index, std::string t[kFieldCableColumns]) {
  for (int32_t c = 0; c < kFieldCableColumns; ++c) t[c].clear();
  if (index < 0 || index >= kCableIndexRead) return;
  const CableRecord& r = Cables().record;
  const CableIndexEntry& entry = Cables().index[index];
  t[0] = std::to_string(CableWork().displayBase + index + 1) + ".";
  if (entry.marks.listMark) t[1].assign(1, 'R');
  t[2] = Text(r.fieldText, sizeof r.fieldText);
  const CableIndexEnds ends = CableIndexEndsOf(index);
  const int32_t field = FieldUnit().currentField;
  t[3] = CableEndSignText(r, field, ends.place1, ends.rail1, ends.swapped);
  t[4] = CableEndSignTextReversed(r, field, ends.place2, ends.rail2, ends.swapped);
  if (entry.marks.sign >= 1) t[5] = CableSignLetter(entry.marks.sign, entry.marks.signFixed);
  CableRecordColumns(r, t);
}

void FieldCableRowFill(HWND list, int32_t reread, int32_t row, int32_t index) {
  if (index < 0 || index >= kCableIndexRead || !list) return;
  if (reread) CableRecordRead(index, 0);
  std::string texts[kFieldCableColumns];
  FieldCableRowTexts(index, texts);
  for (int32_t c = 0; c < kFieldCableColumns; ++c) {
    LVITEMA item{};
    item.iSubItem = c;
    item.pszText = const_cast<char*>(texts[c].c_str());
    SendMessageA(list, LVM_SETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  }
}

void CableNumberRowPaint(const DRAWITEMSTRUCT* item, HWND list, ListControlDesc* record, int32_t mode) {
  if (item->CtlType != ODT_LISTVIEW || static_cast<int32_t>(item->CtlID) != record->controlId) return;
  ListColumnWidthsGet(item, record);
  const int32_t b = static_cast<int32_t>(item->itemData);
  int32_t category = 0;
  if (mode == 4 && b != kCableEditNoData) category = b >= 20000 ? 20000 : b >= 10000 ? 10000 : 0;
  COLORREF background = GetSysColor(COLOR_WINDOW), text = RGB(0, 0, 0);
  if (item->itemState & ODS_SELECTED) {
    background = RGB(0, 0, 127);
    text = RGB(255, 255, 255);
  } else if (!IsWindowEnabled(list)) {
    background = RGB(127, 127, 127);
  } else if (b == kCableEditNoData) {
    background = RGB(192, 192, 192);
    text = RGB(255, 0, 0);
  } else if (category == 20000) {
    background = RGB(214, 255, 214);
    text = RGB(0, 64, 0);
  } else if (category == 10000) {
    background = RGB(255, 214, 214);
    text = RGB(64, 0, 0);
  }
  HDC dc = item->hDC;
  HBRUSH brush = CreateSolidBrush(background);
  FillRect(dc, &item->rcItem, brush);
  DeleteObject(brush);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, text);
  if (b == kCableEditNoData) {
    static char none[21] = "";
    if (!none[0]) BoundedStrCopy(none, ModuleString(159, "Nincsenek kábelek..."_cp.c_str()).c_str(), sizeof none);
    CableRowCell(dc, none, item->rcItem, DT_LEFT);
    return;
  }
  constexpr int32_t kColumns = kFieldCableColumns;
  const int32_t columns = record->columnCount < kColumns ? record->columnCount : kColumns;
  char texts[kColumns][128] = {};
  for (int32_t c = 0; c < columns; ++c) {
    LVITEMA lv{};
    lv.iSubItem = c;
    lv.pszText = texts[c];
    lv.cchTextMax = sizeof texts[c];
    SendMessageA(list, LVM_GETITEMTEXTA, item->itemID, reinterpret_cast<LPARAM>(&lv));
  }
  int32_t x[kColumns + 1] = {item->rcItem.left};
  for (int32_t c = 0; c < kColumns; ++c) x[c + 1] = x[c] + (c < columns ? record->currentWidths[c] : 0);
  CableRowCell(dc, texts[0], RECT{x[0], item->rcItem.top, x[1], item->rcItem.bottom}, DT_LEFT);
  if (category == 20000) {
    static char unused[16] = "";
    if (!unused[0]) BoundedStrCopy(unused, ModuleString(36207, "Nem használt..."_cp.c_str()).c_str(), sizeof unused);
    CableRowCell(dc, unused, RECT{x[1], item->rcItem.top, x[4], item->rcItem.bottom}, DT_LEFT);
    return;
  }
  for (int32_t c = 1; c < columns; ++c)
    CableRowCell(dc, texts[c], RECT{x[c], item->rcItem.top, x[c + 1], item->rcItem.bottom}, DT_LEFT);
}

}  // namespace circuit
