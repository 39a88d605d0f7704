// The group and class lists of the logical-node catalogue.
#include "logicalnodes/lnode_class_lists.h"

#include <cstring>

#include "logicalnodes/lnode_classes.h"
#include "win32_commctrl.h"
#include "win32_user.h"

namespace logicalnodes {

void LNodeListRowAdd(HWND list, int row, LPARAM data, const char* first, const char* second) {
  LVITEMA item{};
  item.mask = LVIF_TEXT | LVIF_PARAM;
  item.iItem = row;
  item.lParam = data;
  item.pszText = const_cast<char*>(first);
  SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
  item.mask = LVIF_TEXT;
  item.iSubItem = 1;
  item.pszText = const_cast<char*>(second);
  SendMessageA(list, LVM_SETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

void LNodeListRowSelect(HWND list, int row) {
  ListView_SetItemState(list, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  ListView_EnsureVisible(list, row, FALSE);
}

int32_t LogicalNodeGroupsFill(HWND list, const char* nodeClass) {
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  const LNodeClassGroup* groups = LNodeClassGroups();
  int32_t found = -1;
  for (int32_t i = 0; i < kLNodeClassGroupCount; ++i) {
    const char letter[2] = {groups[i].letter, 0};
    LNodeListRowAdd(list, i, i, letter, groups[i].name);
    if (nodeClass && nodeClass[0] == groups[i].letter) found = i;
  }
  if (found >= 0) LNodeListRowSelect(list, found);
  return found;
}

int32_t LogicalNodeClassesFill(HWND list, int32_t group, const char* nodeClass) {
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  if (group < 0 || group >= kLNodeClassGroupCount) return -1;
  const LNodeClassGroup& g = LNodeClassGroups()[group];
  int32_t found = -1;
  for (int32_t i = 0; i < g.count; ++i) {
    LNodeListRowAdd(list, i, i, g.classes[i].name, g.classes[i].description);
    if (nodeClass && std::strncmp(g.classes[i].name, nodeClass, 4) == 0 && nodeClass[0]) found = i;
  }
  if (found >= 0) LNodeListRowSelect(list, found);
  return found;
}

}  // namespace logicalnodes
