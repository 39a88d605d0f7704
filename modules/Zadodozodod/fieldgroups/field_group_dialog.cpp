// The field group editor's dialogs: each control's message goes to a small function, the
// group operations themselves are field_group_edit's.
#include "fieldgroups/field_group_dialog.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cp1250.h"
#include "frame/ell.h"
#include "fieldgroups/field_group_edit.h"
#include "fieldgroups/field_group_menus.h"
#include "fieldgroups/field_group_template.h"
#include "frame/combo_history.h"
#include "dialog_place.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "list_control.h"
#include "panels/dialog_panels.h"
#include "base/manager_state.h"
#include "plandata/field_groups.h"
#include "moduleframe/module_frame.h"
#include "plans/field_group_dialogs.h"
#include "stores/project_data.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kGroupList = 2032;
constexpr int kFieldList = 2025;
constexpr int kIdentifierBox = 1656;
constexpr int kDescriptionBox = 1617;
constexpr int kQuestionIcon = 32;
constexpr int kYesNo = 4;
constexpr char kListIni[] = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr char kHistoryFile[] = "TerminalsName.Ini";
constexpr char kIdentifierHistory[] = "FieldGroup";
constexpr char kDescriptionHistory[] = "FieldGroupDescription";

ListControlDesc g_groupList = {"SetFieldGroups", 0, 3, 0, -1, 990, kGroupList, {}, {45, 120, 211}, {45, 120, 211}};
ListControlDesc g_groupFields = {"FieldsInGroup", 0, 6, 0, -1, 20031, kFieldList, {},
                                 {26, 60, 218, 218, 68, 88}, {26, 60, 218, 218, 68, 88}};
ListControlDesc g_assignFields = {"FieldToGroup", 0, 6, 0, -1, 20031, kFieldList, {},
                                  {26, 60, 218, 218, 68, 88}, {26, 60, 218, 218, 68, 88}};
ListControlDesc g_sortGroups = {"SortFieldGroups", 0, 3, 0, -1, 990, kGroupList, {}, {45, 120, 211}, {45, 120, 211}};
ListControlDesc g_sortFields = {"FieldSortToGroup", 0, 6, 0, -1, 20031, kFieldList, {},
                                {26, 60, 218, 218, 68, 88}, {26, 60, 218, 218, 68, 88}};

struct EditorState {
  HWND groupList = nullptr;
  HWND fieldList = nullptr;
  FieldGroupSnapshot opening;
  int chosenMode = 0;
  int allFieldsCurrent = 0;
  bool editArmed = false;
  FieldGroupRecord selected{};   // the current group's texts when it was chosen
  // Of the sub-dialogs.
  int editMode = 0;
  char identifier[17] = "";
  char description[64] = "";
  bool insertFields = false;
  FieldGroupSnapshot sortOpening;
};
EditorState g_editor;

void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }

int CurrentSlot() {
  const int g = CurrentFieldGroup();
  return g >= 1 && g <= kFieldGroupCount ? g : 0;
}

int* WindowMode() {
  Ell* ell = ModuleEll();
  return ell && ell->FieldGroupWindowMode ? ell->FieldGroupWindowMode : &FieldGroups().localMode;
}

// The item data of the selected rows of a list view.
std::vector<int> SelectedRows(HWND list) {
  std::vector<int> rows;
  for (LRESULT row = SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED); row >= 0;
       row = SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(row), LVNI_SELECTED)) {
    LVITEMA item{};
    item.mask = LVIF_PARAM;
    item.iItem = static_cast<int>(row);
    if (SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item))) rows.push_back(static_cast<int>(item.lParam));
  }
  return rows;
}

std::string GroupText(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

int FieldOfCurrentGroup() {
  const int g = CurrentFieldGroup();
  return g == kAllFieldGroups ? g_editor.allFieldsCurrent : GroupCurrentField(g);
}

void OkUpdate(HWND dialog) {
  Enable(dialog, IDOK, FieldGroupsDiffer(g_editor.opening) || *WindowMode() != g_editor.opening.windowMode ||
                           CurrentFieldGroup() != g_editor.opening.currentGroup);
}

void FieldsUpdate(HWND dialog) {
  const int slot = CurrentSlot();
  const int n = slot ? GroupFieldIndexBuild(slot) : 0;
  const bool writable = FieldGroupsWritable();
  Enable(dialog, 1312, slot && n >= 1 && writable);
  Enable(dialog, 1311, slot && n >= 2 && writable);
  Enable(dialog, 1309, slot && writable && SomeFieldWithoutGroup());
  FieldListFill(g_editor.fieldList, &g_groupFields, 1, FieldOfCurrentGroup());
}

void ControlsUpdate(HWND dialog) {
  const bool writable = FieldGroupsWritable();
  FieldGroupTableBuild();
  const int count = FieldGroups().count;
  const int slot = CurrentSlot();
  Enable(dialog, 1303, writable && count < kFieldGroupCount);
  Enable(dialog, 32105, writable && count < kFieldGroupCount);
  Enable(dialog, 32104, count > 0);
  Enable(dialog, 1305, slot && count > 1 && writable);
  Enable(dialog, 1304, slot && writable);
  Enable(dialog, 1306, slot && writable);
  for (int id : {kIdentifierBox, kDescriptionBox, 2071, 2072, 2073, 2074}) Enable(dialog, id, slot && writable);
  const FieldGroupRecord g = FieldGroupGet(slot - 1);
  SetDlgItemTextA(dialog, kIdentifierBox, slot ? GroupText(g.name, 17).c_str() : "-");
  SetDlgItemTextA(dialog, kDescriptionBox, slot ? GroupText(g.description, 64).c_str() : "-");
  FieldsUpdate(dialog);
  OkUpdate(dialog);
}

void GroupListRefill(HWND dialog) {
  FieldGroupListFill(g_editor.groupList, &g_groupList);
  ControlsUpdate(dialog);
}

void HistoriesLoad(HWND dialog) {
  ComboHistoryLoad(dialog, kIdentifierBox, kIdentifierHistory, kHistoryFile);
  ComboHistoryLoad(dialog, kDescriptionBox, kDescriptionHistory, kHistoryFile);
  SendDlgItemMessageA(dialog, kIdentifierBox, CB_LIMITTEXT, 16, 0);
  SendDlgItemMessageA(dialog, kDescriptionBox, CB_LIMITTEXT, 63, 0);
}

// The history buttons beside the two boxes: {button, box, section, size, add}.
bool HistoryButton(HWND dialog, int id) {
  static const struct {
    int button, box;
    const char* section;
    int size;
    bool add;
  } kButtons[] = {{2073, kIdentifierBox, kIdentifierHistory, 17, true},
                  {2074, kIdentifierBox, kIdentifierHistory, 17, false},
                  {2071, kDescriptionBox, kDescriptionHistory, 64, true},
                  {2072, kDescriptionBox, kDescriptionHistory, 64, false}};
  for (const auto& b : kButtons) {
    if (b.button != id) continue;
    int changed = 0;
    if (b.add) ComboHistoryWrite(dialog, b.box, b.section, kHistoryFile, b.size, &changed);
    else ComboHistoryRemoveText(dialog, b.box, b.section, kHistoryFile, b.size, &changed);
    return true;
  }
  return false;
}

// Leaving a group whose identifier was edited in place: a refused identifier gives the
// group back its texts of when it was chosen.
void InPlaceEditClose(HWND dialog) {
  const int slot = CurrentSlot();
  if (!slot || !g_editor.editArmed) return;
  const FieldGroupRecord g = FieldGroupGet(slot - 1);
  const std::string identifier = GroupText(g.name, 17);
  if (FieldGroupIdCheck(dialog, identifier.c_str(), 1))
    FieldGroupTextsSet(slot, GroupText(g_editor.selected.name, 17).c_str(),
                       GroupText(g_editor.selected.description, 64).c_str());
  g_editor.editArmed = false;
}

void GroupRowChosen(HWND dialog, intptr_t data) {
  if (data < 0 || data > kFieldsWithoutGroup) {
    MessageBeep(0);
    return;
  }
  InPlaceEditClose(dialog);
  FieldGroupTableBuild();
  int group = static_cast<int>(data);
  if (data >= 1 && data <= kFieldGroupCount) group = FieldGroups().order[data] + 1;
  if (group != CurrentFieldGroup()) CurrentFieldGroupSet(group);
  if (const int slot = CurrentSlot()) {
    g_editor.selected = FieldGroupGet(slot - 1);
    g_editor.editArmed = true;
  }
  ControlsUpdate(dialog);
  ListCtrlRedrawVisible(g_editor.groupList);
}

void FieldRowChosen(HWND, intptr_t data) {
  const int group = CurrentFieldGroup();
  const int field = static_cast<int>(data) + 1;
  if (group == kAllFieldGroups) g_editor.allFieldsCurrent = field;
  else GroupCurrentFieldSet(group, field);
}

void InPlaceEdit(HWND dialog, int box, int code) {
  const int slot = CurrentSlot();
  if (!slot || (code != CBN_EDITCHANGE && code != CBN_SELCHANGE)) return;
  char text[64] = "";
  if (code == CBN_SELCHANGE) {
    const LRESULT row = SendDlgItemMessageA(dialog, box, CB_GETCURSEL, 0, 0);
    if (row >= 0) SendDlgItemMessageA(dialog, box, CB_GETLBTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
  } else {
    GetDlgItemTextA(dialog, box, text, sizeof text);
  }
  const FieldGroupRecord g = FieldGroupGet(slot - 1);
  if (box == kIdentifierBox) FieldGroupTextsSet(slot, text, GroupText(g.description, 64).c_str());
  else FieldGroupTextsSet(slot, GroupText(g.name, 17).c_str(), text);
  ListCtrlRedrawVisible(g_editor.groupList);
  OkUpdate(dialog);
}

void DeleteNow(HWND dialog) {
  g_editor.editArmed = false;
  if (FieldGroupDelete() == 0) GroupListRefill(dialog);
}

void UnlinkSelected(HWND dialog) {
  FieldsFromGroupRemove(SelectedRows(g_editor.fieldList));
  GroupListRefill(dialog);
}

void GroupListDelete(HWND dialog) { DeleteNow(dialog); }
void GroupListInsert(HWND dialog) { FieldGroupInsert(dialog); }
void GroupListDoubleClick(HWND dialog) { FieldGroupEdit(dialog, 1304, -1); }
void FieldListDelete(HWND dialog) { UnlinkSelected(dialog); }
void FieldListInsert(HWND dialog) { InsertFieldsToGroup(dialog); }

void EditorInit(HWND dialog) {
  SetDlgSysMenu(dialog);
  DialogBoxKozepre(GetParent(dialog), dialog);
  HistoriesLoad(dialog);
  g_editor.groupList = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &g_groupList, kListIni);
  g_editor.fieldList = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &g_groupFields, kListIni);
  g_editor.chosenMode = *WindowMode();
  CheckRadioButton(dialog, 32101, 32103, 32101 + (g_editor.chosenMode < 0 || g_editor.chosenMode > 2 ? 0 : g_editor.chosenMode));
  g_editor.editArmed = false;
  if (const int slot = CurrentSlot()) {
    g_editor.selected = FieldGroupGet(slot - 1);
    g_editor.editArmed = true;
  }
  GroupListRefill(dialog);
}

void EditorClose(HWND dialog, int result) {
  InPlaceEditClose(dialog);
  ListCtrlColumnWidthsSave(&g_editor.groupList, &g_groupList, kListIni);
  ListCtrlColumnWidthsSave(&g_editor.fieldList, &g_groupFields, kListIni);
  EndDialog(dialog, result);
}

void ModeChosen(HWND dialog, int mode) {
  *WindowMode() = mode;
  OkUpdate(dialog);
}

// "NewFieldGroupDlg": the texts of a group, accepted only with a usable identifier.
INT_PTR CALLBACK NewFieldGroupDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      DialogBoxKozepre(GetParent(dialog), dialog);
      HistoriesLoad(dialog);
      SetDlgItemTextA(dialog, kIdentifierBox, g_editor.identifier);
      SetDlgItemTextA(dialog, kDescriptionBox, g_editor.description);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (HistoryButton(dialog, id)) return TRUE;
      if (id == IDCANCEL) EndDialog(dialog, 0);
      if (id != IDOK) return TRUE;
      GetDlgItemTextA(dialog, kIdentifierBox, g_editor.identifier, sizeof g_editor.identifier);
      GetDlgItemTextA(dialog, kDescriptionBox, g_editor.description, sizeof g_editor.description);
      if (FieldGroupIdCheck(dialog, g_editor.identifier, g_editor.editMode == -1) == 0) EndDialog(dialog, 1);
      return TRUE;
    }
    default: return FALSE;
  }
}

// "AssignFieldToGroupDlg": the fields without a group, at least one to be chosen.
INT_PTR CALLBACK AssignFieldToGroupDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      DialogBoxKozepre(GetParent(dialog), dialog);
      HWND list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &g_assignFields, kListIni);
      const int group = CurrentFieldGroup();
      CurrentFieldGroupSet(kFieldsWithoutGroup);
      FieldListFill(list, &g_assignFields, 1, 0);
      CurrentFieldGroupSet(group);
      return TRUE;
    }
    case WM_DRAWITEM:
      if (wParam == kFieldList) ProjectFieldListItemDraw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), &g_assignFields, 1);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      HWND list = GetDlgItem(dialog, kFieldList);
      if (id == IDCANCEL) {
        ListCtrlColumnWidthsSave(&list, &g_assignFields, kListIni);
        EndDialog(dialog, 0);
      } else if (id == IDOK) {
        const std::vector<int> rows = SelectedRows(list);
        if (rows.empty()) {
          MessageBeep(0);
          return TRUE;
        }
        FieldsLinkToGroup(rows, g_editor.insertFields);
        ListCtrlColumnWidthsSave(&list, &g_assignFields, kListIni);
        EndDialog(dialog, 1);
      }
      return TRUE;
    }
    default: return FALSE;
  }
}

void FieldsChoose(HWND dialog, bool insert) {
  if (!FieldGroupsWritable() || !CurrentSlot()) {
    MessageBeep(0);
    return;
  }
  g_editor.insertFields = insert;
  if (DialogBoxParamA(ModuleResourceInstance(), "AssignFieldToGroupDlg", dialog, AssignFieldToGroupDlgProc, 0) > 0)
    GroupListRefill(dialog);
}

// The sort dialogs: choosing a row moves the current group or the group's current field there.
INT_PTR CALLBACK SortFieldGroupDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      DialogBoxKozepre(GetParent(dialog), dialog);
      FieldGroupListFill(ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &g_sortGroups, kListIni), &g_sortGroups);
      Enable(dialog, IDOK, false);
      return TRUE;
    case WM_DRAWITEM:
      FieldGroupItemDraw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), &g_sortGroups);
      return TRUE;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (!header || header->idFrom != kGroupList) return FALSE;
      ListControlNotify(dialog, kGroupList, header, &g_sortGroups, [](HWND d, intptr_t data) {
        if (data >= 1 && data <= kFieldGroupCount) FieldGroupMove(static_cast<int>(data));
        else MessageBeep(0);
        FieldGroupListFill(GetDlgItem(d, kGroupList), &g_sortGroups);
        Enable(d, IDOK, std::memcmp(FieldGroupSnapshotTake().slots, g_editor.sortOpening.slots,
                                    sizeof g_editor.sortOpening.slots) != 0);
      }, nullptr, nullptr, nullptr, nullptr, 0);
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        HWND list = GetDlgItem(dialog, kGroupList);
        ListCtrlColumnWidthsSave(&list, &g_sortGroups, kListIni);
        EndDialog(dialog, LOWORD(wParam) == IDOK);
      }
      return TRUE;
    default: return FALSE;
  }
}

INT_PTR CALLBACK SortFieldToGroupDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      DialogBoxKozepre(GetParent(dialog), dialog);
      FieldListFill(ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &g_sortFields, kListIni), &g_sortFields, 1,
                    FieldOfCurrentGroup());
      Enable(dialog, IDOK, false);
      return TRUE;
    case WM_DRAWITEM:
      ProjectFieldListItemDraw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), &g_sortFields, 1);
      return TRUE;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (!header || header->idFrom != kFieldList) return FALSE;
      ListControlNotify(dialog, kFieldList, header, &g_sortFields, [](HWND d, intptr_t data) {
        const int group = CurrentFieldGroup();
        const int from = FieldSequence(GroupCurrentField(group) - 1) - 1;
        const int to = FieldSequence(static_cast<int>(data)) - 1;
        if (FieldGroupOf(GroupCurrentField(group) - 1) == group) GroupFieldMove(from, to);
        FieldListFill(GetDlgItem(d, kFieldList), &g_sortFields, 1, GroupCurrentField(group));
        Enable(d, IDOK, std::memcmp(FieldGroupSnapshotTake().links, g_editor.sortOpening.links,
                                    sizeof g_editor.sortOpening.links) != 0);
      }, nullptr, nullptr, nullptr, nullptr, 0);
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        HWND list = GetDlgItem(dialog, kFieldList);
        ListCtrlColumnWidthsSave(&list, &g_sortFields, kListIni);
        EndDialog(dialog, LOWORD(wParam) == IDOK);
      }
      return TRUE;
    default: return FALSE;
  }
}

BOOL EditorCommand(HWND dialog, int id, int code) {
  if (HistoryButton(dialog, id)) return TRUE;
  switch (id) {
    case kIdentifierBox: case kDescriptionBox: InPlaceEdit(dialog, id, code); return TRUE;
    case 1303: FieldGroupEdit(dialog, id, 0); return TRUE;
    case 1304: FieldGroupEdit(dialog, id, -1); return TRUE;
    case 1305: SortFieldGroupsRun(dialog); return TRUE;
    case 1306: FieldGroupDeleteAsk(dialog); return TRUE;
    case 1309: AssignFieldsToGroup(dialog); return TRUE;
    case 1311: SortFieldsInGroupRun(dialog); return TRUE;
    case 1312: case 32109: UnlinkSelected(dialog); return TRUE;
    case 32101: case 32102: case 32103: ModeChosen(dialog, id - 32101); return TRUE;
    case 32104: SaveFieldGroupTemplate(dialog); return TRUE;
    case 32105:
      if (LoadFieldGroupTemplate(dialog)) GroupListRefill(dialog);
      return TRUE;
    case 32106: FieldGroupInsert(dialog); return TRUE;
    case 32107: DeleteNow(dialog); return TRUE;
    case 32108: InsertFieldsToGroup(dialog); return TRUE;
    case 2082: ModuleHelpTopicShow(dialog, 131); return TRUE;
    case IDOK: EditorClose(dialog, 1); return TRUE;
    case IDCANCEL: EditorClose(dialog, 0); return TRUE;
    default: return FALSE;
  }
}

// The list whose rows are being dragged (0 none).
int g_dragList = 0;

// Rows may be dragged only from a group 1-64 that has them, in a project that may change.
int DragAllowed(bool fieldRows) {
  const int slot = CurrentSlot();
  if (!slot || !FieldGroupsWritable()) return 0;
  return !fieldRows || GroupFieldIndexBuild(slot) > 0 ? 1 : 0;
}

BOOL EditorNotify(HWND dialog, const NMHDR* header) {
  if (!header) return FALSE;
  if (header->idFrom == kGroupList) {
    if (ListControlNotify(dialog, kGroupList, header, &g_groupList, GroupRowChosen, GroupListDelete, GroupListInsert,
                          GroupListDoubleClick, FieldGroupListMenu, DragAllowed(false)))
      g_dragList = kGroupList;
    return TRUE;
  }
  if (header->idFrom == kFieldList) {
    if (ListControlNotify(dialog, kFieldList, header, &g_groupFields, FieldRowChosen, FieldListDelete, FieldListInsert,
                          nullptr, FieldGroupFieldsMenu, DragAllowed(true)))
      g_dragList = kFieldList;
    return TRUE;
  }
  return FALSE;
}

std::vector<int> SelectedRowIndexes(HWND list) {
  std::vector<int> rows;
  for (LRESULT row = SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED); row >= 0;
       row = SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(row), LVNI_SELECTED))
    rows.push_back(static_cast<int>(row));
  return rows;
}

// A group row dropped on row k takes position k; outside the list the group is deleted.
// Field rows dropped in the list move there; outside they are unlinked.
void DragDropped(HWND dialog, int row) {
  const int list = g_dragList;
  g_dragList = 0;
  if (list == kGroupList) {
    if (row < 0) DeleteNow(dialog);
    else if (row >= 1 && row <= FieldGroups().count && FieldGroupMove(row) == 0) GroupListRefill(dialog);
    return;
  }
  if (list != kFieldList) return;
  if (row < 0) {
    UnlinkSelected(dialog);
    return;
  }
  const int slot = CurrentSlot();
  for (const auto& [from, to] : FieldRowsDropMoves(SelectedRowIndexes(g_editor.fieldList), row)) {
    GroupFieldMove(from, to);
    GroupFieldIndexBuild(slot);
  }
  GroupListRefill(dialog);
}

}  // namespace

INT_PTR CALLBACK FieldGroupsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: EditorInit(dialog); return TRUE;
    case WM_COMMAND: return EditorCommand(dialog, LOWORD(wParam), HIWORD(wParam));
    case WM_NOTIFY: return EditorNotify(dialog, reinterpret_cast<const NMHDR*>(lParam));
    case WM_MOUSEMOVE:
      if (g_dragList) ListDragTrack(wParam, lParam, 1);
      return FALSE;
    case WM_LBUTTONUP: case WM_RBUTTONUP:
      // The dialog holds the mouse only while rows are dragged.
      if (GetCapture() != dialog || !g_dragList) return FALSE;
      DragDropped(dialog, ListDragEnd(lParam));
      return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item && item->CtlID == kGroupList) FieldGroupItemDraw(item, &g_groupList);
      else if (item && item->CtlID == kFieldList) ProjectFieldListItemDraw(item, &g_groupFields, 1);
      return TRUE;
    }
    default: return FALSE;
  }
}

INT_PTR FieldGroupsCommand(HWND owner) {
  EnableWindow(owner, FALSE);
  const int field = CurrentField();
  GroupCurrentFieldSet(kFieldsWithoutGroup, field);
  g_editor.allFieldsCurrent = field;
  g_editor.opening = FieldGroupSnapshotTake();
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "SetFieldGroupDlg", owner, FieldGroupsDlgProc, 0);
  if (result > 0) {
    if (FieldGroupsDiffer(g_editor.opening)) Manager().namesChanged = 1;
    if (CurrentFieldGroup() != g_editor.opening.currentGroup) SettingsChanged();
    ClearProjectTreePagesState(-1);
    if (*WindowMode() == 2) FieldListRefill(owner);
  } else {
    FieldGroupSnapshotRestore(g_editor.opening);
    *WindowMode() = g_editor.opening.windowMode;
  }
  EnableWindow(owner, TRUE);
  return result > 0 ? result : 0;
}

int FieldGroupEdit(HWND dialog, int, int mode) {
  const int slot = CurrentSlot();
  if (mode == -1 && !slot) {
    MessageBeep(0);
    return 0;
  }
  if (!FieldGroupsWritable()) {
    MessageBeep(0);
    return 0;
  }
  g_editor.editMode = mode;
  const FieldGroupRecord g = FieldGroupGet(slot - 1);
  std::snprintf(g_editor.identifier, sizeof g_editor.identifier, "%s", mode == -1 ? GroupText(g.name, 17).c_str() : "");
  std::snprintf(g_editor.description, sizeof g_editor.description, "%s",
                mode == -1 ? GroupText(g.description, 64).c_str() : "");
  const INT_PTR answer = DialogBoxParamA(ModuleResourceInstance(), "NewFieldGroupDlg", dialog, NewFieldGroupDlgProc, 0);
  HistoriesLoad(dialog);
  if (answer <= 0) return 0;
  if (mode == -1) {
    FieldGroupTextsSet(slot, g_editor.identifier, g_editor.description);
    g_editor.selected = FieldGroupGet(slot - 1);
    ControlsUpdate(dialog);
    ListCtrlRedrawVisible(g_editor.groupList);
    return 1;
  }
  const int made = FieldGroupNew(g_editor.identifier, g_editor.description);
  if (!made) return 0;
  g_editor.selected = FieldGroupGet(made - 1);
  g_editor.editArmed = true;
  if (mode != 2) GroupListRefill(dialog);
  return 1;
}

void FieldGroupDeleteAsk(HWND dialog) {
  const int slot = CurrentSlot();
  if (!slot || !FieldGroupsWritable()) {
    MessageBeep(0);
    return;
  }
  const FieldGroupRecord g = FieldGroupGet(slot - 1);
  char text[260];
  std::snprintf(text, sizeof text, "%s%s%s", "Törli a(z) '%s' - '%s' mezőcsoportot?"_cp.c_str(),
                "\nHa a mezőcsoporthoz mezők vannak rendelve,"_cp.c_str(),
                "\nakkor azok visszakerülnek azon csoportba, amelyek nincsenek mezőcsoporthoz rendelve!"_cp.c_str());
  char question[260];
  std::snprintf(question, sizeof question, text, GroupText(g.name, 17).c_str(), GroupText(g.description, 64).c_str());
  if (VolmarkBoxQuestion(dialog, ModuleResourceInstance(), 0, question, kQuestionIcon, kYesNo) != IDYES) return;
  DeleteNow(dialog);
}

void FieldGroupInsert(HWND dialog) {
  const int slot = CurrentSlot();
  if (!slot) {
    MessageBeep(0);
    return;
  }
  const int position = FieldGroupGet(slot - 1).position;
  if (FieldGroupEdit(dialog, 32106, 2)) FieldGroupMove(position);
  GroupListRefill(dialog);
}

void AssignFieldsToGroup(HWND dialog) { FieldsChoose(dialog, false); }
void InsertFieldsToGroup(HWND dialog) { FieldsChoose(dialog, true); }

void SortFieldGroupsRun(HWND dialog) {
  if (!CurrentSlot()) {
    MessageBeep(0);
    return;
  }
  g_editor.sortOpening = FieldGroupSnapshotTake();
  if (DialogBoxParamA(ModuleResourceInstance(), "SortFieldGroupDlg", dialog, SortFieldGroupDlgProc, 0) <= 0)
    FieldGroupSnapshotRestore(g_editor.sortOpening);
  GroupListRefill(dialog);
}

void SortFieldsInGroupRun(HWND dialog) {
  if (!CurrentSlot()) {
    MessageBeep(0);
    return;
  }
  g_editor.sortOpening = FieldGroupSnapshotTake();
  if (DialogBoxParamA(ModuleResourceInstance(), "SortFieldToGroupDlg", dialog, SortFieldToGroupDlgProc, 0) <= 0)
    FieldGroupSnapshotRestore(g_editor.sortOpening);
  GroupListRefill(dialog);
}
