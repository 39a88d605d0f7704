// The dialog of the designation group change over the cable list editor.
#include "cablelist/cable_group_change.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "cablelist/cable_changes.h"
#include "cablelist/cable_list_dialog.h"
#include "frame/frame_tools.h"
#include "frame/module_shell.h"
#include "output_targets.h"
#include "spin_buttons.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace circuit {

namespace {

enum : int32_t {
  kOldEdit = 32101, kNewEdit = 32102, kNumbering = 32103, kDesignation = 32104, kPreview = 32105, kNumber = 32106,
  kFixedPicture = 32107, kStatePicture = 32108, kApplyAll = 32109, kApplyThis = 32110, kPrevious = 32206,
  kNext = 32306, kHelp = 2082, kHelpTopic = 108, kAskAll = 203,
};

struct GroupDialogState {
  HWND editor = nullptr;
  HBITMAP arrows[4] = {};
  bool filling = false;
  POINT place{-16384, -16384};
};
GroupDialogState g_group;

CableGroupSettings& P() { return CableGroupPatterns(); }

// The rewrite of entry `index`: its new designation when valid and different.
bool Rewritten(int32_t index, char* result) {
  const CableEditEntry& e = CableEdits().entries[static_cast<size_t>(index)];
  if (e.entryState != kEntryCable) return false;
  if (!CableDesignationRewrite(P().OldIndent, P().NewIndent, e.current.fieldText, P().IsNumbering, CableEntryNumber(e),
                               result))
    return false;
  return std::strncmp(result, e.current.fieldText, kIndentSize) != 0;
}

void Store(int32_t index, const char* designation) {
  CableRecord& r = CableEdits().entries[static_cast<size_t>(index)].current;
  std::memset(r.fieldText, 0, sizeof r.fieldText);
  std::memcpy(r.fieldText, designation, kIndentSize - 1);
}

std::vector<int32_t> ListedCables() {
  std::vector<int32_t> cables;
  for (int32_t index : CableListedRows())
    if (CableEdits().entries[static_cast<size_t>(index)].entryState == kEntryCable && CableEntryPassesFilter(index))
      cables.push_back(index);
  return cables;
}

HWND EditorList() { return GetDlgItem(g_group.editor, kCableList); }

int32_t CurrentRow() {
  return static_cast<int32_t>(SendMessageA(EditorList(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
}

LPARAM RowData(int32_t row) {
  LVITEMA item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  SendMessageA(EditorList(), LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
  return item.lParam;
}

bool RowIsCable(int32_t row) {
  const LPARAM data = RowData(row);
  return data >= 0 && data < static_cast<LPARAM>(CableEdits().entries.size()) &&
         CableEdits().entries[static_cast<size_t>(data)].entryState == kEntryCable;
}

// The neighbouring cable row before (-1) or after (1) `row`; -1 when there is none.
int32_t CableRowBeside(int32_t row, int32_t direction) {
  const int32_t count = static_cast<int32_t>(SendMessageA(EditorList(), LVM_GETITEMCOUNT, 0, 0));
  for (int32_t r = row + direction; r >= 0 && r < count; r += direction)
    if (RowIsCable(r)) return r;
  return -1;
}

// The list's current row alone selected and focused, so that the editor shows it.
void RowMakeCurrent(int32_t row) {
  HWND list = EditorList();
  LVITEMA none{};
  none.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&none));
  LVITEMA item{};
  item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  item.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  SendMessageA(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
}

void Picture(HWND dialog, int32_t id, HBITMAP bitmap) {
  SendDlgItemMessageA(dialog, id, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
}

void Preview(HWND dialog) {
  char result[kIndentSize];
  bool others = false;
  for (int32_t index : ListedCables()) others = others || Rewritten(index, result);
  EnableWindow(GetDlgItem(dialog, kApplyAll), others ? TRUE : FALSE);
  int32_t row = CurrentRow();
  if (row >= 0 && RowIsCable(row)) RowMakeCurrent(row);
  const CableEditEntry* e = CableCurrentEntry();
  if (!e) {
    SetDlgItemTextA(dialog, kPreview, "-");
    SetDlgItemTextA(dialog, kDesignation, "-");
    SetDlgItemTextA(dialog, kNumber, "-");
    EnableWindow(GetDlgItem(dialog, kApplyThis), FALSE);
    Picture(dialog, kStatePicture, g_group.arrows[others ? 3 : 2]);
  } else {
    const bool changes = Rewritten(CableListDialog().current, result);
    char number[16];
    std::snprintf(number, sizeof number, "%i", CableEntryNumber(*e));
    SetDlgItemTextA(dialog, kNumber, number);
    SetDlgItemTextA(dialog, kDesignation, std::string(e->current.fieldText, strnlen(e->current.fieldText, 17)).c_str());
    SetDlgItemTextA(dialog, kPreview, changes ? result : std::string(e->current.fieldText, strnlen(e->current.fieldText, 17)).c_str());
    EnableWindow(GetDlgItem(dialog, kApplyThis), changes ? TRUE : FALSE);
    Picture(dialog, kStatePicture, g_group.arrows[changes ? 1 : others ? 3 : 2]);
  }
  EnableWindow(GetDlgItem(dialog, kPrevious), row >= 0 && CableRowBeside(row, -1) >= 0);
  EnableWindow(GetDlgItem(dialog, kNext), row >= 0 && CableRowBeside(row, 1) >= 0);
}

void NewPatternShow(HWND dialog) {
  g_group.filling = true;
  SetDlgItemTextA(dialog, kNewEdit, P().NewIndent);
  g_group.filling = false;
}

void Init(HWND dialog) {
  static const char* const names[4] = {"Arrow1", "Arrow2", "Arrow3", "Arrow4"};
  for (int i = 0; i < 4; ++i) {
    g_group.arrows[i] = LoadBitmapA(ModuleResourceInstance(), names[i]);
    // The pictures take the face colour of the buttons they lie on.
    if (g_group.arrows[i]) SetBmpBackColor(dialog, g_group.arrows[i]);
  }
  SendDlgItemMessageA(dialog, kOldEdit, EM_LIMITTEXT, 16, 0);
  SendDlgItemMessageA(dialog, kNewEdit, EM_LIMITTEXT, 16, 0);
  Picture(dialog, kFixedPicture, g_group.arrows[0]);
  g_group.filling = true;
  SetDlgItemTextA(dialog, kOldEdit, P().OldIndent);
  g_group.filling = false;
  CableNumberingPatternApply(P().NewIndent, P().IsNumbering);
  NewPatternShow(dialog);
  CheckDlgButton(dialog, kNumbering, P().IsNumbering ? BST_CHECKED : BST_UNCHECKED);
  Preview(dialog);
  if (g_group.place.x != -16384) SetWindowPos(dialog, nullptr, g_group.place.x, g_group.place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void ApplyThis(HWND dialog) {
  const int32_t row = CurrentRow();
  if (row < 0 || CableDesignationGroupApplyCurrent(g_group.editor)) return;
  const int32_t next = CableRowBeside(row, 1);
  if (next >= 0) RowMakeCurrent(next);
  Preview(dialog);
}

void ApplyAll(HWND dialog) {
  if (VolmarkBoxQuestion(dialog, ModuleResourceInstance(), kAskAll, "", MB_ICONSTOP, MB_YESNO) != IDYES) return;
  if (CableDesignationGroupApplyCurrent(g_group.editor)) return;
  CableDesignationGroupApply();
  Preview(dialog);
}

void Step(HWND dialog, int32_t direction) {
  const int32_t row = CurrentRow();
  const int32_t beside = row >= 0 ? CableRowBeside(row, direction) : -1;
  if (beside < 0) return;
  RowMakeCurrent(beside);
  Preview(dialog);
}

void Edited(HWND dialog, int32_t id) {
  if (g_group.filling) return;
  char text[kIndentSize] = "";
  GetDlgItemTextA(dialog, id, text, kIndentSize);
  char* pattern = id == kOldEdit ? P().OldIndent : P().NewIndent;
  if (std::strncmp(text, pattern, kIndentSize) == 0) return;
  std::memset(pattern, 0, kIndentSize);
  std::memcpy(pattern, text, kIndentSize - 1);
  if (id == kNewEdit && CableNumberingPatternApply(P().NewIndent, P().IsNumbering)) NewPatternShow(dialog);
  Preview(dialog);
}

}  // namespace

INT_PTR CALLBACK CableGroupDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: Init(dialog); return TRUE;
    case WM_DRAWITEM:
      CheckIncrementButton(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), wParam == kPrevious ? 1 : 2, dialog);
      return TRUE;
    case WM_TIMER:
      if (wParam == INCREMENT_BUTTON_TIMER) IncrementButtonTimer(nullptr, dialog);
      return TRUE;
    case WM_HELP: LogicalHelpShow(dialog, kHelpTopic); return TRUE;
    case WM_MOVE: {
      // The place the frame is given while it is made, before its controls, is not one
      // to keep.
      if (!GetWindow(dialog, GW_CHILD)) return FALSE;
      RECT r{};
      GetWindowRect(dialog, &r);
      g_group.place = {r.left, r.top};
      return FALSE;
    }
    case WM_DESTROY:
      KillTimer(dialog, INCREMENT_BUTTON_TIMER);
      for (HBITMAP& b : g_group.arrows) {
        if (b) DeleteObject(b);
        b = nullptr;
      }
      return FALSE;
    case WM_COMMAND: {
      const int32_t id = LOWORD(wParam), code = HIWORD(wParam);
      switch (id) {
        case kOldEdit:
        case kNewEdit:
          if (code == EN_CHANGE) Edited(dialog, id);
          return TRUE;
        case kNumbering:
          P().IsNumbering = P().IsNumbering ? 0 : 1;
          CheckDlgButton(dialog, kNumbering, P().IsNumbering ? BST_CHECKED : BST_UNCHECKED);
          if (CableNumberingPatternApply(P().NewIndent, P().IsNumbering)) NewPatternShow(dialog);
          Preview(dialog);
          return TRUE;
        case kApplyThis: ApplyThis(dialog); return TRUE;
        case kApplyAll: ApplyAll(dialog); return TRUE;
        case kPrevious: Step(dialog, -1); return TRUE;
        case kNext: Step(dialog, 1); return TRUE;
        case IDOK: EndDialog(dialog, 1); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        case kHelp: LogicalHelpShow(dialog, kHelpTopic); return TRUE;
      }
      return FALSE;
    }
  }
  (void)lParam;
  return FALSE;
}

int32_t CableDesignationGroupDialog(HWND editor) {
  CableGroupSettingsRead();
  g_group.editor = editor;
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "SetKabelGroupDlg", editor, CableGroupDlgProc, 0);
  if (result == 1) CableGroupSettingsWrite();
  g_group.editor = nullptr;
  return result < 0 ? 0 : static_cast<int32_t>(result);
}

void CableDesignationGroupApply() {
  char result[kIndentSize];
  for (int32_t index : ListedCables())
    if (Rewritten(index, result)) Store(index, result);
  CableChangesDetect(CableListDialog().dialog);
  CableListRedraw();
}

int32_t CableDesignationGroupApplyCurrent(HWND editor) {
  const CableEditEntry* e = CableCurrentEntry();
  if (!e) return 1;
  char result[kIndentSize];
  if (!CableDesignationRewrite(P().OldIndent, P().NewIndent, e->current.fieldText, P().IsNumbering,
                               CableEntryNumber(*e), result))
    return 1;
  if (std::strncmp(result, e->current.fieldText, kIndentSize) != 0) SetDlgItemTextA(editor, kDesignationEdit, result);
  return 0;
}

}  // namespace circuit
