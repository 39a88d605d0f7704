// The field group window beside the field lists of the field copy and the stamp source.
#include "fieldcopy/field_copy_groups.h"

#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "plandata/field_groups.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kGroupList = 2025;
constexpr int kDefaultWidthsCommand = 1006;  // not IDM_BASE_REDO: the system menu's default column widths
constexpr char kListIni[] = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr int32_t kGroupWidths[3] = {60, 110, 200};

struct CopyGroupWindow {
  HWND window = nullptr;
  HWND list = nullptr;
  FieldGroupCallback callback = nullptr;
};
CopyGroupWindow g_copyGroups;

ListControlDesc& CopyGroupRecord() {
  static ListControlDesc record = ListCtrlRecordMake("FieldGroupsCopy", 3, 21111, kGroupList, kGroupWidths);
  return record;
}

void GroupsRefill() {
  FieldGroupTableBuild();
  if (g_copyGroups.list) FieldGroupListFill(g_copyGroups.list, &CopyGroupRecord());
}

// The group of a row: 0 all fields, 1..64 a group by its place in the order, 65 the
// fields without a group.
void GroupRowPicked(int row) {
  if (row < 0 || row > 254 || !g_copyGroups.list) {
    MessageBeep(MB_OK);
    return;
  }
  LVITEMA item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  if (!SendMessageA(g_copyGroups.list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item))) return;
  int group = 0;
  if (item.lParam >= 1 && item.lParam <= kFieldGroupCount) group = FieldGroups().order[item.lParam] + 1;
  else if (item.lParam == kFieldsWithoutGroup) group = kFieldsWithoutGroup;
  CurrentFieldGroupSet(group);
  if (g_copyGroups.callback) g_copyGroups.callback(group, row);
}

}  // namespace

INT_PTR CALLBACK FieldGroupCopyDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      SetDlgSysMenu(dialog);
      g_copyGroups.window = dialog;
      g_copyGroups.list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &CopyGroupRecord(), kListIni);
      GroupsRefill();
      return TRUE;
    case WM_MEASUREITEM:
      if (auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)) measure->itemHeight = FieldGroupBitmapsLoad();
      return TRUE;
    case WM_DRAWITEM:
      FieldGroupItemDraw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), &CopyGroupRecord());
      return TRUE;
    case WM_NOTIFY: {
      const auto* n = reinterpret_cast<const NMHDR*>(lParam);
      if (!n || static_cast<int>(n->idFrom) != kGroupList || (n->code != NM_CLICK && n->code != NM_DBLCLK))
        return FALSE;
      GroupRowPicked(reinterpret_cast<const NMITEMACTIVATE*>(n)->iItem);
      return TRUE;
    }
    case WM_SYSCOMMAND:
      if (wParam != static_cast<WPARAM>(kDefaultWidthsCommand)) return FALSE;
      ListCtrlColumnWidthsSet(g_copyGroups.list, kGroupWidths, 3);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) != IDOK && LOWORD(wParam) != IDCANCEL) return FALSE;
      DestroyWindow(dialog);
      return TRUE;
    case WM_DESTROY:
      ListCtrlColumnWidthsSave(&g_copyGroups.list, &CopyGroupRecord(), kListIni);
      // The project manager's own group window paints with the same pictures.
      if (!FieldGroupWindow()) FieldGroupBitmapsDelete();
      g_copyGroups = CopyGroupWindow{};
      return TRUE;
    default: return FALSE;
  }
}

void FieldCopyGroupWindowShow(HWND owner, FieldGroupCallback callback) {
  const int mode = FieldGroupMode();
  if (mode == 1) {
    FieldGroupTableBuild();
    if (FieldGroups().count == 0) {
      CloseFieldGroupCopyWindow();
      return;
    }
  } else if (mode == 2) {
    CloseFieldGroupCopyWindow();
    return;
  }
  if (g_copyGroups.window) {
    GroupsRefill();
    return;
  }
  g_copyGroups.callback = callback;
  CreateDialogParamA(ModuleResourceInstance(), "FieldGroupDlg", owner, FieldGroupCopyDlgProc, 0);
  if (g_copyGroups.window) ShowWindow(g_copyGroups.window, SW_SHOWNOACTIVATE);
}

void FieldCopyGroupWindowPlace(HWND owner, int controlId) {
  if (g_copyGroups.window) FieldGroupDlgPlace(owner, controlId, g_copyGroups.window);
}

void CloseFieldGroupCopyWindow() {
  if (g_copyGroups.window) DestroyWindow(g_copyGroups.window);
  g_copyGroups = CopyGroupWindow{};
}

HWND FieldGroupCopyWindow() { return g_copyGroups.window; }
