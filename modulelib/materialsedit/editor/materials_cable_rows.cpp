// The rows of the read-only cable list view: colours by selection, row kind and
// designation; the columns of a cable or of an other item, its status and quantity.
#include <cstdio>
#include <cstring>
#include <string>

#include "cablelists/cable_list.h"
#include "cablelists/cable_list_dialogs.h"
#include "frame/frame_utils.h"
#include "frame/list_ctrl.h"
#include "materialsedit/materials_editor.h"
#include "materialsedit/materials_work_data.h"

using namespace modulekit;

namespace materialsedit {

namespace {

constexpr int kViewList = 102;

std::string Text(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }


}  // namespace

CableRowLook CableRowColours(int32_t row, bool selected, bool focused, bool current) {
  if (selected) return {current ? RGB(0, 0, 127) : RGB(0, 0, 196), RGB(255, 255, 255)};
  if (focused) return {RGB(127, 127, 127), RGB(0, 0, 0)};
  if (row == LIST_MODULE_PLACEHOLDER_ROW || row < 0 || row >= cablelists::CableListCount()) return {RGB(192, 192, 192), RGB(255, 0, 0)};
  const cablelists::CableListRecord& r = cablelists::CableListRow(row);
  const COLORREF text = cablelists::IsErrorRow(r) ? RGB(255, 0, 0) : RGB(0, 0, 0);
  if (r.origin == 2) return {RGB(255, 230, 216), text};
  if (r.origin != 0) return {GetSysColor(COLOR_WINDOW), text};
  return {cablelists::IsOtherMaterialRow(r) ? RGB(214, 214, 255) : RGB(214, 255, 214), RGB(0, 0, 0)};
}

// The cells are the cable list's own; the editor shows the designation without the
// list's source texts and its own status words.
void CableRowCells(int32_t row, char cells[kCableViewColumns][96], bool* measured) {
  for (int32_t c = 0; c < kCableViewColumns; ++c) cells[c][0] = 0;
  *measured = false;
  if (row < 0 || row >= cablelists::CableListCount()) return;
  static_assert(kCableViewColumns == cablelists::kCableListColumns);
  char shared[cablelists::kCableListColumns][128];
  cablelists::CableListRowCells(row, shared);
  for (int32_t c = 0; c < kCableViewColumns; ++c) BoundedStrCopy(cells[c], shared[c], sizeof cells[c]);
  const cablelists::CableListRecord& r = cablelists::CableListRow(row);
  std::snprintf(cells[1], sizeof cells[1], "%s", Text(r.fieldText, sizeof r.fieldText).c_str());
  cells[11][0] = 0;
  if (r.costCode >= 1 && r.costCode <= 4)
    std::snprintf(cells[11], sizeof cells[11], "%s", MaterialsWork().texts.statusShort[r.costCode]);
  *measured = (r.lengthFlags & 1) != 0;
}

void CableListRowDraw(const DRAWITEMSTRUCT* item, ListControlDesc* d) {
  if (!item || !d || item->CtlID != static_cast<UINT>(kViewList) || d->controlId != kViewList) return;
  ListColumnWidthsGet(item, d);
  const int32_t row = item->itemData == LIST_MODULE_PLACEHOLDER_ROW ? LIST_MODULE_PLACEHOLDER_ROW
                                                                     : static_cast<int32_t>(item->itemID);
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  const CableRowLook look = CableRowColours(row, selected, (item->itemState & ODS_FOCUS) != 0, row == d->currentRow);
  HDC dc = item->hDC;
  RECT r = item->rcItem;
  HBRUSH brush = CreateSolidBrush(look.background);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
  SetBkColor(dc, look.background);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, look.text);
  if (row == LIST_MODULE_PLACEHOLDER_ROW || row >= cablelists::CableListCount()) {
    char text[64];
    std::snprintf(text, sizeof text, "%s", MaterialsWork().texts.emptyList);
    TextDrawFitted(dc, text, static_cast<int32_t>(std::strlen(text)), sizeof text, &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    return;
  }
  char cells[kCableViewColumns][96];
  bool measured = false;
  CableRowCells(row, cells, &measured);
  const bool other = cablelists::IsOtherMaterialRow(cablelists::CableListRow(row));
  int32_t left = r.left;
  for (int32_t c = 0; c < kCableViewColumns && c < d->columnCount; ++c) {
    int32_t width = d->currentWidths[c];
    int32_t span = other && c == 4 ? 4 : other && c == 8 ? 3 : 1;
    for (int32_t s = 1; s < span && c + s < d->columnCount; ++s) width += d->currentWidths[c + s];
    RECT cell{left + 2, r.top, left + width - 2, r.bottom};
    const bool last = c == kCableViewColumns - 1;
    if (last && measured) SetTextColor(dc, RGB(0, 128, 0));
    TextDrawFitted(dc, cells[c], static_cast<int32_t>(std::strlen(cells[c])), sizeof cells[c], &cell,
                   DT_VCENTER | DT_SINGLELINE | (last ? DT_RIGHT : DT_LEFT));
    left += width;
    c += span - 1;
  }
}

}  // namespace materialsedit
