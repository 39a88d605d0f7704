// Single items of the device trees.
#include "gooseconfig/tree_items.h"

#include <cstring>
#include <iterator>

#include "frame/list_routines.h"
#include "frame/module_shell.h"

using namespace modulekit;

namespace {

constexpr const char* kTreeImages[] = {"TreeMezo",    "TreeMezoOpen",    "TreePhisycal", "TreePhisycalOpen",
                                       "TreeLogical", "TreeLogicalOpen", "TreelNode",    "TreelNodeOpen",
                                       "TreeGoose",   "TreeGooseOpen",   "TreeDataSet",  "TreeDataSetOpen",
                                       "TreeData",    "TreeDataOpen"};

}  // namespace

HWND GooseTreeImagesAttach(HWND dialog, int32_t treeId) {
  TreeImageTable table{};
  table.treeId = treeId;
  table.count = static_cast<int32_t>(std::size(kTreeImages));
  for (int32_t i = 0; i < table.count; ++i) std::strncpy(table.names[i], kTreeImages[i], sizeof table.names[i] - 1);
  HINSTANCE resources = ModuleResourceInstance() ? ModuleResourceInstance() : ModuleInstance();
  return ImageListFromBitmaps(dialog, resources, &table);
}

HTREEITEM TreeChildAppend(HWND tree, HTREEITEM parent, const char* text, int32_t image, int32_t key) {
  if (!tree) return nullptr;
  TVINSERTSTRUCTA insert{};
  insert.hParent = parent ? parent : TVI_ROOT;
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
  insert.item.pszText = const_cast<char*>(text);
  insert.item.iImage = image;
  insert.item.iSelectedImage = image + 1;
  insert.item.lParam = key;
  return reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
}

void TreeItemShow(HWND tree, HTREEITEM item, bool select) {
  if (!tree || !item) return;
  SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item));
  SendMessageA(tree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(item));
  if (select) SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
}

void TreeItemRemove(HWND tree, HTREEITEM item) {
  if (tree && item) SendMessageA(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(item));
}
