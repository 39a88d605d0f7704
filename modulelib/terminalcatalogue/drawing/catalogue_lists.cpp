// The report lists of a maker's catalogue pages: their layouts in "Terminal.ini", their
// rows with the texts of every column, and the choices their notifications make.
#include <cstring>

#include "frame/list_ctrl.h"
#include "terminalcatalogue/terminal_catalogue.h"
#include "../model/terminal_catalogue_state.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace terminalcatalogue {

namespace {

struct Layout {
  const char* section;
  int32_t columns, titleId, controlId;
  int32_t widths[8];
  int32_t alignment[8];
};
constexpr Layout kLayouts[kCatalogueLists] = {
    {"WeidTypeList", 1, 10301, 1402, {116}, {}},
    {"WeidTermList", 8, 10311, 1408, {104, 42, 36, 40, 47, 42, 44, 44}, {0, 2, 2, 2, 2, 2, 2, 2}},
    {"WeidKodList", 4, 10321, 1421, {71, 59, 60, 103}, {}},
    {"WeidMiscList", 1, 10331, 1402, {135}, {}},
    {"WeidTartList", 1, 10341, 1408, {135}, {}},
    {"WeidCikkList", 4, 10351, 1421, {149, 119, 118, 134}, {}},
    {"WeidModList", 1, 10331, 1402, {152}, {}},
    {"WeidFunctLis1", 1, 10341, 1408, {151}, {}},
    {"WeidKodList1", 6, 10342, 1421, {106, 124, 72, 72, 72, 72}, {}},
    {"WeidFunctLis2", 1, 10341, 1408, {151}, {}},
    {"WeidKodList2", 5, 10351, 1421, {108, 93, 95, 95, 129}, {}},
};

struct Lists {
  ListControlDesc desc[kCatalogueLists];
  int32_t defaults[kCatalogueLists][LIST_CONTROL_MAX_COLUMNS] = {};
  bool defaultsKept = false;
  Lists() {
    for (int k = 0; k < kCatalogueLists; ++k) {
      const Layout& l = kLayouts[k];
      desc[k] = ListCtrlRecordMake(l.section, l.columns, l.titleId, l.controlId, l.widths);
      for (int c = 0; c < l.columns; ++c) desc[k].alignment[c] = l.alignment[c];
    }
  }
};
Lists& L() {
  static Lists lists;
  return lists;
}

constexpr LPARAM kPlaceholderRow = LIST_MODULE_PLACEHOLDER_ROW;

}  // namespace


ListControlDesc& CatalogueListDesc(CatalogueListKind kind) { return L().desc[kind]; }

void CatalogueListDefaultsKeep() {
  Lists& l = L();
  if (l.defaultsKept) return;
  for (int k = 0; k < kCatalogueLists; ++k)
    std::memcpy(l.defaults[k], kLayouts[k].widths, sizeof kLayouts[k].widths);
  l.defaultsKept = true;
}

void CatalogueListDefaultRestore(HWND page, CatalogueListKind kind) {
  CatalogueListDefaultsKeep();
  HWND list = GetDlgItem(page, kLayouts[kind].controlId);
  if (list) ListCtrlColumnWidthsSet(list, L().defaults[kind], kLayouts[kind].columns);
}

void CatalogueListDefaultsRestore(HWND page, CatalogueListKind first) {
  for (int k = first; k < first + 3 && k < kCatalogueLists; ++k)
    CatalogueListDefaultRestore(page, static_cast<CatalogueListKind>(k));
}

HWND CatalogueListCreate(HWND page, CatalogueListKind kind) {
  CatalogueListDefaultsKeep();
  return ListCtrlColumnsCreate(page, Globals().resources, &L().desc[kind], kTerminalIni);
}

void CatalogueListSave(HWND* list, CatalogueListKind kind) {
  if (list && *list) ListCtrlColumnWidthsSave(list, &L().desc[kind], kTerminalIni);
}

void CatalogueListFill(HWND list, CatalogueListKind kind, const TerminalListEntry* entries, int32_t count,
                       int32_t current, CatalogueCellText cell, void* context, const bool* marks) {
  if (!list) return;
  CatalogueGlobals& g = Globals();
  ListControlDesc& d = L().desc[kind];
  ++g.filling;
  ListView_DeleteAllItems(list);
  std::memset(g.marks[kind], 0, sizeof g.marks[kind]);
  d.rowCount = 0;
  d.currentRow = -1;
  int32_t selected = -1;
  for (int32_t row = 0; entries && row < count; ++row) {
    std::string first = cell ? cell(context, row, 0) : "";
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = row;
    item.pszText = first.data();
    item.lParam = row;
    const int at = ListView_InsertItem(list, &item);
    if (at < 0) continue;
    for (int32_t column = 1; column < d.columnCount; ++column) {
      std::string text = cell(context, row, column);
      ListView_SetItemText(list, at, column, text.data());
    }
    if (row < kMostRows) g.marks[kind][row] = marks && marks[row];
    if (selected < 0 && entries[row].element == current && current > 0) selected = row;
    ++d.rowCount;
  }
  if (d.rowCount == 0) {
    char text[128] = {};
    ElSysString(142, text, sizeof text);
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.pszText = text;
    item.lParam = kPlaceholderRow;
    ListView_InsertItem(list, &item);
    EnableWindow(list, FALSE);
  } else {
    EnableWindow(list, TRUE);
    if (selected >= 0) {
      d.currentRow = selected;
      ListView_SetItemState(list, selected, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
      ListView_EnsureVisible(list, selected, FALSE);
    }
  }
  --g.filling;
}

int32_t CatalogueListChosen(const NMHDR* notification, bool* doubleClick) {
  if (doubleClick) *doubleClick = false;
  if (!notification || Globals().filling > 0) return -1;
  if (notification->code == NM_DBLCLK) {
    const auto* activate = reinterpret_cast<const NMITEMACTIVATE*>(notification);
    if (activate->iItem < 0) return -1;
    LVITEMA item{};
    item.mask = LVIF_PARAM;
    item.iItem = activate->iItem;
    if (!ListView_GetItem(notification->hwndFrom, &item) || item.lParam == kPlaceholderRow) return -1;
    if (doubleClick) *doubleClick = true;
    return static_cast<int32_t>(item.lParam);
  }
  if (notification->code != LVN_ITEMCHANGED) return -1;
  const auto* change = reinterpret_cast<const NMLISTVIEW*>(notification);
  if (!(change->uChanged & LVIF_STATE) || !(change->uNewState & LVIS_SELECTED) || (change->uOldState & LVIS_SELECTED))
    return -1;
  if (change->iItem < 0 || change->lParam == kPlaceholderRow) return -1;
  return static_cast<int32_t>(change->lParam);
}

bool CatalogueRowFlagged(CatalogueListKind kind, int32_t row) {
  return row >= 0 && row < kMostRows && Globals().marks[kind][row];
}

}  // namespace terminalcatalogue
