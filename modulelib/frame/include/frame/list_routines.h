// Routines shared by the module's list dialogs beyond the list control kit: tab
// controls whose pages are made on demand, tree views built level by level with their
// image lists, and a sort over an index array with the caller's compare and swap.
#pragma once

#include <cstdint>
#include <string>

#include "frame/list_ctrl.h"
#include "win32.h"

namespace modulekit {

// Refills a list of `count` callback rows (item data: the row number); the row whose
// index map entry equals `selectedValue` is selected, focused and remembered.
void ListCtrlItemsFill(HWND list, ListControlDesc* record, const int32_t* indexMap, int32_t count,
                       int32_t selectedValue);
// A row inserted at `row` with its item data and the texts of its first `columns` cells.
void ListRowTextsInsert(HWND list, int32_t row, LPARAM data, const std::string* texts, int32_t columns);
// The row selected and focused.
void ListRowFocus(HWND list, int32_t row);
// The item data of a row.
LPARAM ListRowData(HWND list, int32_t row);

// Tabs titled with the strings firstStringId + i of the instance; the tab control.
HWND TabItemsInsert(HWND dialog, HINSTANCE instance, int32_t tabId, int32_t count, int32_t firstStringId);
// Makes the page of the chosen tab.
typedef HWND (*TabPageCreate)(HWND tabControl, int32_t selection);
// Puts a page made inside a tab control at the top left of the tab's display area,
// under the tabs and inside the frame, and shows it; the page keeps its size.
void TabPagePlace(HWND tabControl, HWND page);
// On TCN_SELCHANGE replaces the page window by the chosen tab's page; on TTN_NEEDTEXT
// gives the tooltip the string firstTooltipId + the index of the tab it asks about
// (the notification's idFrom); another tooltip of the dialog is left alone. 1 when it
// handled the notification.
int32_t TabNotifyHandle(HWND* page, HINSTANCE instance, int32_t controlId, const NMHDR* notification,
                        int32_t* currentTab, TabPageCreate create, int32_t firstTooltipId);

// Deepest level a tree built by TreeItemInsert may reach.
constexpr int32_t TREE_LEVELS = 32;
// Inserts an item under the item inserted last one level up (the root for level 0),
// after the item inserted last; the new item is the parent of level + 1. Null for a
// level outside 0 to TREE_LEVELS - 1 or one whose parent was never inserted.
HTREEITEM TreeItemInsert(HWND tree, const char* text, int32_t level, int32_t image, int32_t selectedImage,
                         LPARAM data);
// Makes an item already in the tree the parent of the next item of `level` (1 or
// more), which then goes after its last child: a branch refilled on its own.
void TreeItemParentSet(int32_t level, HTREEITEM parent);
void TreeDeleteAll(HWND tree);
void TreeItemImageSet(HWND tree, HTREEITEM item, int32_t image, int32_t selectedImage);
void TreeItemDataSet(HWND tree, HTREEITEM item, LPARAM data);
void TreeItemTextSet(HWND tree, HTREEITEM item, const char* text);

// The images of a tree: its control id, how many, their indexes in the image list and
// the bitmap resources' names.
constexpr int32_t TREE_IMAGES = 32;
#pragma pack(push, 1)
struct [[gnu::packed]] TreeImageTable {
  int32_t treeId;
  int32_t count;
  int32_t indexes[TREE_IMAGES];
  char names[TREE_IMAGES][20];
};
#pragma pack(pop)
static_assert(sizeof(TreeImageTable) == 8 + 4 * TREE_IMAGES + 20 * TREE_IMAGES);
// A 16 x 16 image list of the named bitmaps attached to the tree; the tree, or null
// when not every image could be added (or the count is outside 1 to TREE_IMAGES).
HWND ImageListFromBitmaps(HWND dialog, HINSTANCE instance, TreeImageTable* table);
// For tree 8001 and TVN_SELCHANGED: callback (dialog, new item's data, new item).
typedef void (*TreeSelChangeCallback)(HWND dialog, LPARAM data, HTREEITEM item);
void TreeSelChangeHandle(HWND dialog, int32_t controlId, const NMHDR* notification, TreeSelChangeCallback callback);

// compare (context, i, j): 1 when item i may stand before item j ascending, -1 when it
// may not, 2 when they are equal.
typedef int32_t (*IndexCompare)(void* context, int32_t i, int32_t j);
typedef void (*IndexSwapProc)(void* context, int32_t i, int32_t j);
// direction 1 ascending, -1 descending; -1 for another direction, -2 for fewer than two
// items, else 0.
int32_t IndexBubbleSort(void* context, int32_t count, int32_t direction, IndexCompare compare, IndexSwapProc swap);
// Exchanges two entries of an int32 index array (the context).
void IndexSwap(void* context, int32_t i, int32_t j);

}  // namespace modulekit
