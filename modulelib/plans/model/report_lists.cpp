// The plain report lists of the place and bus-wire dialogs.
#include "plans/report_lists.h"

#include "win32_commctrl.h"
#include "win32_user.h"
#include "win32_user_commctrl.h"

namespace modulelib {

void ReportColumnsMake(HWND list, const char* const* titles, const int* widths, int count) {
  if (!list) return;
  for (int c = 0; c < count; ++c) {
    LVCOLUMNA column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    column.pszText = const_cast<char*>(titles[c]);
    column.cx = widths[c];
    column.iSubItem = c;
    ListView_InsertColumn(list, c, &column);
  }
}

void ReportRowSet(HWND list, int row, LPARAM data, const std::vector<std::string>& texts, bool insert) {
  if (!list || texts.empty()) return;
  LVITEMA item{};
  item.mask = LVIF_TEXT | LVIF_PARAM;
  item.iItem = row;
  item.lParam = data;
  item.pszText = const_cast<char*>(texts[0].c_str());
  if (insert)
    ListView_InsertItem(list, &item);
  else
    ListView_SetItemText(list, row, 0, item.pszText);
  for (size_t c = 1; c < texts.size(); ++c)
    ListView_SetItemText(list, row, static_cast<int>(c), const_cast<char*>(texts[c].c_str()));
}

void ReportRowSelect(HWND list, int row) {
  ListView_SetItemState(list, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  ListView_EnsureVisible(list, row, FALSE);
}

LPARAM ReportRowData(HWND list, int row) {
  LVITEMA item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  return ListView_GetItem(list, &item) ? item.lParam : -1;
}

int ReportSelectedRow(LPARAM notice, int control) {
  const NMHDR* header = reinterpret_cast<const NMHDR*>(notice);
  if (!header || static_cast<int>(header->idFrom) != control || header->code != LVN_ITEMCHANGED) return -1;
  const NMLISTVIEW* change = reinterpret_cast<const NMLISTVIEW*>(notice);
  return (change->uNewState & LVIS_SELECTED) && !(change->uOldState & LVIS_SELECTED) ? change->iItem : -1;
}

std::string DialogComboText(HWND dialog, int control, int code, int size) {
  std::vector<char> text(300, 0);
  if (code == CBN_SELCHANGE) {
    const LRESULT at = SendDlgItemMessageA(dialog, control, CB_GETCURSEL, 0, 0);
    if (at >= 0) SendDlgItemMessageA(dialog, control, CB_GETLBTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text.data()));
  } else {
    GetDlgItemTextA(dialog, control, text.data(), size + 1);
  }
  return std::string(text.data()).substr(0, static_cast<size_t>(size));
}

}  // namespace modulelib
