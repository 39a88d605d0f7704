#include "frame/list_routines.h"

#include <cstring>

#include "win32_commctrl.h"

namespace modulekit {

namespace {

// The parent of each level of the tree being built (level 0's is the root) and the item
// inserted last, after which the next one goes.
HTREEITEM g_parents[TREE_LEVELS + 1] = {TVI_ROOT};
HTREEITEM g_last = TVI_FIRST;

void ItemSet(HWND tree, TVITEMA item) {
  if (tree && item.hItem) TreeView_SetItem(tree, &item);
}

}  // namespace

void ListRowTextsInsert(HWND list, int32_t row, LPARAM data, const std::string* texts, int32_t columns) {
  if (!list || columns < 1) return;
  std::string text = texts[0];
  LVITEMA item{};
  item.mask = LVIF_TEXT | LVIF_PARAM;
  item.iItem = row;
  item.lParam = data;
  item.pszText = text.data();
  SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
  for (int32_t c = 1; c < columns; ++c) {
    text = texts[c];
    LVITEMA sub{};
    sub.iSubItem = c;
    sub.pszText = text.data();
    SendMessageA(list, LVM_SETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&sub));
  }
}

LPARAM ListRowData(HWND list, int32_t row) {
  LVITEMA item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  if (list) SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
  return item.lParam;
}

void ListRowFocus(HWND list, int32_t row) {
  if (!list || row < 0) return;
  LVITEMA state{};
  state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  state.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&state));
}

void ListCtrlItemsFill(HWND list, ListControlDesc* record, const int32_t* indexMap, int32_t count,
                       int32_t selectedValue) {
  int32_t selected = -1;
  for (int32_t row = 0; indexMap && row < count; ++row)
    if (indexMap[row] == selectedValue) {
      selected = row;
      break;
    }
  ListCtrlRowsReset(list, record, count, selected);
}

HWND TabItemsInsert(HWND dialog, HINSTANCE instance, int32_t tabId, int32_t count, int32_t firstStringId) {
  HWND tab = GetDlgItem(dialog, tabId);
  if (!tab) return nullptr;
  for (int32_t i = 0; i < count; ++i) {
    char title[256] = "";
    LoadStringA(instance, static_cast<UINT>(firstStringId + i), title, sizeof title);
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = title;
    TabCtrl_InsertItem(tab, i, &item);
  }
  return tab;
}

void TabPagePlace(HWND tabControl, HWND page) {
  if (!tabControl || !page) return;
  RECT area{};
  GetClientRect(tabControl, &area);
  TabCtrl_AdjustRect(tabControl, FALSE, &area);
  SetWindowPos(page, nullptr, area.left, area.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  ShowWindow(page, SW_SHOW);
}

int32_t TabNotifyHandle(HWND* page, HINSTANCE instance, int32_t controlId, const NMHDR* notification,
                        int32_t* currentTab, TabPageCreate create, int32_t firstTooltipId) {
  if (!notification) return 0;
  if (notification->code == TCN_SELCHANGE) {
    if (page && *page) DestroyWindow(*page);
    const int32_t selection = TabCtrl_GetCurSel(notification->hwndFrom);
    if (currentTab) *currentTab = selection;
    HWND made = create ? create(notification->hwndFrom, selection) : nullptr;
    if (page) *page = made;
    return 1;
  }
  if (notification->code == TTN_NEEDTEXTA) {
    // Only the tips of this tab control: another tooltip of the dialog (a toolbar's)
    // numbers its tools otherwise. A tooltip belongs to the tab's dialog.
    HWND owner = notification->hwndFrom ? GetParent(notification->hwndFrom) : nullptr;
    HWND tabs = owner ? GetDlgItem(owner, controlId) : nullptr;
    if (tabs && TabCtrl_GetToolTips(tabs) != notification->hwndFrom) return 0;
    auto* info = reinterpret_cast<NMTTDISPINFOA*>(const_cast<NMHDR*>(notification));
    info->szText[0] = '\0';
    // A tab control's tooltip names the tab it asks about in idFrom: each tab has its
    // own tip, the string after the first one by the tab's index.
    const auto tab = static_cast<int64_t>(notification->idFrom);
    const int64_t stringId = int64_t{firstTooltipId} + tab;
    if (tab >= 0 && stringId >= 0 && stringId <= 0xFFFF)
      LoadStringA(instance, static_cast<UINT>(stringId), info->szText, sizeof info->szText);
    info->lpszText = info->szText;
    return 1;
  }
  return 0;
}

HTREEITEM TreeItemInsert(HWND tree, const char* text, int32_t level, int32_t image, int32_t selectedImage,
                         LPARAM data) {
  if (!tree || level < 0 || level >= TREE_LEVELS || !g_parents[level]) return nullptr;
  TVINSERTSTRUCTA insert{};
  insert.hParent = g_parents[level];
  // The item inserted last is a sibling when the level did not go down; otherwise the
  // new item is the first child of its parent.
  HTREEITEM after = g_last;
  if (after != TVI_FIRST) {
    HTREEITEM parent = TreeView_GetParent(tree, after);
    if ((parent ? parent : TVI_ROOT) != g_parents[level]) after = TVI_LAST;
  }
  insert.hInsertAfter = after;
  insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
  insert.item.pszText = const_cast<char*>(text ? text : "");
  insert.item.iImage = image;
  insert.item.iSelectedImage = selectedImage;
  insert.item.lParam = data;
  HTREEITEM item = TreeView_InsertItem(tree, &insert);
  if (!item) return nullptr;
  g_parents[level + 1] = item;
  // Deeper levels belonged to the previous branch.
  for (int32_t i = level + 2; i <= TREE_LEVELS; ++i) g_parents[i] = nullptr;
  g_last = item;
  return item;
}

void TreeItemParentSet(int32_t level, HTREEITEM parent) {
  if (level < 1 || level >= TREE_LEVELS || !parent) return;
  g_parents[level] = parent;
  for (int32_t i = level + 1; i <= TREE_LEVELS; ++i) g_parents[i] = nullptr;
  // The parent is no sibling of what follows: the next item goes after its last child.
  g_last = parent;
}

void TreeDeleteAll(HWND tree) {
  if (tree) TreeView_DeleteAllItems(tree);
  g_parents[0] = TVI_ROOT;
  for (int32_t i = 1; i <= TREE_LEVELS; ++i) g_parents[i] = nullptr;
  g_last = TVI_FIRST;
}

void TreeItemImageSet(HWND tree, HTREEITEM item, int32_t image, int32_t selectedImage) {
  TVITEMA t{};
  t.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  t.hItem = item;
  t.iImage = image;
  t.iSelectedImage = selectedImage;
  ItemSet(tree, t);
}

void TreeItemDataSet(HWND tree, HTREEITEM item, LPARAM data) {
  TVITEMA t{};
  t.mask = TVIF_PARAM;
  t.hItem = item;
  t.lParam = data;
  ItemSet(tree, t);
}

void TreeItemTextSet(HWND tree, HTREEITEM item, const char* text) {
  TVITEMA t{};
  t.mask = TVIF_TEXT;
  t.hItem = item;
  t.pszText = const_cast<char*>(text ? text : "");
  ItemSet(tree, t);
}

HWND ImageListFromBitmaps(HWND dialog, HINSTANCE instance, TreeImageTable* table) {
  if (!table || table->count < 1 || table->count > TREE_IMAGES) return nullptr;
  HWND tree = GetDlgItem(dialog, table->treeId);
  if (!tree) return nullptr;
  HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR24, table->count, 0);
  if (!list) return nullptr;
  int32_t added = 0;
  for (int32_t i = 0; i < table->count; ++i) {
    char name[21] = "";
    std::memcpy(name, table->names[i], 20);  // a name may fill all 20 bytes
    table->indexes[i] = -1;
    HBITMAP bitmap = LoadBitmapA(instance, name);
    if (!bitmap) continue;
    table->indexes[i] = ImageList_Add(list, bitmap, nullptr);
    DeleteObject(bitmap);
    if (table->indexes[i] >= 0) ++added;
  }
  if (added < table->count) {
    ImageList_Destroy(list);
    return nullptr;
  }
  TreeView_SetImageList(tree, list, TVSIL_NORMAL);
  return tree;
}

void TreeSelChangeHandle(HWND dialog, int32_t controlId, const NMHDR* notification, TreeSelChangeCallback callback) {
  if (controlId != 8001 || !notification || notification->code != TVN_SELCHANGEDA || !callback) return;
  const auto* change = reinterpret_cast<const NMTREEVIEWA*>(notification);
  callback(dialog, change->itemNew.lParam, change->itemNew.hItem);
}

int32_t IndexBubbleSort(void* context, int32_t count, int32_t direction, IndexCompare compare, IndexSwapProc swap) {
  if (direction != 1 && direction != -1) return -1;
  if (count < 2) return -2;
  auto step = [&](int32_t i) {
    const int32_t r = compare(context, i, i + 1);
    if (r == 2 || r == direction) return false;
    swap(context, i, i + 1);
    return true;
  };
  // Alternate passes until one of them swaps nothing.
  for (;;) {
    bool swapped = false;
    for (int32_t i = 0; i < count - 1; ++i) swapped |= step(i);
    if (!swapped) break;
    swapped = false;
    for (int32_t i = count - 2; i >= 0; --i) swapped |= step(i);
    if (!swapped) break;
  }
  return 0;
}

void IndexSwap(void* context, int32_t i, int32_t j) {
  auto* index = static_cast<int32_t*>(context);
  const int32_t t = index[i];
  index[i] = index[j];
  index[j] = t;
}

}  // namespace modulekit
