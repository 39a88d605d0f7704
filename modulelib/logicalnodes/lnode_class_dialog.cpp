// The class dialog: the group list, the class list of the chosen group and the class
// edit field, tested as it changes.
#include <cstdio>
#include <cstring>
#include <string>

#include "logicalnodes/apparatus_functions.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "logicalnodes/lnode_class_lists.h"
#include "logicalnodes/lnode_classes.h"
#include "volmarkmain.h"
#include "win32_commctrl.h"

using namespace modulekit;

namespace logicalnodes {

namespace {

constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr int32_t kClassEdit = 19980, kGroupList = 32110, kClassList = 32120, kHelpButton = 2082;
constexpr int32_t kHelpTopic = 221;
constexpr LPARAM kNoNodeRow = 32000;
constexpr int32_t kGroupL = 6;
constexpr int32_t kGroupWidths[2] = {15, 191}, kClassWidths[2] = {41, 224};

struct ClassDialogState {
  char edit[5] = "ITCI";
  bool anchored = false;
  bool systemClasses = false;
  int32_t group = -1;      // the group shown in the class list, -1 none
  int32_t classRow = 0;    // remembered for the group found at the start
  const char* helpFile = "";
};
ClassDialogState& State() {
  static ClassDialogState state;
  return state;
}

ListControlDesc& GroupRecord() {
  static ListControlDesc record = ListCtrlRecordMake("lNodeTypes", 2, 630, kGroupList, kGroupWidths);
  return record;
}
ListControlDesc& ClassRecord() {
  static ListControlDesc record = ListCtrlRecordMake("lNodeType", 2, 635, kClassList, kClassWidths);
  return record;
}

void RowAdd(HWND list, int row, LPARAM data, const std::string& first, const std::string& second) {
  LNodeListRowAdd(list, row, data, first.c_str(), second.c_str());
}

void RowSelect(HWND list, int row) { LNodeListRowSelect(list, row); }

LPARAM RowData(const NMLISTVIEW* change) { return change->lParam; }

std::string EditText(HWND dialog) {
  char text[8] = {};
  GetDlgItemTextA(dialog, kClassEdit, text, 5);
  return text;
}

void EditTest(HWND dialog) {
  const std::string text = EditText(dialog);
  EnableWindow(GetDlgItem(dialog, IDOK), LNodeClassCheck(text.c_str(), nullptr) == 0 ? TRUE : FALSE);
}

int32_t GroupOfLetter(char letter) {
  const LNodeClassGroup* groups = LNodeClassGroups();
  for (int32_t i = 0; i < kLNodeClassGroupCount; ++i)
    if (groups[i].letter == letter) return i;
  return -1;
}

void NoNodeOnly(HWND dialog) {
  HWND list = GetDlgItem(dialog, kClassList);
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  RowAdd(list, 0, kNoNodeRow, "", LNodeClassTexts().noNode);
  SetDlgItemTextA(dialog, kClassEdit, "");
  EditTest(dialog);
}

void ClassesShow(HWND dialog, int32_t group) {
  ClassDialogState& s = State();
  HWND list = GetDlgItem(dialog, kClassList);
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  s.group = -1;
  if (!s.systemClasses && group == kGroupL) {
    NoNodeOnly(dialog);
    return;
  }
  if (group < 0 || group >= kLNodeClassGroupCount) {
    MessageBeep(MB_OK);
    return;
  }
  s.group = group;
  const LNodeClassGroup& g = LNodeClassGroups()[group];
  for (int32_t i = 0; i < g.count; ++i) RowAdd(list, i, i, g.classes[i].name, g.classes[i].description);
  if (s.classRow >= 0 && s.classRow < g.count) RowSelect(list, s.classRow);
  s.classRow = -1;
}

void Init(HWND dialog) {
  ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &GroupRecord(), kUserList);
  ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &ClassRecord(), kUserList);
  SendDlgItemMessageA(dialog, kClassEdit, EM_LIMITTEXT, 4, 0);
  SetDlgItemTextA(dialog, kClassEdit, State().edit);
  LNodeGroupListFill(GetDlgItem(dialog, kGroupList), &GroupRecord(), State().edit);
  EditTest(dialog);
}

void End(HWND dialog, INT_PTR result) {
  HWND groups = GetDlgItem(dialog, kGroupList), classes = GetDlgItem(dialog, kClassList);
  ListCtrlColumnWidthsSave(&groups, &GroupRecord(), kUserList);
  ListCtrlColumnWidthsSave(&classes, &ClassRecord(), kUserList);
  EndDialog(dialog, result);
}

void Ok(HWND dialog) {
  ClassDialogState& s = State();
  const std::string text = EditText(dialog);
  std::snprintf(s.edit, sizeof s.edit, "%s", text.c_str());
  FunctionWorkingList& list = PlanwiseFunctions().list;
  if (LNodeClassCheck(s.edit, nullptr) != 0 || (s.anchored && text.empty()) || list.count > kFunctionListLimit ||
      list.count < 0) {
    MessageBeep(MB_OK);
    return;
  }
  FunctionTypeEntry& entry = list.entries[list.count];
  std::memset(entry.IEClNode, 0, sizeof entry.IEClNode);
  std::memcpy(entry.IEClNode, s.edit, text.size());
  ++list.count;
  End(dialog, 1);
}

void HelpShow() {
  const char* help = State().helpFile;
  if (help && *help) HtmlHelpA(GetDesktopWindow(), help, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(kHelpTopic));
}

}  // namespace

void LNodeGroupRowChanged(HWND dialog, intptr_t data) {
  if (data == kNoNodeRow) {
    SendMessageA(GetDlgItem(dialog, kClassList), LVM_DELETEALLITEMS, 0, 0);
    State().group = -1;
    NoNodeOnly(dialog);
    return;
  }
  ClassesShow(dialog, static_cast<int32_t>(State().anchored ? data : data - 1));
}

void LNodeTypeRowChanged(HWND dialog, intptr_t data) {
  const ClassDialogState& s = State();
  if (s.group < 0 || data == kNoNodeRow) return;
  const LNodeClassGroup& g = LNodeClassGroups()[s.group];
  if (data >= 0 && data < g.count) SetDlgItemTextA(dialog, kClassEdit, g.classes[data].name);
  EditTest(dialog);
}

void LNodeGroupListFill(HWND list, ListControlDesc* record, const char* classText) {
  LNodeClassTextsLoad();
  if (!list) return;
  ClassDialogState& s = State();
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  const char* text = classText ? classText : "";
  const int32_t found = GroupOfLetter(text[0]);
  s.classRow = 0;
  if (found >= 0) {
    const LNodeClassGroup& g = LNodeClassGroups()[found];
    for (int32_t i = 0; i < g.count; ++i)
      if (std::strncmp(g.classes[i].name, text, 4) == 0) s.classRow = i;
  }
  int row = 0;
  if (!s.anchored) RowAdd(list, row++, kNoNodeRow, "", LNodeClassTexts().noNode);
  const LNodeClassGroup* groups = LNodeClassGroups();
  for (int32_t i = 0; i < kLNodeClassGroupCount; ++i)
    RowAdd(list, row++, s.anchored ? i : i + 1, std::string(1, groups[i].letter), groups[i].name);
  const int selected = found >= 0 ? (s.anchored ? found : found + 1) : 0;
  RowSelect(list, selected);
  if (record) {
    record->rowCount = row;
    record->currentRow = selected;
  }
}

void LNodeClassTextsLoad() {
  LNodeClassMessages& texts = LNodeClassTexts();
  std::string* const messages[3] = {&texts.noNode, &texts.noGroup, &texts.noClass};
  for (int i = 0; i < 3; ++i) {
    char loaded[43] = "";
    if (LoadStringA(ModuleResourceInstance(), static_cast<UINT>(640 + i), loaded, sizeof loaded) > 0)
      *messages[i] = std::string("- ") + loaded;
  }
}

void LNodeTypeEditSet(const char* text) { std::snprintf(State().edit, sizeof State().edit, "%.4s", text ? text : ""); }

int LNodeTypeBox(HWND owner, bool anchored, bool systemClasses, const char* helpFile) {
  ClassDialogState& s = State();
  s.helpFile = helpFile ? helpFile : "";
  s.anchored = anchored;
  s.systemClasses = systemClasses;
  const INT_PTR result =
      DialogBoxParamA(ModuleResourceInstance(), "IEC_61850_Lnode_Box", owner, LNodeTypeDlgProc, 0);
  s.anchored = s.systemClasses = false;
  return result == 1 ? 1 : 0;
}

INT_PTR CALLBACK LNodeTypeDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: Init(dialog); return TRUE;
    case WM_NOTIFY: {
      const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header->code == LVN_ITEMCHANGED) {
        const NMLISTVIEW* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
        if ((change->uNewState & LVIS_SELECTED) == 0 || (change->uOldState & LVIS_SELECTED) != 0) return FALSE;
        if (header->idFrom == static_cast<UINT_PTR>(kGroupList)) LNodeGroupRowChanged(dialog, RowData(change));
        else if (header->idFrom == static_cast<UINT_PTR>(kClassList)) LNodeTypeRowChanged(dialog, RowData(change));
        return TRUE;
      }
      if (header->code == NM_DBLCLK && header->idFrom == static_cast<UINT_PTR>(kClassList)) {
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        return TRUE;
      }
      return FALSE;
    }
    case WM_HELP: HelpShow(); return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kClassEdit: EditTest(dialog); return TRUE;
        case IDOK: Ok(dialog); return TRUE;
        case IDCANCEL: End(dialog, 0); return TRUE;
        case kHelpButton: HelpShow(); return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

}  // namespace logicalnodes
